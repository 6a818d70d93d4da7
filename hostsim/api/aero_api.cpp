// VESSEL and host calls a descent uses: control surfaces, variable drag, ground contact,
// particle streams; mesh materials and properties.
#include <algorithm>
#include <cmath>
#include <string>

#include "api/api_util.h"
#include "world/vessel_ops.h"
#include "world/world.h"

using hostsim::HandleKind;
using hostsim::self;
using hostsim::Vessel;
using hostsim::World;

namespace {

// Must only be called where a world exists; the methods below reach it after self has found a
// vessel, which proves there is one.
World &world() { return *World::current(); }

// False when a component is NaN or infinite, so that such values are stopped before they enter a
// vessel's record.
bool finite(const VECTOR3 &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Callers have already resolved the vessel and checked the thruster. A missing position or record
// is kept as a flag, so a position at the origin stays distinct from none given.
PSTREAM_HANDLE addStream(Vessel *v, bool reentry, THRUSTER_HANDLE th, const VECTOR3 *pos, PARTICLESTREAMSPEC *pss) {
    hostsim::ParticleStream s;
    s.id = world().newHandle(HandleKind::Stream, v->id);
    s.reentry = reentry;
    s.thruster = World::toId(th);
    s.hasPos = pos != nullptr;
    if (pos != nullptr) s.pos = *pos;
    // The host copies the record: the module's may be a temporary.
    s.hostDefault = pss == nullptr;
    if (pss != nullptr) s.spec = *pss;
    v->streams.push_back(s);
    return World::toHandle<PSTREAM_HANDLE>(s.id);
}

hostsim::MeshTemplate *meshOf(MESHHANDLE h, const char *caller) {
    World *w = World::current();
    return w != nullptr ? w->mesh(h, caller) : nullptr;
}

// The material a mesh starts with: full white diffuse and ambient, black specular and emissive,
// all opaque.
MATERIAL whiteMaterial() {
    MATERIAL m{};
    m.diffuse = m.ambient = COLOUR4{1, 1, 1, 1};
    m.specular = COLOUR4{0, 0, 0, 1};
    m.emissive = COLOUR4{0, 0, 0, 1};
    m.power = 0;
    return m;
}

}  // namespace

// Everything is checked before a handle is made, so a refused call records misuse and leaves the
// vessel's surfaces as they were.
void VESSEL::CreateControlSurface(AIRCTRL_TYPE type, double area, double dCl, const VECTOR3 &ref, int axis,
                                  UINT anim) const {
    Vessel *v = self(hVessel, "CreateControlSurface");
    if (v == nullptr) return;
    if (type < AIRCTRL_ELEVATOR || type > AIRCTRL_RUDDERTRIM || axis < AIRCTRL_AXIS_AUTO || axis > AIRCTRL_AXIS_XNEG ||
        !std::isfinite(area) || !std::isfinite(dCl) || !finite(ref)) {
        world().misuse("CreateControlSurface: invalid type, axis or value");
        return;
    }
    // The value -1 means no animation; as a UINT it is the largest number, so it must be let
    // through before the range test. With 2 animations, 0, 1 and -1 pass and 2 is refused.
    if (anim != static_cast<UINT>(-1) && anim >= v->animations.size()) {
        world().misuse("CreateControlSurface: no such animation");
        return;
    }
    hostsim::ControlSurface c;
    c.id = world().newHandle(HandleKind::ControlSurface, v->id);
    c.type = type;
    c.area = area;
    c.dCl = dCl;
    c.ref = ref;
    c.axis = axis;
    c.anim = anim;
    v->controlSurfaces.push_back(c);
}

// With no surfaces defined, or a stale vessel, nothing is called.
void VESSEL::ClearControlSurfaceDefinitions() const {
    hostsim::onSelf(hVessel, "ClearControlSurfaceDefinitions", [](Vessel *v) {
        if (v != nullptr && !v->controlSurfaces.empty()) hostsim::clearControlSurfaces(world(), *v);
    });
}

// Keeps the pointer, not the number: the caller's variable must live as long as the element, and a
// change to it needs no new call.
void VESSEL::CreateVariableDragElement(const double *drag, double factor, const VECTOR3 &ref) const {
    Vessel *v = self(hVessel, "CreateVariableDragElement");
    if (v == nullptr) return;
    // The host reads the value in every step: a null pointer would stop it there.
    if (drag == nullptr || !std::isfinite(factor) || !finite(ref)) {
        world().misuse("CreateVariableDragElement: null value or invalid factor");
        return;
    }
    v->dragElements.push_back(hostsim::DragElement{drag, factor, ref});
}

// True when either flag is set, landed or merely touching; a stale vessel gives false.
bool VESSEL::GroundContact() const {
    return hostsim::onSelf(hVessel, "GroundContact", [](Vessel *v) { return v != nullptr && (v->landed || v->touching); });
}

PSTREAM_HANDLE VESSEL::AddExhaustStream(THRUSTER_HANDLE th, PARTICLESTREAMSPEC *pss) const {
    Vessel *v = self(hVessel, "AddExhaustStream");
    // The order matters: the vessel is tested first, because the ownership check needs it. A
    // thruster that fails the check gets no stream and a null handle.
    if (v == nullptr || !world().checkOwned(th, HandleKind::Thruster, v, "AddExhaustStream")) return nullptr;
    return addStream(v, false, th, nullptr, pss);
}

// The address of pos is used only during the call, since addStream copies the vector; a temporary
// will do.
PSTREAM_HANDLE VESSEL::AddExhaustStream(THRUSTER_HANDLE th, const VECTOR3 &pos, PARTICLESTREAMSPEC *pss) const {
    Vessel *v = self(hVessel, "AddExhaustStream");
    if (v == nullptr || !world().checkOwned(th, HandleKind::Thruster, v, "AddExhaustStream")) return nullptr;
    return addStream(v, false, th, &pos, pss);
}

// There is no thruster to check here, so a live vessel is the only condition.
PSTREAM_HANDLE VESSEL::AddReentryStream(PARTICLESTREAMSPEC *pss) const {
    Vessel *v = self(hVessel, "AddReentryStream");
    if (v == nullptr) return nullptr;
    return addStream(v, true, nullptr, nullptr, pss);
}

// Gives a pointer into the mesh's own table, so a write through it changes the mesh itself. An
// index at or past MESH_MATERIALS gives null.
MATERIAL *oapiMeshMaterial(MESHHANDLE hMesh, DWORD idx) {
    hostsim::MeshTemplate *mesh = meshOf(hMesh, "oapiMeshMaterial");
    if (mesh == nullptr || idx >= hostsim::MESH_MATERIALS) return nullptr;
    // The table is filled on first use, at full size in one go. Growing it one material at a time
    // could move it and break pointers handed out before.
    if (mesh->materials.empty()) mesh->materials.assign(hostsim::MESH_MATERIALS, whiteMaterial());
    return &mesh->materials[idx];
}

// Takes a single property and answers false for others; the value is stored unchecked, and a later
// call replaces it.
bool oapiSetMeshProperty(MESHHANDLE hMesh, DWORD property, DWORD value) {
    hostsim::MeshTemplate *mesh = meshOf(hMesh, "oapiSetMeshProperty");
    if (mesh == nullptr || property != MESHPROPERTY_MODULATEMATALPHA) return false;
    mesh->properties[property] = value;
    return true;
}
