// The capsule's cockpit panel, which the crewed spacecraft and the re-entry body both carry: its devices
// and the ids of its lamps and gauges, each a struct that a vessel's device and gauge structs embed (as
// their first base, so a row of the vessel's tables reaches a panel member as one of its own), and the
// panel's device rows, animations and animation components, declared once here and joined into each
// vessel's tables.
#pragma once

#include <array>

#include "core/common/animations.h"
#include "core/common/crew_lights.h"
#include "core/common/device_table.h"
#include "core/common/docking_panel.h"
#include "core/common/nav_mode_panel.h"

namespace core {

struct CapsulePanelDevices {
    SwitchAnimation undockButton;
    SwitchAnimation extPowerSwitch;
    SwitchAnimation extOxygenSwitch;
    SwitchAnimation dockingLightSwitch;
    SwitchAnimation positionLightSwitch;
    SwitchAnimation corridorSwitch3;
    SwitchAnimation corridorSwitch2;
    SwitchAnimation corridorSwitch1;
    SwitchAnimation undockArm;
    SwitchAnimation masterAlarm2;
    SwitchAnimation masterAlarm;
    SwitchAnimation cabinHatch;
    SwitchAnimation dockingHatch;
    SwitchAnimation killrotButton;
    SwitchAnimation hlevelButton;
    SwitchAnimation progradeButton;
    SwitchAnimation retrogradeButton;
    SwitchAnimation normalButton;
    SwitchAnimation antinormalButton;
    // Carried by both, but moved and saved differently by each: their device rows are the vessel's own.
    SwitchAnimation rcsModeKnob;
    // The landing selector: closed chooses a water landing, open a land landing.
    SwitchAnimation gallSwitch;
};

struct CapsulePanelGauges {
    UINT oxygenLowLamp = 0;
    UINT periapsisHighLamp = 0;
    UINT periapsisLowLamp = 0;
    UINT batteryLowLamp = 0;
    UINT dynPressureGauge1 = 0;
    UINT dynPressureGauge2 = 0;
    UINT machGauge = 0;
    UINT oxygenGauge = 0;
    // Lower-row gauge bars (groups 64 and 63) that nothing drives: post-creation holds them at 0.8 and 0.33.
    UINT fixedGauge3 = 0;
    UINT fixedGauge4 = 0;
    UINT aoaDial = 0;
    UINT dockStatusLamp = 0;
};

// The panel's devices as any vessel's device table lists them, in the order the post-step moves them.
template <class Devices>
constexpr std::array<DeviceSpec<Devices, LightSwitchEffect>, 19> capsulePanelDeviceRows() {
    using D = Devices;
    constexpr DeviceSaving S = DeviceSaving::Saved;
    constexpr DeviceSaving N = DeviceSaving::NotSaved;
    constexpr LightSwitchEffect E = LightSwitchEffect::None;
    return {{
        {&D::undockButton, nullptr, 1.0, N, 0.0, true, E},
        {&D::extPowerSwitch, "extpow", 4.0, S, 0.0, true, E},
        {&D::extOxygenSwitch, "extO2", 4.0, S, 0.0, true, E},
        {&D::dockingLightSwitch, "dockinglight", 4.0, S, 0.0, true, LightSwitchEffect::DockingSpotLight},
        {&D::positionLightSwitch, "positionlight", 4.0, S, 0.0, true, LightSwitchEffect::PositionLights},
        {&D::corridorSwitch3, nullptr, 8.0, N, 0.0, true, E},
        {&D::corridorSwitch2, nullptr, 8.0, N, 0.0, true, E},
        {&D::corridorSwitch1, nullptr, 8.0, N, 0.0, true, E},
        {&D::undockArm, nullptr, 4.0, N, 0.0, true, E},
        {&D::masterAlarm2, nullptr, 1.0, N, 0.0, true, E},
        {&D::masterAlarm, "MASTERALARM", 1.0, S, 0.0, true, E},
        {&D::cabinHatch, "CABINHATCH", 0.333, S, 0.0, true, E},
        {&D::dockingHatch, "DOCKINGHATCH", 0.333, S, 0.0, true, E},
        {&D::killrotButton, "KRVC", 4.0, S, 0.0, true, E},
        {&D::hlevelButton, "HLVC", 4.0, S, 0.0, true, E},
        {&D::progradeButton, "PGVC", 4.0, S, 0.0, true, E},
        {&D::retrogradeButton, "RGVC", 4.0, S, 0.0, true, E},
        {&D::normalButton, "ONPVC", 4.0, S, 0.0, true, E},
        {&D::antinormalButton, "ONMVC", 4.0, S, 0.0, true, E},
    }};
}

// The capsule mesh with the virtual cockpit, where every panel item is.
constexpr UINT capsulePanelMesh = 6;

// The panel's animations that both vessels make in the same runs, each run among the vessel's own where
// the vessel's order puts it (the order gives each its id); the others stand in each vessel's own rows.
template <class Devices, class Gauges>
struct CapsulePanelAnimationRuns {
    using Row = AnimationSpec<Devices, Gauges>;
    using D = Devices;
    using G = Gauges;
    using T = AnimationTarget<D, G>;

