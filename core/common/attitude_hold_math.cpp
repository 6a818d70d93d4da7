// The attitude hold's increments from the target direction and the rates; needs no host.
#include <algorithm>
#include <cmath>

#include "core/common/attitude_hold.h"

namespace core {

namespace {

// Rates above this (degrees per second) get no further thrust in their own direction.
constexpr double rateLimit = 5.0;

// Angle in degrees whose sine is s; rounding may carry s just past +-1.
double asinDeg(double s) { return std::asin(std::min(1.0, std::max(-1.0, s))) * DEG; }

}  // namespace

AttitudeIncrements attitudeHoldIncrements(VECTOR3 &direction, const VECTOR3 &angularVel, double dt) {
    AttitudeIncrements inc;
    const double len = length(direction);
    if (!std::isfinite(len) || len <= 0.0) return inc;
    direction /= len;

    // c = d x (0, 0, 1)
    const VECTOR3 c = _V(direction.y, -direction.x, 0.0);
    const VECTOR3 w = angularVel * DEG;
    // The target rate is the angle per second; a frame longer than a second turns the angle over the frame.
    const double perSecond = dt > 1.0 ? 1.0 / dt : 1.0;

    const double pitch = asinDeg(c.x) * perSecond - w.x;
    if (pitch > 0 && w.x <= rateLimit)
        inc.pitchUp = pitch;
    else if (pitch < 0 && w.x >= -rateLimit)
        inc.pitchDown = -pitch;

    const double bank = asinDeg(c.z) * perSecond - w.z;
    if (bank > 0 && w.z <= rateLimit)
        inc.bankRight = bank;
    else if (bank < 0 && w.z >= -rateLimit)
        inc.bankLeft = -bank;

    // Yaw errors run the other way round from pitch and bank.
    const double yaw = w.y - asinDeg(c.y) * perSecond;
    if (yaw > 0 && w.y >= -rateLimit)
        inc.yawRight = yaw;
    else if (yaw < 0 && w.y <= rateLimit)
        inc.yawLeft = -yaw;

    return inc;
}

double cappedLevel(double level, double fullLevelAccel, double dt) {
    const double change = fullLevelAccel * dt;  // rate change at full level over the frame
    return change > 1.0 ? level / change : level;
}

}  // namespace core
