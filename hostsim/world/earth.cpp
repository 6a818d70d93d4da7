// The Earth's orientation R = Ry(precession) Rx(obliquity) Ry(rotation), with Ry(a) taking z toward x for a
// positive a; the rotation angle is measured from the precessing axis's node, hence its correction.
#include "world/earth.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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

const double SPIN_RATE = 2 * PI / EARTH_SIDEREAL_PERIOD;

// The Sun as seen from the Earth: its ecliptic longitude (as cosine and sine) and distance (m), and their rates
// (rad/s, m/s).
struct SolarPlace {
    double cosLongitude, sinLongitude, distance, longitudeRate, distanceRate;
};

SolarPlace solarPlaceAt(double mjd) {
    const double d = mjd - EARTH_EPOCH_MJD;
    const double meanLongitude = std::fmod(280.460 + 0.9856474 * d, 360.0);
    const double g = std::fmod(357.528 + 0.9856003 * d, 360.0) * RAD;  // mean anomaly
    const double gRate = 0.9856003 * RAD / 86400.0;
    const double sinG = std::sin(g), cosG = std::cos(g);
    const double sin2G = 2 * sinG * cosG, cos2G = 1 - 2 * sinG * sinG;
    SolarPlace p;
    const double longitude = (meanLongitude + 1.915 * sinG + 0.020 * sin2G) * RAD;
    p.cosLongitude = std::cos(longitude);
    p.sinLongitude = std::sin(longitude);
    p.distance = (1.00014 - 0.01671 * cosG - 0.00014 * cos2G) * ASTRONOMICAL_UNIT;
    p.longitudeRate = 0.9856474 * RAD / 86400.0 + (1.915 * cosG + 0.040 * cos2G) * RAD * gRate;
    p.distanceRate = (0.01671 * sinG + 0.00028 * sin2G) * gRate * ASTRONOMICAL_UNIT;
    return p;
}

}  // namespace

VECTOR3 sunDirectionAt(double mjd) {
    const SolarPlace p = solarPlaceAt(mjd);
    return _V(p.cosLongitude, 0, p.sinLongitude);
}

EarthMotion earthMotionAt(double mjd) {
    const SolarPlace p = solarPlaceAt(mjd);
    const VECTOR3 toSun = _V(p.cosLongitude, 0, p.sinLongitude), along = _V(-p.sinLongitude, 0, p.cosLongitude);
    // Seen from the Sun, the Earth stands opposite the Sun's direction from the Earth.
    return {-(toSun * p.distance), -(toSun * p.distanceRate + along * (p.distance * p.longitudeRate))};
}

const EarthMotion &earthMotionNow(const World &w) {
    EarthFrameCache &c = w.earthFrames();
    const double mjd = w.mjd();
    c.motion = earthMotionAt(mjd);
    c.motionMjd = mjd;
    return c.motion;
}

MATRIX3 earthEquatorFrameAt(double mjd) { return mul(aboutY(precessionAt(mjd)), aboutX(EARTH_OBLIQUITY)); }

EarthFrame earthFrameAt(double mjd) {
    const double days = mjd - EARTH_EPOCH_MJD;
    const double precession = precessionAt(mjd);
    const double turns = days * 86400.0 / EARTH_SIDEREAL_PERIOD;
    const double rotation =
        EARTH_ROTATION_OFFSET + 2 * PI * (turns - std::floor(turns)) - precession * std::cos(EARTH_OBLIQUITY);
    EarthFrame e;
    e.rot = mul(mul(aboutY(precession), aboutX(EARTH_OBLIQUITY)), aboutY(rotation));
    e.omega = _V(e.rot.m12, e.rot.m22, e.rot.m32) * SPIN_RATE;
    return e;
}

