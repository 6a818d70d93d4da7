// The host's cockpit side: buffered keys with the key-state array, click areas by id and by point,
// redraw requests delivered as redraw events, MFD operations and the attitude-mode callback.
#include <gtest/gtest.h>

#include "control/keys.h"
#include "host_fixture.h"

namespace {

using kestrin_test::HostTest;

// Records the keys, clicks, redraws and attitude modes the host delivers, each in order of
// arrival, for the tests to compare with what they sent.
class Cockpit : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    int clbkConsumeBufferedKey(DWORD key, bool down, char *kstate) override {
        // The callback gets no separate modifier argument: Ctrl is read from the key-state array,
        // and so is the key's own bit, which should be set during the press and already clear at
        // the release.
        keys.push_back({key, down, KEYMOD_CONTROL(kstate) != 0, KEYDOWN(kstate, key) != 0});
        return down ? 1 : 0;
    }
    bool clbkLoadVC(int id) override {
        oapiVCRegisterArea(7, PANEL_REDRAW_USER, PANEL_MOUSE_LBDOWN);
        // Area 7 gets a click sphere of radius 0.01 about this point; area 8 is given no geometry
        // and is clicked by id.
        oapiVCSetAreaClickmode_Spherical(7, _V(0.1, 2.0, 6.0), 0.01);
        oapiVCRegisterArea(8, PANEL_REDRAW_NEVER, PANEL_MOUSE_DOWN);
        return id == 0;
    }
    bool clbkVCMouseEvent(int id, int event, VECTOR3 &) override {
        clicks.push_back({id, event});
        // Asked for from inside the click, so a host that redrew at once would fill redraws before
        // the next step; the test checks that it stays empty until then.
        oapiTriggerRedrawArea(-1, 0, id);
        oapiToggleMFD_on(1);
        return true;
    }
    bool clbkVCRedrawEvent(int id, int, SURFHANDLE) override {
        redraws.push_back(id);
        return true;
    }
    void clbkRCSMode(int mode) override { modes.push_back(mode); }
    struct Key {
        DWORD key;
        bool down, ctrl, ownBit;
    };
    std::vector<Key> keys;
    std::vector<std::pair<int, int>> clicks;
    std::vector<int> redraws, modes;
};

class HostCockpitTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host().registerVesselClass("Cockpit", [](OBJHANDLE h, int fm) { return std::make_unique<Cockpit>(h, fm); });
        h = host().createVessel("C", "Cockpit");
        // The host owns the vessel its factory returned; c only borrows it and is valid as long as
        // the host keeps the vessel.
        c = &vesselObject<Cockpit>(h);
    }
    OBJHANDLE h = nullptr;
    Cockpit *c = nullptr;
};

TEST_F(HostCockpitTest, KeysCarryTheirHeldModifiersAndReleasesDropTheKey) {
    hostsim::KeyChord chord;
    std::string error;
    ASSERT_TRUE(hostsim::parseKeyChord("Ctrl+D", &chord, &error));
    EXPECT_EQ(host().pressKey(chord.key, chord.held), 1);
    EXPECT_EQ(host().releaseKey(chord.key, chord.held), 0);
    ASSERT_EQ(c->keys.size(), 2u);
    EXPECT_EQ(c->keys[0].key, OAPI_KEY_D);
    EXPECT_TRUE(c->keys[0].ctrl);
    EXPECT_TRUE(c->keys[0].ownBit);
    EXPECT_FALSE(c->keys[1].down);
    EXPECT_FALSE(c->keys[1].ownBit);
}

TEST(KeyChordTest, NamesAndErrors) {
    // In "Ctrl+Num+" the last plus belongs to the key's name, so the text yields one modifier and
    // OAPI_KEY_ADD, while in "Ctrl+" nothing is left to be the key.
    struct Case {
        const char *text;
        bool ok;
        DWORD key;
        size_t held;
    } cases[] = {{"1", true, OAPI_KEY_1, 0},           {"Shift+Alt+1", true, OAPI_KEY_1, 2},
                 {"num5", true, OAPI_KEY_NUMPAD5, 0},  {"Ctrl+Num+", true, OAPI_KEY_ADD, 1},
                 {"Hyper+D", false, 0, 0},             {"Ctrl+", false, 0, 0},
                 {"", false, 0, 0}};
    for (const auto &k : cases) {
        hostsim::KeyChord chord;
        std::string error;
        EXPECT_EQ(hostsim::parseKeyChord(k.text, &chord, &error), k.ok) << k.text;
        if (k.ok) {
            EXPECT_EQ(chord.key, k.key) << k.text;
            EXPECT_EQ(chord.held.size(), k.held) << k.text;
        } else {
            EXPECT_FALSE(error.empty()) << k.text;
        }
    }
}

TEST_F(HostCockpitTest, ClicksFindTheirAreaAndRedrawsArriveWithTheNextFrame) {
    EXPECT_FALSE(host().clickArea(h, 7, PANEL_MOUSE_LBDOWN)) << "no cockpit loaded yet";
    ASSERT_TRUE(host().loadVC(h, 0));
    EXPECT_FALSE(host().clickArea(h, 7, PANEL_MOUSE_RBDOWN)) << "area 7 takes the left button only";
    // The point lies 0.005 from the centre of area 7's sphere of radius 0.01, so it hits; the next
    // one is 0.05 away and misses.
    EXPECT_TRUE(host().clickAt(h, _V(0.1, 2.005, 6.0), PANEL_MOUSE_LBDOWN));
    EXPECT_FALSE(host().clickAt(h, _V(0.1, 2.05, 6.0), PANEL_MOUSE_LBDOWN)) << "outside the sphere";
    EXPECT_TRUE(host().clickArea(h, 8, PANEL_MOUSE_RBDOWN));
    ASSERT_EQ(c->clicks.size(), 2u);
    EXPECT_TRUE(c->redraws.empty());
    host().step(0.1);
    EXPECT_EQ(c->redraws, std::vector<int>{7}) << "area 8 never redraws";
    // Each of the two handled clicks toggled an MFD once; the refused clicks never reached the
    // vessel.
    EXPECT_EQ(host().mfdCalls().size(), 2u);
    ASSERT_TRUE(host().loadVC(h, 0));
    EXPECT_EQ(host().vessel(h)->vc.areas.size(), 2u) << "registrations start anew at every load";
}

TEST_F(HostCockpitTest, AttitudeModeChangesReachTheVesselOnce) {
    host().setRcsMode(h, RCS_LIN);
    host().setRcsMode(h, RCS_LIN);
    // The repeated RCS_LIN above changes nothing and gives no callback, while this change through
    // the vessel's own interface does.
    host().vesselInterface(h)->SetAttitudeMode(RCS_NONE);
    EXPECT_EQ(c->modes, (std::vector<int>{RCS_LIN, RCS_NONE}));
}

}  // namespace
