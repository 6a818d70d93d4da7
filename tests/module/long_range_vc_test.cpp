// The long-range spacecraft's virtual cockpit in the host: what each of the six positions registers
// (areas, mouse modes, displays, HUD, camera place and neighbours), clicks by point, the attitude-mode knob
// with its redraw, and one table of areas against what a click does.
#include <array>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cockpit_checks.h"
#include "long_range_cockpit_fixture.h"

namespace {

using kestrin_test::areaIds;
using kestrin_test::areaOf;
using kestrin_test::expectVector;
using kestrin_test::missionClockLine;

using core::CrewedDevices;
using core::CrewedModuleState;
using kestrin_test::Device;

// Both constants serve twice: as the mouse mode an area is expected to register and as the event a
// test sends when it clicks.
constexpr int LEFT = PANEL_MOUSE_LBDOWN;
constexpr int RIGHT = PANEL_MOUSE_RBDOWN;

class LongRangeVc : public kestrin_test::LongRangeCockpitTest {};

// The ids expected at every position, also at one outside the six. A set is used, so the order of
// registration plays no part. The two seats with displays add their own button ids to it, and
// position 1 also adds 1290.
const std::set<int> panelIds = {1,    49,   50,   51,   52,   53,   54,   103,  105,  104,  101,  102,  99,
                                106,  9911, 9912, 107,  108,  109,  110,  111,  112,  1280, 1281, 1282, 1283,
                                1284, 1285, 1286, 1287, 1288, 1289, 1293, 1294, 1291, 1292, 1295};
// The index of a row is the position id passed to loadVC. In the neighbour lists -1 means there is
// no way on in that direction. Sideways links answer each other: 0 leads right to 1 and 1 leads
// left to 0. The way down need not: 4 leads up to 0, but 0 leads down to 3.
TEST_F(LongRangeVc, EachPositionRegistersItsAreasDisplaysHudAndCamera) {
    using kestrin_test::commanderDisplayIds, kestrin_test::pilotDisplayIds, kestrin_test::unite;
    OBJHANDLE k = createSpacecraft();
    const kestrin_test::VcPosition positions[] = {
        {unite(panelIds, commanderDisplayIds), _V(-0.45, 2.28, 5.87), {{-1, 1, -1, 3}}, true, -0.43},
        {unite(panelIds, pilotDisplayIds, {1290}), _V(0.45, 2.28, 5.87), {{0, -1, -1, 2}}, true, 0.43},
        {panelIds, _V(0.601, 0.244, 6.02), {{3, 5, 1, -1}}, false, 0},
        {panelIds, _V(-0.601, 0.244, 6.02), {{4, 2, 0, -1}}, false, 0},
        {panelIds, _V(-1.601, 0.244, 6.02), {{-1, 3, 0, -1}}, false, 0},
        {panelIds, _V(1.601, 0.244, 6.02), {{2, -1, 1, -1}}, false, 0},
    };
    // The displays show at every position; their buttons only at the seat facing them.
    for (int id = 0; id < 6; ++id) {
        // All six are loaded in turn on one vessel, so each position after the first is checked
        // with another one registered before it, not on a fresh vessel.
        ASSERT_TRUE(host().loadVC(k, id)) << id;
        kestrin_test::expectVcPosition(record(k), id, positions[id], 6.465);
        // The seat is read from the module's own state, apart from the host's record checked
        // above, so the two must agree after each load.
        EXPECT_EQ(state(k).vcSeat, id);
    }
}

TEST_F(LongRangeVc, AreaPlacesAndMouseModes) {
    OBJHANDLE k = createSpacecraft();
    ASSERT_TRUE(host().loadVC(k, 0));
    // Areas 9911 and 9912 have the same radius and centres only 0.00001 apart in x. In effect they
    // are one place on the panel, where the right button belongs to the first and the left button
    // to the second.
    const kestrin_test::VcAreaSample samples[] = {
        {1, PANEL_REDRAW_USER, PANEL_MOUSE_DOWN, _V(0.098, 2.04, 6.465), 0.02},
        {106, PANEL_REDRAW_NEVER, RIGHT, _V(-0.119, 1.7415, 6.445), 0.015},
        {108, PANEL_REDRAW_NEVER, RIGHT, _V(-0.073, 1.7415, 6.445), 0.015},
        {112, PANEL_REDRAW_NEVER, RIGHT, _V(-0.7, 1.6915, 6.445), 0.015},
        {9911, PANEL_REDRAW_NEVER, RIGHT, _V(-0.09931, 1.795, 6.465), 0.03},
        {9912, PANEL_REDRAW_NEVER, LEFT, _V(-0.09932, 1.795, 6.465), 0.03},
        {1295, PANEL_REDRAW_NEVER, LEFT, _V(-0.826, 1.781, 6.465), 0.01},
        {1000, PANEL_REDRAW_NEVER, LEFT, _V(-0.678, 1.83, 6.465), 0.012},
        {1130, PANEL_REDRAW_NEVER, LEFT, _V(-0.521, 1.86, 6.465), 0.008},
        {1030, PANEL_REDRAW_NEVER, LEFT, _V(-0.732, 2.0, 6.465), 0.012},
        {128, PANEL_REDRAW_NEVER, LEFT, _V(-0.177, 1.86, 6.465), 0.012},
    };
    for (const kestrin_test::VcAreaSample &s : samples) kestrin_test::expectVcArea(record(k), s);
    // Area 1290 and the buttons of MFD 3 belong to position 1, so they can be looked up only after
    // this second load.
    ASSERT_TRUE(host().loadVC(k, 1));
    const hostsim::VcArea *oxygen = areaOf(record(k), 1290);
    ASSERT_NE(oxygen, nullptr);
    expectVector(oxygen->centre, _V(0.851, 2.202, 6.465), "external oxygen");
    expectVector(areaOf(record(k), 143)->centre, _V(0.387, 1.86, 6.465), "last button of MFD 3");
}

TEST_F(LongRangeVc, CoversAndPressurisationAnswerTheRightButtonOnly) {
    OBJHANDLE k = loadSpacecraft({missionClockLine(700)});
    ASSERT_TRUE(host().loadVC(k, 0));
    // The mark is taken before the refused clicks, so the check for silence covers just those
    // clicks.
    const std::size_t mark = soundMark(k);
    // A refused click must show in three ways: the host reports it as not handled, no sound plays,
    // and the device keeps its status.
    for (int id : {106, 108, 112}) EXPECT_FALSE(host().clickArea(k, id, LEFT)) << id;
    EXPECT_TRUE(playedSince(k, mark).empty());
    EXPECT_EQ(devices(k).undockArm.status, core::SWITCH_CLOSED);
    EXPECT_TRUE(host().clickArea(k, 106, RIGHT));
    // No frame has run since the click, so the cover is still on its way and OPENING is the status
    // to expect, not OPEN.
    EXPECT_EQ(devices(k).undockArm.status, core::SWITCH_OPENING);
}

TEST_F(LongRangeVc, OnePlaceStepsTheCorridorOnWithTheRightButtonAndBackWithTheLeft) {
    OBJHANDLE k = loadSpacecraft({missionClockLine(700)});
    ASSERT_TRUE(host().loadVC(k, 3));
    // The x lies midway between the centres of 9911 (-0.09931) and 9912 (-0.09932), well inside
    // both radii of 0.03. Place alone cannot decide which area gets the click, so the mouse button
    // has to.
    const VECTOR3 knob = _V(-0.099315, 1.795, 6.465);
    EXPECT_TRUE(host().clickAt(k, knob, RIGHT));
    EXPECT_EQ(devices(k).corridorSwitch1.status, core::SWITCH_OPENING);
    // The switch has to finish its first move before the left click, so that CLOSING shows a step
    // back from a settled position.
    settleDevices(k);
    EXPECT_TRUE(host().clickAt(k, knob, LEFT));
    EXPECT_EQ(devices(k).corridorSwitch1.status, core::SWITCH_CLOSING);
}

TEST_F(LongRangeVc, ExternalOxygenOnlyFromThePilotsSeat) {
    OBJHANDLE k = createSpacecraft();
    ASSERT_TRUE(host().loadVC(k, 0));
    // Position 0 does not register 1290, so the click finds no area. The same click works once
    // position 1 is loaded.
    EXPECT_FALSE(host().clickArea(k, 1290, LEFT));
    ASSERT_TRUE(host().loadVC(k, 1));
    EXPECT_TRUE(host().clickArea(k, 1290, LEFT));
}

TEST_F(LongRangeVc, APositionOutsideTheSixGetsThePanelButNoPlace) {
    OBJHANDLE k = createSpacecraft();
    // A valid position goes first, so that the last check can tell that the refused load left the
    // stored seat at 4 and did not write 6.
    ASSERT_TRUE(host().loadVC(k, 4));
    EXPECT_FALSE(host().loadVC(k, 6));
    EXPECT_EQ(areaIds(record(k)), panelIds);
    EXPECT_FALSE(record(k).vc.hud.has_value());
    EXPECT_EQ(state(k).vcSeat, 4);
}

// The knob turns the host's attitude mode one step per click and refuses at either end; the host's change
// of mode asks for the knob's redraw, which shows the mode with the next frame.
TEST_F(LongRangeVc, AttitudeModeKnobAndItsRedraw) {
    OBJHANDLE k = createSpacecraft();
    ASSERT_TRUE(host().loadVC(k, 0));
    const UINT knob = devices(k).rcsModeKnob.animation;
    // The rows depend on each other, since each click starts from the mode the one before left.
    // From RCS_ROT the right button goes to RCS_LIN and is refused there; the left button then
    // goes back through RCS_ROT to RCS_NONE and is refused there.
    const struct {
        int button;
        bool result;
        int modeAfter;
    } clicks[] = {
        {RIGHT, true, RCS_LIN}, {RIGHT, false, RCS_LIN}, {LEFT, true, RCS_ROT},
        {LEFT, true, RCS_NONE}, {LEFT, false, RCS_NONE},
    };
    // The first row holds only if the vessel starts in RCS_ROT, so a different default stops the
    // test here and not with misleading results further on.
    ASSERT_EQ(record(k).rcsMode, RCS_ROT);
    for (const auto &c : clicks) {
        const std::size_t mark = soundMark(k);
        EXPECT_EQ(host().clickArea(k, 1, c.button), c.result);
        EXPECT_EQ(record(k).rcsMode, c.modeAfter);
        // The sound of slot 5 is expected for every row, also for the clicks that are refused at
        // either end.
        EXPECT_EQ(playedSince(k, mark), std::vector<int>{5});
        host().step(0.1);
        // The modes RCS_NONE, RCS_ROT and RCS_LIN are 0, 1 and 2, so the knob stands at 0, 0.5 or
        // 1 of its animation.
        EXPECT_DOUBLE_EQ(host().animationState(k, knob), c.modeAfter * 0.5);
    }
    EXPECT_EQ(devices(k).rcsModeKnob.status, core::SWITCH_CLOSED) << "the device itself never moves";
}

TEST_F(LongRangeVc, DisplayButtonsReachTheirDisplays) {
    OBJHANDLE k = createSpacecraft();
    // Each row gives the one call the host should record. Only the "button" rows carry the mouse
    // event; "toggle" and "key" leave it 0. For example, area 122 at position 0 must arrive as
    // button 5 of MFD 2.
    const struct {
        int position, id;
        const char *kind;
        int mfd, arg, event;
    } presses[] = {
        {0, 1000, "toggle", 0, 0, 0},      {0, 1010, "key", 0, OAPI_KEY_F1, 0}, {0, 1020, "key", 0, OAPI_KEY_GRAVE, 0},
        {0, 6108, "button", 0, 6, LEFT},   {0, 11100, "button", 0, 9, LEFT},   {0, 122, "button", 2, 5, LEFT},
        {1, 146, "key", 1, OAPI_KEY_GRAVE, 0}, {1, 1125, "button", 1, 5, LEFT}, {1, 143, "button", 3, 11, LEFT},
        {1, 129, "toggle", 3, 0, 0},
    };
    for (const auto &p : presses) {
        // The position is loaded for every row because display buttons exist only at the seat that
        // faces them.
        ASSERT_TRUE(host().loadVC(k, p.position));
        const std::size_t calls = host().mfdCalls().size();
        const std::size_t mark = soundMark(k);
        EXPECT_TRUE(host().clickArea(k, p.id, LEFT)) << p.id;
        // Exactly one more call is allowed, so a click that reached two displays would fail. The
        // check also makes sure that back() below is the call of this click.
        ASSERT_EQ(host().mfdCalls().size(), calls + 1) << p.id;
        const hostsim::MfdCall &call = host().mfdCalls().back();
        EXPECT_EQ(call.kind, p.kind) << p.id;
        EXPECT_EQ(call.mfd, p.mfd) << p.id;
        EXPECT_EQ(call.arg, p.arg) << p.id;
        EXPECT_EQ(call.event, p.event) << p.id;
        const hostsim::sound::VesselSounds *s = host().sounds(k);
        // The mark equals the number of sound events before the click, so exactly one new event is
        // expected, and back() is that event.
        ASSERT_EQ(s->events.size(), mark + 1);
        EXPECT_EQ(s->events.back().slot, 11);
        EXPECT_EQ(s->events.back().a, 148) << "softer than the panel";
        EXPECT_EQ(s->events.back().b, 255);
    }
}

}  // namespace
