// The host-side components wired into a vessel that is not the crewed spacecraft: a plain vessel of the
// host with its own state and parts, as the stage and the capsules will wire them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/common/capsule_panel.h"
#include "core/common/cockpit_clock.h"
#include "core/common/corridor_lamps.h"
#include "core/common/hud_lines.h"
#include "core/common/device_set.h"
#include "core/common/docking_panel.h"
#include "core/common/power_system.h"
#include "core/common/sole_animation.h"
#include "docking_station.h"
#include "host_fixture.h"

namespace {

using kestrin_test::HostTest;

class ComponentTest : public HostTest {
protected:
    VESSEL &plainVessel(const char *name) {
        const OBJHANDLE h = host().createVessel(name, "Plain");
        EXPECT_NE(h, nullptr) << name;
        handle = h;
        return *host().vesselInterface(h);
    }
    OBJHANDLE handle = nullptr;
};

// Two vessels, each with its own battery: the one on its external source is held full at its first due
// battery step, the other (a source value no rule knows) keeps its charge.
TEST_F(ComponentTest, EachVesselsPowerStepsItsOwnBattery) {
    core::SwitchAnimation stowedArrays;
    VESSEL &a = plainVessel("StageA");
    VESSEL &b = plainVessel("StageB");
    const UINT driveA = a.CreateAnimation(0);
    const UINT driveB = b.CreateAnimation(0);
    core::PowerState batteryA, batteryB;
    batteryA.batteryCharge = batteryB.batteryCharge = 50.0;
    batteryA.internalPower = 0;
    batteryB.internalPower = 2;
    core::PowerSystem powerA(a, batteryA, {stowedArrays, driveA});
    core::PowerSystem powerB(b, batteryB, {stowedArrays, driveB});
    for (core::PowerSystem *power : {&powerA, &powerB}) {
        power->startBatterySteps();
        power->checkPlanetShadow();
        power->runDueBatterySteps(0.0);
    }
    EXPECT_EQ(batteryA.batteryCharge, 100.0);
    EXPECT_EQ(batteryB.batteryCharge, 50.0) << "no state shared between the two vessels";
}

// A needle set by one part alone: every state that differs from the last one given, to the bit (the sign of
// a zero too), reaches the host, on whichever animation it names; a refused call is refused every time.
TEST_F(ComponentTest, SoleAnimationGivesTheHostEveryNewState) {
    VESSEL &v = plainVessel("Capsule");
    const UINT first = v.CreateAnimation(1), second = v.CreateAnimation(1), missing = second + 1;
    const struct {
        UINT animation;
        double state;
        bool refused;
    } rows[] = {
        {first, 1.0, false},  {first, 0.25, false},  {first, 0.25, false},   {first, 0.0, false},
        {first, -0.0, false}, {second, -0.0, false}, {first, 0.75, false},   {missing, 0.75, true},
        {missing, 0.75, true}, {first, 0.75, false}, {second, 0.5, false},
    };
    failOnMisuse = false;  // the missing animation's calls are counted here
    core::SoleAnimation needle;
    std::size_t misuse = host().misuse().size();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto &r = rows[i];
        needle.set(v, r.animation, r.state);
        misuse += r.refused ? 1 : 0;
        EXPECT_EQ(host().misuse().size(), misuse) << "row " << i;
        if (r.refused) continue;
        const double shown = host().animationState(handle, r.animation);
        EXPECT_EQ(shown, r.state) << "row " << i;
        EXPECT_EQ(std::signbit(shown), std::signbit(r.state)) << "row " << i;
    }
}

