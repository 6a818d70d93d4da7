// The simulated host on its own (plain vessels, no modules): scenarios in and out, flight, thruster
// groups, deletion and the misuse record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "glue/glue_imports.h"
#include "host_fixture.h"
#include "world/world.h"

namespace {

using kestrin_test::HostTest;

// The focus names the second vessel, so a host that simply took the first one would fail the focus
// check. A flies along +y from a point on the +x axis, and B stands on the ground with a position
// and heading but no height. The NAVFREQ line is one the host does not interpret; the save test
// needs it to come back unchanged.
const char *kTwoShips = R"(BEGIN_DESC
A test
END_DESC

BEGIN_ENVIRONMENT
  System Sol
  Date MJD 51983.5
END_ENVIRONMENT

BEGIN_FOCUS
  Ship B
END_FOCUS

BEGIN_SHIPS
A:SomeLauncher
  STATUS Orbiting Earth
  RPOS 6671000.000 0.000 0.000
  RVEL 0.0000 7729.8000 0.0000
  AROT 90.000 0.000 0.000
  NAVFREQ 0 0
  XPDR 12
END
B:AnotherClass
  STATUS Landed Earth
  POS 10.0000000 20.0000000
  HEADING 90.00
END
END_SHIPS
)";

class HostSimTest : public HostTest {};

// Textures registered at start-up, then the library hand-over, then InitModule: a module whose glue was
// linked first hands over before its registrations, and the host records it.
TEST_F(HostSimTest, StartUpOrderIsCheckedAtModuleLoad) {
    // The glue-first pass leaves a misuse record on purpose, and the test reads that record
    // itself.
    failOnMisuse = false;
    hostsim::HostOptions options;
    options.moduleDir = KESTRIN_PROBE_MODULE_DIR;
    // Each pass starts a new host, so the misuse read below belongs to one probe module only and
    // the order of the passes does not matter.
    for (const bool glueFirst : {false, true}) {
        hostsim::Host &h = startHost(options);
        const std::string probe = glueFirst ? "startup_glue_first" : "startup_glue_last";
        ASSERT_NE(h.createVessel("P", probe), nullptr) << probe;
        ASSERT_NE(h.module(probe), nullptr);
        // The registration is recorded in both orders: handing over too early is reported, but the
        // texture is still taken.
        EXPECT_EQ(h.module(probe)->registeredTextures, std::vector<std::string>{"Probe\\exhaust"}) << probe;
        std::vector<std::string> order;
        // Only the start-up messages are compared, so other misuse the probe may cause does not
        // decide the result.
        for (const std::string &m : h.misuse())
            if (m.find("start-up order") != std::string::npos) order.push_back(m);
        const std::vector<std::string> expected = {
            "start-up order: module startup_glue_first registered texture Probe\\exhaust after InitLib"};
        EXPECT_EQ(order, glueFirst ? expected : std::vector<std::string>{}) << probe;
    }
}

// Checks a load from text to state. Position and velocity must come through as the very doubles
// written in the scenario, while values that pass through a rotation or a date conversion get a
// small tolerance.
TEST_F(HostSimTest, LoadsPlainVesselsWithTheirStateAndFocus) {
    loadScenario(kTwoShips);
    const hostsim::Vessel *a = host().vessel("A");
    const hostsim::Vessel *b = host().vessel("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->className, "SomeLauncher");
    EXPECT_DOUBLE_EQ(a->pos.x, 6671000.0);
    EXPECT_DOUBLE_EQ(a->vel.y, 7729.8);
    // AROT 90 0 0 turns the vessel's +z onto the global +y (prograde here).
    VECTOR3 fwd = mul(a->rot, _V(0, 0, 1));
    EXPECT_NEAR(fwd.y, 1.0, 1e-12);
    EXPECT_TRUE(b->landed);
    // B's lines give no height, so its centre stands 2 m above the surface radius, which is what
    // the default touchdown points give.
    EXPECT_NEAR(length(b->pos), hostsim::EARTH_RADIUS + 2, 1e-6) << "on the default touchdown points";
    EXPECT_EQ(host().focus(), host().vesselByName("B"));
    EXPECT_NEAR(host().mjd(), 51983.5, 1e-12);
}

// The first save is compared with the second, not with the hand-written text, because saving may
// order or format lines in its own way. What must hold is that one save is a fixed point: loading
// it into a fresh host and saving again gives the same characters.
TEST_F(HostSimTest, SaveLoadSaveIsIdentical) {
    loadScenario(kTwoShips);
    std::string first = host().scenarioText();
    EXPECT_NE(first.find("  NAVFREQ 0 0\n"), std::string::npos) << "unknown lines are written back";
    EXPECT_NE(first.find("BEGIN_DESC"), std::string::npos);
    startHost();
    loadScenario(first);
    EXPECT_EQ(host().scenarioText(), first);
}

// The text breaks off before END and END_SHIPS. The load must return false with a message that
// mentions the line, and the vessel already begun must not be left behind in the host.
TEST_F(HostSimTest, MalformedScenarioIsRefusedWithTheLine) {
    std::string error;
    EXPECT_FALSE(host().loadScenarioText("BEGIN_SHIPS\nA:B\n  STATUS Orbiting Earth\n", &error));
    EXPECT_NE(error.find("line"), std::string::npos) << error;
    EXPECT_TRUE(host().vessels().empty());
}

// At radius r a circular orbit needs the speed sqrt(mu / r), here about 7,730 m/s at 6,671 km. The
// run takes 54,000 steps of 0.1 s, so an integrator that gains or loses energy would show as a
// drift in altitude or as a gap between apoapsis and periapsis.
TEST_F(HostSimTest, CircularOrbitHoldsItsAltitude) {
    hostsim::Placement p;
    p.pos = _V(6671e3, 0, 0);
    p.vel = _V(0, std::sqrt(hostsim::EARTH_MU / 6671e3), 0);
    OBJHANDLE h = host().createVessel("S", "Plain", p);
    ASSERT_NE(h, nullptr);
    host().runUntil(5400, 0.1);  // about one orbit
    auto o = host().orbit(h);
    EXPECT_NEAR(o.altitude, 300e3, 2e3);
    EXPECT_NEAR(o.apoapsis - o.periapsis, 0.0, 4e3);
}

// A frame reports the debug line when it ends with other text than the last one reported: longer, shorter,
// a line filling the whole buffer without an end, cleared; the same text again reports nothing.
TEST_F(HostSimTest, TheDebugLineIsReportedWhenItChanges) {
    // The sink holds this vector by reference, so it must outlive the stepping below; it is
    // cleared before each case so that a case sees only its own frame.
    std::vector<std::string> reported;
    host().setEventSink([&reported](const hostsim::Event &e) {
        if (e.kind == "debug") reported.push_back(e.text);
    });
    // The full line has exactly as many characters as the buffer, which leaves no room for a
    // terminator. The host has to stop reading at the buffer's size in that case.
    const size_t size = hostsim::World::DEBUG_LINE_SIZE;
    const std::string full(size, 'x');
    const struct {
        std::string line;
        std::vector<std::string> reported;
    } cases[] = {{"abc", {"abc"}}, {"abc", {}},         {"abcd", {"abcd"}}, {"ab", {"ab"}},
                 {full, {full}},   {full, {}},          {"", {"(cleared)"}}, {"", {}}};
    // The order of the cases matters, since each expects a report only if its line differs from
    // the one before. The buffer keeps its old bytes too: after "abcd", writing "ab" and a
    // terminator leaves the d behind it, and the report must still be "ab".
    for (const auto &c : cases) {
        reported.clear();
        std::memcpy(oapiDebugString(), c.line.data(), c.line.size());
        // For the full line the index would be one past the end of the buffer, so no terminator is
        // written.
        if (c.line.size() < size) oapiDebugString()[c.line.size()] = '\0';
        host().step(0.1);
        EXPECT_EQ(reported, c.reported) << c.line.substr(0, 8) << " of " << c.line.size();
    }
}

// A vessel that does not turn keeps the attitude it is given, made orthonormal from its own bits: one
// attitude after another, and the first again gives what it gave the first time.
TEST_F(HostSimTest, AVesselThatDoesNotTurnKeepsTheAttitudeItIsGiven) {
    // The orbit only keeps the vessel flying normally; no angular velocity is set, so its attitude
    // should change only through the calls below.
    hostsim::Placement p;
    p.pos = _V(6671e3, 0, 0);
    p.vel = _V(0, std::sqrt(hostsim::EARTH_MU / 6671e3), 0);
    const OBJHANDLE h = host().createVessel("S", "Plain", p);
    VESSEL *v = host().vesselInterface(h);
    const double c = std::cos(0.4), s = std::sin(0.4);
    // The first and third attitudes are the same turn of 0.4 rad about x, with a turn about y
    // between them. If rounding from the second were carried into the third, the byte comparison
    // at the end would fail.
    const MATRIX3 given[] = {_M(1, 0, 0, 0, c, -s, 0, s, c), _M(c, 0, -s, 0, 1, 0, s, 0, c), _M(1, 0, 0, 0, c, -s, 0, s, c)};
    MATRIX3 first{};
    for (int i = 0; i < 3; ++i) {
        v->SetRotationMatrix(given[i]);
        host().step(0.1);
        const MATRIX3 &r = host().vessel(h)->rot;
        // The tolerance leaves room only for rounding in the last bits when the matrix is made
        // orthonormal.
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(r.data[k], given[i].data[k], 1e-15) << i << ", element " << k;
        // A copy is needed, because r refers to the host's live matrix, which the next attitudes
        // overwrite.
        if (i == 0) first = r;
    }
    // Compared byte by byte, not within a tolerance: the result may depend only on the matrix
    // given, not on the attitude held before it.
    EXPECT_EQ(std::memcmp(&host().vessel(h)->rot, &first, sizeof first), 0);
}

// A vessel of 1,000 kg with 100 kg of propellant in a circular orbit. Its engine gives 10 kN at an
// exhaust speed of 3,000 m/s. The quarter turn about x puts the nose (+z) on global +y, the
// direction of flight, so main thrust raises the speed. The engine pushes along the line through
// the centre and therefore does not turn the vessel.
struct EngineFixture : HostTest {
    OBJHANDLE h = nullptr;
    VESSEL *v = nullptr;
    PROPELLANT_HANDLE tank = nullptr;
    THRUSTER_HANDLE main = nullptr;
    void SetUp() override {
        // The base set-up comes first, because the lines after it already use the host.
        HostTest::SetUp();
        hostsim::Placement p;
        p.pos = _V(6671e3, 0, 0);
        p.vel = _V(0, std::sqrt(hostsim::EARTH_MU / 6671e3), 0);
        p.arot = _V(PI05, 0, 0);
        h = host().createVessel("E", "Plain", p);
        v = host().vesselInterface(h);
        v->SetEmptyMass(1000);
        tank = v->CreatePropellantResource(100);
        main = v->CreateThruster(_V(0, 0, -2), _V(0, 0, 1), 10000, tank, 3000);
        v->CreateThrusterGroup(&main, 1, THGROUP_MAIN);
    }
};

// Ten steps of 0.1 s make one second of full thrust, which burns 10000 / 3000 = 3.33 kg and leaves
// 96.67 kg. With about 1,100 kg to push, the gain is near 9 m/s, which lifts the apoapsis by
// roughly 30 km from 300 km; the limits of 5 m/s and 310 km leave a margin.
TEST_F(EngineFixture, ThrustAcceleratesAndBurnsPropellantAtThrustOverIsp) {
    double v0 = host().orbit(h).speed;
    host().setMainThrust(h, 1.0);
    for (int i = 0; i < 10; ++i) host().step(0.1);
    EXPECT_NEAR(v->GetPropellantMass(tank), 100 - 10000.0 / 3000.0, 1e-9);
    EXPECT_GT(host().orbit(h).speed, v0 + 5);
    EXPECT_GT(host().orbit(h).apoapsis, 310e3);
}

// The level is set to full, but there is nothing to burn. Working thrust would add about 10 m/s in
// this one second to the 1,000 kg vessel, well beyond the 0.5 m/s allowed for gravity.
TEST_F(EngineFixture, EmptyTankGivesNoThrust) {
    v->SetPropellantMass(tank, 0);
    double v0 = host().orbit(h).speed;
    host().setMainThrust(h, 1.0);
    host().step(1.0);
    EXPECT_NEAR(host().orbit(h).speed, v0, 0.5);  // gravity only
}

// A standard group type has one group per vessel. The second creation must drop the first group's
// thruster instead of adding to it, so the count stays 1 and entry 0 is the new engine.
TEST_F(EngineFixture, CreatingAStandardGroupAgainReplacesIt) {
    THRUSTER_HANDLE other = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 10, tank, 3000);
    v->CreateThrusterGroup(&other, 1, THGROUP_MAIN);
    EXPECT_EQ(v->GetGroupThrusterCount(THGROUP_MAIN), 1u);
    EXPECT_EQ(v->GetGroupThruster(THGROUP_MAIN, 0), other);
}

