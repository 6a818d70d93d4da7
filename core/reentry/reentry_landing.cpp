// The re-entry body's landing steps: the main chute with the drogue cut-away, the retro engine, the
// touchdown on water or land, and the break-up under overload.
#include <algorithm>

#include "clients/sound_client.h"
#include "core/reentry/breakup.h"
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

// Wave slots of the touchdown.
constexpr int splashSound = 18;
constexpr int waterLoopSound = 19;
constexpr int landThumpSound = 28;
constexpr int noRetroWarning = 29;

constexpr double mainChuteAltitude = 2000.0;  // m, strict
constexpr double breakUpPressure = 140000.0;  // Pa, strict

// The retro engine, made one second after arming completes.
constexpr double retroEngineDelay = 1.0;  // s
// The timer is a sum of steps: ten steps of 0.1 s make a second, not a hair less.
constexpr double stepSumTolerance = 1e-9;  // s
const VECTOR3 retroPos{{0, 0, -3.2}};
const VECTOR3 retroDir{{0, 0, 1}};
constexpr double retroThrust = 93040.0;  // N
constexpr double retroIsp = 3207.0;      // m/s
constexpr double retroPressureRef = 101400.0;
const VECTOR3 retroNozzles[] = {{{1.88, 0, -3.2}}, {{-1.88, 0, -3.2}}, {{0, 1.88, -3.2}}, {{0, -1.88, -3.2}}};
const VECTOR3 retroFlameDir{{0, 0, -1}};
constexpr double retroFlameLength = 5.0;
constexpr double retroFlameWidth = 0.3;
constexpr char contrailTexture[] = "Kestrin//contrail1";

// Touchdown windows (m) and rates (per second of simulation time).
constexpr double splashFloor = 9.9, splashCeiling = 10.9;
constexpr double landThumpAltitude = 7.9;
constexpr double flotationAltitude = 20.0;
constexpr double flotationRate = 0.5;
constexpr double deflationRate = 0.1478;
constexpr double noRetroCeiling = 800.0;

}  // namespace

void ReentryVessel::seedDescentState() {
    lastAltitude = GetAltitude();
    lastFuelMass = GetFuelMass();
    previousAltitude = lastAltitude;
}

// Drogues that were never opened are never cut away, and the main chute then stays in.
void ReentryVessel::openMainChute() {
    if (!(lastAltitude < mainChuteAltitude) || !deviceClosed(devices.mainChute) ||
        !deviceOpen(devices.drogueChutes) || module.droguesJettisoned != 0)
        return;
    devices.mainChute.status = SWITCH_OPENING;
    module.droguesJettisoned = 1;
    removeJettisonedDrogues();
    JettisonDrogues(*this);
    sound.play(clients::SOUND_PARACHUTE);
    sound.play(clients::SOUND_STALL_HORN);
}

// One engine per arming, from the first step a second after the arming completed until the retro-rockets
// are disarmed again.
void ReentryVessel::runRetroEngine(double simdt) {
    if (deviceOpen(devices.retroArm)) {
        module.retroTimer += simdt;
        if (module.retroTimer >= retroEngineDelay - stepSumTolerance && retroThruster == nullptr) createRetroEngine();
    } else if (deviceClosed(devices.retroArm)) {
        removeRetroEngine();
        module.retroTimer = simdt;
    }
}

// Fired with the host's main-engine controls, from the main tank.
void ReentryVessel::createRetroEngine() {
    retroThruster = CreateThruster(retroPos, retroDir, retroThrust, mainTank, retroIsp, 0.0, retroPressureRef);
    if (retroThruster == nullptr) return;
    CreateThrusterGroup(&retroThruster, 1, THGROUP_MAIN);
    for (const VECTOR3 &nozzle : retroNozzles)
        AddExhaust(retroThruster, retroFlameLength, retroFlameWidth, nozzle, retroFlameDir, module.retroExhaustTex);
    char textureName[sizeof contrailTexture];
    std::copy(std::begin(contrailTexture), std::end(contrailTexture), textureName);
    PARTICLESTREAMSPEC contrail = {0,
                                   0.4,
                                   150,
                                   60,
                                   0.15,
                                   0.8,
                                   10,
                                   0.5,
                                   PARTICLESTREAMSPEC::EMISSIVE,
                                   PARTICLESTREAMSPEC::LVL_PSQRT,
                                   0,
                                   1,
                                   PARTICLESTREAMSPEC::ATM_PLOG,
                                   1e-4,
                                   2,
                                   oapiRegisterParticleTexture(textureName)};
    for (const VECTOR3 &nozzle : retroNozzles) AddExhaustStream(retroThruster, nozzle, &contrail);
}

// The group goes with its thruster, whose flames and streams the host removes with it.
void ReentryVessel::removeRetroEngine() {
    if (retroThruster == nullptr) return;
    DelThrusterGroup(THGROUP_MAIN, false);
    DelThruster(retroThruster);
    retroThruster = nullptr;
}

void ReentryVessel::deflateChute(double simdt) {
    SwitchAnimation &chute = devices.chuteDeflation;
    chute.position = std::min(1.0, chute.position + deflationRate * simdt);
    SetAnimation(chute.animation, chute.position);
    chute.status = SWITCH_OPEN;
}

// Runs after this step's altitude is recorded.
void ReentryVessel::touchDown() {
    const double simdt = oapiGetSimStep();
    const double altitudeBefore = previousAltitude;
    const bool pastGate = pastMissionTimeGate();
    const bool land = deviceOpen(devices.gallSwitch);
    // The contact counts only past the gate or on land: only then is it asked for.
    const bool contact = (pastGate || land) && GroundContact();

    if (deviceClosed(devices.gallSwitch)) {
        if (lastAltitude >= splashFloor && lastAltitude <= splashCeiling && pastGate) sound.play(splashSound);
        if (contact && pastGate) sound.play(waterLoopSound);
        // Gated on the clock at load, not the running clock.
        if (lastAltitude < flotationAltitude && pastMissionTimeGate(clock.missionElapsedBase)) {
            SwitchAnimation &bags = devices.flotationBags;
            bags.position = std::min(1.0, bags.position + flotationRate * simdt);
            SetAnimation(bags.animation, bags.position);
            bags.status = SWITCH_OPEN;
        }
    }
    // On land the thump comes with the step that passes its height, also when that step ends on the ground.
    if (land && altitudeBefore > landThumpAltitude && lastAltitude <= landThumpAltitude) sound.play(landThumpSound);
    if (contact && pastGate) {
        deflateChute(simdt);
        return;
    }
    if (!land || !contact) return;
    deflateChute(simdt);
    if (lastAltitude < noRetroCeiling && deviceClosed(devices.retroArm)) {
        shown.noRetroLamp.set(*this, gauges.noRetroLamp, 1.0);
        raiseMasterAlarm();
        sound.play(noRetroWarning);
    } else {
        shown.noRetroLamp.set(*this, gauges.noRetroLamp, 0.0);
        releaseMasterAlarm();
        sound.stop(noRetroWarning);
    }
}

bool ReentryVessel::breakUpWhenOverloaded() {
    if (!(dynamicPressure > breakUpPressure)) return false;
    BreakUp(*this);
    return true;
}

}  // namespace core
