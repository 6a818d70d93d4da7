// The re-entry vehicle's cockpit: its keyboard commands, the shared panel's areas it registers and their
// commands, over the re-entry body's commands.
#include "reentry.h"

namespace reentry {

namespace {

using KeyRow = core::KeyCommand<core::ReentryVessel>;
using AreaRow = core::AreaCommand<core::ReentryVessel>;

// Each row pairs a key with a gate and a lambda that gets the vessel as its argument, so the
// tables hold no vessel of their own. Rows marked core::metGated wait for the mission clock, and
// ungated rows do not. Ctrl+R runs the same operateLegsAndRetro() as panel area 102, but Ctrl+D
// goes through undockOnKey() while area 99 uses pressUndockButton(), so a change to undocking has
// two ways in.
const KeyRow vehicleCtrlKeys[] = {
    // Ctrl+R with Shift or Alt is not the launcher box.
    {OAPI_KEY_R, core::metGated, [](core::ReentryVessel &v) { v.operateLegsAndRetro(); }},
    {OAPI_KEY_D, core::metGated, [](core::ReentryVessel &v) { v.dockingPanel().undockOnKey(v.feedback()); }},
};

// These keys only give the error feedback, and ungated, so the refusal comes at any mission time.
// P and L do have commands without Shift, in the plain table.
const KeyRow vehicleShiftKeys[] = {
    {OAPI_KEY_P, core::ungated, [](core::ReentryVessel &v) { v.feedback().error(); }},
    {OAPI_KEY_J, core::ungated, [](core::ReentryVessel &v) { v.feedback().error(); }},
    {OAPI_KEY_K, core::ungated, [](core::ReentryVessel &v) { v.feedback().error(); }},
    {OAPI_KEY_L, core::ungated, [](core::ReentryVessel &v) { v.feedback().error(); }},
};

// The last six rows pass the button index that panel areas 49 to 54 pass, which is the area id
// less 49: the right bracket gives 3, as area 52 does. G, D, B and V also share their methods with
// the panel. P and C do not: they are gated here, while areas 103 and 104 are ungated and call
// separate FromPanel methods, so a change to one side leaves the other as it was.
const KeyRow vehiclePlainKeys[] = {
    {OAPI_KEY_P, core::metGated, [](core::ReentryVessel &v) { v.deployDrogues(); }},
    {OAPI_KEY_G, core::metGated, [](core::ReentryVessel &v) { v.operateFlotationSwitch(); }},
    {OAPI_KEY_C, core::metGated, [](core::ReentryVessel &v) { v.operateCabinHatch(); }},
    {OAPI_KEY_D, core::metGated, [](core::ReentryVessel &v) { v.dockingPanel().operateDockingHatch(v.feedback()); }},
    {OAPI_KEY_B, core::metGated, [](core::ReentryVessel &v) { v.navModePanel().stepCorridorOn(v.feedback()); }},
    {OAPI_KEY_V, core::metGated, [](core::ReentryVessel &v) { v.navModePanel().stepCorridorBack(v.feedback()); }},
    {OAPI_KEY_NUMPAD5, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 0); }},
    {OAPI_KEY_L, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 1); }},
    {OAPI_KEY_LBRACKET, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 2); }},
    {OAPI_KEY_RBRACKET, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 3); }},
    {OAPI_KEY_SEMICOLON, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 4); }},
    {OAPI_KEY_APOSTROPHE, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 5); }},
};

// The shared panel's areas that the vehicle has, in the order it registers them. The separation button
// and its cover (107, 108) stay on the panel without a function; the pressure levers and the
// pressurisation switch (109 to 112) only refuse.
const int vehiclePanelAreas[] = {1,   49,   50,   51,   52,   53,   54,  103, 105, 104,  101,  102,  99,
                                 106, 9911, 9912, 107, 108, 109, 110, 111, 112, 1281, 1293, 1294, 1289};

