// The re-entry vehicle's device table: every device of the re-entry body, the capsule panel's first.
#include "core/reentry/reentry_body_devices.h"
#include "tables.h"

namespace reentry {

const core::ReentryDeviceTable deviceTable = core::reentrybody::devices;

}  // namespace reentry
