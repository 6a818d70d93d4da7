// The re-entry body's scenario state: its lines written in the build's key order after the crew roster and
// the host's own lines, read back line by line, and the steps that re-apply what was read.
#include "clients/crew_client_setup.h"
#include "core/common/host_scenario.h"
#include "core/reentry/reentry_vessel.h"

namespace core {

namespace {

constexpr UINT firstDrogueMeshIndex = 9;
constexpr UINT drogueMeshCount = 4;

}  // namespace

void ReentryVessel::saveScenarioState(FILEHANDLE scn, ReentryScenarioKeys keys) {
    crewClient.SaveCrewLines(scn);
    SaveDefaultState(scn);
    ReentryScenarioScratch scratch;
    takeNavmodes(*this, scratch);
    const std::vector<ScenarioEntry> entries =
        keys({module, clock, rescue, oxygen, capsuleOxygen, deviceSet, launcher.launcherNameBuffer(), scratch});
    HostScenarioSink sink(scn);
    writeScenarioEntries(ScenarioTable(entries.data(), entries.size()), sink);
}

void ReentryVessel::loadScenarioState(FILEHANDLE scn, void *status, ReentryScenarioKeys keys,
                                      ReentryScenarioScratch &scratch) {
    launcher.forgetLauncher();
    const std::vector<ScenarioEntry> entries =
        keys({module, clock, rescue, oxygen, capsuleOxygen, deviceSet, launcher.launcherNameBuffer(), scratch});
    const ScenarioTable table(entries.data(), entries.size());
    clients::readScenarioLines(*this, scn, status, table, &crewClient);
}

// So a vessel saved before any frame writes what it read.
void ReentryVessel::settleLoadedClocks() {
    clock.settle();
    rescue.value = rescue.base + rescue.elapsed;
    capsuleOxygen.settle();
}

void ReentryVessel::applyLoadedDockingLight() {
    if (devices.dockingLightSwitch.status == SWITCH_OPEN) crewLights.setDockingSpot(true);
}

// On external oxygen a new period starts at the loaded timer; any other value of the flag changes nothing.
void ReentryVessel::evaluateLoadedOxygen() {
    if (module.internalOxygen == 1) {
        oxygen.remaining = oxygen.remainingAt(crewClient.GetCrewCount(), rescue.value);
    } else if (module.internalOxygen == 0) {
        oxygen.remaining = ReentryOxygen::capacity - oxygen.offset;
        oxygen.startTime = rescue.value;
    }
}

void ReentryVessel::removeJettisonedDrogues() {
    if (module.droguesJettisoned != 1) return;
    for (UINT i = 0; i < drogueMeshCount; ++i) DelMesh(firstDrogueMeshIndex + i, false);
}

// Seen from outside only; a fresh shield (or any other value) inserts nothing.
void ReentryVessel::insertBurnedShield() {
    MESHHANDLE mesh = nullptr;
    if (module.heatShieldStatus == 2) mesh = module.burnedShieldMesh;
    if (module.heatShieldStatus == 3) mesh = module.burnedShieldLegMesh;
    putOnBurnedShield(mesh);
}

}  // namespace core
