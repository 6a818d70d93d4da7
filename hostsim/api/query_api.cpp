// Flight queries (altitude, air data, periapsis, fuel) with per-vessel overrides, and the equatorial and
// relative positions.
#include <cmath>

#include "api/api_util.h"
#include "world/atmosphere.h"
#include "world/earth.h"
#include "world/orbit.h"
#include "world/world.h"

using hostsim::Query;
using hostsim::self;
using hostsim::Vessel;
using hostsim::World;

namespace {

// Callers pass an uninitialised double and read it only when this returns true, so a false result
// must send them to their own calculation.
bool overridden(const Vessel &v, Query q, double *out) { return v.queryOverrides.find(q, out); }

double altitudeOf(const Vessel &v) {
    double a;
    // The ground is a sphere of EARTH_RADIUS: a position 1000 m further out than that gives 1000,
    // and one inside the sphere gives a negative altitude.
    return overridden(v, Query::Altitude, &a) ? a : length(v.pos) - hostsim::EARTH_RADIUS;
}

// The vessel's motion through the air that turns with the Earth.
hostsim::AirState airOf(const Vessel &v) { return hostsim::airStateOf(v, hostsim::earthSpinOf(*World::current())); }

double airspeedOf(const Vessel &v) {
    double a;
    // A pinned airspeed replaces only this number. The direction of the airflow still comes from
    // airOf, which is why GetAOA does not notice it.
    return overridden(v, Query::Airspeed, &a) ? a : airOf(v).airspeed;
}

// The air at the vessel's altitude (as a test may have pinned it).
hostsim::Atmosphere atmosphereOf(const Vessel &v) {
    double a;
    // A pinned altitude takes its own path, so density and speed of sound follow the pinned value
    // and not the vessel's position.
    if (overridden(v, Query::Altitude, &a)) return hostsim::pinnedAtmosphereFor(v, a);
    return hostsim::atmosphereFor(v, length(v.pos) - hostsim::EARTH_RADIUS);
}

// The Earth's handle, as a lookup of "Earth" by name gives it.
OBJHANDLE earthHandle() {
    World *w = World::current();
    // No World and an Earth without a handle both end as id 0, which becomes a null handle below.
    const uint64_t id = w != nullptr ? w->bodyHandle(World::Body::Earth) : 0;
    return id != 0 ? World::toHandle<OBJHANDLE>(id) : nullptr;
}

}  // namespace

