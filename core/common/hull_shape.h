// The outside shape every Kestrin hull gives the host (drag, inertia, wing, touchdown points), shared by
// the spacecraft builds and the hulks; only the camera position differs.
#pragma once

#include "Orbitersdk.h"

namespace core {

void defineHullShape(const VESSEL &vessel, const VECTOR3 &cameraOffset);

}  // namespace core
