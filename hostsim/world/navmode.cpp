// Navigation modes flown by the host's own rules: each frame a mode writes levels on the attitude groups (and,
// to hold altitude, the hover group) before the forces are summed, paid in propellant like any other thrust.
#include "world/navmode.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

namespace {

bool attitudeMode(int mode) { return mode >= NAVMODE_KILLROT && mode <= NAVMODE_ANTINORMAL; }

// The direction modes' fastest turn about an axis and their rate per angle off (1/s): full rate from 20 degrees.
const double maxTurnRate = 5 * RAD;
const double turnGain = maxTurnRate / (20 * RAD);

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

// An attitude group's fed thrusters, found once in a frame, with the torque about its axis (N m) they give at
// full level; a group larger than the list is found again when its level is written.
struct FedGroup {
    int group = -1;
    double torque = 0;
    static constexpr size_t most = 8;
    Thruster *list[most];
    size_t count = 0;
    bool whole = true;
};

// The six attitude groups by axis (pitch, yaw, bank): the one that turns the vessel the positive way about the
// axis (pitch up, yaw left, bank right), then the negative one.
constexpr int axisGroups[3][2] = {{THGROUP_ATT_PITCHUP, THGROUP_ATT_PITCHDOWN},
                                  {THGROUP_ATT_YAWLEFT, THGROUP_ATT_YAWRIGHT},
                                  {THGROUP_ATT_BANKRIGHT, THGROUP_ATT_BANKLEFT}};

struct AttitudeGroups {
    FedGroup axis[3][2];  // [axis][0: positive, 1: negative]
    VECTOR3 inertia{};    // principal moments times the mass (kg m^2)
};

void findFed(Vessel &v, int group, int axis, FedGroup &g) {
    g.group = group;
    forFedThrusters(v, group, [&g, axis](Thruster &t) {
        const double len = length(t.dir);
        if (len > 0) g.torque += crossp(t.dir * (t.maxThrust / len), t.pos).data[axis];
        if (g.count < FedGroup::most)
            g.list[g.count++] = &t;
        else
            g.whole = false;
    });
    g.torque = std::fabs(g.torque);
}

AttitudeGroups findAttitudeGroups(Vessel &v) {
    AttitudeGroups a;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = 0; sign < 2; ++sign) findFed(v, axisGroups[axis][sign], axis, a.axis[axis][sign]);
    a.inertia = v.pmi * v.mass();
    return a;
}

// A level on a group for this frame: added to what the frame has, or in its place.
enum class Write { Add, Set };

void writeLevel(Vessel &v, const FedGroup &g, double level, Write how) {
    const auto apply = [level, how](Thruster &t) { t.stepLevel = how == Write::Add ? t.stepLevel + level : level; };
    if (!g.whole) return forFedThrusters(v, g.group, apply);
    for (size_t i = 0; i < g.count; ++i) apply(*g.list[i]);
}

// A signed level about an axis on its positive group (above zero) or its negative one, at most the limit.
void driveAxis(Vessel &v, const AttitudeGroups &a, int axis, double level, double limit, Write how) {
    if (level > 0)
        writeLevel(v, a.axis[axis][0], std::min(level, limit), how);
    else if (level < 0)
        writeLevel(v, a.axis[axis][1], std::min(-level, limit), how);
}

// The torque that stops each axis in one frame, with the gyroscopic term, as a tenth of the group's.
void killRotation(Vessel &v, const AttitudeGroups &a, double dt) {
    const VECTOR3 &w = v.angVel, &I = a.inertia;
    const double torque[3] = {-w.x * I.x / dt + (I.z - I.y) * w.y * w.z, -w.y * I.y / dt + (I.x - I.z) * w.z * w.x,
                              -w.z * I.z / dt + (I.y - I.x) * w.x * w.y};
    for (int axis = 0; axis < 3; ++axis) {
        const FedGroup &g = a.axis[axis][torque[axis] >= 0 ? 0 : 1];
        if (g.torque > 0) driveAxis(v, a, axis, torque[axis] / (10 * g.torque), 1.0, Write::Add);
    }
}

