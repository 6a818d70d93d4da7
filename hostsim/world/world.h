// The host's single world: vessels, modules, handles, assets, open files, time and the misuse record.
// One world exists while a Host object lives; the API functions reach it through World::current().
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "addons/sound/sound_addon.h"
#include "world/earth.h"
#include "world/host_types.h"
#include "files/class_file.h"
#include "files/item_file.h"
#include "files/scenario_file.h"
#include "files/vessel_state.h"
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
    size_t vessels = 0;  // made and not yet gone: the module is unloaded after its last one goes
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
    bool (*callback)(void *id, char *str, void *usrdata) = nullptr;
    void *userData = nullptr;
    int visibleLength = 20;
    const Module *owner = nullptr;  // the module that opened it: the box closes when that module is unloaded
};

struct Bitmap {
    std::string path;
    int width = 0, height = 0;
};

// The state a vessel is given: by its scenario lines (applied after clbkLoadStateEx), or by a host state record.
struct PendingState : files::ReadState {
    // Read from scenario lines: what the lines gave, to tell a state the host can fly from one it keeps as read.
    bool fromScenario = false;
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
    // Scenario reading: the vessel's lines (trimmed, as they stood, and as the scenario reader read them),
    // handed out one at a time; the scenario being loaded holds them.
    const std::vector<files::ScenarioLine> *scenarioLines = nullptr;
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
    // The vessel of the handle when it is the one at hand and no trace is on (nothing to look up or record);
    // otherwise null, and the caller takes the checked way (vessel).
    Vessel *vesselAtHand(OBJHANDLE h) const {
        const uint64_t id = toId(h);
        return id == lookupId && id != traceId ? lookupVessel : nullptr;
    }
    Vessel *vesselById(uint64_t id) { return id != 0 && id == lookupId ? lookupVessel : findVesselById(id); }
    // The same for a module that visits many vessels in turn (a scan over the list): the vessel at hand stays.
    Vessel *visitVessel(OBJHANDLE h, const char *caller) {
        const uint64_t id = toId(h);
        if (id != 0 && id == traceId) traceCall(caller);
        if (id != 0 && id == lookupId) return lookupVessel;
        if (Vessel *v = recentVessel(id)) return v;
        auto it = vesselIndex.find(id);
        if (it != vesselIndex.end()) return keepRecent(it->second);
        return findVessel(h, caller);
    }
    Vessel *vesselByName(const std::string &name);
    Vessel *vesselByName(const char *name);
    // The vessel owning a per-vessel handle of the given kind, checked against the calling vessel.
    bool checkOwned(const void *h, HandleKind kind, const Vessel *v, const char *caller);

    void misuse(const std::string &what);
    void event(const std::string &kind, const std::string &text);
    const HostOptions &options() const { return opts; }

    // Time: the simulation's (from the scenario's date), its step and acceleration, and the system clock.
    double simTime() const { return simt; }
    double simStep() const { return simdt; }
    double mjd() const { return mjdAt(simt); }
    double mjdAt(double simTime) const { return mjd0 + simTime / 86400.0; }
    // The Earth's frame at the last two times asked for (earth.h keeps it).
    EarthFrameCache &earthFrames() const { return earthCache; }
    double timeAcceleration() const { return warp; }
    // Clamped to the host's range (0.1 to 100,000), reported when it changes.
    void setTimeAcceleration(double factor);
    double sysTime() const { return sysSeconds; }
    void setSysTime(double seconds) { sysSeconds = seconds; }
    // The host's generator: the next number in [0, 1), the same run for a given seed.
    double nextRandom();
    void seedRandom(uint64_t seed) { randState = seed; }

    // The vessel list, in the order vessels entered it (index order), and the focus vessel (0 none).
    const std::vector<uint64_t> &vesselOrder() const { return order; }
    uint64_t focusId() const { return focus; }
    // Focus on v, reported when it changes; the vessel that had it (0 none).
    uint64_t setFocus(Vessel &v);

    // The bodies modules look up by name: a body's handle, made on first use; 0 when the host models no such
    // body (the options leave it out), or, for bodyId, while no module has looked it up.
    enum class Body { Earth, Sun };
    uint64_t bodyHandle(Body body) {
        const uint64_t id = bodies[static_cast<size_t>(body)];
        return id != 0 ? id : makeBody(body);
    }
    uint64_t bodyId(Body body) const { return bodies[static_cast<size_t>(body)]; }

