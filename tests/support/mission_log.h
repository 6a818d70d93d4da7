// A mission replayed by the runner from an example file alone, and its milestones read from the output: each
// milestone is a pattern that one event line must match, and the lines must come in the order of the
// milestones (a later milestone is looked for only after the line of the one before it).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "example_folder.h"

namespace kestrin_test {

// The runner on an example in a copy of the example folder of its own; further runs (of the save, say) go
// in the same folder, and the files the modules wrote there can be read.
class MissionRun {
public:
    struct Result {
        int status = -1;
        std::string output;  // stdout and stderr
    };
    // The whole example, saved at the end as "saved.scn" in the folder.
    explicit MissionRun(const std::string &example, const std::string &options = "") {
        const Result r = run("'" + folder_.path(example) + "' --save '" + folder_.path("saved.scn") + "' " + options);
        status = r.status;
        output = r.output;
        saved = file("saved.scn");
    }
    // The runner's "run" with the arguments; file names are those of the folder.
    Result run(const std::string &args) const {
        Result r;
        const std::string command = std::string("'") + KESTRIN_RUNNER + "' run " + args + " 2>&1";
        FILE *p = popen(command.c_str(), "r");
        if (p == nullptr) return r;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) r.output.append(buffer, n);
        const int rc = pclose(p);
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        return r;
    }
    std::string path(const std::string &name) const { return folder_.path(name); }
    // A file of the folder ("" when there is none).
    std::string file(const std::string &name) const {
        std::ifstream in(folder_.path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    int status = -1;
    std::string output;
    std::string saved;

private:
    const ExampleFolder folder_;
};

struct Milestone {
    std::string what;     // said when it is missing
    std::string pattern;  // an ECMAScript regular expression searched in each line
};

struct MilestoneLog {
    std::vector<std::string> lines;  // the line of each milestone found, in order
    std::string missing;             // empty when all were found; else what is missing and after which line
    bool complete() const { return missing.empty(); }
};

inline MilestoneLog findMilestones(const std::string &output, const std::vector<Milestone> &milestones) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    MilestoneLog log;
    size_t at = 0;
    for (const Milestone &m : milestones) {
        const std::regex re(m.pattern);
        size_t i = at;
        while (i < lines.size() && !std::regex_search(lines[i], re)) ++i;
        if (i == lines.size()) {
            log.missing = m.what + " (/" + m.pattern + "/) not found after " +
                          (log.lines.empty() ? std::string("the start") : "\"" + log.lines.back() + "\"");
            return log;
        }
        log.lines.push_back(lines[i]);
        at = i + 1;
    }
    return log;
}

// The lines of the text that contain the needle.
inline std::vector<std::string> linesWith(const std::string &text, const std::string &needle) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos) found.push_back(line);
    return found;
}

// The time of an event line ("[  123.40] ..."); -1 when the line has none.
inline double eventTime(const std::string &line) {
    if (line.size() < 3 || line[0] != '[') return -1;
    char *end = nullptr;
    const double t = std::strtod(line.c_str() + 1, &end);
    return end != nullptr && *end == ']' ? t : -1;
}

// The number that follows the word in a line ("apoapsis 384.4 km" gives 384.4 for "apoapsis"); NaN when absent.
inline double numberAfter(const std::string &line, const std::string &word) {
    const size_t at = line.find(word + " ");
    if (at == std::string::npos) return std::strtod("nan", nullptr);
    return std::strtod(line.c_str() + at + word.size() + 1, nullptr);
}

}  // namespace kestrin_test
