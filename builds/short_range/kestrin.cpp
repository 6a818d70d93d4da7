// Construction, class capabilities and set-state of the short-range spacecraft. It has no upper stage to
// take values over from: the mission clock starts at the countdown base.
#include "short_range.h"

namespace shortrange {

kestrin::kestrin(OBJHANDLE hVessel, int flightModel)
    : core::CrewedVessel(hVessel, flightModel, buildParams, core::crewedbuild::moduleWideState()) {
    restAllDevices();
    DefineAnimations(core::crewedAnimationTable, animationDifferences);
    loadHullMeshTemplate();
    loadCrewMeshTemplates();
    loadServiceModuleMeshTemplate();
    startMissionClock();
    power.fillBattery();
    clock.settle();
    createCockpitSurfaces();
    setSystemDefaults();
    docking.readSourceModes(params.configFile);
    crewLights.createMarkerLights();
    power.startBatterySteps();
    module.blinkTimer = 0.0;
    crewLights.createEngineGlow();
}

// No empty mass is given here, and post-creation leaves the mass alone: a vessel read from a scenario
// weighs what the host's class defaults give, plus the crew its roster lines bring aboard.
void kestrin::clbkSetClassCaps(FILEHANDLE cfg) {
    rocketMessageValue = 0.0;
    rocketMessageFlag = false;
    core::CrewedVessel::clbkSetClassCaps(cfg);
}

// The empty mass is set again before the default crew comes aboard and adds its weight. The position
// lights' blinker keeps the value construction gave it.
void kestrin::clbkSetStateEx(const void *status) {
    DefSetStateEx(status);
    fillMainTank();
    SetEmptyMass(params.emptyMass);
    BuildRcsThrusters();
    takeDefaultCrewEarlyInMission();
}

}  // namespace shortrange
