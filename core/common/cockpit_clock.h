// The cockpit clock's content, without the host: the calendar date and time of day of a modified Julian
// date, the fields of the mission clock, and which glyph of which digit strip goes where on the display.
#pragma once

#include <cstddef>

#include "core/common/table_view.h"

namespace core {

struct CalendarDate {
    int year, month, day;
    int hours, minutes, seconds;  // time of day, truncated
};

// Julian calendar before 15 October 1582, Gregorian from then on. Dates are supported from Julian Day 0
// (1 January 4713 BC) to modified Julian date 1e9; a date outside is taken at the nearer end, and one
// that is not a number at the start.
CalendarDate MjdToCalendarDate(double mjd);

// Days, hours, minutes and seconds of the magnitude of a mission time (the sign is not shown), and the
// hours counted without days. Days are kept below 1000, the most the display has digits for (which keeps
// the last three digits of the total hours too); a time that is not a number counts as 0.
struct MissionClockFields {
    int days, hours, minutes, seconds;
    int totalHours;
};
MissionClockFields missionClockFields(double missionElapsedTime);
bool operator==(const MissionClockFields &, const MissionClockFields &);

// The largest magnitude of a time, from the given one on, up to which the fields stay those given (the
// magnitude's own): a display need not work them out again before the time passes it. The magnitude itself
// where no later one is known to show them.
double missionClockFieldsHeldUntil(double magnitude, const MissionClockFields &fields);

// The k-th decimal digit (k = 0 for the units) of the magnitude of v, so that a year before 1 AD still
// names a glyph of the strip.
int decimalDigit(long long v, int k);

// The two strips of digit glyphs; glyph d starts at x = d x width.
enum class DigitStrip { Date, MissionClock };
struct StripGlyph {
    int width, height;
};

enum class ClockField {
    Year, Month, Day, Hours, Minutes, Seconds,
    MissionDays, MissionHours, MissionMinutes, MissionSeconds, MissionTotalHours,
};

// One field of the display: its digits from the highest drawn to the units, left to right.
struct ClockFieldLayout {
    ClockField field;
    int digitCount;
    int x[4];  // glyph positions (top left), left to right
    int y;
    DigitStrip strip;
};

// A vessel's display, given by its build.
struct ClockLayout {
    // In drawing order: the date and time-of-day rows, then the mission clock.
    TableView<ClockFieldLayout> dateFields;
    TableView<ClockFieldLayout> missionFields;
    StripGlyph dateGlyph;
    StripGlyph missionGlyph;
    const StripGlyph &glyph(DigitStrip strip) const { return strip == DigitStrip::Date ? dateGlyph : missionGlyph; }
};

// The rows every cockpit clock shares: the date and time of day from the 20 x 35 strip.
extern const ClockFieldLayout calendarFields[6];
constexpr StripGlyph calendarGlyph{.width = 20, .height = 35};

// The display with the mission clock as hours (three digits, days not split off), minutes and seconds from
// the 30 x 50 strip under the calendar rows.
extern const ClockLayout hoursClockLayout;
// The display with the mission clock as days, hours, minutes and seconds from the 22 x 50 strip (the long-range
// spacecraft's, which the upper stage carries).
extern const ClockLayout daysClockLayout;

// One glyph to copy: source cell of the strip and target position on the display.
struct ClockGlyph {
    DigitStrip strip;
    int srcX, x, y, width, height;
};

constexpr std::size_t maxClockGlyphs = 32;

// The glyphs of the display for a date and a mission time, in drawing order; returns how many.
std::size_t layOutCockpitClock(const ClockLayout &layout, double mjd, double missionElapsedTime,
                               ClockGlyph (&glyphs)[maxClockGlyphs]);

}  // namespace core
