// Timed inputs of the runner: a user's action at a simulation time, from the scenario's input block
// ("TIME KIND ARGS...") or from the command line ("--KIND TIME:ARG[:ARG]"), given to the focus vessel.
#pragma once

#include <string>
#include <vector>

#include "control/host.h"

namespace hostsim::runner {

struct TimedInput {
    double time = 0;
    std::string kind;               // "main", ...
    std::vector<std::string> args;  // checked by the kind when read
};

// One kind of input: its arguments and what it does to the focus vessel.
struct InputKind {
    const char *name;
    const char *argsMeta;  // shown in the help text ("LEVEL")
    const char *help;
    size_t argCount;       // the last argument takes the rest of the text
    bool (*check)(const std::vector<std::string> &args, std::string *error);
    void (*apply)(Host &host, OBJHANDLE focus, const std::vector<std::string> &args);
    bool namesVessel = false;  // the first argument is a vessel's name, which must be there when it comes
};

const std::vector<InputKind> &inputKinds();
const InputKind *findInputKind(const std::string &name);

// "60 main 1" (blank-separated; a scenario input line).
bool parseInputLine(const std::string &line, TimedInput *out, std::string *error);
// "60:1" for kind "main" (colon-separated; a command-line value).
bool parseInputOption(const InputKind &kind, const std::string &value, TimedInput *out, std::string *error);

// "main 1", as the runner prints it.
std::string describeInput(const TimedInput &input);

}  // namespace hostsim::runner
