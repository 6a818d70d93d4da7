// The cockpit example in scenarios/ replayed in the host with the user in the commander's cockpit seat:
// its input block, applied at its times to the focus vessel, takes the commander outside and back in
// through the airlock, boosts the attitude thrusters, moves the pilot over to the docked short-range
// spacecraft, undocks and separates the capsule.
#include <fstream>
#include <sstream>
#include <string>

#include "addons/crew/crew_addon.h"
#include "control/keys.h"
#include "files/scenario_file.h"
#include "long_range_cockpit_fixture.h"

namespace {

// Replays a scenario's input lines against the host and checks what they lead to. The scenario
// text serves twice: the host loads its vessels from it, and a separate parse yields the input
// lines. Each line runs the host up to its time and then acts, and flags hold the states that may
// pass again before the run ends. What lasts, such as the separated capsule, is checked after the
// last line.
std::string sourceFile(const std::string &relative) {
    std::ifstream in(std::string(KESTRIN_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LongRangeCockpitExample : public kestrin_test::LongRangeCockpitTest {
protected:
    // One input line of the example: "TIME key CHORD", "TIME move NAME X Y Z", "TIME focus NAME" or
    // "TIME click AREA BUTTON".
    void apply(const std::string &line) {
        // Four words cover a key, focus or click line; a word the line lacks stays empty.
        std::istringstream words(line);
        double time = 0;
        std::string kind, first, second;
        words >> time >> kind >> first >> second;
        // Time moves on before the line acts, so the line meets the state that the frames up to
        // its time have left.
        host().runUntil(time, 0.1);
        if (kind == "key") {
            hostsim::KeyChord chord;
            std::string error;
            ASSERT_TRUE(hostsim::parseKeyChord(first, &chord, &error)) << error;
            // No frame runs between press and release, so the chord is a tap at one instant of
            // simulated time.
            host().pressKey(chord.key, chord.held);
            host().releaseKey(chord.key, chord.held);
        } else if (kind == "move") {
            std::istringstream rest(line);
            double t = 0, x = 0, y = 0, z = 0;
            std::string k, name;
            rest >> t >> k >> name >> x >> y >> z;
            const hostsim::Vessel *f = host().vessel(host().focus());
            OBJHANDLE walker = host().vesselByName(name);
            ASSERT_NE(walker, nullptr) << line;
            // X Y Z count along the focus vessel's own axes: its rotation turns them into the
            // global frame before its position is added. With no rotation, 0 0 5 lands 5 further
            // along global z.
            host().setPosition(walker, f->pos + mul(f->rot, _V(x, y, z)));
            // Without the focus vessel's velocity the walker would drift away from this spot in
            // the next frames.
            host().setVelocity(walker, f->vel);
        } else if (kind == "focus") {
            ASSERT_NE(host().vesselByName(first), nullptr) << line;
            host().setFocus(host().vesselByName(first));
        } else {
            ASSERT_EQ(kind, "click") << line;
            host().clickArea(host().focus(), std::stoi(first), second == "right" ? PANEL_MOUSE_RBDOWN : PANEL_MOUSE_LBDOWN);
        }
    }
};

TEST_F(LongRangeCockpitExample, ReplaysFromTheCommandersSeat) {
    const std::string text = sourceFile("scenarios/lr-cockpit.scn");
    writeFile("KestrinLR.cfg", sourceFile("scenarios/KestrinLR.cfg"));
    writeFile("KestrinSR.cfg", sourceFile("scenarios/KestrinSR.cfg"));
    hostsim::crew::installCrewAddon(host());
    loadScenario(text);
    hostsim::files::Scenario scn;
    std::string error;
    ASSERT_TRUE(hostsim::files::parseScenario(text, &scn, &error)) << error;
    ASSERT_FALSE(scn.inputs.empty());
    const OBJHANDLE k = host().vesselByName("Kestrin");
    const OBJHANDLE swift = host().vesselByName("Swift");
    ASSERT_NE(k, nullptr);
    ASSERT_NE(swift, nullptr);
    ASSERT_EQ(object(k).dockingPanel().dockedAtPort(), swift);
    ASSERT_TRUE(host().loadVC(k, 0));

    bool sawEva = false, sawBoost = false, sawTransfer = false;
    for (const hostsim::files::ScenarioLine &input : scn.inputs) {
        apply(input.text);
        // The commander's vessel is there only while he is outside, so its presence marks the
        // walk; the flag limits the extra frame and the checks to the first sighting.
        if (host().vesselByName("UMmu_Com-Commander") != nullptr && !sawEva) {
            sawEva = true;
            host().step(0.1);  // the frame the run takes next, in which the HUD shows the message
            EXPECT_EQ(hudMessageLine(), "Commander is outside");
            EXPECT_EQ(state(k).crewOutside[core::SEAT_COMMANDER], 1);
        }
        if (!sawBoost && object(k).reactionControl().thrustScale() == 4.0) sawBoost = true;
        // A crew of two in Swift marks the transfer, and both ends are checked at once: the
        // pilot's seat empty with five left in Kestrin, his age and seat found in Swift.
        if (!sawTransfer && object(swift).crew().GetCrewCount() == 2) {
            sawTransfer = true;
            EXPECT_EQ(state(k).crewAboard[core::SEAT_PILOT], 0);
            EXPECT_EQ(object(k).crew().GetCrewCount(), 5);
            EXPECT_EQ(object(swift).crew().GetCrewAgeByName("Pilot"), 27);
            EXPECT_EQ(object(swift).moduleState().crewAboard[core::SEAT_PILOT], 1) << "the pilot took his seat";
            EXPECT_TRUE(record(swift).meshes[core::SEAT_PILOT].has_value());
            EXPECT_EQ(object(k).dockingPanel().dockedAtPort(), swift) << "still docked";
        }
    }
    // The last line acts after its frames have run, so another second lets the host carry it out.
    host().runUntil(host().simTime() + 1.0, 0.1);
    EXPECT_TRUE(sawEva) << "the commander went outside";
    EXPECT_EQ(host().vesselByName("UMmu_Com-Commander"), nullptr) << "and came back in";
    EXPECT_EQ(state(k).crewOutside[core::SEAT_COMMANDER], 0);
    EXPECT_TRUE(sawBoost) << "the boost selector was set to 100 %";
    EXPECT_TRUE(sawTransfer) << "the pilot moved over to Swift by Alt+2";
    // The port is known by its place, z = 9.6; a vessel left with no ports passes too.
    for (const hostsim::Dock &port : host().vessel(k)->docks)
        EXPECT_NE(port.pos.z, 9.6) << "the docking port went with the capsule";
    EXPECT_EQ(host().vessel(swift)->docks[0].mate, 0u) << "undocked before the separation";
    const OBJHANDLE capsule = host().vesselByName("kestrinLRcap");
    ASSERT_NE(capsule, nullptr) << "the capsule separated";
    EXPECT_EQ(host().focus(), capsule);
    EXPECT_EQ(state(k).configuration, 1);
    EXPECT_NE(readFile("KestrinLRjett.cfg").find("CMD_ABOARD_CAP = 1"), std::string::npos);
}

}  // namespace
