// What a click on a virtual-cockpit area does: the display buttons, then one table of panel areas, by their
// numbers in the shared layout, with their mission-clock gates; and the commands only the cockpit offers
// (attitude-mode knob, boost selector, inversion, external power and oxygen, tracking, lights and radio).
#include "core/common/command_table.h"
#include "core/crewed/cockpit_controls.h"
#include "core/crewed/crewed_vc_layout.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

// The area, whether it waits for the mission clock to pass the command gate, the command.
using AreaCommand = CommandRow<CrewedVessel, int, GateRule>;

const AreaCommand areaCommands[] = {
    {49, ungated, [](CrewedVessel &v) { v.pressNavModeButton(0); }},
    {50, ungated, [](CrewedVessel &v) { v.pressNavModeButton(1); }},
    {51, ungated, [](CrewedVessel &v) { v.pressNavModeButton(2); }},
    {52, ungated, [](CrewedVessel &v) { v.pressNavModeButton(3); }},
    {53, ungated, [](CrewedVessel &v) { v.pressNavModeButton(4); }},
    {54, ungated, [](CrewedVessel &v) { v.pressNavModeButton(5); }},
    {99, metGated, [](CrewedVessel &v) { v.pressUndockButton(); }},
    {101, ungated, [](CrewedVessel &v) { v.operateDockingHatch(); }},
    {102, buildGate(&CockpitGates::spareButton102), [](CrewedVessel &v) { v.refuseCommand(); }},
    {103, buildGate(&CockpitGates::spareButton103), [](CrewedVessel &v) { v.refuseCommand(); }},
    {104, metGated, [](CrewedVessel &v) { v.operateCabinHatch(); }},
    {105, buildGate(&CockpitGates::spareButton105), [](CrewedVessel &v) { v.refuseCommand(); }},
    {106, metGated, [](CrewedVessel &v) { v.toggleUndockArm(); }},
    {107, metGated,
     [](CrewedVessel &v) {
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
    {1289, ungated, [](CrewedVessel &v) { v.switchExternalPower(); }},
    {1290, ungated, [](CrewedVessel &v) { v.switchExternalOxygen(); }},
    {1291, metGated, [](CrewedVessel &v) { v.toggleSunTracking(); }},
    {1292, metGated, [](CrewedVessel &v) { v.toggleEarthTracking(); }},
    {1293, metGated, [](CrewedVessel &v) { v.toggleDockingLight(); }},
    {1294, metGated, [](CrewedVessel &v) { v.togglePositionLights(); }},
    {1295, ungated, [](CrewedVessel &v) { v.toggleVhf(); }},
    {9911, metGated, [](CrewedVessel &v) { v.stepCorridorSelectorOn(); }},
    {9912, metGated, [](CrewedVessel &v) { v.stepCorridorSelectorBack(); }},
};

constexpr int rcsModeKnobArea = 1;
constexpr DWORD mfdSelectKey = OAPI_KEY_F1;
constexpr DWORD mfdMenuKey = OAPI_KEY_GRAVE;
// Display buttons click softer than the panel.
constexpr int mfdClickVolume = 148;

// External supplies in mode 0 come only from a docked vessel heavier than this (kg).
constexpr double heavyDockedMass = 150000.0;
constexpr int internalPowerSound = 41;
constexpr int externalPowerSound = 42;
constexpr int boostAutoSound = 33;  // the selectors' sounds follow in their order
constexpr int rcsNormalSound = 39;
constexpr int rcsInvertedSound = 40;

void pressMfdButton(const MfdButton &b, int event) {
    switch (b.kind) {
        case MfdButtonKind::Power:
            oapiToggleMFD_on(b.mfd);
            break;
        case MfdButtonKind::Select:
            oapiSendMFDKey(b.mfd, mfdSelectKey);
            break;
        case MfdButtonKind::Menu:
            oapiSendMFDKey(b.mfd, mfdMenuKey);
            break;
        case MfdButtonKind::Side:
            oapiProcessMFDButton(b.mfd, b.button, event);
            break;
        case MfdButtonKind::None:
            break;
    }
}

// The mass of a live vessel; nothing docked weighs nothing.
double massOf(OBJHANDLE vessel) { return vessel != nullptr && oapiIsVessel(vessel) ? oapiGetMass(vessel) : 0.0; }

}  // namespace

bool CrewedVessel::clbkVCMouseEvent(int id, int event, VECTOR3 &) {
    if (id == rcsModeKnobArea) return turnRcsModeKnob(event);
    const MfdButton mfdButton = findMfdButton(id);
    if (mfdButton.kind != MfdButtonKind::None) {
        clients::PlayWaveSlot(soundId, clients::SOUND_SWITCH, mfdClickVolume, 255, 0);
        pressMfdButton(mfdButton, event);
        return true;
    }
    return runCommand(areaCommands, panelAreaOfClick(id, cockpit()), *this,
                      [this](const GateRule &gate) { return commandMayRun(gate); });
}

// Left turns the host's attitude mode down, right up; at either end the knob refuses.
bool CrewedVessel::turnRcsModeKnob(int event) {
    feedback().sound(clients::SOUND_BUTTON);
    const int mode = GetAttitudeMode();
    if (event & PANEL_MOUSE_LBDOWN) {
        if (mode <= RCS_NONE) return false;
        SetAttitudeMode(mode - 1);
        return true;
    }
    if (event & PANEL_MOUSE_RBDOWN) {
        if (mode >= RCS_LIN) return false;
        SetAttitudeMode(mode + 1);
        return true;
    }
    return true;
}

// The rebuild gives the normal translation layout, so an inversion ends with it.
void CrewedVessel::selectRcsBoost(RcsBoost boost) {
    feedback().sound(clients::SOUND_BUTTON_LOUD);
    rcs.setBoost(boost);
    BuildRcsThrusters();
    lightBoostSelectors(devices, boost);
    rcs.setInverted(0);
    if (deviceOpen(devices.rcsBoostInvert)) devices.rcsBoostInvert.Toggle();
    feedback().sound(boostAutoSound + static_cast<int>(boost));
}

void CrewedVessel::toggleRcsInversion() {
    feedback().sound(clients::SOUND_BUTTON_LOUD);
    if (rcs.inverted() == 0) {
        InvertRcsTranslation();
        rcs.setInverted(1);
        if (deviceClosed(devices.rcsBoostInvert)) devices.rcsBoostInvert.Toggle();
        feedback().sound(rcsInvertedSound);
    } else {
        BuildRcsThrusters();
        if (deviceOpen(devices.rcsBoostInvert)) devices.rcsBoostInvert.Toggle();
        rcs.setInverted(0);
        feedback().sound(rcsNormalSound);
    }
}

// Mode 0 takes power only from a heavy docked vessel; mode 1 always, warning when none is docked.
void CrewedVessel::switchExternalPower() {
    feedback().click();
    dockedVessel = dockedAtPort();
    const int mode = module.extPowerSourceMode;
    if (mode != 0 && mode != 1) return;
    dockedMass = massOf(dockedVessel);
    if (mode == 0 && dockedMass == heavyDockedMass) return;
    if (mode == 1 || dockedMass > heavyDockedMass) {
        if (module.internalPower == 1) {
            if (deviceClosed(devices.extPowerSwitch)) devices.extPowerSwitch.Toggle();
            module.internalPower = 0;
            feedback().sound(externalPowerSound);
        } else if (module.internalPower == 0) {
            if (deviceOpen(devices.extPowerSwitch)) devices.extPowerSwitch.Toggle();
            module.internalPower = 1;
            feedback().sound(internalPowerSound);
        }
    }
    if (dockedMass < heavyDockedMass) feedback().error();
}

// Oxygen comes through the open docking hatch: in mode 0 only from a heavy docked vessel.
void CrewedVessel::switchExternalOxygen() {
    feedback().sound(clients::SOUND_BUTTON_LOUD);
    dockedVessel = dockedAtPort();
    if (dockedVessel == nullptr) dockedMass = 0.0;
    const int mode = module.extOxygenSourceMode;
    if (mode != 0 && mode != 1) return;
    if (deviceClosed(devices.dockingHatch)) {
        feedback().error();
        return;
    }
    if (mode == 0) {
        dockedMass = massOf(dockedVessel);
        if (dockedMass <= heavyDockedMass) return;
    }
    SwitchAnimation &oxygenSwitch = devices.extOxygenSwitch;
    if (deviceClosed(oxygenSwitch)) {
        oxygenSwitch.Toggle();
        module.internalOxygen = 0;
    } else if (deviceOpen(oxygenSwitch)) {
        oxygenSwitch.Toggle();
        module.internalOxygen = 1;
    } else if (mode == 1 && dockedMass < heavyDockedMass) {
        feedback().error();
    }
}

// Sun tracking needs the arrays out.
void CrewedVessel::toggleSunTracking() {
    feedback().click();
    if (!deviceOpen(devices.solarPanelA1)) {
        feedback().error();
        return;
    }
    module.sunTrackOn = deviceClosed(devices.sunTrackSwitch) ? 1 : 0;
    devices.sunTrackSwitch.Toggle();
}

void CrewedVessel::toggleEarthTracking() {
    feedback().click();
    module.earthTrackOn = deviceClosed(devices.earthTrackSwitch) ? 1 : 0;
    devices.earthTrackSwitch.Toggle();
}

// The lights follow their switches when these come to rest.
void CrewedVessel::toggleDockingLight() {
    feedback().click();
    devices.dockingLightSwitch.Toggle();
}

void CrewedVessel::togglePositionLights() {
    feedback().click();
    devices.positionLightSwitch.Toggle();
}

void CrewedVessel::toggleVhf() {
    feedback().click();
    devices.vhfSwitch.Toggle();
}

}  // namespace core
