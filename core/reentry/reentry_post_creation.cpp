// Post-creation steps of the re-entry body: the gauges it holds fixed, the device animations shown from
// their positions and the control-surface petals.
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

using G = ReentryGauges;

struct FixedGauge {
    UINT G::*gauge;
    double state;
};

const FixedGauge fixedGauges[] = {
    {&G::dynPressureGauge1, 1.0}, {&G::dynPressureGauge2, 1.0}, {&G::dynPressureGauge3, 1.0},
    {&G::fixedIndicator, 1.0},    {&G::fixedLever, 1.0},        {&G::fixedGauge1, 1.0},
    {&G::fixedGauge2, 0.2},       {&G::fixedGauge4, 0.33},      {&G::fixedGauge3, 0.8},
    {&G::drogueLamp, 0.0},
};

}  // namespace

void ReentryVessel::setFixedGauges() {
    for (const FixedGauge &g : fixedGauges) SetAnimation(gauges.*g.gauge, g.state);
}

void ReentryVessel::showDeviceAnimations(DeviceGroup<ReentryDevices> order) {
    showDevices(order, devices,
                [this](const SwitchAnimation &device) { SetAnimation(device.animation, device.position); });
}

void ReentryVessel::showControlSurfaces() {
    SetAnimation(gauges.elevatorAnim, elevatorPosition);
    SetAnimation(gauges.rudderAnim, rudderPosition);
}

}  // namespace core
