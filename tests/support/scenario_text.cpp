// Scenario text for the module tests.
#include "scenario_text.h"

#include <cstdio>
#include <sstream>

namespace kestrin_test {

// Builds scenario text for a single focused vessel and picks lines back out of such text. The
// orbit form only supplies fixed place lines to the general form: 6671000 m from the Earth's
// centre with 7730 m/s at right angles, close to circular speed there. Going the other way, a
// vessel's block is cut out first and its lines are then filtered by key.
std::string orbitingVesselScenario(const std::string &name, const std::string &vesselClass,
                                   const std::vector<std::string> &lines) {
    return vesselScenario(name, vesselClass, {"STATUS Orbiting Earth", "RPOS 6671000 0 0", "RVEL 0 7730 0"}, lines);
}

std::string vesselScenario(const std::string &name, const std::string &vesselClass,
                           const std::vector<std::string> &placeLines, const std::vector<std::string> &lines,
                           double mjd) {
    char date[64];
    // Seventeen significant digits let a double survive the trip through text unchanged.
    std::snprintf(date, sizeof date, "%.17g", mjd);
    std::string text = "BEGIN_ENVIRONMENT\n  Date MJD " + std::string(date) + "\nEND_ENVIRONMENT\nBEGIN_FOCUS\n  Ship " +
                       name + "\nEND_FOCUS\nBEGIN_SHIPS\n" + name + ":" + vesselClass + "\n";
    // Place lines come before the caller's, so an "END" among the latter closes a block that
    // already has its position.
    for (const std::string &line : placeLines) text += "  " + line + "\n";
    for (const std::string &line : lines) text += "  " + line + "\n";
    return text + "END\nEND_SHIPS\n";
}

std::string vectorLine(const std::string &key, const VECTOR3 &v) {
    char values[128];
    std::snprintf(values, sizeof values, " %.17g %.17g %.17g", v.x, v.y, v.z);
    return key + values;
}

std::string missionClockLine(double met) {
    char line[64];
    std::snprintf(line, sizeof line, "O2RTIME %.17g", met);
    return line;
}

std::vector<std::string> vesselBlock(const std::string &scenario, const std::string &name) {
    std::vector<std::string> lines;
    std::istringstream in(scenario);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!inside) {
            // The match must start the line and include the colon, so "A" does not pick up
            // "AB:...".
            inside = line.rfind(name + ":", 0) == 0;
            continue;
        }
        // Only the bare word ends the block; with no such line, reading runs to the end of the
        // text.
        if (line == "END") break;
        const std::size_t first = line.find_first_not_of(' ');
        lines.push_back(first == std::string::npos ? "" : line.substr(first));
    }
    return lines;
}

// Without a space, find gives npos and the whole line is the key.
std::string keyOf(const std::string &line) { return line.substr(0, line.find(' ')); }

std::vector<std::string> linesWithKey(const std::vector<std::string> &block, const std::string &key) {
    std::vector<std::string> out;
    for (const std::string &line : block)
        if (keyOf(line) == key) out.push_back(line);
    return out;
}

}  // namespace kestrin_test
