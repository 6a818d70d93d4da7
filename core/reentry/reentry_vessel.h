// The vessel class of the re-entry builds: the re-entry vehicle, and the capsules that run the same code
// with their own parameters. It holds the per-vessel parts (devices, animations, lights, crew client,
// clocks), offers the construction, class-capability and post-creation steps that each build calls in its
// own order, and answers the visual callbacks.
#pragma once

#include <cstdint>

#include "Orbitersdk.h"
#include "clients/cockpit_feedback.h"
#include "clients/cockpit_commands.h"
#include "clients/crew_client.h"
#include "clients/crew_seats.h"
#include "clients/vessel_sound.h"
#include "core/common/cockpit_clock_display.h"
#include "core/common/command_table.h"
#include "core/common/corridor_lamps.h"
#include "core/common/docking_panel.h"
#include "core/common/crew_lights.h"
#include "core/common/hud_lines.h"
#include "core/common/lone_painting.h"
#include "core/common/launcher_coupling_system.h"
#include "core/common/mission_clock.h"
#include "core/common/nav_mode_panel.h"
#include "core/common/sole_animation.h"
#include "core/common/vc_controls.h"
#include "core/reentry/reentry_animation_table.h"
#include "core/reentry/reentry_devices.h"
#include "core/reentry/reentry_module_state.h"
#include "core/reentry/reentry_params.h"
#include "core/reentry/reentry_scenario_keys.h"

namespace core {

// The shield mesh's place; the burned shield, with or without the legs out, replaces it there.
constexpr UINT burnedShieldMeshIndex = 8;
inline const VECTOR3 burnedShieldOffset = {0.0, 0.0, -2.699};

class ReentryVessel : public VESSEL2 {
public:
    ReentryVessel(OBJHANDLE hVessel, int flightModel, const ReentryParams &params, ReentryModuleState &module);
    ReentryVessel(const ReentryVessel &) = delete;
    ReentryVessel &operator=(const ReentryVessel &) = delete;

    void clbkVisualCreated(VISHANDLE vis, int refcount) override;
    void clbkVisualDestroyed(VISHANDLE vis, int refcount) override;
    // Every command acts on the key press; a release is left to the host.
    int clbkConsumeBufferedKey(DWORD key, bool down, char *kstate) override;
    // The host's HUD, then the message, the battery, the launch notices and the rescue timer.
    void clbkDrawHUD(int mode, const HUDPAINTSPEC *hps, HDC hdc) override;
    // The virtual cockpit: the layout of the position the user takes (recorded for the camera shake), the
    // clicks on its areas, and the attitude-mode knob's redraw.
    bool clbkLoadVC(int id) override;
    bool clbkVCMouseEvent(int id, int event, VECTOR3 &p) override;
    bool clbkVCRedrawEvent(int id, int event, SURFHANDLE surf) override;
    void clbkRCSMode(int mode) override;

    // The members whose flag is exactly 1.
    int crewAboardCount() const;

    const ReentryModuleState &moduleState() const { return module; }
    const ReentryDevices &deviceStates() const { return devices; }
    const ReentryGauges &gaugeAnimations() const { return gauges; }
    const MissionClock &missionClock() const { return clock; }
    // The vessel's line on the HUD.
    const HudMessage &hudMessage() const { return message; }

    // The crew's commands, the same from a key or a cockpit area.
    clients::CockpitFeedback feedback() const { return commands.feedback(); }
    void operateLegsAndRetro();
    void deployDrogues();
    // The same command with the build's two sounds in its order.
    void deployDroguesSounding(int firstSound, int secondSound);
    // The panel's drogue control holds to the mission clock: it deploys only past the command gate and
    // refuses too great a height only before it.
    void deployDroguesFromPanel();
    void operateFlotationSwitch();
    void operateCabinHatch();
    // The panel's cabin hatch moves only past the command gate.
    void operateCabinHatchFromPanel();
    // Refused while the mission clock reads exactly zero.
    void toggleDockingLight();
    DockingPanel &dockingPanel() { return docking; }
    NavModePanel &navModePanel() { return navModes; }
    void transferCrewMember(int seat);
    const RescueTimer &rescueTimer() const { return rescue; }
    const ReentryOxygen &oxygenSupply() const { return oxygen; }
    const CapsuleOxygen &capsuleOxygenSupply() const { return capsuleOxygen; }
    const CrewLights &lights() const { return crewLights; }
    const clients::CrewClient &crew() const { return crewClient; }
    const char *referenceRocketNameText() const { return launcher.referenceRocketNameText(); }
    int clockDisplayState() const { return clockDisplay.state(); }
    // The cockpit clock's switch: off shows the panel picture at once, on draws from the next pre-step.
    void toggleClockDisplay() { clockDisplay.toggle(); }
    int soundId() const { return sound.id(); }

protected:
    // Construction steps.
    void restAllDevices();
    // The module-wide values a vehicle starts from, so nothing carries over from the module's last vehicle.
    void startModuleWideState();
    void loadMeshTemplates();
    void createSurfaces();
    // The hand-over file's mission clock, and in a build that takes it the crew aboard.
    void takeHandover();
    // A value of the hand-over file was refused; reported after creation, once the sounds are loaded.
    bool handoverRefused = false;
    void setCrewAndSupplyDefaults();
    void startBattery();

