// The sound client in the host with its stand-in sound add-on: sound ids from the add-on, wave
// operations reaching it, connection errors, and the sound log in the host's working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "clients/sound_client.h"
#include "host_fixture.h"

namespace {

using namespace clients;

// Checks the sound client by its return values, by the events the host's sound add-on records for
// each vessel, and by the exact text of the log file. Expected logs are put together from these
// constants: the header once, then for each entry a rule line, the message and the detail. Each
// test calls start() first, because the add-on's options belong to the host it starts and the log
// is looked for under that host's folder.
const std::string kHeader = "Orbiter Sound Log Started\n*****************************\n\n";
const std::string kRule = "--------------------------------------\n";
const char *const kNullHandle =
    "ERR01= Vessel->ConnectToOrbiterSoundDLL3: A vessel passed a NULL handle to this function";
const char *const kNotInstalled =
    "ERR01= Vessel->ConnectToOrbiterSoundDLL3: Unable to connect to OrbiterSound 3.5 - not installed or activated";
const char *const kRoutinesMissing =
    "ERR02= ConnectToOrbiterSoundDLL3: Unable to find routines missing OrbiterSound3.5 ?";
const char *const kNoSoundId = "ERR03= unable to connect to GetMyID, Older OrbiterSound.dll ?";

// A connection error's entry: its detail is empty.
std::string errorEntry(const std::string &message) { return kRule + message + "\n\n"; }

// The host is started again with the options the test needs.
class SoundClientTest : public kestrin_test::HostTest {
protected:
    hostsim::Host &start(hostsim::HostOptions options = {}) { return startHost(options); }
    std::string logPath() const { return root() + "/OrbiterSound_Log.txt"; }
    // Binary mode keeps line ends as they stand in the file, so a stray carriage return would
    // break the comparison. A log that does not exist reads as an empty string.
    std::string log() const {
        std::ifstream in(logPath(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SoundClientTest, VesselsGetTheAddonsIdsAndReachIt) {
    hostsim::Host &h = start();
    OBJHANDLE a = h.createVessel("A", "Plain");
    OBJHANDLE b = h.createVessel("B", "Plain");
    EXPECT_EQ(ConnectSoundAddon(a), 0);
    // The second vessel's id is used from here on: with the first one's id, 0, a client that
    // ignored its id argument could still pass.
    const int id = ConnectSoundAddon(b);
    EXPECT_EQ(id, 1);

    EXPECT_EQ(LoadWaveSlot(id, 60, "Sound\\kestrin\\alarm4.wav", 1), 1);
    EXPECT_EQ(PlayWaveSlot(id, 60, 255, 255, 0), 1);
    EXPECT_EQ(StopWaveSlot(id, 60), 1);
    // The stock sound's number comes last in this call, yet the add-on records it as the event's
    // slot.
    EXPECT_EQ(ReplaceStockSound(id, "Sound\\kestrin\\ariacondizionata.wav", 14), 1);

    ASSERT_NE(h.sounds(b), nullptr);
    const auto &events = h.sounds(b)->events;
    // A wrong count ends the test here, before the indexing below could run past the end.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, "load");
    EXPECT_EQ(events[0].slot, 60);
    EXPECT_EQ(events[0].path, "Sound\\kestrin\\alarm4.wav");
    EXPECT_EQ(events[0].a, 1);
    EXPECT_EQ(events[1].kind, "play");
    EXPECT_EQ(events[1].slot, 60);
    EXPECT_EQ(events[1].a, 255);
    EXPECT_EQ(events[1].b, 255);
    EXPECT_EQ(events[1].c, 0);
    EXPECT_EQ(events[2].kind, "stop");
    EXPECT_EQ(events[2].slot, 60);
    EXPECT_EQ(events[3].kind, "replace");
    EXPECT_EQ(events[3].slot, 14);
    EXPECT_EQ(events[3].path, "Sound\\kestrin\\ariacondizionata.wav");
    ASSERT_NE(h.sounds(a), nullptr);
    EXPECT_TRUE(h.sounds(a)->events.empty()) << "operations go to the sound id given";
    EXPECT_FALSE(std::filesystem::exists(logPath())) << "a good connection logs nothing";
}

struct ConnectCase {
    const char *name;
    bool addonPresent;
    std::vector<std::string> missing;
    const char *error;  // null: the connection succeeds
};

// Keeps the case's name, not its bytes, in the test's listed name.
void PrintTo(const ConnectCase &c, std::ostream *os) { *os << c.name; }

class SoundConnectTest : public SoundClientTest, public ::testing::WithParamInterface<ConnectCase> {};

// Two vessels connect: each attempt gives its own result and, on failure, its own entry.
TEST_P(SoundConnectTest, OneResultAndOneEntryPerAttempt) {
    const ConnectCase &c = GetParam();
    hostsim::HostOptions options;
    options.soundAddon = c.addonPresent;
    options.soundMissingRoutines = c.missing;
    hostsim::Host &h = start(options);
    const OBJHANDLE vessels[] = {h.createVessel("A", "Plain"), h.createVessel("B", "Plain")};
    for (int i = 0; i < 2; ++i) {
        const int id = ConnectSoundAddon(vessels[i]);
        // Ids count up from 0 in the order of connection, so the attempt's index is also the id
        // expected.
        EXPECT_EQ(id, c.error == nullptr ? i : NO_SOUND_ID) << "attempt " << i;
        // After a failed connection the id is NO_SOUND_ID, and a load with it must return 0.
        EXPECT_EQ(LoadWaveSlot(id, 1, "Sound\\kestrin\\error1.wav", 1), c.error == nullptr ? 1 : 0);
    }
    // Both failures must be logged, but under a single header.
    if (c.error == nullptr)
        EXPECT_FALSE(std::filesystem::exists(logPath()));
    else
        EXPECT_EQ(log(), kHeader + errorEntry(c.error) + errorEntry(c.error));
}

std::vector<ConnectCase> connectCases() {
    // With both GetVesselSoundID3 and SetFrequency missing, the ERR02 text is expected and not
    // ERR03, which fixes the order of the two checks.
    std::vector<ConnectCase> cases = {
        {"AddonAbsent", false, {}, kNotInstalled},
        {"AllRoutines", true, {}, nullptr},
        {"VersionRoutineIsOptional", true, {"GetVersionOBSound3"}, nullptr},
        {"NoSoundIdRoutine", true, {"GetVesselSoundID3"}, kNoSoundId},
        {"RequiredCheckedBeforeSoundId", true, {"GetVesselSoundID3", "SetFrequency"}, kRoutinesMissing},
    };
    const char *const required[] = {"LoadVesselWaveOBSound3", "PlayVesselWaveOBSound3",
                                    "PlayVesselExclusiveWaveOBSound3", "StopVesselWave3",
                                    "IsPlayingVesselWave3", "IsPlayingRadioVesselWave",
                                    "SoundOption3", "SetFrequency", "ReplaceStockOBSound3"};
    // Each required routine is taken away alone, so dropping the check of a single one fails the
    // case that bears its name. The names also become test names, so they must be unique and hold
    // only letters, digits and underscores.
    for (const char *r : required) cases.push_back({r, true, {r}, kRoutinesMissing});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundConnectTest, ::testing::ValuesIn(connectCases()),
                         [](const ::testing::TestParamInfo<ConnectCase> &i) { return std::string(i.param.name); });

TEST_F(SoundClientTest, NullVesselIsRefusedBeforeTheAddonIsLookedFor) {
    // The same entry is expected both times. If the add-on were looked for first, the pass without
    // it would log the not-installed text instead.
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "add-on present" : "add-on absent");
        hostsim::HostOptions options;
        options.soundAddon = present;
        start(options);
        // A log left by the first pass would hold an entry already and keep the header from being
        // written again.
        std::filesystem::remove(logPath());
        EXPECT_EQ(ConnectSoundAddon(nullptr), NO_SOUND_ID);
        EXPECT_EQ(log(), kHeader + errorEntry(kNullHandle));
    }
}

TEST_F(SoundClientTest, EntriesWriteTheirTextsLiterally) {
    start();
    struct Case {
        const char *message, *detail;
        std::string entry;
    };
    // A null text leaves out its whole line, while an empty one still writes a line end, as in
    // errorEntry. The last case would come out changed if either text were used as a format
    // string: its %% would shrink to a single percent sign.
    const Case cases[] = {
        {"message", "detail", kRule + "message\ndetail\n"},
        {"message only", nullptr, kRule + "message only\n"},
        {nullptr, "detail only", kRule + "detail only\n"},
        {nullptr, nullptr, kRule},
        {"100% %s %n %d", "%%x", kRule + "100% %s %n %d\n%%x\n"},
    };
    std::string expected = kHeader;
    for (const auto &c : cases) {
        AppendSoundLog(c.message, c.detail);
        expected += c.entry;
    }
    EXPECT_EQ(log(), expected);
}

TEST_F(SoundClientTest, AnExistingLogGetsNoSecondHeader) {
    start();
    {
        // The inner block closes the stream, so the line is in the file before the client appends
        // to it.
        std::ofstream out(logPath());
        out << "earlier run\n";
    }
    AppendSoundLog("later", "");
    EXPECT_EQ(log(), "earlier run\n" + kRule + "later\n\n");
}

// At most 101 entries per module run; entries that could not be written do not use any of them.
TEST_F(SoundClientTest, OnlyWrittenEntriesCountTowardTheCap) {
    start();
    // A directory in the log's place makes every attempt to open the file fail. The 150 lost
    // entries exceed the cap of 101, so counting them would leave no room for the later ones.
    std::filesystem::create_directory(logPath());
    for (int i = 0; i < 150; ++i) AppendSoundLog("lost", nullptr);
    std::filesystem::remove(logPath());

    // The header is still due with the first entry that reaches the file, although earlier
    // attempts failed.
    std::string expected = kHeader;
    for (int i = 0; i < 105; ++i) {
        const std::string message = "entry " + std::to_string(i);
        AppendSoundLog(message.c_str(), nullptr);
        // Entries 0 to 100 make up the 101 allowed; 101 to 104 must be dropped without a trace.
        if (i <= 100) expected += kRule + message + "\n";
    }
    EXPECT_EQ(log(), expected);
}

}  // namespace
