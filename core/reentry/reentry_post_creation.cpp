// Post-creation steps of the re-entry body: the control-surface petals where they stand.
#include "core/reentry/reentry_vessel.h"

namespace core {

void ReentryVessel::showControlSurfaces() {
    SetAnimation(gauges.elevatorAnim, elevatorPosition);
    SetAnimation(gauges.rudderAnim, rudderPosition);
}

}  // namespace core