    // The view: from inside the focus vessel's cockpit or outside; the debug line modules write into.
    bool cameraInternal() const { return cameraInside; }
    void setCameraInternal(bool inside) { cameraInside = inside; }
    char *debugText() { return debugLine; }
    const char *debugText() const { return debugLine; }
    static constexpr size_t DEBUG_LINE_SIZE = 256;

    // Files a module opened, and the scenario lines the host hands over; a handle that is none is misuse.
    FILEHANDLE addFile(std::unique_ptr<OpenFile> file);
    OpenFile *file(FILEHANDLE h, const char *caller);
    void closeFile(FILEHANDLE h);
    // Reports every file a module left open, once.
    void checkFilesClosed(const char *when);
    HANDLE addSearch(FileSearch search);
    FileSearch *search(HANDLE h);
    bool closeSearch(HANDLE h);
    // The state being read for the state record the host handed to clbkLoadStateEx; null for another record.
    PendingState *pendingState(const void *record);

    // A scenario's vessels made as the host loads a file: every vessel constructed with its caps and state,
    // then the docking links, then every vessel's post-creation in file order; the focus on the vessel named,
    // else the first. False with the reason when the file names a vessel twice.
    bool loadScenario(const files::Scenario &scn, std::string *error);
    // The BEGIN_SHIPS content: every vessel's header, the lines its clbkSaveState wrote, END.
    std::string vesselsText();

    // Modules
    // The class's module, loaded with the first vessel of the class; null for a class without one.
    Module *moduleForClass(const std::string &className);
    Module *moduleByInstance(HINSTANCE h);
    // Whether the host can make a vessel of the class: a class of its own, a module, or a class file.
    bool classExists(const std::string &className);
    // A module's start-up registers its textures before the host's library hand-over (InitLib), which
    // comes before InitModule; a registration of the loading module after the hand-over is misuse.
    void checkStartUpRegistration(const std::string &what);
    // The library hand-over (InitLib) of the module being loaded; false outside a module load.
    bool handOverLibrary(HINSTANCE instance);
    // The vessel and module whose callback is running (host calls are attributed to them); during a module's
    // start-up, that module.
    Vessel *callingVessel() const { return caller; }
    Module *attributedModule() const { return loadingModule != nullptr ? loadingModule : callerModule; }

    // Vessels
    // Vessels of the class are made by the factory from now on (a class the host itself implements).
    void registerHostClass(const std::string &className, HostVesselFactory factory) {
        hostClasses[className] = std::move(factory);
    }
    // Run-time creation: every step of the host's creation with clbkSetStateEx, inside the call.
    Vessel *createVessel(const std::string &name, const std::string &className, const PendingState *state);
    void requestDelete(Vessel *v);
    // Docks b's port portB to a's port portA: b is turned and moved so that the ports meet, and moves with a
    // from then on. False when a port does not exist or is taken.
    bool dockVessels(Vessel &a, UINT portA, Vessel &b, UINT portB);
    void flushDeletions();
    void applyState(Vessel &v, const PendingState &s);

    // Call order: every callback the host makes goes through here.
    bool mayCall(Vessel &v, const char *callback);
    // The vessel's callback interface when the callback may be made now (a vessel with no VESSEL2 part, or
    // out of order, gets none). For the callbacks of a running vessel only: the creation sequence's go
    // through mayCall. Inline: the frame asks for every vessel's callbacks several times.
    VESSEL2 *callbacksFor(Vessel *v, const char *callback) {
        // A vessel the host does not fly runs nothing of its module after its load: no step, key, display or save.
        if (v == nullptr || v->keptAsRead) return nullptr;
        // Of the running kind: a set-up vessel that stays takes it, with no need to read the name.
        if (v->ready && !v->deleteRequested && v->iface != nullptr && v->iface->Version() >= 1)
            return static_cast<VESSEL2 *>(v->iface);
        return checkedCallbacks(*v, callback);
    }

