// Loading a table of wave slots through the sound client.
#include "clients/wave_slots.h"

#include "clients/sound_client.h"

namespace clients {

const char *const stockSoundReplacement = "Sound\\kestrin\\ariacondizionata.wav";

void loadWaveSlots(int soundId, core::TableView<WaveSlot> slots) {
    for (const WaveSlot &w : slots) LoadWaveSlot(soundId, w.slot, w.file, w.mode);
}

}  // namespace clients
