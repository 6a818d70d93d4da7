// The vessel class shared by the crewed spacecraft builds. It holds the per-vessel components, wired to the
// vessel, their state and the build's parameters, offers the construction steps that each build's
// constructor calls in its own order, answers the class-capabilities and set-state callbacks from the
// parameters, and runs the pre-step and the post-step, whose step order each build writes out.
#pragma once

#include "Orbitersdk.h"
#include "clients/cockpit_commands.h"
#include "clients/crew_client.h"
#include "clients/crew_seats.h"
#include "clients/vessel_sound.h"
#include "core/common/cockpit_clock_display.h"
#include "core/common/command_table.h"
#include "core/common/corridor_lamps.h"
#include "core/common/docking_panel.h"
#include "core/common/flight_gauges.h"
#include "core/common/hud_lines.h"
#include "core/common/launcher_coupling_system.h"
#include "core/common/mission_clock.h"
#include "core/common/nav_mode_panel.h"
#include "core/common/power_system.h"
#include "core/common/sole_animation.h"
#include "core/common/vc_controls.h"
#include "core/crewed/build_params.h"
#include "clients/cockpit_feedback.h"
#include "core/common/crew_lights.h"
#include "core/crewed/crewed_animation_table.h"
#include "core/crewed/crewed_devices.h"
#include "core/crewed/crewed_module_state.h"
#include "core/crewed/crewed_scenario_keys.h"
#include "core/crewed/life_support.h"
#include "core/crewed/post_creation.h"
#include "core/crewed/reaction_control.h"

namespace core {

class CrewedVessel : public VESSEL2 {
public:
    CrewedVessel(OBJHANDLE hVessel, int flightModel, const CrewedBuildParams &params, CrewedModuleState &module);
    CrewedVessel(const CrewedVessel &) = delete;
    CrewedVessel &operator=(const CrewedVessel &) = delete;

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSetStateEx(const void *status) override;
    void clbkDrawHUD(int mode, const HUDPAINTSPEC *hps, HDC hdc) override;

    // The suit-up once the mission clock reaches its time.
    void SuitUpCrew();
    // A new oxygen consumption period from the supply left now (crew transfers and external oxygen).
    void RebaseOxygenClock();
    // Replaces the spacecraft by its hulk, once; the spacecraft stays when the hulk cannot be made.
    void SpawnHulkVessel();
    // Names the launcher whose main thrust the spacecraft mirrors (bounded copy).
    void setLauncherName(const char *name) { launcher.setLauncherName(name); }

    // The cockpit clock display's switch: off shows the panel picture, on the clock from the next frame.
    void toggleClockDisplay() { clockDisplay.toggle(); }
    int clockDisplayState() const { return clockDisplay.state(); }
    // The vessel's line on the HUD.
    const HudMessage &hudMessage() const { return message; }

    // Builds the reaction control set anew with the current boost factors (normal translation groups).
    void BuildRcsThrusters();
    void InvertRcsTranslation();

    // Cockpit: keys, the virtual cockpit's layout, clicks and redraws, and the commands they share. Each
    // command is one method whatever its source; it checks its own interlocks and gives its feedback.
    int clbkConsumeBufferedKey(DWORD key, bool down, char *kstate) override;
    bool clbkLoadVC(int id) override;
    bool clbkVCMouseEvent(int id, int event, VECTOR3 &p) override;
    bool clbkVCRedrawEvent(int id, int event, SURFHANDLE surf) override;
    void clbkRCSMode(int mode) override;
    clients::CockpitFeedback feedback() const { return commands.feedback(); }
    const CockpitParams &cockpit() const { return *params.cockpit; }
    DockingPanel &dockingPanel() { return docking; }
    const DockingPanel &dockingPanel() const { return docking; }
    NavModePanel &navModePanel() { return navModes; }
    void refuseCommand();
    void refuseCommandWithSecondLamp();
    void operateCabinHatch();
    // The arming switch's second click, once it has moved, is the caller's choice.
    void toggleSeparationArm(bool clickAgain);
    void requestCapsuleSeparation();
    void pressureLeverTo0();
    void pressureLeverToHalf();
    void pressureLeverTo1();
    void toggleCabinPressurisation();
    void swapCrewMeshes();
    void operateSolarArrays();
    void startEva(int seat);
    void transferCrewMember(int seat);
    void selectRcsBoost(RcsBoost boost);
    void toggleRcsInversion();
    void toggleSunTracking();
    void toggleEarthTracking();
    void toggleVhf();
    // Leaves the service module behind: the hand-over file, the capsule vessel ahead, the capsule and crew
    // meshes and the docking port gone, the focus on the capsule. The callers check the interlocks.
    void SeparateCapsule();
    // What leaves with the capsule: its meshes (crew and hull) and the docking port; also after loading a
    // separated spacecraft.
    void RemoveCapsuleParts();
    // The roster emptied and the crew flags cleared: the crew went with the capsule.
    void LeaveCrewWithCapsule();
    // The docking port made by the class capabilities; none after the capsule separated.
    DOCKHANDLE dockingPort() const { return mainDock; }
    PROPELLANT_HANDLE mainPropellant() const { return mainTank; }

