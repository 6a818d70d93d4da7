// A vessel's host lines in a scenario: each line its module hands on read into the state it is being given,
// and the host's lines written for it from its records.
#pragma once

#include <string>

#include "world/world.h"

namespace hostsim {

// One line (at most 4095 characters of it) into the state s and the record the module was handed; the line
// keeps its place for the save, as it stood when the module hands on the line the host gave it.
void readScenarioLine(World &w, Vessel &v, PendingState &s, VESSELSTATUS2 &record, const char *line);
// Appends the vessel's host lines: its state now where the lines it was read with stood, every other line as
// it stood; a vessel kept as read, its lines as read.
void writeScenarioLines(World &w, const Vessel &v, std::string *out);

}  // namespace hostsim
