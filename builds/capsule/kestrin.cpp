// Construction, class capabilities, set-state and post-creation of the capsules, in their order, with the
// devices they show after creation.
#include "capsule.h"

namespace capsule {

namespace {

using D = core::ReentryDevices;

// Shown from their positions before the control-surface petals, and after them. The flotation switch is
// left to the scenario reader.
core::SwitchAnimation D::*const shownBeforeControlSurfaces[] = {
    &D::positionLightSwitch, &D::rcsModeKnob,  &D::parachuteCover, &D::retroArm,
    &D::mainChute,           &D::flotationBags, &D::drogueChutes,  &D::chuteDeflation,
};
core::SwitchAnimation D::*const shownAfterControlSurfaces[] = {
    &D::dockingHatch,    &D::cabinHatch,      &D::killrotButton,   &D::hlevelButton, &D::progradeButton,
    &D::retrogradeButton, &D::normalButton,   &D::antinormalButton, &D::leg1,        &D::leg2,
    &D::leg3,            &D::leg4,            &D::masterAlarm,     &D::masterAlarm2, &D::undockArm,
    &D::corridorSwitch1, &D::corridorSwitch2, &D::corridorSwitch3,
};

}  // namespace

// No crew client, no configuration file, no docking markers and no engine glow: the crew is what the
// hand-over file says.
kestrin::kestrin(OBJHANDLE hVessel, int flightModel)
    : core::ReentryVessel(hVessel, flightModel, buildParams.body, moduleWideState()) {
    restAllDevices();
    startModuleWideState();
    deviceSet.defineAnimations();
    loadMeshTemplates();
    createSurfaces();
    setCrewAndSupplyDefaults();
    takeHandover();
    startBattery();
    crewLights.createMarkerLights();
}

void kestrin::clbkSetClassCaps(FILEHANDLE) { defineClassCaps(); }

// Made at separation: where the spacecraft placed it, moving as it gave, with a full tank.
void kestrin::clbkSetStateEx(const void *status) { takeCreationState(status); }

void kestrin::clbkPostCreation() { completeCreation(shownBeforeControlSurfaces, shownAfterControlSurfaces); }

}  // namespace capsule
