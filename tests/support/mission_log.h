// A mission's milestones read from the runner's output: each milestone is a pattern that one event line must
// match, and the lines must come in the order of the milestones (a later milestone is looked for only after
// the line of the one before it).
#pragma once

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kestrin_test {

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
