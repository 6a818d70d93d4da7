// The re-entry vehicle's last set-up step and its visual in the host: the cockpit it shows at creation,
// its sounds, and the visual it follows.
#include <string>

#include "reentry_fixture.h"

namespace {

using kestrin_test::ReentryTest;

class ReentryPostCreation : public ReentryTest {};

TEST_F(ReentryPostCreation, CreatedVehicleShowsItsDevicesWhereTheyStandAndItsFixedGauges) {
    OBJHANDLE h = createVehicle();
    const core::ReentryVessel &rv = vehicle(h);
    const core::ReentryDevices &d = rv.deviceStates();
    const core::ReentryGauges &g = rv.gaugeAnimations();
    // Every device that post-creation shows stands where its record says: the knob in its middle, the
    // rest closed; the external oxygen and flotation-bag switches wait for the scenario reader.
    for (const core::ReentryDeviceSpec &spec : core::reentryDeviceTable) {
        const core::SwitchAnimation &device = d.*spec.device;
        if (spec.device == &core::ReentryDevices::extOxygenSwitch || spec.device == &core::ReentryDevices::gallSwitch)
            continue;
        EXPECT_EQ(host().animationState(h, device.animation), device.position) << (spec.key ? spec.key : "");
    }
    EXPECT_EQ(host().animationState(h, d.rcsModeKnob.animation), 0.5);
    EXPECT_EQ(host().animationState(h, g.elevatorAnim), 0.5);
    EXPECT_EQ(host().animationState(h, g.rudderAnim), 0.5);
    // The pressure bars start empty, the cockpit clock dark.
    for (UINT bar : {g.dynPressureGauge1, g.dynPressureGauge2, g.dynPressureGauge3})
        EXPECT_EQ(host().animationState(h, bar), 1.0);
    EXPECT_EQ(host().animationState(h, g.fixedGauge2), 0.2);
    EXPECT_EQ(rv.clockDisplayState(), 0);
}

TEST_F(ReentryPostCreation, ThirtyWaveSlotsWithTheChuteAndWaterSoundsInTheirOwnMode) {
    OBJHANDLE h = createVehicle();
    const hostsim::sound::VesselSounds *s = host().sounds(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, vehicle(h).soundId());
    ASSERT_EQ(s->slots.size(), 30u);
    EXPECT_EQ(s->slots.begin()->first, 1);
    EXPECT_EQ(s->slots.rbegin()->first, 30) << "slots 31 to 60 stay empty";
    EXPECT_EQ(s->slots.at(27), "Sound\\kestrin\\alarm4.wav");
    int loads = 0;
    for (const hostsim::sound::SoundEvent &e : s->events) {
        if (e.kind != "load") continue;
        ++loads;
        const bool ownMode = e.slot == 18 || e.slot == 19 || e.slot == 23;
        EXPECT_EQ(e.a, ownMode ? 2 : 1) << "slot " << e.slot;
    }
    EXPECT_EQ(loads, 31) << "slot 27 loaded twice";
    ASSERT_EQ(s->stock.size(), 1u);
    EXPECT_EQ(s->stock.at(14), "Sound\\kestrin\\ariacondizionata.wav");
}

TEST_F(ReentryPostCreation, WithoutTheSoundAddonTheVehicleRunsSilent) {
    hostsim::HostOptions options;
    options.soundAddon = false;
    startHost(options);
    OBJHANDLE h = createVehicle();
    EXPECT_EQ(vehicle(h).soundId(), clients::NO_SOUND_ID);
    host().runUntil(1, 0.1);
    EXPECT_EQ(host().sounds(h), nullptr);
}

TEST_F(ReentryPostCreation, TheModuleFollowsTheVehiclesVisual) {
    OBJHANDLE h = createVehicle();
    EXPECT_EQ(vehicle(h).moduleState().visualHandle, nullptr) << "none before the scene is drawn";
    host().step(0.1);
    const VISHANDLE shown = vehicle(h).moduleState().visualHandle;
    EXPECT_NE(shown, nullptr);
    host().setVisualShown(h, false);
    host().step(0.1);
    EXPECT_EQ(vehicle(h).moduleState().visualHandle, nullptr);
    host().setVisualShown(h, true);
    host().step(0.1);
    EXPECT_NE(vehicle(h).moduleState().visualHandle, nullptr);
}

}  // namespace