// A group asked after, deleted and made again answers for what it is at each time.
TEST_F(EngineFixture, AGroupDeletedAndMadeAgainIsAskedAfterAsItIsNow) {
    THRUSTER_HANDLE other = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 10, tank, 3000);
    v->SetThrusterGroupLevel(THGROUP_MAIN, 0.5);
    EXPECT_EQ(v->GetThrusterGroupLevel(THGROUP_MAIN), 0.5);
    // Deleting the group removes the list, not the engine's own level. The main engine keeps its
    // 0.5, and the step of 0.25 below therefore brings it to 0.75.
    ASSERT_TRUE(v->DelThrusterGroup(THGROUP_MAIN));
    EXPECT_EQ(v->GetGroupThrusterCount(THGROUP_MAIN), 0u);
    EXPECT_EQ(v->GetThrusterGroupLevel(THGROUP_MAIN), 0.0);
    // The second thruster starts at 0 and is listed twice, so the step of 0.25 reaches it twice
    // and leaves it at 0.5. The group level is the mean over the three entries with the repeat
    // counted: (0.5 + 0.75 + 0.5) / 3, about 0.583.
    THRUSTER_HANDLE both[] = {other, main, other};
    v->CreateThrusterGroup(both, 3, THGROUP_MAIN);
    v->IncThrusterGroupLevel(THGROUP_MAIN, 0.25);
    EXPECT_EQ(v->GetThrusterLevel(main), 0.75);
    EXPECT_EQ(v->GetThrusterLevel(other), 0.5) << "a thruster listed twice takes the step twice";
    EXPECT_EQ(v->GetGroupThruster(THGROUP_MAIN, 2), other);
    EXPECT_DOUBLE_EQ(v->GetThrusterGroupLevel(THGROUP_MAIN), (0.5 + 0.75 + 0.5) / 3);

    // A type asked after before the vessel has it, then made.
    EXPECT_EQ(v->GetThrusterGroupLevel(THGROUP_HOVER), 0.0);
    // The level was asked for just before this group existed. An answer of "no group" remembered
    // from then would make the next three checks fail.
    v->CreateThrusterGroup(&other, 1, THGROUP_HOVER);
    v->SetThrusterGroupLevel(THGROUP_HOVER, 0.25);
    EXPECT_EQ(v->GetThrusterGroupLevel(THGROUP_HOVER), 0.25);
    EXPECT_EQ(v->GetGroupThrusterCount(THGROUP_HOVER), 1u);
}

// The single-step level can be read at once, acts during the next step and is gone after it. The
// angular velocity proves that the step really used it. The push along +y acts 5 m ahead of the
// centre, and in Orbiter's left-handed frame that gives a positive turn about x.
TEST_F(EngineFixture, SingleStepLevelHoldsForOneStepOnly) {
    THRUSTER_HANDLE up = v->CreateThruster(_V(0, 0, 5), _V(0, 1, 0), 100, tank, 3000);
    v->CreateThrusterGroup(&up, 1, THGROUP_ATT_PITCHUP);
    v->IncThrusterGroupLevel_SingleStep(THGROUP_ATT_PITCHUP, 0.5);
    EXPECT_DOUBLE_EQ(host().groupLevel(h, THGROUP_ATT_PITCHUP), 0.5);
    host().step(0.1);
    EXPECT_DOUBLE_EQ(host().groupLevel(h, THGROUP_ATT_PITCHUP), 0.0);
    VECTOR3 w;
    v->GetAngularVel(w);
    EXPECT_GT(w.x, 0) << "thrust up at the nose pitches up";
}