// The vessel's own switches and lamps: with every selector off the periapsis lies inside, so both lamps
// go out and the master alarm shows its switch's position again.
TEST_F(ComponentTest, CorridorLampsDriveTheVesselsOwnLamps) {
    struct Panel {
        core::SwitchAnimation selector[3];
        core::SwitchAnimation alarm;
        UINT low = 0, high = 0;
    } panel;
    VESSEL &v = plainVessel("Capsule");
    panel.alarm.animation = v.CreateAnimation(0);
    panel.alarm.position = 0.0;
    panel.low = v.CreateAnimation(1);
    panel.high = v.CreateAnimation(1);
    v.SetAnimation(panel.alarm.animation, 0.2);
    core::CorridorLamps lamps(v, {panel.selector[0], panel.selector[1], panel.selector[2], panel.alarm, panel.low,
                                  panel.high});
    lamps.update();
    EXPECT_EQ(host().animationState(handle, panel.low), 0.0);
    EXPECT_EQ(host().animationState(handle, panel.high), 0.0);
    EXPECT_EQ(host().animationState(handle, panel.alarm.animation), 0.0);
}

// Rows in order, one update each: the three selector switches (3: moving) and the periapsis distance. The
// switches' states include ones the cockpit's selector never leaves them in, so they are set here.
TEST_F(ComponentTest, CorridorLampsShowThePeriapsisInTheSelectedCorridor) {
    struct Row {
        int s1, s2, s3;
        double pe;  // m
        double low, high;
    };
    const Row path[] = {
        {1, 0, 0, 6292999, 1, 0},
        {1, 0, 0, 6293000, 1, 0},  // on the bound: as they were
        {1, 0, 0, 6463001, 1, 1},  // the other bound lights its lamp and leaves the first lit
        {1, 0, 0, 6400000, 0, 0},
        {1, 1, 0, 6410999, 1, 0},
        {1, 1, 0, 6415000, 0, 0},
        {1, 1, 1, 6419001, 0, 1},
        {1, 3, 1, 6415000, 0, 1},  // a switch moving: as they were
        {0, 1, 1, 6415000, 0, 1},  // no corridor of its own: as they were
        {0, 0, 0, 1, 0, 0},        // all off: both out, whatever the periapsis
    };
    core::SwitchAnimation selector[3], alarm;
    VESSEL &v = plainVessel("Capsule");
    alarm.animation = v.CreateAnimation(0);
    const UINT low = v.CreateAnimation(0), high = v.CreateAnimation(0);
    core::CorridorLamps lamps(v, {selector[0], selector[1], selector[2], alarm, low, high});
    for (const Row &r : path) {
        const int status[] = {r.s1, r.s2, r.s3};
        for (int i = 0; i < 3; ++i) selector[i].status = status[i];
        host().overrideQuery(handle, hostsim::Query::PeDist, r.pe);
        lamps.update();
        EXPECT_EQ(host().animationState(handle, low), r.low) << "row " << &r - path;
        EXPECT_EQ(host().animationState(handle, high), r.high) << "row " << &r - path;
    }
}

// A capsule's devices: the panel's, and legs that this capsule's table lacks.
struct CapsuleDevices : core::CapsulePanelDevices {
    core::SwitchAnimation legs;
};
struct CapsuleGauges : core::CapsulePanelGauges {};
using CapsuleDeviceSet = core::DeviceSet<CapsuleDevices, CapsuleGauges, core::LightSwitchEffect>;
using Target = core::AnimationTarget<CapsuleDevices, CapsuleGauges>;

constexpr auto capsuleDeviceRows = core::capsulePanelDeviceRows<CapsuleDevices>();
constexpr auto capsuleComponents = core::capsulePanelComponents<CapsuleDevices, CapsuleGauges>();
constexpr core::AnimationSpec<CapsuleDevices, CapsuleGauges> capsuleAnimations[] = {
    {Target::of(&CapsuleDevices::dockingHatch), 0},
    {Target::of(&CapsuleDevices::cabinHatch), 0},
    {Target::of(&CapsuleDevices::legs), 0},
};
const core::AnimationTable<CapsuleDevices, CapsuleGauges> capsuleAnimationTable = {capsuleAnimations,
                                                                                    capsuleComponents};

