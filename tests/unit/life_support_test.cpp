// The mission clock and life support without the host: the clock's running sum, the suit-up mark, the
// oxygen model with crew changes and external oxygen, its indicators and the cabin pressure.
#include "core/crewed/life_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/common/mission_clock.h"

namespace {

using core::OxygenSupply;
// The expected supplies below are written in terms of the model's own rate, so they follow if that
// rate is changed.
constexpr double k = core::oxygenUsePerCrewSecond;
constexpr double capacity = 972.0;
const core::OxygenLimits longRange{.capacity = 972.0, .gaugeScale = 0.00102, .lowLevel = 45.0, .alarmFloor = 44.99};

TEST(MissionClock, RunsFromItsBaseWithTheSumOfItsOwnSteps) {
    core::MissionClock a{.missionElapsedBase = -78.0};
    core::MissionClock b{.missionElapsedBase = 1000.0};
    // Until a step is taken, settle is what brings the elapsed time to the base, here -78.
    a.settle();
    b.settle();
    EXPECT_DOUBLE_EQ(a.missionElapsedTime, -78.0);
    a.advance(0.1);
    a.advance(0.5);
    b.advance(0.4);
    EXPECT_DOUBLE_EQ(a.missionElapsedTime, -77.4);
    EXPECT_DOUBLE_EQ(a.elapsedSinceLoad, 0.6);
    EXPECT_DOUBLE_EQ(b.missionElapsedTime, 1000.4) << "another clock's steps do not count";
    // This is the time after the first step, -78.0 + 0.1, which the second step kept as its
    // starting point.
    EXPECT_DOUBLE_EQ(a.previousMissionElapsedTime, -77.9);
    // The next advance must work out the previous time from the new base, 699.4 + 0.6 = 700. Had
    // it kept the old -77.4, the step would seem to run from there to 700.5 and passesMark would
    // fire for the suit-up mark at 650.
    a.missionElapsedBase = 699.4;  // a base read anew, 0.6 s after the clock was made: it reads 700 s
    a.advance(0.5);
    EXPECT_DOUBLE_EQ(a.previousMissionElapsedTime, 700.0) << "a base read anew has not passed the time between";
    EXPECT_DOUBLE_EQ(a.missionElapsedTime, 700.5);
}

struct MarkCase {
    double previous, current;
    bool passes;
};

TEST(MissionClock, SuitUpMarkFiresOnceWhenTheClockPassesIt) {
    const MarkCase cases[] = {
        {649.9, 650.1, true},  {650.0, 650.1, true},   {640.0, 700.0, true},  // a long step cannot jump it
        {650.1, 650.9, false}, {650.0, 650.0, false},  {651.0, 649.0, false}, {600.0, 649.9, false},
    };
    for (const MarkCase &c : cases)
        EXPECT_EQ(core::passesMark(c.previous, c.current, core::suitUpTime), c.passes)
            << c.previous << " -> " << c.current;
}

// One step of the model: the values it is given and the supply it leaves. A count that changed since the
// last step is charged for that step at the old count.
struct OxygenStep {
    // 1 is internal oxygen and 0 external; other values are an unknown source, which leaves the
    // supply as it was.
    int internalOxygen;
    int crew;
    double met;
    double remaining;
};

struct OxygenCase {
    const char *name;
    double offset, startTime;
    std::vector<OxygenStep> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OxygenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OxygenCase &c, std::ostream *os) { *os << c.name; }

// A step's use is crew times seconds times k. In MemberLeavingKeepsWhatWasUsed the count of 5
// first appears at 2000, so the seconds from 1000 to 2000 are still charged for 6, giving 12000 *
// k, and the next 1000 s add 5000 * k. Time on external oxygen is not charged later: back on
// internal at 10000, only the 1000 s since the step at 9000 count. A negative time gives more than
// the capacity, with no clamp.
const OxygenCase oxygenCases[] = {
    {"SixCrewFromZero", 0, 0, {{1, 6, 0, 972}, {1, 6, 1000, 972 - 6 * 1000 * k}}},
    {"CountdownLeavesMoreThanTheCapacity", 0, 0, {{1, 6, -78, 972 + 6 * 78 * k}}},
    {"PeriodFromAScenario", 10, 100, {{1, 2, 1100, 972 - 10 - 2 * 1000 * k}}},
    {"NoCrewUsesNothing", 0, 0, {{1, 0, 1e6, 972}}},
    {"MemberLeavingKeepsWhatWasUsed",
     0, 0,
     {{1, 6, 0, 972}, {1, 6, 1000, 972 - 6000 * k}, {1, 5, 2000, 972 - 12000 * k},
      {1, 5, 3000, 972 - 12000 * k - 5000 * k}}},
    {"MemberComingBackUsesOnlyFromItsReturn",
     0, 0,
     {{1, 2, 0, 972}, {1, 2, 1000, 972 - 2000 * k}, {1, 6, 2000, 972 - 4000 * k},
      {1, 6, 3000, 972 - 4000 * k - 6000 * k}}},
    {"ExternalOxygenHoldsTheSupplyAndBackContinues",
     0, 0,
     {{1, 4, 1000, 972 - 4000 * k}, {0, 4, 5000, 972 - 4000 * k}, {0, 6, 9000, 972 - 4000 * k},
      {1, 6, 10000, 972 - 4000 * k - 6000 * k}}},
    {"ExternalFromTheStartHoldsTheFirstValue", 0, 0, {{0, 3, 500, 972 - 1500 * k}, {0, 3, 900, 972 - 1500 * k}}},
    {"UnknownSourceChangesNothing", 0, 0, {{1, 6, 1000, 972 - 6000 * k}, {2, 6, 5000, 972 - 6000 * k}}},
};

class OxygenModel : public ::testing::TestWithParam<OxygenCase> {};

TEST_P(OxygenModel, SupplyAfterEachStep) {
    const OxygenCase &c = GetParam();
    // One supply runs through all the steps of a case in order, because each update depends on the
    // crew count and time left by the one before.
    OxygenSupply s;
    s.offset = c.offset;
    s.startTime = c.startTime;
    int n = 0;
    for (const OxygenStep &step : c.steps) {
        s.update(step.internalOxygen, capacity, step.crew, step.met);
        ASSERT_TRUE(s.remaining.has_value()) << "step " << n;
        EXPECT_NEAR(*s.remaining, step.remaining, 1e-9) << "step " << n;
        ++n;
    }
}

// The case names become parts of test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, OxygenModel, ::testing::ValuesIn(oxygenCases),
                         [](const ::testing::TestParamInfo<OxygenCase> &info) { return info.param.name; });

