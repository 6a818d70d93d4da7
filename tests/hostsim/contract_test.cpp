// What the real host does and the stand-in must do alike: the creation sequence and vessel list, the order of
// a scenario load, the attitude angles, the default vessel lines, kill rotation, what it refuses, and the
// declarations of its headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host_fixture.h"

namespace {

using kestrin_test::HostTest;

// The header declarations modules compile against, as the real headers declare them.
static_assert(std::is_same_v<decltype(&VESSEL2::clbkDrawHUD), void (VESSEL2::*)(int, const HUDPAINTSPEC *, HDC)>);
static_assert(std::is_same_v<decltype(&VESSEL::GetPeDist), OBJHANDLE (VESSEL::*)(double &) const>);
static_assert(std::is_same_v<decltype(&oapiColourFill), void (*)(SURFHANDLE, DWORD, int, int, int, int)>);
static_assert(std::is_same_v<decltype(&oapiSendMFDKey), int (*)(int, DWORD)>);
// The type of a call on a const vessel is tested here, not the member's address: it holds if a
// const member accepts these six arguments and returns void.
static_assert(std::is_same_v<decltype(std::declval<const VESSEL &>().CreateAirfoil(
                                 LIFT_VERTICAL, VECTOR3{}, nullptr, 0.0, 0.0, 0.0)),
                             void>);
// The cast picks the const overload that takes a bool. It does not compile if the class has no
// such member, so the cast itself carries the check.
static_assert(std::is_same_v<decltype(static_cast<void (VESSEL::*)(bool) const>(&VESSEL::ClearMeshes)),
                             void (VESSEL::*)(bool) const>);
static_assert(std::is_same_v<decltype(&VESSEL::GetPropellantCount), DWORD (VESSEL::*)() const>);
static_assert(std::is_same_v<decltype(&VESSEL::CreateControlSurface),
                             void (VESSEL::*)(AIRCTRL_TYPE, double, double, const VECTOR3 &, int, UINT) const>);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"  // the const handles the real headers return
// A const on a returned handle does nothing for the caller but is part of the function's type, so
// comparing the pointer types tells the two declarations apart.
static_assert(std::is_same_v<decltype(&VESSEL::GetHandle), const OBJHANDLE (VESSEL::*)() const>);
static_assert(std::is_same_v<decltype(&VESSEL::GetSurfaceRef), const OBJHANDLE (VESSEL::*)() const>);
static_assert(std::is_same_v<decltype(&oapiLoadMeshGlobal), const MESHHANDLE (*)(const char *)>);
#pragma GCC diagnostic pop
static_assert(std::is_same_v<decltype(&oapiOpenInputBox),
                             void (*)(char *, bool (*)(void *, char *, void *), char *, int, void *)>);
static_assert(std::is_same_v<decltype(&VESSEL::GetThrusterCount), DWORD (VESSEL::*)() const>);
static_assert(std::is_same_v<decltype(&VESSEL::GetGroupThrusterCount), DWORD (VESSEL::*)(THGROUP_TYPE) const>);
static_assert(std::is_same_v<decltype(&VESSEL::GetExhaustCount), DWORD (VESSEL::*)() const>);
static_assert(
    std::is_same_v<decltype(&VESSEL::GetPropellantHandleByIndex), PROPELLANT_HANDLE (VESSEL::*)(DWORD) const>);
static_assert(std::is_same_v<decltype(&VESSEL::GetThrusterHandleByIndex), THRUSTER_HANDLE (VESSEL::*)(DWORD) const>);
// The decltype of a call keeps a reference if there is one: position and direction must come back
// by value, the three colours by const reference, and all five from a const emitter.
static_assert(std::is_same_v<decltype(std::declval<const LightEmitter &>().GetPosition()), VECTOR3>);
static_assert(std::is_same_v<decltype(std::declval<const LightEmitter &>().GetDirection()), VECTOR3>);
static_assert(std::is_same_v<decltype(std::declval<const LightEmitter &>().GetDiffuseColour()), const COLOUR4 &>);
static_assert(std::is_same_v<decltype(std::declval<const LightEmitter &>().GetSpecularColour()), const COLOUR4 &>);
static_assert(std::is_same_v<decltype(std::declval<const LightEmitter &>().GetAmbientColour()), const COLOUR4 &>);

TEST(HostHeaders, SurfaceGravityAndTheGravitationalConstant) {
    EXPECT_EQ(G, 9.81);
    EXPECT_EQ(GGRAV, 6.67259e-11);
}

// Every callback a test vessel gets, with whether the host lists the vessel and finds its interface then,
// in one log for all vessels of a test.
std::vector<std::string> calls;

// Logs its callbacks in the shared list, each with the host's view of the vessel at that moment,
// and leaves the scenario lines and the state to the default handlers.
class Witness : public hostsim::HostVessel {
public:
    // The factory has not yet returned the object while this runs, so the host cannot know its
    // interface; the expected logs say "without interface" for this call alone.
    Witness(OBJHANDLE h, int fm) : HostVessel(h, fm) { note("constructor"); }
    void clbkSetClassCaps(FILEHANDLE) override {
        note("caps");
        // Dock 0 has to exist before links are made: DOCKINFO 0:0 and DockingStatus(0) refer to it
        // by index.
        CreateDock(_V(0, 0, 2), _V(0, 0, 1), _V(0, 1, 0));
    }
    void clbkLoadStateEx(FILEHANDLE scn, void *status) override {
        note("load");
        char *line = nullptr;
        while (oapiReadScenario_nextline(scn, line)) ParseScenarioLineEx(line, status);
    }
    void clbkSetStateEx(const void *status) override {
        note("set");
        DefSetStateEx(status);
    }
    void clbkPostCreation() override {
        note("post");
        // Every vessel of the file and every docking link exists by now.
        char other[] = "B";
        calls.push_back(std::string(GetName()) + " sees B " + (oapiGetVesselByName(other) != nullptr ? "yes" : "no") +
                        ", docked " + std::to_string(DockingStatus(0)));
    }

private:
    // Appends an entry such as "caps unlisted". The interface counts as found only if it is this
    // very object; another vessel's would be logged as "without interface" too.
    void note(const char *what) const {
        OBJHANDLE self = GetHandle();
        calls.push_back(std::string(what) + (oapiIsVessel(self) ? " listed" : " unlisted") +
                        (oapiGetVesselInterface(self) == this ? "" : " without interface"));
    }
};

class HostContract : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The log is a global shared by the tests, so the entries of an earlier one would
        // otherwise stand in front of the expected list.
        calls.clear();
        host().registerVesselClass("Witness", [](OBJHANDLE h, int fm) { return std::make_unique<Witness>(h, fm); });
    }
    // The vessel lines of one vessel as saved, without their indent.
    std::vector<std::string> savedLines(const std::string &name) {
        std::vector<std::string> lines;
        const std::string text = host().scenarioText();
        // The newline before and the colon after make this match a whole name at the start of a
        // line: "A" is not found in "BA:Plain".
        size_t at = text.find("\n" + name + ":");
        if (at == std::string::npos) return lines;
        // Skips the name and class line. The search starts one past the newline matched above, or
        // it would find that same newline again.
        at = text.find('\n', at + 1) + 1;
        for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = text.substr(at, end - at);
            if (line == "END") break;
            // Needs a character other than a space in the line: for a blank one find_first_not_of
            // gives npos and substr throws.
            lines.push_back(line.substr(line.find_first_not_of(' ')));
        }
        return lines;
    }
    static std::string ship(const std::string &name, const std::string &className, const std::string &lines) {
        // About a circular orbit: 7730 m/s at 6671 km from the Earth's centre. The extra lines go
        // in unchanged, so the last must end in a newline or END would run into it.
        return name + ":" + className + "\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\n" + lines +
               "END\n";
    }
    static std::string scenario(const std::string &ships) { return "BEGIN_SHIPS\n" + ships + "END_SHIPS\n"; }
};

