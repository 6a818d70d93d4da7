// The air's forces and moments on a vessel, the damping of its rotation, and a body flown from its class
// file alone, against the real host's figures for its class-file body.
#include <gtest/gtest.h>

#include <cmath>

#include "files/class_file.h"
#include "host_fixture.h"
#include "world/aerodynamics.h"

namespace {

using hostsim::AeroLoads;
using hostsim::AirState;
using hostsim::Vessel;
using kestrin_test::HostTest;

// The real host's class-file body, its class file as the reference figures give it.
const char *const PLAIN_BODY_CFG = R"(; class-file-only body (no module, no airfoils, no thrusters)
ClassName = PlainBody
Size = 2
Mass = 500
CrossSections = 4 4 4
CW = 1 1 1 1
RotResistance = 0.5 0.5 0.5
)";

AirState airAlong(const VECTOR3 &flow, double density) {
    AirState air;
    air.density = density;
    air.airflow = flow;
    air.airspeed = length(flow);
    air.dynamicPressure = 0.5 * density * air.airspeed * air.airspeed;
    air.speedOfSound = 300;
    air.mach = air.airspeed / air.speedOfSound;
    return air;
}

void expectVector(const VECTOR3 &got, const VECTOR3 &want, double tolerance, const char *what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got.data[i], want.data[i], tolerance) << what << " component " << i;
}

// Coefficient functions of fixed values, for the airfoil rules.
void liftOnly(double, double, double, double *cl, double *cm, double *cd) { *cl = 0.5, *cm = 0, *cd = 0; }
void dragOnly(double, double, double, double *cl, double *cm, double *cd) { *cl = 0, *cm = 0, *cd = 0.8; }
void momentOnly(double, double, double, double *cl, double *cm, double *cd) { *cl = 0, *cm = 0.02, *cd = 0; }
void notFinite(double, double, double, double *cl, double *cm, double *cd) { *cl = NAN, *cm = 0, *cd = INFINITY; }

