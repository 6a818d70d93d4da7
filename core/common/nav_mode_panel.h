// A cockpit's navigation-mode panel: the six navigation-mode buttons, a radio group whose pressed button
// toggles the host's mode, and the three-switch periapsis-corridor selector stepped on and back. Each
// command gives the vessel's own feedback.
#pragma once

#include <array>
#include <cstddef>

#include "Orbitersdk.h"
#include "core/common/corridor_selector.h"
#include "core/common/sole_animation.h"
#include "core/common/switch_device.h"

namespace core {

// The buttons in their fixed order: kill rotation, horizon level, prograde, retrograde, normal, antinormal.
constexpr std::size_t navModeButtonCount = 6;
inline constexpr std::array<int, navModeButtonCount> navModeOfButton = {
    NAVMODE_KILLROT, NAVMODE_HLEVEL, NAVMODE_PROGRADE, NAVMODE_RETROGRADE, NAVMODE_NORMAL, NAVMODE_ANTINORMAL};

// Wave slots the panel plays, in the sound client's numbering.
constexpr int navModeButtonSound = 6;
constexpr int corridorSelectorSound = 5;

// The buttons, in navModeOfButton's order.
using NavModeButtons = std::array<SwitchAnimation *, navModeButtonCount>;

// Every other lit button goes out, the pressed one toggles; a moving button is left alone. The buttons only
// show the last choice: whether its mode is on is the host's to decide.
inline void pressNavModeButton(const NavModeButtons &buttons, std::size_t pressed) {
    if (pressed >= navModeButtonCount) return;
    for (std::size_t i = 0; i < navModeButtonCount; ++i)
        if (i != pressed && deviceOpen(*buttons[i])) buttons[i]->Toggle();
    buttons[pressed]->Toggle();
}

struct NavModePanelParts {
    NavModeButtons buttons;
    SwitchAnimation &corridorSwitch1;
    SwitchAnimation &corridorSwitch2;
    SwitchAnimation &corridorSwitch3;
};

class NavModePanel {
public:
    NavModePanel(VESSEL &vessel, NavModePanelParts parts) : vessel(vessel), parts(parts) {}
    NavModePanel(const NavModePanel &) = delete;
    NavModePanel &operator=(const NavModePanel &) = delete;

    // The pressed button toggles the host's mode too.
    template <class Feedback>
    void pressButton(const Feedback &feedback, std::size_t button) {
        if (button >= navModeButtonCount) return;
        feedback.sound(navModeButtonSound);
        // The pressed button and the ones it puts out move: their advance sets their animations.
        for (SoleAnimation &lamp : shown) lamp.forget();
        pressNavModeButton(parts.buttons, button);
        vessel.ToggleNavmode(navModeOfButton[button]);
    }

    template <class Feedback>
    void stepCorridorOn(const Feedback &feedback) {
        if (core::stepCorridorOn(parts.corridorSwitch1, parts.corridorSwitch2, parts.corridorSwitch3))
            feedback.sound(corridorSelectorSound);
    }
    template <class Feedback>
    void stepCorridorBack(const Feedback &feedback) {
        if (core::stepCorridorBack(parts.corridorSwitch1, parts.corridorSwitch2, parts.corridorSwitch3))
            feedback.sound(corridorSelectorSound);
    }

    // Each button shows whether its mode is on; a moving button is set again by its own advance, so what it
    // shows is kept only while it rests.
    void showModes() {
        for (std::size_t i = 0; i < navModeButtonCount; ++i) {
            const SwitchAnimation &button = *parts.buttons[i];
            const double state = vessel.GetNavmodeState(navModeOfButton[i]) ? 1.0 : 0.0;
            if (deviceOpen(button) || deviceClosed(button)) {
                shown[i].set(vessel, button.animation, state);
            } else {
                shown[i].forget();
                vessel.SetAnimation(button.animation, state);
            }
        }
    }

private:
    VESSEL &vessel;
    NavModePanelParts parts;
    std::array<SoleAnimation, navModeButtonCount> shown;
};

}  // namespace core
