// The world: handle table, misuse record, module loading, vessel creation and deferred deletion, the
// call-order check and the frame sequence.
#include "world/world.h"

#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "world/carry.h"
#include "world/earth.h"
#include "world/flight.h"
#include "world/navmode.h"

namespace hostsim {

namespace {

// The host's own object for a vessel whose class has no module and no host implementation.
class PlainVessel final : public HostVessel {
public:
    using HostVessel::HostVessel;
};

}  // namespace

World::World(const HostOptions &options) : opts(options) {
    currentWorld = this;
    mjd0 = options.mjd;
    moduleDir = options.moduleDir;
    if (moduleDir.empty()) {
        const char *env = std::getenv("HOSTSIM_MODULE_DIR");
        moduleDir = env != nullptr && *env != '\0' ? env : defaultModuleDir();
    }
    loadGraphicsClient();
}

World::~World() {
    for (auto &v : vessels) v.second->deleteRequested = true;
    ++deletionsPending;
    eraseRequested();
    // What is still loaded goes with the host, in the reverse order of loading, without a report.
    while (!modules.empty()) {
        std::unique_ptr<Module> m = std::move(modules.back());
        modules.pop_back();
        if (m->dl != nullptr) unloadModule(*m, false);
    }
    if (graphicsClient != nullptr) dlclose(graphicsClient);
    if (currentWorld == this) currentWorld = nullptr;
}

uint64_t World::newHandle(HandleKind kind, uint64_t owner) {
    uint64_t id = nextId++;
    handles[id] = HandleInfo{kind, owner};
    return id;
}

void World::dropHandle(uint64_t id) { handles.erase(id); }

const HandleInfo *World::handleInfo(uint64_t id) const {
    auto it = handles.find(id);
    return it == handles.end() ? nullptr : &it->second;
}

void World::misuse(const std::string &what) {
    appendBounded(misuseLog, what, RECORD_LIMIT);
    event("misuse", what);
}

void World::event(const std::string &kind, const std::string &text) {
    if (sink) sink(Event{simt, kind, text});
}

void World::traceCall(const char *caller) {
    if (traceLog.size() < RECORD_LIMIT) traceLog.emplace_back(caller != nullptr ? caller : "");
}

void World::setTimeAcceleration(double factor) {
    const double clamped = std::min(100000.0, std::max(0.1, factor));
    if (clamped != warp) event("warp", std::to_string(clamped));
    warp = clamped;
}

double World::nextRandom() {
    // A fixed generator so runs repeat for a given seed.
    randState = randState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(randState >> 11) / static_cast<double>(1ULL << 53);
}

uint64_t World::setFocus(Vessel &v) {
    const uint64_t old = focus;
    if (focus != v.id) {
        focus = v.id;
        heldGroups = KeyGroups{};  // the keys held steer the vessel that had the focus
        event("focus", v.name);
    }
    return old;
}

uint64_t World::makeBody(Body body) {
    if ((body == Body::Earth && !opts.earth) || (body == Body::Sun && !opts.sun)) return 0;
    // Bodies get fixed handles per world, made on first use.
    return bodies[static_cast<size_t>(body)] = newHandle(HandleKind::Body);
}

FILEHANDLE World::addFile(std::unique_ptr<OpenFile> file) {
    const uint64_t id = newHandle(HandleKind::File);
    files[id] = std::move(file);
    return toHandle<FILEHANDLE>(id);
}

OpenFile *World::file(FILEHANDLE h, const char *caller) {
    auto it = files.find(toId(h));
    if (h == nullptr || it == files.end()) {
        misuse(std::string(caller) + ": " + (h == nullptr ? "null" : "invalid") + " file handle");
        return nullptr;
    }
    return it->second.get();
}

void World::closeFile(FILEHANDLE h) {
    files.erase(toId(h));
    dropHandle(toId(h));
}

HANDLE World::addSearch(FileSearch search) {
    const uint64_t id = newHandle(HandleKind::Search);
    searches[id] = std::move(search);
    return toHandle<HANDLE>(id);
}

FileSearch *World::search(HANDLE h) {
    auto it = searches.find(toId(h));
    return it == searches.end() ? nullptr : &it->second;
}

bool World::closeSearch(HANDLE h) {
    if (searches.erase(toId(h)) == 0) return false;
    dropHandle(toId(h));
    return true;
}

PendingState *World::pendingState(const void *record) {
    auto it = pendingByStatus.find(reinterpret_cast<uintptr_t>(record));
    return it == pendingByStatus.end() ? nullptr : it->second.get();
}

MESHHANDLE World::loadMesh(const std::string &name) {
    if (missingMeshes.count(name) != 0) return nullptr;
    auto it = meshByName.find(name);
    if (it != meshByName.end()) return toHandle<MESHHANDLE>(it->second);
    const uint64_t id = newHandle(HandleKind::Mesh);
    meshByName[name] = id;
    meshes[id].name = name;
    return toHandle<MESHHANDLE>(id);
}

SURFHANDLE World::meshTexture(MeshTemplate &mesh, DWORD index) {
    if (index == 0 || missingTextures.count(mesh.name) != 0) return nullptr;
    uint64_t &tex = mesh.textures[index];
    if (tex == 0) tex = toId(addSurface(Surface{mesh.name + " texture " + std::to_string(index), 512, 512, {}, {}}));
    return toHandle<SURFHANDLE>(tex);
}

SURFHANDLE World::registeredTexture(const std::string &name) {
    if (missingTextures.count(name) != 0) return nullptr;
    uint64_t &id = exhaustTextures[name];
    if (id == 0) id = toId(addSurface(Surface{name, 64, 64, {}, {}}));
    return toHandle<SURFHANDLE>(id);
}

MeshTemplate *World::lookUpMesh(MESHHANDLE h, const char *caller) {
    auto it = meshes.find(toId(h));
    if (it == meshes.end()) {
        misuse(std::string(caller) + ": invalid mesh handle");
        return nullptr;
    }
    lastMeshId = it->first;
    lastMesh = &it->second;
    return lastMesh;
}

Surface *World::lookUpSurface(SURFHANDLE h, const char *caller) {
    auto it = surfaces.find(toId(h));
    if (h == nullptr || it == surfaces.end()) {
        misuse(std::string(caller) + ": " + (h == nullptr ? "null" : "invalid") + " surface");
        return nullptr;
    }
    recentSurfaces[it->first % RECENT_SURFACES] = RecentSurface{it->first, &it->second};
    return &it->second;
}

const MeshTemplate *World::findMesh(MESHHANDLE h) const {
    auto it = meshes.find(toId(h));
    return it == meshes.end() ? nullptr : &it->second;
}

const Surface *World::findSurface(SURFHANDLE h) const {
    auto it = surfaces.find(toId(h));
    return it == surfaces.end() ? nullptr : &it->second;
}

SURFHANDLE World::addSurface(Surface surface) {
    const uint64_t id = newHandle(HandleKind::Surface);
    surfaces[id] = std::move(surface);
    return toHandle<SURFHANDLE>(id);
}

bool World::destroySurface(SURFHANDLE h) {
    if (surfaces.erase(toId(h)) == 0) return false;
    if (recentSurfaces[toId(h) % RECENT_SURFACES].id == toId(h)) recentSurfaces[toId(h) % RECENT_SURFACES] = {};
    dropHandle(toId(h));
    return true;
}

HBITMAP World::addBitmap(Bitmap bitmap) {
    const uint64_t id = newHandle(HandleKind::Bitmap);
    bitmaps[id] = std::move(bitmap);
    return toHandle<HBITMAP>(id);
}

const Bitmap *World::bitmap(HBITMAP h) const {
    auto it = bitmaps.find(toId(h));
    return it == bitmaps.end() ? nullptr : &it->second;
}

bool World::deleteBitmap(HBITMAP h) {
    if (bitmaps.erase(toId(h)) == 0) return false;
    dropHandle(toId(h));
    return true;
}

int World::mfdMode(int mfd) const {
    auto it = mfdModes.find(mfd);
    return it == mfdModes.end() ? -1 : it->second;
}

Vessel *World::findVesselById(uint64_t id) {
    Vessel *v = recentVessel(id);
    if (v == nullptr) {
        auto it = vesselIndex.find(id);
        if (it == vesselIndex.end()) return nullptr;
        v = keepRecent(it->second);
    }
    lookupId = id;
    lookupVessel = v;
    return v;
}

void World::eraseVessel(uint64_t id) {
    if (id == lookupId) lookupId = 0, lookupVessel = nullptr;
    if (recentVessels[id % RECENT_VESSELS].id == id) recentVessels[id % RECENT_VESSELS] = RecentEntry{};
    vesselIndex.erase(id);
    vessels.erase(id);
}

Vessel *World::findVessel(OBJHANDLE h, const char *caller) {
    Vessel *v = findVesselById(toId(h));
    if (v == nullptr) misuse(std::string(caller) + ": " + (h == nullptr ? "null" : "stale") + " vessel handle");
    return v;
}

Vessel *World::vesselByName(const std::string &name) { return vesselByName(name.c_str()); }

namespace {

std::string lowerName(const char *name, size_t length) {
    std::string out(name, length);
    for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Vessel *World::vesselByName(const char *name) {
    // Read no further than one character past the longest name, so a module's unterminated text is not
    // overrun. Of two vessels of one name, the one listed first.
    const size_t length = strnlen(name, longestName + 1);
    if (length > longestName) return nullptr;
    auto range = nameIndex.equal_range(lowerName(name, length));
    Vessel *found = nullptr;
    for (auto n = range.first; n != range.second; ++n) {
        Vessel *v = vesselById(n->second);
        if (v != nullptr && !v->deleteRequested && (found == nullptr || v->listOrder < found->listOrder)) found = v;
    }
    return found;
}

void World::unlistName(const Vessel &v) {
    auto range = nameIndex.equal_range(lowerName(v.name.data(), v.name.size()));
    for (auto n = range.first; n != range.second; ++n)
        if (n->second == v.id) {
            nameIndex.erase(n);
            return;
        }
}

bool World::checkOwned(const void *h, HandleKind kind, const Vessel *v, const char *caller) {
    const HandleInfo *info = handleInfo(toId(h));
    if (h == nullptr || info == nullptr || info->kind != kind || (v != nullptr && info->owner != v->id)) {
        misuse(std::string(caller) + ": " + (h == nullptr ? "null" : "invalid") + " handle");
        return false;
    }
    return true;
}

namespace {

VESSEL2 *callbacks(Vessel &v) {
    return v.iface != nullptr && v.iface->Version() >= 1 ? static_cast<VESSEL2 *>(v.iface) : nullptr;
}

}  // namespace

VESSEL2 *World::checkedCallbacks(Vessel &v, const char *callback) {
    VESSEL2 *cb = callbacks(v);
    if (cb == nullptr) return nullptr;
    return mayCall(v, callback) ? cb : nullptr;
}

Vessel *World::constructVessel(const std::string &name, const std::string &className) {
    if (name.empty() || name.size() > 255) {
        misuse("vessel name empty or too long");
        return nullptr;
    }
    auto owned = std::make_unique<Vessel>();
    Vessel *v = owned.get();
    v->id = newHandle(HandleKind::Vessel);
    v->name = name;
    v->className = className;
    // Known to the handle table from here on, but not in the vessel list until its caps and state are set.
    vessels[v->id] = std::move(owned);
    vesselIndex[v->id] = v;
    OBJHANDLE h = toHandle<OBJHANDLE>(v->id);
    // The class file's make-up comes first; the module's constructor and class capabilities may override it.
    applyClassFile(*v);

    CallScope scope(*this, nullptr);
    auto hostClass = hostClasses.find(className);
    Module *m = hostClass == hostClasses.end() ? moduleForClass(className) : nullptr;
    if (hostClass != hostClasses.end()) {
        v->hostObject = hostClass->second(h, v->flightModel);
        if (!v->hostObject) v->hostObject = std::make_unique<PlainVessel>(h, v->flightModel);
        v->iface = v->hostObject.get();
        scope.set(v);
    } else if (m != nullptr) {
        v->module = m;
        ++m->vessels;
        scope.set(v);
        v->iface = m->ovcInit(h, v->flightModel);
        if (v->iface == nullptr) {
            misuse("ovcInit of " + className + " returned no vessel");
            const uint64_t vid = v->id;
            eraseVessel(vid);
            dropHandle(vid);
            releaseModule(m);
            return nullptr;
        }
    } else {
        v->hostObject = std::make_unique<PlainVessel>(h, v->flightModel);
        v->iface = v->hostObject.get();
        scope.set(v);
    }
    event("created", name + " (" + className + ")");
    if (callbacks(*v) == nullptr) {
        misuse("vessel object of " + className + " has no callback interface");
        v->deleteRequested = true;
        ++deletionsPending;
        flushDeletions();
        return nullptr;
    }
    return v;
}

void World::setUpFromScenario(Vessel &v, const std::vector<files::ScenarioLine> &scenarioLines) {
    VESSEL2 *cb = callbacks(v);
    CallScope scope(*this, &v);
    if (mayCall(v, "clbkSetClassCaps")) cb->clbkSetClassCaps(nullptr);
    auto file = std::make_unique<OpenFile>();
    file->moduleOwned = false;
    file->scenarioLines = &scenarioLines;
    file->scenarioVessel = v.id;
    const OpenFile *source = file.get();
    uint64_t fid = newHandle(HandleKind::File);
    files[fid] = std::move(file);
    VESSELSTATUS2 vs{};
    vs.version = 2;
    auto pending = std::make_unique<PendingState>();
    PendingState *ps = pending.get();
    ps->fromScenario = true;
    ps->source = source;
    pendingByStatus[reinterpret_cast<uintptr_t>(&vs)] = std::move(pending);
    if (mayCall(v, "clbkLoadStateEx")) cb->clbkLoadStateEx(toHandle<FILEHANDLE>(fid), &vs);
    if (!v.deleteRequested) applyState(v, *ps);
    if (v.keptAsRead)
        for (const files::ScenarioLine &line : scenarioLines) v.blockAsRead.push_back(line.raw);
    pendingByStatus.erase(reinterpret_cast<uintptr_t>(&vs));
    files.erase(fid);
    dropHandle(fid);
    listVessel(v);
}

void World::listVessel(Vessel &v) {
    if (v.deleteRequested || v.listed) return;
    v.listed = true;
    v.listOrder = ++listedCount;
    order.push_back(v.id);
    ++orderChanges;
    nameIndex.emplace(lowerName(v.name.data(), v.name.size()), v.id);
    longestName = std::max(longestName, v.name.size());
}

bool World::postCreate(Vessel &v) {
    if (VESSEL2 *cb = callbacks(v); cb != nullptr && !v.keptAsRead && mayCall(v, "clbkPostCreation")) {
        CallScope scope(*this, &v);
        cb->clbkPostCreation();
    }
    if (v.deleteRequested) {
        if (callbackDepth == 0 && !inFrame) flushDeletions();
        return false;
    }
    v.ready = true;
    visualsDue = true;
    return true;
}

Vessel *World::createVessel(const std::string &name, const std::string &className, const PendingState *state) {
    Vessel *v = constructVessel(name, className);
    if (v == nullptr) return nullptr;
    VESSEL2 *cb = callbacks(*v);
    {
        CallScope scope(*this, v);
        if (mayCall(*v, "clbkSetClassCaps")) cb->clbkSetClassCaps(nullptr);
        VESSELSTATUS2 vs{};
        vs.version = 2;
        if (state != nullptr) {
            vs.rbody = nullptr;
            vs.status = state->landed ? 1 : 0;
            vs.rpos = state->rpos;
            vs.rvel = state->rvel;
            vs.arot = state->arot;
            vs.vrot = state->vrot;
            vs.surf_lng = state->lng;
            vs.surf_lat = state->lat;
            vs.surf_hdg = state->heading;
        }
        if (mayCall(*v, "clbkSetStateEx")) cb->clbkSetStateEx(&vs);
        listVessel(*v);
    }
    if (!postCreate(*v)) return nullptr;
    if (focus == 0) focus = v->id;
    return v;
}

PendingState stateFromStatus(const VESSELSTATUS2 &vs) {
    PendingState s;
    s.landed = vs.status == 1;
    s.rpos = vs.rpos;
    s.rvel = vs.rvel;
    s.arot = vs.arot;
    s.vrot = vs.vrot;
    s.lng = vs.surf_lng * DEG;
    s.lat = vs.surf_lat * DEG;
    s.heading = vs.surf_hdg * DEG;
    return s;
}

namespace {

// Why the host keeps a scenario's vessel as read instead of flying it; empty when it can fly it.
std::string keptAsReadReason(const PendingState &s) {
    if (s.hasElements) return "given by orbital elements";
    if (s.hasStatus && !s.body.empty() && strcasecmp(s.body.c_str(), "Earth") != 0)
        return s.status + " " + s.body + ", a body this host does not model";
    const bool orbiting = !s.hasStatus || strcasecmp(s.status.c_str(), "Orbiting") == 0;
    const bool landed = s.hasStatus && strcasecmp(s.status.c_str(), "Landed") == 0;
    if (s.hasStatus && s.body.empty()) return "no body in its STATUS line";
    if (orbiting && (!s.hasRpos || !s.hasRvel)) return "in orbit without a position (RPOS) and velocity (RVEL)";
    if (orbiting && length(s.rpos) < EARTH_RADIUS / 2) return "in orbit deep inside the Earth";
    if (landed && !s.hasPos) return "landed without a position (POS)";
    if (!orbiting && !landed) return "STATUS " + s.status + ", a state this host does not fly";
    return {};
}

}  // namespace

void World::applyState(Vessel &v, const PendingState &s) {
    if (s.fromScenario) {
        const std::string reason = keptAsReadReason(s);
        v.keptAsRead = !reason.empty();
        if (v.keptAsRead) event("kept", v.name + ": " + reason + "; not flown, saved as read");
    }
    v.landed = s.landed;
    if (s.landed) {
        // Standing on its touchdown points at its place on the turning Earth, the side they name up and their
        // nose toward the heading, and moving with the ground.
        const EarthFrame earth = earthFrameOf(*this);
        const VECTOR3 up = equatorialToGlobal(earth, {s.lng * RAD, s.lat * RAD, 1.0});
        double hdg = s.heading * RAD;
        VECTOR3 fwd = northAt(earth, up) * std::cos(hdg) + eastAt(earth, up) * std::sin(hdg);
        const GroundStance stance = groundStance(v);
        v.rot = standingRotation(stance, up, fwd);
        v.pos = up * (EARTH_RADIUS + stance.height);
        v.vel = surfaceVelocity(earth, v.pos);
        v.angVel = _V(0, 0, 0);
    } else {
        v.pos = s.rpos;
        v.vel = s.rvel;
        v.rot = rotationFromAngles(s.arot);
        v.angVel = s.vrot;
    }
    for (size_t i = 0; i < v.propellants.size(); ++i) {
        auto it = s.prpLevels.find(static_cast<int>(i));
        double level = it == s.prpLevels.end() ? 0.0 : it->second;
        v.propellants[i].mass = v.propellants[i].maxMass * std::min(1.0, std::max(0.0, level));
    }
    for (size_t i = 0; i < v.thrusters.size(); ++i) {
        auto it = s.thLevels.find(static_cast<int>(i));
        if (it != s.thLevels.end()) v.thrusters[i].level = std::min(1.0, std::max(0.0, it->second));
    }
    // Entries for tanks and thrusters the vessel does not have are kept, not lost.
    for (const auto &[index, entry] : s.prpEntries)
        if (static_cast<size_t>(index) >= v.propellants.size()) v.pendingPrpLevels[index] = entry;
    for (const auto &[index, entry] : s.thEntries)
        if (static_cast<size_t>(index) >= v.thrusters.size()) v.pendingThLevels[index] = entry;
    if (s.rcsMode >= 0) v.rcsMode = s.rcsMode;
    if (!s.navFrequencies.empty()) v.navFrequencies = s.navFrequencies;
}

namespace {

// The rotation whose columns are the unit direction d, r made orthogonal to it, and their cross product.
MATRIX3 portFrame(VECTOR3 d, VECTOR3 r) {
    d = unit(d);
    r = unit(r - d * dotp(r, d));
    VECTOR3 c = crossp(d, r);
    return _M(d.x, r.x, c.x, d.y, r.y, c.y, d.z, r.z, c.z);
}

}  // namespace

bool World::dockVessels(Vessel &a, UINT portA, Vessel &b, UINT portB) {
    if (&a == &b || portA >= a.docks.size() || portB >= b.docks.size()) return false;
    Dock &da = a.docks[portA];
    Dock &db = b.docks[portB];
    if (da.mate != 0 || db.mate != 0) return false;
    da.mate = b.id;
    db.mate = a.id;
    // b faces a: its port direction opposite a's, the rotation vectors aligned, the ports at one point.
    VECTOR3 dirA = mul(a.rot, da.dir), rotA = mul(a.rot, da.rot);
    b.rot = mul(portFrame(-dirA, rotA), transposed(portFrame(db.dir, db.rot)));
    VECTOR3 portGlobal = mul(a.rot, da.pos) + a.pos;
    b.pos = portGlobal - mul(b.rot, db.pos);
    b.vel = a.vel;
    b.angVel = a.angVel;
    // The pair flies as one: b goes where a goes, unless b already rides on something else.
    if (b.carrier == 0 && a.carrier != b.id) carryAsPlaced(b, a);
    event("docked", b.name + " to " + a.name);
    return true;
}

void World::linkScenarioDocks() {
    for (auto id : order) {
        Vessel *v = vesselById(id);
        if (v == nullptr) continue;
        std::vector<files::DockEntry> links;
        links.swap(v->scenarioDocks);
        for (const files::DockEntry &l : links) {
            Vessel *m = vesselByName(l.mate);
            // A class without docking ports here keeps its DOCKINFO line as read; the pair still flies as one,
            // the later vessel of the file with the earlier.
            if (v->docks.empty()) {
                if (m == nullptr || m == v || v->keptAsRead || m->keptAsRead) continue;
                Vessel &first = v->id < m->id ? *v : *m;
                Vessel &later = v->id < m->id ? *m : *v;
                if (later.carrier != 0 || first.carrier == later.id) continue;
                carryAsPlaced(later, first);
                event("docked", later.name + " to " + first.name + " (no docking ports here: flown as one)");
                continue;
            }
            // The mate's own line names the link already made from this side.
            if (m != nullptr && l.port < v->docks.size() && v->docks[l.port].mate == m->id) continue;
            // A link to a vessel the file does not have is written back as it stood.
            if (m == nullptr) v->keptDocks.push_back(l);
            if (m == nullptr || !dockVessels(*v, l.port, *m, l.matePort))
                event("ignored", v->name + ": DOCKINFO " + std::to_string(l.port) + ":" + std::to_string(l.matePort) +
                                     "," + l.mate + (m == nullptr ? " (no such vessel)" : " (no free port)"));
        }
    }
}

namespace {

// The i-th attachment point of the kind, or null.
Attachment *pointAt(Vessel &v, bool toParent, UINT i) {
    for (Attachment &a : v.attachments)
        if (a.toParent == toParent && i-- == 0) return &a;
    return nullptr;
}

}  // namespace

void World::linkScenarioAttachments() {
    for (auto id : order) {
        Vessel *v = vesselById(id);
        if (v == nullptr || !v->scenarioAttachment) continue;
        const files::AttachEntry entry = *v->scenarioAttachment;
        v->scenarioAttachment.reset();
        if (v->keptAsRead) continue;
        Vessel *parent = vesselByName(entry.parent);
        Attachment *childPoint = pointAt(*v, true, entry.childPoint);
        Attachment *parentPoint = parent != nullptr ? pointAt(*parent, false, entry.parentPoint) : nullptr;
        std::string why;
        if (parent == nullptr || parent->keptAsRead)
            why = parent == nullptr ? "no such vessel" : "a vessel kept as read";
        else if (childPoint == nullptr)
            why = "no attachment point " + std::to_string(entry.childPoint) + " to a parent on " + v->name;
        else if (parentPoint == nullptr)
            why = "no attachment point " + std::to_string(entry.parentPoint) + " for a child on " + parent->name;
        else if (!attachChild(*this, *parent, *parentPoint, *v, *childPoint))
            why = "a point taken";
        if (why.empty()) continue;
        v->keptAttachment = entry;
        v->keptAttachmentParent = parent != nullptr ? parent->id : 0;
        event("ignored", v->name + ": ATTACHED " + entry.text + " (" + why + ")");
    }
}

bool World::loadScenario(const files::Scenario &scn, std::string *error) {
    if (scn.mjd) mjd0 = *scn.mjd;
    for (const std::string &note : scn.notUnderstood) event("ignored", note);
    std::vector<uint64_t> loaded;
    for (const auto &sv : scn.vessels) {
        if (vesselByName(sv.name) != nullptr) {
            if (error != nullptr) *error = "line " + std::to_string(sv.lineNo) + ": vessel " + sv.name + " twice";
            return false;
        }
        if (Vessel *v = constructVessel(sv.name, sv.className)) {
            v->classFromName = sv.classFromName;
            setUpFromScenario(*v, sv.lines);
            loaded.push_back(v->id);
        }
    }
    linkScenarioDocks();
    linkScenarioAttachments();
    for (uint64_t id : loaded)
        if (Vessel *v = vesselById(id); v != nullptr && v->listed) postCreate(*v);
    // A carrier may have turned or moved itself in its post-creation: its children take their places on it
    // now, as a frame would put them, so a save before any frame writes them where they hang.
    for (auto id : order)
        if (Vessel *v = vesselById(id); v != nullptr && v->carrier != 0) followCarrier(*this, *v);
    flushDeletions();
    if (!scn.focus.empty()) {
        if (Vessel *f = vesselByName(scn.focus)) focus = f->id;
    }
    if (focus == 0 && !order.empty()) focus = order.front();
    checkFilesClosed("loading the scenario");
    return true;
}

std::string World::vesselsText() {
    std::string ships;
    for (auto id : order) {
        Vessel *v = vesselById(id);
        if (v == nullptr || v->deleteRequested || v->iface == nullptr) continue;
        if (v->keptAsRead) {
            ships += files::vesselHeader(v->name, v->className, v->classFromName) + "\n";
            for (const std::string &line : v->blockAsRead) ships += line + "\n";
            ships += "END\n";
            continue;
        }
        auto file = std::make_unique<OpenFile>();
        file->moduleOwned = false;
        file->mode = FILE_OUT;
        OpenFile *f = file.get();
        const FILEHANDLE h = addFile(std::move(file));
        if (VESSEL2 *cb = callbacksFor(v, "clbkSaveState")) cb->clbkSaveState(h);
        ships += files::vesselHeader(v->name, v->className, v->classFromName) + "\n" + f->content + "END\n";
        closeFile(h);
    }
    return ships;
}

void World::requestDelete(Vessel *v) {
    if (v == nullptr || v->deleteRequested) return;
    v->deleteRequested = true;
    ++deletionsPending;
    event("deleted", v->name);
    if (!inFrame && callbackDepth == 0) flushDeletions();
}

void World::flushDeletions() {
    if (deletionsPending != 0) eraseRequested();
    // Never while a callback runs: the module may be the caller's.
    if (modulesIdle && callbackDepth == 0) unloadIdleModules();
}

void World::eraseRequested() {
    // A frame without deletions does not walk the vessels for them. Requests made while these go wait for
    // the next flush.
    deletionsPending = 0;
    std::vector<uint64_t> doomed;
    for (auto id : order) {
        Vessel *v = vesselById(id);
        if (v != nullptr && v->deleteRequested) doomed.push_back(id);
    }
    // Vessels that left during their own set-up never entered the list.
    for (auto &v : vessels)
        if (!v.second->listed && v.second->deleteRequested) doomed.push_back(v.first);
    if (!doomed.empty()) eraseVessels(doomed);
}

void World::eraseVessels(const std::vector<uint64_t> &doomed) {
    // The passes over every vessel and every handle are made once for all the vessels that go, so emptying a
    // world of n vessels costs n, not n squared.
    const std::unordered_set<uint64_t> leaving(doomed.begin(), doomed.end());
    // Undock whoever was docked to one of them; the points they were attached by are free again.
    for (auto &other : vessels) {
        for (auto &d : other.second->docks)
            if (d.mate != 0 && leaving.count(d.mate) != 0) d.mate = 0;
        for (auto &a : other.second->attachments)
            if (a.partner != 0 && leaving.count(a.partner) != 0) a.partner = a.partnerAttachment = 0;
    }
    for (auto id : doomed) {
        auto it = vessels.find(id);
        std::unique_ptr<Vessel> v = std::move(it->second);
        if (v->listed) unlistName(*v);
        eraseVessel(id);
        hideVisual(*v);
        if (v->module != nullptr && v->module->ovcExit != nullptr) {
            {
                CallScope scope(*this, v.get());
                v->module->ovcExit(v->iface);
            }
            releaseModule(v->module);
        } else {
            v->hostObject.reset();
        }
        v->iface = nullptr;
        dropHandle(id);
        if (focus == id) {
            // As the real host: the nearest vessel that takes the focus, a flown one before one kept as read.
            focus = 0;
            Vessel *nearest = nullptr;
            double nearestDistance = 0;
            for (auto oid : order) {
                auto it = vessels.find(oid);
                if (it == vessels.end()) continue;
                Vessel &c = *it->second;
                if (c.deleteRequested || !c.enableFocus) continue;
                const double d = length(c.pos - v->pos);
                if (nearest == nullptr || (nearest->keptAsRead && !c.keptAsRead) ||
                    (nearest->keptAsRead == c.keptAsRead && d < nearestDistance)) {
                    nearest = &c;
                    nearestDistance = d;
                }
            }
            if (nearest != nullptr) setFocus(*nearest);
        }
    }
    // Their meshes, thrusters, ports and other handles.
    for (auto h = handles.begin(); h != handles.end();)
        h = h->second.owner != 0 && leaving.count(h->second.owner) != 0 ? handles.erase(h) : std::next(h);
    order.erase(std::remove_if(order.begin(), order.end(), [this](uint64_t id) { return vessels.count(id) == 0; }),
                order.end());
    ++orderChanges;
}

void World::takeFrameOrder() {
    if (frameOrderAt == orderChanges) return;
    frameOrderAt = orderChanges;
    frameOrder.assign(order.begin(), order.end());
    frameVessels.clear();
    for (auto id : frameOrder) {
        auto it = vesselIndex.find(id);
        frameVessels.push_back(it != vesselIndex.end() ? it->second : nullptr);
    }
}

void World::frame(double dt) {
    simdt = dt * warp;
    double mjd = mjd0 + simt / 86400.0;
    inFrame = true;
    // The vessels at the start of each phase: one created in a callback joins the next phase or frame. Taken
    // again for a phase only when the list changed since: a steady frame keeps the last frame's.
    takeFrameOrder();
    for (size_t i = 0; i < frameOrder.size(); ++i) {
        Vessel *v = frameVessel(i);
        if (v == nullptr || !v->ready) continue;
        if (VESSEL2 *cb = callbacksFor(v, "clbkPreStep")) {
            CallScope scope(*this, v);
            cb->clbkPreStep(simt, simdt, mjd);
        }
    }
    if ((heldGroups.held | heldGroups.tapped) != 0) fireKeyGroups();
    // The state update takes every vessel listed now, so one created during a pre-step moves in this frame.
    takeFrameOrder();
    for (size_t i = 0; i < frameOrder.size(); ++i) {
        Vessel *v = frameVessel(i);
        // A vessel deleted in this frame still moves with it, so the focus it hands over goes to the vessel
        // nearest to it after the frame's moves.
        if (v == nullptr || v->keptAsRead) continue;
        if (!v->navmodes.empty()) flyNavmodes(*v, simdt);
        stepFlight(*this, *v, simdt);
    }
    for (size_t i = 0; i < frameOrder.size(); ++i) {
        Vessel *v = frameVessel(i);
        if (v == nullptr) continue;
        if (v->carrier != 0) followCarrier(*this, *v);
        if (!v->navmodes.empty()) endKillRotation(*v);
    }
    simt += simdt;
    sysSeconds += dt;
    mjd = mjd0 + simt / 86400.0;
    takeFrameOrder();
    for (size_t i = 0; i < frameOrder.size(); ++i) {
        Vessel *v = frameVessel(i);
        if (v == nullptr || !v->ready) continue;
        if (VESSEL2 *cb = callbacksFor(v, "clbkPostStep")) {
            CallScope scope(*this, v);
            cb->clbkPostStep(simt, simdt, mjd);
        }
    }
    deliverRedraws();
    drawHud();
    // The scene is drawn: vessels set up since get their visual, hidden ones lose theirs. Only after a
    // change, so a steady frame does not walk the vessels for it.
    if (visualsDue) {
        visualsDue = false;
        for (size_t i = 0; i < order.size(); ++i) {
            Vessel *v = vesselById(order[i]);
            if (v == nullptr || !v->ready || v->deleteRequested) continue;
            if (v->visualHidden)
                hideVisual(*v);
            else if (v->visual == 0)
                showVisual(*v);
        }
    }
    inFrame = false;
    flushDeletions();
    if (!files.empty()) checkFilesClosed("frame");
    // The line as it was: the same characters and its end right after them (the last line holds no end).
    const size_t last = lastDebugLine.size();
    if (std::memcmp(debugLine, lastDebugLine.data(), last) != 0 || (last < sizeof debugLine && debugLine[last] != '\0')) {
        lastDebugLine.assign(debugLine, strnlen(debugLine, sizeof debugLine));
        if (sink) event("debug", lastDebugLine.empty() ? "(cleared)" : lastDebugLine);
    }
}

void World::fireKeyGroups() {
    const uint32_t groups = heldGroups.held | heldGroups.tapped;
    heldGroups.tapped = 0;
    Vessel *v = vesselById(focus);
    if (v == nullptr) return;
    for (auto &[type, members] : v->groups) {
        if (type < 0 || type >= 32 || (groups & (1u << type)) == 0) continue;
        for (uint64_t id : members)
            if (Thruster *t = v->thruster(id)) t->stepLevel += heldGroups.level;
    }
}

void World::showVisual(Vessel &v) {
    if (v.visual != 0) return;
    v.visual = newHandle(HandleKind::Visual, v.id);
    if (VESSEL2 *cb = callbacksFor(&v, "clbkVisualCreated")) {
        CallScope scope(*this, &v);
        cb->clbkVisualCreated(toHandle<VISHANDLE>(v.visual), 1);
    }
}

void World::hideVisual(Vessel &v) {
    if (v.visual == 0) return;
    const uint64_t visual = v.visual;
    v.visual = 0;
    // Also for a vessel on its way out: its object still lives.
    if (VESSEL2 *cb = callbacks(v)) {
        CallScope scope(*this, &v);
        cb->clbkVisualDestroyed(toHandle<VISHANDLE>(visual), 1);
    }
    dropHandle(visual);
}

void World::checkFilesClosed(const char *when) {
    for (auto &f : files) {
        if (f.second->moduleOwned) misuse(std::string("file ") + f.second->systemName + " left open after " + when);
    }
    // Report each file once.
    for (auto &f : files) f.second->moduleOwned = false;
}

// "AROT" a b c as the host reads it: R takes the vessel frame to the global one, with rows
// (cb cc, cb sc, -sb), (sa sb cc - ca sc, sa sb sc + ca cc, sa cb), (ca sb cc + sa sc, ca sb sc - sa cc, ca cb).
MATRIX3 transposed(const MATRIX3 &m) { return _M(m.m11, m.m21, m.m31, m.m12, m.m22, m.m32, m.m13, m.m23, m.m33); }

MATRIX3 rotationFromAngles(const VECTOR3 &a) {
    double ca = std::cos(a.x), sa = std::sin(a.x);
    double cb = std::cos(a.y), sb = std::sin(a.y);
    double cc = std::cos(a.z), sc = std::sin(a.z);
    return _M(cb * cc, cb * sc, -sb,
              sa * sb * cc - ca * sc, sa * sb * sc + ca * cc, sa * cb,
              ca * sb * cc + sa * sc, ca * sb * sc - sa * cc, ca * cb);
}

VECTOR3 anglesFromRotation(const MATRIX3 &R) {
    double b = -std::asin(std::max(-1.0, std::min(1.0, R.m13)));
    if (std::fabs(R.m13) < 0.999999) return _V(std::atan2(R.m23, R.m33), b, std::atan2(R.m12, R.m11));
    // Nose along the first axis: only a + c (or a - c) is defined; c = 0 keeps the matrix, where the host's
    // formula would read two vanishing elements.
    return _V(std::atan2(-R.m21 * R.m13, R.m22), b, 0.0);
}

}  // namespace hostsim
