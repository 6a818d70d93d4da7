// Key names of the runner and the tests, and the host's own keys.
#include "control/keys.h"

#include <strings.h>

#include <algorithm>

#include "world/navmode.h"
#include "world/world.h"

namespace hostsim {

namespace {

// Turns a user's key text into key codes and carries out the keys that a vessel's module leaves to
// the host. parseKeyChord peels modifiers off the front of the text and looks the last piece up in
// a table. hostKey tries a key as an attitude key first, then as a navigation mode, then in the
// switch for attitude mode and thrust. Thrust keys write thruster levels on the vessel at once,
// while attitude keys only mark bits in the world's key groups for the next frame.
struct KeyName {
    const char *name;
    DWORD code;
};

// Matched without regard to case. A name may itself end in the chord separator, as "Num+" does,
// which parseKeyChord has to allow for.
const KeyName kKeys[] = {
    {"1", OAPI_KEY_1}, {"2", OAPI_KEY_2}, {"3", OAPI_KEY_3}, {"4", OAPI_KEY_4}, {"5", OAPI_KEY_5},
    {"6", OAPI_KEY_6}, {"7", OAPI_KEY_7}, {"8", OAPI_KEY_8}, {"9", OAPI_KEY_9}, {"0", OAPI_KEY_0},
    {"A", OAPI_KEY_A}, {"B", OAPI_KEY_B}, {"C", OAPI_KEY_C}, {"D", OAPI_KEY_D}, {"E", OAPI_KEY_E},
    {"F", OAPI_KEY_F}, {"G", OAPI_KEY_G}, {"H", OAPI_KEY_H}, {"I", OAPI_KEY_I}, {"J", OAPI_KEY_J},
    {"K", OAPI_KEY_K}, {"L", OAPI_KEY_L}, {"M", OAPI_KEY_M}, {"N", OAPI_KEY_N}, {"O", OAPI_KEY_O},
    {"P", OAPI_KEY_P}, {"Q", OAPI_KEY_Q}, {"R", OAPI_KEY_R}, {"S", OAPI_KEY_S}, {"T", OAPI_KEY_T},
    {"U", OAPI_KEY_U}, {"V", OAPI_KEY_V}, {"W", OAPI_KEY_W}, {"X", OAPI_KEY_X}, {"Y", OAPI_KEY_Y},
    {"Z", OAPI_KEY_Z}, {"[", OAPI_KEY_LBRACKET}, {"]", OAPI_KEY_RBRACKET}, {";", OAPI_KEY_SEMICOLON},
    {"'", OAPI_KEY_APOSTROPHE}, {"`", OAPI_KEY_GRAVE}, {"-", OAPI_KEY_MINUS}, {"=", OAPI_KEY_EQUALS},
    {",", OAPI_KEY_COMMA}, {".", OAPI_KEY_PERIOD}, {"/", OAPI_KEY_SLASH}, {"Space", OAPI_KEY_SPACE},
    {"Enter", OAPI_KEY_RETURN}, {"Esc", OAPI_KEY_ESCAPE}, {"F1", OAPI_KEY_F1}, {"F2", OAPI_KEY_F2},
    {"Num0", OAPI_KEY_NUMPAD0}, {"Num1", OAPI_KEY_NUMPAD1}, {"Num2", OAPI_KEY_NUMPAD2},
    {"Num3", OAPI_KEY_NUMPAD3}, {"Num4", OAPI_KEY_NUMPAD4}, {"Num5", OAPI_KEY_NUMPAD5},
    {"Num6", OAPI_KEY_NUMPAD6}, {"Num7", OAPI_KEY_NUMPAD7}, {"Num8", OAPI_KEY_NUMPAD8},
    {"Num9", OAPI_KEY_NUMPAD9}, {"Num+", OAPI_KEY_ADD}, {"Num-", OAPI_KEY_SUBTRACT},
    {"Num*", OAPI_KEY_MULTIPLY}, {"Num/", OAPI_KEY_DIVIDE}, {"Num.", OAPI_KEY_DECIMAL},
};

// The navigation-mode keys.
const struct {
    DWORD key;
    int mode;
} kNavmodeKeys[] = {{OAPI_KEY_NUMPAD5, NAVMODE_KILLROT},   {OAPI_KEY_L, NAVMODE_HLEVEL},
                    {OAPI_KEY_LBRACKET, NAVMODE_PROGRADE}, {OAPI_KEY_RBRACKET, NAVMODE_RETROGRADE},
                    {OAPI_KEY_SEMICOLON, NAVMODE_NORMAL},  {OAPI_KEY_APOSTROPHE, NAVMODE_ANTINORMAL},
                    {OAPI_KEY_A, NAVMODE_HOLDALT}};

// The number pad's attitude keys: the group each fires in rotation and in translation mode.
const struct {
    DWORD key;
    // THGROUP_USER stands for "no group in this mode": numpad 4 fires nothing in translation,
    // numpad 9 nothing in rotation.
    THGROUP_TYPE rotation, translation;
} kAttitudeKeys[] = {
    {OAPI_KEY_NUMPAD2, THGROUP_ATT_PITCHUP, THGROUP_ATT_UP},
    {OAPI_KEY_NUMPAD8, THGROUP_ATT_PITCHDOWN, THGROUP_ATT_DOWN},
    {OAPI_KEY_NUMPAD1, THGROUP_ATT_YAWLEFT, THGROUP_ATT_LEFT},
    {OAPI_KEY_NUMPAD3, THGROUP_ATT_YAWRIGHT, THGROUP_ATT_RIGHT},
    {OAPI_KEY_NUMPAD4, THGROUP_ATT_BANKLEFT, THGROUP_USER},
    {OAPI_KEY_NUMPAD6, THGROUP_ATT_BANKRIGHT, THGROUP_ATT_FORWARD},
    {OAPI_KEY_NUMPAD9, THGROUP_USER, THGROUP_ATT_BACK},
};

// What one press of a thrust key changes a group's level by.
constexpr double thrustStep = 0.1;

// The mean level over the group's thrusters: 1.0 and 0.5 give 0.75. A missing or empty group gives
// 0, which also avoids dividing by zero; an id without a thruster adds nothing but still counts in
// the divisor.
double groupLevel(const Vessel &v, int type) {
    const auto g = v.groups.find(type);
    if (g == v.groups.end() || g->second.empty()) return 0;
    double sum = 0;
    for (uint64_t id : g->second)
        if (const Thruster *t = v.thruster(id)) sum += t->level;
    return sum / static_cast<double>(g->second.size());
}

// Gives every thruster of the group the same level, so uneven levels are evened out. The clamp
// lets callers pass a level plus or minus a step unchecked; a missing group is left alone.
void setGroupLevel(Vessel &v, int type, double level) {
    const auto g = v.groups.find(type);
    if (g == v.groups.end()) return;
    for (uint64_t id : g->second)
        if (Thruster *t = v.thruster(id)) t->level = std::clamp(level, 0.0, 1.0);
}

// Main thrust up, or retro thrust down first while the retro engine burns; and the other way.
void stepMainAndRetro(Vessel &v, double step) {
    const double retro = groupLevel(v, THGROUP_RETRO);
    // One press never carries over into the other engine: retro at 0.05 less 0.1 is clamped to 0,
    // and main starts to rise only with the next press.
    if (step > 0 && retro > 0) return setGroupLevel(v, THGROUP_RETRO, retro - step);
    const double main = groupLevel(v, THGROUP_MAIN);
    // The step is negative here, so subtracting it raises retro: 0 - (-0.1) = 0.1.
    if (step < 0 && main <= 0) return setGroupLevel(v, THGROUP_RETRO, retro - step);
    setGroupLevel(v, THGROUP_MAIN, main + step);
}

// True for any key in the attitude table, even when it fires nothing, so hostKey looks no further.
// Called for presses and releases alike, since a release has to clear the held bit.
bool attitudeKey(World &w, Vessel &v, DWORD key, bool down, bool ctrl) {
    for (const auto &k : kAttitudeKeys) {
        if (k.key != key) continue;
        const THGROUP_TYPE group = v.rcsMode == RCS_ROT ? k.rotation : v.rcsMode == RCS_LIN ? k.translation : THGROUP_USER;
        // Also reached with the attitude thrusters off. Must come before the shift below, which
        // needs a group number under 32.
        if (group == THGROUP_USER) return true;
        World::KeyGroups &held = w.keyGroups();
        const uint32_t bit = 1u << group;
        if (down) {
            held.held |= bit;
            held.tapped |= bit;  // fires in the next frame even when released before it
            // One level serves all held attitude keys, so the latest press decides it for the
            // others too.
            held.level = ctrl ? 0.1 : 1.0;
        } else {
            // The tapped bit stays set, so a short tap is not lost.
            held.held &= ~bit;
        }
        return true;
    }
    return false;
}

// Drops held and tapped keys along with the mode change. A key's group is looked up by the current
// mode, so a release after the change would clear another group's bit and leave the old one set.
void setAttitudeMode(World &w, Vessel &v, int mode) {
    if (v.iface != nullptr) v.iface->SetAttitudeMode(mode);
    w.keyGroups() = World::KeyGroups{};
}

const KeyName kModifiers[] = {{"Ctrl", OAPI_KEY_LCONTROL}, {"Shift", OAPI_KEY_LSHIFT}, {"Alt", OAPI_KEY_LALT}};

}  // namespace

// Fills *out only on success and *error only on failure; both must be non-null. Spaces are not
// stripped, so "Ctrl + D" fails on the modifier "Ctrl ".
bool parseKeyChord(const std::string &text, KeyChord *out, std::string *error) {
    KeyChord chord;
    std::string rest = text;
    while (true) {
        size_t plus = rest.find('+', 1);  // "Num+" and "+" alone are keys, not separators
        // A plus at the very end belongs to the key name: "Ctrl+Num+" splits at 4, leaving "Num+",
        // whose plus at 3 is the last character and ends the loop.
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        std::string mod = rest.substr(0, plus);
        bool found = false;
        for (const auto &m : kModifiers)
            if (strcasecmp(mod.c_str(), m.name) == 0) {
                chord.held.push_back(m.code);
                found = true;
            }
        if (!found) {
            *error = "unknown modifier \"" + mod.substr(0, 32) + "\" (Ctrl, Shift or Alt)";
            return false;
        }
        rest = rest.substr(plus + 1);
    }
    for (const auto &k : kKeys)
        if (strcasecmp(rest.c_str(), k.name) == 0) {
            chord.key = k.code;
            *out = chord;
            return true;
        }
    *error = "unknown key \"" + rest.substr(0, 32) + "\"";
    return false;
}

bool hostKey(World &w, Vessel &v, DWORD key, bool down, const char *state) {
    const bool ctrl = KEYMOD_CONTROL(state);
    // Comes before the release and modifier checks: releases must get through, and Ctrl selects
    // low thrust here.
    if (attitudeKey(w, v, key, down, ctrl)) return true;
    if (!down) return false;
    if (KEYMOD_SHIFT(state) || KEYMOD_ALT(state)) return false;
    for (const auto &k : kNavmodeKeys)
        if (k.key == key && !ctrl) return toggleNavmode(v, k.mode);
    switch (key) {
    case OAPI_KEY_DIVIDE:
        // The attitude thrusters between rotation and translation; with Ctrl, off and back on.
        if (ctrl)
            setAttitudeMode(w, v, v.rcsMode == RCS_NONE ? RCS_ROT : RCS_NONE);
        else if (v.rcsMode != RCS_NONE)
            setAttitudeMode(w, v, v.rcsMode == RCS_ROT ? RCS_LIN : RCS_ROT);
        // Ctrl from translation mode turns the thrusters off, and Ctrl again returns to rotation,
        // not translation. Without Ctrl, a press while they are off changes nothing but still
        // counts as handled.
        return true;
    case OAPI_KEY_ADD:
        stepMainAndRetro(v, thrustStep);
        return true;
    case OAPI_KEY_SUBTRACT:
        stepMainAndRetro(v, -thrustStep);
        return true;
    case OAPI_KEY_MULTIPLY:
        setGroupLevel(v, THGROUP_MAIN, 0);
        setGroupLevel(v, THGROUP_RETRO, 0);
        return true;
    case OAPI_KEY_NUMPAD0:
        setGroupLevel(v, THGROUP_HOVER, groupLevel(v, THGROUP_HOVER) + thrustStep);
        return true;
    case OAPI_KEY_DECIMAL:
        setGroupLevel(v, THGROUP_HOVER, groupLevel(v, THGROUP_HOVER) - thrustStep);
        return true;
    default:
        return false;
    }
}

}  // namespace hostsim
