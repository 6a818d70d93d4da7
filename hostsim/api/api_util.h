// Shared by the VESSEL method implementations: the calling vessel's host record.
#pragma once

#include "world/world.h"

namespace hostsim {

// The live record of the vessel a VESSEL method was called on; null (and misuse recorded) when stale.
inline Vessel *self(OBJHANDLE h, const char *caller) {
    World *w = World::current();
    return w != nullptr ? w->vessel(h, caller) : nullptr;
}

// The calling vessel when it is the vessel at hand, found with no lookup and nothing to record; null otherwise.
// A method called many times a frame does its work on it directly, and hands every other case (a handle to
// look up or that is stale, a trace, a bad argument) to its checked way, which makes the records.
inline Vessel *selfAtHand(OBJHANDLE h) {
    const World *w = World::current();
    return w != nullptr ? w->vesselAtHand(h) : nullptr;
}

// An object's place and velocity relative to the Earth's centre (global orientation), as the world keeps them:
// the Earth's, the Sun's or a vessel's. False, both zero, for no object (a stale vessel recorded as misuse).
bool earthCentredState(OBJHANDLE h, const char *caller, VECTOR3 *pos, VECTOR3 *vel);

// body(v) on the vessel a VESSEL method was called on: inline on the vessel at hand; in every other case on
// self's answer (null when stale) out of line, so that the inline way makes no call of its own.
template <class Body>
[[gnu::noinline]] auto onSelfChecked(OBJHANDLE h, const char *caller, Body body) {
    return body(self(h, caller));
}
template <class Body>
inline auto onSelf(OBJHANDLE h, const char *caller, Body body) {
    if (Vessel *v = selfAtHand(h)) return body(v);
    return onSelfChecked(h, caller, body);
}

}  // namespace hostsim
