// The oapi* functions: vessels, time, assets, cockpit registrations, the debug line, and the start-up
// glue's hand-off.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "api/api_util.h"
#include "glue/glue_imports.h"
#include "world/world.h"

using hostsim::HandleKind;
using hostsim::Vessel;
using hostsim::World;

namespace {

// Answers a module's calls about vessels, bodies, time, meshes, surfaces and cockpits out of the
// current world. Handles are ids in pointer form, converted by toHandle and toId, with id 0
// standing for none. Without a world the calls give a neutral value such as null, 0 or false.
// General name lookups try vessels and then the modelled bodies; global positions and velocities
// are taken from the Earth's centre and moved to the Sun's frame by adding the Earth's own place
// or motion. Cockpit registrations are stored on the vessel whose callback is running, so they
// need such a callback.
World *world() { return World::current(); }

// True means the text is missing and the caller must give up. The report is left out when there is
// no world to take it, but the answer stays the same.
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
        // The first letters before the whole name (a letter's case is its 0x20 bit): most names differ there.
        if ((name[0] | 0x20) != (b.name[0] | 0x20)) continue;
        // One character past the body's name is compared, so its end must match too: for "Earth"
        // that makes 6, where "earth" passes and "Earthling" fails on the sixth.
        if (strncasecmp(b.name, name, std::strlen(b.name) + 1) != 0) continue;
        return w.bodyHandle(b.body);
    }
    return 0;
}

}  // namespace

void InitLib(HINSTANCE hModule) {
    World *w = world();
    if (w == nullptr) return;
    if (!w->handOverLibrary(hModule)) w->misuse("InitLib called outside a module load");
}

int Date2Int(const char *date) {
    static const char *kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (date == nullptr) return 0;
    char mon[4] = {0};
    int day = 0, year = 0;
    // All three fields must be read, as in "Mar 7 2005"; anything less counts as no date and gives
    // 0.
    if (std::sscanf(date, "%3s %d %d", mon, &day, &year) != 3) return 0;
    // Year, month and day become one number that sorts by date: "Mar 7 2005" gives 2005 * 10000 +
    // 3 * 100 + 7 = 20050307. The month must match in case, so "MAR" gives 0.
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
    // The negative test comes before the cast, which would turn -1 into a huge size. Valid indexes
    // run from 0 to oapiGetVesselCount() - 1.
    if (w == nullptr || index < 0 || static_cast<size_t>(index) >= w->vesselOrder().size()) return nullptr;
    return World::toHandle<OBJHANDLE>(w->vesselOrder()[static_cast<size_t>(index)]);
}

DWORD oapiGetVesselCount() {
    World *w = world();
    return w != nullptr ? static_cast<DWORD>(w->vesselOrder().size()) : 0;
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
    Vessel *v = w->visitVessel(hVessel, "oapiGetVesselInterface");
    return v != nullptr ? v->iface : nullptr;
}

OBJHANDLE oapiGetFocusObject() {
    World *w = world();
    return w != nullptr && w->focusId() != 0 ? World::toHandle<OBJHANDLE>(w->focusId()) : nullptr;
}

VESSEL *oapiGetFocusInterface() {
    World *w = world();
    if (w == nullptr || w->focusId() == 0) return nullptr;
    Vessel *v = w->vesselById(w->focusId());
    return v != nullptr ? v->iface : nullptr;
}

OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel) {
    World *w = world();
    if (w == nullptr) return nullptr;
    Vessel *v = w->vessel(hVessel, "oapiSetFocusObject");
    // A class file may keep the vessel from taking the focus.
    if (v == nullptr || !v->enableFocus) return nullptr;
    // setFocus returns the id that had the focus before; 0, for no earlier focus, is handed back
    // as null, which is also the answer for a refused change.
    const uint64_t old = w->setFocus(*v);
    return old != 0 ? World::toHandle<OBJHANDLE>(old) : nullptr;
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
    // With no status the record keeps its defaults, and the vessel is created from those.
    hostsim::PendingState s;
    if (status != nullptr) s = hostsim::stateFromStatus(*static_cast<const VESSELSTATUS2 *>(status));
    Vessel *v = w->createVessel(boundedText(name), className, &s);
    return v != nullptr ? World::toHandle<OBJHANDLE>(v->id) : nullptr;
}

