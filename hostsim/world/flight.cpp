// Flight model: a non-rotating spherical Earth, gravity, thrust with propellant use, rotation from
// thruster torques. Semi-implicit Euler, deterministic for a given step length.
#include "world/flight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "world/atmosphere.h"
#include "world/world.h"

namespace hostsim {

namespace {

MATRIX3 rotationStep(const VECTOR3 &w, double dt) {
    // Rodrigues' rotation about w by |w| dt, in the vessel frame.
    double angle = length(w) * dt;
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

// Body drag from the cross sections and drag coefficients, and the airfoils' lift and drag through the
// module's coefficient functions; vessel frame.
VECTOR3 aeroForce(const Vessel &v) {
    double alt = length(v.pos) - EARTH_RADIUS;
    double rho = atmosphereDensity(alt);
    VECTOR3 air = tmul(v.rot, v.vel);  // the vessel's motion through still air
    double speed = length(air);
    if (rho <= 0 || speed <= 0) return _V(0, 0, 0);
    double q = 0.5 * rho * speed * speed;
    double cwz = air.z > 0 ? v.cw[0] : v.cw[1];
    double dragArea = (v.crossSections.z * cwz * std::fabs(air.z) + v.crossSections.x * v.cw[2] * std::fabs(air.x) +
                       v.crossSections.y * v.cw[3] * std::fabs(air.y)) / speed;
    VECTOR3 force = air * (-q * dragArea / speed);
    double aoa = std::atan2(-air.y, air.z);
    double mach = speed / speedOfSound(alt);
    for (const auto &af : v.airfoils) {
        if (af.coeff == nullptr) continue;
        double cl = 0, cm = 0, cd = 0;
        double re = rho * speed * af.chord / 1.8e-5;
        af.coeff(aoa, mach, re, &cl, &cm, &cd);
        VECTOR3 normal = af.orientation == LIFT_VERTICAL ? _V(0, air.z, -air.y) : _V(air.z, 0, -air.x);
        if (length(normal) > 0) force += unit(normal) * (q * af.area * cl);
        force += air * (-q * af.area * cd / speed);
    }
    // Drag a module scales through its own value (read every step); a value that is not finite adds none.
    for (const auto &d : v.dragElements) {
        double level = d.level != nullptr ? *d.level : 0;
        if (std::isfinite(level)) force += air * (-q * d.factor * level / speed);
    }
    return force;
}

// How far the vessel reaches below the surface: its lowest touchdown point, or its centre without any.
double depthBelowGround(const Vessel &v) {
    if (v.touchdown.empty()) return EARTH_RADIUS - length(v.pos);
    double depth = -std::numeric_limits<double>::infinity();
    for (const VECTOR3 &p : v.touchdown) depth = std::max(depth, EARTH_RADIUS - length(v.pos + mul(v.rot, p)));
    return depth;
}

}  // namespace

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

void thrusterForces(Vessel &v, double dt, bool consume, VECTOR3 *force, VECTOR3 *torque) {
    VECTOR3 f = _V(0, 0, 0), t = _V(0, 0, 0);
    for (auto &th : v.thrusters) {
        double level = th.effectiveLevel();
        if (level <= 0 || th.maxThrust <= 0) continue;
        double thrust = level * th.maxThrust;
        if (th.propellant != 0) {
            Propellant *p = v.propellant(th.propellant);
            if (p == nullptr || p->mass <= 0) continue;
            if (th.isp > 0) {
                double need = thrust / (th.isp * std::max(p->efficiency, 1e-9)) * dt;
                if (need > p->mass && need > 0) {
                    thrust *= p->mass / need;
                    need = p->mass;
                }
                if (consume) p->mass = std::max(0.0, p->mass - need);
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

void stepFlight(World &world, Vessel &v, double dt) {
    if (dt <= 0) return;
    VECTOR3 force, torque;
    double mass = std::max(v.mass(), 1.0);
    thrusterForces(v, dt, true, &force, &torque);
    if (v.carrier != 0) {
        // A carried vessel burns its propellant but goes where its carrier goes.
        for (auto &th : v.thrusters) th.stepLevel = 0;
        return;
    }
    force += aeroForce(v);

    double r = length(v.pos);
    VECTOR3 gravity = r > 0 ? v.pos * (-EARTH_MU / (r * r * r)) : _V(0, 0, 0);
    VECTOR3 thrustGlobal = mul(v.rot, force) / mass;

    if (v.landed) {
        // Resting on the surface until thrust outweighs gravity along the local vertical.
        VECTOR3 up = r > 0 ? v.pos / r : _V(0, 0, 1);
        if (dotp(thrustGlobal, up) <= -dotp(gravity, up)) {
            v.vel = _V(0, 0, 0);
            v.angVel = _V(0, 0, 0);
            for (auto &th : v.thrusters) th.stepLevel = 0;
            return;
        }
        v.landed = false;
    }

    v.vel += (gravity + thrustGlobal) * dt;
    v.pos += v.vel * dt;

    VECTOR3 inertia = v.pmi * mass;
    VECTOR3 alpha = _V(inertia.x > 0 ? torque.x / inertia.x : 0, inertia.y > 0 ? torque.y / inertia.y : 0,
                       inertia.z > 0 ? torque.z / inertia.z : 0);
    v.angVel += alpha * dt;
    v.rot = mul(v.rot, rotationStep(-v.angVel, dt));
    orthonormalise(v.rot);

    // Contact: the vessel settles on its touchdown points, standing on the plane they span with its upright
    // side up and its heading kept (on its centre without any, as it was).
    if (double depth = depthBelowGround(v); depth > 0 && length(v.pos) > 0) {
        v.touchdownSpeed = length(v.vel);
        const VECTOR3 vertical = unit(v.pos);
        if (v.touchdown.size() >= 3) {
            const GroundStance stance = groundStance(v);
            VECTOR3 ahead = mul(v.rot, stance.ahead);
            ahead -= vertical * dotp(ahead, vertical);
            // Nose straight down or up: the heading follows the vessel's upright side instead.
            if (length(ahead) < 1e-6) ahead = mul(v.rot, stance.up) - vertical * dotp(mul(v.rot, stance.up), vertical);
            if (length(ahead) < 1e-6) ahead = crossp(vertical, std::fabs(vertical.x) < 0.9 ? _V(1, 0, 0) : _V(0, 1, 0));
            v.rot = standingRotation(stance, vertical, unit(ahead));
            v.pos = vertical * (EARTH_RADIUS + stance.height);
        } else {
            v.pos += vertical * depth;
        }
        v.vel = _V(0, 0, 0);
        v.angVel = _V(0, 0, 0);
        v.landed = true;
        char text[64];
        std::snprintf(text, sizeof text, " at %.1f m/s", v.touchdownSpeed);
        world.event("touchdown", v.name + text);
    }
    for (auto &th : v.thrusters) th.stepLevel = 0;
}

double Thruster::effectiveLevel() const { return std::min(1.0, std::max(0.0, level + stepLevel)); }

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
