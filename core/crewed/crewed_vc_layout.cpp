// The crewed spacecraft's virtual cockpit on the shared layout: clbkLoadVC places the panel as the build's
// cockpit parameters say and records the position the user takes; the attitude-mode knob's redraw.
#include "core/common/vc_layout.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

// A position outside 0 to 5 gets the panel without a camera place and is refused.
bool CrewedVessel::clbkLoadVC(int id) {
    if (!loadVirtualCockpit(*this, id, cockpit().vc, params.seatEyePoints)) return false;
    module.vcSeat = id;
    return true;
}

bool CrewedVessel::clbkVCRedrawEvent(int id, int, SURFHANDLE) {
    return redrawRcsModeKnob(*this, id, devices.rcsModeKnob.animation);
}

void CrewedVessel::clbkRCSMode(int) { requestRcsModeKnobRedraw(); }

}  // namespace core
