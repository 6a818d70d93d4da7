// The capsule's oxygen rule: what is left for a crew on the timer, full behind an open docking hatch, and
// never outside 0 to the supply.
#include <gtest/gtest.h>

#include "core/reentry/capsule_oxygen.h"

namespace {

using core::CapsuleOxygen;

TEST(CapsuleOxygen, RemainingByTimerCrewAndHatch) {
    const struct {
        double timer;
        int crew;
        bool hatchShut;
        double remaining;
    } cases[] = {
        {0.0, 6, true, 0.67},
        {1000.0, 2, true, 0.67 - 1000.0 * 2 * 1.04166e-05},
        {(0.67 - 0.08) / (6 * 1.04166e-05), 6, true, 0.08},  // the lamp's level after about 9440 s
        {1000.0, 0, true, 0.67},                              // nobody breathes
        {1e6, 6, false, 0.67},                                // the docked vessel's air
        {1e6, 6, true, 0.0},                                  // spent: nothing, not less
        {-5000.0, 6, true, 0.67},                             // a timer loaded below zero: not more than the supply
    };
    for (const auto &c : cases)
        EXPECT_NEAR(CapsuleOxygen::remainingAt(c.timer, c.crew, c.hatchShut), c.remaining, 1e-12)
            << c.timer << " s, " << c.crew << " aboard";
}

}  // namespace
