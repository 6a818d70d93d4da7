// The re-entry body's virtual cockpit: the shared panel moved to the body's frame and reduced to the
// controls a re-entry vehicle keeps, its table of click areas, the callbacks that register and answer them,
// and the commands only the cockpit offers (undock button and arm, clock display, external power and
// oxygen, docking and position lights).
#include "core/reentry/reentry_vc.h"

#include "core/common/docking_port.h"
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

constexpr bool metGated = true;
constexpr bool ungated = false;

// The shared panel's areas that the vehicle has, in the order it registers them. The separation button
// and its cover (107, 108) stay on the panel without a function; the pressure levers and the
// pressurisation switch (109 to 112) only refuse.
const int vehiclePanelAreas[] = {1,   49,   50,   51,   52,   53,   54,  103, 105, 104,  101,  102,  99,
                                 106, 9911, 9912, 107, 108, 109, 110, 111, 112, 1281, 1293, 1294, 1289};

const ReentryAreaCommand vehicleAreas[] = {
    {49, ungated, [](ReentryVessel &v) { v.pressNavModeButton(0); }},
    {50, ungated, [](ReentryVessel &v) { v.pressNavModeButton(1); }},
    {51, ungated, [](ReentryVessel &v) { v.pressNavModeButton(2); }},
    {52, ungated, [](ReentryVessel &v) { v.pressNavModeButton(3); }},
    {53, ungated, [](ReentryVessel &v) { v.pressNavModeButton(4); }},
    {54, ungated, [](ReentryVessel &v) { v.pressNavModeButton(5); }},
    {99, metGated, [](ReentryVessel &v) { v.pressUndockButton(); }},
    {101, metGated, [](ReentryVessel &v) { v.operateDockingHatch(); }},
    {102, metGated, [](ReentryVessel &v) { v.operateLegsAndRetro(); }},
    {103, ungated, [](ReentryVessel &v) { v.deployDroguesFromPanel(); }},
    {104, ungated, [](ReentryVessel &v) { v.operateCabinHatchFromPanel(); }},
    {105, metGated, [](ReentryVessel &v) { v.operateFlotationSwitch(); }},
    {106, metGated, [](ReentryVessel &v) { v.toggleUndockArm(); }},
    {109, ungated, [](ReentryVessel &v) { v.feedback().error(); }},
    {110, ungated, [](ReentryVessel &v) { v.feedback().error(); }},
    {111, ungated, [](ReentryVessel &v) { v.feedback().error(); }},
    {112, ungated, [](ReentryVessel &v) { v.feedback().error(); }},
    {1281, ungated,
     [](ReentryVessel &v) {
         v.feedback().sound(clients::SOUND_BUTTON_LOUD);
         v.toggleClockDisplay();
     }},
    {1289, ungated, [](ReentryVessel &v) { v.switchExternalPower(); }},
    {1290, ungated, [](ReentryVessel &v) { v.switchExternalOxygen(); }},
    {1293, ungated, [](ReentryVessel &v) { v.toggleDockingLight(); }},
    {1294, metGated, [](ReentryVessel &v) { v.togglePositionLights(); }},
    {9911, metGated, [](ReentryVessel &v) { v.stepCorridorSelectorOn(); }},
    {9912, metGated, [](ReentryVessel &v) { v.stepCorridorSelectorBack(); }},
};

}  // namespace

const ReentryCockpit reentryVehicleCockpit = {
    .layout = {.panelZ = reentryPanelZ,
               .coverZ = reentryCoverZ,
               .areas = vehiclePanelAreas,
               .overrides = {},
               .externalOxygenSwitch = true,
               .hudCentre = {{{-0.43, 2.177, reentryPanelZ}}, {{0.43, 2.177, reentryPanelZ}}}},
    .areas = vehicleAreas,
};

// A position outside 0 to 5 gets the panel without a camera place and is refused; the camera shake stays
// about the position last taken.
bool ReentryVessel::clbkLoadVC(int id) {
    if (!loadVirtualCockpit(*this, id, params.cockpit->layout, params.seatEyePoints)) return false;
    module.vcSeat = id;
    return true;
}

// An area without a command (the separation button and its cover) is not taken.
bool ReentryVessel::clbkVCMouseEvent(int id, int event, VECTOR3 &) {
    if (id == rcsModeKnobArea) return turnRcsModeKnob(*this, feedback(), event);
    if (clickMfdButton(feedback(), id, event)) return true;
    const auto mayRun = [this](bool gated) { return !gated || feedback().passGate(clock.missionElapsedTime); };
    return runCommand(params.cockpit->areas, panelAreaOfClick(id, params.cockpit->layout), *this, mayRun);
}

bool ReentryVessel::clbkVCRedrawEvent(int id, int, SURFHANDLE) {
    return redrawRcsModeKnob(*this, id, devices.rcsModeKnob.animation);
}

void ReentryVessel::clbkRCSMode(int) { requestRcsModeKnobRedraw(); }

void ReentryVessel::pressUndockButton() {
    undockButtonCommand(*this, feedback(), dockedAtPort(), devices.undockButton, devices.undockArm,
                        devices.dockingHatch, devices.extPowerSwitch);
}

void ReentryVessel::toggleUndockArm() {
    feedback().click();
    devices.undockArm.Toggle();
}

ExternalSupplies ReentryVessel::externalSupplies() {
    return {module.extPowerSourceMode, module.extOxygenSourceMode, module.internalPower, module.internalOxygen,
            devices.extPowerSwitch, devices.extOxygenSwitch, devices.dockingHatch, module.dockedVessel,
            module.dockedMass};
}

void ReentryVessel::switchExternalPower() { core::switchExternalPower(feedback(), dockedAtPort(), externalSupplies()); }

void ReentryVessel::switchExternalOxygen() {
    core::switchExternalOxygen(feedback(), dockedAtPort(), externalSupplies());
}

// Refused only while the mission clock reads exactly zero; the spot light follows the switch once it
// comes to rest.
void ReentryVessel::toggleDockingLight() {
    if (clock.missionElapsedTime == 0.0) {
        feedback().error();
        return;
    }
    feedback().click();
    devices.dockingLightSwitch.Toggle();
}

void ReentryVessel::togglePositionLights() {
    feedback().click();
    devices.positionLightSwitch.Toggle();
}

}  // namespace core
