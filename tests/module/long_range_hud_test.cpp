// The long-range spacecraft's HUD lines as the host records them: positions for several HUD sizes, the
// battery line's colour and text over the charge, the countdown and launch notices over the mission clock,
// and the message line's timer.
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "hud_checks.h"
#include "long_range_fixture.h"

namespace {

using kestrin_test::HudLine;
using kestrin_test::hudAmber;
using kestrin_test::hudGreen;
using kestrin_test::hudRed;

class LongRangeHud : public kestrin_test::LongRangeTest {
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
        OBJHANDLE k = focusedSpacecraftBefore(-10.0);
        host().setHud(true, 1, c.W, c.H);
        object(k).hudMessage().show("%s", "CREW MESSAGE");
        frameAtMissionTime(k, -10.0);
        expectLines({{5, c.messageY, hudGreen, "CREW MESSAGE"},
                     {c.column, c.batteryY, hudGreen, "BATTERY CHARGE 100.0 %"},
                     {c.column, c.countdownY, hudAmber, "COUNTDOWN SEQUENCE ACTIVE"}},
                    "countdown " + std::to_string(c.W) + " x " + std::to_string(c.H));
        k = focusedSpacecraftBefore(10.0);
        host().setHud(true, 1, c.W, c.H);
        object(k).hudMessage().show("%s", "CREW MESSAGE");
        frameAtMissionTime(k, 10.0);
        EXPECT_EQ(host().hud().at(2).y, c.launchY) << c.W << " x " << c.H;
    }
}

// The message lasts 15 s of simulation time, counted only in frames in which the HUD is drawn.
TEST_F(LongRangeHud, MessageRunsDownWithTheDrawnFramesAndEndsAtZero) {
    OBJHANDLE k = focusedSpacecraft();
    object(k).hudMessage().show("%s \"%s\" aged %i was transfered to our ship", "Com", "Pilot", 27);
    EXPECT_DOUBLE_EQ(object(k).hudMessage().timeLeft(), 15.0);

    host().setHud(false);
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
    object(k).hudMessage().show("%s", "AGAIN");
    host().setTimeAcceleration(10.0);
    for (int frame = 1; frame <= 15; ++frame) host().step(0.1);
    EXPECT_EQ(object(k).hudMessage().timeLeft(), 0.0);
    host().step(0.1);
    EXPECT_EQ(host().hud().front().text, "BATTERY CHARGE 100.0 %");
}

TEST_F(LongRangeHud, OnlyTheFocusVesselDrawsAndATextTooLongIsCut) {
    OBJHANDLE k = focusedSpacecraft();
    std::string longText(400, 'x');
    object(k).hudMessage().show("%s", longText.c_str());
    host().step(0.1);
    EXPECT_EQ(hudMessageLine(), std::string(259, 'x'));
    EXPECT_EQ(host().hud().front().text, std::string(259, 'x'));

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
