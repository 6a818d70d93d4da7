// Scenario state of the re-entry vehicle: its key table in save order, and the reader's re-application.
#include "core/common/host_scenario.h"
#include "reentry.h"

namespace reentry {

namespace {

using D = core::ReentryDevices;
using core::ScenarioEntry;

// The source modes are written for the record and taken back without being stored: the configuration file
// sets them, and a line handed to the host would be written once more by every save.
std::vector<ScenarioEntry> scenarioKeys(const core::ReentryScenarioVariables &v) {
    core::ReentryModuleState &m = v.module;
    std::vector<ScenarioEntry> t;
    t.reserve(50);
    t.push_back(ScenarioEntry::integer("EXTOXYSRC_MODE", v.scratch.consumedValue, m.extOxygenSourceMode));
    t.push_back(ScenarioEntry::integer("EXTPWRSRC_MODE", v.scratch.consumedValue, m.extPowerSourceMode));
    t.push_back(ScenarioEntry::integer("INTERNAL_POWER", m.internalPower));
    t.push_back(ScenarioEntry::integer("INTERNAL_OXYGEN", m.internalOxygen));
    t.push_back(ScenarioEntry::integer("DROGUECHUTES_STATUS", m.droguesJettisoned));
    t.push_back(ScenarioEntry::integer("HSSTATUS", m.heatShieldStatus));
    core::appendCrewAboardEntries(t, m.crewAboard);
    t.push_back(ScenarioEntry::real("BATTERYCHARGE", m.batteryCharge));
    t.push_back(ScenarioEntry::clock("O2TIME_VAR", v.oxygen.startTime));
    t.push_back(core::launcherNameEntry(v.launcherName));
    t.push_back(ScenarioEntry::clock("OXY_VAR", v.oxygen.offset));
    t.push_back(core::missionClockEntry(v.clock));
    t.push_back(ScenarioEntry::clock("OP_RTIME", v.rescue.base, v.rescue.value));
    core::appendNavmodeEntries(t, v.scratch);
    v.devices.appendEntries(
        t, {&D::killrotButton, &D::hlevelButton, &D::progradeButton, &D::retrogradeButton, &D::normalButton,
         &D::antinormalButton, &D::parachuteCover, &D::retroArm, &D::mainChute, &D::flotationBags,
         &D::drogueChutes, &D::chuteDeflation, &D::dockingHatch, &D::cabinHatch, &D::rcsModeKnob, &D::leg1,
         &D::leg2, &D::leg3, &D::leg4, &D::masterAlarm, &D::gallSwitch, &D::dockingLightSwitch,
         &D::positionLightSwitch, &D::extPowerSwitch, &D::extOxygenSwitch});
    return t;
}

// Shown at their loaded positions before the control-surface petals, and after them; the other devices
// are shown by the post-creation.
core::SwitchAnimation D::*const loadedBeforeControlSurfaces[] = {
    &D::masterAlarm, &D::parachuteCover, &D::retroArm, &D::mainChute, &D::flotationBags, &D::drogueChutes,
    &D::chuteDeflation,
};
core::SwitchAnimation D::*const loadedAfterControlSurfaces[] = {
    &D::dockingHatch,   &D::cabinHatch,       &D::rcsModeKnob,  &D::leg1,         &D::leg2,
    &D::leg3,           &D::leg4,             &D::killrotButton, &D::hlevelButton, &D::progradeButton,
    &D::retrogradeButton, &D::normalButton,   &D::antinormalButton, &D::gallSwitch, &D::positionLightSwitch,
    &D::extPowerSwitch, &D::extOxygenSwitch,
};

}  // namespace

void kestrin::clbkSaveState(FILEHANDLE scn) { saveScenarioState(scn, scenarioKeys); }

void kestrin::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    core::ReentryScenarioScratch scratch;
    loadScenarioState(scn, status, scenarioKeys, scratch);
    settleLoadedClocks();
    core::activateSavedNavmodes(*this, scratch);
    deviceSet.show(loadedBeforeControlSurfaces);
    showControlSurfaces();
    deviceSet.show(loadedAfterControlSurfaces);
    crewSeats.RemoveAbsentCrewMeshes();
    evaluateLoadedOxygen();
    removeJettisonedDrogues();
    insertBurnedShield();
    applyLoadedDockingLight();
}

}  // namespace reentry
