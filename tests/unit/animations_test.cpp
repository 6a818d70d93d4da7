// Animation definitions as data: the crewed table's consistency with the device table, the per-vessel
// store of transform records, and build differences.
#include "core/crewed/crewed_animation_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using AnimationTarget = core::CrewedAnimationTarget;
using ComponentSpec = core::CrewedComponentSpec;
using core::CrewedDevices;
using core::CrewedGauges;

bool sameTarget(const AnimationTarget &a, const AnimationTarget &b) { return a == b; }

// Checks the table in both directions. A component whose target matches no listed animation fails,
// and so does a device that has no animation or more than one.
TEST(Animations, EveryComponentBelongsToAListedAnimationAndEveryDeviceDrivesOne) {
    const core::CrewedAnimationTable &table = core::crewedAnimationTable;
    for (const auto &a : table.animations)
        EXPECT_TRUE((a.target.device == nullptr) != (a.target.gauge == nullptr)) << "one place for each id";

    for (std::size_t i = 0; i < table.components.size(); ++i) {
        const ComponentSpec &c = table.components[i];
        bool listed = false;
        // A plain linear search. Once one animation matches, listed stays true for the rest of the
        // loop.
        for (const auto &a : table.animations) listed = listed || sameTarget(a.target, c.animation);
        EXPECT_TRUE(listed) << "component " << i << " would never be added";
        EXPECT_GT(c.transform.groups.count, 0u) << "component " << i;
        // The comparison is strict, so a component whose range is empty or reversed fails as well.
        EXPECT_LT(c.state0, c.state1) << "component " << i;
    }

    // The two structs are needed only for their addresses. animationIdOf turns a target into the
    // address of an id inside them, so comparing pointers identifies the device without any
    // animation being created.
    CrewedDevices devices;
    CrewedGauges gauges;
    for (std::size_t d = 0; d < core::crewedDeviceTable.size(); ++d) {
        int driven = 0;
        // Each comparison adds 0 or 1, which makes driven the number of animations that resolve to
        // this device's id. Requiring exactly 1 catches a forgotten device as well as one listed
        // twice.
        for (const auto &a : table.animations)
            driven += core::animationIdOf(a.target, devices, gauges) ==
                      &(devices.*core::crewedDeviceTable[d].device).animation;
        EXPECT_EQ(driven, 1) << "device " << d;
    }
}

TEST(Animations, StoreKeepsItsOwnRecordsWithAnglesInRadians) {
    const UINT groups[] = {15, 121};
    core::AnimationStore store;
    // The angle is given here in degrees. The record made from it must hold radians, so 90 becomes
    // PI / 2 in the check below.
    const ComponentSpec hatch = core::rotate(AnimationTarget::of(&CrewedDevices::dockingHatch), 0, 1, 6, {15, 121},
                                             _V(-0.667, 0, 2.428), _V(0, 1, 0), 90);
    // This pointer is kept while 200 more records are made and is read only afterwards. A store
    // that moved its elements when growing would leave it dangling.
    MGROUP_TRANSFORM *first = store.make(hatch.transform);
    // Many more records must not move the ones the host already points to.
    for (int i = 0; i < 200; ++i)
        store.make(
            core::translate(AnimationTarget::of(&CrewedGauges::fuelGauge), 0, 1, 6, {75}, _V(0, 0, 1)).transform);
    EXPECT_EQ(store.size(), 201u);

    // The type is asserted, not just expected, because the cast that follows is valid only for a
    // rotation record.
    ASSERT_EQ(first->Type(), MGROUP_TRANSFORM::ROTATE);
    const auto *r = static_cast<const MGROUP_ROTATE *>(first);
    EXPECT_EQ(r->mesh, 6u);
    ASSERT_EQ(r->ngrp, 2u);
    // The group numbers are compared by value with a separate array, so the record has to reach
    // intact group data long after it was made.
    EXPECT_EQ(r->grp[0], groups[0]);
    EXPECT_EQ(r->grp[1], groups[1]);
    EXPECT_FLOAT_EQ(r->angle, static_cast<float>(PI / 2));
    EXPECT_DOUBLE_EQ(r->ref.x, -0.667);
    EXPECT_DOUBLE_EQ(r->axis.y, 1.0);

    const ComponentSpec bar =
        core::scale(AnimationTarget::of(&CrewedGauges::machGauge), 0, 1, 6, {70}, _V(0, 2.1439, 0), _V(1, 8.9, 1));
    const auto *s = static_cast<const MGROUP_SCALE *>(store.make(bar.transform));
    ASSERT_EQ(s->Type(), MGROUP_TRANSFORM::SCALE);
    EXPECT_DOUBLE_EQ(s->ref.y, 2.1439);
    EXPECT_DOUBLE_EQ(s->scale.y, 8.9);
}

