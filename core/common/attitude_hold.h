// Attitude hold: points the vessel's forward axis at a direction with the attitude thruster groups, one
// step at a time. The increments are computed without the host; HoldAttitude applies them.
#pragma once

#include "Orbitersdk.h"

namespace core {

// Single-step level increments of the six attitude groups (0 where a group gets none).
struct AttitudeIncrements {
    double pitchUp = 0, pitchDown = 0;
    double yawLeft = 0, yawRight = 0;
    double bankLeft = 0, bankRight = 0;
};

// direction: target in the vessel frame, normalised in place; a zero or non-finite direction is left as
// it is and gives no thrust. angularVel: the vessel's rates about x, y, z in radians per second. dt: the
// frame's length in seconds; a frame longer than 1 s aims at the rate that turns each angle within it.
AttitudeIncrements attitudeHoldIncrements(VECTOR3 &direction, const VECTOR3 &angularVel, double dt);

// The level a group gets for a rate error of `level` degrees per second in a frame of dt seconds: the error
// itself, but never more than what cancels it within the frame at the group's angular acceleration at full
// level (degrees per second squared), so that a long frame does not overshoot.
double cappedLevel(double level, double fullLevelAccel, double dt);

// What the hold keeps of one vessel between frames: each attitude group's torque about its own axis at full
// level (N m), summed over the group's thrusters at its first use. The vessel forgets it whenever it remakes
// its attitude thrusters.
struct AttitudeGroupTorques {
    double torque[6] = {};  // pitch-up, pitch-down, yaw-left, yaw-right, bank-left, bank-right
    unsigned known = 0;     // a bit for each group summed
    void forget() { known = 0; }
};

// Takes over from the host's navigation modes, keeps the time acceleration at 10 or below and fires the
// attitude groups toward the direction for this step, each capped for the frame's length; the first form
// sums the groups' thrusters anew, the second once for the vessel's kept torques.
void HoldAttitude(VESSEL &vessel, VECTOR3 &direction);
void HoldAttitude(VESSEL &vessel, VECTOR3 &direction, AttitudeGroupTorques &torques);

}  // namespace core
