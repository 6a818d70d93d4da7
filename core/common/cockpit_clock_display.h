// A vessel's cockpit clock display in the host: the date, time of day and mission clock drawn from the
// digit strips onto the display texture while the display is on and the user looks from the cockpit, a
// dark red panel otherwise; and the display's switch. The layout without the host is in
// core/common/cockpit_clock.h.
#pragma once

#include "Orbitersdk.h"
#include "core/common/cockpit_clock.h"
#include "core/common/lone_painting.h"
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
    void showOff();
    // True when it was painted.
    bool copyPanelPicture();

    CockpitClockParts parts;
    int on = 0;
    LonePainting offPicture;
};

}  // namespace core
