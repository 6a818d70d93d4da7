// Command tables for any vessel: one row per input (a key, a cockpit click area), with the gate that may
// hold it back and the one method of the vessel that it reaches, so that a command is the same whatever
// its source. The vessel says what its gates are and whether one lets a command run now.
#pragma once

namespace core {

template <class Vessel, class Input, class Gate>
struct CommandRow {
    Input input;
    Gate gate;
    void (*command)(Vessel &vessel);
};

// Runs the command of the input's row if mayRun(gate) lets it. True when the table has a row for the
// input: the input is taken whether or not its command runs.
template <class Table, class Input, class Vessel, class MayRun>
bool runCommand(const Table &table, Input input, Vessel &vessel, MayRun mayRun) {
    for (const auto &row : table) {
        if (row.input != input) continue;
        if (mayRun(row.gate)) row.command(vessel);
        return true;
    }
    return false;
}

}  // namespace core
