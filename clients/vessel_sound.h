// A vessel's sound: its connection to the sound add-on, the wave slots of the build's table, the stock sound
// it replaces, and the waves it plays once, looped, or as alarms that are stopped only once started. Without
// the add-on every operation does nothing.
#pragma once

#include "Orbitersdk.h"
#include "clients/sound_client.h"
#include "clients/wave_slots.h"
#include "core/common/table_view.h"

namespace clients {

class VesselSound {
public:
    VesselSound(VESSEL &vessel, core::TableView<WaveSlot> waveSlots) : vessel(vessel), waveSlots(waveSlots) {}
    VesselSound(const VesselSound &) = delete;
    VesselSound &operator=(const VesselSound &) = delete;

    // Post-creation steps, in this order.
    void connect() { soundId = ConnectSoundAddon(vessel.GetHandle()); }
    void loadWaveSlots() const { clients::loadWaveSlots(soundId, waveSlots); }
    void replaceStockSound() const { ReplaceStockSound(soundId, stockSoundReplacement, replacedStockSound); }

    // The add-on's id for this vessel; NO_SOUND_ID before the connection or without the add-on.
    int id() const { return soundId; }

    // At full volume: once, or looped until stopped.
    void play(int slot) const { PlayWaveSlot(soundId, slot, 0, 255, 0); }
    void playLooped(int slot) const { PlayWaveSlot(soundId, slot, 255, 255, 0); }
    void stop(int slot) const { StopWaveSlot(soundId, slot); }
    // An alarm (loop 0 once, 255 looped) counts as started once the add-on has it, and is stopped only then.
    void playAlarm(int slot, int loop = 0) { alarms.play(soundId, slot, loop); }
    void stopAlarm(int slot) { alarms.stop(soundId, slot); }

private:
    VESSEL &vessel;
    core::TableView<WaveSlot> waveSlots;
    int soundId = NO_SOUND_ID;
    AlarmWaves alarms;
};

}  // namespace clients
