// The re-entry body's keyboard commands: the launcher name box, crew transfer on Alt and the keys 1 to 6,
// then the build's tables for Ctrl, Shift and plain keys. Every command acts on the key press only, so a
// press and its release never run a command twice.
#include "core/reentry/reentry_keys.h"

#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

constexpr bool metGated = true;
constexpr bool ungated = false;

const ReentryKeyCommand vehicleCtrlKeys[] = {
    // Ctrl+R with Shift or Alt is not the launcher box.
    {OAPI_KEY_R, metGated, [](ReentryVessel &v) { v.operateLegsAndRetro(); }},
    {OAPI_KEY_D, metGated, [](ReentryVessel &v) { v.undockOnKey(); }},
};

const ReentryKeyCommand vehicleShiftKeys[] = {
    {OAPI_KEY_P, ungated, [](ReentryVessel &v) { v.feedback().error(); }},
    {OAPI_KEY_J, ungated, [](ReentryVessel &v) { v.feedback().error(); }},
    {OAPI_KEY_K, ungated, [](ReentryVessel &v) { v.feedback().error(); }},
    {OAPI_KEY_L, ungated, [](ReentryVessel &v) { v.feedback().error(); }},
};

const ReentryKeyCommand vehiclePlainKeys[] = {
    {OAPI_KEY_P, metGated, [](ReentryVessel &v) { v.deployDrogues(); }},
    {OAPI_KEY_G, metGated, [](ReentryVessel &v) { v.operateFlotationSwitch(); }},
    {OAPI_KEY_C, metGated, [](ReentryVessel &v) { v.operateCabinHatch(); }},
    {OAPI_KEY_D, metGated, [](ReentryVessel &v) { v.operateDockingHatch(); }},
    {OAPI_KEY_B, metGated, [](ReentryVessel &v) { v.stepCorridorSelectorOn(); }},
    {OAPI_KEY_V, metGated, [](ReentryVessel &v) { v.stepCorridorSelectorBack(); }},
    {OAPI_KEY_NUMPAD5, ungated, [](ReentryVessel &v) { v.pressNavModeButton(0); }},
    {OAPI_KEY_L, ungated, [](ReentryVessel &v) { v.pressNavModeButton(1); }},
    {OAPI_KEY_LBRACKET, ungated, [](ReentryVessel &v) { v.pressNavModeButton(2); }},
    {OAPI_KEY_RBRACKET, ungated, [](ReentryVessel &v) { v.pressNavModeButton(3); }},
    {OAPI_KEY_SEMICOLON, ungated, [](ReentryVessel &v) { v.pressNavModeButton(4); }},
    {OAPI_KEY_APOSTROPHE, ungated, [](ReentryVessel &v) { v.pressNavModeButton(5); }},
};

}  // namespace

const ReentryKeySet reentryVehicleKeys = {vehicleCtrlKeys, vehicleShiftKeys, vehiclePlainKeys};

int ReentryVessel::clbkConsumeBufferedKey(DWORD key, bool down, char *kstate) {
    if (!down || kstate == nullptr) return 0;
    const bool shift = KEYMOD_SHIFT(kstate);
    const bool ctrl = KEYMOD_CONTROL(kstate);
    const bool alt = KEYMOD_ALT(kstate);

    // The launcher box looks at the held keys only, whatever key brought the event.
    if (KEYDOWN(kstate, OAPI_KEY_R) && ctrl && !shift && !alt) {
        openReferenceRocketBox();
        return 1;
    }

    // A gated key is taken whether or not its command runs.
    const auto mayRun = [this](bool gated) { return !gated || feedback().passGate(clock.missionElapsedTime); };
    const ReentryKeySet &keys = *params.keys;
    if (ctrl) return runCommand(keys.ctrl, key, *this, mayRun) ? 1 : 0;
    if (shift) return runCommand(keys.shift, key, *this, mayRun) ? 1 : 0;

    const int seat = crewSeatOfKey(key, OAPI_KEY_1);
    if (seat >= 0) {
        if (!alt) return 0;
        transferCrewMember(seat);
        return 1;
    }
    return runCommand(keys.plain, key, *this, mayRun) ? 1 : 0;
}

}  // namespace core
