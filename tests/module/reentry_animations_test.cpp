// The re-entry vehicle's animations as the host shows them: the mechanisms at their documented states,
// the control-surface petals at their start, and the transform records living as long as each vehicle.
#include <cmath>

#include "reentry_fixture.h"

namespace {

using kestrin_test::ReentryTest;

constexpr UINT hull = 6;
const VECTOR3 xAxis{{1, 0, 0}}, yAxis{{0, 1, 0}}, zAxis{{0, 0, 1}};

class ReentryAnimations : public ReentryTest {
protected:
    void SetUp() override {
        ReentryTest::SetUp();
        h = createVehicle();
    }
    void set(UINT animation, double state) { host().vesselInterface(h)->SetAnimation(animation, state); }
    double degreesAbout(UINT mesh, UINT group, const VECTOR3 &axis) {
        return host().groupTransform(h, mesh, group).angleAbout(axis) * DEG;
    }
    const core::ReentryDevices &devices() { return vehicle(h).deviceStates(); }
    const core::ReentryGauges &gauges() { return vehicle(h).gaugeAnimations(); }

    OBJHANDLE h = nullptr;
};

TEST_F(ReentryAnimations, EveryAnimationIsMadeWithItsStartState) {
    const hostsim::Vessel &v = record(h);
    EXPECT_EQ(v.animations.size(), 56u);
    // The mode knob and the two control surfaces start in their middle; the host shows them there.
    for (UINT id : {devices().rcsModeKnob.animation, gauges().elevatorAnim, gauges().rudderAnim})
        EXPECT_EQ(host().animationState(h, id), 0.5) << id;
    EXPECT_EQ(host().animationState(h, devices().retroArm.animation), 0.0);
}

TEST_F(ReentryAnimations, LegsAndTheirCoversUnfoldWithTheRetroArm) {
    set(devices().retroArm.animation, 0.5);
    EXPECT_NEAR(degreesAbout(hull, 130, xAxis), 67.5, 1e-4);
    EXPECT_NEAR(degreesAbout(hull, 129, yAxis), -67.5, 1e-4);
    EXPECT_NEAR(degreesAbout(hull, 128, xAxis), -67.5, 1e-4);
    EXPECT_NEAR(degreesAbout(hull, 127, yAxis), 67.5, 1e-4);
    EXPECT_NEAR(degreesAbout(hull, 23, xAxis), -25, 1e-4) << "upper segment half way";

    set(devices().retroArm.animation, 1.0);
    // Each lower segment hangs from its upper one and has turned 147 degrees against it.
    EXPECT_NEAR(degreesAbout(hull, 22, xAxis) - degreesAbout(hull, 23, xAxis), 147, 1e-4);
    EXPECT_NEAR(degreesAbout(hull, 20, xAxis) - degreesAbout(hull, 21, xAxis), -147, 1e-4);
    EXPECT_NEAR(degreesAbout(hull, 18, yAxis) - degreesAbout(hull, 19, yAxis), -147, 1e-4);
    EXPECT_NEAR(degreesAbout(hull, 16, yAxis) - degreesAbout(hull, 17, yAxis), 147, 1e-4);
    // The legs' own animations move nothing.
    for (const core::SwitchAnimation *leg : {&devices().leg1, &devices().leg4}) set(leg->animation, 1.0);
    EXPECT_NEAR(degreesAbout(hull, 22, xAxis) - degreesAbout(hull, 23, xAxis), 147, 1e-4);
}

TEST_F(ReentryAnimations, DrogueCanopiesGrowOnlyInTheSecondHalf) {
    set(devices().drogueChutes.animation, 0.4);
    for (UINT canopy = 9; canopy <= 12; ++canopy)
        EXPECT_EQ(host().groupTransform(h, canopy, 0).rot.m11, 1.0) << canopy;
    set(devices().drogueChutes.animation, 1.0);
    for (UINT canopy = 9; canopy <= 12; ++canopy) {
        const hostsim::GroupTransform t = host().groupTransform(h, canopy, 0);
        EXPECT_NEAR(t.rot.m11, 30, 1e-9) << canopy;
        EXPECT_NEAR(t.rot.m33, 30, 1e-9) << canopy;
    }
    set(devices().mainChute.animation, 1.0);
    EXPECT_NEAR(host().groupTransform(h, hull, 2).rot.m22, 100, 1e-9) << "main canopies at full size";
}

TEST_F(ReentryAnimations, ControlSurfacePetalsAndSelectorsShowWhatTheirStateSays) {
    // At the middle the first component of each surface is complete and the second has not begun.
    EXPECT_NEAR(degreesAbout(hull, 8, xAxis), 20, 1e-4);
    EXPECT_NEAR(degreesAbout(hull, 6, xAxis), 0, 1e-9);
    EXPECT_NEAR(degreesAbout(hull, 7, yAxis), -20, 1e-4);
    EXPECT_NEAR(degreesAbout(hull, 5, yAxis), 0, 1e-9);

    // Any corridor selector turns the one switch.
    for (const core::SwitchAnimation *s :
         {&devices().corridorSwitch1, &devices().corridorSwitch2, &devices().corridorSwitch3}) {
        set(s->animation, 1.0);
        EXPECT_NEAR(degreesAbout(hull, 46, zAxis), -60, 1e-4);
        set(s->animation, 0.0);
        EXPECT_NEAR(degreesAbout(hull, 46, zAxis), 0, 1e-9);
    }

    // The master-alarm lamp is pushed in from 0.2 to 0.4 and back at rest at the end.
    set(devices().masterAlarm.animation, 0.3);
    EXPECT_NEAR(host().groupTransform(h, hull, 110).shift.z, 0.0021, 1e-12);
    set(devices().masterAlarm.animation, 1.0);
    EXPECT_NEAR(host().groupTransform(h, hull, 110).shift.z, 0.0, 1e-12);
}

// Each vehicle keeps its own transform records: one vehicle gone, the other's animations still show.
TEST_F(ReentryAnimations, TransformsLiveAsLongAsTheirVehicle) {
    OBJHANDLE second = createVehicle("Second");
    const UINT cover = vehicle(second).deviceStates().parachuteCover.animation;
    oapiDeleteVessel(h);
    host().step(0.1);
    host().vesselInterface(second)->SetAnimation(cover, 1.0);
    EXPECT_NEAR(host().groupTransform(second, hull, 6).angleAbout(xAxis) * DEG, 165, 1e-4);
    h = second;
}

}  // namespace
