// The master-alarm lamp that several systems of a vessel raise.
#pragma once

#include "Orbitersdk.h"
#include "core/common/sole_animation.h"
#include "core/common/switch_device.h"

namespace core {

constexpr double masterAlarmLampRaised = 0.2;  // animation state of the lit lamp

// The lamp lit without moving its switch; the switch's own position shows again once the cause is gone.
inline void raiseMasterAlarmLamp(VESSEL &vessel, const SwitchAnimation &masterAlarm) {
    vessel.SetAnimation(masterAlarm.animation, masterAlarmLampRaised);
}

// The cause is gone: the lamp shows its switch's own position again.
inline void releaseMasterAlarmLamp(VESSEL &vessel, const SwitchAnimation &masterAlarm) {
    vessel.SetAnimation(masterAlarm.animation, masterAlarm.position);
}

// The same for a vessel whose every raise and release goes through this one record: what the lamp last
// showed is kept, so a frame that shows the same gives the host no call. The switch's advance sets the
// animation while it travels, so nothing is kept then.
class MasterAlarmLamp {
public:
    void raise(const VESSEL &vessel, const SwitchAnimation &masterAlarm) {
        show(vessel, masterAlarm, masterAlarmLampRaised);
    }
    void release(const VESSEL &vessel, const SwitchAnimation &masterAlarm) {
        show(vessel, masterAlarm, masterAlarm.position);
    }

private:
    void show(const VESSEL &vessel, const SwitchAnimation &masterAlarm, double state) {
        if (deviceOpen(masterAlarm) || deviceClosed(masterAlarm)) {
            shown.set(vessel, masterAlarm.animation, state);
            return;
        }
        shown.forget();
        vessel.SetAnimation(masterAlarm.animation, state);
    }

    SoleAnimation shown;
};

}  // namespace core
