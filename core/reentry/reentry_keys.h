// The keyboard command tables of the re-entry builds: the vehicle's whole set, from whose commands each
// capsule chooses its own smaller set.
#pragma once

#include "Orbitersdk.h"
#include "core/common/command_table.h"
#include "core/common/table_view.h"

namespace core {

class ReentryVessel;

// The key, whether it waits for the mission clock to pass the command gate, the command.
using ReentryKeyCommand = CommandRow<ReentryVessel, DWORD, bool>;

struct ReentryKeySet {
    TableView<ReentryKeyCommand> ctrl;
    TableView<ReentryKeyCommand> shift;
    TableView<ReentryKeyCommand> plain;
};

extern const ReentryKeySet reentryVehicleKeys;

}  // namespace core
