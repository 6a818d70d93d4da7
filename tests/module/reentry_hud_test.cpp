// The re-entry vehicle's displays in the host: its HUD lines (battery, launch and countdown notices, rescue
// timer) and the cockpit clock drawn on the hull's display texture.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "hud_checks.h"
#include "reentry_fixture.h"

namespace {

using kestrin_test::HudLine;
using kestrin_test::hudAmber;
using kestrin_test::hudGreen;
using kestrin_test::hudRed;

class ReentryDisplays : public kestrin_test::ReentryTest {
protected:
    // The vehicle read in a new host with its rescue timer, its clock a frame before met and any further
    // lines, in focus.
    OBJHANDLE focusedVehicle(const std::string &rescueTimer, double met, std::vector<std::string> more = {}) {
        startHost();
        more.push_back("OP_RTIME " + rescueTimer);
        more.push_back(kestrin_test::missionClockLine(met - frame));
        loadScenario(scenarioWith(more));
        OBJHANDLE h = host().vesselByName("RV");
        host().setFocus(h);
        return h;
    }
    // The battery line that the first frame's battery step, one drain on internal power, leaves at charge.
    static std::string chargeBeforeTheFirstStep(double charge) {
        char line[64];
        std::snprintf(line, sizeof line, "BATTERYCHARGE %.17g", charge + drain);
        return line;
    }
    static constexpr double drain = 0.02893;  // % per battery step
    // The frame that ends with the mission clock at met (quarter seconds keep the sums exact).
    void frameAtMissionTime(OBJHANDLE h, double met) {
        host().step(frame);
        ASSERT_EQ(vehicle(h).missionClock().missionElapsedTime, met);
    }
    static constexpr double frame = 0.25;
    void expectLines(const std::vector<HudLine> &want, const std::string &what) {
        kestrin_test::expectHudLines(host(), want, what);
    }
};

TEST_F(ReentryDisplays, HudNoticesFollowTheMissionClockAndTheRescueTimerShowsHoursMinutesSeconds) {
    struct Row {
        double met;
        bool launch, countdown;
    };
    const Row rows[] = {{-78, false, true}, {-0.25, false, true}, {0, true, false}, {599.75, true, false},
                        {600, false, false}};
    for (const Row &r : rows) {
        OBJHANDLE h = focusedVehicle("3725.9", r.met);  // nobody aboard: the timer stays at its value at load
        frameAtMissionTime(h, r.met);
        std::vector<HudLine> want = {{153, 545, hudGreen, "BATTERY CHARGE 100.0 %"}};
        if (r.launch) want.push_back({153, 375, hudAmber, "LAUNCH SEQUENCE ACTIVE"});
        if (r.countdown) want.push_back({153, 428, hudAmber, "COUNTDOWN SEQUENCE ACTIVE"});
        want.push_back({153, 333, hudAmber, "001:02:05 RESCUE TIMER"});
        expectLines(want, "mission clock " + std::to_string(r.met));
    }
}

TEST_F(ReentryDisplays, HudBatteryLineColouredByCharge) {
    struct Row {
        double charge;
        COLORREF colour;
        const char *text;
    };
    const Row rows[] = {{10.05, hudGreen, "BATTERY CHARGE 10.1 %"}, {10.0, hudAmber, "BATTERY CHARGE 10.0 %"},
                        {9.95, hudAmber, "BATTERY CHARGE 9.9 %"},   {5.0, hudAmber, "BATTERY CHARGE 5.0 %"},
                        {4.95, hudRed, "BATTERY CHARGE 5.0 %"}};
    for (const Row &r : rows) {
        OBJHANDLE h = focusedVehicle("360000", 700, {chargeBeforeTheFirstStep(r.charge)});
        frameAtMissionTime(h, 700);
        ASSERT_EQ(std::as_const(vehicle(h)).moduleState().batteryCharge, r.charge) << "after the first step";
        expectLines({{153, 545, r.colour, r.text}, {153, 333, hudAmber, "100:00:00 RESCUE TIMER"}},
                    "charge " + std::to_string(r.charge));
    }
}

// Seen from the cockpit with the display on: the date and time of the step and the mission clock as the
// previous step left it, the magnitude of a negative clock as hours, minutes and seconds.
TEST_F(ReentryDisplays, CockpitClockDrawsTheDateAndTheMissionClockFromTheCockpitOnly) {
    loadScenario(scenarioWith({"O2RTIME -3725.5"}));
    OBJHANDLE h = host().vesselByName("RV");
    const core::ReentryModuleState &m = vehicle(h).moduleState();
    ASSERT_TRUE(m.cockpitDisplayTex && m.clockDigitSurface1 && m.clockDigitSurface2);
    host().setCameraInternal(true);
    vehicle(h).toggleClockDisplay();
    host().step(0.1);  // 1 January 2000, 12:00:00.1

    struct Glyph {
        SURFHANDLE strip;
        int x, y, srcX, w, h;
    };
    const SURFHANDLE date = m.clockDigitSurface2, mission = m.clockDigitSurface1;
    const std::vector<Glyph> want = {
        {date, 8, 120, 40, 20, 35},    {date, 28, 120, 0, 20, 35},    {date, 48, 120, 0, 20, 35},
        {date, 68, 120, 0, 20, 35},    {date, 118, 120, 0, 20, 35},   {date, 138, 120, 20, 20, 35},
        {date, 205, 120, 0, 20, 35},   {date, 225, 120, 20, 20, 35},  {date, 28, 200, 20, 20, 35},
        {date, 48, 200, 40, 20, 35},   {date, 118, 200, 0, 20, 35},   {date, 138, 200, 0, 20, 35},
        {date, 205, 200, 0, 20, 35},   {date, 225, 200, 0, 20, 35},   {mission, 8, 30, 0, 30, 50},
        {mission, 38, 30, 0, 30, 50},  {mission, 68, 30, 30, 30, 50}, {mission, 113, 30, 0, 30, 50},
        {mission, 143, 30, 60, 30, 50}, {mission, 188, 30, 0, 30, 50}, {mission, 218, 30, 150, 30, 50},
    };
    const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(m.cockpitDisplayTex);
    ASSERT_NE(ops, nullptr);
    ASSERT_EQ(ops->size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const hostsim::SurfaceOp &op = (*ops)[i];
        const Glyph &g = want[i];
        EXPECT_TRUE(op.kind == "blt" && op.source == g.strip && op.x == g.x && op.y == g.y && op.srcX == g.srcX &&
                    op.srcY == 0 && op.w == g.w && op.h == g.h)
            << "glyph " << i << ": " << op.kind << " at " << op.x << ", " << op.y << " from " << op.srcX;
    }

    host().setCameraInternal(false);
    host().step(0.1);
    ASSERT_EQ(ops->size(), 1u) << "seen from outside: the dark panel over everything";
    EXPECT_EQ(ops->front().kind, "fill");
    EXPECT_EQ(ops->front().colour, oapiGetColour(160, 0, 0));
}

// The display texture belongs to the hull template, which every vessel of these classes shares: at the end of
// each frame it shows what was painted on it last, the dark panel of a vessel seen from outside included.
TEST_F(ReentryDisplays, TheSharedDisplayShowsWhatWasPaintedLastInEveryFrame) {
    const auto lastIsTheDarkPanel = [this](SURFHANDLE display, const std::string &what) {
        const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(display);
        ASSERT_NE(ops, nullptr) << what;
        ASSERT_EQ(ops->size(), 1u) << what;
        EXPECT_EQ(ops->front().kind, "fill") << what;
        EXPECT_EQ(ops->front().colour, oapiGetColour(160, 0, 0)) << what;
    };
    loadScenario(scenarioWith({}));
    OBJHANDLE h = host().vesselByName("RV");
    const SURFHANDLE display = vehicle(h).moduleState().cockpitDisplayTex;
    ASSERT_NE(display, nullptr);
    host().setCameraInternal(false);
    for (int i = 0; i < 3; ++i) host().step(0.1);
    lastIsTheDarkPanel(display, "alone, seen from outside");

    vehicle(h).toggleClockDisplay();
    vehicle(h).toggleClockDisplay();  // off: the panel picture at once
    ASSERT_EQ(host().surfaceOps(display)->back().source, vehicle(h).moduleState().panelOffSurface);
    host().step(0.1);
    lastIsTheDarkPanel(display, "the frame after the panel picture");

    // Seen from the cockpit the vehicle's display draws its digits; a capsule after it in the frame, its own
    // display off, paints the dark panel over them in every frame.
    const OBJHANDLE capsule = host().createVessel("C", "kestrinLRcap");
    ASSERT_NE(capsule, nullptr);
    host().setCameraInternal(true);
    vehicle(h).toggleClockDisplay();
    for (int i = 0; i < 3; ++i) {
        host().step(0.1);
        lastIsTheDarkPanel(display, "frame " + std::to_string(i) + " with the capsule painting last");
    }
}

}  // namespace
