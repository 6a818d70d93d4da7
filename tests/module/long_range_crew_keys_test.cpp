// Crew operations of the long-range spacecraft from the keyboard, end to end with the stand-in crew add-on:
// the commander's EVA by Shift+Alt+1 and the way back in through the airlock, an EVA while docked, and a
// transfer to a docked vessel with the oxygen clock re-based.
#include <string>

#include "../clients/crew_test_support.h"
#include "long_range_cockpit_fixture.h"

namespace {

using crew_test::CrewShip;
using crew_test::CrewShipSetup;

class LongRangeCrewKeys : public kestrin_test::LongRangeCockpitTest {
protected:
    void SetUp() override {
        LongRangeCockpitTest::SetUp();
        hostsim::crew::installCrewAddon(host());
        host().registerVesselClass("CrewShip", [](OBJHANDLE h, int flightModel) {
            return std::make_unique<CrewShip>(h, flightModel, CrewShipSetup{});
        });
        writeFile("KestrinLR.cfg", kestrin_test::fullCrewConfig());
    }
    // The spacecraft with its whole crew and a hatch open, read with its clock at met.
    OBJHANDLE withHatchOpen(double met, const char *hatch) {
        std::vector<std::string> lines = fullCrewLines();
        lines.push_back(std::string(hatch) + " 1 1.0000");
        return spacecraftAt(met, "K1", "kestrinLR", lines);
    }
    OBJHANDLE dockCrewShip(OBJHANDLE k) { return dockVessel(k, "Station", "CrewShip"); }
    void moveTo(OBJHANDLE h, OBJHANDLE frame, VECTOR3 local) {
        VECTOR3 global;
        host().vesselInterface(frame)->Local2Rel(local, global);
        host().setPosition(h, global);
    }
};

TEST_F(LongRangeCrewKeys, CommanderOutByKeyAndBackThroughTheAirlock) {
    OBJHANDLE k = withHatchOpen(699.9, "CABINHATCH");
    host().step(0.1);

    ASSERT_EQ(host().pressKey(OAPI_KEY_1, {OAPI_KEY_LSHIFT, OAPI_KEY_LALT}), 1);
    const OBJHANDLE eva = host().vesselByName("UMmu_Com-Commander");
    ASSERT_NE(eva, nullptr);
    EXPECT_EQ(record(eva).className, "UMmu");
    EXPECT_FALSE(record(k).meshes[0].has_value());
    EXPECT_EQ(state(k).crewOutside[0], 1);
    EXPECT_EQ(state(k).crewAboard[0], 1) << "still one of the crew";
    EXPECT_EQ(object(k).crew().GetCrewCount(), 5);

    // Away from the airlock, then back into it: the post-step takes the member in.
    host().step(0.1);
    EXPECT_EQ(hudMessageLine(), "Commander is outside");
    moveTo(eva, k, _V(30, 0, 0));
    host().runUntil(host().simTime() + 1.0, 0.1);
    moveTo(eva, k, _V(2, 1, 3));
    host().runUntil(host().simTime() + 2.0, 0.1);
    EXPECT_EQ(host().vessel(eva), nullptr);
    EXPECT_EQ(object(k).crew().GetCrewCount(), 6);
    EXPECT_EQ(hudMessageLine(), "Com \"Commander\" aged 41 entered into our ship");
}

// With the EVA's hatches set, Alt as well does not make it a transfer: the member goes outside.
TEST_F(LongRangeCrewKeys, ShiftAltIsAnEvaEvenWhileDocked) {
    OBJHANDLE k = withHatchOpen(700, "CABINHATCH");
    dockCrewShip(k);
    ASSERT_EQ(host().pressKey(OAPI_KEY_3, {OAPI_KEY_RSHIFT, OAPI_KEY_RALT}), 1);
    EXPECT_NE(host().vesselByName("UMmu_Com-MS1"), nullptr);
    EXPECT_EQ(host().vesselByName("UMmuTStation"), nullptr);
    EXPECT_EQ(drawnHudMessage(), "MS1 is outside");
}

TEST_F(LongRangeCrewKeys, TransferToTheDockedVesselRebasesTheOxygenClock) {
    OBJHANDLE k = withHatchOpen(2000, "DOCKINGHATCH");
    const OBJHANDLE ship = dockCrewShip(k);
    host().runUntil(host().simTime() + 1.0, 0.1);
    ASSERT_TRUE(object(k).oxygenSupply().remaining.has_value());
    const double left = *object(k).oxygenSupply().remaining;
    const double met = object(k).missionClock().missionElapsedTime;

    ASSERT_EQ(host().pressKey(OAPI_KEY_2, {OAPI_KEY_LALT}), 1);
    EXPECT_EQ(state(k).crewAboard[core::SEAT_PILOT], 0);
    EXPECT_FALSE(record(k).meshes[1].has_value());
    EXPECT_DOUBLE_EQ(object(k).oxygenSupply().offset, 972.0 - left);
    EXPECT_DOUBLE_EQ(object(k).oxygenSupply().startTime, met);

    host().runUntil(host().simTime() + 1.0, 0.1);
    EXPECT_EQ(hudMessageLine(), "Transfer to docked ship Ok - Pilot transfered");
    auto &receiver = vesselObject<CrewShip>(ship);
    ASSERT_EQ(receiver.crew.GetCrewCount(), 1);
    EXPECT_STREQ(receiver.crew.slotAt(0)->name, "Pilot");
}

// A transfer the crew add-on refuses (the docked vessel has no airlock) changes nothing in the cockpit.
TEST_F(LongRangeCrewKeys, RefusedTransferShowsNothing) {
    OBJHANDLE k = withHatchOpen(700, "DOCKINGHATCH");
    host().registerVesselClass("ShipWithoutAirlock", [](OBJHANDLE h, int flightModel) {
        CrewShipSetup closed;
        closed.defineAirlock = false;
        return std::make_unique<CrewShip>(h, flightModel, closed);
    });
    dockVessel(k, "Closed", "ShipWithoutAirlock");
    const std::size_t mark = soundMark(k);

    ASSERT_EQ(host().pressKey(OAPI_KEY_4, {OAPI_KEY_LALT}), 1);
    EXPECT_EQ(state(k).crewAboard[core::SEAT_MS2], 1);
    EXPECT_TRUE(record(k).meshes[3].has_value());
    EXPECT_TRUE(playedSince(k, mark).empty());
    EXPECT_EQ(object(k).crew().GetCrewCount(), 6);
    EXPECT_EQ(drawnHudMessage(), "");
}

}  // namespace
