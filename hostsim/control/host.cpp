// The control interface over the world: scenarios in and out, run-time creation, frames, user controls
// and read-back.
#include "control/host.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "addons/crew/crew_addon.h"
#include "control/keys.h"
#include "addons/launcher/launcher.h"
#include "files/paths.h"
#include "files/scenario_file.h"
#include "files/whole_file.h"
#include "world/animation.h"
#include "world/atmosphere.h"
#include "world/carry.h"
#include "world/earth.h"
#include "world/navmode.h"
#include "world/orbit.h"
#include "world/world.h"

namespace hostsim {

namespace {

// The host's working folder is its root folder, as for the modules' own file streams.
struct WorkingFolder {
    // Stays empty when the current folder could not be read; both the destructor and resolve()
    // test for that before using it.
    std::filesystem::path previous;
    // Records the old folder before changing to the new one. An empty root leaves the process
    // where it is, and errors go into ec instead of being thrown, so a root that cannot be entered
    // also leaves the folder unchanged.
    explicit WorkingFolder(const std::string &root) {
        std::error_code ec;
        previous = std::filesystem::current_path(ec);
        if (!root.empty()) std::filesystem::current_path(root, ec);
    }
    // Puts the process back where it started. The error_code overload matters here, since an
    // exception leaving a destructor would end the program.
    ~WorkingFolder() {
        std::error_code ec;
        if (!previous.empty()) std::filesystem::current_path(previous, ec);
    }
    // A path the caller gave relative to where it started.
    std::string resolve(const std::string &p) const {
        // Needed because the process has since moved into the root. If it started in /home/a,
        // "x.scn" becomes /home/a/x.scn, while an absolute path comes back unchanged. With no
        // recorded start folder the path is returned as given.
        std::filesystem::path path(p);
        return path.is_absolute() || previous.empty() ? p : (previous / path).string();
    }
};

// The root folder as an absolute path, so the host's own files land in it after it became the working folder.
HostOptions absoluteRoot(HostOptions o) {
    // Has to run before WorkingFolder changes the current folder: a relative root such as "run"
    // would otherwise be looked up again from inside itself, as run/run. If the path cannot be
    // made absolute, the given text is kept.
    std::error_code ec;
    if (!o.rootDir.empty()) {
        auto abs = std::filesystem::absolute(o.rootDir, ec);
        if (!ec) o.rootDir = abs.lexically_normal().string();
    }
    return o;
}

}  // namespace

struct Host::Impl {
    // The initialisers run in the order the members are declared, not the order written here, so
    // cwd has changed the folder before world is built.
    explicit Impl(const HostOptions &o) : cwd(o.rootDir), world(o), maxScenarioBytes(o.maxScenarioBytes) {
        world.soundAddon().enabled = o.soundAddon;
        world.soundAddon().missingRoutines.insert(o.soundMissingRoutines.begin(), o.soundMissingRoutines.end());
        world.registerHostClass(LauncherStandIn::className(), [](OBJHANDLE h, int fm) {
            return std::make_unique<LauncherStandIn>(h, fm);
        });
    }
    // Must stay declared above world. Members are destroyed in reverse, so the world, with
    // whatever it does while shutting down, goes first and the old working folder comes back only
    // afterwards.
    WorkingFolder cwd;
    World world;
    files::Scenario scenario;  // the loaded file's own blocks, written back on save
    // One limit for both directions: loadScenarioFile reads no more than this, and saveScenario
    // refuses to write more.
    size_t maxScenarioBytes;
};

// absoluteRoot runs on the options before Impl is constructed, so the root is resolved against the
// caller's folder. The crew class is registered through the public interface and therefore needs
// impl to be complete already.
Host::Host(const HostOptions &options) : impl(std::make_unique<Impl>(absoluteRoot(options))) {
    // The crew add-on's vessel class is known to every run; its files are laid out only where wanted.
    crew::registerCrewVesselClass(*this);
}
// Defined here, where Impl is a complete type, because unique_ptr must see the whole type to
// delete it.
Host::~Host() = default;

// A relative path counts from the folder the caller started in, not from the root. The size limit
// applies only on this route; text handed straight to loadScenarioText is not measured.
bool Host::loadScenarioFile(const std::string &givenPath, std::string *error) {
    std::string text;
    if (!files::readRegularFile(impl->cwd.resolve(givenPath), impl->maxScenarioBytes, &text, error)) return false;
    return loadScenarioText(text, error);
}

bool Host::loadScenarioText(const std::string &text, std::string *error) {
    // Parsed into a local, and moved into impl->scenario only once the world has accepted it. A
    // failed load thus leaves the blocks kept for the next save as they were.
    files::Scenario scn;
    std::string err;
    if (!files::parseScenario(text, &scn, &err)) {
        if (error != nullptr) *error = err;
        return false;
    }
    if (!impl->world.loadScenario(scn, error)) return false;
    impl->scenario = std::move(scn);
    return true;
}

// Combines two sources: the loaded file's own blocks, copied from impl->scenario, and the live
// state, which supplies the vessels, the date and the focus. Only the copy is altered, so saving
// repeatedly starts from the same blocks each time.
std::string Host::scenarioText(bool withInputBlock) {
    World &w = impl->world;
    const std::string ships = w.vesselsText();
    files::Scenario out = impl->scenario;
    out.mjd = w.mjd();
    // The focus is written by name, or as an empty name when the focus id matches no vessel.
    Vessel *f = w.vesselById(w.focusId());
    out.focus = f != nullptr ? f->name : "";
    // Inputs that came with the loaded scenario are not carried into the saved text;
    // withInputBlock is passed to the formatter separately.
    out.inputs.clear();
    return files::formatScenario(out, ships, withInputBlock);
}

bool Host::saveScenario(const std::string &givenPath, std::string *error, bool withInputBlock) {
    const std::string text = scenarioText(withInputBlock);
    // A save the reader would refuse is not written: the previous file stays.
    if (text.size() > impl->maxScenarioBytes) {
        if (error != nullptr)
            *error = "the scenario is " + std::to_string(text.size()) + " bytes, larger than the " +
                     std::to_string(impl->maxScenarioBytes) + " bytes the reader takes; not saved";
        return false;
    }
    // Like loading, saving resolves a relative path against the caller's starting folder.
    return files::replaceFile(impl->cwd.resolve(givenPath), text, error);
}

// Placement is copied into the pending state that the world takes at creation. The file check runs
// whether or not a vessel resulted, and a failed creation gives a null handle.
OBJHANDLE Host::createVessel(const std::string &name, const std::string &className, const Placement &place) {
    PendingState s;
    s.landed = place.landed;
    s.rpos = place.pos;
    s.rvel = place.vel;
    s.arot = place.arot;
    Vessel *v = impl->world.createVessel(name, className, &s);
    impl->world.checkFilesClosed("creating a vessel");
    return v != nullptr ? World::toHandle<OBJHANDLE>(v->id) : nullptr;
}

void Host::registerVesselClass(const std::string &className, HostVesselFactory factory) {
    impl->world.registerHostClass(className, std::move(factory));
}

OBJHANDLE Host::vesselByName(const std::string &name) const {
    Vessel *v = impl->world.vesselByName(name);
    return v != nullptr ? World::toHandle<OBJHANDLE>(v->id) : nullptr;
}

const Vessel *Host::vessel(OBJHANDLE h) const { return impl->world.vesselById(World::toId(h)); }
const Vessel *Host::vessel(const std::string &name) const { return impl->world.vesselByName(name); }

VESSEL *Host::vesselInterface(OBJHANDLE h) const {
    Vessel *v = impl->world.vesselById(World::toId(h));
    return v != nullptr ? v->iface : nullptr;
}

// Returns a fresh list in the world's vessel order, so creating or deleting vessels later does not
// alter a list already handed out.
std::vector<OBJHANDLE> Host::vessels() const {
    std::vector<OBJHANDLE> out;
    for (auto id : impl->world.vesselOrder()) out.push_back(World::toHandle<OBJHANDLE>(id));
    return out;
}

// Id 0 stands for no focus and becomes a null handle.
OBJHANDLE Host::focus() const {
    return impl->world.focusId() != 0 ? World::toHandle<OBJHANDLE>(impl->world.focusId()) : nullptr;
}

void Host::setFocus(OBJHANDLE h) { oapiSetFocusObject(h); }

void Host::step(double dt) { impl->world.frame(dt); }

// A target at or before the present time runs no frame. The 1e-9 margin keeps rounding in the
// summed time from causing one more, tiny frame. The remainder is divided by the acceleration
// because dt is counted before warp: with 5 s to go at warp 10 and dt 1, the frame is cut to 0.5.
// Time and warp are read again on each pass, so a change of warp during the run is respected.
void Host::runUntil(double t, double dt) {
    World &w = impl->world;
    while (w.simTime() + 1e-9 < t) w.frame(std::min(dt, (t - w.simTime()) / w.timeAcceleration()));
}

double Host::simTime() const { return impl->world.simTime(); }
double Host::mjd() const { return impl->world.mjd(); }
MATRIX3 Host::earthRotation() const { return earthFrameOf(impl->world).rot; }

namespace {

// The common way in for the control methods. The text passed as what names the host method making
// the request; a null result makes the caller do nothing.
Vessel *controlled(World &w, OBJHANDLE h, const char *what) { return w.vessel(h, what); }

}  // namespace

void Host::setMainThrust(OBJHANDLE h, double level) { setGroupLevel(h, THGROUP_MAIN, level); }

// The level is clamped to 0..1, so 1.4 becomes 1, and a NaN ends as 0 because of the argument
// order in std::max. A group the vessel does not have is ignored, as are ids in the group that no
// longer match a thruster.
void Host::setGroupLevel(OBJHANDLE h, THGROUP_TYPE group, double level) {
    Vessel *v = controlled(impl->world, h, "Host::setGroupLevel");
    if (v == nullptr) return;
    auto it = v->groups.find(group);
    if (it == v->groups.end()) return;
    for (auto id : it->second)
        if (Thruster *t = v->thruster(id)) t->level = std::min(1.0, std::max(0.0, level));
}

void Host::setControlSurfaceLevel(OBJHANDLE h, AIRCTRL_TYPE type, double level) {
    Vessel *v = controlled(impl->world, h, "Host::setControlSurfaceLevel");
    // Non-finite levels are dropped before clamping, so infinity leaves the surfaces as they are
    // instead of driving them to a stop. Finite values are limited to -1..1 and go to every
    // surface of the given type.
    if (v == nullptr || !std::isfinite(level)) return;
    for (ControlSurface &c : v->controlSurfaces)
        if (c.type == type) c.level = std::min(1.0, std::max(-1.0, level));
}

void Host::setRcsMode(OBJHANDLE h, int mode) {
    Vessel *v = controlled(impl->world, h, "Host::setRcsMode");
    // Goes through the vessel's own interface instead of writing the field, so it needs a vessel
    // whose iface is set.
    if (v != nullptr && v->iface != nullptr) v->iface->SetAttitudeMode(mode);
}

void Host::setNavmode(OBJHANDLE h, int mode, bool on) {
    Vessel *v = controlled(impl->world, h, "Host::setNavmode");
    if (v == nullptr) return;
    if (on)
        activateNavmode(*v, mode);
    else
        deactivateNavmode(*v, mode);
}

void Host::setTimeAcceleration(double warp) { oapiSetTimeAcceleration(warp); }
double Host::timeAcceleration() const { return impl->world.timeAcceleration(); }

void Host::setAngularVel(OBJHANDLE h, const VECTOR3 &w) {
    if (Vessel *v = controlled(impl->world, h, "Host::setAngularVel")) v->angVel = w;
}

void Host::setEmptyMass(OBJHANDLE h, double kg) {
    Vessel *v = controlled(impl->world, h, "Host::setEmptyMass");
    if (v == nullptr) return;
    // Zero is accepted. A negative, infinite or NaN value is recorded as misuse and the old mass
    // stays.
    if (!std::isfinite(kg) || kg < 0) {
        impl->world.misuse("Host::setEmptyMass: not a mass");
        return;
    }
    v->emptyMass = kg;
}

// Both handles are looked up before either is tested, so a bad second handle is still looked up
// when the first is bad too.
bool Host::dock(OBJHANDLE a, UINT portA, OBJHANDLE b, UINT portB) {
    World &w = impl->world;
    Vessel *va = controlled(w, a, "Host::dock");
    Vessel *vb = controlled(w, b, "Host::dock");
    return va != nullptr && vb != nullptr && w.dockVessels(*va, portA, *vb, portB);
}

void Host::setPosition(OBJHANDLE h, const VECTOR3 &pos) {
    if (Vessel *v = controlled(impl->world, h, "Host::setPosition")) v->pos = pos;
}

void Host::setVelocity(OBJHANDLE h, const VECTOR3 &vel) {
    if (Vessel *v = controlled(impl->world, h, "Host::setVelocity")) v->vel = vel;
}

void Host::setSysTime(double seconds) { impl->world.setSysTime(seconds); }
void Host::seedRandom(uint64_t seed) { impl->world.seedRandom(seed); }
void Host::setCameraInternal(bool internal) { impl->world.setCameraInternal(internal); }
void Host::setVisualShown(OBJHANDLE h, bool shown) {
    if (Vessel *v = impl->world.vesselById(World::toId(h))) impl->world.setVisualShown(*v, shown);
}
std::string Host::debugLine() const {
    // The length is bounded by the buffer size, so a line that fills the buffer without a
    // terminating zero is still read within its limits.
    return std::string(impl->world.debugText(), strnlen(impl->world.debugText(), World::DEBUG_LINE_SIZE));
}

void Host::overrideQuery(OBJHANDLE h, Query q, double value) {
    if (Vessel *v = controlled(impl->world, h, "Host::overrideQuery")) v->queryOverrides.pin(q, value);
}

void Host::clearQuery(OBJHANDLE h, Query q) {
    if (Vessel *v = controlled(impl->world, h, "Host::clearQuery")) v->queryOverrides.clear(q);
}

bool Host::carry(OBJHANDLE carrier, OBJHANDLE payload, const VECTOR3 &offset) {
    World &w = impl->world;
    Vessel *c = controlled(w, carrier, "Host::carry");
    Vessel *p = controlled(w, payload, "Host::carry");
    // A vessel cannot carry itself, and a payload that already has a carrier must be released
    // first.
    if (c == nullptr || p == nullptr || c == p || p->carrier != 0) return false;
    // The hostsim:: prefix is required, since inside this method the plain name would find
    // Host::carry. The identity matrix means the payload is held with the carrier's own
    // orientation.
    hostsim::carry(*p, *c, offset, _M(1, 0, 0, 0, 1, 0, 0, 0, 1));
    p->landed = false;
    // Brings the payload's state into line at once, without waiting for a frame. The offset is in
    // the carrier's axes and is turned into world axes before being added to its position.
    p->rot = c->rot;
    p->pos = c->pos + mul(c->rot, offset);
    p->vel = c->vel;
    w.event("carried", p->name + " by " + c->name);
    return true;
}

void Host::release(OBJHANDLE payload, double push) {
    World &w = impl->world;
    Vessel *p = controlled(w, payload, "Host::release");
    if (p == nullptr || p->carrier == 0) return;
    Vessel *c = w.vesselById(p->carrier);
    // The carrier is gone: the stale link is cleared, with no push and no event.
    if (c == nullptr) {
        p->carrier = 0;
        return;
    }
    // The push is along the carrier's z axis, turned into world axes; a negative value pushes the
    // other way.
    hostsim::release(*p, *c, mul(c->rot, _V(0, 0, push)));
    w.event("released", p->name + " from " + c->name);
}

void Host::setHud(bool on, int mode, int width, int height) {
    World &w = impl->world;
    w.setHud(on, mode, width, height);
}

const std::vector<HudText> &Host::hud() const { return impl->world.hudText(); }

// Null means an unknown surface, while an empty list means a known one with no operations. The
// pointer refers to the world's own list, not to a copy.
const std::vector<SurfaceOp> *Host::surfaceOps(SURFHANDLE s) const {
    const Surface *surface = impl->world.findSurface(s);
    return surface != nullptr ? &surface->ops : nullptr;
}

std::string Host::surfaceSource(SURFHANDLE s) const {
    const Surface *surface = impl->world.findSurface(s);
    return surface != nullptr ? surface->source : std::string();
}

bool Host::inputBoxOpen() const { return impl->world.inputBox().open; }
std::string Host::inputBoxTitle() const { return impl->world.inputBox().title; }
int Host::inputBoxWidth() const { return impl->world.inputBox().visibleLength; }

bool Host::typeIntoInputBox(const std::string &text) { return impl->world.typeIntoInputBox(text); }

void Host::markMeshMissing(const std::string &name) { impl->world.markMeshMissing(name); }
void Host::markTextureMissing(const std::string &name) { impl->world.markTextureMissing(name); }

std::string Host::rootPath(const std::string &systemName) const {
    return files::mapPath(impl->world.options().rootDir, systemName);
}

// Creates the parent folders first so that the file has somewhere to land. Nothing is reported
// back: a name that maps to an empty path is ignored, and write errors are dropped.
void Host::writeRootFile(const std::string &systemName, const std::string &content) {
    std::string path = rootPath(systemName);
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    files::replaceFile(path, content, &error);
}

// On failure *content is left untouched. Binary mode keeps line endings exactly as stored.
bool Host::readRootFile(const std::string &systemName, std::string *content) const {
    std::string path = rootPath(systemName);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    *content = ss.str();
    return true;
}

bool Host::loadVC(OBJHANDLE h, int id) {
    World &w = impl->world;
    Vessel *v = controlled(w, h, "Host::loadVC");
    // v can still be null at this point; the test on cb covers both an absent vessel and one
    // without the callback, and the code below uses v on that strength.
    VESSEL2 *cb = w.callbacksFor(v, "clbkLoadVC");
    if (cb == nullptr) return false;
    // The cockpit registrations are made anew for every position.
    v->vc = VcRegistry{};
    // Set before the callback, and after the registry is cleared, so the registrations made during
    // clbkLoadVC belong to the new position. When there is no callback, the old registry is kept.
    v->vc.position = id;
    CallScope scope(w, v);
    bool ok = cb->clbkLoadVC(id);
    // Deletions wait until the callback has returned, so a module that asks for its own vessel's
    // removal is not destroyed while its code is running.
    w.flushDeletions();
    return ok;
}

std::string Host::meshName(MESHHANDLE mesh) const {
    const MeshTemplate *m = impl->world.findMesh(mesh);
    return m != nullptr ? m->name : std::string();
}

// An unknown vessel or an index past the end reads as 0.0, which a real animation may also report.
double Host::animationState(OBJHANDLE h, UINT anim) const {
    const Vessel *v = vessel(h);
    return v != nullptr && anim < v->animations.size() ? v->animations[anim].state : 0.0;
}

GroupTransform Host::groupTransform(OBJHANDLE h, UINT mesh, UINT group) const {
    const Vessel *v = vessel(h);
    return v != nullptr ? evaluateGroup(*v, mesh, group) : GroupTransform{};
}

const sound::VesselSounds *Host::sounds(OBJHANDLE h) const {
    const Vessel *v = vessel(h);
    return v != nullptr ? impl->world.soundAddon().byVessel(v->id) : nullptr;
}

namespace {

// Keys go to the focus vessel. A result of 0 means either that the module left the key or that no
// vessel could take it; in the second case hostKey is not called.
int sendKey(World &w, DWORD key, bool down, const std::vector<DWORD> &held) {
    Vessel *v = w.vesselById(w.focusId());
    VESSEL2 *cb = w.callbacksFor(v, "clbkConsumeBufferedKey");
    if (cb == nullptr) return 0;
    // One byte per key code, with the high bit 0x80 marking a key as down, as in the Windows
    // keyboard state. Codes are masked to 0..255 to stay inside the array. On release, the key
    // itself reads as up unless the caller lists it in held.
    char state[256] = {0};
    for (DWORD k : held) state[k & 0xFF] = static_cast<char>(0x80);
    if (down) state[key & 0xFF] = static_cast<char>(0x80);
    CallScope scope(w, v);
    int result = cb->clbkConsumeBufferedKey(key, down, state);
    // A key the module leaves goes to the host, while the vessel is still there.
    if (result == 0 && !v->deleteRequested) hostKey(w, *v, key, down, state);
    w.flushDeletions();
    w.checkFilesClosed("a key");
    return result;
}

}  // namespace

int Host::pressKey(DWORD key, const std::vector<DWORD> &held) { return sendKey(impl->world, key, true, held); }
int Host::releaseKey(DWORD key, const std::vector<DWORD> &held) { return sendKey(impl->world, key, false, held); }

bool Host::clickArea(OBJHANDLE h, int areaId, int event) {
    World &w = impl->world;
    Vessel *v = controlled(w, h, "Host::clickArea");
    const VcArea *area = v != nullptr ? v->vc.area(areaId) : nullptr;
    // The event must share a bit with the mask the area was registered with; otherwise the module
    // is not called.
    if (area == nullptr || (area->mouse & event) == 0) return false;
    VESSEL2 *cb = w.callbacksFor(v, "clbkVCMouseEvent");
    if (cb == nullptr) return false;
    // A copy of the centre is handed over, so the callback gets a point of its own and the
    // registered area stays unchanged.
    VECTOR3 p = area->centre;
    CallScope scope(w, v);
    bool ok = cb->clbkVCMouseEvent(areaId, event, p);
    w.flushDeletions();
    w.checkFilesClosed("a click");
    return ok;
}

// Finds the first spherical area, in stored order, that takes the event and contains the point,
// and passes its id to clickArea. Where spheres overlap, the earlier one wins. A point exactly on
// the radius counts as inside. The module receives the area's centre, not the point clicked.
bool Host::clickAt(OBJHANDLE h, const VECTOR3 &point, int event) {
    const Vessel *v = vessel(h);
    if (v == nullptr) return false;
    for (const auto &a : v->vc.areas)
        if (a.spherical && (a.mouse & event) != 0 && length(point - a.centre) <= a.radius)
            return clickArea(h, a.id, event);
    return false;
}

const std::vector<MfdCall> &Host::mfdCalls() const { return impl->world.mfdRecord(); }

int Host::mfdMode(int mfd) const {
    return impl->world.mfdMode(mfd);
}

const std::vector<std::string> &Host::misuse() const { return impl->world.misuseRecord(); }

void Host::traceCalls(OBJHANDLE h) {
    impl->world.traceCalls(World::toId(h));
}

const std::vector<std::string> &Host::tracedCalls() const { return impl->world.tracedCalls(); }

// Only a module whose library handle is set is found. The returned pointer refers to the world's
// record of it.
const LoadedModule *Host::module(const std::string &name) const {
    for (auto &m : impl->world.loadedModules())
        if (m->name == name && m->dl != nullptr) return &m->info;
    return nullptr;
}

std::vector<std::string> Host::loadedModules() const {
    std::vector<std::string> out;
    for (auto &m : impl->world.loadedModules())
        if (m->dl != nullptr) out.push_back(m->name);
    return out;
}

// Zero is returned both for an unknown module and for one without the version function.
int Host::moduleVersion(const std::string &name) const {
    for (auto &m : impl->world.loadedModules())
        if (m->name == name && m->getModuleVersion != nullptr) return m->getModuleVersion();
    return 0;
}

std::string Host::moduleDate(const std::string &name) const {
    for (auto &m : impl->world.loadedModules())
        if (m->name == name && m->moduleDate != nullptr) return m->moduleDate();
    return {};
}

// Averages effectiveLevel(), not the level that setGroupLevel stores, so the two can differ.
double Host::groupLevel(OBJHANDLE h, THGROUP_TYPE group) const {
    const Vessel *v = vessel(h);
    if (v == nullptr) return 0;
    auto it = v->groups.find(group);
    if (it == v->groups.end() || it->second.empty()) return 0;
    double sum = 0;
    for (auto id : it->second)
        if (const Thruster *t = v->thruster(id)) sum += t->effectiveLevel();
    // Divides by the number of ids in the group, including ids with no thruster behind them:
    // levels 1 and 0.5 plus one such id give 1.5 / 3 = 0.5.
    return sum / static_cast<double>(it->second.size());
}

void Host::setEventSink(std::function<void(const Event &)> sink) { impl->world.setEventSink(std::move(sink)); }

// Positions are measured from the Earth's centre, so the radius is subtracted to get heights. An
// unknown vessel gives a default Orbit.
Host::Orbit Host::orbit(OBJHANDLE h) const {
    Orbit o;
    const Vessel *v = vessel(h);
    if (v == nullptr) return o;
    double r = length(v->pos);
    double speed = length(v->vel);
    o.altitude = r - EARTH_RADIUS;
    o.speed = speed;
    const AirState air = airStateOf(*v, earthFrameOf(impl->world));
    o.airspeed = air.airspeed;
    o.dynamicPressure = air.dynamicPressure;
    o.mach = air.mach;
    // At the centre itself there is no orbit to work out, so only the altitude, speed and air
    // values are filled in.
    if (r <= 0) return o;
    o.periapsis = periapsisDistance(v->pos, v->vel, EARTH_MU) - EARTH_RADIUS;
    const double apoapsis = apoapsisDistance(v->pos, v->vel, EARTH_MU);
    // A result of zero or less is taken as a path with no highest point and reported as infinity.
    // The periapsis can be negative, when the path passes below the surface.
    o.apoapsis = apoapsis > 0 ? apoapsis - EARTH_RADIUS : std::numeric_limits<double>::infinity();
    return o;
}

}  // namespace hostsim
