// Helpers for the capsules' module tests: the two capsule builds as a table, a capsule made at run time or
// read from a scenario, the module's object behind it, and a spacecraft of the matching build that
// separates it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builds/capsule/tables.h"
#include "core/reentry/reentry_vessel.h"
#include "long_range_cockpit_fixture.h"
#include "scenario_text.h"

namespace kestrin_test {

template <>
struct ModuleVesselClasses<core::ReentryVessel> {
    static constexpr std::array<std::string_view, 2> names{{"kestrinSRcap", "kestrinLRcap"}};
};

// What differs from one capsule build to the other.
struct CapsuleBuildCase {
    const char *name;
    const char *capsuleClass;
    const char *spacecraftClass;
    const char *handoverFile;
    const char *otherHandoverFile;
    double separationDistance;  // m ahead of the spacecraft
    std::vector<int> drogueButtonSounds;
    // The bitmaps of the cockpit clock's two digit strips, by role, and of its first and second surface.
    const char *missionClockBitmap;
    const char *dateBitmap;
    const char *clockSurfaceBitmaps[2];
    // The order of the lines that differ, as saved.
    std::vector<std::string> savedOrder;
};

inline const std::vector<CapsuleBuildCase> &capsuleBuilds() {
    static const std::vector<CapsuleBuildCase> builds = {
        {"ShortRange", "kestrinSRcap", "kestrinSR", "KestrinSRjett.cfg", "KestrinLRjett.cfg", 4.67, {24, 23},
         "169.bmp", "170.bmp", {"169.bmp", "170.bmp"},
         {"BATTERYCHARGE", "O2RTIME", "OXYCAPTIMER", "PAR", "positionlight", "GALL", "CABINHATCH"}},
        {"LongRange", "kestrinLRcap", "kestrinLR", "KestrinLRjett.cfg", "KestrinSRjett.cfg", 6.92, {23, 24},
         "171.bmp", "170.bmp", {"170.bmp", "171.bmp"},
         {"BATTERYCHARGE", "OXYCAPTIMER", "O2RTIME", "PAR", "GALL", "CABINHATCH", "positionlight"}},
    };
    return builds;
}

inline void PrintTo(const CapsuleBuildCase &c, std::ostream *os) { *os << c.name; }

class CapsuleTest : public LongRangeCockpitTest, public ::testing::WithParamInterface<CapsuleBuildCase> {
protected:
    const CapsuleBuildCase &build() const { return GetParam(); }

    OBJHANDLE createCapsule(hostsim::Placement place = {}, const std::string &name = "") {
        OBJHANDLE h = host().createVessel(name.empty() ? build().capsuleClass : name, build().capsuleClass, place);
        EXPECT_NE(h, nullptr) << build().capsuleClass << " not created";
        return h;
    }
    OBJHANDLE loadCapsule(const std::vector<std::string> &lines) {
        loadScenario(orbitingVesselScenario(build().capsuleClass, build().capsuleClass, lines));
        OBJHANDLE h = host().vesselByName(build().capsuleClass);
        EXPECT_NE(h, nullptr);
        return h;
    }
    std::vector<std::string> saved() { return vesselBlock(host().scenarioText(), build().capsuleClass); }

    core::ReentryVessel &capsule(OBJHANDLE h) { return vesselObject<core::ReentryVessel>(h); }
    const core::ReentryDevices &capsuleDevices(OBJHANDLE h) { return std::as_const(capsule(h)).deviceStates(); }

    bool hasMesh(OBJHANDLE h, UINT index) {
        const auto &meshes = record(h).meshes;
        return index < meshes.size() && meshes[index] && meshes[index]->mesh != nullptr;
    }
    std::string meshAt(OBJHANDLE h, UINT index) {
        return hasMesh(h, index) ? host().meshName(record(h).meshes[index]->mesh) : "";
    }

    // The spacecraft of the capsule's build read from a scenario with the crew flags given (all six aboard
    // by default) and its clock at met when the simulation starts; armed for separation with its key, past
    // the command gate, and run until the arm is open.
    OBJHANDLE armedSpacecraft(double met, const std::vector<int> &aboard = {1, 1, 1, 1, 1, 1}) {
        writeFile(std::string(build().spacecraftClass) == "kestrinLR" ? "KestrinLR.cfg" : "KestrinSR.cfg",
                  fullCrewConfig());
        const char *keys[] = {"COM_ABOARD", "PIL_ABOARD", "MS1_ABOARD", "MS2_ABOARD", "MS3_ABOARD", "MS4_ABOARD"};
        std::vector<std::string> lines = {missionClockLine(met)};
        for (std::size_t seat = 0; seat < aboard.size(); ++seat)
            lines.push_back(std::string(keys[seat]) + " " + std::to_string(aboard[seat]));
        OBJHANDLE k = loadSpacecraft(lines, "K1", build().spacecraftClass);
        host().setFocus(k);
        EXPECT_EQ(host().pressKey(OAPI_KEY_J, {OAPI_KEY_LSHIFT}), 1);
        for (int i = 0; i < 8 && devices(k).separationArm.status != core::SWITCH_OPEN; ++i) host().step(0.125);
        EXPECT_EQ(devices(k).separationArm.status, core::SWITCH_OPEN);
        return k;
    }
};

}  // namespace kestrin_test
