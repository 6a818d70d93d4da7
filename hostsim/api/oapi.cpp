// The oapi* functions: vessels, time, assets, cockpit registrations, the debug line, and the start-up
// glue's hand-off.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "glue/glue_imports.h"
#include "world/world.h"

using hostsim::HandleKind;
using hostsim::Vessel;
using hostsim::World;

namespace {

World *world() { return World::current(); }

bool nullText(const char *s, const char *caller) {
    if (s != nullptr) return false;
    if (World *w = world()) w->misuse(std::string(caller) + ": null text");
    return true;
}

// A name from a module, read with a bound so a missing terminator cannot run away.
std::string boundedText(const char *s) { return std::string(s, strnlen(s, 1024)); }

struct BodyName {
    World::Body body;
    const char *name;
};
const BodyName kBodies[] = {{World::Body::Earth, "Earth"}, {World::Body::Sun, "Sun"}};

// The handle of the body a module names (compared within the name's length plus its terminator, so an
// unterminated name is not overrun); 0 when the host does not model it.
uint64_t bodyHandle(World &w, const char *name) {
    for (const BodyName &b : kBodies) {
        if (strncasecmp(b.name, name, std::strlen(b.name) + 1) != 0) continue;
        if ((b.body == World::Body::Earth && !w.options.earth) || (b.body == World::Body::Sun && !w.options.sun))
            return 0;
        // Bodies get fixed handles per world, made on first use.
        uint64_t &id = w.bodies[static_cast<size_t>(b.body)];
        if (id == 0) id = w.newHandle(HandleKind::Body);
        return id;
    }
    return 0;
}

}  // namespace

void InitLib(HINSTANCE hModule) {
    World *w = world();
    if (w == nullptr) return;
    if (w->loadingModule == nullptr) {
        w->misuse("InitLib called outside a module load");
        return;
    }
    w->loadingModule->hinst = hModule;
}

int Date2Int(const char *date) {
    static const char *kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (date == nullptr) return 0;
    char mon[4] = {0};
    int day = 0, year = 0;
    if (std::sscanf(date, "%3s %d %d", mon, &day, &year) != 3) return 0;
    for (int m = 0; m < 12; ++m)
        if (std::strcmp(mon, kMonths[m]) == 0) return year * 10000 + (m + 1) * 100 + day;
    return 0;
}

// Vessels

OBJHANDLE oapiGetVesselByName(char *name) {
    World *w = world();
    if (w == nullptr || nullText(name, "oapiGetVesselByName")) return nullptr;
    Vessel *v = w->vesselByName(name);
    return v != nullptr ? World::toHandle<OBJHANDLE>(v->id) : nullptr;
}

OBJHANDLE oapiGetVesselByIndex(int index) {
    World *w = world();
    if (w == nullptr || index < 0 || static_cast<size_t>(index) >= w->order.size()) return nullptr;
    return World::toHandle<OBJHANDLE>(w->order[static_cast<size_t>(index)]);
}

DWORD oapiGetVesselCount() {
    World *w = world();
    return w != nullptr ? static_cast<DWORD>(w->order.size()) : 0;
}

// A vessel still in its constructor, class caps or state is not yet in the host's list.
bool oapiIsVessel(OBJHANDLE hVessel) {
    World *w = world();
    if (w == nullptr || hVessel == nullptr) return false;
    const Vessel *v = w->vesselById(World::toId(hVessel));
    return v != nullptr && v->listed;
}

VESSEL *oapiGetVesselInterface(OBJHANDLE hVessel) {
    World *w = world();
    if (w == nullptr) return nullptr;
    Vessel *v = w->vessel(hVessel, "oapiGetVesselInterface");
    return v != nullptr ? v->iface : nullptr;
}

OBJHANDLE oapiGetFocusObject() {
    World *w = world();
    return w != nullptr && w->focus != 0 ? World::toHandle<OBJHANDLE>(w->focus) : nullptr;
}

