// The animated two-state device record (switches, buttons, hatches, panels, antenna, lamps) as data.
#pragma once

namespace core {

enum SwitchStatus {
    SWITCH_CLOSED = 0,   // at rest at position 0
    SWITCH_OPEN = 1,     // at rest at position 1
    SWITCH_CLOSING = 2,  // moving toward 0
    SWITCH_OPENING = 3,  // moving toward 1
};

struct SwitchAnimation {
    int status = SWITCH_CLOSED;  // a SwitchStatus; int because scenarios may load any value
    double position = 0.0;       // 0 to 1, the state last given to the host animation
    unsigned int animation = 0;  // host animation id, 0 until the animations are defined
    double speed = 0.0;          // fraction of the full travel per second
};

// Puts a device at rest at one of its ends.
inline void restAtEnd(SwitchAnimation &device, bool open) {
    device.status = open ? SWITCH_OPEN : SWITCH_CLOSED;
    device.position = open ? 1.0 : 0.0;
}

}  // namespace core
