// The cockpit clock without the host: the calendar against a day-by-day count over nine centuries, the
// time of day, the mission-clock fields for negative, large and wrapping times, and the glyph layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/common/cockpit_clock.h"

namespace {

using core::CalendarDate;
using core::MjdToCalendarDate;

// An independent calendar: plain day counting with the leap rules, Julian before the reform of
// 15 October 1582 (which followed 4 October), Gregorian from it.
struct Ymd {
    int y, m, d;
    bool operator==(const Ymd &o) const { return y == o.y && m == o.m && d == o.d; }
};

// Decides by the date itself. 4 October 1582 still counts as Julian and 15 October as Gregorian;
// the ten dates between them do not occur in the walk.
bool gregorian(const Ymd &date) {
    return date.y > 1582 || (date.y == 1582 && (date.m > 10 || (date.m == 10 && date.d >= 15)));
}

// Takes the month as 1 to 12. The two rule sets differ only in century years: 1500 has a 29
// February under the Julian rule, 1900 has none under the Gregorian one, and 2000 has one under
// both.
int daysInMonth(int y, int m, bool gregorianRules) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = gregorianRules ? (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) : (y % 4 == 0);
    return m == 2 && leap ? 29 : days[m - 1];
}

Ymd nextDay(Ymd date) {
    // The reform has to be caught before the day is advanced, otherwise the walk would step to 5
    // October 1582.
    if (date.y == 1582 && date.m == 10 && date.d == 4) return {1582, 10, 15};
    if (++date.d > daysInMonth(date.y, date.m, gregorian(date))) {
        date.d = 1;
        if (++date.m > 12) {
            date.m = 1;
            ++date.y;
        }
    }
    return date;
}

// The inverse of nextDay, with the same jump over the reform taken the other way.
Ymd previousDay(Ymd date) {
    if (date.y == 1582 && date.m == 10 && date.d == 15) return {1582, 10, 4};
    if (--date.d < 1) {
        // Month and year are moved back first, because the length of the month being entered
        // decides the new day. From 1 March 1900 the month becomes 2 and the day 28.
        if (--date.m < 1) {
            date.m = 12;
            --date.y;
        }
        // The first of the month serves only to choose the leap rule. That matters for February
        // alone, so the split month of October 1582 is not affected.
        date.d = daysInMonth(date.y, date.m, gregorian({date.y, date.m, 1}));
    }
    return date;
}

// Walks every day from MJD 0 (17 November 1858) in one direction, at a time of day that changes from day
// to day in exact binary fractions, and stops at the first disagreement.
void compareDayByDay(int direction, int days) {
    Ymd expected{1858, 11, 17};
    for (int n = 0; n < days; ++n) {
        const double mjd = direction * n;
        // The fraction is added forwards in both directions, so the day stays the same. For n = 5
        // it is 0.625 of a day, or 15:00; walking back, -5 + 0.625 = -4.375 still belongs to day
        // -5. Eighths are exact in binary, so minutes and seconds must be exactly zero.
        const int eighths = n % 8;
        const CalendarDate got = MjdToCalendarDate(mjd + eighths / 8.0);
        if (!(Ymd{got.year, got.month, got.day} == expected) || got.hours != 3 * eighths || got.minutes != 0 ||
            got.seconds != 0) {
            ADD_FAILURE() << "MJD " << mjd + eighths / 8.0 << ": expected " << expected.y << "-" << expected.m << "-"
                          << expected.d << " " << 3 * eighths << ":00:00, got " << got.year << "-" << got.month << "-"
                          << got.day << " " << got.hours << ":" << got.minutes << ":" << got.seconds;
            // One failure is enough: a calendar that slipped by a day would otherwise report every
            // later day too.
            return;
        }
        // The expected date advances by its own rules and takes nothing from the function under
        // test, so an error there cannot carry over into the expectation.
        expected = direction > 0 ? nextDay(expected) : previousDay(expected);
    }
}

// 271000 days are about 742 years, counted from November 1858.
TEST(Calendar, AgreesWithDayCountingUpToTheYear2600) { compareDayByDay(+1, 271000); }

// The walk meets the reform where n goes from 100840, which is 15 October 1582, to 100841, which
// is 4 October.
TEST(Calendar, AgreesWithDayCountingBackAcrossTheReformToTheYear1000) { compareDayByDay(-1, 312000); }

