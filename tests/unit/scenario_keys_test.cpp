// The scenario key mechanism without a host: the matching rule, the parse of each format, and the writing
// of a table in its order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/common/scenario_keys.h"

namespace {

using core::ScenarioEntry;
using core::SwitchAnimation;

// Variables of a small table with the awkward cases of the real ones: keys that begin other keys, lower-
// and mixed-case keys, a device pair, a text, a value saved from one variable and read into another.
struct Vars {
    int com = 5;
    int comAboard = 7;
    int kr = 9;
    SwitchAnimation krvc;
    double battery = 42.0;
    char launcher[core::scenarioTextSize] = "L0";
    SwitchAnimation knob;
    double clockBase = -78.0;
    double clockNow = 123.25;

    Vars() {
        krvc.status = core::SWITCH_OPEN;
        krvc.position = 0.75;
        knob.status = core::SWITCH_CLOSED;
        knob.position = 0.5;
    }

    std::vector<ScenarioEntry> table() {
        return {
            ScenarioEntry::integer("COM", com),
            ScenarioEntry::integer("KR", kr),
            ScenarioEntry::real("batterycharge", battery),
            ScenarioEntry::text("LAUNCHER_NAME", launcher),
            ScenarioEntry::clock("O2RTIME", clockBase, clockNow),
            ScenarioEntry::integer("COM_ABOARD", comAboard),
            ScenarioEntry::device("KRVC", krvc),
            ScenarioEntry::readOnlyDevice("RCSIND1", knob),
        };
    }
};

bool readLine(Vars &v, const std::string &line) {
    const std::vector<ScenarioEntry> t = v.table();
    return core::readScenarioLine(core::ScenarioTable(t.data(), t.size()), line.c_str());
}

struct Sink : core::ScenarioSink {
    std::vector<std::string> lines;
    void writeInt(const char *key, int value) override {
        lines.push_back(std::string(key) + " " + std::to_string(value));
    }
    void writeString(const char *key, const char *text) override { lines.push_back(std::string(key) + " " + text); }
};

std::vector<std::string> writeAll(Vars &v) {
    const std::vector<ScenarioEntry> t = v.table();
    Sink sink;
    core::writeScenarioEntries(core::ScenarioTable(t.data(), t.size()), sink);
    return sink.lines;
}

TEST(ScenarioKeys, KeyMatchesTheStartOfTheLineOverItsWholeLengthInAnyCase) {
    struct Case {
        const char *line;
        const char *key;
        bool matches;
    };
    const Case cases[] = {
        {"KR 1", "KR", true},
        {"kr 1", "KR", true},
        {"ETONOFF 1", "etonoff", true},
        {"KRVC 3 0.25", "KR", true},  // the shorter key also matches the longer key's line
        {"COM_ABOARD 0", "COM", true},
        {"COM", "COM", true},
        {"CO", "COM", false},
        {"", "COM", false},
        {" COM 1", "COM", false},  // the host hands lines over without leading blanks
        {"XCOM 1", "COM", false},
        {"COM 1", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(core::scenarioKeyMatches(c.line, c.key), c.matches) << c.line << " / " << c.key;
    EXPECT_FALSE(core::scenarioKeyMatches(nullptr, "COM"));
}

TEST(ScenarioKeys, EveryKeyIsTriedAndOnlyValuesThatParseAreStored) {
    const std::string longWord(300, 'x');
    struct Case {
        std::string line;
        bool matched;
        int com, comAboard, kr, krvcStatus;
        double krvcPosition, battery;
        std::string launcher;
        double clockBase;
    };
    // Defaults: COM 5, COM_ABOARD 7, KR 9, KRVC 1 at 0.75, battery 42, launcher "L0", clock base -78.
    const Case cases[] = {
        {"COM_ABOARD 0", true, 5, 0, 9, 1, 0.75, 42, "L0", -78},       // "COM" meets "_ABOARD": only the longer key
        {"COM 1", true, 1, 7, 9, 1, 0.75, 42, "L0", -78},
        {"com 1", true, 1, 7, 9, 1, 0.75, 42, "L0", -78},
        {"COM2", true, 2, 7, 9, 1, 0.75, 42, "L0", -78},               // parsed right behind the key
        {"COM   -3", true, -3, 7, 9, 1, 0.75, 42, "L0", -78},
        {"KRVC 3 0.25", true, 5, 7, 9, 3, 0.25, 42, "L0", -78},        // "KR" meets "VC" and stores nothing
        {"krvc 2", true, 5, 7, 9, 2, 0.75, 42, "L0", -78},             // a status without a position
        {"KRVC 2 1.7", true, 5, 7, 9, 2, 1.0, 42, "L0", -78},          // positions clamped into the travel
        {"KRVC 3 -0.5", true, 5, 7, 9, 3, 0.0, 42, "L0", -78},
        {"KRVC 4 0.5", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},         // no device has status 4: ignored
        {"KRVC -1 0.5", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"KRVC open", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"KRVC 2 nan", true, 5, 7, 9, 2, 0.75, 42, "L0", -78},
        {"BATTERYCHARGE 55.5", true, 5, 7, 9, 1, 0.75, 55.5, "L0", -78},
        {"batterycharge full", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},  // a value that does not parse
        {"batterycharge inf", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"batterycharge 1e999", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"COM 99999999999", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},     // does not fit an int
        {"O2RTIME 4321.5", true, 5, 7, 9, 1, 0.75, 42, "L0", 4321.5},   // read into the base, not the clock
        {"LAUNCHER_NAME Heavy Lifter", true, 5, 7, 9, 1, 0.75, 42, "Heavy", -78},  // one word
        {"LAUNCHER_NAME", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"LAUNCHER_NAME " + longWord, true, 5, 7, 9, 1, 0.75, 42, std::string(127, 'x'), -78},
        {"O2RTIME -1e9", true, 5, 7, 9, 1, 0.75, 42, "L0", -1e9},       // clocks up to a bound no mission reaches
        {"O2RTIME 1e308", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},       // beyond it: the vessel's own line, refused
        {"O2RTIME -1.5e9", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"RPOS 1 2 3", false, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"", false, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        // Other add-ons' lines that start with a key but give it nothing are handed on.
        {"KRAKEN 1", false, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"COMMS_ADDON 1", false, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"COM_ABOARDX 0", false, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"KRVCX 2 0.5", false, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"batterycharger on", false, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"O2RTIMEX 5", false, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        // A key's word alone, or followed by a tab, is the vessel's own even without a value.
        {"KR", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},
        {"kr\tx", true, 5, 7, 9, 1, 0.75, 42, "L0", -78},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        Vars v;
        EXPECT_EQ(readLine(v, c.line), c.matched);
        EXPECT_EQ(v.com, c.com);
        EXPECT_EQ(v.comAboard, c.comAboard);
        EXPECT_EQ(v.kr, c.kr);
        EXPECT_EQ(v.krvc.status, c.krvcStatus);
        EXPECT_DOUBLE_EQ(v.krvc.position, c.krvcPosition);
        EXPECT_DOUBLE_EQ(v.battery, c.battery);
        EXPECT_EQ(std::string(v.launcher), c.launcher);
        EXPECT_DOUBLE_EQ(v.clockBase, c.clockBase);
        EXPECT_DOUBLE_EQ(v.clockNow, 123.25);
    }
}

TEST(ScenarioKeys, BoundedEntriesReadOnlyValuesWithinTheirBounds) {
    struct Case {
        const char *line;
        int mode;
    };
    const Case cases[] = {
        {"MODE 0", 0}, {"MODE 1", 1}, {"MODE 2", 7}, {"MODE -1", 7}, {"MODE 99", 7}, {"MODE 1.5", 1},
    };
    for (const Case &c : cases) {
        int mode = 7;
        const ScenarioEntry t[] = {ScenarioEntry::integer("MODE", mode).within(0, 1)};
        EXPECT_TRUE(core::readScenarioLine(core::ScenarioTable(t, 1), c.line)) << c.line;
        EXPECT_EQ(mode, c.mode) << c.line;
    }
}

TEST(ScenarioKeys, ReadOnlyDeviceIsReadButNeverWritten) {
    Vars v;
    EXPECT_TRUE(readLine(v, "RCSIND1 3 0.6"));
    EXPECT_EQ(v.knob.status, core::SWITCH_OPENING);
    EXPECT_DOUBLE_EQ(v.knob.position, 0.6);
    for (const std::string &line : writeAll(v)) EXPECT_EQ(line.find("RCSIND1"), std::string::npos) << line;
}

TEST(ScenarioKeys, WritesTheTableInItsOrderWithItsFormatsAndSkipsClosedDevices) {
    Vars v;
    EXPECT_EQ(writeAll(v), (std::vector<std::string>{"COM 5", "KR 9", "batterycharge 42.0000", "LAUNCHER_NAME L0",
                                                      "O2RTIME 123.2500", "COM_ABOARD 7", "KRVC 1 0.7500"}));
    v.krvc.status = core::SWITCH_CLOSED;
    v.launcher[0] = '\0';
    const std::vector<std::string> lines = writeAll(v);
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "LAUNCHER_NAME ");
}

TEST(ScenarioKeys, WrittenLinesReadBackToTheSameValues) {
    Vars saved;
    saved.com = 1;
    saved.comAboard = 0;
    saved.kr = 1;
    saved.krvc.status = core::SWITCH_CLOSING;
    saved.krvc.position = 0.3125;
    saved.battery = 87.654321;
    std::snprintf(saved.launcher, sizeof saved.launcher, "%s", "Heavy-Lifter_2");
    saved.clockNow = 5000.5;

    Vars loaded;
    loaded.krvc.status = core::SWITCH_OPEN;
    for (const std::string &line : writeAll(saved)) EXPECT_TRUE(readLine(loaded, line)) << line;
    EXPECT_EQ(loaded.com, 1);
    EXPECT_EQ(loaded.comAboard, 0);
    EXPECT_EQ(loaded.kr, 1);
    EXPECT_EQ(loaded.krvc.status, core::SWITCH_CLOSING);
    EXPECT_DOUBLE_EQ(loaded.krvc.position, 0.3125);
    EXPECT_DOUBLE_EQ(loaded.battery, 87.6543);  // four decimals are kept
    EXPECT_STREQ(loaded.launcher, "Heavy-Lifter_2");
    EXPECT_DOUBLE_EQ(loaded.clockBase, 5000.5);
    // Saved again, the loaded values give the same lines.
    loaded.clockNow = loaded.clockBase;
    saved.battery = 87.6543;
    EXPECT_EQ(writeAll(loaded), writeAll(saved));
}

}  // namespace
