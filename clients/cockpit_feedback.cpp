// The shared cockpit feedback: sounds through the sound client and the master-alarm lamps.
#include "clients/cockpit_feedback.h"

#include "clients/sound_client.h"

namespace clients {

void CockpitFeedback::sound(int slot) const { PlayWaveSlot(soundId, slot, 0, 255, 0); }

void CockpitFeedback::click() const { sound(SOUND_SWITCH); }

void CockpitFeedback::softClick() const {
    constexpr int softVolume = 148;
    PlayWaveSlot(soundId, SOUND_SWITCH, softVolume, 255, 0);
}

// The lamp is toggled, not set, so a second error in a row reverses what the first did to it.
void CockpitFeedback::error() const {
    masterAlarm.Toggle();
    sound(SOUND_ERROR);
}

void CockpitFeedback::errorWithSecondLamp() const {
    masterAlarm.Toggle();
    masterAlarm2.Toggle();
    sound(SOUND_ERROR);
}

// Only a refusal gives feedback. With the gate at 600 s, 599.9 toggles the lamp, plays the error
// sound and returns false, 600.0 returns false in silence, and 600.1 returns true.
bool CockpitFeedback::passGate(double missionElapsedTime) const {
    switch (commandGate(missionElapsedTime)) {
        case GateResult::Run:
            return true;
        case GateResult::Refuse:
            error();
            return false;
        case GateResult::Hold:
            break;
    }
    return false;
}

}  // namespace clients
