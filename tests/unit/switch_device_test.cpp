// The two-state device machine: toggle, per-step advance with the end test before the move, and the
// position-light blinker.
#include "core/common/switch_device.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::BlinkChange;
using core::SWITCH_CLOSED;
using core::SWITCH_CLOSING;
using core::SWITCH_OPEN;
using core::SWITCH_OPENING;
using core::SwitchAnimation;
using core::SwitchMotion;

// What one Advance call must leave behind, together with the motion it must return.
struct After {
    int status;
    double position;
    SwitchMotion motion;
};

struct Start {
    int status;
    double position;
    // Share of the full travel per unit of step, so one call moves speed x step: 4.0 x 0.1 is 0.4
    // of the way.
    double speed;
    double step;
};

struct AdvanceCase {
    const char *name;
    Start start;
    int toggleBefore;  // the step (0-based) before which the device is toggled, -1: never
    // One entry for each Advance call; the length of the list sets how many steps the case runs.
    std::vector<After> steps;
};

constexpr auto Resting = SwitchMotion::Resting;
constexpr auto Moved = SwitchMotion::Moved;
constexpr auto Opened = SwitchMotion::Opened;
constexpr auto Closed = SwitchMotion::Closed;

// From 0.98 a step of 4.0 x 0.1 would reach 1.38 and is clamped to 1.0 with the status still
// opening; the next call finds the device at its end and changes the status. Because that end test
// comes before the move, a position of 1.5 is left as it is and not pulled back to 1.0.
const AdvanceCase advanceCases[] = {
    {"OpeningReachesTheEndThenOpensInTheNextStep", {SWITCH_OPENING, 0.98, 4.0, 0.1}, -1,
     {{SWITCH_OPENING, 1.0, Moved}, {SWITCH_OPEN, 1.0, Opened}, {SWITCH_OPEN, 1.0, Resting}}},
    {"ClosingClampsAtZeroThenCloses", {SWITCH_CLOSING, 0.1, 4.0, 0.1}, -1,
     {{SWITCH_CLOSING, 0.0, Moved}, {SWITCH_CLOSED, 0.0, Closed}, {SWITCH_CLOSED, 0.0, Resting}}},
    {"LoadedOpeningContinuesFromItsPosition", {SWITCH_OPENING, 0.5, 4.0, 0.05}, -1,
     {{SWITCH_OPENING, 0.7, Moved}, {SWITCH_OPENING, 0.9, Moved}, {SWITCH_OPENING, 1.0, Moved},
      {SWITCH_OPEN, 1.0, Opened}}},
    {"AlreadyAtTheEndOpensWithoutMoving", {SWITCH_OPENING, 1.0, 4.0, 0.1}, -1, {{SWITCH_OPEN, 1.0, Opened}}},
    {"PastTheEndStaysWhereItIs", {SWITCH_OPENING, 1.5, 4.0, 0.1}, -1, {{SWITCH_OPEN, 1.5, Opened}}},
    {"ClosingReversedMidTravelOpensFromWhereItStands", {SWITCH_CLOSING, 0.4, 4.0, 0.1}, 0,
     {{SWITCH_OPENING, 0.8, Moved}, {SWITCH_OPENING, 1.0, Moved}, {SWITCH_OPEN, 1.0, Opened}}},
    {"OpeningReversedAfterOneStep", {SWITCH_OPENING, 0.0, 1.0, 0.25}, 1,
     {{SWITCH_OPENING, 0.25, Moved}, {SWITCH_CLOSING, 0.0, Moved}, {SWITCH_CLOSED, 0.0, Closed}}},
    {"OpenBelowOneIsNeverAdvanced", {SWITCH_OPEN, 0.6, 4.0, 0.1}, -1,
     {{SWITCH_OPEN, 0.6, Resting}, {SWITCH_OPEN, 0.6, Resting}}},
    {"ClosedAtItsRestPositionIsNeverAdvanced", {SWITCH_CLOSED, 0.5, 4.0, 0.1}, -1,
     {{SWITCH_CLOSED, 0.5, Resting}, {SWITCH_CLOSED, 0.5, Resting}}},
    {"UnknownStatusIsNeverAdvanced", {7, 0.3, 4.0, 0.1}, -1, {{7, 0.3, Resting}}},
    {"SlowPanelTravelsItsFraction", {SWITCH_OPENING, 0.0, 0.0285, 1.0}, -1, {{SWITCH_OPENING, 0.0285, Moved}}},
};

