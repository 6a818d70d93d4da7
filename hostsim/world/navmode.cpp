// Navigation modes flown as the host flies them: each step the attitude groups get single-step levels (at
// most NAVMODE_MAX_LEVEL, paid in propellant) that turn the vessel toward the mode's attitude at a rate its
// thrusters can stop over its inertia; holding altitude drives the hover group.
#include "world/navmode.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

namespace {

bool attitudeMode(int mode) { return mode >= NAVMODE_KILLROT && mode <= NAVMODE_ANTINORMAL; }

// How fast the turn closes on the attitude (1/s), the fastest turn about an axis (rad/s), and how soon a rate
// error is taken out (s). A mode that follows a turning direction (the velocity round the orbit) lags it by
// the direction's rate over the gain.
constexpr double turnGain = 0.25;
constexpr double maxTurnRate = 0.0872664626;  // 5 degrees a second
constexpr double rateTime = 0.5;

// The thrusters of a group that can fire now: those fed from a tank that is not empty.
template <class F>
void forFedThrusters(Vessel &v, int group, F f) {
    const auto g = v.groups.find(group);
    if (g == v.groups.end()) return;
    for (uint64_t id : g->second) {
        Thruster *t = v.thruster(id);
        if (t == nullptr || t->maxThrust <= 0 || t->propellant == 0) continue;
        const Propellant *p = v.propellant(t->propellant);
        if (p != nullptr && p->mass > 0) f(*t);
    }
}

void raiseGroup(Vessel &v, int group, double level) {
    forFedThrusters(v, group, [level](Thruster &t) { t.stepLevel += level; });
}

// A group's fed thrusters found once in a step, with the torque (vessel frame, N m) they give at full level;
// a group larger than the list is found again when raised.
struct FedGroup {
    int group = -1;
    VECTOR3 torque{};
    static constexpr size_t most = 8;
    Thruster *list[most];
    size_t count = 0;
    bool whole = true;
};

void findFed(Vessel &v, int group, FedGroup &g) {
    g.group = group;
    forFedThrusters(v, group, [&g](Thruster &t) {
        const double len = length(t.dir);
        if (len > 0) g.torque += crossp(t.dir * (t.maxThrust / len), t.pos);
        if (g.count < FedGroup::most)
            g.list[g.count++] = &t;
        else
            g.whole = false;
    });
}

void raiseFed(Vessel &v, const FedGroup &g, double level) {
    if (!g.whole) return raiseGroup(v, g.group, level);
    for (size_t i = 0; i < g.count; ++i) g.list[i]->stepLevel += level;
}

// The rotation (vessel frame, axis times angle in radians) that takes the unit vector from onto the unit
// vector to; straight opposite, about the x axis.
VECTOR3 turnBetween(const VECTOR3 &from, const VECTOR3 &to) {
    const VECTOR3 axis = crossp(from, to);
    const double s = length(axis), c = dotp(from, to);
    const double angle = std::atan2(s, c);
    if (s < 1e-12) return c > 0 ? _V(0, 0, 0) : _V(angle, 0, 0);
    return axis * (angle / s);
}

// The turn that brings the vessel to the mode's attitude; false when the mode names no direction now.
bool attitudeError(const Vessel &v, int mode, VECTOR3 *error) {
    const double r = length(v.pos), speed = length(v.vel);
    VECTOR3 target;
    VECTOR3 axis = _V(0, 0, 1);  // the vessel's axis that goes onto the target
    switch (mode) {
    case NAVMODE_KILLROT:
        *error = _V(0, 0, 0);
        return true;
    case NAVMODE_HLEVEL:
        if (r <= 0) return false;
        target = v.pos / r;
        axis = _V(0, 1, 0);
        break;
    case NAVMODE_PROGRADE:
    case NAVMODE_RETROGRADE:
        if (speed <= 0) return false;
        target = v.vel / (mode == NAVMODE_PROGRADE ? speed : -speed);
        break;
    case NAVMODE_NORMAL:
    case NAVMODE_ANTINORMAL: {
        // Along the orbit's angular momentum (the global frame is left-handed).
        const VECTOR3 n = crossp(v.vel, v.pos);
        const double len = length(n);
        if (len <= 0) return false;
        target = n / (mode == NAVMODE_NORMAL ? len : -len);
        break;
    }
    default:
        return false;
    }
    *error = turnBetween(tmul(v.rot, target), axis);
    return true;
}

void flyAttitude(Vessel &v, int mode, double dt) {
    VECTOR3 error;
    if (!attitudeError(v, mode, &error)) return;
    const VECTOR3 inertia = v.pmi * std::max(v.mass(), 1.0);
    static constexpr int groups[3][2] = {{THGROUP_ATT_PITCHUP, THGROUP_ATT_PITCHDOWN},
                                         {THGROUP_ATT_YAWLEFT, THGROUP_ATT_YAWRIGHT},
                                         {THGROUP_ATT_BANKLEFT, THGROUP_ATT_BANKRIGHT}};
    const double gain = std::min(turnGain, 1.0 / dt);
    for (int axis = 0; axis < 3; ++axis) {
        if (!(inertia.data[axis] > 0)) continue;
        // Each group's angular acceleration about the axis at full level, by its sign.
        FedGroup fed[2];
        double up = 0, down = 0;
        const FedGroup *upGroup = nullptr, *downGroup = nullptr;
        for (int i = 0; i < 2; ++i) {
            findFed(v, groups[axis][i], fed[i]);
            const double a = fed[i].torque.data[axis] / inertia.data[axis];
            if (a > up) up = a, upGroup = &fed[i];
            if (a < down) down = a, downGroup = &fed[i];
        }
        // Never faster than the thrusters can stop at half their level within the angle left.
        const double e = std::fabs(error.data[axis]);
        const double brake = std::min(up, -down) * NAVMODE_MAX_LEVEL * 0.5;
        const double wanted = std::copysign(std::min({gain * e, maxTurnRate, std::sqrt(2 * brake * e)}), error.data[axis]);
        const double accel = (wanted - v.angVel.data[axis]) / std::max(rateTime, dt);
        if (accel > 0 && upGroup != nullptr)
            raiseFed(v, *upGroup, std::min(accel / up, NAVMODE_MAX_LEVEL));
        else if (accel < 0 && downGroup != nullptr)
            raiseFed(v, *downGroup, std::min(accel / down, NAVMODE_MAX_LEVEL));
    }
}

// The hover group's level that brings the vertical speed to what closes on the altitude held.
void holdAltitude(Vessel &v, double dt) {
    const double r = length(v.pos);
    if (r <= 0) return;
    const VECTOR3 up = v.pos / r;
    double lift = 0;  // upward force at full level, N
    forFedThrusters(v, THGROUP_HOVER, [&](const Thruster &t) {
        const double len = length(t.dir);
        if (len > 0) lift += dotp(mul(v.rot, t.dir), up) * t.maxThrust / len;
    });
    if (!(lift > 0)) return;
    const double climb = dotp(v.vel, up);
    const VECTOR3 across = v.vel - up * climb;
    const double altitude = r - EARTH_RADIUS;
    const double wantedClimb = std::clamp((v.holdAltitude - altitude) * 0.2, -20.0, 20.0);
    // Gravity less the lift of going round the Earth, and the change of climb wanted.
    const double weight = EARTH_MU / (r * r) - dotp(across, across) / r;
    const double accel = weight + (wantedClimb - climb) / std::max(2.0, dt);
    raiseGroup(v, THGROUP_HOVER, std::clamp(accel * std::max(v.mass(), 1.0) / lift, 0.0, 1.0));
}

}  // namespace

