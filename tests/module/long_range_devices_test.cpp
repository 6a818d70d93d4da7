// The long-range spacecraft's animations as the host holds them after construction, and its devices
// moving over frames: the corridor knob, the solar wings, the alarm lamp, the docking spot light and the
// blinking position lights.
#include <cmath>
#include <set>
#include <vector>

#include "long_range_fixture.h"

namespace {

using core::CrewedDevices;
using core::SWITCH_CLOSED;
using core::SWITCH_OPEN;
using core::SWITCH_OPENING;

constexpr UINT hullMesh = 6;
constexpr UINT serviceModuleMesh = 7;

class LongRangeDevices : public kestrin_test::LongRangeTest {
protected:
    // The user's hand on the cockpit: a click on an area of the cockpit entered, with the button it takes.
    void click(OBJHANDLE h, int area, int event = PANEL_MOUSE_LBDOWN) {
        ASSERT_TRUE(host().loadVC(h, 0));
        ASSERT_TRUE(host().clickArea(h, area, event)) << "area " << area;
    }
    const core::SwitchAnimation &device(OBJHANDLE h, core::SwitchAnimation CrewedDevices::*d) {
        return object(h).deviceStates().*d;
    }
    double degreesAbout(OBJHANDLE h, UINT mesh, UINT group, const VECTOR3 &axis) {
        return host().groupTransform(h, mesh, group).angleAbout(axis) * DEG;
    }
};

TEST_F(LongRangeDevices, SixtyFiveAnimationsWithTheirInitialStatesAndIdsKeptByTheirOwners) {
    OBJHANDLE h = createSpacecraft();
    const hostsim::Vessel &v = record(h);
    ASSERT_EQ(v.animations.size(), 65u);

    const core::CrewedDevices &d = object(h).deviceStates();
    const core::CrewedGauges &g = object(h).gaugeAnimations();
    EXPECT_EQ(d.antenna.animation, 0u);
    EXPECT_EQ(d.rcsModeKnob.animation, 37u);
    EXPECT_EQ(g.arrayDriveAnim, 31u);
    EXPECT_EQ(d.cappPress.animation, 64u);
    for (UINT i = 0; i < v.animations.size(); ++i)
        EXPECT_EQ(v.animations[i].initialState, i == d.rcsModeKnob.animation ? 0.5 : 0.0) << "animation " << i;

    // Each of the 46 devices and 19 gauges, lamps and levers keeps its own id.
    std::set<UINT> ids;
    for (std::size_t i = 0; i < core::crewedDeviceTable.size(); ++i)
        ids.insert((d.*core::crewedDeviceTable[i].device).animation);
    for (UINT id :
         {g.arrayDriveAnim, g.oxygenLowLamp, g.fuelLowLamp, g.periapsisHighLamp, g.periapsisLowLamp, g.batteryLowLamp,
          g.fixedGauge5, g.fuelGauge, g.dynPressureGauge1, g.dynPressureGauge2, g.fixedGauge6, g.cabinPressureGauge,
          g.machGauge, g.oxygenGauge, g.fixedGauge3, g.fixedGauge4, g.aoaDial, g.dockStatusLamp, g.pressureLeverAnim})
        ids.insert(id);
    EXPECT_EQ(ids.size(), 65u);
}

// The host reads the module's transform records and group lists through its pointers long after the
// constructor returned; the sanitizer run catches any that dangle.
TEST_F(LongRangeDevices, EveryTransformTheHostHoldsStaysValidAfterConstruction) {
    OBJHANDLE h = createSpacecraft();
    const hostsim::Vessel &v = record(h);
    ASSERT_FALSE(v.animComponents.empty());
    for (const hostsim::AnimationComponent &c : v.animComponents) {
        ASSERT_NE(c.transform, nullptr);
        EXPECT_TRUE(c.transform->mesh == hullMesh || c.transform->mesh == serviceModuleMesh);
        ASSERT_GT(c.transform->ngrp, 0u);
        for (UINT i = 0; i < c.transform->ngrp; ++i) {
            const hostsim::GroupTransform t = host().groupTransform(h, c.transform->mesh, c.transform->grp[i]);
            EXPECT_TRUE(std::isfinite(t.shift.x) && std::isfinite(t.rot.m11));
        }
    }
    // The knob's rotation stands where post-creation left it: half of -70 degrees.
    EXPECT_NEAR(degreesAbout(h, hullMesh, 47, _V(0, 0, 1)), -35.0, 1e-4);
}

TEST_F(LongRangeDevices, CorridorKnobShowsHowManyOfItsSwitchesAreOpen) {
    // The selector steps on (area 9911, right button) and back (9912, left); a step on waits for the switch
    // before it to rest.
    OBJHANDLE h = commandableSpacecraft();
    click(h, 9911, PANEL_MOUSE_RBDOWN);
    for (int i = 0; i < 5 && device(h, &CrewedDevices::corridorSwitch1).status != SWITCH_OPEN; ++i) host().step(0.1);
    ASSERT_EQ(device(h, &CrewedDevices::corridorSwitch1).status, SWITCH_OPEN);
    click(h, 9911, PANEL_MOUSE_RBDOWN);
    for (int i = 0; i < 3; ++i) host().step(0.1);
    EXPECT_EQ(device(h, &CrewedDevices::corridorSwitch3).position, 0.0);
    EXPECT_NEAR(degreesAbout(h, hullMesh, 46, _V(0, 0, 1)), -120.0, 1e-4);

    click(h, 9912);
    for (int i = 0; i < 3; ++i) host().step(0.1);
    EXPECT_NEAR(degreesAbout(h, hullMesh, 46, _V(0, 0, 1)), -60.0, 1e-4);
}

// No command moves one segment alone (the key and the cockpit area move the antenna and every segment): a
// segment unfolds alone as a scenario leaves it unfolding.
TEST_F(LongRangeDevices, LeftWingUnfoldsWithItsFirstSegmentOnly) {
    OBJHANDLE h = loadSpacecraft({"SR_spa2 3 0.0"});
    const UINT wing[] = {7, 5, 71, 73, 74, 75};
    const VECTOR3 y = _V(0, 1, 0);

    for (int i = 0; i < 40; ++i) host().step(1.0);
    ASSERT_EQ(device(h, &CrewedDevices::solarPanelA2).status, SWITCH_OPEN);
    EXPECT_EQ(host().animationState(h, device(h, &CrewedDevices::solarPanelA2).animation), 1.0);
    for (UINT group : wing) {
        const hostsim::GroupTransform t = host().groupTransform(h, serviceModuleMesh, group);
        EXPECT_NEAR(t.angleAbout(y), 0.0, 1e-9) << "group " << group;
        EXPECT_NEAR(length(t.shift), 0.0, 1e-9) << "group " << group;
    }

    startHost();
    h = loadSpacecraft({"SR_spa2 1 1.0", "SR_spa1 3 0.0"});
    for (int i = 0; i < 40; ++i) host().step(1.0);
    ASSERT_EQ(device(h, &CrewedDevices::solarPanelA1).status, SWITCH_OPEN);
    // Each fold adds its own turn to the ones it hangs from.
    const struct {
        UINT group;
        double degrees;
    } folds[] = {{5, -90}, {71, -90}, {73, 90}, {74, -90}, {75, 90}};
    for (const auto &f : folds)
        EXPECT_NEAR(degreesAbout(h, serviceModuleMesh, f.group, y), f.degrees, 1e-3) << "group " << f.group;
    EXPECT_NEAR(degreesAbout(h, serviceModuleMesh, 6, y), 0.0, 1e-9) << "the right wing stays folded";
}

TEST_F(LongRangeDevices, MasterAlarmLampIsPressedAndReleasedTwiceOverOneTravel) {
    OBJHANDLE h = createSpacecraft();
    host().setFocus(h);
    ASSERT_EQ(host().pressKey(OAPI_KEY_P), 1);  // a command the spacecraft refuses
    // Lamp depth after each 0.1 s step at speed 1: in over 0-0.2, out over 0.4-0.5, in over 0.5-0.6, out
    // over 0.8-1.
    const double pressed = 0.0021;
    const double depth[] = {pressed / 2, pressed, pressed, pressed, 0, pressed, pressed, pressed, pressed / 2, 0};
    for (int i = 0; i < 10; ++i) {
        host().step(0.1);
        EXPECT_NEAR(host().groupTransform(h, hullMesh, 110).shift.z, depth[i], 1e-9) << "step " << i;
    }
    EXPECT_NEAR(host().groupTransform(h, hullMesh, 59).shift.z, 0.0, 1e-12) << "the second lamp stays out";
}

TEST_F(LongRangeDevices, DockingSpotLightSwitchesInTheStepAfterTheSwitchReachesItsEnd) {
    OBJHANDLE h = commandableSpacecraft();
    const LightEmitter &spot = *record(h).lights[0];
    const auto &sw = device(h, &CrewedDevices::dockingLightSwitch);
    const UINT anim = sw.animation;

    click(h, 1293);
    for (int i = 0; i < 3; ++i) {
        host().step(0.1);
        EXPECT_FALSE(spot.IsActive()) << "step " << i;
    }
    EXPECT_EQ(sw.status, SWITCH_OPENING);
    EXPECT_EQ(host().animationState(h, anim), 1.0);
    host().step(0.1);
    EXPECT_EQ(sw.status, SWITCH_OPEN);
    EXPECT_TRUE(spot.IsActive());

    click(h, 1293);
    for (int i = 0; i < 3; ++i) {
        host().step(0.1);
        EXPECT_TRUE(spot.IsActive()) << "closing step " << i;
    }
    EXPECT_EQ(host().animationState(h, anim), 0.0);
    host().step(0.1);
    EXPECT_EQ(sw.status, SWITCH_CLOSED);
    EXPECT_FALSE(spot.IsActive());
}

TEST_F(LongRangeDevices, PositionLightsFlashWhileTheirSwitchIsOpenAndGoDarkWhenItCloses) {
    OBJHANDLE h = commandableSpacecraft();
    const hostsim::Vessel &v = record(h);
    const core::CrewedModuleState &m = object(h).moduleState();
    auto lightsOn = [&](bool on) {
        for (int i = 1; i <= 4; ++i)
            if (v.lights[static_cast<size_t>(i)]->IsActive() != on || v.beacons[static_cast<size_t>(i)]->active != on)
                return false;
        return true;
    };

    click(h, 1294);
    int flashes = 0;
    for (int i = 0; i < 50; ++i) {
        host().step(0.05);
        const bool on = m.blinkTimer > 0.8 && m.blinkTimer < 1.0;
        EXPECT_TRUE(lightsOn(on)) << "step " << i << ", timer " << m.blinkTimer;
        flashes += on;
    }
    EXPECT_GT(flashes, 4) << "two flashes of about 0.2 s in 2.5 s";
    EXPECT_FALSE(v.beacons[0]->active) << "the docking beacon is not a position light";

    click(h, 1294);
    for (int i = 0; i < 20; ++i) host().step(0.05);
    EXPECT_EQ(device(h, &CrewedDevices::positionLightSwitch).status, SWITCH_CLOSED);
    EXPECT_TRUE(lightsOn(false));
    EXPECT_EQ(m.blinkTimer, 0.0);
}

}  // namespace
