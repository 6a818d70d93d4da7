// What a click on a virtual-cockpit area does: the display buttons, then one table of panel areas, by their
// numbers in the shared layout, with their mission-clock gates; and the commands only the cockpit offers
// (attitude-mode knob, boost selector, inversion, external power and oxygen, tracking, lights and radio).
#include "core/common/command_table.h"
#include "core/common/vc_controls.h"
#include "core/crewed/cockpit_controls.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

using AreaRow = AreaCommand<CrewedVessel>;

// Each row pairs an area number with a gate and the command to run on the vessel passed in. Areas
// 49 to 54 press buttons 0 to 5 of the attitude-mode panel, the index being the number less 49.
// The legs, drogues and flotation rows each take their gate from a BuildGates member and can only
// refuse. Most rows call one method that gives its own feedback; a row that calls for a sound
// itself does so because the sound belongs to the click and not to the command.
const AreaRow areaCommands[] = {
    {49, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 0); }},
    {50, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 1); }},
    {51, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 2); }},
    {52, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 3); }},
    {53, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 4); }},
    {54, ungated, [](CrewedVessel &v) { v.navModePanel().pressButton(v.feedback(), 5); }},
    {99, metGated, [](CrewedVessel &v) { v.dockingPanel().pressUndockButton(v.feedback()); }},
    {101, ungated, [](CrewedVessel &v) { v.dockingPanel().operateDockingHatch(v.feedback()); }},
    {102, buildGate(&BuildGates::legsButton), [](CrewedVessel &v) { v.refuseCommand(); }},
    {103, buildGate(&BuildGates::droguesButton), [](CrewedVessel &v) { v.refuseCommand(); }},
    {104, metGated, [](CrewedVessel &v) { v.operateCabinHatch(); }},
    {105, buildGate(&BuildGates::flotationButton), [](CrewedVessel &v) { v.refuseCommand(); }},
    {106, metGated, [](CrewedVessel &v) { v.dockingPanel().toggleUndockArm(v.feedback()); }},
    {107, metGated,
     [](CrewedVessel &v) {
         // Given before the request, so the click is heard whatever the request then decides.
         v.feedback().click();
         v.requestCapsuleSeparation();
     }},
    {108, metGated, [](CrewedVessel &v) { v.toggleSeparationArm(v.cockpit().separationCoverSecondClick); }},
    {109, metGated, [](CrewedVessel &v) { v.pressureLeverTo1(); }},
    {110, metGated, [](CrewedVessel &v) { v.pressureLeverToHalf(); }},
    {111, metGated, [](CrewedVessel &v) { v.pressureLeverTo0(); }},
    {112, metGated, [](CrewedVessel &v) { v.toggleCabinPressurisation(); }},
    {1280, metGated, [](CrewedVessel &v) { v.operateSolarArrays(); }},
    {1281, ungated,
     [](CrewedVessel &v) {
         // toggleClockDisplay only switches the display and makes no sound, so the row has to give
         // the button sound.
         v.feedback().sound(clients::SOUND_BUTTON_LOUD);
         v.toggleClockDisplay();
     }},
    {1282, ungated, [](CrewedVessel &v) { v.selectRcsBoost(RcsBoost::Auto); }},
    {1283, ungated, [](CrewedVessel &v) { v.selectRcsBoost(RcsBoost::Manual); }},
    {1284, ungated, [](CrewedVessel &v) { v.selectRcsBoost(RcsBoost::Percent25); }},
    {1285, ungated, [](CrewedVessel &v) { v.selectRcsBoost(RcsBoost::Percent50); }},
    {1286, ungated, [](CrewedVessel &v) { v.selectRcsBoost(RcsBoost::Percent75); }},
    {1287, ungated, [](CrewedVessel &v) { v.selectRcsBoost(RcsBoost::Percent100); }},
    {1288, ungated, [](CrewedVessel &v) { v.toggleRcsInversion(); }},
    {1289, ungated, [](CrewedVessel &v) { v.dockingPanel().switchExternalPower(v.feedback()); }},
    {1290, ungated, [](CrewedVessel &v) { v.dockingPanel().switchExternalOxygen(v.feedback()); }},
    {1291, metGated, [](CrewedVessel &v) { v.toggleSunTracking(); }},
    {1292, metGated, [](CrewedVessel &v) { v.toggleEarthTracking(); }},
    {1293, metGated, [](CrewedVessel &v) { v.dockingPanel().toggleDockingLight(v.feedback()); }},
    {1294, metGated, [](CrewedVessel &v) { v.dockingPanel().togglePositionLights(v.feedback()); }},
    {1295, ungated, [](CrewedVessel &v) { v.toggleVhf(); }},
    {9911, metGated, [](CrewedVessel &v) { v.navModePanel().stepCorridorOn(v.feedback()); }},
    {9912, metGated, [](CrewedVessel &v) { v.navModePanel().stepCorridorBack(v.feedback()); }},
};