    // The class capabilities in the body's order, the same in every build: its steps below.
    void defineClassCaps();
    // After creation, the same in every build: the absent crew's figures go, the fixed gauges, the build's
    // devices shown before and after the control-surface petals, the sound, the report of a refused
    // hand-over value, the descent's starting state.
    void completeCreation(DeviceGroup<ReentryDevices> shownBeforeControlSurfaces,
                          DeviceGroup<ReentryDevices> shownAfterControlSurfaces);

    // Class-capability steps.
    void setUpCrewClient();
    void defineBody();
    void createDock();
    void createChuteDrag();
    void registerFlameTexture();
    void createReentryStreams();
    void createThrusters();
    void createAirfoils() const;
    void insertMeshes();
    // Set-state steps.
    void fillMainTank();
    // A vessel made at run time: where its maker placed it, moving as it gave, with a full tank.
    void takeCreationState(const void *status);

    // Scenario steps. The crew roster's lines and the host's own go first, then the table's entries.
    void saveScenarioState(FILEHANDLE scn, ReentryScenarioKeys keys);
    // A line the crew roster takes is its own, a line that a key matches the vessel's, any other the host's.
    void loadScenarioState(FILEHANDLE scn, void *status, ReentryScenarioKeys keys, ReentryScenarioScratch &scratch);
    // Until the first pre-step the clock and the timer stand where the scenario put them.
    void settleLoadedClocks();
    // The docking spot light of a switch loaded open (a loaded device reaches no end, so no end effect).
    void applyLoadedDockingLight();
    // The oxygen model once from the loaded state, on the loaded rescue timer.
    void evaluateLoadedOxygen();
    void removeJettisonedDrogues();
    void insertBurnedShield();

    // Pre-step steps of the descent, one each; a build calls them in its own order. The steps before the
    // clocks advance see the previous step's mission time, those before the altitude is recorded the
    // previous step's altitude.
    void drainBatteryWhenDue(double simt);
    void passEntryInterface(double simdt);
    void updateOxygen();
    void playFuelSound();
    void drawCockpitClock(double mjd);
    void updateCorridorLamps();
    void readDynamicPressureAndFuel();
    void warnOfDynamicPressure();
    void cautionRetroRockets();
    void remindOfDrogues();
    void showDockAndFuelGauges();
    OBJHANDLE vesselAtOwnPort() const;
    void openMainChute();
    void advanceClocks(double simdt);
    // The air-data needles on the step's altitude and pressure, and the angle-of-attack dial.
    void showFlightGauges();
    void showAoaDial();
    // The air-data needles on a fresh altitude and pressure, after the state update.
    void showFreshAirDataNeedles();
    void showAirDataNeedles(double altitude, double dynPressure);
    // The capsule's oxygen timer and supply by the step, and its gauge.
    void advanceCapsuleOxygen(double simdt);
    void warnOfLowOxygen(double remaining);
    void runRetroEngine(double simdt);
    void recordAltitudeAndKeepRcsOff();
    void touchDown();
    // True when the structure gave way: the vehicle is gone and the step must end at once.
    bool breakUpWhenOverloaded();
    // Landing helpers.
    void createRetroEngine();
    void removeRetroEngine();
    void deflateChute(double simdt);