    // Frames
    void frame(double dt);
    // The vessel's visual: made once it is set up, gone before it is.
    void showVisual(Vessel &v);
    void hideVisual(Vessel &v);
    // The vessel in or out of the camera's view: its visual is made or dropped after the next frame.
    void setVisualShown(Vessel &v, bool shown) {
        v.visualHidden = !shown;
        visualsDue = true;
    }
    // Attitude groups the user holds down on the keyboard for the focus vessel (a bit per group type), fired
    // at the keys' level in every frame until released; a key tapped between two frames fires for one.
    struct KeyGroups {
        uint32_t held = 0, tapped = 0;
        double level = 1;
    };
    KeyGroups &keyGroups() { return heldGroups; }
    // HUD: drawn for the focus vessel after every frame while on, on a device context of the host's that
    // takes text only while it is drawn; the lines of the last frame.
    void setHud(bool on, int mode, int width, int height);
    const std::vector<HudText> &hudText() const { return hudLines; }
    HDC hudContext() { return reinterpret_cast<HDC>(&hudLines); }
    bool drawsHudOn(HDC hdc) { return drawingHud && hdc == hudContext(); }
    // The colour of the text drawn from now on; the one before. Inline, as the drawing calls that come many
    // times a frame.
    COLORREF setHudColour(COLORREF colour) {
        const COLORREF old = hudColour;
        hudColour = colour;
        return old;
    }
    // A line of at most count characters, ending early at a NUL. Inline, as the drawing calls that come many
    // times a frame; what is not the same line again is done out of line.
    void addHudText(int x, int y, const char *text, size_t count) {
        if (hudUsed == hudLines.size()) return addHudLine(x, y, text, count);
        HudText &t = hudLines[hudUsed++];
        t.x = x;
        t.y = y;
        t.colour = hudColour;
        // Most lines say what they said in the frame before: as many characters before a NUL or the count's
        // end (read no further than that, and one past the old text), and the same ones.
        const size_t n = t.text.size();
        if (strnlen(text, std::min(count, n + 1)) == n && std::memcmp(t.text.data(), text, n) == 0) return;
        setHudText(t, text, count);
    }
    // The input box a module opened (one at a time); typing into it hands the text to its callback, and the
    // box stays open when the callback refuses it. False when no box is open.
    void openInputBox(InputBox box);
    const InputBox &inputBox() const { return box; }
    bool typeIntoInputBox(const std::string &text);
    // Multifunction-display operations the cockpits made, in order (bounded), and cockpit areas a vessel
    // asked to have redrawn after the frame (each once).
    void recordMfd(const MfdCall &call);
    const std::vector<MfdCall> &mfdRecord() const { return mfdCalls; }
    void requestRedraw(const Vessel &v, int area);

    // Assets
    // Meshes by file name (one template per name for the run; null for a name marked missing) and their
    // textures' surfaces, made on first use (null for index 0 or a texture marked missing).
    MESHHANDLE loadMesh(const std::string &name);
    void markMeshMissing(const std::string &name) { missingMeshes.insert(name); }
    void markTextureMissing(const std::string &name) { missingTextures.insert(name); }
    SURFHANDLE meshTexture(MeshTemplate &mesh, DWORD index);
    // An exhaust or particle texture registered by name: one surface per name for the run.
    SURFHANDLE registeredTexture(const std::string &name);
    // A mesh, surface or bitmap by handle; for a handle that is none the caller's misuse is recorded.
    // Inline for the mesh found last (templates stay for the run): a mesh asked after in every frame is found
    // without a search.
    MeshTemplate *mesh(MESHHANDLE h, const char *caller) {
        const uint64_t id = toId(h);
        return id != 0 && id == lastMeshId ? lastMesh : lookUpMesh(h, caller);
    }
    // Inline for the surfaces drawn on lately: a display drawn in every frame is found without a search.
    Surface *surface(SURFHANDLE h, const char *caller) {
        const uint64_t id = toId(h);
        const RecentSurface &r = recentSurfaces[id % RECENT_SURFACES];
        return id != 0 && r.id == id ? r.surface : lookUpSurface(h, caller);
    }
    // A surface drawn on lately, found with no search and nothing to record; null for any other handle.
    Surface *surfaceAtHand(SURFHANDLE h) const {
        const uint64_t id = toId(h);
        const RecentSurface &r = recentSurfaces[id % RECENT_SURFACES];
        return id != 0 && r.id == id ? r.surface : nullptr;
    }
    const MeshTemplate *findMesh(MESHHANDLE h) const;
    const Surface *findSurface(SURFHANDLE h) const;
    SURFHANDLE addSurface(Surface surface);
    bool destroySurface(SURFHANDLE h);
    HBITMAP addBitmap(Bitmap bitmap);
    const Bitmap *bitmap(HBITMAP h) const;
    bool deleteBitmap(HBITMAP h);
    // The mode a multifunction display was opened in, -1 when never opened.
    void openMfd(int mfd, int mode) { mfdModes[mfd] = mode; }
    int mfdMode(int mfd) const;

