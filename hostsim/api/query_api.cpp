// Flight queries (altitude, air data, periapsis, fuel) with per-vessel overrides, and the equatorial and
// relative positions.
#include <cmath>

#include "api/api_util.h"
#include "world/atmosphere.h"
#include "world/earth.h"
#include "world/world.h"

using hostsim::Query;
using hostsim::self;
using hostsim::Vessel;
using hostsim::World;

namespace {

bool overridden(const Vessel &v, Query q, double *out) {
    auto it = v.queryOverrides.find(q);
    if (it == v.queryOverrides.end()) return false;
    *out = it->second;
    return true;
}

double altitudeOf(const Vessel &v) {
    double a;
    return overridden(v, Query::Altitude, &a) ? a : length(v.pos) - hostsim::EARTH_RADIUS;
}

// The vessel's motion through the air that turns with the Earth.
hostsim::AirState airOf(const Vessel &v) { return hostsim::airStateOf(v, hostsim::earthFrameOf(*World::current())); }

double airspeedOf(const Vessel &v) {
    double a;
    return overridden(v, Query::Airspeed, &a) ? a : airOf(v).airspeed;
}

// The air at the vessel's altitude (as a test may have pinned it).
hostsim::Atmosphere atmosphereOf(const Vessel &v) { return hostsim::atmosphereFor(v, altitudeOf(v)); }

// The Earth's handle, as a lookup of "Earth" by name gives it.
OBJHANDLE earthHandle() {
    World *w = World::current();
    const uint64_t id = w != nullptr ? w->bodyHandle(World::Body::Earth) : 0;
    return id != 0 ? World::toHandle<OBJHANDLE>(id) : nullptr;
}

}  // namespace

double VESSEL::GetAltitude() const {
    Vessel *v = self(hVessel, "GetAltitude");
    return v != nullptr ? altitudeOf(*v) : 0.0;
}

OBJHANDLE VESSEL::GetSurfaceRef() const {
    if (self(hVessel, "GetSurfaceRef") == nullptr) return nullptr;
    return earthHandle();
}

double VESSEL::GetAirspeed() const {
    Vessel *v = self(hVessel, "GetAirspeed");
    return v != nullptr ? airspeedOf(*v) : 0.0;
}

double VESSEL::GetDynPressure() const {
    Vessel *v = self(hVessel, "GetDynPressure");
    if (v == nullptr) return 0.0;
    double q;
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
    return a > 0 ? airspeedOf(*v) / a : 0.0;
}

double VESSEL::GetAOA() const {
    Vessel *v = self(hVessel, "GetAOA");
    if (v == nullptr) return 0.0;
    double a;
    if (overridden(*v, Query::AOA, &a)) return a;
    const hostsim::AirState air = airOf(*v);
    if (air.airspeed <= 0) return 0.0;
    return std::atan2(-air.airflow.y, air.airflow.z);
}

double VESSEL::GetFuelMass() const {
    Vessel *v = self(hVessel, "GetFuelMass");
    return v != nullptr ? v->propellantMass() : 0.0;
}

namespace {

double periapsisDistance(const Vessel &v) {
    double p;
    if (overridden(v, Query::PeDist, &p)) return p;
    double r = length(v.pos);
    if (r <= 0) return 0.0;
    double energy = dotp(v.vel, v.vel) / 2 - hostsim::EARTH_MU / r;
    VECTOR3 h = crossp(v.pos, v.vel);
    double hh = dotp(h, h);
    double e = std::sqrt(std::max(0.0, 1 + 2 * energy * hh / (hostsim::EARTH_MU * hostsim::EARTH_MU)));
    return hh / (hostsim::EARTH_MU * (1 + e));
}

}  // namespace

OBJHANDLE VESSEL::GetPeDist(double &pedist) const {
    Vessel *v = self(hVessel, "GetPeDist");
    if (v == nullptr) return nullptr;
    pedist = periapsisDistance(*v);
    return earthHandle();
}

void oapiGetRelativePos(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3 *pos) {
    if (pos == nullptr) return;
    VECTOR3 a, b;
    oapiGetGlobalPos(hObj, &a);
    oapiGetGlobalPos(hRef, &b);
    *pos = a - b;
}

void oapiGetRelativeVel(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3 *vel) {
    if (vel == nullptr) return;
    VECTOR3 a, b;
    oapiGetGlobalVel(hObj, &a);
    oapiGetGlobalVel(hRef, &b);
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
    if (lat != nullptr) *lat = d > 0 ? std::asin(r.z / d) : 0.0;
    if (rad != nullptr) *rad = d;
}

double oapiGetInducedDrag(double cl, double A, double e) { return cl * cl / (PI * A * e); }
