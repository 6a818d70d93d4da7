// The re-entry vehicle's device table: the capsule panel's devices, then the vehicle's own.
#include "tables.h"

namespace reentry {

namespace {

using D = core::ReentryDevices;
using core::ReentryDeviceSpec;
constexpr core::DeviceSaving S = core::DeviceSaving::Saved;
constexpr core::ReentryDeviceEffect E = core::ReentryDeviceEffect::None;

// The vehicle's own devices, after the capsule panel's.
constexpr ReentryDeviceSpec ownDevices[] = {
    {&D::gallSwitch, "GALLSWITCH", 8.0, S, 0.0, true, E},
    {&D::drogueChutes, "DROGUECHUTES", 0.5, S, 0.0, true, E},
    // Driven by the touchdown steps, which leave them open so the advance does not move them.
    {&D::chuteDeflation, "SGONFPAR", 0.1478, S, 0.0, true, E},
    {&D::flotationBags, "GALL", 0.5, S, 0.0, true, E},
    {&D::mainChute, "PAR", 0.5, S, 0.0, true, E},
    {&D::retroArm, "RETRO", 0.25, S, 0.0, true, E},
    {&D::parachuteCover, "PORTPAR", 0.25, S, 0.0, true, E},
    // The mode knob rests in its middle position.
    {&D::rcsModeKnob, "RCSIND1", 4.0, S, 0.5, true, E},
    {&D::leg1, "ZAMPA1", 4.0, S, 0.0, true, E},
    {&D::leg2, "ZAMPA2", 4.0, S, 0.0, true, E},
    {&D::leg3, "ZAMPA3", 4.0, S, 0.0, true, E},
    {&D::leg4, "ZAMPA4", 4.0, S, 0.0, true, E},
};

constexpr auto devices = core::joinTables(core::capsulePanelDeviceRows<D>(), ownDevices);

}  // namespace

const core::ReentryDeviceTable deviceTable = devices;

}  // namespace reentry
