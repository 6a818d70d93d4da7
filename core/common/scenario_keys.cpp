// Matching, parsing and formatting of scenario entries.
#include "core/common/scenario_keys.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace core {

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A decimal integer as "%d" reads it (leading blanks, a sign, digits); none when no digit follows or the
// number does not fit an int. end is left behind the number.
bool parseInt(const char *text, int &value, const char *&end) {
    char *stop = nullptr;
    errno = 0;
    const long v = std::strtol(text, &stop, 10);
    if (stop == text || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    end = stop;
    return true;
}

// A number as "%lf" reads it; a value that is not finite counts as none, so no variable is ever set to
// infinity or NaN from a file.
bool parseDouble(const char *text, double &value) {
    char *stop = nullptr;
    const double v = std::strtod(text, &stop);
    if (stop == text || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// One blank-delimited word, as "%127s" reads it into a buffer of 128: at most size - 1 characters; the rest
// of a longer word is dropped.
bool parseWord(const char *text, char *out, std::size_t size) {
    while (isBlank(*text)) ++text;
    std::size_t n = 0;
    while (n + 1 < size && text[n] != '\0' && !isBlank(text[n])) ++n;
    if (n == 0) return false;
    std::memcpy(out, text, n);
    out[n] = '\0';
    return true;
}

// Status and position as "%d%lf" read them. A status that no device has is refused like one that does not
// parse; a position outside the travel is brought to its nearer end; a missing position leaves it as is.
bool parseDevice(const char *text, SwitchAnimation &device) {
    int status = 0;
    const char *rest = text;
    if (!parseInt(text, status, rest) || status < SWITCH_CLOSED || status > SWITCH_OPENING) return false;
    device.status = status;
    double position = 0.0;
    if (parseDouble(rest, position)) device.position = position < 0.0 ? 0.0 : (position > 1.0 ? 1.0 : position);
    return true;
}

}  // namespace

bool scenarioKeyMatches(const char *line, const char *key) {
    if (line == nullptr || key == nullptr || key[0] == '\0') return false;
    for (std::size_t i = 0; key[i] != '\0'; ++i) {
        // The line's terminating zero never equals a key character, so a short line ends the compare.
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(key[i])))
            return false;
    }
    return true;
}

bool ScenarioEntry::read(const char *value) const {
    switch (format_) {
        case ScenarioFormat::Int: {
            const char *end = value;
            int v = 0;
            if (!parseInt(value, v, end) || !bounds_.holds(v)) return false;
            *static_cast<int *>(target_) = v;
            return true;
        }
        case ScenarioFormat::Double: {
            double v = 0.0;
            if (!parseDouble(value, v) || !bounds_.holds(v)) return false;
            *static_cast<double *>(target_) = v;
            return true;
        }
        case ScenarioFormat::Text:
            return parseWord(value, static_cast<char *>(target_), textSize_);
        case ScenarioFormat::Device:
            return parseDevice(value, *static_cast<SwitchAnimation *>(target_));
    }
    return false;
}

bool ScenarioEntry::formatValue(char *out, std::size_t size) const {
    if (source_ == nullptr || out == nullptr || size == 0) return false;
    switch (format_) {
        case ScenarioFormat::Int:
            std::snprintf(out, size, "%d", *static_cast<const int *>(source_));
            return true;
        case ScenarioFormat::Double:
            std::snprintf(out, size, "%0.4f", *static_cast<const double *>(source_));
            return true;
        case ScenarioFormat::Text:
            std::snprintf(out, size, "%.*s", static_cast<int>(textSize_ - 1),
                          static_cast<const char *>(source_));
            return true;
        case ScenarioFormat::Device: {
            const SwitchAnimation &device = *static_cast<const SwitchAnimation *>(source_);
            if (device.status == SWITCH_CLOSED) return false;
            std::snprintf(out, size, "%d %0.4f", device.status, device.position);
            return true;
        }
    }
    return false;
}

void writeScenarioEntries(ScenarioTable table, ScenarioSink &sink) {
    // Wide enough for any double in "%0.4f" and for the longest word a vessel keeps (255 characters).
    char value[400];
    for (const ScenarioEntry &entry : table) {
        if (!entry.written()) continue;
        if (entry.format() == ScenarioFormat::Int) {
            sink.writeInt(entry.key(), entry.intValue());
        } else if (entry.formatValue(value, sizeof value)) {
            sink.writeString(entry.key(), value);
        }
    }
}

void appendNavmodeEntries(std::vector<ScenarioEntry> &entries, NavmodeScratch &scratch) {
    static const char *const keys[savedNavmodeCount] = {"KR", "HL", "PG", "RG", "ONP", "ONM"};
    for (int mode = 0; mode < savedNavmodeCount; ++mode)
        entries.push_back(ScenarioEntry::integer(keys[mode], scratch.savedNavmodes[mode], scratch.navmodeStates[mode]));
}

void appendCrewAboardEntries(std::vector<ScenarioEntry> &entries, int (&crewAboard)[crewSeatCount]) {
    static const char *const keys[crewSeatCount] = {"COM_ABOARD", "PIL_ABOARD", "MS1_ABOARD",
                                                    "MS2_ABOARD", "MS3_ABOARD", "MS4_ABOARD"};
    for (int seat = 0; seat < crewSeatCount; ++seat)
        entries.push_back(ScenarioEntry::flag(keys[seat], crewAboard[seat]));
}

bool readScenarioLine(ScenarioTable table, const char *line) {
    if (line == nullptr) return false;
    bool owned = false;
    for (const ScenarioEntry &entry : table) {
        if (!scenarioKeyMatches(line, entry.key())) continue;
        const char *rest = line + std::strlen(entry.key());
        if (entry.read(rest) || *rest == '\0' || isBlank(*rest)) owned = true;
    }
    return owned;
}

}  // namespace core