// selectRcsBoost adds the selector's enumerator value to this number.
constexpr int boostAutoSound = 33;  // the selectors' sounds follow in their order
// Kept clear of the run that starts at 33 for the six boost selectors.
constexpr int rcsNormalSound = 39;
constexpr int rcsInvertedSound = 40;

}  // namespace

// The area number and the event alone decide what happens; the position within the area is not
// used. The result of the table search goes back to the host as it is.
bool CrewedVessel::clbkVCMouseEvent(int id, int event, VECTOR3 &) {
    return commands.click(*this, areaCommands, cockpit().vc, id, event);
}

// The rebuild gives the normal translation layout, so an inversion ends with it.
void CrewedVessel::selectRcsBoost(RcsBoost boost) {
    // The button sound comes first and the sound naming the chosen boost last, once the change is
    // complete.
    feedback().sound(clients::SOUND_BUTTON_LOUD);
    // Must come before the rebuild, which reads the current boost factors; the other way round the
    // thrusters would keep the previous boost.
    rcs.setBoost(boost);
    BuildRcsThrusters();
    lightBoostSelectors(devices, boost);
    rcs.setInverted(0);
    // The inversion switch is toggled only when open. Without the test, choosing a boost with
    // inversion already off would move the switch to the inverted position.
    if (deviceOpen(devices.rcsBoostInvert)) devices.rcsBoostInvert.Toggle();
    // The enumerator's value is the offset, so a value of 2 plays sound 35. The order of RcsBoost
    // and the order of the sounds must therefore stay the same.
    feedback().sound(boostAutoSound + static_cast<int>(boost));
}

// The flag in rcs decides the direction, not the switch. Each branch moves the switch only if it
// does not yet stand where the new state needs it, so a switch out of step is brought back in
// line.
void CrewedVessel::toggleRcsInversion() {
    feedback().sound(clients::SOUND_BUTTON_LOUD);
    if (rcs.inverted() == 0) {
        // Inverting changes the thruster groups that exist and leaves the flag alone, so the flag
        // is set separately on the next line.
        InvertRcsTranslation();
        rcs.setInverted(1);
        if (deviceClosed(devices.rcsBoostInvert)) devices.rcsBoostInvert.Toggle();
        feedback().sound(rcsInvertedSound);
    } else {
        // The way back is a full rebuild, not a second inversion. It uses the current boost
        // factors, so the selected boost survives.
        BuildRcsThrusters();
        if (deviceOpen(devices.rcsBoostInvert)) devices.rcsBoostInvert.Toggle();
        rcs.setInverted(0);
        feedback().sound(rcsNormalSound);
    }
}

// Sun tracking needs the arrays out.
void CrewedVessel::toggleSunTracking() {
    // The click comes before the interlock: a refused press gives both click and error, and leaves
    // the flag and the switch as they were.
    feedback().click();
    // Panel A1 stands for all the arrays here.
    if (!deviceOpen(devices.solarPanelA1)) {
        feedback().error();
        return;
    }
    // Read before the toggle, while the switch still shows its old position: closed means it is
    // being turned on and gives 1, anything else gives 0. After the toggle the test would no
    // longer see the old position.
    module.sunTrackOn = deviceClosed(devices.sunTrackSwitch) ? 1 : 0;
    devices.sunTrackSwitch.Toggle();
}

// Unlike sun tracking, this has no condition on the arrays. The flag is again taken from the
// switch before it moves.
void CrewedVessel::toggleEarthTracking() {
    feedback().click();
    module.earthTrackOn = deviceClosed(devices.earthTrackSwitch) ? 1 : 0;
    devices.earthTrackSwitch.Toggle();
}

// No module flag goes with this switch; the device's own state is the only record set here.
void CrewedVessel::toggleVhf() {
    feedback().click();
    devices.vhfSwitch.Toggle();
}

}  // namespace core
