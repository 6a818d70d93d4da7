// Files through the host: item files, scenario lines read and written, the default vessel lines, and
// the Windows bitmap loader that stands in for module resources.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/paths.h"
#include "files/text.h"
#include "files/vessel_lines.h"
#include "files/whole_file.h"
#include "world/earth.h"
#include "world/flight.h"
#include "world/world.h"

using hostsim::HandleKind;
using hostsim::OpenFile;
using hostsim::Vessel;
using hostsim::World;

namespace {

World *world() { return World::current(); }

OpenFile *fileOf(FILEHANDLE f, const char *caller) {
    World *w = world();
    if (w == nullptr) return nullptr;
    auto it = w->files.find(World::toId(f));
    if (f == nullptr || it == w->files.end()) {
        w->misuse(std::string(caller) + ": " + (f == nullptr ? "null" : "invalid") + " file handle");
        return nullptr;
    }
    return it->second.get();
}

// A module's files are small; a device, FIFO or folder of that name reads as missing instead of blocking.
bool readWholeFile(const std::string &path, std::string *out) {
    return hostsim::files::readRegularFile(path, 16u << 20, out, nullptr);
}

const hostsim::files::ItemFile &items(OpenFile &f) {
    if (!f.items) f.items = std::make_unique<hostsim::files::ItemFile>(hostsim::files::ItemFile::parse(f.content));
    return *f.items;
}

std::string key(const char *item) { return std::string(item, strnlen(item, 256)); }

void appendLine(OpenFile &f, const std::string &line) {
    f.content += line;
    f.content += '\n';
}

// Three values with the given decimals, each led by a space; a value that rounds to zero is written without
// a sign.
std::string vectorText(const VECTOR3 &a, int decimals) {
    std::string out;
    char buf[64];
    for (double x : {a.x, a.y, a.z}) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        std::string text = buf;
        if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
        out += " " + text;
    }
    return out;
}

std::string formatDouble(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", d);
    return buf;
}

}  // namespace

FILEHANDLE oapiOpenFile(const char *fname, FileAccessMode mode, PathRoot root) {
    World *w = world();
    if (w == nullptr) return nullptr;
    if (fname == nullptr) {
        w->misuse("oapiOpenFile: null name");
        return nullptr;
    }
    std::string name(fname, strnlen(fname, 2048));
    std::string path = hostsim::files::mapPath(w->options.rootDir, name, root);
    if (path.empty()) {
        w->misuse("oapiOpenFile: refused file name \"" + name.substr(0, 200) + "\"");
        return nullptr;
    }
    auto f = std::make_unique<OpenFile>();
    f->systemName = name;
    f->path = path;
    f->mode = mode;
    if (mode == FILE_IN || mode == FILE_IN_ZEROONFAIL) {
        if (!readWholeFile(path, &f->content) && mode == FILE_IN_ZEROONFAIL) return nullptr;
    } else if (mode == FILE_APP) {
        readWholeFile(path, &f->content);
    }
    uint64_t id = w->newHandle(HandleKind::File);
    w->files[id] = std::move(f);
    return World::toHandle<FILEHANDLE>(id);
}

void oapiCloseFile(FILEHANDLE fh, FileAccessMode) {
    World *w = world();
    OpenFile *f = fileOf(fh, "oapiCloseFile");
    if (f == nullptr) return;
    if (!f->moduleOwned && f->scenarioVessel != 0) {
        w->misuse("oapiCloseFile: a scenario handle belongs to the host");
        return;
    }
    if (f->mode == FILE_OUT || f->mode == FILE_APP) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(f->path).parent_path(), ec);
        // The old file stays whole until the new one is; a module learns nothing of a failure, as from the
        // host's own writes.
        std::string error;
        if (!hostsim::files::replaceFile(f->path, f->content, &error)) w->event("write failed", error);
    }
    w->files.erase(World::toId(fh));
    w->dropHandle(World::toId(fh));
}

