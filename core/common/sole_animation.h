// An animation that one part of a vessel alone sets (a needle, a lamp, a drive) after the animations are made:
// it keeps the state it last gave the host, so that a frame whose state is the same (to the bit) gives none.
// The host's animation holds that state already; nothing else of the vessel sets it in between.
#pragma once

#include <bit>
#include <cstdint>

#include "Orbitersdk.h"

namespace core {

class SoleAnimation {
public:
    // A refused call is made again next time, so the host records it every time.
    void set(const VESSEL &vessel, UINT animation, double state) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(state);
        if (shown && animation == shownAnimation && bits == shownBits) return;
        shown = vessel.SetAnimation(animation, state);
        shownAnimation = animation;
        shownBits = bits;
    }
    // Another part may set the host's animation before the next set: that one gives the call again.
    void forget() { shown = false; }

private:
    bool shown = false;
    UINT shownAnimation = 0;
    std::uint64_t shownBits = 0;
};

}  // namespace core
