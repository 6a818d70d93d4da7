// The pre-step's rules without the host: propellant sound and lamp, battery warnings and the replacement
// rule, the periapsis corridor, the needles below 95 km, and when the launcher mirror acts.
#include "core/common/flight_indicators.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "core/common/launcher_coupling.h"

namespace {

using core::CorridorResult;
using core::LampChange;

// The long-range build's propellant values.
const core::FuelLimits longRangeFuel{
    .soundLow = 47.0, .soundHigh = 50.0, .lampOn = 960.0, .lampOff = 962.0, .gaugeScale = 5.263153e-05};

// Both ends of the band count, so 47.0 and 50.0 sound while 46.9 and 50.1 do not. An empty tank is
// silent too, because 0.0 lies below the band.
TEST(FlightIndicators, PropellantSoundBand) {
    EXPECT_FALSE(core::propellantSoundDue(longRangeFuel, std::nullopt)) << "nothing read before the first step";
    for (double m : {47.0, 48.5, 50.0}) EXPECT_TRUE(core::propellantSoundDue(longRangeFuel, m)) << m;
    for (double m : {0.0, 46.9, 50.1, 960.0}) EXPECT_FALSE(core::propellantSoundDue(longRangeFuel, m)) << m;
}

// The lamp goes on at 960 or less and off only above 962. Between them the answer is Keep, so a
// reading that wavers around one limit does not make the lamp flicker: 960.5 leaves it as it was,
// whether lit or dark.
TEST(FlightIndicators, FuelLampHysteresis) {
    const struct {
        double fuel;
        LampChange change;
    } cases[] = {{0, LampChange::On},     {960, LampChange::On},     {960.5, LampChange::Keep},
                 {962, LampChange::Keep}, {962.1, LampChange::Off}, {19200, LampChange::Off}};
    for (const auto &c : cases) EXPECT_EQ(core::fuelLowLampChange(longRangeFuel, c.fuel), c.change) << c.fuel;
}

// An empty altitude means none has been read yet. power_test.cpp has a different struct of this
// name; the anonymous namespaces keep the two apart.
struct BatteryCase {
    const char *what;
    double charge;
    int internalPower;
    bool stage;
    std::optional<double> altitude;
    bool lamp, sound, replace;
};

TEST(FlightIndicators, BatteryLampSoundAndReplacement) {
    // The lamp needs a charge below 5, so exactly 5.0 stays dark. The sound is off at 4.9 and on
    // at 1.4. Replacement needs four things at once: a charge below 1, internal power, no stage
    // and a known altitude above 1000 m. The rows after "empty, free, high" each break one of the
    // last three, so a failure points at a single condition.
    const BatteryCase cases[] = {
        {"healthy", 50, 1, false, 2000.0, false, false, false},
        {"exactly 5", 5.0, 1, false, 2000.0, false, false, false},
        {"low", 4.9, 1, false, 2000.0, true, false, false},
        {"very low", 1.4, 1, false, 2000.0, true, true, false},
        {"exactly 1", 1.0, 1, false, 2000.0, true, true, false},
        {"empty, free, high", 0.5, 1, false, 2000.0, true, true, true},
        {"stage still there", 0.5, 1, true, 2000.0, true, true, false},
        {"external power", 0.5, 0, false, 2000.0, true, true, false},
        {"exactly 1000 m", 0.5, 1, false, 1000.0, true, true, false},
        {"no altitude read yet", 0.5, 1, false, std::nullopt, true, true, false},
    };
    for (const BatteryCase &c : cases) {
        const core::BatteryWarnings w = core::batteryWarnings(c.charge, c.internalPower, c.stage, c.altitude);
        EXPECT_EQ(w.lamp, c.lamp) << c.what;
        EXPECT_EQ(w.sound, c.sound) << c.what;
        EXPECT_EQ(w.replace, c.replace) << c.what;
    }
}

struct CorridorCase {
    int s1, s2, s3;
    double periapsis;
    CorridorResult result;
};

TEST(FlightIndicators, PeriapsisCorridor) {
    // Each selected pattern has its own limits. For 1, 0, 0 they are 6293000 and 6463000, and a
    // periapsis exactly on either one gives NoChange, neither Inside nor a warning. With all three
    // at 0 the result is Inside at any height tried, and a pattern that selects no corridor gives
    // NoChange.
    const CorridorCase cases[] = {
        {1, 0, 0, 6292999, CorridorResult::Low},      {1, 0, 0, 6293000, CorridorResult::NoChange},
        {1, 0, 0, 6300000, CorridorResult::Inside},   {1, 0, 0, 6463000, CorridorResult::NoChange},
        {1, 0, 0, 6463001, CorridorResult::High},     {1, 1, 0, 6410000, CorridorResult::Low},
        {1, 1, 0, 6415000, CorridorResult::Inside},   {1, 1, 0, 6422000, CorridorResult::High},
        {1, 1, 1, 6413000, CorridorResult::Low},      {1, 1, 1, 6416000, CorridorResult::Inside},
        {1, 1, 1, 6420000, CorridorResult::High},     {0, 0, 0, 1, CorridorResult::Inside},
        {0, 0, 0, 1e9, CorridorResult::Inside},       {1, 0, 1, 1, CorridorResult::NoChange},
        {0, 1, 0, 1e9, CorridorResult::NoChange},     {3, 0, 0, 1, CorridorResult::NoChange},  // still moving
    };
    for (const CorridorCase &c : cases) {
        EXPECT_EQ(core::corridorCheck(c.s1, c.s2, c.s3, c.periapsis), c.result)
            << c.s1 << c.s2 << c.s3 << " at " << c.periapsis;
        // The vessel reads the periapsis only for a selected corridor: elsewhere it must decide nothing.
        const bool selected = core::corridorSelected(c.s1, c.s2, c.s3);
        // Folds the three values into one decimal number, so 1, 1, 0 becomes 110. The value 3
        // gives 300 and cannot be mistaken for a selected pattern.
        const int pattern = c.s1 * 100 + c.s2 * 10 + c.s3;
        EXPECT_EQ(selected, pattern == 100 || pattern == 110 || pattern == 111) << pattern;
        if (!selected) {
            // 0.0 and 1e12 lie below and above the limits tried above, so equal answers show that
            // the periapsis has no say here.
            EXPECT_EQ(core::corridorCheck(c.s1, c.s2, c.s3, 0.0), core::corridorCheck(c.s1, c.s2, c.s3, 1e12))
                << pattern;
        }
    }
}

TEST(FlightIndicators, AirDataNeedlesOnlyBelow95Km) {
    // One metre below the limit the needles still follow the air data; at exactly 95000 m they no
    // longer do. The states run backwards, with 1 for a zero reading: Mach 3 gives 1 - 3.0 *
    // 0.0333333, about 0.9.
    const core::FlightNeedles low = core::flightNeedles(core::spacecraftNeedleScales, 3.0, 20000.0, 94999.0);
    EXPECT_DOUBLE_EQ(low.mach, 1 - 3.0 * 0.0333333);
    // This has to be an ASSERT, since the lines below dereference both optionals, which is
    // undefined when they are empty.
    ASSERT_TRUE(low.dynPressure1 && low.dynPressure2);
    EXPECT_DOUBLE_EQ(*low.dynPressure1, 1 - 20000 * 5.185185185185e-06);
    EXPECT_DOUBLE_EQ(*low.dynPressure2, 1 - 20000 * 3.33e-06);

    const core::FlightNeedles high = core::flightNeedles(core::spacecraftNeedleScales, 3.0, 20000.0, 95000.0);
    // The Mach needle is sent to its zero reading, while the pressure values are left empty, so
    // the caller has nothing to set.
    EXPECT_DOUBLE_EQ(high.mach, 1.0);
    EXPECT_FALSE(high.dynPressure1 || high.dynPressure2) << "the pressure needles keep their last states";

    // With this scale 19000 of fuel brings the state to almost 0, and an empty tank would give 1.
    EXPECT_DOUBLE_EQ(core::fuelGaugeState(longRangeFuel, 19000), 1 - 19000 * 5.263153e-05);
    EXPECT_DOUBLE_EQ(core::cabinPressureGaugeState(7.9), 1 - 7.9 * 0.10139);
    EXPECT_DOUBLE_EQ(core::aoaDialState(0.0), 180 * 0.00277);
}

struct MirrorCase {
    bool active;
    double met;
    core::MirrorRemoval removal;
    bool create, remove, copy;
};

// With AfterLaunchPhase the level is copied until just before 599, nothing happens from 599 to
// 600, and the group is deleted only past 600. With AtLaunchPhaseEnd it is deleted at 600 itself.
// An inactive group is never deleted, and at -78 one plan both creates the group and copies the
// level.
TEST(LauncherCoupling, MirrorGroupLivesThroughTheLaunchPhase) {
    constexpr core::MirrorRemoval after = core::MirrorRemoval::AfterLaunchPhase;
    constexpr core::MirrorRemoval atEnd = core::MirrorRemoval::AtLaunchPhaseEnd;
    const MirrorCase cases[] = {
        {false, -78, after, true, false, true},   {true, 598.9, after, false, false, true},
        {true, 599, after, false, false, false},  {true, 600, after, false, false, false},
        {false, 600, after, false, false, false}, {true, 600.01, after, false, true, false},
        {false, 700, after, false, false, false},
        // The upper stage drops the group at 600 s itself.
        {true, 599.99, atEnd, false, false, false}, {true, 600, atEnd, false, true, false},
        {false, 600, atEnd, false, false, false},
    };
    for (const MirrorCase &c : cases) {
        const core::MirrorPlan p = core::mirrorPlan(c.active, c.met, c.removal);
        EXPECT_EQ(p.createGroup, c.create) << c.active << " at " << c.met;
        EXPECT_EQ(p.deleteGroup, c.remove) << c.active << " at " << c.met;
        EXPECT_EQ(p.copyLevel, c.copy) << c.active << " at " << c.met;
    }
}

TEST(LauncherCoupling, NamesAreCopiedWithABound) {
    char name[128];
    // The source is longer than the buffer, so the copy must stop at 127 characters to leave room
    // for the terminator, without which strlen would run past the array.
    const std::string longName(300, 'x');
    core::copyVesselName(name, sizeof name, longName.c_str());
    EXPECT_EQ(std::strlen(name), 127u);
    // The buffer still holds the long name, so a null source has to clear it and not merely be
    // skipped.
    core::copyVesselName(name, sizeof name, nullptr);
    EXPECT_STREQ(name, "");
    // If the name were used as a printf format, %s would read an argument that was never passed.
    core::copyVesselName(name, sizeof name, "Rocket %s%n");
    EXPECT_STREQ(name, "Rocket %s%n") << "a name is text, never a format";
}

}  // namespace
