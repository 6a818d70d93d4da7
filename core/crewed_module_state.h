// Module-wide state of a crewed spacecraft module: one instance per loaded module, shared by every vessel
// of the module (a later vessel overwrites it). Each build owns its instance; the vessel object and its
// components reach it through the reference they are given.
#pragma once

#include "Orbitersdk.h"
#include "core/crew_seat.h"

namespace core {

struct CrewedModuleState {
    // Set at module load.
    HINSTANCE moduleInstance = nullptr;
    SURFHANDLE mainExhaustTex = nullptr;
    SURFHANDLE retroExhaustTex = nullptr;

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

    // Handles made by the class capabilities.
    PROPELLANT_HANDLE mainTank = nullptr;
    DOCKHANDLE mainDock = nullptr;
    DOCKHANDLE spareDock = nullptr;
    THRUSTER_HANDLE mainEngine = nullptr;

    // Mission clock, seconds.
    double missionElapsedBase = 0.0;
    double missionElapsedTime = 0.0;

    // Power.
    double batteryCharge = 0.0;  // percent
    int internalPower = 0;
    int sunTrackOn = 0;
    double solarArrayAngle = 0.0;  // fraction of a full turn
    double nextBatteryUpdate = 0.0;
    int extPowerSourceMode = 0;

    // Oxygen and cabin.
    int internalOxygen = 0;
    int extOxygenSourceMode = 0;
    double pressureLever = 0.0;

    // Crew and configuration.
    int crewAboard[crewSeatCount] = {};
    // Crew places the configuration file marks as manned; a missing item keeps the previous vessel's flag.
    bool crewInConfig[crewSeatCount] = {};
    int configuration = 0;  // 1: capsule separated

    // Lights.
    double blinkTimer = 0.0;
    double engineGlowLevel = 0.0;
};

}  // namespace core