TEST(OxygenSupply, HasNoValueUntilTheModelRuns) {
    OxygenSupply s;
    EXPECT_FALSE(s.remaining.has_value());
    s.update(7, capacity, 6, 100);
    EXPECT_FALSE(s.remaining.has_value()) << "an unknown source does not run the model";
}

TEST(OxygenSupply, RebaseCountsLaterUseFromNow) {
    OxygenSupply s;
    s.update(1, capacity, 3, 2000);
    // Moves the use so far, 3 * 2000 * k, into the offset and restarts the period at 2000. The
    // update at 3000 then adds only 3 * 1000 * k, for 9000 * k in all; without the new start time
    // the first 2000 s would be charged twice.
    s.rebase(capacity, 2000);
    EXPECT_NEAR(s.offset, 6000 * k, 1e-12);
    EXPECT_EQ(s.startTime, 2000);
    s.update(1, capacity, 3, 3000);
    EXPECT_NEAR(*s.remaining, 972 - 9000 * k, 1e-9);
}

struct IndicatorCase {
    double remaining;
    bool exhausted, low, alarm;
};

TEST(OxygenIndicators, LampAlarmAndExhaustion) {
    // The alarm holds only in the narrow band between 44.99 and 45, both excluded, while the low
    // lamp stays lit all the way down. Exhaustion starts below 0.5, not at zero.
    const IndicatorCase cases[] = {
        {972, false, false, false},  {45.0, false, false, false}, {44.995, false, true, true},
        {44.99, false, true, false}, {10, false, true, false},    {0.5, false, true, false},
        {0.4999, true, true, false}, {-3, true, true, false},
    };
    for (const IndicatorCase &c : cases) {
        const core::OxygenIndicators o = core::oxygenIndicators(longRange, c.remaining);
        EXPECT_DOUBLE_EQ(o.gauge, 1 - c.remaining * 0.00102) << c.remaining;
        EXPECT_EQ(o.exhausted, c.exhausted) << c.remaining;
        EXPECT_EQ(o.low, c.low) << c.remaining;
        EXPECT_EQ(o.alarm, c.alarm) << c.remaining;
    }
}

struct PressureCase {
    double pressure, lever, step, after;
};

TEST(CabinPressure, FollowsTheLeverWithinItsBand) {
    // Lever 0 raises the pressure by the step up to 7.9, lever 1 lowers it to no less than 0.1,
    // and the positions between hold it. A pressure already outside the band is not pulled back:
    // 0.0 stays at 0.0 when venting, and 8.5 stays at 8.5 when filling.
    const PressureCase cases[] = {
        {0.0, 1.0, 0.1, 0.0},  // fresh simulation, lever venting: nothing to vent
        {7.5, 0.0, 0.5, 7.9},  // a step past the top stops at the top
        {7.9, 0.0, 0.5, 7.9},  {0.0, 0.0, 0.1, 0.1},  {3.0, 0.0, 2.0, 5.0}, {0.5, 1.0, 1.0, 0.1},
        {3.0, 1.0, 0.5, 2.5},  {3.0, 0.5, 1.0, 3.0},  {3.0, 0.1, 1.0, 3.0}, {3.0, 0.9, 1.0, 3.0},
        {0.1, 1.0, 1.0, 0.1},  {8.5, 0.0, 1.0, 8.5},  {5.0, 0.0, 100.0, 7.9},  // a large step still arrives
    };
    for (const PressureCase &c : cases)
        EXPECT_NEAR(core::stepCabinPressure(c.pressure, c.lever, c.step), c.after, 1e-12)
            << c.pressure << " lever " << c.lever << " step " << c.step;
}

}  // namespace