TEST(Aerodynamics, ProjectedCrossSectionOfAnAirfoilOfAreaZero) {
    const VECTOR3 cs = _V(3, 5, 7);
    const struct {
        AIRFOIL_ORIENTATION orientation;
        VECTOR3 d;
        double area;
    } cases[] = {
        {LIFT_VERTICAL, _V(0, 0, 1), 7},        {LIFT_VERTICAL, _V(0, 0, -1), 7},
        {LIFT_VERTICAL, _V(0, 1, 0), 5},        {LIFT_VERTICAL, _V(0, -0.6, 0.8), 0.8 * 7 + 0.6 * 5},
        {LIFT_VERTICAL, _V(1, 0, 0), 0},        {LIFT_HORIZONTAL, _V(0, 0, 1), 7},
        {LIFT_HORIZONTAL, _V(0.6, 0, 0.8), 0.8 * 7 + 0.6 * 7},  // the side part on the z cross section too
        {LIFT_HORIZONTAL, _V(0, 1, 0), 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(hostsim::projectedCrossSection(c.orientation, cs, c.d), c.area)
            << c.orientation << " (" << c.d.x << ", " << c.d.y << ", " << c.d.z << ")";
}

TEST(Aerodynamics, AirfoilsDragElementsAndBodiesPushAndTurnTheVessel) {
    const AirState air = airAlong(_V(0, 0, 100), 1.0);  // q = 5000 Pa, flow along +z
    const double q = air.dynamicPressure;
    // Each vessel with one airfoil; its cross sections and drag coefficients do not count then.
    Vessel airfoil[6];
    const struct {
        AirfoilCoeffFunc f;
        VECTOR3 ref;
        double area;
        AIRFOIL_ORIENTATION o;
    } airfoils[] = {{liftOnly, _V(0, 0, -2), 0, LIFT_VERTICAL}, {liftOnly, _V(0, 0, 0), 4, LIFT_VERTICAL},
                    {liftOnly, _V(0, 0, 2), 4, LIFT_HORIZONTAL}, {dragOnly, _V(0, 1, 0), 0, LIFT_VERTICAL},
                    {momentOnly, _V(0, 0, 0), 4, LIFT_VERTICAL}, {notFinite, _V(0, 0, 1), 4, LIFT_VERTICAL}};
    for (int i = 0; i < 6; ++i) {
        airfoil[i].crossSections = _V(3, 5, 7);
        airfoil[i].cw[0] = airfoil[i].cw[1] = airfoil[i].cw[2] = airfoil[i].cw[3] = 1;
        const auto &a = airfoils[i];
        airfoil[i].airfoils.push_back(hostsim::Airfoil{1, a.o, a.ref, a.f, 2.0, a.area, 1.0});
    }
    static const double chuteLevel = 1;
    Vessel chute;
    chute.dragElements.push_back(hostsim::DragElement{&chuteLevel, 3.0, _V(1, 0, 0)});
    // An elevator at the tail, its lift along +y at full deflection and the induced drag of its lift.
    Vessel elevator;
    elevator.controlSurfaces.push_back(hostsim::ControlSurface{2, AIRCTRL_ELEVATOR, 2.0, 1.5, _V(0, 0, -3)});
    elevator.controlSurfaces.back().level = 1;
    const VECTOR3 elevatorForce = _V(0, q * 2 * 1.5, -q * 2 * 1.5 * 1.5 / PI);
    Vessel pitchedBody;
    pitchedBody.crossSections = _V(3, 5, 7);
    pitchedBody.cw[0] = pitchedBody.cw[1] = pitchedBody.cw[2] = pitchedBody.cw[3] = 1;
    pitchedBody.pitchMomentScale = 2;
    pitchedBody.bankMomentScale = 3;
    const AirState climbing = airAlong(_V(0, 60, 80), 1.0);
    const struct {
        const char *what;
        const Vessel &v;
        AirState air;
        VECTOR3 force, torque;
    } cases[] = {
        // Lift across the flow at the tail pitches the nose down; the area 0 takes the z cross section.
        {"lift at the tail", airfoil[0], air, _V(0, q * 7 * 0.5, 0),
         _V(-2 * q * 7 * 0.5, 0, 0)},
        {"lift of a given area at the centre", airfoil[1], air, _V(0, q * 4 * 0.5, 0),
         _V(0, 0, 0)},
        {"horizontal lift ahead yaws", airfoil[2], air,
         _V(q * 4 * 0.5, 0, 0), _V(0, -2 * q * 4 * 0.5, 0)},
        {"drag off the axis", airfoil[3], air, _V(0, 0, -q * 7 * 0.8),
         _V(q * 7 * 0.8, 0, 0)},
        {"moment coefficient", airfoil[4], air, _V(0, 0, 0),
         _V(0.02 * q * 4 * 2.0, 0, 0)},
        {"coefficients not finite add nothing", airfoil[5], air, _V(0, 0, 0), _V(0, 0, 0)},
        {"elevator", elevator, air, elevatorForce, crossp(elevatorForce, _V(0, 0, -3))},
        // A drag element on the right pulls that side back: the nose yaws right.
        {"drag element", chute, air, _V(0, 0, -q * 3), _V(0, -q * 3, 0)},
        // Without airfoils: q CW CS / 2 for each axis by the flow's direction cosines, and the moments that
        // turn the nose into the flight path.
        {"body", pitchedBody, climbing, _V(0, 60, 80) * (-0.5 * (0.6 * 5 + 0.8 * 7) * climbing.dynamicPressure / 100),
         _V(2 * climbing.dynamicPressure * 0.6, 0, 0)},
    };
    for (const auto &c : cases) {
        const AeroLoads loads = hostsim::aeroLoads(c.v, c.air);
        expectVector(loads.force, c.force, 1e-6 * q, c.what);
        expectVector(loads.torque, c.torque, 1e-6 * q, c.what);
    }
    EXPECT_EQ(hostsim::aeroLoads(pitchedBody, airAlong(_V(0, 60, 80), 0)).drag, 0) << "no air, no loads";
}

TEST(Aerodynamics, ClassFileBodyDragsAsTheRealHostsAtThirtyKilometres) {
    // The real host's body at 30 km, 1000 m/s along +z: 18,405.6 N of drag at 9,202.79 Pa.
    const hostsim::files::ClassMakeUp m = hostsim::files::readClassMakeUp(PLAIN_BODY_CFG);
    ASSERT_TRUE(m.messages.empty());
    Vessel v;
    v.crossSections = *m.crossSections;
    std::copy(m.cw->begin(), m.cw->end(), v.cw);
    const AirState air = airAlong(_V(0, 0, 1000), 2 * 9202.79 / 1e6);
    const AeroLoads loads = hostsim::aeroLoads(v, air);
    EXPECT_NEAR(loads.drag, 18405.6, 0.05);
    EXPECT_EQ(loads.lift, 0);
    expectVector(loads.torque, _V(0, 0, 0), 1e-9, "no turning");
}

// The real host's spinning class-file body, 20 deg/s about x: the rate at every half second and the air
// it flew in (airspeed, dynamic pressure), at 30 km and at 400 km.
struct SpinSample {
    double t, rate, airspeed, dynp;
};
const SpinSample SPIN_30KM[] = {
    {0, 20, 1500, 20706.3},          {0.5, 19.9556, 1458.27, 19574.2}, {1, 19.9097, 1412.04, 18364.4},
    {1.5, 19.8638, 1364.81, 17174.2}, {2, 19.8181, 1318.39, 16048.9},   {2.5, 19.7723, 1274.25, 15019.5},
    {3, 19.7266, 1233.5, 14105},      {3.5, 19.6809, 1196.93, 13314.9}, {4, 19.6352, 1165.09, 12652.2},
    {4.5, 19.5894, 1138.31, 12116.3}, {5, 19.5436, 1112.66, 11617.6},   {5.5, 19.4977, 1084.93, 11088.4},
    {6, 19.4518, 1056.25, 10553.9},   {6.5, 19.4057, 1027.69, 10035.5}, {7, 19.3596, 1000.15, 9550.18},
    {7.5, 19.3133, 974.38, 9110},     {8, 19.2669, 950.951, 8723.29},   {8.5, 19.2204, 930.304, 8395.3},
    {9, 19.1738, 912.76, 8129.11},    {9.5, 19.1269, 895.801, 7878.07}, {10, 19.0799, 877.265, 7603.98},
};

TEST(Aerodynamics, SpinningBodyDampedAsTheRealHostsInAirAndNotInVacuum) {
    Vessel v;
    v.rotDrag = *hostsim::files::readClassMakeUp(PLAIN_BODY_CFG).rotResistance;
    // Flown in the air the real host's body met (density from its dynamic pressure and airspeed), in steps of
    // 0.1 s. The real host's first step damps a little less (its half second loses 0.0444 deg/s, the next ones
    // 0.0459): 0.002 deg/s covers that.
    VECTOR3 w = _V(20 * RAD, 0, 0);
    for (size_t i = 1; i < std::size(SPIN_30KM); ++i) {
        const SpinSample &s = SPIN_30KM[i - 1];
        const AirState air = airAlong(_V(0, 0, s.airspeed), 2 * s.dynp / (s.airspeed * s.airspeed));
        for (int k = 0; k < 5; ++k) w = hostsim::dampedRates(v, air, w, 0.1);
        EXPECT_NEAR(w.x * DEG, SPIN_30KM[i].rate, 0.002) << "at " << SPIN_30KM[i].t << " s";
        EXPECT_EQ(w.y, 0);
        EXPECT_EQ(w.z, 0);
    }
    // At 400 km: 5.38e-6 Pa at 1500 m/s; the rate shows 20 deg/s to six digits after 10 s.
    w = _V(20 * RAD, 0, 0);
    const AirState thin = airAlong(_V(0, 0, 1500), 2 * 5.38041e-6 / (1500.0 * 1500.0));
    for (int k = 0; k < 100; ++k) w = hostsim::dampedRates(v, thin, w, 0.1);
    EXPECT_NEAR(w.x * DEG, 20, 5e-6);
    // A step never takes more than the whole rate, whatever the air and the step.
    // A rotational drag that is not a number of 0 or more damps nothing.
    v.rotDrag = _V(1e9, -0.5, NAN);
    const VECTOR3 w1 = hostsim::dampedRates(v, airAlong(_V(0, 0, 10), 1.2), _V(1, 1, 1), 10);
    EXPECT_EQ(w1.x, 0);
    EXPECT_EQ(w1.y, 1);
    EXPECT_EQ(w1.z, 1);
}

class ClassFileTest : public HostTest {};

TEST_F(ClassFileTest, ReadsEveryKeyAndIgnoresBadValuesWithAMessage) {
    const hostsim::files::ClassMakeUp m = hostsim::files::readClassMakeUp(R"(ClassName = Full
Size = 3
Mass = 1200
CW = 0.5 0.6 0.7 0.8
CrossSections = 10 11 12
RotResistance = 0.1 0.2 0.3
Inertia = 5 6 7
TouchdownPoints = 0 -1 2  -1 -1 -1  1 -1 -1
PropellantResource1 = 400
PropellantResource2 = 50
Isp = 3000
MaxMainThrust = 2e4
MaxRetroThrust = 1e4
MaxHoverThrust = 3e4
MaxAttitudeThrust = 500
DockRef = 0 0 4
DockDir = 0 0 1
DockRot = 0 1 0
CameraOffset = 0 1 2
EnableFocus = FALSE
)");
    EXPECT_TRUE(m.messages.empty());
    EXPECT_EQ(*m.size, 3);
    EXPECT_EQ(*m.mass, 1200);
    EXPECT_EQ((*m.cw)[3], 0.8);
    EXPECT_EQ(m.crossSections->y, 11);
    EXPECT_EQ(m.rotResistance->z, 0.3);
    EXPECT_EQ(m.inertia->x, 5);
    EXPECT_EQ((*m.touchdownPoints)[2].x, 1);
    EXPECT_EQ(m.propellants, (std::vector<double>{400, 50}));
    EXPECT_EQ(*m.maxHoverThrust, 3e4);
    EXPECT_EQ(m.dockRef->z, 4);
    EXPECT_EQ(m.cameraOffset->z, 2);
    EXPECT_EQ(*m.enableFocus, false);

    const struct {
        const char *line;
        const char *message;
    } bad[] = {
        {"Mass = -5", "Mass = -5: not a finite number above 0, ignored"},
        {"Mass = 0", "Mass = 0: not a finite number above 0, ignored"},
        {"Size = nan", "Size = nan: not a finite number above 0, ignored"},
        {"Size = 0", "Size = 0: not a finite number above 0, ignored"},
        {"Isp = 1e999", "Isp = 1e999: not a finite number above 0, ignored"},
        {"Isp = 0", "Isp = 0: not a finite number above 0, ignored"},
        {"Inertia = 1 0 1", "Inertia = 1 0 1: not 3 finite numbers above 0, ignored"},
        {"MaxMainThrust = -1", "MaxMainThrust = -1: not a finite number of 0 or more, ignored"},
        {"CW = 1 1 1", "CW = 1 1 1: not 4 finite numbers of 0 or more, ignored"},
        {"CrossSections = 1 2 x", "CrossSections = 1 2 x: not 3 finite numbers of 0 or more, ignored"},
        {"DockRef = 1 2 3 4", "DockRef = 1 2 3 4: not 3 finite numbers, ignored"},
        {"TouchdownPoints = 0 0 1", "TouchdownPoints = 0 0 1: not 9 finite numbers, ignored"},
        {"PropellantResource1 = inf", "PropellantResource1 = inf: not a finite number of 0 or more, ignored"},
        {"EnableFocus = maybe", "EnableFocus = maybe: not TRUE or FALSE, ignored"},
    };
    for (const auto &b : bad) {
        const hostsim::files::ClassMakeUp r = hostsim::files::readClassMakeUp(std::string(b.line) + "\nSize = 2\n");
        ASSERT_EQ(r.messages.size(), 1u) << b.line;
        EXPECT_EQ(r.messages[0], b.message);
        EXPECT_EQ(r.size.value_or(2), 2) << "the other values still count";
        EXPECT_FALSE(r.mass || r.isp || r.cw || r.crossSections || r.dockRef || r.touchdownPoints || r.enableFocus ||
                     r.inertia || r.maxMainThrust || !r.propellants.empty())
            << b.line;
    }
}

TEST_F(ClassFileTest, BodyFromItsClassFileAloneHasItsMakeUpTanksThrustersAndPort) {
    writeFile("Config\\Vessels\\PlainBody.cfg", PLAIN_BODY_CFG);
    writeFile("Config\\Vessels\\Tug.cfg", R"(ClassName = Tug
Size = 4
Mass = 800
Inertia = 3 3 1
PropellantResource1 = 200
Isp = 2500
MaxMainThrust = 1000
MaxAttitudeThrust = 50
DockRef = 0 0 3
EnableFocus = FALSE
Mass = 900
)");
    const OBJHANDLE body = host().createVessel("B", "PlainBody");
    const Vessel &b = *host().vessel(body);
    EXPECT_EQ(b.size, 2);
    EXPECT_EQ(b.mass(), 500);
    expectVector(b.pmi, _V(4, 4, 2), 0, "inertia of a body of size 2");
    expectVector(b.rotDrag, _V(0.5, 0.5, 0.5), 0, "rotational drag");
    EXPECT_TRUE(b.thrusters.empty());

    const OBJHANDLE tug = host().createVessel("T", "Tug");
    const Vessel &t = *host().vessel(tug);
    EXPECT_EQ(t.mass(), 1000) << "the first Mass item and a full tank";
    expectVector(t.pmi, _V(3, 3, 1), 0, "inertia given");
    VESSEL *iface = host().vesselInterface(tug);
    ASSERT_EQ(iface->GetGroupThrusterCount(THGROUP_MAIN), 1u);
    EXPECT_EQ(iface->GetThrusterMax0(iface->GetGroupThruster(THGROUP_MAIN, 0)), 1000);
    EXPECT_EQ(iface->GetGroupThrusterCount(THGROUP_RETRO), 0u);
    for (THGROUP_TYPE g : {THGROUP_ATT_PITCHUP, THGROUP_ATT_YAWLEFT, THGROUP_ATT_BANKRIGHT, THGROUP_ATT_UP})
        EXPECT_EQ(iface->GetGroupThrusterCount(g), 2u) << g;
    EXPECT_EQ(iface->DockCount(), 1u);
    // Each attitude group turns the vessel its way: the torque of its thrusters about their axis.
    const struct {
        THGROUP_TYPE group;
        VECTOR3 turn;
    } turns[] = {{THGROUP_ATT_PITCHUP, _V(1, 0, 0)},  {THGROUP_ATT_PITCHDOWN, _V(-1, 0, 0)},
                 {THGROUP_ATT_YAWLEFT, _V(0, 1, 0)},  {THGROUP_ATT_YAWRIGHT, _V(0, -1, 0)},
                 {THGROUP_ATT_BANKLEFT, _V(0, 0, -1)}, {THGROUP_ATT_BANKRIGHT, _V(0, 0, 1)}};
    for (const auto &c : turns) {
        host().setAngularVel(tug, _V(0, 0, 0));
        host().setGroupLevel(tug, c.group, 1);
        host().step(0.1);
        host().setGroupLevel(tug, c.group, 0);
        const VECTOR3 w = host().vessel(tug)->angVel;
        EXPECT_GT(dotp(w, c.turn), 0) << c.group;
        EXPECT_NEAR(length(w - c.turn * dotp(w, c.turn)), 0, 1e-12) << c.group;
    }
    // The class file keeps it from the focus.
    host().setFocus(body);
    host().setFocus(tug);
    EXPECT_EQ(host().focus(), body);
}

TEST_F(ClassFileTest, ModuleClassCapabilitiesOverrideTheClassFile) {
    struct Sized : hostsim::HostVessel {
        using HostVessel::HostVessel;
        void clbkSetClassCaps(FILEHANDLE) override { SetSize(7); }
    };
    host().registerVesselClass("Sized", [](OBJHANDLE h, int fm) { return std::make_unique<Sized>(h, fm); });
    writeFile("Config\\Vessels\\Sized.cfg", "ClassName = Sized\nSize = 2\nMass = 300\n");
    const Vessel &v = *host().vessel(host().createVessel("S", "Sized"));
    EXPECT_EQ(v.size, 7);
    EXPECT_EQ(v.mass(), 300);
}

TEST_F(ClassFileTest, BadClassFileValuesAreReportedOnceAndLeaveTheDefaults) {
    std::vector<std::string> ignored;
    host().setEventSink([&](const hostsim::Event &e) {
        if (e.kind == "ignored") ignored.push_back(e.text);
    });
    writeFile("Config\\Vessels\\Broken.cfg", "ClassName = Broken\nMass = -1\nCW = nan nan nan nan\nSize = 3\n");
    writeFile("Config\\Vessels\\Huge.cfg", "ClassName = Huge\nMass = 5\n" + std::string(2 << 20, ' '));
    for (const char *name : {"X1", "X2"}) {
        const Vessel &v = *host().vessel(host().createVessel(name, "Broken"));
        EXPECT_EQ(v.emptyMass, 1000) << "the host's mass for a class that names none";
        EXPECT_EQ(v.cw[0], 0);
        EXPECT_EQ(v.size, 3);
    }
    EXPECT_EQ(ignored, (std::vector<std::string>{
                           "Config\\Vessels\\Broken.cfg: Mass = -1: not a finite number above 0, ignored",
                           "Config\\Vessels\\Broken.cfg: CW = nan nan nan nan: not 4 finite numbers of 0 or more, ignored"}));
    // A file too large for a class file is no make-up at all, said once.
    ignored.clear();
    EXPECT_EQ(host().vessel(host().createVessel("H", "Huge"))->emptyMass, 0);
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0].rfind("Config\\Vessels\\Huge.cfg: ", 0), 0u) << ignored[0];
}

