// The host's animation evaluator and the stand-in sound add-on, driven by a plain vessel.
#include <gtest/gtest.h>

#include "host_fixture.h"

namespace {

using kestrin_test::HostTest;

// Checks how the host turns animation states into transforms of mesh groups, and how its sound
// add-on is found and called by routine name. The animation tests share one lazily made vessel
// through the fixture. The sound tests go through GetModuleHandleA and GetProcAddress, as a client
// module would, and restart the host to change what the add-on offers.
class HostAnimationTest : public HostTest {
protected:
    // Also sets h, which the tests pass to the host's queries, so it must be called before them.
    VESSEL *vessel() {
        if (h == nullptr) h = host().createVessel("V", "Plain");
        return host().vesselInterface(h);
    }
    OBJHANDLE h = nullptr;
};

TEST_F(HostAnimationTest, RotationsOfOneGroupAddUp) {
    static UINT knob[] = {46};
    static MGROUP_ROTATE turn(6, knob, 1, _V(0, 0, 0), _V(0, 0, 1), static_cast<float>(-60 * RAD));
    VESSEL *v = vessel();
    UINT a[3];
    for (auto &anim : a) {
        anim = v->CreateAnimation(0);
        v->AddAnimationComponent(anim, 0, 1, &turn);
    }
    // Two animations at full state give 2 x -60 = -120 degrees; the third at half adds -30, making
    // -150.
    v->SetAnimation(a[0], 1);
    v->SetAnimation(a[1], 1);
    EXPECT_NEAR(host().groupTransform(h, 6, 46).angleAbout(_V(0, 0, 1)) * DEG, -120.0, 1e-4);
    v->SetAnimation(a[2], 0.5);
    EXPECT_NEAR(host().groupTransform(h, 6, 46).angleAbout(_V(0, 0, 1)) * DEG, -150.0, 1e-4);
    EXPECT_NEAR(host().groupTransform(h, 6, 47).angleAbout(_V(0, 0, 1)), 0.0, 1e-12) << "other groups stay";
}

TEST_F(HostAnimationTest, ChildMovesWithItsParentOverItsOwnRange) {
    static UINT hinge[] = {7}, wing[] = {5};
    static MGROUP_ROTATE parent(7, hinge, 1, _V(0, 0, 0), _V(1, 0, 0), static_cast<float>(90 * RAD));
    static MGROUP_TRANSLATE child(7, wing, 1, _V(0, 0, 2));
    VESSEL *v = vessel();
    UINT anim = v->CreateAnimation(0);
    // The hinge turns only over the upper half of the range and the wing shifts over the lower
    // half.
    auto p = v->AddAnimationComponent(anim, 0.5, 1, &parent);
    v->AddAnimationComponent(anim, 0, 0.5, &child, p);
    // State 0.25 is halfway through the child's range: half of the shift of 2 is 1, with the hinge
    // still at rest.
    v->SetAnimation(anim, 0.25);
    auto t = host().groupTransform(h, 7, 5);
    EXPECT_NEAR(t.shift.z, 1.0, 1e-12);
    v->SetAnimation(anim, 1.0);
    t = host().groupTransform(h, 7, 5);
    EXPECT_NEAR(t.angleAbout(_V(1, 0, 0)) * DEG, 90.0, 1e-4);
    EXPECT_NEAR(length(t.shift), 2.0, 1e-9) << "the shifted wing turned with the hinge";
}

TEST_F(HostAnimationTest, StatesOutsideTheRangeAreKeptAndClampedInTheTransform) {
    static UINT bar[] = {75};
    static MGROUP_SCALE grow(6, bar, 1, _V(0, 2, 0), _V(1, 8.9, 1));
    VESSEL *v = vessel();
    UINT anim = v->CreateAnimation(0);
    v->AddAnimationComponent(anim, 0, 1, &grow);
    EXPECT_TRUE(v->SetAnimation(anim, 1.7));
    EXPECT_DOUBLE_EQ(host().animationState(h, anim), 1.7);
    // The stored state stays 1.7, but the transform stops at state 1, the full scale of 8.9.
    EXPECT_NEAR(host().groupTransform(h, 6, 75).rot.m22, 8.9, 1e-12);
}

using SoundFn = int (*)(int, int, char *, int);

class SoundAddonTest : public HostTest {};

TEST_F(SoundAddonTest, FoundByNameAndRecordsPerVessel) {
    OBJHANDLE h = host().createVessel("K", "Plain");
    // The lower-case spelling must find the same module as OrbiterSound.dll does below.
    HMODULE m = GetModuleHandleA("orbitersound.dll");
    ASSERT_NE(m, nullptr);
    auto id = reinterpret_cast<int (*)(OBJHANDLE)>(GetProcAddress(m, "GetVesselSoundID3"))(h);
    EXPECT_EQ(id, 0);
    auto load = reinterpret_cast<SoundFn>(GetProcAddress(m, "LoadVesselWaveOBSound3"));
    // The routine takes a plain char pointer, so the path needs a writable array and not a
    // literal.
    char path[] = "Sound\\kestrin\\error1.wav";
    EXPECT_EQ(load(id, 1, path, 1), 1);
    // Slot 61 is out of range and is refused with 0.
    EXPECT_EQ(load(id, 61, path, 1), 0);
    // Only id 0 has been given out so far.
    EXPECT_EQ(load(7, 1, path, 1), 0) << "no such sound id";
    ASSERT_NE(host().sounds(h), nullptr);
    EXPECT_EQ(host().sounds(h)->slots.at(1), path);
    EXPECT_EQ(GetProcAddress(m, "NoSuchRoutine"), nullptr);
}

TEST_F(SoundAddonTest, AbsentOrMissingRoutines) {
    hostsim::HostOptions absent;
    absent.soundAddon = false;
    startHost(absent);
    EXPECT_EQ(GetModuleHandleA("OrbiterSound.dll"), nullptr);

    hostsim::HostOptions partial;
    partial.soundMissingRoutines = {"SetFrequency"};
    // This replaces the host without the add-on; now the module is found, and just the routine
    // named as missing gives null.
    startHost(partial);
    HMODULE m = GetModuleHandleA("OrbiterSound.dll");
    EXPECT_EQ(GetProcAddress(m, "SetFrequency"), nullptr);
    EXPECT_NE(GetProcAddress(m, "SoundOption3"), nullptr);
}

}  // namespace
