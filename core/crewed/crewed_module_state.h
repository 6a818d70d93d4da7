// Module-wide state of a crewed spacecraft module: one instance per loaded module, shared by every vessel
// of the module (a later vessel overwrites it); the mission clock and the handles of the vessel's tank,
// ports and thrusters are each vessel's own. Each build owns its
// instance; the vessel object and its components reach it through the reference they are given. The states
// of the components whose state the spacecraft keeps module-wide are its bases.
#pragma once

#include "Orbitersdk.h"
#include "core/common/crew_seat.h"
#include "core/common/power_system.h"
#include "core/common/vessel_module_entry.h"

namespace core {

struct CrewedModuleState : ModuleEntryState, PowerState {
    // Assets made at construction.
    MESHHANDLE hullMesh = nullptr;
    MESHHANDLE serviceModuleMesh = nullptr;
    MESHHANDLE suitedCrewMesh[crewSeatCount] = {};
    MESHHANDLE cabinCrewMesh[crewSeatCount] = {};
    SURFHANDLE clockDigitSurface1 = nullptr;
    SURFHANDLE clockDigitSurface2 = nullptr;
    SURFHANDLE panelOffSurface = nullptr;
    SURFHANDLE cockpitDisplayTex = nullptr;

    // The upper stage found at construction, null when there was none.
    OBJHANDLE stageVessel = nullptr;

    // Attitude: the spacecraft's nose held on the Earth's centre.
    int earthTrackOn = 0;

    // Oxygen and cabin.
    int internalOxygen = 0;
    int extOxygenSourceMode = 0;
    double pressureLever = 0.0;
    int pressureLeverLoaded = 0;  // as read from the scenario
    double cabinPressure = 0.0;

    // Crew and configuration.
    int crewAboard[crewSeatCount] = {};
    int crewOutside[crewSeatCount] = {};  // the member is outside on EVA; the seat mesh is removed
    int crewSuited[crewSeatCount] = {};  // a suited mesh was put in at the seat
    int crewMeshSet = 0;                  // 1 suited meshes, 2 cabin meshes, 3 none
    // Crew places the configuration file marks as manned; a missing item keeps the previous vessel's flag.
    bool crewInConfig[crewSeatCount] = {};
    int configuration = 0;  // 1: capsule separated

    // Lights.
    double blinkTimer = 0.0;
    double engineGlowLevel = 0.0;

    // Cockpit: the position the user last took in the virtual cockpit, whose eye point the shake moves.
    int vcSeat = 0;
};

}  // namespace core