TEST(Animations, DifferenceReplacesOnlyTheComponentItNames) {
    const AnimationTarget antenna = AnimationTarget::of(&CrewedDevices::antenna);
    const AnimationTarget panel = AnimationTarget::of(&CrewedDevices::solarPanelA1);
    const ComponentSpec base = core::rotate(panel, 0, 0.99, 7, {5}, _V(-2.64, 0, 0.428), _V(0, 1, 0), -90);
    // Each entry names a component index and carries the target inside its component. The second
    // entry has index 0 but belongs to the antenna, so it must not answer for component 0 of the
    // panel.
    const core::CrewedComponentDifference differences[] = {
        {1, core::rotate(panel, 0, 0.99, 7, {8}, _V(-2.64, 0, -1.828), _V(0, 1, 0), -90)},
        {0, core::rotate(antenna, 0, 1, 7, {12, 113}, _V(0, 2.672, -1.816), _V(1, 0, 0), -90)},
    };
    // Addresses are compared, not contents: the function returns a reference to the matching entry
    // or to the base itself. Both therefore have to outlive the use of the result.
    EXPECT_EQ(&core::componentWithDifferences(base, 1, differences), &differences[0].component);
    EXPECT_EQ(&core::componentWithDifferences(base, 0, differences), &base) << "other index";
    EXPECT_EQ(&core::componentWithDifferences(base, 2, differences), &base);
    EXPECT_EQ(&core::componentWithDifferences(base, 1, {}), &base) << "no differences";
}

// A vessel other than the crewed spacecraft keeps its animation ids in its own structs.
struct CraftDevices {
    core::SwitchAnimation noseCover;
    core::SwitchAnimation drogueDoor;
};
// Gauge ids are bare numbers, while a device id sits inside its SwitchAnimation. animationIdOf has
// to return the address of the right one in either case.
struct CraftGauges {
    UINT altitudeTape = 0;
    UINT chuteLamp = 0;
};

TEST(Animations, TargetsOfAnyVesselKeepTheirIdsInItsOwnStructs) {
    using Target = core::AnimationTarget<CraftDevices, CraftGauges>;
    CraftDevices devices;
    CraftGauges gauges;
    EXPECT_EQ(core::animationIdOf(Target::of(&CraftDevices::drogueDoor), devices, gauges),
              &devices.drogueDoor.animation);
    EXPECT_EQ(core::animationIdOf(Target::of(&CraftGauges::chuteLamp), devices, gauges), &gauges.chuteLamp);
    // A default target names neither a device nor a gauge, so there is no id to point to.
    EXPECT_EQ(core::animationIdOf(Target{}, devices, gauges), nullptr);

    const auto cover = core::rotate(Target::of(&CraftDevices::noseCover), 0, 1, 0, {3}, _V(0, 0, 2), _V(1, 0, 0), 110);
    // The difference swaps a rotation for a translation: the whole component is replaced,
    // including the kind of transform, not just its numbers.
    const core::ComponentDifference<CraftDevices, CraftGauges> differences[] = {
        {0, core::translate(Target::of(&CraftDevices::noseCover), 0, 1, 0, {3}, _V(0, 0, 0.5))},
    };
    EXPECT_EQ(&core::componentWithDifferences(cover, 0, differences), &differences[0].component);
    // The index is 0, as in the difference, but the target is a gauge and not the nose cover.
    // Index and animation must both match.
    const auto lamp = core::translate(Target::of(&CraftGauges::chuteLamp), 0, 1, 0, {4}, _V(0, 0, 0.01));
    EXPECT_EQ(&core::componentWithDifferences(lamp, 0, differences), &lamp) << "another animation";
}

}  // namespace