    // Post-step steps.
    // At the main group's level as the step read it.
    void shakeCamera(double simt, double mainLevel);
    void buffetCamera(double simt);
    void warnOfLowBattery();
    // The entry is what the crew client's detection returned; only arrivals are reported.
    void ReportCrewEntry(int entry);
    void glowHeatShield();
    void forgetGlowShown();
    void showBurnedShield();
    void advanceDevices(double simdt);
    // The eye point of the cockpit position the user is in, moved by the offset.
    void offsetEyePoint(const VECTOR3 &offset);
    // The burned shield (with the legs out or not) in the shield's place, seen from outside only; from then
    // on the glowing fresh shield never covers it. A missing template puts nothing on.
    void putOnBurnedShield(MESHHANDLE mesh);

    // Post-creation steps.
    // What the descent remembers from the step before starts from the vessel as it was made or loaded.
    void seedDescentState();
    void showControlSurfaces();

    // The cockpit's shared commands.
    bool droguesMayDeploy() const;
    void releaseDrogues(int firstSound, int secondSound);
    void moveCabinHatchOnGround(bool allowed);

    // The descent's alarms. The master-alarm lamp is raised and released by several steps in turn: the
    // last in the pre-step wins.
    void raiseMasterAlarm();
    void releaseMasterAlarm();
    // The descent's alarms, sounds and touchdown steps that wait for the mission clock: past 600 s, or at
    // once in a build without those gates. Before the clocks advance it is the previous step's clock.
    bool pastMissionTimeGate() const { return pastMissionTimeGate(clock.missionElapsedTime); }
    // On a given clock value instead: the flotation bags wait for the clock at load.
    bool pastMissionTimeGate(double missionTime) const;

    const ReentryParams &params;
    ReentryModuleState &module;

    clients::CrewClient crewClient;
    clients::CrewSeats crewSeats;
    // The vessel's own tank and port: a second vehicle of the module must not take over the first's.
    PROPELLANT_HANDLE mainTank = nullptr;
    DOCKHANDLE mainDock = nullptr;
    ReentryDevices devices;
    ReentryGauges gauges;
    // The gauges and lamps that the frame's steps alone set after the creation gave them their first states,
    // each with the state it last gave the host.
    struct GaugesShown {
        SoleAnimation oxygen, fuelLow, pressureLamp125, pressureLamp112, drogueLamp, dockStatus, fuel, mach,
            dynPressure1, dynPressure2, dynPressure3, aoa, noRetroLamp, batteryLowLamp;
    } shown;
    ReentryDeviceSet deviceSet;
    DockingPanel docking;
    NavModePanel navModes;
    // Where the control-surface petals stand before the host drives them.
    double elevatorPosition = controlSurfaceRest;
    double rudderPosition = controlSurfaceRest;
    CrewLights crewLights;
    bool burnedShieldOn = false;  // the burned shield is in the shield's place
    bool legsShieldOn = false;    // the one with the legs out
    // The glowing shield's template as the glow last put it in the shield's place, with its alpha property;
    // none since anything else changed that place.
    MESHHANDLE glowShieldPrepared = nullptr;
    // The alpha the glow last gave the shield's material while the vessel was alone in the host.
    bool glowAlphaShown = false;
    std::uint32_t glowAlphaBits = 0;
    LonePainting glowPicture;  // the glow picture on the shield's texture
    SURFHANDLE flameTexture = nullptr;
    THRUSTER_HANDLE thrusters[18] = {};

    MissionClock clock;
    RescueTimer rescue;
    ReentryOxygen oxygen;
    CapsuleOxygen capsuleOxygen;
    LauncherMirrorState launcherMirror;
    LauncherCoupling launcher;
    CockpitClockDisplay clockDisplay;
    CorridorLamps corridorLamps;

    // Descent state the steps keep from one frame to the next.
    double entryTimer = 0.0;    // s since the vehicle last came down through 90 km
    bool controlSurfacesMade = false;  // in this entry
    double lastAltitude = 0.0;  // m
    double lastFuelMass = 0.0;  // kg
    double dynamicPressure = 0.0;  // Pa, read once in the middle of the pre-step
    double previousAltitude = 0.0;  // m, the altitude recorded by the step before
    OBJHANDLE dockedThisStep = nullptr;  // at the port, as the pre-step's dock lamp found it
    // The retro engine of this arming; none while disarmed.
    THRUSTER_HANDLE retroThruster = nullptr;

    HudMessage message;
    BatteryLine batteryLine;
    RescueTimerLine rescueTimerLine;
    clients::VesselSound sound;
    clients::CockpitCommands commands;
};

}  // namespace core
