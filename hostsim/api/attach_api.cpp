// Attachments and docking: parameters stored exactly as given, partners by vessel id.
#include <algorithm>
#include <cstring>

#include "api/api_util.h"
#include "world/vessel_ops.h"
#include "world/world.h"

using hostsim::Attachment;
using hostsim::HandleKind;
using hostsim::Vessel;
using hostsim::World;

namespace {

using hostsim::self;

Attachment *attachmentOf(Vessel *v, ATTACHMENTHANDLE ah, const char *caller) {
    if (!World::current()->checkOwned(ah, HandleKind::Attachment, v, caller)) return nullptr;
    for (auto &a : v->attachments)
        if (a.id == World::toId(ah)) return &a;
    return nullptr;
}

Attachment *findAttachment(World &w, uint64_t vessel, uint64_t id) {
    Vessel *v = w.vesselById(vessel);
    if (v == nullptr) return nullptr;
    for (auto &a : v->attachments)
        if (a.id == id) return &a;
    return nullptr;
}

void release(World &w, Attachment &a) {
    if (Attachment *other = findAttachment(w, a.partner, a.partnerAttachment)) {
        other->partner = 0;
        other->partnerAttachment = 0;
    }
    a.partner = 0;
    a.partnerAttachment = 0;
}

}  // namespace

ATTACHMENTHANDLE VESSEL::CreateAttachment(bool toparent, const VECTOR3 &pos, const VECTOR3 &dir, const VECTOR3 &rot,
                                          const char *id, bool loose) const {
    Vessel *v = self(hVessel, "CreateAttachment");
    if (v == nullptr) return nullptr;
    Attachment a;
    a.id = World::current()->newHandle(HandleKind::Attachment, v->id);
    a.toParent = toparent;
    a.pos = pos;
    a.dir = dir;
    a.rot = rot;
    a.idText = id != nullptr ? std::string(id, strnlen(id, 8)) : std::string();
    a.loose = loose;
    v->attachments.push_back(a);
    return World::toHandle<ATTACHMENTHANDLE>(a.id);
}

bool VESSEL::DelAttachment(ATTACHMENTHANDLE ah) const {
    Vessel *v = self(hVessel, "DelAttachment");
    Attachment *a = v != nullptr ? attachmentOf(v, ah, "DelAttachment") : nullptr;
    if (a == nullptr) return false;
    release(*World::current(), *a);
    uint64_t id = a->id;
    v->attachments.erase(std::remove_if(v->attachments.begin(), v->attachments.end(),
                                        [id](const Attachment &x) { return x.id == id; }),
                         v->attachments.end());
    World::current()->dropHandle(id);
    return true;
}

void VESSEL::SetAttachmentParams(ATTACHMENTHANDLE ah, const VECTOR3 &pos, const VECTOR3 &dir,
                                 const VECTOR3 &rot) const {
    Vessel *v = self(hVessel, "SetAttachmentParams");
    if (Attachment *a = v != nullptr ? attachmentOf(v, ah, "SetAttachmentParams") : nullptr) {
        a->pos = pos;
        a->dir = dir;
        a->rot = rot;
    }
}

void VESSEL::GetAttachmentParams(ATTACHMENTHANDLE ah, VECTOR3 &pos, VECTOR3 &dir, VECTOR3 &rot) const {
    Vessel *v = self(hVessel, "GetAttachmentParams");
    Attachment *a = v != nullptr ? attachmentOf(v, ah, "GetAttachmentParams") : nullptr;
    pos = a != nullptr ? a->pos : _V(0, 0, 0);
    dir = a != nullptr ? a->dir : _V(0, 0, 0);
    rot = a != nullptr ? a->rot : _V(0, 0, 0);
}

const char *VESSEL::GetAttachmentId(ATTACHMENTHANDLE ah) const {
    Vessel *v = self(hVessel, "GetAttachmentId");
    Attachment *a = v != nullptr ? attachmentOf(v, ah, "GetAttachmentId") : nullptr;
    return a != nullptr ? a->idText.c_str() : "";
}

