// A picture a vessel paints on a texture of a mesh template in every frame, opaque and the only thing painted
// there. The template's textures are shared by every vessel that uses the template, in any module, so only a
// vessel alone in the host knows that nobody painted over its picture since: the same picture again is then
// left out.
#pragma once

#include "Orbitersdk.h"

namespace core {

class LonePainting {
public:
    // True when this picture (its source, or any other mark of it) on this target is still shown as this
    // vessel painted it: it was the only vessel then and is now.
    bool stillShown(SURFHANDLE target, const void *picture) {
        alone = oapiGetVesselCount() == 1;
        return alone && shownOn == target && shown == picture;
    }
    // Painted after stillShown said no; kept only when the vessel was alone.
    void painted(SURFHANDLE target, const void *picture) {
        shownOn = alone ? target : nullptr;
        shown = alone ? picture : nullptr;
    }
    // Something else painted on the target.
    void forget() {
        shownOn = nullptr;
        shown = nullptr;
    }

private:
    bool alone = false;
    SURFHANDLE shownOn = nullptr;
    const void *shown = nullptr;
};

}  // namespace core
