// The re-entry body's pre-step steps of the descent: battery, entry interface, oxygen, the cockpit clock,
// the corridor lamps, the load alarms and cautions, the clocks, the gauges and the altitude record.
#include "core/reentry/reentry_vessel.h"

namespace core {

void ReentryVessel::drainBatteryWhenDue(double /*simt*/) {}
void ReentryVessel::passEntryInterface(double /*simdt*/) {}
void ReentryVessel::updateOxygen() {}
void ReentryVessel::playFuelSound() {}
void ReentryVessel::drawCockpitClock(double /*mjd*/) {}
void ReentryVessel::updateCorridorLamps() {}
void ReentryVessel::readDynamicPressureAndFuel() {}
void ReentryVessel::warnOfDynamicPressure() {}
void ReentryVessel::cautionRetroRockets() {}
void ReentryVessel::remindOfDrogues() {}
void ReentryVessel::showDockAndFuelGauges() {}
void ReentryVessel::advanceClocks(double /*simdt*/) {}
void ReentryVessel::showFlightGauges() {}
void ReentryVessel::warnOfLowOxygen() {}
void ReentryVessel::recordAltitudeAndKeepRcsOff() {}

}  // namespace core
