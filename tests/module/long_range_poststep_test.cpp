// The long-range spacecraft's post-step in the host: the camera shake over the thruster levels, the
// cockpit position and the camera, the shake on a launcher under thrust and the example launch scenario,
// the engine glow, the battery step before the shadow test, the crew arrivals reported on the HUD, the crew
// add-on's warning line and the cockpit clock drawn on its texture.
#include <string>
#include <vector>

#include "addons/launcher/launcher.h"
#include "core/common/camera_shake.h"
#include "core/common/cockpit_clock.h"
#include "long_range_crew_fixture.h"

namespace {

using crew_test::expectVector;

const VECTOR3 eyePoints[] = {{{-0.45, 2.28, 5.87}},   {{0.45, 2.28, 5.87}},   {{0.601, 0.244, 6.02}},
                             {{-0.601, 0.244, 6.02}}, {{-1.601, 0.244, 6.02}}, {{1.601, 0.244, 6.02}}};
const VECTOR3 classCapsCamera{{-0.45, 2.18, 10.92}};

class LongRangePostStep : public kestrin_test::LongRangeCrewTest {
protected:
    const core::CrewedModuleState &moduleState(OBJHANDLE h) { return object(h).moduleState(); }
    void run(double seconds, double dt = 0.1) { host().runUntil(host().simTime() + seconds, dt); }
};

struct ShakeCase {
    const char *what;
    bool internal;
    double hover, main;
    std::vector<int> positions;  // the cockpit positions the user tries, in order
    int seat;                    // the position the view shakes around
    double amplitude;            // 0: the camera stays where the class capabilities put it
};

TEST_F(LongRangePostStep, CameraShakesOverThrusterLevelsViewAndCockpitPosition) {
    const ShakeCase cases[] = {
        {"main and hover, outside view", false, 0.3, 0.5, {}, 0, 0.5 / 19600},
        {"hover, cockpit view", true, 0.3, 0.0, {}, 0, 0.3 / 1960},
        {"hover, outside view", false, 0.3, 0.0, {}, 0, 0.0},
        {"main, lower deck", true, 0.0, 1.0, {4}, 4, 1.0 / 19600},
        {"no thrust", true, 0.0, 0.0, {}, 0, 0.0},
        {"no such cockpit position: the last one taken stays", true, 0.0, 1.0, {4, 6}, 4, 1.0 / 19600},
        {"negative cockpit position: the last one taken stays", true, 0.0, 1.0, {2, -1}, 2, 1.0 / 19600},
    };
    for (const ShakeCase &c : cases) {
        startHost();
        OBJHANDLE k = createSpacecraft();
        host().setCameraInternal(c.internal);
        for (int position : c.positions)
            EXPECT_EQ(host().loadVC(k, position), position >= 0 && position < 6) << c.what;
        host().step(0.1);  // the first post-step makes the launch phase's hover group
        host().setGroupLevel(k, THGROUP_HOVER, c.hover);
        host().setGroupLevel(k, THGROUP_MAIN, c.main);
        for (int frame = 0; frame < 3; ++frame) {
            host().step(0.1);
            const VECTOR3 want = c.amplitude > 0 ? eyePoints[c.seat] + core::shakeOffset(host().simTime(), c.amplitude)
                                                 : classCapsCamera;
            expectVector(record(k).cameraOffset, want, std::string(c.what) + ", frame " + std::to_string(frame), 1e-12);
        }
        EXPECT_DOUBLE_EQ(moduleState(k).engineGlowLevel, c.main) << c.what << ": the glow follows the main engine";
    }
}

TEST_F(LongRangePostStep, CameraShakesWhileRidingALauncherUnderThrust) {
    loadScenario(
        "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\n"
        "BEGIN_FOCUS\n  Ship K1\nEND_FOCUS\n"
        "BEGIN_SHIPS\n"
        "Launcher:LauncherStandIn\n  STATUS Landed Earth\n  POS -80.6 28.6\n  HEADING 90\n  PRPLEVEL 0:1\n"
        "  THRUST 0:0 2:0.8\n  PAYLOAD K1\nEND\n"
        "K1:kestrinLR\n  STATUS Landed Earth\n  POS -80.6 28.6\n  HEADING 90\n  PRPLEVEL 0:1\n"
        "  LAUNCHER_NAME Launcher\nEND\n"
        "END_SHIPS\n");
    OBJHANDLE k = host().vesselByName("K1");
    ASSERT_NE(k, nullptr);
    ASSERT_STREQ(object(k).launcherNameText(), "Launcher");
    host().setCameraInternal(true);

    run(1.0);
    expectVector(record(k).cameraOffset, classCapsCamera, "launcher idle: no shake");

    run(2.0);
    ASSERT_DOUBLE_EQ(host().groupLevel(k, THGROUP_HOVER), 0.8) << "the launcher's level mirrored";
    EXPECT_DOUBLE_EQ(host().groupLevel(k, THGROUP_MAIN), 0.0);
    std::vector<double> xs;
    for (int frame = 0; frame < 3; ++frame) {
        host().step(0.1);
        const VECTOR3 want = eyePoints[0] + core::shakeOffset(host().simTime(), 0.8 / 1960);
        expectVector(record(k).cameraOffset, want, "frame " + std::to_string(frame), 1e-12);
        xs.push_back(record(k).cameraOffset.x);
    }
    EXPECT_TRUE(xs[0] != xs[1] && xs[1] != xs[2]) << "the eye point moves from frame to frame";
    EXPECT_GT(host().orbit(k).altitude, host().orbit(host().vesselByName("Launcher")).altitude)
        << "carried on top of the launcher";
}

// The example launch: the HUD's notices in the host's events as the runner prints them, the spacecraft
// carried from the start, lifted off at mission time 0 and mirroring the launcher's thrust.
TEST_F(LongRangePostStep, LaunchScenarioCountsDownAndRidesTheLauncherUp) {
    std::vector<hostsim::Event> events;
    host().setEventSink([&events](const hostsim::Event &e) { events.push_back(e); });
    std::string error;
    ASSERT_TRUE(host().loadScenarioFile(std::string(KESTRIN_SOURCE_DIR) + "/scenarios/lr-launch.scn", &error)) << error;
    OBJHANDLE k = host().vesselByName("Kestrin");
    ASSERT_NE(k, nullptr);
    run(77.0);
    EXPECT_LT(host().orbit(k).altitude, 100.0) << "still on the pad";
    run(40.0);
    EXPECT_GT(host().orbit(k).altitude, 1000.0) << "lifted off";
    EXPECT_DOUBLE_EQ(host().groupLevel(k, THGROUP_HOVER), 1.0) << "the launcher's thrust mirrored";

    std::vector<std::string> hud;
    bool carried = false;
    for (const hostsim::Event &e : events) {
        if (e.kind == "hud") hud.push_back(e.text);
        if (e.kind == "attached" && e.text == "Kestrin to Launcher") carried = true;
    }
    EXPECT_TRUE(carried);
    // The pad turns with the Earth into its shadow (the Sun along +x): the battery runs down on the way, a
    // tenth of a per cent at a time, through the countdown and into the launch.
    ASSERT_GE(hud.size(), 3u);
    EXPECT_EQ(hud[0], "Kestrin: BATTERY CHARGE 100.0 % | COUNTDOWN SEQUENCE ACTIVE");
    size_t launch = 0;
    while (launch < hud.size() && hud[launch].find("LAUNCH SEQUENCE ACTIVE") == std::string::npos) ++launch;
    ASSERT_LT(launch, hud.size());
    for (size_t i = 0; i < hud.size(); ++i)
        EXPECT_NE(hud[i].find(i < launch ? "| COUNTDOWN SEQUENCE ACTIVE" : "| LAUNCH SEQUENCE ACTIVE"), std::string::npos)
            << hud[i];
    EXPECT_EQ(hud[launch].substr(0, 31), "Kestrin: BATTERY CHARGE 99.4 % ");
}

// The battery step of a post-step still sees the shadow test of the step before: the first one runs before
// any test, in assumed sunlight.
TEST_F(LongRangePostStep, BatteryStepUsesTheShadowOfThePreviousPostStep) {
    // Behind the Earth, seen from the Sun.
    loadScenario(kestrin_test::vesselScenario(
        "K1", "kestrinLR",
        {"STATUS Orbiting Earth", kestrin_test::vectorLine("RPOS", kestrin_test::sunDirectionOnDefaultDate() * -6671000),
         "RVEL 0 -7730 0"},
        {"batterycharge 50"}));
    OBJHANDLE k = host().vesselByName("K1");
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(moduleState(k).batteryCharge, 50.0);

    host().step(1.0);
    EXPECT_TRUE(moduleState(k).inPlanetShadow);
    EXPECT_DOUBLE_EQ(moduleState(k).batteryCharge, 50.0 - 0.0002342) << "stowed arrays in sunlight";

    const double before = moduleState(k).batteryCharge;
    for (int i = 0; i < 20 && moduleState(k).batteryCharge == before; ++i) host().step(1.0);
    EXPECT_DOUBLE_EQ(moduleState(k).batteryCharge, before - 0.09116) << "the next step drains in the shadow";
}

class LongRangeCrewArrival : public LongRangePostStep {
protected:
    void SetUp() override {
        LongRangePostStep::SetUp();
        installAddonAndShips();
    }
    void moveTo(OBJHANDLE h, OBJHANDLE frame, VECTOR3 local) {
        VECTOR3 global;
        host().vesselInterface(frame)->Local2Rel(local, global);
        host().setPosition(h, global);
    }
    // Frames until the post-step reports an arrival; stops in that frame, before the next pre-step sees the
    // new crew count.
    bool stepUntilArrival(OBJHANDLE k, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            startTimeBeforeArrival = object(k).oxygenSupply().startTime;
            host().step(0.1);
            if (object(k).hudMessage().timeLeft() > 0) return true;
        }
        return false;
    }
    // The message line as the HUD drew it in the arrival frame: top left, in the colour the HUD began with.
    void expectHudLine(const std::string &text) {
        bool found = false;
        for (const hostsim::HudText &line : host().hud())
            if (line.text == text) {
                found = true;
                EXPECT_EQ(line.x, 5);
                EXPECT_EQ(line.y, 150);
                EXPECT_EQ(line.colour, RGB(0, 255, 0));
            }
        EXPECT_TRUE(found) << text;
    }
    double startTimeBeforeArrival = 0;
};

