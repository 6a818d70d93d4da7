// What the crew commands of every vessel with the capsule panel share, whatever their source: the cockpit
// feedback (the vessel's sound and the panel's two master-alarm lamps), the gate on the mission clock with
// the build's gates, and a click on the virtual cockpit (the attitude-mode knob, a display button, or the
// row of the vessel's click-area table).
#pragma once

#include "clients/cockpit_feedback.h"
#include "clients/vessel_sound.h"
#include "core/common/capsule_panel.h"
#include "core/common/command_table.h"
#include "core/common/mission_clock.h"
#include "core/common/vc_controls.h"
#include "core/common/vc_layout.h"

namespace clients {

class CockpitCommands {
public:
    CockpitCommands(const VesselSound &sound, core::CapsulePanelDevices &panel, const core::MissionClock &clock,
                    const core::BuildGates &gates)
        : sound(sound), panel(panel), clock(clock), gates(gates) {}
    CockpitCommands(const CockpitCommands &) = delete;
    CockpitCommands &operator=(const CockpitCommands &) = delete;

    CockpitFeedback feedback() const { return {sound.id(), panel.masterAlarm, panel.masterAlarm2}; }
    // The gate of a command on the mission clock as it reads now.
    core::CommandGate<CockpitFeedback> gate() const { return {gates, feedback(), clock.missionElapsedTime}; }

    // An area that is no control and has no row in the table is not taken.
    template <class Vessel, class Areas>
    bool click(Vessel &vessel, const Areas &areas, const core::VcLayout &layout, int areaId, int event) const {
        if (areaId == core::rcsModeKnobArea) return core::turnRcsModeKnob(vessel, feedback(), event);
        if (core::clickMfdButton(feedback(), areaId, event)) return true;
        return core::runCommand(areas, core::panelAreaOfClick(areaId, layout), vessel, gate());
    }

private:
    const VesselSound &sound;
    core::CapsulePanelDevices &panel;
    const core::MissionClock &clock;
    const core::BuildGates &gates;
};

}  // namespace clients