TEST_F(ClassFileTest, BodyTurnsByItsDragElementAndSlowsInAir) {
    // Flying along +z through the air at 10 km; a drag element on the right pulls that side back.
    writeFile("Config\\Vessels\\PlainBody.cfg", PLAIN_BODY_CFG);
    hostsim::Placement place;
    place.pos = _V(hostsim::EARTH_RADIUS + 10e3, 0, 0);
    place.vel = airVelocity(place.pos) + _V(0, 300, 0);
    place.arot = _V(PI05, 0, 0);  // nose along the velocity
    const OBJHANDLE h = host().createVessel("B", "PlainBody", place);
    static double level = 1;
    host().vesselInterface(h)->CreateVariableDragElement(&level, 5.0, _V(1, 0, 0));
    const double q = host().orbit(h).dynamicPressure;
    ASSERT_GT(q, 0);
    host().step(0.1);
    const Vessel &v = *host().vessel(h);
    EXPECT_LT(v.angVel.y, 0) << "yawing right";
    EXPECT_NEAR(v.aero.drag, (2.0 + 5.0) * q, 1e-9 * q) << "half of CW CS, and the element's factor";
    EXPECT_LT(length(v.vel - airVelocity(v.pos)), 300);
}

TEST_F(ClassFileTest, DragOfALightBodyNeverTurnsItsFlightRound) {
    // A kilogram of 100 m2 at 300 m/s near the ground: q CW CS / 2 would take 2,700 km/s off in a 1 s step.
    writeFile("Config\\Vessels\\Sheet.cfg", "ClassName = Sheet\nMass = 1\nCW = 1 1 1 1\nCrossSections = 100 100 100\n");
    hostsim::Placement place;
    place.pos = _V(hostsim::EARTH_RADIUS + 1000, 0, 0);
    place.vel = airVelocity(place.pos) + _V(0, 300, 0);
    const OBJHANDLE h = host().createVessel("S", "Sheet", place);
    host().step(1.0);
    const Vessel &v = *host().vessel(h);
    const VECTOR3 through = v.vel - airVelocity(place.pos);  // the air's own motion, as when it started
    EXPECT_GE(through.y, 0) << "stopped at most, not sent back";
    EXPECT_LT(through.y, 1e-9);
    EXPECT_NEAR(v.aero.drag, 300.0, 1e-9) << "the drag that stops 1 kg from 300 m/s in 1 s";
}

