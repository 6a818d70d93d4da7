// The crewed spacecraft's lines on the head-up display: the timed message, the battery charge coloured by
// level, and the countdown and launch notices that follow the mission clock.
#include <cstdarg>
#include <cstdio>

#include "core/common/hud_lines.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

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
    drawHudMessage(hdc, hps->H, hudMessage, sizeof hudMessage, hudMessageTimer);
    drawBatteryLine(hdc, hps->W, hps->H, module.batteryCharge);
    drawLaunchNotices(hdc, hps->W, hps->H, clock.missionElapsedTime, params.launchNoticeEnd);
}

}  // namespace core