// The calls a frame makes many times on the vessel just looked up are traced and checked as every other call:
// each is traced while the vessel is, and a handle of a vessel that left is stale, at hand a moment before.
TEST_F(EngineFixture, CallsOnTheVesselAtHandAreTracedAndChecked) {
    VECTOR3 pos;
    // The port, the animation and the group give the calls in the table something valid to act on;
    // without animation 0, for example, SetAnimation would record misuse instead of passing
    // quietly.
    const DOCKHANDLE port = v->CreateDock(_V(0, 0, 1), _V(0, 0, 1), _V(0, 1, 0));
    v->CreateAnimation(0.0);
    v->CreateThrusterGroup(&main, 1, THGROUP_MAIN);
    struct Case {
        const char *name;
        std::function<void(VESSEL &)> call;
    };
    // Each entry makes one call under the name the trace must show. The entries that use GetHandle
    // to get their argument still expect a single name, so GetHandle itself must not appear in the
    // trace.
    const Case cases[] = {
        {"SetAnimation", [](VESSEL &x) { x.SetAnimation(0, 0.5); }},
        {"GetNavmodeState", [](VESSEL &x) { x.GetNavmodeState(NAVMODE_KILLROT); }},
        {"GetThrusterGroupLevel", [](VESSEL &x) { x.GetThrusterGroupLevel(THGROUP_MAIN); }},
        {"DockCount", [](VESSEL &x) { x.DockCount(); }},
        {"GetDockHandle", [](VESSEL &x) { x.GetDockHandle(0); }},
        {"GetDockStatus", [port](VESSEL &x) { x.GetDockStatus(port); }},
        {"SetEmptyMass", [](VESSEL &x) { x.SetEmptyMass(1000); }},
        {"GroundContact", [](VESSEL &x) { x.GroundContact(); }},
        {"ClearControlSurfaceDefinitions", [](VESSEL &x) { x.ClearControlSurfaceDefinitions(); }},
        {"oapiGetGlobalPos", [&pos](VESSEL &x) { oapiGetGlobalPos(x.GetHandle(), &pos); }},
        {"oapiGetSize", [](VESSEL &x) { oapiGetSize(x.GetHandle()); }},
        {"GetAttachmentHandle", [](VESSEL &x) { x.GetAttachmentHandle(false, 0); }},
    };
    for (const Case &c : cases) {
        // The first call is made untraced so that the vessel is the one last looked up. Tracing
        // starts only then, and the same call must show up exactly once even if the lookup is
        // skipped. Tracing is switched off at the end so that the next entry's first call is not
        // recorded.
        c.call(*v);  // the vessel at hand
        host().traceCalls(h);
        c.call(*v);
        EXPECT_EQ(host().tracedCalls(), std::vector<std::string>{c.name});
        host().traceCalls(nullptr);
    }
    char earthName[] = "Earth", sunName[] = "Sun";
    const OBJHANDLE earth = oapiGetGbodyByName(earthName), sun = oapiGetGbodyByName(sunName);
    VECTOR3 own;
    v->GetGlobalPos(own);
    // The Sun stands at the origin, the Earth on its orbit.
    const std::pair<OBJHANDLE, VECTOR3> positions[] = {
        {h, own}, {earth, hostsim::earthMotionAt(host().mjd()).pos}, {sun, _V(0, 0, 0)}};
    for (const auto &[object, expected] : positions) {
        // A preset that matches none of the expected positions: a call that wrote nothing would
        // leave (1, 2, 3) and fail, even for the Sun at the origin.
        pos = _V(1, 2, 3);
        oapiGetGlobalPos(object, &pos);
        EXPECT_EQ(pos.x, expected.x);
        EXPECT_EQ(pos.y, expected.y);
        EXPECT_EQ(pos.z, expected.z);
    }
    EXPECT_EQ(v->GetNavmodeState(NAVMODE_KILLROT), false);
    EXPECT_EQ(v->GetDockHandle(0), port);
    // An index past the last port gives null and is not misuse, whereas an animation index that
    // does not exist is. The comparison of the whole misuse list below also shows that none of the
    // earlier calls recorded anything.
    EXPECT_EQ(v->GetDockHandle(1), nullptr);
    EXPECT_EQ(v->DockCount(), 1u);
    EXPECT_FALSE(v->SetAnimation(1, 0.5));
    EXPECT_EQ(host().misuse(), std::vector<std::string>{"SetAnimation: no animation 1"});
    failOnMisuse = false;
    // This makes the vessel the last one looked up just before it is deleted. The two calls after
    // the deletion must not be answered from that lookup.
    oapiGetSize(h);
    ASSERT_TRUE(oapiDeleteVessel(h));
    // One misuse is already on record, so only the entries added from here on are compared.
    const size_t before = host().misuse().size();
    oapiGetGlobalPos(h, &pos);
    oapiGetSize(h);
    EXPECT_EQ(std::vector<std::string>(host().misuse().begin() + static_cast<std::ptrdiff_t>(before), host().misuse().end()),
              (std::vector<std::string>{"oapiGetGlobalPos: stale vessel handle", "oapiGetSize: stale vessel handle"}));
}

// A thruster, tank, port or attachment handle is the calling vessel's own of that kind: another vessel's, one
// of another kind, a null one or one deleted is misuse, and the call does nothing.
TEST_F(EngineFixture, HandlesOfAnotherVesselOrKindAreMisuse) {
    VESSEL *other = host().vesselInterface(host().createVessel("O", "Plain"));
    PROPELLANT_HANDLE otherTank = other->CreatePropellantResource(10);
    THRUSTER_HANDLE otherEngine = other->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 10, otherTank, 3000);
    DOCKHANDLE otherPort = other->CreateDock(_V(0, 0, 1), _V(0, 0, 1), _V(0, 1, 0));
    ATTACHMENTHANDLE otherPoint = other->CreateAttachment(false, _V(0, 0, 1), _V(0, 0, 1), _V(0, 1, 0), "X");
    DOCKHANDLE port = v->CreateDock(_V(0, 0, 1), _V(0, 0, 1), _V(0, 1, 0));
    ATTACHMENTHANDLE point = v->CreateAttachment(false, _V(0, 0, 1), _V(0, 0, 1), _V(0, 1, 0), "X");
    THRUSTER_HANDLE gone = v->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 10, tank, 3000);
    // A copy of the handle as it was while the thruster lived. DelThruster takes its argument by
    // reference, and if it nulls it, the cases below would test a null handle, which has a
    // different message.
    THRUSTER_HANDLE deleted = gone;
    ASSERT_TRUE(v->DelThruster(gone));
    ASSERT_TRUE(host().misuse().empty());
    // These casts pass a handle of one kind where another kind is expected, which the type system
    // might otherwise refuse. Nothing is read through the pointer here; the host has to recognise
    // the wrong kind by itself.
    const auto asThruster = [](const void *h) { return static_cast<THRUSTER_HANDLE>(const_cast<void *>(h)); };
    const auto asTank = [](const void *h) { return static_cast<PROPELLANT_HANDLE>(const_cast<void *>(h)); };
    const auto asPort = [](const void *h) { return static_cast<DOCKHANDLE>(const_cast<void *>(h)); };
    const auto asPoint = [](const void *h) { return static_cast<ATTACHMENTHANDLE>(const_cast<void *>(h)); };
    struct Case {
        const char *what;
        std::function<void()> call;
        std::string misuse;
    };
    const Case cases[] = {
        {"another vessel's thruster", [&] { v->SetThrusterLevel(otherEngine, 1); }, "SetThrusterLevel: invalid handle"},
        {"a tank as a thruster", [&] { v->SetThrusterLevel(asThruster(tank), 1); }, "SetThrusterLevel: invalid handle"},
        {"a deleted thruster", [&] { v->GetThrusterLevel(deleted); }, "GetThrusterLevel: invalid handle"},
        {"a null thruster", [&] { v->GetThrusterMax0(nullptr); }, "GetThrusterMax0: null handle"},
        {"a deleted thruster's position", [&] { VECTOR3 p; v->GetThrusterRef(deleted, p); }, "GetThrusterRef: invalid handle"},
        {"another vessel's thruster direction", [&] { VECTOR3 d; v->GetThrusterDir(otherEngine, d); },
         "GetThrusterDir: invalid handle"},
        {"another vessel's tank", [&] { v->SetPropellantMass(otherTank, 1); }, "SetPropellantMass: invalid handle"},
        {"a thruster as a tank", [&] { v->GetPropellantMass(asTank(main)); }, "GetPropellantMass: invalid handle"},
        {"another vessel's port", [&] { v->GetDockStatus(otherPort); }, "GetDockStatus: invalid handle"},
        {"an attachment as a port", [&] { v->GetDockStatus(asPort(point)); }, "GetDockStatus: invalid handle"},
        {"another vessel's point", [&] { v->GetAttachmentStatus(otherPoint); }, "GetAttachmentStatus: invalid handle"},
        {"a port as a point", [&] { v->GetAttachmentStatus(asPoint(port)); }, "GetAttachmentStatus: invalid handle"},
    };
    failOnMisuse = false;
    for (const Case &c : cases) {
        const size_t before = host().misuse().size();
        c.call();
        // Exactly one new record per call: a count that did not grow would leave the last entry
        // belonging to the previous case, and the message check would then be looking at the wrong
        // call.
        ASSERT_EQ(host().misuse().size(), before + 1) << c.what;
        EXPECT_EQ(host().misuse().back(), c.misuse) << c.what;
    }
    // The refused calls tried to set this thruster to 1 and the other tank to 1 kg. The starting
    // values of 0 and 10 kg show that neither call took effect.
    EXPECT_EQ(other->GetThrusterLevel(otherEngine), 0.0) << "another vessel's thruster stays as it was";
    EXPECT_EQ(other->GetPropellantMass(otherTank), 10.0);
    EXPECT_EQ(v->GetPropellantMass(tank), 100.0) << "its own tank, found, is no misuse";
    EXPECT_EQ(v->GetDockStatus(port), nullptr);
    EXPECT_EQ(v->GetAttachmentStatus(point), nullptr);
    // The count must equal the number of cases, so the valid queries just above, including the two
    // on unused points that return null, added no record.
    EXPECT_EQ(host().misuse().size(), std::size(cases));
}