bool oapiReadItem_string(FILEHANDLE f, char *item, char *string) {
    OpenFile *of = fileOf(f, "oapiReadItem_string");
    if (of == nullptr || item == nullptr || string == nullptr) return false;
    auto v = items(*of).value(key(item));
    if (!v) return false;
    // The host's item strings are at most 255 characters.
    std::snprintf(string, 256, "%s", v->c_str());
    return true;
}

bool oapiReadItem_float(FILEHANDLE f, char *item, double &val) {
    OpenFile *of = fileOf(f, "oapiReadItem_float");
    if (of == nullptr || item == nullptr) return false;
    auto v = items(*of).readFloat(key(item));
    if (v) val = *v;
    return v.has_value();
}

bool oapiReadItem_int(FILEHANDLE f, char *item, int &val) {
    OpenFile *of = fileOf(f, "oapiReadItem_int");
    if (of == nullptr || item == nullptr) return false;
    auto v = items(*of).readInt(key(item));
    if (v) val = *v;
    return v.has_value();
}

bool oapiReadItem_bool(FILEHANDLE f, char *item, bool &val) {
    OpenFile *of = fileOf(f, "oapiReadItem_bool");
    if (of == nullptr || item == nullptr) return false;
    auto v = items(*of).readBool(key(item));
    if (v) val = *v;
    return v.has_value();
}

bool oapiReadItem_vec(FILEHANDLE f, char *item, VECTOR3 &val) {
    OpenFile *of = fileOf(f, "oapiReadItem_vec");
    if (of == nullptr || item == nullptr) return false;
    auto v = items(*of).readVec(key(item));
    if (v) val = *v;
    return v.has_value();
}

void oapiWriteItem_string(FILEHANDLE f, char *item, char *string) {
    OpenFile *of = fileOf(f, "oapiWriteItem_string");
    if (of == nullptr || item == nullptr || string == nullptr) return;
    appendLine(*of, key(item) + " = " + std::string(string, strnlen(string, 4096)));
}
void oapiWriteItem_float(FILEHANDLE f, char *item, double val) {
    OpenFile *of = fileOf(f, "oapiWriteItem_float");
    if (of == nullptr || item == nullptr) return;
    appendLine(*of, key(item) + " = " + formatDouble(val));
}
void oapiWriteItem_int(FILEHANDLE f, char *item, int val) {
    OpenFile *of = fileOf(f, "oapiWriteItem_int");
    if (of == nullptr || item == nullptr) return;
    appendLine(*of, key(item) + " = " + std::to_string(val));
}
void oapiWriteItem_bool(FILEHANDLE f, char *item, bool val) {
    OpenFile *of = fileOf(f, "oapiWriteItem_bool");
    if (of == nullptr || item == nullptr) return;
    appendLine(*of, key(item) + " = " + (val ? "TRUE" : "FALSE"));
}
void oapiWriteLine(FILEHANDLE f, char *line) {
    OpenFile *of = fileOf(f, "oapiWriteLine");
    if (of == nullptr || line == nullptr) return;
    appendLine(*of, std::string(line, strnlen(line, 4096)));
}

// Scenario lines

bool oapiReadScenario_nextline(FILEHANDLE scn, char *&line) {
    OpenFile *f = fileOf(scn, "oapiReadScenario_nextline");
    if (f == nullptr || f->scenarioVessel == 0) return false;
    if (f->nextLine >= f->scenarioLines.size()) return false;
    f->lineBuffer = f->scenarioLines[f->nextLine++];
    line = f->lineBuffer.data();
    return true;
}

