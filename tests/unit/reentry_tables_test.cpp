// The re-entry body's device and animation tables hold together: every device drives exactly one
// animation, every component is added to a listed animation, and each scenario key names one device.
#include <gtest/gtest.h>

#include <set>
#include <string>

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

}  // namespace
