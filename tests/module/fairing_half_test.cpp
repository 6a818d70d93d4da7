// The upper stage's first fairing half in the host: its lift and drag tables, its make-up, and a half thrown
// off by the stage gliding down through the air on its own module.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "glue/glue_imports.h"
#include "stage_fixture.h"
#include "vector_checks.h"

namespace {

using kestrin_test::expectVector;
using kestrin_test::StageTest;

// Factor from degrees to radians: the callbacks and mesh rotations work in radians, while the
// expected angles below are written in degrees.
const double deg = PI / 180.0;

class FairingHalf : public StageTest {
protected:
    // The check is EXPECT_NE because a fatal ASSERT_NE returns void and would not compile in a
    // function that returns a handle.
    OBJHANDLE createHalf() {
        OBJHANDLE h = host().createVessel("ZUK7_f1", "ZUK7_f1");
        EXPECT_NE(h, nullptr);
        return h;
    }
};

// The zeros are what a callback that wrote nothing would leave behind.
struct Coefficients {
    double cl = 0, cm = 0, cd = 0;
};

// Calls the extended lift callback directly, with the vessel and the context stored in the airfoil
// record, so no time step is needed. The fourth argument is the same 1e6 in every case, so the
// cases vary only the angle and the Mach number.
Coefficients coefficientsOf(const hostsim::Vessel &v, std::size_t airfoil, double angle, double mach) {
    Coefficients c;
    const hostsim::Airfoil &a = v.airfoils.at(airfoil);
    a.coeffEx(v.iface, angle, mach, 1e6, a.context, &c.cl, &c.cm, &c.cd);
    return c;
}

// Indices into the vessel's airfoil list. They hold only while the module creates the vertical
// airfoil first, which the make-up test below checks.
constexpr std::size_t vertical = 0, horizontal = 1;
// NaN is unequal to everything, itself included, so this marker has to be tested with std::isnan
// and never with ==.
const double notChecked = std::numeric_limits<double>::quiet_NaN();

struct CoefficientCase {
    const char *name;
    std::size_t airfoil;
    double angle;  // radians
    double mach;
    double cl;
    double cd;  // notChecked: only the lift
};

// Lift at the rows and between them, the ends of the tables, and the clamp of an angle beyond them; the drag
// of the profile, the angle, the lift and the Mach number.
TEST_F(FairingHalf, LiftAndDragFollowTheTables) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Induced drag is the lift squared over PI times a factor: 0.2 squared gives the 0.04 over PI
    // * 0.5, and 0.4 squared the 0.16 over PI * 0.9. Lift between rows is linear: slip 200 degrees
    // is 20 of the 45 degrees toward a last row of 0.4, so 0.4 * 20 / 45. The angles of 4 * PI
    // prove a clamp and not a wrap, since a wrapped angle would be 0 and give a lift of 0.2.
    const CoefficientCase cases[] = {
        {"at 0", vertical, 0, 0, 0.2, 0.03 + 0.04 / (PI * 0.5)},
        {"at 5 degrees", vertical, 5 * deg, 0, 0.35, notChecked},
        {"at 20 degrees", vertical, 20 * deg, 0, 0.9, notChecked},
        {"between -30 and -20", vertical, -25 * deg, 0, -0.6, notChecked},
        {"at -170", vertical, -170 * deg, 0, -0.5, notChecked},
        {"at 155", vertical, 155 * deg, 0, 0.45, notChecked},
        {"at -180", vertical, -PI, 0, -0.1, notChecked},
        {"at +180", vertical, PI, 0, -0.1, notChecked},
        {"just below +180", vertical, PI - 1e-9, 0, -0.1, notChecked},
        {"broadside: the sine term", vertical, 90 * deg, 0, 0, 0.43},
        {"wave drag at Mach 1.05", vertical, 0, 1.05, 0.2, 0.03 + 0.04 / (PI * 0.5) + 0.04},
        {"beyond +180: the last rows", vertical, 200 * deg, 0, -0.5, notChecked},
        {"far beyond +180", vertical, 4 * PI, 0, -0.5, notChecked},
        {"below -180: the first row", vertical, -200 * deg, 0, -0.1, notChecked},
        {"far below -180", vertical, -4 * PI, 0, -0.1, notChecked},
        {"not a number: the first row", vertical, nan, 0, -0.1, notChecked},
        {"slip 0", horizontal, 0, 0, 0, 0.03},
        {"slip 22.5 degrees", horizontal, 22.5 * deg, 0, 0.2, notChecked},
        {"slip 45 degrees, Mach 0.875", horizontal, 45 * deg, 0.875, 0.4, 0.03 + 0.16 / (PI * 0.9) + 0.02},
        {"slip -157.5 degrees", horizontal, -157.5 * deg, 0, 0.2, notChecked},
        {"slip +180", horizontal, PI, 0, 0, notChecked},
        {"slip 200 degrees: toward the last row", horizontal, 200 * deg, 0, 0.4 * 20 / 45, notChecked},
        {"slip beyond the table", horizontal, 300 * deg, 0, 0.4, notChecked},
        {"slip below -180", horizontal, -300 * deg, 0, 0, notChecked},
    };
    OBJHANDLE h = createHalf();
    const hostsim::Vessel &v = record(h);
    // Fatal, because the cases index both airfoils and at() throws on a missing one.
    ASSERT_EQ(v.airfoils.size(), 2u);
    for (const CoefficientCase &c : cases) {
        const Coefficients got = coefficientsOf(v, c.airfoil, c.angle, c.mach);
        // The tolerance leaves room for the case just below +180, whose angle lies 1e-9 off the
        // end of the table yet expects the lift of that end.
        EXPECT_NEAR(got.cl, c.cl, 1e-6) << c.name;
        EXPECT_EQ(got.cm, 0.0) << c.name;
        if (!std::isnan(c.cd)) {
            EXPECT_NEAR(got.cd, c.cd, 1e-9) << c.name;
        }
        // Drag has a term in the sine of the angle, and the sine of NaN is NaN, so a finite drag
        // is asked only where the angle is a number.
        if (!std::isnan(c.angle)) {
            EXPECT_TRUE(std::isfinite(got.cd)) << c.name;
        }
    }
}

