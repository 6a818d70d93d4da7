// The periapsis-corridor lamps' host side.
#include "core/common/corridor_lamps.h"

#include "core/common/flight_indicators.h"
#include "core/common/master_alarm.h"

namespace core {

// Each call reads the three selector switches, fetches the periapsis distance only when they
// select a corridor, and turns the result of corridorCheck into lamp and master alarm states. An
// Inside result alone puts the lamps out; NoChange leaves lamps and alarm as they were.
void CorridorLamps::update() {
    const int s1 = parts.selector1.status, s2 = parts.selector2.status, s3 = parts.selector3.status;
    double periapsis = 0.0;
    // With no corridor selected, periapsis stays 0.0 and is still passed on.
    if (corridorSelected(s1, s2, s3)) vessel.GetPeDist(periapsis);
    switch (corridorCheck(s1, s2, s3, periapsis)) {
        case CorridorResult::Low:
            raiseMasterAlarmLamp(vessel, parts.masterAlarm);
            lowLamp.set(vessel, parts.lowLamp, 1.0);
            break;
        case CorridorResult::High:
            raiseMasterAlarmLamp(vessel, parts.masterAlarm);
            highLamp.set(vessel, parts.highLamp, 1.0);
            break;
        case CorridorResult::Inside:
            releaseMasterAlarmLamp(vessel, parts.masterAlarm);
            lowLamp.set(vessel, parts.lowLamp, 0.0);
            highLamp.set(vessel, parts.highLamp, 0.0);
            break;
        case CorridorResult::NoChange:
            break;
    }
}

}  // namespace core
