// Loading a scenario of many plain vessels (a class without a module), in a fresh host each time: the time
// grows with the number of vessels, not with its square. The host's teardown is not timed.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "control/host.h"

namespace {

std::string plainVessels(int count) {
    std::string text = "BEGIN_SHIPS\n";
    char vessel[256];
    for (int i = 0; i < count; ++i) {
        std::snprintf(vessel, sizeof vessel,
                      "P%d:Plain\n  STATUS Orbiting Earth\n  RPOS %d.000 0.000 0.000\n  RVEL 0.0000 7729.8000 0.0000\n"
                      "  AROT 90.000 0.000 0.000\n  XPDR %d\nEND\n",
                      i, 6671000 + 10 * i, i % 1000);
        text += vessel;
    }
    return text + "END_SHIPS\n";
}

void loadPlainVessels(benchmark::State &state) {
    const std::string text = plainVessels(static_cast<int>(state.range(0)));
    char root[] = "/tmp/load_bench.XXXXXX";
    if (mkdtemp(root) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    hostsim::HostOptions options;
    options.rootDir = root;
    options.moduleDir = root;  // no modules: every vessel is a plain one
    options.soundAddon = false;
    for (auto _ : state) {
        auto host = std::make_unique<hostsim::Host>(options);
        std::string error;
        if (!host->loadScenarioText(text, &error)) state.SkipWithError(error.c_str());
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["vessels_per_s"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    rmdir(root);
}

}  // namespace

BENCHMARK(loadPlainVessels)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
