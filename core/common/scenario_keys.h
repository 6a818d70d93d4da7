// The scenario key mechanism that every build shares. An entry binds a scenario key to a variable and its
// format; a build's table of entries, in the order the lines are saved, drives both the writing of a
// vessel's lines and their reading, so the two cannot drift apart. No host calls here: lines are written
// through a sink that the vessel connects to the host.
//
// Reading rule: a key matches a line whose first characters, as many as the key has, equal the key in any
// letter case; the value is parsed from the character right behind the key, leading blanks skipped; a value
// that does not parse, or lies outside the entry's bounds, leaves the variable unchanged; every key is tried on
// every line, so a key that is the start of a longer one ("KR", "KRVC") also matches the longer key's line and
// stores nothing there.
#pragma once

#include <cstddef>
#include <vector>

#include "core/common/crew_seat.h"
#include "core/common/switch_device.h"
#include "core/common/table_view.h"
#include "core/common/value_bounds.h"

namespace core {

// Text values hold one blank-delimited word and its terminating zero, as much of it as their buffer takes:
// at most 127 characters in a buffer of this common size.
constexpr std::size_t scenarioTextSize = 128;

enum class ScenarioFormat {
    Int,     // "%d", written through the host's integer entry
    Double,  // "%0.4f"
    Text,    // "%s", one word
    Device,  // "%d %0.4f": status and position; written only while the device is not closed
};

class ScenarioEntry {
public:
    static ScenarioEntry integer(const char *key, int &value) { return {key, ScenarioFormat::Int, &value, &value}; }
    static ScenarioEntry real(const char *key, double &value) { return {key, ScenarioFormat::Double, &value, &value}; }
    // Saved from one variable and read back into another: a value written as the vessel shows it now and
    // read as the one it starts from.
    static ScenarioEntry integer(const char *key, int &readInto, const int &writeFrom) {
        return {key, ScenarioFormat::Int, &readInto, &writeFrom};
    }
    static ScenarioEntry real(const char *key, double &readInto, const double &writeFrom) {
        return {key, ScenarioFormat::Double, &readInto, &writeFrom};
    }
    // A time in seconds, read only within clockBounds.
    static ScenarioEntry clock(const char *key, double &value) { return clock(key, value, value); }
    static ScenarioEntry clock(const char *key, double &readInto, const double &writeFrom) {
        return real(key, readInto, writeFrom).within(clockBounds);
    }
    // 0 or 1.
    static ScenarioEntry flag(const char *key, int &value) { return integer(key, value).within(flagBounds); }
    template <std::size_t N>
    static ScenarioEntry text(const char *key, char (&value)[N]) {
        static_assert(N > 1, "a word and its terminating zero");
        return {key, ScenarioFormat::Text, value, value, N};
    }
    static ScenarioEntry device(const char *key, SwitchAnimation &value) {
        return {key, ScenarioFormat::Device, &value, &value};
    }
    // Read from a scenario, never written.
    static ScenarioEntry readOnlyDevice(const char *key, SwitchAnimation &value) {
        return {key, ScenarioFormat::Device, &value, nullptr};
    }

    // The same entry reading only values from low to high (Int and Double).
    ScenarioEntry within(double low, double high) const { return within(ValueBounds{low, high}); }
    ScenarioEntry within(ValueBounds bounds) const {
        ScenarioEntry bounded = *this;
        bounded.bounds_ = bounds;
        return bounded;
    }

    const char *key() const { return key_; }
    ScenarioFormat format() const { return format_; }
    bool written() const { return source_ != nullptr; }

    // Parses the value behind the key (the line is known to match) into the variable; false when nothing
    // was stored.
    bool read(const char *value) const;
    // The value as the line shows it behind the key (Double, Text and Device; Int goes out as a number).
    // False when the entry writes nothing now: read only, or a closed device.
    bool formatValue(char *out, std::size_t size) const;
    int intValue() const { return *static_cast<const int *>(source_); }

private:
    ScenarioEntry(const char *key, ScenarioFormat format, void *target, const void *source, std::size_t textSize = 0)
        : key_(key), format_(format), target_(target), source_(source), textSize_(textSize) {}

    const char *key_;
    ScenarioFormat format_;
    void *target_;        // int, double, char[textSize_] or SwitchAnimation, by format
    const void *source_;  // the same type; null: never written
    std::size_t textSize_;  // Text: the buffer's size, its terminating zero included
    ValueBounds bounds_{-1.0e308, 1.0e308};  // the values read (Int and Double)
};

using ScenarioTable = TableView<ScenarioEntry>;

// Where the entries' lines go: the host's integer and text scenario entries.
class ScenarioSink {
public:
    virtual void writeInt(const char *key, int value) = 0;
    virtual void writeString(const char *key, const char *text) = 0;

protected:
    ~ScenarioSink() = default;
};

// The key matches the start of the line over its whole length, in any letter case.
bool scenarioKeyMatches(const char *line, const char *key);

// Writes the table's entries in its order; read-only entries and closed devices are skipped.
void writeScenarioEntries(ScenarioTable table, ScenarioSink &sink);

// The host's navigation modes 1 to 6 (kill rotation to orbit antinormal), saved as "KR" to "ONM": written
// as the host has them at the save, read as the modes to switch on after the load. Fresh for each save or
// load, so no vessel switches on the modes of a vessel loaded before it.
constexpr int savedNavmodeCount = 6;
struct NavmodeScratch {
    int navmodeStates[savedNavmodeCount] = {};  // written: the host's modes as they are now
    int savedNavmodes[savedNavmodeCount] = {};  // read: the modes to switch on after the load
};
void appendNavmodeEntries(std::vector<ScenarioEntry> &entries, NavmodeScratch &scratch);

// The crew flags by seat, "COM_ABOARD" to "MS4_ABOARD": 1 = the member is aboard, 0 = not.
void appendCrewAboardEntries(std::vector<ScenarioEntry> &entries, int (&crewAboard)[crewSeatCount]);

// Tries every key of the table on the line and stores what parses. True when the line belongs to the vessel
// and is not handed on: a key stored a value from it, or its whole first word is one of the keys (a malformed
// value of the vessel's own key is not kept beside the vessel's line). Any other line, one of another add-on
// that merely starts with a key ("KRAKEN", "COMMS_ADDON"), is handed on.
bool readScenarioLine(ScenarioTable table, const char *line);

}  // namespace core
