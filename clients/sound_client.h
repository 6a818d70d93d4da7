// The sound client: connects a vessel to the outside sound add-on, found by name among the modules
// already loaded into the process, and forwards wave operations to it with guards on the sound id and
// the wave slot. Connection failures are appended to "OrbiterSound_Log.txt" in the working folder.
#pragma once

#include <cstdint>

#include "Orbitersdk.h"

namespace clients {

// The sound id of a vessel without sound: every wave operation given it does nothing.
constexpr int NO_SOUND_ID = -1;

// Appends one entry (a line of hyphens, then the message and the detail as lines when not null) to the
// sound log, creating the log with its header when it does not exist. At most 101 entries are written
// per module run; an entry that cannot be written is dropped and does not count.
void AppendSoundLog(const char *message, const char *detail);

// Finds the add-on and its routines and returns the vessel's sound id, or NO_SOUND_ID after logging
// why. Every call looks the routines up again; all vessels of the module share the last result.
int ConnectSoundAddon(OBJHANDLE vessel);

// Wave operations: the add-on's result when its routine is resolved, the sound id is 0 to 59 and the
// slot 1 to 60; otherwise 0, and the add-on is not called.
int LoadWaveSlot(int soundId, int slot, const char *path, int mode);
int PlayWaveSlot(int soundId, int slot, int a, int b, int c);
int StopWaveSlot(int soundId, int slot);

// The alarm waves a vessel started and has not stopped since, so that an alarm that goes quiet is stopped
// once, and a quiet alarm costs no call to the add-on in each step.
class AlarmWaves {
public:
    // Plays the wave (loop 0 once, 255 looped) at full volume; it counts as started once the add-on has it.
    void play(int soundId, int slot, int loop = 0) {
        if (PlayWaveSlot(soundId, slot, loop, 255, 0) != 0) started |= bit(slot);
    }
    // Stops the wave when it was started.
    void stop(int soundId, int slot) {
        if ((started & bit(slot)) == 0) return;
        started &= ~bit(slot);
        StopWaveSlot(soundId, slot);
    }

private:
    // Slots outside 1 to 60 are never played, so they have no bit.
    static std::uint64_t bit(int slot) { return slot >= 1 && slot <= 60 ? std::uint64_t{1} << slot : 0; }
    std::uint64_t started = 0;
};

// Replaces one of the add-on's stock sounds; needs a resolved routine, a valid sound id and a path.
// The stock sound number is passed on unchecked.
int ReplaceStockSound(int soundId, const char *path, int stockSound);

}  // namespace clients
