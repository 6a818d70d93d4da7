// The attitude hold's host side: navigation modes, time acceleration and the group increments.
#include "core/common/attitude_hold.h"

#include <cmath>

namespace core {

namespace {

constexpr double maxTimeAcceleration = 10.0;

enum Axis { PITCH, YAW, BANK };  // about the vessel's x, y, z

// What the group's increments depend on besides the errors: the frame's length, the inertia and the groups'
// torques.
struct Frame {
    const VESSEL &vessel;
    double dt;
    VECTOR3 inertia;  // principal moments times the mass (kg m^2)
    AttitudeGroupTorques &torques;
};

// The group's torque about its axis at full level, summed through the host at the group's first use.
double groupTorque(const Frame &f, THGROUP_TYPE group, Axis axis) {
    const int index = group - THGROUP_ATT_PITCHUP;
    const unsigned bit = 1u << index;
    if ((f.torques.known & bit) != 0) return f.torques.torque[index];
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
    f.torques.torque[index] = std::fabs(torque);
    f.torques.known |= bit;
    return f.torques.torque[index];
}

// Angular acceleration (degrees per second squared) the group gives about its axis at full level.
double fullLevelAccel(const Frame &f, THGROUP_TYPE group, Axis axis) {
    const double inertia = f.inertia.data[axis];
    return inertia > 0 ? groupTorque(f, group, axis) / inertia * DEG : 0.0;
}

void increment(const Frame &f, THGROUP_TYPE group, Axis axis, double level) {
    if (level > 0) f.vessel.IncThrusterGroupLevel_SingleStep(group, cappedLevel(level, fullLevelAccel(f, group, axis), f.dt));
}

}  // namespace

void HoldAttitude(VESSEL &vessel, VECTOR3 &direction) {
    AttitudeGroupTorques torques;
    HoldAttitude(vessel, direction, torques);
}

void HoldAttitude(VESSEL &vessel, VECTOR3 &direction, AttitudeGroupTorques &torques) {
    for (int mode = NAVMODE_KILLROT; mode <= NAVMODE_HOLDALT; ++mode) vessel.DeactivateNavmode(mode);
    if (oapiGetTimeAcceleration() > maxTimeAcceleration) oapiSetTimeAcceleration(1.0);

    VECTOR3 w;
    vessel.GetAngularVel(w);
    Frame f{vessel, oapiGetSimStep(), {}, torques};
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
