// The re-entry body's device and animation tables hold together: every device drives exactly one
// animation, every component is added to a listed animation, and each scenario key names one device.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "builds/capsule/tables.h"
#include "builds/reentry/tables.h"

namespace {

using core::ReentryDevices;
using core::ReentryGauges;

TEST(ReentryTables, EveryDeviceDrivesOneAnimationAndEveryComponentIsAdded) {
    const core::ReentryAnimationTable &table = reentry::animationTable;
    ReentryDevices devices;
    ReentryGauges gauges;
    std::set<UINT *> ids;
    for (const auto &a : table.animations) {
        UINT *id = core::animationIdOf(a.target, devices, gauges);
        ASSERT_NE(id, nullptr);
        EXPECT_TRUE(ids.insert(id).second) << "an id kept twice";
    }
    for (const core::ReentryDeviceSpec &spec : reentry::deviceTable)
        EXPECT_EQ(ids.count(&(devices.*spec.device).animation), 1u) << (spec.key ? spec.key : "a device");

    for (std::size_t i = 0; i < table.components.size(); ++i) {
        const core::ReentryComponentSpec &c = table.components[i];
        bool listed = false;
        for (const auto &a : table.animations) listed = listed || a.target == c.animation;
        EXPECT_TRUE(listed) << "component " << i << " would never be added";
        EXPECT_LT(c.state0, c.state1) << "component " << i;
    }
}

TEST(ReentryTables, EachScenarioKeyNamesOneDeviceAndEveryDeviceIsInTheTable) {
    std::set<std::string> keys;
    std::set<core::SwitchAnimation *> listed;
    ReentryDevices devices;
    for (const core::ReentryDeviceSpec &spec : reentry::deviceTable) {
        EXPECT_TRUE(listed.insert(&(devices.*spec.device)).second) << "a device listed twice";
        if (spec.key != nullptr) {
            EXPECT_TRUE(keys.insert(spec.key).second) << spec.key;
        }
    }
    EXPECT_EQ(listed.size() * sizeof(core::SwitchAnimation), sizeof(ReentryDevices)) << "a device not in the table";
}

// The capsules' tables: each device drives one animation of its own; the undock button, the docking light
// and the external power and oxygen switches have neither a row nor an animation; 52 animations are made.
TEST(CapsuleTables, TheBodysDevicesLessFourEachWithItsAnimation) {
    const core::ReentryAnimationTable &table = capsule::animationTable;
    ReentryDevices devices;
    ReentryGauges gauges;
    EXPECT_EQ(table.animations.size(), 52u);
    std::set<UINT *> ids;
    for (const auto &a : table.animations) EXPECT_TRUE(ids.insert(core::animationIdOf(a.target, devices, gauges)).second);
    std::set<core::SwitchAnimation *> listed;
    for (const core::ReentryDeviceSpec &spec : capsule::deviceTable) {
        EXPECT_TRUE(listed.insert(&(devices.*spec.device)).second) << "a device listed twice";
        EXPECT_EQ(ids.count(&(devices.*spec.device).animation), 1u) << (spec.key ? spec.key : "a device");
    }
    for (core::SwitchAnimation *absent :
         {&devices.undockButton, &devices.dockingLightSwitch, &devices.extOxygenSwitch, &devices.extPowerSwitch}) {
        EXPECT_EQ(listed.count(absent), 0u);
        EXPECT_EQ(ids.count(&absent->animation), 0u);
    }
    EXPECT_EQ(listed.size() + 4, sizeof(ReentryDevices) / sizeof(core::SwitchAnimation));
}

}  // namespace
