// Osculating elements: worked in the right-handed frame (x, z, y) of the host's left-handed one, so that
// +y (the pole) is the usual z axis.
#include "world/orbit.h"

#include <cmath>
#include <limits>

namespace hostsim {

namespace {

VECTOR3 rightHanded(const VECTOR3 &a) { return _V(a.x, a.z, a.y); }

double wrap(double angle) {
    angle = std::fmod(angle, PI2);
    return angle < 0 ? angle + PI2 : angle;
}

// The angle from a to b, 0 to 2 pi: past pi when sign is negative.
double angleBetween(const VECTOR3 &a, const VECTOR3 &b, double sign) {
    const double c = dotp(a, b) / (length(a) * length(b));
    const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
    return sign < 0 ? PI2 - angle : angle;
}

}  // namespace

double periapsisDistance(const VECTOR3 &pos, const VECTOR3 &vel, double mu) {
    const double r = length(pos);
    if (r <= 0) return 0.0;
    const double energy = dotp(vel, vel) / 2 - mu / r;
    const VECTOR3 h = crossp(pos, vel);
    const double hh = dotp(h, h);
    const double e = std::sqrt(std::fmax(0.0, 1 + 2 * energy * hh / (mu * mu)));
    return hh / (mu * (1 + e));
}

double apoapsisDistance(const VECTOR3 &pos, const VECTOR3 &vel, double mu) {
    const double r = length(pos);
    if (r <= 0) return 0.0;
    const double energy = dotp(vel, vel) / 2 - mu / r;
    if (energy == 0) return std::numeric_limits<double>::infinity();
    const VECTOR3 h = crossp(pos, vel);
    const double e = std::sqrt(std::fmax(0.0, 1 + 2 * energy * dotp(h, h) / (mu * mu)));
    return -mu / (2 * energy) * (1 + e);
}

Orbit orbitOf(const VECTOR3 &globalPos, const VECTOR3 &globalVel, double mu) {
    Orbit o;
    const VECTOR3 r = rightHanded(globalPos), v = rightHanded(globalVel);
    const double rl = length(r);
    if (rl <= 0) return o;
    const VECTOR3 h = crossp(r, v);
    const double hl = length(h);
    const VECTOR3 node = _V(-h.y, h.x, 0);  // toward the ascending node
    const double nl = length(node);
    const VECTOR3 eVec = (r * (dotp(v, v) - mu / rl) - v * dotp(r, v)) / mu;
    const double e = length(eVec);
    const double energy = dotp(v, v) / 2 - mu / rl;
    ELEMENTS &el = o.el;
    ORBITPARAM &p = o.prm;
    el.e = e;
    el.a = energy != 0 ? -mu / (2 * energy) : std::numeric_limits<double>::infinity();
    el.i = hl > 0 ? std::acos(std::fmax(-1.0, std::fmin(1.0, h.z / hl))) : 0.0;
    const bool inPlane = nl <= 1e-12 * hl;
    const bool circular = e < 1e-12;
    el.theta = inPlane ? 0.0 : wrap(std::atan2(node.y, node.x));
    // Argument of periapsis from the node, and true anomaly from the periapsis, in the orbit's own sense.
    const VECTOR3 nodeDir = inPlane ? _V(1, 0, 0) : node;
    // In the plane, angles are measured from +x in the orbit's own sense of motion.
    const double turn = hl > 0 && h.z < 0 ? -1.0 : 1.0;
    double argPe = 0;
    if (!circular) {
        argPe = inPlane ? wrap(turn * std::atan2(eVec.y, eVec.x)) : angleBetween(nodeDir, eVec, eVec.z);
    }
    const VECTOR3 peDir = circular ? nodeDir : eVec;
    const double ta = inPlane && circular ? wrap(turn * std::atan2(r.y, r.x))
                                          : angleBetween(peDir, r, circular ? (inPlane ? 1.0 : r.z) : dotp(r, v));
    el.omegab = wrap(el.theta + argPe);
    // Eccentric and mean anomaly.
    double ea = 0, ma = 0;
    if (e < 1) {
        ea = wrap(2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(ta / 2)));
        ma = wrap(ea - e * std::sin(ea));
    } else if (e > 1) {
        const double t = ta > PI ? ta - PI2 : ta;
        ea = 2 * std::atanh(std::sqrt((e - 1) / (e + 1)) * std::tan(t / 2));
        ma = e * std::sinh(ea) - ea;
    }
    el.L = wrap(el.omegab + ma);
    p.PeD = periapsisDistance(globalPos, globalVel, mu);
    p.ApD = apoapsisDistance(globalPos, globalVel, mu);
    p.SMi = e < 1 ? el.a * std::sqrt(1 - e * e) : -el.a * std::sqrt(e * e - 1);
    p.MnA = ma;
    p.TrA = ta;
    p.EcA = ea;
    p.MnL = el.L;
    p.TrL = wrap(el.omegab + ta);
    p.Lec = el.a * e;
    if (e < 1) {
        const double n = std::sqrt(mu / (el.a * el.a * el.a));
        p.T = PI2 / n;
        p.PeT = (PI2 - ma) / n;
        p.ApT = (ma < PI ? PI - ma : 3 * PI - ma) / n;
    } else {
        // An open orbit: no period and no apoapsis; the periapsis passage is behind it when negative.
        const double n = std::isfinite(el.a) ? std::sqrt(mu / std::fabs(el.a * el.a * el.a)) : 0.0;
        p.T = std::numeric_limits<double>::infinity();
        p.PeT = n > 0 ? -ma / n : 0.0;
        p.ApT = std::numeric_limits<double>::infinity();
    }
    return o;
}

}  // namespace hostsim
