// The re-entry bodies' airfoil coefficients, with the host's induced drag.
#include <cmath>

#include <gtest/gtest.h>

#include "Orbitersdk.h"
#include "core/common/aero_coefficients.h"

namespace {

// Checks the lift, moment and drag that two airfoil functions return for angles given in degrees.
// Two small wrappers convert to radians and fix the other inputs, and the tests compare their
// results with listed values, with the mirrored angle and with the result at zero. Drag is checked
// through a formula of lift alone.
struct Coeffs {
    double cl, cm, cd;
};

Coeffs vertical(double deg) {
    Coeffs c{};
    core::VerticalLiftCoeff(deg * PI / 180, 0.8, 1e6, &c.cl, &c.cm, &c.cd);
    return c;
}

Coeffs horizontal(double deg) {
    Coeffs c{};
    core::HorizontalLiftCoeff(deg * PI / 180, 0.8, 1e6, &c.cl, &c.cm, &c.cd);
    return c;
}

// A cl of 0.12 gives 0.0144 / 1.197 + 0.25, about 0.262; zero lift leaves 0.25.
double expectedDrag(double cl) { return cl * cl / (PI * 1.27 * 0.3) + 0.25; }

// The row at -165 lies halfway between -180 and -150, so its vertical cl is half of -0.12, that is
// -0.06.
TEST(AeroCoefficients, TablePointsAndInterpolation) {
    struct Case {
        double deg, verticalCl, verticalCm, horizontalCl;
    } cases[] = {
        {0, 0, 0, 0},          {-180, 0, 0, 0},        {180, 0, 0, 0},
        {150, 0.12, 0.00002, 0.1}, {135, 0.11, 0.00003, 0.1}, {120, 0.1, 0.00004, 0.1},
        {-150, -0.12, -0.00002, -0.1}, {-165, -0.06, -0.00001, -0.05}, {45, 0, 0.000025, 0},
    };
    for (const Case &c : cases) {
        Coeffs v = vertical(c.deg), h = horizontal(c.deg);
        EXPECT_NEAR(v.cl, c.verticalCl, 1e-12) << c.deg;
        EXPECT_NEAR(v.cm, c.verticalCm, 1e-12) << c.deg;
        EXPECT_NEAR(h.cl, c.horizontalCl, 1e-12) << c.deg;
        EXPECT_EQ(h.cm, 0) << c.deg;
        // The expected drag uses the cl just returned, so this tests the link between the two.
        EXPECT_NEAR(v.cd, expectedDrag(v.cl), 1e-12) << c.deg;
        EXPECT_NEAR(h.cd, expectedDrag(h.cl), 1e-12) << c.deg;
    }
}

// Steps of 7.5 are exact in binary, so the loop does reach 180. At 0 the mirror check forces cl
// and cm to zero.
TEST(AeroCoefficients, NegativeAnglesMirrorPositiveOnesAndDragNeverFallsBelowProfileDrag) {
    for (double deg = 0; deg <= 180; deg += 7.5) {
        Coeffs p = vertical(deg), n = vertical(-deg);
        EXPECT_NEAR(n.cl, -p.cl, 1e-12) << deg;
        EXPECT_NEAR(n.cm, -p.cm, 1e-12) << deg;
        EXPECT_NEAR(n.cd, p.cd, 1e-12) << deg;
        EXPECT_GE(p.cd, 0.25) << deg;
        EXPECT_NEAR(horizontal(-deg).cl, -horizontal(deg).cl, 1e-12) << deg;
    }
}

TEST(AeroCoefficients, AnglesOutsideTheTablesOrNotFinite) {
    // Slightly beyond +-pi (a host's rounding) extrapolates from the end intervals.
    EXPECT_NEAR(vertical(180.001).cl, 0, 1e-5);
    // Lift changes by 0.12 over the last 30 degrees, so 0.001 degree beyond the end gives about
    // 0.000004, inside the bound.
    EXPECT_NEAR(vertical(-180.001).cl, 0, 1e-5);
    // An angle that is not finite counts as 0.
    for (double aoa : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        Coeffs n{}, m{};
        // The middle arguments are 0 here but 0.8 and 1e6 in the wrapper, so the exact comparisons
        // also require that they make no difference at angle zero.
        core::VerticalLiftCoeff(aoa, 0, 0, &n.cl, &n.cm, &n.cd);
        core::HorizontalLiftCoeff(aoa, 0, 0, &m.cl, &m.cm, &m.cd);
        Coeffs zero = vertical(0);
        EXPECT_EQ(n.cl, zero.cl);
        EXPECT_EQ(n.cm, zero.cm);
        EXPECT_EQ(n.cd, zero.cd);
        EXPECT_EQ(m.cd, horizontal(0).cd);
        EXPECT_NEAR(n.cd, 0.25, 1e-15);
    }
}

}  // namespace
