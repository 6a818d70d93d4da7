// The long-range spacecraft coupled to launchers in the host: the named launcher's thrust mirrored into the
// dummy hover group through the launch phase, and the reference rocket typed into its input box, which gets
// two messages every pre-step when its interface has the generic message callback.
#include <memory>
#include <string>
#include <vector>

#include "addons/launcher/launcher.h"
#include "long_range_systems_fixture.h"

namespace {

using hostsim::LauncherStandIn;

// A vessel of the host whose interface is one generation older than the generic message callback; it
// records any message that would reach it anyway.
class OldRocket : public hostsim::HostVessel {
public:
    OldRocket(OBJHANDLE h, int flightModel) : HostVessel(h, flightModel) { version = 1; }
    int clbkGeneric(int msgid, int, void *) override {
        received.push_back(msgid);
        return 0;
    }
    std::vector<int> received;
};

const char *launcherScenario() {
    return "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\n"
           "BEGIN_FOCUS\n  Ship L1\nEND_FOCUS\n"
           "BEGIN_SHIPS\n"
           "L1:LauncherStandIn\n  STATUS Orbiting Earth\n  RPOS 6671000 0 -500\n  RVEL 0 7730 0\n"
           "  PRPLEVEL 0:1\n  THRUST 0:0.8 0.5:0.3\nEND\n"
           "END_SHIPS\n";
}

class LongRangeLauncher : public kestrin_test::LongRangeSystemsTest {
protected:
    void SetUp() override {
        LongRangeSystemsTest::SetUp();
        host().registerVesselClass("OldRocket", [](OBJHANDLE h, int flightModel) {
            return std::make_unique<OldRocket>(h, flightModel);
        });
        loadScenario(launcherScenario());
    }
    const LauncherStandIn &launcher(const std::string &name) {
        return vesselObject<LauncherStandIn>(host().vesselByName(name));
    }
    // Ctrl+R with the spacecraft in focus.
    void openReferenceRocketBox(OBJHANDLE h) {
        host().setFocus(h);
        EXPECT_EQ(host().pressKey(OAPI_KEY_R, {OAPI_KEY_LCONTROL}), 1);
    }
    bool hasHoverGroup(OBJHANDLE h) { return record(h).groups.count(THGROUP_HOVER) != 0; }
    // Types a name into the spacecraft's "Reference Rocket" box; whether the box took it.
    bool typeReference(OBJHANDLE h, const std::string &name) {
        openReferenceRocketBox(h);
        EXPECT_TRUE(host().inputBoxOpen());
        EXPECT_EQ(host().inputBoxTitle(), "Reference Rocket");
        EXPECT_TRUE(host().typeIntoInputBox(name));
        return !host().inputBoxOpen();
    }
};

// The mirror runs in the post-step on the advanced clock: below 599 s it copies the launcher's level,
// from 599 s to 600 s the group keeps its last level, above 600 s the group is gone.
TEST_F(LongRangeLauncher, MirrorsTheLaunchersThrustUntil599AndDropsTheGroupAfter600) {
    OBJHANDLE h = loadSpacecraft({kestrin_test::missionClockLine(598.0), "PRPLEVEL 0:1"});  // beside the launcher
    object(h).setLauncherName("L1");
    const struct {
        double met;
        bool group;
        double level;
    } frames[] = {
        {598.5, true, 0.8},   // the launcher at 0.8
        {599.0, true, 0.8},   // the launcher at 0.3 from now on, no longer copied
        {599.5, true, 0.8},
        {600.0, true, 0.8},   // exactly 600: neither made nor dropped
        {600.5, false, 0.0},
    };
    std::size_t thrusters = 0;
    for (const auto &f : frames) {
        host().step(0.5);
        EXPECT_DOUBLE_EQ(object(h).missionClock().missionElapsedTime, f.met);
        EXPECT_EQ(hasHoverGroup(h), f.group) << f.met;
        EXPECT_DOUBLE_EQ(host().groupLevel(h, THGROUP_HOVER), f.level) << f.met;
        if (thrusters == 0) thrusters = record(h).thrusters.size();
    }
    EXPECT_DOUBLE_EQ(host().groupLevel(host().vesselByName("L1"), THGROUP_MAIN), 0.3);
    EXPECT_EQ(record(h).thrusters.size(), thrusters) << "the dummy thruster itself is kept";
}

TEST_F(LongRangeLauncher, AVesselLoadedAfterTheLaunchPhaseMakesNoGroup) {
    OBJHANDLE h = loadSpacecraft({kestrin_test::missionClockLine(700.0)});
    object(h).setLauncherName("L1");
    for (int i = 0; i < 5; ++i) host().step(0.5);
    EXPECT_FALSE(hasHoverGroup(h));
}

TEST_F(LongRangeLauncher, NoLauncherOfThatNameOrOneWithoutMainEngineMirrorsNothing) {
    OBJHANDLE h = createSpacecraft();
    object(h).setLauncherName("Nobody");
    host().step(0.5);
    ASSERT_TRUE(hasHoverGroup(h));
    EXPECT_DOUBLE_EQ(host().groupLevel(h, THGROUP_HOVER), 0.0);

    hostsim::Placement place;
    ASSERT_NE(host().createVessel("Engineless", "OldRocket", place), nullptr);
    object(h).setLauncherName("Engineless");
    host().step(0.5);
    EXPECT_DOUBLE_EQ(host().groupLevel(h, THGROUP_HOVER), 0.0);
}

TEST_F(LongRangeLauncher, ReferenceRocketGetsTwoMessagesEveryPreStep) {
    OBJHANDLE h = createSpacecraft();
    EXPECT_TRUE(typeReference(h, "L1"));
    EXPECT_STREQ(object(h).referenceRocketNameText(), "L1");
    for (int i = 0; i < 3; ++i) host().step(0.1);
    const auto &calls = launcher("L1").genericCalls();
    ASSERT_EQ(calls.size(), 6u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].msgid, 2015);
        EXPECT_EQ(calls[i].prm, static_cast<int>(i % 2) + 1);
        EXPECT_EQ(calls[i].context, nullptr);
    }
}

