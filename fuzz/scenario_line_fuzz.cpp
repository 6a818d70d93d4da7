// Fuzz target: the scenario-line reader with the long-range spacecraft's key table. Every line of the input
// is read as a vessel line; no device may then hold a status or position that no device has, every text
// stays terminated, and the state written, read into a fresh vessel and written again gives the same lines.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/crewed/crewed_scenario_keys.h"

namespace {

// One vessel's scenario variables as construction leaves them.
struct Vessel {
    core::CrewedModuleState module;
    core::MissionClock clock;
    core::CrewedDevices devices;
    core::CrewedGauges gauges;
    // The device set only lends its table and devices to the key table here: no host call is made through
    // this vessel, which has no handle.
    VESSEL noVessel{nullptr};
    const core::CrewedDeviceSet deviceSet{noVessel, devices, gauges, {core::crewedDeviceTable, nullptr, {}}};
    core::OxygenSupply oxygen;
    double fuelTimer = 0.0;
    char launcherName[core::scenarioTextSize] = {};
    core::ScenarioScratch scratch;
    std::vector<core::ScenarioEntry> entries;

    Vessel() {
        core::restDevices(core::crewedDeviceTable, devices);
        entries = core::crewedScenarioKeys({module, clock, deviceSet, oxygen, fuelTimer, launcherName, scratch},
                                           core::OxygenTimeEntry::BeforeBattery);
    }
    core::ScenarioTable table() const { return {entries.data(), entries.size()}; }

    // What a vessel just loaded saves: the modes it switched on, the lever and the clock it read.
    std::string save() {
        std::memcpy(scratch.navmodeStates, scratch.savedNavmodes, sizeof scratch.navmodeStates);
        scratch.pressureLeverSaved = module.pressureLeverLoaded;
        clock.settle();
        struct Sink : core::ScenarioSink {
            std::string text;
            void writeInt(const char *key, int value) override {
                text += std::string(key) + " " + std::to_string(value) + "\n";
            }
            void writeString(const char *key, const char *value) override {
                text += std::string(key) + " " + value + "\n";
            }
        } sink;
        core::writeScenarioEntries(table(), sink);
        return sink.text;
    }

    // Lines as the host hands them over: split at line ends, leading blanks removed.
    void load(const std::string &text) {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            const std::size_t first = line.find_first_not_of(" \t");
            core::readScenarioLine(table(), first == std::string::npos ? "" : line.c_str() + first);
            start = end + 1;
        }
    }
};

void checkDevices(const core::CrewedDevices &devices) {
    for (std::size_t i = 0; i < core::crewedDeviceTable.size(); ++i) {
        const core::SwitchAnimation &d = devices.*core::crewedDeviceTable[i].device;
        if (d.status < core::SWITCH_CLOSED || d.status > core::SWITCH_OPENING) __builtin_trap();
        if (!(d.position >= 0.0 && d.position <= 1.0)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    Vessel first;
    first.load(text);
    checkDevices(first.devices);
    if (std::memchr(first.launcherName, '\0', sizeof first.launcherName) == nullptr) __builtin_trap();

    const std::string saved = first.save();
    Vessel second;
    second.load(saved);
    if (second.save() != saved) __builtin_trap();
    return 0;
}
