// Groups of cockpit devices that act together, without the host: the navigation-mode buttons as a radio
// group, the three-switch periapsis-corridor selector stepped on and back, and the reaction-control boost
// selectors in which "auto" stands alone and every manual level lights "manual" with it.
#pragma once

#include <cstddef>

#include "core/crewed_devices.h"
#include "core/reaction_control.h"

namespace core {

// A device at rest at one of its ends.
inline bool deviceOpen(const SwitchAnimation &s) { return s.status == SWITCH_OPEN; }
inline bool deviceClosed(const SwitchAnimation &s) { return s.status == SWITCH_CLOSED; }

// The navigation-mode buttons in their fixed order, with the host navigation mode of each.
struct NavModeButton {
    SwitchAnimation CrewedDevices::*button;
    int navmode;
};
constexpr std::size_t navModeButtonCount = 6;
extern const NavModeButton navModeButtons[navModeButtonCount];

// Turns off every other button that is on, then toggles the pressed one. The host decides whether the
// mode is on; the buttons only show the last choice.
void pressRadioButton(CrewedDevices &devices, std::size_t pressed);

// One step of the corridor selector: at most one switch changes per press, and a press while the next
// switch is still moving changes nothing. True when the step sounds its click.
bool stepCorridorOn(SwitchAnimation &s1, SwitchAnimation &s2, SwitchAnimation &s3);
bool stepCorridorBack(SwitchAnimation &s1, SwitchAnimation &s2, SwitchAnimation &s3);

// The six boost selectors in the order they are switched: auto, manual, 25, 50, 75, 100.
constexpr std::size_t boostSelectorCount = 6;
extern SwitchAnimation CrewedDevices::*const boostSelectors[boostSelectorCount];

// Whether a selector is lit when the given level has been chosen.
bool boostSelectorLit(RcsBoost chosen, std::size_t selector);

// Toggles every resting selector whose state differs from the choice; a moving one is left alone.
void lightBoostSelectors(CrewedDevices &devices, RcsBoost chosen);

}  // namespace core