TEST_F(LongRangeCrewArrival, MemberBackFromOutsideIsAnnounced) {
    writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    OBJHANDLE k = createSpacecraft();
    host().setFocus(k);
    ASSERT_EQ(object(k).crew().EvaCrewMember("Pilot"), clients::EVA_EXITED);
    OBJHANDLE eva = host().vesselByName("UMmu_Com-Pilot");
    ASSERT_NE(eva, nullptr);
    run(1.0);
    moveTo(eva, k, _V(30, 0, 0));
    run(1.0);
    EXPECT_DOUBLE_EQ(object(k).hudMessage().timeLeft(), 0.0) << "nobody came in yet";
    const auto pilotSlot = record(k).meshes[1];

    host().setFocus(eva);
    moveTo(eva, k, _V(2, 1, 3));
    ASSERT_TRUE(stepUntilArrival(k, 2.0));
    EXPECT_EQ(host().focus(), k);
    EXPECT_EQ(hudMessageLine(), "Com \"Pilot\" aged 27 entered into our ship");
    expectHudLine("Com \"Pilot\" aged 27 entered into our ship");
    EXPECT_DOUBLE_EQ(object(k).oxygenSupply().startTime, startTimeBeforeArrival) << "no new oxygen period";
    EXPECT_EQ(record(k).meshes[1].has_value(), pilotSlot.has_value()) << "no mesh put in";
}

