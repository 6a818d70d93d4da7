// Attachments and docking: parameters stored exactly as given, partners by vessel id.
#include <algorithm>
#include <cstring>

#include "api/api_util.h"
#include "world/carry.h"
#include "world/vessel_ops.h"
#include "world/world.h"

using hostsim::Attachment;
using hostsim::HandleKind;
using hostsim::Vessel;
using hostsim::World;

namespace {

using hostsim::self;

// Each of a vessel's points holds an attachment handle the vessel owns, so one found among them passes the
// ownership check; for another the check records the misuse.
Attachment *attachmentOf(Vessel *v, ATTACHMENTHANDLE ah, const char *caller) {
    // A null handle skips the search and goes to the check as an unknown one does. The pointer
    // returned is into the vessel's vector, so it holds only until a point is added or removed.
    if (ah != nullptr)
        for (auto &a : v->attachments)
            if (a.id == World::toId(ah)) return &a;
    World::current()->checkOwned(ah, HandleKind::Attachment, v, caller);
    return nullptr;
}

}  // namespace

// Appends the point, which keeps the order that indexes are counted in. Callers get a handle made
// from the id, not an address, so it stays good when the vector grows.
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
    // Keeps at most 8 characters and reads no further, so an id field without an ending zero is
    // accepted; null becomes an empty text.
    a.idText = id != nullptr ? std::string(id, strnlen(id, 8)) : std::string();
    a.loose = loose;
    v->attachments.push_back(a);
    return World::toHandle<ATTACHMENTHANDLE>(a.id);
}

bool VESSEL::DelAttachment(ATTACHMENTHANDLE ah) const {
    Vessel *v = self(hVessel, "DelAttachment");
    Attachment *a = v != nullptr ? attachmentOf(v, ah, "DelAttachment") : nullptr;
    if (a == nullptr) return false;
    // Must come before the erase, while the record still exists to tell which partner it is linked
    // to.
    hostsim::unlinkAttachment(*World::current(), *v, *a);
    // The id is copied because the erase shifts later points down over this record, after which a
    // no longer refers to the deleted point.
    uint64_t id = a->id;
    v->attachments.erase(std::remove_if(v->attachments.begin(), v->attachments.end(),
                                        [id](const Attachment &x) { return x.id == id; }),
                         v->attachments.end());
    // Dropped last, once no point of the vessel carries the id.
    World::current()->dropHandle(id);
    return true;
}

// Changes only the three vectors; direction, looseness, id text and partner stay as they were.
// Nothing is normalised or checked.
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
    // The outputs are written in either case, so a caller with a bad handle reads zeros and not
    // leftover values.
    pos = a != nullptr ? a->pos : _V(0, 0, 0);
    dir = a != nullptr ? a->dir : _V(0, 0, 0);
    rot = a != nullptr ? a->rot : _V(0, 0, 0);
}

// The text belongs to the point's record: copy it if it is needed after points are created or
// deleted. An unknown point gives an empty string, not null.
const char *VESSEL::GetAttachmentId(ATTACHMENTHANDLE ah) const {
    Vessel *v = self(hVessel, "GetAttachmentId");
    Attachment *a = v != nullptr ? attachmentOf(v, ah, "GetAttachmentId") : nullptr;
    return a != nullptr ? a->idText.c_str() : "";
}

// A partner of 0 marks a free point; null is therefore the answer both for a free point and for a
// bad handle.
OBJHANDLE VESSEL::GetAttachmentStatus(ATTACHMENTHANDLE ah) const {
    Vessel *v = self(hVessel, "GetAttachmentStatus");
    Attachment *a = v != nullptr ? attachmentOf(v, ah, "GetAttachmentStatus") : nullptr;
    return a != nullptr && a->partner != 0 ? World::toHandle<OBJHANDLE>(a->partner) : nullptr;
}

