// A crewed vessel's set-up of its crew client in the class capabilities: the airlock box, the EVA exit
// point and the number of seats, as the vessel's parameters give them.
#pragma once

#include <cstddef>

#include "Orbitersdk.h"
#include "clients/crew_client.h"
#include "core/common/hud_lines.h"
#include "core/common/scenario_keys.h"

namespace clients {

struct CrewClientSetUp {
    int airlockState;         // 1 open
    float airlockHalfWidth;   // m, across x and y
    float airlockHalfLength;  // m, along z
    VECTOR3 exitPosition;     // m, vessel frame
    VECTOR3 exitAngles;
    int seats;
};

// Results are not looked at: without the crew add-on the vessel flies without a roster.
void setUpCrewClient(CrewClient &crew, OBJHANDLE vessel, const CrewClientSetUp &setUp);

// A crew entry that the crew client detected, as a crewed vessel takes it.
struct CrewArrival {
    bool arrived;      // a member came aboard: the message is written
    bool transferred;  // from a docked vessel: a new oxygen period starts
    int seat;          // the place of a member transferred in whose name is a place's name (case ignored); else -1
};

// Shows the arrival message (the member's crew function, name and age) for an entry from outside or by
// transfer; any other entry result is no arrival and leaves the message alone.
CrewArrival describeCrewEntry(const CrewClient &crew, int entry, core::HudMessage &message);

// A crewed vessel's scenario lines: a line the crew roster takes is its own (no roster: none is), then the
// vessel's keys; a line neither takes is the host's.
void readScenarioLines(VESSEL &vessel, FILEHANDLE scn, void *status, const core::ScenarioTable &keys,
                       CrewClient *crew);

}  // namespace clients
