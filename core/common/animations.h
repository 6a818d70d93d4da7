// Animation definitions as data, for any vessel. An animation has a target (the device of the vessel's
// device struct that drives it, or the member of its gauge struct that keeps the id of a gauge, lamp or
// lever), an initial state and components: mesh-group transforms over a part of the state range, each
// optionally hanging from the component before it. A build may replace single components through a
// difference table. The host keeps pointers to the transform records and group lists, so each vessel keeps
// them in its own store for its whole life.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Orbitersdk.h"
#include "core/common/switch_device.h"
#include "core/common/table_view.h"

namespace core {

// Where an animation's id is kept: exactly one of the two is set.
template <class Devices, class Gauges>
struct AnimationTarget {
    SwitchAnimation Devices::*device;
    UINT Gauges::*gauge;

    static constexpr AnimationTarget of(SwitchAnimation Devices::*device) { return {device, nullptr}; }
    static constexpr AnimationTarget of(UINT Gauges::*gauge) { return {nullptr, gauge}; }

    friend constexpr bool operator==(const AnimationTarget &a, const AnimationTarget &b) {
        return a.device == b.device && a.gauge == b.gauge;
    }
};

// The member that keeps the target's id; null for a target that names nothing.
template <class Devices, class Gauges>
UINT *animationIdOf(const AnimationTarget<Devices, Gauges> &target, Devices &devices, Gauges &gauges) {
    if (target.device != nullptr) return &(devices.*target.device).animation;
    if (target.gauge != nullptr) return &(gauges.*target.gauge);
    return nullptr;
}

enum class TransformKind { Rotate, Translate, Scale };

struct GroupList {
    static constexpr UINT capacity = 6;
    UINT ids[capacity] = {};
    UINT count = 0;

    constexpr GroupList() = default;
    constexpr GroupList(std::initializer_list<UINT> groups) {
        // Tables are constant data, so a list that does not fit stops the build here.
        if (groups.size() > capacity) throw "too many groups in one animation component";
        for (UINT g : groups) ids[count++] = g;
    }
};

// What a component does to its mesh groups.
struct Transform {
    TransformKind kind;
    UINT mesh;
    GroupList groups;
    VECTOR3 ref;     // rotate and scale: reference point (m, mesh frame)
    VECTOR3 vector;  // rotate: axis; translate: shift (m); scale: factors
    double angle;    // rotate: degrees
};

template <class Devices, class Gauges>
struct ComponentSpec {
    AnimationTarget<Devices, Gauges> animation;
    double state0;  // the part of the animation state over which the component moves
    double state1;
    Transform transform;
    bool child;  // hangs from the component before it in the same animation
};

template <class Devices, class Gauges>
constexpr ComponentSpec<Devices, Gauges> rotate(AnimationTarget<Devices, Gauges> animation, double state0,
                                                double state1, UINT mesh, GroupList groups, VECTOR3 ref,
                                                VECTOR3 axis, double degrees, bool child = false) {
    return {animation, state0, state1, {TransformKind::Rotate, mesh, groups, ref, axis, degrees}, child};
}

template <class Devices, class Gauges>
constexpr ComponentSpec<Devices, Gauges> translate(AnimationTarget<Devices, Gauges> animation, double state0,
                                                   double state1, UINT mesh, GroupList groups, VECTOR3 shift) {
    return {animation, state0, state1, {TransformKind::Translate, mesh, groups, VECTOR3{}, shift, 0.0}, false};
}

template <class Devices, class Gauges>
constexpr ComponentSpec<Devices, Gauges> scale(AnimationTarget<Devices, Gauges> animation, double state0,
                                               double state1, UINT mesh, GroupList groups, VECTOR3 ref,
                                               VECTOR3 factors) {
    return {animation, state0, state1, {TransformKind::Scale, mesh, groups, ref, factors, 0.0}, false};
}

template <class Devices, class Gauges>
struct AnimationSpec {
    AnimationTarget<Devices, Gauges> target;
    double initialState;
};

// Animations in creation order; components in the order they are added, each naming its animation.
template <class Devices, class Gauges>
struct AnimationTable {
    TableView<AnimationSpec<Devices, Gauges>> animations;
    TableView<ComponentSpec<Devices, Gauges>> components;
};

// Replaces the component at `index` (counted within its animation) of the animation it names.
template <class Devices, class Gauges>
struct ComponentDifference {
    std::size_t index;
    ComponentSpec<Devices, Gauges> component;
};

// The component a build uses: the base table's, unless a difference replaces it.
template <class Devices, class Gauges>
const ComponentSpec<Devices, Gauges> &componentWithDifferences(
    const ComponentSpec<Devices, Gauges> &base, std::size_t index,
    TableArg<ComponentDifference<Devices, Gauges>> differences) {
    for (const ComponentDifference<Devices, Gauges> &d : differences)
        if (d.index == index && d.component.animation == base.animation) return d.component;
    return base;
}

// The transform records and group lists handed to the host, owned by the vessel.
class AnimationStore {
public:
    AnimationStore() = default;
    AnimationStore(const AnimationStore &) = delete;
    AnimationStore &operator=(const AnimationStore &) = delete;

    // A transform record with its own copy of the group list; both stay put as long as the store lives.
    MGROUP_TRANSFORM *make(const Transform &transform);
    std::size_t size() const { return transforms.size(); }

private:
    std::vector<std::unique_ptr<UINT[]>> groupLists;
    std::vector<std::unique_ptr<MGROUP_TRANSFORM>> transforms;
};

// Defines the table's animations on the vessel: each created with its initial state, its id kept where its
// target says, its components (a build's differences in place of the base ones) added in order with the
// records kept in the vessel's store.
template <class Devices, class Gauges>
void defineAnimations(const VESSEL &vessel, AnimationStore &store, const AnimationTable<Devices, Gauges> &table,
                      TableArg<ComponentDifference<Devices, Gauges>> differences, Devices &devices,
                      Gauges &gauges) {
    for (const AnimationSpec<Devices, Gauges> &animation : table.animations) {
        const UINT id = vessel.CreateAnimation(animation.initialState);
        if (UINT *kept = animationIdOf(animation.target, devices, gauges)) *kept = id;

        ANIMATIONCOMPONENT_HANDLE previous = nullptr;
        std::size_t index = 0;
        for (const ComponentSpec<Devices, Gauges> &base : table.components) {
            if (!(base.animation == animation.target)) continue;
            const ComponentSpec<Devices, Gauges> &c = componentWithDifferences(base, index++, differences);
            previous = vessel.AddAnimationComponent(id, c.state0, c.state1, store.make(c.transform),
                                                    c.child ? previous : nullptr);
        }
    }
}

}  // namespace core
