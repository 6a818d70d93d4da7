// The virtual cockpit of the re-entry builds: the shared panel's layout as the build places it, the build's
// table of click areas over the body's commands and the gates the build sets. Each build gives its own
// (builds/reentry/cockpit.cpp for the re-entry vehicle); a capsule has fewer areas.
#pragma once

#include "core/common/command_table.h"
#include "core/common/table_view.h"
#include "core/common/vc_layout.h"

namespace core {

class ReentryVessel;

struct ReentryCockpit {
    VcLayout layout;
    TableView<AreaCommand<ReentryVessel>> areas;
    BuildGates gates;
};

// The panel of the re-entry body, in front of the crew.
constexpr double reentryPanelZ = -0.455;
constexpr double reentryCoverZ = -0.475;  // 2 cm behind the panel

}  // namespace core
