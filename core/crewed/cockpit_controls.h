// Groups of the crewed spacecraft's cockpit devices that act together, without the host: the
// navigation-mode buttons as a radio group, the three-switch periapsis-corridor selector stepped on and
// back, and the reaction-control boost selectors in which "auto" stands alone and every manual level lights
// "manual" with it.
#pragma once

#include <cstddef>

#include "core/common/corridor_selector.h"
#include "core/common/device_table.h"
#include "core/crewed/crewed_devices.h"
#include "core/crewed/reaction_control.h"

namespace core {

// The six boost selectors in the order they are switched: auto, manual, 25, 50, 75, 100, the order of
// RcsBoost.
constexpr std::size_t boostSelectorCount = 6;
extern const DeviceGroup<CrewedDevices> boostSelectors;

// Whether a selector is lit when the given level has been chosen.
bool boostSelectorLit(RcsBoost chosen, std::size_t selector);

// Toggles every resting selector whose state differs from the choice; a moving one is left alone.
void lightBoostSelectors(CrewedDevices &devices, RcsBoost chosen);

}  // namespace core
