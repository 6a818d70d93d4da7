// The long-range spacecraft's HUD lines as the host records them: positions for several HUD sizes, the
// battery line's colour and text over the charge, the countdown and launch notices over the mission clock,
// and the message line's timer, with messages raised as a user raises them.
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "hud_checks.h"
#include "long_range_crew_fixture.h"

namespace {

using kestrin_test::HudLine;
using kestrin_test::hudAmber;
using kestrin_test::hudGreen;
using kestrin_test::hudRed;

class LongRangeHud : public kestrin_test::LongRangeCrewTest {
protected:
    // The spacecraft in focus; its full battery stays full in sunlight.
    OBJHANDLE focusedSpacecraft() {
        OBJHANDLE k = createSpacecraft();
        host().setFocus(k);
        return k;
    }
    // The same read in a new host from a scenario whose clock reads a frame before met, with further lines.
    OBJHANDLE focusedSpacecraftBefore(double met, std::vector<std::string> lines = {}) {
        startHost();
        installAddonAndShips();
        lines.push_back(kestrin_test::missionClockLine(met - frame));
        OBJHANDLE k = loadSpacecraft(lines);
        host().setFocus(k);
        return k;
    }
    // The frame that ends with the mission clock at met: the pre-step adds the step to the running sum.
    // Frames of a quarter second keep the sums exact, so the clock lands on met itself.
    void frameAtMissionTime(OBJHANDLE k, double met) {
        host().step(frame);
        ASSERT_EQ(object(k).missionClock().missionElapsedTime, met);
    }
    static constexpr double frame = 0.25;
    void expectLines(const std::vector<HudLine> &want, const std::string &what) {
        kestrin_test::expectHudLines(host(), want, what);
    }
    // The crew aboard and the cabin hatch open, so that the commander can step outside.
    static std::vector<std::string> hatchOpenLines() {
        std::vector<std::string> lines = fullCrewLines();
        lines.push_back("CABINHATCH 1 1.0000");
        return lines;
    }
    // Shift+Alt+1: the commander outside, the message raised at once.
    void commanderOutside() { ASSERT_EQ(host().pressKey(OAPI_KEY_1, {OAPI_KEY_LSHIFT, OAPI_KEY_LALT}), 1); }
    // Frames of 0.1 s until the post-step has taken a member in and raised the message (with the HUD off,
    // none of its time has run down yet).
    void stepUntilArrival(OBJHANDLE k) {
        for (int i = 0; i < 20 && object(k).hudMessage().timeLeft() == 0.0; ++i) host().step(0.1);
        ASSERT_GT(object(k).hudMessage().timeLeft(), 0.0) << "no arrival";
    }
};

struct NoticeCase {
    double met;
    bool launch, countdown;
};

TEST_F(LongRangeHud, NoticesFollowTheMissionClock) {
    const NoticeCase cases[] = {
        {-78.0, false, true}, {-0.5, false, true}, {0.0, true, false},   {599.9, true, false},
        {600.0, false, false}, {1000.0, false, false},
    };
    for (const NoticeCase &c : cases) {
        OBJHANDLE k = focusedSpacecraftBefore(c.met);
        frameAtMissionTime(k, c.met);
        std::vector<HudLine> want = {{153, 545, hudGreen, "BATTERY CHARGE 100.0 %"}};
        if (c.launch) want.push_back({153, 375, hudAmber, "LAUNCH SEQUENCE ACTIVE"});
        if (c.countdown) want.push_back({153, 428, hudAmber, "COUNTDOWN SEQUENCE ACTIVE"});
        expectLines(want, "mission clock " + std::to_string(c.met));
    }
}

struct BatteryCase {
    double charge;
    COLORREF colour;
    const char *text;
};

TEST_F(LongRangeHud, BatteryLineColouredByCharge) {
    const BatteryCase cases[] = {
        {100.0, hudGreen, "BATTERY CHARGE 100.0 %"}, {10.05, hudGreen, "BATTERY CHARGE 10.1 %"},
        {10.0, hudAmber, "BATTERY CHARGE 10.0 %"},   {9.95, hudAmber, "BATTERY CHARGE 9.9 %"},
        {5.0, hudAmber, "BATTERY CHARGE 5.0 %"},     {4.95, hudRed, "BATTERY CHARGE 5.0 %"},
        {1.0, hudRed, "BATTERY CHARGE 1.0 %"},
    };
    for (const BatteryCase &c : cases) {
        // The arrays still unfolding neither charge nor drain the battery: its charge stays as read.
        std::ostringstream charge;
        charge << std::setprecision(17) << "batterycharge " << c.charge;
        OBJHANDLE k = focusedSpacecraftBefore(700.0, {charge.str(), "SR_spa1 3 0.0"});
        frameAtMissionTime(k, 700.0);
        expectLines({{153, 545, c.colour, c.text}}, "charge " + std::to_string(c.charge));
    }
}

struct SizeCase {
    int W, H;
    int column, messageY, batteryY, launchY, countdownY;
};

TEST_F(LongRangeHud, PositionsScaleWithTheHudSize) {
    const SizeCase cases[] = {
        {800, 600, 153, 150, 545, 375, 428},
        {799, 599, 153, 135, 544, 374, 427},
        {1024, 768, 196, 180, 698, 480, 548},
    };
    for (const SizeCase &c : cases) {
        OBJHANDLE k = focusedSpacecraftBefore(-10.0, hatchOpenLines());
        host().setHud(true, 1, c.W, c.H);
        commanderOutside();
        frameAtMissionTime(k, -10.0);
        expectLines({{5, c.messageY, hudGreen, "Commander is outside"},
                     {c.column, c.batteryY, hudGreen, "BATTERY CHARGE 100.0 %"},
                     {c.column, c.countdownY, hudAmber, "COUNTDOWN SEQUENCE ACTIVE"}},
                    "countdown " + std::to_string(c.W) + " x " + std::to_string(c.H));
        k = focusedSpacecraftBefore(10.0, hatchOpenLines());
        host().setHud(true, 1, c.W, c.H);
        commanderOutside();
        frameAtMissionTime(k, 10.0);
        EXPECT_EQ(host().hud().at(2).y, c.launchY) << c.W << " x " << c.H;
    }
}

// The message lasts 15 s of simulation time, counted only in frames in which the HUD is drawn.
TEST_F(LongRangeHud, MessageRunsDownWithTheDrawnFramesAndEndsAtZero) {
    installAddonAndShips();
    // The pilot and the third specialist stayed home: two places are free for those a docked station sends.
    writeFile("KestrinLR.cfg", "CMD = TRUE\nPLT = FALSE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = FALSE\nMS4 = TRUE\n");
    OBJHANDLE k = focusedSpacecraft();
    host().setHud(false);
    transferIn(k, "Pilot", 27, "Com");
    stepUntilArrival(k);
    EXPECT_DOUBLE_EQ(object(k).hudMessage().timeLeft(), 15.0);

    host().runUntil(host().simTime() + 5.0, 0.5);
    EXPECT_DOUBLE_EQ(object(k).hudMessage().timeLeft(), 15.0) << "HUD off";
    host().setHud(true);

    // 0.4 s steps: after 37 frames 0.2 s remain, frame 38 still shows the message and ends the timer at 0.
    for (int frame = 1; frame <= 38; ++frame) {
        host().step(0.4);
        ASSERT_EQ(host().hud().front().text, "Com \"Pilot\" aged 27 was transfered to our ship") << "frame " << frame;
    }
    EXPECT_EQ(object(k).hudMessage().timeLeft(), 0.0);
    host().step(0.4);
    EXPECT_EQ(host().hud().front().text, "BATTERY CHARGE 100.0 %");

    // Under time acceleration the same 15 s of simulation time pass in fewer frames.
    host().setHud(false);
    transferIn(k, "Ann Lee", 33, "Eng");
    stepUntilArrival(k);
    host().setHud(true);
    host().setTimeAcceleration(10.0);
    for (int frame = 1; frame <= 15; ++frame) host().step(0.1);
    EXPECT_EQ(object(k).hudMessage().timeLeft(), 0.0);
    host().step(0.1);
    EXPECT_EQ(host().hud().front().text, "BATTERY CHARGE 100.0 %");
}

// A member's name and crew function come from outside (the crew roster of the vessel that sends the member):
// one far too long reaches the message line cut to the roster's bounds.
TEST_F(LongRangeHud, OnlyTheFocusVesselDrawsAndATextTooLongIsCut) {
    installAddonAndShips();
    OBJHANDLE k = focusedSpacecraft();
    transferIn(k, std::string(400, 'x'), 33, "Engineer");
    stepUntilArrival(k);
    const std::string cut = "Engi \"" + std::string(25, 'x') + "\" aged 33 was transfered to our ship";
    EXPECT_EQ(hudMessageLine(), cut);
    EXPECT_EQ(host().hud().front().text, cut);

    hostsim::Placement place;
    place.pos = _V(6671000, 0, 500);
    OBJHANDLE other = host().createVessel("Other", "kestrin_deb1", place);  // a plain vessel
    ASSERT_NE(other, nullptr);
    host().setFocus(other);
    const double left = object(k).hudMessage().timeLeft();
    host().step(0.1);
    EXPECT_DOUBLE_EQ(object(k).hudMessage().timeLeft(), left) << "not drawn while another vessel has the focus";
}

}  // namespace
