// Fuzz target: the host's scenario-file parser; an accepted file must format and parse again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/scenario_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    hostsim::files::Scenario scn;
    std::string error;
    if (!hostsim::files::parseScenario(text, &scn, &error)) return 0;
    // formatScenario takes the ships as ready text, so each vessel is laid out here as a
    // Name:Class line, its own lines indented, and END.
    std::string ships;
    for (const auto &v : scn.vessels) {
        ships += v.name + ":" + v.className + "\n";
        for (const auto &l : v.lines) ships += "  " + l.text + "\n";
        ships += "END\n";
    }
    hostsim::files::Scenario again;
    // A trap ends the process, which libFuzzer reports as a crash with the input that caused it.
    if (!hostsim::files::parseScenario(hostsim::files::formatScenario(scn, ships), &again, &error)) __builtin_trap();
    if (again.vessels.size() != scn.vessels.size()) __builtin_trap();
    return 0;
}
