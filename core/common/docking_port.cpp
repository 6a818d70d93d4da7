// Looking up what is docked at a port the vessel owns.
#include "core/common/docking_port.h"

namespace core {

bool ownsPort(const VESSEL &vessel, DOCKHANDLE port) {
    if (port == nullptr) return false;
    const UINT count = vessel.DockCount();
    // The handle is only compared with the vessel's current ports, so one whose port is gone
    // matches none.
    for (UINT i = 0; i < count; ++i)
        if (vessel.GetDockHandle(i) == port) return true;
    return false;
}

OBJHANDLE vesselAtPort(const VESSEL &vessel, DOCKHANDLE port) {
    return ownsPort(vessel, port) ? vessel.GetDockStatus(port) : nullptr;
}

bool operateDockedHatch(SwitchAnimation &hatch, SwitchAnimation &extOxygenSwitch, int &internalOxygen) {
    // Closing while on the docked vessel's oxygen (flag 0) first returns the flag to 1; a closed
    // switch is not toggled, as that would open it.
    if (deviceOpen(hatch) && internalOxygen == 0) {
        if (deviceOpen(extOxygenSwitch)) extOxygenSwitch.Toggle();
        internalOxygen = 1;
        hatch.Toggle();
        return true;
    }
    // Opening leaves the oxygen flag as it is.
    if (deviceClosed(hatch) || (deviceOpen(hatch) && internalOxygen == 1)) {
        hatch.Toggle();
        return true;
    }
    return false;
}

}  // namespace core
