// The capsule's oxygen: a fixed supply breathed by the crew aboard over the capsule's own oxygen timer,
// which counts from the value a scenario gave it (0 for a capsule made at separation).
#pragma once

#include <algorithm>

namespace core {

struct CapsuleOxygen {
    static constexpr double capacity = 0.67;
    static constexpr double usePerCrewSecond = 1.04166e-05;  // per member aboard and second of the timer
    static constexpr double gaugeScale = 1.49253731;        // the gauge's full travel at capacity

    // What is left after `timer` seconds for a crew of crewCount. With the docking hatch not shut the cabin
    // breathes the docked vessel's air and shows a full supply; it never shows less than nothing nor more
    // than it holds (a timer loaded below zero).
    static double remainingAt(double timer, int crewCount, bool hatchShut) {
        if (!hatchShut) return capacity;
        return std::clamp(capacity - timer * usePerCrewSecond * crewCount, 0.0, capacity);
    }

    void settle() { timer = timerBase + elapsed; }
    void advance(double step) {
        elapsed += step;
        settle();
    }

    double timerBase = 0.0;  // s, the timer at load
    double elapsed = 0.0;    // s, this capsule's own sum of steps
    double timer = 0.0;      // s, timerBase + elapsed
    double remaining = capacity;
};

}  // namespace core
