// The re-entry body's lines on the head-up display: the battery line, and in a build with the crew's
// commands the shared message and launch lines and the rescue timer.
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
    batteryLine.draw(hdc, hps->W, hps->H, module.batteryCharge);
    if (!params.descent.crewCommands) return;
    drawLaunchNotices(hdc, hps->W, hps->H, clock.missionElapsedTime, launchNoticeEnd);
    rescueTimerLine.draw(hdc, hps->W, hps->H, rescue.value);  // in the notices' amber
}

}  // namespace core