void oapiWriteScenario_string(FILEHANDLE scn, char *item, char *string) {
    OpenFile *f = fileOf(scn, "oapiWriteScenario_string");
    if (f == nullptr || item == nullptr || string == nullptr) return;
    appendLine(*f, "  " + key(item) + " " + std::string(string, strnlen(string, 4096)));
}
void oapiWriteScenario_int(FILEHANDLE scn, char *item, int i) {
    OpenFile *f = fileOf(scn, "oapiWriteScenario_int");
    if (f == nullptr || item == nullptr) return;
    appendLine(*f, "  " + key(item) + " " + std::to_string(i));
}
void oapiWriteScenario_float(FILEHANDLE scn, char *item, double d) {
    OpenFile *f = fileOf(scn, "oapiWriteScenario_float");
    if (f == nullptr || item == nullptr) return;
    appendLine(*f, "  " + key(item) + " " + formatDouble(d));
}
void oapiWriteScenario_vec(FILEHANDLE scn, char *item, const VECTOR3 &vec) {
    OpenFile *f = fileOf(scn, "oapiWriteScenario_vec");
    if (f == nullptr || item == nullptr) return;
    appendLine(*f, "  " + key(item) + " " + formatDouble(vec.x) + " " + formatDouble(vec.y) + " " +
                       formatDouble(vec.z));
}

// The host's own vessel lines.

namespace {

using hostsim::files::LevelEntry;
using hostsim::files::VesselKey;

struct OwnLine {
    VesselKey key;
    std::string text;  // without indentation
};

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
    for (const auto &[index, entry] : kept) entries.emplace(index, entry.text);
    std::string line;
    for (const auto &[index, text] : entries) line += " " + text;
    return line.empty() ? line : key + line;
}

// The lines the host writes for a vessel it flies, in its own order.
std::vector<OwnLine> ownLines(World &w, const Vessel &v) {
    std::vector<OwnLine> out;
    char buf[512];
    if (v.landed) {
        // Its place and heading on the turning Earth.
        const hostsim::EarthFrame earth = hostsim::earthFrameOf(w);
        const hostsim::Equatorial place = hostsim::globalToEquatorial(earth, v.pos);
        out.push_back({VesselKey::Status, "STATUS Landed Earth"});
        std::snprintf(buf, sizeof buf, "POS %.7f %.7f", place.lng * DEG, place.lat * DEG);
        out.push_back({VesselKey::Pos, buf});
        double r = length(v.pos);
        VECTOR3 up = r > 0 ? v.pos / r : _V(0, 0, 1);
        // The heading is where the nose its touchdown points name lies across the ground.
        VECTOR3 fwd = mul(v.rot, hostsim::groundStance(v).ahead);
        if (std::fabs(dotp(fwd, up)) > 0.999) fwd = mul(v.rot, _V(0, 1, 0));
        const VECTOR3 north = hostsim::northAt(earth, v.pos), east = hostsim::eastAt(earth, v.pos);
        double hdg = std::atan2(dotp(fwd, east), dotp(fwd, north)) * DEG;
        if (hdg < 0) hdg += 360;
        std::snprintf(buf, sizeof buf, "HEADING %.2f", hdg);
        out.push_back({VesselKey::Heading, buf});
    } else {
        out.push_back({VesselKey::Status, "STATUS Orbiting Earth"});
        std::snprintf(buf, sizeof buf, "RPOS %.3f %.3f %.3f", v.pos.x, v.pos.y, v.pos.z);
        out.push_back({VesselKey::Rpos, buf});
        std::snprintf(buf, sizeof buf, "RVEL %.4f %.4f %.4f", v.vel.x, v.vel.y, v.vel.z);
        out.push_back({VesselKey::Rvel, buf});
        out.push_back({VesselKey::Arot, "AROT" + vectorText(hostsim::anglesFromRotation(v.rot) * DEG, 3)});
        // Written only while the vessel turns at a rate that shows in four decimals.
        const std::string vrot = vectorText(v.angVel * DEG, 4);
        if (vrot.find_first_not_of(" 0.") != std::string::npos) out.push_back({VesselKey::Vrot, "VROT" + vrot});
    }
    if (v.rcsMode != RCS_ROT) {
        std::snprintf(buf, sizeof buf, "RCSMODE %d", v.rcsMode);
        out.push_back({VesselKey::RcsMode, buf});
    }
    // Empty tanks are left out; a vessel read back without a level gets an empty tank.
    std::vector<double> levels;
    for (const auto &p : v.propellants) levels.push_back(p.maxMass > 0 ? p.mass / p.maxMass : 0.0);
    std::string line = levelsLine("PRPLEVEL", levels, v.pendingPrpLevels);
    if (!line.empty()) out.push_back({VesselKey::PrpLevel, line});
    levels.clear();
    for (const auto &t : v.thrusters) levels.push_back(t.level);
    line = levelsLine("THLEVEL", levels, v.pendingThLevels);
    if (!line.empty()) out.push_back({VesselKey::ThLevel, line});
    std::string docks;
    for (size_t i = 0; i < v.docks.size(); ++i) {
        const Vessel *m = v.docks[i].mate != 0 ? w.vesselById(v.docks[i].mate) : nullptr;
        if (m == nullptr) continue;
        for (size_t j = 0; j < m->docks.size(); ++j) {
            if (m->docks[j].mate != v.id) continue;
            std::snprintf(buf, sizeof buf, " %zu:%zu,", i, j);
            docks += buf + m->name;
            break;
        }
    }
    // Kept entries after the live links; one whose port is now docked to the vessel it names is a live link.
    for (const hostsim::ScenarioDock &kept : v.keptDocks) {
        const uint64_t mate = kept.port < v.docks.size() ? v.docks[kept.port].mate : 0;
        const Vessel *named = w.vesselByName(kept.mate);
        if (mate == 0 || named == nullptr || named->id != mate) docks += " " + kept.text;
    }
    if (!docks.empty()) out.push_back({VesselKey::DockInfo, "DOCKINFO" + docks});
    return out;
}

