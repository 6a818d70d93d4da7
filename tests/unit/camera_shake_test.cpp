// The camera-shake noise against reference values worked out independently (exact integer arithmetic
// reduced modulo 2^32), its bounds, the amplitude rules of the thruster levels and of the air, and the
// buffeting's own octaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/common/camera_shake.h"

namespace {

using core::NoiseHash;
using core::ShakeNoise;
using core::shakeOctaves;

struct HashCase {
    std::int32_t x;
    double value;
};

TEST(NoiseHash, ReferenceValues) {
    const HashCase cases[] = {
        {0, 0.027542817406356335},   // uses the hashes of -1, 0 and 1
        {1, -0.11022605141624808},
        {-1, 0.2038172404281795},
        {750, 0.533799534663558},
        {123456789, 0.13243217440322042},
        // The neighbours wrap around: INT_MAX + 1 is INT_MIN and INT_MIN - 1 is INT_MAX.
        {std::numeric_limits<std::int32_t>::max(), 0.2038172404281795},
        {std::numeric_limits<std::int32_t>::min(), 0.027542817406356335},
    };
    for (const HashCase &c : cases) EXPECT_DOUBLE_EQ(NoiseHash(c.x), c.value) << "x = " << c.x;
}

TEST(NoiseHash, StaysWithinMinusOneAndOne) {
    for (std::int64_t x = -2147483648LL; x <= 2147483647LL; x += 9973 * 7919) {
        const double v = NoiseHash(static_cast<std::int32_t>(x));
        EXPECT_GT(v, -1.0) << x;
        EXPECT_LE(v, 1.0) << x;
    }
}

struct NoiseCase {
    double t;
    double value;
};

TEST(ShakeNoise, ReferenceValues) {
    const NoiseCase cases[] = {
        {0.0, 0.3029709914699197},
        {2.5, -1.2433080007322133},
        {0.0123, -0.8152461985665699},
        {-3.7, 4.421907011885196},
        {1000.0, -2.9184307074174285},
        // 300 x t lies beyond the 32-bit range from about 83 days on.
        {1.0e7, 1.335901246406138},
        {1.0e7 + 0.001, 1.337747188229492},
    };
    for (const NoiseCase &c : cases) EXPECT_NEAR(ShakeNoise(shakeOctaves, c.t), c.value, 1e-12) << "t = " << c.t;
}

TEST(ShakeNoise, WholeOctaveArgumentsTakeTheHashAlone) {
    // t = 2.5: 300 t = 750 and 70 t = 175, both whole, so no interpolation.
    EXPECT_DOUBLE_EQ(ShakeNoise(shakeOctaves, 2.5), 2.0 * NoiseHash(750) + 9.0 * NoiseHash(175));
}

TEST(ShakeNoise, BoundedByTheSumOfAmplitudesEvenForExtremeTimes) {
    for (double t = -5000.0; t < 5000.0; t += 0.37) EXPECT_LE(std::fabs(ShakeNoise(shakeOctaves, t)), 11.0) << t;
    for (double t : {1e12, -1e15, 1e300, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        const double v = ShakeNoise(shakeOctaves, t);
        EXPECT_TRUE(std::isfinite(v)) << t;
        EXPECT_LE(std::fabs(v), 11.0) << t;
    }
}

struct AmplitudeCase {
    bool internal;
    double hover, main;
    double amplitude;
};

TEST(ShakeAmplitude, HoverShakesTheCockpitMainEveryView) {
    const AmplitudeCase cases[] = {
        {false, 0.3, 0.5, 0.5 / 19600},  // main wins, also outside
        {true, 0.3, 0.5, 0.5 / 19600},
        {true, 0.3, 0.0, 0.3 / 1960},
        {false, 0.3, 0.0, 0.0},  // hover alone: cockpit view only
        {true, 0.8, 0.0, 0.8 / 1960},
        {false, 0.0, 1.0, 1.0 / 19600},
        {true, 0.0, 0.0, 0.0},
    };
    for (const AmplitudeCase &c : cases)
        EXPECT_DOUBLE_EQ(core::shakeAmplitude(c.internal, c.hover, c.main), c.amplitude)
            << c.internal << " " << c.hover << " " << c.main;
}

}  // namespace

// At full main thrust no axis ever leaves the eye point by more than the octaves' sum over 19600.
TEST(ShakeOffset, MainEngineAtFullStaysWithinItsBoundOnEachAxis) {
    const double amplitude = core::shakeAmplitude(false, 0.0, 1.0);
    const double bound = 11.0 / 19600.0;
    double largest = 0.0;
    for (double t = 0.0; t < 600.0; t += 0.0137) {
        const VECTOR3 o = core::shakeOffset(t, amplitude);
        for (double axis : {o.x, o.y, o.z}) {
            EXPECT_LE(std::fabs(axis), bound) << t;
            largest = std::max(largest, std::fabs(axis));
        }
    }
    EXPECT_GT(largest, 0.5 * bound) << "the bound is reached in part, not trivially";
}

struct BuffetingCase {
    double q, v;  // Pa, m/s
    double amplitude;
};

TEST(BuffetingAmplitude, NoneUpToQvOf4e7FullFrom1point4e8) {
    const BuffetingCase cases[] = {
        {0.0, 0.0, 0.0},        {30000.0, 1000.0, 0.0}, {40000.0, 1000.0, 0.0}, {40000.0, 1250.0, 0.1},
        {45000.0, 2000.0, 0.5}, {70000.0, 2000.0, 1.0}, {1e6, 8000.0, 1.0},
        {std::numeric_limits<double>::quiet_NaN(), 1000.0, 0.0},
    };
    for (const BuffetingCase &c : cases)
        EXPECT_NEAR(core::buffetingAmplitude(c.q, c.v), c.amplitude, 1e-15) << c.q << " x " << c.v;
}

// The buffeting's own octaves: a whole argument of both takes their hashes alone.
TEST(ShakeOffset, BuffetingSamplesItsOwnOctavesAtItsOwnTimes) {
    // t = 1.0: the x axis samples at 3001 s, where 100 t and 50 t are whole.
    const VECTOR3 o = core::shakeOffset(1.0, 2.0, core::aeroBuffeting);
    EXPECT_DOUBLE_EQ(o.x, 2.0 * (0.001 * core::NoiseHash(300100) + 0.003 * core::NoiseHash(150050)));
    EXPECT_DOUBLE_EQ(o.z, 2.0 * (0.001 * core::NoiseHash(500100) + 0.003 * core::NoiseHash(250050)));
}
