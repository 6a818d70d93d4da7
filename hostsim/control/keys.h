// Key chords as a user writes them ("D", "Ctrl+D", "Shift+Alt+1", "Num5") and the host's key codes.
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

}  // namespace hostsim