struct TransferCase {
    const char *name;
    int age;
    const char *miscId;
    const char *message;
    int seat;  // -1: no seat of that name
};

TEST_F(LongRangeCrewArrival, MemberTransferredInIsAnnouncedAndTakesTheSeatOfItsName) {
    const TransferCase cases[] = {
        {"Pilot", 27, "Com", "Com \"Pilot\" aged 27 was transfered to our ship", 1},
        {"ms3", 31, "Doc", "Doc \"ms3\" aged 31 was transfered to our ship", 4},
        {"Ann Lee", 33, "Eng", "Eng \"Ann Lee\" aged 33 was transfered to our ship", -1},
    };
    for (const TransferCase &c : cases) {
        startHost();
        installAddonAndShips();
        // The pilot and the third specialist stayed home: their places are empty.
        writeFile("KestrinLR.cfg", "CMD = TRUE\nPLT = FALSE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = FALSE\nMS4 = TRUE\n");
        OBJHANDLE k = createSpacecraft();
        host().setFocus(k);
        run(1.0);
        ASSERT_EQ(moduleState(k).crewAboard[1], 0);
        ASSERT_EQ(moduleState(k).crewAboard[4], 0);
        const std::vector<std::optional<hostsim::MeshSlot>> meshesBefore(record(k).meshes.begin(),
                                                                        record(k).meshes.end());

        transferIn(k, c.name, c.age, c.miscId);
        ASSERT_TRUE(stepUntilArrival(k, 2.0)) << c.name;
        EXPECT_EQ(hudMessageLine(), c.message) << c.name;
        expectHudLine(c.message);
        EXPECT_DOUBLE_EQ(object(k).oxygenSupply().startTime, object(k).missionTime())
            << c.name << ": a new oxygen period from the arrival";

        for (int seat = 0; seat < core::crewSeatCount; ++seat) {
            const auto &slot = record(k).meshes[seat];
            if (seat != c.seat) {
                EXPECT_EQ(slot.has_value(), meshesBefore[seat].has_value()) << c.name << ", seat " << seat;
                continue;
            }
            ASSERT_TRUE(slot.has_value()) << c.name;
            EXPECT_EQ(host().meshName(slot->mesh), seat == 1 ? "kestrin/plt" : "kestrin/ms3") << c.name;
            expectVector(slot->offset, seat == 1 ? _V(0.415, 1.5, 5.92) : _V(0.529, -0.6, 6.053), "suited seat");
            EXPECT_EQ(slot->visibility, MESHVIS_EXTERNAL | MESHVIS_VC);
            EXPECT_EQ(moduleState(k).crewAboard[seat], 1) << c.name;
        }
        if (c.seat < 0) {
            EXPECT_EQ(moduleState(k).crewAboard[1], 0);
            EXPECT_EQ(moduleState(k).crewAboard[4], 0);
        }
    }
}

