// Hand-over files through the item reader and writer, and the entry tables of the two files.
#include "core/common/handover_file.h"

#include <cmath>
#include <cstdio>

#include "core/common/item_file.h"

namespace core {

namespace {

// Moves optional values to and from item files by way of entry tables. The table builders bind
// each key to a field of the caller's struct by address, so that struct must outlive the table.
// writeHandoverFile and readHandoverFile open the file and let each entry handle its own item,
// casting the address back to the type its format stands for. The position of a key in this array
// is the index of its seat in crewAboard.
const char *const crewAboardItems[crewSeatCount] = {
    "CMD_ABOARD_CAP", "PLT_ABOARD_CAP", "MS1_ABOARD_CAP", "MS2_ABOARD_CAP", "MS3_ABOARD_CAP", "MS4_ABOARD_CAP",
};

}  // namespace

void HandoverEntry::write(ItemFileWriter &file) const {
    switch (format_) {
    case HandoverFormat::Fixed4: {
        // The cast holds because entries are built only through fixed4, integer and boolean, which
        // pair each format with its value type. A new format needs such a function and a case in
        // both switches.
        const std::optional<double> &v = *static_cast<std::optional<double> *>(value_);
        // A reader would take no number from "nan" or "inf"; the item is left out instead.
        if (!v || !std::isfinite(*v)) return;
        char text[64];
        std::snprintf(text, sizeof text, "%0.4f", *v);
        file.writeText(key_, text);
        return;
    }
    case HandoverFormat::Int:
        if (const std::optional<int> &v = *static_cast<std::optional<int> *>(value_)) file.writeInt(key_, *v);
        return;
    case HandoverFormat::Bool:
        if (const std::optional<bool> &v = *static_cast<std::optional<bool> *>(value_)) file.writeBool(key_, *v);
        return;
    }
}

bool HandoverEntry::read(ItemFileReader &file) const {
    switch (format_) {
    case HandoverFormat::Fixed4: {
        std::optional<double> &v = *static_cast<std::optional<double> *>(value_);
        // Cleared before the read, so that a missing or refused item leaves the value absent
        // instead of keeping an earlier one.
        v.reset();
        double x = 0.0;
        // A missing item counts as success; only a value that was found and then refused gives
        // false.
        if (!file.readFloat(key_, x)) return true;
        // The host's float reader may take "nan" or "inf"; holds() refuses them with the values out of bounds.
        if (!bounds_.holds(x)) return false;
        v = x;
        return true;
    }
    case HandoverFormat::Int: {
        std::optional<int> &v = *static_cast<std::optional<int> *>(value_);
        v.reset();
        int x = 0;
        if (!file.readInt(key_, x)) return true;
        if (!bounds_.holds(x)) return false;
        v = x;
        return true;
    }
    case HandoverFormat::Bool: {
        std::optional<bool> &v = *static_cast<std::optional<bool> *>(value_);
        v.reset();
        bool x = false;
        // Either truth value is acceptable, so this format has no bounds check and never reports a
        // refusal.
        if (file.readBool(key_, x)) v = x;
        return true;
    }
    }
    return true;
}

bool writeHandoverFile(const char *fileName, HandoverTable table) {
    ItemFileWriter file(fileName);
    if (!file.isOpen()) return false;
    for (const HandoverEntry &entry : table) entry.write(file);
    return true;
}

bool readHandoverFile(const char *fileName, HandoverTable table) {
    ItemFileReader file(fileName);
    bool taken = true;
    // The read stands before && so that it runs for every entry. With the operands swapped, one
    // refused item would stop the later reads and leave their old values in place.
    for (const HandoverEntry &entry : table) taken = entry.read(file) && taken;
    return taken;
}

std::array<HandoverEntry, capsuleHandoverItemCount> capsuleHandoverEntries(CapsuleHandover &items) {
    static_assert(crewSeatCount == 6, "one aboard item per seat");
    std::optional<int> (&aboard)[crewSeatCount] = items.crewAboard;
    return {
        HandoverEntry::fixed4("O2TIME", items.missionElapsedTime, clockBounds),
        HandoverEntry::integer(crewAboardItems[0], aboard[0], flagBounds),
        HandoverEntry::integer(crewAboardItems[1], aboard[1], flagBounds),
        HandoverEntry::integer(crewAboardItems[2], aboard[2], flagBounds),
        HandoverEntry::integer(crewAboardItems[3], aboard[3], flagBounds),
        HandoverEntry::integer(crewAboardItems[4], aboard[4], flagBounds),
        HandoverEntry::integer(crewAboardItems[5], aboard[5], flagBounds),
    };
}

std::array<HandoverEntry, 1> capsuleClockEntries(CapsuleHandover &items) {
    // Relies on the mission time being the first entry of the capsule table. Reading through this
    // table leaves crewAboard untouched.
    return {capsuleHandoverEntries(items)[0]};
}

std::array<HandoverEntry, stageHandoverItemCount> stageHandoverEntries(StageHandover &items) {
    return {
        HandoverEntry::fixed4("O2TIME-ZUK7", items.missionElapsedTime, clockBounds),
        HandoverEntry::fixed4("BATTERYCHARGE", items.batteryCharge, chargeBounds),
        HandoverEntry::fixed4("STAT", items.solarArrayAngle, travelBounds),
        HandoverEntry::integer("STONOFF", items.sunTrackOn, flagBounds),
        HandoverEntry::boolean("SOLAR_PANEL_STATUS", items.panelsDeployed),
    };
}

}  // namespace core