// A line of a class that has nothing to apply it to (levels without tanks or thrusters, docking without
// ports) is kept as it stood.
bool keptAsItStood(const Vessel &v, VesselKey key) {
    return (key == VesselKey::PrpLevel && v.propellants.empty()) || (key == VesselKey::ThLevel && v.thrusters.empty()) ||
           (key == VesselKey::DockInfo && v.docks.empty());
}

// The same words, the key in any case.
bool sameWords(const std::string &line, const std::string &raw) {
    const std::vector<std::string> a = hostsim::files::splitWords(line), b = hostsim::files::splitWords(raw);
    return a.size() == b.size() && !a.empty() && hostsim::files::equalsNoCase(a[0], b[0]) &&
           std::equal(a.begin() + 1, a.end(), b.begin() + 1);
}

}  // namespace

void VESSEL::SaveDefaultState(FILEHANDLE scn) const {
    World *w = world();
    if (w == nullptr) return;
    Vessel *v = w->vessel(hVessel, "SaveDefaultState");
    OpenFile *f = fileOf(scn, "SaveDefaultState");
    if (v == nullptr || f == nullptr) return;
    if (v->keptAsRead) {
        for (const auto &line : v->scenarioLayout) appendLine(*f, line.raw);
        return;
    }
    // Each line goes where its key stood in the file; the host's lines the file did not have go after the
    // last one it had, ahead of the kept lines that followed.
    std::vector<OwnLine> own = ownLines(*w, *v);
    for (auto it = own.begin(); it != own.end();)
        it = keptAsItStood(*v, it->key) ? own.erase(it) : it + 1;
    size_t next = 0;
    // A line whose words are those read in its slot is written as it stood.
    auto writeOwnUpTo = [&](VesselKey key, const Vessel::LayoutLine *slot) {
        for (; next < own.size() && own[next].key <= key; ++next)
            appendLine(*f, slot != nullptr && own[next].key == slot->key && sameWords(own[next].text, slot->raw)
                               ? slot->raw
                               : "  " + own[next].text);
    };
    size_t lastSlot = v->scenarioLayout.size();
    for (size_t i = 0; i < v->scenarioLayout.size(); ++i)
        if (v->scenarioLayout[i].key != VesselKey::Other && !keptAsItStood(*v, v->scenarioLayout[i].key)) lastSlot = i;
    for (size_t i = 0; i < v->scenarioLayout.size(); ++i) {
        const auto &line = v->scenarioLayout[i];
        if (line.key == VesselKey::Other || keptAsItStood(*v, line.key))
            appendLine(*f, line.raw);
        else
            writeOwnUpTo(line.key, &line);
        if (i == lastSlot) writeOwnUpTo(VesselKey::Other, nullptr);
    }
    writeOwnUpTo(VesselKey::Other, nullptr);
}

