// The device machine for any vessel: a vessel keeps its animated two-state devices as members of its own
// struct and lists them once in a table (scenario key, speed, saving, rest position, whether the post-step
// moves it, the end effect the vessel gives it). The walkers below rest, advance, show and save the devices
// of any such table, and work groups of them (deployables, a radio group, selectors lit by a choice); what
// is the vessel's own (which devices it holds back in a step, what an end effect does, how an animation is
// shown) it passes in. No host calls here.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "core/common/scenario_keys.h"
#include "core/common/switch_device.h"
#include "core/common/table_view.h"

namespace core {

// One device of a vessel's device struct.
template <class Devices>
using DeviceMember = SwitchAnimation Devices::*;

enum class DeviceSaving {
    Saved,     // written and read by the scenario state
    ReadOnly,  // read from a scenario, never written
    NotSaved,
};

// Effect is the vessel's own list of what happens in the step in which a device comes to rest at an end.
template <class Devices, class Effect>
struct DeviceSpec {
    DeviceMember<Devices> device;
    const char *key;  // scenario key, null when the device has none
    double speed;     // 1/s
    DeviceSaving saving;
    double restPosition;  // position after construction (status closed)
    bool advanced;        // moved by the post-step
    Effect effect;
    // The advance sets the animation where the device moved to; false: only the status and position move.
    bool animatedByAdvance = true;
};

// A vessel's devices in the order the post-step moves them.
template <class Devices, class Effect>
using DeviceTable = TableView<DeviceSpec<Devices, Effect>>;

// Devices that act together (deployables, a radio group, selectors), in their order.
template <class Devices>
using DeviceGroup = TableView<DeviceMember<Devices>>;

// Every device of the table closed at its rest position, with its speed; animation ids stay.
template <class Devices, class Effect>
void restDevices(DeviceTable<Devices, Effect> table, Devices &devices) {
    for (const DeviceSpec<Devices, Effect> &spec : table) {
        SwitchAnimation &device = devices.*spec.device;
        device.status = SWITCH_CLOSED;
        device.position = spec.restPosition;
        device.speed = spec.speed;
    }
}

// One step of every advanced device, in table order, except those the vessel holds back this step
// (held(member) is true). A device that comes to rest at an end has its end effect run first
// (atEnd(effect, opened)); then every device that travelled or came to rest is shown (show(device)), but for
// one the advance does not animate.
template <class Devices, class Effect, class Held, class AtEnd, class Show>
void advanceDevices(DeviceTable<Devices, Effect> table, Devices &devices, double step, Held held, AtEnd atEnd,
                    Show show) {
    for (const DeviceSpec<Devices, Effect> &spec : table) {
        SwitchAnimation &device = devices.*spec.device;
        // A device at rest (any status but moving) would stay as it is: not stepped.
        if (device.status != SWITCH_CLOSING && device.status != SWITCH_OPENING) continue;
        if (!spec.advanced || held(spec.device)) continue;
        const SwitchMotion motion = device.Advance(step);
        if (motion == SwitchMotion::Resting) continue;
        if (motion != SwitchMotion::Moved) atEnd(spec.effect, motion == SwitchMotion::Opened);
        if (spec.animatedByAdvance) show(device);
    }
}

// Every device of the table, in its order, shown where it stands.
template <class Devices, class Effect, class Show>
void showDevices(DeviceTable<Devices, Effect> table, const Devices &devices, Show show) {
    for (const DeviceSpec<Devices, Effect> &spec : table) show(devices.*spec.device);
}

// Every device of the group, in its order, shown where it stands.
template <class Devices, class Show>
void showDevices(DeviceGroup<Devices> group, const Devices &devices, Show show) {
    for (DeviceMember<Devices> member : group) show(devices.*member);
}

template <class Devices>
bool inGroup(DeviceGroup<Devices> group, DeviceMember<Devices> member) {
    for (DeviceMember<Devices> m : group)
        if (m == member) return true;
    return false;
}

template <class Devices>
void toggleDevices(DeviceGroup<Devices> group, Devices &devices) {
    for (DeviceMember<Devices> member : group) (devices.*member).Toggle();
}

template <class Devices>
void restDevicesAtEnd(DeviceGroup<Devices> group, Devices &devices, bool open) {
    for (DeviceMember<Devices> member : group) restAtEnd(devices.*member, open);
}

// A button of a radio group and the value it selects.
template <class Devices>
struct RadioButton {
    DeviceMember<Devices> button;
    int value;
};

template <class Devices>
using RadioGroup = TableView<RadioButton<Devices>>;

// Turns off every other button of the group that is on, then toggles the pressed one; a moving button is
// left alone. The buttons only show the last choice: whether its value is on is the vessel's to decide.
template <class Devices>
void pressRadioButton(RadioGroup<Devices> group, Devices &devices, std::size_t pressed) {
    if (pressed >= group.size()) return;
    for (std::size_t i = 0; i < group.size(); ++i) {
        SwitchAnimation &other = devices.*group[i].button;
        if (i != pressed && deviceOpen(other)) other.Toggle();
    }
    (devices.*group[pressed].button).Toggle();
}

// Toggles every resting selector of the group whose state differs from lit(index); a moving one is left
// alone.
template <class Devices, class Lit>
void lightSelectors(DeviceGroup<Devices> group, Devices &devices, Lit lit) {
    for (std::size_t i = 0; i < group.size(); ++i) {
        SwitchAnimation &selector = devices.*group[i];
        const bool on = lit(i);
        if ((on && deviceClosed(selector)) || (!on && deviceOpen(selector))) selector.Toggle();
    }
}

// The scenario entries of the named devices, in the order named, under their keys from the table: saved,
// or read only; a device without a key or not saved has none. So each key and its saving is spelled once.
template <class Devices, class Effect>
void appendDeviceEntries(std::vector<ScenarioEntry> &entries, DeviceTable<Devices, Effect> table, Devices &devices,
                         std::initializer_list<std::type_identity_t<DeviceMember<Devices>>> members) {
    for (DeviceMember<Devices> member : members) {
        for (const DeviceSpec<Devices, Effect> &spec : table) {
            if (spec.device != member || spec.key == nullptr) continue;
            SwitchAnimation &device = devices.*member;
            if (spec.saving == DeviceSaving::Saved) entries.push_back(ScenarioEntry::device(spec.key, device));
            if (spec.saving == DeviceSaving::ReadOnly)
                entries.push_back(ScenarioEntry::readOnlyDevice(spec.key, device));
            break;
        }
    }
}

}  // namespace core
