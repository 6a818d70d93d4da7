// The hand-over files through their entry tables: what a writer puts in each file, line by line, and what a
// reader takes back from it, with missing, malformed (the host reads no "nan" or "inf") and out-of-bounds items
// absent, the last refused and reported.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "core/common/handover_file.h"
#include "host_fixture.h"

namespace {

using core::CapsuleHandover;
using core::StageHandover;

// Values a writer must leave out: a file never gets "nan" or "inf" as text.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
const char *const fileName = "Handover.cfg";

// Prints an absent value as a lone dash, so it differs from a 0 that is present. The space after
// each item keeps the dash apart from a negative number such as -78.
template <class T>
void put(std::ostream &os, const char *name, const std::optional<T> &v) {
    os << name << '=';
    if (v)
        os << *v;
    else
        os << '-';
    os << ' ';
}

// Turns a hand-over into one line of text, so that one string comparison covers every item and a
// failure shows all of them side by side.
std::string describe(const CapsuleHandover &h) {
    std::ostringstream os;
    put(os, "time", h.missionElapsedTime);
    for (const std::optional<int> &aboard : h.crewAboard) put(os, "aboard", aboard);
    return os.str();
}

std::string describe(const StageHandover &h) {
    std::ostringstream os;
    // The default of six significant digits would keep only three decimals of a clock such as
    // 700.1235, and the files carry four.
    os.precision(10);
    put(os, "time", h.missionElapsedTime);
    put(os, "battery", h.batteryCharge);
    put(os, "array", h.solarArrayAngle);
    put(os, "sunTrack", h.sunTrackOn);
    put(os, "panels", h.panelsDeployed);
    return os.str();
}

// The seats come in the order of the file's keys: CMD, PLT, then MS1 to MS4.
CapsuleHandover capsule(std::optional<double> time, std::array<std::optional<int>, 6> aboard) {
    CapsuleHandover h;
    h.missionElapsedTime = time;
    for (int seat = 0; seat < 6; ++seat) h.crewAboard[seat] = aboard[seat];
    return h;
}

// Fills the struct by position, so the arguments must follow the order of its members. Time,
// battery and array share one type, and swapping them would still compile.
StageHandover stage(std::optional<double> time, std::optional<double> battery, std::optional<double> array,
                    std::optional<int> sunTrack, std::optional<bool> panels) {
    return {time, battery, array, sunTrack, panels};
}

const std::optional<int> no;  // absent

class HandoverFile : public kestrin_test::HostTest {
protected:
    // The file as a reader finds it: null text, no file at all.
    void giveFile(const char *text) {
        // Null neither writes nor deletes, so a case without a file relies on none being there
        // when the test starts.
        if (text != nullptr) writeFile(fileName, text);
    }
};

// What the writer puts in each file, and what a reader of the same table takes back from that text.
struct CapsuleRoundTrip {
    const char *name;
    CapsuleHandover written;
    const char *text;
    CapsuleHandover readBack;
    bool refused = false;  // a value the file holds was refused
};
// GoogleTest finds this by the type's namespace and prints the case name in its messages; without
// it, a struct like this is shown as raw bytes.
void PrintTo(const CapsuleRoundTrip &c, std::ostream *os) { *os << c.name; }

// The writer rounds to four decimals (1234.56789 becomes 1234.5679) but checks no bounds: the
// clock of 2e9 and the flags 2 and -1 reach the file, and it is the reader that refuses them. A
// NaN or infinite clock is not written at all, so the reader meets a missing item, which is absent
// but not refused.
const CapsuleRoundTrip capsuleRoundTrips[] = {
    {"FourDecimals", capsule(1234.56789, {1, 0, 1, 1, 1, 0}),
     "O2TIME = 1234.5679\nCMD_ABOARD_CAP = 1\nPLT_ABOARD_CAP = 0\nMS1_ABOARD_CAP = 1\nMS2_ABOARD_CAP = 1\n"
     "MS3_ABOARD_CAP = 1\nMS4_ABOARD_CAP = 0\n",
     capsule(1234.5679, {1, 0, 1, 1, 1, 0})},
    {"CountdownAndFlagsNoSeatHas", capsule(-78.0, {2, -1, 0, 0, 0, 1}),
     "O2TIME = -78.0000\nCMD_ABOARD_CAP = 2\nPLT_ABOARD_CAP = -1\nMS1_ABOARD_CAP = 0\nMS2_ABOARD_CAP = 0\n"
     "MS3_ABOARD_CAP = 0\nMS4_ABOARD_CAP = 1\n",
     capsule(-78.0, {no, no, 0, 0, 0, 1}), true},
    {"ClockBeyondAnyMission", capsule(2e9, {1, 1, 1, 1, 1, 1}),
     "O2TIME = 2000000000.0000\nCMD_ABOARD_CAP = 1\nPLT_ABOARD_CAP = 1\nMS1_ABOARD_CAP = 1\nMS2_ABOARD_CAP = 1\n"
     "MS3_ABOARD_CAP = 1\nMS4_ABOARD_CAP = 1\n",
     capsule(std::nullopt, {1, 1, 1, 1, 1, 1}), true},
    {"NoTimeWithoutANumber", capsule(nan, {1, 1, 1, 1, 1, 1}),
     "CMD_ABOARD_CAP = 1\nPLT_ABOARD_CAP = 1\nMS1_ABOARD_CAP = 1\nMS2_ABOARD_CAP = 1\nMS3_ABOARD_CAP = 1\n"
     "MS4_ABOARD_CAP = 1\n",
     capsule(std::nullopt, {1, 1, 1, 1, 1, 1})},
    {"InfiniteTimeLeftOut", capsule(-inf, {0, 0, 0, 0, 0, 0}),
     "CMD_ABOARD_CAP = 0\nPLT_ABOARD_CAP = 0\nMS1_ABOARD_CAP = 0\nMS2_ABOARD_CAP = 0\nMS3_ABOARD_CAP = 0\n"
     "MS4_ABOARD_CAP = 0\n",
     capsule(std::nullopt, {0, 0, 0, 0, 0, 0})},
    {"AbsentValuesNotWritten", capsule(std::nullopt, {1, no, no, no, no, 0}),
     "CMD_ABOARD_CAP = 1\nMS4_ABOARD_CAP = 0\n", capsule(std::nullopt, {1, no, no, no, no, 0})},
};

// Each kind of case has its own fixture class, because a parameterized suite is tied to a single
// parameter type.
class CapsuleHandoverRoundTrip : public HandoverFile, public ::testing::WithParamInterface<CapsuleRoundTrip> {};

TEST_P(CapsuleHandoverRoundTrip, WrittenAndReadBackThroughItsTable) {
    const CapsuleRoundTrip &c = GetParam();
    // An older file with a foreign line. The exact comparison below fails if the writer appends to
    // it or keeps any of it.
    writeFile(fileName, "STALE = 1\n");
    // A copy, since the case is const and the table function is also the one through which the
    // reader stores values.
    CapsuleHandover out = c.written;
    ASSERT_TRUE(core::writeHandoverFile(fileName, core::capsuleHandoverEntries(out)));
    EXPECT_EQ(readFile(fileName), c.text);

    CapsuleHandover in = capsule(5.0, {7, 7, 7, 7, 7, 7});  // every value is replaced, present or absent
    // The reader returns false only for a refused value; items that are merely missing still give
    // true.
    EXPECT_EQ(core::readHandoverFile(fileName, core::capsuleHandoverEntries(in)), !c.refused);
    EXPECT_EQ(describe(in), describe(c.readBack));
}

// The case name becomes part of the test name, so it must be unique within its array and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CapsuleHandoverRoundTrip, ::testing::ValuesIn(capsuleRoundTrips),
                         [](const auto &info) { return std::string(info.param.name); });

