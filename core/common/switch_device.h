// The animated two-state device (switches, buttons, hatches, panels, antenna, lamps): its record, the
// toggle and the per-step advance, and the position-light blinker that runs beside the devices. No host
// calls here: the vessel turns what an advance reports into animation states and end effects.
#pragma once

namespace core {

enum SwitchStatus {
    SWITCH_CLOSED = 0,   // at rest at position 0
    SWITCH_OPEN = 1,     // at rest at position 1
    SWITCH_CLOSING = 2,  // moving toward 0
    SWITCH_OPENING = 3,  // moving toward 1
};

// What one advance did to a device.
enum class SwitchMotion {
    Resting,  // at rest (or an unknown status): nothing moved, no animation to set
    Moved,    // travelling; the position may have reached its end in this step
    Opened,   // was at its open end, now SWITCH_OPEN: the open end effects run now
    Closed,   // was at its closed end, now SWITCH_CLOSED: the closed end effects run now
};

struct SwitchAnimation {
    int status = SWITCH_CLOSED;  // a SwitchStatus; int because scenarios may load any value
    double position = 0.0;       // 0 to 1, the state last given to the host animation
    unsigned int animation = 0;  // host animation id, 0 until the animations are defined
    double speed = 0.0;          // fraction of the full travel per second

    // Closed or closing starts opening, anything else starts closing; the position stays, so a device
    // toggled in mid-travel reverses from where it stands.
    void Toggle();

    // One step of travel. The end test comes before the move: the step that brings the position to an
    // end clamps it there, and the status changes in the following step.
    SwitchMotion Advance(double step);
};

// A device at rest at one of its ends.
inline bool deviceOpen(const SwitchAnimation &device) { return device.status == SWITCH_OPEN; }
inline bool deviceClosed(const SwitchAnimation &device) { return device.status == SWITCH_CLOSED; }

inline bool isMovingOrOpen(const SwitchAnimation &device) {
    return device.status == SWITCH_OPENING || device.status == SWITCH_OPEN;
}

// Puts a device at rest at one of its ends.
inline void restAtEnd(SwitchAnimation &device, bool open) {
    device.status = open ? SWITCH_OPEN : SWITCH_CLOSED;
    device.position = open ? 1.0 : 0.0;
}

// The position lights flash for the last 0.2 s of every second while their switch is opening or open.
enum class BlinkChange { None, On, Off };

// Adds the step to the timer and says what the lights do now; a timer past one second starts over.
BlinkChange stepBlinker(double &timer, double step);

}  // namespace core
