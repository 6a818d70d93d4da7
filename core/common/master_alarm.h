// The master-alarm lamp that several systems of a vessel raise.
#pragma once

#include "Orbitersdk.h"
#include "core/common/switch_device.h"

namespace core {

// The lamp lit without moving its switch; the switch's own position shows again once the cause is gone.
inline void raiseMasterAlarmLamp(VESSEL &vessel, const SwitchAnimation &masterAlarm) {
    constexpr double lampRaised = 0.2;  // animation state of the lit lamp
    vessel.SetAnimation(masterAlarm.animation, lampRaised);
}

// The cause is gone: the lamp shows its switch's own position again.
inline void releaseMasterAlarmLamp(VESSEL &vessel, const SwitchAnimation &masterAlarm) {
    vessel.SetAnimation(masterAlarm.animation, masterAlarm.position);
}

}  // namespace core