TEST_F(HostContract, AVesselIsListedOnlyOnceItsCapsAndStateAreSet) {
    host().createVessel("R", "Witness");
    // A vessel created directly gets its state through clbkSetStateEx and not through
    // clbkLoadStateEx. It becomes listed between that call and clbkPostCreation; its interface is
    // found as early as the caps.
    const std::vector<std::string> expected = {"constructor unlisted without interface", "caps unlisted",
                                               "set unlisted", "post listed", "R sees B no, docked 0"};
    EXPECT_EQ(calls, expected);
}

TEST_F(HostContract, ScenarioLoadMakesEveryVesselThenTheLinksThenEachPostCreationInFileOrder) {
    // The link is named in A's block alone, before B has been read, so the host can join the docks
    // only after making both vessels. B still reports docked 1 without a line of its own.
    loadScenario(scenario(ship("A", "Witness", "  DOCKINFO 0:0,B\n") + ship("B", "Witness", "")));
    const std::vector<std::string> expected = {
        "constructor unlisted without interface", "caps unlisted", "load unlisted",
        "constructor unlisted without interface", "caps unlisted", "load unlisted",
        "post listed", "A sees B yes, docked 1",
        "post listed", "B sees B yes, docked 1"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(host().focus(), host().vesselByName("A")) << "no focus line: the first vessel";
}

// Two axes are enough to check a whole attitude: the third column of a rotation follows from the
// other two.
struct AttitudeCase {
    const char *arot;
    VECTOR3 nose;  // the vessel's +z in the global frame
    VECTOR3 right;  // its +x
};

// "AROT" a b c gives R with rows (cb cc, cb sc, -sb), (sa sb cc - ca sc, sa sb sc + ca cc, sa cb),
// (ca sb cc + sa sc, ca sb sc - sa cc, ca cb); for a turn about one axis that is the transpose of the turn.
TEST_F(HostContract, AttitudeAnglesAreReadAndWrittenAsTheHostDoes) {
    // The nose is the third column of the matrix above and the right side its first. For "0 90 0",
    // sb = 1 and cb = 0 give the rows (0, 0, -1), (0, 1, 0), (1, 0, 0), hence nose (-1, 0, 0) and
    // right (0, 0, 1).
    const AttitudeCase cases[] = {
        {"90 0 0", {{0, 1, 0}}, {{1, 0, 0}}},
        {"-90 0 0", {{0, -1, 0}}, {{1, 0, 0}}},
        {"0 90 0", {{-1, 0, 0}}, {{0, 0, 1}}},
        {"0 0 90", {{0, 0, 1}}, {{0, -1, 0}}},
    };
    std::string ships;
    for (size_t i = 0; i < std::size(cases); ++i)
        ships += ship("V" + std::to_string(i), "Plain", std::string("  AROT ") + cases[i].arot + "\n");
    // Three different angles show up a swapped order or sign that turns about one axis can hide.
    // At b = 90 the matrix depends on a - c alone, so "30 90 0" and "40 90 10" are the same
    // attitude; the host has to write the form with c = 0.
    ships += ship("Mixed", "Plain", "  AROT 10 20 30\n") + ship("Upright", "Plain", "  AROT 30 90 0\n");
    loadScenario(scenario(ships));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const hostsim::Vessel *v = host().vessel("V" + std::to_string(i));
        ASSERT_NE(v, nullptr);
        const VECTOR3 nose = mul(v->rot, _V(0, 0, 1)), right = mul(v->rot, _V(1, 0, 0));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(nose.data[k], cases[i].nose.data[k], 1e-12) << cases[i].arot << " nose [" << k << "]";
            EXPECT_NEAR(right.data[k], cases[i].right.data[k], 1e-12) << cases[i].arot << " right [" << k << "]";
        }
    }
    const double s10 = std::sin(10 * RAD), c10 = std::cos(10 * RAD), s20 = std::sin(20 * RAD),
                 c20 = std::cos(20 * RAD), s30 = std::sin(30 * RAD), c30 = std::cos(30 * RAD);
    const hostsim::Vessel *mixed = host().vessel("Mixed");
    // The formula above row by row, in the order of rot.data, so element 2 is -sb and element 8 is
    // ca cb.
    const double expected[9] = {c20 * c30, c20 * s30, -s20,
                                s10 * s20 * c30 - c10 * s30, s10 * s20 * s30 + c10 * c30, s10 * c20,
                                c10 * s20 * c30 + s10 * s30, c10 * s20 * s30 - s10 * c30, c10 * c20};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(mixed->rot.data[k], expected[k], 1e-12) << "element " << k;

    // The way back from matrix to angles: the lines must return as they were given, with three
    // decimals, and a turn of -90 stays -90 and does not become 270.
    const std::pair<const char *, const char *> written[] = {
        {"V0", "AROT 90.000 0.000 0.000"}, {"V1", "AROT -90.000 0.000 0.000"}, {"V2", "AROT 0.000 90.000 0.000"},
        {"V3", "AROT 0.000 0.000 90.000"}, {"Mixed", "AROT 10.000 20.000 30.000"},
        {"Upright", "AROT 30.000 90.000 0.000"},
    };
    for (const auto &[name, line] : written) {
        const std::vector<std::string> lines = savedLines(name);
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << name << " saved without " << line;
    }
}