// Pitch and bank to the local horizon, each at the rate that brakes to level on the group that turns it there.
void levelWithHorizon(Vessel &v, const AttitudeGroups &a, double dt) {
    const double r = length(v.pos);
    if (!(r > 0)) return;
    const VECTOR3 up = tmul(v.rot, v.pos / r);
    const double pitch = std::asin(std::clamp(up.z, -1.0, 1.0)), bank = std::atan2(up.x, up.y);
    // The angle, the axis, the group that the angle's sign reads M from, and the sign of the wanted rate.
    const struct {
        double angle;
        int axis, group;
        double sign;
    } axes[2] = {{pitch, 0, pitch >= 0 ? 1 : 0, -1.0}, {bank, 2, bank >= 0 ? 1 : 0, 1.0}};
    for (const auto &x : axes) {
        const double accel = a.axis[x.axis][x.group].torque / a.inertia.data[x.axis];
        if (!(accel > 0) || !std::isfinite(accel)) continue;
        const double wanted = x.sign * std::copysign(std::sqrt(0.04 * std::fabs(x.angle) * accel), x.angle);
        driveAxis(v, a, x.axis, (wanted - v.angVel.data[x.axis]) / (dt * accel) * 0.2, 0.8, Write::Add);
    }
}

// The direction a direction mode turns the vessel's +z axis to (global frame); false when it names none now.
bool modeDirection(const Vessel &v, int mode, VECTOR3 *target) {
    VECTOR3 d = v.vel;
    if (mode == NAVMODE_NORMAL || mode == NAVMODE_ANTINORMAL) d = crossp(v.vel, v.pos);
    const double len = length(d);
    if (!(len > 0)) return false;
    *target = d / (mode == NAVMODE_RETROGRADE || mode == NAVMODE_ANTINORMAL ? -len : len);
    return true;
}

// Pitch and yaw toward the direction, bank until the y axis is square to the vertical; each axis at a rate
// set by the angle left, reached within the frame as far as 0.4 of the group allows.
void pointAlong(Vessel &v, const AttitudeGroups &a, int mode, double dt) {
    VECTOR3 global;
    const double r = length(v.pos);
    if (!(r > 0) || !modeDirection(v, mode, &global)) return;
    const VECTOR3 t = tmul(v.rot, global), u = tmul(v.rot, v.pos / r);
    const double bankSign = mode == NAVMODE_PROGRADE || mode == NAVMODE_NORMAL ? -1.0 : 1.0;
    const double rates[3] = {turnGain * std::asin(std::clamp(t.y, -1.0, 1.0)), -turnGain * std::atan2(t.x, t.z),
                             bankSign * turnGain * std::asin(std::clamp(u.y, -1.0, 1.0))};
    for (int axis = 0; axis < 3; ++axis) {
        const double wanted = std::clamp(rates[axis], -maxTurnRate, maxTurnRate);
        // M of the group that turns against the wanted rate.
        const double torque = a.axis[axis][wanted >= 0 ? 1 : 0].torque;
        if (!(torque > 0)) continue;
        const double level = (wanted - v.angVel.data[axis]) / torque * a.inertia.data[axis] / dt;
        driveAxis(v, a, axis, level, NAVMODE_MAX_LEVEL, Write::Set);
    }
}

void flyAttitude(Vessel &v, int mode, double dt) {
    const AttitudeGroups a = findAttitudeGroups(v);
    if (mode == NAVMODE_KILLROT)
        killRotation(v, a, dt);
    else if (mode == NAVMODE_HLEVEL)
        levelWithHorizon(v, a, dt);
    else
        pointAlong(v, a, mode, dt);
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
    const double level = std::clamp(accel * std::max(v.mass(), 1.0) / lift, 0.0, 1.0);
    forFedThrusters(v, THGROUP_HOVER, [level](Thruster &t) { t.stepLevel += level; });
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
