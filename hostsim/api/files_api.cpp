// Files through the host: item files, scenario lines read and written, the default vessel lines (read and
// written by world/vessel_scenario.h), and the Windows bitmap loader that stands in for module resources.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "files/paths.h"
#include "files/whole_file.h"
#include "world/vessel_scenario.h"
#include "world/world.h"

using hostsim::HandleKind;
using hostsim::OpenFile;
using hostsim::Vessel;
using hostsim::World;

namespace {

// Gives modules their files as text held in memory. Opening loads the content, the write calls
// append lines to it, and closing a file opened for writing puts the whole text on disk in one
// replacement, so module output does not reach the disk before oapiCloseFile. Item reads go
// through a parsed form of the same content, while scenario reads hand out prepared lines one by
// one. Handles are looked up through the current world; without one the calls do nothing or return
// false or null. Bitmap files beside the module take the place of its resources.
World *world() { return World::current(); }

OpenFile *fileOf(FILEHANDLE f, const char *caller) {
    World *w = world();
    return w != nullptr ? w->file(f, caller) : nullptr;
}

// A module's files are small; a device, FIFO or folder of that name reads as missing instead of blocking.
bool readWholeFile(const std::string &path, std::string *out) {
    return hostsim::files::readRegularFile(path, 16u << 20, out, nullptr);
}

const hostsim::files::ItemFile &items(OpenFile &f) {
    // Parsed on the first item read and kept with the handle, so reading twenty items parses the
    // text once.
    if (!f.items) f.items = std::make_unique<hostsim::files::ItemFile>(hostsim::files::ItemFile::parse(f.content));
    return *f.items;
}

std::string key(const char *item) { return std::string(item, strnlen(item, 256)); }

void appendLine(OpenFile &f, const std::string &line) {
    f.content += line;
    f.content += '\n';
}

std::string formatDouble(double d) {
    char buf[64];
    // Ten significant digits: 6371010.12345 is written as 6371010.123, and 12345678901 turns to
    // 1.23456789e+10.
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
    std::string path = hostsim::files::mapPath(w->options().rootDir, name, root);
    if (path.empty()) {
        w->misuse("oapiOpenFile: refused file name \"" + name.substr(0, 200) + "\"");
        return nullptr;
    }
    // As the real host's file stream, no file is opened for writing where a folder stands.
    if (mode != FILE_IN && mode != FILE_IN_ZEROONFAIL) {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return nullptr;
    }
    auto f = std::make_unique<OpenFile>();
    f->systemName = name;
    f->path = path;
    f->mode = mode;
    if (mode == FILE_IN || mode == FILE_IN_ZEROONFAIL) {
        // A file that cannot be read gives null just for FILE_IN_ZEROONFAIL; under FILE_IN the
        // module still gets a handle.
        if (!readWholeFile(path, &f->content) && mode == FILE_IN_ZEROONFAIL) return nullptr;
    } else if (mode == FILE_APP) {
        // The old text is loaded because closing replaces the whole file; without it an append
        // would lose what was there. A missing file is no error here.
        readWholeFile(path, &f->content);
    }
    return w->addFile(std::move(f));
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
        // The folder is made first, since the new file needs one to stand in. Its own error is
        // dropped: a folder that could not be made shows up as a failed write just below.
        std::filesystem::create_directories(std::filesystem::path(f->path).parent_path(), ec);
        // The old file stays whole until the new one is; a module learns nothing of a failure, as from the
        // host's own writes.
        std::string error;
        if (!hostsim::files::replaceFile(f->path, f->content, &error)) w->event("write failed", error);
    }
    w->closeFile(fh);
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
    // Written just when the item is found and can be read, so a default the module put in val
    // survives a missing item. The int, bool and vector readers keep the same rule.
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
    // Item files use "NAME = value", scenario lines two spaces, the name and the value with no
    // equals sign: 250 is written as "FUEL = 250" here and as "  FUEL 250" by the scenario
    // writers.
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
    // The position lives in the handle and moves on with each line, so a module's read loop ends
    // on the false returned after the last one.
    if (f->scenarioLines == nullptr || f->nextLine >= f->scenarioLines->size()) return false;
    // The module gets a pointer into the handle's own buffer, so it may change the text without
    // touching the stored lines, but the next call overwrites it.
    f->lineBuffer = (*f->scenarioLines)[f->nextLine++].text;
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
    // The host's lines go into the same text the oapiWriteScenario calls append to.
    hostsim::writeScenarioLines(*w, *v, &f->content);
}

void VESSEL::ParseScenarioLineEx(char *line, void *status) const {
    World *w = world();
    if (w == nullptr) return;
    Vessel *v = w->vessel(hVessel, "ParseScenarioLineEx");
    if (v == nullptr) return;
    if (line == nullptr || status == nullptr) {
        w->misuse("ParseScenarioLineEx: null line or state");
        return;
    }
    // The untyped pointer is cast below, so it must first be one the host knows; the lookup also
    // gives the pending state that the line is read into along with the status.
    hostsim::PendingState *s = w->pendingState(status);
    if (s == nullptr) {
        w->misuse("ParseScenarioLineEx: state record not from the host");
        return;
    }
    hostsim::readScenarioLine(*w, *v, *s, *static_cast<VESSELSTATUS2 *>(status), line);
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
    // Windows resources are named by text or by a number packed in the pointer: values up to
    // 0xFFFF are numbers, so 101 gives "101" and is not followed as an address.
    std::string res = raw <= 0xFFFF ? std::to_string(raw) : std::string(name, strnlen(name, 128));
    if (res.find('/') != std::string::npos || res.find("..") != std::string::npos) return nullptr;
    // The last three characters, ".so", give way to ".res": "Modules/Ship.so" looks in
    // "Modules/Ship.res".
    std::string dir = m->path.substr(0, m->path.size() - 3) + ".res";
    std::string data;
    if (!readWholeFile(dir + "/" + res + ".bmp", &data)) return nullptr;
    // 26 bytes reach to the end of the height field, which takes offsets 22 to 25, so both le32
    // reads below stay within the data.
    if (data.size() < 26 || data[0] != 'B' || data[1] != 'M') return nullptr;
    auto le32 = [&](size_t off) {
        // Each byte is made unsigned before widening, or one above 0x7F would spread its sign over
        // the higher bits. The bytes 80 02 00 00 give 0x280, or 640.
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(data[off])) |
                                    static_cast<uint32_t>(static_cast<uint8_t>(data[off + 1])) << 8 |
                                    static_cast<uint32_t>(static_cast<uint8_t>(data[off + 2])) << 16 |
                                    static_cast<uint32_t>(static_cast<uint8_t>(data[off + 3])) << 24);
    };
    // A bitmap stored top row first has a negative height, so -480 is kept as 480.
    return w->addBitmap(hostsim::Bitmap{dir + "/" + res + ".bmp", le32(18), std::abs(le32(22))});
}

extern "C" BOOL DeleteObject(HANDLE ho) {
    World *w = world();
    if (w == nullptr) return FALSE;
    return w->deleteBitmap(static_cast<HBITMAP>(ho)) ? TRUE : FALSE;
}
