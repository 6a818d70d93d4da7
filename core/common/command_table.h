// Command tables for any vessel: one row per input (a key, a cockpit click area), with the gate that may
// hold it back and the one method of the vessel that it reaches, so that a command is the same whatever
// its source. One kind of gate: a command runs at once, waits for the mission clock to pass the command
// gate, or does either as the build's flag says.
#pragma once

#include "Orbitersdk.h"
#include "core/common/table_view.h"

namespace core {

// The commands whose mission-clock gate differs from one build to another; each flag says whether the
// build gates it.
struct BuildGates {
    bool separationKey = false;    // J
    bool pressureHalfKey = false;  // Shift+I
    bool legsButton = false;       // area 102, the landing legs and retro-rockets
    bool droguesButton = false;    // area 103, the drogue chutes
    bool flotationButton = false;  // area 105, the flotation switch
};

// A command's mission-clock gate: the same in every build, or the build's own.
struct GateRule {
    bool gated;
    bool BuildGates::*byBuild;
    constexpr bool appliesIn(const BuildGates &gates) const { return byBuild != nullptr ? gates.*byBuild : gated; }
};
constexpr GateRule ungated{false, nullptr};
constexpr GateRule metGated{true, nullptr};
constexpr GateRule buildGate(bool BuildGates::*flag) { return {false, flag}; }

template <class Vessel, class Input>
struct CommandRow {
    Input input;
    GateRule gate;
    void (*command)(Vessel &vessel);
};

// The key, its gate, the command; the click area, its gate, the command.
template <class Vessel>
using KeyCommand = CommandRow<Vessel, DWORD>;
template <class Vessel>
using AreaCommand = CommandRow<Vessel, int>;

// A vessel's keyboard commands: one table for Ctrl, one for Shift, one for the plain keys.
template <class Vessel>
struct KeySet {
    TableView<KeyCommand<Vessel>> ctrl;
    TableView<KeyCommand<Vessel>> shift;
    TableView<KeyCommand<Vessel>> plain;
};

// A gate on the vessel's mission clock with the vessel's feedback: a gated command runs only past the
// command gate, with the error feedback before it.
template <class Feedback>
struct CommandGate {
    const BuildGates &gates;
    Feedback feedback;
    double missionTime;
    bool operator()(const GateRule &gate) const { return !gate.appliesIn(gates) || feedback.passGate(missionTime); }
};

// Runs the command of the input's row if the gate lets it. True when the table has a row for the input:
// the input is taken whether or not its command runs.
template <class Table, class Input, class Vessel, class MayRun>
bool runCommand(const Table &table, Input input, Vessel &vessel, MayRun mayRun) {
    for (const auto &row : table) {
        if (row.input != input) continue;
        if (mayRun(row.gate)) row.command(vessel);
        return true;
    }
    return false;
}

// The key in the table of the modifiers held: Ctrl first, then Shift, else the plain keys.
template <class Vessel, class MayRun>
bool runKeyCommand(const KeySet<Vessel> &keys, DWORD key, bool ctrl, bool shift, Vessel &vessel, MayRun mayRun) {
    if (ctrl) return runCommand(keys.ctrl, key, vessel, mayRun);
    if (shift) return runCommand(keys.shift, key, vessel, mayRun);
    return runCommand(keys.plain, key, vessel, mayRun);
}

// The launcher name box looks at the held keys only, whatever key brought the event: Ctrl+R without Shift
// or Alt.
inline bool launcherBoxKeysHeld(char *kstate) {
    return KEYDOWN(kstate, OAPI_KEY_R) && KEYMOD_CONTROL(kstate) && !KEYMOD_SHIFT(kstate) && !KEYMOD_ALT(kstate);
}

}  // namespace core
