// The cockpit camera shake under thrust and the buffeting in dense air: a smooth pseudo-random noise of
// simulation time, the amplitude the thruster levels or the air give it and the offset added to the eye
// point. The same time always gives the same offset; only the thrust amplitude's reading asks the host.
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

// A kind of shake: its octaves and the times (s after the step's time) at which each axis samples the
// noise, so that the axes, and two kinds shaking at once, move independently.
struct ShakeForm {
    ShakeOctave octaves[2];
    double axisTimes[3];  // x, y, z
};

constexpr ShakeForm thrustShake = {{shakeOctaves[0], shakeOctaves[1]}, {0.0, 1000.0, 2000.0}};
// The re-entry bodies' buffeting: slower and smaller, its axes sampled apart from the thrust shake's.
constexpr ShakeForm aeroBuffeting = {{{100.0, 0.001}, {50.0, 0.003}}, {3000.0, 4000.0, 5000.0}};

// A smoothed pseudo-random value in (-1, 1] for an integer; the same on every platform.
double NoiseHash(std::int32_t x);

// The sum of the octaves at time t (seconds), each interpolated between the hashes of its neighbouring
// integers; its magnitude stays within the sum of the amplitudes.
double ShakeNoise(const ShakeOctave (&octaves)[2], double t);

// Amplitude (m per unit of noise) of the shake, 0 when the camera keeps still: the hover group shakes
// the cockpit view only, the main group every view and more gently.
double shakeAmplitude(bool cameraInternal, double hoverLevel, double mainLevel);
// The same for the vessel's groups as the host reports them, the main group's level as the caller read it;
// outside the cockpit the hover group shakes nothing, so its level is not asked for.
inline double thrustShakeAmplitude(const VESSEL &vessel, double mainLevel) {
    const bool inside = oapiCameraInternal();
    return shakeAmplitude(inside, inside ? vessel.GetThrusterGroupLevel(THGROUP_HOVER) : 0.0, mainLevel);
}

// Amplitude of the buffeting from the dynamic pressure (Pa) and the airspeed (m/s): none while q v stays
// at or below 4e7, growing to full at 1.4e8 and held there.
double buffetingAmplitude(double dynPressure, double airspeed);

// The offset added to the eye point at time t, one noise sample per axis.
VECTOR3 shakeOffset(double t, double amplitude, const ShakeForm &form = thrustShake);

}  // namespace core