OBJHANDLE oapiCreateVessel(const char *name, const char *classname, const VESSELSTATUS &status) {
    // The older status is copied field by field into the newer record, and what the older one
    // lacks stays zero from the braces.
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
    // The focus moves before the deletion is requested, and only if this vessel holds it;
    // otherwise hAlt has no effect. The handle goes through oapiSetFocusObject, so an alternative
    // that may not take the focus leaves it where it is.
    if (hAlt != nullptr && w->focusId() == v->id) oapiSetFocusObject(hAlt);
    w->requestDelete(v);
    return true;
}

void oapiGetObjectName(OBJHANDLE hObj, char *name, int n) {
    World *w = world();
    if (name == nullptr || n <= 0) {
        if (w != nullptr) w->misuse("oapiGetObjectName: no buffer");
        return;
    }
    // Emptied before the lookup, so a handle that names no vessel leaves an empty string, not old
    // buffer content. A longer name is cut to n - 1 characters: "Explorer" with n = 5 gives
    // "Expl".
    name[0] = '\0';
    if (w == nullptr) return;
    Vessel *v = w->vessel(hObj, "oapiGetObjectName");
    if (v != nullptr) std::snprintf(name, static_cast<size_t>(n), "%s", v->name.c_str());
}

OBJHANDLE oapiGetObjectByName(char *name) {
    World *w = world();
    if (w == nullptr || nullText(name, "oapiGetObjectByName")) return nullptr;
    // Vessels come first, so one named like a body hides it here; oapiGetGbodyByName skips the
    // vessels and still finds the body.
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
    // An id of 0 means the world has none for this body; without the test a null handle would
    // match it.
    const uint64_t id = w.bodyId(body);
    return id != 0 && id == World::toId(h);
}

}  // namespace

namespace {

[[gnu::noinline]] double sizeChecked(OBJHANDLE hObj) {
    World *w = world();
    if (w == nullptr) return 0;
    if (isBody(*w, hObj, World::Body::Earth)) return hostsim::EARTH_RADIUS;
    if (isBody(*w, hObj, World::Body::Sun)) return 6.96e8;
    Vessel *v = w->vessel(hObj, "oapiGetSize");
    return v != nullptr ? v->size : 0.0;
}

}  // namespace

// Fills position and velocity as seen from the Earth's centre. Both start at zero, which is
// already the Earth's answer, and they stay zero on failure, so callers must go by the return
// value and not by the vectors.
bool hostsim::earthCentredState(OBJHANDLE hObj, const char *caller, VECTOR3 *pos, VECTOR3 *vel) {
    *pos = _V(0, 0, 0);
    *vel = _V(0, 0, 0);
    World *w = world();
    if (w == nullptr) return false;
    if (isBody(*w, hObj, World::Body::Earth)) return true;
    if (isBody(*w, hObj, World::Body::Sun)) {
        // Seen from the Earth, the Sun lies opposite to the Earth's place seen from the Sun: with
        // the Earth at (1.5e11, 0, 0) it is at (-1.5e11, 0, 0). The velocity turns round in the
        // same way.
        const hostsim::EarthMotion &earth = hostsim::earthMotionOf(*w);
        *pos = -earth.pos;
        *vel = -earth.vel;
        return true;
    }
    const Vessel *v = w->vessel(hObj, caller);
    if (v == nullptr) return false;
    *pos = v->pos;
    *vel = v->vel;
    return true;
}

namespace {

// Global: from the Earth's centre, plus the Earth's place (or motion) on its orbit; nothing for no object.
[[gnu::noinline]] void globalStateChecked(OBJHANDLE hObj, const char *caller, VECTOR3 *out, bool velocity) {
    VECTOR3 pos, vel;
    const bool found = hostsim::earthCentredState(hObj, caller, &pos, &vel);
    *out = _V(0, 0, 0);
    if (!found) return;
    // A world must exist here, since earthCentredState returns false without one. Adding the
    // Earth's motion brings the result into the Sun's frame; for the Sun itself the two velocities
    // cancel to zero.
    const World &w = *world();
    *out = velocity ? vel + hostsim::earthMotionOf(w).vel : pos + hostsim::earthPlaceOf(w);
}

}  // namespace