struct DateCase {
    const char *what;
    double mjd;
    CalendarDate date;
};

TEST(Calendar, DatesAndTimesOfDay) {
    // The day is found by rounding down, not towards zero: -0.25 lies in day -1 with 0.75 of it
    // gone, so it is 18:00 on 16 November. Seconds are cut off, not rounded: 86398.96 s into the
    // day shows 23:59:58. Anything before Julian Day 0, and NaN, is held at the start of that
    // count.
    const DateCase cases[] = {
        {"noon, 1 January 2000", 51544.5, {2000, 1, 1, 12, 0, 0}},
        {"30 March 2019, March keeps the year", 58572.0, {2019, 3, 30, 0, 0, 0}},
        {"seconds truncated", 58542.0 + 86398.96 / 86400.0, {2019, 2, 28, 23, 59, 58}},
        {"29 February 2000", 51603.0 + (6 * 3600 + 30 * 60 + 15.5) / 86400.0, {2000, 2, 29, 6, 30, 15}},
        {"last Julian day", -100841.0, {1582, 10, 4, 0, 0, 0}},
        {"first Gregorian day", -100840.0, {1582, 10, 15, 0, 0, 0}},
        {"before MJD 0 the day is not pulled forward", -0.25, {1858, 11, 16, 18, 0, 0}},
        {"Julian Day 0", -2400000.5, {-4712, 1, 1, 12, 0, 0}},
        {"before Julian Day 0: its start", -1e12, {-4712, 1, 1, 12, 0, 0}},
        {"not a number: Julian Day 0", std::numeric_limits<double>::quiet_NaN(), {-4712, 1, 1, 12, 0, 0}},
    };
    for (const DateCase &c : cases) {
        const CalendarDate d = MjdToCalendarDate(c.mjd);
        EXPECT_EQ(d.year, c.date.year) << c.what;
        EXPECT_EQ(d.month, c.date.month) << c.what;
        EXPECT_EQ(d.day, c.date.day) << c.what;
        EXPECT_EQ(d.hours, c.date.hours) << c.what;
        EXPECT_EQ(d.minutes, c.date.minutes) << c.what;
        EXPECT_EQ(d.seconds, c.date.seconds) << c.what;
    }
}

TEST(Calendar, FarFutureIsHeldAtTheLastSupportedDate) {
    // The date for 1e9 days serves as the reference, and far larger times must give the same one.
    // An infinite value cannot be converted to an integer, so the limit has to apply before any
    // conversion.
    const CalendarDate last = MjdToCalendarDate(1e9);
    for (double mjd : {1e15, std::numeric_limits<double>::infinity()}) {
        const CalendarDate d = MjdToCalendarDate(mjd);
        EXPECT_EQ(d.year, last.year);
        EXPECT_EQ(d.month, last.month);
        EXPECT_EQ(d.day, last.day);
    }
    // Without this check a limit set much too early would pass the loop above. 1e9 days are
    // roughly 2.7 million years.
    EXPECT_GT(last.year, 2000000);
    EXPECT_TRUE(last.month >= 1 && last.month <= 12 && last.day >= 1 && last.day <= 31);
}

// The fields hold the magnitude only. Whether the time lies before or after zero does not show in
// them.
struct MissionCase {
    const char *what;
    double met;
    int days, hours, minutes, seconds;
};

TEST(MissionClock, FieldsOfTheMagnitude) {
    // The fields come from the absolute time modulo 1000 days. For 1e12 s the remainder is 6400000
    // s, which is 74 days and 6400 s, or 1 h 46 min 40 s. Times that are not finite show zeros.
    const MissionCase cases[] = {
        {"countdown default", -78.0, 0, 0, 1, 18},
        {"one of each", 90061.0, 1, 1, 1, 1},
        {"one hour, one minute, 40 s before zero", -3700.0, 0, 1, 1, 40},
        {"zero", 0.0, 0, 0, 0, 0},
        {"last fraction of a day", 86399.999, 0, 23, 59, 59},
        {"last second the display can show", 1000.0 * 86400 - 1, 999, 23, 59, 59},
        {"1000 days wrap to zero", 1000.0 * 86400, 0, 0, 0, 0},
        {"wrapping before zero too", -(1000.0 * 86400 + 61), 0, 0, 1, 1},
        {"large", 1e12, 74, 1, 46, 40},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0},
        {"infinite", -std::numeric_limits<double>::infinity(), 0, 0, 0, 0},
    };
    for (const MissionCase &c : cases) {
        const core::MissionClockFields f = core::missionClockFields(c.met);
        EXPECT_EQ(f.days, c.days) << c.what;
        EXPECT_EQ(f.hours, c.hours) << c.what;
        EXPECT_EQ(f.minutes, c.minutes) << c.what;
        EXPECT_EQ(f.seconds, c.seconds) << c.what;
    }
}

