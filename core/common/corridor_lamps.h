// A vessel's periapsis-corridor lamps in the host: the three selector switches choose a corridor, and each
// pre-step the low or high lamp and the master alarm show where the periapsis lies. The rule without the
// host is corridorCheck in core/common/flight_indicators.h.
#pragma once

#include "Orbitersdk.h"
#include "core/common/sole_animation.h"
#include "core/common/switch_device.h"

namespace core {

// The switches and lamps, bound when the vessel is built; the lamps' animations are read when used.
struct CorridorLampParts {
    const SwitchAnimation &selector1;
    const SwitchAnimation &selector2;
    const SwitchAnimation &selector3;
    const SwitchAnimation &masterAlarm;  // raised outside the corridor, shown at its own position inside
    const UINT &lowLamp;
    const UINT &highLamp;
};

class CorridorLamps {
public:
    CorridorLamps(VESSEL &vessel, CorridorLampParts parts) : vessel(vessel), parts(parts) {}
    CorridorLamps(const CorridorLamps &) = delete;
    CorridorLamps &operator=(const CorridorLamps &) = delete;

    void update();

private:
    VESSEL &vessel;
    CorridorLampParts parts;
    SoleAnimation lowLamp, highLamp;  // the master alarm has other callers
};

}  // namespace core
