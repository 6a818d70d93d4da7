// The capsules' cockpit: their keyboard commands and the shared panel's areas they register with their
// commands, over the re-entry body's commands. No command waits for the mission clock. The two capsules
// differ only in the drogue button's sounds (the build's parameters).
#include "capsule.h"

namespace capsule {

namespace {

using KeyRow = core::KeyCommand<core::ReentryVessel>;
using AreaRow = core::AreaCommand<core::ReentryVessel>;
using core::ungated;
using V = core::ReentryVessel;

// Ctrl+R with any other modifier runs the legs and retro-rockets: the capsule has no launcher name box.
const KeyRow capsuleCtrlKeys[] = {
    {OAPI_KEY_R, ungated, [](V &v) { v.operateLegsAndRetro(); }},
    {OAPI_KEY_D, ungated, [](V &v) { v.dockingPanel().undockOnKey(v.feedback()); }},
};

const KeyRow capsuleShiftKeys[] = {
    {OAPI_KEY_P, ungated, [](V &v) { v.feedback().error(); }},
    {OAPI_KEY_J, ungated, [](V &v) { v.feedback().error(); }},
    {OAPI_KEY_K, ungated, [](V &v) { v.feedback().error(); }},
    {OAPI_KEY_L, ungated, [](V &v) { v.feedback().error(); }},
};

const KeyRow capsulePlainKeys[] = {
    {OAPI_KEY_P, ungated, [](V &v) { v.deployDrogues(); }},
    {OAPI_KEY_G, ungated, [](V &v) { v.operateFlotationSwitch(); }},
    {OAPI_KEY_C, ungated, [](V &v) { v.operateCabinHatch(); }},
    {OAPI_KEY_D, ungated, [](V &v) { v.dockingPanel().toggleDockingHatch(v.feedback()); }},
    {OAPI_KEY_B, ungated, [](V &v) { v.navModePanel().stepCorridorOn(v.feedback()); }},
    {OAPI_KEY_V, ungated, [](V &v) { v.navModePanel().stepCorridorBack(v.feedback()); }},
    {OAPI_KEY_NUMPAD5, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 0); }},
    {OAPI_KEY_L, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 1); }},
    {OAPI_KEY_LBRACKET, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 2); }},
    {OAPI_KEY_RBRACKET, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 3); }},
    {OAPI_KEY_SEMICOLON, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 4); }},
    {OAPI_KEY_APOSTROPHE, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 5); }},
};

// The re-entry vehicle's panel areas less the external power switch and the docking light switch. The
// separation button and its cover (107, 108) stay on the panel without a function; the pressure levers and
// the pressurisation switch (109 to 112) only refuse.
const int capsulePanelAreas[] = {1,   49,   50,   51,   52,  53,  54,  103, 105, 104, 101,  102, 99,
                                 106, 9911, 9912, 107, 108, 109, 110, 111, 112, 1281, 1294};

const AreaRow capsuleAreas[] = {
    {49, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 0); }},
    {50, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 1); }},
    {51, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 2); }},
    {52, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 3); }},
    {53, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 4); }},
    {54, ungated, [](V &v) { v.navModePanel().pressButton(v.feedback(), 5); }},
    {99, ungated, [](V &v) { v.dockingPanel().pressUndockButton(v.feedback()); }},
    {101, ungated, [](V &v) { v.dockingPanel().toggleDockingHatch(v.feedback()); }},
    {102, ungated, [](V &v) { v.operateLegsAndRetro(); }},
    {103, ungated,
     [](V &v) { v.deployDroguesSounding(buildParams.drogueButtonSounds[0], buildParams.drogueButtonSounds[1]); }},
    {104, ungated, [](V &v) { v.operateCabinHatch(); }},
    {105, ungated, [](V &v) { v.operateFlotationSwitch(); }},
    {106, ungated, [](V &v) { v.dockingPanel().toggleUndockArm(v.feedback()); }},
    {109, ungated, [](V &v) { v.feedback().error(); }},
    {110, ungated, [](V &v) { v.feedback().error(); }},
    {111, ungated, [](V &v) { v.feedback().error(); }},
    {112, ungated, [](V &v) { v.feedback().error(); }},
    {1281, ungated,
     [](V &v) {
         v.feedback().sound(clients::SOUND_BUTTON_LOUD);
         v.toggleClockDisplay();
     }},
    {1294, ungated, [](V &v) { v.dockingPanel().togglePositionLights(v.feedback()); }},
    {9911, ungated, [](V &v) { v.navModePanel().stepCorridorOn(v.feedback()); }},
    {9912, ungated, [](V &v) { v.navModePanel().stepCorridorBack(v.feedback()); }},
};

// An area the host may be asked to redraw that has nothing to draw: answered as drawn.
constexpr int emptyRedrawArea = 9900;

}  // namespace

bool kestrin::clbkVCRedrawEvent(int id, int event, SURFHANDLE surf) {
    return id == emptyRedrawArea || core::ReentryVessel::clbkVCRedrawEvent(id, event, surf);
}

const core::KeySet<core::ReentryVessel> keys = {capsuleCtrlKeys, capsuleShiftKeys, capsulePlainKeys};

const core::ReentryCockpit cockpit = {
    .layout = {.panelZ = core::reentryPanelZ,
               .coverZ = core::reentryCoverZ,
               .areas = capsulePanelAreas,
               .overrides = {},
               .externalOxygenSwitch = false,
               .hudCentre = {{{-0.43, 2.177, core::reentryPanelZ}}, {{0.43, 2.177, core::reentryPanelZ}}}},
    .areas = capsuleAreas,
    .gates = {},
};

}  // namespace capsule
