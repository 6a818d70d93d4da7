// The upper stage's rules without the host: the ascent's windows, ignition and cut-off, the stack's
// configurations, boil-off, the stage battery and the steering lead; and its device and animation tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "upper_stage/ascent_rules.h"
#include "upper_stage/stage_tables.h"

namespace {

using namespace upperstage;

// Each window is given the value of the step before and the value now.
struct WindowCase {
    const char *rule;
    // The earlier value comes first. The rules in the table share this signature, so one loop can
    // check them all.
    bool (*due)(double, double);
    double previous, current;
    bool expected;
};

// Fixes the window at 47 to 50 so that the four-argument fallenInto fits the two-argument pointer
// in WindowCase.
bool lowFuelSound(double previous, double current) { return fallenInto(previous, current, 47.0, 50.0); }

// Open at both ends; inside every step, and once in a step that jumps over the whole window, in the way the
// value moves (clocks rise, the propellant falls).
TEST(StageRules, AscentWindowsActInsideAndWhenAStepJumpsOverThem) {
    // Rows that stop on an edge show that both ends are open, yet a step from edge to edge counts
    // as a jump: jettison is due from 220 to 222 but not from 222 to 232. The suit-up row from 0
    // to 86430 is a refill: the mass rises through the window and must trigger nothing.
    const WindowCase cases[] = {
        {"refill", refillDue, 0.99, 1.0, false},         {"refill", refillDue, 1.0, 1.01, true},
        {"refill", refillDue, 3.4, 3.49, true},          {"refill", refillDue, 3.49, 3.5, false},
        {"refill", refillDue, 0.0, 10.0, true},          {"refill", refillDue, 3.5, 13.5, false},
        {"refill", refillDue, 120.0, 120.1, false},      {"suit-up", suitUpDue, 66010, 66000, false},
        {"suit-up", suitUpDue, 66000, 65999, true},      {"suit-up", suitUpDue, 65001, 65000, false},
        {"suit-up", suitUpDue, 67000, 64000, true},      {"suit-up", suitUpDue, 64000, 63000, false},
        {"suit-up", suitUpDue, 0, 86430, false},         {"jettison", jettisonDue, 219.99, 220, false},
        {"jettison", jettisonDue, 220, 220.01, true},    {"jettison", jettisonDue, 221.99, 222, false},
        {"jettison", jettisonDue, 220, 222, true},       {"jettison", jettisonDue, 210, 230, true},
        {"jettison", jettisonDue, 222, 232, false},      {"fuel sound", lowFuelSound, 51, 46, true},
        {"fuel sound", lowFuelSound, 46, 40, false},     {"fuel sound", lowFuelSound, 40, 60, false},
    };
    for (const WindowCase &c : cases)
        EXPECT_EQ(c.due(c.previous, c.current), c.expected) << c.rule << " from " << c.previous << " to " << c.current;
}

TEST(StageRules, IgnitionFollowsTheTimeSinceTheLauncherLetGo) {
    struct TimerCase {
        double timer, step;
        bool attached;
        double expected;
    };
    // 9.95 + 0.04 stays under the 10 s hold and is kept; 9.99 + 0.02 would pass it, so the step is
    // taken off again and 9.99 remains.
    const TimerCase timers[] = {
        {5.0, 0.1, true, 0.0}, {0.0, 0.1, false, 0.1}, {9.95, 0.04, false, 9.99}, {9.99, 0.02, false, 9.99}};
    for (const TimerCase &c : timers)
        EXPECT_NEAR(stepIgnitionTimer(c.timer, c.step, c.attached), c.expected, 1e-12) << c.timer << " + " << c.step;

    struct DueCase {
        double previous, timer;
        int meco;
        bool expected;
    };
    // The row from 10.0 to 10.0 is the held timer, which must not light the engine again. The last
    // row lies inside the window, but its cut-off status of 1 overrules that.
    const DueCase dues[] = {{0.99, 1.0, 0, false}, {1.0, 1.05, 0, true}, {2.9, 2.99, 0, true},
                            {2.99, 3.0, 0, false}, {0.0, 3.0, 0, true},  {0.0, 10.0, 0, true},
                            {10.0, 10.0, 0, false}, {3.0, 5.0, 0, false}, {0.0, 2.0, 1, false}};
    for (const DueCase &c : dues)
        EXPECT_EQ(ignitionDue(c.previous, c.timer, c.meco), c.expected)
            << c.previous << " to " << c.timer << ", " << c.meco;
}

TEST(StageRules, CutOffOnceBothApsidesAreAboveTheLimit) {
    struct Case {
        double pe, ap;
        int meco;
        bool expected;
    };
    // The comparison is strict: exactly 6.5e6 does not count, one metre more does. In the third
    // row only the second distance is too low, so a rule that looked at the periapsis alone would
    // fail here.
    const Case cases[] = {{6.5e6, 7e6, 0, false}, {6.5e6 + 1, 7e6, 0, true}, {7e6, 6.4e6, 0, false},
                          {7e6, 7e6, 1, false}};
    for (const Case &c : cases) EXPECT_EQ(cutoffDue(c.pe, c.ap, c.meco), c.expected) << c.pe << ", " << c.ap;
}

TEST(StageRules, ConfigurationsGiveMassAndAllowTheirChanges) {
    struct Case {
        int configuration;
        double mass;
        bool jettison, release;
    };
    // The fairings account for 1,600 kg and the spacecraft for a further 38,200 kg. Configuration
    // 7 is not in the enum: it gets the full stack's mass, but neither change is allowed.
    const Case cases[] = {{STACK_FULL, 51620, true, true},
                          {STACK_NO_FAIRINGS, 50020, false, true},
                          {STACK_RELEASED, 11820, false, false},
                          {7, 51620, false, false}};
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(emptyMassOf(c.configuration), c.mass) << c.configuration;
        EXPECT_EQ(mayJettisonFairings(c.configuration), c.jettison) << c.configuration;
        EXPECT_EQ(mayReleaseSpacecraft(c.configuration), c.release) << c.configuration;
    }
}

