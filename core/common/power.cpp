// The battery step, its timing, the shadow geometry and the array drive.
#include "core/common/power.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

#include "core/common/switch_device.h"

namespace core {

namespace {

constexpr double trackingCharge = 0.09214;   // percent per step, arrays deployed and tracking the Sun
constexpr double fixedCharge = 0.03071;      // percent per step, arrays deployed, not tracking
constexpr double stowedDrain = 0.0002342;    // percent per step, arrays stowed in sunlight
constexpr double shadowDrain = 0.09116;      // percent per step in shadow
constexpr double fullCharge = 100.0;

constexpr double driveDeadBand = 0.001;
constexpr double driveRate = 0.005;  // turns per second
constexpr double driveDisplayWarpLimit = 1000.0;

// What the Sun and the arrays do to the charge in one step; moving arrays do nothing.
double arrayChange(double charge, ArrayState arrays, bool sunlit, int sunTrackOn) {
    if (arrays == ArrayState::Moving) return 0.0;
    if (!sunlit) return charge > 0 ? -shadowDrain : 0.0;
    if (charge >= fullCharge) return 0.0;
    if (arrays == ArrayState::Stowed) return -stowedDrain;
    if (sunTrackOn == 1) return trackingCharge;
    if (sunTrackOn == 0) return fixedCharge;
    return 0.0;
}

}  // namespace

ArrayState arrayStateOf(int panelStatus) {
    if (panelStatus == SWITCH_OPEN) return ArrayState::Deployed;
    if (panelStatus == SWITCH_CLOSED) return ArrayState::Stowed;
    return ArrayState::Moving;
}

double batteryStepBy(double charge, int internalPower, double change) {
    if (internalPower == 0) return fullCharge;
    if (internalPower == 1 && change != 0.0) charge += change;
    return std::clamp(charge, 0.0, fullCharge);
}

double drainingBatteryStep(double charge, int internalPower, double drain) {
    return batteryStepBy(charge, internalPower, charge > 0 ? -drain : 0.0);
}

double batteryStep(double charge, int internalPower, ArrayState arrays, bool sunlit, int sunTrackOn) {
    return batteryStepBy(charge, internalPower, arrayChange(charge, arrays, sunlit, sunTrackOn));
}

int takeDueBatterySteps(double simt, double &nextUpdate) {
    if (simt < nextUpdate) return 0;
    if (nextUpdate <= 0) {
        nextUpdate = simt + batteryStepInterval;
        return 1;
    }
    const int steps = 1 + static_cast<int>(std::floor((simt - nextUpdate) / batteryStepInterval));
    nextUpdate += steps * batteryStepInterval;
    return steps;
}

double PlanetDisc::angularRadius(double radius, double distance) {
    if (!known || std::bit_cast<std::uint64_t>(radius) != std::bit_cast<std::uint64_t>(lastRadius) ||
        std::bit_cast<std::uint64_t>(distance) != std::bit_cast<std::uint64_t>(lastDistance)) {
        angle = std::atan2(radius, distance);
        lastRadius = radius;
        lastDistance = distance;
        known = true;
    }
    return angle;
}

bool inPlanetShadow(const VECTOR3 &planetFromSun, const VECTOR3 &vesselFromSun, double planetRadius,
                    PlanetDisc &disc) {
    const double p = length(planetFromSun);
    const double v = length(vesselFromSun);
    if (p <= 0 || v <= 0) return false;
    // Nearer the Sun than the planet is never in its shadow: the angles are not needed.
    if (!(p < v)) return false;
    const double cosAngle = std::clamp(dotp(planetFromSun, vesselFromSun) / (p * v), -1.0, 1.0);
    return std::acos(cosAngle) < disc.angularRadius(planetRadius, p);
}

double arrayTarget(int sunTrackOn, double lng, double lat, double previousTarget) {
    if (sunTrackOn == 0) return 0.0;
    if (sunTrackOn != 1) return previousTarget;
    const double a = std::acos(std::clamp(std::cos(lat) * std::sin(lng), -1.0, 1.0));
    return (lat >= 0 ? PI + a : PI - a) / (2 * PI);
}

double driveArray(double angle, double target, double simdt) {
    if (angle < target - driveDeadBand) return angle + driveRate * simdt;
    if (angle > target + driveDeadBand) return angle - driveRate * simdt;
    return angle;
}

double arrayDisplayState(double angle, double timeAcceleration) {
    return timeAcceleration < driveDisplayWarpLimit ? angle : 0.0;
}

}  // namespace core
