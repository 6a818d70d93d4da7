// The upper stage's clocks in the host: the cockpit clock drawn on the carried spacecraft's display (the date,
// the time of day and the mission time in days), the picture of the display switched off, and the alarm after
// five days of mission time.
#include <string>
#include <utility>
#include <vector>

#include "stage_fixture.h"

namespace {

using kestrin_test::StageTest;

constexpr int slotButton = 6, slotFiveDays = 27;
constexpr std::size_t glyphCount = 23;

class StageClock : public StageTest {
protected:
    OBJHANDLE createWithClockShown() {
        OBJHANDLE h = createStage();
        host().setCameraInternal(true);
        host().loadVC(h, 0);
        EXPECT_TRUE(host().clickArea(h, 1281, PANEL_MOUSE_LBDOWN));
        return h;
    }
    const std::vector<hostsim::SurfaceOp> &ops(OBJHANDLE h) {
        static const std::vector<hostsim::SurfaceOp> none;
        const std::vector<hostsim::SurfaceOp> *o = host().surfaceOps(stage(h).clockSurfaces().display);
        return o != nullptr ? *o : none;
    }
    // The digits of the last frame in drawing order, read back from the cells copied out of the strips.
    std::string digitsShown(OBJHANDLE h) {
        const auto &o = ops(h);
        if (o.size() < glyphCount) return "too few operations";
        std::string digits;
        for (std::size_t i = o.size() - glyphCount; i < o.size(); ++i) {
            if (o[i].kind != "blt") return "not a glyph: " + o[i].kind;
            const bool date = o[i].source == stage(h).clockSurfaces().dateDigits;
            if (!date && o[i].source != stage(h).clockSurfaces().missionDigits) return "not from a digit strip";
            if (date ? (o[i].w != 20 || o[i].h != 35) : (o[i].w != 22 || o[i].h != 50)) return "wrong cell size";
            if (o[i].srcY != 0 || o[i].srcX % o[i].w != 0) return "not a cell of the strip";
            digits += static_cast<char>('0' + o[i].srcX / o[i].w);
        }
        return digits;
    }
    bool lastIsPanelPicture(OBJHANDLE h) {
        const auto &o = ops(h);
        return !o.empty() && o.back().kind == "blt" && o.back().source == stage(h).clockSurfaces().panelOff &&
               o.back().x == 0 && o.back().y == 0 && o.back().srcX == 0 && o.back().srcY == 0 &&
               o.back().w == 256 && o.back().h == 256;
    }
};

// Every glyph's place: the date and the time of day from the small strip, the mission time's days, hours,
// minutes and seconds from the large one.
TEST_F(StageClock, GlyphsStandAtTheirPlaces) {
    OBJHANDLE h = createWithClockShown();
    host().step(0.5);
    const std::vector<std::pair<int, int>> places = {
        {8, 120},  {28, 120}, {48, 120},  {68, 120},  {118, 120}, {138, 120}, {205, 120}, {225, 120},
        {28, 200}, {48, 200}, {118, 200}, {138, 200}, {205, 200}, {225, 200}, {8, 30},    {30, 30},
        {52, 30},  {89, 30},  {111, 30},  {148, 30},  {170, 30},  {207, 30},  {229, 30}};
    const auto &o = ops(h);
    ASSERT_GE(o.size(), glyphCount);
    for (std::size_t i = 0; i < glyphCount; ++i) {
        const hostsim::SurfaceOp &op = o[o.size() - glyphCount + i];
        EXPECT_EQ(std::make_pair(op.x, op.y), places[i]) << "glyph " << i;
        EXPECT_EQ(op.source, i < 14 ? stage(h).clockSurfaces().dateDigits : stage(h).clockSurfaces().missionDigits)
            << "glyph " << i;
    }
}

// The pre-step draws before the clock advances: a frame shows the date it starts at and the mission time of
// the frame before.
TEST_F(StageClock, ShowsTheDateAndTheMissionTimeOfThePreviousFrame) {
    OBJHANDLE h = createWithClockShown();  // 1 January 2000, 12:00; mission clock -78 s
    host().step(2.5);
    EXPECT_EQ(digitsShown(h), "2000" "01" "01" "12" "00" "00" "000" "00" "01" "18");
    host().step(2.7);
    EXPECT_EQ(digitsShown(h), "2000" "01" "01" "12" "00" "02" "000" "00" "01" "15") << "-75.5 s, truncated";

    // A stack read with its clock shows that clock in its first frame, days first.
    const struct {
        double met;
        const char *digits;
    } loaded[] = {
        {2 * 86400.0 + 3 * 3600.0 + 4 * 60.0 + 5.7, "2000" "01" "01" "12" "00" "00" "002" "03" "04" "05"},
        {999 * 86400.0 + 23 * 3600.0 + 59 * 60.0 + 59.9, "2000" "01" "01" "12" "00" "00" "999" "23" "59" "59"},
    };
    for (const auto &c : loaded) {
        startHost();
        writeStackFiles();
        h = load({kestrin_test::missionClockLine(c.met)});
        host().setCameraInternal(true);
        host().loadVC(h, 0);
        EXPECT_TRUE(host().clickArea(h, 1281, PANEL_MOUSE_LBDOWN));
        host().step(0.5);
        EXPECT_EQ(digitsShown(h), c.digits) << c.met;
    }
}

// Switched off, or on but seen from outside, the display shows its picture of a dark panel in every frame;
// switching it off shows that picture at once.
TEST_F(StageClock, PanelPictureWhenOffOrSeenFromOutside) {
    OBJHANDLE h = createStage();
    host().setCameraInternal(true);
    host().loadVC(h, 0);
    host().step(0.5);
    EXPECT_TRUE(lastIsPanelPicture(h)) << "display off";

    host().clickArea(h, 1281, PANEL_MOUSE_LBDOWN);
    host().setCameraInternal(false);
    host().step(0.5);
    EXPECT_TRUE(lastIsPanelPicture(h)) << "display on, outside view";
    host().setCameraInternal(true);
    host().step(0.5);
    EXPECT_EQ(digitsShown(h).size(), glyphCount) << digitsShown(h);

    ASSERT_FALSE(lastIsPanelPicture(h));
    const std::size_t mark = soundMark(h);
    EXPECT_TRUE(host().clickArea(h, 1281, PANEL_MOUSE_LBDOWN));
    // Drawn in the click, before any frame; opaque over the whole display, it is all the display shows.
    EXPECT_TRUE(lastIsPanelPicture(h)) << "switched off";
    EXPECT_EQ(ops(h).size(), 1u);
    EXPECT_EQ(playedSince(h, mark), std::vector<int>{slotButton});
}

// Past five days of mission time the lamp is lit and the alarm button shown pressed (its record stays at
// rest); the looped alarm starts in the half second after the mark, also when one long step jumps over it.
TEST_F(StageClock, FiveDayAlarm) {
    struct Case {
        const char *name;
        double metBefore;  // the step then runs from here
        double step;
        bool lamp;
        bool alarmStarts;
    };
    const Case cases[] = {
        {"short of five days", 431999.8, 0.1, false, false},
        {"just past", 432000.0, 0.1, true, true},
        {"in the half second", 432000.3, 0.1, true, true},
        {"after the half second", 432000.5, 0.1, true, false},
        {"a long step over the mark", 431999.5, 2.0, true, true},
        {"a day later", 518400.0, 0.1, true, false},
    };
    for (const Case &c : cases) {
        startHost();
        writeStackFiles();
        OBJHANDLE h = load({kestrin_test::missionClockLine(c.metBefore)});  // the step is its first
        const std::size_t mark = soundMark(h);
        host().step(c.step);
        const double met = c.metBefore + c.step;
        const upperstage::StageGauges &g = stage(h).gaugeAnimations();
        EXPECT_EQ(host().animationState(h, g.fiveDayLamp), c.lamp ? 1.0 : 0.0) << c.name;
        EXPECT_EQ(host().animationState(h, stage(h).deviceStates().masterAlarm.animation), c.lamp ? 0.2 : 0.0)
            << c.name;
        EXPECT_EQ(stage(h).deviceStates().masterAlarm.status, core::SWITCH_CLOSED) << c.name;
        EXPECT_EQ(stage(h).deviceStates().masterAlarm.position, 0.0) << c.name;
        EXPECT_NEAR(host().animationState(h, g.elapsedTimeGauge), met * 2.31481e-6, 1e-9) << c.name;

        bool alarm = false;
        const hostsim::sound::VesselSounds *sounds = host().sounds(h);
        ASSERT_NE(sounds, nullptr);
        for (std::size_t i = mark; i < sounds->events.size(); ++i) {
            const hostsim::sound::SoundEvent &e = sounds->events[i];
            if (e.kind != "play" || e.slot != slotFiveDays) continue;
            alarm = true;
            EXPECT_EQ(e.a, 255) << c.name << ": looped";
            EXPECT_EQ(e.b, 255) << c.name;
        }
        EXPECT_EQ(alarm, c.alarmStarts) << c.name;
    }
}

}  // namespace
