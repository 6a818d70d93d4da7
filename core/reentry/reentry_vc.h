// The virtual cockpit of the re-entry builds: the shared panel's layout as the build places it and the
// build's table of click areas over the body's commands. The re-entry vehicle's cockpit is here; a capsule
// gives its own layout (fewer areas) and its own table.
#pragma once

#include "core/common/command_table.h"
#include "core/common/table_view.h"
#include "core/common/vc_layout.h"

namespace core {

class ReentryVessel;

// The area, whether it waits for the mission clock to pass the command gate, the command.
using ReentryAreaCommand = CommandRow<ReentryVessel, int, bool>;

struct ReentryCockpit {
    VcLayout layout;
    TableView<ReentryAreaCommand> areas;
};

// The panel of the re-entry body, in front of the crew.
constexpr double reentryPanelZ = -0.455;
constexpr double reentryCoverZ = -0.475;  // 2 cm behind the panel

extern const ReentryCockpit reentryVehicleCockpit;

}  // namespace core
