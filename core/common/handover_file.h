// Hand-over files: the item files a vessel writes just before it asks the host to create the next one,
// whose constructor reads them. Each file has one entry table (its items' keys and formats, in the order
// written) that its writer and its readers go through, as the scenario keys do, so the two cannot drift
// apart. Values are optional: a missing, malformed or non-finite item, or one outside the bounds the scenario
// keys hold the same value to, is absent on reading; an absent or non-finite value is not written.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/common/crew_seat.h"
#include "core/common/table_view.h"
#include "core/common/value_bounds.h"

namespace core {

class ItemFileReader;
class ItemFileWriter;

enum class HandoverFormat {
    Fixed4,  // written as the text "%0.4f", read as a floating-point item
    Int,     // the host's integer item
    Bool,    // the host's TRUE / FALSE item
};

class HandoverEntry {
public:
    static HandoverEntry fixed4(const char *key, std::optional<double> &value, ValueBounds bounds) {
        return {key, HandoverFormat::Fixed4, &value, bounds};
    }
    static HandoverEntry integer(const char *key, std::optional<int> &value, ValueBounds bounds) {
        return {key, HandoverFormat::Int, &value, bounds};
    }
    static HandoverEntry boolean(const char *key, std::optional<bool> &value) {
        return {key, HandoverFormat::Bool, &value, flagBounds};
    }

    const char *key() const { return key_; }
    HandoverFormat format() const { return format_; }

    // Writes the item when the value is there and finite.
    void write(ItemFileWriter &file) const;
    // The item's value, or absent when it is missing, malformed, not finite or out of bounds. False when the
    // file has the item but its value was refused (not finite or out of bounds).
    bool read(ItemFileReader &file) const;

private:
    HandoverEntry(const char *key, HandoverFormat format, void *value, ValueBounds bounds)
        : key_(key), format_(format), value_(value), bounds_(bounds) {}

    const char *key_;
    HandoverFormat format_;
    void *value_;  // std::optional of double, int or bool, by format
    ValueBounds bounds_;
};

using HandoverTable = TableView<HandoverEntry>;

// Writes the entries that hold a finite value, in the table's order, replacing any older file of the name,
// and closes the file. False when it could not be opened (nothing is written then).
bool writeHandoverFile(const char *fileName, HandoverTable table);

// Reads every entry of the table from the file and closes it; an entry whose item is missing, malformed,
// not finite or out of bounds becomes absent. A missing file leaves every entry absent. False when the file
// had an item whose value was refused, which the reading vessel reports.
[[nodiscard]] bool readHandoverFile(const char *fileName, HandoverTable table);

template <std::size_t N>
bool writeHandoverFile(const char *fileName, const std::array<HandoverEntry, N> &entries) {
    return writeHandoverFile(fileName, HandoverTable(entries.data(), N));
}
template <std::size_t N>
[[nodiscard]] bool readHandoverFile(const char *fileName, const std::array<HandoverEntry, N> &entries) {
    return readHandoverFile(fileName, HandoverTable(entries.data(), N));
}

// The capsule's file, written by a spacecraft at capsule separation: the mission time ("O2TIME") and the
// crew aboard by seat ("CMD_ABOARD_CAP" to "MS4_ABOARD_CAP").
struct CapsuleHandover {
    std::optional<double> missionElapsedTime;
    std::optional<int> crewAboard[crewSeatCount];
};
constexpr std::size_t capsuleHandoverItemCount = 1 + crewSeatCount;
std::array<HandoverEntry, capsuleHandoverItemCount> capsuleHandoverEntries(CapsuleHandover &items);
// The mission time alone: what the re-entry vehicle takes from a capsule's file.
std::array<HandoverEntry, 1> capsuleClockEntries(CapsuleHandover &items);

// The upper stage's file, written at the spacecraft's release and read by the long-range spacecraft.
struct StageHandover {
    std::optional<double> missionElapsedTime;  // "O2TIME-ZUK7": the spacecraft's mission-clock base
    std::optional<double> batteryCharge;       // "BATTERYCHARGE": the spacecraft battery, %
    std::optional<double> solarArrayAngle;     // "STAT": the array drive, 0 to 1
    std::optional<int> sunTrackOn;             // "STONOFF"
    std::optional<bool> panelsDeployed;        // "SOLAR_PANEL_STATUS": the panels and the antenna out
};
constexpr std::size_t stageHandoverItemCount = 5;
std::array<HandoverEntry, stageHandoverItemCount> stageHandoverEntries(StageHandover &items);

}  // namespace core
