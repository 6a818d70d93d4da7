/*
 * Removes or replaces parts of a vessel so that no list, cached pointer or handle-table entry
 * still refers to what went. Each function edits the vessel's own vectors and maps, and those
 * whose parts have handles also drop them through the World. Deleting a group can go on to delete
 * its thrusters one by one.
 */
#include "world/vessel_ops.h"

#include <algorithm>
#include <vector>

namespace hostsim {

namespace {

template <class T, class Pred>
void eraseIf(std::vector<T> &items, Pred pred) {
    items.erase(std::remove_if(items.begin(), items.end(), pred), items.end());
}

}  // namespace

void deleteThruster(World &w, Vessel &v, uint64_t id) {
    eraseIf(v.thrusters, [id](const Thruster &t) { return t.id == id; });
    // A group left with no members stays in the map; only deleteThrusterGroup removes it.
    for (auto &g : v.groups) g.second.erase(std::remove(g.second.begin(), g.second.end(), id), g.second.end());
    eraseIf(v.exhausts, [id](const Exhaust &e) { return e.thruster == id; });
    eraseIf(v.streams, [id](const ParticleStream &s) { return s.thruster == id; });
    w.dropHandle(id);
}

uint64_t setThrusterGroup(World &w, Vessel &v, int type, std::vector<uint64_t> members) {
    if (auto it = v.groupIds.find(type); it != v.groupIds.end()) w.dropHandle(it->second);
    std::vector<uint64_t> &group = v.groups[type];
    group = std::move(members);
    // groupsFound points at the vector held in v.groups, not at a copy; types outside its range
    // have no entry to update.
    if (type >= 0 && static_cast<size_t>(type) < v.groupsFound.size())
        v.groupsFound[static_cast<size_t>(type)].members = &group;
    const uint64_t id = w.newHandle(HandleKind::Group, v.id);
    v.groupIds[type] = id;
    return id;
}

bool deleteThrusterGroup(World &w, Vessel &v, int type, bool withThrusters) {
    auto it = v.groups.find(type);
    if (it == v.groups.end()) return false;
    // Copied because the erase below destroys the vector, and deleteThruster itself edits the
    // groups.
    const std::vector<uint64_t> members = it->second;
    if (type >= 0 && static_cast<size_t>(type) < v.groupsFound.size())
        v.groupsFound[static_cast<size_t>(type)].members = nullptr;
    v.groups.erase(it);
    w.dropHandle(v.groupIds[type]);
    v.groupIds.erase(type);
    if (withThrusters)
        for (uint64_t id : members) deleteThruster(w, v, id);
    return true;
}

void deletePropellant(World &w, Vessel &v, uint64_t id) {
    eraseIf(v.propellants, [id](const Propellant &p) { return p.id == id; });
    // Thruster records outlive their tank, and 0 marks one without a tank.
    for (auto &t : v.thrusters)
        if (t.propellant == id) t.propellant = 0;
    w.dropHandle(id);
}

bool undock(World &w, Vessel &v, UINT port, uint64_t exclude) {
    bool any = false;
    for (UINT i = 0; i < v.docks.size(); ++i) {
        auto &d = v.docks[i];
        if ((port != ALLDOCKS && i != port) || d.mate == 0 || d.mate == exclude) continue;
        if (Vessel *m = w.vesselById(d.mate)) {
            for (auto &md : m->docks)
                if (md.mate == v.id) md.mate = 0;
            // Either vessel may be the carried one; a carrier left set would keep frame() calling
            // followCarrier for it.
            if (m->carrier == v.id) m->carrier = 0;
            if (v.carrier == m->id) v.carrier = 0;
            w.event("undocked", m->name + " from " + v.name);
        }
        d.mate = 0;
        any = true;
    }
    return any;
}

void clearControlSurfaces(World &w, Vessel &v) {
    // The ids are stored in the records, so the handles go before the list is cleared.
    for (const auto &c : v.controlSurfaces) w.dropHandle(c.id);
    v.controlSurfaces.clear();
}

}  // namespace hostsim
