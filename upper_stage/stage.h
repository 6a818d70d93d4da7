// The upper stage's vessel class: the whole stack on top of a launcher (the stage, the long-range spacecraft
// it carries with its crew, and the two fairing halves). It wires the shared components (devices and
// animations, lights, mission clock, the carried spacecraft's power system, launcher coupling, cockpit
// clock, sound, HUD lines) and forwards the host's callbacks to them in the stage's own order.
#pragma once

#include <cstddef>
#include <vector>

#include "Orbitersdk.h"
#include "ascent_rules.h"
#include "clients/cockpit_feedback.h"
#include "clients/vessel_sound.h"
#include "core/common/attitude_hold.h"
#include "core/common/cockpit_clock_display.h"
#include "core/common/command_table.h"
#include "core/common/crew_lights.h"
#include "core/common/crew_seat.h"
#include "core/common/hud_lines.h"
#include "core/common/launcher_coupling_system.h"
#include "core/common/mission_clock.h"
#include "core/common/module_entry.h"
#include "core/common/power_system.h"
#include "core/common/sole_animation.h"
#include "core/common/vessel_module_entry.h"
#include "stage_tables.h"

namespace upperstage {

// Module-wide: what module load sets and the mesh templates every stage of the module shares.
struct StageModuleState : core::ModuleEntryState {
    MESHHANDLE hullMeshTemplate = nullptr;
    MESHHANDLE serviceModuleMeshTemplate = nullptr;
    MESHHANDLE fairingMeshTemplate[2] = {};
    MESHHANDLE suitedCrewMesh[core::crewSeatCount] = {};
    MESHHANDLE cabinCrewMesh[core::crewSeatCount] = {};
};
StageModuleState &moduleWideState();

// What each stage keeps of its own flight, so a second stage in one host starts clean.
struct StageState {
    int configuration = STACK_FULL;
    int mecoStatus = 0;
    double boilOffRate = 0.0;  // kg an hour
    double nextBoilOff = 0.0;
    double stageBatteryCharge = 100.0;  // percent
    double nextStageBatteryUpdate = 0.0;
    // The refill clock: the step lengths summed since the load, and the base the scenario carried on.
    double fuelClockSum = 0.0;
    double fuelTimerBase = 0.0;
    double fuelTimer = 0.0;
    // Values kept from the previous pre-step.
    double lastFuelMass = 0.0;  // kg
    double previousFuelMass = 0.0;  // kg, the reading before the last
    double lastAltitude = 0.0;  // m
    double entryTimer = 0.0;    // s
    double ignitionTimer = 0.0;  // s since the launcher let the stage go
    double steeringLead = 0.0;  // s, the last finite one
    double blinkTimer = 0.0;
    double engineGlowLevel = 0.0;
    int earthTrackOn = 0;
    int crewSuited[core::crewSeatCount] = {};
    int crewAboard[core::crewSeatCount] = {1, 1, 1, 1, 1, 1};
    bool crewInConfig[core::crewSeatCount] = {};
    OBJHANDLE attachedParent = nullptr;
    bool autoReleaseDone = false;
};

class kestrin final : public VESSEL2 {
public:
    kestrin(OBJHANDLE hVessel, int flightModel);
    kestrin(const kestrin &) = delete;
    kestrin &operator=(const kestrin &) = delete;

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSetStateEx(const void *status) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void *status) override;
    void clbkPostCreation() override;
    void clbkPreStep(double simt, double simdt, double mjd) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
    void clbkDrawHUD(int mode, const HUDPAINTSPEC *hps, HDC hdc) override;
    void clbkRCSMode(int mode) override;
    int clbkConsumeBufferedKey(DWORD key, bool down, char *kstate) override;
    bool clbkLoadVC(int id) override;
    bool clbkVCMouseEvent(int id, int event, VECTOR3 &p) override;
    bool clbkVCRedrawEvent(int id, int event, SURFHANDLE surf) override;

    // The stack's two changes. The fairings go only from the full stack; the spacecraft leaves only a stack
    // that still carries it.
    void jettisonFairings();
    void releaseSpacecraft();

    // The crew's commands, the same from a key or a cockpit area.
    clients::CockpitFeedback feedback() { return {sound.id(), devices.masterAlarm, devices.masterAlarm}; }
    core::CommandGate<clients::CockpitFeedback> commandGate() {
        return {noBuildGates, feedback(), clock.missionElapsedTime};
    }
    void pressNavButton(std::size_t button);
    void openReferenceRocketBox();
    void operateSolarPanels();
    void toggleUndockArm();
    void toggleSeparationArm();
    void undockOnKey();
    void pressUndockButton();
    void jettisonOnKey();
    void releaseOnKey();
    void releaseFromPanel();
    void toggleClockDisplay();
    void toggleSunTracking();
    void toggleEarthTracking();
    void toggleDockingLight();
    void togglePositionLights();
    void toggleVhf();

