// Camera-shake noise. The hash runs on unsigned 32-bit values, so its wrap-around is defined; the time
// argument is reduced modulo 2^32 before it becomes an integer, which leaves the hash of every
// representable time unchanged (the hash only sees its argument modulo 2^32).
#include "core/common/camera_shake.h"

#include <cmath>

namespace core {

namespace {

constexpr double roughPi = 3.1415927;  // the interpolation's own constant, kept for identical offsets
constexpr double hashRange = 4294967296.0;  // 2^32
constexpr double hoverShakeScale = 1.0 / 1960.0;
constexpr double mainShakeScale = 1.0 / 19600.0;
constexpr double buffetingOnset = 4e7;   // Pa m/s of q v
constexpr double buffetingRange = 1e8;  // Pa m/s from the onset to full buffeting

double hashValue(std::uint32_t v) {
    const std::uint32_t n = (v << 13) ^ v;
    const std::uint32_t m = (n * (n * n * 15731u + 789221u) - 771171059u) & 0x7fffffffu;
    return 1.0 - static_cast<double>(m) / 1073741824.0;
}

double smoothedHash(std::uint32_t x) {
    return hashValue(x - 1u) / 4.0 + hashValue(x) / 2.0 + hashValue(x + 1u) / 4.0;
}

}  // namespace

double NoiseHash(std::int32_t x) { return smoothedHash(static_cast<std::uint32_t>(x)); }

double ShakeNoise(const ShakeOctave (&octaves)[2], double t) {
    double sum = 0.0;
    for (const ShakeOctave &octave : octaves) {
        double u = octave.frequency * t;
        if (!std::isfinite(u)) u = 0.0;
        u = std::fmod(u, hashRange);  // exact; keeps the sign, so the fraction below is the unreduced one
        const double whole = std::trunc(u);
        const double s = u - whole;
        const auto i = static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
        const double w = (1.0 - std::cos(s * roughPi)) * 0.5;
        sum += octave.amplitude * (smoothedHash(i) * (1.0 - w) + smoothedHash(i + 1u) * w);
    }
    return sum;
}

double shakeAmplitude(bool cameraInternal, double hoverLevel, double mainLevel) {
    if (!((cameraInternal && hoverLevel > 0.0) || mainLevel > 0.0)) return 0.0;
    double amplitude = 0.0;
    if (hoverLevel > 0.0) amplitude = hoverLevel * hoverShakeScale;
    if (mainLevel > 0.0) amplitude = mainLevel * mainShakeScale;
    return amplitude;
}

double buffetingAmplitude(double dynPressure, double airspeed) {
    const double a = (dynPressure * airspeed - buffetingOnset) / buffetingRange;
    if (!(a > 0.0)) return 0.0;  // NaN too
    return a < 1.0 ? a : 1.0;
}

VECTOR3 shakeOffset(double t, double amplitude, const ShakeForm &form) {
    return _V(ShakeNoise(form.octaves, t + form.axisTimes[0]), ShakeNoise(form.octaves, t + form.axisTimes[1]),
              ShakeNoise(form.octaves, t + form.axisTimes[2])) *
           amplitude;
}

}  // namespace core