TEST_F(LongRangePostStep, WithoutTheCrewAddonItsWarningStaysOnTheDebugLine) {
    std::error_code ec;
    std::filesystem::remove(host().rootPath("modules\\UMmu.dll"), ec);
    OBJHANDLE k = createSpacecraft();
    EXPECT_FALSE(object(k).crew().ready());
    run(1.0);
    EXPECT_NE(host().debugLine().find("MyAddonName"), std::string::npos) << host().debugLine();
    EXPECT_DOUBLE_EQ(object(k).hudMessage().timeLeft(), 0.0) << "nobody can arrive";
}

// The cockpit clock display: the texture's recorded drawing after each frame.
class LongRangeCockpitClock : public LongRangePostStep {
protected:
    const std::vector<hostsim::SurfaceOp> &ops(OBJHANDLE k) {
        const std::vector<hostsim::SurfaceOp> *o = host().surfaceOps(moduleState(k).cockpitDisplayTex);
        static const std::vector<hostsim::SurfaceOp> none;
        return o != nullptr ? *o : none;
    }
    // The digits of the last frame, in drawing order, read back from the glyph cells copied.
    std::string digitsShown(OBJHANDLE k) {
        const auto &o = ops(k);
        std::string digits;
        for (std::size_t i = o.size() >= 23 ? o.size() - 23 : 0; i < o.size(); ++i) {
            if (o[i].kind != "blt") return "not a glyph: " + o[i].kind;
            const bool date = o[i].source == moduleState(k).clockDigitSurface1;
            digits += static_cast<char>('0' + o[i].srcX / (date ? 20 : 22));
            if (date ? (o[i].w != 20 || o[i].h != 35) : (o[i].w != 22 || o[i].h != 50)) return "wrong cell size";
        }
        return digits;
    }
    bool lastIsDarkRedFill(OBJHANDLE k) {
        const auto &o = ops(k);
        return !o.empty() && o.back().kind == "fill" && o.back().colour == oapiGetColour(160, 0, 0) &&
               o.back().x == 0 && o.back().y == 0 && o.back().w == 256 && o.back().h == 256;
    }
};

