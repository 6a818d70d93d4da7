// The cockpit clock's calendar, mission-clock fields and glyph layout.
#include "core/common/cockpit_clock.h"

#include <cmath>
#include <initializer_list>

namespace core {

namespace {

constexpr double firstMjd = -2400000.5;  // Julian Day 0
constexpr double lastMjd = 1e9;
constexpr double gregorianFromDay = -100840;  // first day (integer MJD part) of the Gregorian calendar
// The display has three digits of days, so the clock repeats every 1000 days; reducing first keeps the
// arithmetic exact for any time.
constexpr double displayedPeriod = 1000.0 * 86400.0;

int fieldValue(ClockField field, const CalendarDate &date, const MissionClockFields &mission) {
    switch (field) {
        case ClockField::Year: return date.year;
        case ClockField::Month: return date.month;
        case ClockField::Day: return date.day;
        case ClockField::Hours: return date.hours;
        case ClockField::Minutes: return date.minutes;
        case ClockField::Seconds: return date.seconds;
        case ClockField::MissionDays: return mission.days;
        case ClockField::MissionHours: return mission.hours;
        case ClockField::MissionMinutes: return mission.minutes;
        case ClockField::MissionSeconds: return mission.seconds;
        case ClockField::MissionTotalHours: return mission.totalHours;
    }
    return 0;
}

const ClockFieldLayout hoursMissionFields[] = {
    {ClockField::MissionTotalHours, 3, {8, 38, 68}, 30, DigitStrip::MissionClock},
    {ClockField::MissionMinutes, 2, {113, 143}, 30, DigitStrip::MissionClock},
    {ClockField::MissionSeconds, 2, {188, 218}, 30, DigitStrip::MissionClock},
};

const ClockFieldLayout daysMissionFields[] = {
    {ClockField::MissionDays, 3, {8, 30, 52}, 30, DigitStrip::MissionClock},
    {ClockField::MissionHours, 2, {89, 111}, 30, DigitStrip::MissionClock},
    {ClockField::MissionMinutes, 2, {148, 170}, 30, DigitStrip::MissionClock},
    {ClockField::MissionSeconds, 2, {207, 229}, 30, DigitStrip::MissionClock},
};

}  // namespace

const ClockFieldLayout calendarFields[6] = {
    {ClockField::Year, 4, {8, 28, 48, 68}, 120, DigitStrip::Date},
    {ClockField::Month, 2, {118, 138}, 120, DigitStrip::Date},
    {ClockField::Day, 2, {205, 225}, 120, DigitStrip::Date},
    {ClockField::Hours, 2, {28, 48}, 200, DigitStrip::Date},
    {ClockField::Minutes, 2, {118, 138}, 200, DigitStrip::Date},
    {ClockField::Seconds, 2, {205, 225}, 200, DigitStrip::Date},
};

const ClockLayout hoursClockLayout = {.dateFields = calendarFields,
                                      .missionFields = hoursMissionFields,
                                      .dateGlyph = calendarGlyph,
                                      .missionGlyph = {.width = 30, .height = 50}};

const ClockLayout daysClockLayout = {.dateFields = calendarFields,
                                     .missionFields = daysMissionFields,
                                     .dateGlyph = calendarGlyph,
                                     .missionGlyph = {.width = 22, .height = 50}};

// Meeus' conversion of a Julian Day into a calendar date, on JD = mjd + 2400000.5. The day is split with
// floor, not truncation, so dates before MJD 0 (17 November 1858) keep a time of day from 0 to 24 h.
CalendarDate MjdToCalendarDate(double mjd) {
    if (!(mjd >= firstMjd)) mjd = firstMjd;
    if (mjd > lastMjd) mjd = lastMjd;
    const double I = std::floor(mjd);
    const double h = (mjd - I) * 24.0;

    double B;
    if (I < gregorianFromDay) {
        B = I + 2401525.0;
    } else {
        const double alpha = std::trunc((I + 532784.75) / 36524.25);
        B = I + 2401526.0 + alpha - std::trunc(alpha / 4.0);
    }
    const double C = std::trunc((B - 122.1) / 365.25);
    const double D = 365.0 * C + std::trunc(C / 4.0);
    const double X = B - D;
    const double E = std::trunc(X / 30.6001);

    CalendarDate date{};
    date.day = static_cast<int>(std::trunc(X + 0.5) - std::trunc(30.6001 * E));
    date.month = static_cast<int>(E - 1.0 - 12.0 * std::trunc(E / 14.0));
    date.year = static_cast<int>(date.month >= 3 ? C - 4716.0 : C - 4715.0);
    date.hours = static_cast<int>(std::trunc(h));
    const double minutes = (h - date.hours) * 60.0;
    date.minutes = static_cast<int>(std::trunc(minutes));
    date.seconds = static_cast<int>(std::trunc((minutes - date.minutes) * 60.0));
    return date;
}

MissionClockFields missionClockFields(double missionElapsedTime) {
    double T = std::fabs(missionElapsedTime);
    T = std::isfinite(T) ? std::fmod(T, displayedPeriod) : 0.0;
    const double days = std::trunc(T / 86400.0);
    const double wholeHours = std::trunc(T / 3600.0);
    MissionClockFields fields{};
    fields.days = static_cast<int>(days);
    fields.hours = static_cast<int>(std::trunc(T / 3600.0 - 24.0 * days));
    fields.minutes = static_cast<int>(std::trunc((T - 3600.0 * wholeHours) / 60.0));
    fields.seconds = static_cast<int>(std::trunc(T - 60.0 * (fields.minutes + 60.0 * wholeHours)));
    fields.totalHours = static_cast<int>(wholeHours);
    return fields;
}

bool operator==(const MissionClockFields &a, const MissionClockFields &b) {
    return a.days == b.days && a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds &&
           a.totalHours == b.totalHours;
}

// Below the displayed period each field grows with the time while the fields before it stay (a division, a
// subtraction of a fixed value and a truncation never go down), so every time between two that show the same
// fields shows them too: the last time below the next whole second is tried.
double missionClockFieldsHeldUntil(double magnitude, const MissionClockFields &fields) {
    if (!(magnitude >= 0.0 && magnitude < displayedPeriod)) return magnitude;
    const double end = std::nextafter(std::floor(magnitude) + 1.0, 0.0);
    return missionClockFields(end) == fields ? end : magnitude;
}

int decimalDigit(long long v, int k) {
    const auto bits = static_cast<unsigned long long>(v);
    unsigned long long magnitude = v < 0 ? 0ull - bits : bits;
    for (int i = 0; i < k; ++i) magnitude /= 10;
    return static_cast<int>(magnitude % 10);
}

std::size_t layOutCockpitClock(const ClockLayout &layout, double mjd, double missionElapsedTime,
                               ClockGlyph (&glyphs)[maxClockGlyphs]) {
    const CalendarDate date = MjdToCalendarDate(mjd);
    const MissionClockFields mission = missionClockFields(missionElapsedTime);
    std::size_t count = 0;
    for (TableView<ClockFieldLayout> fields : {layout.dateFields, layout.missionFields}) {
        for (const ClockFieldLayout &field : fields) {
            const int value = fieldValue(field.field, date, mission);
            const StripGlyph &glyph = layout.glyph(field.strip);
            for (int i = 0; i < field.digitCount && i < 4 && count < maxClockGlyphs; ++i) {
                const int digit = decimalDigit(value, field.digitCount - 1 - i);
                glyphs[count++] =
                    ClockGlyph{field.strip, digit * glyph.width, field.x[i], field.y, glyph.width, glyph.height};
            }
        }
    }
    return count;
}

}  // namespace core
