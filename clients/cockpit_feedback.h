// The cockpit feedback that the key and mouse handlers of every vessel with a cockpit share: the click, the
// error feedback (master-alarm lamp and error sound), the error feedback with the second lamp, and the
// mission-clock gate in front of most crew commands.
#pragma once

#include "core/common/switch_device.h"

namespace clients {

// Wave slots of the cockpit sounds.
enum CockpitSound {
    SOUND_ERROR = 1,
    SOUND_ALARM = 2,
    SOUND_BUTTON = 5,
    SOUND_BUTTON_LOUD = 6,
    SOUND_SWITCH = 11,
    SOUND_LEGS = 20,
    SOUND_HATCH = 22,
    SOUND_PARACHUTE = 23,
    SOUND_STALL_HORN = 24,
    SOUND_PRESSURE = 31,
    SOUND_SOLAR = 32,
};

// Most crew commands wait until the mission clock has passed this (s).
constexpr double commandGateTime = 600.0;

enum class GateResult {
    Run,     // past the gate: the command runs
    Refuse,  // before the gate: error feedback instead
    Hold,    // exactly at the gate: nothing at all
};

constexpr GateResult commandGate(double missionElapsedTime) {
    return missionElapsedTime > commandGateTime   ? GateResult::Run
           : missionElapsedTime < commandGateTime ? GateResult::Refuse
                                                  : GateResult::Hold;
}

// Toggles whichever master-alarm lamps the vessel hands it.
class CockpitFeedback {
public:
    CockpitFeedback(int soundId, core::SwitchAnimation &masterAlarm, core::SwitchAnimation &masterAlarm2)
        : soundId(soundId), masterAlarm(masterAlarm), masterAlarm2(masterAlarm2) {}

    // A cockpit sound played at full volume, once.
    void sound(int slot) const;
    void click() const;
    // The display buttons' click, softer than the panel's.
    void softClick() const;
    void error() const;
    void errorWithSecondLamp() const;
    // True when a gated command may run now; before the gate the error feedback is given here.
    bool passGate(double missionElapsedTime) const;

private:
    int soundId;
    core::SwitchAnimation &masterAlarm;
    core::SwitchAnimation &masterAlarm2;
};

}  // namespace clients
