// The crew client's set-up through the crew add-on.
#include "clients/crew_client_setup.h"

namespace clients {

void setUpCrewClient(CrewClient &crew, OBJHANDLE vessel, const CrewClientSetUp &setUp) {
    crew.InitCrewClient(vessel);
    crew.DefineAirlock(setUp.airlockState, -setUp.airlockHalfWidth, setUp.airlockHalfWidth, -setUp.airlockHalfWidth,
                       setUp.airlockHalfWidth, -setUp.airlockHalfLength, setUp.airlockHalfLength);
    crew.SetEvaExitPoint(setUp.exitPosition, setUp.exitAngles);
    crew.SetMaxSeats(setUp.seats);
}

}  // namespace clients
