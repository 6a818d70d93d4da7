// The corridor selector's steps.
#include "core/common/corridor_selector.h"

namespace core {

// Stepping on toggles the closed switches in the order s1, s2, s3, and stepping back toggles the
// open ones in reverse, each switch waiting for its neighbours to be at rest.
bool stepCorridorOn(SwitchAnimation &s1, SwitchAnimation &s2, SwitchAnimation &s3) {
    // Read before any toggle, so the press that moves s3 still sounds.
    const bool sounds = deviceClosed(s3);
    if (deviceClosed(s1) && deviceClosed(s2) && deviceClosed(s3)) s1.Toggle();
    if (!deviceOpen(s1)) return sounds;
    if (deviceClosed(s2) && deviceClosed(s3)) s2.Toggle();
    if (deviceOpen(s2) && deviceClosed(s3)) s3.Toggle();
    return sounds;
}

bool stepCorridorBack(SwitchAnimation &s1, SwitchAnimation &s2, SwitchAnimation &s3) {
    if (!deviceOpen(s1)) return false;
    if (deviceClosed(s2) && deviceClosed(s3)) s1.Toggle();
    if (!deviceOpen(s1)) return true;
    if (deviceOpen(s2) && deviceClosed(s3)) s2.Toggle();
    if (deviceOpen(s2) && deviceOpen(s3)) s3.Toggle();
    return true;
}

}  // namespace core
