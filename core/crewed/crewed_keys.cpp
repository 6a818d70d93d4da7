// The crewed spacecraft's keyboard commands: the launcher name box, crew EVA and transfer on the keys 1 to
// 6, then one table each for Ctrl, Shift and plain keys, some of whose gates are the build's. Releases are
// ignored.
#include "core/common/command_table.h"
#include "core/crewed/cockpit_controls.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

using KeyRow = KeyCommand<CrewedVessel>;

// The lambdas capture nothing and get the vessel as an argument, so the tables are shared by all
// vessels. D has a row in each table: undock here, the undock arm with Shift, the docking hatch
// when plain.
const KeyRow ctrlKeys[] = {
    // Ctrl+R with Shift or Alt is not the launcher box.
    {OAPI_KEY_R, ungated, [](CrewedVessel &v) { v.refuseCommand(); }},
    {OAPI_KEY_D, metGated, [](CrewedVessel &v) { v.dockingPanel().undockOnKey(v.feedback()); }},
};

const KeyRow shiftKeys[] = {
    {OAPI_KEY_U, metGated, [](CrewedVessel &v) { v.pressureLeverTo0(); }},
    {OAPI_KEY_I, buildGate(&BuildGates::pressureHalfKey), [](CrewedVessel &v) { v.pressureLeverToHalf(); }},
    {OAPI_KEY_O, metGated, [](CrewedVessel &v) { v.pressureLeverTo1(); }},
    {OAPI_KEY_P, metGated, [](CrewedVessel &v) { v.toggleCabinPressurisation(); }},
    {OAPI_KEY_D, metGated, [](CrewedVessel &v) { v.dockingPanel().toggleUndockArm(v.feedback()); }},
    {OAPI_KEY_J, metGated, [](CrewedVessel &v) { v.toggleSeparationArm(true); }},
};

// P, G and C merely refuse here, though Shift+P does work the cabin pressurisation. The last
// argument of pressButton is the button's index, 0 to 5.
const KeyRow plainKeys[] = {
    {OAPI_KEY_P, ungated, [](CrewedVessel &v) { v.refuseCommand(); }},
    {OAPI_KEY_G, ungated, [](CrewedVessel &v) { v.refuseCommand(); }},
    {OAPI_KEY_C, ungated, [](CrewedVessel &v) { v.refuseCommandWithSecondLamp(); }},
    {OAPI_KEY_D, metGated, [](CrewedVessel &v) { v.dockingPanel().operateDockingHatch(v.feedback()); }},
    {OAPI_KEY_J, buildGate(&BuildGates::separationKey), [](CrewedVessel &v) { v.requestCapsuleSeparation(); }},
    {OAPI_KEY_S, metGated, [](CrewedVessel &v) { v.operateSolarArrays(); }},
    {OAPI_KEY_B, metGated, [](CrewedVessel &v) { v.navModePanel().stepCorridorOn(v.feedback()); }},
    {OAPI_KEY_V, metGated, [](CrewedVessel &v) { v.navModePanel().stepCorridorBack(v.feedback()); }},
    {OAPI_KEY_NUMPAD5, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 0); }},
    {OAPI_KEY_L, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 1); }},
    {OAPI_KEY_LBRACKET, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 2); }},
    {OAPI_KEY_RBRACKET, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 3); }},
    {OAPI_KEY_SEMICOLON, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 4); }},
    {OAPI_KEY_APOSTROPHE, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 5); }},
};

// The order is Ctrl, Shift, plain; the row type is the same in all three and does not tell them
// apart.
const KeySet<CrewedVessel> keys = {ctrlKeys, shiftKeys, plainKeys};

}  // namespace

// Returning 1 keeps the key from the host, 0 leaves it to the host's own handling. The first stage
// that takes the key ends the search.
int CrewedVessel::clbkConsumeBufferedKey(DWORD key, bool down, char *kstate) {
    // The modifier macros read this array, so a null one has to leave before them.
    if (!down || kstate == nullptr) return 0;
    const bool shift = KEYMOD_SHIFT(kstate);
    const bool ctrl = KEYMOD_CONTROL(kstate);
    const bool alt = KEYMOD_ALT(kstate);

    // This looks at the keys held, not at the key that arrived, and must precede the tables, where
    // Ctrl+R is refused.
    if (launcherBoxKeysHeld(kstate)) {
        openReferenceRocketBox<CrewedVessel, &CrewedVessel::launcher>(*this);
        return 1;
    }

    const int seat = crewSeatOfKey(key, OAPI_KEY_1);
    // A negative seat means the key belongs to no crew place.
    if (seat >= 0) {
        // With the hatches otherwise, a Shift digit is not taken here; without Alt it reaches the
        // tables, which have no digit rows, and goes to the host.
        if (shift && !ctrl && deviceOpen(devices.cabinHatch) && deviceClosed(devices.dockingHatch)) {
            // An empty seat starts no EVA, yet the key is still taken.
            if (module.crewAboard[seat] == 1) startEva(seat);
            return 1;
        }
        // Alt takes the digit even when no transfer is possible. The two branches want opposite
        // hatches, so Shift+Alt+3 means EVA with only the cabin hatch open and transfer with only
        // the docking hatch open.
        if (alt) {
            if (docking.dockedAtPort() != nullptr && deviceOpen(devices.dockingHatch) &&
                deviceClosed(devices.cabinHatch) && module.crewAboard[seat] == 1)
                transferCrewMember(seat);
            return 1;
        }
    }

    // A gated key is taken whether or not its command runs.
    return runKeyCommand(keys, key, ctrl, shift, *this, commands.gate()) ? 1 : 0;
}

}  // namespace core