// Keeps its tank handles so that a test can attach an engine to a chosen tank after loading.
class Tanks : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkSetClassCaps(FILEHANDLE) override {
        // The order of creation gives the index used in PRPLEVEL: "1:0.25" puts 25 kg in the
        // second tank of 100 kg. A tank the scenario does not name is loaded empty.
        for (int i = 0; i < 3; ++i) tanks[i] = CreatePropellantResource(100);
    }
    PROPELLANT_HANDLE tanks[3] = {};
};

struct DefaultLinesCase {
    const char *name;
    const char *given;
    std::vector<std::string> saved;
};

TEST_F(HostContract, DefaultLinesAreWrittenInTheHostsFormat) {
    host().registerVesselClass("Tanks", [](OBJHANDLE h, int fm) { return std::make_unique<Tanks>(h, fm); });
    // Values at their default are left out: RCSMODE 1, tanks at 0 and rates below the limit, as
    // 0.005 degrees per second is 8.7e-5 rad/s. Small negatives lose their sign when rounded to
    // zero: -0.0004 is saved as 0.000. In the last case ALT 5 and AROT 1 2 3 are replaced by
    // values worked out from the touchdown points and the heading.
    const DefaultLinesCase cases[] = {
        {"still, at the default mode, tanks empty",
         "  RPOS 6671000.12345 -1.5 0.0004\n  RVEL 0.00001 7730.123456 -2\n  AROT -0.0004 0.0001 -45\n"
         "  VROT 0 0 0\n  RCSMODE 1\n",
         {"STATUS Orbiting Earth", "RPOS 6671000.123 -1.500 0.000", "RVEL 0.0000 7730.1235 -2.0000",
          "AROT 0.000 0.000 -45.000", "NAVFREQ 0 0"}},
        {"turning, linear mode, one tank partly full",
         "  RPOS 6671000 0 0\n  RVEL 0 7730 0\n  AROT 0 0 0\n  VROT 0.5 -0.00004 0\n  RCSMODE 2\n"
         "  PRPLEVEL 0:0 1:0.25\n",
         {"STATUS Orbiting Earth", "RPOS 6671000.000 0.000 0.000", "RVEL 0.0000 7730.0000 0.0000",
          "AROT 0.000 0.000 0.000", "VROT 0.5000 0.0000 0.0000", "RCSMODE 2", "PRPLEVEL 1:0.250000",
          "NAVFREQ 0 0"}},
        {"turning slower than 1e-4 rad/s: no rates", "  RPOS 6671000 0 0\n  RVEL 0 7730 0\n  VROT 0.005 0 0\n",
         {"STATUS Orbiting Earth", "RPOS 6671000.000 0.000 0.000", "RVEL 0.0000 7730.0000 0.0000",
          "AROT 0.000 0.000 0.000", "NAVFREQ 0 0"}},
        {"receivers' channels kept as they stood", "  RPOS 6671000 0 0\n  RVEL 0 7730 0\n  NAVFREQ 402  94 0 0\n",
         {"STATUS Orbiting Earth", "RPOS 6671000.000 0.000 0.000", "RVEL 0.0000 7730.0000 0.0000",
          "AROT 0.000 0.000 0.000", "NAVFREQ 402  94 0 0"}},
        // Landed: its height above the ground (on the default touchdown points) and its attitude against the
        // horizon (east, up, north).
        {"landed, nose north", "  STATUS Landed Earth\n  POS 10 20\n  HEADING 0\n",
         {"STATUS Landed Earth", "POS 10.0000000 20.0000000", "HEADING 0.00", "ALT 2.000", "AROT 0.000 0.000 0.000",
          "NAVFREQ 0 0"}},
        {"landed, nose east", "  STATUS Landed Earth\n  POS 10 20\n  HEADING 90\n  ALT 5\n  AROT 1 2 3\n",
         {"STATUS Landed Earth", "POS 10.0000000 20.0000000", "HEADING 90.00", "ALT 2.000", "AROT 0.000 -90.000 0.000",
          "NAVFREQ 0 0"}},
    };
    for (const DefaultLinesCase &c : cases) {
        // Each case gets a host of its own, on which the class must be registered again before the
        // scenario names it.
        startHost();
        host().registerVesselClass("Tanks", [](OBJHANDLE h, int fm) { return std::make_unique<Tanks>(h, fm); });
        // The orbiting cases give no STATUS line, yet "STATUS Orbiting Earth" is expected back, as
        // it is the default; the landed ones bring their own.
        std::string given = c.given;
        // Landed vessels in place of the orbiting lines.
        loadScenario(given.find("Landed") != std::string::npos
                         ? "BEGIN_SHIPS\nT:Tanks\n" + given + "END\nEND_SHIPS\n"
                         : scenario(std::string("T:Tanks\n") + c.given + "END\n"));
        // Compares the whole list, so a line too many, one missing or two in the wrong order fails
        // as well as a wrong number.
        EXPECT_EQ(savedLines("T"), c.saved) << c.name;
    }
}