// The panel's rows serve a vessel of neither family; a device its table lacks is neither moved nor saved,
// though toggled and given an animation.
TEST_F(ComponentTest, DeviceSetMovesAndSavesOnlyTheDevicesItsTableLists) {
    VESSEL &v = plainVessel("Capsule");
    CapsuleDevices devices;
    CapsuleGauges gauges;
    const CapsuleDeviceSet::Params params = {capsuleDeviceRows, &capsuleAnimationTable, {}};
    CapsuleDeviceSet set(v, devices, gauges, params);
    set.rest();
    set.defineAnimations();
    ASSERT_EQ(host().vessel(handle)->animations.size(), 3u);
    EXPECT_EQ(set.transformCount(), 4u) << "the two hatches' components";

    devices.dockingHatch.Toggle();
    devices.legs.Toggle();
    for (int i = 0; i < 5; ++i) set.advance(1.0, [](auto) { return false; }, [](core::LightSwitchEffect, bool) {});
    EXPECT_EQ(devices.dockingHatch.status, core::SWITCH_OPEN);
    EXPECT_EQ(host().animationState(handle, devices.dockingHatch.animation), 1.0);
    EXPECT_EQ(devices.legs.status, core::SWITCH_OPENING);
    EXPECT_EQ(devices.legs.position, 0.0);
    EXPECT_EQ(host().animationState(handle, devices.legs.animation), 0.0);

    std::vector<core::ScenarioEntry> entries;
    set.appendEntries(entries, {&CapsuleDevices::legs, &CapsuleDevices::dockingHatch, &CapsuleDevices::undockArm});
    ASSERT_EQ(entries.size(), 1u) << "the legs lack a row, the undock arm a key";
    EXPECT_EQ(std::string(entries[0].key()), "DOCKINGHATCH");
}

// A vessel of the host that draws the battery line and the rescue timer for the values a test sets.
class HudLinesVessel final : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkDrawHUD(int, const HUDPAINTSPEC *hps, HDC hdc) override {
        battery.draw(hdc, hps->W, hps->H, charge);
        rescue.draw(hdc, hps->W, hps->H, rescueTime);
        labelled.drawAt(hdc, 7, 11, -charge);
    }
    double charge = 0, rescueTime = 0;

private:
    core::BatteryLine battery;
    core::RescueTimerLine rescue;
    core::BatteryLine labelled{"ZUK7 "};
};

// The lines keep their last text and format again only when it changes: every frame shows what formatting
// that frame's values gives, across the halfway points between tenths, signs, and values that are no numbers.
TEST_F(ComponentTest, HudLinesShowWhatTheirValuesFormatToInEveryFrame) {
    host().registerVesselClass("HudLines", [](OBJHANDLE h, int model) {
        return std::make_unique<HudLinesVessel>(h, model);
    });
    const OBJHANDLE h = host().createVessel("H", "HudLines");
    ASSERT_NE(h, nullptr);
    auto &v = static_cast<HudLinesVessel &>(*host().vesselInterface(h));
    const double charges[] = {100.0, 99.96, 99.95, 99.9500001, 99.94999, 99.9, 55.55, 55.549999999, 55.55,
                              10.04, 10.05, 10.0499999999, 0.04, 0.0, -0.0, -0.04, 0.049, 0.05, 0.051, 1e300,
                              -1e300, std::nan(""), 42.25, 42.25, 42.35, 42.349999999999, 42.35, 5.0, 4.95,
                              12.34985, 12.34994, 12.349949, 12.34996, 12.3499999, 12.35, 12.25006, 12.25004};
    const double rescueTimes[] = {0.0,    0.5,     0.999, 1.0,   59.99,  std::nextafter(60.0, 0.0), 60.0, 3599.999,
                                  3600.0, 3600.0, -61.5, 61.75, -0.25, 1e12,   86399999.5, 86400000.25};
    std::size_t frame = 0;
    for (double charge : charges) {
        v.charge = charge;
        v.rescueTime = rescueTimes[frame++ % std::size(rescueTimes)];
        host().step(0.01);
        const core::MissionClockFields t = core::missionClockFields(v.rescueTime);
        char battery[64], rescue[64], labelled[64];
        std::snprintf(battery, sizeof battery, "BATTERY CHARGE %0.1f %%", charge);
        std::snprintf(rescue, sizeof rescue, "%03d:%02d:%02d RESCUE TIMER", t.totalHours, t.minutes, t.seconds);
        std::snprintf(labelled, sizeof labelled, "ZUK7 BATTERY CHARGE %0.1f %%", -charge);
        const auto &lines = host().hud();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text, battery) << "charge " << charge;
        EXPECT_EQ(lines[1].text, rescue) << "rescue time " << v.rescueTime;
        EXPECT_EQ(lines[2].text, labelled) << "labelled, charge " << -charge;
        EXPECT_EQ(lines[2].x, 7);
        EXPECT_EQ(lines[2].y, 11);
    }
}

