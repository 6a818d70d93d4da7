// Construction of the long-range spacecraft, including the take-over of the upper stage's values when the
// spacecraft is being released by a ZUK7 stage.
#include "long_range.h"

#include "core/common/handover_file.h"

namespace longrange {

kestrin::kestrin(OBJHANDLE hVessel, int flightModel)
    : core::CrewedVessel(hVessel, flightModel, buildParams, core::crewedbuild::moduleWideState()) {
    deviceSet.rest();
    deviceSet.defineAnimations();
    loadMeshTemplates();
    findStage();
    startMissionClock();
    power.fillBattery();
    readStageHandover();
    clock.settle();
    createCockpitSurfaces();
    setSystemDefaults();
    docking.readSourceModes(params.configFile);
    crewLights.createMarkerLights();
    power.startBatterySteps();
    crewLights.createEngineGlow();
}

void kestrin::findStage() {
    char stageName[] = "ZUK7";
    module.stageVessel = oapiGetVesselByName(stageName);
}

// Only a stage that exists right now hands over; a file left from an earlier release is ignored. An item
// the file lacks, or whose value is refused, leaves its value as it was.
void kestrin::readStageHandover() {
    if (!oapiIsVessel(module.stageVessel)) return;
    core::StageHandover items;
    handoverRefused = !core::readHandoverFile(params.stageHandoverFile, core::stageHandoverEntries(items));

    if (items.missionElapsedTime) clock.missionElapsedBase = *items.missionElapsedTime;
    if (items.sunTrackOn) {
        module.sunTrackOn = *items.sunTrackOn;
        core::restAtEnd(devices.sunTrackSwitch, module.sunTrackOn != 0);
    }
    if (items.solarArrayAngle) module.solarArrayAngle = *items.solarArrayAngle;
    if (items.panelsDeployed) core::restDevicesAtEnd(core::deployableDevices, devices, *items.panelsDeployed);
    if (items.batteryCharge) module.batteryCharge = *items.batteryCharge;
}

}  // namespace longrange
