// What the crew client learns from the crew add-on's files: whether its module is installed, its version,
// and the crew functions (id, description, EVA mesh) named by the files of its configuration folder or
// taken from the built-in list.
#pragma once

namespace clients {

// Results of setting up a crew client; the add-on check gives 1 or CREW_ADDON_MISSING.
enum CrewInitResult { CREW_INIT_OK = 1, CREW_INIT_NO_VESSEL = -1, CREW_ADDON_MISSING = -999 };

struct CrewFunction {
    char id[5] = {};            // at most 4 characters
    char description[25] = {};  // at most 24 characters
    char mesh[25] = {};         // below the host's mesh folder, "ummu/ummuSCI"
};

constexpr int crewFunctionCapacity = 255;
// Folder names are taken while the table holds fewer entries than this.
constexpr int crewFunctionFolderLimit = 253;
constexpr int evaMeshLength = 40;

struct CrewFunctionTable {
    CrewFunction entries[crewFunctionCapacity];
    int count = 0;
};

// 1 when "modules\UMmu.dll" opens for reading, else CREW_ADDON_MISSING.
int CheckCrewAddonModule();

// The version in "meshes\UMmu\ver.dtf", cached in *cache once read; -1 when the file does not open (the
// cache then stays 0, so the next call reads again).
float ReadCrewAddonVersion(float *cache);

// Entry 0 (the passenger), the functions named by "config\UMMUIdConfig\*.cfg", and the built-in functions
// when the folder gave 13 or fewer.
void BuildCrewFunctionTable(CrewFunctionTable &table);

// The EVA mesh of a crew function id (case ignored); "ummu/ummu" for none, an empty id or an unknown one.
void selectEvaMesh(const CrewFunctionTable &table, const char *miscId, char (&mesh)[evaMeshLength]);

}  // namespace clients
