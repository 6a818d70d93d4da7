// The cockpit clock display's host side: the digits blitted from the strips, the dark panel, the switch.
#include "core/common/cockpit_clock_display.h"

namespace core {

namespace {

constexpr int displaySize = 256;  // pixels painted on the texture, each way
constexpr char darkRed = 0;        // the mark of the dark panel painted while off

}  // namespace

void CockpitClockDisplay::draw(double mjd) {
    const SURFHANDLE display = parts.display;
    if (display == nullptr) return;
    if (on != 1 || !oapiCameraInternal()) {
        showOff();
        return;
    }
    offPicture.forget();
    ClockGlyph glyphs[maxClockGlyphs];
    if (parts.layout == nullptr) return;
    const std::size_t count = layOutCockpitClock(*parts.layout, mjd, parts.clock.missionElapsedTime, glyphs);
    for (std::size_t i = 0; i < count; ++i) {
        const ClockGlyph &g = glyphs[i];
        const SURFHANDLE strip = g.strip == DigitStrip::Date ? parts.dateDigits : parts.missionDigits;
        if (strip != nullptr) oapiBlt(display, strip, g.x, g.y, g.srcX, 0, g.width, g.height, SURF_NO_CK);
    }
}

void CockpitClockDisplay::toggle() {
    offPicture.forget();
    if (on == 0) {
        on = 1;
        return;
    }
    on = 0;
    copyPanelPicture();
}

void CockpitClockDisplay::showOff() {
    const void *picture = parts.offShowsPanel ? static_cast<const void *>(parts.panelOff) : &darkRed;
    if (offPicture.stillShown(parts.display, picture)) return;
    if (parts.offShowsPanel) {
        if (!copyPanelPicture()) return;
    } else {
        oapiColourFill(parts.display, oapiGetColour(160, 0, 0), 0, 0, displaySize, displaySize);
    }
    offPicture.painted(parts.display, picture);
}

bool CockpitClockDisplay::copyPanelPicture() {
    if (parts.display == nullptr || parts.panelOff == nullptr) return false;
    oapiBlt(parts.display, parts.panelOff, 0, 0, 0, 0, displaySize, displaySize, SURF_NO_CK);
    return true;
}

}  // namespace core
