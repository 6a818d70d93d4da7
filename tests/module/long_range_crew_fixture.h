// Crew arrivals at the long-range spacecraft through the stand-in crew add-on: a station of the test's own
// crewed class, docked at the spacecraft's port, sends its members across.
#pragma once

#include <string>

#include "../clients/crew_test_support.h"
#include "long_range_fixture.h"

namespace kestrin_test {

class LongRangeCrewTest : public LongRangeTest {
protected:
    // In the current host: the add-on's files and vessel class, and the station's class.
    void installAddonAndShips() {
        hostsim::crew::installCrewAddon(host());
        host().registerVesselClass("CrewShip", [](OBJHANDLE h, int flightModel) {
            return std::make_unique<crew_test::CrewShip>(h, flightModel, crew_test::CrewShipSetup{});
        });
    }
    // A member the station takes aboard and sends across, by the name its roster kept; the station is
    // docked at the spacecraft's port at the first call.
    void transferIn(OBJHANDLE k, const std::string &name, int age, const char *miscId) {
        OBJHANDLE station = host().vesselByName("Station");
        if (station == nullptr) station = dockVessel(k, "Station", "CrewShip");
        ASSERT_NE(station, nullptr);
        clients::CrewClient &stationCrew = vesselObject<crew_test::CrewShip>(station).crew;
        ASSERT_EQ(stationCrew.AddCrewMember(name.c_str(), age, 60, 70, miscId), 1);
        const std::string kept = stationCrew.slotAt(stationCrew.GetCrewCount() - 1)->name;
        ASSERT_EQ(stationCrew.EvaCrewMember(kept.c_str()), clients::EVA_TRANSFERRED);
    }
};

}  // namespace kestrin_test