// The feedback a panel gave, in order: "click", "error" or a wave slot.
struct RecordedFeedback {
    std::vector<std::string> &given;
    void click() const { given.push_back("click"); }
    void error() const { given.push_back("error"); }
    void errorWithSecondLamp() const { given.push_back("error2"); }
    void sound(int slot) const { given.push_back(std::to_string(slot)); }
};

// A source mode other than 0 or 1, which neither the configuration nor a scenario gives a spacecraft, leaves
// both supplies alone even with a heavy vessel docked and the hatch open: the switches give their sound only.
TEST_F(ComponentTest, DockingPanelWithASourceModeItDoesNotKnowLeavesTheSuppliesAlone) {
    for (const auto &[name, mass] : {std::pair{"Craft", 5000.0}, std::pair{"Station", 200000.0}})
        host().registerVesselClass(name, [mass](OBJHANDLE h, int model) {
            return std::make_unique<kestrin_test::DockingStation>(h, model, mass);
        });
    const OBJHANDLE craft = host().createVessel("Craft", "Craft");
    hostsim::Placement ahead;
    ahead.pos = host().vessel(craft)->pos + _V(0, 0, 30);
    ahead.vel = host().vessel(craft)->vel;
    const OBJHANDLE station = host().createVessel("Station", "Station", ahead);
    ASSERT_TRUE(host().dock(craft, 0, station, 0));
    VESSEL &v = *host().vesselInterface(craft);

    core::SwitchAnimation undockArm, undockButton, hatch, powerSwitch, oxygenSwitch, dockingLight, positionLights;
    hatch.status = core::SWITCH_OPEN;
    hatch.position = 1.0;
    const DOCKHANDLE port = v.GetDockHandle(0);
    int powerMode = 2, oxygenMode = 2, internalPower = 1, internalOxygen = 1;
    OBJHANDLE lastDocked = nullptr;
    double lastMass = -1.0;
    core::DockingPanel panel(v, {undockArm, undockButton, hatch, powerSwitch, oxygenSwitch, dockingLight,
                                 positionLights, port},
                             {powerMode, oxygenMode, internalPower, internalOxygen, lastDocked, lastMass});
    std::vector<std::string> given;
    panel.switchExternalPower(RecordedFeedback{given});
    panel.switchExternalOxygen(RecordedFeedback{given});
    EXPECT_EQ(given, (std::vector<std::string>{"click", "6"}));
    EXPECT_EQ(internalPower, 1);
    EXPECT_EQ(internalOxygen, 1);
    EXPECT_EQ(powerSwitch.status, core::SWITCH_CLOSED);
    EXPECT_EQ(oxygenSwitch.status, core::SWITCH_CLOSED);
    EXPECT_EQ(lastDocked, station) << "the vessel at the port is still seen";
    EXPECT_EQ(lastMass, -1.0) << "its mass is not read";
}

}  // namespace
