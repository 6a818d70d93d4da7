// The command-line host: "hostsim run SCENARIO [options]" runs a scenario headless.
#include <cstdio>
#include <string>

#include "runner/options.h"
#include "runner/run.h"

// Reads the command line and runs the scenario; the exit status is 2 for a command line it
// refuses, 0 after printing the help, else whatever runScenario returns.
int main(int argc, char **argv) {
    using namespace hostsim::runner;
    RunOptions opts;
    std::string error;
    if (!parseCommandLine(argc, argv, &opts, &error)) {
        std::fprintf(stderr, "hostsim: %s\nusage: hostsim run SCENARIO [options]; hostsim --help lists them\n",
                     error.c_str());
        return 2;
    }
    if (opts.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    return runScenario(opts);
}
