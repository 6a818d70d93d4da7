// Scenario state of the capsules: their key table in the build's save order, and the reader's
// re-application.
#include "capsule.h"
#include "core/common/host_scenario.h"

namespace capsule {

namespace {

using D = core::ReentryDevices;
using core::ScenarioEntry;

std::vector<ScenarioEntry> scenarioKeys(const core::ReentryScenarioVariables &v) {
    const CapsuleScenarioOrder &order = buildParams.scenarioOrder;
    core::ReentryModuleState &m = v.module;
    std::vector<ScenarioEntry> t;
    t.reserve(40);
    t.push_back(ScenarioEntry::flag("DROGUECHUTES_STATUS", m.droguesJettisoned));
    // 0 fresh, 2 burned, 3 burned with the legs out.
    t.push_back(ScenarioEntry::integer("HSSTATUS", m.heatShieldStatus).within(0, 3));
    core::appendCrewAboardEntries(t, m.crewAboard);
    t.push_back(ScenarioEntry::real("BATTERYCHARGE", m.batteryCharge).within(core::chargeBounds));
    // The oxygen timer is written as it stands and read back as the base the capsule counts on from.
    const ScenarioEntry oxygenTimer = ScenarioEntry::clock("OXYCAPTIMER", v.capsuleOxygen.timerBase,
                                                           v.capsuleOxygen.timer);
    if (order.oxygenTimerBeforeClock) t.push_back(oxygenTimer);
    t.push_back(core::missionClockEntry(v.clock));
    if (!order.oxygenTimerBeforeClock) t.push_back(oxygenTimer);
    core::appendNavmodeEntries(t, v.scratch);
    v.devices.appendEntries(t, {&D::killrotButton, &D::hlevelButton, &D::progradeButton, &D::retrogradeButton,
                                &D::normalButton, &D::antinormalButton, &D::parachuteCover, &D::retroArm,
                                &D::mainChute});
    if (!order.positionLightAfterCabinHatch) v.devices.appendEntries(t, {&D::positionLightSwitch});
    v.devices.appendEntries(
        t, {&D::flotationBags, &D::drogueChutes, &D::chuteDeflation, &D::dockingHatch, &D::cabinHatch});
    if (order.positionLightAfterCabinHatch) v.devices.appendEntries(t, {&D::positionLightSwitch});
    v.devices.appendEntries(t, {&D::rcsModeKnob, &D::leg1, &D::leg2, &D::leg3, &D::leg4, &D::masterAlarm,
                                &D::gallSwitch});
    return t;
}

// Shown at their loaded positions before the control-surface petals, and after them; the other devices
// are shown by the post-creation.
core::SwitchAnimation D::*const loadedBeforeControlSurfaces[] = {
    &D::masterAlarm, &D::parachuteCover, &D::retroArm, &D::mainChute, &D::flotationBags, &D::drogueChutes,
    &D::chuteDeflation,
};
core::SwitchAnimation D::*const loadedAfterControlSurfaces[] = {
    &D::dockingHatch,     &D::cabinHatch,   &D::rcsModeKnob,      &D::leg1,          &D::leg2,
    &D::leg3,             &D::leg4,         &D::killrotButton,    &D::hlevelButton,  &D::progradeButton,
    &D::retrogradeButton, &D::normalButton, &D::antinormalButton, &D::gallSwitch,    &D::positionLightSwitch,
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
    removeJettisonedDrogues();
    insertBurnedShield();
}

}  // namespace capsule
