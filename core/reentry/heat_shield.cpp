// The heat shield's glow level.
#include "core/reentry/heat_shield.h"

namespace core {

namespace {

constexpr double glowOnset = 4e7;     // W/m^2 of 0.5 rho v^3 before the shield glows
constexpr double glowRange = 1e8;     // W/m^2 from the onset to full glow
constexpr double glowMinSpeed = 20.0;  // m/s
constexpr double lowSpeedScale = 0.05;

}  // namespace

double shieldGlowLevel(double density, double airspeed) {
    if (!(airspeed >= glowMinSpeed)) return 0.0;  // NaN too
    const double g0 = (0.5 * density * airspeed * airspeed * airspeed - glowOnset) / glowRange;
    const double g = g0 - g0 / (lowSpeedScale * airspeed * airspeed);
    if (!(g > 0.0)) return 0.0;
    return g < 1.0 ? g : 1.0;
}

}  // namespace core
