// The re-entry body's lines on the head-up display: the battery line, and in a build with the crew's
// commands the shared message and launch lines and the rescue timer.
#include <cstdio>

#include "core/common/cockpit_clock.h"
#include "core/common/hud_lines.h"
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

constexpr double launchNoticeEnd = 600.0;  // s of mission time

}  // namespace

void ReentryVessel::clbkDrawHUD(int mode, const HUDPAINTSPEC *hps, HDC hdc) {
    VESSEL2::clbkDrawHUD(mode, hps, hdc);
    if (hps == nullptr) return;
    if (params.descent.crewCommands) message.draw(hdc, hps->H);
    drawBatteryLine(hdc, hps->W, hps->H, module.batteryCharge);
    if (!params.descent.crewCommands) return;
    drawLaunchNotices(hdc, hps->W, hps->H, clock.missionElapsedTime, launchNoticeEnd);

    // Hours, minutes and seconds, each truncated, as the mission clock splits its time.
    const MissionClockFields t = missionClockFields(rescue.value);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%03d:%02d:%02d RESCUE TIMER", t.totalHours, t.minutes, t.seconds);
    SetTextColor(hdc, hudAmber);
    drawHudText(hdc, hudColumn(hps->W), static_cast<int>(hps->H / 1.8), line, n, sizeof line);
}

}  // namespace core
