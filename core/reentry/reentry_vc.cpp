// The re-entry body's virtual cockpit: the callbacks that register the build's panel and answer its click
// areas, and the docking light's own refusal.
#include "core/reentry/reentry_vc.h"

#include "core/reentry/reentry_vessel.h"

namespace core {

// A position outside 0 to 5 gets the panel without a camera place and is refused; the camera shake stays
// about the position last taken.
bool ReentryVessel::clbkLoadVC(int id) {
    if (!loadVirtualCockpit(*this, id, params.cockpit->layout, params.body->seatEyePoints)) return false;
    module.vcSeat = id;
    return true;
}

// An area without a command (the separation button and its cover) is not taken.
bool ReentryVessel::clbkVCMouseEvent(int id, int event, VECTOR3 &) {
    return commands.click(*this, params.cockpit->areas, params.cockpit->layout, id, event);
}

bool ReentryVessel::clbkVCRedrawEvent(int id, int, SURFHANDLE) {
    return redrawRcsModeKnob(*this, id, devices.rcsModeKnob.animation);
}

void ReentryVessel::clbkRCSMode(int) { requestRcsModeKnobRedraw(); }

// Refused only while the mission clock reads exactly zero; the spot light follows the switch once it
// comes to rest.
void ReentryVessel::toggleDockingLight() {
    if (clock.missionElapsedTime == 0.0) {
        feedback().error();
        return;
    }
    docking.toggleDockingLight(feedback());
}

}  // namespace core
