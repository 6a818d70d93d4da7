// The host's random numbers and the Windows file search, in a stable name order.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>

#include "files/paths.h"
#include "world/world.h"

using hostsim::HandleKind;
using hostsim::World;

double oapiRand() {
    World *w = World::current();
    return w != nullptr ? w->nextRandom() : 0.0;
}

namespace {

// Copies out the entry at s.next without moving on, so the caller advances the position. Past the
// end it returns false and leaves data untouched.
bool fill(const hostsim::FileSearch &s, WIN32_FIND_DATAA *data) {
    if (s.next >= s.names.size()) return false;
    std::memset(data, 0, sizeof *data);
    const auto &e = s.names[s.next];
    data->dwFileAttributes = e.second ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    std::snprintf(data->cFileName, sizeof data->cFileName, "%s", e.first.c_str());
    return true;
}

}  // namespace

extern "C" HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA *data) {
    World *w = World::current();
    if (w == nullptr) return INVALID_HANDLE_VALUE;
    if (pattern == nullptr || data == nullptr) {
        w->misuse("FindFirstFileA: null pattern or result");
        return INVALID_HANDLE_VALUE;
    }
    std::string p(pattern, strnlen(pattern, 1024));
    // Either kind of slash separates the folder: "Config\*.cfg" splits into "Config" and "*.cfg".
    // Without a slash the root directory is searched, and a pattern ending in a slash has an empty
    // mask and finds nothing.
    size_t cut = p.find_last_of("\\/");
    std::string folder = cut == std::string::npos ? "." : p.substr(0, cut);
    std::string mask = cut == std::string::npos ? p : p.substr(cut + 1);
    std::string dir = folder == "." ? w->options().rootDir : hostsim::files::mapPath(w->options().rootDir, folder);
    std::error_code ec;
    if (dir.empty() || mask.empty() || !std::filesystem::is_directory(dir, ec)) return INVALID_HANDLE_VALUE;
    hostsim::FileSearch s;
    for (const auto &e : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = e.path().filename().string();
        // Windows matching ignores case.
        if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) s.names.emplace_back(name, e.is_directory(ec));
    }
    // Directory iteration has no defined order; sorting by name makes repeated searches give the
    // same sequence.
    std::sort(s.names.begin(), s.names.end());
    if (s.names.empty()) return INVALID_HANDLE_VALUE;
    fill(s, data);
    // Entry 0 has just been handed out, so FindNextFileA must go on from the second.
    s.next = 1;
    return w->addSearch(std::move(s));
}

extern "C" BOOL FindNextFileA(HANDLE h, WIN32_FIND_DATAA *data) {
    World *w = World::current();
    if (w == nullptr || data == nullptr) return FALSE;
    hostsim::FileSearch *s = w->search(h);
    if (s == nullptr) {
        w->misuse("FindNextFileA: invalid search handle");
        return FALSE;
    }
    // Running out of names is the normal end of a search and no misuse. The position stays at the
    // end, so further calls fail in the same way.
    if (!fill(*s, data)) return FALSE;
    ++s->next;
    return TRUE;
}

extern "C" BOOL FindClose(HANDLE h) {
    World *w = World::current();
    if (w == nullptr) return FALSE;
    if (!w->closeSearch(h)) {
        w->misuse("FindClose: invalid search handle");
        return FALSE;
    }
    return TRUE;
}