// The vessel at hand (a body is never one) is found with no lookup; the rest is checked out of line.
double oapiGetSize(OBJHANDLE hObj) {
    if (const Vessel *v = hostsim::selfAtHand(hObj)) return v->size;
    return sizeChecked(hObj);
}

double oapiGetMass(OBJHANDLE hObj) {
    World *w = world();
    if (w == nullptr) return 0;
    if (isBody(*w, hObj, World::Body::Earth)) return hostsim::EARTH_MASS;
    if (isBody(*w, hObj, World::Body::Sun)) return 1.98855e30;
    Vessel *v = w->vessel(hObj, "oapiGetMass");
    return v != nullptr ? v->mass() : 0.0;
}

void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3 *pos) {
    if (pos == nullptr) return;
    // The vessel at hand, the Earth or the Sun (the origin): inline.
    if (const World *w = World::current(); w != nullptr && hObj != nullptr) {
        if (const Vessel *v = w->vesselAtHand(hObj)) {
            *pos = v->pos + hostsim::earthPlaceOf(*w);
            return;
        }
        // hObj is known not to be null here, so a body id of 0 cannot match, a case isBody has to
        // test for itself.
        if (World::toId(hObj) == w->bodyId(World::Body::Earth)) {
            *pos = hostsim::earthPlaceOf(*w);
            return;
        }
        if (World::toId(hObj) == w->bodyId(World::Body::Sun)) {
            *pos = _V(0, 0, 0);
            return;
        }
    }
    globalStateChecked(hObj, "oapiGetGlobalPos", pos, false);
}

void oapiGetGlobalVel(OBJHANDLE hObj, VECTOR3 *vel) {
    if (vel != nullptr) globalStateChecked(hObj, "oapiGetGlobalVel", vel, true);
}

// Time

double oapiGetSimTime() { return world() != nullptr ? world()->simTime() : 0.0; }
double oapiGetSimStep() { return world() != nullptr ? world()->simStep() : 0.0; }
double oapiGetSimMJD() { return world() != nullptr ? world()->mjd() : 0.0; }
double oapiGetSysTime() { return world() != nullptr ? world()->sysTime() : 0.0; }
// A factor, so the answer without a world is 1, the normal rate, where the other time calls give
// 0.
double oapiGetTimeAcceleration() { return world() != nullptr ? world()->timeAcceleration() : 1.0; }
void oapiSetTimeAcceleration(double warp) {
    if (World *w = world()) w->setTimeAcceleration(warp);
}

// Meshes, textures, surfaces

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"  // const handles returned, as the real SDK has them
const MESHHANDLE oapiLoadMeshGlobal(const char *fname) {
    World *w = world();
    if (w == nullptr || nullText(fname, "oapiLoadMeshGlobal")) return nullptr;
    return w->loadMesh(boundedText(fname));
}
#pragma GCC diagnostic pop

SURFHANDLE oapiGetTextureHandle(MESHHANDLE hMesh, DWORD texidx) {
    World *w = world();
    if (w == nullptr) return nullptr;
    hostsim::MeshTemplate *mesh = w->mesh(hMesh, "oapiGetTextureHandle");
    return mesh != nullptr ? w->meshTexture(*mesh, texidx) : nullptr;
}

namespace {

// Exhaust and particle textures: registered by name, one surface per name for the run.
SURFHANDLE registerTexture(char *name, const char *caller) {
    World *w = world();
    if (w == nullptr || nullText(name, caller)) return nullptr;
    std::string n = boundedText(name);
    if (hostsim::Module *m = w->attributedModule()) m->info.registeredTextures.push_back(n);
    w->checkStartUpRegistration("texture " + n);
    return w->registeredTexture(n);
}

}  // namespace

SURFHANDLE oapiRegisterExhaustTexture(char *name) { return registerTexture(name, "oapiRegisterExhaustTexture"); }
SURFHANDLE oapiRegisterParticleTexture(char *name) { return registerTexture(name, "oapiRegisterParticleTexture"); }