double VESSEL::GetAltitude() const {
    Vessel *v = self(hVessel, "GetAltitude");
    return v != nullptr ? altitudeOf(*v) : 0.0;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"  // const handles returned, as the real SDK has them
const OBJHANDLE VESSEL::GetSurfaceRef() const {
    // The vessel is looked up only as a check; the answer is the same Earth handle for each valid
    // vessel.
    if (self(hVessel, "GetSurfaceRef") == nullptr) return nullptr;
    return earthHandle();
}
#pragma GCC diagnostic pop

double VESSEL::GetAirspeed() const {
    Vessel *v = self(hVessel, "GetAirspeed");
    return v != nullptr ? airspeedOf(*v) : 0.0;
}

double VESSEL::GetDynPressure() const {
    Vessel *v = self(hVessel, "GetDynPressure");
    if (v == nullptr) return 0.0;
    double q;
    // A pinned pressure wins outright. Otherwise pinned airspeed and altitude still count through
    // the helpers: density 1.2 at airspeed 100 gives 0.5 * 1.2 * 100 * 100 = 6000.
    if (overridden(*v, Query::DynPressure, &q)) return q;
    const double airspeed = airspeedOf(*v);
    return 0.5 * atmosphereOf(*v).density * airspeed * airspeed;
}

double VESSEL::GetAtmDensity() const {
    Vessel *v = self(hVessel, "GetAtmDensity");
    return v != nullptr ? atmosphereOf(*v).density : 0.0;
}

double VESSEL::GetMachNumber() const {
    Vessel *v = self(hVessel, "GetMachNumber");
    if (v == nullptr) return 0.0;
    double m;
    if (overridden(*v, Query::Mach, &m)) return m;
    const double a = atmosphereOf(*v).speedOfSound;
    // Where the atmosphere gives no speed of sound the quotient has no meaning, so Mach is 0 there
    // instead of a division by zero.
    return a > 0 ? airspeedOf(*v) / a : 0.0;
}

double VESSEL::GetAOA() const {
    Vessel *v = self(hVessel, "GetAOA");
    if (v == nullptr) return 0.0;
    double a;
    if (overridden(*v, Query::AOA, &a)) return a;
    const hostsim::AirState air = airOf(*v);
    // Without motion through the air there is no flow direction to measure. This tests the
    // computed airspeed, not one pinned by an override.
    if (air.airspeed <= 0) return 0.0;
    // The angle is in radians and positive when the flow's y component is negative: y = -1 with z
    // = 1 gives atan2(1, 1), a quarter of pi.
    return std::atan2(-air.airflow.y, air.airflow.z);
}

double VESSEL::GetFuelMass() const {
    Vessel *v = self(hVessel, "GetFuelMass");
    return v != nullptr ? v->propellantMass() : 0.0;
}

namespace {

double periapsisOf(const Vessel &v) {
    double p;
    return overridden(v, Query::PeDist, &p) ? p : hostsim::periapsisDistance(v.pos, v.vel, hostsim::EARTH_MU);
}

}  // namespace

OBJHANDLE VESSEL::GetPeDist(double &pedist) const {
    Vessel *v = self(hVessel, "GetPeDist");
    if (v == nullptr) return nullptr;
    // Written only once the vessel is found; on a null return the caller's variable keeps its old
    // value.
    pedist = periapsisOf(*v);
    return earthHandle();
}

OBJHANDLE VESSEL::GetApDist(double &apdist) const {
    Vessel *v = self(hVessel, "GetApDist");
    if (v == nullptr) return nullptr;
    // No override is consulted here, so pinning the periapsis leaves the apoapsis as the state
    // vectors give it.
    apdist = hostsim::apoapsisDistance(v->pos, v->vel, hostsim::EARTH_MU);
    return earthHandle();
}

// The Earth is the only body whose gravity the host models.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
const OBJHANDLE VESSEL::GetGravityRef() const {
    return self(hVessel, "GetGravityRef") != nullptr ? earthHandle() : nullptr;
}
#pragma GCC diagnostic pop

void VESSEL::GetRelativeVel(OBJHANDLE hRef, VECTOR3 &vel) const {
    // Cleared first, so a caller whose vessel is not found reads zero and not an old value.
    vel = _V(0, 0, 0);
    if (self(hVessel, "GetRelativeVel") == nullptr) return;
    oapiGetRelativeVel(hVessel, hRef, &vel);
}

OBJHANDLE VESSEL::GetElements(ELEMENTS &el, double &mjd_ref) const {
    const OBJHANDLE earth = self(hVessel, "GetElements") != nullptr ? earthHandle() : nullptr;
    el = ELEMENTS{};
    mjd_ref = oapiGetSimMJD();
    // The reference date 0 asks the other overload not to shift the mean longitude, which keeps it
    // at the current date handed back in mjd_ref.
    if (earth != nullptr) GetElements(earth, el, nullptr, 0, FRAME_ECL);
    return earth;
}

bool VESSEL::GetElements(OBJHANDLE hRef, ELEMENTS &el, ORBITPARAM *prm, double mjd_ref, int frame) const {
    // Both results are reset before the checks, so each false return leaves default elements and
    // no remains of an earlier call.
    el = ELEMENTS{};
    if (prm != nullptr) *prm = ORBITPARAM{};
    World &w = *World::current();
    Vessel *v = self(hVessel, "GetElements");
    if (v == nullptr) return false;
    // Orbits are known about the Earth only; another object (the Sun, a vessel) gives none.
    if (hRef == nullptr || World::toId(hRef) != w.bodyId(World::Body::Earth)) {
        // Only a null or unknown handle counts as misuse; a known object other than the Earth is
        // refused quietly.
        if (hRef == nullptr || w.handleInfo(World::toId(hRef)) == nullptr) w.misuse("GetElements: no such object");
        return false;
    }
    if (frame != FRAME_ECL && frame != FRAME_EQU) {
        w.misuse("GetElements: frame neither FRAME_ECL nor FRAME_EQU");
        return false;
    }
    const double mjd = w.mjd();
    VECTOR3 pos = v->pos, vel = v->vel;
    if (frame == FRAME_EQU) {
        // The transposed matrix turns the state into the equator's axes. Position and velocity
        // must both be turned, or the orbit would be a different one; they are copies, so the
        // vessel is unaffected.
        const MATRIX3 equator = hostsim::earthEquatorFrameAt(mjd);
        pos = tmul(equator, pos);
        vel = tmul(equator, vel);
    }
    hostsim::Orbit o = hostsim::orbitOf(pos, vel, hostsim::EARTH_MU);
    // The mean longitude at another date, on the same orbit.
    if (mjd_ref != 0 && o.el.e < 1 && o.el.a > 0) {
        // Mean motion in radians per second. It exists only for a closed orbit, hence the test of
        // e and a before it.
        const double n = std::sqrt(hostsim::EARTH_MU / (o.el.a * o.el.a * o.el.a));
        // Dates are in days, so 86400 turns their difference into seconds: a reference one day
        // before now takes n * 86400 off L.
        o.el.L = std::fmod(o.el.L - n * (mjd - mjd_ref) * 86400.0, PI2);
        // fmod keeps the sign of its first argument, so -1 can come out; adding a full turn makes
        // it about 5.283.
        if (o.el.L < 0) o.el.L += PI2;
    }
    el = o.el;
    // The shift changed only the mean longitude in el, so prm still holds what orbitOf gave for
    // the current state.
    if (prm != nullptr) *prm = o.prm;
    return true;
}

// From the two objects' Earth-centred places, so a place relative to the Earth or to another vessel is the
// world's own, without the Earth's orbit added and taken away again.
void oapiGetRelativePos(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3 *pos) {
    if (pos == nullptr) return;
    VECTOR3 a, b, unused;
    hostsim::earthCentredState(hObj, "oapiGetRelativePos", &a, &unused);
    hostsim::earthCentredState(hRef, "oapiGetRelativePos", &b, &unused);
    *pos = a - b;
}

void oapiGetRelativeVel(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3 *vel) {
    if (vel == nullptr) return;
    VECTOR3 a, b, unused;
    hostsim::earthCentredState(hObj, "oapiGetRelativeVel", &unused, &a);
    hostsim::earthCentredState(hRef, "oapiGetRelativeVel", &unused, &b);
    *vel = a - b;
}

void oapiGlobalToEqu(OBJHANDLE hObj, const VECTOR3 &glob, double *lng, double *lat, double *rad) {
    VECTOR3 centre;
    oapiGetGlobalPos(hObj, &centre);
    VECTOR3 r = glob - centre;
    World *w = World::current();
    if (w != nullptr && hObj != nullptr && World::toId(hObj) == w->bodyId(World::Body::Earth)) {
        // On the turning Earth: longitude and latitude of its own frame.
        const hostsim::Equatorial e = hostsim::globalToEquatorial(hostsim::earthFrameOf(*w), r);
        if (lng != nullptr) *lng = e.lng;
        if (lat != nullptr) *lat = e.lat;
        if (rad != nullptr) *rad = e.rad;
        return;
    }
    double d = length(r);
    if (lng != nullptr) *lng = std::atan2(r.y, r.x);
    // Outside the Earth the global axes are used unturned with z as the pole: r along +z gives a
    // latitude of pi/2. At the centre itself the latitude is set to 0 to avoid 0/0.
    if (lat != nullptr) *lat = d > 0 ? std::asin(r.z / d) : 0.0;
    if (rad != nullptr) *rad = d;
}

double oapiGetInducedDrag(double cl, double A, double e) { return cl * cl / (PI * A * e); }

double oapiGetWaveDrag(double M, double M1, double M2, double M3, double cmax) {
    if (M <= M1) return 0.0;
    // Linear rise between M1 and M2: with M1 = 0.8 and M2 = 1.2, M = 1.0 gives half of cmax. M
    // lies strictly between them here, so the divisor is positive.
    if (M < M2) return cmax * (M - M1) / (M2 - M1);
    if (M <= M3) return cmax;
    // The numerator makes the curve join the plateau at M3, which has to be at least 1 for a real
    // root. With M3 = 1.5, M = 3 gives about 0.395 of cmax.
    return cmax * std::sqrt(M3 * M3 - 1) / std::sqrt(M * M - 1);
}
