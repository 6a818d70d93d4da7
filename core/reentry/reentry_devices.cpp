// The device table of the re-entry body.
#include "core/reentry/reentry_devices.h"

namespace core {

namespace {

using D = ReentryDevices;
using Effect = ReentryDeviceEffect;
// Each row marked with this also has a name in its second column; a row without a name takes the
// constant below.
constexpr DeviceSaving S = DeviceSaving::Saved;
constexpr DeviceSaving N = DeviceSaving::NotSaved;
constexpr Effect E = Effect::None;

const ReentryDeviceSpec devices[] = {
    {&D::undockButton, nullptr, 1.0, N, 0.0, true, E},
    {&D::extPowerSwitch, "extpow", 4.0, S, 0.0, true, E},
    {&D::extOxygenSwitch, "extO2", 4.0, S, 0.0, true, E},
    {&D::dockingLightSwitch, "dockinglight", 4.0, S, 0.0, true, Effect::DockingSpotLight},
    {&D::positionLightSwitch, "positionlight", 4.0, S, 0.0, true, Effect::PositionLights},
    {&D::corridorSwitch3, nullptr, 8.0, N, 0.0, true, E},
    {&D::corridorSwitch2, nullptr, 8.0, N, 0.0, true, E},
    {&D::corridorSwitch1, nullptr, 8.0, N, 0.0, true, E},
    {&D::gallSwitch, "GALLSWITCH", 8.0, S, 0.0, true, E},
    {&D::undockArm, nullptr, 4.0, N, 0.0, true, E},
    {&D::masterAlarm2, nullptr, 1.0, N, 0.0, true, E},
    {&D::masterAlarm, "MASTERALARM", 1.0, S, 0.0, true, E},
    {&D::cabinHatch, "CABINHATCH", 0.333, S, 0.0, true, E},
    {&D::dockingHatch, "DOCKINGHATCH", 0.333, S, 0.0, true, E},
    {&D::drogueChutes, "DROGUECHUTES", 0.5, S, 0.0, true, E},
    // Driven by the touchdown steps, which leave them open so the advance does not move them.
    {&D::chuteDeflation, "SGONFPAR", 0.1478, S, 0.0, true, E},
    {&D::flotationBags, "GALL", 0.5, S, 0.0, true, E},
    {&D::mainChute, "PAR", 0.5, S, 0.0, true, E},
    {&D::retroArm, "RETRO", 0.25, S, 0.0, true, E},
    {&D::parachuteCover, "PORTPAR", 0.25, S, 0.0, true, E},
    // The mode knob rests in its middle position.
    {&D::rcsModeKnob, "RCSIND1", 4.0, S, 0.5, true, E},
    {&D::killrotButton, "KRVC", 4.0, S, 0.0, true, E},
    {&D::hlevelButton, "HLVC", 4.0, S, 0.0, true, E},
    {&D::progradeButton, "PGVC", 4.0, S, 0.0, true, E},
    {&D::retrogradeButton, "RGVC", 4.0, S, 0.0, true, E},
    {&D::normalButton, "ONPVC", 4.0, S, 0.0, true, E},
    {&D::antinormalButton, "ONMVC", 4.0, S, 0.0, true, E},
    {&D::leg1, "ZAMPA1", 4.0, S, 0.0, true, E},
    {&D::leg2, "ZAMPA2", 4.0, S, 0.0, true, E},
    {&D::leg3, "ZAMPA3", 4.0, S, 0.0, true, E},
    {&D::leg4, "ZAMPA4", 4.0, S, 0.0, true, E},
};

}  // namespace

// The length is taken from the array, so a new row needs no count changed here.
const DeviceTable<ReentryDevices, ReentryDeviceEffect> reentryDeviceTable = devices;

}  // namespace core
