// The re-entry body's post-step steps: camera shake and buffeting, the battery alarms, the engine glow,
// crew arrival, the heat-shield pictures and the device advance with the position-light blinker.
#include "clients/crew_client_setup.h"
#include "core/common/camera_shake.h"
#include "core/common/flight_indicators.h"
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

constexpr int batteryAlarmSlot = 30;
constexpr WORD crewMeshVisibility = MESHVIS_EXTERNAL | MESHVIS_VC;

}  // namespace

// Outside the six cockpit positions there is no eye point to move.
void ReentryVessel::offsetEyePoint(const VECTOR3 &offset) {
    if (module.vcSeat < 0 || module.vcSeat >= crewSeatCount) return;
    SetCameraOffset(params.seatEyePoints[module.vcSeat] + offset);
}

// While engines fire the eye point moves with the noise; otherwise the camera stays where it was.
void ReentryVessel::shakeCamera(double simt) {
    const double amplitude =
        shakeAmplitude(oapiCameraInternal(), GetThrusterGroupLevel(THGROUP_HOVER), GetThrusterGroupLevel(THGROUP_MAIN));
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
    if (w.lamp) SetAnimation(gauges.batteryLowLamp, 1.0);
    if (w.sound) clients::PlayWaveSlot(soundId, batteryAlarmSlot, 0, 255, 0);
}

void ReentryVessel::followMainEngineWithGlow() { module.engineGlowLevel = GetThrusterGroupLevel(THGROUP_MAIN); }

// A member back from outside is announced. One transferred in is announced too, starts a new oxygen
// period for the larger crew and takes the seat whose name it carries; a missing template leaves the seat
// without its figure.
void ReentryVessel::receiveCrew() {
    const clients::CrewArrival arrival =
        clients::describeCrewEntry(crewClient, crewClient.DetectCrewEntry(), hudMessage, sizeof hudMessage);
    if (!arrival.arrived) return;
    hudMessageTimer = hudMessageSeconds;
    if (!arrival.transferred) return;
    oxygen.restartPeriod(rescue.value);
    if (arrival.seat < 0) return;
    const UINT index = static_cast<UINT>(arrival.seat);
    if (module.suitedCrewMesh[arrival.seat] != nullptr) {
        InsertMesh(module.suitedCrewMesh[arrival.seat], index, &params.crewMeshOffset[arrival.seat]);
        SetMeshVisibilityMode(index, crewMeshVisibility);
    }
    module.crewAboard[arrival.seat] = 1;
}

void ReentryVessel::glowHeatShield() {}
void ReentryVessel::showBurnedShield() {}

void ReentryVessel::putOnBurnedShield(MESHHANDLE mesh) {
    if (mesh == nullptr) return;
    InsertMesh(mesh, burnedShieldMeshIndex, &burnedShieldOffset);
    SetMeshVisibilityMode(burnedShieldMeshIndex, MESHVIS_EXTERNAL);
    burnedShieldOn = true;
}

// Every device moves by the step; a light switch that comes to rest switches its lights in that same step,
// before its animation is set.
void ReentryVessel::advanceDevices(double simdt) {
    core::advanceDevices(
        reentryDeviceTable, devices, simdt, [](DeviceMember<ReentryDevices>) { return false; },
        [this](ReentryDeviceEffect effect, bool opened) {
            crewLights.switchReachedEnd(effect, opened, module.blinkTimer);
        },
        [this](const SwitchAnimation &device) { SetAnimation(device.animation, device.position); });
}

void ReentryVessel::blinkPositionLights(double simdt) {
    crewLights.blinkPositionLights(devices.positionLightSwitch, module.blinkTimer, simdt);
}

}  // namespace core
