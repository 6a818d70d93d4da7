// Lift, drag and moments of airfoils, control surfaces, drag elements and plain bodies, and the damping of
// rotation in air, as the real host applies them.
#include "world/aerodynamics.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

namespace {

const double AIR_VISCOSITY = 1.8e-5;  // kg/(m s), for the Reynolds number

bool finite(const VECTOR3 &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A force applied at a point of the vessel frame adds f x r in the left-handed frame (the thrusters' rule).
void addForceAt(AeroLoads &loads, const VECTOR3 &f, const VECTOR3 &at) {
    loads.force += f;
    loads.torque += crossp(f, at);
}

// Drag of a body without airfoils: q CW CS / 2 for flow along an axis (the real host's drag of a
// class-file body is exactly half the product of its cross section and drag coefficient), the axes'
// parts weighted by the flow's direction cosines. It turns the nose into the flight path by the
// pitch and yaw moment scales (0 by default: a body without them only spins down by its damping).
void addBodyLoads(const Vessel &v, const AirState &air, const VECTOR3 &d, AeroLoads &loads) {
    const double cwz = d.z > 0 ? v.cw[0] : v.cw[1];
    const double area = 0.5 * (std::fabs(d.z) * cwz * v.crossSections.z + std::fabs(d.x) * v.cw[2] * v.crossSections.x +
                               std::fabs(d.y) * v.cw[3] * v.crossSections.y);
    const double q = air.dynamicPressure;
    loads.force += d * (-q * area);
    // The rotation that takes +z onto d, in the left-handed frame: (d_y, -d_x, 0), of length sin(angle).
    loads.torque += _V(v.pitchMomentScale * q * d.y, -v.bankMomentScale * q * d.x, 0);
}

void addAirfoilLoads(const Vessel &v, const AirState &air, const VECTOR3 &d, AeroLoads &loads) {
    const double q = air.dynamicPressure;
    const double re = air.density * air.airspeed / AIR_VISCOSITY;
    for (const Airfoil &af : v.airfoils) {
        if (af.coeff == nullptr && af.coeffEx == nullptr) continue;
        const bool vertical = af.orientation == LIFT_VERTICAL;
        // Angle of attack in the y-z plane, slip angle in the x-z plane.
        const double angle = vertical ? std::atan2(-d.y, d.z) : std::atan2(-d.x, d.z);
        double cl = 0, cm = 0, cd = 0;
        if (af.coeffEx != nullptr)
            af.coeffEx(v.iface, angle, air.mach, re * af.chord, af.context, &cl, &cm, &cd);
        else
            af.coeff(angle, air.mach, re * af.chord, &cl, &cm, &cd);
        if (!std::isfinite(cl) || !std::isfinite(cm) || !std::isfinite(cd)) continue;
        const double area = af.area > 0 ? af.area : projectedCrossSection(af.orientation, v.crossSections, d);
        VECTOR3 normal = vertical ? _V(0, d.z, -d.y) : _V(d.z, 0, -d.x);
        VECTOR3 f = d * (-q * area * cd);
        if (const double n = length(normal); n > 0) f += normal * (q * area * cl / n);
        addForceAt(loads, f, af.ref);
        // The moment coefficient pitches (vertical) or yaws (horizontal) toward a larger angle.
        const double moment = cm * q * area * af.chord;
        loads.torque += vertical ? _V(moment, 0, 0) : _V(0, -moment, 0);
    }
}

// A control surface's lift at full deflection is q area dCl, across the axis it turns about (x: along y,
// y: along x); its drag is the induced drag of that lift coefficient on a wing of aspect ratio 1.
void addControlSurfaceLoads(const Vessel &v, const AirState &air, const VECTOR3 &d, AeroLoads &loads) {
    for (const ControlSurface &c : v.controlSurfaces) {
        if (c.level == 0) continue;
        int axis = c.axis;
        if (axis == AIRCTRL_AXIS_AUTO)
            axis = c.type == AIRCTRL_RUDDER || c.type == AIRCTRL_RUDDERTRIM ? AIRCTRL_AXIS_YPOS : AIRCTRL_AXIS_XPOS;
        const VECTOR3 across = axis == AIRCTRL_AXIS_XPOS   ? _V(0, 1, 0)
                               : axis == AIRCTRL_AXIS_XNEG ? _V(0, -1, 0)
                               : axis == AIRCTRL_AXIS_YPOS ? _V(1, 0, 0)
                                                           : _V(-1, 0, 0);
        const double cl = c.dCl * c.level;
        const double qs = air.dynamicPressure * c.area;
        addForceAt(loads, across * (qs * cl) - d * (qs * cl * cl / PI), c.ref);
    }
}

}  // namespace

double projectedCrossSection(AIRFOIL_ORIENTATION orientation, const VECTOR3 &cs, const VECTOR3 &d) {
    // As the real host takes it: the horizontal airfoil's side part also uses the z cross section.
    return orientation == LIFT_VERTICAL ? std::fabs(d.z) * cs.z + std::fabs(d.y) * cs.y
                                        : std::fabs(d.z) * cs.z + std::fabs(d.x) * cs.z;
}

AeroLoads aeroLoads(const Vessel &v, const AirState &air) {
    AeroLoads loads;
    if (!(air.density > 0) || !(air.airspeed > 0) || !finite(air.airflow)) return loads;
    const VECTOR3 d = air.airflow / air.airspeed;
    if (v.airfoils.empty())
        addBodyLoads(v, air, d, loads);
    else
        addAirfoilLoads(v, air, d, loads);
    addControlSurfaceLoads(v, air, d, loads);
    // Drag a module scales through its own value (read every step); a value that is not finite adds none.
    for (const DragElement &e : v.dragElements) {
        const double level = e.level != nullptr ? *e.level : 0;
        if (std::isfinite(level)) addForceAt(loads, d * (-air.dynamicPressure * e.factor * level), e.ref);
    }
    if (!finite(loads.force) || !finite(loads.torque)) return AeroLoads{};
    loads.drag = -dotp(loads.force, d);
    loads.lift = length(loads.force + d * loads.drag);
    return loads;
}

void boundToStep(AeroLoads &loads, const AirState &air, double mass, double dt) {
    const double most = air.airspeed * mass / dt;  // N: the drag that ends the airflow in one step
    if (!(loads.drag > most)) return;
    const double f = most / loads.drag;
    loads.force *= f;
    loads.torque *= f;
    loads.drag *= f;
    loads.lift *= f;
}

VECTOR3 dampedRates(const Vessel &v, const AirState &air, const VECTOR3 &w, double dt) {
    // The real host's spinning class-file body (rotational drag 0.5 on each axis) loses 0.25 rho of its
    // rate per second at 30 km, whatever its airspeed (1500 down to 877 m/s with the same decay per unit
    // density) and not at all in the vacuum at 400 km: the rate decays as dw/dt = -rho R w / 2, R the
    // axis's rotational drag. A step takes at most the whole rate, never reverses it.
    if (!(air.density > 0) || !(dt > 0)) return w;
    const auto damp = [&](double rate, double r) {
        if (!(r > 0) || !std::isfinite(r)) return rate;
        return rate * (1 - std::min(1.0, 0.5 * air.density * r * dt));
    };
    return _V(damp(w.x, v.rotDrag.x), damp(w.y, v.rotDrag.y), damp(w.z, v.rotDrag.z));
}

}  // namespace hostsim