// Compares mostly with exact equality, since these are constants handed to the host and not
// results of a computation. The size checks are fatal wherever elements are indexed afterwards.
TEST_F(FairingHalf, ClassCapabilitiesMakeAGliderOfOneMesh) {
    OBJHANDLE h = createHalf();
    const hostsim::Vessel &v = record(h);
    EXPECT_EQ(v.size, 2.0);
    EXPECT_EQ(v.emptyMass, 800.0);
    expectVector(v.pmi, _V(2.28, 2.31, 0.79), "inertia");
    expectVector(v.crossSections, _V(10.5, 15, 5.8), "cross sections");
    expectVector(v.rotDrag, _V(0.025, 0.025, 0.02), "rotational drag");
    ASSERT_EQ(v.touchdown.size(), 3u);
    expectVector(v.touchdown[0], _V(0, -1.5, 2), "nose point");
    expectVector(v.touchdown[1], _V(-1, -1.5, -1.5), "left rear point");
    expectVector(v.touchdown[2], _V(1, -1.5, -1.5), "right rear point");
    expectVector(v.cameraOffset, _V(0, 0.8, 0), "camera");
    EXPECT_TRUE(v.propellants.empty());
    EXPECT_TRUE(v.thrusters.empty());

    struct AirfoilShape {
        AIRFOIL_ORIENTATION orientation;
        double chord, area, aspect;
    };
    // In the order of the indices vertical and horizontal that the lift test uses.
    const AirfoilShape airfoils[] = {{LIFT_VERTICAL, 2, 2, 2.5}, {LIFT_HORIZONTAL, 2, 1.5, 2}};
    ASSERT_EQ(v.airfoils.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const hostsim::Airfoil &a = v.airfoils[i];
        EXPECT_EQ(a.orientation, airfoils[i].orientation) << i;
        expectVector(a.ref, _V(0, 0, 0), "airfoil reference");
        EXPECT_EQ(a.chord, airfoils[i].chord) << i;
        EXPECT_EQ(a.area, airfoils[i].area) << i;
        EXPECT_EQ(a.aspect, airfoils[i].aspect) << i;
        // The extended form is the one that receives a context, which coefficientsOf passes on;
        // the plain callback must stay unset.
        EXPECT_NE(a.coeffEx, nullptr) << i << ": the extended callback";
        EXPECT_EQ(a.coeff, nullptr) << i;
    }

    // Three flap animations at rest halfway: two ailerons of one flap each, the elevator of both flaps.
    ASSERT_EQ(v.animations.size(), 3u);
    for (const hostsim::Animation &a : v.animations) EXPECT_EQ(a.initialState, 0.5);
    struct Component {
        UINT animation, group;
        VECTOR3 ref, axis;
        double degrees;
    };
    const VECTOR3 leftHinge = _V(-1.3, -0.725, -1.5), rightHinge = _V(1.3, -0.725, -1.5);
    const VECTOR3 leftAxis = _V(-0.9619, -0.2735, 0), rightAxis = _V(0.9619, -0.2735, 0);
    // The hinge axes are unit vectors mirrored in x, so the elevator needs -30 on the left and +30
    // on the right to turn both flaps the same way about x. Mesh groups 2 and 3 each appear twice,
    // once for an aileron and once for the elevator.
    const Component components[] = {{0, 2, leftHinge, leftAxis, 20},
                                    {1, 3, rightHinge, rightAxis, 20},
                                    {2, 2, leftHinge, leftAxis, -30},
                                    {2, 3, rightHinge, rightAxis, 30}};
    ASSERT_EQ(v.animComponents.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const hostsim::AnimationComponent &got = v.animComponents[i];
        const Component &c = components[i];
        EXPECT_EQ(got.animation, c.animation) << i;
        EXPECT_EQ(got.state0, 0.0) << i;
        EXPECT_EQ(got.state1, 1.0) << i;
        EXPECT_EQ(got.parent, -1) << i;
        ASSERT_NE(got.transform, nullptr);
        // Must come before the cast below: static_cast does not check the type, and only a
        // rotation has the axis and angle read from it.
        ASSERT_EQ(got.transform->Type(), MGROUP_TRANSFORM::ROTATE) << i;
        const auto &rotate = *static_cast<const MGROUP_ROTATE *>(got.transform);
        EXPECT_EQ(rotate.mesh, 0u) << i;
        ASSERT_EQ(rotate.ngrp, 1u) << i;
        EXPECT_EQ(rotate.grp[0], c.group) << i;
        expectVector(rotate.ref, c.ref, "hinge " + std::to_string(i));
        expectVector(rotate.axis, c.axis, "axis " + std::to_string(i));
        // The host keeps the angle as a float, so the expected double is narrowed the same way;
        // otherwise the exact comparison would fail on rounding.
        EXPECT_EQ(rotate.angle, static_cast<float>(c.degrees * deg)) << i;
    }

    struct Surface {
        AIRCTRL_TYPE type;
        double dCl;
        VECTOR3 ref;
        int axis;
        UINT anim;
    };
    // The last column is the index of the animation the surface drives, so it depends on the order
    // of the components above: 2 is the elevator, 0 and 1 the ailerons.
    const Surface surfaces[] = {{AIRCTRL_ELEVATOR, 0.7, _V(0, 0, -2.5), AIRCTRL_AXIS_XPOS, 2},
                                {AIRCTRL_AILERON, 0.25, _V(1, 0, -2.5), AIRCTRL_AXIS_XPOS, 0},
                                {AIRCTRL_AILERON, 0.25, _V(-1, 0, -2.5), AIRCTRL_AXIS_XNEG, 1}};
    ASSERT_EQ(v.controlSurfaces.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const hostsim::ControlSurface &got = v.controlSurfaces[i];
        EXPECT_EQ(got.type, surfaces[i].type) << i;
        EXPECT_EQ(got.area, 1.5) << i;
        EXPECT_EQ(got.dCl, surfaces[i].dCl) << i;
        expectVector(got.ref, surfaces[i].ref, "surface " + std::to_string(i));
        EXPECT_EQ(got.axis, surfaces[i].axis) << i;
        EXPECT_EQ(got.anim, surfaces[i].anim) << i;
    }

    ASSERT_EQ(v.meshes.size(), 1u);
    // The mesh slot is an optional, so it must hold a value before it is dereferenced below.
    ASSERT_TRUE(v.meshes[0].has_value());
    EXPECT_EQ(host().meshName(v.meshes[0]->mesh), "Morvel//fairingLR_1");
    EXPECT_FALSE(v.meshes[0]->hasOffset);

    EXPECT_EQ(host().moduleVersion("ZUK7_f1"), Date2Int("Aug 30 2010"));
    EXPECT_FALSE(host().module("ZUK7_f1")->initModuleCalled);
}