    const MissionClock &missionClock() const { return clock; }
    double missionTime() const { return clock.missionElapsedTime; }
    const CrewedModuleState &moduleState() const { return module; }
    const OxygenSupply &oxygenSupply() const { return oxygen; }
    bool hulkRequested() const { return hulkSpawnRequested; }
    const CrewedDevices &deviceStates() const { return devices; }
    const CrewedGauges &gaugeAnimations() const { return gauges; }
    const ReactionControl &reactionControl() const { return rcs; }
    const CrewLights &lights() const { return crewLights; }
    double fuelTimerValue() const { return fuelTimer; }
    const char *launcherNameText() const { return launcher.launcherNameText(); }
    const char *referenceRocketNameText() const { return launcher.referenceRocketNameText(); }
    // The vessel's crew roster and its operations through the crew add-on.
    clients::CrewClient &crew() { return crewClient; }
    const clients::CrewClient &crew() const { return crewClient; }

protected:
    // Construction steps.
    // Hull, service module, then the crew figures; each template on its own for a build with another order.
    void loadMeshTemplates();
    void loadHullMeshTemplate();
    void loadServiceModuleMeshTemplate();
    void loadCrewMeshTemplates();
    // Mission clock at the countdown base; a hand-over read afterwards may change it.
    void startMissionClock();
    void createCockpitSurfaces();
    void setSystemDefaults();

    // Crew: the client's set-up in the class capabilities, and the default crew of a vessel created at run time.
    void setUpCrewClient();
    void LoadCrewRoster();

    // Set-state steps.
    void fillMainTank();
    void takeDefaultCrewEarlyInMission();

    // Pre-step steps of the vessel itself; each component's steps are its own methods. The small steps of both
    // lists are defined here, so that a build's step list, in its own file, still inlines them.
    void pointAtEarth();
    void playLowPropellantSound();
    void warnOfLowBattery();
    // The stage test: no replacement while the upper stage found at construction still exists; stageExists() is
    // asked only when the charge calls for one. A replacement leaves the rest of the step to run.
    template <class StageExists>
    void replaceOnFlatBattery(StageExists stageExists) {
        if (batteryWarnings(module.batteryCharge, module.internalPower, false, lastAltitude).replace && !stageExists())
            SpawnHulkVessel();
    }
    void RetractArraysWithoutOxygen();
    // altitude: as this pre-step read it (the host moves the vessel only after the pre-step).
    void updateOxygen(double altitude);
    void updateCabinPressure(double simdt);

    // Post-step steps.
    // mainLevel: the main thruster group's level in this post-step.
    void shakeCamera(double simt, double mainLevel);
    // The entry is what the crew client's detection returned; only arrivals are reported.
    void ReportCrewEntry(int entry);
    void advanceDevices();
    // The crew add-on's warning line names the add-on that needs it.
    void warnOfMissingCrewAddon() { crewClient.ShowCrewAddonWarning("MyAddonName"); }

    // Post-creation steps.
    void setEmptyMassWithCrew();

    // Scenario state with the build's key table: the crew roster, the host's lines, then the keys; reading
    // gives each line to the roster, the keys or the host, then re-applies what was read.
    void saveScenarioState(FILEHANDLE scn, CrewedScenarioKeys keys);
    void loadScenarioState(FILEHANDLE scn, void *status, CrewedScenarioKeys keys);

    // Weight of the crew aboard as the crew client holds it (kg).
    double crewMass() const;

    const CrewedBuildParams &params;
    CrewedModuleState &module;

    // Handles made by the class capabilities, this vessel's own.
    PROPELLANT_HANDLE mainTank = nullptr;
    DOCKHANDLE mainDock = nullptr;
    DOCKHANDLE spareDock = nullptr;
    THRUSTER_HANDLE mainEngine = nullptr;
    LauncherMirrorState launcherMirror;

    clients::CrewClient crewClient;
    clients::CrewSeats crewSeats;
    CrewedDevices devices;
    CrewedGauges gauges;
    CrewedDeviceSet deviceSet;
    DockingPanel docking;
    NavModePanel navModes;
    CrewLights crewLights;
    ReactionControl rcs;
    PowerSystem power;

    MissionClock clock;
    LauncherCoupling launcher;
    CorridorLamps corridorLamps;
    FlightGauges flightGauges;
    CockpitClockDisplay clockDisplay;
    bool crewSuitedUp = false;  // the suit-up ran
    double fuelTimer = 0.0;
    OxygenSupply oxygen;
    // The altitude kept from the previous pre-step; none before the first.
    std::optional<double> lastAltitude;
    bool hulkSpawnRequested = false;
    bool foldingWithoutOxygen = false;  // this frame's pre-step folds the arrays; the device machine leaves them
    // The oxygen needle, set by the oxygen step alone; the pressure lever, by the cabin pressure step, the
    // cockpit and the scenario alike.
    SoleAnimation oxygenGaugeShown, pressureLeverShown;
    HudMessage message;
    BatteryLine batteryLine;
    clients::VesselSound sound;
    clients::CockpitCommands commands;
    // The vessel at the docking port and its mass as the external power or oxygen switch last saw them.
    OBJHANDLE dockedVessel = nullptr;
    double dockedMass = 0.0;  // kg

private:
    // Class-capability steps.
    void defineHull();
    void createDocks();
    void createMainEngine();
    void createAirfoils() const;
    void insertMeshes();

    // Scenario: the variables the key table binds, and the re-application steps after a load, in order.
    CrewedScenarioVariables scenarioVariables(ScenarioScratch &scratch);
    void showLoadedAnimations();
    void applyLoadedRcsBoost();
    void applyLoadedRcsInversion();
    void applyLoadedDockingLight();
    void putSuitedCrewMeshes();
    void removeSeparatedCapsule();
    void putCrewMeshSet();
    void removeOutsideCrewMeshes();
    void evaluateLoadedOxygen();
};

}  // namespace core
