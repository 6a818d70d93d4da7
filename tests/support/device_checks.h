// Checks shared by the module tests of every vessel with animated devices and cockpit sounds: the wave
// slots played since a mark, and which devices of a vessel's device table changed status.
#pragma once

#include <cstddef>
#include <set>
#include <vector>

#include "control/host.h"

namespace kestrin_test {

inline std::size_t soundMarkOf(const hostsim::Host &host, OBJHANDLE h) {
    const hostsim::sound::VesselSounds *s = host.sounds(h);
    return s != nullptr ? s->events.size() : 0;
}

// Wave slots played since the mark, in order.
inline std::vector<int> slotsPlayedSince(const hostsim::Host &host, OBJHANDLE h, std::size_t mark) {
    std::vector<int> slots;
    const hostsim::sound::VesselSounds *s = host.sounds(h);
    if (s == nullptr) return slots;
    for (std::size_t i = mark; i < s->events.size(); ++i)
        if (s->events[i].kind == "play") slots.push_back(s->events[i].slot);
    return slots;
}

// Every device's status, in the order of the device table.
template <class Devices, class Table>
std::vector<int> deviceStatuses(const Devices &devices, const Table &table) {
    std::vector<int> out;
    for (const auto &spec : table) out.push_back((devices.*spec.device).status);
    return out;
}

// The table positions whose status differs between two snapshots.
inline std::set<std::size_t> changedPositions(const std::vector<int> &before, const std::vector<int> &now) {
    std::set<std::size_t> changed;
    for (std::size_t i = 0; i < now.size() && i < before.size(); ++i)
        if (now[i] != before[i]) changed.insert(i);
    return changed;
}

// The table positions of the listed devices.
template <class Table, class Device>
std::set<std::size_t> tablePositions(const Table &table, const std::vector<Device> &list) {
    std::set<std::size_t> out;
    for (Device d : list)
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].device == d) out.insert(i);
    return out;
}

}  // namespace kestrin_test