TEST_F(LongRangeLauncher, AnOlderInterfaceGetsNoMessage) {
    OBJHANDLE h = createSpacecraft();
    hostsim::Placement place;
    OBJHANDLE old = host().createVessel("Old", "OldRocket", place);
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(typeReference(h, "Old"));
    for (int i = 0; i < 3; ++i) host().step(0.1);
    EXPECT_TRUE(vesselObject<OldRocket>(old).received.empty());
}

// An unknown name is refused but kept: the messages start once a vessel of that name exists.
TEST_F(LongRangeLauncher, UnknownNameIsKeptUntilSuchAVesselAppears) {
    OBJHANDLE h = createSpacecraft();
    EXPECT_FALSE(typeReference(h, "L2"));
    EXPECT_STREQ(object(h).referenceRocketNameText(), "L2");
    host().step(0.1);
    hostsim::Placement place;
    ASSERT_NE(host().createVessel("L2", LauncherStandIn::className(), place), nullptr);
    host().step(0.1);
    EXPECT_EQ(launcher("L2").genericCalls().size(), 2u);
}

TEST_F(LongRangeLauncher, LongNameIsCutToTheBufferAndMatchesNothing) {
    OBJHANDLE h = createSpacecraft();
    const std::string longName(200, 'R');
    EXPECT_FALSE(typeReference(h, longName));
    EXPECT_EQ(std::string(object(h).referenceRocketNameText()), longName.substr(0, 127));
    host().step(0.1);
}

// The box outlives the vessel that opened it while its module stays loaded (another vessel of the class):
// the answer finds no vessel and writes nowhere. With the class's last vessel the module is unloaded, and
// the box goes with it: nothing is left to call into the unloaded library.
TEST_F(LongRangeLauncher, AnswerAfterTheVesselWasDeletedIsHarmless) {
    OBJHANDLE other = createSpacecraft("K2");
    for (const bool moduleStays : {true, false}) {
        if (!moduleStays) {
            ASSERT_TRUE(oapiDeleteVessel(other));
        }
        OBJHANDLE h = createSpacecraft();
        openReferenceRocketBox(h);
        ASSERT_TRUE(oapiDeleteVessel(h));
        host().step(0.1);
        ASSERT_EQ(host().vessel(h), nullptr);
        EXPECT_EQ(host().module("kestrinLR") != nullptr, moduleStays);
        EXPECT_EQ(host().typeIntoInputBox("L1"), moduleStays);
        EXPECT_FALSE(host().inputBoxOpen());
        host().step(0.1);
        EXPECT_TRUE(launcher("L1").genericCalls().empty());
    }
}

}  // namespace