VECTOR3 earthSpinAt(double mjd) {
    // The daily turn about y has the second column (0, 1, 0) whatever its angle, as the identity has: the
    // product's second column comes out of the same sums of the same terms.
    const MATRIX3 axis = mul(mul(aboutY(precessionAt(mjd)), aboutX(EARTH_OBLIQUITY)), _M(1, 0, 0, 0, 1, 0, 0, 0, 1));
    return _V(axis.m12, axis.m22, axis.m32) * SPIN_RATE;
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

const EarthFrame &earthFrameNow(const World &w) {
    EarthFrameCache &c = w.earthFrames();
    const double mjd = w.mjd();
    c.now = earthFrameAt(w, mjd);
    c.nowMjd = mjd;
    return c.now;
}

const VECTOR3 &earthSpinOf(const World &w) {
    EarthFrameCache &c = w.earthFrames();
    const double mjd = w.mjd();
    if (c.spinMjd != mjd) {
        c.spin = c.nowMjd == mjd ? c.now.omega : earthSpinAt(mjd);
        c.spinMjd = mjd;
    }
    return c.spin;
}

const EarthStep &earthStepOf(const World &w, double dt) {
    EarthFrameCache &c = w.earthFrames();
    const double from = w.mjd(), to = w.mjdAt(w.simTime() + dt);
    if (c.stepFrom == from && c.stepTo == to) return c.step;
    const EarthFrame &now = earthFrameOf(w);
    const EarthFrame &next = earthFrameAt(w, to);
    c.step.turn = mul(next.rot, transposed(now.rot));
    c.step.next = next;
    c.stepFrom = from;
    c.stepTo = to;
    return c.step;
}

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

MATRIX3 horizonAt(const EarthFrame &earth, const VECTOR3 &pos) {
    const VECTOR3 east = eastAt(earth, pos), up = unit(pos), north = northAt(earth, pos);
    return _M(east.x, east.y, east.z, up.x, up.y, up.z, north.x, north.y, north.z);
}

namespace {

// Bit for bit, so that the same altitude gives the same air (and a NaN is the NaN it was).
bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

Atmosphere remembered(AtmosphereMemo::Entry &m, double altitude) {
    if (!m.valid || !sameBits(m.altitude, altitude)) {
        const Atmosphere a = atmosphereAt(altitude, m.band);
        m = {true, altitude, a.density, a.pressure, a.temperature, a.speedOfSound, m.band};
    }
    Atmosphere a;
    a.density = m.density;
    a.pressure = m.pressure;
    a.temperature = m.temperature;
    a.speedOfSound = m.speedOfSound;
    return a;
}

}  // namespace

Atmosphere atmosphereFor(const Vessel &v, double altitude) { return remembered(v.atmosphereMemo.own, altitude); }
Atmosphere pinnedAtmosphereFor(const Vessel &v, double altitude) {
    return remembered(v.atmosphereMemo.pinned, altitude);
}

AirState airStateOf(const Vessel &v, const VECTOR3 &earthSpin) {
    AirMemo &m = v.airMemo;
    // Bytes, not values: the same bits (a NaN the NaN it was, -0 not +0), the same air.
    if (m.valid && std::memcmp(&m.pos, &v.pos, sizeof m.pos) == 0 && std::memcmp(&m.vel, &v.vel, sizeof m.vel) == 0 &&
        std::memcmp(&m.omega, &earthSpin, sizeof m.omega) == 0 && std::memcmp(&m.rot, &v.rot, sizeof m.rot) == 0)
        return m.air;
    AirState air;
    const Atmosphere atm = atmosphereFor(v, length(v.pos) - EARTH_RADIUS);
    air.density = atm.density;
    air.pressure = atm.pressure;
    air.temperature = atm.temperature;
    air.speedOfSound = atm.speedOfSound;
    air.airflow = tmul(v.rot, v.vel - crossp(v.pos, earthSpin));
    air.airspeed = length(air.airflow);
    air.dynamicPressure = 0.5 * air.density * air.airspeed * air.airspeed;
    air.mach = air.speedOfSound > 0 ? air.airspeed / air.speedOfSound : 0.0;
    m.valid = true;
    m.pos = v.pos;
    m.vel = v.vel;
    m.omega = earthSpin;
    m.rot = v.rot;
    m.air = air;
    return air;
}

}  // namespace hostsim
