// Cockpit device groups, the command gate and command tables without the host: the gate's three outcomes,
// the corridor selector stepped on and back, the navigation-mode radio group, the boost selectors' truth
// table, and a command table of another vessel.
#include <gtest/gtest.h>

#include <vector>

#include "clients/cockpit_feedback.h"
#include "core/common/command_table.h"
#include "core/common/nav_mode_panel.h"
#include "core/crewed/cockpit_controls.h"

namespace {

using core::CrewedDevices;
using core::SwitchAnimation;
using core::SWITCH_CLOSED;
using core::SWITCH_CLOSING;
using core::SWITCH_OPEN;
using core::SWITCH_OPENING;

// The limit itself has an outcome of its own: exactly 600 s is neither refused nor run. Times
// before zero are refused like any other early time.
TEST(CommandGate, RunsOnlyPastSixHundredSecondsAndHoldsAtExactlySixHundred) {
    EXPECT_EQ(clients::commandGate(-78.0), clients::GateResult::Refuse);
    EXPECT_EQ(clients::commandGate(599.99), clients::GateResult::Refuse);
    EXPECT_EQ(clients::commandGate(600.0), clients::GateResult::Hold);
    EXPECT_EQ(clients::commandGate(600.01), clients::GateResult::Run);
}

// A device that was set moving arrives at its end, as the post-step would bring it there.
void settle(SwitchAnimation &s) {
    // Each moving state goes to its own end, and a device already at rest is left as it is. After
    // the first line has opened a switch, the second no longer applies to it.
    if (s.status == SWITCH_OPENING) core::restAtEnd(s, true);
    if (s.status == SWITCH_CLOSING) core::restAtEnd(s, false);
}

// Holds the three switches of one selector and passes them on in a fixed order, so that a test can
// press, read and settle them together.
struct Corridor {
    SwitchAnimation s1, s2, s3;
    std::vector<int> statuses() const { return {s1.status, s2.status, s3.status}; }
    bool on() { return core::stepCorridorOn(s1, s2, s3); }
    bool back() { return core::stepCorridorBack(s1, s2, s3); }
    void settleAll() {
        settle(s1);
        settle(s2);
        settle(s3);
    }
};

TEST(CorridorSelector, StepsOnOneSwitchAtATimeThenBackInReverse) {
    Corridor c;
    // The rows form one sequence: each press starts from the settled result of the one before, so
    // rows cannot be reordered or removed on their own. The listed states are those right after
    // the press, before settling.
    const struct {
        bool forward;
        bool sounds;
        std::vector<int> afterPress;
    } presses[] = {
        {true, true, {SWITCH_OPENING, SWITCH_CLOSED, SWITCH_CLOSED}},
        {true, true, {SWITCH_OPEN, SWITCH_OPENING, SWITCH_CLOSED}},
        {true, true, {SWITCH_OPEN, SWITCH_OPEN, SWITCH_OPENING}},
        {true, false, {SWITCH_OPEN, SWITCH_OPEN, SWITCH_OPEN}},  // full: silent, nothing moves
        {false, true, {SWITCH_OPEN, SWITCH_OPEN, SWITCH_CLOSING}},
        {false, true, {SWITCH_OPEN, SWITCH_CLOSING, SWITCH_CLOSED}},
        {false, true, {SWITCH_CLOSING, SWITCH_CLOSED, SWITCH_CLOSED}},
        {false, false, {SWITCH_CLOSED, SWITCH_CLOSED, SWITCH_CLOSED}},  // empty: silent
    };
    int n = 0;
    for (const auto &p : presses) {
        EXPECT_EQ(p.forward ? c.on() : c.back(), p.sounds) << "press " << n;
        EXPECT_EQ(c.statuses(), p.afterPress) << "press " << n;
        // Settling is needed between presses, because a step does not start the next switch while
        // the one before it is still moving.
        c.settleAll();
        ++n;
    }
}

TEST(CorridorSelector, APressWhileTheNextSwitchStillMovesChangesNothing) {
    Corridor c;
    c.on();
    // The returned value does not say that something moved. Switch 1 is still opening, so switch 2
    // stays closed, yet the press reports true.
    EXPECT_TRUE(c.on()) << "switch 3 is closed, so the step still clicks";
    EXPECT_EQ(c.statuses(), (std::vector<int>{SWITCH_OPENING, SWITCH_CLOSED, SWITCH_CLOSED}));
    c.settleAll();
    c.on();
    // Switch 2 is still opening here. It is not turned round, and switch 1 is not closed in its
    // place.
    EXPECT_TRUE(c.back());
    EXPECT_EQ(c.statuses(), (std::vector<int>{SWITCH_OPEN, SWITCH_OPENING, SWITCH_CLOSED}));
}

TEST(NavModeButtons, BehaveAsARadioGroup) {
    CrewedDevices d;
    core::restAtEnd(d.killrotButton, true);
    core::restAtEnd(d.normalButton, true);
    d.retrogradeButton.status = SWITCH_OPENING;  // still moving: left alone
    // The position in this list is the button's index, and navModeOfButton uses the same order.
    // Index 2 must mean PROGRADE in both.
    const core::NavModeButtons buttons = {&d.killrotButton,    &d.hlevelButton, &d.progradeButton,
                                          &d.retrogradeButton, &d.normalButton, &d.antinormalButton};
    // The pressed button starts to open, and the others that rest open start to close. A closed
    // button stays closed, and one in motion keeps its direction.
    core::pressNavModeButton(buttons, 2);  // PROGRADE
    EXPECT_EQ(d.killrotButton.status, SWITCH_CLOSING);
    EXPECT_EQ(d.normalButton.status, SWITCH_CLOSING);
    EXPECT_EQ(d.retrogradeButton.status, SWITCH_OPENING);
    EXPECT_EQ(d.hlevelButton.status, SWITCH_CLOSED);
    EXPECT_EQ(d.progradeButton.status, SWITCH_OPENING);

    // Pressing the lit button again turns it off; the host decides the mode.
    core::restAtEnd(d.progradeButton, true);
    core::pressNavModeButton(buttons, 2);
    EXPECT_EQ(d.progradeButton.status, SWITCH_CLOSING);
    // Samples the first, a middle and the last entry, so a shift in the order of the modes would
    // show.
    EXPECT_EQ(core::navModeOfButton[2], NAVMODE_PROGRADE);
    EXPECT_EQ(core::navModeOfButton[0], NAVMODE_KILLROT);
    EXPECT_EQ(core::navModeOfButton[5], NAVMODE_ANTINORMAL);
}

TEST(BoostSelectors, AutoStandsAloneAndEveryManualLevelLightsManual) {
    using core::RcsBoost;
    // Selectors: auto, manual, 25, 50, 75, 100.
    const struct {
        // Manual and Percent25 light the same pair of selectors, so the lamps alone cannot tell
        // these two choices apart.
        RcsBoost chosen;
        bool lit[6];
    } table[] = {
        {RcsBoost::Auto, {1, 0, 0, 0, 0, 0}},      {RcsBoost::Manual, {0, 1, 1, 0, 0, 0}},
        {RcsBoost::Percent25, {0, 1, 1, 0, 0, 0}}, {RcsBoost::Percent50, {0, 1, 0, 1, 0, 0}},
        {RcsBoost::Percent75, {0, 1, 0, 0, 1, 0}}, {RcsBoost::Percent100, {0, 1, 0, 0, 0, 1}},
    };
    for (const auto &row : table)
        for (std::size_t i = 0; i < core::boostSelectorCount; ++i)
            EXPECT_EQ(core::boostSelectorLit(row.chosen, i), row.lit[i])
                << "choice " << static_cast<int>(row.chosen) << ", selector " << i;
}

TEST(BoostSelectors, OnlyRestingSelectorsThatDifferAreToggled) {
    // The devices start out of step with the choice. Manual wants selectors manual and 25 lit:
    // manual already is and stays, 25 starts to open, and 75 is open but unwanted, so it starts to
    // close. Selector 100 is in motion and is not touched.
    CrewedDevices d;
    core::restAtEnd(d.rcsBoostManual, true);
    core::restAtEnd(d.rcsBoost75, true);
    d.rcsBoost100.status = SWITCH_CLOSING;
    core::lightBoostSelectors(d, core::RcsBoost::Manual);
    EXPECT_EQ(d.rcsBoostAuto.status, SWITCH_CLOSED);
    EXPECT_EQ(d.rcsBoostManual.status, SWITCH_OPEN);
    EXPECT_EQ(d.rcsBoost25.status, SWITCH_OPENING);
    EXPECT_EQ(d.rcsBoost50.status, SWITCH_CLOSED);
    EXPECT_EQ(d.rcsBoost75.status, SWITCH_CLOSING);
    EXPECT_EQ(d.rcsBoost100.status, SWITCH_CLOSING);
}

// A vessel of another shape, whose commands wait for it to be armed.
struct Craft {
    // Records the commands that really ran, in order, so that a row found but held back can be
    // told from one that was executed.
    std::vector<int> ran;
};

TEST(CommandTable, TheInputsRowRunsWhenItsGateLetsItAndTakesTheInputEitherWay) {
    using Row = core::CommandRow<Craft, int>;  // a gated row waits until armed
    const Row rows[] = {
        {7, core::ungated, [](Craft &c) { c.ran.push_back(7); }},
        {9, core::metGated, [](Craft &c) { c.ran.push_back(9); }},
    };
    Craft craft;
    bool armed = false;
    // A row may run if its gate does not apply or the craft is armed. armed is captured by
    // reference, so setting it later takes effect without building the rule again.
    const auto mayRun = [&armed](const core::GateRule &gate) { return !gate.appliesIn({}) || armed; };
    EXPECT_TRUE(core::runCommand(rows, 7, craft, mayRun));
    // The result says whether a row exists for the input, not whether its command ran. A caller
    // can thus tell an input held back by its gate from one that belongs to nobody here.
    EXPECT_TRUE(core::runCommand(rows, 9, craft, mayRun)) << "held back, still taken";
    EXPECT_FALSE(core::runCommand(rows, 8, craft, mayRun)) << "no row: left to others";
    armed = true;
    EXPECT_TRUE(core::runCommand(rows, 9, craft, mayRun));
    // The single 9 comes from the press after arming. The earlier one was dropped, not queued for
    // later.
    EXPECT_EQ(craft.ran, (std::vector<int>{7, 9}));
}

}  // namespace
