// The stand-in crew add-on: file layout, the hand-over record as the add-on reads it, and its vessel class
// with the member's walk back into an airlock.
#include "addons/crew/crew_addon.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/paths.h"
#include "files/text.h"
#include "world/world.h"

namespace hostsim::crew {

namespace {

// Two 40-byte texts and then 4-byte numbers from offset 80. The reader uses the first four
// numbers, up to byte 96, but a file without the last 8 bytes is still refused.
constexpr std::size_t recordSize = 104;
constexpr const char *recordFile = "config\\UMmutmp.cfg";
constexpr const char *carrierPrefix = "UMmuT";
constexpr const char *airlockPointId = "UMmu";
constexpr const char *namePrefix = "UMmu_";
// The "UMmu_" prefix counts towards this limit, so a member read from a scenario has at most 33
// characters.
constexpr std::size_t nameField = 38;  // characters of a record's name text

// The bytes are put together unsigned, so neither the machine's byte order nor the alignment of p
// matters. Copying the bits keeps the sign: FF FF FF FF gives -1.
int32_t littleEndian(const unsigned char *p) {
    uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    int32_t v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// A text that fills its whole field has no terminator, so the length is bounded by n.
std::string text(const unsigned char *p, std::size_t n) {
    const char *c = reinterpret_cast<const char *>(p);
    return std::string(c, strnlen(c, n));
}

// Inside the open airlock a vessel publishes on its "UMmu" point (box in position and direction, state in
// rotation x), strictly.
bool insideAirlockOf(VESSEL &other, const VECTOR3 &global) {
    const DWORD points = other.AttachmentCount(false);
    for (DWORD i = 0; i < points; ++i) {
        ATTACHMENTHANDLE a = other.GetAttachmentHandle(false, i);
        const char *id = a != nullptr ? other.GetAttachmentId(a) : nullptr;
        if (id == nullptr || std::strcmp(id, airlockPointId) != 0) continue;
        VECTOR3 pos, dir, rot;
        other.GetAttachmentParams(a, pos, dir, rot);
        // A rotation x of 0 means the airlock is closed; the search goes on, as another point may
        // have an open one.
        if (rot.x == 0.0) continue;
        VECTOR3 d;
        other.Global2Local(global, d);
        // The six limits of the box are packed in order into two vectors: x between pos.x and
        // pos.y, y between pos.z and dir.x, z between dir.y and dir.z, all in the other vessel's
        // own frame.
        if (pos.x < d.x && d.x < pos.y && pos.z < d.y && d.y < dir.x && dir.y < d.z && d.z < dir.z) return true;
    }
    return false;
}

}  // namespace

// The whole record is read before the first field is set, so a failed read leaves the caller's
// record as it was.
bool readCrewMemberRecord(const std::string &path, CrewMemberRecord *record) {
    std::ifstream in(path, std::ios::binary);
    unsigned char bytes[recordSize];
    if (!in || !in.read(reinterpret_cast<char *>(bytes), recordSize)) return false;
    record->name = text(bytes, 40);
    record->mesh = text(bytes + 40, 40);
    record->age = littleEndian(bytes + 80);
    record->secondAttribute = littleEndian(bytes + 84);
    record->value = littleEndian(bytes + 88);
    record->weight = littleEndian(bytes + 92);
    return true;
}

// Works from the back because the member text may itself hold a '-'. "7-Al_Bo-35-70-80" gives the
// numbers 35, 70 and 80, and the name "UMmu_7-Al Bo". The record's mesh is not touched.
bool readCrewMemberValue(const std::string &value, CrewMemberRecord *record) {
    // The last three '-' fields are the numbers; the text before them is the member (ID-Name or Name).
    std::size_t end = value.size();
    int32_t numbers[3] = {};
    for (int i = 2; i >= 0; --i) {
        // With end at 0 nothing is left to search, and end - 1 would wrap round to the largest
        // size.
        const std::size_t dash = end == 0 ? std::string::npos : value.rfind('-', end - 1);
        if (dash == std::string::npos) return false;
        const std::string digits = value.substr(dash + 1, end - dash - 1);
        // Digits only and at most five of them, so std::stol cannot throw and the result, 99999 at
        // most, fits 32 bits.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        numbers[i] = static_cast<int32_t>(std::stol(digits));
        end = dash;
    }
    std::string member = value.substr(0, end);
    if (member.empty() || member.size() + std::strlen(namePrefix) > nameField) return false;
    for (char &c : member)
        if (c == '_') c = ' ';
    record->name = namePrefix + member;
    record->age = numbers[0];
    record->secondAttribute = numbers[1];
    // The saved form has no field for this number, so a member read back starts at 100.
    record->value = 100;
    record->weight = numbers[2];
    return true;
}

CrewMemberVessel::CrewMemberVessel(OBJHANDLE hVessel, int flightModel) : HostVessel(hVessel, flightModel) {}

void CrewMemberVessel::clbkSetClassCaps(FILEHANDLE) {
    SetSize(1.0);
    SetEmptyMass(1.0);
    const char *name = GetName();
    // The name alone decides this, and the later callbacks rely on it to leave a carrier without a
    // record.
    isCarrier = name != nullptr && std::strncmp(name, carrierPrefix, std::strlen(carrierPrefix)) == 0;
    CreateAttachment(true, _V(0, 0, 0), _V(0, 0, 1), _V(0, 1, 0), crewSeatPointId, false);
}

// Only a member created at run time was just handed over; one read from a scenario has no record.
void CrewMemberVessel::clbkSetStateEx(const void *status) {
    DefSetStateEx(status);
    if (isCarrier) return;
    World *w = World::current();
    CrewMemberRecord r;
    if (w == nullptr || !readCrewMemberRecord(files::mapPath(w->options().rootDir, recordFile), &r)) return;
    memberRecord = r;
    // A weight of 0 or less keeps the mass of 1 set with the class.
    if (r.weight > 0) SetEmptyMass(r.weight);
    if (!r.mesh.empty()) AddMesh(r.mesh.c_str());
}

// The mesh is held aside until all lines are read, because the two member lines may come in either
// order and storing a crew line replaces the whole record. A mesh without a valid crew line is
// dropped.
void CrewMemberVessel::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    char *line = nullptr;
    std::string mesh;
    while (oapiReadScenario_nextline(scn, line)) {
        const std::vector<std::string> words = files::splitWords(std::string(line, strnlen(line, 4096)));
        const bool crewLine = !words.empty() && words[0] == "UMMUCREW", meshLine = !words.empty() && words[0] == "UMMUMESH";
        CrewMemberRecord r;
        if (!isCarrier && crewLine && words.size() == 2 && readCrewMemberValue(words[1], &r)) {
            memberRecord = r;
            continue;
        }
        if (!isCarrier && meshLine && words.size() == 2 && words[1].size() <= nameField) {
            mesh = words[1];
            continue;
        }
        if ((crewLine || meshLine) && World::current() != nullptr)
            World::current()->event("ignored", std::string(GetName()) + ": " + files::excerpt(words[0] + " " +
                                                   (words.size() > 1 ? words[1] : "")) +
                                                   " is not a crew member's line; the line is kept as read");
        // Lines that are not taken, a carrier's member lines among them, go on to the host's
        // default parser.
        ParseScenarioLineEx(line, status);
    }
    if (!memberRecord) return;
    memberRecord->mesh = mesh;
    if (memberRecord->weight > 0) SetEmptyMass(memberRecord->weight);
    if (!mesh.empty()) AddMesh(mesh.c_str());
}

// Writes the form readCrewMemberValue takes: the prefix is cut off and blanks become '_', since
// the loader splits lines into words and wants exactly two.
void CrewMemberVessel::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    if (!memberRecord) return;
    const CrewMemberRecord &r = *memberRecord;
    std::string member = r.name.compare(0, std::strlen(namePrefix), namePrefix) == 0
                             ? r.name.substr(std::strlen(namePrefix))
                             : r.name;
    for (char &c : member)
        if (c == ' ') c = '_';
    char value[128], crewKey[] = "UMMUCREW", meshKey[] = "UMMUMESH";
    std::snprintf(value, sizeof value, "%s-%d-%d-%d", member.c_str(), static_cast<int>(r.age),
                  static_cast<int>(r.secondAttribute), static_cast<int>(r.weight));
    oapiWriteScenario_string(scn, crewKey, value);
    if (r.mesh.empty()) return;
    std::snprintf(value, sizeof value, "%s", r.mesh.c_str());
    oapiWriteScenario_string(scn, meshKey, value);
}

