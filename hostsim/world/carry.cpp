// Carrying and attachments: who rides on whom, and the partner links of attachment points.
#include "world/carry.h"

namespace hostsim {

namespace {

Attachment *pointOf(World &w, uint64_t vessel, uint64_t id) {
    Vessel *v = w.vesselById(vessel);
    if (v == nullptr) return nullptr;
    for (auto &a : v->attachments)
        if (a.id == id) return &a;
    return nullptr;
}

void forgetPartner(World &w, Attachment &point) {
    if (Attachment *other = pointOf(w, point.partner, point.partnerAttachment)) {
        other->partner = 0;
        other->partnerAttachment = 0;
    }
    point.partner = 0;
    point.partnerAttachment = 0;
}

}  // namespace

void carry(Vessel &v, const Vessel &carrier, const VECTOR3 &offset, const MATRIX3 &rot) {
    v.carrier = carrier.id;
    v.carryOffset = offset;
    v.carryRot = rot;
}

void carryAsPlaced(Vessel &v, const Vessel &carrier) {
    carry(v, carrier, tmul(carrier.rot, v.pos - carrier.pos), mul(transposed(carrier.rot), v.rot));
}

void release(Vessel &v, const Vessel &carrier, const VECTOR3 &push) {
    v.carrier = 0;
    v.vel = carrier.vel + push;
}

void followCarrier(World &world, Vessel &v) {
    Vessel *c = world.vesselById(v.carrier);
    if (c == nullptr) {
        v.carrier = 0;
        return;
    }
    v.rot = mul(c->rot, v.carryRot);
    v.pos = c->pos + mul(c->rot, v.carryOffset);
    v.vel = c->vel;
    v.angVel = _V(0, 0, 0);
    v.landed = c->landed;
}

bool attachChild(World &w, Vessel &parent, Attachment &parentPoint, Vessel &child, Attachment &childPoint) {
    if (&parent == &child || parentPoint.toParent || !childPoint.toParent) return false;
    if (parentPoint.partner != 0 || childPoint.partner != 0) return false;
    parentPoint.partner = child.id;
    parentPoint.partnerAttachment = childPoint.id;
    childPoint.partner = parent.id;
    childPoint.partnerAttachment = parentPoint.id;
    // The child hangs at the parent's point by its own point, in the parent's orientation.
    carry(child, parent, parentPoint.pos - childPoint.pos, _M(1, 0, 0, 0, 1, 0, 0, 0, 1));
    // The line it could not be hung by at load is acted on now.
    child.keptAttachment.reset();
    followCarrier(w, child);  // there at once, not after the next frame
    w.event("attached", child.name + " to " + parent.name);
    return true;
}

bool detachChild(World &w, Vessel &parent, Attachment &parentPoint, double vel) {
    if (parentPoint.partner == 0) return false;
    if (Vessel *child = w.vesselById(parentPoint.partner)) {
        // The child leaves along the point's direction.
        release(*child, parent, mul(parent.rot, parentPoint.dir) * vel);
        w.event("detached", child->name + " from " + parent.name);
    }
    forgetPartner(w, parentPoint);
    return true;
}

void unlinkAttachment(World &w, Vessel &v, Attachment &point) {
    if (point.partner == 0) return;
    Vessel *partner = w.vesselById(point.partner);
    // The child of this link no longer hangs by it.
    Vessel *child = point.toParent ? &v : partner;
    Vessel *parent = point.toParent ? partner : &v;
    if (child != nullptr && parent != nullptr && child->carrier == parent->id) child->carrier = 0;
    forgetPartner(w, point);
}

}  // namespace hostsim
