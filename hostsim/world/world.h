// The host's single world: vessels, modules, handles, assets, open files, time and the misuse record.
// One world exists while a Host object lives; the API functions reach it through World::current().
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "addons/sound/sound_addon.h"
#include "world/host_types.h"
#include "files/class_file.h"
#include "files/item_file.h"
#include "files/scenario_file.h"
#include "world/records.h"

namespace hostsim {

enum class HandleKind {
    Vessel, Mesh, Surface, Bitmap, Propellant, Thruster, Group, Dock, File, Airfoil, Body, Attachment, Search,
    ControlSurface, Stream, Visual
};

struct HandleInfo {
    HandleKind kind;
    uint64_t owner = 0;  // vessel id for per-vessel objects
};

struct Module {
    std::string name;
    std::string path;
    void *dl = nullptr;
    HINSTANCE hinst = nullptr;
    VESSEL *(*ovcInit)(OBJHANDLE, int) = nullptr;
    void (*ovcExit)(VESSEL *) = nullptr;
    int (*getModuleVersion)() = nullptr;
    const char *(*moduleDate)() = nullptr;
    LoadedModule info;
};

struct MeshTemplate {
    std::string name;
    std::map<DWORD, uint64_t> textures;
    // Materials as the mesh file would give them (white, opaque); a mesh has MESH_MATERIALS of them.
    std::vector<MATERIAL> materials;
    std::map<DWORD, DWORD> properties;
};
const DWORD MESH_MATERIALS = 1;

// The part of a surface that recorded drawing operations reached (x0, y0 inclusive, x1, y1 exclusive).
struct DrawnArea {
    bool any = false;
    long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Surface {
    std::string source;  // what it was made from
    int width = 0, height = 0;
    std::vector<SurfaceOp> ops;  // bounded: the oldest go first
    DrawnArea drawn;             // of the operations since the record last started anew
};

struct InputBox {
    bool open = false;
    std::string title;
    InputBoxClbk callback = nullptr;
    void *userData = nullptr;
    int visibleLength = 20;
};

struct Bitmap {
    std::string path;
    int width = 0, height = 0;
};

// The state a scenario's vessel lines give, applied after clbkLoadStateEx.
struct PendingState {
    bool orbiting = true;
    bool landed = false;
    VECTOR3 rpos{}, rvel{}, arot{}, vrot{};
    bool hasArot = false;
    double lng = 0, lat = 0, heading = 0;
    std::map<int, double> prpLevels;
    std::map<int, double> thLevels;
    int rcsMode = -1;
    // Read from scenario lines: what the lines gave, to tell a state the host can fly from one it keeps as read.
    bool fromScenario = false;
    bool hasStatus = false, hasRpos = false, hasRvel = false, hasPos = false, hasElements = false;
    std::string status, body;  // "Orbiting", "Moon"
    std::map<int, files::LevelEntry> prpEntries, thEntries;  // the level entries as read
    const struct OpenFile *source = nullptr;       // the scenario lines being read
};

// The placement a host state record gives (positions in metres, angles in radians, surface in degrees).
PendingState stateFromStatus(const VESSELSTATUS2 &vs);

struct OpenFile {
    std::string systemName;
    std::string path;
    FileAccessMode mode = FILE_IN;
    bool moduleOwned = true;  // opened through oapiOpenFile (must be closed by the module)
    std::string content;      // read: the file; write: what was written so far
    std::unique_ptr<files::ItemFile> items;
    // Scenario reading: the vessel's lines (trimmed, and as they stood), handed out one at a time.
    std::vector<std::string> scenarioLines;
    std::vector<std::string> scenarioRawLines;
    size_t nextLine = 0;
    std::string lineBuffer;
    uint64_t scenarioVessel = 0;
};

struct FileSearch {
    std::vector<std::pair<std::string, bool>> names;  // name, is a folder
    size_t next = 0;
};

class World {
public:
    explicit World(const HostOptions &options);
    ~World();
    // Inline: every host call starts here.
    static World *current() { return currentWorld; }