namespace {

bool startsWithKey(const char *line, const char *k, const char **rest) {
    size_t n = std::strlen(k);
    if (strncasecmp(line, k, n) != 0) return false;
    if (line[n] != '\0' && line[n] != ' ' && line[n] != '\t') return false;
    *rest = line + n;
    return true;
}

// "port:matePort,MateName ..." entries; a malformed entry is reported and left out.
void readDockLinks(World &w, Vessel &v, const char *s) {
    std::istringstream entries(s);
    std::string entry;
    while (entries >> entry) {
        unsigned port = 0, matePort = 0;
        int used = 0;
        hostsim::ScenarioDock link;
        if (std::sscanf(entry.c_str(), "%3u:%3u,%n", &port, &matePort, &used) == 2 && used > 0 &&
            entry.size() - static_cast<size_t>(used) <= 255) {
            link.port = port;
            link.matePort = matePort;
            link.mate = entry.substr(static_cast<size_t>(used));
            link.text = entry;
        }
        if (link.mate.empty()) {
            w.event("ignored", v.name + ": DOCKINFO entry " + entry.substr(0, 300));
            continue;
        }
        v.scenarioDocks.push_back(link);
    }
}

// The line as it stood in the file when the module hands on the host's own line unchanged; else the text it
// gave, indented like the host's lines.
std::string rawLine(const hostsim::PendingState &s, const char *given, const std::string &text) {
    const OpenFile *f = s.source;
    if (f != nullptr && f->nextLine > 0 && given == f->lineBuffer.data() && f->lineBuffer == text)
        return f->scenarioRawLines[f->nextLine - 1];
    return "  " + text;
}

}  // namespace