// After the deletion, oapiIsVessel may be asked about the old handle without misuse, while asking
// for its name is recorded as stale. The single entry expected in the record covers both. The name
// buffer starts as "x", so an empty string proves that the call wrote to it.
TEST_F(HostSimTest, DeletedVesselIsGoneAndItsHandleStaysStale) {
    OBJHANDLE a = host().createVessel("A", "Plain");
    ASSERT_TRUE(oapiDeleteVessel(a));
    EXPECT_FALSE(oapiIsVessel(a));
    OBJHANDLE b = host().createVessel("B", "Plain");
    EXPECT_NE(a, b) << "handles are never reused";
    char name[8] = "x";
    oapiGetObjectName(a, name, sizeof name);
    EXPECT_STREQ(name, "");
    ASSERT_EQ(host().misuse().size(), 1u);
    EXPECT_NE(host().misuse()[0].find("stale"), std::string::npos);
    failOnMisuse = false;
}

// Names are found ignoring case; a deleted vessel's name finds nothing until another vessel takes it; of two
// vessels of one name the first listed is found; a caller's text longer than every name is read no further.
TEST_F(HostSimTest, VesselsAreFoundByNameIgnoringCase) {
    OBJHANDLE alpha = host().createVessel("Alpha", "Plain");
    OBJHANDLE beta = host().createVessel("beta", "Plain");
    char upper[] = "ALPHA";
    EXPECT_EQ(oapiGetVesselByName(upper), alpha);
    char lower[] = "Beta";
    EXPECT_EQ(oapiGetVesselByName(lower), beta);
    // From here on the same query text gets a different answer at each stage: nothing after the
    // deletion, then the first of two namesakes, then the second once the first is gone. A name
    // lookup that is kept between calls has to follow every creation and deletion.
    ASSERT_TRUE(oapiDeleteVessel(alpha));
    EXPECT_EQ(oapiGetVesselByName(upper), nullptr);
    OBJHANDLE again = host().createVessel("alpha", "Plain");
    OBJHANDLE twin = host().createVessel("ALPHA", "Plain");
    EXPECT_EQ(oapiGetVesselByName(upper), again);
    ASSERT_TRUE(oapiDeleteVessel(again));
    EXPECT_EQ(oapiGetVesselByName(upper), twin);
    // The remaining names have at most five letters, so comparing needs no more than the sixth
    // character. It is an X and not a terminator, which settles that nothing matches without
    // reading past the array.
    char unterminated[6] = {'A', 'l', 'p', 'h', 'a', 'X'};  // no terminator: longer than any name
    EXPECT_EQ(oapiGetVesselByName(unterminated), nullptr);
}

// Six bytes hold five characters and the terminator, so the name is cut to "AVery" and still ends
// properly.
TEST_F(HostSimTest, ObjectNameIsBoundedByTheCallersBuffer) {
    host().createVessel("AVeryLongVesselName", "Plain");
    char name[6];
    oapiGetObjectName(host().vesselByName("AVeryLongVesselName"), name, sizeof name);
    EXPECT_STREQ(name, "AVery");
}

// The longer key stands first in the file, so a search by prefix would return 7 instead of 3. The
// wanted key is in lower case to test the comparison. A key that is not found returns false and
// leaves the caller's variable alone, which lets callers preset a default.
TEST_F(HostSimTest, ItemFilesMatchWholeKeysIgnoringCase) {
    writeFile("Config\\Test.cfg", "EXTPWRSRC_MODE2 = 7\nextpwrsrc_mode = 3\n");
    FILEHANDLE f = oapiOpenFile("Config\\Test.cfg", FILE_IN, ROOT);
    int value = -1;
    EXPECT_TRUE(oapiReadItem_int(f, const_cast<char *>("EXTPWRSRC_MODE"), value));
    EXPECT_EQ(value, 3);
    int untouched = 42;
    EXPECT_FALSE(oapiReadItem_int(f, const_cast<char *>("MISSING"), untouched));
    EXPECT_EQ(untouched, 42);
    oapiCloseFile(f, FILE_IN);
}

// The two read modes differ for a missing file: FILE_IN gives a usable handle on which every
// lookup fails and leaves the value as it was, while FILE_IN_ZEROONFAIL gives null.
TEST_F(HostSimTest, MissingFileReadsAsEmptyAndUnsafeNamesAreRefused) {
    FILEHANDLE f = oapiOpenFile("Nope.cfg", FILE_IN, ROOT);
    ASSERT_NE(f, nullptr);
    double d = 1.5;
    EXPECT_FALSE(oapiReadItem_float(f, const_cast<char *>("X"), d));
    EXPECT_EQ(d, 1.5);
    oapiCloseFile(f, FILE_IN);
    EXPECT_EQ(oapiOpenFile("Nope.cfg", FILE_IN_ZEROONFAIL, ROOT), nullptr);
    // A name that climbs out of the root with ".." gets no handle, even for writing.
    EXPECT_EQ(oapiOpenFile("..\\outside.cfg", FILE_OUT, ROOT), nullptr);
    failOnMisuse = false;
}

// Loading one name twice gives the same handle, so a template may be shared between users. A name
// marked missing has to be marked before it is loaded, and the load then returns null.
TEST_F(HostSimTest, MeshTemplatesAreSharedByNameAndCanBeMarkedMissing) {
    host().markMeshMissing("kestrin/gone");
    EXPECT_EQ(oapiLoadMeshGlobal("kestrin/gone"), nullptr);
    MESHHANDLE m = oapiLoadMeshGlobal("kestrin/kestrin");
    EXPECT_EQ(oapiLoadMeshGlobal("kestrin/kestrin"), m);
    EXPECT_NE(oapiGetTextureHandle(m, 10), nullptr);
}

// The date becomes year * 10000 + month * 100 + day, so "Aug 28 2016" gives 20160000 + 800 + 28 =
// 20160828. These numbers compare in date order. Text that is not a date, and a null pointer, give
// 0.
TEST(Date2IntTest, ConvertsCompilerDates) {
    EXPECT_EQ(Date2Int("Aug 28 2016"), 20160828);
    EXPECT_EQ(Date2Int("Aug 30 2010"), 20100830);
    EXPECT_EQ(Date2Int("garbage"), 0);
    EXPECT_EQ(Date2Int(nullptr), 0);
}

}  // namespace

