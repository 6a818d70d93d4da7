// Animation definitions as data. An animation has a target (the device that drives it, or the gauge, lamp
// or lever member that keeps its id), an initial state and components: mesh-group transforms over a part
// of the state range, each optionally hanging from the component before it. A build may replace single
// components through a difference table. The host keeps pointers to the transform records and group lists,
// so each vessel keeps them in its own store for its whole life.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Orbitersdk.h"
#include "core/crewed_devices.h"
#include "core/table_view.h"

namespace core {

// Ids of the animations that no device drives: gauge bars, lamps, the pressure lever and the array drive.
struct GaugeAnimations {
    UINT arrayDriveAnim = 0;
    UINT oxygenLowLamp = 0;
    UINT fuelLowLamp = 0;
    UINT periapsisHighLamp = 0;
    UINT periapsisLowLamp = 0;
    UINT batteryLowLamp = 0;
    UINT fixedGauge5 = 0;
    UINT fuelGauge = 0;
    UINT dynPressureGauge1 = 0;
    UINT dynPressureGauge2 = 0;
    UINT fixedGauge6 = 0;
    UINT cabinPressureGauge = 0;
    UINT machGauge = 0;
    UINT oxygenGauge = 0;
    UINT fixedGauge3 = 0;
    UINT fixedGauge4 = 0;
    UINT aoaDial = 0;
    UINT dockStatusLamp = 0;
    UINT pressureLeverAnim = 0;
};

// Where an animation's id is kept: exactly one of the two is set.
struct AnimationTarget {
    SwitchAnimation CrewedDevices::*device;
    UINT GaugeAnimations::*gauge;
};

constexpr AnimationTarget deviceAnimation(SwitchAnimation CrewedDevices::*device) { return {device, nullptr}; }
constexpr AnimationTarget gaugeAnimation(UINT GaugeAnimations::*gauge) { return {nullptr, gauge}; }

constexpr bool operator==(const AnimationTarget &a, const AnimationTarget &b) {
    return a.device == b.device && a.gauge == b.gauge;
}

// The member that keeps the target's id; null for a target that names nothing.
UINT *animationIdOf(const AnimationTarget &target, CrewedDevices &devices, GaugeAnimations &gauges);

enum class TransformKind { Rotate, Translate, Scale };

struct GroupList {
    static constexpr UINT capacity = 6;
    UINT ids[capacity] = {};
    UINT count = 0;

    constexpr GroupList(std::initializer_list<UINT> groups) {
        // Tables are constant data, so a list that does not fit stops the build here.
        if (groups.size() > capacity) throw "too many groups in one animation component";
        for (UINT g : groups) ids[count++] = g;
    }
};

struct ComponentSpec {
    AnimationTarget animation;
    double state0;  // the part of the animation state over which the component moves
    double state1;
    TransformKind kind;
    UINT mesh;
    GroupList groups;
    VECTOR3 ref;     // rotate and scale: reference point (m, mesh frame)
    VECTOR3 vector;  // rotate: axis; translate: shift (m); scale: factors
    double angle;    // rotate: degrees
    bool child;      // hangs from the component before it in the same animation
};

constexpr ComponentSpec rotate(AnimationTarget animation, double state0, double state1, UINT mesh, GroupList groups,
                               VECTOR3 ref, VECTOR3 axis, double degrees, bool child = false) {
    return {animation, state0, state1, TransformKind::Rotate, mesh, groups, ref, axis, degrees, child};
}

constexpr ComponentSpec translate(AnimationTarget animation, double state0, double state1, UINT mesh, GroupList groups,
                                  VECTOR3 shift) {
    return {animation, state0, state1, TransformKind::Translate, mesh, groups, VECTOR3{}, shift, 0.0, false};
}

constexpr ComponentSpec scale(AnimationTarget animation, double state0, double state1, UINT mesh, GroupList groups,
                              VECTOR3 ref, VECTOR3 factors) {
    return {animation, state0, state1, TransformKind::Scale, mesh, groups, ref, factors, 0.0, false};
}

struct AnimationSpec {
    AnimationTarget target;
    double initialState;
};

// Animations in creation order; components in the order they are added, each naming its animation.
struct AnimationTable {
    TableView<AnimationSpec> animations;
    TableView<ComponentSpec> components;
};

// Replaces the component at `index` (counted within its animation) of the animation it names.
struct ComponentDifference {
    std::size_t index;
    ComponentSpec component;
};

// The component a build uses: the base table's, unless a difference replaces it.
const ComponentSpec &componentWithDifferences(const ComponentSpec &base, std::size_t index,
                                              TableView<ComponentDifference> differences);

// The transform records and group lists handed to the host, owned by the vessel.
class AnimationStore {
public:
    AnimationStore() = default;
    AnimationStore(const AnimationStore &) = delete;
    AnimationStore &operator=(const AnimationStore &) = delete;

    // A transform record with its own copy of the group list; both stay put as long as the store lives.
    MGROUP_TRANSFORM *make(const ComponentSpec &component);
    std::size_t size() const { return transforms.size(); }

private:
    std::vector<std::unique_ptr<UINT[]>> groupLists;
    std::vector<std::unique_ptr<MGROUP_TRANSFORM>> transforms;
};

// The animations of the crewed spacecraft, as the long-range build defines them.
extern const AnimationTable crewedAnimationTable;

}  // namespace core
