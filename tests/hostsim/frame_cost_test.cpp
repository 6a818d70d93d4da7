// The host's cost per frame: a steady frame of a crewed vessel allocates nothing, and what the host
// records stays within its bound however long the run.
#include <gtest/gtest.h>

#include "addons/crew/crew_addon.h"
#include "alloc_counter.h"
#include "crewed_vessel_object.h"

namespace {

using kestrin_test::HostTest;

const double kStep = 0.01;
const int kCockpitClockArea = 1281;

class FrameCostTest : public HostTest {
protected:
    // A crewed vessel in orbit with the crew add-on installed, seen from outside or from its cockpit
    // with the clock display switched on (the display is then drawn glyph by glyph every frame).
    OBJHANDLE crewed(const char *className, bool cockpitClock) {
        hostsim::crew::layOutCrewAddon(host());
        const OBJHANDLE h = host().createVessel("K1", className);
        EXPECT_NE(h, nullptr) << className;
        if (h != nullptr && cockpitClock) {
            host().setCameraInternal(true);
            EXPECT_TRUE(host().loadVC(h, 0));
            EXPECT_TRUE(host().clickArea(h, kCockpitClockArea, PANEL_MOUSE_LBDOWN));
        }
        return h;
    }
    SURFHANDLE clockDisplay(OBJHANDLE h) {
        return vesselObject<core::CrewedVessel>(h).moduleState().cockpitDisplayTex;
    }
};

TEST_F(FrameCostTest, SteadyFramesAllocateNothing) {
    struct Case {
        const char *className;
        bool cockpitClock;
    };
    for (const Case &c : {Case{"kestrinLR", false}, Case{"kestrinLR", true}, Case{"kestrinSR", false},
                          Case{"kestrinRV", false}}) {
        startHost();
        const OBJHANDLE h = crewed(c.className, c.cockpitClock);
        ASSERT_NE(h, nullptr);
        host().runUntil(10.0, kStep);  // start-up done, every record at its working size
        const std::uint64_t before = kestrin_test::allocationCount();
        for (int i = 0; i < 300; ++i) host().step(kStep);
        EXPECT_EQ(kestrin_test::allocationCount() - before, 0u)
            << c.className << (c.cockpitClock ? " with the cockpit clock shown" : " seen from outside");
    }
}

// A spacecraft turning on a navigation mode the host flies: the mode's levels go on its thrusters in place.
TEST_F(FrameCostTest, AFrameFlyingANavigationModeAllocatesNothing) {
    const OBJHANDLE h = crewed("kestrinLR", false);
    ASSERT_NE(h, nullptr);
    host().runUntil(10.0, kStep);
    host().setNavmode(h, NAVMODE_RETROGRADE, true);
    host().step(kStep);
    const std::uint64_t before = kestrin_test::allocationCount();
    for (int i = 0; i < 300; ++i) host().step(kStep);
    EXPECT_EQ(kestrin_test::allocationCount() - before, 0u);
    EXPECT_GT(length(host().vessel(h)->angVel), 0.01) << "the frames measured were turning ones";
}

// A re-entry vehicle in the heat of its entry, seen from outside: every frame puts the glowing shield in
// place, copies the glow picture onto it and sets its material's alpha.
TEST_F(FrameCostTest, AGlowingEntryFrameAllocatesNothing) {
    loadScenario(
        "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\nBEGIN_FOCUS\n  Ship RV\nEND_FOCUS\n"
        "BEGIN_SHIPS\nRV:kestrinRV\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\n"
        "  O2RTIME 700\nEND\nEND_SHIPS\n");
    const OBJHANDLE h = host().vesselByName("RV");
    ASSERT_NE(h, nullptr);
    host().setCameraInternal(false);
    host().overrideQuery(h, hostsim::Query::Altitude, 60000);
    host().overrideQuery(h, hostsim::Query::DynPressure, 5000);
    host().overrideQuery(h, hostsim::Query::Airspeed, 7000);
    host().runUntil(10.0, kStep);
    const std::uint64_t before = kestrin_test::allocationCount();
    for (int i = 0; i < 300; ++i) host().step(kStep);
    EXPECT_EQ(kestrin_test::allocationCount() - before, 0u);
    const auto &meshes = host().vessel(h)->meshes;
    ASSERT_TRUE(meshes.size() > 8 && meshes[8]);
    EXPECT_EQ(host().meshName(meshes[8]->mesh), "kestrin/heatshield") << "the frames measured were glowing ones";
}

TEST_F(FrameCostTest, ALongRunKeepsTheRecordsBounded) {
    const OBJHANDLE h = crewed("kestrinLR", true);
    ASSERT_NE(h, nullptr);
    const SURFHANDLE display = clockDisplay(h);
    ASSERT_NE(display, nullptr);
    host().runUntil(300.0, kStep);  // 30,000 frames of glyphs drawn on the display
    EXPECT_LE(host().vessel(h)->callLog.size(), 3u) << "the creation sequence only";
    const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(display);
    ASSERT_NE(ops, nullptr);
    EXPECT_LE(ops->size(), hostsim::SURFACE_OPS_LIMIT);
    ASSERT_FALSE(ops->empty());
    EXPECT_EQ(ops->back().kind, "blt") << "the latest drawing is kept";
}

TEST_F(FrameCostTest, AFillOverEverythingDrawnReplacesTheRecord) {
    SURFHANDLE display = oapiCreateSurface(512, 512);
    SURFHANDLE glyphs = oapiCreateSurface(220, 35);
    oapiBlt(display, glyphs, 8, 120, 40, 0, 20, 35);
    oapiBlt(display, glyphs, 30, 120, 60, 0, 20, 35);
    oapiColourFill(display, 0xA00000, 0, 100, 256, 20);
    EXPECT_EQ(host().surfaceOps(display)->size(), 3u) << "a fill over part of the glyphs leaves them in sight";
    for (int frame = 0; frame < 1000; ++frame) oapiColourFill(display, 0xA00000, 0, 0, 256, 256);
    ASSERT_EQ(host().surfaceOps(display)->size(), 1u) << "the fill hides everything drawn before it";
    oapiBlt(display, glyphs, 600, 600, 0, 0, 20, 35);  // outside the surface: nothing to hide
    oapiColourFill(display, 0xA00000, 0, 0, 256, 256);
    EXPECT_EQ(host().surfaceOps(display)->size(), 1u);
}

// A record started anew holds the drawing that started it, whatever stood there before; a surface destroyed
// is none, however lately it was drawn on.
TEST_F(FrameCostTest, ARecordStartedAnewHoldsTheDrawingThatStartedIt) {
    SURFHANDLE display = oapiCreateSurface(64, 64);
    SURFHANDLE panel = oapiCreateSurface(64, 64);
    struct Step {
        const char *what;
        bool fill;
        DWORD colour;
        int srcX;
    };
    const Step steps[] = {
        {"a fill", true, 0xA00000, 0},
        {"an opaque blit over it", false, 0, 3},
        {"a fill over the blit", true, 0x00A000, 0},
        {"the same fill again", true, 0x00A000, 0},
        {"a blit from elsewhere in the panel", false, 0, 5},
    };
    for (const Step &s : steps) {
        oapiBlt(display, panel, 10, 10, 0, 0, 4, 4);  // a glyph, which what follows hides
        if (s.fill)
            oapiColourFill(display, s.colour);
        else
            oapiBlt(display, panel, 0, 0, s.srcX, 0, 64, 64);
        const std::vector<hostsim::SurfaceOp> *ops = host().surfaceOps(display);
        ASSERT_EQ(ops->size(), 1u) << s.what;
        const hostsim::SurfaceOp &op = ops->front();
        EXPECT_EQ(op.kind, s.fill ? "fill" : "blt") << s.what;
        EXPECT_EQ(op.colour, s.colour) << s.what;
        EXPECT_EQ(op.source, s.fill ? nullptr : panel) << s.what;
        EXPECT_EQ(op.srcX, s.srcX) << s.what;
        EXPECT_EQ(op.w, s.fill ? 0 : 64) << s.what;
    }
    oapiDestroySurface(display);
    failOnMisuse = false;
    oapiColourFill(display, 0);
    EXPECT_EQ(host().misuse(), std::vector<std::string>{"oapiColourFill: invalid surface"});
}

// A picture copied without a colour key over everything drawn hides it as a fill does; with a key, what lies
// under its transparent pixels stays in sight.
TEST_F(FrameCostTest, AnOpaqueBlitOverEverythingDrawnReplacesTheRecord) {
    SURFHANDLE display = oapiCreateSurface(512, 512);
    SURFHANDLE glyphs = oapiCreateSurface(220, 35);
    SURFHANDLE panel = oapiCreateSurface(512, 512);
    oapiBlt(display, glyphs, 8, 120, 40, 0, 20, 35);
    oapiBlt(display, panel, 0, 0, 0, 0, 512, 512, 0);  // colour key 0: the glyphs may show through
    EXPECT_EQ(host().surfaceOps(display)->size(), 2u);
    for (int frame = 0; frame < 1000; ++frame) oapiBlt(display, panel, 0, 0, 0, 0, 512, 512);
    ASSERT_EQ(host().surfaceOps(display)->size(), 1u) << "the picture hides everything drawn before it";
    EXPECT_EQ(host().surfaceOps(display)->back().source, panel);
    oapiBlt(display, panel, 0, 0, 0, 0, 256, 512);  // half of it again: drawn
    EXPECT_EQ(host().surfaceOps(display)->size(), 2u);
}

TEST_F(FrameCostTest, RecordsOfRepeatedCallsKeepTheLatest) {
    const OBJHANDLE h = host().createVessel("V", "Plain");
    HMODULE sound = GetModuleHandleA("OrbiterSound.dll");
    const int id = reinterpret_cast<int (*)(OBJHANDLE)>(GetProcAddress(sound, "GetVesselSoundID3"))(h);
    auto play = reinterpret_cast<int (*)(int, int, int, int, int)>(GetProcAddress(sound, "PlayVesselWaveOBSound3"));
    ASSERT_NE(play, nullptr);
    const int calls = 3 * static_cast<int>(hostsim::RECORD_LIMIT);
    for (int i = 0; i < calls; ++i) {
        play(id, 1, i, 0, 0);
        oapiToggleMFD_on(i);
        oapiGetObjectName(nullptr, nullptr, i);  // misuse: no buffer
    }
    ASSERT_NE(host().sounds(h), nullptr);
    const auto &sounds = host().sounds(h)->events;
    EXPECT_LE(sounds.size(), hostsim::RECORD_LIMIT);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().a, calls - 1);
    EXPECT_LE(host().mfdCalls().size(), hostsim::RECORD_LIMIT);
    ASSERT_FALSE(host().mfdCalls().empty());
    EXPECT_EQ(host().mfdCalls().back().mfd, calls - 1);
    EXPECT_LE(host().misuse().size(), hostsim::RECORD_LIMIT);
    EXPECT_FALSE(host().misuse().empty());
    failOnMisuse = false;
}

}  // namespace
