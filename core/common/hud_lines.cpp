// The shared HUD lines.
#include "core/common/hud_lines.h"

#include "core/common/cockpit_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace core {

namespace {

COLORREF batteryColour(double charge) {
    if (charge > 10.0) return hudGreen;
    if (charge >= 5.0) return hudAmber;
    return hudRed;
}

}  // namespace

void drawHudText(HDC hdc, int x, int y, const char *text, int formatted, std::size_t capacity) {
    if (formatted < 0 || capacity == 0) return;
    const int length = std::min(formatted, static_cast<int>(capacity - 1));
    TextOutA(hdc, x, y, text, length);
}

void HudMessage::show(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    timer = seconds;
}

void HudMessage::clear() {
    std::memset(text, 0, sizeof text);
    timer = 0.0;
}

void HudMessage::draw(HDC hdc, int height) {
    if (!(timer > 0.0)) return;
    TextOutA(hdc, 5, (height / 60) * 15, text, static_cast<int>(strnlen(text, sizeof text)));
    timer -= oapiGetSimStep();
    if (timer < 0.0) timer = 0.0;
}

void BatteryLine::draw(HDC hdc, int width, int height, double charge) {
    drawAt(hdc, hudColumn(width), static_cast<int>(height / 1.1), charge);
}

void BatteryLine::drawAt(HDC hdc, int x, int y, double charge) {
    // A negative charge (even -0) reads with its sign, so only the others share a text.
    if (!(charge >= low && charge <= high) || std::signbit(charge)) {
        line.formatted = std::snprintf(line.text, sizeof line.text, "%sBATTERY CHARGE %0.1f %%", label, charge);
        // Ten times the charge within 0.499 of a whole number k reads as k tenths, and so does every charge
        // within 0.4995 of it: the rounding to a tenth is decided well clear of the halfway points (the
        // arithmetic errs by less than 1e-6 below 1e9), so a charge drifting slowly is formatted once a tenth.
        const double tenths = std::round(charge * 10.0);
        const bool clear = std::isfinite(charge) && !std::signbit(charge) && tenths < 1e9 &&
                           std::fabs(charge * 10.0 - tenths) < 0.499;
        low = clear ? (tenths - 0.4995) / 10.0 : 1.0;
        high = clear ? (tenths + 0.4995) / 10.0 : 0.0;
    }
    SetTextColor(hdc, batteryColour(charge));
    drawHudText(hdc, x, y, line.text, line.formatted, sizeof line.text);
}

void RescueTimerLine::draw(HDC hdc, int width, int height, double rescueTime) {
    const double magnitude = std::fabs(rescueTime);
    if (!(magnitude >= low && magnitude <= high)) {
        const MissionClockFields t = missionClockFields(rescueTime);
        if (line.formatted < 0 || t.totalHours != hours || t.minutes != minutes || t.seconds != seconds) {
            line.formatted = std::snprintf(line.text, sizeof line.text, "%03d:%02d:%02d RESCUE TIMER", t.totalHours,
                                           t.minutes, t.seconds);
            hours = t.totalHours;
            minutes = t.minutes;
            seconds = t.seconds;
        }
        low = magnitude;
        high = missionClockFieldsHeldUntil(magnitude, t);
    }
    drawHudText(hdc, hudColumn(width), static_cast<int>(height / 1.8), line.text, line.formatted, sizeof line.text);
}

void drawLaunchNotices(HDC hdc, int width, int height, double missionElapsedTime, double launchNoticeEnd) {
    const int column = hudColumn(width);
    // Both notices in amber: the colour is set once.
    SetTextColor(hdc, hudAmber);
    if (missionElapsedTime >= 0.0 && missionElapsedTime < launchNoticeEnd)
        drawHudText(hdc, column, static_cast<int>(height / 1.6), "LAUNCH SEQUENCE ACTIVE");
    if (missionElapsedTime < 0.0)
        drawHudText(hdc, column, static_cast<int>(height / 1.4), "COUNTDOWN SEQUENCE ACTIVE");
}

}  // namespace core
