// The two-state device machine and the position-light blinker.
#include "core/common/switch_device.h"

namespace core {

namespace {

constexpr double blinkPeriod = 1.0;   // s
constexpr double blinkOnStart = 0.8;  // s into the period

}  // namespace

void SwitchAnimation::Toggle() {
    status = (status == SWITCH_CLOSED || status == SWITCH_CLOSING) ? SWITCH_OPENING : SWITCH_CLOSING;
}

SwitchMotion SwitchAnimation::Advance(double step) {
    const double travel = step * speed;
    if (status == SWITCH_CLOSING) {
        if (position <= 0.0) {
            status = SWITCH_CLOSED;
            return SwitchMotion::Closed;
        }
        position -= travel;
        if (position < 0.0) position = 0.0;
        return SwitchMotion::Moved;
    }
    if (status == SWITCH_OPENING) {
        if (position >= 1.0) {
            status = SWITCH_OPEN;
            return SwitchMotion::Opened;
        }
        position += travel;
        if (position > 1.0) position = 1.0;
        return SwitchMotion::Moved;
    }
    return SwitchMotion::Resting;
}

BlinkChange stepBlinker(double &timer, double step) {
    timer += step;
    if (timer > blinkPeriod) {
        timer = 0.0;
        return BlinkChange::Off;
    }
    if (timer < blinkOnStart) return BlinkChange::Off;
    if (timer > blinkOnStart && timer < blinkPeriod) return BlinkChange::On;
    // Exactly at either edge the lights stay as they are.
    return BlinkChange::None;
}

}  // namespace core
