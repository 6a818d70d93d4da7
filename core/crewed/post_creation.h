// Data for the last step of bringing a crewed spacecraft into the simulation: the gauge states a build
// fixes, the devices whose animations it shows from their loaded positions, and the wave slots of the
// cockpit and alarm sounds shared by the crewed builds.
#pragma once

#include "clients/wave_slots.h"
#include "core/common/table_view.h"
#include "core/crewed/crewed_animation_table.h"
#include "core/crewed/crewed_devices.h"

namespace core {

struct GaugeSetting {
    UINT CrewedGauges::*gauge;
    double state;
};

using DeviceOrder = DeviceGroup<CrewedDevices>;

// The devices whose animations post-creation shows from their loaded positions, in order.
extern const DeviceOrder crewedShownDevices;

// The crewed builds' wave slots in the order they are loaded (every slot with mode 1).
extern const TableView<clients::WaveSlot> crewedWaveSlots;

}  // namespace core
