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

void readScenarioLines(VESSEL &vessel, FILEHANDLE scn, void *status, const core::ScenarioTable &keys,
                       CrewClient *crew) {
    char *line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        if (line == nullptr) continue;
        if (crew != nullptr && crew->LoadCrewLine(line) == 1) continue;
        if (!core::readScenarioLine(keys, line) && status != nullptr) vessel.ParseScenarioLineEx(line, status);
    }
}

}  // namespace clients
