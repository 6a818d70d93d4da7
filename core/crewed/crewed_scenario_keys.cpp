// The crewed spacecraft's scenario keys in the order the builds save them, with the one place where they
// differ. Device keys and whether a device is saved come from the device table, so each is spelled once.
#include "core/crewed/crewed_scenario_keys.h"

namespace core {

namespace {

using D = CrewedDevices;

// Indexed by seat number: entry 0 goes with crewOutside[0], entry 5 with crewOutside[5]. Changing
// the order here would give a saved line to another seat.
const char *const outsideKeys[crewSeatCount] = {"COM", "PIL", "MS1", "MS2", "MS3", "MS4"};
// Same seat order as outsideKeys, paired with crewSuited. A larger crewSeatCount would still
// compile and leave null keys at the end of both arrays, so the two lists must grow with it.
const char *const suitedKeys[crewSeatCount] = {"SPACESUIT_COM", "SPACESUIT_PIL", "SPACESUIT_MS1",
                                               "SPACESUIT_MS2", "SPACESUIT_MS3", "SPACESUIT_MS4"};

}  // namespace

std::vector<ScenarioEntry> crewedScenarioKeys(const CrewedScenarioVariables &v, OxygenTimeEntry oxygenTime) {
    // v is const, but its members are references, so the module state behind it stays writable for
    // the entries.
    CrewedModuleState &m = v.module;
    // The power entries are made together here and placed one by one below, because their lines do
    // not stand next to each other in the saved order.
    const PowerScenarioEntries power = powerScenarioEntries(m);
    std::vector<ScenarioEntry> t;
    // Only spares reallocations while the table grows; it sets no limit on the number of keys.
    t.reserve(80);
    t.push_back(ScenarioEntry::integer("etonoff", m.earthTrackOn));
    t.push_back(power.sunTracking);
    t.push_back(power.externalSource);
    t.push_back(ScenarioEntry::flag("EXTOXYSRC_MODE", m.extOxygenSourceMode));
    t.push_back(ScenarioEntry::integer("CONFIGURATION", m.configuration));
    t.push_back(ScenarioEntry::integer("ASTRONAUT_INT", m.crewMeshSet));
    for (int seat = 0; seat < crewSeatCount; ++seat)
        t.push_back(ScenarioEntry::integer(outsideKeys[seat], m.crewOutside[seat]));
    for (int seat = 0; seat < crewSeatCount; ++seat)
        t.push_back(ScenarioEntry::integer(suitedKeys[seat], m.crewSuited[seat]));
    appendCrewAboardEntries(t, m.crewAboard);
    t.push_back(power.internalPower);
    t.push_back(ScenarioEntry::integer("INTERNAL_OXYGEN", m.internalOxygen));
    // Made once and pushed at one of two places. The two tests exclude each other, so the key
    // appears once: BeforeBattery puts it right after INTERNAL_OXYGEN, AfterLauncherName right
    // before OXY_VAR.
    const ScenarioEntry oxygenStart = ScenarioEntry::clock("O2TIME_VAR", v.oxygen.startTime);
    if (oxygenTime == OxygenTimeEntry::BeforeBattery) t.push_back(oxygenStart);
    t.push_back(power.battery);
    t.push_back(launcherNameEntry(v.launcherName));
    if (oxygenTime == OxygenTimeEntry::AfterLauncherName) t.push_back(oxygenStart);
    t.push_back(ScenarioEntry::clock("OXY_VAR", v.oxygen.offset));
    t.push_back(missionClockEntry(v.clock));
    t.push_back(ScenarioEntry::clock("FUELRTIMER", v.fuelTimer));
    appendNavmodeEntries(t, v.scratch);
    // The list sets only which devices come here and in what order; the key texts come from the
    // device table.
    v.devices.appendEntries(t, {&D::cappPress, &D::killrotButton, &D::hlevelButton, &D::progradeButton,
                         &D::retrogradeButton, &D::normalButton, &D::antinormalButton});
    // Reading and writing use different variables: a loaded value goes to the module state, a
    // saved one comes from the scratch. The saved one is a whole number, so a lever at 0.5 is
    // written as 0.
    t.push_back(ScenarioEntry::integer("PRESSBUTSTATE", m.pressureLeverLoaded, v.scratch.pressureLeverSaved));
    v.devices.appendEntries(t, {&D::dockingHatch, &D::antenna, &D::cabinHatch, &D::masterAlarm, &D::rcsBoostAuto,
                         &D::rcsBoostInvert, &D::rcsBoostManual, &D::rcsBoost25, &D::rcsBoost50, &D::rcsBoost75,
                         &D::rcsBoost100, &D::extPowerSwitch, &D::extOxygenSwitch, &D::sunTrackSwitch,
                         &D::earthTrackSwitch, &D::dockingLightSwitch, &D::positionLightSwitch, &D::vhfSwitch,
                         &D::gallSwitch, &D::solarPanelA1, &D::solarPanelA2, &D::solarPanelA3, &D::solarPanelA4,
                         &D::solarPanelA5, &D::solarPanelA6, &D::solarPanelB1, &D::solarPanelB2, &D::solarPanelB3,
                         &D::solarPanelB4, &D::solarPanelB5, &D::solarPanelB6, &D::rcsModeKnob});
    return t;
}

}  // namespace core
