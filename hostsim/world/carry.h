// Carrying: a vessel that hangs from another (by an attachment, on a launcher, or docked to it) goes where
// its carrier goes and has no flight of its own until it is released. Attaching and detaching a child at a
// pair of attachment points is carrying with the points' partner links kept on both sides.
#pragma once

#include "world/world.h"

namespace hostsim {

// v rides on the carrier at offset (carrier frame), its own frame turned into the carrier's by rot.
void carry(Vessel &v, const Vessel &carrier, const VECTOR3 &offset, const MATRIX3 &rot);
// v rides on the carrier where it is now (two vessels docked: the pair flies as one).
void carryAsPlaced(Vessel &v, const Vessel &carrier);
// v flies on its own from here, at the carrier's velocity plus push (global frame).
void release(Vessel &v, const Vessel &carrier, const VECTOR3 &push);
// Puts a carried vessel where its carrier now is; one whose carrier is gone flies on its own.
void followCarrier(World &world, Vessel &v);

// Hangs the child by its point (to parent) from the parent's point (to child), in the parent's orientation:
// both points name each other, and the child is carried. False, with nothing changed, when the vessels are
// one, a point is of the wrong kind or either point is taken.
bool attachChild(World &w, Vessel &parent, Attachment &parentPoint, Vessel &child, Attachment &childPoint);
// Lets go of the child at the parent's point: it leaves along the point's direction at speed vel (m/s). False
// when nothing hangs there.
bool detachChild(World &w, Vessel &parent, Attachment &parentPoint, double vel);
// A point going away (deleted, or its vessel leaving): the partner forgets it, and a child that hung by it
// flies on with its carrier's velocity.
void unlinkAttachment(World &w, Vessel &v, Attachment &point);

}  // namespace hostsim
