// The host's own vessel lines, read strictly.
#include "files/vessel_lines.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "files/text.h"

namespace hostsim::files {

namespace {

struct KeyRule {
    const char *name;
    VesselKey key;
    size_t count;      // numbers the line takes (levels and words: 0)
    double low, high;  // the range of each number
    const char *what;  // the message's description of the numbers
};

// Ranges far beyond any real state, so that every value the host writes reads back, while one that would
// overflow the flight model is refused.
const KeyRule RULES[] = {
    {"STATUS", VesselKey::Status, 0, 0, 0, ""},
    {"RPOS", VesselKey::Rpos, 3, -1e15, 1e15, "three finite numbers of metres within 1e15"},
    {"RVEL", VesselKey::Rvel, 3, -3e8, 3e8, "three finite numbers of m/s within 3e8"},
    {"POS", VesselKey::Pos, 2, -360, 360, "a longitude and a latitude in degrees"},
    {"HEADING", VesselKey::Heading, 1, -360, 360, "one angle from -360 to 360 degrees"},
    {"ALT", VesselKey::Alt, 1, -1e7, 1e7, "one finite altitude in metres within 1e7"},
    {"AROT", VesselKey::Arot, 3, -1e4, 1e4, "three finite angles in degrees within 10000"},
    {"VROT", VesselKey::Vrot, 3, -1e6, 1e6, "three finite rates in degrees per second within 1e6"},
    {"ATTACHED", VesselKey::Attached, 0, 0, 0, ""},
    {"RCSMODE", VesselKey::RcsMode, 1, 0, 2, "a mode 0, 1 or 2"},
    {"PRPLEVEL", VesselKey::PrpLevel, 0, 0, 1, ""},
    {"THLEVEL", VesselKey::ThLevel, 0, 0, 1, ""},
    {"DOCKINFO", VesselKey::DockInfo, 0, 0, 0, ""},
    {"NAVFREQ", VesselKey::NavFreq, 0, 0, 0, ""},
    {"ELEMENTS", VesselKey::Elements, 7, -1e15, 1e15, "seven finite numbers (a e i theta omegab L epoch)"},
};

// As equalsNoCase, without making a string of the name for every rule asked.
bool namedNoCase(const std::string &word, std::string_view name) {
    if (word.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

const KeyRule *ruleOf(const std::string &word) {
    for (const KeyRule &r : RULES)
        if (namedNoCase(word, r.name)) return &r;
    return nullptr;
}

bool refuse(std::string *error, const std::string &text) {
    if (error != nullptr) *error = text;
    return false;
}

// "index:level" pairs, each index once, 0 to 9999, each level from 0 to 1.
bool readLevels(const KeyRule &rule, const std::vector<std::string> &words, VesselLine *out, std::string *error) {
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string &w = words[i];
        const size_t colon = w.find(':');
        const auto index = colon == std::string::npos ? std::nullopt : parseInteger(w.substr(0, colon));
        const auto level = colon == std::string::npos ? std::nullopt : parseNumber(w.substr(colon + 1));
        if (!index || *index < 0 || *index > 9999 || !level || *level < 0 || *level > 1)
            return refuse(error, std::string(rule.name) + " entry \"" + excerpt(w) +
                                     "\" is not INDEX:LEVEL with an index from 0 to 9999 and a level from 0 to 1");
        for (const LevelEntry &e : out->levels)
            if (e.index == *index) return refuse(error, std::string(rule.name) + " names index " + std::to_string(*index) + " twice");
        out->levels.push_back({*index, *level, w});
    }
    return true;
}

}  // namespace

VesselKey vesselKeyOf(const std::string &line) {
    const std::vector<std::string> words = splitWords(line, 2);
    const KeyRule *rule = words.empty() ? nullptr : ruleOf(words[0]);
    return rule != nullptr ? rule->key : VesselKey::Other;
}

bool readVesselLine(const std::string &line, VesselLine *out, std::string *error) {
    VesselLine result;
    const std::vector<std::string> words = splitWords(line);
    const KeyRule *rule = words.empty() ? nullptr : ruleOf(words[0]);
    if (rule != nullptr) result.key = rule->key;
    if (rule == nullptr || rule->key == VesselKey::DockInfo || rule->key == VesselKey::Attached) {
        // Docking and attachment entries name vessels; they are read where the links are made.
    } else if (rule->key == VesselKey::NavFreq) {
        // The receivers' channels are not modelled: kept as they stand.
        for (size_t i = 1; i < words.size(); ++i) result.frequencies += (i > 1 ? " " : "") + words[i];
    } else if (rule->key == VesselKey::Status) {
        if (words.size() > 1) result.status = words[1];
        if (words.size() > 2) result.body = words[2];
    } else if (rule->key == VesselKey::PrpLevel || rule->key == VesselKey::ThLevel) {
        std::string why;
        if (!readLevels(*rule, words, &result, &why)) {
            result = VesselLine{};
            result.notUnderstood = why;
        }
    } else {
        bool ok = words.size() == rule->count + 1;
        if (ok) result.numbers.reserve(rule->count);
        for (size_t i = 1; ok && i < words.size(); ++i) {
            const auto v = parseNumber(words[i]);
            ok = v && *v >= rule->low && *v <= rule->high;
            if (ok) result.numbers.push_back(*v);
        }
        if (ok && rule->key == VesselKey::Pos) ok = std::fabs(result.numbers[1]) <= 90;
        if (ok && rule->key == VesselKey::RcsMode) ok = result.numbers[0] == std::floor(result.numbers[0]);
        // Semi-major axis not zero, eccentricity not negative, the epoch a date the host takes.
        if (ok && rule->key == VesselKey::Elements)
            ok = result.numbers[0] != 0 && result.numbers[1] >= 0 && result.numbers[6] >= -1e6 && result.numbers[6] <= 1e7;
        if (!ok) return refuse(error, std::string(rule->name) + " needs " + rule->what + ", found \"" + excerpt(line) + "\"");
    }
    if (out != nullptr) *out = std::move(result);
    return true;
}

}  // namespace hostsim::files
