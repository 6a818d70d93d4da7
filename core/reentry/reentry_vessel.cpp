// Construction steps of the re-entry body: devices, the module-wide start values, mesh templates,
// surfaces, the hand-over clock, crew and supply defaults, the build configuration and the lights; the
// visual callbacks; the class capabilities and the post-creation that every build runs in the same order.
#include "core/reentry/reentry_vessel.h"

#include "core/common/bitmap_surface.h"
#include "core/common/handover_file.h"
#include "core/common/item_file.h"
#include "core/reentry/reentry_body_animations.h"

namespace core {

namespace {

// Orbiter numbers a mesh's textures from 1, in the order of the mesh's texture list, so a
// reordered list in the hull or shield mesh needs new values here.
constexpr DWORD cockpitDisplayTexture = 10;
constexpr DWORD heatShieldGlowTexture = 1;

}  // namespace

// Members are built in the order the class declares them, whatever the order below, so devices,
// gauges, clock and sound must stay declared above the parts that receive them. The parameters and
// the module state are held as references and must outlive the vessel.
ReentryVessel::ReentryVessel(OBJHANDLE hVessel, int flightModel, const ReentryParams &params,
                             ReentryModuleState &module)
    : VESSEL2(hVessel, flightModel),
      params(params),
      module(module),
      crewSeats(*this, crewClient, message, {module.crewAboard, module.suitedCrewMesh, params.body->crewMeshOffset}),
      deviceSet(*this, devices, gauges, params.devices),
      docking(*this, dockingPanelParts(devices, mainDock),
              {module.extPowerSourceMode, module.extOxygenSourceMode, module.internalPower, module.internalOxygen,
               module.dockedVessel, module.dockedMass}),
      navModes(*this, navModePanelParts(devices)),
      crewLights(*this, params.body->lights, {devices.positionLightSwitch, module.blinkTimer, module.engineGlowLevel}),
      launcher(*this, launcherMirror,
               {mainTank, clock, params.referenceRocketMessage, MirrorRemoval::AfterLaunchPhase}),
      clockDisplay({module.cockpitDisplayTex,
                    params.dateStripFirst ? module.clockDigitSurface1 : module.clockDigitSurface2,
                    params.dateStripFirst ? module.clockDigitSurface2 : module.clockDigitSurface1,
                    module.panelOffSurface, params.descent.clockLayout, clock, false}),
      corridorLamps(*this, {devices.corridorSwitch1, devices.corridorSwitch2, devices.corridorSwitch3,
                            devices.masterAlarm, gauges.periapsisLowLamp, gauges.periapsisHighLamp}),
      sound(*this, params.body->waveSlots),
      commands(sound, devices, clock, params.cockpit->gates) {}

// The control-surface petals are kept outside the device set, so its rest does not reach them and
// they are set separately.
void ReentryVessel::restAllDevices() {
    deviceSet.rest();
    elevatorPosition = controlSurfaceRest;
    rudderPosition = controlSurfaceRest;
}

// The scenario keys are bound to this same module state, so running this after a load would
// overwrite what was read into these fields. Crew flags, supplies and battery have their own
// steps.
void ReentryVessel::startModuleWideState() {
    module.visualHandle = nullptr;
    module.droguesJettisoned = 0;
    // With 0, insertBurnedShield finds no burned mesh to put on; it picks one only for 2 or 3.
    module.heatShieldStatus = 0;
    module.retroTimer = 0.0;
    module.dockedVessel = nullptr;
    module.dockedMass = 0.0;
    module.blinkTimer = 0.0;
    module.engineGlowLevel = 0.0;
    module.vcSeat = SEAT_COMMANDER;
}

// Must run before createSurfaces, which takes its two texture handles from the hull and heat
// shield templates loaded here.
void ReentryVessel::loadMeshTemplates() {
    module.drogueChuteMesh = oapiLoadMeshGlobal(params.body->drogueChuteMeshName);
    module.heatShieldMesh = oapiLoadMeshGlobal(params.body->heatShieldMeshName);
    module.burnedShieldMesh = oapiLoadMeshGlobal(params.body->burnedShieldMeshName);
    module.burnedShieldLegMesh = oapiLoadMeshGlobal(params.body->burnedShieldLegMeshName);
    module.hullMesh = oapiLoadMeshGlobal(params.body->hullMeshName);
    for (int seat = 0; seat < crewSeatCount; ++seat)
        module.suitedCrewMesh[seat] = oapiLoadMeshGlobal(params.body->suitedCrewMeshNames[seat]);
}

void ReentryVessel::createSurfaces() {
    module.shieldGlowSurface = surfaceOfBitmap(module.moduleInstance, params.body->shieldGlowBitmap);
    module.clockDigitSurface1 = surfaceOfBitmap(module.moduleInstance, params.clockDigitBitmap1);
    module.clockDigitSurface2 = surfaceOfBitmap(module.moduleInstance, params.clockDigitBitmap2);
    module.panelOffSurface = surfaceOfBitmap(module.moduleInstance, params.body->panelOffBitmap);
    // A missing template leaves its texture absent; the steps that draw on one test for it.
    module.cockpitDisplayTex =
        module.hullMesh != nullptr ? oapiGetTextureHandle(module.hullMesh, cockpitDisplayTexture) : nullptr;
    module.heatShieldTexture =
        module.heatShieldMesh != nullptr ? oapiGetTextureHandle(module.heatShieldMesh, heatShieldGlowTexture) : nullptr;
}

// A missing file or item, or a refused value, leaves the build's start value: the clock without a hand-over,
// nobody aboard.
void ReentryVessel::takeHandover() {
    clock.start(params.descent.clockWithoutHandover);
    CapsuleHandover items;
    // A build that does not take its crew from the hand-over asks for the clock entries alone, so
    // its crew flags stay as they were.
    const bool taken = params.descent.crewFromHandover
                           ? readHandoverFile(params.handoverFile, capsuleHandoverEntries(items))
                           : readHandoverFile(params.handoverFile, capsuleClockEntries(items));
    // Only remembered here; completeCreation reports it.
    handoverRefused = !taken;
    if (items.missionElapsedTime) clock.missionElapsedBase = *items.missionElapsedTime;
    // Every seat is written, and one without an item becomes empty. setCrewAndSupplyDefaults
    // clears the same flags, so it has to run before this step.
    if (params.descent.crewFromHandover)
        for (int seat = 0; seat < crewSeatCount; ++seat) module.crewAboard[seat] = items.crewAboard[seat].value_or(0);
    // Comes after the base may have been replaced, so that the clock settles on the handed-over
    // time and not on the start value.
    clock.settle();
}

// With offset and start time at zero, remainingAt gives the full 15 kg at rescue time 0; three
// aboard for 3600 s use about 0.11 kg, leaving about 14.89 kg. Internal oxygen at 1 selects that
// calculation in evaluateLoadedOxygen.
void ReentryVessel::setCrewAndSupplyDefaults() {
    for (int &aboard : module.crewAboard) aboard = 0;
    oxygen.offset = 0.0;
    oxygen.startTime = 0.0;
    module.internalPower = 1;
    module.internalOxygen = 1;
}

// startModuleWideState leaves the battery alone, so a new vehicle gets its full charge only
// through this step.
void ReentryVessel::startBattery() {
    module.nextBatteryUpdate = 0.0;
    module.batteryCharge = 100.0;
}

// The handle is valid only until the matching destroy callback, so it is null whenever the vessel
// has no visual.
void ReentryVessel::clbkVisualCreated(VISHANDLE vis, int) { module.visualHandle = vis; }

void ReentryVessel::clbkVisualDestroyed(VISHANDLE, int) { module.visualHandle = nullptr; }

int ReentryVessel::crewAboardCount() const {
    int count = 0;
    // Compares instead of adding the flags: 1, 0 and 2 count as one member, not three.
    for (int aboard : module.crewAboard) count += aboard == 1 ? 1 : 0;
    return count;
}

// No empty mass here: the descent's oxygen step sets it in every pre-step.
void ReentryVessel::defineClassCaps() {
    setUpCrewClient();
    defineBody();
    createDock();
    createChuteDrag();
    registerFlameTexture();
    fillMainTank();
    createReentryStreams();
    createThrusters();
    createAirfoils();
    insertMeshes();
}

void ReentryVessel::completeCreation(DeviceGroup<ReentryDevices> shownBeforeControlSurfaces,
                                     DeviceGroup<ReentryDevices> shownAfterControlSurfaces) {
    // Relies on final crew flags, so a hand-over or scenario must have been read by now.
    crewSeats.RemoveAbsentCrewMeshes();
    deviceSet.setGauges(reentrybody::fixedGauges);
    deviceSet.show(shownBeforeControlSurfaces);
    // Sits between the two groups because each build chooses which devices are shown before the
    // petals and which after.
    showControlSurfaces();
    deviceSet.show(shownAfterControlSurfaces);
    sound.connect();
    sound.loadWaveSlots();
    sound.replaceStockSound();
    // Feedback sounds through the object set up just above, so this cannot move ahead of the wave
    // slots.
    if (handoverRefused) feedback().error();
    seedDescentState();
}

}  // namespace core
