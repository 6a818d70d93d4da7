// Cost of the host's frame. One steady frame of a bare host vessel, of a short-range and of a long-range
// spacecraft and of a re-entry vehicle (time, and heap allocations per frame), side by side; a re-entry
// vehicle's glowing frame in the heat of its entry; the upper stage in orbit, as it flies most of the
// long-range mission; a host of 1 to 1,000 vessels of mixed classes; the long-range orbit example flown for two
// simulated hours at a 0.01 s step; and the long-range mission flown by the runner from the pad to the
// splash-down at that step (times faster than real time).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "addons/crew/crew_addon.h"
#include "alloc_counter.h"
#include "control/host.h"
#include "runner/run.h"

namespace {

const double kStep = 0.01;
// Frames flown before the measured ones, so that start-up work and first drawings are done.
const double kWarmUpSeconds = 10.0;
// A fixed number of measured frames, so that a profile of Host::step counts a known number of them.
const int kFrames = 20000;

struct TempRoot {
    std::string path;
    TempRoot() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrin-bench-XXXXXX").string();
        char *dir = mkdtemp(tmpl.data());
        if (dir != nullptr) path = dir;
    }
    ~TempRoot() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempRoot(const TempRoot &) = delete;
    TempRoot &operator=(const TempRoot &) = delete;
};

hostsim::HostOptions optionsIn(const TempRoot &root) {
    hostsim::HostOptions options;
    options.rootDir = root.path;
    options.moduleDir = KESTRIN_MODULE_DIR;
    return options;
}

const char *const kBareClass = "BareVessel";

// A vessel class of the host itself, with no module: the floor of a vessel's frame.
void registerBareClass(hostsim::Host &host) {
    host.registerVesselClass(kBareClass, [](OBJHANDLE h, int flightModel) {
        return std::make_unique<hostsim::HostVessel>(h, flightModel);
    });
}

// The warm-up, then the measured frames with their heap allocations and the host's misuse beside them.
void measureFrames(benchmark::State &state, hostsim::Host &host) {
    // Not through Host::step: a profile of Host::step holds the measured frames only.
    host.runUntil(kWarmUpSeconds, kStep);
    const std::uint64_t before = kestrin_test::allocationCount();
    for (auto _ : state) host.step(kStep);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(kestrin_test::allocationCount() - before) / frames;
    state.counters["misuse"] = static_cast<double>(host.misuse().size());
}

void steadyFrame(benchmark::State &state, const char *className) {
    TempRoot root;
    hostsim::Host host(optionsIn(root));
    // The crew add-on installed, as where the examples run.
    hostsim::crew::layOutCrewAddon(host);
    registerBareClass(host);
    const OBJHANDLE h = host.createVessel("V1", className);
    if (h == nullptr) {
        state.SkipWithError("the vessel was not created");
        return;
    }
    measureFrames(state, host);
}

