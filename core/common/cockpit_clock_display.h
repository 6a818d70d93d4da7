// A vessel's cockpit clock display in the host: the date, time of day and mission clock drawn from the
// digit strips onto the display texture while the display is on and the user looks from the cockpit, a
// dark red panel otherwise; and the display's switch. The layout without the host is in
// core/common/cockpit_clock.h.
#pragma once

#include "Orbitersdk.h"
#include "core/common/cockpit_clock.h"
#include "core/common/mission_clock.h"

namespace core {

// The surfaces, made at construction (read when used; a missing one is left out), the layout and the
// clock shown.
struct CockpitClockParts {
    const SURFHANDLE &display;
    const SURFHANDLE &dateDigits;
    const SURFHANDLE &missionDigits;
    const SURFHANDLE &panelOff;  // the picture shown when the display is switched off
    const ClockLayout *layout;
    const MissionClock &clock;
    // What the display shows while off or seen from outside, in every frame: a dark red fill, or the panel
    // picture.
    bool offShowsPanel = false;
};

class CockpitClockDisplay {
public:
    explicit CockpitClockDisplay(CockpitClockParts parts) : parts(parts) {}
    CockpitClockDisplay(const CockpitClockDisplay &) = delete;
    CockpitClockDisplay &operator=(const CockpitClockDisplay &) = delete;

    void draw(double mjd);
    // Off shows the panel picture in place of the digits; on leaves the drawing to the next frame.
    void toggle();
    int state() const { return on; }

private:
    // The whole picture shown while off or seen from outside.
    enum class OffPicture { None, DarkFill, PanelPicture };

    void showOff();
    // True when it was painted.
    bool copyPanelPicture();

    CockpitClockParts parts;
    int on = 0;
    // The off picture this display painted last, and on which texture, when its vessel was the only one in
    // the host then. The texture is the hull template's, shared by every vessel of these classes: only a
    // lone vessel knows that nobody painted over it since.
    OffPicture painted = OffPicture::None;
    SURFHANDLE paintedOn = nullptr;
};

}  // namespace core