// As the real host: an engine whose tank runs dry is throttled back to 0, so no level of it is saved.
TEST_F(HostContract, AnEngineWhoseTankRunsDryIsSavedWithoutALevel) {
    // With half of tank 0, 50 kg, the engine runs on and its level is saved. With tank 1 alone
    // filled, tank 0 is empty from the start. A level of 0.000001 is 0.1 g, less than the 10 g one
    // frame burns, so the tank runs dry in the first frame.
    const struct {
        const char *tankLevel;
        const char *savedLevel;  // empty: no THLEVEL line
    } cases[] = {{"PRPLEVEL 0:0.5", "THLEVEL 0:1.000000"}, {"PRPLEVEL 1:0.5", ""}, {"PRPLEVEL 0:0.000001", ""}};
    for (const auto &c : cases) {
        startHost();
        host().registerVesselClass("Tanks", [](OBJHANDLE h, int fm) { return std::make_unique<Tanks>(h, fm); });
        loadScenario(scenario(std::string("T:Tanks\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\n  ") + c.tankLevel +
                              "\nEND\n"));
        const OBJHANDLE h = host().vesselByName("T");
        // An engine of 1 kN on the first tank, burning 0.01 kg a frame of 0.1 s.
        Tanks &t = vesselObject<Tanks>(h);
        // The class makes no engine in its caps, so this one is added after loading. At an exhaust
        // speed of 1e4 m/s, 1000 N takes 0.1 kg/s, which is 0.01 kg in 0.1 s.
        t.CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 1000, t.tanks[0], 1e4);
        t.SetThrusterLevel(t.GetThrusterHandleByIndex(0), 1);
        host().runUntil(0.2, 0.1);
        std::string level;
        // The test compares the start of the line; level stays empty if none begins with THLEVEL,
        // which is what the dry cases expect.
        for (const std::string &line : savedLines("T"))
            if (line.rfind("THLEVEL", 0) == 0) level = line;
        EXPECT_EQ(level, c.savedLevel) << c.tankLevel;
    }
}

