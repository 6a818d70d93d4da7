// The host's own lines of a vessel in a scenario (STATUS, RPOS, PRPLEVEL, ...): which key a line has and its
// values, read strictly, so that no number that is not finite or out of a sane range reaches a vessel.
#pragma once

#include <string>
#include <vector>

namespace hostsim::files {

// In the order the host writes them; Other is every line the host does not model.
enum class VesselKey {
    Status, Rpos, Rvel, Pos, Heading, Alt, Arot, Vrot, Attached, RcsMode, PrpLevel, ThLevel, DockInfo, NavFreq,
    Elements, Other
};

struct LevelEntry {
    int index = 0;
    double level = 0;
    std::string text;  // as it stands in the line ("0:1.000000")
};

struct VesselLine {
    VesselKey key = VesselKey::Other;
    std::vector<double> numbers;     // RPOS, RVEL, AROT, VROT: 3; POS: 2; HEADING, ALT, RCSMODE: 1; ELEMENTS: 7
    std::vector<LevelEntry> levels;  // PRPLEVEL, THLEVEL
    std::string status, body;        // STATUS Orbiting Earth
    std::string frequencies;         // NAVFREQ: the values as they stand, one blank apart ("0 0")
    // A level line with an entry the host does not take ("THLEVEL 4:-0.101470"): the line is read as Other,
    // kept as it stood, and this says why.
    std::string notUnderstood;
};

VesselKey vesselKeyOf(const std::string &line);

// Reads a trimmed line; false with a message ("RPOS needs ...") when a host key's values are not all finite
// numbers in their range. Lines of other keys are read as Other, unchecked, and so is a level line with an
// entry the host does not take (as the real host reads such files, it is kept, not refused).
bool readVesselLine(const std::string &line, VesselLine *out, std::string *error);

}  // namespace hostsim::files
