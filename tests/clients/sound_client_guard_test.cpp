// The sound client's guards on sound id, wave slot and path, against a fake sound add-on that accepts
// every call and records it, so that a call the client should have refused shows up.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "clients/sound_client.h"

namespace {

// Replaces the process's module and routine look-up so that the sound client connects to fake
// routines, which log their arguments in a shared list and return a fixed result. A call the
// client lets through must appear in that list with its arguments unchanged and hand back the
// fake's result; a refused call must return 0 and leave the list empty. The test without a
// connection is defined first, because the later ones connect and GoogleTest runs a suite's tests
// in definition order by default.
struct Call {
    std::string routine;
    int id, slot;  // slot: the stock sound number for "replace"
    std::string path;
    int a, b, c;   // play parameters, or the load mode in a
};

// Shared by all fakes and tests. Cases clear it before they act, while the first test relies on it
// starting empty.
std::vector<Call> calls;
const int kFakeResult = 7;  // what every fake routine returns, to show the result is passed on
// Also the highest id the guard accepts, as 60 is refused below.
const int kFakeSoundId = 59;

// A std::string must not be built from a null pointer, so a null path that got through is logged
// as readable text.
std::string text(const char *s) { return s != nullptr ? s : "(null)"; }

int fakeGetId(OBJHANDLE) { return kFakeSoundId; }
int fakeLoad(int id, int slot, char *path, int mode) {
    calls.push_back({"load", id, slot, text(path), mode, 0, 0});
    return kFakeResult;
}
int fakePlay(int id, int slot, int a, int b, int c) {
    calls.push_back({"play", id, slot, "", a, b, c});
    return kFakeResult;
}
int fakeStop(int id, int slot) {
    calls.push_back({"stop", id, slot, "", 0, 0, 0});
    return kFakeResult;
}
int fakeReplace(int id, char *path, int stock) {
    calls.push_back({"replace", id, stock, text(path), 0, 0, 0});
    return kFakeResult;
}
// Stands in for each routine not listed in GetProcAddress. Looking one up is fine; calling it
// fails the test.
int fakeOther() {
    ADD_FAILURE() << "the client called a routine it never uses";
    return 0;
}

template <class F>
FARPROC far(F f) {
    // The cast drops the signature, so the compiler cannot check it: each fake must keep the
    // parameters and return type the client calls it with.
    return reinterpret_cast<FARPROC>(f);
}

// Only its address matters, as a non-null handle that GetProcAddress can recognise.
int fakeModuleTag;
HMODULE fakeModule() { return reinterpret_cast<HMODULE>(&fakeModuleTag); }

}  // namespace

// The process's module and routine look-up, standing in for the host's.
extern "C" HMODULE GetModuleHandleA(LPCSTR name) {
    return name != nullptr && std::strcmp(name, "OrbiterSound.dll") == 0 ? fakeModule() : nullptr;
}

extern "C" FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (module != fakeModule() || name == nullptr) return nullptr;
    const std::string n = name;
    if (n == "GetVesselSoundID3") return far(&fakeGetId);
    if (n == "LoadVesselWaveOBSound3") return far(&fakeLoad);
    if (n == "PlayVesselWaveOBSound3") return far(&fakePlay);
    if (n == "StopVesselWave3") return far(&fakeStop);
    if (n == "ReplaceStockOBSound3") return far(&fakeReplace);
    // Unknown names also get a non-null address, so looking up further routines does not come back
    // empty.
    return far(&fakeOther);
}

