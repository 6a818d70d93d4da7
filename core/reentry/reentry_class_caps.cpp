// Class capabilities and set-state steps of the re-entry body: crew client, body, dock, parachute drag,
// glow streams, reaction control, airfoils and meshes.
#include <cstdio>

#include "core/common/aero_coefficients.h"
#include "core/common/hull_shape.h"
#include "core/reentry/reentry_make_up.h"
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

constexpr UINT hullMeshIndex = 6;
constexpr UINT firstDrogueMeshIndex = 9;
constexpr WORD crewAndHullVisibility = MESHVIS_EXTERNAL | MESHVIS_VC;
const VECTOR3 chuteDragRef{{0, 0, 0.01}};

}  // namespace

void ReentryVessel::setUpCrewClient() {
    launcher.forgetReferenceRocket();
    if (params.crewClient != nullptr) {
        clients::setUpCrewClient(crewClient, GetHandle(), *params.crewClient);
        // Only a seat whose flag is exactly 1 by now takes its member; the scenario's roster lines come later.
        for (int seat = 0; seat < crewSeatCount; ++seat) {
            if (module.crewAboard[seat] != 1) continue;
            const DefaultCrewMember &m = params.crewRoster[seat];
            crewClient.AddCrewMember(m.name, m.age, m.secondAttribute, m.weight, m.miscId);
        }
    }
    message.clear();
}

void ReentryVessel::defineBody() {
    SetSize(params.body->size);
    if (params.emptyMass > 0.0) SetEmptyMass(params.emptyMass);
    mainTank = CreatePropellantResource(params.body->tankMaxMass, -1.0, 1.0);
    defineHullShape(*this, params.body->cameraOffset);
}

void ReentryVessel::createDock() { mainDock = CreateDock(params.body->dockPos, _V(0, 0, 1), _V(0, 1, 0)); }

// The host reads the chutes' positions every step: the device records stay put for the vessel's life.
void ReentryVessel::createChuteDrag() {
    CreateVariableDragElement(&devices.mainChute.position, params.body->mainChuteDragFactor, chuteDragRef);
    CreateVariableDragElement(&devices.drogueChutes.position, params.body->drogueDragFactor, chuteDragRef);
}

void ReentryVessel::fillMainTank() {
    if (mainTank != nullptr) SetPropellantMass(mainTank, params.body->tankMaxMass);
}

void ReentryVessel::takeCreationState(const void *status) {
    DefSetStateEx(status);
    fillMainTank();
    module.blinkTimer = 0.0;
}

void ReentryVessel::createReentryStreams() {
    for (const PARTICLESTREAMSPEC &spec : reentryStreams) {
        // The host copies the record.
        PARTICLESTREAMSPEC copy = spec;
        AddReentryStream(&copy);
    }
}

// One registration serves every flame.
void ReentryVessel::registerFlameTexture() {
    char textureName[64];
    std::snprintf(textureName, sizeof textureName, "%s", params.body->rcsExhaustTexture);
    flameTexture = oapiRegisterExhaustTexture(textureName);
}

void ReentryVessel::createThrusters() {
    for (int i = 0; i < reentryThrusterCount; ++i) {
        const ReentryThruster &t = reentryThrusters[i];
        thrusters[i] = CreateThruster(t.pos, t.dir, t.thrust, mainTank, reentryThrusterIsp, 0.0,
                                      reentryThrusterPressureRef);
        if (thrusters[i] == nullptr) continue;
        for (int f = 0; f < t.flameCount; ++f)
            AddExhaust(thrusters[i], reentryFlameLength, reentryFlameWidth, t.flames[f].pos, t.flames[f].dir,
                       flameTexture);
    }
    for (const ReentryThrusterGroup &g : params.thrusterGroups) {
        THRUSTER_HANDLE members[2] = {};
        int count = 0;
        for (int k = 0; k < g.count && k < 2; ++k) {
            const int number = g.thrusters[k];
            if (number >= 1 && number <= reentryThrusterCount && thrusters[number - 1] != nullptr)
                members[count++] = thrusters[number - 1];
        }
        if (count > 0) CreateThrusterGroup(members, count, g.type);
    }
}

void ReentryVessel::createAirfoils() const {
    CreateAirfoil(LIFT_VERTICAL, _V(0, 0.01, 0.1), VerticalLiftCoeff, 5.5, 0, 1.27);
    CreateAirfoil(LIFT_HORIZONTAL, _V(0, 0, 0.01), HorizontalLiftCoeff, 5.5, 0, 1.27);
}

// Fixed indices: a missing template leaves its slot empty and never shifts the others. Every crew figure
// goes in; post-creation takes out those of absent crew. Slots 7 and 8 stay free for the heat shield.
void ReentryVessel::insertMeshes() {
    for (int seat = 0; seat < crewSeatCount; ++seat) {
        const UINT index = static_cast<UINT>(seat);
        InsertMesh(module.suitedCrewMesh[seat], index, &params.body->crewMeshOffset[seat]);
        SetMeshVisibilityMode(index, crewAndHullVisibility);
    }
    const VECTOR3 hullOffset{{0, 0, 0}};
    InsertMesh(module.hullMesh, hullMeshIndex, &hullOffset);
    SetMeshVisibilityMode(hullMeshIndex, crewAndHullVisibility);
    if (module.droguesJettisoned != 0) return;
    for (UINT i = 0; i < 4; ++i) {
        InsertMesh(module.drogueChuteMesh, firstDrogueMeshIndex + i, &params.body->drogueMeshOffset[i]);
        SetMeshVisibilityMode(firstDrogueMeshIndex + i, crewAndHullVisibility);
    }
}

}  // namespace core
