// The navigation-mode radio group, the corridor selector steps and the boost selector group.
#include "core/cockpit_controls.h"

namespace core {

// The row number is what pressRadioButton takes as the pressed button, so a change of order
// changes what callers' indexes mean.
const NavModeButton navModeButtons[navModeButtonCount] = {
    {&CrewedDevices::killrotButton, NAVMODE_KILLROT},       {&CrewedDevices::hlevelButton, NAVMODE_HLEVEL},
    {&CrewedDevices::progradeButton, NAVMODE_PROGRADE},     {&CrewedDevices::retrogradeButton, NAVMODE_RETROGRADE},
    {&CrewedDevices::normalButton, NAVMODE_NORMAL},         {&CrewedDevices::antinormalButton, NAVMODE_ANTINORMAL},
};

// Open buttons other than the pressed one are toggled first. The pressed one is toggled whatever
// its state, so pressing an open button can leave the whole group off.
void pressRadioButton(CrewedDevices &devices, std::size_t pressed) {
    if (pressed >= navModeButtonCount) return;
    for (std::size_t i = 0; i < navModeButtonCount; ++i) {
        SwitchAnimation &other = devices.*navModeButtons[i].button;
        if (i != pressed && deviceOpen(other)) other.Toggle();
    }
    (devices.*navModeButtons[pressed].button).Toggle();
}

bool stepCorridorOn(SwitchAnimation &s1, SwitchAnimation &s2, SwitchAnimation &s3) {
    // Read before the toggles below, which may change s3: the step sounds only if s3 was still
    // closed on entry.
    const bool sounds = deviceClosed(s3);
    if (deviceClosed(s1) && deviceClosed(s2) && deviceClosed(s3)) s1.Toggle();
    if (!deviceOpen(s1)) return sounds;
    if (deviceClosed(s2) && deviceClosed(s3)) s2.Toggle();
    if (deviceOpen(s2) && deviceClosed(s3)) s3.Toggle();
    return sounds;
}

// Undoes the steps from s3 down to s1, but tests s1 first. Were s3 toggled first, it might already
// read closed, and the tests for s2 and s1 could pass in the same call.
bool stepCorridorBack(SwitchAnimation &s1, SwitchAnimation &s2, SwitchAnimation &s3) {
    if (!deviceOpen(s1)) return false;
    if (deviceClosed(s2) && deviceClosed(s3)) s1.Toggle();
    if (!deviceOpen(s1)) return true;
    if (deviceOpen(s2) && deviceClosed(s3)) s2.Toggle();
    if (deviceOpen(s2) && deviceOpen(s3)) s3.Toggle();
    return true;
}

SwitchAnimation CrewedDevices::*const boostSelectors[boostSelectorCount] = {
    &CrewedDevices::rcsBoostAuto, &CrewedDevices::rcsBoostManual, &CrewedDevices::rcsBoost25,
    &CrewedDevices::rcsBoost50,   &CrewedDevices::rcsBoost75,     &CrewedDevices::rcsBoost100,
};

bool boostSelectorLit(RcsBoost chosen, std::size_t selector) {
    constexpr std::size_t autoSelector = 0, manualSelector = 1, level25Selector = 2;
    if (chosen == RcsBoost::Auto) return selector == autoSelector;
    // The enumerator's value serves directly as a position in boostSelectors, so the two orders
    // must agree. A level of value 4 lights selectors 1 and 4; Manual lights 1 and 2.
    const std::size_t level = chosen == RcsBoost::Manual ? level25Selector : static_cast<std::size_t>(chosen);
    return selector == manualSelector || selector == level;
}

void lightBoostSelectors(CrewedDevices &devices, RcsBoost chosen) {
    for (std::size_t i = 0; i < boostSelectorCount; ++i) {
        SwitchAnimation &selector = devices.*boostSelectors[i];
        const bool lit = boostSelectorLit(chosen, i);
        // Only a selector in the wrong state is toggled, so repeating the same choice does not
        // flip the lamps back.
        if ((lit && deviceClosed(selector)) || (!lit && deviceOpen(selector))) selector.Toggle();
    }
}

}  // namespace core
