// Construction steps of the crewed spacecraft: devices, mesh templates, mission clock, cockpit surfaces,
// defaults, the build configuration file and the lights.
#include "core/crewed/crewed_vessel.h"

#include "core/common/bitmap_surface.h"

namespace core {

namespace {

constexpr double countdownBase = -78.0;  // s, mission clock before a scenario or hand-over sets it
// Index into the hull mesh's textures, so it has to follow any change in that mesh's texture
// order.
constexpr DWORD cockpitDisplayTexture = 10;

}  // namespace

// Only wires the components together; the construction steps are left to each build's constructor.
// Members are initialised in the order the class declares them, not in the order of this list, so
// moving a declaration can change what a component finds ready. The tank and dock handles are
// still null here, as the class capabilities make them later. params and module are kept as
// references and must outlive the vessel.
CrewedVessel::CrewedVessel(OBJHANDLE hVessel, int flightModel, const CrewedBuildParams &params,
                           CrewedModuleState &module)
    : VESSEL2(hVessel, flightModel),
      params(params),
      module(module),
      crewSeats(*this, crewClient, message, {module.crewAboard, module.suitedCrewMesh, params.suitedCrewOffset}),
      deviceSet(*this, devices, gauges, params.devices),
      docking(*this, dockingPanelParts(devices, mainDock),
              {module.extPowerSourceMode, module.extOxygenSourceMode, module.internalPower, module.internalOxygen,
               dockedVessel, dockedMass}),
      navModes(*this, navModePanelParts(devices)),
      crewLights(*this, params.lights, {devices.positionLightSwitch, module.blinkTimer, module.engineGlowLevel}),
      rcs(params.rcsExhaust),
      power(*this, module, {devices.solarPanelA1, gauges.arrayDriveAnim}),
      launcher(*this, launcherMirror,
               {mainTank, clock, params.referenceRocketMessage, MirrorRemoval::AfterLaunchPhase}),
      corridorLamps(*this, {devices.corridorSwitch1, devices.corridorSwitch2, devices.corridorSwitch3,
                            devices.masterAlarm, gauges.periapsisLowLamp, gauges.periapsisHighLamp}),
      flightGauges(*this,
                   {gauges.fuelLowLamp, gauges.dockStatusLamp, gauges.fuelGauge, gauges.cabinPressureGauge,
                    gauges.machGauge, gauges.dynPressureGauge1, gauges.dynPressureGauge2, gauges.aoaDial,
                    mainDock, module.cabinPressure},
                   params.fuel),
      clockDisplay({module.cockpitDisplayTex, module.clockDigitSurface1, module.clockDigitSurface2,
                    module.panelOffSurface, params.clockLayout, clock, false}),
      sound(*this, params.waveSlots),
      commands(sound, devices, clock, params.cockpit->gates) {}

void CrewedVessel::loadMeshTemplates() {
    loadHullMeshTemplate();
    loadServiceModuleMeshTemplate();
    loadCrewMeshTemplates();
}

// Has to run before createCockpitSurfaces, which takes the clock display's texture from this mesh.
void CrewedVessel::loadHullMeshTemplate() { module.hullMesh = oapiLoadMeshGlobal(params.hullMeshName); }

void CrewedVessel::loadServiceModuleMeshTemplate() {
    module.serviceModuleMesh = oapiLoadMeshGlobal(params.serviceModuleMeshName);
}

// The suited figures have a mesh name for each seat, while the cabin figures share one name; a
// handle is kept per seat in both cases.
void CrewedVessel::loadCrewMeshTemplates() {
    for (int seat = 0; seat < crewSeatCount; ++seat)
        module.suitedCrewMesh[seat] = oapiLoadMeshGlobal(params.suitedCrewMeshNames[seat]);
    for (int seat = 0; seat < crewSeatCount; ++seat)
        module.cabinCrewMesh[seat] = oapiLoadMeshGlobal(params.cabinCrewMeshName);
}

// Overwrites the clock and the fuel timer, so it must come before a hand-over or scenario is read.
void CrewedVessel::startMissionClock() {
    clock.start(countdownBase);
    fuelTimer = 0.0;
}

// Needs module.moduleInstance to be set, as the bitmaps are resources of that module.
void CrewedVessel::createCockpitSurfaces() {
    module.clockDigitSurface1 = surfaceOfBitmap(module.moduleInstance, params.clockDigitBitmap1);
    module.clockDigitSurface2 = surfaceOfBitmap(module.moduleInstance, params.clockDigitBitmap2);
    module.panelOffSurface = surfaceOfBitmap(module.moduleInstance, params.panelOffBitmap);
    // Without a hull mesh the texture handle becomes null and the host is not asked for one.
    module.cockpitDisplayTex =
        module.hullMesh != nullptr ? oapiGetTextureHandle(module.hullMesh, cockpitDisplayTexture) : nullptr;
}

// Must run before a scenario is loaded: several of these values, such as the configuration, the
// crew aboard and the oxygen times, have scenario keys, and a later call would undo what was read.
void CrewedVessel::setSystemDefaults() {
    module.configuration = 0;
    module.pressureLever = 0.0;
    for (int &aboard : module.crewAboard) aboard = 1;
    oxygen.offset = 0.0;
    oxygen.startTime = 0.0;
    // Sets only the boost and, below, the inversion flag; no thrusters are made until
    // BuildRcsThrusters runs.
    rcs.setBoost(RcsBoost::Auto);
    rcs.setInverted(0);
    module.internalPower = 1;
    module.internalOxygen = 1;
}

// Draws on the main tank, so the class capabilities must have made it first.
void CrewedVessel::BuildRcsThrusters() { rcs.build(*this, mainTank); }

// Leaves the inversion flag to the caller, as toggleRcsInversion shows.
void CrewedVessel::InvertRcsTranslation() { rcs.invertTranslation(*this); }

// Comes from the crew client, so changing module.crewAboard alone does not alter it.
double CrewedVessel::crewMass() const { return crewClient.totalCrewMass(); }

}  // namespace core
