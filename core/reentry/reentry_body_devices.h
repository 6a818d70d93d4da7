// The devices of the re-entry body as the re-entry vehicle moves them: the capsule panel's, then the body's
// own, with their keys and speeds; a capsule takes the rows of the devices it has, in its own order.
#pragma once

#include <array>
#include <cstddef>

#include "core/common/capsule_panel.h"
#include "core/reentry/reentry_devices.h"

namespace core::reentrybody {

using D = ReentryDevices;

inline constexpr ReentryDeviceSpec ownDevices[] = {
    {&D::gallSwitch, "GALLSWITCH", 8.0, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
    {&D::drogueChutes, "DROGUECHUTES", 0.5, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
    // Driven by the touchdown steps, which leave them open so the advance does not move them.
    {&D::chuteDeflation, "SGONFPAR", 0.1478, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
    {&D::flotationBags, "GALL", 0.5, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
    {&D::mainChute, "PAR", 0.5, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
    {&D::retroArm, "RETRO", 0.25, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
    {&D::parachuteCover, "PORTPAR", 0.25, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
    // The mode knob rests in its middle position.
    {&D::rcsModeKnob, "RCSIND1", 4.0, DeviceSaving::Saved, 0.5, true, ReentryDeviceEffect::None},
    {&D::leg1, "ZAMPA1", 4.0, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
    {&D::leg2, "ZAMPA2", 4.0, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
    {&D::leg3, "ZAMPA3", 4.0, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
    {&D::leg4, "ZAMPA4", 4.0, DeviceSaving::Saved, 0.0, true, ReentryDeviceEffect::None},
};

inline constexpr auto devices = joinTables(capsulePanelDeviceRows<D>(), ownDevices);

// The rows of the named devices, in the order named; a device the body lacks does not compile.
template <std::size_t N>
constexpr std::array<ReentryDeviceSpec, N> deviceRows(const DeviceMember<D> (&members)[N]) {
    std::array<ReentryDeviceSpec, N> rows{};
    for (std::size_t i = 0; i < N; ++i) {
        bool found = false;
        for (const ReentryDeviceSpec &row : devices)
            if (row.device == members[i]) {
                rows[i] = row;
                found = true;
            }
        if (!found) throw "no such device";
    }
    return rows;
}

}  // namespace core::reentrybody
