// The device machine driven by a vessel that is not the crewed spacecraft: a small descent craft with its
// own device struct, its own end effects and its own table, rested, advanced, saved, read and grouped by
// the generic walkers.
#include "core/common/device_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using core::DeviceSaving;
using core::SWITCH_CLOSED;
using core::SWITCH_CLOSING;
using core::SWITCH_OPEN;
using core::SWITCH_OPENING;
using core::SwitchAnimation;

// The members differ in how their table rows are set up: saved, not saved, read only with a
// non-zero rest position, keyless and not advanced. The two mode selectors serve the group test.
struct CraftDevices {
    SwitchAnimation noseCover;
    SwitchAnimation drogueDoor;
    SwitchAnimation floodLight;
    SwitchAnimation trimKnob;
    SwitchAnimation beaconMast;
    SwitchAnimation modeA;
    SwitchAnimation modeB;
};

enum class CraftEffect { None, Drogue, Flood };

using C = CraftDevices;
constexpr DeviceSaving S = DeviceSaving::Saved;

// Each row gives the member, scenario key, speed, saving rule, rest position, whether the device
// is advanced, and its end effect. Two rows separate rules that could hide each other: the drogue
// door has a key but is NotSaved, and the beacon mast is Saved but has no key. Row order matters
// too, since advancing follows it.
const core::DeviceSpec<C, CraftEffect> craftSpecs[] = {
    {&C::noseCover, "NOSE", 2.0, S, 0.0, true, CraftEffect::None},
    {&C::drogueDoor, "DROGUE", 4.0, DeviceSaving::NotSaved, 0.0, true, CraftEffect::Drogue},
    {&C::floodLight, "FLOOD", 4.0, S, 0.0, true, CraftEffect::Flood},
    {&C::trimKnob, "TRIM", 1.0, DeviceSaving::ReadOnly, 0.5, true, CraftEffect::None},
    {&C::beaconMast, nullptr, 0.0, S, 0.0, false, CraftEffect::None},
    {&C::modeA, "MODEA", 4.0, S, 0.0, true, CraftEffect::None},
    {&C::modeB, "MODEB", 4.0, S, 0.0, true, CraftEffect::None},
};
const core::DeviceTable<C, CraftEffect> craftTable = craftSpecs;

TEST(DeviceTable, RestClosesEveryDeviceAtItsRestPositionWithItsSpeed) {
    CraftDevices d;
    // The values are status, position, animation and speed. Speed starts at 0.0 so that the 2.0
    // checked below can only come from the table, while animation 7 has to survive.
    d.noseCover = {SWITCH_OPEN, 1.0, 7, 0.0};
    d.trimKnob = {SWITCH_CLOSING, 0.2, 8, 0.0};
    core::restDevices(craftTable, d);
    EXPECT_EQ(d.noseCover.status, SWITCH_CLOSED);
    EXPECT_EQ(d.noseCover.position, 0.0);
    EXPECT_EQ(d.noseCover.speed, 2.0);
    EXPECT_EQ(d.noseCover.animation, 7u) << "the animation id is the animations' business";
    EXPECT_EQ(d.trimKnob.status, SWITCH_CLOSED);
    EXPECT_EQ(d.trimKnob.position, 0.5);
    EXPECT_EQ(d.trimKnob.animation, 8u);
}

// The vectors keep call order, so comparing them checks sequence as well as content. The shown
// pointers lead into the CraftDevices given to advance and are valid only as long as it lives.
struct Record {
    std::vector<std::pair<CraftEffect, bool>> ends;
    std::vector<const SwitchAnimation *> shown;
};

// One post-step of the craft: the flood light held back when asked.
Record advance(CraftDevices &d, double step, bool holdFlood) {
    Record r;
    // The first callback holds a device still for this step when it returns true, the second
    // receives an end effect with true for the open end and false for the closed one, and the
    // third receives each device that is to be shown.
    core::advanceDevices(
        craftTable, d, step, [&](core::DeviceMember<C> m) { return holdFlood && m == &C::floodLight; },
        [&](CraftEffect e, bool opened) { r.ends.emplace_back(e, opened); },
        [&](const SwitchAnimation &device) { r.shown.push_back(&device); });
    return r;
}

