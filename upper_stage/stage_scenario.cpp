// The upper stage's scenario state (one key table saves and loads it, in the stage's order), what loading
// re-applies, and its HUD lines.
#include "clients/crew_client_setup.h"
#include "core/common/host_scenario.h"
#include "stage.h"

namespace upperstage {

namespace {

using D = StageDevices;

constexpr double launchNoticeEnd = 600.0;  // s of mission time

const char *const spacesuitKey[core::crewSeatCount] = {"SPACESUIT_COM", "SPACESUIT_PIL", "SPACESUIT_MS1",
                                                        "SPACESUIT_MS2", "SPACESUIT_MS3", "SPACESUIT_MS4"};

// Shown where the scenario put them.
const core::DeviceMember<D> shownAfterLoad[] = {
    &D::masterAlarm,      &D::rcsModeKnob,      &D::antenna,          &D::solarPanelA1,   &D::solarPanelA2,
    &D::solarPanelA3,     &D::solarPanelA4,     &D::solarPanelA5,     &D::solarPanelA6,   &D::solarPanelB1,
    &D::solarPanelB2,     &D::solarPanelB3,     &D::solarPanelB4,     &D::solarPanelB5,   &D::solarPanelB6,
    &D::killrotButton,    &D::hlevelButton,     &D::progradeButton,   &D::retrogradeButton, &D::normalButton,
    &D::antinormalButton, &D::earthTrackSwitch, &D::sunTrackSwitch,   &D::dockingLightSwitch,
    &D::positionLightSwitch, &D::vhfSwitch,
};

}  // namespace

std::vector<core::ScenarioEntry> kestrin::scenarioEntries(core::NavmodeScratch &scratch) {
    using core::ScenarioEntry;
    std::vector<ScenarioEntry> e;
    e.push_back(ScenarioEntry::integer("CONFIGURATION", s.configuration).within(STACK_FULL, STACK_RELEASED));
    e.push_back(ScenarioEntry::flag("MECO_status", s.mecoStatus));
    for (int seat = 0; seat < core::crewSeatCount; ++seat)
        e.push_back(ScenarioEntry::flag(spacesuitKey[seat], s.crewSuited[seat]));
    e.push_back(ScenarioEntry::flag("etonoff", s.earthTrackOn));
    core::appendCrewAboardEntries(e, s.crewAboard);
    e.push_back(core::launcherNameEntry(launcher.launcherNameBuffer()));
    e.push_back(ScenarioEntry::clock("FUELRTIMER", s.fuelTimerBase, s.fuelTimer));
    e.push_back(core::missionClockEntry(clock));
    core::appendNavmodeEntries(e, scratch);
    deviceSet.appendEntries(e, {&D::killrotButton, &D::hlevelButton, &D::progradeButton, &D::retrogradeButton,
                                &D::normalButton, &D::antinormalButton, &D::rcsModeKnob, &D::masterAlarm});
    // The boil-off takes at most a full tank.
    e.push_back(ScenarioEntry::real("BoilOffFuel", s.boilOffRate).within(0.0, tankCapacity));
    e.push_back(ScenarioEntry::real("batterycharge", s.stageBatteryCharge).within(core::chargeBounds));
    e.push_back(ScenarioEntry::real("batterycharge_kes", power.batteryCharge).within(core::chargeBounds));
    deviceSet.appendEntries(e, {&D::earthTrackSwitch, &D::sunTrackSwitch, &D::dockingLightSwitch,
                                &D::positionLightSwitch, &D::vhfSwitch, &D::solarPanelA1, &D::solarPanelA2,
                                &D::solarPanelA3, &D::solarPanelA4, &D::solarPanelA5, &D::solarPanelA6,
                                &D::solarPanelB1, &D::solarPanelB2, &D::solarPanelB3, &D::solarPanelB4,
                                &D::solarPanelB5, &D::solarPanelB6, &D::antenna});
    return e;
}

void kestrin::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    core::NavmodeScratch scratch;
    core::takeNavmodes(*this, scratch);
    const std::vector<core::ScenarioEntry> entries = scenarioEntries(scratch);
    core::HostScenarioSink sink(scn);
    core::writeScenarioEntries(core::ScenarioTable(entries.data(), entries.size()), sink);
}

void kestrin::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    launcher.forgetLauncher();
    core::NavmodeScratch scratch;
    const std::vector<core::ScenarioEntry> entries = scenarioEntries(scratch);
    clients::readScenarioLines(*this, scn, status, core::ScenarioTable(entries.data(), entries.size()), nullptr);
    core::activateSavedNavmodes(*this, scratch);
    applyLoadedState();
}

// The engine stays as the class capabilities left it (off) unless the stage was cut off: a stage loaded
// before the cut-off is lit by the ignition rule once the launcher lets it go.
void kestrin::applyLoadedState() {
    deviceSet.show(shownAfterLoad);
    if (s.mecoStatus == 1) SetThrusterGroupLevel(THGROUP_MAIN, 0.0);
    for (int seat = 0; seat < core::crewSeatCount; ++seat)
        if (s.crewSuited[seat] == 1) putOnSuitedCrew(seat);
    for (int seat = 0; seat < core::crewSeatCount; ++seat)
        if (s.crewAboard[seat] == 0) DelMesh(firstCrewMesh + seat);
    applyConfiguration();
    // A loaded switch reaches no end, so what its end or its command would do is done here.
    power.sunTrackOn = core::deviceOpen(devices.sunTrackSwitch) ? 1 : 0;
    if (core::deviceOpen(devices.dockingLightSwitch)) {
        crewLights.setDockingSpot(true);
        crewLights.setDockingBeacon(true);
    }
    // So a stage saved before any frame writes the clocks it read.
    clock.settle();
    s.fuelTimer = s.fuelClockSum + s.fuelTimerBase;
}

void kestrin::applyConfiguration() {
    if (s.configuration == STACK_NO_FAIRINGS) {
        DelMesh(fairingMesh1);
        DelMesh(fairingMesh2);
    } else if (s.configuration == STACK_RELEASED) {
        for (UINT mesh = serviceModuleMesh; mesh <= hullMesh; ++mesh) DelMesh(mesh);
    } else {
        return;
    }
    SetEmptyMass(emptyMassOf(s.configuration));
}

void kestrin::clbkDrawHUD(int mode, const HUDPAINTSPEC *hps, HDC hdc) {
    VESSEL2::clbkDrawHUD(mode, hps, hdc);
    if (hps == nullptr) return;
    const int column = hps->W / 17;
    // Once released, the spacecraft shows its own battery.
    if (s.configuration != STACK_RELEASED)
        spacecraftBatteryLine.drawAt(hdc, column, static_cast<int>(hps->H / 1.1), power.batteryCharge);
    stageBatteryLine.drawAt(hdc, column, static_cast<int>(hps->H / 1.2), s.stageBatteryCharge);
    core::drawLaunchNotices(hdc, hps->W, hps->H, clock.missionElapsedTime, launchNoticeEnd);
    message.draw(hdc, hps->H);
}

}  // namespace upperstage
