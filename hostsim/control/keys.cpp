// Key names of the runner and the tests.
#include "control/keys.h"

#include <strings.h>

namespace hostsim {

namespace {

struct KeyName {
    const char *name;
    DWORD code;
};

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
};

const KeyName kModifiers[] = {{"Ctrl", OAPI_KEY_LCONTROL}, {"Shift", OAPI_KEY_LSHIFT}, {"Alt", OAPI_KEY_LALT}};

}  // namespace

bool parseKeyChord(const std::string &text, KeyChord *out, std::string *error) {
    KeyChord chord;
    std::string rest = text;
    while (true) {
        size_t plus = rest.find('+', 1);  // "Num+" and "+" alone are keys, not separators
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

}  // namespace hostsim
