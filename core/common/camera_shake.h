// The cockpit camera shake under thrust: a smooth pseudo-random noise of simulation time, the amplitude the
// thruster levels give it and the offset added to the eye point. No host calls: the same time always
// gives the same offset.
#pragma once

#include <cstdint>

#include "Orbitersdk.h"

namespace core {

struct ShakeOctave {
    double frequency;  // 1/s
    double amplitude;
};

// The two octaves of the crewed builds' shake: a fast fine tremor over a slower, larger sway.
constexpr ShakeOctave shakeOctaves[2] = {{300.0, 2.0}, {70.0, 9.0}};

// A smoothed pseudo-random value in (-1, 1] for an integer; the same on every platform.
double NoiseHash(std::int32_t x);

// The sum of the octaves at time t (seconds), each interpolated between the hashes of its neighbouring
// integers; its magnitude stays within the sum of the amplitudes.
double ShakeNoise(const ShakeOctave (&octaves)[2], double t);

// Amplitude (m per unit of noise) of the shake, 0 when the camera keeps still: the hover group shakes
// the cockpit view only, the main group every view and more gently.
double shakeAmplitude(bool cameraInternal, double hoverLevel, double mainLevel);

// The offset added to the eye point at time t, one noise sample per axis.
VECTOR3 shakeOffset(double t, double amplitude);

}  // namespace core
