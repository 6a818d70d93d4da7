// The vessel class shared by the crewed spacecraft builds. It holds the per-vessel components and the
// build's parameters, offers the construction steps that each build's constructor calls in its own order,
// and answers the class-capabilities and set-state callbacks from the parameters.
#pragma once

#include "Orbitersdk.h"
#include "core/build_params.h"
#include "core/crew_lights.h"
#include "core/crewed_devices.h"
#include "core/crewed_module_state.h"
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

    // Builds the reaction control set anew with the current boost factors (normal translation groups).
    void BuildRcsThrusters();
    void InvertRcsTranslation();

    const CrewedModuleState &moduleState() const { return module; }
    const CrewedDevices &deviceStates() const { return devices; }
    const ReactionControl &reactionControl() const { return rcs; }
    const CrewLights &lights() const { return crewLights; }
    double fuelTimerValue() const { return fuelTimer; }
    const char *launcherNameText() const { return launcherName; }
    const char *referenceRocketNameText() const { return referenceRocketName; }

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

    const CrewedBuildParams &params;
    CrewedModuleState &module;

    CrewedDevices devices;
    CrewLights crewLights;
    ReactionControl rcs;

    double fuelTimer = 0.0;
    double oxygenOffset = 0.0;
    double oxygenStartTime = 0.0;
    char launcherName[nameLength] = {};
    char referenceRocketName[nameLength] = {};
    char hudMessage[hudMessageLength] = {};
    double hudMessageTimer = 0.0;

private:
    // Class-capability steps.
    void defineHull();
    void createDocks();
    void createMainEngine();
    void createAirfoils() const;
    void insertMeshes();
};

}  // namespace core
