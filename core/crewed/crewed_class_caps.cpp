// Class capabilities and set-state of the crewed spacecraft: hull, tank, docks, main engine, reaction
// control, airfoils and meshes, from the build's parameters.
#include "core/common/hull_shape.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

const VECTOR3 engineDirection{{0, 0, 1}};
const VECTOR3 engineExhaustDirection{{0, 0, -1}};
constexpr double enginePressureRef = 101400;  // Pa
constexpr UINT hullMeshIndex = 6;
constexpr UINT serviceModuleMeshIndex = 7;
constexpr WORD crewAndHullVisibility = MESHVIS_EXTERNAL | MESHVIS_VC;
constexpr double defaultCrewBefore = 400.0;  // s of mission time

// The two airfoil entries have no area; their coefficients are zero.
void zeroCoefficients(double, double, double, double *cl, double *cm, double *cd) {
    if (cl != nullptr) *cl = 0.0;
    if (cm != nullptr) *cm = 0.0;
    if (cd != nullptr) *cd = 0.0;
}

}  // namespace

void CrewedVessel::clbkSetClassCaps(FILEHANDLE) {
    launcher.forgetReferenceRocket();
    setUpCrewClient();
    message.clear();
    defineHull();
    createDocks();
    createMainEngine();
    BuildRcsThrusters();
    createAirfoils();
    insertMeshes();
}

void CrewedVessel::clbkSetStateEx(const void *status) {
    DefSetStateEx(status);
    fillMainTank();
    BuildRcsThrusters();
    module.blinkTimer = 0.0;
    takeDefaultCrewEarlyInMission();
}

void CrewedVessel::fillMainTank() {
    if (mainTank != nullptr) SetPropellantMass(mainTank, params.tankMaxMass);
}

// Only a vessel created before its mission is well under way gets the default crew, or one that a stage
// releases whatever its clock (the crew rode the stage up with it).
void CrewedVessel::takeDefaultCrewEarlyInMission() {
    if (clock.missionElapsedTime < defaultCrewBefore || oapiIsVessel(module.stageVessel)) LoadCrewRoster();
}

void CrewedVessel::defineHull() {
    SetSize(params.size);
    mainTank = CreatePropellantResource(params.tankMaxMass, -1.0, 1.0);
    defineHullShape(*this, params.cameraOffset);
}

void CrewedVessel::createDocks() {
    mainDock = CreateDock(params.mainDockPos, _V(0, 0, 1), _V(0, 1, 0));
    // A second port far outside the hull; nothing docks there in normal flight.
    spareDock = CreateDock(_V(500, 500, 500), _V(0, 0, 1), _V(0, 1, 0));
}

void CrewedVessel::createMainEngine() {
    mainEngine = CreateThruster(_V(0, 0, -6.97), engineDirection, params.mainThrust, mainTank,
                                       params.mainIsp, 0.0, enginePressureRef);
    if (mainEngine == nullptr) return;
    CreateThrusterGroup(&mainEngine, 1, THGROUP_MAIN);
    for (int i = 0; i < params.mainExhaustCount && i < 2; ++i)
        AddExhaust(mainEngine, params.mainExhaustLength, params.mainExhaustWidth, params.mainExhaustPos[i],
                   engineExhaustDirection, module.mainExhaustTex);
}

void CrewedVessel::createAirfoils() const {
    CreateAirfoil(LIFT_VERTICAL, _V(0, 0.01, 0.1), zeroCoefficients, 5.5, 0, 1.27);
    CreateAirfoil(LIFT_HORIZONTAL, _V(0, 0, 0.01), zeroCoefficients, 5.5, 0, 1.27);
}

void CrewedVessel::insertMeshes() {
    // Fixed indices: a missing template leaves its slot empty and never shifts the others.
    for (int seat = 0; seat < crewSeatCount; ++seat) {
        if (params.classCapsCrew == ClassCapsCrew::AllSeatsAboard) module.crewAboard[seat] = 1;
        if (module.crewAboard[seat] != 1) continue;
        InsertMesh(module.cabinCrewMesh[seat], static_cast<UINT>(seat), &params.cabinCrewOffset[seat]);
        SetMeshVisibilityMode(static_cast<UINT>(seat), crewAndHullVisibility);
    }
    InsertMesh(module.hullMesh, hullMeshIndex, &params.hullOffset);
    SetMeshVisibilityMode(hullMeshIndex, crewAndHullVisibility);
    InsertMesh(module.serviceModuleMesh, serviceModuleMeshIndex);
    SetMeshVisibilityMode(serviceModuleMeshIndex, MESHVIS_EXTERNAL);
}

}  // namespace core
