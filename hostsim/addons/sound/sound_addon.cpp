// The sound add-on stand-in's routines and the host's module and routine look-up by name.
#include "addons/sound/sound_addon.h"

#include <cstring>
#include <strings.h>

#include "world/world.h"

namespace hostsim::sound {

namespace {

// Ids run from 0 to 59; the vessel that would need id 60 is refused with -1.
const int kMaxIds = 60;
// Slots are numbered from 1, so 1 to 60 are taken and 0 is refused.
const int kSlots = 60;

SoundAddon *addon() {
    World *w = World::current();
    return w != nullptr ? &w->soundAddon() : nullptr;
}

// Reads at most 1024 bytes, so a text with no end is cut there; null gives an empty string.
std::string bounded(const char *s) { return s != nullptr ? std::string(s, strnlen(s, 1024)) : std::string(); }

// Uses the current world unchecked: callers come here only after finding the sound record through
// that world. A play in slot 3 on a vessel Alpha reads "Alpha play slot 3".
void report(const VesselSounds &v, const SoundEvent &e) {
    World *w = World::current();
    std::string text = v.vesselName + " " + e.kind;
    if (e.kind == "replace")
        text += " stock " + std::to_string(e.slot) + " " + e.path;
    else
        text += " slot " + std::to_string(e.slot) + (e.path.empty() ? "" : " " + e.path);
    w->event("sound", text);
}

VesselSounds *slotOwner(int id, int slot) {
    SoundAddon *a = addon();
    if (a == nullptr || slot < 1 || slot > kSlots) return nullptr;
    return a->byId(id);
}

// The shared way of the slot routines: 1 when the event was recorded, 0 when there is no world,
// the slot is out of range or the id is unknown.
int record(int id, int slot, const char *kind, const char *path, int x, int y, int z) {
    VesselSounds *v = slotOwner(id, slot);
    if (v == nullptr) return 0;
    SoundEvent e{World::current()->simTime(), kind, slot, bounded(path), x, y, z};
    // Only a load changes the slot table; a second load into the same slot replaces the first
    // path, while plays and stops leave it alone.
    if (e.kind == "load") v->slots[slot] = e.path;
    appendBounded(v->events, e, RECORD_LIMIT);
    report(*v, e);
    return 1;
}

extern "C" {

// The first call for a vessel registers it, later ones give the same id. A failure gives -1, which
// byId refuses, so routines called with it record nothing.
int GetVesselSoundID3(OBJHANDLE vessel) {
    SoundAddon *a = addon();
    World *w = World::current();
    if (a == nullptr || w == nullptr) return -1;
    Vessel *v = w->vessel(vessel, "GetVesselSoundID3");
    if (v == nullptr) return -1;
    for (auto &s : a->vessels)
        if (s.vessel == v->id) return s.id;
    // Tested after the search, so a vessel already registered still gets its id when the table is
    // full.
    if (static_cast<int>(a->vessels.size()) >= kMaxIds) return -1;
    VesselSounds s;
    s.id = static_cast<int>(a->vessels.size());
    s.vessel = v->id;
    s.vesselName = v->name;
    // The id was taken from the size just before this, which keeps id and index equal as byId
    // needs. Growing the vector can move its records, so a pointer from byId must not be kept
    // across a registration.
    a->vessels.push_back(s);
    return s.id;
}

int LoadVesselWaveOBSound3(int id, int slot, char *path, int mode) {
    return record(id, slot, "load", path, mode, 0, 0);
}
int PlayVesselWaveOBSound3(int id, int slot, int a, int b, int c) {
    return record(id, slot, "play", nullptr, a, b, c);
}
int PlayVesselExclusiveWaveOBSound3(int id, int slot, int a, int b, int c) {
    return record(id, slot, "playexclusive", nullptr, a, b, c);
}
int StopVesselWave3(int id, int slot) { return record(id, slot, "stop", nullptr, 0, 0, 0); }
// Says 0 even right after a recorded play, since no playing state is kept.
int IsPlayingVesselWave3(int, int) { return 0; }
int IsPlayingRadioVesselWave(int) { return 0; }
int SoundOption3(int, int, int) { return 1; }
int SetFrequency(int, int, int) { return 1; }
// Unlike a load, which records a null path as empty, this refuses one. The stock number is a map
// key and has no range check here.
int ReplaceStockOBSound3(int id, char *path, int stock) {
    SoundAddon *a = addon();
    VesselSounds *v = a != nullptr ? a->byId(id) : nullptr;
    if (v == nullptr || path == nullptr) return 0;
    SoundEvent e{World::current()->simTime(), "replace", stock, bounded(path), 0, 0, 0};
    v->stock[stock] = e.path;
    appendBounded(v->events, e, RECORD_LIMIT);
    report(*v, e);
    return 1;
}
int GetVersionOBSound3() { return 350; }

}  // extern "C"

struct Routine {
    const char *name;
    FARPROC address;
};

// Brings routines of different signatures to one pointer type for the table; a caller must cast
// the address back to the routine's real signature before calling it.
template <class F>
FARPROC far(F f) {
    return reinterpret_cast<FARPROC>(f);
}

// The look-up sees only this table: a routine added above is not found by name until it has an
// entry here.
const Routine kRoutines[] = {
    {"LoadVesselWaveOBSound3", far(&LoadVesselWaveOBSound3)},
    {"PlayVesselWaveOBSound3", far(&PlayVesselWaveOBSound3)},
    {"PlayVesselExclusiveWaveOBSound3", far(&PlayVesselExclusiveWaveOBSound3)},
    {"StopVesselWave3", far(&StopVesselWave3)},
    {"IsPlayingVesselWave3", far(&IsPlayingVesselWave3)},
    {"IsPlayingRadioVesselWave", far(&IsPlayingRadioVesselWave)},
    {"SoundOption3", far(&SoundOption3)},
    {"SetFrequency", far(&SetFrequency)},
    {"GetVesselSoundID3", far(&GetVesselSoundID3)},
    {"ReplaceStockOBSound3", far(&ReplaceStockOBSound3)},
    {"GetVersionOBSound3", far(&GetVersionOBSound3)},
};

}  // namespace

// The add-on's own address serves as the module handle, so GetProcAddress can recognise it by
// comparison.
HMODULE SoundAddon::handle() { return reinterpret_cast<HMODULE>(this); }

// A name listed in missingRoutines is answered like an unknown one, even when the table has it.
// Names must match in case.
FARPROC SoundAddon::routine(const char *name) const {
    if (name == nullptr || missingRoutines.count(bounded(name)) != 0) return nullptr;
    for (const auto &r : kRoutines)
        if (std::strcmp(r.name, name) == 0) return r.address;
    return nullptr;
}

VesselSounds *SoundAddon::byId(int id) {
    if (id < 0 || id >= static_cast<int>(vessels.size())) return nullptr;
    return &vessels[static_cast<size_t>(id)];
}

// Searches by the host's vessel id, not the sound id; null for a vessel that never got a sound id.
const VesselSounds *SoundAddon::byVessel(uint64_t vessel) const {
    for (const auto &v : vessels)
        if (v.vessel == vessel) return &v;
    return nullptr;
}

}  // namespace hostsim::sound

using hostsim::World;

// The module name matches in any case, and only while the add-on is enabled; other modules give
// null.
extern "C" HMODULE GetModuleHandleA(LPCSTR name) {
    World *w = World::current();
    if (w == nullptr || name == nullptr) return nullptr;
    if (w->soundAddon().enabled && strcasecmp(name, hostsim::sound::SoundAddon::moduleName()) == 0)
        return w->soundAddon().handle();
    return nullptr;
}

// Enabled is tested again here, so a handle fetched earlier finds no more routines once the add-on
// is disabled. Addresses already fetched go on recording, as the routines do not look at the flag.
extern "C" FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    World *w = World::current();
    if (w == nullptr || module == nullptr) return nullptr;
    if (w->soundAddon().enabled && module == w->soundAddon().handle()) return w->soundAddon().routine(name);
    return nullptr;
}
