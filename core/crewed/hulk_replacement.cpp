// Replacement of the crewed spacecraft by its hulk: a passive vessel of the build's hulk class 2 m ahead,
// with the spacecraft's velocity and attitude, which takes the focus while the spacecraft asks to be
// removed.
#include "core/common/placement.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

const VECTOR3 hulkOffset{{0, 0, 2}};  // m, vessel frame

}  // namespace

// At most once per spacecraft; when the host cannot make the hulk the spacecraft flies on as it is. The hulk
// is the whole spacecraft: a service module left behind by separation is not replaced. The hulk takes the
// focus only from a spacecraft that had it.
void CrewedVessel::SpawnHulkVessel() {
    if (hulkSpawnRequested || module.configuration != 0) return;
    hulkSpawnRequested = true;

    OBJHANDLE self = GetHandle();
    const VESSELSTATUS status = statusBeside(*this, hulkOffset, _V(0, 0, 0), NewVesselStart::FromOther);

    const bool focused = oapiGetFocusObject() == self;
    OBJHANDLE hulk = oapiCreateVessel(params.hulkName, params.hulkClassName, status);
    if (hulk == nullptr) return;
    oapiDeleteVessel(self, nullptr);
    if (focused) oapiSetFocusObject(hulk);
}

}  // namespace core
