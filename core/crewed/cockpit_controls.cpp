// The boost selector group.
#include "core/crewed/cockpit_controls.h"

namespace core {

namespace {

using D = CrewedDevices;

SwitchAnimation D::*const boostSelectorList[] = {
    &D::rcsBoostAuto, &D::rcsBoostManual, &D::rcsBoost25, &D::rcsBoost50, &D::rcsBoost75, &D::rcsBoost100,
};
// Stops the build when a selector joins or leaves the list without the header's count following.
static_assert(sizeof boostSelectorList / sizeof boostSelectorList[0] == boostSelectorCount);

}  // namespace

const DeviceGroup<CrewedDevices> boostSelectors = boostSelectorList;

bool boostSelectorLit(RcsBoost chosen, std::size_t selector) {
    constexpr std::size_t autoSelector = 0, manualSelector = 1, level25Selector = 2;
    if (chosen == RcsBoost::Auto) return selector == autoSelector;
    // Manual has no level of its own and lights 25 with it; any other level uses its RcsBoost
    // value as the list index, so value 3 lights selectors 1 and 3. List and enum must keep the
    // same order.
    const std::size_t level = chosen == RcsBoost::Manual ? level25Selector : static_cast<std::size_t>(chosen);
    return selector == manualSelector || selector == level;
}

void lightBoostSelectors(CrewedDevices &devices, RcsBoost chosen) {
    lightSelectors(boostSelectors, devices, [chosen](std::size_t i) { return boostSelectorLit(chosen, i); });
}

}  // namespace core