TEST(SwitchDevice, AdvanceOverSeveralSteps) {
    for (const AdvanceCase &c : advanceCases) {
        SCOPED_TRACE(c.name);
        SwitchAnimation d;
        d.status = c.start.status;
        d.position = c.start.position;
        d.speed = c.start.speed;
        // An arbitrary id, checked again after the loop to show that neither Toggle nor Advance
        // changes it.
        d.animation = 12;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // The toggle comes before the step, so that same step already moves the new way:
            // closing at 0.4 turns round and reaches 0.8. With -1 no index matches, since i starts
            // at 0.
            if (static_cast<int>(i) == c.toggleBefore) d.Toggle();
            const SwitchMotion motion = d.Advance(c.start.step);
            EXPECT_EQ(motion, c.steps[i].motion) << "step " << i;
            EXPECT_EQ(d.status, c.steps[i].status) << "step " << i;
            EXPECT_NEAR(d.position, c.steps[i].position, 1e-12) << "step " << i;
        }
        EXPECT_EQ(d.animation, 12u);
        EXPECT_EQ(d.speed, c.start.speed);
    }
}

TEST(SwitchDevice, ToggleTurnsClosedOrClosingToOpeningAndAnythingElseToClosing) {
    // 7 and -1 are not among the four statuses; a toggle must send them to closing and not leave
    // them as they are.
    const struct {
        int before, after;
    } cases[] = {
        {SWITCH_CLOSED, SWITCH_OPENING},
        {SWITCH_CLOSING, SWITCH_OPENING},
        {SWITCH_OPEN, SWITCH_CLOSING},
        {SWITCH_OPENING, SWITCH_CLOSING},
        {7, SWITCH_CLOSING},
        {-1, SWITCH_CLOSING},
    };
    for (const auto &c : cases) {
        SwitchAnimation d;
        d.status = c.before;
        d.position = 0.4;
        d.Toggle();
        EXPECT_EQ(d.status, c.after) << "from " << c.before;
        EXPECT_EQ(d.position, 0.4) << "a toggle never moves the device";
    }
}

TEST(SwitchDevice, BlinkerFlashesInTheLastFifthOfEverySecond) {
    // The step is added first and the sum decides: 0.7 + 0.05 gives Off, 0.8 + 0.05 gives On.
    // Steps of 0.0 put the timer exactly on an edge, where no change is reported. 0.98 + 0.05
    // passes 1.0 and restarts at 0.0, so the extra 0.03 is dropped.
    const struct {
        double timer, step;
        double timerAfter;
        BlinkChange change;
    } cases[] = {
        {0.0, 0.05, 0.05, BlinkChange::Off},
        {0.7, 0.05, 0.75, BlinkChange::Off},
        {0.8, 0.05, 0.85, BlinkChange::On},
        {0.9, 0.05, 0.95, BlinkChange::On},
        {0.8, 0.0, 0.8, BlinkChange::None},   // exactly at the start of the flash
        {1.0, 0.0, 1.0, BlinkChange::None},   // exactly at its end
        {0.98, 0.05, 0.0, BlinkChange::Off},  // past the second: starts over
    };
    for (const auto &c : cases) {
        // stepBlinker advances the timer it is given, so it gets a copy and the case stays
        // constant.
        double timer = c.timer;
        EXPECT_EQ(core::stepBlinker(timer, c.step), c.change) << c.timer << " + " << c.step;
        EXPECT_NEAR(timer, c.timerAfter, 1e-12) << c.timer << " + " << c.step;
    }
}

}  // namespace