// At speed 4.0 a step of 0.25 s covers the whole stroke, 4.0 * 0.25 = 1.0, with no rounding. A
// toggled device therefore arrives in one step, and comes to rest and reports its end effect in
// the next. The steps below depend on that two-step rhythm.
TEST(DeviceTable, AdvanceMovesInTableOrderAndRunsTheVesselsEndEffectInTheStepThatRests) {
    CraftDevices d;
    core::restDevices(craftTable, d);
    d.drogueDoor.Toggle();
    d.floodLight.Toggle();
    d.beaconMast.status = SWITCH_OPENING;  // not advanced: only a loaded position moves it

    Record r = advance(d, 0.25, true);
    EXPECT_EQ(r.shown, (std::vector<const SwitchAnimation *>{&d.drogueDoor})) << "the flood light is held";
    EXPECT_TRUE(r.ends.empty());
    // The door is already at 1.0, yet no end effect has run: arriving and coming to rest are
    // separate steps.
    EXPECT_EQ(d.drogueDoor.position, 1.0);
    EXPECT_EQ(d.floodLight.position, 0.0);
    EXPECT_EQ(d.beaconMast.position, 0.0);

    // The flood light, no longer held, starts one step behind the drogue door. Here the door rests
    // and reports while the light only travels, so both are shown but a single effect arrives.
    r = advance(d, 0.25, false);
    EXPECT_EQ(r.ends, (std::vector<std::pair<CraftEffect, bool>>{{CraftEffect::Drogue, true}}));
    EXPECT_EQ(r.shown, (std::vector<const SwitchAnimation *>{&d.drogueDoor, &d.floodLight}));
    EXPECT_EQ(d.drogueDoor.status, SWITCH_OPEN);

    // Closing the door now makes it travel from 1.0 to 0.0 in the same step in which the flood
    // light comes to rest open. The door's own effect follows one step later, with false.
    d.drogueDoor.Toggle();
    r = advance(d, 0.25, false);
    EXPECT_EQ(r.ends, (std::vector<std::pair<CraftEffect, bool>>{{CraftEffect::Flood, true}}));
    r = advance(d, 0.25, false);
    EXPECT_EQ(r.ends, (std::vector<std::pair<CraftEffect, bool>>{{CraftEffect::Drogue, false}}));
    // The beacon mast still has status SWITCH_OPENING here, so the empty lists also prove that a
    // row not marked as advanced is passed over.
    r = advance(d, 0.25, false);
    EXPECT_TRUE(r.ends.empty());
    EXPECT_TRUE(r.shown.empty()) << "devices at rest are not shown again";
}

// Collects everything written as one string, so a single comparison covers keys, number format and
// order.
struct TextSink : core::ScenarioSink {
    std::string text;
    void writeInt(const char *key, int value) override {
        text += std::string(key) + " " + std::to_string(value) + "\n";
    }
    void writeString(const char *key, const char *value) override { text += std::string(key) + " " + value + "\n"; }
};

// The list puts the flood light before the nose cover, the reverse of the table, to show that the
// list decides the order of the entries. The entries write through to d when a line is read, so d
// must outlive them.
std::vector<core::ScenarioEntry> craftEntries(CraftDevices &d) {
    std::vector<core::ScenarioEntry> entries;
    core::appendDeviceEntries(entries, craftTable, d,
                              {&C::floodLight, &C::noseCover, &C::drogueDoor, &C::trimKnob, &C::beaconMast});
    return entries;
}

