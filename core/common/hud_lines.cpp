// The shared HUD lines.
#include "core/common/hud_lines.h"

#include <algorithm>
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

void drawBatteryLine(HDC hdc, int width, int height, double charge) {
    drawLabelledBatteryLine(hdc, hudColumn(width), static_cast<int>(height / 1.1), "", charge);
}

void drawLabelledBatteryLine(HDC hdc, int x, int y, const char *label, double charge) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%sBATTERY CHARGE %0.1f %%", label, charge);
    SetTextColor(hdc, batteryColour(charge));
    drawHudText(hdc, x, y, line, n, sizeof line);
}

void drawLaunchNotices(HDC hdc, int width, int height, double missionElapsedTime, double launchNoticeEnd) {
    const int column = hudColumn(width);
    SetTextColor(hdc, hudAmber);
    if (missionElapsedTime >= 0.0 && missionElapsedTime < launchNoticeEnd)
        drawHudText(hdc, column, static_cast<int>(height / 1.6), "LAUNCH SEQUENCE ACTIVE");
    SetTextColor(hdc, hudAmber);
    if (missionElapsedTime < 0.0)
        drawHudText(hdc, column, static_cast<int>(height / 1.4), "COUNTDOWN SEQUENCE ACTIVE");
}

}  // namespace core
