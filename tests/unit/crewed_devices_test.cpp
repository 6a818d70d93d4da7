// The crewed spacecraft's device table and the rest state construction gives every device.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/crewed/crewed_devices.h"

namespace {

using core::CrewedDevices;
using core::DeviceSaving;
using core::SwitchAnimation;

// The first check divides the struct's size by that of one SwitchAnimation, which counts the
// members only while the struct holds nothing else. With equal counts and no member listed twice,
// the table must reach every device, so a device added to the struct without a row fails here.
TEST(CrewedDevices, TableNamesEveryDeviceOnceWithConsistentKeys) {
    ASSERT_EQ(core::crewedDeviceTable.size(), sizeof(CrewedDevices) / sizeof(SwitchAnimation));
    CrewedDevices devices;
    // Pointers to members have no ordering and cannot go into a std::set, so rows are compared by
    // the address they select in one shared instance.
    std::set<const SwitchAnimation *> seen;
    std::set<std::string> keys;
    for (std::size_t i = 0; i < core::crewedDeviceTable.size(); ++i) {
        const core::CrewedDeviceSpec &spec = core::crewedDeviceTable[i];
        EXPECT_TRUE(seen.insert(&(devices.*spec.device)).second) << "device " << i << " listed twice";
        if (spec.saving == DeviceSaving::NotSaved) {
            EXPECT_EQ(spec.key, nullptr) << "device " << i;
        } else {
            // This must be an ASSERT: the next line builds a std::string from the key, which is
            // undefined for a null pointer.
            ASSERT_NE(spec.key, nullptr) << "device " << i;
            EXPECT_TRUE(keys.insert(spec.key).second) << spec.key << " used twice";
        }
        if (spec.advanced) {
            // Position moves by speed times step, so an advanced device with speed 0 would never
            // reach its end.
            EXPECT_GT(spec.speed, 0.0) << "device " << i;
        }
    }
}

TEST(CrewedDevices, RestPutsEveryDeviceClosedAtItsRestPosition) {
    CrewedDevices devices;
    for (std::size_t i = 0; i < core::crewedDeviceTable.size(); ++i) {
        SwitchAnimation &d = devices.*core::crewedDeviceTable[i].device;
        // Start away from rest, so that the checks below prove restDevices wrote status and
        // position. The 9 is a marker it has to leave alone.
        d.status = core::SWITCH_OPENING;
        d.position = 0.7;
        d.animation = 9;
    }
    core::restDevices(core::crewedDeviceTable, devices);

    struct Case {
        const char *name;
        const SwitchAnimation &device;
        double position;
        double speed;
    };
    const Case cases[] = {
        {"rcsModeKnob", devices.rcsModeKnob, 0.5, 4.0},   {"rcsBoostAuto", devices.rcsBoostAuto, 0, 4.0},
        {"antenna", devices.antenna, 0, 0.1666},           {"solarPanelB6", devices.solarPanelB6, 0, 0.0285},
        {"dockingHatch", devices.dockingHatch, 0, 0.333},  {"corridorSwitch1", devices.corridorSwitch1, 0, 8.0},
        {"masterAlarm", devices.masterAlarm, 0, 1.0},      {"cappPress", devices.cappPress, 0, 6.0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.device.status, core::SWITCH_CLOSED) << c.name;
        // The comparison is exact, so an expected value needs the table's own digits: 0.1666 would
        // not match 1.0 / 6.
        EXPECT_EQ(c.device.position, c.position) << c.name;
        EXPECT_EQ(c.device.speed, c.speed) << c.name;
        EXPECT_EQ(c.device.animation, 9u) << c.name << ": the animation id is the animations' business";
    }
    for (std::size_t i = 0; i < core::crewedDeviceTable.size(); ++i) {
        const SwitchAnimation &d = devices.*core::crewedDeviceTable[i].device;
        EXPECT_EQ(d.status, core::SWITCH_CLOSED) << i;
        // The knob is the one exemption because it rests at 0.5; another device with a non-zero
        // rest position would need one too.
        if (&d != &devices.rcsModeKnob) {
            EXPECT_EQ(d.position, 0.0) << i;
        }
    }
}

TEST(CrewedDevices, DeployablesAreTheAntennaAndTheTwelvePanels) {
    CrewedDevices devices;
    std::set<const SwitchAnimation *> deployable;
    for (std::size_t i = 0; i < core::deployableDevices.size(); ++i)
        deployable.insert(&(devices.*core::deployableDevices[i]));
    // The set drops repeats, so 13 means thirteen different devices: an entry listed twice would
    // lower the count.
    EXPECT_EQ(deployable.size(), 13u);
    for (const SwitchAnimation *d : {&devices.antenna, &devices.solarPanelA1, &devices.solarPanelA6,
                                     &devices.solarPanelB1, &devices.solarPanelB6})
        EXPECT_EQ(deployable.count(d), 1u);
    EXPECT_EQ(deployable.count(&devices.sunTrackSwitch), 0u);
}

}  // namespace
