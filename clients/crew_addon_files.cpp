// The crew add-on's presence, version and crew-function table, read from its files in the host's working
// folder.
#include "clients/crew_addon_files.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Orbitersdk.h"

namespace clients {

namespace {

constexpr const char *addonModuleFile = "modules\\UMmu.dll";
constexpr const char *addonVersionFile = "meshes\\UMmu\\ver.dtf";
constexpr const char *crewFunctionPattern = "config\\UMMUIdConfig\\*.cfg";
constexpr const char *defaultEvaMesh = "ummu/ummu";
// Together with the five characters of "ummu/" this makes 23, which fits the 24 characters that
// CrewFunction::mesh can hold; raise it only along with that field.
constexpr int maxMeshPart = 18;
constexpr int minIdLength = 2;
// Equals the room in CrewFunction::id without its terminator, so an accepted id is never cut.
constexpr int maxIdLength = 4;
// With this many entries or fewer after the folder, the built-in functions are appended.
constexpr int builtInThreshold = 14;

struct BuiltInFunction {
    const char *id;
    const char *description;
    const char *mesh;
};

const BuiltInFunction builtInFunctions[] = {
    {"Capt", "pilot", "ummu/ummup"},
    {"Ast", "astronaut", "ummu/ummu"},
    {"Sec", "security", "ummu/ummuSEC"},
    {"Vip", "vip", "ummu/ummuVIP"},
    {"Sci", "scientist", "ummu/ummuSCI"},
    {"Bio", "biologist", "ummu/ummuSCI"},
    {"Doc", "doctor", "ummu/ummuMED"},
    {"Geo", "geologist", "ummu/ummuSCI"},
    {"Exo", "exobiologist", "ummu/ummuSCI"},
    {"Clim", "climatologist", "ummu/ummuSCI"},
    {"APhy", "astrophysicist", "ummu/ummuSCI"},
    {"Chem", "chemist", "ummu/ummuSCI"},
    {"Eng", "engineer", "ummu/ummuTECH"},
    {"Min", "miner", "ummu/ummuTECH"},
    {"Tech", "technician", "ummu/ummuTECH"},
    {"Spe", "mission specialist", "ummu/ummuTECH"},
};

// Copies n characters of src (n may exceed what the field holds; it is cut to fit) and terminates.
template <std::size_t N>
void copyPart(char (&field)[N], const char *src, std::size_t n) {
    // One place is kept for the terminator: for a field of 25, a part of 30 characters is cut to
    // 24 and the terminator goes to index 24.
    const std::size_t len = n < N - 1 ? n : N - 1;
    std::memcpy(field, src, len);
    field[len] = '\0';
}

void setEntry(CrewFunction &entry, const char *id, const char *description, const char *mesh) {
    std::snprintf(entry.id, sizeof entry.id, "%s", id);
    std::snprintf(entry.description, sizeof entry.description, "%s", description);
    std::snprintf(entry.mesh, sizeof entry.mesh, "%s", mesh);
}

// "mesh-description-id.cfg": false when the name does not define a function.
bool parseFunctionFileName(const char *fileName, CrewFunction &entry) {
    const char *firstDash = std::strchr(fileName, '-');
    if (firstDash == nullptr) return false;
    // The description ends at the second dash, so it cannot hold a dash itself; any further dash
    // counts as part of the id. "ummuSCI-geologist-Geo.cfg" gives mesh "ummu/ummuSCI", description
    // "geologist" and id "Geo".
    const char *secondDash = std::strchr(firstDash + 1, '-');
    if (secondDash == nullptr) return false;
    const char *dot = std::strchr(secondDash + 1, '.');
    if (dot == nullptr) return false;
    const std::size_t meshPart = static_cast<std::size_t>(firstDash - fileName);
    const std::size_t idLength = static_cast<std::size_t>(dot - (secondDash + 1));
    if (meshPart > static_cast<std::size_t>(maxMeshPart)) return false;
    if (idLength < static_cast<std::size_t>(minIdLength) || idLength > static_cast<std::size_t>(maxIdLength))
        return false;
    // The entry is written only from here on, after every check has passed, so a refused name
    // leaves it untouched.
    char meshName[maxMeshPart + 1];
    copyPart(meshName, fileName, meshPart);
    std::snprintf(entry.mesh, sizeof entry.mesh, "ummu/%s", meshName);
    // An overlong description is shortened to the field, whereas an overlong mesh or id has
    // already refused the whole name.
    copyPart(entry.description, firstDash + 1, static_cast<std::size_t>(secondDash - (firstDash + 1)));
    copyPart(entry.id, secondDash + 1, idLength);
    return true;
}

// The leading decimal number of a text, 0 when there is none.
float leadingDecimal(const char *text) {
    const char *p = text;
    while (*p == ' ' || *p == '\t') ++p;
    // Zero-filled, and take() stores at most 15 characters, so the text stays terminated; further
    // digits are skipped over but not kept.
    char number[16] = {};
    std::size_t n = 0;
    auto take = [&](char c) {
        if (n + 1 < sizeof number) number[n++] = c;
    };
    if (*p == '+' || *p == '-') take(*p++);
    while (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.') take(*p++);
    if ((*p == 'e' || *p == 'E') && n > 0) {
        take(*p++);
        if (*p == '+' || *p == '-') take(*p++);
        while (std::isdigit(static_cast<unsigned char>(*p))) take(*p++);
    }
    // Converts the longest valid start of what was collected: "1.2.3" yields 1.2, and an empty
    // buffer yields 0.
    return static_cast<float>(std::strtod(number, nullptr));
}

}  // namespace

int CheckCrewAddonModule() {
    FILE *file = std::fopen(addonModuleFile, "rb");
    if (file == nullptr) return CREW_ADDON_MISSING;
    std::fclose(file);
    return CREW_INIT_OK;
}

float ReadCrewAddonVersion(float *cache) {
    // Zero in the cache means "not read yet", so a file whose version reads as 0 is opened again
    // on each call.
    if (cache != nullptr && *cache != 0.0f) return *cache;
    FILE *file = std::fopen(addonVersionFile, "r");
    if (file == nullptr) return -1.0f;
    char line[14] = {};
    // An empty file leaves no text, which gives version 0 and not the -1 of a file that fails to
    // open.
    if (std::fgets(line, sizeof line, file) == nullptr) line[0] = '\0';
    std::fclose(file);
    const float version = leadingDecimal(line);
    if (cache != nullptr) *cache = version;
    return version;
}

void BuildCrewFunctionTable(CrewFunctionTable &table) {
    for (CrewFunction &entry : table.entries) entry = CrewFunction{};
    setEntry(table.entries[0], "", "passenger", defaultEvaMesh);
    table.count = 1;

    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(crewFunctionPattern, &found);
    // With no matching file or no folder, the search handle is invalid; the table then holds just
    // the passenger and the built-in functions are added below.
    if (search != INVALID_HANDLE_VALUE) {
        bool more = true;
        while (more && table.count < crewFunctionFolderLimit) {
            char fileName[sizeof found.cFileName];
            copyPart(fileName, found.cFileName, strnlen(found.cFileName, sizeof found.cFileName));
            // Parsed into a local entry first, so a refused name neither changes the table nor
            // advances its count.
            CrewFunction entry;
            // A folder is not a function file.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && parseFunctionFileName(fileName, entry))
                table.entries[table.count++] = entry;
            more = FindNextFileA(search, &found) != FALSE;
        }
        FindClose(search);
    }

    // The count includes the passenger, so 13 folder functions still bring in the built-in ones
    // and 14 do not. At most 14 + 16 = 30 entries result, which is why the loop needs no capacity
    // check.
    if (table.count <= builtInThreshold) {
        for (const BuiltInFunction &f : builtInFunctions)
            setEntry(table.entries[table.count++], f.id, f.description, f.mesh);
    }
}

void selectEvaMesh(const CrewFunctionTable &table, const char *miscId, char (&mesh)[evaMeshLength]) {
    // The default is written first, so each early exit and a search without a match leave a usable
    // mesh in the buffer.
    std::snprintf(mesh, sizeof mesh, "%s", defaultEvaMesh);
    if (miscId == nullptr || miscId[0] == '\0') return;
    for (int i = 0; i < table.count && i < crewFunctionCapacity; ++i) {
        const CrewFunction &entry = table.entries[i];
        // BuildCrewFunctionTable gives every filled entry a mesh, so an empty one marks the end of
        // the filled part.
        if (entry.mesh[0] == '\0') break;
        // The first match wins. Folder functions stand before the built-in ones, so a file with
        // the id "Geo" takes precedence over the built-in "Geo" when both are in the table.
        if (_stricmp(entry.id, miscId) == 0) {
            std::snprintf(mesh, sizeof mesh, "%s", entry.mesh);
            return;
        }
    }
}

}  // namespace clients
