// The re-entry body's post-step steps: camera shake and buffeting, the battery alarms, the engine glow,
// crew arrival, the heat-shield pictures and the device advance with the position-light blinker.
#include <bit>
#include <cstdint>

#include "clients/crew_client_setup.h"
#include "core/common/camera_shake.h"
#include "core/common/flight_indicators.h"
#include "core/reentry/heat_shield.h"
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

constexpr int batteryAlarmSlot = 30;

// The fresh shield glows in this band (m, fresh altitude) in air of at least this dynamic pressure (Pa).
constexpr double glowFloor = 14901.0;
constexpr double glowCeiling = 100000.0;
constexpr double glowMinDynPressure = 1000.0;
constexpr int shieldGlowSize = 128;  // px, the glow picture copied onto the shield's texture
constexpr DWORD shieldGlowMaterial = 0;

// The burned shield goes on below this (m, the altitude the pre-step recorded).
constexpr double burnedShieldCeiling = 18000.0;
// The saved shield state by that altitude: fresh above, burned below, burned with the legs out lower down.
constexpr double shieldBurnedBelow = 15000.0;
constexpr double legsShieldBelow = 5000.0;
constexpr int shieldFresh = 0;
constexpr int shieldBurned = 2;
constexpr int shieldBurnedWithLegs = 3;

}  // namespace

// Outside the six cockpit positions there is no eye point to move.
void ReentryVessel::offsetEyePoint(const VECTOR3 &offset) {
    if (module.vcSeat < 0 || module.vcSeat >= crewSeatCount) return;
    SetCameraOffset(params.body->seatEyePoints[module.vcSeat] + offset);
}

// While engines fire the eye point moves with the noise; otherwise the camera stays where it was.
void ReentryVessel::shakeCamera(double simt, double mainLevel) {
    const double amplitude = thrustShakeAmplitude(*this, mainLevel);
    if (amplitude > 0.0) offsetEyePoint(shakeOffset(simt, amplitude));
}

// In the cockpit of a vehicle loaded past the launch (the clock at load, not the running clock) the air
// shakes the eye point; its offset replaces the thrust shake's, even when the air is too thin to move it.
void ReentryVessel::buffetCamera(double simt) {
    if (!oapiCameraInternal() || !(clock.missionElapsedBase > clients::commandGateTime)) return;
    offsetEyePoint(shakeOffset(simt, buffetingAmplitude(GetDynPressure(), GetAirspeed()), aeroBuffeting));
}

// The lamp stays lit once on; the alarm sounds in every step of a nearly flat battery.
void ReentryVessel::warnOfLowBattery() {
    const BatteryWarnings w = batteryWarnings(module.batteryCharge, module.internalPower, false, std::nullopt);
    if (w.lamp) shown.batteryLowLamp.set(*this, gauges.batteryLowLamp, 1.0);
    if (w.sound) sound.play(batteryAlarmSlot);
}

// A member back from outside is announced. One transferred in is announced too, starts a new oxygen
// period for the larger crew and takes the seat whose name it carries; a missing template leaves the seat
// without its figure.
void ReentryVessel::ReportCrewEntry(int entry) {
    crewSeats.receive(entry, [this] { oxygen.restartPeriod(rescue.value); });
}

