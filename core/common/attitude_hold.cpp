// The attitude hold's host side: navigation modes, time acceleration and the group increments.
#include "core/common/attitude_hold.h"

namespace core {

namespace {

constexpr double maxTimeAcceleration = 10.0;

void increment(const VESSEL &vessel, THGROUP_TYPE group, double level) {
    if (level > 0) vessel.IncThrusterGroupLevel_SingleStep(group, level);
}

}  // namespace

void HoldAttitude(VESSEL &vessel, VECTOR3 &direction) {
    for (int mode = NAVMODE_KILLROT; mode <= NAVMODE_HOLDALT; ++mode) vessel.DeactivateNavmode(mode);
    if (oapiGetTimeAcceleration() > maxTimeAcceleration) oapiSetTimeAcceleration(1.0);

    VECTOR3 w;
    vessel.GetAngularVel(w);
    const AttitudeIncrements inc = attitudeHoldIncrements(direction, w);
    increment(vessel, THGROUP_ATT_PITCHUP, inc.pitchUp);
    increment(vessel, THGROUP_ATT_PITCHDOWN, inc.pitchDown);
    increment(vessel, THGROUP_ATT_BANKRIGHT, inc.bankRight);
    increment(vessel, THGROUP_ATT_BANKLEFT, inc.bankLeft);
    increment(vessel, THGROUP_ATT_YAWRIGHT, inc.yawRight);
    increment(vessel, THGROUP_ATT_YAWLEFT, inc.yawLeft);
}

}  // namespace core