TEST(StageRules, BoilOffTakesItsHourlyAmountAndNeverEmptiesBelowZero) {
    struct Case {
        double rate, met, expected;
    };
    // The time limit is strict, so 4.0 s still returns the saved amount and 4.1 s the hourly one.
    // A saved 100000 is not below the capacity, so even at 10 s it is cut to 86430 instead of
    // being replaced by the hourly amount.
    const Case cases[] = {{0, 4.0, 0}, {0, 4.1, 5.35104}, {2.5, -60, 2.5}, {100000, 10, 86430},
                          {-3, 1, 0},  {12, 1, 12}};
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(boilOffAmount(c.rate, c.met), c.expected) << c.rate << " at " << c.met;
    EXPECT_DOUBLE_EQ(afterBoilOff(100.0, 5.0), 95.0);
    EXPECT_DOUBLE_EQ(afterBoilOff(3.0, 5.35104), 0.0) << "the tank is never taken below empty";
}

TEST(StageRules, StageBatteryEmptiesInThreeHoursOfShadowAndFillsInTwelveOfSun) {
    struct Case {
        double charge;
        bool sunlit;
        double expected;
    };
    const Case cases[] = {{100, true, 100}, {50, true, 50.023148}, {100, false, 99.9074075}, {0.05, false, 0},
                          {0, false, 0}};
    for (const Case &c : cases)
        EXPECT_NEAR(stageBatteryStep(c.charge, c.sunlit), c.expected, 1e-9) << c.charge << ", " << c.sunlit;

    // The drain per step is rounded down: 1080 x 0.0925925 is 99.9999, which leaves 0.0001 and
    // takes one more step. The limit of 5000 ends the loop should the charge stop falling.
    double charge = 100.0;
    int steps = 0;
    while (charge > 0.0 && steps < 5000) charge = stageBatteryStep(charge, false), ++steps;
    EXPECT_EQ(steps, 1080 + 1) << "10-s steps to empty: three hours";
    // Filling starts from the 0 left by the loop above. 4320 x 0.023148 is 99.99936, so the 4321st
    // step completes it.
    steps = 0;
    while (charge < 100.0 && steps < 10000) charge = stageBatteryStep(charge, true), ++steps;
    EXPECT_EQ(steps, 4320 + 1) << "10-s steps to full: twelve hours";
}

TEST(StageRules, SteeringLeadHoldsItsLastValueWithoutAnAnswer) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double ap, pe, period, expected;
    };
    // The second row gives 300 - 5400 = -5100. The expected 7 is the previous lead passed in
    // below: it returns for equal times, for infinity less infinity, which is not a number, and
    // for a NaN time, which fails both comparisons.
    const Case cases[] = {{100, 200, 5400, 100}, {300, 200, 5400, -5100}, {200, 200, 5400, 7},
                          {inf, 200, inf, 7},    {nan, 200, 5400, 7},     {300, 200, nan, 7}};
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(steeringLead(c.ap, c.pe, c.period, 7.0), c.expected) << c.ap;
}

// Every device has its animation and at most one key; the panel segments beyond the first of each wing
// have empty animations.
TEST(StageTables, DevicesAnimationsAndKeysHoldTogether) {
    // The table sizes are pinned here and below, so adding or removing a row means changing these
    // counts too.
    EXPECT_EQ(animationTable.animations.size(), 44u);
    std::set<std::string> keys;
    for (const auto &spec : deviceTable) {
        bool animated = false;
        for (const auto &a : animationTable.animations) animated = animated || a.target.device == spec.device;
        EXPECT_TRUE(animated) << (spec.key != nullptr ? spec.key : "(no key)");
        // A null key cannot be turned into a std::string, so devices without one are skipped;
        // insert then reports a key that occurs twice.
        if (spec.key != nullptr) {
            EXPECT_TRUE(keys.insert(spec.key).second) << spec.key;
        }
    }
    EXPECT_EQ(deviceTable.size(), 28u);
    // These are pointers to members, compared with those in the table, so no StageDevices object
    // is needed.
    for (auto member : {&StageDevices::solarPanelA2, &StageDevices::solarPanelB6}) {
        int components = 0;
        for (const auto &c : animationTable.components) components += c.animation.device == member ? 1 : 0;
        EXPECT_EQ(components, 0);
    }
}

}  // namespace
