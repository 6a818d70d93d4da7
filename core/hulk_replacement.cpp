// Replacement of the crewed spacecraft by its hulk: a passive vessel of the build's hulk class 2 m ahead,
// with the spacecraft's velocity and attitude, which takes the focus while the spacecraft asks to be
// removed.
#include "core/crewed_vessel.h"

namespace core {

namespace {

const VECTOR3 hulkOffset{{0, 0, 2}};  // m, vessel frame

}  // namespace

// At most once per spacecraft; when the host cannot make the hulk the spacecraft flies on as it is.
void CrewedVessel::SpawnHulkVessel() {
    if (hulkSpawnRequested) return;
    hulkSpawnRequested = true;

    OBJHANDLE self = GetHandle();
    VESSELSTATUS status;
    GetStatus(status);
    status.flag[0] = 1;
    Local2Rel(hulkOffset, status.rpos);
    VECTOR3 push;
    GlobalRot(_V(0, 0, 0), push);
    status.rvel = status.rvel + push;

    OBJHANDLE hulk = oapiCreateVessel(params.hulkName, params.hulkClassName, status);
    if (hulk == nullptr) return;
    oapiDeleteVessel(self, nullptr);
    oapiSetFocusObject(hulk);
}

}  // namespace core
