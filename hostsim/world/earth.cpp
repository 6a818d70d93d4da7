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

// The Sun as seen from the Earth: its ecliptic longitude (as cosine and sine) and distance (m), and the mean
// anomaly the rates of both follow from.
struct SolarPlace {
    double cosLongitude, sinLongitude, distance, sinG, cosG;
};

const double MEAN_LONGITUDE_RATE = 0.9856474;  // degrees a day
const double MEAN_ANOMALY_RATE = 0.9856003;    // degrees a day
const double ANCHOR_DAYS = 1.0 / 16;           // the grid's step, a power of two so its days are exact
const double HALF_ANCHOR_DAYS = ANCHOR_DAYS / 2;

SolarAnchor solarAnchorAt(double d) {
    SolarAnchor a;
    a.day = std::round(d / ANCHOR_DAYS) * ANCHOR_DAYS;
    const double meanLongitude = std::fmod(280.460 + MEAN_LONGITUDE_RATE * a.day, 360.0);
    const double g = std::fmod(357.528 + MEAN_ANOMALY_RATE * a.day, 360.0) * RAD;
    a.sinG = std::sin(g);
    a.cosG = std::cos(g);
    a.sin2G = 2 * a.sinG * a.cosG;
    const double longitude = (meanLongitude + 1.915 * a.sinG + 0.020 * a.sin2G) * RAD;
    a.sinL = std::sin(longitude);
    a.cosL = std::cos(longitude);
    return a;
}

// The changes of a sine and cosine over a turn by delta: within half a grid step both angles move by under
// 6e-4 rad, where these series are exact to well below a double's last bit.
struct SinCosChange {
    double sin, cos;
};
SinCosChange turnedBy(double sinA, double cosA, double delta) {
    const double d2 = delta * delta;
    const double sinDelta = delta * (1 - d2 / 6), cosDeltaLess1 = -0.5 * d2 * (1 - d2 / 12);
    return {sinA * cosDeltaLess1 + cosA * sinDelta, cosA * cosDeltaLess1 - sinA * sinDelta};
}

// The date d days from the epoch, carried from the grid day of a (within half a step of d): no sine or cosine.
SolarPlace solarPlaceNear(const SolarAnchor &a, double d) {
    const double days = d - a.day;  // exact: the grid day is the nearest
    const SinCosChange dg = turnedBy(a.sinG, a.cosG, days * MEAN_ANOMALY_RATE * RAD);
    const double sinG = a.sinG + dg.sin, cosG = a.cosG + dg.cos;
    const double sin2G = 2 * sinG * cosG, cos2G = 1 - 2 * sinG * sinG;
    const double dLongitude = (MEAN_LONGITUDE_RATE * days + 1.915 * dg.sin + 0.020 * (sin2G - a.sin2G)) * RAD;
    const SinCosChange dl = turnedBy(a.sinL, a.cosL, dLongitude);
    SolarPlace p;
    p.cosLongitude = a.cosL + dl.cos;
    p.sinLongitude = a.sinL + dl.sin;
    p.distance = (1.00014 - 0.01671 * cosG - 0.00014 * cos2G) * ASTRONOMICAL_UNIT;
    p.sinG = sinG;
    p.cosG = cosG;
    return p;
}

SolarPlace solarPlaceAt(double mjd) {
    const double d = mjd - EARTH_EPOCH_MJD;
    return solarPlaceNear(solarAnchorAt(d), d);
}

// Seen from the Sun, the Earth stands opposite the Sun's direction from the Earth.
VECTOR3 earthPlaceFrom(const SolarPlace &p) { return -(_V(p.cosLongitude, 0, p.sinLongitude) * p.distance); }

// The place's rate of change: the distance's along the Sun's direction, the longitude's across it.
VECTOR3 earthVelocityFrom(const SolarPlace &p) {
    const double gRate = MEAN_ANOMALY_RATE * RAD / 86400.0;
    const double sin2G = 2 * p.sinG * p.cosG, cos2G = 1 - 2 * p.sinG * p.sinG;
    const double longitudeRate = MEAN_LONGITUDE_RATE * RAD / 86400.0 + (1.915 * p.cosG + 0.040 * cos2G) * RAD * gRate;
    const double distanceRate = (0.01671 * p.sinG + 0.00028 * sin2G) * gRate * ASTRONOMICAL_UNIT;
    const VECTOR3 toSun = _V(p.cosLongitude, 0, p.sinLongitude), along = _V(-p.sinLongitude, 0, p.cosLongitude);
    return -(toSun * distanceRate + along * (p.distance * longitudeRate));
}

// The present's solar place, carried from the kept grid day: strictly within half a step of it, that day is
// the one nearest, as earthMotionAt takes it.
SolarPlace solarPlaceNow(const World &w) {
    EarthFrameCache &c = w.earthFrames();
    const double d = w.mjd() - EARTH_EPOCH_MJD;
    if (!(std::abs(d - c.solar.day) < HALF_ANCHOR_DAYS)) c.solar = solarAnchorAt(d);
    return solarPlaceNear(c.solar, d);
}

}  // namespace

VECTOR3 sunDirectionAt(double mjd) {
    const SolarPlace p = solarPlaceAt(mjd);
    return _V(p.cosLongitude, 0, p.sinLongitude);
}

EarthMotion earthMotionAt(double mjd) {
    const SolarPlace p = solarPlaceAt(mjd);
    return {earthPlaceFrom(p), earthVelocityFrom(p)};
}

const EarthMotion &earthMotionNow(const World &w) {
    EarthFrameCache &c = w.earthFrames();
    const SolarPlace p = solarPlaceNow(w);
    c.motion = {earthPlaceFrom(p), earthVelocityFrom(p)};
    c.motionMjd = w.mjd();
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
