// Placement of a vessel made beside another: the state record it is created with, its position and
// velocity given in the other's frame and the rest of its state taken from the other.
#pragma once

#include "Orbitersdk.h"

namespace core {

// What the new vessel takes of the other's state besides its place and motion (its attitude and rotation
// are always the other's).
enum class NewVesselStart {
    // A vessel that carries on from the other (a capsule, a hulk, a released payload): the other's
    // propellant and engine levels and landed status, with flag[0] set.
    FromOther,
    // A vessel of its own (a crew member, a carrier): a full tank, engines off, in free flight.
    Fresh,
};

// The state record for oapiCreateVessel of a vessel that starts at `offset` in the other's frame (m),
// moving with the other plus `push` along the other's axes (m/s).
VESSELSTATUS statusBeside(const VESSEL &other, const VECTOR3 &offset, const VECTOR3 &push, NewVesselStart start);

}  // namespace core