// The stack 30 km up throws its fairings off: the first half runs its module, the second is a vessel of the
// host. The first tumbles down on its airfoils, lifted at times by more than its weight, and lands within a
// few minutes at less than half the speed of a fall from that height without air (767 m/s).
TEST_F(FairingHalf, HalfThrownOffInTheAirComesDownOnItsAirfoils) {
    hostsim::Placement place;
    place.pos = _V(6371010 + 30e3, 0, 0);
    // The 300 m/s is added to the velocity of the air at that place, which makes it a speed
    // through the air and not one in the inertial frame.
    place.vel = airVelocity(place.pos) + _V(0, 0, 300);
    OBJHANDLE stack = createStage("ZUK7", place);
    // pressKey names no vessel, so the stack needs the focus before the key can reach it.
    host().setFocus(stack);
    ASSERT_EQ(host().pressKey(OAPI_KEY_F), 1);
    OBJHANDLE half = host().vesselByName("ZUK7_f1");
    ASSERT_NE(half, nullptr);
    ASSERT_NE(record(half).module, nullptr) << "the first half runs its own module";
    EXPECT_EQ(record(half).airfoils.size(), 2u);
    const OBJHANDLE second = host().vesselByName("ZUK7_f2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(record(second).module, nullptr);

    double mostLift = 0;
    // The time limit ends the loop if the half never lands: 600 s at 0.05 s is at most 12000
    // steps. The greatest lift is gathered on the way because it may occur at any moment of the
    // tumble.
    while (host().simTime() < 600 && !record(half).landed) {
        host().step(0.05);
        mostLift = std::max(mostLift, record(half).aero.lift);
    }
    // The weight of the 800 kg empty mass, 7848 N.
    EXPECT_GT(mostLift, 800 * 9.81);
    ASSERT_TRUE(record(half).landed) << "still " << host().orbit(half).altitude << " m up";
    // The square root of 2 * 9.81 * 30000 is about 767 m/s, so the limit is about 384 m/s.
    EXPECT_LT(record(half).touchdownSpeed, 0.5 * std::sqrt(2 * 9.81 * 30e3));
}

}  // namespace
