// A vessel's host lines in a scenario, between its records and the lines as files/ reads and writes them.
#include "world/vessel_scenario.h"

#include <cmath>
#include <cstring>

#include "files/text.h"
#include "world/earth.h"
#include "world/flight.h"

namespace hostsim {

namespace {

// The line as it stood in the file when the module hands on the host's own line unchanged; else the text it
// gave, indented like the host's lines.
std::string rawLine(const PendingState &s, const char *given, const std::string &text) {
    const OpenFile *f = s.source;
    if (f != nullptr && f->nextLine > 0 && given == f->lineBuffer.data() && f->lineBuffer == text)
        return f->scenarioRawLines[f->nextLine - 1];
    return "  " + text;
}

// The state the host writes for a vessel it flies.
files::FlownState flownState(World &w, const Vessel &v) {
    files::FlownState s;
    s.landed = v.landed;
    if (v.landed) {
        // Its place and heading on the turning Earth.
        const EarthFrame &earth = earthFrameOf(w);
        const Equatorial place = globalToEquatorial(earth, v.pos);
        s.lat = place.lat * DEG;
        s.lng = place.lng * DEG;
        const double r = length(v.pos);
        const VECTOR3 up = r > 0 ? v.pos / r : _V(0, 0, 1);
        // The heading is where the nose its touchdown points name lies across the ground.
        VECTOR3 fwd = mul(v.rot, groundStance(v).ahead);
        if (std::fabs(dotp(fwd, up)) > 0.999) fwd = mul(v.rot, _V(0, 1, 0));
        const VECTOR3 north = northAt(earth, v.pos), east = eastAt(earth, v.pos);
        s.heading = std::atan2(dotp(fwd, east), dotp(fwd, north)) * DEG;
        if (s.heading < 0) s.heading += 360;
    } else {
        s.rpos = v.pos;
        s.rvel = v.vel;
        s.arot = anglesFromRotation(v.rot) * DEG;
        s.vrot = v.angVel * DEG;
    }
    s.rcsMode = v.rcsMode;
    for (const auto &p : v.propellants) s.prpLevels.push_back(p.maxMass > 0 ? p.mass / p.maxMass : 0.0);
    for (const auto &t : v.thrusters) s.thLevels.push_back(t.level);
    s.keptPrpLevels = v.pendingPrpLevels;
    s.keptThLevels = v.pendingThLevels;
    char buf[64];
    for (size_t i = 0; i < v.docks.size(); ++i) {
        const Vessel *m = v.docks[i].mate != 0 ? w.vesselById(v.docks[i].mate) : nullptr;
        if (m == nullptr) continue;
        for (size_t j = 0; j < m->docks.size(); ++j) {
            if (m->docks[j].mate != v.id) continue;
            std::snprintf(buf, sizeof buf, " %zu:%zu,", i, j);
            s.dockEntries += buf + m->name;
            break;
        }
    }
    // Kept entries after the live links; one whose port is now docked to the vessel it names is a live link.
    for (const files::DockEntry &kept : v.keptDocks) {
        const uint64_t mate = kept.port < v.docks.size() ? v.docks[kept.port].mate : 0;
        const Vessel *named = w.vesselByName(kept.mate);
        if (mate == 0 || named == nullptr || named->id != mate) s.dockEntries += " " + kept.text;
    }
    return s;
}

}  // namespace

void readScenarioLine(World &w, Vessel &v, PendingState &s, VESSELSTATUS2 &record, const char *line) {
    const std::string text = files::trim(std::string(line, strnlen(line, 4095)));
    if (text.empty()) return;
    files::VesselLine vl;
    std::string error;
    // The scenario reader refused the file's bad lines already: a bad one here is a module's own text, kept.
    if (!files::readVesselLine(text, &vl, &error)) vl.key = files::VesselKey::Other;
    if (!vl.notUnderstood.empty()) w.event("ignored", v.name + ": " + vl.notUnderstood + "; the line is kept as read");
    v.scenarioLayout.push_back({vl.key, rawLine(s, line, text)});
    files::applyVesselLine(vl, &s, &record);
    if (vl.key == files::VesselKey::DockInfo) {
        std::vector<std::string> refused;
        files::readDockEntries(text, &v.scenarioDocks, &refused);
        for (const std::string &entry : refused) w.event("ignored", v.name + ": DOCKINFO entry " + entry.substr(0, 300));
    } else if (vl.key == files::VesselKey::Other) {
        // Known to the host but not modelled here (AFCMODE, NAVFREQ, XPDR, ...) or unknown: kept as is.
        v.keptLines.push_back(text);
    }
}

void writeScenarioLines(World &w, const Vessel &v, std::string *out) {
    if (v.keptAsRead) {
        files::writeLinesAsRead(v.scenarioLayout, out);
        return;
    }
    // A class that has nothing to apply a line to (levels without tanks or thrusters, docking without ports)
    // keeps it as it stood.
    files::KeySet keptAsRead;
    keptAsRead.set(static_cast<size_t>(files::VesselKey::PrpLevel), v.propellants.empty());
    keptAsRead.set(static_cast<size_t>(files::VesselKey::ThLevel), v.thrusters.empty());
    keptAsRead.set(static_cast<size_t>(files::VesselKey::DockInfo), v.docks.empty());
    files::writeVesselLines(v.scenarioLayout, files::ownLines(flownState(w, v)), keptAsRead, out);
}

}  // namespace hostsim
