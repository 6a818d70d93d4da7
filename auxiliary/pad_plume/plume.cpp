// The pad plume vessel class and the module's entry points.
#include "plume.h"

#include <cstdio>
#include <initializer_list>

#include "core/common/module_entry.h"

namespace pad_plume {
namespace {

// Full tanks: A, B and C run 100 s at full level, D and E 10 s.
const double tankCapacity[] = {1000, 1000, 1000, 100, 100};

struct ThrusterSpec {
    VECTOR3 dir;
    int tank;
    bool grouped;
    THGROUP_TYPE group;
};

// 10 N at 1 m/s: 10 kg/s at full level, so each thruster is a timer on its tank.
const double PLUME_THRUST = 10;
const double PLUME_ISP = 1.0;
const ThrusterSpec thrusterSpecs[] = {
    {{{1, 0, 0}}, 0, true, THGROUP_MAIN},     // smoke (group ignored where not grouped)
    {{{-1, 0, 0}}, 3, false, THGROUP_MAIN},   // cloud and flame
    {{{1, 0, 0}}, 4, false, THGROUP_MAIN},    // cloud and flame
    {{{-1, 0, 0}}, 1, true, THGROUP_HOVER},   // timer for the cloud
    {{{1, 0, 0}}, 2, true, THGROUP_RETRO},    // timer
};

// Cloud and flame come from here on thrusters 1 and 2.
const VECTOR3 CLOUD_SOURCE = {{0.4, 0, 0}};

// Tank B at this level starts the cloud and flame: 95 s after a full start.
const double CLOUD_START_MASS = 50;

SURFHANDLE registerParticleTexture(const char *name) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s", name);
    return oapiRegisterParticleTexture(buffer);
}

// Every stream follows the thrust level by its square root and thins out with the air pressure.
PARTICLESTREAMSPEC stream(double size, double rate, double v0, double spread, double lifetime, double growth,
                          double slowdown, PARTICLESTREAMSPEC::LTYPE lighting, SURFHANDLE texture) {
    return {0,          size,
            rate,       v0,
            spread,     lifetime,
            growth,     slowdown,
            lighting,   PARTICLESTREAMSPEC::LVL_PSQRT,
            0,          1,
            PARTICLESTREAMSPEC::ATM_PLOG,
            0.0001,     1,
            texture};
}

}  // namespace

plumevent::plumevent(OBJHANDLE hVessel, int flightModel) : VESSEL2(hVessel, flightModel) {}

void plumevent::clbkSetClassCaps(FILEHANDLE) {
    for (int i = 0; i < TANK_COUNT; ++i) tanks[i] = CreatePropellantResource(tankCapacity[i], -1, 1.0);
    SetSize(1);
    SetEmptyMass(1000000);
    SetPMI(_V(78.2, 82.1, 10.7));
    SetCrossSections(_V(234.8, 389.1, 68.2));
    SetRotDrag(_V(0.43, 0.43, 0.29));
    SetTouchdownPoints(_V(-20, 0, 20), _V(-20, 0, -20), _V(20, 0, -20));
    AddMesh("Morvel//plumeventa");
    createThrusters();
    sparksTexture = registerParticleTexture("Ombrel//sparks");  // registered as the pad always has; unused
    contrailTexture = registerParticleTexture("Ombrel//LRBcontrail1");
    addStreams();
}

void plumevent::createThrusters() {
    const VECTOR3 origin = _V(0, 0, 0);
    for (int i = 0; i < THRUSTER_COUNT; ++i) {
        const ThrusterSpec &spec = thrusterSpecs[i];
        thrusters[i] = CreateThruster(origin, spec.dir, PLUME_THRUST, tanks[spec.tank], PLUME_ISP, 0, 101400);
        if (spec.grouped) CreateThrusterGroup(&thrusters[i], 1, spec.group);
        AddExhaust(thrusters[i], 0.01, 0.01, origin, _V(0, -1, 0));
    }
}

void plumevent::addStreams() {
    PARTICLESTREAMSPEC smoke = stream(0.7, 300, 7, 1.0, 0.5, 0.5, 1.0, PARTICLESTREAMSPEC::EMISSIVE, nullptr);
    PARTICLESTREAMSPEC cloud = stream(12, 200, 400, 0.3, 8, 2.0, 3.0, PARTICLESTREAMSPEC::DIFFUSE, nullptr);
    PARTICLESTREAMSPEC flame =
        stream(10, 100, 100, 0.15, 1.0, 2.0, 3.0, PARTICLESTREAMSPEC::EMISSIVE, contrailTexture);
    for (size_t i = 0; i < buildParams.smokeEmitterCount; ++i)
        AddExhaustStream(thrusters[0], buildParams.smokeEmitters[i], &smoke);
    for (int th : {1, 2}) AddExhaustStream(thrusters[th], CLOUD_SOURCE, &cloud);
    for (int th : {1, 2}) AddExhaustStream(thrusters[th], CLOUD_SOURCE, &flame);
}

// Smoke at once; tanks B and C are the hover and retro timers.
void plumevent::clbkPostCreation() {
    for (int th : {0, 3, 4}) SetThrusterLevel(thrusters[th], 1);
}

void plumevent::clbkPreStep(double, double, double) {
    // Tank C and E running dry do not count: the vessel goes once the smoke and its timers are done.
    if (GetPropellantMass(tanks[TANK_A]) == 0 && GetPropellantMass(tanks[TANK_B]) == 0 &&
        GetPropellantMass(tanks[TANK_D]) == 0)
        oapiDeleteVessel(GetHandle(), nullptr);
    if (GetPropellantMass(tanks[TANK_B]) <= CLOUD_START_MASS) {
        SetThrusterLevel(thrusters[1], 1);
        SetThrusterLevel(thrusters[2], 1);
    }
}

}  // namespace pad_plume

DLLCLBK VESSEL *ovcInit(OBJHANDLE hVessel, int flightModel) {
    return core::createVessel<pad_plume::plumevent>(hVessel, flightModel);
}

DLLCLBK void ovcExit(VESSEL *vessel) { core::destroyVessel<pad_plume::plumevent>(vessel); }
