// The upper stage's cockpit: the carried spacecraft's virtual cockpit placed where the spacecraft sits on
// the stack, its key and click-area tables with their gates, and the commands they reach.
#include <cstdio>

#include "core/common/nav_mode_panel.h"
#include "core/common/vc_controls.h"
#include "stage.h"

namespace upperstage {

namespace {

using KeyRow = core::KeyCommand<kestrin>;
using AreaRow = core::AreaCommand<kestrin>;
using core::metGated;
using core::ungated;

constexpr double arraysStowedBelow = 0.1;  // the array drive's turn under which the panels may move

const KeyRow ctrlKeys[] = {
    {OAPI_KEY_D, ungated, [](kestrin &v) { v.undockOnKey(); }},
};

const KeyRow shiftKeys[] = {
    {OAPI_KEY_D, metGated, [](kestrin &v) { v.toggleUndockArm(); }},
    {OAPI_KEY_J, metGated, [](kestrin &v) { v.toggleSeparationArm(); }},
};

const KeyRow plainKeys[] = {
    {OAPI_KEY_S, ungated, [](kestrin &v) { v.operateSolarPanels(); }},
    {OAPI_KEY_F, ungated, [](kestrin &v) { v.jettisonOnKey(); }},
    {OAPI_KEY_J, ungated, [](kestrin &v) { v.releaseOnKey(); }},
    {OAPI_KEY_NUMPAD5, ungated, [](kestrin &v) { v.pressNavButton(0); }},
    {OAPI_KEY_L, ungated, [](kestrin &v) { v.pressNavButton(1); }},
    {OAPI_KEY_LBRACKET, ungated, [](kestrin &v) { v.pressNavButton(2); }},
    {OAPI_KEY_RBRACKET, ungated, [](kestrin &v) { v.pressNavButton(3); }},
    {OAPI_KEY_SEMICOLON, ungated, [](kestrin &v) { v.pressNavButton(4); }},
    {OAPI_KEY_APOSTROPHE, ungated, [](kestrin &v) { v.pressNavButton(5); }},
};

const core::KeySet<kestrin> keys = {ctrlKeys, shiftKeys, plainKeys};

const AreaRow areas[] = {
    {49, ungated, [](kestrin &v) { v.pressNavButton(0); }},
    {50, ungated, [](kestrin &v) { v.pressNavButton(1); }},
    {51, ungated, [](kestrin &v) { v.pressNavButton(2); }},
    {52, ungated, [](kestrin &v) { v.pressNavButton(3); }},
    {53, ungated, [](kestrin &v) { v.pressNavButton(4); }},
    {54, ungated, [](kestrin &v) { v.pressNavButton(5); }},
    {99, metGated, [](kestrin &v) { v.pressUndockButton(); }},
    {106, metGated, [](kestrin &v) { v.toggleUndockArm(); }},
    {107, metGated, [](kestrin &v) { v.releaseFromPanel(); }},
    {108, metGated, [](kestrin &v) { v.toggleSeparationArm(); }},
    {109, ungated, [](kestrin &v) { v.feedback().error(); }},
    {110, ungated, [](kestrin &v) { v.feedback().error(); }},
    {111, ungated, [](kestrin &v) { v.feedback().error(); }},
    {112, ungated, [](kestrin &v) { v.feedback().error(); }},
    {1280, metGated, [](kestrin &v) { v.operateSolarPanels(); }},
    {1281, ungated, [](kestrin &v) { v.toggleClockDisplay(); }},
    {1291, metGated, [](kestrin &v) { v.toggleSunTracking(); }},
    {1292, metGated, [](kestrin &v) { v.toggleEarthTracking(); }},
    {1293, metGated, [](kestrin &v) { v.toggleDockingLight(); }},
    {1294, metGated, [](kestrin &v) { v.togglePositionLights(); }},
    {1295, ungated, [](kestrin &v) { v.toggleVhf(); }},
};

// The shared panel without the attitude boost, inversion and external supply controls, in its order.
const int panelAreas[] = {1,   49,  50,  51,  52,  53,   54,   103,  105,  104,  101,  102,  99,   106, 9911,
                          9912, 107, 108, 109, 110, 111, 112, 1280, 1281, 1293, 1294, 1291, 1292, 1295};
// The panel's switches and the clock and array buttons stand 2 cm proud of the panel, with the covers.
const int raisedAreas[] = {1280, 1281, 1291, 1292, 1293, 1294, 1295};

constexpr double panelZ = 17.545;
constexpr double raisedZ = 17.565;

const core::VcLayout layout = {.panelZ = panelZ,
                               .coverZ = raisedZ,
                               .areas = panelAreas,
                               .overrides = {},
                               .externalOxygenSwitch = false,
                               .hudCentre = {{{-0.43, 2.177, raisedZ}}, {{0.43, 2.177, panelZ}}},
                               .cockpitMesh = hullMesh,
                               .coverPlaneAreas = raisedAreas};

const VECTOR3 eyePoints[core::crewSeatCount] = {
    {{-0.45, 2.25, 17.0}},  {{0.45, 2.25, 17.0}},  {{0.601, 0.144, 17.0}},
    {{-0.601, 0.144, 17.0}}, {{-1.601, 0.144, 17.0}}, {{1.601, 0.144, 17.0}},
};

}  // namespace

// Every command acts on the key press; a release is left to the host.
int kestrin::clbkConsumeBufferedKey(DWORD key, bool down, char *kstate) {
    if (!down || kstate == nullptr) return 0;
    if (core::launcherBoxKeysHeld(kstate)) {
        openReferenceRocketBox();
        return 1;
    }
    return core::runKeyCommand(keys, key, KEYMOD_CONTROL(kstate), KEYMOD_SHIFT(kstate), *this, commandGate()) ? 1
                                                                                                               : 0;
}

bool kestrin::clbkLoadVC(int id) { return core::loadVirtualCockpit(*this, id, layout, eyePoints); }

// An area without a command is not taken.
bool kestrin::clbkVCMouseEvent(int id, int event, VECTOR3 &) {
    if (id == core::rcsModeKnobArea) return core::turnRcsModeKnob(*this, feedback(), event);
    if (core::clickMfdButton(feedback(), id, event)) return true;
    return core::runCommand(areas, id, *this, commandGate());
}

bool kestrin::clbkVCRedrawEvent(int id, int, SURFHANDLE) {
    return core::redrawRcsModeKnob(*this, id, devices.rcsModeKnob.animation);
}

void kestrin::clbkRCSMode(int) { core::requestRcsModeKnobRedraw(); }

bool kestrin::referenceRocketEntered(void *id, char *str, void *usrdata) {
    return core::referenceRocketEntered<kestrin, &kestrin::launcher>(id, str, usrdata);
}

void kestrin::openReferenceRocketBox() { launcher.openReferenceRocketBox(referenceRocketEntered); }

void kestrin::pressNavButton(std::size_t button) {
    if (button >= core::navModeButtonCount) return;
    feedback().sound(core::navModeButtonSound);
    const core::NavModeButtons buttons = {&devices.killrotButton, &devices.hlevelButton,  &devices.progradeButton,
                                          &devices.retrogradeButton, &devices.normalButton, &devices.antinormalButton};
    core::pressNavModeButton(buttons, button);
    ToggleNavmode(core::navModeOfButton[button]);
}

// The panels move only while stowed against the drive and not tracking the Sun.
void kestrin::operateSolarPanels() {
    feedback().click();
    if (core::deviceClosed(devices.sunTrackSwitch) && power.solarArrayAngle < arraysStowedBelow) {
        core::toggleDevices(panelGroup, devices);
        feedback().sound(clients::SOUND_SOLAR);
        return;
    }
    feedback().error();
}

void kestrin::toggleUndockArm() {
    feedback().click();
    devices.undockArm.Toggle();
}

void kestrin::toggleSeparationArm() {
    feedback().click();
    devices.separationArm.Toggle();
    feedback().click();
}

// With the arm open the key undocks whatever the clock; with it closed it refuses before the gate.
void kestrin::undockOnKey() {
    if (core::deviceOpen(devices.undockArm)) {
        if (dockedAtPort() != nullptr) Undock(ALLDOCKS);
        return;
    }
    if (clients::commandGate(clock.missionElapsedTime) == clients::GateResult::Refuse) feedback().error();
}

void kestrin::pressUndockButton() {
    if (core::deviceOpen(devices.undockArm) && dockedAtPort() != nullptr) Undock(ALLDOCKS);
}

void kestrin::jettisonOnKey() {
    if (mayJettisonFairings(s.configuration)) jettisonFairings();
}

// The spacecraft leaves by key once the fairings are gone, and never while a spacecraft of its name flies.
void kestrin::releaseOnKey() {
    if (s.configuration == STACK_NO_FAIRINGS && !vesselExists("kestrinLR")) {
        releaseSpacecraft();
        return;
    }
    if (clients::commandGate(clock.missionElapsedTime) == clients::GateResult::Refuse) feedback().error();
}

void kestrin::releaseFromPanel() {
    feedback().click();
    if (s.configuration == STACK_NO_FAIRINGS && !vesselExists("kestrinLR") && core::deviceOpen(devices.separationArm))
        releaseSpacecraft();
}

void kestrin::toggleClockDisplay() {
    feedback().sound(clients::SOUND_BUTTON_LOUD);
    clockDisplay.toggle();
}

// Sun tracking needs the wings out.
void kestrin::toggleSunTracking() {
    feedback().click();
    if (!core::deviceOpen(devices.solarPanelA1)) {
        feedback().error();
        return;
    }
    const bool wasClosed = core::deviceClosed(devices.sunTrackSwitch);
    devices.sunTrackSwitch.Toggle();
    power.sunTrackOn = wasClosed ? 1 : 0;
}

void kestrin::toggleEarthTracking() {
    feedback().click();
    const bool wasClosed = core::deviceClosed(devices.earthTrackSwitch);
    devices.earthTrackSwitch.Toggle();
    s.earthTrackOn = wasClosed ? 1 : 0;
}

// The beacon follows the switch at once; the spot light when the switch comes to rest.
void kestrin::toggleDockingLight() {
    feedback().click();
    const bool wasClosed = core::deviceClosed(devices.dockingLightSwitch);
    devices.dockingLightSwitch.Toggle();
    crewLights.setDockingBeacon(wasClosed);
}

void kestrin::togglePositionLights() {
    feedback().click();
    devices.positionLightSwitch.Toggle();
}

void kestrin::toggleVhf() {
    feedback().click();
    devices.vhfSwitch.Toggle();
}

bool kestrin::vesselExists(const char *name) const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s", name);
    return oapiGetVesselByName(buffer) != nullptr;
}

// The stage makes its port in its class capabilities and never removes it: it is the stage's own.
OBJHANDLE kestrin::dockedAtPort() const { return stageDock != nullptr ? GetDockStatus(stageDock) : nullptr; }

}  // namespace upperstage
