// A vessel's host lines as a whole: read into its state, written back in their places.
#include "files/vessel_state.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "files/text.h"

namespace hostsim::files {

// Turns a vessel's scenario lines into state and state back into lines. On the way in, each parsed
// line goes through applyVesselLine into both a ReadState and the module's VESSELSTATUS2, while
// docking and attachment entries have readers of their own. On the way out, ownLines formats a
// FlownState and writeVesselLines merges the result into the layout as read. That merge walks both
// lists once and relies on ownLines giving its lines in VesselKey order. Attitude and rotation
// become radians when read, but ownLines prints them unconverted, so a FlownState must already
// hold degrees.
void readDockEntries(const std::string &line, std::vector<DockEntry> *links, std::vector<std::string> *refused) {
    std::istringstream entries(line);
    std::string entry;
    entries >> entry;  // the key
    while (entries >> entry) {
        unsigned port = 0, matePort = 0;
        int used = 0;
        DockEntry link;
        // sscanf returns 2 even when the comma is absent, but then never reaches %n, so used > 0
        // is what proves the comma. "0:1,Mate" gives used = 4 and the mate "Mate"; "0:1" leaves
        // used at 0.
        if (std::sscanf(entry.c_str(), "%3u:%3u,%n", &port, &matePort, &used) == 2 && used > 0 &&
            entry.size() - static_cast<size_t>(used) <= 255) {
            link.port = port;
            link.matePort = matePort;
            link.mate = entry.substr(static_cast<size_t>(used));
            link.text = entry;
        }
        // An empty mate stands for both failures: an entry that did not parse, and one like "0:1,"
        // with no name after the comma.
        if (link.mate.empty())
            refused->push_back(entry);
        else
            links->push_back(std::move(link));
    }
}

bool readAttachEntry(const std::string &line, AttachEntry *entry) {
    std::istringstream words(line);
    std::string key, text, more;
    words >> key >> text;
    unsigned childPoint = 0, parentPoint = 0;
    int used = 0;
    // A third word refuses the line, so a parent name cannot hold a blank. A missing entry leaves
    // text empty and sscanf does not return 2. On every refusal *entry stays untouched.
    if (words >> more || std::sscanf(text.c_str(), "%3u:%3u,%n", &childPoint, &parentPoint, &used) != 2 || used <= 0 ||
        text.size() == static_cast<size_t>(used) || text.size() - static_cast<size_t>(used) > 255)
        return false;
    *entry = AttachEntry{childPoint, parentPoint, text.substr(static_cast<size_t>(used)), text};
    return true;
}

// The numbers are indexed without a check, so the line must carry as many values as its key needs,
// as readVesselLine's result does. Fields whose line never comes keep what the caller put there.
void applyVesselLine(const VesselLine &line, ReadState *state, VESSELSTATUS2 *record) {
    ReadState &s = *state;
    VESSELSTATUS2 &vs = *record;
    const std::vector<double> &n = line.numbers;
    switch (line.key) {
    case VesselKey::Status:
        s.hasStatus = true;
        s.status = line.status;
        s.body = line.body;
        // Any status word other than "Landed", in any case, counts as in flight.
        s.landed = equalsNoCase(line.status, "Landed");
        vs.status = s.landed ? 1 : 0;
        break;
    case VesselKey::Rpos:
        s.hasRpos = true;
        s.rpos = vs.rpos = _V(n[0], n[1], n[2]);
        break;
    case VesselKey::Rvel:
        s.hasRvel = true;
        s.rvel = vs.rvel = _V(n[0], n[1], n[2]);
        break;
    case VesselKey::Arot:
        s.arot = vs.arot = _V(n[0], n[1], n[2]) * RAD;
        break;
    case VesselKey::Vrot:
        s.vrot = vs.vrot = _V(n[0], n[1], n[2]) * RAD;
        break;
    case VesselKey::Pos:
        s.hasPos = true;
        // The state keeps degrees as the file has them and only the record gets radians: a
        // longitude of 90 is stored as 90 and handed over as about 1.5708.
        s.lng = n[0];
        s.lat = n[1];
        vs.surf_lng = n[0] * RAD;
        vs.surf_lat = n[1] * RAD;
        break;
    case VesselKey::Heading:
        s.heading = n[0];
        vs.surf_hdg = n[0] * RAD;
        break;
    case VesselKey::RcsMode:
        s.rcsMode = static_cast<int>(n[0]);
        break;
    case VesselKey::PrpLevel:
    case VesselKey::ThLevel:
        // Should an index occur twice, the later entry replaces the earlier in both maps, so level
        // and text stay in step.
        for (const LevelEntry &e : line.levels) {
            (line.key == VesselKey::PrpLevel ? s.prpLevels : s.thLevels)[e.index] = e.level;
            (line.key == VesselKey::PrpLevel ? s.prpEntries : s.thEntries)[e.index] = e;
        }
        break;
    case VesselKey::Elements:
        s.hasElements = true;
        break;
    case VesselKey::NavFreq:
        s.navFrequencies = line.frequencies;
        break;
    case VesselKey::Alt:  // a landed vessel stands on its touchdown points: its height follows from them
    case VesselKey::DockInfo:
    case VesselKey::Attached:
    case VesselKey::Other:
        break;
    }
}

namespace {

// Three values with the given decimals, each led by a space; a value that rounds to zero is written without
// a sign.
std::string vectorText(const VECTOR3 &a, int decimals) {
    std::string out;
    char buf[64];
    for (double x : {a.x, a.y, a.z}) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        std::string text = buf;
        // With 3 decimals -0.0004 prints as "-0.000" and loses its sign; "-0.001" holds a digit
        // other than 0 and keeps it.
        if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
        out += " " + text;
    }
    return out;
}

// "PRPLEVEL" or "THLEVEL" with the vessel's own levels above zero and the entries it keeps for tanks or
// thrusters it does not have, in index order.
std::string levelsLine(const char *key, const std::vector<double> &own, const std::map<int, LevelEntry> &kept) {
    std::map<int, std::string> entries;
    char buf[64];
    for (size_t i = 0; i < own.size(); ++i) {
        if (own[i] <= 0) continue;
        std::snprintf(buf, sizeof buf, "%zu:%.6f", i, own[i]);
        entries[static_cast<int>(i)] = buf;
    }
    // emplace does not overwrite, so a vessel's own level wins over a kept entry of the same
    // index. Own levels {0.5, 0} with a kept "4:0.2" give " 0:0.500000 4:0.2".
    for (const auto &[index, entry] : kept) entries.emplace(index, entry.text);
    std::string line;
    for (const auto &[index, text] : entries) line += " " + text;
    return line.empty() ? line : key + line;
}

// The same words, the key in any case.
bool sameWords(const std::string &line, const std::string &raw) {
    const std::vector<std::string> a = splitWords(line), b = splitWords(raw);
    // Spacing is ignored, but values are compared as text: "1.0" and "1.000" differ. The emptiness
    // test must come before a[0] and a.begin() + 1.
    return a.size() == b.size() && !a.empty() && equalsNoCase(a[0], b[0]) && std::equal(a.begin() + 1, a.end(), b.begin() + 1);
}

void appendLine(std::string *out, const std::string &line) {
    *out += line;
    *out += '\n';
}

}  // namespace

