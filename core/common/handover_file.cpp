// Hand-over files through the item reader and writer, and the entry tables of the two files.
#include "core/common/handover_file.h"

#include <cmath>
#include <cstdio>

#include "core/common/item_file.h"

namespace core {

namespace {

const char *const crewAboardItems[crewSeatCount] = {
    "CMD_ABOARD_CAP", "PLT_ABOARD_CAP", "MS1_ABOARD_CAP", "MS2_ABOARD_CAP", "MS3_ABOARD_CAP", "MS4_ABOARD_CAP",
};

}  // namespace

void HandoverEntry::write(ItemFileWriter &file) const {
    switch (format_) {
    case HandoverFormat::Fixed4: {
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

void HandoverEntry::read(ItemFileReader &file) const {
    switch (format_) {
    case HandoverFormat::Fixed4: {
        std::optional<double> &v = *static_cast<std::optional<double> *>(value_);
        double x = 0.0;
        // The host's float reader may take "nan" or "inf": such a value is no mission time or charge.
        if (file.readFloat(key_, x) && std::isfinite(x))
            v = x;
        else
            v.reset();
        return;
    }
    case HandoverFormat::Int: {
        std::optional<int> &v = *static_cast<std::optional<int> *>(value_);
        int x = 0;
        if (file.readInt(key_, x))
            v = x;
        else
            v.reset();
        return;
    }
    case HandoverFormat::Bool: {
        std::optional<bool> &v = *static_cast<std::optional<bool> *>(value_);
        bool x = false;
        if (file.readBool(key_, x))
            v = x;
        else
            v.reset();
        return;
    }
    }
}

bool writeHandoverFile(const char *fileName, HandoverTable table) {
    ItemFileWriter file(fileName);
    if (!file.isOpen()) return false;
    for (const HandoverEntry &entry : table) entry.write(file);
    return true;
}

void readHandoverFile(const char *fileName, HandoverTable table) {
    ItemFileReader file(fileName);
    for (const HandoverEntry &entry : table) entry.read(file);
}

std::array<HandoverEntry, capsuleHandoverItemCount> capsuleHandoverEntries(CapsuleHandover &items) {
    static_assert(crewSeatCount == 6, "one aboard item per seat");
    std::optional<int> (&aboard)[crewSeatCount] = items.crewAboard;
    return {
        HandoverEntry::fixed4("O2TIME", items.missionElapsedTime),
        HandoverEntry::integer(crewAboardItems[0], aboard[0]),
        HandoverEntry::integer(crewAboardItems[1], aboard[1]),
        HandoverEntry::integer(crewAboardItems[2], aboard[2]),
        HandoverEntry::integer(crewAboardItems[3], aboard[3]),
        HandoverEntry::integer(crewAboardItems[4], aboard[4]),
        HandoverEntry::integer(crewAboardItems[5], aboard[5]),
    };
}

std::array<HandoverEntry, 1> capsuleClockEntries(CapsuleHandover &items) {
    return {capsuleHandoverEntries(items)[0]};
}

std::array<HandoverEntry, stageHandoverItemCount> stageHandoverEntries(StageHandover &items) {
    return {
        HandoverEntry::fixed4("O2TIME-ZUK7", items.missionElapsedTime),
        HandoverEntry::fixed4("BATTERYCHARGE", items.batteryCharge),
        HandoverEntry::fixed4("STAT", items.solarArrayAngle),
        HandoverEntry::integer("STONOFF", items.sunTrackOn),
        HandoverEntry::boolean("SOLAR_PANEL_STATUS", items.panelsDeployed),
    };
}

}  // namespace core
