// The crewed vessel's crew client set-up (airlock, EVA exit, seats) and its default crew from the build's
// configuration file.
#include "core/crewed_vessel.h"
#include "core/item_file.h"

namespace core {

namespace {

constexpr int crewAirlockState = 1;  // open
constexpr float airlockHalfWidth = 8.0f;
constexpr float airlockHalfLength = 9.0f;
const VECTOR3 evaExitAngles{{0, 0, 0}};

}  // namespace

// Results are not looked at: without the crew add-on the vessel flies without a roster.
void CrewedVessel::setUpCrewClient() {
    crewClient.InitCrewClient(GetHandle());
    crewClient.DefineAirlock(crewAirlockState, -airlockHalfWidth, airlockHalfWidth, -airlockHalfWidth,
                             airlockHalfWidth, -airlockHalfLength, airlockHalfLength);
    crewClient.SetEvaExitPoint(params.evaExitPosition, evaExitAngles);
    crewClient.SetMaxSeats(crewSeatCount);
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