TEST_F(ClassFileTest, ImpossibleMassAndImpulseFlyOnTheHostsDefaults) {
    // A body of no mass at rest in the thin air at 43 km, and an engine of no exhaust speed burning in orbit.
    writeFile("Config\\Vessels\\Massless.cfg", "ClassName = Massless\nMass = 0\nSize = 2\nCrossSections = 10 15 5\n");
    writeFile("Config\\Vessels\\FreeBurn.cfg",
              "ClassName = FreeBurn\nMass = 500\nPropellantResource1 = 100\nIsp = 0\nMaxMainThrust = 5000\n");
    hostsim::Placement high;
    high.pos = _V(hostsim::EARTH_RADIUS + 43e3, 0, 0);
    high.vel = airVelocity(high.pos);
    const OBJHANDLE body = host().createVessel("M", "Massless", high);
    hostsim::Placement orbit;
    orbit.pos = _V(hostsim::EARTH_RADIUS + 300e3, 0, 0);
    orbit.vel = _V(0, 7700, 0);
    const OBJHANDLE engine = host().createVessel("E", "FreeBurn", orbit);
    host().vesselInterface(engine)->SetThrusterGroupLevel(THGROUP_MAIN, 1);
    for (int i = 0; i < 100; ++i) host().step(0.1);
    EXPECT_LT(length(host().vessel(body)->pos), hostsim::EARTH_RADIUS + 43e3 - 40) << "it falls";
    EXPECT_LT(host().vessel(engine)->propellants.front().mass, 100) << "thrust uses propellant";
}

}  // namespace