OBJHANDLE VESSEL::GetAttachmentStatus(ATTACHMENTHANDLE ah) const {
    Vessel *v = self(hVessel, "GetAttachmentStatus");
    Attachment *a = v != nullptr ? attachmentOf(v, ah, "GetAttachmentStatus") : nullptr;
    return a != nullptr && a->partner != 0 ? World::toHandle<OBJHANDLE>(a->partner) : nullptr;
}

DWORD VESSEL::AttachmentCount(bool toparent) const {
    Vessel *v = self(hVessel, "AttachmentCount");
    if (v == nullptr) return 0;
    return static_cast<DWORD>(std::count_if(v->attachments.begin(), v->attachments.end(),
                                            [toparent](const Attachment &a) { return a.toParent == toparent; }));
}

DWORD VESSEL::GetAttachmentIndex(ATTACHMENTHANDLE ah) const {
    Vessel *v = self(hVessel, "GetAttachmentIndex");
    Attachment *a = v != nullptr ? attachmentOf(v, ah, "GetAttachmentIndex") : nullptr;
    if (a == nullptr) return static_cast<DWORD>(-1);
    DWORD i = 0;
    for (auto &x : v->attachments) {
        if (x.id == a->id) return i;
        if (x.toParent == a->toParent) ++i;
    }
    return static_cast<DWORD>(-1);
}

ATTACHMENTHANDLE VESSEL::GetAttachmentHandle(bool toparent, DWORD i) const {
    Vessel *v = self(hVessel, "GetAttachmentHandle");
    if (v == nullptr) return nullptr;
    DWORD n = 0;
    for (auto &a : v->attachments) {
        if (a.toParent != toparent) continue;
        if (n++ == i) return World::toHandle<ATTACHMENTHANDLE>(a.id);
    }
    return nullptr;
}

bool VESSEL::AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment, ATTACHMENTHANDLE childAttachment) const {
    World &w = *World::current();
    Vessel *v = self(hVessel, "AttachChild");
    Vessel *c = w.vessel(child, "AttachChild");
    if (v == nullptr || c == nullptr) return false;
    Attachment *pa = attachmentOf(v, attachment, "AttachChild");
    Attachment *ca = attachmentOf(c, childAttachment, "AttachChild");
    if (pa == nullptr || ca == nullptr || pa->toParent || !ca->toParent || c == v) return false;
    if (pa->partner != 0 || ca->partner != 0) return false;
    pa->partner = c->id;
    pa->partnerAttachment = ca->id;
    ca->partner = v->id;
    ca->partnerAttachment = pa->id;
    // The child hangs at the parent's point by its own point, in the parent's orientation.
    c->carrier = v->id;
    c->carryOffset = pa->pos - ca->pos;
    c->carryRot = _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
    c->landed = false;
    w.event("attached", c->name + " to " + v->name);
    return true;
}

bool VESSEL::DetachChild(ATTACHMENTHANDLE attachment, double vel) const {
    World &w = *World::current();
    Vessel *v = self(hVessel, "DetachChild");
    Attachment *pa = v != nullptr ? attachmentOf(v, attachment, "DetachChild") : nullptr;
    if (pa == nullptr || pa->partner == 0) return false;
    Vessel *c = w.vesselById(pa->partner);
    if (c != nullptr) {
        // The child leaves along the attachment's direction.
        c->carrier = 0;
        c->vel = v->vel + mul(v->rot, pa->dir) * vel;
        w.event("detached", c->name + " from " + v->name);
    }
    release(w, *pa);
    return true;
}

UINT VESSEL::DockingStatus(UINT n) const {
    Vessel *v = self(hVessel, "DockingStatus");
    return v != nullptr && n < v->docks.size() && v->docks[n].mate != 0 ? 1 : 0;
}

bool VESSEL::Undock(UINT n, const OBJHANDLE exclude) const {
    Vessel *v = self(hVessel, "Undock");
    return v != nullptr && hostsim::undock(*World::current(), *v, n, World::toId(exclude));
}

void VESSEL::SetRotationMatrix(const MATRIX3 &R) const {
    if (Vessel *v = self(hVessel, "SetRotationMatrix")) v->rot = R;
}

void VESSEL::Local2Rel(const VECTOR3 &local, VECTOR3 &rel) const {
    // The Earth sits at the global origin.
    Local2Global(local, rel);
}
