// The shared HUD lines.
#include "core/common/hud_lines.h"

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

void drawHudText(HDC hdc, int x, int y, const char *text) {
    TextOutA(hdc, x, y, text, static_cast<int>(std::strlen(text)));
}

void drawHudMessage(HDC hdc, int height, const char *message, std::size_t capacity, double &timeLeft) {
    if (!(timeLeft > 0.0)) return;
    TextOutA(hdc, 5, (height / 60) * 15, message, static_cast<int>(strnlen(message, capacity)));
    timeLeft -= oapiGetSimStep();
    if (timeLeft < 0.0) timeLeft = 0.0;
}

void drawBatteryLine(HDC hdc, int width, int height, double charge) {
    char line[64];
    std::snprintf(line, sizeof line, "BATTERY CHARGE %0.1f %%", charge);
    SetTextColor(hdc, batteryColour(charge));
    drawHudText(hdc, hudColumn(width), static_cast<int>(height / 1.1), line);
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