BENCHMARK_CAPTURE(steadyFrame, bareHostVessel, kBareClass)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(steadyFrame, shortRange, "kestrinSR")->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(steadyFrame, longRange, "kestrinLR")->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(steadyFrame, reentry, "kestrinRV")->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// A re-entry vehicle in the heat of its entry, seen from outside: every frame puts the glowing shield in place,
// copies the glow picture onto it and sets its material's alpha.
void glowingEntry(benchmark::State &state) {
    TempRoot root;
    hostsim::Host host(optionsIn(root));
    std::string error;
    if (!host.loadScenarioText("BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\nBEGIN_FOCUS\n  Ship RV\n"
                               "END_FOCUS\nBEGIN_SHIPS\nRV:kestrinRV\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n"
                               "  RVEL 0 7730 0\n  O2RTIME 700\nEND\nEND_SHIPS\n",
                               &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const OBJHANDLE h = host.vesselByName("RV");
    host.setCameraInternal(false);
    host.overrideQuery(h, hostsim::Query::Altitude, 60000);
    host.overrideQuery(h, hostsim::Query::DynPressure, 5000);
    host.overrideQuery(h, hostsim::Query::Airspeed, 7000);
    measureFrames(state, host);
}

BENCHMARK(glowingEntry)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The upper stage in orbit an hour into its mission, its engine cut off and the spacecraft gone, as it flies
// most of the long-range mission; in focus, so its HUD lines are drawn in every frame.
void stageInOrbit(benchmark::State &state) {
    TempRoot root;
    hostsim::Host host(optionsIn(root));
    std::string error;
    if (!host.loadScenarioText("BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\nBEGIN_FOCUS\n  Ship S\n"
                               "END_FOCUS\nBEGIN_SHIPS\nS:ZUK7\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n"
                               "  RVEL 0 7730 0\n  CONFIGURATION 2\n  MECO_status 1\n  O2RTIME 3600\n"
                               "  FUELRTIMER 3600\nEND\nEND_SHIPS\n",
                               &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    measureFrames(state, host);
}

BENCHMARK(stageInOrbit)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// A host of n vessels: a long-range and a short-range spacecraft and a re-entry vehicle (as many of the three
// as n holds), the rest bare host vessels, each in its own circular orbit. The spacecraft's crew clients scan
// every vessel for their airlocks; the cost of a bare vessel is what n adds beyond the three. Fewer frames for
// more vessels, so a profile stays short: divide the count by the benchmark's iterations.
void manyVessels(benchmark::State &state) {
    const int count = static_cast<int>(state.range(0));
    TempRoot root;
    hostsim::Host host(optionsIn(root));
    hostsim::crew::layOutCrewAddon(host);
    registerBareClass(host);
    const char *const ours[] = {"kestrinLR", "kestrinSR", "kestrinRV"};
    for (int i = 0; i < count; ++i) {
        hostsim::Placement place;
        // Spread along the orbit, 20 km apart.
        const double angle = 20e3 * i / (6371010 + 300e3);
        place.pos = _V(std::cos(angle), std::sin(angle), 0) * (6371010 + 300e3);
        place.vel = _V(-std::sin(angle), std::cos(angle), 0) * 7729.8;
        const std::string name = "V" + std::to_string(i);
        if (host.createVessel(name, i < 3 ? ours[i] : kBareClass, place) == nullptr) {
            state.SkipWithError("a vessel was not created");
            return;
        }
    }
    measureFrames(state, host);
    state.counters["frames"] = static_cast<double>(state.iterations());
}

BENCHMARK(manyVessels)->Arg(1)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(manyVessels)->Arg(3)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(manyVessels)->Arg(10)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(manyVessels)->Arg(100)->Iterations(kFrames / 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(manyVessels)->Arg(1000)->Iterations(kFrames / 100)->Unit(benchmark::kMicrosecond);

// The example folder copied into the root, as the runner's user has it; false (the benchmark skipped) when
// it cannot be.
bool copyExamples(const TempRoot &root, benchmark::State &state) {
    std::error_code ec;
    std::filesystem::copy(KESTRIN_SOURCE_DIR "/scenarios", root.path, std::filesystem::copy_options::recursive, ec);
    if (ec) state.SkipWithError("cannot copy the example scenarios");
    return !ec;
}

// The long-range orbit example as the runner flies it: main engine on from 60 s to 180 s, then two
// simulated hours in all.
void orbitMission(benchmark::State &state) {
    const double kMission = 7200.0;
    TempRoot root;
    if (!copyExamples(root, state)) return;
    double wall = 0, frames = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        hostsim::Host host(optionsIn(root));
        std::string error;
        if (!host.loadScenarioFile(root.path + "/lr-orbit-raise.scn", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const OBJHANDLE k = host.focus();
        const std::uint64_t before = kestrin_test::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        host.runUntil(60, kStep);
        host.setMainThrust(k, 1);
        host.runUntil(180, kStep);
        host.setMainThrust(k, 0);
        host.runUntil(kMission, kStep);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += kestrin_test::allocationCount() - before;
        frames += kMission / kStep;
    }
    state.counters["x_real_time"] = kMission * static_cast<double>(state.iterations()) / wall;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

BENCHMARK(orbitMission)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The runner's output goes to /dev/null while it flies: standard output taken over and given back.
class QuietOutput {
public:
    QuietOutput() {
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved >= 0 && null >= 0) dup2(null, STDOUT_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietOutput() {
        std::fflush(stdout);
        if (saved < 0) return;
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    QuietOutput(const QuietOutput &) = delete;
    QuietOutput &operator=(const QuietOutput &) = delete;

private:
    int saved = -1;
};

// The long-range mission example as the runner flies it, with its own inputs, from the pad to the splash-down
// (7,200 simulated seconds) at a 0.01 s step: times faster than real time in wall-clock and in CPU time.
void lrMission(benchmark::State &state) {
    const double kMission = 7200.0;
    TempRoot root;
    if (!copyExamples(root, state)) return;
    hostsim::runner::RunOptions options;
    options.scenario = root.path + "/lr-mission.scn";
    options.step = kStep;
    options.until = kMission;
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        int status = 0;
        {
            QuietOutput quiet;
            status = hostsim::runner::runScenario(options);
        }
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError("the runner did not fly the mission");
            return;
        }
    }
    const double simulated = kMission * static_cast<double>(state.iterations());
    state.counters["x_real_time"] = simulated / wall;
    state.counters["x_real_time_cpu"] = simulated / cpu;
}

BENCHMARK(lrMission)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
