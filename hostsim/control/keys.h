// Key chords as a user writes them ("D", "Ctrl+D", "Shift+Alt+1", "Num5") and the host's key codes; the host's
// own keys, which act on the focus vessel when its module does not consume them.
#pragma once

#include <string>
#include <vector>

#include "Orbitersdk.h"

namespace hostsim {

struct KeyChord {
    DWORD key = 0;
    std::vector<DWORD> held;  // modifier keys held with it (left Ctrl, Shift, Alt)
};

bool parseKeyChord(const std::string &text, KeyChord *out, std::string *error);

class World;
struct Vessel;
// A key the focus vessel's module left to the host, pressed (down) or released, with the key-state array:
// navigation modes, the attitude thrusters and their mode, main, retro and hover thrust. True when the key
// is one of the host's.
bool hostKey(World &w, Vessel &v, DWORD key, bool down, const char *state);

}  // namespace hostsim