VESSEL *oapiGetFocusInterface() {
    World *w = world();
    if (w == nullptr || w->focus == 0) return nullptr;
    Vessel *v = w->vesselById(w->focus);
    return v != nullptr ? v->iface : nullptr;
}

OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel) {
    World *w = world();
    if (w == nullptr) return nullptr;
    Vessel *v = w->vessel(hVessel, "oapiSetFocusObject");
    // A class file may keep the vessel from taking the focus.
    if (v == nullptr || !v->enableFocus) return nullptr;
    OBJHANDLE old = w->focus != 0 ? World::toHandle<OBJHANDLE>(w->focus) : nullptr;
    if (w->focus != v->id) {
        w->focus = v->id;
        w->event("focus", v->name);
    }
    return old;
}

OBJHANDLE oapiCreateVesselEx(const char *name, const char *classname, const void *status) {
    World *w = world();
    if (w == nullptr || nullText(name, "oapiCreateVesselEx") || nullText(classname, "oapiCreateVesselEx"))
        return nullptr;
    const std::string className = boundedText(classname);
    if (!w->classExists(className)) {
        w->misuse("oapiCreateVesselEx: class " + className.substr(0, 200) + " has neither a module nor a class file");
        return nullptr;
    }
    hostsim::PendingState s;
    if (status != nullptr) s = hostsim::stateFromStatus(*static_cast<const VESSELSTATUS2 *>(status));
    Vessel *v = w->createVessel(boundedText(name), className, &s);
    return v != nullptr ? World::toHandle<OBJHANDLE>(v->id) : nullptr;
}

OBJHANDLE oapiCreateVessel(const char *name, const char *classname, const VESSELSTATUS &status) {
    VESSELSTATUS2 vs{};
    vs.version = 2;
    vs.rbody = status.rbody;
    vs.status = status.status;
    vs.rpos = status.rpos;
    vs.rvel = status.rvel;
    vs.arot = status.arot;
    vs.vrot = status.vrot;
    return oapiCreateVesselEx(name, classname, &vs);
}

bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlt) {
    World *w = world();
    if (w == nullptr) return false;
    Vessel *v = w->vessel(hVessel, "oapiDeleteVessel");
    if (v == nullptr) return false;
    if (hAlt != nullptr && w->focus == v->id) oapiSetFocusObject(hAlt);
    w->requestDelete(v);
    return true;
}

void oapiGetObjectName(OBJHANDLE hObj, char *name, int n) {
    World *w = world();
    if (name == nullptr || n <= 0) {
        if (w != nullptr) w->misuse("oapiGetObjectName: no buffer");
        return;
    }
    name[0] = '\0';
    if (w == nullptr) return;
    Vessel *v = w->vessel(hObj, "oapiGetObjectName");
    if (v != nullptr) std::snprintf(name, static_cast<size_t>(n), "%s", v->name.c_str());
}

OBJHANDLE oapiGetObjectByName(char *name) {
    World *w = world();
    if (w == nullptr || nullText(name, "oapiGetObjectByName")) return nullptr;
    if (OBJHANDLE v = oapiGetVesselByName(name)) return v;
    uint64_t b = bodyHandle(*w, name);
    return b != 0 ? World::toHandle<OBJHANDLE>(b) : nullptr;
}

OBJHANDLE oapiGetGbodyByName(char *name) {
    World *w = world();
    if (w == nullptr || nullText(name, "oapiGetGbodyByName")) return nullptr;
    uint64_t b = bodyHandle(*w, name);
    return b != 0 ? World::toHandle<OBJHANDLE>(b) : nullptr;
}

namespace {

bool isBody(World &w, OBJHANDLE h, World::Body body) {
    const uint64_t id = w.bodies[static_cast<size_t>(body)];
    return id != 0 && id == World::toId(h);
}

}  // namespace

double oapiGetSize(OBJHANDLE hObj) {
    World *w = world();
    if (w == nullptr) return 0;
    if (isBody(*w, hObj, World::Body::Earth)) return hostsim::EARTH_RADIUS;
    if (isBody(*w, hObj, World::Body::Sun)) return 6.96e8;
    Vessel *v = w->vessel(hObj, "oapiGetSize");
    return v != nullptr ? v->size : 0.0;
}

