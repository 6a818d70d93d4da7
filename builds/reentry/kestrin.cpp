// Construction, class capabilities, set-state and post-creation of the re-entry vehicle, in its order, with
// the gauges it holds fixed and the devices it shows after creation.
#include "reentry.h"

namespace reentry {

namespace {

using D = core::ReentryDevices;

// Shown from their positions before the control-surface petals, and after them. The external oxygen
// switch and the flotation-bag switch are left to the scenario reader.
core::SwitchAnimation D::*const shownBeforeControlSurfaces[] = {
    &D::undockButton, &D::extPowerSwitch, &D::rcsModeKnob,   &D::parachuteCover,
    &D::retroArm,     &D::mainChute,      &D::flotationBags, &D::drogueChutes, &D::chuteDeflation,
};
core::SwitchAnimation D::*const shownAfterControlSurfaces[] = {
    &D::dockingHatch,     &D::cabinHatch,      &D::killrotButton,   &D::hlevelButton,    &D::progradeButton,
    &D::retrogradeButton, &D::normalButton,    &D::antinormalButton, &D::leg1,           &D::leg2,
    &D::leg3,             &D::leg4,            &D::masterAlarm,      &D::masterAlarm2,   &D::undockArm,
    &D::corridorSwitch1,  &D::corridorSwitch2, &D::corridorSwitch3,  &D::dockingLightSwitch,
    &D::positionLightSwitch,
};

}  // namespace

kestrin::kestrin(OBJHANDLE hVessel, int flightModel)
    : core::ReentryVessel(hVessel, flightModel, buildParams, moduleWideState()) {
    restAllDevices();
    startModuleWideState();
    deviceSet.defineAnimations();
    loadMeshTemplates();
    createSurfaces();
    takeHandover();
    setCrewAndSupplyDefaults();
    docking.readSourceModes(params.configFile);
    crewLights.createMarkerLights();
    startBattery();
    crewLights.createEngineGlow();
}

void kestrin::clbkSetClassCaps(FILEHANDLE) { defineClassCaps(); }

void kestrin::clbkSetStateEx(const void *status) { takeCreationState(status); }

void kestrin::clbkPostCreation() { completeCreation(shownBeforeControlSurfaces, shownAfterControlSurfaces); }

}  // namespace reentry