void VESSEL::ParseScenarioLineEx(char *line, void *status) const {
    World *w = world();
    if (w == nullptr) return;
    Vessel *v = w->vessel(hVessel, "ParseScenarioLineEx");
    if (v == nullptr) return;
    if (line == nullptr || status == nullptr) {
        w->misuse("ParseScenarioLineEx: null line or state");
        return;
    }
    auto it = w->pendingByStatus.find(reinterpret_cast<uintptr_t>(status));
    if (it == w->pendingByStatus.end()) {
        w->misuse("ParseScenarioLineEx: state record not from the host");
        return;
    }
    hostsim::PendingState &s = *it->second;
    auto *vs = static_cast<VESSELSTATUS2 *>(status);
    const std::string text = hostsim::files::trim(std::string(line, strnlen(line, 4095)));
    if (text.empty()) return;
    hostsim::files::VesselLine vl;
    std::string error;
    // The scenario reader refused the file's bad lines already: a bad one here is a module's own text, kept.
    if (!hostsim::files::readVesselLine(text, &vl, &error)) vl.key = VesselKey::Other;
    v->scenarioLayout.push_back({vl.key, rawLine(s, line, text)});
    const std::vector<double> &n = vl.numbers;
    switch (vl.key) {
    case VesselKey::Status:
        s.hasStatus = true;
        s.status = vl.status;
        s.body = vl.body;
        s.landed = strcasecmp(vl.status.c_str(), "Landed") == 0;
        vs->status = s.landed ? 1 : 0;
        break;
    case VesselKey::Rpos:
        s.hasRpos = true;
        s.rpos = vs->rpos = _V(n[0], n[1], n[2]);
        break;
    case VesselKey::Rvel:
        s.hasRvel = true;
        s.rvel = vs->rvel = _V(n[0], n[1], n[2]);
        break;
    case VesselKey::Arot:
        s.arot = vs->arot = _V(n[0], n[1], n[2]) * RAD;
        break;
    case VesselKey::Vrot:
        s.vrot = vs->vrot = _V(n[0], n[1], n[2]) * RAD;
        break;
    case VesselKey::Pos:
        s.hasPos = true;
        s.lng = n[0];
        s.lat = n[1];
        vs->surf_lng = n[0] * RAD;
        vs->surf_lat = n[1] * RAD;
        break;
    case VesselKey::Heading:
        s.heading = n[0];
        vs->surf_hdg = n[0] * RAD;
        break;
    case VesselKey::RcsMode:
        s.rcsMode = static_cast<int>(n[0]);
        break;
    case VesselKey::PrpLevel:
    case VesselKey::ThLevel:
        for (const LevelEntry &e : vl.levels) {
            (vl.key == VesselKey::PrpLevel ? s.prpLevels : s.thLevels)[e.index] = e.level;
            (vl.key == VesselKey::PrpLevel ? s.prpEntries : s.thEntries)[e.index] = e;
        }
        break;
    case VesselKey::DockInfo: {
        const char *rest = nullptr;
        if (startsWithKey(text.c_str(), "DOCKINFO", &rest)) readDockLinks(*w, *v, rest);
        break;
    }
    case VesselKey::Elements:
        s.hasElements = true;
        break;
    case VesselKey::Other:
        // Known to the host but not modelled here (AFCMODE, NAVFREQ, XPDR, ...) or unknown: kept as is.
        v->keptLines.push_back(text);
        break;
    }
}

// Windows stand-ins

extern "C" HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR name) {
    World *w = world();
    if (w == nullptr) return nullptr;
    hostsim::Module *m = w->moduleByInstance(hInstance);
    if (m == nullptr || name == nullptr) {
        w->misuse("LoadBitmapA: unknown module instance or null name");
        return nullptr;
    }
    uintptr_t raw = reinterpret_cast<uintptr_t>(name);
    std::string res = raw <= 0xFFFF ? std::to_string(raw) : std::string(name, strnlen(name, 128));
    if (res.find('/') != std::string::npos || res.find("..") != std::string::npos) return nullptr;
    std::string dir = m->path.substr(0, m->path.size() - 3) + ".res";
    std::string data;
    if (!readWholeFile(dir + "/" + res + ".bmp", &data)) return nullptr;
    if (data.size() < 26 || data[0] != 'B' || data[1] != 'M') return nullptr;
    auto le32 = [&](size_t off) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(data[off])) |
                                    static_cast<uint32_t>(static_cast<uint8_t>(data[off + 1])) << 8 |
                                    static_cast<uint32_t>(static_cast<uint8_t>(data[off + 2])) << 16 |
                                    static_cast<uint32_t>(static_cast<uint8_t>(data[off + 3])) << 24);
    };
    uint64_t id = w->newHandle(HandleKind::Bitmap);
    w->bitmaps[id] = hostsim::Bitmap{dir + "/" + res + ".bmp", le32(18), std::abs(le32(22))};
    return World::toHandle<HBITMAP>(id);
}

extern "C" BOOL DeleteObject(HANDLE ho) {
    World *w = world();
    if (w == nullptr) return FALSE;
    if (w->bitmaps.erase(World::toId(ho)) == 0) return FALSE;
    w->dropHandle(World::toId(ho));
    return TRUE;
}