    // For the tests, through the one test access point.
    const StageState &state() const { return s; }
    const StageDevices &deviceStates() const { return devices; }
    const StageGauges &gaugeAnimations() const { return gauges; }
    const core::MissionClock &missionClock() const { return clock; }
    const core::PowerState &spacecraftPower() const { return power; }
    const core::CrewLights &lights() const { return crewLights; }
    const char *launcherNameText() const { return launcher.launcherNameText(); }
    const char *referenceRocketNameText() const { return launcher.referenceRocketNameText(); }
    int clockDisplayState() const { return clockDisplay.state(); }
    // The cockpit clock's surfaces: the display texture, the digit strips and the switched-off picture.
    struct ClockSurfaces {
        SURFHANDLE display, dateDigits, missionDigits, panelOff;
    };
    ClockSurfaces clockSurfaces() const {
        return {cockpitDisplayTex, clockDigitSurface1, clockDigitSurface2, panelOffSurface};
    }
    int soundId() const { return sound.id(); }
    const core::HudMessage &hudMessage() const { return message; }
    PROPELLANT_HANDLE tank() const { return mainTank; }
    THRUSTER_HANDLE engine() const { return mainEngine; }
    DOCKHANDLE dock() const { return stageDock; }

private:
    static const core::BuildGates noBuildGates;
    // The "Reference Rocket" box's answer, found again through the vessel's handle.
    static bool referenceRocketEntered(void *id, char *str, void *usrdata);

    // Construction and class-capability steps.
    void loadMeshTemplates();
    void createSurfaces();
    void defineBody();
    void createReactionControl();
    void createMainEngine();
    void createAirfoils();
    void insertMeshes();
    // The scenario key table, in the order the lines are saved.
    std::vector<core::ScenarioEntry> scenarioEntries(core::NavmodeScratch &scratch);
    // Post-creation and loading steps.
    void dropAbsentCrewMeshes();
    void putOnSuitedCrew(int seat);
    void applyConfiguration();
    void applyLoadedState();

    // Pre-step steps, in the order the pre-step calls them. The steps before the clock advances see the
    // previous step's mission time, those before the altitude is recorded the previous step's altitude.
    void clearControlSurfacesAboveEntry(double simdt);
    void refillTankEarlyInFlight(double simdt);
    void warnOfLowFuel();
    void drawCockpitClock(double mjd);
    void showFuel();
    void showMachAndPressure();
    void advanceClock(double simdt);
    void showAttitudeAndElapsedTime();
    void warnAtFiveDays();
    void recordAltitudeAndKeepRcsOff();
    void suitUpInClimb();
    void jettisonFairingsOnTime();
    void igniteWhenFree(double simdt);
    void cutOffInOrbit();
    void showDockLamp();

    // Post-step steps.
    void holdEarthAttitude();
    void steerWhileFree();
    void advanceDevices(double simdt);
    void warnOfLowBatteries();
    void boilOffWhenDue(double simt);
    void stepStageBatteryWhenDue(double simt);
    void releaseAsLastResort();

    // Docks the visitor to the released spacecraft's port by its own port; a failure is shown on the HUD.
    void moveVisitorTo(OBJHANDLE spacecraft, OBJHANDLE visitor, int visitorPort);
    bool vesselExists(const char *name) const;
    OBJHANDLE earth();
    OBJHANDLE dockedAtPort() const;

    StageModuleState &module;
    StageState s;
    StageDevices devices;
    StageGauges gauges;
    // Needles and a lamp that only the pre-step sets: one that stands still is not set again.
    struct {
        core::SoleAnimation fuelGauge, machGauge, dockLamp;
    } shownGauges;
    bool controlSurfacesCleared = false;
    // The altitude the pre-step reads for the air-data needles, recorded as the last altitude later in the step.
    double altitudeThisStep = 0.0;
    StageDeviceSet deviceSet;
    core::MissionClock clock;
    core::PowerState power;
    core::PowerSystem powerSystem;
    core::CrewLights crewLights;
    core::LauncherMirrorState launcherMirror;
    core::LongLauncherCoupling launcher;
    core::CockpitClockDisplay clockDisplay;
    clients::VesselSound sound;
    core::HudMessage message;
    // The HUD's battery lines, the carried spacecraft's and the stage's own, each kept with its last text.
    core::BatteryLine spacecraftBatteryLine{"KLR  "};
    core::BatteryLine stageBatteryLine{"ZUK7 "};

    // The stage's own handles: a second stage of the module must not take over the first's.
    PROPELLANT_HANDLE mainTank = nullptr;
    THRUSTER_HANDLE mainEngine = nullptr;
    DOCKHANDLE stageDock = nullptr;
    OBJHANDLE earthHandle = nullptr;
    bool earthLookedUp = false;
    SURFHANDLE rcsExhaustTex = nullptr;
    // Its attitude thrusters are made once, with the class: the hold sums their torques once.
    core::AttitudeGroupTorques holdTorques;
    SURFHANDLE panelOffSurface = nullptr;
    SURFHANDLE clockDigitSurface1 = nullptr;
    SURFHANDLE clockDigitSurface2 = nullptr;
    SURFHANDLE cockpitDisplayTex = nullptr;
};

}  // namespace upperstage
