// Files through the host: item files, scenario lines read and written, the default vessel lines, and
// the Windows bitmap loader that stands in for module resources.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/paths.h"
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

bool readWholeFile(const std::string &path, std::string *out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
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
        std::ofstream out(f->path, std::ios::binary | std::ios::trunc);
        out << f->content;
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

void VESSEL::SaveDefaultState(FILEHANDLE scn) const {
    World *w = world();
    if (w == nullptr) return;
    Vessel *v = w->vessel(hVessel, "SaveDefaultState");
    OpenFile *f = fileOf(scn, "SaveDefaultState");
    if (v == nullptr || f == nullptr) return;
    char buf[512];
    if (v->landed) {
        double r = length(v->pos);
        double lat = r > 0 ? std::asin(v->pos.z / r) * DEG : 0.0;
        double lng = std::atan2(v->pos.y, v->pos.x) * DEG;
        appendLine(*f, "  STATUS Landed Earth");
        std::snprintf(buf, sizeof buf, "  POS %.7f %.7f", lng, lat);
        appendLine(*f, buf);
        VECTOR3 fwd = mul(v->rot, _V(0, 0, 1));
        VECTOR3 up = r > 0 ? v->pos / r : _V(0, 0, 1);
        VECTOR3 north = _V(-up.z * up.x, -up.z * up.y, up.x * up.x + up.y * up.y);
        if (length(north) > 0) normalise(north);
        VECTOR3 east = crossp(north, up);
        double hdg = std::atan2(dotp(fwd, east), dotp(fwd, north)) * DEG;
        if (hdg < 0) hdg += 360;
        std::snprintf(buf, sizeof buf, "  HEADING %.2f", hdg);
        appendLine(*f, buf);
    } else {
        appendLine(*f, "  STATUS Orbiting Earth");
        std::snprintf(buf, sizeof buf, "  RPOS %.3f %.3f %.3f", v->pos.x, v->pos.y, v->pos.z);
        appendLine(*f, buf);
        std::snprintf(buf, sizeof buf, "  RVEL %.4f %.4f %.4f", v->vel.x, v->vel.y, v->vel.z);
        appendLine(*f, buf);
        appendLine(*f, "  AROT" + vectorText(hostsim::anglesFromRotation(v->rot) * DEG, 3));
        // Written only while the vessel turns at a rate that shows in four decimals.
        const std::string vrot = vectorText(v->angVel * DEG, 4);
        if (vrot.find_first_not_of(" 0.") != std::string::npos) appendLine(*f, "  VROT" + vrot);
    }
    if (v->rcsMode != RCS_ROT) {
        std::snprintf(buf, sizeof buf, "  RCSMODE %d", v->rcsMode);
        appendLine(*f, buf);
    }
    // Empty tanks are left out; a vessel read back without a level gets an empty tank.
    std::string levels;
    for (size_t i = 0; i < v->propellants.size(); ++i) {
        const auto &p = v->propellants[i];
        const double level = p.maxMass > 0 ? p.mass / p.maxMass : 0.0;
        if (level <= 0) continue;
        std::snprintf(buf, sizeof buf, " %zu:%.6f", i, level);
        levels += buf;
    }
    if (!levels.empty()) appendLine(*f, "  PRPLEVEL" + levels);
    std::string th;
    for (size_t i = 0; i < v->thrusters.size(); ++i) {
        if (v->thrusters[i].level <= 0) continue;
        std::snprintf(buf, sizeof buf, " %zu:%.6f", i, v->thrusters[i].level);
        th += buf;
    }
    if (!th.empty()) appendLine(*f, "  THLEVEL" + th);
    std::string docks;
    for (size_t i = 0; i < v->docks.size(); ++i) {
        const Vessel *m = v->docks[i].mate != 0 ? w->vesselById(v->docks[i].mate) : nullptr;
        if (m == nullptr) continue;
        for (size_t j = 0; j < m->docks.size(); ++j) {
            if (m->docks[j].mate != v->id) continue;
            std::snprintf(buf, sizeof buf, " %zu:%zu,", i, j);
            docks += buf + m->name;
            break;
        }
    }
    if (!docks.empty()) appendLine(*f, "  DOCKINFO" + docks);
    for (const auto &kept : v->keptLines) appendLine(*f, "  " + kept);
}

namespace {

bool startsWithKey(const char *line, const char *k, const char **rest) {
    size_t n = std::strlen(k);
    if (strncasecmp(line, k, n) != 0) return false;
    if (line[n] != '\0' && line[n] != ' ' && line[n] != '\t') return false;
    *rest = line + n;
    return true;
}

bool readVec(const char *s, VECTOR3 *out) {
    double x, y, z;
    if (std::sscanf(s, "%lf %lf %lf", &x, &y, &z) != 3) return false;
    *out = _V(x, y, z);
    return true;
}

// "i:level i:level ..." pairs.
void readLevels(const char *s, std::map<int, double> *out) {
    int idx, used;
    double level;
    while (std::sscanf(s, " %d:%lf%n", &idx, &level, &used) == 2) {
        if (idx >= 0 && idx < 10000) (*out)[idx] = level;
        s += used;
    }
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
        }
        if (link.mate.empty()) {
            w.event("ignored", v.name + ": DOCKINFO entry " + entry.substr(0, 300));
            continue;
        }
        v.scenarioDocks.push_back(link);
    }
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
    std::string copy(line, strnlen(line, 4095));
    const char *l = copy.c_str();
    while (*l == ' ' || *l == '\t') ++l;
    const char *rest = nullptr;
    VECTOR3 vec;
    if (startsWithKey(l, "STATUS", &rest)) {
        char word[32] = {0};
        if (std::sscanf(rest, "%31s", word) == 1) {
            s.landed = strcasecmp(word, "Landed") == 0;
            vs->status = s.landed ? 1 : 0;
        }
    } else if (startsWithKey(l, "RPOS", &rest)) {
        if (readVec(rest, &vec)) s.rpos = vs->rpos = vec;
    } else if (startsWithKey(l, "RVEL", &rest)) {
        if (readVec(rest, &vec)) s.rvel = vs->rvel = vec;
    } else if (startsWithKey(l, "AROT", &rest)) {
        if (readVec(rest, &vec)) s.arot = vs->arot = vec * RAD;
    } else if (startsWithKey(l, "VROT", &rest)) {
        if (readVec(rest, &vec)) s.vrot = vs->vrot = vec * RAD;
    } else if (startsWithKey(l, "POS", &rest)) {
        double lng, lat;
        if (std::sscanf(rest, "%lf %lf", &lng, &lat) == 2) {
            s.lng = lng;
            s.lat = lat;
            vs->surf_lng = lng * RAD;
            vs->surf_lat = lat * RAD;
        }
    } else if (startsWithKey(l, "HEADING", &rest)) {
        double h;
        if (std::sscanf(rest, "%lf", &h) == 1) {
            s.heading = h;
            vs->surf_hdg = h * RAD;
        }
    } else if (startsWithKey(l, "PRPLEVEL", &rest)) {
        readLevels(rest, &s.prpLevels);
    } else if (startsWithKey(l, "THLEVEL", &rest)) {
        readLevels(rest, &s.thLevels);
    } else if (startsWithKey(l, "DOCKINFO", &rest)) {
        readDockLinks(*w, *v, rest);
    } else if (startsWithKey(l, "RCSMODE", &rest)) {
        int m;
        if (std::sscanf(rest, "%d", &m) == 1 && m >= RCS_NONE && m <= RCS_LIN) s.rcsMode = m;
    } else if (*l != '\0') {
        // Known to the host but not modelled here (AFCMODE, NAVFREQ, XPDR, ...) or unknown: kept as is.
        v->keptLines.push_back(l);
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
