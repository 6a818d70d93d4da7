// The vessel class shared by the crewed spacecraft builds. It holds the per-vessel components and the
// build's parameters, offers the construction steps that each build's constructor calls in its own order,
// answers the class-capabilities and set-state callbacks from the parameters, and runs the post-step.
#pragma once

#include "Orbitersdk.h"
#include "clients/crew_client.h"
#include "clients/sound_client.h"
#include "core/animations.h"
#include "core/build_params.h"
#include "core/crew_lights.h"
#include "core/crewed_devices.h"
#include "core/crewed_module_state.h"
#include "core/post_creation.h"
#include "core/reaction_control.h"

namespace core {

class CrewedVessel : public VESSEL2 {
public:
    static constexpr int nameLength = 128;
    static constexpr int hudMessageLength = 260;

    CrewedVessel(OBJHANDLE hVessel, int flightModel, const CrewedBuildParams &params, CrewedModuleState &module);
    CrewedVessel(const CrewedVessel &) = delete;
    CrewedVessel &operator=(const CrewedVessel &) = delete;

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSetStateEx(const void *status) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;

    // Starts a device moving toward its other end, or back from where it stands.
    void toggleDevice(SwitchAnimation CrewedDevices::*device) { (devices.*device).Toggle(); }

    // Builds the reaction control set anew with the current boost factors (normal translation groups).
    void BuildRcsThrusters();
    void InvertRcsTranslation();

    const CrewedModuleState &moduleState() const { return module; }
    const CrewedDevices &deviceStates() const { return devices; }
    const GaugeAnimations &gaugeAnimations() const { return gauges; }
    const ReactionControl &reactionControl() const { return rcs; }
    const CrewLights &lights() const { return crewLights; }
    double fuelTimerValue() const { return fuelTimer; }
    const char *launcherNameText() const { return launcherName; }
    const char *referenceRocketNameText() const { return referenceRocketName; }
    // The vessel's crew roster and its operations through the crew add-on.
    clients::CrewClient &crew() { return crewClient; }
    const clients::CrewClient &crew() const { return crewClient; }

protected:
    // Construction steps.
    void restAllDevices();
    void loadMeshTemplates();
    // Mission clock at the countdown base, battery full; a hand-over read afterwards may change both.
    void startMissionClock();
    // The clock reads its base until the first pre-step.
    void settleMissionClock();
    void createCockpitSurfaces();
    void setSystemDefaults();
    void readBuildConfiguration();
    void createMarkerLights();
    void createEngineGlow();
    void DefineAnimations(const AnimationTable &table, TableView<ComponentDifference> differences = {});

    // Crew: the client's set-up in the class capabilities, and the default crew of a vessel created at run time.
    void setUpCrewClient();
    void LoadCrewRoster();

    // Post-creation steps.
    void setEmptyMassWithCrew();
    void setGaugeStates(TableView<GaugeSetting> settings);
    void showDeviceAnimations(DeviceOrder order);
    void connectSound();
    void loadWaveSlots();
    void replaceStockSound();

    // Weight of the crew aboard as the crew client holds it (kg).
    double crewMass() const;

    const CrewedBuildParams &params;
    CrewedModuleState &module;

    clients::CrewClient crewClient;
    CrewedDevices devices;
    GaugeAnimations gauges;
    // The transform records the host points to; they live as long as the vessel.
    AnimationStore animationStore;
    CrewLights crewLights;
    ReactionControl rcs;

    double fuelTimer = 0.0;
    double oxygenOffset = 0.0;
    double oxygenStartTime = 0.0;
    char launcherName[nameLength] = {};
    char referenceRocketName[nameLength] = {};
    char hudMessage[hudMessageLength] = {};
    double hudMessageTimer = 0.0;
    int soundId = clients::NO_SOUND_ID;

private:
    // Class-capability steps.
    void defineHull();
    void createDocks();
    void createMainEngine();
    void createAirfoils() const;
    void insertMeshes();

    // Post-step steps.
    void advanceDevices();
    void applyEndEffect(DeviceEffect effect, bool opened);
    void blinkPositionLights(double step);
};

}  // namespace core