// Seen from outside in dense fast air the fresh shield glows, its material as opaque as the glow is
// strong; afterwards it keeps its last alpha. Once burned it stays burned.
void ReentryVessel::glowHeatShield() {
    // The altitude is asked for only in air dense enough to glow. A frame that does not glow keeps nothing of
    // the shared shield: another vessel may paint it or set its alpha meanwhile.
    if (burnedShieldOn || module.heatShieldMesh == nullptr || !(dynamicPressure >= glowMinDynPressure))
        return forgetGlowShown();
    const double altitude = GetAltitude();
    if (!(altitude > glowFloor && altitude < glowCeiling && !oapiCameraInternal() && pastMissionTimeGate()))
        return forgetGlowShown();
    const float alpha = static_cast<float>(shieldGlowLevel(GetAtmDensity(), GetAirspeed()));
    // The shield in its place and its template's alpha property stay as put until the place is changed
    // (nothing else sets that property): not put again in every step.
    const bool prepared = glowShieldPrepared == module.heatShieldMesh;
    if (!prepared) InsertMesh(module.heatShieldMesh, burnedShieldMeshIndex, &burnedShieldOffset);
    const SURFHANDLE texture = module.heatShieldTexture, glow = module.shieldGlowSurface;
    if (texture != nullptr && glow != nullptr && !glowPicture.stillShown(texture, glow)) {
        oapiBlt(texture, glow, 0, 0, 0, 0, shieldGlowSize, shieldGlowSize);
        glowPicture.painted(texture, glow);
    }
    if (!prepared) {
        oapiSetMeshProperty(module.heatShieldMesh, MESHPROPERTY_MODULATEMATALPHA, 1);
        glowShieldPrepared = module.heatShieldMesh;
    }
    // The material is the template's, shared like its texture: the same alpha again is left out only while
    // the vessel is alone in the host, as it was when it gave it, and the shield was not put in place again.
    const bool alone = oapiGetVesselCount() == 1;
    const std::uint32_t alphaBits = std::bit_cast<std::uint32_t>(alpha);
    if (alone && prepared && glowAlphaShown && glowAlphaBits == alphaBits) return;
    MATERIAL *material = oapiMeshMaterial(module.heatShieldMesh, shieldGlowMaterial);
    if (material != nullptr) {
        material->diffuse.a = alpha;
        material->ambient.a = alpha;
        material->specular.a = alpha;
        material->emissive.a = alpha;
    }
    glowAlphaShown = alone && material != nullptr;
    glowAlphaBits = alphaBits;
}

void ReentryVessel::forgetGlowShown() {
    glowAlphaShown = false;
    glowPicture.forget();
}

// Seen from outside in the build's band below 18 km the shield turns burned (in a build that keeps the state
// there, the saved state with it, and a shield with the legs out stays). Elsewhere the saved shield state
// follows the altitude, with the legs out below 5 km, so a save keeps the shield the vehicle shows.
void ReentryVessel::showBurnedShield() {
    const double h = lastAltitude;
    if (h > params.descent.burnedShieldFloor && h < burnedShieldCeiling && !oapiCameraInternal() &&
        pastMissionTimeGate()) {
        if (!params.descent.shieldStateInBand) {
            putOnBurnedShield(module.burnedShieldMesh);
            return;
        }
        if (!legsShieldOn) putOnBurnedShield(module.burnedShieldMesh);
        module.heatShieldStatus = legsShieldOn ? shieldBurnedWithLegs : shieldBurned;
        return;
    }
    if (h < legsShieldBelow && deviceOpen(devices.leg1))
        module.heatShieldStatus = shieldBurnedWithLegs;
    else
        module.heatShieldStatus = h >= shieldBurnedBelow ? shieldFresh : shieldBurned;
}

void ReentryVessel::putOnBurnedShield(MESHHANDLE mesh) {
    if (mesh == nullptr) return;
    glowShieldPrepared = nullptr;
    InsertMesh(mesh, burnedShieldMeshIndex, &burnedShieldOffset);
    SetMeshVisibilityMode(burnedShieldMeshIndex, MESHVIS_EXTERNAL);
    burnedShieldOn = true;
    legsShieldOn = mesh == module.burnedShieldLegMesh;
}

// Every device moves by the step; a light switch that comes to rest switches its lights in that same step,
// before its animation is set.
void ReentryVessel::advanceDevices(double simdt) {
    deviceSet.advance(simdt, [](DeviceMember<ReentryDevices>) { return false; }, crewLights.switchEnds());
}

}  // namespace core