namespace {

using namespace clients;

OBJHANDLE someVessel() {
    static int tag;
    return reinterpret_cast<OBJHANDLE>(&tag);
}

const char *const kWave = "Sound\\kestrin\\error1.wav";

TEST(SoundClientGuardTest, NothingIsCalledBeforeAConnection) {
    // Id 0, slot 1 and this path are accepted once connected, so the missing connection alone
    // explains the zeros.
    EXPECT_EQ(LoadWaveSlot(0, 1, kWave, 1), 0);
    EXPECT_EQ(PlayWaveSlot(0, 1, 0, 255, 0), 0);
    EXPECT_EQ(StopWaveSlot(0, 1), 0);
    EXPECT_EQ(ReplaceStockSound(0, kWave, 14), 0);
    EXPECT_TRUE(calls.empty());
}

TEST(SoundClientGuardTest, WaveOperationsPassOnlyValidIdsAndSlots) {
    ASSERT_EQ(ConnectSoundAddon(someVessel()), kFakeSoundId);
    struct IdCase {
        int id;
        bool valid;
    };
    // Ids run from 0 to 59 but slots from 1 to 60, so 60 is a valid slot and an invalid id, and 0
    // the reverse. Both tables test the values on either side of each limit. Of the 7 x 5 pairs,
    // only 2 x 2 are accepted.
    const IdCase ids[] = {{NO_SOUND_ID, false}, {60, false}, {-7, false}, {INT_MIN, false},
                          {INT_MAX, false},     {0, true},   {59, true}};
    struct SlotCase {
        int slot;
        bool valid;
    };
    const SlotCase slots[] = {{0, false}, {1, true}, {60, true}, {61, false}, {-1, false}};
    for (const auto &i : ids) {
        for (const auto &s : slots) {
            SCOPED_TRACE("id " + std::to_string(i.id) + " slot " + std::to_string(s.slot));
            const bool accepted = i.valid && s.valid;
            const int expected = accepted ? kFakeResult : 0;
            calls.clear();
            EXPECT_EQ(LoadWaveSlot(i.id, s.slot, kWave, 1), expected);
            // The three play parameters differ from each other, so a swapped order would show in
            // the log.
            EXPECT_EQ(PlayWaveSlot(i.id, s.slot, 148, 255, 0), expected);
            EXPECT_EQ(StopWaveSlot(i.id, s.slot), expected);
            if (!accepted) {
                EXPECT_TRUE(calls.empty());
                continue;
            }
            // Must stop on a wrong count, since the next line indexes three entries in the order
            // of the calls above.
            ASSERT_EQ(calls.size(), 3u);
            const Call &load = calls[0], &play = calls[1], &stop = calls[2];
            EXPECT_EQ(load.routine, "load");
            EXPECT_EQ(load.id, i.id);
            EXPECT_EQ(load.slot, s.slot);
            EXPECT_EQ(load.path, kWave);
            EXPECT_EQ(load.a, 1);
            EXPECT_EQ(play.routine, "play");
            EXPECT_EQ(play.id, i.id);
            EXPECT_EQ(play.slot, s.slot);
            EXPECT_EQ(play.a, 148);
            EXPECT_EQ(play.b, 255);
            EXPECT_EQ(play.c, 0);
            EXPECT_EQ(stop.routine, "stop");
            EXPECT_EQ(stop.id, i.id);
            EXPECT_EQ(stop.slot, s.slot);
        }
    }
}

TEST(SoundClientGuardTest, ReplaceStockSoundNeedsIdAndPathOnly) {
    ASSERT_EQ(ConnectSoundAddon(someVessel()), kFakeSoundId);
    struct Case {
        int id;
        const char *path;
        int stock;
        bool accepted;
    };
    // The stock number is passed on unchecked: -3 and 100000 are accepted, where a wave slot would
    // be refused.
    const Case cases[] = {
        {0, kWave, 14, true},        {59, kWave, -3, true},       {0, kWave, 100000, true},
        {0, nullptr, 14, false},     {NO_SOUND_ID, kWave, 14, false}, {60, kWave, 14, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " stock " + std::to_string(c.stock) + " path " + text(c.path));
        calls.clear();
        EXPECT_EQ(ReplaceStockSound(c.id, c.path, c.stock), c.accepted ? kFakeResult : 0);
        if (!c.accepted) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].routine, "replace");
        EXPECT_EQ(calls[0].id, c.id);
        EXPECT_EQ(calls[0].slot, c.stock);
        // Rows with a null path have already left through continue, so this comparison gets a real
        // string.
        EXPECT_EQ(calls[0].path, c.path);
    }
}

}  // namespace
