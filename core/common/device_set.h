// A vessel's device set in the host: its animated devices and the ids of its other animations (the
// vessel's device and gauge structs, its state), the build's device table and animation table (its
// parameters) and the transform records the host points into (its own). It rests, defines, advances, shows
// and saves the devices its table lists, and only those: a build whose table lacks a device neither moves
// nor saves it. What is the vessel's own (which devices it holds back in a step, what an end effect does)
// it passes to the advance.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "Orbitersdk.h"
#include "core/common/animations.h"
#include "core/common/device_table.h"

namespace core {

// A gauge, lamp or lever that a build holds at a state.
template <class Gauges>
struct GaugeState {
    UINT Gauges::*gauge;
    double state;
};

template <class Devices, class Gauges, class Effect>
struct DeviceSetParams {
    DeviceTable<Devices, Effect> devices;
    const AnimationTable<Devices, Gauges> *animations;
    // Components that replace the animation table's (a build's other meshes); none by default.
    TableView<ComponentDifference<Devices, Gauges>> differences;
};

template <class Devices, class Gauges, class Effect>
class DeviceSet {
public:
    using Params = DeviceSetParams<Devices, Gauges, Effect>;
    using Member = DeviceMember<Devices>;

    DeviceSet(VESSEL &vessel, Devices &devices, Gauges &gauges, const Params &params)
        : vessel(vessel), devices(devices), gauges(gauges), params(params) {
        for (const DeviceSpec<Devices, Effect> &spec : params.devices)
            if (spec.advanced) advancedStatuses.push_back(&(devices.*spec.device).status);
    }
    DeviceSet(const DeviceSet &) = delete;
    DeviceSet &operator=(const DeviceSet &) = delete;

    // Every device closed at its rest position, with its speed.
    void rest() { restDevices(params.devices, devices); }

    // The animations made on the vessel, their ids kept in the devices and gauges.
    void defineAnimations() {
        core::defineAnimations(vessel, store, *params.animations, params.differences, devices, gauges);
    }

    // One step of every advanced device but those held(member) holds back; a device that comes to rest at
    // an end has atEnd(effect, opened) run before its animation is set.
    template <class Held, class AtEnd>
    void advance(double step, Held held, AtEnd atEnd) {
        if (allAdvancedAtRest()) return;
        advanceDevices(params.devices, devices, step, held, atEnd, [this](const SwitchAnimation &d) { show(d); });
    }

    // The devices of the group, in its order, shown where they stand.
    void show(DeviceGroup<Devices> group) const {
        showDevices(group, devices, [this](const SwitchAnimation &d) { show(d); });
    }
    // Every device of the table, in its order.
    void showAll() const {
        showDevices(params.devices, devices, [this](const SwitchAnimation &d) { show(d); });
    }

    // The gauges, lamps and levers set at the given states, in order.
    void setGauges(TableView<GaugeState<Gauges>> states) const {
        for (const GaugeState<Gauges> &g : states) vessel.SetAnimation(gauges.*g.gauge, g.state);
    }

    // The scenario entries of the named devices, in the order named, under their keys from the table.
    void appendEntries(std::vector<ScenarioEntry> &entries,
                       std::initializer_list<std::type_identity_t<Member>> members) const {
        appendDeviceEntries(entries, params.devices, devices, members);
    }

    DeviceTable<Devices, Effect> table() const { return params.devices; }
    std::size_t transformCount() const { return store.size(); }

private:
    void show(const SwitchAnimation &device) const { vessel.SetAnimation(device.animation, device.position); }

    // Every advanced device closed or open, so that a step would move none: most frames. Any other status
    // (moving, or a loaded value no device has) leaves the walk to the device machine.
    // Four statuses a round, as the walk runs in every frame.
    bool allAdvancedAtRest() const {
        const std::size_t n = advancedStatuses.size();
        const int *const *s = advancedStatuses.data();
        int any = 0;
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) any |= *s[i] | *s[i + 1] | *s[i + 2] | *s[i + 3];
        for (; i < n; ++i) any |= *s[i];
        return (any & ~SWITCH_OPEN) == 0;
    }

    VESSEL &vessel;
    Devices &devices;
    Gauges &gauges;
    // Kept by value, so the frame's walk reads the table from the set itself.
    const Params params;
    // The transform records the host points to; they live as long as the vessel.
    AnimationStore store;
    // The statuses of the devices the post-step moves, in the vessel's device struct.
    std::vector<const int *> advancedStatuses;
};

}  // namespace core