    // Handles
    uint64_t newHandle(HandleKind kind, uint64_t owner = 0);
    void dropHandle(uint64_t id);
    const HandleInfo *handleInfo(uint64_t id) const;
    template <class H>
    static H toHandle(uint64_t id) {
        return reinterpret_cast<H>(static_cast<uintptr_t>(id));
    }
    template <class H>
    static uint64_t toId(H h) {
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h));
    }
    // The live vessel of a handle, or null (recording misuse with the calling function's name). Modules ask
    // after the same vessel many times a frame: the last one found is kept at hand.
    Vessel *vessel(OBJHANDLE h, const char *caller) {
        const uint64_t id = toId(h);
        if (id != 0 && id == traceId) traceCall(caller);
        return id != 0 && id == lookupId ? lookupVessel : findVessel(h, caller);
    }
    Vessel *vesselById(uint64_t id) { return id != 0 && id == lookupId ? lookupVessel : findVesselById(id); }
    Vessel *vesselByName(const std::string &name);
    Vessel *vesselByName(const char *name);
    // The vessel owning a per-vessel handle of the given kind, checked against the calling vessel.
    bool checkOwned(const void *h, HandleKind kind, const Vessel *v, const char *caller);

    void misuse(const std::string &what);
    void event(const std::string &kind, const std::string &text);

    // Modules
    Module *moduleForClass(const std::string &className);
    Module *moduleByInstance(HINSTANCE h);
    // Whether the host can make a vessel of the class: a class of its own, a module, or a class file.
    bool classExists(const std::string &className);
    // The make-up a class file gives the class's vessels (null without one), read once per class; given to a
    // vessel being made before its module's class capabilities.
    const files::ClassMakeUp *classMakeUp(const std::string &className);
    void applyClassFile(Vessel &v);
    std::unordered_map<std::string, std::unique_ptr<files::ClassMakeUp>> classMakeUps;
    // A module's start-up registers its textures before the host's library hand-over (InitLib), which
    // comes before InitModule; a registration of the loading module after the hand-over is misuse.
    void checkStartUpRegistration(const std::string &what);
    Module *loadingModule = nullptr;  // start-up initialisers run while this is set
    // The vessel and module whose callback is running (host calls are attributed to them).
    Vessel *callingVessel = nullptr;
    Module *callingModule = nullptr;
    Module *attributedModule() const { return loadingModule != nullptr ? loadingModule : callingModule; }

    // Vessels
    std::map<std::string, HostVesselFactory> hostClasses;
    // Creation in steps, as the host makes it: the module's constructor (the vessel is known by its handle but
    // not yet listed); class caps and the scenario's state, after which the vessel is listed; post-creation,
    // after which it takes part in frames. False from postCreate when the vessel left during it.
    Vessel *constructVessel(const std::string &name, const std::string &className);
    void setUpFromScenario(Vessel &v, const std::vector<files::ScenarioLine> &scenarioLines);
    void listVessel(Vessel &v);
    bool postCreate(Vessel &v);
    // Run-time creation: all steps with clbkSetStateEx, inside the call.
    Vessel *createVessel(const std::string &name, const std::string &className, const PendingState *state);
    void requestDelete(Vessel *v);
    // Docks b's port portB to a's port portA: b is turned and moved so that the ports meet, and moves with a
    // from then on. False when a port does not exist or is taken.
    bool dockVessels(Vessel &a, UINT portA, Vessel &b, UINT portB);
    // Makes the docking links the scenario's vessels were read with; a link that cannot be made is reported.
    void linkScenarioDocks();
    void flushDeletions();
    std::vector<uint64_t> order;  // the vessel list, in the order vessels entered it (index order)
    std::map<uint64_t, std::unique_ptr<Vessel>> vessels;
    std::map<uint64_t, std::unique_ptr<PendingState>> pendingByStatus;  // keyed by status record address
    uint64_t focus = 0;
    void applyState(Vessel &v, const PendingState &s);

    // Call order: every callback the host makes goes through here.
    bool mayCall(Vessel &v, const char *callback);
    // The vessel's callback interface when the callback may be made now (a vessel with no VESSEL2 part, or
    // out of order, gets none).
    VESSEL2 *callbacksFor(Vessel *v, const char *callback);

