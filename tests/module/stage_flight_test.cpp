// The upper stage's frame in the host: the refill in a new flight's first seconds, the engine lit once the
// launcher lets the stage go, the launcher mirror's end, the hourly boil-off, the batteries after the
// release and the last-resort release.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "stage_fixture.h"

namespace {

using kestrin_test::StageTest;

// A vessel of the host with a point that carries a child, as a launcher's module makes it.
class Carrier : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkSetClassCaps(FILEHANDLE) override {
        SetSize(20);
        SetEmptyMass(100000);
        point = CreateAttachment(false, _V(0, 0, 20), _V(0, 0, 1), _V(0, 1, 0), "ST");
    }
    ATTACHMENTHANDLE point = nullptr;
};

class StageFlight : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        host().registerVesselClass("Carrier", [](OBJHANDLE h, int flightModel) {
            return std::make_unique<Carrier>(h, flightModel);
        });
    }
    double tankMass(OBJHANDLE h) { return record(h).propellantMass(); }
};

TEST_F(StageFlight, NewFlightIsRefilledInItsFirstSecondsASavedOneIsNot) {
    struct Case {
        const char *fuelClock;
        double expected;
    };
    // The first post-step's boil-off comes before the refill.
    const Case cases[] = {{"", 86430.0}, {"FUELRTIMER 100.0000", 43215.0 - 5.35104}};
    for (const Case &c : cases) {
        startHost();
        writeStackFiles();
        // Past the steering minutes, so no attitude thruster draws on the tank.
        OBJHANDLE h = load({c.fuelClock, "PRPLEVEL 0:0.500000", "MECO_status 1", "BoilOffFuel 0.0000",
                            "O2RTIME 600.0000"});
        host().runUntil(4.0, 0.1);
        EXPECT_NEAR(tankMass(h), c.expected, 1e-6) << c.fuelClock;
    }
}

// Held by the launcher the engine stays dark; it is lit 1 to 3 s after the launcher lets go, or after the
// point it hung by is gone.
TEST_F(StageFlight, EngineIsLitOnceTheLauncherLetsGo) {
    enum class Free { Detached, PointDeleted };
    for (Free how : {Free::Detached, Free::PointDeleted}) {
        startHost();
        writeStackFiles();
        host().registerVesselClass("Carrier", [](OBJHANDLE h, int flightModel) {
            return std::make_unique<Carrier>(h, flightModel);
        });
        OBJHANDLE h = load({"O2RTIME 150.0000", "FUELRTIMER 150.0000", "PRPLEVEL 0:1"});
        host().overrideQuery(h, hostsim::Query::PeDist, 6.4e6);  // short of orbit: no cut-off
        hostsim::Placement below;
        below.pos = record(h).pos - _V(0, 0, 20);
        below.vel = record(h).vel;
        OBJHANDLE carrierHandle = host().createVessel("Launcher", "Carrier", below);
        VESSEL *stageIface = host().vesselInterface(h);
        ATTACHMENTHANDLE hang = stageIface->CreateAttachment(true, _V(0, 0, -8), _V(0, 0, -1), _V(0, 1, 0), "ST");
        Carrier &carrier = vesselObject<Carrier>(carrierHandle);
        ASSERT_TRUE(carrier.AttachChild(h, carrier.point, hang));

        host().runUntil(5.0, 0.1);
        EXPECT_EQ(host().groupLevel(h, THGROUP_MAIN), 0.0);
        EXPECT_EQ(stage(h).state().ignitionTimer, 0.0);
        if (how == Free::Detached) carrier.DetachChild(carrier.point, 0.0);
        else stageIface->DelAttachment(hang);
        host().runUntil(5.5, 0.1);
        EXPECT_EQ(host().groupLevel(h, THGROUP_MAIN), 0.0) << "not before a second has passed";
        host().runUntil(7.5, 0.1);
        EXPECT_EQ(host().groupLevel(h, THGROUP_MAIN), 1.0);
    }
}

