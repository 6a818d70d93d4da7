// Helpers for the capsules' module tests: the two capsule builds as a table, a capsule made at run time or
// read from a scenario, the module's object behind it, and a spacecraft of the matching build that
// separates it.
#pragma once

#include <array>
#include <string>
#include <string_view>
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
    // The order of the lines that differ, as saved.
    std::vector<std::string> savedOrder;
};

inline const std::vector<CapsuleBuildCase> &capsuleBuilds() {
    static const std::vector<CapsuleBuildCase> builds = {
        {"ShortRange", "kestrinSRcap", "kestrinSR", "KestrinSRjett.cfg", "KestrinLRjett.cfg", 4.67, {24, 23},
         {"BATTERYCHARGE", "O2RTIME", "OXYCAPTIMER", "PAR", "positionlight", "GALL", "CABINHATCH"}},
        {"LongRange", "kestrinLRcap", "kestrinLR", "KestrinLRjett.cfg", "KestrinSRjett.cfg", 6.92, {23, 24},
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
    core::ReentryDevices &capsuleDevices(OBJHANDLE h) { return capsule(h).deviceStates(); }

    bool hasMesh(OBJHANDLE h, UINT index) {
        const auto &meshes = record(h).meshes;
        return index < meshes.size() && meshes[index] && meshes[index]->mesh != nullptr;
    }
    std::string meshAt(OBJHANDLE h, UINT index) {
        return hasMesh(h, index) ? host().meshName(record(h).meshes[index]->mesh) : "";
    }

    // The spacecraft of the capsule's build, with its full crew, armed for separation with the clock past
    // the gate.
    OBJHANDLE armedSpacecraft(double met) {
        writeFile(std::string(build().spacecraftClass) == "kestrinLR" ? "KestrinLR.cfg" : "KestrinSR.cfg",
                  fullCrewConfig());
        OBJHANDLE k = createSpacecraft("K1", build().spacecraftClass);
        setMissionTime(k, met);
        core::restAtEnd(devices(k).separationArm, true);
        return k;
    }
};

}  // namespace kestrin_test
