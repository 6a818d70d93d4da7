// The attitude hold's host side: navigation modes, time acceleration and the group increments.
#include "core/common/attitude_hold.h"

#include <cmath>

namespace core {

namespace {

constexpr double maxTimeAcceleration = 10.0;

enum Axis { PITCH, YAW, BANK };  // about the vessel's x, y, z

// What the group's increments depend on besides the errors: the frame's length and the inertia.
struct Frame {
    const VESSEL &vessel;
    double dt;
    VECTOR3 inertia;  // principal moments times the mass (kg m^2)
};

// Angular acceleration (degrees per second squared) the group gives about its axis at full level.
double fullLevelAccel(const Frame &f, THGROUP_TYPE group, Axis axis) {
    const double inertia = f.inertia.data[axis];
    if (!(inertia > 0)) return 0.0;
    double torque = 0;
    const DWORD count = f.vessel.GetGroupThrusterCount(group);
    for (DWORD i = 0; i < count; ++i) {
        const THRUSTER_HANDLE th = f.vessel.GetGroupThruster(group, i);
        VECTOR3 pos, dir;
        f.vessel.GetThrusterRef(th, pos);
        f.vessel.GetThrusterDir(th, dir);
        const double len = length(dir);
        if (len > 0) torque += crossp(dir * (f.vessel.GetThrusterMax0(th) / len), pos).data[axis];
    }
    return std::fabs(torque) / inertia * DEG;
}

void increment(const Frame &f, THGROUP_TYPE group, Axis axis, double level) {
    if (level > 0) f.vessel.IncThrusterGroupLevel_SingleStep(group, cappedLevel(level, fullLevelAccel(f, group, axis), f.dt));
}

}  // namespace

void HoldAttitude(VESSEL &vessel, VECTOR3 &direction) {
    for (int mode = NAVMODE_KILLROT; mode <= NAVMODE_HOLDALT; ++mode) vessel.DeactivateNavmode(mode);
    if (oapiGetTimeAcceleration() > maxTimeAcceleration) oapiSetTimeAcceleration(1.0);

    VECTOR3 w;
    vessel.GetAngularVel(w);
    Frame f{vessel, oapiGetSimStep(), {}};
    const AttitudeIncrements inc = attitudeHoldIncrements(direction, w, f.dt);
    vessel.GetPMI(f.inertia);
    f.inertia *= vessel.GetMass();
    increment(f, THGROUP_ATT_PITCHUP, PITCH, inc.pitchUp);
    increment(f, THGROUP_ATT_PITCHDOWN, PITCH, inc.pitchDown);
    increment(f, THGROUP_ATT_BANKRIGHT, BANK, inc.bankRight);
    increment(f, THGROUP_ATT_BANKLEFT, BANK, inc.bankLeft);
    increment(f, THGROUP_ATT_YAWRIGHT, YAW, inc.yawRight);
    increment(f, THGROUP_ATT_YAWLEFT, YAW, inc.yawLeft);
}

}  // namespace core
