// The vessel docked at one of a vessel's ports, for any vessel that keeps the handle of its port.
#pragma once

#include "Orbitersdk.h"
#include "core/common/switch_device.h"

namespace core {

// The handle is one of this vessel's ports now.
bool ownsPort(const VESSEL &vessel, DOCKHANDLE port);

// None when nothing is docked, or when the handle is no port of this vessel (one that separation removed,
// or one that another vessel made while the handle was shared module-wide).
OBJHANDLE vesselAtPort(const VESSEL &vessel, DOCKHANDLE port);

// The docking hatch of a docked vessel: opening takes the cabin to the docked vessel's oxygen only through
// the switch, closing goes back to the own supply; a moving hatch stays. True when the hatch was set moving.
bool operateDockedHatch(SwitchAnimation &hatch, SwitchAnimation &extOxygenSwitch, int &internalOxygen);

// The docking hatch command of a vessel's cockpit, with the vessel's own feedback: refused without a vessel
// at the port, the hatch sound when the hatch moves (operate() is true when it set the hatch moving).
template <class Feedback, class Operate>
void dockingHatchCommand(const Feedback &feedback, int hatchSound, OBJHANDLE docked, Operate operate) {
    feedback.click();
    if (docked == nullptr) {
        feedback.errorWithSecondLamp();
        return;
    }
    if (operate()) feedback.sound(hatchSound);
}

// The undock key: only with its arm open; a vessel docked behind a closed hatch is let go, an open hatch is
// refused with the vessel's feedback.
template <class Feedback>
void undockKeyCommand(VESSEL &vessel, const Feedback &feedback, OBJHANDLE docked, const SwitchAnimation &undockArm,
                      const SwitchAnimation &hatch) {
    if (!deviceOpen(undockArm)) return;
    if (docked != nullptr && deviceClosed(hatch))
        vessel.Undock(ALLDOCKS);
    else if (deviceOpen(hatch))
        feedback.errorWithSecondLamp();
}

// The cockpit's undock button: like the key, but a vessel that supplies external power stays docked; the
// button and the master alarm move and the error sounds instead.
template <class Feedback>
void undockButtonCommand(VESSEL &vessel, const Feedback &feedback, OBJHANDLE docked, SwitchAnimation &undockButton,
                         const SwitchAnimation &undockArm, const SwitchAnimation &hatch,
                         const SwitchAnimation &extPowerSwitch) {
    feedback.click();
    if (!deviceOpen(undockArm)) return;
    if (docked != nullptr && deviceClosed(hatch)) {
        if (deviceClosed(extPowerSwitch)) {
            vessel.Undock(ALLDOCKS);
        } else if (deviceOpen(extPowerSwitch)) {
            undockButton.Toggle();
            feedback.error();
        }
    } else if (deviceOpen(hatch)) {
        feedback.errorWithSecondLamp();
    }
}

}  // namespace core
