// The crewed spacecraft's cockpit clock display: the date, time of day and mission clock drawn from the
// digit strips onto the display texture while the display is on and the user looks from the cockpit, a
// dark red panel otherwise; and the display's switch. A missing texture or strip is left out.
#include "core/cockpit_clock.h"
#include "core/crewed_vessel.h"

namespace core {

namespace {

constexpr int displaySize = 256;  // pixels painted on the texture, each way

}  // namespace

void CrewedVessel::DrawCockpitClock(double mjd) {
    const SURFHANDLE display = module.cockpitDisplayTex;
    if (display == nullptr) return;
    if (clockDisplayOn != 1 || !oapiCameraInternal()) {
        oapiColourFill(display, oapiGetColour(160, 0, 0), 0, 0, displaySize, displaySize);
        return;
    }
    ClockGlyph glyphs[maxClockGlyphs];
    if (params.clockLayout == nullptr) return;
    const std::size_t count = layOutCockpitClock(*params.clockLayout, mjd, clock.missionElapsedTime, glyphs);
    for (std::size_t i = 0; i < count; ++i) {
        const ClockGlyph &g = glyphs[i];
        const SURFHANDLE strip = g.strip == DigitStrip::Date ? module.clockDigitSurface1 : module.clockDigitSurface2;
        if (strip != nullptr) oapiBlt(display, strip, g.x, g.y, g.srcX, 0, g.width, g.height, SURF_NO_CK);
    }
}

// Off shows the panel picture in place of the digits; on leaves the drawing to the next frame.
void CrewedVessel::toggleClockDisplay() {
    if (clockDisplayOn == 0) {
        clockDisplayOn = 1;
        return;
    }
    clockDisplayOn = 0;
    if (module.cockpitDisplayTex != nullptr && module.panelOffSurface != nullptr)
        oapiBlt(module.cockpitDisplayTex, module.panelOffSurface, 0, 0, 0, 0, displaySize, displaySize, SURF_NO_CK);
}

}  // namespace core
