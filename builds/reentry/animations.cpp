// The animations of the re-entry vehicle: every animation of the re-entry body.
#include "core/reentry/reentry_body_animations.h"
#include "tables.h"

namespace reentry {

const core::ReentryAnimationTable animationTable = {core::reentrybody::animations, core::reentrybody::components};

}  // namespace reentry
