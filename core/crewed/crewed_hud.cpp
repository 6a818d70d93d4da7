// The crewed spacecraft's lines on the head-up display: the timed message, the battery charge coloured by
// level, and the countdown and launch notices that follow the mission clock.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

constexpr double hudMessageSeconds = 15.0;
const COLORREF hudGreen = RGB(0, 255, 0);
const COLORREF hudAmber = RGB(239, 219, 0);
const COLORREF hudRed = RGB(255, 0, 0);

// Green above 10 %, amber from 5 to 10 % (both ends included), red below 5 %.
COLORREF batteryColour(double charge) {
    if (charge > 10.0) return hudGreen;
    if (charge >= 5.0) return hudAmber;
    return hudRed;
}

void drawText(HDC hdc, int x, int y, const char *text) {
    TextOutA(hdc, x, y, text, static_cast<int>(std::strlen(text)));
}

}  // namespace

void CrewedVessel::showHudMessage(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(hudMessage, sizeof hudMessage, format, args);
    va_end(args);
    hudMessageTimer = hudMessageSeconds;
}

void CrewedVessel::clbkDrawHUD(int mode, const HUDPAINTSPEC *hps, HDC hdc) {
    VESSEL2::clbkDrawHUD(mode, hps, hdc);
    if (hps == nullptr) return;
    const int W = hps->W;
    const int H = hps->H;
    const int column = static_cast<int>(W / 5.2);

    // The message keeps whatever colour the device context holds.
    if (hudMessageTimer > 0.0) {
        TextOutA(hdc, 5, (H / 60) * 15, hudMessage, static_cast<int>(strnlen(hudMessage, sizeof hudMessage)));
        hudMessageTimer -= oapiGetSimStep();
        if (hudMessageTimer < 0.0) hudMessageTimer = 0.0;
    }

    char battery[64];
    std::snprintf(battery, sizeof battery, "BATTERY CHARGE %0.1f %%", module.batteryCharge);
    SetTextColor(hdc, batteryColour(module.batteryCharge));
    drawText(hdc, column, static_cast<int>(H / 1.1), battery);

    const double met = clock.missionElapsedTime;
    SetTextColor(hdc, hudAmber);
    if (met >= 0.0 && met < params.launchNoticeEnd)
        drawText(hdc, column, static_cast<int>(H / 1.6), "LAUNCH SEQUENCE ACTIVE");
    SetTextColor(hdc, hudAmber);
    if (met < 0.0) drawText(hdc, column, static_cast<int>(H / 1.4), "COUNTDOWN SEQUENCE ACTIVE");
}

}  // namespace core
