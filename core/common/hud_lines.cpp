// The shared HUD lines.
#include "core/common/hud_lines.h"

#include <algorithm>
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

void drawHudMessage(HDC hdc, int height, const char *message, std::size_t capacity, double &timeLeft) {
    if (!(timeLeft > 0.0)) return;
    TextOutA(hdc, 5, (height / 60) * 15, message, static_cast<int>(strnlen(message, capacity)));
    timeLeft -= oapiGetSimStep();
    if (timeLeft < 0.0) timeLeft = 0.0;
}

void drawBatteryLine(HDC hdc, int width, int height, double charge) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "BATTERY CHARGE %0.1f %%", charge);
    SetTextColor(hdc, batteryColour(charge));
    drawHudText(hdc, hudColumn(width), static_cast<int>(height / 1.1), line, n, sizeof line);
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
