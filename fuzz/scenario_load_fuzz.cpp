// Fuzz target: a whole scenario loaded into the host, flown for two frames and saved. Vessels whose class
// has no module become plain vessels; a host class with two docking ports takes the "DOCKINFO" lines. The
// saved scenario must load again with the same vessels (so a number that is not finite in the save, which the
// reader refuses, fails the target), and the host must never report itself misused.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "control/host.h"

namespace {

class TwoPortShip : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkSetClassCaps(FILEHANDLE) override {
        SetEmptyMass(1000);
        CreateDock(_V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0));
        CreateDock(_V(0, 0, -5), _V(0, 0, -1), _V(0, 1, 0));
    }
};

const std::string &rootDir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/scenario_load_fuzz.XXXXXX";
        const char *made = mkdtemp(pattern);
        if (made == nullptr) std::abort();
        return std::string(made);
    }();
    return dir;
}

std::unique_ptr<hostsim::Host> makeHost() {
    hostsim::HostOptions options;
    options.rootDir = rootDir();
    options.moduleDir = rootDir();  // no modules: every class but the registered one is plain
    options.soundAddon = false;
    auto host = std::make_unique<hostsim::Host>(options);
    host->registerVesselClass("TwoPortShip", [](OBJHANDLE h, int flightModel) {
        return std::make_unique<TwoPortShip>(h, flightModel);
    });
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::string saved;
    size_t vessels = 0;
    {
        auto host = makeHost();
        std::string error;
        if (!host->loadScenarioText(text, &error)) return 0;
        host->step(0.1);
        host->step(0.1);
        saved = host->scenarioText();
        vessels = host->vessels().size();
        if (!host->misuse().empty()) __builtin_trap();
    }
    auto again = makeHost();
    std::string error;
    if (!again->loadScenarioText(saved, &error)) __builtin_trap();
    if (again->vessels().size() != vessels) __builtin_trap();
    if (!again->misuse().empty()) __builtin_trap();
    return 0;
}
