// Flight model: a spherical Earth turning with its air, gravity, thrust with propellant use, the air's forces,
// rotation from the torques of thrusters and air over the inertia, damped in air. Semi-implicit Euler,
// deterministic for a given step length.
#include "world/flight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "world/aerodynamics.h"
#include "world/earth.h"
#include "world/world.h"

namespace hostsim {

namespace {

// Rodrigues' rotation about w by angle (|w| dt), in the vessel frame; none at or below 0.
MATRIX3 rotationStep(const VECTOR3 &w, double angle) {
    if (angle <= 0) return _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
    VECTOR3 k = unit(w);
    double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    return _M(t * k.x * k.x + c, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y,
              t * k.x * k.y + s * k.z, t * k.y * k.y + c, t * k.y * k.z - s * k.x,
              t * k.x * k.z - s * k.y, t * k.y * k.z + s * k.x, t * k.z * k.z + c);
}

void orthonormalise(MATRIX3 &R) {
    VECTOR3 x = unit(_V(R.m11, R.m21, R.m31));
    VECTOR3 y = _V(R.m12, R.m22, R.m32);
    y = unit(y - x * dotp(x, y));
    VECTOR3 z = crossp(x, y);
    R = _M(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// How far the vessel reaches below the surface: its lowest touchdown point, or its centre without any.
double depthBelowGround(const Vessel &v) {
    if (v.touchdown.empty()) return EARTH_RADIUS - length(v.pos);
    double depth = -std::numeric_limits<double>::infinity();
    for (const VECTOR3 &p : v.touchdown) depth = std::max(depth, EARTH_RADIUS - length(v.pos + mul(v.rot, p)));
    return depth;
}

// The farthest a touchdown point lies from the centre, worked out again only when the points change.
double touchdownReach(const Vessel &v) {
    TouchdownReach &m = v.touchdownReach;
    if (m.points.size() == v.touchdown.size() &&
        (m.points.empty() || std::memcmp(m.points.data(), v.touchdown.data(), m.points.size() * sizeof(VECTOR3)) == 0))
        return m.reach;
    m.points = v.touchdown;
    double reach2 = 0;
    for (const VECTOR3 &p : v.touchdown) {
        const double d = dotp(p, p);
        reach2 = std::isfinite(d) ? std::max(reach2, d) : std::numeric_limits<double>::infinity();
    }
    m.reach = std::sqrt(reach2);
    return m.reach;
}

}  // namespace

TouchdownSprings touchdownSprings(const Vessel &v) {
    constexpr TouchdownSprings standard = {1e6, 1e5};
    if (!v.touchdownFromEmptyMass || v.emptyMass == 1000) return standard;
    return {20 * v.emptyMass, 2 * v.emptyMass};
}

GroundStance groundStance(const Vessel &v) {
    const GroundStance plain = {_V(0, 1, 0), _V(0, 0, 1), 0.0};
    if (v.touchdown.size() < 3) return plain;
    const VECTOR3 &p1 = v.touchdown[0], &p2 = v.touchdown[1], &p3 = v.touchdown[2];
    const VECTOR3 normal = crossp(p3 - p1, p2 - p1);
    const double area = length(normal);
    if (!(area > 1e-9)) return plain;  // points in a line (or not finite) give no plane
    GroundStance s;
    s.up = normal / area;
    s.height = -dotp(s.up, p1);
    // The nose point names the heading; a nose at the rear points' middle leaves any direction in the plane.
    VECTOR3 ahead = p1 - (p2 + p3) * 0.5;
    ahead -= s.up * dotp(ahead, s.up);
    if (length(ahead) < 1e-9) ahead = crossp(s.up, std::fabs(s.up.x) < 0.9 ? _V(1, 0, 0) : _V(0, 1, 0));
    s.ahead = unit(ahead);
    return s;
}

MATRIX3 standingRotation(const GroundStance &stance, const VECTOR3 &vertical, const VECTOR3 &ahead) {
    // The same hand on both sides: the local triad (side, up, ahead) goes onto the global one.
    const VECTOR3 localSide = crossp(stance.up, stance.ahead);
    const VECTOR3 side = crossp(vertical, ahead);
    const VECTOR3 l[3] = {localSide, stance.up, stance.ahead}, g[3] = {side, vertical, ahead};
    // R = G L^T, the columns of G and L being the two triads.
    MATRIX3 R;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            R.data[3 * i + j] = g[0].data[i] * l[0].data[j] + g[1].data[i] * l[1].data[j] + g[2].data[i] * l[2].data[j];
    return R;
}

namespace {

// Friction of the ground against a sliding vessel, along its heading and across it.
constexpr double FRICTION_ALONG = 0.1, FRICTION_ACROSS = 0.5;
// A vessel on its springs slower than this against the ground, now and after another step of the same forces,
// is at rest (m/s).
constexpr double REST_SPEED = 0.05;

// Whether a step makes the summed springs and dampers of the points swing wider instead of settling. With
// a = K dt^2 / m and b = D dt / m the semi-implicit update settles only for a > 0, b < 2 and a + 2 b < 4; the
// real host's dampers throw a vessel off the ground from b of about 2.
bool contactUnstable(const Vessel &v, double mass, double dt) {
    const double n = static_cast<double>(v.touchdown.size());
    const TouchdownSprings k = touchdownSprings(v);
    const double a = n * k.stiffness * dt * dt / mass, b = n * k.damping * dt / mass;
    return !(a > 0 && b >= 0 && b < 2 && a + 2 * b < 4);
}

// Once per vessel, so that a module author sees here what the real host would do to the vessel.
void reportThrownOff(World &world, Vessel &v, double mass, double dt) {
    if (v.contactReported) return;
    v.contactReported = true;
    char text[192];
    const TouchdownSprings k = touchdownSprings(v);
    std::snprintf(text, sizeof text,
                  " (%.0f kg): touchdown springs of %g N/m and dampers of %g N s/m throw it off the ground at a "
                  "%g s step; settled at rest",
                  mass, k.stiffness, k.damping, dt);
    world.event("contact", v.name + text);
}

// Stands the vessel on the plane of its points under the unit vertical, its heading kept, not turning.
void standUpright(Vessel &v, const VECTOR3 &vertical, const GroundStance &stance) {
    VECTOR3 ahead = mul(v.rot, stance.ahead);
    ahead -= vertical * dotp(ahead, vertical);
    // Nose straight down or up: the heading follows the vessel's upright side instead.
    if (length(ahead) < 1e-6) ahead = mul(v.rot, stance.up) - vertical * dotp(mul(v.rot, stance.up), vertical);
    if (length(ahead) < 1e-6) ahead = crossp(vertical, std::fabs(vertical.x) < 0.9 ? _V(1, 0, 0) : _V(0, 1, 0));
    v.rot = standingRotation(stance, vertical, unit(ahead));
    v.angVel = _V(0, 0, 0);
}

// At rest where it stands, its points on the ground, moving with it, as a landed vessel is loaded.
void settle(Vessel &v, const EarthFrame &earth, const VECTOR3 &vertical, const GroundStance &stance) {
    v.pos = vertical * (EARTH_RADIUS + stance.height);
    v.vel = surfaceVelocity(earth, v.pos);
    v.angVel = _V(0, 0, 0);
    v.landed = true;
    v.onSprings = v.touching = false;
}

struct GroundPush {
    VECTOR3 force;  // global, N
    bool touching = false;
};

// The springs and dampers of the points on or below the ground, normal to it, and the friction of their push
// against the slide, no more than stops the slide in the step; speeds against the turning ground.
GroundPush groundPush(const Vessel &v, const EarthFrame &earth, const GroundStance &stance, double mass, double dt) {
    const VECTOR3 vertical = unit(v.pos);
    const VECTOR3 rel = v.vel - surfaceVelocity(earth, v.pos);
    const double normalSpeed = dotp(rel, vertical);
    GroundPush g;
    double push = 0;
    const TouchdownSprings k = touchdownSprings(v);
    for (const VECTOR3 &p : v.touchdown) {
        const double compression = EARTH_RADIUS - length(v.pos + mul(v.rot, p));
        if (!(compression >= 0)) continue;
        g.touching = true;
        push += k.stiffness * compression - k.damping * normalSpeed;
    }
    g.force = vertical * push;
    if (!(push > 0)) return g;
    const VECTOR3 slide = rel - vertical * normalSpeed;
    VECTOR3 ahead = mul(v.rot, stance.ahead);
    ahead -= vertical * dotp(ahead, vertical);
    if (!(length(ahead) > 1e-9)) return g;
    ahead = unit(ahead);
    const struct {
        VECTOR3 axis;
        double mu;
    } ways[] = {{ahead, FRICTION_ALONG}, {crossp(vertical, ahead), FRICTION_ACROSS}};
    for (const auto &w : ways) {
        const double s = dotp(slide, w.axis);
        g.force -= w.axis * std::copysign(std::min(w.mu * push, mass * std::fabs(s) / dt), s);
    }
    return g;
}

template <bool step>
void sumThrust(Vessel &v, double dt, VECTOR3 *force, VECTOR3 *torque) {
    VECTOR3 f = _V(0, 0, 0), t = _V(0, 0, 0);
    for (auto &th : v.thrusters) {
        // Most are off: the level clamped to 0..1 is above 0 exactly when its sum is, so the clamp waits.
        const double sum = th.level + th.stepLevel;
        if constexpr (step) th.stepLevel = 0;
        if (!(sum > 0) || th.maxThrust <= 0) continue;
        double thrust = std::min(1.0, sum) * th.maxThrust;
        if (th.propellant != 0) {
            Propellant *p = v.propellant(th.propellant);
            if (p == nullptr) continue;
            // As the real host: an engine whose tank has run dry is throttled back to 0.
            if (p->mass <= 0) {
                if constexpr (step) th.level = 0;
                continue;
            }
            if (th.isp > 0) {
                double need = thrust / (th.isp * std::max(p->efficiency, 1e-9)) * dt;
                if (need > p->mass && need > 0) {
                    thrust *= p->mass / need;
                    need = p->mass;
                }
                if constexpr (step) p->mass = std::max(0.0, p->mass - need);
            }
        }
        double len = length(th.dir);
        if (len <= 0) continue;
        VECTOR3 fi = th.dir * (thrust / len);
        f += fi;
        // Left-handed frame (x right, y up, z forward): positive x pitches the nose up, y yaws it left, z banks right.
        t += crossp(fi, th.pos);
    }
    *force = f;
    *torque = t;
}

}  // namespace

void thrusterForces(Vessel &v, double dt, bool step, VECTOR3 *force, VECTOR3 *torque) {
    if (step)
        sumThrust<true>(v, dt, force, torque);
    else
        sumThrust<false>(v, dt, force, torque);
}

namespace {

// After a step on the springs: standing again under the new vertical, at rest once it is slow against the
// ground and the forces (accel: all but the ground's, per unit mass) would keep it so; flying again once no
// point touches and more than its weight lifts it.
void stepOnSprings(World &world, Vessel &v, const GroundStance &stance, double mass, double dt, const VECTOR3 &accel) {
    const EarthFrame &next = earthFrameAt(world, world.mjdAt(world.simTime() + dt));
    const VECTOR3 vertical = unit(v.pos);
    standUpright(v, vertical, stance);
    const GroundPush push = groundPush(v, next, stance, mass, dt);
    v.touching = push.touching;
    const VECTOR3 rel = v.vel - surfaceVelocity(next, v.pos);
    if (length(rel) < REST_SPEED && length(rel + (accel + push.force / mass) * dt) < REST_SPEED) {
        settle(v, next, vertical, stance);
        return;
    }
    if (!push.touching && dotp(accel, vertical) > 0) v.onSprings = false;
}

}  // namespace

void stepFlight(World &world, Vessel &v, double dt) {
    if (dt <= 0) return;
    VECTOR3 force, torque;
    double mass = std::max(v.mass(), 1.0);
    thrusterForces(v, dt, true, &force, &torque);  // the step's increments spent with it
    if (v.carrier != 0) {
        // A carried vessel burns its propellant but goes where its carrier goes.
        v.aero = AeroLoads{};
        return;
    }
    // At rest on the turning Earth with no engine burning, it stays: the air is still against it.
    const bool resting = v.landed && force.x == 0 && force.y == 0 && force.z == 0;
    AirState air;
    if (resting) {
        v.aero = AeroLoads{};
    } else {
        air = airStateOf(v, earthSpinOf(world));
        v.aero = aeroLoads(v, air);
        boundToStep(v.aero, air, mass, dt);
        force += v.aero.force;
        torque += v.aero.torque;
    }

    double r = length(v.pos);
    VECTOR3 gravity = r > 0 ? v.pos * (-EARTH_MU / (r * r * r)) : _V(0, 0, 0);
    VECTOR3 thrustGlobal = mul(v.rot, force) / mass;

    if (v.landed) {
        // Resting on the surface until thrust outweighs gravity along the local vertical.
        VECTOR3 up = r > 0 ? v.pos / r : _V(0, 0, 1);
        if (dotp(thrustGlobal, up) <= -dotp(gravity, up)) {
            // Fixed on the turning Earth: carried from where its place was to where it is at the step's end.
            const EarthStep &step = earthStepOf(world, dt);
            // Its distance from the centre kept as it was, so rounding does not lift or sink it over a long run.
            v.pos = unit(mul(step.turn, v.pos)) * r;
            v.rot = mul(step.turn, v.rot);
            orthonormalise(v.rot);
            v.vel = surfaceVelocity(step.next, v.pos);
            v.angVel = _V(0, 0, 0);
            return;
        }
        v.landed = false;
    }

    if (v.onSprings) {
        // The springs, dampers and friction taken once, from the state at the frame's start.
        if (contactUnstable(v, mass, dt)) {
            reportThrownOff(world, v, mass, dt);
            const EarthFrame &next = earthFrameAt(world, world.mjdAt(world.simTime() + dt));
            settle(v, next, unit(v.pos), groundStance(v));
            return;
        }
        // Standing on its points whatever attitude its module gave it meanwhile.
        const GroundStance stance = groundStance(v);
        standUpright(v, unit(v.pos), stance);
        const GroundPush push = groundPush(v, earthFrameOf(world), stance, mass, dt);
        v.vel += (gravity + thrustGlobal + push.force / mass) * dt;
        v.pos += v.vel * dt;
        stepOnSprings(world, v, stance, mass, dt, gravity + thrustGlobal);
        return;
    }

    v.vel += (gravity + thrustGlobal) * dt;
    v.pos += v.vel * dt;

    VECTOR3 inertia = v.pmi * mass;
    VECTOR3 alpha = _V(inertia.x > 0 ? torque.x / inertia.x : 0, inertia.y > 0 ? torque.y / inertia.y : 0,
                       inertia.z > 0 ? torque.z / inertia.z : 0);
    v.angVel = dampedRates(v, air, v.angVel + alpha * dt, dt);
    const VECTOR3 turn = -v.angVel;
    if (const double angle = length(turn) * dt; !(angle <= 0)) {
        v.rot = mul(v.rot, rotationStep(turn, angle));
        orthonormalise(v.rot);
    } else {
        // Not turning: the attitude times the unit turn made orthonormal, a function of its bits alone, so
        // the same bits as last time give what they gave then.
        SteadyAttitude &s = v.steadyAttitude;
        if (!s.valid || std::memcmp(&s.from, &v.rot, sizeof s.from) != 0) {
            s.from = v.rot;
            v.rot = mul(v.rot, _M(1, 0, 0, 0, 1, 0, 0, 0, 1));  // rotationStep's for no turn
            orthonormalise(v.rot);
            s.to = v.rot;
            s.valid = true;
        } else {
            v.rot = s.to;
        }
    }

    // Contact: the vessel stands on the plane its touchdown points span with its upright side up and its
    // heading kept, as a landed vessel is loaded, and comes down on their springs and dampers.
    // Just made orthonormal, the rotation takes no touchdown point farther out than it lies: a centre higher
    // above the ground than that (and a metre) leaves every point clear without placing them.
    const bool clear = length(v.pos) - EARTH_RADIUS > touchdownReach(v) * 1.01 + 1.0;
    if (double depth = clear ? -1.0 : depthBelowGround(v); depth > 0 && length(v.pos) > 0) {
        // At rest on the ground is at rest on the turning Earth: the contact speed is relative to it.
        const EarthFrame &next = earthFrameAt(world, world.mjdAt(world.simTime() + dt));
        v.touchdownSpeed = length(v.vel - surfaceVelocity(next, v.pos));
        char text[64];
        std::snprintf(text, sizeof text, " at %.1f m/s", v.touchdownSpeed);
        world.event("touchdown", v.name + text);
        const VECTOR3 vertical = unit(v.pos);
        const GroundStance stance = groundStance(v);
        standUpright(v, vertical, stance);
        if (contactUnstable(v, mass, dt)) {
            reportThrownOff(world, v, mass, dt);
            settle(v, next, vertical, stance);
            return;
        }
        // Its lowest point met the ground in this frame.
        v.onSprings = v.touching = true;
    }
}

double Vessel::propellantMass() const {
    double m = 0;
    for (auto &p : propellants) m += p.mass;
    return m;
}

const Thruster *Vessel::thruster(uint64_t tid) const {
    for (auto &t : thrusters)
        if (t.id == tid) return &t;
    return nullptr;
}
Thruster *Vessel::thruster(uint64_t tid) {
    for (auto &t : thrusters)
        if (t.id == tid) return &t;
    return nullptr;
}
const Propellant *Vessel::propellant(uint64_t pid) const {
    for (auto &p : propellants)
        if (p.id == pid) return &p;
    return nullptr;
}
Propellant *Vessel::propellant(uint64_t pid) {
    for (auto &p : propellants)
        if (p.id == pid) return &p;
    return nullptr;
}

}  // namespace hostsim
