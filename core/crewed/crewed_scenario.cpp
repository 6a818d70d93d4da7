// The crewed spacecraft's scenario state: its lines written in the build's key order after the crew
// roster and the host's own lines, read back line by line, then the re-application of what was read
// (navigation modes, device animations, RCS boost and inversion, docking light, crew meshes, oxygen).
#include "clients/crew_client_setup.h"
#include "core/common/host_scenario.h"
#include "core/crewed/cockpit_controls.h"
#include "core/crewed/crewed_scenario_keys.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

constexpr WORD crewMeshVisibility = MESHVIS_EXTERNAL | MESHVIS_VC;

}  // namespace

CrewedScenarioVariables CrewedVessel::scenarioVariables(ScenarioScratch &scratch) {
    return {module, clock, deviceSet, oxygen, fuelTimer, launcher.launcherNameBuffer(), scratch};
}

void CrewedVessel::saveScenarioState(FILEHANDLE scn, CrewedScenarioKeys keys) {
    crewClient.SaveCrewLines(scn);
    SaveDefaultState(scn);
    ScenarioScratch scratch;
    takeNavmodes(*this, scratch);
    scratch.pressureLeverSaved = static_cast<int>(module.pressureLever);
    const std::vector<ScenarioEntry> table = keys(scenarioVariables(scratch));
    HostScenarioSink sink(scn);
    writeScenarioEntries(ScenarioTable(table.data(), table.size()), sink);
}

// A line the crew roster takes is its own; a line no key matches is the host's.
void CrewedVessel::loadScenarioState(FILEHANDLE scn, void *status, CrewedScenarioKeys keys) {
    ScenarioScratch scratch;
    launcher.forgetLauncher();
    const std::vector<ScenarioEntry> entries = keys(scenarioVariables(scratch));
    const ScenarioTable table(entries.data(), entries.size());
    clients::readScenarioLines(*this, scn, status, table, &crewClient);
    // Until the first pre-step the clock and the lever stand where the scenario put them, so the vessel
    // saved before any frame writes what it read.
    clock.settle();
    module.pressureLever = module.pressureLeverLoaded;

    activateSavedNavmodes(*this, scratch);
    showLoadedAnimations();
    applyLoadedRcsBoost();
    applyLoadedRcsInversion();
    applyLoadedDockingLight();
    putSuitedCrewMeshes();
    crewSeats.RemoveAbsentCrewMeshes();
    removeSeparatedCapsule();
    putCrewMeshSet();
    removeOutsideCrewMeshes();
    evaluateLoadedOxygen();
}

void CrewedVessel::showLoadedAnimations() {
    deviceSet.showAll();
    pressureLeverShown.set(*this, gauges.pressureLeverAnim, module.pressureLeverLoaded);
}

void CrewedVessel::applyLoadedRcsBoost() {
    // In the selectors' order; the last one at its end decides.
    for (std::size_t i = 0; i < boostSelectors.size(); ++i) {
        if ((devices.*boostSelectors[i]).position != 1.0) continue;
        rcs.setBoost(static_cast<RcsBoost>(i));
        BuildRcsThrusters();
    }
}

void CrewedVessel::applyLoadedRcsInversion() {
    if (devices.rcsBoostInvert.position != 1.0) return;
    InvertRcsTranslation();
    rcs.setInverted(1);
}

void CrewedVessel::applyLoadedDockingLight() {
    if (devices.dockingLightSwitch.status != SWITCH_OPEN) return;
    crewLights.setDockingSpot(true);
    crewLights.setDockingBeacon(true);
}

void CrewedVessel::putSuitedCrewMeshes() {
    for (int seat = 0; seat < crewSeatCount; ++seat) {
        if (module.crewSuited[seat] != 1) continue;
        DelMesh(static_cast<UINT>(seat), false);
        crewSeats.insertSuitedCrewMesh(seat);
    }
}

// A separated spacecraft is the service module alone.
void CrewedVessel::removeSeparatedCapsule() {
    if (module.configuration != 1) return;
    RemoveCapsuleParts();
    module.crewMeshSet = 3;
}

void CrewedVessel::putCrewMeshSet() {
    const int set = module.crewMeshSet;
    if (set < 1 || set > 3) return;
    for (int seat = 0; seat < crewSeatCount; ++seat) DelMesh(static_cast<UINT>(seat), false);
    if (set == 3) return;
    for (int seat = 0; seat < crewSeatCount; ++seat) {
        if (module.crewAboard[seat] != 1) continue;
        if (set == 1) {
            crewSeats.insertSuitedCrewMesh(seat);
        } else if (module.cabinCrewMesh[seat] != nullptr) {
            const UINT index = static_cast<UINT>(seat);
            InsertMesh(module.cabinCrewMesh[seat], index, &params.cabinCrewOffset[seat]);
            SetMeshVisibilityMode(index, crewMeshVisibility);
        }
    }
}

void CrewedVessel::removeOutsideCrewMeshes() {
    for (int seat = 0; seat < crewSeatCount; ++seat)
        if (module.crewOutside[seat] == 1) DelMesh(static_cast<UINT>(seat), false);
}

// The model evaluated once from the loaded state, as a fresh supply; the pre-step goes on from here. On
// external oxygen the supply stands at what was used before, whatever time the loaded period began.
void CrewedVessel::evaluateLoadedOxygen() {
    oxygen.remaining.reset();
    oxygen.crewCount.reset();
    if (module.internalOxygen == 0) oxygen.remaining = params.oxygen.capacity - oxygen.offset;
    oxygen.update(module.internalOxygen, params.oxygen.capacity, crewClient.GetCrewCount(), clock.missionElapsedTime);
}

}  // namespace core
