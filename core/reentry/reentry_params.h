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
#include "core/common/table_view.h"
#include "core/common/command_table.h"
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
};

struct ReentryParams {
    // Files: the build's configuration (null: none) and the hand-over file whose mission clock it takes.
    const char *configFile;
    const char *handoverFile;

    // Mesh templates and bitmaps.
    const char *drogueChuteMeshName;
    const char *heatShieldMeshName;
    const char *burnedShieldMeshName;
    const char *burnedShieldLegMeshName;
    const char *hullMeshName;
    const char *suitedCrewMeshNames[crewSeatCount];
    int shieldGlowBitmap;
    int clockDigitBitmap1;  // the mission-clock strip (30 x 50 glyphs)
    int clockDigitBitmap2;  // the date strip (20 x 35 glyphs)
    int panelOffBitmap;
    // The sound add-on's wave slots, loaded in this order.
    TableView<clients::WaveSlot> waveSlots;

    LightLayout lights;

    // The crew client's set-up (null: the build has no crew client) and the member of each seat that a
    // vessel takes aboard in its class capabilities when that seat's flag is already set.
    const clients::CrewClientSetUp *crewClient;
    DefaultCrewMember crewRoster[crewSeatCount];

    // Class capabilities: the tank, the twelve groups over the make-up's thrusters, and where the crew,
    // hull and drogue canopy meshes go.
    double size;         // m
    double tankMaxMass;  // kg
    VECTOR3 cameraOffset;
    VECTOR3 dockPos;
    double mainChuteDragFactor;
    double drogueDragFactor;
    const char *rcsExhaustTexture;
    TableView<ReentryThrusterGroup> thrusterGroups;
    VECTOR3 crewMeshOffset[crewSeatCount];
    // The cockpit positions' eye points, which the camera shake and the buffeting move.
    VECTOR3 seatEyePoints[crewSeatCount];
    VECTOR3 drogueMeshOffset[4];

    // The message id the reference rocket gets every pre-step.
    int referenceRocketMessage;

    // The build's keyboard commands and virtual cockpit.
    const KeySet<ReentryVessel> *keys;
    const ReentryCockpit *cockpit;

    DescentProfile descent;
};

}  // namespace core
