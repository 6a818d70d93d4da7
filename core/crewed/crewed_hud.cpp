// The crewed spacecraft's lines on the head-up display: the timed message, the battery charge coloured by
// level, and the countdown and launch notices that follow the mission clock.
#include "core/common/hud_lines.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

void CrewedVessel::clbkDrawHUD(int mode, const HUDPAINTSPEC *hps, HDC hdc) {
    VESSEL2::clbkDrawHUD(mode, hps, hdc);
    if (hps == nullptr) return;
    message.draw(hdc, hps->H);
    batteryLine.draw(hdc, hps->W, hps->H, module.batteryCharge);
    drawLaunchNotices(hdc, hps->W, hps->H, clock.missionElapsedTime, params.launchNoticeEnd);
}

}  // namespace core
