// The three-switch periapsis-corridor selector of a cockpit, stepped on and back, without the host.
#pragma once

#include "core/common/switch_device.h"

namespace core {

// One step of the corridor selector: at most one switch changes per press, and a press while the next
// switch is still moving changes nothing. True when the step sounds its click.
bool stepCorridorOn(SwitchAnimation &s1, SwitchAnimation &s2, SwitchAnimation &s3);
bool stepCorridorBack(SwitchAnimation &s1, SwitchAnimation &s2, SwitchAnimation &s3);

}  // namespace core
