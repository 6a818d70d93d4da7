// Host calls about orbits, relative motion, docking through the vessel interface, the extended airfoil and
// wave drag, each against a worked case.
#include <gtest/gtest.h>

#include <cmath>

#include "host_fixture.h"
#include "world/earth.h"
#include "world/flight.h"

namespace {

using kestrin_test::HostTest;

// The test states are built from the host's own value because lengths are checked to 1e-3 m: a
// relative error of 5e-9 here would move a 7000 km axis by about 0.035 m.
const double MU = 398600439968871.2;  // the host's G times the Earth's mass

class OrbitDockTest : public HostTest {
protected:
    // Position and velocity are in the host's global axes, in metres and metres per second from
    // the Earth's centre; the rest of the placement keeps its defaults.
    VESSEL *vesselAt(const char *name, const VECTOR3 &pos, const VECTOR3 &vel) {
        hostsim::Placement place;
        place.pos = pos;
        place.vel = vel;
        return host().vesselInterface(host().createVessel(name, "Plain", place));
    }
};

// a = 7000 km, e = 0.1, i = 30, node 40, argument of periapsis 60 degrees, 90 degrees past periapsis:
// the state built in the usual right-handed frame, then written in the host's (x, z, y).
TEST_F(OrbitDockTest, ElementsOfAKnownOrbit) {
    const double i = 30 * RAD, node = 40 * RAD, argPe = 60 * RAD;
    // P is the unit vector from the Earth's centre to periapsis and Q the one 90 degrees ahead in
    // the orbit plane; every state on the orbit is a mix of the two.
    const VECTOR3 P = _V(std::cos(node) * std::cos(argPe) - std::sin(node) * std::sin(argPe) * std::cos(i),
                         std::sin(node) * std::cos(argPe) + std::cos(node) * std::sin(argPe) * std::cos(i),
                         std::sin(argPe) * std::sin(i));
    const VECTOR3 Q = _V(-std::cos(node) * std::sin(argPe) - std::sin(node) * std::cos(argPe) * std::cos(i),
                         -std::sin(node) * std::sin(argPe) + std::cos(node) * std::cos(argPe) * std::cos(i),
                         std::cos(argPe) * std::sin(i));
    // With p = a(1 - e²) = 6930 km, the radius 90 degrees past periapsis is p itself, along Q. The
    // velocity there is sqrt(MU / p) = 7584.07 m/s times (-P + e Q).
    const VECTOR3 r = Q * 6930000.0, v = (P * -1.0 + Q * 0.1) * 7584.0688950990625;
    VESSEL *vessel = vesselAt("V", _V(r.x, r.z, r.y), _V(v.x, v.z, v.y));
    char earthName[] = "Earth";
    const OBJHANDLE earth = oapiGetGbodyByName(earthName);
    ELEMENTS el;
    ORBITPARAM prm;
    ASSERT_TRUE(vessel->GetElements(earth, el, &prm, 0, FRAME_ECL));
    // Expected values follow from a, e and the angles: omegab = 40 + 60 degrees, TrL = omegab +
    // 90, EcA = acos(0.1), MnA = EcA - 0.1 sin(EcA), Lec = a e. PeT is the part of T left after
    // MnA, T(1 - MnA / 2 pi) = 4556.6 s, and ApT is T / 2 less the 1271.9 s since periapsis.
    const struct {
        const char *name;
        double value, expected, tolerance;
    } cases[] = {
        {"a", el.a, 7e6, 1e-3},           {"e", el.e, 0.1, 1e-12},
        {"i", el.i, i, 1e-12},            {"theta", el.theta, node, 1e-12},
        {"omegab", el.omegab, 100 * RAD, 1e-12}, {"L", el.L, 100 * RAD + 1.3711301619226748, 1e-12},
        {"SMi", prm.SMi, 7e6 * std::sqrt(0.99), 1e-3}, {"PeD", prm.PeD, 6.3e6, 1e-3},
        {"ApD", prm.ApD, 7.7e6, 1e-3},    {"MnA", prm.MnA, 1.3711301619226748, 1e-12},
        {"TrA", prm.TrA, PI05, 1e-12},    {"EcA", prm.EcA, 1.4706289056333368, 1e-12},
        {"TrL", prm.TrL, 190 * RAD, 1e-12}, {"Lec", prm.Lec, 7e5, 1e-4},
        {"T", prm.T, 5828.516651073814, 1e-6}, {"PeT", prm.PeT, 4556.6052575925405, 1e-6},
        {"ApT", prm.ApT, 1642.3469320556344, 1e-6},
    };
    for (const auto &c : cases) EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.name;

    // The mean longitude 1000 s earlier on the same orbit; the older form gives the same elements now.
    ELEMENTS before;
    ASSERT_TRUE(vessel->GetElements(earth, before, nullptr, host().mjd() - 1000 / 86400.0, FRAME_ECL));
    // In 1000 s the mean longitude moves 1.078 rad, from 2.038 to 3.116, so neither value wraps.
    // The tolerance is wider than above because a day number around 50000 resolves only to some
    // 6e-7 s.
    EXPECT_NEAR(before.L, el.L - 1000 * PI2 / 5828.516651073814, 1e-9);
    ELEMENTS old;
    double mjdRef = 0;
    // This form takes no body: it picks the reference itself and returns it, with the date of the
    // elements in mjdRef.
    EXPECT_EQ(vessel->GetElements(old, mjdRef), earth);
    EXPECT_EQ(old.omegab, el.omegab);
    EXPECT_EQ(mjdRef, host().mjd());
}

// A circular orbit in the ecliptic, prograde: inclination 0 there, the obliquity over the equator.
TEST_F(OrbitDockTest, FrameOfTheElements) {
    VESSEL *vessel = vesselAt("V", _V(6771000, 0, 0), _V(0, 0, std::sqrt(MU / 6771000)));
    char earthName[] = "Earth";
    const OBJHANDLE earth = oapiGetGbodyByName(earthName);
    ELEMENTS ecl, equ;
    ORBITPARAM prm;
    ASSERT_TRUE(vessel->GetElements(earth, ecl, &prm, 0, FRAME_ECL));
    ASSERT_TRUE(vessel->GetElements(earth, equ, nullptr, 0, FRAME_EQU));
    EXPECT_NEAR(ecl.a, 6771000, 1e-3);
    EXPECT_NEAR(ecl.e, 0, 1e-12);
    EXPECT_NEAR(ecl.i, 0, 1e-12);
    // With eccentricity and inclination both zero, node and periapsis have no defined direction;
    // the true longitude still does, so it is the angle checked.
    EXPECT_NEAR(prm.TrL, 0, 1e-12) << "at +x, where angles in the plane start";
    EXPECT_NEAR(equ.i, hostsim::EARTH_OBLIQUITY, 1e-9);
    EXPECT_NEAR(equ.a, 6771000, 1e-3);
    // About an object that is no body the host gives no elements.
    EXPECT_FALSE(vessel->GetElements(vessel->GetHandle(), ecl, &prm, 0, FRAME_ECL));
    // prm still held the period from the first call, so zero shows that a refused call clears it.
    EXPECT_EQ(prm.T, 0.0);
}

TEST_F(OrbitDockTest, ApsidesGravityReferenceAndRelativeVelocity) {
    // Across the radius, v² = MU(1 + e) / r at periapsis and MU(1 - e) / r at apoapsis. For e = 2
    // the axis is r / (1 - e) = -7000 km, so the apoapsis distance a(1 + e) comes out as -21000
    // km: a negative value marks an open orbit.
    const struct {
        const char *what;
        double speed;  // at 7000 km, across the radius
        double pe, ap;
    } cases[] = {
        {"circular", std::sqrt(MU / 7e6), 7e6, 7e6},
        {"at periapsis, e = 0.1", std::sqrt(MU * 1.1 / 7e6), 7e6, 7e6 * 1.1 / 0.9},
        {"at apoapsis, e = 0.2", std::sqrt(MU * 0.8 / 7e6), 7e6 * 0.8 / 1.2, 7e6},
        {"open, e = 2", std::sqrt(MU * 3 / 7e6), 7e6, -7e6 * 3},
    };
    for (const auto &c : cases) {
        // Each case creates a vessel named V, so each gets a fresh host.
        startHost();
        VESSEL *v = vesselAt("V", _V(7e6, 0, 0), _V(0, 0, c.speed));
        double pe = 0, ap = 0;
        char earthName[] = "Earth";
        EXPECT_EQ(v->GetPeDist(pe), oapiGetGbodyByName(earthName)) << c.what;
        EXPECT_EQ(v->GetApDist(ap), oapiGetGbodyByName(earthName)) << c.what;
        EXPECT_NEAR(pe, c.pe, 1e-3) << c.what;
        EXPECT_NEAR(ap, c.ap, 1e-3) << c.what;
        EXPECT_EQ(v->GetGravityRef(), oapiGetGbodyByName(earthName)) << c.what;
    }
    VESSEL *a = vesselAt("A", _V(7e6, 0, 0), _V(1, 7500, 3));
    VESSEL *b = vesselAt("B", _V(7e6, 100, 0), _V(0, 7490, -2));
    VECTOR3 rel;
    a->GetRelativeVel(b->GetHandle(), rel);
    // The result is the asking vessel's velocity minus the other's; swapping them would flip every
    // sign.
    EXPECT_NEAR(length(rel - _V(1, 10, 5)), 0, 1e-9);
    a->GetRelativeVel(a->GetGravityRef(), rel);
    EXPECT_NEAR(length(rel - _V(1, 7500, 3)), 0, 1e-9) << "the Earth rests at the global origin";
}

TEST_F(OrbitDockTest, DockingAndUndockingThroughTheVesselInterface) {
    VESSEL *a = vesselAt("A", _V(7e6, 0, 0), _V(0, 0, 7500));
    VESSEL *b = vesselAt("B", _V(7e6, 0, 50), _V(0, 0, 7501));
    VESSEL *c = vesselAt("C", _V(7e6, 0, -50), _V(0, 0, 7499));
    a->SetDockParams(_V(0, 0, 14.75), _V(0, 0, 1), _V(0, 1, 0));  // no port yet: made
    ASSERT_EQ(a->DockCount(), 1u);
    const DOCKHANDLE pa = a->GetDockHandle(0);
    const DOCKHANDLE pb = b->CreateDock(_V(0, 0, 2), _V(0, 0, 1), _V(0, 1, 0));
    c->CreateDock(_V(0, 0, 1), _V(0, 0, 1), _V(0, 1, 0));
    // Moves the existing port from 14.75 to 20.75 m; the docked positions below only match if the
    // new place is used.
    a->SetDockParams(pa, _V(0, 0, 20.75), _V(0, 0, 1), _V(0, 1, 0));
    // B's centre goes from 50 m ahead of A to 20.75 + 2 = 22.75 m, turned round so the two noses
    // meet.
    ASSERT_EQ(a->Dock(b->GetHandle(), 0, 0, 1), 0);
    EXPECT_EQ(oapiGetDockStatus(pa), b->GetHandle());
    EXPECT_EQ(oapiGetDockStatus(pb), a->GetHandle());
    // Mode 1 moved the target: its port on A's, facing it, at A's speed.
    VECTOR3 portA, portB, noseB;
    a->Local2Rel(_V(0, 0, 20.75), portA);
    b->Local2Rel(_V(0, 0, 2), portB);
    b->GlobalRot(_V(0, 0, 1), noseB);
    EXPECT_NEAR(length(portA - portB), 0, 1e-6);
    EXPECT_NEAR(noseB.z, -1, 1e-12);
    EXPECT_NEAR(host().vessel(b->GetHandle())->vel.z, 7500, 1e-9);
    // Both ports are taken here too, yet the existing link is reported first, as 3 rather than 1
    // or 2.
    EXPECT_EQ(a->Dock(b->GetHandle(), 0, 0, 1), 3) << "already docked to each other";
    EXPECT_EQ(a->Dock(c->GetHandle(), 0, 0, 1), 1) << "A's port taken";
    EXPECT_EQ(c->Dock(b->GetHandle(), 0, 0, 1), 2) << "B's port taken";
    host().runUntil(10, 0.1);
    a->Local2Rel(_V(0, 0, 20.75), portA);
    b->Local2Rel(_V(0, 0, 2), portB);
    EXPECT_NEAR(length(portA - portB), 0, 1e-6) << "flying as one";
    ASSERT_TRUE(a->Undock(ALLDOCKS));
    EXPECT_EQ(oapiGetDockStatus(pa), nullptr);
    EXPECT_EQ(oapiGetDockStatus(pb), nullptr);

    // Mode 2 moves the vessel that asks; mode 0 keeps the pair's momentum.
    host().setEmptyMass(c->GetHandle(), 3000);
    host().setEmptyMass(a->GetHandle(), 1000);
    // Copied before docking, which changes both velocities. With 1000 and 3000 kg the shared
    // velocity is a quarter of A's plus three quarters of C's.
    const VECTOR3 velA = host().vessel(a->GetHandle())->vel, velC = host().vessel(c->GetHandle())->vel;
    ASSERT_EQ(c->Dock(a->GetHandle(), 0, 0, 0), 0);
    EXPECT_NEAR(length(host().vessel(c->GetHandle())->vel - (velA * 0.25 + velC * 0.75)), 0, 1e-9);
    EXPECT_NEAR(length(host().vessel(a->GetHandle())->vel - (velA * 0.25 + velC * 0.75)), 0, 1e-9);
    // C has a single port, so it must be free before B can dock there.
    ASSERT_TRUE(c->Undock(0));
    const VECTOR3 placeC = host().vessel(c->GetHandle())->pos;
    ASSERT_EQ(b->Dock(c->GetHandle(), 0, 0, 2), 0);
    EXPECT_EQ(host().vessel(c->GetHandle())->pos.x, placeC.x) << "the target stays";
    b->Local2Rel(_V(0, 0, 2), portB);
    VECTOR3 portC;
    c->Local2Rel(_V(0, 0, 1), portC);
    EXPECT_NEAR(length(portB - portC), 0, 1e-6);

    failOnMisuse = false;
    // A missing port gives the same 1 as a taken one; only the misuse entry tells them apart.
    EXPECT_EQ(a->Dock(b->GetHandle(), 3, 0, 1), 1);
    EXPECT_EQ(oapiGetDockStatus(nullptr), nullptr);
    EXPECT_EQ(host().misuse(), (std::vector<std::string>{"Dock: no such port, mode or target",
                                                         "oapiGetDockStatus: no such docking port"}));
}

// Holds the arguments of the latest callback; a null vessel means it has not been called.
struct CoeffCall {
    VESSEL *vessel = nullptr;
    void *context = nullptr;
    double aoa = 0, mach = 0;
};

// The coefficients ignore angle, Mach and Reynolds number, so only the air can make the two
// vessels' loads differ.
void plainCoeff(double, double, double, double *cl, double *cm, double *cd) {
    *cl = 0.5;
    *cm = -0.01;
    *cd = 0.1;
}

// The context must point to a live CoeffCall, which each call overwrites. The pointer itself is
// stored so the test can check its identity.
void extendedCoeff(VESSEL *v, double aoa, double M, double Re, void *context, double *cl, double *cm, double *cd) {
    *static_cast<CoeffCall *>(context) = CoeffCall{v, context, aoa, M};
    plainCoeff(aoa, M, Re, cl, cm, cd);
}

// The extended airfoil gets its vessel and context with each call and gives the forces the plain one does.
TEST_F(OrbitDockTest, ExtendedAirfoilCallback) {
    const VECTOR3 pos = _V(hostsim::EARTH_RADIUS + 10000, 0, 0);
    // Adding the turning air's own velocity leaves an airspeed of 300 m/s, about Mach 1 at this
    // height.
    const VECTOR3 vel = hostsim::surfaceVelocity(hostsim::earthFrameAt(host().mjd()), pos) + _V(0, 0, 300);
    VESSEL *plain = vesselAt("Plain", pos, vel);
    VESSEL *extended = vesselAt("Extended", pos + _V(0, 0, 100), vel);  // beside it: the same air to 1e-4
    CoeffCall call;
    plain->CreateAirfoil(LIFT_VERTICAL, _V(0, 0, -1), plainCoeff, 2, 3, 4);
    EXPECT_NE(extended->CreateAirfoil3(LIFT_VERTICAL, _V(0, 0, -1), extendedCoeff, &call, 2, 3, 4), nullptr);
    host().step(0.1);
    EXPECT_EQ(call.vessel, extended);
    EXPECT_EQ(call.context, &call);
    EXPECT_GT(call.mach, 0.8);
    const hostsim::AeroLoads &p = host().vessel(plain->GetHandle())->aero, &x = host().vessel(extended->GetHandle())->aero;
    // Without this floor, two airfoils giving no force at all would pass the comparisons below.
    EXPECT_GT(length(p.force), 1000.0);
    EXPECT_NEAR(length(p.force - x.force), 0, 1e-4 * length(p.force));
    EXPECT_NEAR(length(p.torque - x.torque), 0, 1e-4 * length(p.torque));
}

// The coefficient rises linearly from Mach 0.75 to 1.0, so 0.875 gives half of 0.04, and holds to
// 1.1. Beyond that it falls as 0.04 sqrt((1.1² - 1) / (M² - 1)): at Mach 2, 0.04 sqrt(0.21 / 3) =
// 0.01058.
TEST(WaveDragTest, RisesHoldsAndFallsWithMach) {
    const struct {
        double mach, cd;
    } cases[] = {{0.5, 0}, {0.75, 0}, {0.875, 0.02}, {1.0, 0.04}, {1.05, 0.04}, {1.1, 0.04}, {2.0, 0.010583005244258368}};
    for (const auto &c : cases) EXPECT_NEAR(oapiGetWaveDrag(c.mach, 0.75, 1.0, 1.1, 0.04), c.cd, 1e-15) << c.mach;
}

}  // namespace
