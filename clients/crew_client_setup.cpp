// The crew client's set-up through the crew add-on.
#include "clients/crew_client_setup.h"

#include "core/common/crew_seat.h"

namespace clients {

// Connects a crewed vessel to its crew client: it sets the client up, words an arrival for the HUD
// and shares out the scenario lines. The set-up order matters, because the exit point and the seat
// limit are refused until the record is chosen and the airlock defined.
void setUpCrewClient(CrewClient &crew, OBJHANDLE vessel, const CrewClientSetUp &setUp) {
    crew.InitCrewClient(vessel);
    crew.DefineAirlock(setUp.airlockState, -setUp.airlockHalfWidth, setUp.airlockHalfWidth, -setUp.airlockHalfWidth,
                       setUp.airlockHalfWidth, -setUp.airlockHalfLength, setUp.airlockHalfLength);
    crew.SetEvaExitPoint(setUp.exitPosition, setUp.exitAngles);
    // A number outside 1 to 100 is refused and leaves the default of 8 seats.
    crew.SetMaxSeats(setUp.seats);
}

CrewArrival describeCrewEntry(const CrewClient &crew, int entry, core::HudMessage &message) {
    if (entry != ENTRY_FROM_EVA && entry != ENTRY_BY_TRANSFER) return {false, false, -1};
    const char *name = crew.GetLastEnteredName();
    if (name == nullptr) name = "";
    const char *miscId = crew.GetCrewMiscIdByName(name);
    // The lookup gives null when the client is not ready, and the message's %s needs a text.
    if (miscId == nullptr) miscId = "";
    const int age = crew.GetCrewAgeByName(name);
    const bool transferred = entry == ENTRY_BY_TRANSFER;
    if (transferred)
        message.show("%s \"%s\" aged %i was transfered to our ship", miscId, name, age);
    else
        message.show("%s \"%s\" aged %i entered into our ship", miscId, name, age);
    return {true, transferred, transferred ? core::crewSeatOfName(name) : -1};
}

void readScenarioLines(VESSEL &vessel, FILEHANDLE scn, void *status, const core::ScenarioTable &keys,
                       CrewClient *crew) {
    char *line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        if (line == nullptr) continue;
        if (crew != nullptr && crew->LoadCrewLine(line) == 1) continue;
        // The vessel's own keys are tried first; without a status, a line they do not take is
        // dropped.
        if (!core::readScenarioLine(keys, line) && status != nullptr) vessel.ParseScenarioLineEx(line, status);
    }
}

}  // namespace clients