namespace {

using kestrin_test::HostTest;

class HostLinksTest : public HostTest {};

// The vectors are deliberately not of unit length. They must be stored as given, without scaling:
// the 7 comes back as 7 and 1e-7 is not rounded away. Points toward children (false) and toward a
// parent (true) are counted and indexed apart, so the second point made is index 0 on its own
// side, and an index past the end gives null.
TEST_F(HostLinksTest, AttachmentParametersAreKeptExactlyAndCountedBySide) {
    OBJHANDLE h = host().createVessel("V", "Plain");
    VESSEL *v = host().vesselInterface(h);
    ATTACHMENTHANDLE a = v->CreateAttachment(false, _V(-8, 8, -8), _V(8, -9, 9), _V(1, 1000, 8), "UMmu");
    v->CreateAttachment(true, _V(0, 0, 0), _V(0, 0, 1), _V(0, 1, 0), "U-Mm");
    EXPECT_EQ(v->AttachmentCount(false), 1u);
    EXPECT_EQ(v->AttachmentCount(true), 1u);
    v->SetAttachmentParams(a, _V(1e-7, 2, 3), _V(4, 5, 6), _V(0, 0, 7));
    VECTOR3 p, d, r;
    v->GetAttachmentParams(v->GetAttachmentHandle(false, 0), p, d, r);
    EXPECT_EQ(p.x, 1e-7);
    EXPECT_EQ(r.z, 7.0);
    EXPECT_STREQ(v->GetAttachmentId(v->GetAttachmentHandle(true, 0)), "U-Mm");
    EXPECT_EQ(v->GetAttachmentHandle(true, 1), nullptr);
}

// A parent in orbit with a point for a child 10 m ahead (leaving along +x), and a child with a point 2 m
// behind its centre.
struct AttachedPair {
    // The pair only points to the vessels; they belong to the host, and a pointer must not be used
    // once its vessel is deleted.
    VESSEL *parent, *child;
    ATTACHMENTHANDLE parentPoint, childPoint;
};

// Both vessels share a tilted attitude, so a mix-up of local and global axes shows up in the
// tests. The child starts 300 m to the side, which means that attaching has to move it. Its point
// faces backward, so once attached its centre lies 12 m ahead of the parent's: 10 m to the point
// and 2 m more.
AttachedPair attachablePair(hostsim::Host &host, const char *parentName, const char *childName) {
    hostsim::Placement place;
    place.arot = _V(0.3, -0.2, 1.1);
    VESSEL *p = host.vesselInterface(host.createVessel(parentName, "Plain", place));
    place.pos = place.pos + _V(0, 300, 0);
    VESSEL *c = host.vesselInterface(host.createVessel(childName, "Plain", place));
    return {p, c, p->CreateAttachment(false, _V(0, 0, 10), _V(1, 0, 0), _V(0, 1, 0), "P"),
            c->CreateAttachment(true, _V(0, 0, -2), _V(0, 0, -1), _V(0, 1, 0), "C")};
}

// Follows one child through attaching, being carried by a turning parent, release and free flight,
// and compares the two attachment points in the global frame at each stage.
TEST_F(HostLinksTest, AttachedChildIsCarriedUntilDetachedWithItsReleaseSpeed) {
    const AttachedPair v = attachablePair(host(), "P", "C");
    ASSERT_TRUE(v.parent->AttachChild(v.child->GetHandle(), v.parentPoint, v.childPoint));
    EXPECT_EQ(v.parent->GetAttachmentStatus(v.parentPoint), v.child->GetHandle());
    EXPECT_EQ(v.child->GetAttachmentStatus(v.childPoint), v.parent->GetHandle());
    host().setAngularVel(v.parent->GetHandle(), _V(0.01, 0.02, 0));
    host().runUntil(30, 0.1);
    // The child's point sits on the parent's point, the child turned with the parent, no flight of its own.
    VECTOR3 parentPoint, childPoint, parentNose, childNose;
    v.parent->Local2Rel(_V(0, 0, 10), parentPoint);
    v.child->Local2Rel(_V(0, 0, -2), childPoint);
    EXPECT_NEAR(length(parentPoint - childPoint), 0.0, 1e-6);
    v.parent->GlobalRot(_V(0, 0, 1), parentNose);
    v.child->GlobalRot(_V(0, 0, 1), childNose);
    EXPECT_NEAR(dotp(parentNose, childNose), 1.0, 1e-12);
    // Kept as a copy for the release check below, which stays valid because no step is made before
    // the detaching. While it hangs, the child has exactly the parent's velocity: the turn of
    // about 0.022 rad/s on the 12 m arm, which would be some 0.27 m/s, is not added.
    const VECTOR3 parentVel = host().vessel(v.parent->GetHandle())->vel;
    EXPECT_NEAR(length(host().vessel(v.child->GetHandle())->vel - parentVel), 0.0, 1e-9);

    // The turn is stopped before the release so that the point's direction stays fixed and the
    // distance afterwards grows in a straight line.
    host().setAngularVel(v.parent->GetHandle(), _V(0, 0, 0));
    ASSERT_TRUE(v.parent->DetachChild(v.parentPoint, 2.0));
    VECTOR3 away;
    v.parent->GlobalRot(_V(1, 0, 0), away);
    EXPECT_NEAR(length(host().vessel(v.child->GetHandle())->vel - (parentVel + away * 2.0)), 0.0, 1e-9)
        << "leaves along the point's direction at the release speed";
    EXPECT_EQ(v.parent->GetAttachmentStatus(v.parentPoint), nullptr);
    EXPECT_EQ(v.child->GetAttachmentStatus(v.childPoint), nullptr);
    EXPECT_FALSE(v.parent->DetachChild(v.parentPoint, 2.0)) << "nothing hangs there";
    // The argument is the simulation time to reach, not a duration, so this flies 10 s more after
    // the 30 s above. The 0.1 m allowed covers the slightly different pull of gravity on the two.
    host().runUntil(40, 0.1);
    v.parent->Local2Rel(_V(0, 0, 10), parentPoint);
    v.child->Local2Rel(_V(0, 0, -2), childPoint);
    EXPECT_NEAR(length(parentPoint - childPoint), 20.0, 0.1) << "10 s apart at 2 m/s";
}

// A refusal for a wrong or taken point is an ordinary false without misuse, while a stale vessel
// handle is recorded as misuse as well. The test goes through both kinds.
TEST_F(HostLinksTest, AttachingIsRefusedForTakenOrWrongPointsAndStaleVessels) {
    const AttachedPair v = attachablePair(host(), "P", "C");
    const AttachedPair other = attachablePair(host(), "Q", "D");
    struct Case {
        const char *what;
        VESSEL *parent;
        VESSEL *child;
        ATTACHMENTHANDLE parentPoint, childPoint;
    };
    const Case refused[] = {
        {"a vessel to itself", v.parent, v.parent, v.parentPoint, v.parentPoint},
        {"points of the wrong kind", v.child, v.parent, v.childPoint, v.parentPoint},
        {"the parent's point taken", v.parent, other.child, v.parentPoint, other.childPoint},
        {"the child's point taken", other.parent, v.child, other.parentPoint, v.childPoint},
    };
    // This attachment must be made before the loop, since the last two cases depend on its points
    // being taken.
    ASSERT_TRUE(v.parent->AttachChild(v.child->GetHandle(), v.parentPoint, v.childPoint));
    for (const Case &c : refused)
        EXPECT_FALSE(c.parent->AttachChild(c.child->GetHandle(), c.parentPoint, c.childPoint)) << c.what;
    EXPECT_TRUE(host().misuse().empty());
    // A carrier of 0 means that the vessel hangs from none, so the refused calls left no half-made
    // link.
    EXPECT_EQ(host().vessel(other.child->GetHandle())->carrier, 0u);

    // A parent that leaves frees its child's point; a child that left is a stale handle.
    const OBJHANDLE parent = v.parent->GetHandle(), child = other.child->GetHandle();
    // The handles were copied beforehand, because the vessel interfaces cannot be asked for them
    // once the vessels are gone.
    ASSERT_TRUE(oapiDeleteVessel(parent));
    EXPECT_EQ(v.child->GetAttachmentStatus(v.childPoint), nullptr);
    EXPECT_TRUE(other.parent->AttachChild(v.child->GetHandle(), other.parentPoint, v.childPoint));
    ASSERT_TRUE(oapiDeleteVessel(child));
    failOnMisuse = false;
    // The parent's point is taken by now as well, yet the misuse record must name the stale
    // vessel.
    EXPECT_FALSE(other.parent->AttachChild(child, other.parentPoint, other.childPoint));
    EXPECT_EQ(host().misuse(), std::vector<std::string>{"AttachChild: stale vessel handle"});
}

// A point deleted while a child hangs by it lets the child go, from either side.
TEST_F(HostLinksTest, DeletingAnAttachmentPointLetsTheChildGo) {
    for (const bool parentSide : {true, false}) {
        SCOPED_TRACE(parentSide ? "the parent's point" : "the child's point");
        startHost();
        const AttachedPair v = attachablePair(host(), "P", "C");
        ASSERT_TRUE(v.parent->AttachChild(v.child->GetHandle(), v.parentPoint, v.childPoint));
        ASSERT_TRUE(parentSide ? v.parent->DelAttachment(v.parentPoint) : v.child->DelAttachment(v.childPoint));
        EXPECT_EQ(host().vessel(v.child->GetHandle())->carrier, 0u);
        // The point that still exists is asked, since querying the deleted one would itself be
        // misuse.
        EXPECT_EQ((parentSide ? v.child->GetAttachmentStatus(v.childPoint)
                              : v.parent->GetAttachmentStatus(v.parentPoint)),
                  nullptr);
    }
}

// A class with a point for a child 10 m ahead and a point to hang from 2 m behind its centre.
class Hook : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    // Both points are made while the class is set up, so they exist by the time the scenario's
    // ATTACHED lines refer to them. Each is index 0 on its own side.
    void clbkSetClassCaps(FILEHANDLE) override {
        CreateAttachment(false, _V(0, 0, 10), _V(0, 0, 1), _V(0, 1, 0), "P");
        CreateAttachment(true, _V(0, 0, -2), _V(0, 0, -1), _V(0, 1, 0), "C");
    }
};