    static constexpr std::array<Row, 8> hatchesAndModeButtons{{
        {T::of(&D::dockingHatch), 0},
        {T::of(&D::cabinHatch), 0},
        {T::of(&D::killrotButton), 0},
        {T::of(&D::hlevelButton), 0},
        {T::of(&D::progradeButton), 0},
        {T::of(&D::retrogradeButton), 0},
        {T::of(&D::normalButton), 0},
        {T::of(&D::antinormalButton), 0},
    }};
    static constexpr std::array<Row, 7> knobSelectorAndAlarms{{
        {T::of(&D::rcsModeKnob), 0.5},  // the knob's middle position
        {T::of(&D::corridorSwitch1), 0},
        {T::of(&D::corridorSwitch2), 0},
        {T::of(&D::corridorSwitch3), 0},
        {T::of(&D::masterAlarm), 0},
        {T::of(&D::masterAlarm2), 0},
        {T::of(&G::oxygenLowLamp), 0},
    }};
    static constexpr std::array<Row, 4> corridorAndBatteryLamps{{
        {T::of(&G::periapsisHighLamp), 0},
        {T::of(&G::periapsisLowLamp), 0},
        {T::of(&G::batteryLowLamp), 0},
        {T::of(&D::undockButton), 0},
    }};
    static constexpr std::array<Row, 2> pressureGauges{{
        {T::of(&G::dynPressureGauge1), 0},
        {T::of(&G::dynPressureGauge2), 0},
    }};
    static constexpr std::array<Row, 7> lowerGaugesDialAndUndockArm{{
        {T::of(&G::machGauge), 0},
        {T::of(&G::oxygenGauge), 0},
        {T::of(&G::fixedGauge3), 0},
        {T::of(&G::fixedGauge4), 0},
        {T::of(&G::aoaDial), 0},
        {T::of(&G::dockStatusLamp), 0},
        {T::of(&D::undockArm), 0},
    }};
};

// The components of the panel's animations; each vessel makes the animations themselves in its own order.
template <class Devices, class Gauges>
constexpr std::array<ComponentSpec<Devices, Gauges>, 45> capsulePanelComponents() {
    using D = Devices;
    using G = Gauges;
    using T = AnimationTarget<D, G>;
    constexpr UINT hull = capsulePanelMesh;
    constexpr VECTOR3 xAxis{{1, 0, 0}};
    constexpr VECTOR3 yAxis{{0, 1, 0}};
    constexpr VECTOR3 zAxis{{0, 0, 1}};
    constexpr VECTOR3 buttonPush{{0, 0, 0.0021}};
    constexpr VECTOR3 buttonRelease{{0, 0, -0.0021}};
    constexpr VECTOR3 gaugeStretch{{1, 8.9, 1}};
    constexpr VECTOR3 lowerGaugeRef{{0, 2.1439, 0}};
    return {{
        rotate(T::of(&D::gallSwitch), 0, 1, hull, {29}, {{0.071, 1.725, -0.435}}, xAxis, 60),

        rotate(T::of(&D::dockingHatch), 0, 1, hull, {15, 121}, {{-0.667, 0, 2.428}}, yAxis, 90),
        translate(T::of(&D::dockingHatch), 0, 0.01, hull, {57}, {{0, 0, 0.007}}),
        rotate(T::of(&D::cabinHatch), 0, 1, hull, {107, 124, 126, 136, 138}, {{2.275, 0.731, -0.31}},
               {{-0.29, -0.07, 1}}, 120),
        translate(T::of(&D::cabinHatch), 0, 0.01, hull, {58}, {{0, 0, 0.007}}),

        translate(T::of(&D::killrotButton), 0, 1, hull, {113}, buttonPush),
        translate(T::of(&D::hlevelButton), 0, 1, hull, {114}, buttonPush),
        translate(T::of(&D::progradeButton), 0, 1, hull, {115}, buttonPush),
        translate(T::of(&D::retrogradeButton), 0, 1, hull, {111}, buttonPush),
        translate(T::of(&D::normalButton), 0, 1, hull, {112}, buttonPush),
        translate(T::of(&D::antinormalButton), 0, 1, hull, {116}, buttonPush),
        rotate(T::of(&D::rcsModeKnob), 0, 1, hull, {47}, {{0.098, 2.04, -0.455}}, zAxis, -70),

        // The three corridor selectors turn one knob, which so shows how many of them are open.
        rotate(T::of(&D::corridorSwitch1), 0, 1, hull, {46}, {{-0.093, 1.795, -0.455}}, zAxis, -60),
        rotate(T::of(&D::corridorSwitch2), 0, 1, hull, {46}, {{-0.093, 1.795, -0.455}}, zAxis, -60),
        rotate(T::of(&D::corridorSwitch3), 0, 1, hull, {46}, {{-0.093, 1.795, -0.455}}, zAxis, -60),

        // The alarm lamps and the undock button: pushed in, out, in again, and back at rest over one travel.
        translate(T::of(&D::masterAlarm), 0.0, 0.2, hull, {110}, buttonPush),
        translate(T::of(&D::masterAlarm), 0.4, 0.5, hull, {110}, buttonRelease),
        translate(T::of(&D::masterAlarm), 0.5, 0.6, hull, {110}, buttonPush),
        translate(T::of(&D::masterAlarm), 0.8, 1.0, hull, {110}, buttonRelease),
        translate(T::of(&D::masterAlarm2), 0.0, 0.2, hull, {59}, buttonPush),
        translate(T::of(&D::masterAlarm2), 0.4, 0.5, hull, {59}, buttonRelease),
        translate(T::of(&D::masterAlarm2), 0.5, 0.6, hull, {59}, buttonPush),
        translate(T::of(&D::masterAlarm2), 0.8, 1.0, hull, {59}, buttonRelease),

        translate(T::of(&G::oxygenLowLamp), 0, 1, hull, {81}, buttonPush),
        translate(T::of(&G::periapsisHighLamp), 0, 1, hull, {55}, buttonPush),
        translate(T::of(&G::periapsisLowLamp), 0, 1, hull, {54}, buttonPush),
        translate(T::of(&G::batteryLowLamp), 0, 1, hull, {53}, buttonPush),
        // The undock button shares its group with the battery lamp.
        translate(T::of(&D::undockButton), 0.0, 0.2, hull, {53}, buttonPush),
        translate(T::of(&D::undockButton), 0.4, 0.5, hull, {53}, buttonRelease),
        translate(T::of(&D::undockButton), 0.5, 0.6, hull, {53}, buttonPush),
        translate(T::of(&D::undockButton), 0.8, 1.0, hull, {53}, buttonRelease),

        scale(T::of(&G::dynPressureGauge1), 0, 1, hull, {69}, lowerGaugeRef, gaugeStretch),
        scale(T::of(&G::dynPressureGauge2), 0, 1, hull, {67}, lowerGaugeRef, gaugeStretch),
        scale(T::of(&G::machGauge), 0, 1, hull, {70}, lowerGaugeRef, gaugeStretch),
        scale(T::of(&G::oxygenGauge), 0, 1, hull, {65}, lowerGaugeRef, gaugeStretch),
        scale(T::of(&G::fixedGauge3), 0, 1, hull, {64}, lowerGaugeRef, gaugeStretch),
        scale(T::of(&G::fixedGauge4), 0, 1, hull, {63}, lowerGaugeRef, gaugeStretch),
        rotate(T::of(&G::aoaDial), 0, 1, hull, {62}, {{1.091, 2.035, -0.439}}, zAxis, 359.99),
        translate(T::of(&G::dockStatusLamp), 0, 1, hull, {27}, {{0, 0, 0.009}}),
        rotate(T::of(&D::undockArm), 0, 1, hull, {52}, {{-0.12, 1.748, -0.439}}, xAxis, 100),

        rotate(T::of(&D::dockingLightSwitch), 0, 1, hull, {40}, {{-0.869, 1.693, -0.428}}, xAxis, 60),
        rotate(T::of(&D::positionLightSwitch), 0, 1, hull, {39}, {{-0.826, 1.693, -0.428}}, xAxis, 60),
        translate(T::of(&D::extOxygenSwitch), 0, 1, hull, {100}, {{0, 0, 0.0035}}),
        translate(T::of(&D::extPowerSwitch), 0, 1, hull, {98}, buttonPush),
        rotate(T::of(&D::extPowerSwitch), 0, 1, hull, {35}, {{-0.826, 1.853, -0.428}}, xAxis, 60),
    }};
}

// The panel's devices that the docking panel works, with the vessel's own port.
inline DockingPanelParts dockingPanelParts(CapsulePanelDevices &d, const DOCKHANDLE &port) {
    return {d.undockArm,       d.undockButton,       d.dockingHatch,        d.extPowerSwitch,
            d.extOxygenSwitch, d.dockingLightSwitch, d.positionLightSwitch, port};
}

// The panel's navigation-mode buttons, in the host's mode order, and its corridor selector.
inline NavModePanelParts navModePanelParts(CapsulePanelDevices &d) {
    return {{&d.killrotButton, &d.hlevelButton, &d.progradeButton, &d.retrogradeButton, &d.normalButton,
             &d.antinormalButton},
            d.corridorSwitch1,
            d.corridorSwitch2,
            d.corridorSwitch3};
}

}  // namespace core
