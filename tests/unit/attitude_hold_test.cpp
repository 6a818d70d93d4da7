// Attitude hold increments for a table of target directions and rates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/common/attitude_hold.h"

namespace {

// One row of the table. The direction need not have unit length, and the expected increments are
// in degrees, as the 90 for a target straight up shows.
struct Case {
    const char *name;
    VECTOR3 direction;
    VECTOR3 rateDeg;  // degrees per second about x, y, z
    core::AttitudeIncrements expected;
};

// Builds the expected value from positional numbers, so the argument order is what gives the
// table's columns their meaning: pitch up, pitch down, yaw left, yaw right, bank left, bank right.
core::AttitudeIncrements inc(double pitchUp, double pitchDown, double yawLeft, double yawRight, double bankLeft,
                             double bankRight) {
    core::AttitudeIncrements i;
    i.pitchUp = pitchUp;
    i.pitchDown = pitchDown;
    i.yawLeft = yawLeft;
    i.yawRight = yawRight;
    i.bankLeft = bankLeft;
    i.bankRight = bankRight;
    return i;
}

TEST(AttitudeHold, IncrementsFollowTheErrorAndTheRateLimits) {
    // Pitch and yaw increments are the angle to the target less the present rate: up at 5 deg/s
    // gives 90 - 5 = 85. At 6 deg/s towards the target the limit is passed and the axis gets
    // nothing. Roll has no target angle, so its rate is damped in full at any speed listed. The
    // diagonal normalises to (0.5, 0.5, 0.707), and the arcsine of 0.5 is 30 degrees. A target
    // directly behind has no sideways component and reads like one ahead.
    const Case cases[] = {
        {"ahead at rest", _V(0, 0, 5), _V(0, 0, 0), inc(0, 0, 0, 0, 0, 0)},
        {"ahead, pitching up", _V(0, 0, 1), _V(2, 0, 0), inc(0, 2, 0, 0, 0, 0)},
        {"ahead, pitching down", _V(0, 0, 1), _V(-3, 0, 0), inc(3, 0, 0, 0, 0, 0)},
        {"up at rest", _V(0, 1, 0), _V(0, 0, 0), inc(90, 0, 0, 0, 0, 0)},
        {"up, pitch rate at the limit", _V(0, 1, 0), _V(5, 0, 0), inc(85, 0, 0, 0, 0, 0)},
        {"up, pitch rate past the limit", _V(0, 1, 0), _V(6, 0, 0), inc(0, 0, 0, 0, 0, 0)},
        {"down, already pitching down fast", _V(0, -1, 0), _V(-6, 0, 0), inc(0, 0, 0, 0, 0, 0)},
        {"down, pitching down slowly", _V(0, -1, 0), _V(-4, 0, 0), inc(0, 86, 0, 0, 0, 0)},
        {"right at rest", _V(1, 0, 0), _V(0, 0, 0), inc(0, 0, 0, 90, 0, 0)},
        {"left at rest", _V(-1, 0, 0), _V(0, 0, 0), inc(0, 0, 90, 0, 0, 0)},
        {"right, yaw rate past the limit", _V(1, 0, 0), _V(0, -6, 0), inc(0, 0, 0, 0, 0, 0)},
        {"left, yawing right slowly", _V(-1, 0, 0), _V(0, 4, 0), inc(0, 0, 86, 0, 0, 0)},
        {"roll damped, positive rate", _V(0, 0, 1), _V(0, 0, 3), inc(0, 0, 0, 0, 3, 0)},
        {"roll damped, negative rate", _V(0, 0, 1), _V(0, 0, -3), inc(0, 0, 0, 0, 0, 3)},
        {"fast roll still damped", _V(0, 0, 1), _V(0, 0, -6), inc(0, 0, 0, 0, 0, 6)},
        {"diagonal", _V(1, 1, std::sqrt(2.0)), _V(0, 0, 0), inc(30, 0, 0, 30, 0, 0)},
        {"behind", _V(0, 0, -1), _V(0, 0, 0), inc(0, 0, 0, 0, 0, 0)},
    };
    for (const Case &c : cases) {
        // The function normalises its argument in place, so it is given a copy and the constant
        // table stays as written.
        VECTOR3 d = c.direction;
        // Rates go in as radians per second although the increments come out in degrees, hence the
        // factor RAD. The 0.1 s frame is short enough not to reduce the target rate.
        const core::AttitudeIncrements got = core::attitudeHoldIncrements(d, c.rateDeg * RAD, 0.1);
        const core::AttitudeIncrements &want = c.expected;
        EXPECT_NEAR(got.pitchUp, want.pitchUp, 1e-9) << c.name;
        EXPECT_NEAR(got.pitchDown, want.pitchDown, 1e-9) << c.name;
        EXPECT_NEAR(got.yawLeft, want.yawLeft, 1e-9) << c.name;
        EXPECT_NEAR(got.yawRight, want.yawRight, 1e-9) << c.name;
        EXPECT_NEAR(got.bankLeft, want.bankLeft, 1e-9) << c.name;
        EXPECT_NEAR(got.bankRight, want.bankRight, 1e-9) << c.name;
        EXPECT_NEAR(length(d), 1.0, 1e-12) << c.name << ": the direction is normalised in place";
    }
}

TEST(AttitudeHold, FrameLongerThanASecondAimsAtTheAngleOverTheFrame) {
    struct Step {
        double dt, pitchUp, yawLeft;
    };
    // Up and to the left by 30 degrees each, pitching up at 3 deg/s: the target rates are the angles in
    // degrees per second up to 1 s frames, the angles over the frame beyond.
    const Step steps[] = {{0.01, 27, 30}, {0.1, 27, 30}, {1, 27, 30}, {2, 12, 15}, {5, 3, 6}, {10, 0, 3}};
    // With frame time dt the target rate is 30 / max(dt, 1) and the pitch increment is that less
    // 3. For dt = 2 this gives 15 - 3 = 12 for pitch and 15 for yaw, which has no rate of its own.
    // For dt = 10 the target rate of 3 is already reached, so pitch gets 0.
    for (const Step &s : steps) {
        VECTOR3 d = _V(-1, 1, std::sqrt(2.0));
        const core::AttitudeIncrements got = core::attitudeHoldIncrements(d, _V(3, 0, 0) * RAD, s.dt);
        EXPECT_NEAR(got.pitchUp, s.pitchUp, 1e-9) << s.dt;
        EXPECT_NEAR(got.yawLeft, s.yawLeft, 1e-9) << s.dt;
        EXPECT_EQ(got.pitchDown + got.yawRight + got.bankLeft + got.bankRight, 0.0) << s.dt;
    }
}

// The rates are not zero here, so damping alone would ask for some thrust, on the roll axis for
// instance. An unusable direction must suppress that too.
TEST(AttitudeHold, DirectionWithoutLengthGivesNoThrust) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const VECTOR3 directions[] = {_V(0, 0, 0), _V(nan, 0, 1), _V(inf, 0, 0)};
    for (const VECTOR3 &given : directions) {
        // The copy keeps the given vector unchanged for the failure message.
        VECTOR3 d = given;
        const core::AttitudeIncrements got = core::attitudeHoldIncrements(d, _V(0.1, 0.1, 0.1), 0.1);
        // Comparing for equality with 0.0 also rejects NaN, which is unequal to every number.
        for (double v : {got.pitchUp, got.pitchDown, got.yawLeft, got.yawRight, got.bankLeft, got.bankRight})
            EXPECT_EQ(v, 0.0) << given.x << " " << given.y << " " << given.z;
    }
}

TEST(AttitudeHold, RoundingPastOneStillGivesNinetyDegrees) {
    // A tiny vector whose normalised component comes out just above 1.
    VECTOR3 d = _V(0, 1e-155, 0);
    // The square of 1e-155 is about 1e-310, a subnormal number with few significant digits, so the
    // length is rounded coarsely. Without a limit at 1 the arcsine of the quotient would be NaN
    // instead of 90 degrees.
    const core::AttitudeIncrements got = core::attitudeHoldIncrements(d, _V(0, 0, 0), 0.1);
    EXPECT_NEAR(got.pitchUp, 90.0, 1e-9);
    // The opposite direction is checked as well, since a NaN angle could surface there.
    EXPECT_FALSE(std::isnan(got.pitchDown));
}

}  // namespace
