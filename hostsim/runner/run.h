// Running a scenario headless for the command line.
#pragma once

#include "runner/options.h"

namespace hostsim::runner {

// Exit status of the run: 0 done, 1 a file or the scenario could not be read, loaded or saved, 2 the step
// and the end time ask for more than MAX_FRAMES frames.
int runScenario(const RunOptions &opts);

}  // namespace hostsim::runner