double oapiGetMass(OBJHANDLE hObj) {
    World *w = world();
    if (w == nullptr) return 0;
    if (isBody(*w, hObj, World::Body::Earth)) return hostsim::EARTH_MU / GGRAV;
    if (isBody(*w, hObj, World::Body::Sun)) return 1.98855e30;
    Vessel *v = w->vessel(hObj, "oapiGetMass");
    return v != nullptr ? v->mass() : 0.0;
}

void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3 *pos) {
    World *w = world();
    if (pos == nullptr || w == nullptr) return;
    *pos = _V(0, 0, 0);
    if (isBody(*w, hObj, World::Body::Earth)) return;
    if (isBody(*w, hObj, World::Body::Sun)) {
        *pos = _V(1.496e11, 0, 0);  // a fixed Sun direction along +x
        return;
    }
    if (Vessel *v = w->vessel(hObj, "oapiGetGlobalPos")) *pos = v->pos;
}

void oapiGetGlobalVel(OBJHANDLE hObj, VECTOR3 *vel) {
    World *w = world();
    if (vel == nullptr || w == nullptr) return;
    *vel = _V(0, 0, 0);
    if (isBody(*w, hObj, World::Body::Earth) || isBody(*w, hObj, World::Body::Sun)) return;
    if (Vessel *v = w->vessel(hObj, "oapiGetGlobalVel")) *vel = v->vel;
}

// Time

double oapiGetSimTime() { return world() != nullptr ? world()->simt : 0.0; }
double oapiGetSimStep() { return world() != nullptr ? world()->simdt : 0.0; }
double oapiGetSimMJD() { return world() != nullptr ? world()->mjd0 + world()->simt / 86400.0 : 0.0; }
double oapiGetSysTime() { return world() != nullptr ? world()->sysTime : 0.0; }
double oapiGetTimeAcceleration() { return world() != nullptr ? world()->warp : 1.0; }
void oapiSetTimeAcceleration(double warp) {
    if (World *w = world()) {
        double clamped = std::min(100000.0, std::max(0.1, warp));
        if (clamped != w->warp) w->event("warp", std::to_string(clamped));
        w->warp = clamped;
    }
}

// Meshes, textures, surfaces

MESHHANDLE oapiLoadMeshGlobal(const char *fname) {
    World *w = world();
    if (w == nullptr || nullText(fname, "oapiLoadMeshGlobal")) return nullptr;
    std::string name = boundedText(fname);
    if (w->missingMeshes.count(name) != 0) return nullptr;
    auto it = w->meshByName.find(name);
    if (it != w->meshByName.end()) return World::toHandle<MESHHANDLE>(it->second);
    uint64_t id = w->newHandle(HandleKind::Mesh);
    w->meshByName[name] = id;
    w->meshes[id].name = name;
    return World::toHandle<MESHHANDLE>(id);
}

SURFHANDLE oapiGetTextureHandle(MESHHANDLE hMesh, DWORD texidx) {
    World *w = world();
    if (w == nullptr) return nullptr;
    auto it = w->meshes.find(World::toId(hMesh));
    if (it == w->meshes.end()) {
        w->misuse("oapiGetTextureHandle: invalid mesh handle");
        return nullptr;
    }
    if (texidx == 0 || w->missingTextures.count(it->second.name) != 0) return nullptr;
    auto &tex = it->second.textures[texidx];
    if (tex == 0) {
        tex = w->newHandle(HandleKind::Surface);
        w->surfaces[tex] = hostsim::Surface{it->second.name + " texture " + std::to_string(texidx), 512, 512, {}, {}};
    }
    return World::toHandle<SURFHANDLE>(tex);
}