TEST(MissionClock, FieldsStayInRangeForAnyTime) {
    // Only the ranges are checked. At these sizes neighbouring doubles can lie seconds, or far
    // more than days, apart, so particular digits would mean little.
    for (double met : {1e15 + 0.5, -7.3e17, 1e300, 9.007199254740993e15}) {
        const core::MissionClockFields f = core::missionClockFields(met);
        EXPECT_TRUE(f.days >= 0 && f.days < 1000) << met;
        EXPECT_TRUE(f.hours >= 0 && f.hours < 24) << met;
        EXPECT_TRUE(f.minutes >= 0 && f.minutes < 60) << met;
        EXPECT_TRUE(f.seconds >= 0 && f.seconds < 60) << met;
    }
}

// The time up to which the fields hold: it shows them, the next time after it does not (unless it is the
// time itself), and so do times between, just below its end and across the run.
TEST(MissionClock, FieldsHeldUntilTheLastTimeThatShowsThem) {
    const double period = 1000.0 * 86400;
    // The list sets values just below a change of minute or of period beside the change itself,
    // where rounding could put the end of the interval on the wrong side.
    const double times[] = {0.0, 0.01, 0.5, 59.99, std::nextafter(60.0, 0.0), 60.0, 3599.999, 86399.5,
                            123456.789, period - 1.5, std::nextafter(period, 0.0), period, 1e12,
                            std::numeric_limits<double>::infinity()};
    for (double t : times) {
        const core::MissionClockFields f = core::missionClockFields(t);
        const double until = core::missionClockFieldsHeldUntil(t, f);
        // The scans below run from t up to this end, so a result before t, or a NaN, stops the
        // test here.
        ASSERT_GE(until, t) << t;
        EXPECT_TRUE(core::missionClockFields(until) == f) << t;
        if (until > t) {
            // The very next double after the end must already show other fields. The second
            // argument only gives the direction, upwards.
            EXPECT_FALSE(core::missionClockFields(std::nextafter(until, 2 * period)) == f) << t;
        }
        double x = until;
        // Tries up to 1000 neighbouring doubles downwards from the end, where an error of a few
        // rounding steps would show, and stops on reaching t.
        for (int i = 0; i < 1000 && x > t; ++i, x = std::nextafter(x, 0.0))
            if (!(core::missionClockFields(x) == f)) ADD_FAILURE() << t << " at " << x;
        // Samples the whole interval evenly. For an infinite time the difference is NaN and so is
        // x; its fields are zeros like those of infinity, so the comparison still holds.
        for (int i = 1; i < 1000; ++i) {
            const double x = t + (until - t) * (i / 1000.0);
            if (!(core::missionClockFields(x) == f)) ADD_FAILURE() << t << " at " << x;
        }
    }
    // The fields at 12.25 s last until just before 13 s. This rules out an implementation that
    // merely returns the time it was given, which would satisfy the loop.
    EXPECT_GT(core::missionClockFieldsHeldUntil(12.25, core::missionClockFields(12.25)), 12.99);
    EXPECT_EQ(core::missionClockFieldsHeldUntil(period, core::missionClockFields(period)), period)
        << "past the period the time holds only itself";
}