TEST_F(LongRangeCockpitClock, DateTimeOfDayAndMissionClockFromTheDigitStrips) {
    OBJHANDLE k = createSpacecraft();
    ASSERT_NE(moduleState(k).cockpitDisplayTex, nullptr);
    ASSERT_NE(moduleState(k).clockDigitSurface1, nullptr);
    ASSERT_NE(moduleState(k).clockDigitSurface2, nullptr);
    host().setCameraInternal(true);
    object(k).toggleClockDisplay();

    host().step(2.5);  // 1 January 2000, 12:00:02.5; mission clock -75.5 s
    EXPECT_EQ(digitsShown(k), "2000" "01" "01" "12" "00" "02" "000" "00" "01" "15");
    const auto &o = ops(k);
    ASSERT_GE(o.size(), 23u);
    const hostsim::SurfaceOp &first = o[o.size() - 23], &last = o.back();
    EXPECT_EQ(first.source, moduleState(k).clockDigitSurface1);
    EXPECT_EQ(first.x, 8);
    EXPECT_EQ(first.y, 120);
    EXPECT_EQ(last.source, moduleState(k).clockDigitSurface2);
    EXPECT_EQ(last.x, 229);
    EXPECT_EQ(last.y, 30);

    host().runUntil(80.5, 0.5);  // 12:01:20.5; mission clock +2.5 s, shown like the countdown
    EXPECT_EQ(digitsShown(k), "2000" "01" "01" "12" "01" "20" "000" "00" "00" "02");
}

TEST_F(LongRangeCockpitClock, DarkRedWhenOffOrSeenFromOutsideAndThePanelPictureWhenSwitchedOff) {
    OBJHANDLE k = createSpacecraft();
    host().setCameraInternal(true);
    host().step(0.5);
    EXPECT_TRUE(lastIsDarkRedFill(k)) << "display off";

    object(k).toggleClockDisplay();
    host().setCameraInternal(false);
    host().step(0.5);
    EXPECT_TRUE(lastIsDarkRedFill(k)) << "display on, outside view";

    host().setCameraInternal(true);
    host().step(0.5);
    EXPECT_EQ(ops(k).back().kind, "blt");

    object(k).toggleClockDisplay();
    EXPECT_EQ(object(k).clockDisplayState(), 0);
    const hostsim::SurfaceOp &panel = ops(k).back();
    EXPECT_EQ(panel.kind, "blt");
    EXPECT_EQ(panel.source, moduleState(k).panelOffSurface);
    EXPECT_EQ(panel.x, 0);
    EXPECT_EQ(panel.y, 0);
    EXPECT_EQ(panel.w, 256);
    EXPECT_EQ(panel.h, 256);
    host().step(0.5);
    EXPECT_TRUE(lastIsDarkRedFill(k)) << "the next post-step paints over it";
}

TEST_F(LongRangeCockpitClock, MissingTextureIsLeftAlone) {
    host().markTextureMissing("kestrin/kestrin");
    OBJHANDLE k = createSpacecraft();
    EXPECT_EQ(moduleState(k).cockpitDisplayTex, nullptr);
    host().setCameraInternal(true);
    host().step(0.5);
    object(k).toggleClockDisplay();
    host().step(0.5);
    object(k).toggleClockDisplay();
    host().step(0.5);
    // The fixture fails the test on any drawing onto a null surface.
}

}  // namespace
