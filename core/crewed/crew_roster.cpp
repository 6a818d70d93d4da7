// The crewed vessel's crew client set-up (airlock, EVA exit, seats) with its values, and its default crew from the build's
// configuration file.
#include "clients/crew_client_setup.h"
#include "core/common/item_file.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

// An open airlock 16 m across and 18 m long around the spacecraft; the exit point is the build's.
void CrewedVessel::setUpCrewClient() {
    const clients::CrewClientSetUp setUp{1, 8.0f, 9.0f, params.evaExitPosition, _V(0, 0, 0), crewSeatCount};
    clients::setUpCrewClient(crewClient, GetHandle(), setUp);
}

// Runs once: reading the places again would take the configured members aboard a second time.
void CrewedVessel::LoadCrewRoster() {
    {
        ItemFileReader config(params.configFile);
        for (int seat = 0; seat < crewSeatCount; ++seat)
            config.readBool(params.defaultCrew[seat].configItem, module.crewInConfig[seat]);
    }
    for (int seat = 0; seat < crewSeatCount; ++seat) {
        const DefaultCrewMember &member = params.defaultCrew[seat];
        if (module.crewInConfig[seat]) {
            crewClient.AddCrewMember(member.name, member.age, member.secondAttribute, member.weight, member.miscId);
        } else {
            module.crewAboard[seat] = 0;
            DelMesh(static_cast<UINT>(seat), false);
        }
    }
}

}  // namespace core
