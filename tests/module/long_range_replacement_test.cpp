// The long-range spacecraft replaced by its hulk in the host: an empty battery once the upper stage is gone,
// exhausted oxygen, the hulk's place, motion and focus, and one replacement however many requests.
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "addons/crew/crew_addon.h"
#include "long_range_systems_fixture.h"

namespace {

class LongRangeReplacement : public kestrin_test::LongRangeSystemsTest {
protected:
    std::vector<OBJHANDLE> vesselsOfClass(const std::string &className) {
        std::vector<OBJHANDLE> found;
        for (OBJHANDLE v : host().vessels())
            if (host().vessel(v) != nullptr && host().vessel(v)->className == className) found.push_back(v);
        return found;
    }
    std::vector<OBJHANDLE> hulks() { return vesselsOfClass("kestrinLRUV"); }
};

TEST_F(LongRangeReplacement, EmptyBatteryWithoutTheStageGivesAHulkInItsPlaceWithTheFocus) {
    loadScenario(kestrin_test::stageScenario());
    writeFile("KestrinLRjett.cfg", "BATTERYCHARGE = 0.5\n");
    OBJHANDLE h = createSpacecraft();
    ASSERT_DOUBLE_EQ(state(h).batteryCharge, 0.5) << "handed over by the stage";
    for (int i = 0; i < 10; ++i) host().step(0.1);
    EXPECT_TRUE(hulks().empty()) << "the stage still carries it";

    ASSERT_TRUE(oapiDeleteVessel(host().vesselByName("ZUK7")));
    VECTOR3 pos{}, vel{};
    MATRIX3 rot{};
    const double dt = 0.01;
    for (int i = 0; i < 5 && hulks().empty(); ++i) {
        pos = record(h).pos;
        vel = record(h).vel;
        rot = record(h).rot;
        host().step(dt);
    }
    ASSERT_EQ(hulks().size(), 1u);
    OBJHANDLE hulk = hulks().front();
    EXPECT_EQ(host().vessel(hulk)->name, "KestrinLR");
    EXPECT_EQ(host().vesselByName("K1"), nullptr) << "the spacecraft removed itself";
    EXPECT_EQ(host().focus(), hulk);

    // Placed two metres ahead along the spacecraft's nose as it stood in the pre-step that made the hulk, with
    // its velocity and attitude; made in a pre-step, it moved in that frame's state update (gravity only).
    const hostsim::Vessel &v = record(hulk);
    const VECTOR3 placed = pos + mul(rot, _V(0, 0, 2));
    const VECTOR3 gravity = placed * (-hostsim::EARTH_MU / std::pow(length(placed), 3));
    const VECTOR3 movedVel = vel + gravity * dt;
    const VECTOR3 ahead = tmul(rot, v.pos - movedVel * dt - pos);
    EXPECT_NEAR(ahead.x, 0.0, 1e-6);
    EXPECT_NEAR(ahead.y, 0.0, 1e-6);
    EXPECT_NEAR(ahead.z, 2.0, 1e-6);
    EXPECT_NEAR(length(v.vel - movedVel), 0.0, 1e-6);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(v.rot.data[i], rot.data[i], 1e-9) << "attitude element " << i;

    for (int i = 0; i < 20; ++i) host().step(0.1);
    EXPECT_EQ(hulks().size(), 1u);
    EXPECT_TRUE(vesselsOfClass("kestrinLR").empty());
}

// The hulk takes the focus only from a spacecraft that had it.
TEST_F(LongRangeReplacement, HulkOfASpacecraftOutOfFocusLeavesTheFocusAlone) {
    host().registerVesselClass("Plain", [](OBJHANDLE v, int flightModel) {
        return std::make_unique<hostsim::HostVessel>(v, flightModel);
    });
    OBJHANDLE h = loadSpacecraft({"batterycharge 0.5"});
    ASSERT_EQ(state(h).batteryCharge, 0.5);
    OBJHANDLE other = createSpacecraft("Other", "Plain");
    host().setFocus(other);
    for (int i = 0; i < 3; ++i) host().step(0.1);
    ASSERT_EQ(hulks().size(), 1u);
    EXPECT_EQ(host().focus(), other);
}

// The altitude the rule needs is read at the end of a pre-step; a fresh vessel has none in its first step.
TEST_F(LongRangeReplacement, BatteryRuleWaitsForItsFirstAltitudeReading) {
    OBJHANDLE h = loadSpacecraft({"batterycharge 0.5"});
    host().step(0.1);
    EXPECT_TRUE(hulks().empty());
    EXPECT_FALSE(object(h).hulkRequested());
    host().step(0.1);
    EXPECT_EQ(hulks().size(), 1u);
}

// External power (its source mode 1: always) switched on at its area.
TEST_F(LongRangeReplacement, LowAltitudeOrExternalPowerKeepTheSpacecraft) {
    OBJHANDLE h =
        loadSpacecraft({kestrin_test::missionClockLine(700), "batterycharge 0.5", "EXTPWRSRC_MODE 1"});
    host().overrideQuery(h, hostsim::Query::Altitude, 1000.0);
    for (int i = 0; i < 3; ++i) host().step(0.1);
    EXPECT_TRUE(hulks().empty()) << "not above 1000 m";
    host().clearQuery(h, hostsim::Query::Altitude);
    ASSERT_TRUE(host().loadVC(h, 0));
    ASSERT_TRUE(host().clickArea(h, 1289, PANEL_MOUSE_LBDOWN));
    ASSERT_EQ(state(h).internalPower, 0);
    for (int i = 0; i < 3; ++i) host().step(0.1);
    EXPECT_TRUE(hulks().empty()) << "on external power";
}

TEST_F(LongRangeReplacement, ExhaustedOxygenReplacesTheSpacecraft) {
    OBJHANDLE h = loadSpacecraft({"OXY_VAR 971.6"});  // no crew aboard: 0.4 left
    ASSERT_EQ(object(h).oxygenSupply().offset, 971.6);
    host().step(0.1);
    ASSERT_EQ(hulks().size(), 1u);
    EXPECT_EQ(host().focus(), hulks().front());
}

// The host cannot make the hulk (its class has no callback interface here): the spacecraft flies on with the
// focus and does not ask again.
class UnusableHulk : public hostsim::HostVessel {
public:
    UnusableHulk(OBJHANDLE h, int flightModel) : HostVessel(h, flightModel) { version = 0; }
};

TEST_F(LongRangeReplacement, HulkTheHostCannotMakeLeavesTheSpacecraftInPlace) {
    failOnMisuse = false;
    host().registerVesselClass("kestrinLRUV", [](OBJHANDLE h, int flightModel) {
        return std::make_unique<UnusableHulk>(h, flightModel);
    });
    OBJHANDLE h = loadSpacecraft({"batterycharge 0.5", "OXY_VAR 971.6"});
    host().setFocus(h);
    for (int i = 0; i < 10; ++i) host().step(0.1);
    ASSERT_NE(host().vessel(h), nullptr) << "not deleted";
    EXPECT_TRUE(object(h).hulkRequested());
    EXPECT_EQ(host().focus(), h);
    EXPECT_TRUE(hulks().empty());
    int attempts = 0;
    for (const std::string &m : host().misuse()) attempts += m.find("kestrinLRUV") != std::string::npos;
    EXPECT_EQ(attempts, 1) << "one attempt however many requests";
}

// Battery and oxygen ask for the hulk in the same step: one hulk. The battery rule waits for the first step's
// altitude; the crew of six breathe the oxygen below its exhausted level half way through the second step.
TEST_F(LongRangeReplacement, TwoRequestsInOneStepMakeOneHulk) {
    hostsim::crew::installCrewAddon(host());
    constexpr double frame = 0.1, crewUse = 6 * core::oxygenUsePerCrewSecond;
    std::ostringstream used;
    used << std::setprecision(17) << "OXY_VAR " << 972.0 - core::oxygenExhaustedLevel - crewUse * 1.5 * frame;
    std::vector<std::string> lines = fullCrewLines();
    lines.insert(lines.end(),
                 {kestrin_test::missionClockLine(700), "O2TIME_VAR 700", used.str(), "batterycharge 0.5"});
    OBJHANDLE h = loadSpacecraft(lines);
    ASSERT_EQ(object(h).crew().GetCrewCount(), 6);
    host().step(frame);
    ASSERT_TRUE(hulks().empty());
    ASSERT_GT(object(h).oxygenSupply().remaining.value_or(0.0), core::oxygenExhaustedLevel);
    host().step(frame);
    EXPECT_EQ(hulks().size(), 1u);
    for (int i = 0; i < 5; ++i) host().step(0.1);
    EXPECT_EQ(hulks().size(), 1u);
}

}  // namespace
