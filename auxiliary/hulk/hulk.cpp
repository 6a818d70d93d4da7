// The hulk vessel class, its module-wide state and the module's entry points.
#include "hulk.h"

#include <cstdio>

#include "core/common/hull_shape.h"
#include "core/common/module_entry.h"

namespace hulk {
namespace {

SURFHANDLE registerExhaustTexture(const char *name) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%s", name);
    return oapiRegisterExhaustTexture(buffer);
}

struct CabinMesh {
    const char *file;
    VECTOR3 offset;
    WORD visibility;
};

// The cabin interior, then the suited crew by seat (commander, pilot, specialists 1 to 4) at the long-range
// spacecraft's suited positions, in both hulks.
const CabinMesh cabinMeshes[] = {
    {"kestrin/kestrin", {{0, 0, 6.92}}, MESHVIS_VC},
    {"kestrin/cmd", {{-0.415, 1.5, 5.92}}, MESHVIS_ALWAYS},
    {"kestrin/plt", {{0.415, 1.5, 5.92}}, MESHVIS_ALWAYS},
    {"kestrin/ms1", {{1.52, -0.6, 6.053}}, MESHVIS_ALWAYS},
    {"kestrin/ms2", {{-1.52, -0.6, 6.053}}, MESHVIS_ALWAYS},
    {"kestrin/ms3", {{0.529, -0.6, 6.053}}, MESHVIS_ALWAYS},
    {"kestrin/ms4", {{-0.529, -0.6, 6.053}}, MESHVIS_ALWAYS},
};
constexpr size_t CABIN_MESH_COUNT = sizeof cabinMeshes / sizeof cabinMeshes[0];

// Multifunction displays of the virtual cockpit: each shown on a group of the cabin mesh (mesh index 1).
struct VcDisplay {
    int mfd;
    DWORD group;
};
const VcDisplay vcDisplays[] = {{0, 54}, {1, 57}, {2, 55}, {3, 56}};
const DWORD VC_DISPLAY_MESH = 1;

// Cockpit positions, numbered as the seats; -1: no neighbour that way.
struct VcPosition {
    VECTOR3 camera;
    int left, right, up, down;
};
const VcPosition vcPositions[] = {
    {{{-0.45, 2.28, 5.87}}, -1, 1, -1, 3},
    {{{0.45, 2.28, 5.87}}, 0, -1, -1, 2},
    {{{0.601, 0.244, 6.02}}, 3, 5, 1, -1},
    {{{-0.601, 0.244, 6.02}}, 4, 2, 0, -1},
    {{{-1.601, 0.244, 6.02}}, -1, 3, 0, -1},
    {{{1.601, 0.244, 6.02}}, 2, -1, 1, -1},
};
constexpr int VC_POSITION_COUNT = static_cast<int>(sizeof vcPositions / sizeof vcPositions[0]);

// Shared by every hulk of this module.
struct ModuleState {
    // Registered when the module loads, like every spacecraft module; the hulk has no engine to use it.
    SURFHANDLE mainExhaustTex = registerExhaustTexture("Kestrin\\Aj10exhaust");
    MESHHANDLE cabinMeshTemplates[CABIN_MESH_COUNT] = {};
};
ModuleState moduleState;

}  // namespace

kestrin::kestrin(OBJHANDLE hVessel, int flightModel) : VESSEL2(hVessel, flightModel) {
    for (size_t i = 0; i < CABIN_MESH_COUNT; ++i)
        moduleState.cabinMeshTemplates[i] = oapiLoadMeshGlobal(cabinMeshes[i].file);
    // A hulk made in flight blanks the cockpit displays; one read from a scenario has no focus vessel yet, whose
    // cockpit the host would open them in, and leaves them alone.
    if (oapiGetFocusObject() == nullptr) return;
    for (const VcDisplay &display : vcDisplays) oapiOpenMFD(0, display.mfd);
}

void kestrin::clbkSetClassCaps(FILEHANDLE) {
    SetSize(14);
    SetEmptyMass(26000);
    // An empty tank that nothing draws from: the host shows the hulk without fuel.
    CreatePropellantResource(0, -1, 1.0);
    core::defineHullShape(*this, _V(-0.45, 2.18, 3.92));

    // A missing mesh still takes its index (an empty slot), so the indices below stay fixed.
    AddMesh(buildParams.shipMesh, &buildParams.shipOffset);
    for (size_t i = 0; i < CABIN_MESH_COUNT; ++i) {
        const UINT idx = AddMesh(moduleState.cabinMeshTemplates[i], &cabinMeshes[i].offset);
        SetMeshVisibilityMode(idx, cabinMeshes[i].visibility);
    }
}

// Nothing of the hulk's own: the host's lines are its whole state.
void kestrin::clbkSaveState(FILEHANDLE scn) { SaveDefaultState(scn); }

bool kestrin::clbkLoadVC(int id) {
    for (const VcDisplay &display : vcDisplays) {
        const VCMFDSPEC spec = {VC_DISPLAY_MESH, display.group};
        oapiVCRegisterMFD(display.mfd, &spec);
    }
    SetCameraDefaultDirection(_V(0, 0, 1));
    if (id < 0 || id >= VC_POSITION_COUNT) return false;

    const VcPosition &position = vcPositions[id];
    SetCameraOffset(position.camera);
    oapiVCSetNeighbours(position.left, position.right, position.up, position.down);
    const double range = 90 * RAD;
    SetCameraRotationRange(range, range, range, range);
    return true;
}

}  // namespace hulk

DLLCLBK VESSEL *ovcInit(OBJHANDLE hVessel, int flightModel) {
    return core::createVessel<hulk::kestrin>(hVessel, flightModel);
}

DLLCLBK void ovcExit(VESSEL *vessel) { core::destroyVessel<hulk::kestrin>(vessel); }

DLLCLBK void ExitModule(HINSTANCE) {}
