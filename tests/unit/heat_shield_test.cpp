// The heat shield's glow level against values worked out by hand.
#include <gtest/gtest.h>

#include <limits>

#include "core/reentry/heat_shield.h"

namespace {

struct GlowCase {
    double density;   // kg/m^3
    double airspeed;  // m/s
    double level;
};

TEST(ShieldGlowLevel, HeatFluxPastItsOnsetThinnedAtLowSpeedWithinZeroAndOne) {
    const GlowCase cases[] = {
        {1.0, 500.0, 0.225 * (1.0 - 20.0 / 250000.0)},
        {0.01, 3000.0, 0.95 * (1.0 - 20.0 / 9e6)},
        {1e3, 20.0, 0.0},    // below the onset
        {1e5, 20.0, 1.0},    // 3.42, held at full
        {1e5, 19.9, 0.0},    // too slow to glow at all
        {0.0, 7000.0, 0.0},  // no air
        {std::numeric_limits<double>::quiet_NaN(), 500.0, 0.0},
    };
    for (const GlowCase &c : cases)
        EXPECT_NEAR(core::shieldGlowLevel(c.density, c.airspeed), c.level, 1e-12) << c.density << ", " << c.airspeed;
}

}  // namespace
