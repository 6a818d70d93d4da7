// A vessel's power system in the host: the battery, charged or drained in 10-s steps over the power source,
// the solar arrays and the sunlight; the planet's shadow test that the next battery step uses; the drive
// that turns the wings toward the Sun while sunlit. The rules without the host are in core/common/power.h.
#pragma once

#include "Orbitersdk.h"
#include "core/common/power.h"
#include "core/common/scenario_keys.h"
#include "core/common/sole_animation.h"
#include "core/common/switch_device.h"

namespace core {

// What the power system keeps between steps. A vessel holds it per vessel, or module-wide when all its
// vessels share one battery.
struct PowerState {
    double batteryCharge = 0.0;  // percent
    int internalPower = 0;       // 1 on the battery, 0 on the external source
    int sunTrackOn = 0;
    double solarArrayAngle = 0.0;  // fraction of a full turn
    double nextBatteryUpdate = 0.0;
    int extPowerSourceMode = 0;
    bool inPlanetShadow = false;  // the last shadow test
};

// The parts of the vessel the power system reads and drives, bound when the vessel is built (the drive's
// animation is made later, so it is read when used).
struct PowerParts {
    const SwitchAnimation &arrayDevice;  // its status tells whether the arrays are deployed
    const UINT &arrayDriveAnimation;
};

// The power system's scenario lines under their keys; the vessel places them in its save order.
struct PowerScenarioEntries {
    ScenarioEntry sunTracking;
    ScenarioEntry externalSource;
    ScenarioEntry internalPower;
    ScenarioEntry battery;
};
PowerScenarioEntries powerScenarioEntries(PowerState &state);

class PowerSystem {
public:
    PowerSystem(VESSEL &vessel, PowerState &state, PowerParts parts) : vessel(vessel), s(state), parts(parts) {}
    PowerSystem(const PowerSystem &) = delete;
    PowerSystem &operator=(const PowerSystem &) = delete;

    void fillBattery();
    // The first battery step falls due at the first post-step.
    void startBatterySteps() { s.nextBatteryUpdate = 0.0; }
    // The battery steps due at simt, each on the last shadow test.
    void runDueBatterySteps(double simt);
    // Without the planet or the Sun there is no shadow to be in.
    void checkPlanetShadow();
    // In shadow the drive stands still: target, angle and animation wait for the Sun.
    void driveSolarArrays(double simdt);

    const PowerState &state() const { return s; }

private:
    void stepBattery();
    void trackSun(double simdt);

    VESSEL &vessel;
    PowerState &s;
    PowerParts parts;
    double solarArrayTarget = 0.0;  // fraction of a full turn; this vessel's own
    SoleAnimation arrayDrive;
    PlanetDisc planetDisc;
    OBJHANDLE sun = nullptr;
    bool sunLookedUp = false;
    OBJHANDLE sizedPlanet = nullptr;  // the body whose radius is kept
    double planetRadius = 0.0;
};

}  // namespace core