// Places count from the right, starting at 0. For 12345 at place 3, 12345 / 1000 = 12, and its
// last digit is 2.
TEST(ClockDigits, DigitsOfTheMagnitude) {
    EXPECT_EQ(core::decimalDigit(2019, 3), 2);
    EXPECT_EQ(core::decimalDigit(2019, 0), 9);
    EXPECT_EQ(core::decimalDigit(12345, 3), 2) << "higher digits are not drawn";
    EXPECT_EQ(core::decimalDigit(7, 2), 0);
    EXPECT_EQ(core::decimalDigit(-4712, 3), 4) << "a year before year 0 keeps glyphs of the strip";
    // The smallest value has no positive counterpart in the type, so negating it first would
    // overflow. Its last digit is 8.
    EXPECT_EQ(core::decimalDigit(std::numeric_limits<long long>::min(), 0), 8);
}

TEST(ClockLayout, GlyphsInTableOrderAtTheirCells) {
    using core::ClockField;
    using core::DigitStrip;
    // A display of every field, each strip with its own glyph size; positions only need to differ.
    const core::ClockFieldLayout dateFields[] = {
        {ClockField::Year, 4, {1, 2, 3, 4}, 10, DigitStrip::Date},
        {ClockField::Month, 2, {5, 6}, 11, DigitStrip::Date},
        {ClockField::Day, 2, {7, 8}, 12, DigitStrip::Date},
        {ClockField::Hours, 2, {9, 10}, 13, DigitStrip::Date},
        {ClockField::Minutes, 2, {11, 12}, 14, DigitStrip::Date},
        {ClockField::Seconds, 2, {13, 14}, 15, DigitStrip::Date},
    };
    const core::ClockFieldLayout missionFields[] = {
        {ClockField::MissionDays, 3, {15, 16, 17}, 16, DigitStrip::MissionClock},
        {ClockField::MissionHours, 2, {18, 19}, 17, DigitStrip::MissionClock},
        {ClockField::MissionMinutes, 2, {20, 21}, 18, DigitStrip::MissionClock},
        {ClockField::MissionSeconds, 2, {22, 23}, 19, DigitStrip::MissionClock},
        {ClockField::MissionTotalHours, 3, {24, 25, 26}, 20, DigitStrip::MissionClock},
    };
    // Designated initialisers must follow the order in which the members are declared.
    const core::ClockLayout layout{.dateFields = dateFields,
                                   .missionFields = missionFields,
                                   .dateGlyph = {.width = 20, .height = 35},
                                   .missionGlyph = {.width = 22, .height = 50}};

    // 3 February 2001, 04:05:06.5; the mission clock 1 day, 2 h, 3 min and 4.5 s before lift-off.
    core::ClockGlyph glyphs[core::maxClockGlyphs];
    // 14706.5 s is 4 h 5 min 6.5 s. The mission time is 86400 + 7200 + 180 + 4.5 s before zero, so
    // the fields show 1 day, 2 h, 3 min and 4 s, and the total hours are 24 + 2 = 26.
    const std::size_t n = core::layOutCockpitClock(layout, 51943.0 + 14706.5 / 86400.0, -93784.5, glyphs);
    // Leading zeros are drawn, so each field contributes its full digit count: 14 for the date and
    // 12 for the mission clock.
    const std::string digits = std::string("2001" "02" "03" "04" "05" "06") + "001" "02" "03" "04" "026";
    // The count is asserted because the loops below use it implicitly: they index both the string
    // and the glyphs.
    ASSERT_EQ(n, digits.size());

    // Runs on across both tables without a reset, which is what ties the glyph order to the order
    // of the fields.
    std::size_t i = 0;
    for (core::TableView<core::ClockFieldLayout> fields : {layout.dateFields, layout.missionFields}) {
        for (const core::ClockFieldLayout &field : fields) {
            for (int k = 0; k < field.digitCount; ++k, ++i) {
                const core::ClockGlyph &g = glyphs[i];
                const bool date = field.strip == DigitStrip::Date;
                const int width = date ? 20 : 22;
                EXPECT_EQ(g.strip, field.strip) << i;
                // A strip holds the digits side by side from 0, so the source offset is digit
                // times glyph width: a 2 on the date strip starts at 40, a 6 on the mission strip
                // at 132.
                EXPECT_EQ(g.srcX, (digits[i] - '0') * width) << i;
                EXPECT_EQ(g.x, field.x[k]) << i;
                EXPECT_EQ(g.y, field.y) << i;
                EXPECT_EQ(g.width, width) << i;
                EXPECT_EQ(g.height, date ? 35 : 50) << i;
            }
        }
    }
}

}  // namespace
