// Timed inputs of the runner: reading them and giving them to the host.
#include "runner/inputs.h"

#include <strings.h>

#include <cmath>

#include "control/keys.h"
#include "files/text.h"
#include "runner/options.h"

namespace hostsim::runner {

using files::parseNumber;

namespace {

// Turns text into timed inputs and carries them out on the host. A table of kinds pairs a check
// with an apply function; parseInputLine and parseInputOption cut their text into a time and
// arguments and both end in makeInput, which runs the check before it fills the result. Arguments
// stay strings, so an apply function that needs a number parses it again and dereferences the
// result untested. That holds only because the check accepted the same string, so the two must
// change together.
bool checkLevel(const std::vector<std::string> &args, std::string *error) {
    const auto level = parseNumber(args[0]);
    if (level && *level >= 0 && *level <= 1) return true;
    *error = "level \"" + files::excerpt(args[0]) + "\" is not a number from 0 to 1";
    return false;
}

void applyMain(Host &host, OBJHANDLE focus, const std::vector<std::string> &args) {
    host.setMainThrust(focus, *parseNumber(args[0]));
}

bool checkKey(const std::vector<std::string> &args, std::string *error) {
    KeyChord chord;
    return parseKeyChord(args[0], &chord, error);
}

// A key is pressed and released again with the same modifiers held.
void applyKey(Host &host, OBJHANDLE, const std::vector<std::string> &args) {
    KeyChord chord;
    std::string error;
    if (!parseKeyChord(args[0], &chord, &error)) return;
    host.pressKey(chord.key, chord.held);
    host.releaseKey(chord.key, chord.held);
}

int mouseButton(const std::string &name) {
    if (strcasecmp(name.c_str(), "left") == 0) return PANEL_MOUSE_LBDOWN;
    if (strcasecmp(name.c_str(), "right") == 0) return PANEL_MOUSE_RBDOWN;
    return 0;
}

bool checkClick(const std::vector<std::string> &args, std::string *error) {
    const auto area = parseNumber(args[0]);
    // The cast drops a fraction: 2.5 becomes 2, differs from the value and is refused, while 3
    // equals its cast and passes.
    if (!area || *area != static_cast<int>(*area)) {
        *error = "area \"" + files::excerpt(args[0]) + "\" is not a whole number";
        return false;
    }
    if (mouseButton(args[1]) == 0) {
        *error = "button \"" + files::excerpt(args[1]) + "\" is neither left nor right";
        return false;
    }
    return true;
}

void applyClick(Host &host, OBJHANDLE focus, const std::vector<std::string> &args) {
    // A click is made from the virtual cockpit: the user sits at the first position unless they moved.
    const Vessel *v = host.vessel(focus);
    // Only a negative position is replaced by 0; a position of 0 or more stays, so a click does
    // not undo an earlier cockpit input.
    if (v != nullptr && v->vc.position < 0) host.loadVC(focus, 0);
    host.clickArea(focus, static_cast<int>(*parseNumber(args[0])), mouseButton(args[1]));
}

bool checkPosition(const std::vector<std::string> &args, std::string *error) {
    const auto pos = parseNumber(args[0]);
    if (pos && *pos >= 0 && *pos == static_cast<int>(*pos)) return true;
    *error = "cockpit position \"" + files::excerpt(args[0]) + "\" is not a whole number >= 0";
    return false;
}

void applyCockpit(Host &host, OBJHANDLE focus, const std::vector<std::string> &args) {
    host.loadVC(focus, static_cast<int>(*parseNumber(args[0])));
}

// The size is in bytes, so 255 passes and 256 does not, and a character that UTF-8 writes in two
// bytes counts twice.
bool checkText(const std::vector<std::string> &args, std::string *error) {
    if (!args[0].empty() && args[0].size() < 256) return true;
    *error = "the text to type must have 1 to 255 characters";
    return false;
}

void applyType(Host &host, OBJHANDLE, const std::vector<std::string> &args) { host.typeIntoInputBox(args[0]); }

// Looks at the length alone: whether the vessel exists can change during the run, so applyInput
// asks for it when the input's time comes.
bool checkVesselName(const std::vector<std::string> &args, std::string *error) {
    if (!args[0].empty() && args[0].size() <= 255) return true;
    *error = "a vessel name of 1 to 255 characters is needed";
    return false;
}

bool checkMove(const std::vector<std::string> &args, std::string *error) {
    if (!checkVesselName(args, error)) return false;
    for (size_t i = 1; i < 4; ++i) {
        const auto x = parseNumber(args[i]);
        if (!x || std::fabs(*x) > MAX_MOVE) {
            *error = "coordinate \"" + files::excerpt(args[i]) + "\" is not a number of metres within 1e7";
            return false;
        }
    }
    return true;
}

// Puts a vessel at a point of the focus vessel's frame, moving with it (a crew member walking back to
// the airlock, say).
void applyMove(Host &host, OBJHANDLE focus, const std::vector<std::string> &args) {
    const Vessel *f = host.vessel(focus);
    OBJHANDLE target = host.vesselByName(args[0]);
    if (f == nullptr || target == nullptr) return;
    VECTOR3 local = _V(*parseNumber(args[1]), *parseNumber(args[2]), *parseNumber(args[3]));
    // rot turns the offset from the focus vessel's axes to the axes that pos uses. With unturned
    // axes, pos (100, 0, 0) and an offset of (0, 0, 5) give (100, 0, 5).
    host.setPosition(target, f->pos + mul(f->rot, local));
    // Left with its old velocity, the target would drift away from the point it was just put at.
    host.setVelocity(target, f->vel);
}

// The user switches to another vessel (the runner has checked that it is there).
void applyFocus(Host &host, OBJHANDLE, const std::vector<std::string> &args) {
    // applyInput asks the host for the focus before each input, so the switch holds even for the
    // next input of the same frame.
    if (OBJHANDLE target = host.vesselByName(args[0])) host.setFocus(target);
}

bool checkNothing(const std::vector<std::string> &, std::string *) { return true; }

// The run's end is the runner's to keep (see endOfRun); the vessel gets nothing.
void applyNothing(Host &, OBJHANDLE, const std::vector<std::string> &) {}

bool makeInput(const InputKind &kind, double time, std::vector<std::string> args, TimedInput *out,
            std::string *error) {
    // The count comes first because the check functions index args without looking at its size.
    if (args.size() != kind.argCount) {
        *error = std::string("input \"") + kind.name + "\" takes " + (kind.argCount > 0 ? kind.argsMeta : "no arguments");
        return false;
    }
    if (!kind.check(args, error)) return false;
    out->time = time;
    out->kind = kind.name;
    out->args = std::move(args);
    return true;
}

std::optional<double> parseTime(const std::string &text, std::string *error) {
    const auto t = parseNumber(text);
    if (!t || *t < 0 || *t > MAX_TIME) {
        *error = "time \"" + files::excerpt(text) + "\" is not a number of seconds from 0 to 1000000";
        return std::nullopt;
    }
    return t;
}

}  // namespace

const std::vector<InputKind> &inputKinds() {
    // Built on the first call and kept unchanged, so the pointers that findInputKind returns stay
    // valid. A trailing true marks the kinds whose first argument names a vessel.
    static const std::vector<InputKind> kinds = {
        {"main", "LEVEL", "set the main thrust level (0 to 1)", 1, checkLevel, applyMain},
        {"key", "KEY", "press a key with modifiers, e.g. Ctrl+D or Shift+Alt+1", 1, checkKey, applyKey},
        {"click", "AREA:BUTTON", "click a cockpit area with the left or right button", 2, checkClick, applyClick},
        {"type", "TEXT", "type a text into the open input box", 1, checkText, applyType},
        {"move", "NAME:X:Y:Z", "put vessel NAME at point (X, Y, Z) of the focus vessel's frame, in metres", 4,
         checkMove, applyMove, true},
        {"cockpit", "POSITION", "move to a virtual-cockpit position (clicks start at position 0)", 1, checkPosition,
         applyCockpit},
        {"focus", "NAME", "switch to vessel NAME: later inputs go to it", 1, checkVesselName, applyFocus, true},
        {"end", "", "end the run at TIME, unless --until is given", 0, checkNothing, applyNothing},
    };
    return kinds;
}

const InputKind *findInputKind(const std::string &name) {
    for (const InputKind &kind : inputKinds())
        if (name == kind.name) return &kind;
    return nullptr;
}

bool parseInputLine(const std::string &line, TimedInput *out, std::string *error) {
    // At most three pieces: "60 move Deck 1 2 3" gives "60", "move" and "Deck 1 2 3", and the last
    // is split once the kind tells its argument count.
    const std::vector<std::string> head = files::splitWords(line, 3);
    if (head.size() < 2) {
        *error = "expected \"TIME KIND ...\", found \"" + files::excerpt(line) + "\"";
        return false;
    }
    const auto time = parseTime(head[0], error);
    if (!time) return false;
    const InputKind *kind = findInputKind(head[1]);
    if (!kind) {
        *error = "unknown input \"" + files::excerpt(head[1]) + "\"";
        return false;
    }
    std::vector<std::string> args;
    // For a kind without arguments, extra text as in "60 end now" passes the three words of head
    // on, so that makeInput sees 3 instead of 0 and refuses the line.
    if (head.size() > 2) args = kind->argCount > 0 ? files::splitWords(head[2], kind->argCount) : head;
    return makeInput(*kind, *time, args, out, error);
}

bool parseInputOption(const InputKind &kind, const std::string &value, TimedInput *out, std::string *error) {
    const std::string usage = std::string("expected TIME") + (kind.argCount > 0 ? ":" : "") + kind.argsMeta;
    // An input without arguments is its time alone.
    const size_t colon = kind.argCount == 0 ? value.size() : value.find(':');
    if (colon == std::string::npos) {
        *error = usage + ", found \"" + files::excerpt(value) + "\"";
        return false;
    }
    const auto time = parseTime(value.substr(0, colon), error);
    if (!time) return false;
    std::vector<std::string> args;
    if (kind.argCount == 0) return makeInput(kind, *time, args, out, error);
    size_t start = colon + 1;
    // Cuts all arguments but the last at colons. For click, "5:3:left" gives "3" and "left"; for
    // type the loop never runs, so "5:at 12:30" keeps "at 12:30" whole. Too few colons end it
    // early and makeInput finds the count short.
    while (args.size() + 1 < kind.argCount) {
        const size_t next = value.find(':', start);
        if (next == std::string::npos) break;
        args.push_back(value.substr(start, next - start));
        start = next + 1;
    }
    args.push_back(value.substr(start));
    if (!makeInput(kind, *time, args, out, error)) {
        // A wrong count is answered with the colon form; a refused value keeps the check's own
        // message.
        if (args.size() != kind.argCount) *error = usage;
        return false;
    }
    return true;
}

std::string describeInput(const TimedInput &input) {
    std::string text = input.kind;
    for (const std::string &arg : input.args) text += " " + arg;
    return text;
}

}  // namespace hostsim::runner
