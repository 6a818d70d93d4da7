// A vessel's host lines in a scenario, between its records and the lines as files/ reads and writes them.
#include "world/vessel_scenario.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/text.h"
#include "world/earth.h"
#include "world/flight.h"

namespace hostsim {

namespace {

// The scenario's line when the module hands on the host's line (its buffer, of the same text); else null.
const files::ScenarioLine *ownLine(const PendingState &s, const char *given, const std::string &text) {
    const OpenFile *f = s.source;
    if (f != nullptr && f->scenarioLines != nullptr && f->nextLine > 0 && f->nextLine <= f->scenarioLines->size() &&
        given == f->lineBuffer.data() && f->lineBuffer == text)
        return &(*f->scenarioLines)[f->nextLine - 1];
    return nullptr;
}

// "i:j,Parent" for the parent the vessel hangs from: its point i (to parent) on the parent's point j (to child).
std::string liveAttachEntry(World &w, const Vessel &v) {
    size_t i = 0;
    for (const Attachment &point : v.attachments) {
        if (!point.toParent) continue;
        const Vessel *parent = point.partner != 0 ? w.vesselById(point.partner) : nullptr;
        size_t j = 0;
        for (const Attachment &p : parent != nullptr ? parent->attachments : v.attachments) {
            if (parent == nullptr) break;
            if (p.toParent) continue;
            if (p.id == point.partnerAttachment) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%zu:%zu,", i, j);
                return buf + parent->name;
            }
            ++j;
        }
        ++i;
    }
    return {};
}

// The numbers as a scenario line of three decimals gives them back.
VECTOR3 asWritten(const VECTOR3 &a) {
    char buf[64];
    VECTOR3 out;
    for (int i = 0; i < 3; ++i) {
        std::snprintf(buf, sizeof buf, "%.3f", a.data[i]);
        out.data[i] = std::strtod(buf, nullptr);
    }
    return out;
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
        if (s.heading >= 360 - 0.005) s.heading = 0;  // written with two decimals: never "360.00"
        // Its height and its attitude against the horizon (east, up, north), as the real host writes them.
        s.altitude = r - EARTH_RADIUS;
        const MATRIX3 toHorizon = horizonAt(earth, v.pos);
        s.arot = anglesFromRotation(mul(toHorizon, v.rot)) * DEG;
        // Standing on the ground its attitude follows from the heading: the one the heading as written gives,
        // so that a scenario loaded and saved again reads the same.
        char written[32];
        std::snprintf(written, sizeof written, "%.2f", s.heading);
        const double hdg = std::strtod(written, nullptr) * RAD;
        const MATRIX3 standing = standingRotation(groundStance(v), up, north * std::cos(hdg) + east * std::sin(hdg));
        s.arot = anglesFromRotation(mul(toHorizon, standing)) * DEG;
        // Half a turn either way is one attitude: written one way, whichever way the rounding fell.
        for (double *a : {&s.arot.x, &s.arot.y, &s.arot.z})
            if (*a < -180 + 0.0005) *a += 360;
    } else {
        s.rpos = v.pos;
        s.rvel = v.vel;
        s.arot = anglesFromRotation(v.rot) * DEG;
        s.vrot = v.angVel * DEG;
        // Carried in flight: placed on its carrier's state as that is written (three decimals), as the load of
        // this save will place it, so a save loaded and saved again reads the same.
        if (const Vessel *c = v.carrier != 0 ? w.vesselById(v.carrier) : nullptr; c != nullptr && !c->landed) {
            const MATRIX3 rot = rotationFromAngles(asWritten(anglesFromRotation(c->rot) * DEG) * RAD);
            s.rpos = asWritten(c->pos) + mul(rot, v.carryOffset);
            s.arot = anglesFromRotation(mul(rot, v.carryRot)) * DEG;
        }
    }
    s.rcsMode = v.rcsMode;
    s.navFrequencies = v.navFrequencies;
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
    // The parent it hangs from now, else the entry it was read with and could not be attached by, while the
    // parent that entry found at load is still there.
    s.attachEntry = liveAttachEntry(w, v);
    if (s.attachEntry.empty() && v.keptAttachment &&
        (v.keptAttachmentParent == 0 || w.vesselById(v.keptAttachmentParent) != nullptr))
        s.attachEntry = v.keptAttachment->text;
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
    // Trimmed of blanks (space, tab, CR, LF) as files::trim does, made once.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t b = 0, e = strnlen(line, 4095);
    while (b < e && blank(line[b])) ++b;
    while (e > b && blank(line[e - 1])) --e;
    std::string text(line + b, e - b);
    if (text.empty()) return;
    // The host's own line stands as it stood in the file; unchanged, the scenario reader read it already. A
    // module's own text is read here and indented like the host's lines.
    const files::ScenarioLine *own = ownLine(s, line, text);
    const bool readBefore = own != nullptr && own->text == text;
    files::VesselLine readHere;
    std::string error;
    // The scenario reader refused the file's bad lines already: a bad one here is a module's own text, kept.
    if (!readBefore && !files::readVesselLine(text, &readHere, &error)) readHere.key = files::VesselKey::Other;
    const files::VesselLine *read = readBefore ? &own->read : &readHere;
    if (!read->notUnderstood.empty())
        w.event("ignored", v.name + ": " + read->notUnderstood + "; the line is kept as read");
    if (read->key == files::VesselKey::Attached) {
        files::AttachEntry entry;
        if (files::readAttachEntry(text, &entry)) {
            v.scenarioAttachment = entry;
        } else {
            w.event("ignored", v.name + ": " + text.substr(0, 300) + " (not ATTACHED i:j,PARENT)");
            if (read != &readHere) readHere = *read;
            readHere.key = files::VesselKey::Other;
            read = &readHere;
        }
    }
    const files::VesselLine &vl = *read;
    v.scenarioLayout.push_back({vl.key, own != nullptr ? own->raw : "  " + text});
    files::applyVesselLine(vl, &s, &record);
    if (vl.key == files::VesselKey::DockInfo) {
        std::vector<std::string> refused;
        files::readDockEntries(text, &v.scenarioDocks, &refused);
        for (const std::string &entry : refused) w.event("ignored", v.name + ": DOCKINFO entry " + entry.substr(0, 300));
    } else if (vl.key == files::VesselKey::Other) {
        // Known to the host but not modelled here (AFCMODE, NAVFREQ, XPDR, ...) or unknown: kept as is.
        v.keptLines.push_back(std::move(text));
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
