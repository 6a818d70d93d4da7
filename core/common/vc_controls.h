// Virtual-cockpit controls that every cockpit on the shared panel has, with the vessel's own feedback
// (click, error feedback, sounds): the display buttons, the attitude-mode knob and the external power and
// oxygen switches, which take their supply from a vessel docked at the port.
#pragma once

#include "Orbitersdk.h"
#include "core/common/switch_device.h"
#include "core/common/vc_layout.h"

namespace core {

// Wave slots these controls play, in the sound client's numbering.
constexpr int knobSound = 5;
constexpr int supplySwitchSound = 6;
constexpr int internalPowerSound = 41;
constexpr int externalPowerSound = 42;

// External supplies in mode 0 come only from a docked vessel heavier than this (kg).
constexpr double heavyDockedMass = 150000.0;

// The mass of a live vessel; nothing docked weighs nothing.
inline double dockedVesselMass(OBJHANDLE vessel) {
    return vessel != nullptr && oapiIsVessel(vessel) ? oapiGetMass(vessel) : 0.0;
}

// A click on a display button: the softer click, then the display's key or button. False when the area is
// no display button.
template <class Feedback>
bool clickMfdButton(const Feedback &feedback, int areaId, int event) {
    const MfdButton button = findMfdButton(areaId);
    if (button.kind == MfdButtonKind::None) return false;
    feedback.softClick();
    pressMfdButton(button, event);
    return true;
}

// Left turns the host's attitude mode down, right up; at either end the knob refuses.
template <class Feedback>
bool turnRcsModeKnob(VESSEL &vessel, const Feedback &feedback, int event) {
    feedback.sound(knobSound);
    const int mode = vessel.GetAttitudeMode();
    if (event & PANEL_MOUSE_LBDOWN) {
        if (mode <= RCS_NONE) return false;
        vessel.SetAttitudeMode(mode - 1);
        return true;
    }
    if (event & PANEL_MOUSE_RBDOWN) {
        if (mode >= RCS_LIN) return false;
        vessel.SetAttitudeMode(mode + 1);
        return true;
    }
    return true;
}

// What the external power and oxygen switches read and set: the sources' modes (0 a heavy docked vessel
// only, 1 always), the vessel's supply flags (1 its own supply), the switches, the docking hatch, and the
// vessel at the port with its mass as last read.
struct ExternalSupplies {
    int powerSourceMode;
    int oxygenSourceMode;
    int &internalPower;
    int &internalOxygen;
    SwitchAnimation &powerSwitch;
    SwitchAnimation &oxygenSwitch;
    const SwitchAnimation &dockingHatch;
    OBJHANDLE &dockedVessel;
    double &dockedMass;
};

// Mode 0 takes power only from a heavy docked vessel; mode 1 always, warning when none is docked.
template <class Feedback>
void switchExternalPower(const Feedback &feedback, OBJHANDLE atPort, const ExternalSupplies &s) {
    feedback.click();
    s.dockedVessel = atPort;
    const int mode = s.powerSourceMode;
    if (mode != 0 && mode != 1) return;
    s.dockedMass = dockedVesselMass(s.dockedVessel);
    if (mode == 0 && s.dockedMass == heavyDockedMass) return;
    if (mode == 1 || s.dockedMass > heavyDockedMass) {
        if (s.internalPower == 1) {
            if (deviceClosed(s.powerSwitch)) s.powerSwitch.Toggle();
            s.internalPower = 0;
            feedback.sound(externalPowerSound);
        } else if (s.internalPower == 0) {
            if (deviceOpen(s.powerSwitch)) s.powerSwitch.Toggle();
            s.internalPower = 1;
            feedback.sound(internalPowerSound);
        }
    }
    if (s.dockedMass < heavyDockedMass) feedback.error();
}

// Oxygen comes through the open docking hatch: in mode 0 only from a heavy docked vessel.
template <class Feedback>
void switchExternalOxygen(const Feedback &feedback, OBJHANDLE atPort, const ExternalSupplies &s) {
    feedback.sound(supplySwitchSound);
    s.dockedVessel = atPort;
    if (s.dockedVessel == nullptr) s.dockedMass = 0.0;
    const int mode = s.oxygenSourceMode;
    if (mode != 0 && mode != 1) return;
    if (deviceClosed(s.dockingHatch)) {
        feedback.error();
        return;
    }
    if (mode == 0) {
        s.dockedMass = dockedVesselMass(s.dockedVessel);
        if (s.dockedMass <= heavyDockedMass) return;
    }
    SwitchAnimation &oxygenSwitch = s.oxygenSwitch;
    if (deviceClosed(oxygenSwitch)) {
        oxygenSwitch.Toggle();
        s.internalOxygen = 0;
    } else if (deviceOpen(oxygenSwitch)) {
        oxygenSwitch.Toggle();
        s.internalOxygen = 1;
    } else if (mode == 1 && s.dockedMass < heavyDockedMass) {
        feedback.error();
    }
}

}  // namespace core
