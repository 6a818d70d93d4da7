// The constant parameters by which the crewed builds differ: files, assets, masses, thrusts and
// coordinates. Each build defines one instance.
#pragma once

#include "Orbitersdk.h"
#include "clients/wave_slots.h"
#include "core/common/cockpit_clock.h"
#include "core/common/flight_indicators.h"
#include "core/crewed/capsule_separation.h"
#include "core/crewed/cockpit_params.h"
#include "core/common/crew_lights.h"
#include "core/common/crew_roster.h"
#include "core/common/crew_seat.h"
#include "core/crewed/life_support.h"
#include "core/crewed/reaction_control.h"

namespace core {

// The crew figures the class capabilities put in: every seat, taking all six aboard, or only the seats
// whose member is aboard, leaving the flags as they are.
enum class ClassCapsCrew { AllSeatsAboard, SeatsAboard };

struct CrewedBuildParams {
    // Files and assets
    const char *configFile;  // build configuration in the host's root folder
    // The hand-over file of the stage that releases the spacecraft, read at construction while that stage
    // exists; null: the build takes nothing over from a stage.
    const char *stageHandoverFile = nullptr;
    const char *hullMeshName;
    const char *serviceModuleMeshName;
    const char *suitedCrewMeshNames[crewSeatCount];
    const char *cabinCrewMeshName;  // one template per seat
    int clockDigitBitmap1;  // the date strip
    int clockDigitBitmap2;  // the mission-clock strip
    int panelOffBitmap;
    // The sound add-on's wave slots, loaded in this order.
    TableView<clients::WaveSlot> waveSlots;

    // Class capabilities
    double size;         // m
    double tankMaxMass;  // kg
    double emptyMass;    // kg, without the crew
    VECTOR3 cameraOffset;
    VECTOR3 mainDockPos;
    double mainThrust;  // N
    double mainIsp;     // m/s, vacuum
    VECTOR3 mainExhaustPos[2];
    int mainExhaustCount;
    double mainExhaustLength;
    double mainExhaustWidth;
    VECTOR3 cabinCrewOffset[crewSeatCount];
    VECTOR3 hullOffset;
    RcsExhaustStyle rcsExhaust;

    LightLayout lights;

    // One member per CrewSeat, taken aboard by a vessel created at run time.
    DefaultCrewMember defaultCrew[crewSeatCount];

    // Life support: the suited crew's seats, the oxygen supply, and the hulk that replaces the spacecraft.
    VECTOR3 suitedCrewOffset[crewSeatCount];
    OxygenLimits oxygen;
    const char *hulkName;
    const char *hulkClassName;

    // Cockpit views: the eye point of each cockpit position (its camera offset), which the camera shake
    // moves about, and the mission time up to which the HUD shows the launch notice (s).
    VECTOR3 seatEyePoints[crewSeatCount];
    double launchNoticeEnd;

    // Capsule separation: the hand-over file and the capsule vessel.
    CapsuleSeparationParams separation;

    // Rules the builds give different values: the crew's exit point (m, vessel frame), the crew figures of
    // the class capabilities, the propellant warnings and gauge, the cockpit clock's layout and the message
    // the reference rocket gets every pre-step.
    VECTOR3 evaExitPosition;
    ClassCapsCrew classCapsCrew;
    FuelLimits fuel;
    const ClockLayout *clockLayout;
    int referenceRocketMessage;

    // The cockpit's differences: panel plane, moved areas, HUD centres, command gates.
    const CockpitParams *cockpit;
};

}  // namespace core