namespace {

// Exhaust and particle textures: registered by name, one surface per name for the run.
SURFHANDLE registerTexture(char *name, const char *caller) {
    World *w = world();
    if (w == nullptr || nullText(name, caller)) return nullptr;
    std::string n = boundedText(name);
    if (hostsim::Module *m = w->attributedModule()) m->info.registeredTextures.push_back(n);
    w->checkStartUpRegistration("texture " + n);
    if (w->missingTextures.count(n) != 0) return nullptr;
    auto &id = w->exhaustTextures[n];
    if (id == 0) {
        id = w->newHandle(HandleKind::Surface);
        w->surfaces[id] = hostsim::Surface{n, 64, 64, {}, {}};
    }
    return World::toHandle<SURFHANDLE>(id);
}

}  // namespace

SURFHANDLE oapiRegisterExhaustTexture(char *name) { return registerTexture(name, "oapiRegisterExhaustTexture"); }
SURFHANDLE oapiRegisterParticleTexture(char *name) { return registerTexture(name, "oapiRegisterParticleTexture"); }

SURFHANDLE oapiCreateSurface(HBITMAP hBmp, bool release_bmp) {
    World *w = world();
    if (w == nullptr) return nullptr;
    auto it = w->bitmaps.find(World::toId(hBmp));
    if (it == w->bitmaps.end()) {
        w->misuse("oapiCreateSurface: invalid bitmap");
        return nullptr;
    }
    uint64_t id = w->newHandle(HandleKind::Surface);
    w->surfaces[id] = hostsim::Surface{it->second.path, it->second.width, it->second.height, {}, {}};
    if (release_bmp) {
        w->dropHandle(it->first);
        w->bitmaps.erase(it);
    }
    return World::toHandle<SURFHANDLE>(id);
}

SURFHANDLE oapiCreateSurface(int width, int height) {
    World *w = world();
    if (w == nullptr || width <= 0 || height <= 0) return nullptr;
    uint64_t id = w->newHandle(HandleKind::Surface);
    w->surfaces[id] = hostsim::Surface{"surface", width, height, {}, {}};
    return World::toHandle<SURFHANDLE>(id);
}

void oapiDestroySurface(SURFHANDLE surf) {
    World *w = world();
    if (w == nullptr) return;
    if (w->surfaces.erase(World::toId(surf)) == 0) {
        w->misuse("oapiDestroySurface: invalid surface");
        return;
    }
    w->dropHandle(World::toId(surf));
}

// Cockpit

void oapiOpenMFD(int mode, int mfd) {
    World *w = world();
    if (w == nullptr) return;
    // The host opens the display in the focus vessel's cockpit; it has none to open it in before one exists.
    if (w->vesselById(w->focus) == nullptr) {
        w->misuse("oapiOpenMFD without a focus vessel");
        return;
    }
    w->mfdModes[mfd] = mode;
}

void oapiVCRegisterMFD(int mfd, const VCMFDSPEC *spec) {
    World *w = world();
    if (w == nullptr) return;
    if (w->callingVessel == nullptr || spec == nullptr) {
        w->misuse("oapiVCRegisterMFD outside a cockpit callback or without a spec");
        return;
    }
    w->callingVessel->vc.mfds[mfd] = *spec;
}

void oapiVCSetNeighbours(int left, int right, int top, int bottom) {
    World *w = world();
    if (w == nullptr) return;
    if (w->callingVessel == nullptr) {
        w->misuse("oapiVCSetNeighbours outside a cockpit callback");
        return;
    }
    w->callingVessel->vc.neighbours = {{left, right, top, bottom}};
}

void oapiVCRegisterHUD(const VCHUDSPEC *spec) {
    World *w = world();
    if (w == nullptr) return;
    if (w->callingVessel == nullptr || spec == nullptr) {
        w->misuse("oapiVCRegisterHUD outside a cockpit callback or without a spec");
        return;
    }
    w->callingVessel->vc.hud = *spec;
}

bool oapiCameraInternal() { return world() != nullptr && world()->cameraInternal; }
int oapiCockpitMode() { return 0; }

char *oapiDebugString() {
    static char fallback[256];
    World *w = world();
    return w != nullptr ? w->debugLine : fallback;
}
