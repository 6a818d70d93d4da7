// A crewed vessel's set-up of its crew client in the class capabilities: the airlock box, the EVA exit
// point and the number of seats, as the vessel's parameters give them.
#pragma once

#include "Orbitersdk.h"
#include "clients/crew_client.h"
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

// A crewed vessel's scenario lines: a line the crew roster takes is its own (no roster: none is), then the
// vessel's keys; a line neither takes is the host's.
void readScenarioLines(VESSEL &vessel, FILEHANDLE scn, void *status, const core::ScenarioTable &keys,
                       CrewClient *crew);

}  // namespace clients
