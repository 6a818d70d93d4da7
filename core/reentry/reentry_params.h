// The constant parameters by which the re-entry builds differ (the re-entry vehicle, and the capsules that
// run the same code): files, assets, the crew client, the make-up's own values. Each build defines one
// instance with designated initialisers.
#pragma once

#include "Orbitersdk.h"
#include "clients/crew_client_setup.h"
#include "clients/wave_slots.h"
#include "core/common/cockpit_clock.h"
#include "core/common/crew_lights.h"
#include "core/common/crew_roster.h"
#include "core/common/crew_seat.h"
#include "core/common/flight_indicators.h"
#include "core/common/table_view.h"
#include "core/common/command_table.h"
#include "core/reentry/reentry_animation_table.h"
#include "core/reentry/reentry_vc.h"

namespace core {

class ReentryVessel;

// A thruster group by the numbers (from 1) of the thrusters of the make-up's table.
struct ReentryThrusterGroup {
    THGROUP_TYPE type;
    int thrusters[2];
    int count;
};

// What the shared descent steps do differently from one re-entry build to another; each build runs the
// steps in its own order.
struct DescentProfile {
    // The alarms, sounds and touchdown steps that wait for 600 s of mission time (the capsules have none).
    bool missionTimeGates;
    // The cockpit clock's display.
    const ClockLayout *clockLayout;
    // m: seen from outside on the way down between this and 18 km, the burned shield goes on.
    double burnedShieldFloor;
    // In that band the saved shield state is the one shown (so a save made there reloads it), and a shield
    // with the legs out stays; otherwise it follows the altitude alone.
    bool shieldStateInBand;
    // s: the mission clock when neither a hand-over file nor a scenario gives one.
    double clockWithoutHandover;
    // The crew aboard comes from the hand-over file too (the capsules), not only the mission clock.
    bool crewFromHandover;
    // % per battery step on internal power.
    double batteryDrain;
    // The oxygen lamp lights below oxygenLowBelow; the looped alarm sounds in the band between
    // oxygenAlarmAbove and oxygenAlarmBelow and stops once the supply is back at or above the band.
    double oxygenLowBelow;
    double oxygenAlarmAbove;
    double oxygenAlarmBelow;
    // The air-data needles: their scales, and whether they follow the flight only seen from the cockpit.
    NeedleScales needleScales;
    double thirdPressureScale;  // per Pa
    bool needlesInCockpitOnly;
    // The crew's own commands and lines: the launcher name box on Ctrl+R, crew transfer on Alt+1 to 6, the
    // HUD's message, launch notices and rescue timer. Without them Ctrl+R is a plain Ctrl key.
    bool crewCommands;
};

// What every re-entry body has alike: its mesh templates and pictures, its sounds, its lights, and the
// make-up's own values (core/reentry/reentry_body_params.cpp).
struct ReentryBodyParams {
    // Mesh templates and the bitmaps that are the same in every build.
    const char *drogueChuteMeshName;
    const char *heatShieldMeshName;
    const char *burnedShieldMeshName;
    const char *burnedShieldLegMeshName;
    const char *hullMeshName;
    const char *suitedCrewMeshNames[crewSeatCount];
    int shieldGlowBitmap;
    int panelOffBitmap;
    // The sound add-on's wave slots, loaded in this order.
    TableView<clients::WaveSlot> waveSlots;

    LightLayout lights;

    // Class capabilities: the tank, and where the crew, hull and drogue canopy meshes go.
    double size;         // m
    double tankMaxMass;  // kg
    VECTOR3 cameraOffset;
    VECTOR3 dockPos;
    double mainChuteDragFactor;
    double drogueDragFactor;
    const char *rcsExhaustTexture;
    VECTOR3 crewMeshOffset[crewSeatCount];
    // The cockpit positions' eye points, which the camera shake and the buffeting move.
    VECTOR3 seatEyePoints[crewSeatCount];
    VECTOR3 drogueMeshOffset[4];
};

// The re-entry vehicle's body; the capsules' is the same without the docking spot light and beacon.
extern const ReentryBodyParams reentryBody;
extern const ReentryBodyParams capsuleBody;

struct ReentryParams {
    // Files: the build's configuration (null: none) and the hand-over file it takes over from.
    const char *configFile;
    const char *handoverFile;

    const ReentryBodyParams *body;

    // The clock's digit strips: the bitmaps of the first and the second surface, made in that order, and
    // which of the two is the date strip (20 x 35 glyphs); the other is the mission-clock strip.
    int clockDigitBitmap1;
    int clockDigitBitmap2;
    bool dateStripFirst;

    // The device table and the animations.
    ReentryDeviceSetParams devices;

    // The crew client's set-up (null: the build has no crew client) and the member of each seat that a
    // vessel takes aboard in its class capabilities when that seat's flag is already set.
    const clients::CrewClientSetUp *crewClient;
    DefaultCrewMember crewRoster[crewSeatCount];

    // Class capabilities: the empty mass, and the twelve groups over the make-up's thrusters.
    double emptyMass;  // kg, set with the size; 0: left to the descent's oxygen step
    TableView<ReentryThrusterGroup> thrusterGroups;

    // The message id the reference rocket gets every pre-step.
    int referenceRocketMessage;

    // The build's keyboard commands and virtual cockpit.
    const KeySet<ReentryVessel> *keys;
    const ReentryCockpit *cockpit;

    DescentProfile descent;
};

}  // namespace core
