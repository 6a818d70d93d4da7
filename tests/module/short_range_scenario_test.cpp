// Scenario state of the short-range spacecraft in the host: a spacecraft in an interesting state saved,
// loaded and saved again, and its own order of the battery, launcher and oxygen-period entries.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "addons/crew/crew_addon.h"
#include "short_range_fixture.h"

namespace {

using kestrin_test::keyOf;
using kestrin_test::vesselBlock;

class ShortRangeScenario : public kestrin_test::ShortRangeTest {
protected:
    // The base set-up comes first because the add-on is installed into the host it provides.
    void SetUp() override {
        ShortRangeTest::SetUp();
        hostsim::crew::installCrewAddon(host());
    }
    // Replaces the host in mid-test, so the second load can't lean on anything left in the first.
    // The crew add-on has to be installed again, as in SetUp, before a scenario is loaded.
    void restartHost() {
        startHost();
        hostsim::crew::installCrewAddon(host());
    }
};

// The clock starts at 2000 and the oxygen period at 1500, so the period is already 500 s old on
// loading.
const std::vector<std::string> interestingState = {
    "UMMUCREW Com-Mission_Lead-41-60-80", "UMMUCREW Pil-Second_Seat-35-70-72", "PRPLEVEL 0:0.500000",
    "stonoff 1", "ASTRONAUT_INT 1", "SPACESUIT_COM 1", "MS4_ABOARD 0", "INTERNAL_OXYGEN 1", "O2TIME_VAR 1500",
    "batterycharge 63.25", "LAUNCHER_NAME Light_Lifter", "OXY_VAR 2.5", "O2RTIME 2000", "KR 1",
    "DOCKINGHATCH 2 0.8123", "SR_spa1 3 0.4321", "RCSboost_50 1 1.0000", "positionlight 1 1.0000",
    "OTHER_ADDON 7 seven"};

TEST_F(ShortRangeScenario, InterestingStateSavedLoadedAndSavedAgainIsIdentical) {
    loadShortRange(interestingState);
    host().runUntil(1.0, 0.1);
    const std::string first = host().scenarioText();

    restartHost();
    loadScenario(first);
    // Compared before any step: running the host would advance the clock and change the text.
    EXPECT_EQ(host().scenarioText(), first);

    const core::CrewedVessel &k = object(host().vesselByName("S1"));
    EXPECT_NEAR(k.missionClock().missionElapsedTime, 2001.0, 1e-6);
    EXPECT_STREQ(k.launcherNameText(), "Light_Lifter");
    EXPECT_EQ(k.crew().GetCrewCount(), 2);
    EXPECT_DOUBLE_EQ(record(host().vesselByName("S1")).propellantMass(), 0.5 * 5350);
    // The two roster weights alone, 80 + 72 = 152, as the scenario gives no hull mass.
    EXPECT_DOUBLE_EQ(record(host().vesselByName("S1")).emptyMass, 80 + 72) << "the roster on the host's default";
    // The supply is counted from the small capacity.
    ASSERT_TRUE(k.oxygenSupply().remaining.has_value());
    // One second of running takes the clock to 2001, so two crew have breathed for 2001 - 1500 =
    // 501 s, on top of the 2.5 units already counted off.
    EXPECT_NEAR(*k.oxygenSupply().remaining, 81.0 - 2.5 - 2 * 501.0 * core::oxygenUsePerCrewSecond, 1e-6);
}

TEST_F(ShortRangeScenario, OxygenPeriodIsSavedAfterTheLauncherName) {
    loadShortRange({"LAUNCHER_NAME L1"});
    std::vector<std::string> keys;
    for (const std::string &line : vesselBlock(host().scenarioText(), "S1")) keys.push_back(keyOf(line));
    const auto at = [&](const char *key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    // The + 1 keeps OXY_VAR itself in the slice. As the whole run is compared, an extra entry
    // between these five fails the test just as a wrong order does.
    const std::vector<std::string> sequence(keys.begin() + at("INTERNAL_OXYGEN"), keys.begin() + at("OXY_VAR") + 1);
    EXPECT_EQ(sequence, (std::vector<std::string>{"INTERNAL_OXYGEN", "batterycharge", "LAUNCHER_NAME", "O2TIME_VAR",
                                                  "OXY_VAR"}));
}

}  // namespace