// The lines must be pushed in the order of VesselKey, since writeVesselLines moves through them by
// comparing keys.
std::vector<OwnLine> ownLines(const FlownState &s) {
    std::vector<OwnLine> out;
    char buf[512];
    if (s.landed) {
        out.push_back({VesselKey::Status, "STATUS Landed Earth"});
        std::snprintf(buf, sizeof buf, "POS %.7f %.7f", s.lng, s.lat);
        out.push_back({VesselKey::Pos, buf});
        std::snprintf(buf, sizeof buf, "HEADING %.2f", s.heading);
        out.push_back({VesselKey::Heading, buf});
        std::snprintf(buf, sizeof buf, "ALT %.3f", s.altitude);
        std::string alt = buf;
        if (alt.find_first_not_of("ALT -0.") == std::string::npos) alt = "ALT 0.000";  // no "-0.000"
        out.push_back({VesselKey::Alt, alt});
        out.push_back({VesselKey::Arot, "AROT" + vectorText(s.arot, 3)});
    } else {
        out.push_back({VesselKey::Status, "STATUS Orbiting Earth"});
        std::snprintf(buf, sizeof buf, "RPOS %.3f %.3f %.3f", s.rpos.x, s.rpos.y, s.rpos.z);
        out.push_back({VesselKey::Rpos, buf});
        std::snprintf(buf, sizeof buf, "RVEL %.4f %.4f %.4f", s.rvel.x, s.rvel.y, s.rvel.z);
        out.push_back({VesselKey::Rvel, buf});
        out.push_back({VesselKey::Arot, "AROT" + vectorText(s.arot, 3)});
        // As the real host: written only while the vessel turns faster than 1e-4 rad/s.
        if (length(s.vrot) * RAD > 1e-4) out.push_back({VesselKey::Vrot, "VROT" + vectorText(s.vrot, 4)});
    }
    if (!s.attachEntry.empty()) out.push_back({VesselKey::Attached, "ATTACHED " + s.attachEntry});
    if (s.rcsMode != RCS_ROT) {
        std::snprintf(buf, sizeof buf, "RCSMODE %d", s.rcsMode);
        out.push_back({VesselKey::RcsMode, buf});
    }
    // Empty tanks are left out; a vessel read back without a level gets an empty tank.
    std::string line = levelsLine("PRPLEVEL", s.prpLevels, s.keptPrpLevels);
    if (!line.empty()) out.push_back({VesselKey::PrpLevel, line});
    line = levelsLine("THLEVEL", s.thLevels, s.keptThLevels);
    if (!line.empty()) out.push_back({VesselKey::ThLevel, line});
    // The docking entries bring their own leading blank, so none is added here.
    if (!s.dockEntries.empty()) out.push_back({VesselKey::DockInfo, "DOCKINFO" + s.dockEntries});
    out.push_back({VesselKey::NavFreq, "NAVFREQ " + s.navFrequencies});
    return out;
}

