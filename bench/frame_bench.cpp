// Time of one full frame of a long-range spacecraft in the host: its pre-step, the state update, its
// post-step and HUD, with the sound add-on present.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "control/host.h"

namespace {

std::string tempRoot() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kestrin-bench-XXXXXX").string();
    char *dir = mkdtemp(tmpl.data());
    return dir != nullptr ? dir : std::string();
}

void longRangeFrame(benchmark::State &state) {
    std::string root = tempRoot();
    {
        hostsim::HostOptions options;
        options.rootDir = root;
        options.moduleDir = KESTRIN_MODULE_DIR;
        hostsim::Host host(options);
        hostsim::Placement orbit;
        OBJHANDLE h = host.createVessel("Kestrin", "kestrinLR", orbit);
        if (h == nullptr) {
            state.SkipWithError("kestrinLR did not load");
            return;
        }
        host.setMainThrust(h, 0.5);
        for (auto _ : state) host.step(0.02);
        state.SetItemsProcessed(state.iterations());
        state.counters["misuse"] = static_cast<double>(host.misuse().size());
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

BENCHMARK(longRangeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