TEST(DeviceTable, ScenarioEntriesFollowTheNamedOrderWithTheTablesKeysAndSaving) {
    CraftDevices d;
    core::restDevices(craftTable, d);
    core::restAtEnd(d.noseCover, true);
    core::restAtEnd(d.floodLight, true);
    core::restAtEnd(d.drogueDoor, true);
    // The knob is moved off its rest position so that its absence from the text is due to its
    // read-only rule and not to an unchanged value.
    d.trimKnob = {SWITCH_OPEN, 1.0, 0, 1.0};
    const std::vector<core::ScenarioEntry> entries = craftEntries(d);
    TextSink sink;
    core::writeScenarioEntries(core::ScenarioTable(entries.data(), entries.size()), sink);
    EXPECT_EQ(sink.text, "FLOOD 1 1.0000\nNOSE 1 1.0000\n") << "not saved, read only and keyless stay out";

    CraftDevices loaded;
    core::restDevices(craftTable, loaded);
    const std::vector<core::ScenarioEntry> into = craftEntries(loaded);
    // The table is built from the vector's pointer and size, so the vector must stay alive and
    // must not grow while the table is used.
    const core::ScenarioTable table(into.data(), into.size());
    // The lines come in a different order from the entries, so they have to be matched by key. The
    // first number is the status (1 open, 2 closing, 3 opening) and the second the position.
    for (const char *line : {"NOSE 3 0.4", "FLOOD 1 1.0", "TRIM 2 0.25", "DROGUE 1 1.0"})
        core::readScenarioLine(table, line);
    EXPECT_EQ(loaded.noseCover.status, SWITCH_OPENING);
    EXPECT_EQ(loaded.noseCover.position, 0.4);
    EXPECT_EQ(loaded.floodLight.status, SWITCH_OPEN);
    EXPECT_EQ(loaded.trimKnob.status, SWITCH_CLOSING) << "a read-only device is read";
    EXPECT_EQ(loaded.trimKnob.position, 0.25);
    EXPECT_EQ(loaded.drogueDoor.status, SWITCH_CLOSED) << "a device that is not saved is not read";
}

TEST(DeviceTable, GroupsOfTheCraftsDevices) {
    SwitchAnimation C::*const modeList[] = {&C::modeA, &C::modeB};
    const core::DeviceGroup<C> modes = modeList;
    // A press names a button by its index in this list and not by the number beside it: 1 selects
    // modeB, and 2 is the first index past the end.
    const core::RadioButton<C> radioList[] = {{&C::modeA, 10}, {&C::modeB, 20}};
    CraftDevices d;
    core::restDevices(craftTable, d);

    EXPECT_TRUE(core::inGroup(modes, &C::modeB));
    EXPECT_FALSE(core::inGroup(modes, &C::noseCover));

    core::toggleDevices(modes, d);
    EXPECT_EQ(d.modeA.status, SWITCH_OPENING);
    EXPECT_EQ(d.modeB.status, SWITCH_OPENING);

    // Both selectors are lit at once so that one press shows two rules: the pressed button toggles
    // off, and the other lit one goes off with it.
    core::restDevicesAtEnd(modes, d, true);
    core::pressRadioButton(core::RadioGroup<C>(radioList), d, 1);
    EXPECT_EQ(d.modeA.status, SWITCH_CLOSING) << "the other lit button goes off";
    EXPECT_EQ(d.modeB.status, SWITCH_CLOSING) << "the lit button pressed again goes off";
    core::pressRadioButton(core::RadioGroup<C>(radioList), d, 2);
    EXPECT_EQ(d.modeA.status, SWITCH_CLOSING) << "a press past the group changes nothing";

    core::restDevicesAtEnd(modes, d, false);
    // The predicate wants modeB dark, but the selector is in motion, so it must keep opening.
    // modeA is at rest and wanted lit, so it starts to open.
    d.modeB.status = SWITCH_OPENING;
    core::lightSelectors(modes, d, [](std::size_t i) { return i == 0; });
    EXPECT_EQ(d.modeA.status, SWITCH_OPENING);
    EXPECT_EQ(d.modeB.status, SWITCH_OPENING) << "a moving selector is left alone";
}

}  // namespace