// As the real host: the focus goes from a deleted vessel to the nearest vessel that takes it.
TEST_F(HostContract, FocusGoesToTheNearestVesselThatTakesItWhenTheFocusVesselIsDeleted) {
    writeFile("Config\\Vessels\\Debris.cfg", "Size = 1\nMass = 10\nEnableFocus = FALSE\n");
    writeFile("Config\\Vessels\\Chute.cfg", "Size = 1\nMass = 10\n");
    hostsim::Placement at;
    at.pos = _V(6671000, 0, 0);
    at.vel = _V(0, 7730, 0);
    // The three differ from the focus vessel in z alone, so their distances from it are 5000, 40
    // and 10 m.
    hostsim::Placement far = at, near = at, nearer = at;
    far.pos.z = 5000;
    near.pos.z = 40;
    nearer.pos.z = 10;
    // Made first, so a host that took the first vessel in its list would pick Far. Debris is the
    // nearest at 10 m but its class file turns focus off, which leaves Chute at 40 m.
    host().createVessel("Far", "Plain", far);
    const OBJHANDLE f = host().createVessel("F", "Plain", at);
    host().createVessel("Debris", "Debris", nearer);
    host().createVessel("Chute", "Chute", near);
    host().setFocus(f);
    oapiDeleteVessel(f);
    // No step is run after the deletion: the focus has to have moved by the time oapiDeleteVessel
    // returns.
    ASSERT_NE(host().focus(), nullptr);
    EXPECT_STREQ(host().vesselInterface(host().focus())->GetName(), "Chute");
}

