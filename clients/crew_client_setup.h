// A crewed vessel's set-up of its crew client in the class capabilities: the airlock box, the EVA exit
// point and the number of seats, as the vessel's parameters give them.
#pragma once

#include "Orbitersdk.h"
#include "clients/crew_client.h"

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

}  // namespace clients