// Builds one vessel block. An empty attached text leaves the line out altogether instead of
// writing a blank one, and x keeps the vessels apart.
std::string hookShip(const char *name, double x, const char *attached) {
    return std::string(name) + ":Hook\n  STATUS Orbiting Earth\n  RPOS " + std::to_string(x) +
           " 0 6700000\n  RVEL 7700 0 0\n  AROT 0 0 0\n" + (attached[0] != 0 ? std::string("  ") + attached + "\n" : "") +
           "END\n";
}

// "ATTACHED i:j,PARENT": the child hangs from the parent's point j by its point i once every vessel exists; a line
// that names no vessel or no point is reported and written back as it stood; a live attachment is saved as such
// a line, and the saved scenario reads back to the same text.
TEST_F(HostLinksTest, AttachedLinesAreMadeSavedAndReadBackAlike) {
    // C stands before P, so its line can be met only after every vessel has been created. Its link
    // takes P's one point for a child, which is why R, listed later, finds it taken. The rows with
    // an event are in alphabetical order, as the comparison with the sorted reports requires.
    const struct {
        const char *name, *line, *event;  // event empty: attached
    } ships[] = {
        {"C", "ATTACHED 0:0,P", ""},
        {"P", "", ""},
        {"M", "ATTACHED 0:0,Nobody", "M: ATTACHED 0:0,Nobody (no such vessel)"},
        {"N", "ATTACHED 0:5,P", "N: ATTACHED 0:5,P (no attachment point 5 for a child on P)"},
        {"Q", "ATTACHED 1:0,P", "Q: ATTACHED 1:0,P (no attachment point 1 to a parent on Q)"},
        {"R", "ATTACHED 0:0,P", "R: ATTACHED 0:0,P (a point taken)"},
        {"S", "ATTACHED under P", "S: ATTACHED under P (not ATTACHED i:j,PARENT)"},
    };
    std::string text = "BEGIN_SHIPS\n";
    double x = 0;
    for (const auto &s : ships) text += hookShip(s.name, x += 100, s.line);
    text += "END_SHIPS\n";
    std::vector<std::string> ignored;
    std::string saved[2];
    // The first round loads the hand-written text and the second loads what the first round saved,
    // each in a fresh host. The events are checked in both, so a refused line must be written back
    // in a form that is refused again for the same reason.
    for (std::string &out : saved) {
        startHost();
        host().registerVesselClass("Hook", [](OBJHANDLE h, int fm) { return std::make_unique<Hook>(h, fm); });
        ignored.clear();
        host().setEventSink([&](const hostsim::Event &e) {
            if (e.kind == "ignored") ignored.push_back(e.text);
        });
        loadScenario(&out == &saved[0] ? text : saved[0]);
        out = host().scenarioText();
        std::vector<std::string> expected;
        for (const auto &s : ships)
            if (s.event[0] != 0) expected.push_back(s.event);
        // Sorting makes the check independent of the order in which the host reports the lines.
        std::sort(ignored.begin(), ignored.end());
        EXPECT_EQ(ignored, expected);
        // C hangs by its point on P's.
        VESSEL *c = host().vesselInterface(host().vesselByName("C"));
        EXPECT_EQ(c->GetAttachmentStatus(c->GetAttachmentHandle(true, 0)), host().vesselByName("P"));
        VECTOR3 childPoint, parentPoint;
        c->Local2Rel(_V(0, 0, -2), childPoint);
        host().vesselInterface(host().vesselByName("P"))->Local2Rel(_V(0, 0, 10), parentPoint);
        EXPECT_NEAR(length(childPoint - parentPoint), 0, 1e-6);
    }
    EXPECT_EQ(saved[1], saved[0]);
    // Every line given must be in the saved text, the live link of C as well as the refused ones.
    for (const auto &s : ships) {
        if (s.line[0] == 0) continue;
        EXPECT_NE(saved[0].find(std::string("  ") + s.line + "\n"), std::string::npos) << s.line;
    }
}

// Docking moves the vessels until the ports coincide and their directions oppose each other, so
// the noses face and the centres end up 9.6 + 2 = 11.6 m apart. A taken port is refused with
// false. Undocking on one side must free the port on the other side as well.
TEST_F(HostLinksTest, DockingJoinsPortsAndUndockingReleasesBoth) {
    OBJHANDLE a = host().createVessel("A", "Plain");
    OBJHANDLE b = host().createVessel("B", "Plain");
    VESSEL *va = host().vesselInterface(a);
    VESSEL *vb = host().vesselInterface(b);
    DOCKHANDLE pa = va->CreateDock(_V(0, 0, 9.6), _V(0, 0, 1), _V(0, 1, 0));
    DOCKHANDLE pb = vb->CreateDock(_V(0, 0, 2), _V(0, 0, 1), _V(0, 1, 0));
    ASSERT_TRUE(host().dock(a, 0, b, 0));
    EXPECT_FALSE(host().dock(a, 0, b, 0)) << "a taken port";
    EXPECT_EQ(va->GetDockStatus(pa), b);
    EXPECT_EQ(vb->GetDockStatus(pb), a);
    EXPECT_EQ(va->DockingStatus(0), 1u);
    VECTOR3 portA, portB;
    va->Local2Rel(_V(0, 0, 9.6), portA);
    vb->Local2Rel(_V(0, 0, 2), portB);
    EXPECT_NEAR(length(portA - portB), 0.0, 1e-6);
    VECTOR3 noseB;
    vb->GlobalRot(_V(0, 0, 1), noseB);
    VECTOR3 noseA;
    va->GlobalRot(_V(0, 0, 1), noseA);
    EXPECT_NEAR(dotp(noseA, noseB), -1.0, 1e-9) << "the vessels face each other";
    EXPECT_TRUE(va->Undock(0));
    EXPECT_EQ(vb->DockingStatus(0), 0u);
}

