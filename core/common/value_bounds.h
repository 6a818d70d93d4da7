// The bounds of the values a vessel reads from outside text, scenario keys and hand-over items alike, so a
// value is held to the same bounds whichever file brings it. A value outside them is refused.
#pragma once

namespace core {

struct ValueBounds {
    double low, high;
    // False for NaN too.
    constexpr bool holds(double value) const { return value >= low && value <= high; }
};

// A clock read from a file beyond this many seconds either way (about 32 years) is no mission's.
constexpr double scenarioClockBound = 1e9;
constexpr ValueBounds clockBounds{-scenarioClockBound, scenarioClockBound};
constexpr ValueBounds flagBounds{0.0, 1.0};      // 0 or 1
constexpr ValueBounds chargeBounds{0.0, 100.0};  // a battery's charge, percent
constexpr ValueBounds travelBounds{0.0, 1.0};    // a drive's position from one end to the other

}  // namespace core
