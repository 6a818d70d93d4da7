// The crewed spacecraft's keyboard commands: the launcher name box, crew EVA and transfer on the keys 1 to
// 6, then one table each for Ctrl, Shift and plain keys, some of whose gates are the build's. Releases are
// ignored.
#include "core/common/command_table.h"
#include "core/crewed/cockpit_controls.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

// The key, whether it waits for the mission clock to pass the command gate, the command.
using KeyCommand = CommandRow<CrewedVessel, DWORD, GateRule>;

const KeyCommand ctrlKeys[] = {
    // Ctrl+R with Shift or Alt is not the launcher box.
    {OAPI_KEY_R, ungated, [](CrewedVessel &v) { v.refuseCommand(); }},
    {OAPI_KEY_D, metGated, [](CrewedVessel &v) { v.undockOnKey(); }},
};

const KeyCommand shiftKeys[] = {
    {OAPI_KEY_U, metGated, [](CrewedVessel &v) { v.pressureLeverTo0(); }},
    {OAPI_KEY_I, buildGate(&CockpitGates::pressureHalfKey), [](CrewedVessel &v) { v.pressureLeverToHalf(); }},
    {OAPI_KEY_O, metGated, [](CrewedVessel &v) { v.pressureLeverTo1(); }},
    {OAPI_KEY_P, metGated, [](CrewedVessel &v) { v.toggleCabinPressurisation(); }},
    {OAPI_KEY_D, metGated, [](CrewedVessel &v) { v.toggleUndockArm(); }},
    {OAPI_KEY_J, metGated, [](CrewedVessel &v) { v.toggleSeparationArm(true); }},
};

const KeyCommand plainKeys[] = {
    {OAPI_KEY_P, ungated, [](CrewedVessel &v) { v.refuseCommand(); }},
    {OAPI_KEY_G, ungated, [](CrewedVessel &v) { v.refuseCommand(); }},
    {OAPI_KEY_C, ungated, [](CrewedVessel &v) { v.refuseCommandWithSecondLamp(); }},
    {OAPI_KEY_D, metGated, [](CrewedVessel &v) { v.operateDockingHatch(); }},
    {OAPI_KEY_J, buildGate(&CockpitGates::separationKey), [](CrewedVessel &v) { v.requestCapsuleSeparation(); }},
    {OAPI_KEY_S, metGated, [](CrewedVessel &v) { v.operateSolarArrays(); }},
    {OAPI_KEY_B, metGated, [](CrewedVessel &v) { v.stepCorridorSelectorOn(); }},
    {OAPI_KEY_V, metGated, [](CrewedVessel &v) { v.stepCorridorSelectorBack(); }},
    {OAPI_KEY_NUMPAD5, ungated, [](CrewedVessel &v) { v.pressNavModeButton(0); }},
    {OAPI_KEY_L, ungated, [](CrewedVessel &v) { v.pressNavModeButton(1); }},
    {OAPI_KEY_LBRACKET, ungated, [](CrewedVessel &v) { v.pressNavModeButton(2); }},
    {OAPI_KEY_RBRACKET, ungated, [](CrewedVessel &v) { v.pressNavModeButton(3); }},
    {OAPI_KEY_SEMICOLON, ungated, [](CrewedVessel &v) { v.pressNavModeButton(4); }},
    {OAPI_KEY_APOSTROPHE, ungated, [](CrewedVessel &v) { v.pressNavModeButton(5); }},
};

}  // namespace

int CrewedVessel::clbkConsumeBufferedKey(DWORD key, bool down, char *kstate) {
    if (!down || kstate == nullptr) return 0;
    const bool shift = KEYMOD_SHIFT(kstate);
    const bool ctrl = KEYMOD_CONTROL(kstate);
    const bool alt = KEYMOD_ALT(kstate);

    // The launcher box looks at the held keys only, whatever key brought the event.
    if (KEYDOWN(kstate, OAPI_KEY_R) && ctrl && !shift && !alt) {
        openReferenceRocketBox();
        return 1;
    }

    const int seat = crewSeatOfKey(key, OAPI_KEY_1);
    if (seat >= 0) {
        if (shift && !ctrl && deviceOpen(devices.cabinHatch) && deviceClosed(devices.dockingHatch)) {
            if (module.crewAboard[seat] == 1) startEva(seat);
            return 1;
        }
        if (alt) {
            if (dockedAtPort() != nullptr && deviceOpen(devices.dockingHatch) && deviceClosed(devices.cabinHatch) &&
                module.crewAboard[seat] == 1)
                transferCrewMember(seat);
            return 1;
        }
    }

    // A gated key is taken whether or not its command runs.
    const auto mayRun = [this](const GateRule &gate) { return commandMayRun(gate); };
    if (ctrl) return runCommand(ctrlKeys, key, *this, mayRun) ? 1 : 0;
    if (shift) return runCommand(shiftKeys, key, *this, mayRun) ? 1 : 0;
    return runCommand(plainKeys, key, *this, mayRun) ? 1 : 0;
}

}  // namespace core