bool CrewMemberVessel::insideOpenAirlock() const {
    VECTOR3 global;
    GetGlobalPos(global);
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (h == nullptr || h == GetHandle()) continue;
        VESSEL *other = oapiGetVesselInterface(h);
        if (other != nullptr && insideAirlockOf(*other, global)) return true;
    }
    return false;
}

// A member must first be seen outside before being inside counts, or one just let out would ask to
// enter again at once. Each frame makes one change of state at most, and stepping out withdraws
// the request.
void CrewMemberVessel::clbkPostStep(double, double, double) {
    if (isCarrier || !memberRecord) return;
    const bool inside = insideOpenAirlock();
    switch (walkState) {
        case Walk::LeavingAirlock:
            if (!inside) walkState = Walk::Outside;
            break;
        case Walk::Outside:
            if (inside) {
                const CrewMemberRecord &r = *memberRecord;
                // The position vector carries age, second attribute and weight as plain numbers,
                // not a place. The point is made after the seat point from clbkSetClassCaps, so it
                // comes last.
                enteringPoint = CreateAttachment(true, _V(r.age, r.secondAttribute, r.weight), _V(0, 0, 0),
                                                 _V(0, 0, 0), enteringPointId, false);
                walkState = Walk::AskingToEnter;
            }
            break;
        case Walk::AskingToEnter:
            if (!inside) {
                DelAttachment(enteringPoint);
                enteringPoint = nullptr;
                walkState = Walk::Outside;
            }
            break;
    }
}

void layOutCrewAddon(Host &host, const CrewAddonLayout &layout) {
    if (layout.module) {
        host.writeRootFile("modules\\UMmu.dll", "stand-in crew add-on\n");
        host.writeRootFile("Config\\Vessels\\UMmu.cfg", "ClassName = UMmu\nModule = UMmu\n");
    }
    if (layout.version) host.writeRootFile("meshes\\UMmu\\ver.dtf", *layout.version + "\n");
    // The client writes its hand-over records into the config folder.
    std::error_code ec;
    // The error code overload does not throw on a file system error, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(host.rootPath("config\\UMMUIdConfig"), ec);
    for (const auto &name : layout.functionFiles) host.writeRootFile("config\\UMMUIdConfig\\" + name, "");
}

void registerCrewVesselClass(Host &host) {
    host.registerVesselClass("UMmu", [](OBJHANDLE h, int flightModel) {
        return std::make_unique<CrewMemberVessel>(h, flightModel);
    });
}

void installCrewAddon(Host &host, const CrewAddonLayout &layout) {
    layOutCrewAddon(host, layout);
    registerCrewVesselClass(host);
}

}  // namespace hostsim::crew