// A host vessel class with two docking ports, fore (0) and aft (1).
class TwoPortShip : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    // Ports are numbered in the order they are created, and the scenarios below rely on 0 being
    // fore and 1 being aft, so these calls must not be swapped.
    void clbkSetClassCaps(FILEHANDLE) override {
        SetEmptyMass(1000);
        CreateDock(_V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0));
        CreateDock(_V(0, 0, -5), _V(0, 0, -1), _V(0, 1, 0));
    }
};

// Loads two-port ships from scenario text with chosen DOCKINFO lines, then checks the live ports,
// the reported events and the saved lines. Class registrations and the event sink belong to a
// host, so a test that calls startHost again must register the ships before loading, and set the
// sink again if it reads events.
class ScenarioDockTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        registerShips();
        host().setEventSink([this](const hostsim::Event &e) { events.push_back(e.kind + " " + e.text); });
    }
    void registerShips() {
        host().registerVesselClass("TwoPortShip", [](OBJHANDLE h, int fm) {
            return std::make_unique<TwoPortShip>(h, fm);
        });
    }
    // A and B in orbit, with the given lines of each.
    static std::string scenario(const std::string &linesA, const std::string &linesB) {
        // Each line passed in has to end with its own newline, because END follows directly. B
        // starts 500 m above A, so ports that meet after loading prove that the host moved a
        // vessel.
        return "BEGIN_SHIPS\nA:TwoPortShip\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\n" +
               linesA + "END\nB:TwoPortShip\n  STATUS Orbiting Earth\n  RPOS 6671500 0 0\n  RVEL 0 7730 0\n" +
               linesB + "END\nEND_SHIPS\n";
    }
    OBJHANDLE mateOf(const char *name, UINT port) {
        VESSEL *v = host().vesselInterface(host().vesselByName(name));
        return v->GetDockStatus(v->GetDockHandle(port));
    }
    // The DOCKINFO lines of a vessel in a saved scenario, as written.
    static std::string dockLines(const std::string &saved, const std::string &vessel) {
        // The search runs from the vessel's header to the END that closes its block. For a vessel
        // that is not in the text both positions are npos, the loop does not run and the result is
        // empty.
        const size_t from = saved.find("\n" + vessel + ":");
        const size_t to = saved.find("\nEND\n", from);
        std::string out;
        // When no further DOCKINFO is found, find returns npos, the largest size_t, which is not
        // below the end position, so the loop stops. Each hit is widened back to the start of its
        // line, which keeps the indentation as written.
        for (size_t at = saved.find("DOCKINFO", from); at < to; at = saved.find("DOCKINFO", at + 1)) {
            const size_t start = saved.rfind('\n', at) + 1;
            out += saved.substr(start, saved.find('\n', at) + 1 - start);
        }
        return out;
    }
    // A prefix is enough, so a case may leave the tail of a message open. Searching backward from
    // position 0 can match only at the start of the text.
    bool sawEvent(const std::string &prefix) const {
        for (const auto &e : events)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> events;
};

