// The capsules' device table and animation table, the device set's parameters; the tests that check the
// tables hold together read them here.
#pragma once

#include "core/reentry/reentry_animation_table.h"

namespace capsule {

extern const core::ReentryDeviceTable deviceTable;
extern const core::ReentryAnimationTable animationTable;

}  // namespace capsule
