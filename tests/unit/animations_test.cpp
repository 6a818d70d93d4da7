// Animation definitions as data: the crewed table's consistency with the device table, the per-vessel
// store of transform records, and build differences.
#include "core/animations.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using core::AnimationTarget;
using core::ComponentSpec;
using core::CrewedDevices;
using core::GaugeAnimations;

bool sameTarget(const AnimationTarget &a, const AnimationTarget &b) { return a == b; }

TEST(Animations, EveryComponentBelongsToAListedAnimationAndEveryDeviceDrivesOne) {
    const core::AnimationTable &table = core::crewedAnimationTable;
    for (const core::AnimationSpec &a : table.animations)
        EXPECT_TRUE((a.target.device == nullptr) != (a.target.gauge == nullptr)) << "one place for each id";

    for (std::size_t i = 0; i < table.components.size(); ++i) {
        const ComponentSpec &c = table.components[i];
        bool listed = false;
        for (const core::AnimationSpec &a : table.animations) listed = listed || sameTarget(a.target, c.animation);
        EXPECT_TRUE(listed) << "component " << i << " would never be added";
        EXPECT_GT(c.groups.count, 0u) << "component " << i;
        EXPECT_LT(c.state0, c.state1) << "component " << i;
    }

    CrewedDevices devices;
    GaugeAnimations gauges;
    for (std::size_t d = 0; d < core::crewedDeviceTable.size(); ++d) {
        int driven = 0;
        for (const core::AnimationSpec &a : table.animations)
            driven += core::animationIdOf(a.target, devices, gauges) ==
                      &(devices.*core::crewedDeviceTable[d].device).animation;
        EXPECT_EQ(driven, 1) << "device " << d;
    }
}

TEST(Animations, StoreKeepsItsOwnRecordsWithAnglesInRadians) {
    const UINT groups[] = {15, 121};
    core::AnimationStore store;
    const ComponentSpec hatch = core::rotate(core::deviceAnimation(&CrewedDevices::dockingHatch), 0, 1, 6, {15, 121},
                                             _V(-0.667, 0, 2.428), _V(0, 1, 0), 90);
    MGROUP_TRANSFORM *first = store.make(hatch);
    // Many more records must not move the ones the host already points to.
    for (int i = 0; i < 200; ++i)
        store.make(core::translate(core::gaugeAnimation(&GaugeAnimations::fuelGauge), 0, 1, 6, {75}, _V(0, 0, 1)));
    EXPECT_EQ(store.size(), 201u);

    ASSERT_EQ(first->Type(), MGROUP_TRANSFORM::ROTATE);
    const auto *r = static_cast<const MGROUP_ROTATE *>(first);
    EXPECT_EQ(r->mesh, 6u);
    ASSERT_EQ(r->ngrp, 2u);
    EXPECT_EQ(r->grp[0], groups[0]);
    EXPECT_EQ(r->grp[1], groups[1]);
    EXPECT_FLOAT_EQ(r->angle, static_cast<float>(PI / 2));
    EXPECT_DOUBLE_EQ(r->ref.x, -0.667);
    EXPECT_DOUBLE_EQ(r->axis.y, 1.0);

    const ComponentSpec bar =
        core::scale(core::gaugeAnimation(&GaugeAnimations::machGauge), 0, 1, 6, {70}, _V(0, 2.1439, 0), _V(1, 8.9, 1));
    const auto *s = static_cast<const MGROUP_SCALE *>(store.make(bar));
    ASSERT_EQ(s->Type(), MGROUP_TRANSFORM::SCALE);
    EXPECT_DOUBLE_EQ(s->ref.y, 2.1439);
    EXPECT_DOUBLE_EQ(s->scale.y, 8.9);
}

TEST(Animations, DifferenceReplacesOnlyTheComponentItNames) {
    const AnimationTarget antenna = core::deviceAnimation(&CrewedDevices::antenna);
    const AnimationTarget panel = core::deviceAnimation(&CrewedDevices::solarPanelA1);
    const ComponentSpec base = core::rotate(panel, 0, 0.99, 7, {5}, _V(-2.64, 0, 0.428), _V(0, 1, 0), -90);
    const core::ComponentDifference differences[] = {
        {1, core::rotate(panel, 0, 0.99, 7, {8}, _V(-2.64, 0, -1.828), _V(0, 1, 0), -90)},
        {0, core::rotate(antenna, 0, 1, 7, {12, 113}, _V(0, 2.672, -1.816), _V(1, 0, 0), -90)},
    };
    EXPECT_EQ(&core::componentWithDifferences(base, 1, differences), &differences[0].component);
    EXPECT_EQ(&core::componentWithDifferences(base, 0, differences), &base) << "other index";
    EXPECT_EQ(&core::componentWithDifferences(base, 2, differences), &base);
    EXPECT_EQ(&core::componentWithDifferences(base, 1, {}), &base) << "no differences";
}

}  // namespace