bool activateNavmode(Vessel &v, int mode) {
    if (mode < NAVMODE_KILLROT || mode > NAVMODE_HOLDALT || v.navmodes.count(mode) != 0) return false;
    if (attitudeMode(mode))
        for (int other = NAVMODE_KILLROT; other <= NAVMODE_ANTINORMAL; ++other) v.navmodes.erase(other);
    if (mode == NAVMODE_HOLDALT) v.holdAltitude = length(v.pos) - EARTH_RADIUS;
    v.navmodes.insert(mode);
    return true;
}

bool deactivateNavmode(Vessel &v, int mode) { return v.navmodes.erase(mode) != 0; }

bool toggleNavmode(Vessel &v, int mode) {
    if (mode < NAVMODE_KILLROT || mode > NAVMODE_HOLDALT) return false;
    if (!deactivateNavmode(v, mode)) activateNavmode(v, mode);
    return true;
}

void flyNavmodes(Vessel &v, double dt) {
    if (dt <= 0 || v.carrier != 0) return;
    for (int mode : v.navmodes) {
        if (mode == NAVMODE_HOLDALT)
            holdAltitude(v, dt);
        else if (v.rcsMode != RCS_NONE)
            flyAttitude(v, mode, dt);
    }
}

void endKillRotation(Vessel &v) {
    const double stoppedRate = 1e-5;  // rad/s
    if (v.navmodes.count(NAVMODE_KILLROT) == 0 || length(v.angVel) >= stoppedRate) return;
    v.navmodes.erase(NAVMODE_KILLROT);
}

}  // namespace hostsim