void writeVesselLines(const std::vector<LayoutLine> &layout, std::vector<OwnLine> own, const KeySet &keptAsRead,
                      std::string *out) {
    auto kept = [&keptAsRead](VesselKey key) { return keptAsRead.test(static_cast<size_t>(key)); };
    // Own lines of kept keys go first, or such a key would be written twice: once raw, once from
    // the state.
    own.erase(std::remove_if(own.begin(), own.end(), [&kept](const OwnLine &l) { return kept(l.key); }), own.end());
    // Shared by all calls of the lambda below and only moves forward, so each own line is written
    // exactly once.
    size_t next = 0;
    // A line whose words are those read in its slot is written as it stood.
    auto writeOwnUpTo = [&](VesselKey key, const LayoutLine *slot) {
        // Own lines with a smaller key that had no earlier slot come out here too: with slots RPOS
        // and AROT, a new RVEL lands just before AROT. A slot whose key has no own line left, such
        // as VROT once the vessel stops turning, writes nothing for itself and its old line
        // disappears.
        for (; next < own.size() && own[next].key <= key; ++next)
            appendLine(out, slot != nullptr && own[next].key == slot->key && sameWords(own[next].text, slot->raw)
                                ? slot->raw
                                : "  " + own[next].text);
    };
    // layout.size() means that no slot was found; the loop then never matches it.
    size_t lastSlot = layout.size();
    for (size_t i = 0; i < layout.size(); ++i)
        if (layout[i].key != VesselKey::Other && !kept(layout[i].key)) lastSlot = i;
    for (size_t i = 0; i < layout.size(); ++i) {
        const LayoutLine &line = layout[i];
        if (line.key == VesselKey::Other || kept(line.key))
            appendLine(out, line.raw);
        else
            writeOwnUpTo(line.key, &line);
        // Other is the largest key, so this flushes all the remaining own lines.
        if (i == lastSlot) writeOwnUpTo(VesselKey::Other, nullptr);
    }
    // Has something left to write only when the block had no slot at all.
    writeOwnUpTo(VesselKey::Other, nullptr);
}

void writeLinesAsRead(const std::vector<LayoutLine> &layout, std::string *out) {
    for (const LayoutLine &line : layout) appendLine(out, line.raw);
}

}  // namespace hostsim::files
