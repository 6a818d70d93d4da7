// The runner's command line: "hostsim run SCENARIO [options]", read through one table of options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runner/inputs.h"

namespace hostsim::runner {

// What the runner does in bounded time: a frame from 0.1 ms to 10 s, times up to 1,000,000 s (11.6 days),
// at most 100,000,000 frames.
constexpr double MIN_STEP = 1e-4;
constexpr double MAX_STEP = 10;
constexpr double MAX_TIME = 1e6;
constexpr double MAX_FRAMES = 1e8;
// How far --move puts a vessel from the focus vessel, in metres.
constexpr double MAX_MOVE = 1e7;

struct RunOptions {
    std::string scenario;
    std::string root;  // empty: the folder that holds the scenario file
    std::string save;  // empty: nothing saved
    double step = 0.1;
    std::optional<double> until;  // empty: the last input's time + 60 s, or 600 s without inputs
    double every = 0;             // 0: state lines only at the start and the end
    std::vector<TimedInput> inputs;
    bool help = false;
    bool silent = false;  // run without the sound add-on
};

// False with a message on a bad command line.
bool parseCommandLine(int argc, const char *const *argv, RunOptions *out, std::string *error);
std::string usageText();

}  // namespace hostsim::runner