// An entry reads own port, mate's port, mate's name: "0:1,B" on A joins A's port 0 to B's port 1.
// B's "1:0,A" describes the same link from the other end and must not be reported as a second link
// on taken ports.
TEST_F(ScenarioDockTest, DockingLinesJoinTheVesselsAndAreWrittenBack) {
    loadScenario(scenario("  DOCKINFO 0:1,B\n", "  DOCKINFO 1:0,A\n"));
    OBJHANDLE a = host().vesselByName("A");
    OBJHANDLE b = host().vesselByName("B");
    EXPECT_EQ(mateOf("A", 0), b);
    EXPECT_EQ(mateOf("B", 1), a);
    EXPECT_EQ(mateOf("B", 0), nullptr);
    EXPECT_FALSE(sawEvent("ignored")) << "the mate's own line names the same link";
    // The later vessel was moved to the first one's port: its aft port meets A's fore port.
    VECTOR3 foreA, aftB;
    host().vesselInterface(a)->Local2Rel(_V(0, 0, 5), foreA);
    host().vesselInterface(b)->Local2Rel(_V(0, 0, -5), aftB);
    EXPECT_NEAR(length(foreA - aftB), 0.0, 1e-6);

    const std::string saved = host().scenarioText();
    EXPECT_NE(saved.find("  DOCKINFO 0:1,B\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("  DOCKINFO 1:0,A\n"), std::string::npos) << saved;
    startHost();
    registerShips();
    loadScenario(saved);
    EXPECT_EQ(host().scenarioText(), saved);
}

// Only A names the link here, which is enough to join both. At 0.05 rad/s for 20 s the pair turns
// by a full radian, so B's port stays on A's only if B is carried around with it.
TEST_F(ScenarioDockTest, DockedVesselsFlyAsOneUntilUndocked) {
    loadScenario(scenario("  DOCKINFO 0:1,B\n", ""));
    OBJHANDLE a = host().vesselByName("A");
    OBJHANDLE b = host().vesselByName("B");
    ASSERT_EQ(mateOf("A", 0), b);
    host().setAngularVel(a, _V(0, 0.05, 0));
    host().runUntil(20, 0.1);
    VECTOR3 foreA, aftB;
    host().vesselInterface(a)->Local2Rel(_V(0, 0, 5), foreA);
    host().vesselInterface(b)->Local2Rel(_V(0, 0, -5), aftB);
    EXPECT_NEAR(length(foreA - aftB), 0.0, 1e-6) << "B turns and moves with A";

    ASSERT_TRUE(host().vesselInterface(b)->Undock(1));
    EXPECT_EQ(mateOf("A", 0), nullptr);
    // A push of 1 m/s for the remaining 10 s should open a gap of about 10 m. The check asks for
    // more than 5 m, since A is still turning.
    host().setVelocity(b, host().vessel(b)->vel + _V(1, 0, 0));
    host().runUntil(30, 0.1);
    host().vesselInterface(a)->Local2Rel(_V(0, 0, 5), foreA);
    host().vesselInterface(b)->Local2Rel(_V(0, 0, -5), aftB);
    EXPECT_GT(length(foreA - aftB), 5.0) << "after undocking B flies on its own";
}

// A link that cannot be made leaves both of A's ports free and is reported as an event, not as
// misuse, since the fault lies in the scenario and not in a call.
TEST_F(ScenarioDockTest, LinksThatCannotBeMadeAreReported) {
    struct Case {
        const char *lines;
        const char *event;
        const char *saved;  // the DOCKINFO line written back, "" none
    };
    // Only the entry for an unknown vessel is written back. Entries with a port that does not
    // exist, a vessel docked to itself, broken syntax, a missing name or a negative port are
    // dropped from the saved text.
    const Case cases[] = {
        // The host does not have that vessel: the line stays as it stood, for a file that has it.
        {"  DOCKINFO 0:1,Nobody\n", "ignored A: DOCKINFO 0:1,Nobody (no such vessel)", "  DOCKINFO 0:1,Nobody\n"},
        {"  DOCKINFO 7:0,B\n", "ignored A: DOCKINFO 7:0,B (no free port)", ""},
        {"  DOCKINFO 0:9,B\n", "ignored A: DOCKINFO 0:9,B (no free port)", ""},
        {"  DOCKINFO 0:1,A\n", "ignored A: DOCKINFO 0:1,A (no free port)", ""},
        {"  DOCKINFO 0-1,B\n", "ignored A: DOCKINFO entry 0-1,B", ""},
        {"  DOCKINFO 0:1,\n", "ignored A: DOCKINFO entry 0:1,", ""},
        {"  DOCKINFO -1:0,B\n", "ignored A: DOCKINFO", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        startHost();
        registerShips();
        events.clear();
        host().setEventSink([this](const hostsim::Event &e) { events.push_back(e.kind + " " + e.text); });
        loadScenario(scenario(c.lines, ""));
        EXPECT_TRUE(sawEvent(c.event));
        EXPECT_EQ(mateOf("A", 0), nullptr);
        EXPECT_EQ(mateOf("A", 1), nullptr);
        const std::string saved = host().scenarioText();
        EXPECT_EQ(dockLines(saved, "A") + dockLines(saved, "B"), c.saved) << saved;
        EXPECT_TRUE(host().misuse().empty());
    }
}

// A line naming vessels the host has and vessels it has not: the links it can make come from the live docking
// state, the others are written back as they stood, once, and a reload saves the same.
TEST_F(ScenarioDockTest, EntriesForMissingVesselsAreKeptBesideTheLiveLinks) {
    struct Case {
        const char *linesA, *linesB;
        bool aDockedToB;
        const char *savedA, *savedB;  // the DOCKINFO lines written back
    };
    // Live links are written first and kept entries after them, so the second case comes back in
    // the other order. The third has no live link and no bad entry, so its line returns with its
    // tab and spaces. In the fourth the two bad entries are dropped and the rest is written anew.
    // In the last, port 0 appears twice, once live and once kept.
    const Case cases[] = {
        {"  DOCKINFO 0:1,B 1:0,Nobody\n", "", true, "  DOCKINFO 0:1,B 1:0,Nobody\n", "  DOCKINFO 1:0,A\n"},
        {"  DOCKINFO 1:0,Nobody 0:1,B\n", "", true, "  DOCKINFO 0:1,B 1:0,Nobody\n", "  DOCKINFO 1:0,A\n"},
        {"\tDOCKINFO  1:0,Nobody   0:1,Ghost \n", "", false, "\tDOCKINFO  1:0,Nobody   0:1,Ghost \n", ""},
        {"  DOCKINFO 0:1,Nobody 7:0,B 0-1,B\n", "", false, "  DOCKINFO 0:1,Nobody\n", ""},
        // B's own line docks A's port 0, which A's line gave to a missing vessel: both stay.
        {"  DOCKINFO 0:0,Nobody\n", "  DOCKINFO 1:0,A\n", true, "  DOCKINFO 0:1,B 0:0,Nobody\n", "  DOCKINFO 1:0,A\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.linesA) + "|" + c.linesB);
        startHost();
        registerShips();
        loadScenario(scenario(c.linesA, c.linesB));
        EXPECT_EQ(mateOf("A", 0), c.aDockedToB ? host().vesselByName("B") : nullptr);
        EXPECT_EQ(mateOf("A", 1), nullptr);
        const std::string saved = host().scenarioText();
        EXPECT_EQ(dockLines(saved, "A"), c.savedA) << saved;
        EXPECT_EQ(dockLines(saved, "B"), c.savedB) << saved;
        // The saved text goes through a fresh host once more, which would reveal a kept entry that
        // is lost or doubled on each save.
        startHost();
        registerShips();
        loadScenario(saved);
        EXPECT_EQ(host().scenarioText(), saved);
        EXPECT_TRUE(host().misuse().empty());
    }
}

// Undocked, the live link goes and the kept entry stays; once the missing vessel comes and docks where the entry
// says, the entry is that live link, written once.
TEST_F(ScenarioDockTest, KeptEntriesFollowTheLiveLinks) {
    loadScenario(scenario("  DOCKINFO 0:1,B 1:0,Nobody\n", ""));
    ASSERT_TRUE(host().vesselInterface(host().vesselByName("A"))->Undock(0));
    std::string saved = host().scenarioText();
    EXPECT_EQ(dockLines(saved, "A"), "  DOCKINFO 1:0,Nobody\n") << saved;
    EXPECT_EQ(dockLines(saved, "B"), "") << saved;

    OBJHANDLE nobody = host().createVessel("Nobody", "TwoPortShip");
    // This link matches the kept entry "1:0,Nobody" exactly. The live link and the kept entry
    // would both produce that text, and it must still appear only once.
    ASSERT_TRUE(host().dock(host().vesselByName("A"), 1, nobody, 0));
    saved = host().scenarioText();
    EXPECT_EQ(dockLines(saved, "A"), "  DOCKINFO 1:0,Nobody\n") << saved;
    EXPECT_EQ(dockLines(saved, "Nobody"), "  DOCKINFO 0:1,A\n") << saved;
    EXPECT_TRUE(host().misuse().empty());
}

// The files are written out of order and with mixed case, so "A.CFG" before "b.cfg" shows both the
// sorting and the matching that ignores case, while the .txt file is left out.
TEST_F(HostLinksTest, FileSearchIsSortedAndIgnoresCase) {
    writeFile("Config\\UMMUIdConfig\\b.cfg", "");
    writeFile("Config\\UMMUIdConfig\\A.CFG", "");
    writeFile("Config\\UMMUIdConfig\\c.txt", "");
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA("Config\\UMMUIdConfig\\*.cfg", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // FindFirstFileA already delivers the first match, so the list starts with it and the loop
    // adds the others. A search without matches gives INVALID_HANDLE_VALUE, not null.
    std::vector<std::string> names{data.cFileName};
    while (FindNextFileA(h, &data)) names.push_back(data.cFileName);
    EXPECT_TRUE(FindClose(h));
    EXPECT_EQ(names, (std::vector<std::string>{"A.CFG", "b.cfg"}));
    EXPECT_EQ(FindFirstFileA("Config\\Nothing\\*.cfg", &data), INVALID_HANDLE_VALUE);
}

// Seeding again with the same number restarts the sequence, so runs can be repeated exactly. The
// values lie from 0 up to but not including 1.
TEST_F(HostLinksTest, RandomNumbersRepeatForASeed) {
    host().seedRandom(7);
    double first = oapiRand();
    host().seedRandom(7);
    EXPECT_EQ(oapiRand(), first);
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
}

}  // namespace

namespace {

// Counts how often the host calls it before a step, which shows that the object made by the
// registered factory is the one being flown.
class CountingVessel : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkPreStep(double, double, double) override { ++steps; }
    int steps = 0;
};

TEST_F(HostSimTest, RegisteredClassGetsTheHostsOwnObject) {
    host().registerVesselClass("Counter", [](OBJHANDLE h, int fm) { return std::make_unique<CountingVessel>(h, fm); });
    OBJHANDLE h = host().createVessel("C", "Counter");
    host().step(0.1);
    host().step(0.1);
    // The cast is valid only because the factory above made this very type for the class. The null
    // module below confirms that the object came from the factory and not from a loaded module.
    auto *v = static_cast<CountingVessel *>(host().vesselInterface(h));
    EXPECT_EQ(v->steps, 2);
    EXPECT_EQ(host().vessel(h)->module, nullptr);
}

}  // namespace

namespace {

// A deleted mesh leaves an empty slot instead of closing the gap, so a vessel that remembers index
// 2 still finds the same mesh there. AddMesh fills the lowest gap here and returns 1, not 3.
TEST_F(HostSimTest, DeletingAMeshLeavesTheOtherIndicesAlone) {
    OBJHANDLE h = host().createVessel("M", "Plain");
    VESSEL *v = host().vesselInterface(h);
    MESHHANDLE a = oapiLoadMeshGlobal("a"), b = oapiLoadMeshGlobal("b"), c = oapiLoadMeshGlobal("c");
    v->InsertMesh(a, 0);
    v->InsertMesh(b, 1);
    v->InsertMesh(c, 2);
    EXPECT_TRUE(v->DelMesh(1));
    const auto &meshes = host().vessel(h)->meshes;
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_FALSE(meshes[1].has_value());
    EXPECT_EQ(meshes[2]->mesh, c);
    EXPECT_EQ(v->AddMesh(b), 1u) << "a free slot is used again";
}

TEST_F(HostSimTest, LightIntensityIsReadThroughItsReferenceAtQueryTime) {
    OBJHANDLE h = host().createVessel("L", "Plain");
    VESSEL *v = host().vesselInterface(h);
    LightEmitter *glow = v->AddPointLight(_V(0, 0, -4.5), 6, 0.001, 0, 0.002, {0.9f, 0.8f, 1, 0}, {1.9f, 0.8f, 1, 0},
                                          {0, 0, 0, 0});
    double level = 0.25;
    // The light keeps the address, not the value, so the change to 0.75 is seen without another
    // call. The variable must therefore live as long as the binding. SetIntensity ends it: the
    // light reads 0.1 although the variable still holds 0.75.
    glow->SetIntensityRef(&level);
    EXPECT_DOUBLE_EQ(host().vessel(h)->lights[0]->GetIntensity(), 0.25);
    level = 0.75;
    EXPECT_DOUBLE_EQ(host().vessel(h)->lights[0]->GetIntensity(), 0.75);
    glow->SetIntensity(0.1);
    EXPECT_DOUBLE_EQ(host().vessel(h)->lights[0]->GetIntensity(), 0.1) << "a fixed intensity ends the binding";
}

}  // namespace