TEST_F(HostContract, KillRotationEndsOnceTheVesselHasStoppedTurning) {
    OBJHANDLE h = host().createVessel("K", "Plain");
    host().setNavmode(h, NAVMODE_KILLROT, true);
    // A second mode that must survive, to show that the host removes one mode and does not clear
    // the set.
    host().setNavmode(h, NAVMODE_HOLDALT, true);
    host().setAngularVel(h, _V(0, 2e-5, 0));
    host().step(0.1);
    EXPECT_EQ(host().vessel(h)->navmodes.count(NAVMODE_KILLROT), 1u) << "still turning";
    // The two rates, 2e-5 and 0.9e-5 rad/s, lie on either side of the rate below which the vessel
    // counts as stopped. They are set by hand, so the result does not depend on how fast the mode
    // slows the turn.
    host().setAngularVel(h, _V(0, 0.9e-5, 0));
    host().step(0.1);
    EXPECT_EQ(host().vessel(h)->navmodes, std::set<int>{NAVMODE_HOLDALT}) << "only kill rotation ends";
}

TEST_F(HostContract, DisplaysOpenOnlyInTheFocusVesselsCockpit) {
    // The misuse reported below is expected, so it must not fail the test by itself.
    failOnMisuse = false;
    oapiOpenMFD(0, MFD_LEFT);
    EXPECT_EQ(host().misuse(), std::vector<std::string>{"oapiOpenMFD without a focus vessel"});
    EXPECT_EQ(host().mfdMode(MFD_LEFT), -1);
    // No setFocus is needed: creating a vessel while none has the focus is enough for the display
    // to open.
    host().createVessel("F", "Plain");
    oapiOpenMFD(0, MFD_LEFT);
    EXPECT_EQ(host().mfdMode(MFD_LEFT), 0);
    EXPECT_EQ(host().misuse().size(), 1u);
}

TEST_F(HostContract, CreatedVesselsNeedAModuleOrAClassFile) {
    failOnMisuse = false;
    VESSELSTATUS2 vs{};
    // The status is passed as an untyped pointer, so the version field tells the host which layout
    // it has.
    vs.version = 2;
    vs.rpos = _V(6671000, 0, 0);
    vs.rvel = _V(0, 7730, 0);
    EXPECT_EQ(oapiCreateVesselEx("Debris", "NoSuchClass", &vs), nullptr);
    EXPECT_EQ(host().misuse(),
              std::vector<std::string>{"oapiCreateVesselEx: class NoSuchClass has neither a module nor a class file"});
    // The refusal must leave nothing behind: no handle is returned and no vessel of that name
    // stays in the list.
    EXPECT_EQ(host().vesselByName("Debris"), nullptr);

    // The same call succeeds as soon as the file is there, so the host has to look for it at each
    // creation and not remember the earlier failure.
    writeFile("Config\\Vessels\\NoSuchClass.cfg", "ClassName = NoSuchClass\n");
    OBJHANDLE made = oapiCreateVesselEx("Debris", "NoSuchClass", &vs);
    ASSERT_NE(made, nullptr) << "a class file makes a plain vessel";
    EXPECT_EQ(host().vessel(made)->module, nullptr);
    EXPECT_NE(oapiCreateVesselEx("Shadow", "Witness", &vs), nullptr) << "a class of the host's own";
    // Still the one report from the first attempt: neither the class file nor the registered class
    // added another.
    EXPECT_EQ(host().misuse().size(), 1u);

    // Read from a scenario, a class unknown here is no creation by a module: a plain vessel keeping its lines.
    loadScenario(scenario(ship("Old", "UnknownHere", "  SOMETHING 1 2\n")));
    EXPECT_NE(host().vesselByName("Old"), nullptr);
    EXPECT_EQ(host().misuse().size(), 1u);
}

}  // namespace