    // Frames
    void frame(double dt);
    // The vessel's visual: made once it is set up, gone before it is.
    void showVisual(Vessel &v);
    void hideVisual(Vessel &v);
    bool visualsDue = false;  // a vessel was set up, shown or hidden since the last frame
    void endKillRotation(Vessel &v);
    std::vector<uint64_t> frameOrder;  // the frame's vessels, kept to reuse its storage
    double simt = 0;
    double simdt = 0;
    double mjd0 = 51544.5;
    double warp = 1;
    double sysTime = 0;
    bool inFrame = false;
    int callbackDepth = 0;
    bool cameraInternal = false;
    // HUD: drawn for the focus vessel after every frame while on.
    bool hudOn = true;
    int hudMode = 1;
    int hudWidth = 800, hudHeight = 600;
    std::vector<HudText> hudLines;
    std::vector<HudText> hudSpareLines;  // the lines before, whose text storage the next lines take over
    std::string lastHudText;
    COLORREF hudColour = RGB(0, 255, 0);
    bool drawingHud = false;
    void drawHud();
    std::string lastDebugLine;
    InputBox inputBox;
    std::vector<MfdCall> mfdCalls;
    std::vector<std::pair<uint64_t, int>> redrawQueue;  // vessel id, area id
    std::vector<std::pair<uint64_t, int>> redrawsDue;   // the queue being delivered
    void deliverRedraws();

    // Assets
    std::map<std::string, uint64_t> meshByName;
    std::map<uint64_t, MeshTemplate> meshes;
    std::set<std::string> missingMeshes;
    std::set<std::string> missingTextures;
    std::map<uint64_t, Surface> surfaces;
    std::map<uint64_t, Bitmap> bitmaps;
    std::map<std::string, uint64_t> exhaustTextures;
    std::map<int, int> mfdModes;
    // The bodies modules look up by name, each with its handle once looked up (0 before).
    enum class Body { Earth, Sun };
    std::array<uint64_t, 2> bodies{};
    sound::SoundAddon sound;


    // Files
    std::map<uint64_t, std::unique_ptr<OpenFile>> files;
    std::map<uint64_t, FileSearch> searches;
    uint64_t randState = 0x853c49e6748fea9bULL;
    void checkFilesClosed(const char *when);

    HostOptions options;
    std::string moduleDir;
    std::vector<std::unique_ptr<Module>> modules;
    std::unordered_map<std::string, Module *> moduleByName;  // every class looked up, with a module or not
    std::vector<std::string> misuseLog;
    // The host calls made on one vessel, by name and in order, while a test traces it (the first
    // RECORD_LIMIT of them); no vessel is traced otherwise.
    uint64_t traceId = 0;
    std::vector<std::string> traceLog;
    // Out of line, so the lookup every host call makes stays small enough to inline.
    [[gnu::cold, gnu::noinline]] void traceCall(const char *caller);
    std::function<void(const Event &)> sink;
    char debugLine[256] = {0};

private:
    static inline World *currentWorld = nullptr;
    // Every removal of a vessel record goes through here, so the last vessel looked up is never stale.
    void eraseVessel(uint64_t id);
    void unlistName(const Vessel &v);
    Vessel *findVessel(OBJHANDLE h, const char *caller);
    Vessel *findVesselById(uint64_t id);
    uint64_t lookupId = 0;
    Vessel *lookupVessel = nullptr;
    // Listed vessels by name in lower case, so a lookup by name does not walk the list (loading n vessels looks
    // up every name once); the longest name bounds what is read of a caller's text.
    std::unordered_multimap<std::string, uint64_t> nameIndex;
    size_t longestName = 0;
    uint64_t listedCount = 0;
    uint64_t nextId = 0x10000;
    std::unordered_map<uint64_t, HandleInfo> handles;
};

// While it lives, host calls are attributed to the vessel whose callback runs (and to its module).
class CallScope {
public:
    CallScope(World &world, Vessel *v);
    ~CallScope();
    CallScope(const CallScope &) = delete;
    CallScope &operator=(const CallScope &) = delete;
    void set(Vessel *v);

private:
    World &w;
    Vessel *outerVessel;
    Module *outerModule;
};

// The module folder built into the host.
std::string defaultModuleDir();
// A class name that names a file in one folder (no separators, not "." or "..").
bool safeClassName(const std::string &name);

MATRIX3 rotationFromAngles(const VECTOR3 &arot);
VECTOR3 anglesFromRotation(const MATRIX3 &R);

}  // namespace hostsim