// Counts one direction only, which is the limit for the index that GetAttachmentHandle takes with
// the same flag.
DWORD VESSEL::AttachmentCount(bool toparent) const {
    Vessel *v = self(hVessel, "AttachmentCount");
    if (v == nullptr) return 0;
    return static_cast<DWORD>(std::count_if(v->attachments.begin(), v->attachments.end(),
                                            [toparent](const Attachment &a) { return a.toParent == toparent; }));
}

// The index counts only points of the same direction, in order of creation. With points to parent,
// to child, to parent, the last has index 1, as the middle one is passed over.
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

// The reverse of GetAttachmentIndex: the i-th point of the given direction, or null past the end.
// Deleting a point moves later ones of its direction down by one, so keep handles rather than
// indexes.
ATTACHMENTHANDLE VESSEL::GetAttachmentHandle(bool toparent, DWORD i) const {
    return hostsim::onSelf(hVessel, "GetAttachmentHandle", [toparent, i](Vessel *v) -> ATTACHMENTHANDLE {
        if (v == nullptr) return nullptr;
        DWORD n = 0;
        for (auto &a : v->attachments) {
            if (a.toParent != toparent) continue;
            // Compares before counting on: for i = 1 the first match sees 0 and goes on, the
            // second sees 1 and is returned.
            if (n++ == i) return World::toHandle<ATTACHMENTHANDLE>(a.id);
        }
        return nullptr;
    });
}

bool VESSEL::AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment, ATTACHMENTHANDLE childAttachment) const {
    World &w = *World::current();
    Vessel *v = self(hVessel, "AttachChild");
    // Both vessels are looked up before either is tested, so when both are stale each is recorded.
    // The two points below are handled the same way.
    Vessel *c = w.vessel(child, "AttachChild");
    if (v == nullptr || c == nullptr) return false;
    Attachment *pa = attachmentOf(v, attachment, "AttachChild");
    Attachment *ca = attachmentOf(c, childAttachment, "AttachChild");
    // Each point was searched for on its own vessel, so swapped handles fail here and attachChild
    // is not reached.
    return pa != nullptr && ca != nullptr && hostsim::attachChild(w, *v, *pa, *c, *ca);
}

bool VESSEL::DetachChild(ATTACHMENTHANDLE attachment, double vel) const {
    Vessel *v = self(hVessel, "DetachChild");
    Attachment *pa = v != nullptr ? attachmentOf(v, attachment, "DetachChild") : nullptr;
    return pa != nullptr && hostsim::detachChild(*World::current(), *v, *pa, vel);
}

UINT VESSEL::DockingStatus(UINT n) const {
    Vessel *v = self(hVessel, "DockingStatus");
    // The range test stands before the access, so a dock number past the end counts as not docked.
    return v != nullptr && n < v->docks.size() && v->docks[n].mate != 0 ? 1 : 0;
}

bool VESSEL::Undock(UINT n, const OBJHANDLE exclude) const {
    Vessel *v = self(hVessel, "Undock");
    return v != nullptr && hostsim::undock(*World::current(), *v, n, World::toId(exclude));
}

// The matrix is stored as given, with no test that it is a pure rotation; Local2Rel multiplies by
// it, so a scaled matrix would stretch its results.
void VESSEL::SetRotationMatrix(const MATRIX3 &R) const {
    if (Vessel *v = self(hVessel, "SetRotationMatrix")) v->rot = R;
}

void VESSEL::Local2Rel(const VECTOR3 &local, VECTOR3 &rel) const {
    // The reference body is the Earth, the centre the world keeps vessels about.
    Vessel *v = self(hVessel, "Local2Rel");
    // Rotates first, then shifts by the vessel's place. With no rotation and the vessel at
    // (7000000, 0, 0), local (0, 0, 10) gives (7000000, 0, 10). For a stale vessel the local point
    // comes back unchanged.
    rel = v != nullptr ? mul(v->rot, local) + v->pos : local;
}
