// Mapping of the system's file names onto the host's root folder.
#include "files/paths.h"

#include <cctype>
#include <vector>

namespace hostsim::files {

namespace {

const size_t MAX_NAME = 1024;

// A path that is still empty gets no separator, so an empty root gives a relative path instead of
// one starting at "/".
void appendComponent(std::string &path, const std::string &part) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
}

}  // namespace

// ROOT and a value outside the enumeration both give "", for which mapPath adds no folder.
std::string rootFolder(PathRoot root) {
    switch (root) {
        case ROOT: return "";
        case CONFIG: return "Config";
        case SCENARIOS: return "Scenarios";
        case TEXTURES: return "Textures";
        case TEXTURES2: return "Textures2";
        case MESHES: return "Meshes";
        case MODULES: return "Modules";
    }
    return "";
}

// Splits the name at separators and rebuilds it: root "/sim", name "Kestrin\Aj10exhaust" and
// TEXTURES give "/sim/Textures/Kestrin/Aj10exhaust".
std::string mapPath(const std::string &rootDir, const std::string &systemName, PathRoot root) {
    if (systemName.empty() || systemName.size() > MAX_NAME || systemName.find('\0') != std::string::npos)
        return "";
    std::string name = systemName;
    for (char &c : name)
        if (c == '\\') c = '/';
    // A module may only reach below the root folder: no absolute names, no drive letters, no "..".
    if (name[0] == '/') return "";
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return "";

    std::vector<std::string> parts;
    size_t start = 0;
    // start may equal the size: "a/" runs once more with an empty part, which is dropped, and then
    // start passes the end.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        // Only a whole component counts, so "a..b" passes. Backslashes are already slashes here,
        // so "..\x" is caught too.
        if (part == "..") return "";
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    // A name such as "." or "./" leaves no component and is refused, not mapped to the folder
    // itself.
    if (parts.empty()) return "";

    std::string path = rootDir;
    const std::string folder = rootFolder(root);
    if (!folder.empty()) appendComponent(path, folder);
    for (const std::string &part : parts) appendComponent(path, part);
    return path;
}

}  // namespace hostsim::files