    // The stand-in sound add-on, the modules loaded (in load order), the misuse record, and where events go.
    sound::SoundAddon &soundAddon() { return sound; }
    const sound::SoundAddon &soundAddon() const { return sound; }
    const std::vector<std::unique_ptr<Module>> &loadedModules() const { return modules; }
    const std::vector<std::string> &misuseRecord() const { return misuseLog; }
    void setEventSink(std::function<void(const Event &)> eventSink) { sink = std::move(eventSink); }
    // The host calls made on one vessel, by name and in order, while a test traces it (the first RECORD_LIMIT
    // of them); a new trace starts empty, and no vessel is traced for id 0.
    void traceCalls(uint64_t vesselId) {
        traceId = vesselId;
        traceLog.clear();
    }
    const std::vector<std::string> &tracedCalls() const { return traceLog; }

private:
    // The make-up a class file gives the class's vessels (null without one), read once per class; given to a
    // vessel being made before its module's class capabilities.
    const files::ClassMakeUp *classMakeUp(const std::string &className);
    void applyClassFile(Vessel &v);
    std::unordered_map<std::string, std::unique_ptr<files::ClassMakeUp>> classMakeUps;
    friend class CallScope;
    static inline World *currentWorld = nullptr;
    // Creation in steps, as the host makes it: the module's constructor (the vessel is known by its handle but
    // not yet listed); class caps and the scenario's state, after which the vessel is listed; post-creation,
    // after which it takes part in frames. False from postCreate when the vessel left during it.
    Vessel *constructVessel(const std::string &name, const std::string &className);
    void setUpFromScenario(Vessel &v, const std::vector<files::ScenarioLine> &scenarioLines);
    void listVessel(Vessel &v);
    bool postCreate(Vessel &v);
    // Makes the docking links the scenario's vessels were read with; a link that cannot be made is reported.
    void linkScenarioDocks();
    // Hangs the scenario's children from their parents; an attachment that cannot be made is reported.
    void linkScenarioAttachments();
    // The callbacks of a vessel not (or no longer) running, by the call order.
    VESSEL2 *checkedCallbacks(Vessel &v, const char *callback);
    // Out of line, so the lookup every host call makes stays small enough to inline.
    [[gnu::cold, gnu::noinline]] void traceCall(const char *caller);
    std::map<std::string, HostVesselFactory> hostClasses;
    std::map<uint64_t, std::unique_ptr<Vessel>> vessels;
    // The same records by id, so a lookup costs the same however many vessels there are.
    std::unordered_map<uint64_t, Vessel *> vesselIndex;
    bool visualsDue = false;  // a vessel was set up, shown or hidden since the last frame
    KeyGroups heldGroups;
    // The held and tapped groups' single-step levels on the focus vessel's thrusters.
    void fireKeyGroups();
    std::vector<uint64_t> frameOrder;  // the frame's vessels, kept to reuse its storage
    // Their records, taken with the list at the count of changes frameOrderAt: a steady frame looks none up.
    std::vector<Vessel *> frameVessels;
    uint64_t frameOrderAt = ~uint64_t{0};
    void takeFrameOrder();
    // The frame's i-th vessel, from the records while the list is as it was taken, else by id (it may be
    // gone); kept at hand for the host calls of its callbacks, as a lookup keeps it.
    Vessel *frameVessel(size_t i) {
        if (frameOrderAt != orderChanges) return vesselById(frameOrder[i]);
        Vessel *v = frameVessels[i];
        if (v != nullptr) lookupId = v->id, lookupVessel = v;
        return v;
    }
    uint64_t orderChanges = 0;         // counts the changes to the vessel list
    uint64_t deletionsPending = 0;     // requests since the last flush
    bool inFrame = false;
    int callbackDepth = 0;
    sound::SoundAddon sound;
    std::string moduleDir;
    std::vector<std::unique_ptr<Module>> modules;
    std::unordered_map<std::string, Module *> moduleByName;  // every class looked up, with a module or not
    // As the real host: a module is unloaded once its last vessel has gone (after that vessel's ovcExit,
    // outside every callback), and a later vessel of its class loads it afresh. Set when a module may have
    // no vessel left.
    bool modulesIdle = false;
    void releaseModule(Module *m) {
        if (m != nullptr && --m->vessels == 0) modulesIdle = true;
    }
    void unloadIdleModules();
    // Unloads the module (its exit routine runs) and forgets it; nothing of the host calls into it afterwards.
    void unloadModule(Module &m, bool report);
    // The stand-in of the real host's graphics client, whose exports bear module entry names.
    void *graphicsClient = nullptr;
    std::vector<std::string> misuseLog;
    uint64_t traceId = 0;
    std::vector<std::string> traceLog;
    std::function<void(const Event &)> sink;
    void drawHud();
    void deliverRedraws();
    // The body's handle made, when the host models it.
    uint64_t makeBody(Body body);
    Module *loadingModule = nullptr;  // start-up initialisers run while this is set
    Vessel *caller = nullptr;
    Module *callerModule = nullptr;
    bool hudOn = true;
    int hudMode = 1;
    HUDPAINTSPEC hudSpec{800, 600, 400, 300, 1.0, 10};  // the size of the HUD and its centre
    std::vector<HudText> hudLines;
    size_t hudUsed = 0;                  // the lines drawn so far in the frame's HUD
    std::vector<HudText> hudSpareLines;  // lines no longer drawn, whose text storage later lines take over
    // The lines beyond those drawn in the frame go to the spare lines.
    void trimHudLines() {
        if (hudLines.size() > hudUsed) dropHudLines();
    }
    void dropHudLines();
    // A line beyond the frame before's (in a spare line's storage when there is one); a line's new text.
    [[gnu::noinline]] void addHudLine(int x, int y, const char *text, size_t count);
    [[gnu::noinline]] void setHudText(HudText &line, const char *text, size_t count);
    std::string lastHudText;
    // The lines may no longer spell lastHudText: one was added, dropped or given another text since it was made.
    bool hudChanged = true;
    COLORREF hudColour = RGB(0, 255, 0);
    bool drawingHud = false;
    std::string lastDebugLine;
    InputBox box;
    std::vector<MfdCall> mfdCalls;
    std::vector<std::pair<uint64_t, int>> redrawQueue;  // vessel id, area id
    std::vector<std::pair<uint64_t, int>> redrawsDue;   // the queue being delivered
    HostOptions opts;
    std::vector<uint64_t> order;
    uint64_t focus = 0;
    double simt = 0;
    double simdt = 0;
    double mjd0 = 51544.5;
    mutable EarthFrameCache earthCache;
    double warp = 1;
    double sysSeconds = 0;
    uint64_t randState = 0x853c49e6748fea9bULL;
    std::array<uint64_t, 2> bodies{};
    bool cameraInside = false;
    char debugLine[DEBUG_LINE_SIZE] = {0};
    std::map<uint64_t, std::unique_ptr<OpenFile>> files;
    std::map<uint64_t, FileSearch> searches;
    std::map<uint64_t, std::unique_ptr<PendingState>> pendingByStatus;  // keyed by status record address
    std::map<std::string, uint64_t> meshByName;
    std::map<uint64_t, MeshTemplate> meshes;
    std::set<std::string> missingMeshes;
    std::set<std::string> missingTextures;
    std::map<uint64_t, Surface> surfaces;
    // Surfaces drawn on lately, in a table indexed by the low bits of their ids.
    struct RecentSurface {
        uint64_t id = 0;
        Surface *surface = nullptr;
    };
    static constexpr size_t RECENT_SURFACES = 16;
    std::array<RecentSurface, RECENT_SURFACES> recentSurfaces{};
    // The mesh of a handle, kept as the one found last; null (and the caller's misuse recorded) for none.
    MeshTemplate *lookUpMesh(MESHHANDLE h, const char *caller);
    uint64_t lastMeshId = 0;
    MeshTemplate *lastMesh = nullptr;
    // The surface of a handle, kept as drawn on lately; null (and the caller's misuse recorded) for none.
    Surface *lookUpSurface(SURFHANDLE h, const char *caller);
    std::map<uint64_t, Bitmap> bitmaps;
    std::map<std::string, uint64_t> exhaustTextures;
    std::map<int, int> mfdModes;
    // The vessels that asked to go, with everything of theirs; out of line, so the check of a frame without
    // deletions stays small.
    [[gnu::noinline]] void eraseVessels(const std::vector<uint64_t> &doomed);
    void eraseRequested();
    void loadGraphicsClient();
    // Every removal of a vessel record goes through here, so the last vessel looked up is never stale.
    void eraseVessel(uint64_t id);
    void unlistName(const Vessel &v);
    Vessel *findVessel(OBJHANDLE h, const char *caller);
    Vessel *findVesselById(uint64_t id);
    uint64_t lookupId = 0;
    Vessel *lookupVessel = nullptr;  // null while lookupId is 0
    // Vessels looked up lately, in a table indexed by the low bits of their ids (which come in sequence), so a
    // module that turns between a few vessels finds each without hashing.
    struct RecentEntry {
        uint64_t id = 0;
        Vessel *vessel = nullptr;
    };
    static constexpr size_t RECENT_VESSELS = 64;
    std::array<RecentEntry, RECENT_VESSELS> recentVessels{};
    Vessel *recentVessel(uint64_t id) const {
        const RecentEntry &r = recentVessels[id % RECENT_VESSELS];
        return id != 0 && r.id == id ? r.vessel : nullptr;
    }
    Vessel *keepRecent(Vessel *v) {
        recentVessels[v->id % RECENT_VESSELS] = RecentEntry{v->id, v};
        return v;
    }
    // Listed vessels by name in lower case, so a lookup by name does not walk the list (loading n vessels looks
    // up every name once); the longest name bounds what is read of a caller's text.
    std::unordered_multimap<std::string, uint64_t> nameIndex;
    size_t longestName = 0;
    uint64_t listedCount = 0;
    uint64_t nextId = 0x10000;
    std::unordered_map<uint64_t, HandleInfo> handles;
};

