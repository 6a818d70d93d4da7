// The sound client's module-wide routine table, its connection steps, the guarded wave operations and
// the sound log.
#include "clients/sound_client.h"

#include <cstdio>

namespace clients {

namespace {

// The add-on's routines in the order they are resolved.
enum SoundRoutine {
    LOAD_WAVE,
    PLAY_WAVE,
    PLAY_EXCLUSIVE_WAVE,
    STOP_WAVE,
    IS_PLAYING_WAVE,
    IS_PLAYING_RADIO_WAVE,
    SOUND_OPTION,
    SET_FREQUENCY,
    GET_VESSEL_SOUND_ID,
    REPLACE_STOCK_SOUND,
    GET_VERSION,
    // Not a routine: it sizes the name and address tables and ends the connection loop, so a new
    // routine goes before it.
    SOUND_ROUTINE_COUNT
};

struct RoutineSpec {
    const char *name;
    bool required;  // a connection needs it
};

// Each row must stand at its enumerator's position, because one index picks both the name to look
// up and the address to call. Two swapped rows would send a call to the wrong routine with the
// wrong signature.
const RoutineSpec kRoutines[SOUND_ROUTINE_COUNT] = {
    {"LoadVesselWaveOBSound3", true},
    {"PlayVesselWaveOBSound3", true},
    {"PlayVesselExclusiveWaveOBSound3", true},
    {"StopVesselWave3", true},
    {"IsPlayingVesselWave3", true},
    {"IsPlayingRadioVesselWave", true},
    {"SoundOption3", true},
    {"SetFrequency", true},
    {"GetVesselSoundID3", false},  // has its own error
    {"ReplaceStockOBSound3", true},
    {"GetVersionOBSound3", false},
};

// The add-on's routine types. Its path arguments are writable text in its own declarations; the client
// hands on its callers' paths unchanged.
using GetVesselSoundIdFn = int (*)(OBJHANDLE);
using LoadWaveFn = int (*)(int, int, char *, int);
using PlayWaveFn = int (*)(int, int, int, int, int);
using StopWaveFn = int (*)(int, int);
using ReplaceStockFn = int (*)(int, char *, int);

struct SoundAddonRoutines {
    HMODULE module = nullptr;
    FARPROC address[SOUND_ROUTINE_COUNT] = {};
};

// Module-wide: each module links its own copy of this library, so each module has its own.
struct SoundClientState {
    SoundAddonRoutines soundAddonRoutines;
    int soundLogEntryCount = 0;
};

SoundClientState soundClientState;

const char *const kLogFile = "OrbiterSound_Log.txt";
const int kMaxLogEntryIndex = 100;  // entries are written while the count is at most this
const int kSoundIds = 60;
const int kSlots = 60;

// The cast checks nothing: Fn has to be the type that belongs to r, and the caller must already
// have found the address not null.
template <class Fn>
Fn routine(SoundRoutine r) {
    return reinterpret_cast<Fn>(soundClientState.soundAddonRoutines.address[r]);
}

// The add-on's ids are tested as unsigned: every negative id fails, NO_SOUND_ID included.
bool validSoundId(int soundId) { return static_cast<unsigned>(soundId) < static_cast<unsigned>(kSoundIds); }

// Slots count from 1 and sound ids from 0, so 60 is a valid slot but not a valid sound id, and 0
// is the reverse.
bool validSlot(int slot) { return slot >= 1 && slot <= kSlots; }

// The address test also covers calls made before any connection, since the table starts out all
// null.
bool waveCallAllowed(SoundRoutine r, int soundId, int slot) {
    return soundClientState.soundAddonRoutines.address[r] != nullptr && validSoundId(soundId) && validSlot(slot);
}

}  // namespace

void AppendSoundLog(const char *message, const char *detail) {
    // The count rises only after a write, so the counts 0 to 100 pass and the call that finds 101
    // returns here.
    if (soundClientState.soundLogEntryCount > kMaxLogEntryIndex) return;
    // "r+" opens only an existing file and does not empty it, so it serves as the test whether the
    // header still has to be written.
    std::FILE *f = std::fopen(kLogFile, "r+");
    if (f == nullptr) {
        f = std::fopen(kLogFile, "w");
        if (f == nullptr) return;
        std::fputs("Orbiter Sound Log Started\n*****************************\n\n", f);
    }
    // Reopened for appending, because writing through the "r+" handle would start at the
    // beginning, over the header.
    std::fclose(f);
    f = std::fopen(kLogFile, "a");
    if (f == nullptr) return;
    std::fputs("--------------------------------------\n", f);
    if (message != nullptr) {
        std::fputs(message, f);
        std::fputc('\n', f);
    }
    if (detail != nullptr) {
        std::fputs(detail, f);
        std::fputc('\n', f);
    }
    // Closing flushes the buffered text, so an entry whose flush fails is not counted.
    if (std::fclose(f) == 0) ++soundClientState.soundLogEntryCount;
}

// Checks the handle, the module and the routines in turn; the first failure logs one entry and
// ends the attempt. A null handle is refused before the shared table is touched, so an earlier
// connection's addresses stay as they were.
int ConnectSoundAddon(OBJHANDLE vessel) {
    if (vessel == nullptr) {
        AppendSoundLog("ERR01= Vessel->ConnectToOrbiterSoundDLL3: A vessel passed a NULL handle to this function", "");
        return NO_SOUND_ID;
    }
    SoundAddonRoutines &table = soundClientState.soundAddonRoutines;
    // This takes no reference on the module, so there is nothing to release later.
    table.module = GetModuleHandleA("OrbiterSound.dll");
    if (table.module == nullptr) {
        AppendSoundLog(
            "ERR01= Vessel->ConnectToOrbiterSoundDLL3: Unable to connect to OrbiterSound 3.5 - not installed or "
            "activated",
            "");
        return NO_SOUND_ID;
    }
    bool requiredMissing = false;
    // The loop goes on past a missing routine, so the table holds every address that could be
    // found even when the connection then fails.
    for (int r = 0; r < SOUND_ROUTINE_COUNT; ++r) {
        table.address[r] = GetProcAddress(table.module, kRoutines[r].name);
        if (kRoutines[r].required && table.address[r] == nullptr) requiredMissing = true;
    }
    if (requiredMissing) {
        AppendSoundLog("ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?", "");
        return NO_SOUND_ID;
    }
    // The table marks this routine as not required so that its absence gets this message of its
    // own. When a required routine is missing too, only ERR02 is logged.
    if (table.address[GET_VESSEL_SOUND_ID] == nullptr) {
        AppendSoundLog("ERR03= unable to connect to GetMyID, Older OrbiterSound.dll ?", "");
        return NO_SOUND_ID;
    }
    // The add-on's id is returned unchecked; one outside 0 to 59 is refused later by each wave
    // operation.
    return routine<GetVesselSoundIdFn>(GET_VESSEL_SOUND_ID)(vessel);
}

int LoadWaveSlot(int soundId, int slot, const char *path, int mode) {
    if (!waveCallAllowed(LOAD_WAVE, soundId, slot)) return 0;
    return routine<LoadWaveFn>(LOAD_WAVE)(soundId, slot, const_cast<char *>(path), mode);
}

int PlayWaveSlot(int soundId, int slot, int a, int b, int c) {
    if (!waveCallAllowed(PLAY_WAVE, soundId, slot)) return 0;
    return routine<PlayWaveFn>(PLAY_WAVE)(soundId, slot, a, b, c);
}

int StopWaveSlot(int soundId, int slot) {
    if (!waveCallAllowed(STOP_WAVE, soundId, slot)) return 0;
    return routine<StopWaveFn>(STOP_WAVE)(soundId, slot);
}

// There is no slot to test here, so waveCallAllowed does not fit and its other two tests are
// repeated, with one for the path.
int ReplaceStockSound(int soundId, const char *path, int stockSound) {
    if (soundClientState.soundAddonRoutines.address[REPLACE_STOCK_SOUND] == nullptr || !validSoundId(soundId) ||
        path == nullptr)
        return 0;
    return routine<ReplaceStockFn>(REPLACE_STOCK_SOUND)(soundId, const_cast<char *>(path), stockSound);
}

}  // namespace clients
