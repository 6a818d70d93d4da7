// The runner's command line, read through one table of options; every input kind adds its own
// "--KIND TIME:ARGS" option.
#include "runner/options.h"

#include <cstdio>

#include "files/text.h"

namespace hostsim::runner {

namespace {

using files::parseNumber;

// Fills RunOptions from the argument list. parseCommandLine looks an option up in the OPTIONS
// table first and then among the input kinds, so a new kind gets its option and its help line
// without a change here. A row's apply function checks the value and stores it, or gives a reason
// that parseCommandLine puts behind the option's name. The work is done on a local RunOptions, and
// the caller's gets the whole set only once every check has passed; a help request sets its help
// flag alone.
struct OptionRow {
    const char *name;
    const char *meta;  // null: the option takes no value
    const char *help;
    bool (*apply)(RunOptions &opts, const std::string &value, std::string *error);
};

// A number of seconds from low to high.
bool seconds(const std::string &value, double low, double high, double *out, std::string *error) {
    const auto v = parseNumber(value);
    if (!v || *v < low || *v > high) {
        char range[96];
        // %g shortens the numbers: 0 and MAX_TIME print as "from 0 to 1e+06".
        std::snprintf(range, sizeof range, "from %g to %g", low, high);
        *error = "\"" + files::excerpt(value) + "\" is not a number of seconds " + range;
        return false;
    }
    *out = *v;
    return true;
}

// An empty root or save means "not given" in RunOptions, so an empty value must not get in.
// Whether the path exists is not tested here.
bool fileName(const std::string &value, std::string *out, std::string *error) {
    if (value.empty()) {
        *error = "an empty name";
        return false;
    }
    *out = value;
    return true;
}

const OptionRow OPTIONS[] = {
    {"--until", "SECONDS",
     "stop at this simulation time (default: the first end input's time, else the last input's time + 60 s, "
     "else 600 s)",
     [](RunOptions &o, const std::string &v, std::string *e) {
         // until is an optional, so the number goes through a plain double, and until stays as it
         // was when the value is refused.
         double t = 0;
         if (!seconds(v, 0, MAX_TIME, &t, e)) return false;
         o.until = t;
         return true;
     }},
    {"--step", "SECONDS", "frame length from 0.0001 to 10 s (default 0.1 s)",
     [](RunOptions &o, const std::string &v, std::string *e) { return seconds(v, MIN_STEP, MAX_STEP, &o.step, e); }},
    {"--every", "SECONDS", "print the focus vessel's state every SECONDS (not less than the step) as well",
     [](RunOptions &o, const std::string &v, std::string *e) { return seconds(v, MIN_STEP, MAX_TIME, &o.every, e); }},
    {"--save", "FILE", "save the scenario to FILE at the end",
     [](RunOptions &o, const std::string &v, std::string *e) { return fileName(v, &o.save, e); }},
    {"--root", "DIR", "the host's root folder (default: the folder that holds SCENARIO)",
     [](RunOptions &o, const std::string &v, std::string *e) { return fileName(v, &o.root, e); }},
    {"--silent", nullptr, "run without the sound add-on: the vessels connect to no sound",
     [](RunOptions &o, const std::string &, std::string *) {
         o.silent = true;
         return true;
     }},
    {"--help", nullptr, "show this text",
     [](RunOptions &o, const std::string &, std::string *) {
         o.help = true;
         return true;
     }},
};

}  // namespace

std::string usageText() {
    std::string text =
        "usage: hostsim run SCENARIO [options]\n"
        "Runs SCENARIO headless and prints one line per event.\n"
        "options:\n";
    auto line = [&text](const std::string &left, const std::string &help) {
        std::string l = "  " + left;
        // Pads the left column to 26 characters but never cuts a longer one; "  --click
        // TIME:AREA:BUTTON" fills it exactly.
        if (l.size() < 26) l.resize(26, ' ');
        text += l + " " + help + "\n";
    };
    for (const OptionRow &row : OPTIONS)
        line(std::string(row.name) + (row.meta ? std::string(" ") + row.meta : ""), row.help);
    for (const InputKind &kind : inputKinds()) {
        if (kind.argCount == 0) {
            line(std::string("--") + kind.name + " TIME", kind.help);
            continue;
        }
        line(std::string("--") + kind.name + " TIME:" + kind.argsMeta,
             std::string(kind.help) + " of the focus vessel at TIME (repeatable)");
    }
    text +=
        "Timed inputs may also stand in the scenario, one \"TIME KIND ARGS\" line each,\n"
        "between BEGIN_INPUT and END_INPUT (\"60 main 1\").\n";
    return text;
}

bool parseCommandLine(int argc, const char *const *argv, RunOptions *out, std::string *error) {
    RunOptions opts;
    int i = 1;
    if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "help")) {
        out->help = true;
        return true;
    }
    if (argc < 2 || std::string(argv[1]) != "run") {
        *error = argc < 2 ? "no command (expected \"run\")"
                          : "unknown command \"" + files::excerpt(argv[1]) + "\" (expected \"run\")";
        return false;
    }
    // The first ++i steps over "run", so reading starts at argv[2].
    for (++i; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            if (!opts.scenario.empty()) {
                *error = "more than one scenario: \"" + files::excerpt(arg) + "\"";
                return false;
            }
            opts.scenario = arg;
            continue;
        }
        const OptionRow *row = nullptr;
        for (const OptionRow &s : OPTIONS)
            if (arg == s.name) row = &s;
        // substr(2) drops the dashes, so "--main" looks for the kind "main". A table option of the
        // same name would win.
        const InputKind *kind = row ? nullptr : findInputKind(arg.substr(2));
        if (!row && !kind) {
            *error = "unknown option \"" + files::excerpt(arg) + "\"";
            return false;
        }
        const bool takesValue = kind || row->meta;
        if (takesValue && i + 1 >= argc) {
            *error = arg + " needs a value";
            return false;
        }
        // The extra ++i takes the value out of the loop's way, so a value that starts with dashes
        // is not read as an option.
        const std::string value = takesValue ? argv[++i] : "";
        std::string why;
        bool ok;
        if (kind) {
            TimedInput input;
            ok = parseInputOption(*kind, value, &input, &why);
            // Kept in the order given: the runner's stable sort by time leaves inputs of equal
            // time in this order.
            if (ok) opts.inputs.push_back(input);
        } else {
            ok = row->apply(opts, value, &why);
        }
        if (!ok) {
            *error = arg + ": " + why;
            return false;
        }
    }
    // Asked before the scenario test so that "run --help" works without a file, but after the
    // loop, so a bad option is still reported.
    if (opts.help) {
        out->help = true;
        return true;
    }
    if (opts.scenario.empty()) {
        *error = "no scenario file given";
        return false;
    }
    // Below the step, state lines would pile up at every frame.
    if (opts.every > 0 && opts.every < opts.step) {
        // Compared only after the loop because --step may follow --every: an interval of 0.05
        // fails against the default step of 0.1 but passes with "--step 0.01".
        char text[160];
        std::snprintf(text, sizeof text, "--every: %g s is shorter than the step (%g s)", opts.every, opts.step);
        *error = text;
        return false;
    }
    *out = std::move(opts);
    return true;
}

}  // namespace hostsim::runner