// Commands are tied to areas by id, so the row order need not follow vehiclePanelAreas. A new area
// needs its id in both tables: 1, 107 and 108 are listed there without a row here. The reverse
// holds for 1290, which has a row but is not in that list; its switch has a flag of its own in the
// layout, externalOxygenSwitch.
const AreaRow vehicleAreas[] = {
    {49, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 0); }},
    {50, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 1); }},
    {51, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 2); }},
    {52, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 3); }},
    {53, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 4); }},
    {54, core::ungated, [](core::ReentryVessel &v) { v.navModePanel().pressButton(v.feedback(), 5); }},
    {99, core::metGated, [](core::ReentryVessel &v) { v.dockingPanel().pressUndockButton(v.feedback()); }},
    {101, core::metGated, [](core::ReentryVessel &v) { v.dockingPanel().operateDockingHatch(v.feedback()); }},
    {102, core::metGated, [](core::ReentryVessel &v) { v.operateLegsAndRetro(); }},
    {103, core::ungated, [](core::ReentryVessel &v) { v.deployDroguesFromPanel(); }},
    {104, core::ungated, [](core::ReentryVessel &v) { v.operateCabinHatchFromPanel(); }},
    {105, core::metGated, [](core::ReentryVessel &v) { v.operateFlotationSwitch(); }},
    {106, core::metGated, [](core::ReentryVessel &v) { v.dockingPanel().toggleUndockArm(v.feedback()); }},
    {109, core::ungated, [](core::ReentryVessel &v) { v.feedback().error(); }},
    {110, core::ungated, [](core::ReentryVessel &v) { v.feedback().error(); }},
    {111, core::ungated, [](core::ReentryVessel &v) { v.feedback().error(); }},
    {112, core::ungated, [](core::ReentryVessel &v) { v.feedback().error(); }},
    {1281, core::ungated,
     [](core::ReentryVessel &v) {
         // The lambda plays the click itself, ahead of the command and without a condition, so it
         // sounds whichever way the display switches.
         v.feedback().sound(clients::SOUND_BUTTON_LOUD);
         v.toggleClockDisplay();
     }},
    {1289, core::ungated, [](core::ReentryVessel &v) { v.dockingPanel().switchExternalPower(v.feedback()); }},
    {1290, core::ungated, [](core::ReentryVessel &v) { v.dockingPanel().switchExternalOxygen(v.feedback()); }},
    {1293, core::ungated, [](core::ReentryVessel &v) { v.toggleDockingLight(); }},
    {1294, core::metGated, [](core::ReentryVessel &v) { v.dockingPanel().togglePositionLights(v.feedback()); }},
    {9911, core::metGated, [](core::ReentryVessel &v) { v.navModePanel().stepCorridorOn(v.feedback()); }},
    {9912, core::metGated, [](core::ReentryVessel &v) { v.navModePanel().stepCorridorBack(v.feedback()); }},
};

}  // namespace

// The order is Ctrl, Shift, plain. All three tables have the same row type, so swapping two would
// still compile and give P or D the wrong command. The extern declaration in reentry.h lets
// params.cpp take the address of this const object.
const core::KeySet<core::ReentryVessel> keys = {vehicleCtrlKeys, vehicleShiftKeys, vehiclePlainKeys};

// The two members called areas differ: the one in the layout lists the ids to register, the outer
// one holds the commands they run. The empty overrides leave the shared area positions as they
// are. The HUD centres lie at x -0.43 and 0.43, one for each side, at the depth of the panel, so a
// change of reentryPanelZ moves them with it.
const core::ReentryCockpit cockpit = {
    .layout = {.panelZ = core::reentryPanelZ,
               .coverZ = core::reentryCoverZ,
               .areas = vehiclePanelAreas,
               .overrides = {},
               .externalOxygenSwitch = true,
               .hudCentre = {{{-0.43, 2.177, core::reentryPanelZ}}, {{0.43, 2.177, core::reentryPanelZ}}}},
    .areas = vehicleAreas,
    .gates = {},  // the vehicle's gated commands wait in every build
};

}  // namespace reentry
