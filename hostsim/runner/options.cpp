// The runner's command line, read through one table of options; every input kind adds its own
// "--KIND TIME:ARGS" option.
#include "runner/options.h"

#include "files/text.h"

namespace hostsim::runner {

namespace {

using files::parseNumber;

struct OptionRow {
    const char *name;
    const char *meta;  // null: the option takes no value
    const char *help;
    bool (*apply)(RunOptions &opts, const std::string &value, std::string *error);
};

bool seconds(const std::string &value, bool allowZero, double *out, std::string *error) {
    const auto v = parseNumber(value);
    if (!v || *v < 0 || (*v == 0 && !allowZero)) {
        *error = "\"" + files::excerpt(value) + "\" is not a number of seconds " + (allowZero ? ">= 0" : "> 0");
        return false;
    }
    *out = *v;
    return true;
}

const OptionRow OPTIONS[] = {
    {"--until", "SECONDS", "stop at this simulation time (default: the last input's time + 60 s, else 600 s)",
     [](RunOptions &o, const std::string &v, std::string *e) {
         double t = 0;
         if (!seconds(v, true, &t, e)) return false;
         o.until = t;
         return true;
     }},
    {"--step", "SECONDS", "frame length (default 0.1 s)",
     [](RunOptions &o, const std::string &v, std::string *e) { return seconds(v, false, &o.step, e); }},
    {"--every", "SECONDS", "print the focus vessel's state every SECONDS as well",
     [](RunOptions &o, const std::string &v, std::string *e) { return seconds(v, false, &o.every, e); }},
    {"--save", "FILE", "save the scenario to FILE at the end",
     [](RunOptions &o, const std::string &v, std::string *) {
         o.save = v;
         return true;
     }},
    {"--root", "DIR", "the host's root folder (default: the folder that holds SCENARIO)",
     [](RunOptions &o, const std::string &v, std::string *) {
         o.root = v;
         return true;
     }},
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
        if (l.size() < 26) l.resize(26, ' ');
        text += l + " " + help + "\n";
    };
    for (const OptionRow &row : OPTIONS)
        line(std::string(row.name) + (row.meta ? std::string(" ") + row.meta : ""), row.help);
    for (const InputKind &kind : inputKinds())
        line(std::string("--") + kind.name + " TIME:" + kind.argsMeta,
             std::string(kind.help) + " of the focus vessel at TIME (repeatable)");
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
        const std::string value = takesValue ? argv[++i] : "";
        std::string why;
        bool ok;
        if (kind) {
            TimedInput input;
            ok = parseInputOption(*kind, value, &input, &why);
            if (ok) opts.inputs.push_back(input);
        } else {
            ok = row->apply(opts, value, &why);
        }
        if (!ok) {
            *error = arg + ": " + why;
            return false;
        }
    }
    if (opts.help) {
        out->help = true;
        return true;
    }
    if (opts.scenario.empty()) {
        *error = "no scenario file given";
        return false;
    }
    *out = std::move(opts);
    return true;
}

}  // namespace hostsim::runner