SURFHANDLE oapiCreateSurface(HBITMAP hBmp, bool release_bmp) {
    World *w = world();
    if (w == nullptr) return nullptr;
    const hostsim::Bitmap *b = w->bitmap(hBmp);
    if (b == nullptr) {
        w->misuse("oapiCreateSurface: invalid bitmap");
        return nullptr;
    }
    // Built from the bitmap's fields before the release below, as b points to the world's record
    // of it and must not be read after deleteBitmap.
    SURFHANDLE s = w->addSurface(hostsim::Surface{b->path, b->width, b->height, {}, {}});
    // Without release_bmp the bitmap stays with the module, which can free it through
    // DeleteObject.
    if (release_bmp) w->deleteBitmap(hBmp);
    return s;
}

SURFHANDLE oapiCreateSurface(int width, int height) {
    World *w = world();
    if (w == nullptr || width <= 0 || height <= 0) return nullptr;
    return w->addSurface(hostsim::Surface{"surface", width, height, {}, {}});
}

void oapiDestroySurface(SURFHANDLE surf) {
    World *w = world();
    if (w == nullptr) return;
    if (!w->destroySurface(surf)) w->misuse("oapiDestroySurface: invalid surface");
}

// Cockpit

void oapiOpenMFD(int mode, int mfd) {
    World *w = world();
    if (w == nullptr) return;
    // The host opens the display in the focus vessel's cockpit; it has none to open it in before one exists.
    if (w->vesselById(w->focusId()) == nullptr) {
        w->misuse("oapiOpenMFD without a focus vessel");
        return;
    }
    // The world takes the display number first and the mode second, the reverse of this call's own
    // order.
    w->openMfd(mfd, mode);
}

void oapiVCRegisterMFD(int mfd, const VCMFDSPEC *spec) {
    World *w = world();
    if (w == nullptr) return;
    if (w->callingVessel() == nullptr || spec == nullptr) {
        w->misuse("oapiVCRegisterMFD outside a cockpit callback or without a spec");
        return;
    }
    w->callingVessel()->vc.mfds[mfd] = *spec;
}

void oapiVCSetNeighbours(int left, int right, int top, int bottom) {
    World *w = world();
    if (w == nullptr) return;
    if (w->callingVessel() == nullptr) {
        w->misuse("oapiVCSetNeighbours outside a cockpit callback");
        return;
    }
    w->callingVessel()->vc.neighbours = {{left, right, top, bottom}};
}

void oapiVCRegisterHUD(const VCHUDSPEC *spec) {
    World *w = world();
    if (w == nullptr) return;
    if (w->callingVessel() == nullptr || spec == nullptr) {
        w->misuse("oapiVCRegisterHUD outside a cockpit callback or without a spec");
        return;
    }
    w->callingVessel()->vc.hud = *spec;
}

bool oapiCameraInternal() { return world() != nullptr && world()->cameraInternal(); }
int oapiCockpitMode() { return 0; }

char *oapiDebugString() {
    // A module may write into the returned buffer, so without a world it gets this static one
    // instead of null.
    static char fallback[World::DEBUG_LINE_SIZE];
    World *w = world();
    return w != nullptr ? w->debugText() : fallback;
}

OBJHANDLE oapiGetDockStatus(DOCKHANDLE dock) {
    World *w = world();
    if (w == nullptr) return nullptr;
    const hostsim::HandleInfo *info = w->handleInfo(World::toId(dock));
    // The handle must be that of a docking port before its owner is looked up; handles of another
    // kind end in the same misuse report as unknown ones.
    Vessel *v = info != nullptr && info->kind == HandleKind::Dock ? w->vesselById(info->owner) : nullptr;
    if (v == nullptr) {
        w->misuse("oapiGetDockStatus: no such docking port");
        return nullptr;
    }
    // The port is found again by id among its owner's docks, and mate holds the id of what is
    // attached there; 0 means a free port, which is no misuse and gives null.
    for (const hostsim::Dock &d : v->docks)
        if (d.id == World::toId(dock)) return d.mate != 0 ? World::toHandle<OBJHANDLE>(d.mate) : nullptr;
    return nullptr;
}
