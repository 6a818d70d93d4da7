// Construction of the long-range spacecraft, including the take-over of the upper stage's values when the
// spacecraft is being released by a ZUK7 stage.
#include "long_range.h"

#include "core/common/item_file.h"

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
    readBuildConfiguration();
    createMarkerLights();
    power.startBatterySteps();
    createEngineGlow();
}

void kestrin::findStage() {
    char stageName[] = "ZUK7";
    module.stageVessel = oapiGetVesselByName(stageName);
}

// Only a stage that exists right now hands over; a file left from an earlier release is ignored.
void kestrin::readStageHandover() {
    if (!oapiIsVessel(module.stageVessel)) return;
    core::ItemFileReader handover(params.stageHandoverFile);

    handover.readFloat("O2TIME-ZUK7", clock.missionElapsedBase);

    if (handover.readInt("STONOFF", module.sunTrackOn)) core::restAtEnd(devices.sunTrackSwitch, module.sunTrackOn != 0);

    handover.readFloat("STAT", module.solarArrayAngle);

    bool deployed = false;
    if (handover.readBool("SOLAR_PANEL_STATUS", deployed))
        core::restDevicesAtEnd(core::deployableDevices, devices, deployed);

    handover.readFloat("BATTERYCHARGE", module.batteryCharge);
}

}  // namespace longrange