// Both apsides beyond 6.5e6 m from the Earth's centre: the engine is cut off for good and the stack stops
// turning; a periapsis of exactly 6.5e6 m is not yet orbit.
TEST_F(StageFlight, EngineIsCutOffOnceInOrbit) {
    struct Case {
        const char *name;
        double periapsis;  // 0: the orbit's own (300 km)
        int meco;
        double mainLevel;
        bool killRotation;
    };
    const Case cases[] = {{"in orbit", 0.0, 1, 0.0, true}, {"periapsis at the limit", 6.5e6, 0, 1.0, false}};
    for (const Case &c : cases) {
        startHost();
        writeStackFiles();
        OBJHANDLE h = load({"MECO_status 0", "O2RTIME 560.0000", "FUELRTIMER 560.0000", "PRPLEVEL 0:1"});
        if (c.periapsis > 0) host().overrideQuery(h, hostsim::Query::PeDist, c.periapsis);
        // Turning, so the host's kill rotation is still at work after a step.
        host().setAngularVel(h, _V(0.1, 0, 0));
        host().step(0.1);
        EXPECT_EQ(host().vesselInterface(h)->GetNavmodeState(NAVMODE_KILLROT), c.killRotation) << c.name;
        host().runUntil(3.0, 0.1);
        EXPECT_EQ(stage(h).state().mecoStatus, c.meco) << c.name;
        EXPECT_EQ(host().groupLevel(h, THGROUP_MAIN), c.mainLevel) << c.name;
    }
}

// The free stage steers with its attitude thrusters in rotation mode until 550 s of mission time.
TEST_F(StageFlight, FreeStageSteersDuringItsFirstMinutes) {
    struct Case {
        const char *met;
        int attitudeMode;
    };
    for (const Case &c : {Case{"O2RTIME 300.0000", RCS_ROT}, Case{"O2RTIME 560.0000", RCS_NONE}}) {
        startHost();
        writeStackFiles();
        OBJHANDLE h = load({c.met, "FUELRTIMER 300.0000", "MECO_status 1", "RCSMODE 0"});
        host().runUntil(2.0, 0.1);
        EXPECT_EQ(host().vesselInterface(h)->GetAttitudeMode(), c.attitudeMode) << c.met;
    }
}

// Frame by frame the needles follow the propellant and the air data, and the reaction control is switched off
// below 30 km, on the altitude of that frame.
TEST_F(StageFlight, NeedlesFollowEachFrame) {
    struct Frame {
        double altitude, mach, propellant;
        int modeBefore;
        double machNeedle;
        int modeAfter;
    };
    const double climbing = 1 - 2.0 * 0.0333333;
    const Frame frames[] = {
        {50000, 2.0, 60000, RCS_ROT, climbing, RCS_ROT},
        {100000, 2.0, 60000, RCS_ROT, 1.0, RCS_ROT},
        {100000, 2.0, 50000, RCS_ROT, 1.0, RCS_ROT},
        {50000, 2.0, 60000, RCS_ROT, climbing, RCS_ROT},
        {20000, 3.0, 60000, RCS_ROT, 1 - 3.0 * 0.0333333, RCS_NONE},
        {31000, 3.0, 60000, RCS_ROT, 1 - 3.0 * 0.0333333, RCS_ROT},
    };
    OBJHANDLE h = load({"O2RTIME 600.0000", "FUELRTIMER 600.0000", "MECO_status 1"});
    VESSEL *v = host().vesselInterface(h);
    const upperstage::StageGauges &g = stage(h).gaugeAnimations();
    for (const Frame &f : frames) {
        host().overrideQuery(h, hostsim::Query::Altitude, f.altitude);
        host().overrideQuery(h, hostsim::Query::Mach, f.mach);
        v->SetPropellantMass(stage(h).tank(), f.propellant);
        v->SetAttitudeMode(f.modeBefore);
        host().step(0.1);
        EXPECT_EQ(host().animationState(h, g.machGauge), f.machNeedle) << f.altitude;
        EXPECT_NEAR(host().animationState(h, g.fuelGauge), 1 - f.propellant * 1.157005669e-05, 1e-12)
            << f.propellant;
        EXPECT_EQ(v->GetAttitudeMode(), f.modeAfter) << f.altitude;
    }
}

TEST_F(StageFlight, LauncherMirrorIsDroppedAtTheEndOfTheLaunchPhase) {
    OBJHANDLE h = load({"O2RTIME 599.0000", "FUELRTIMER 599.0000", "MECO_status 1", "LAUNCHER_NAME Nobody"});
    host().runUntil(0.5, 0.1);
    EXPECT_EQ(record(h).groups.count(THGROUP_HOVER), 1u);
    host().runUntil(1.1, 0.1);
    EXPECT_EQ(record(h).groups.count(THGROUP_HOVER), 0u);
}

