// Hull shape of the Kestrin family.
#include "core/common/hull_shape.h"

namespace core {

// Applies fixed drag, inertia, wing and touchdown values through host setters. The three touchdown
// points form a triangle in the plane z = -4.05, mirrored about x = 0.
void defineHullShape(const VESSEL &vessel, const VECTOR3 &cameraOffset) {
    vessel.SetCW(2, 2, 2, 2);
    vessel.SetPMI(_V(1, 1, 1));
    vessel.SetTrimScale(0.05);
    vessel.SetWingAspect(1);
    vessel.SetWingEffectiveness(1);
    vessel.SetCrossSections(_V(24, 28, 19));
    vessel.SetRotDrag(_V(0.01, 0.01, 0.005));
    vessel.SetCameraOffset(cameraOffset);
    vessel.SetTouchdownPoints(_V(0, 2.8, -4.05), _V(2.45, -1.65, -4.05), _V(-2.45, -1.65, -4.05));
    vessel.SetPitchMomentScale(-0.0001);
}

}  // namespace core
