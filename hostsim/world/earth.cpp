// The Earth's orientation R = Ry(precession) Rx(obliquity) Ry(rotation), with Ry(a) taking z toward x for a
// positive a; the rotation angle is measured from the precessing axis's node, hence its correction.
#include "world/earth.h"

#include <cmath>

#include "world/atmosphere.h"
#include "world/world.h"

namespace hostsim {

namespace {

MATRIX3 aboutY(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return _M(c, 0, -s, 0, 1, 0, s, 0, c);
}

MATRIX3 aboutX(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return _M(1, 0, 0, 0, c, -s, 0, s, c);
}

double precessionAt(double mjd) { return 2 * PI * (mjd - EARTH_EPOCH_MJD) / EARTH_PRECESSION_DAYS; }

}  // namespace

MATRIX3 earthEquatorFrameAt(double mjd) { return mul(aboutY(precessionAt(mjd)), aboutX(EARTH_OBLIQUITY)); }

EarthFrame earthFrameAt(double mjd) {
    const double days = mjd - EARTH_EPOCH_MJD;
    const double precession = precessionAt(mjd);
    const double turns = days * 86400.0 / EARTH_SIDEREAL_PERIOD;
    const double rotation =
        EARTH_ROTATION_OFFSET + 2 * PI * (turns - std::floor(turns)) - precession * std::cos(EARTH_OBLIQUITY);
    EarthFrame e;
    e.rot = mul(mul(aboutY(precession), aboutX(EARTH_OBLIQUITY)), aboutY(rotation));
    e.omega = _V(e.rot.m12, e.rot.m22, e.rot.m32) * (2 * PI / EARTH_SIDEREAL_PERIOD);
    return e;
}

const EarthFrame &earthFrameAt(const World &w, double mjd) {
    EarthFrameCache &c = w.earthFrames();
    for (int i = 0; i < 2; ++i)
        if (c.mjd[i] == mjd) {
            c.older = 1 - i;  // the one just used stays
            return c.frame[i];
        }
    const int slot = c.older;
    c.older = 1 - slot;
    c.mjd[slot] = mjd;
    c.frame[slot] = earthFrameAt(mjd);
    return c.frame[slot];
}

const EarthFrame &earthFrameOf(const World &w) { return earthFrameAt(w, w.mjd()); }

VECTOR3 surfaceVelocity(const EarthFrame &earth, const VECTOR3 &pos) { return crossp(pos, earth.omega); }

VECTOR3 equatorialToGlobal(const EarthFrame &earth, const Equatorial &e) {
    const double c = std::cos(e.lat);
    return mul(earth.rot, _V(c * std::cos(e.lng), std::sin(e.lat), c * std::sin(e.lng)) * e.rad);
}

Equatorial globalToEquatorial(const EarthFrame &earth, const VECTOR3 &pos) {
    const VECTOR3 p = tmul(earth.rot, pos);
    Equatorial e;
    e.rad = length(p);
    e.lng = std::atan2(p.z, p.x);
    e.lat = e.rad > 0 ? std::asin(std::max(-1.0, std::min(1.0, p.y / e.rad))) : 0.0;
    return e;
}

VECTOR3 northAt(const EarthFrame &earth, const VECTOR3 &pos) {
    const Equatorial e = globalToEquatorial(earth, pos);
    const double s = std::sin(e.lat);
    return mul(earth.rot, _V(-s * std::cos(e.lng), std::cos(e.lat), -s * std::sin(e.lng)));
}

VECTOR3 eastAt(const EarthFrame &earth, const VECTOR3 &pos) {
    const Equatorial e = globalToEquatorial(earth, pos);
    return mul(earth.rot, _V(-std::sin(e.lng), 0, std::cos(e.lng)));
}

AirState airStateOf(const Vessel &v, const EarthFrame &earth) {
    AirState air;
    const Atmosphere atm = atmosphereAt(length(v.pos) - EARTH_RADIUS);
    air.density = atm.density;
    air.pressure = atm.pressure;
    air.temperature = atm.temperature;
    air.speedOfSound = atm.speedOfSound;
    air.airflow = tmul(v.rot, v.vel - surfaceVelocity(earth, v.pos));
    air.airspeed = length(air.airflow);
    air.dynamicPressure = 0.5 * air.density * air.airspeed * air.airspeed;
    air.mach = air.speedOfSound > 0 ? air.airspeed / air.speedOfSound : 0.0;
    return air;
}

}  // namespace hostsim