// The first post-step takes the saved amount (or the hourly one past 4 s of mission time), then one an hour;
// a nearly empty tank ends empty, not below.
TEST_F(StageFlight, BoilOffTakesItsAmountEveryHour) {
    struct Case {
        std::vector<std::string> lines;
        double afterFirst, hourly;
    };
    const Case cases[] = {
        {{"O2RTIME -60.0000", "BoilOffFuel 2.5000", "PRPLEVEL 0:1.000000"}, 86430.0 - 2.5, 5.35104},
        {{"O2RTIME 100.0000", "PRPLEVEL 0:1.000000"}, 86430.0 - 5.35104, 5.35104},
        {{"O2RTIME 100.0000", "PRPLEVEL 0:0.000030"}, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        startHost();
        writeStackFiles();
        std::vector<std::string> lines = c.lines;
        lines.insert(lines.end(), {"FUELRTIMER 100.0000", "MECO_status 1"});
        OBJHANDLE h = load(lines);
        host().step(1.0);
        EXPECT_NEAR(tankMass(h), c.afterFirst, 1e-6) << c.lines[0];
        // By the hour long past the steering minutes, so no attitude thruster draws on the tank.
        host().runUntil(3600.0, 1.0);
        const double beforeTheHour = tankMass(h);
        host().runUntil(3602.0, 1.0);
        EXPECT_NEAR(beforeTheHour - tankMass(h), c.hourly, 1e-6) << c.lines[0];
        EXPECT_GE(tankMass(h), 0.0) << c.lines[0];
    }
}

// Once the spacecraft has left, the stage neither steps nor announces its battery.
TEST_F(StageFlight, ReleasedStageLeavesTheSpacecraftBatteryAlone) {
    struct Case {
        const char *configuration;
        bool stepped;
    };
    for (const Case &c : {Case{"CONFIGURATION 1", true}, Case{"CONFIGURATION 2", false}}) {
        startHost();
        writeStackFiles();
        OBJHANDLE h = load({c.configuration, "batterycharge_kes 1.0000", "O2RTIME 700.0000",
                            "FUELRTIMER 700.0000", "MECO_status 1"});
        const std::size_t mark = soundMark(h);
        host().runUntil(30.0, 0.5);
        const std::vector<int> played = playedSince(h, mark);
        const bool warned = std::find(played.begin(), played.end(), 30) != played.end();
        EXPECT_EQ(warned, c.stepped) << c.configuration;
        EXPECT_EQ(stage(h).spacecraftPower().batteryCharge != 1.0, c.stepped) << c.configuration;
    }
}

// The stage battery nearly empty: the spacecraft is released once, and never from a bare stage or while a
// spacecraft of its name flies.
TEST_F(StageFlight, LastResortReleaseHappensOnce) {
    struct Case {
        const char *name;
        const char *configuration;
        bool spacecraftFlying;
        bool released;
        int configurationAfter;
    };
    const Case cases[] = {{"carried", "CONFIGURATION 1", false, true, upperstage::STACK_RELEASED},
                          {"another flying", "CONFIGURATION 1", true, false, upperstage::STACK_NO_FAIRINGS},
                          {"bare stage", "CONFIGURATION 2", false, false, upperstage::STACK_RELEASED}};
    for (const Case &c : cases) {
        startHost();
        writeStackFiles();
        std::string text = scenarioWith({c.configuration, "batterycharge 0.5000", "O2RTIME 700.0000",
                                         "FUELRTIMER 700.0000", "MECO_status 1"});
        if (c.spacecraftFlying) {
            const std::string other = "kestrinLR:kestrinLR\n  STATUS Orbiting Earth\n  RPOS 6671000 500 0\n"
                                      "  RVEL 0 7730 0\nEND\n";
            text.insert(text.find("END_SHIPS"), other);
        }
        loadScenario(text);
        OBJHANDLE h = host().vesselByName("ZUK7");
        const std::size_t vessels = host().vessels().size();
        host().runUntil(3.0, 0.1);
        EXPECT_EQ(stage(h).state().configuration, c.configurationAfter) << c.name;
        EXPECT_EQ(host().vessels().size(), vessels + (c.released ? 1 : 0)) << c.name;
    }
}

}  // namespace