// The same scheme as for the capsule, with an item list that mixes numbers, a whole-number flag
// and a TRUE or FALSE item.
struct StageRoundTrip {
    const char *name;
    StageHandover written;
    const char *text;
    StageHandover readBack;
    bool refused = false;
};
void PrintTo(const StageRoundTrip &c, std::ostream *os) { *os << c.name; }

// A charge of 0 and an array value of 0.25 or 1 lie within bounds and survive the trip. In the
// last case 2e9, 100.5, 1.5 and 2 are written as they are and refused on reading, while the
// panels' TRUE from the same file is still taken: a refusal drops its own item and not the file.
const StageRoundTrip stageRoundTrips[] = {
    {"Deployed", stage(700.123456, 87.5, 0.25, 1, true),
     "O2TIME-ZUK7 = 700.1235\nBATTERYCHARGE = 87.5000\nSTAT = 0.2500\nSTONOFF = 1\nSOLAR_PANEL_STATUS = TRUE\n",
     stage(700.1235, 87.5, 0.25, 1, true)},
    {"Stowed", stage(-12.5, 0.0, 1.0, 0, false),
     "O2TIME-ZUK7 = -12.5000\nBATTERYCHARGE = 0.0000\nSTAT = 1.0000\nSTONOFF = 0\nSOLAR_PANEL_STATUS = FALSE\n",
     stage(-12.5, 0.0, 1.0, 0, false)},
    {"NonFiniteLeftOut", stage(nan, inf, -inf, 1, true), "STONOFF = 1\nSOLAR_PANEL_STATUS = TRUE\n",
     stage(std::nullopt, std::nullopt, std::nullopt, 1, true)},
    {"AbsentValuesNotWritten", stage(600.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
     "O2TIME-ZUK7 = 600.0000\n", stage(600.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt)},
    {"ValuesOutOfTheirBoundsRefused", stage(2e9, 100.5, 1.5, 2, true),
     "O2TIME-ZUK7 = 2000000000.0000\nBATTERYCHARGE = 100.5000\nSTAT = 1.5000\nSTONOFF = 2\nSOLAR_PANEL_STATUS = TRUE\n",
     stage(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true), true},
};

class StageHandoverRoundTrip : public HandoverFile, public ::testing::WithParamInterface<StageRoundTrip> {};

TEST_P(StageHandoverRoundTrip, WrittenAndReadBackThroughItsTable) {
    const StageRoundTrip &c = GetParam();
    StageHandover out = c.written;
    ASSERT_TRUE(core::writeHandoverFile(fileName, core::stageHandoverEntries(out)));
    EXPECT_EQ(readFile(fileName), c.text);

    // No expected result holds a 5, so a value the reader failed to replace or clear shows up in
    // the comparison.
    StageHandover in = stage(5.0, 5.0, 5.0, 5, false);
    EXPECT_EQ(core::readHandoverFile(fileName, core::stageHandoverEntries(in)), !c.refused);
    EXPECT_EQ(describe(in), describe(c.readBack));
}

INSTANTIATE_TEST_SUITE_P(Cases, StageHandoverRoundTrip, ::testing::ValuesIn(stageRoundTrips),
                         [](const auto &info) { return std::string(info.param.name); });

// Files that no writer of these tables makes: each item that is not a finite number of its kind is absent.
struct CapsuleRead {
    const char *name;
    const char *text;  // null: no file
    CapsuleHandover readBack;
    bool refused = false;  // a value the file holds was refused
};
void PrintTo(const CapsuleRead &c, std::ostream *os) { *os << c.name; }

// The flag at the end separates two kinds of bad item. Text that is no number of its kind, such as
// "12 s", 1.5 for a whole number or 0x1, is absent without a refusal, and so are 1e999 and
// 99999999999, which overflow a double and an int. 1e308 is still a finite double, so it is read
// and then refused by the bounds. The bound of -1e9 itself is accepted, -1.5e9 is not, and -0
// counts as 0.
const CapsuleRead capsuleReads[] = {
    {"NoFile", nullptr, capsule(std::nullopt, {no, no, no, no, no, no})},
    {"EmptyFile", "", capsule(std::nullopt, {no, no, no, no, no, no})},
    {"KeysInAnyCaseAndOrder", "ms4_aboard_cap = 1\n o2time =  36.5 \ncmd_aboard_cap=0\n",
     capsule(36.5, {0, no, no, no, no, 1})},
    {"NotANumber", "O2TIME = nan\nCMD_ABOARD_CAP = 1\n", capsule(std::nullopt, {1, no, no, no, no, no})},
    {"Infinite", "O2TIME = inf\nPLT_ABOARD_CAP = 1\n", capsule(std::nullopt, {no, 1, no, no, no, no})},
    {"BeyondWhatTheHostReads", "O2TIME = 1e999\nMS1_ABOARD_CAP = 99999999999\n",
     capsule(std::nullopt, {no, no, no, no, no, no})},
    {"ClockAtItsBounds", "O2TIME = -1e9\nCMD_ABOARD_CAP = 0\nMS4_ABOARD_CAP = 1\n",
     capsule(-1e9, {0, no, no, no, no, 1})},
    {"ClockAndFlagsOutOfBounds", "O2TIME = 1e308\nCMD_ABOARD_CAP = 2\nPLT_ABOARD_CAP = -1\nMS1_ABOARD_CAP = 1\n",
     capsule(std::nullopt, {no, no, 1, no, no, no}), true},
    {"NegativeClockOutOfBounds", "O2TIME = -1.5e9\n", capsule(std::nullopt, {no, no, no, no, no, no}), true},
    {"Malformed",
     "O2TIME = 12 s\nCMD_ABOARD_CAP = 1.5\nPLT_ABOARD_CAP = yes\nMS1_ABOARD_CAP =\nMS2_ABOARD_CAP = 0x1\n"
     "MS3_ABOARD_CAP 1\nMS4_ABOARD_CAP = -0\n",
     capsule(std::nullopt, {no, no, no, no, no, 0})},
    {"OtherFilesItems", "O2TIME-ZUK7 = 700.0\nSTONOFF = 1\n", capsule(std::nullopt, {no, no, no, no, no, no})},
};

class CapsuleHandoverRead : public HandoverFile, public ::testing::WithParamInterface<CapsuleRead> {};

TEST_P(CapsuleHandoverRead, ItemsThatAreNoValueAreAbsent) {
    const CapsuleRead &c = GetParam();
    // Hand-written text goes in directly, without the writer, so spacing, letter case and errors
    // that the writer does not produce can be tried.
    giveFile(c.text);
    CapsuleHandover in = capsule(5.0, {7, 7, 7, 7, 7, 7});
    // A missing file gives true as well: nothing was refused, and every item comes back absent.
    EXPECT_EQ(core::readHandoverFile(fileName, core::capsuleHandoverEntries(in)), !c.refused);
    EXPECT_EQ(describe(in), describe(c.readBack));
}

INSTANTIATE_TEST_SUITE_P(Cases, CapsuleHandoverRead, ::testing::ValuesIn(capsuleReads),
                         [](const auto &info) { return std::string(info.param.name); });

struct StageRead {
    const char *name;
    const char *text;  // null: no file
    StageHandover readBack;
    bool refused = false;
};
void PrintTo(const StageRead &c, std::ostream *os) { *os << c.name; }

// Bounds include their ends: a clock of 1e9 and charges of 0 and 100 are taken, while 1.0001 for
// STAT and -1 for the charge are refused. A whole number serves for a decimal item, so "1" reads
// as 1.0, but "1" is no value for the panels, which take true or false in any letter case. The
// capsule's O2TIME does not match O2TIME-ZUK7, as keys are compared whole.
const StageRead stageReads[] = {
    {"NoFile", nullptr, stage(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt)},
    {"PartialFile", "STONOFF = 0\nSOLAR_PANEL_STATUS = false\n",
     stage(std::nullopt, std::nullopt, std::nullopt, 0, false)},
    {"WholeNumbersAndAnyCase", "o2time-zuk7 = 1234\nBatteryCharge = 20\nstat = 1\nstonoff = 0\n"
     "solar_panel_status = True\n",
     stage(1234.0, 20.0, 1.0, 0, true)},
    {"NonFinite", "O2TIME-ZUK7 = nan\nBATTERYCHARGE = inf\nSTAT = -inf\nSTONOFF = 1\n",
     stage(std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt)},
    {"AtTheirBounds", "O2TIME-ZUK7 = 1e9\nBATTERYCHARGE = 0\nSTAT = 0\nSTONOFF = 1\n",
     stage(1e9, 0.0, 0.0, 1, std::nullopt)},
    {"ClockBeyondAnyMission", "O2TIME-ZUK7 = 1e308\nBATTERYCHARGE = 100\n",
     stage(std::nullopt, 100.0, std::nullopt, std::nullopt, std::nullopt), true},
    {"ClockLongPast", "O2TIME-ZUK7 = -2e9\n",
     stage(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt), true},
    {"ChargeArrayAndTrackingOutOfBounds", "O2TIME-ZUK7 = 700\nBATTERYCHARGE = 1e9\nSTAT = -0.5\nSTONOFF = -3\n",
     stage(700.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt), true},
    {"ChargeBelowEmpty", "BATTERYCHARGE = -1\nSTAT = 1.0001\nSTONOFF = 2\n",
     stage(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt), true},
    {"Malformed", "O2TIME-ZUK7 = 1,5\nBATTERYCHARGE = 0x10\nSTAT = .\nSTONOFF = on\nSOLAR_PANEL_STATUS = 1\n",
     stage(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt)},
    {"CapsuleFileItems", "O2TIME = 100.0000\nCMD_ABOARD_CAP = 1\n",
     stage(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt)},
};

class StageHandoverRead : public HandoverFile, public ::testing::WithParamInterface<StageRead> {};

TEST_P(StageHandoverRead, ItemsThatAreNoValueAreAbsent) {
    const StageRead &c = GetParam();
    giveFile(c.text);
    // Starts with every item present, so the cases with no file or with malformed text also show
    // that the reader clears what it does not find.
    StageHandover in = stage(5.0, 5.0, 5.0, 5, false);
    EXPECT_EQ(core::readHandoverFile(fileName, core::stageHandoverEntries(in)), !c.refused);
    EXPECT_EQ(describe(in), describe(c.readBack));
}

INSTANTIATE_TEST_SUITE_P(Cases, StageHandoverRead, ::testing::ValuesIn(stageReads),
                         [](const auto &info) { return std::string(info.param.name); });

// A file that cannot be opened takes nothing and says so; the reader of the capsule's clock reads that item
// alone.
TEST_F(HandoverFile, UnopenableFileAndTheClockAlone) {
    // All items are present and valid, so the failure below can come only from the null file name.
    CapsuleHandover out = capsule(1.0, {1, 1, 1, 1, 1, 1});
    EXPECT_FALSE(core::writeHandoverFile(nullptr, core::capsuleHandoverEntries(out)));

    writeFile(fileName, "O2TIME = 3600\nCMD_ABOARD_CAP = 1\n");
    CapsuleHandover in = capsule(5.0, {7, 7, 7, 7, 7, 7});
    // The file also holds CMD_ABOARD_CAP, but this table lists only the clock.
    EXPECT_TRUE(core::readHandoverFile(fileName, core::capsuleClockEntries(in)));
    // The seats keep their 7s: the reader touches only the items of the table it is given. With
    // the full table the commander's seat would be 1 and the other five absent.
    EXPECT_EQ(describe(in), describe(capsule(3600.0, {7, 7, 7, 7, 7, 7})));
}

}  // namespace
