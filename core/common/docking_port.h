// The vessel docked at one of a vessel's ports, for any vessel that keeps the handle of its port.
#pragma once

#include "Orbitersdk.h"
#include "core/common/switch_device.h"

namespace core {

// The handle is one of this vessel's ports now.
bool ownsPort(const VESSEL &vessel, DOCKHANDLE port);

// None when nothing is docked, or when the handle is no port of this vessel (one that separation removed,
// or one that another vessel made while the handle was shared module-wide).
OBJHANDLE vesselAtPort(const VESSEL &vessel, DOCKHANDLE port);

// The docking hatch of a docked vessel: opening takes the cabin to the docked vessel's oxygen only through
// the switch, closing goes back to the own supply; a moving hatch stays. True when the hatch was set moving.
bool operateDockedHatch(SwitchAnimation &hatch, SwitchAnimation &extOxygenSwitch, int &internalOxygen);

}  // namespace core