// While it lives, host calls are attributed to the vessel whose callback runs (and to its module).
// Inline: every callback the host makes opens one.
class CallScope {
public:
    CallScope(World &world, Vessel *v) : w(world), outerVessel(world.caller), outerModule(world.callerModule) {
        ++w.callbackDepth;
        set(v);
    }
    ~CallScope() {
        --w.callbackDepth;
        w.caller = outerVessel;
        w.callerModule = outerModule;
    }
    CallScope(const CallScope &) = delete;
    CallScope &operator=(const CallScope &) = delete;
    void set(Vessel *v) {
        w.caller = v;
        w.callerModule = v != nullptr ? v->module : nullptr;
    }

private:
    World &w;
    Vessel *outerVessel;
    Module *outerModule;
};

// The module folder built into the host.
std::string defaultModuleDir();
// A class name that names a file in one folder (no separators, not "." or "..").
bool safeClassName(const std::string &name);

// The Earth's frame at the world's present simulation time.
inline const EarthFrame &earthFrameOf(const World &w) {
    const EarthFrameCache &c = w.earthFrames();
    return c.nowMjd == w.mjd() ? c.now : earthFrameNow(w);
}

// The Earth's place and motion on its orbit at the world's present simulation time (global frame): what the
// calls that give or take global positions and velocities add to or take from the world's Earth-centred ones.
inline const EarthMotion &earthMotionOf(const World &w) {
    const EarthFrameCache &c = w.earthFrames();
    return c.motionMjd == w.mjd() ? c.motion : earthMotionNow(w);
}
// The place alone, for positions.
inline const VECTOR3 &earthPlaceOf(const World &w) { return earthMotionOf(w).pos; }

MATRIX3 rotationFromAngles(const VECTOR3 &arot);
MATRIX3 transposed(const MATRIX3 &m);
VECTOR3 anglesFromRotation(const MATRIX3 &R);

}  // namespace hostsim
