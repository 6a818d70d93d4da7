// Helpers for the upper stage's module tests: the stack made at run time or read from a scenario, the
// module's object behind it, the crew-presence switches of the long-range configuration file and the class
// files of the vessels the stack makes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device_checks.h"
#include "host_fixture.h"
#include "scenario_text.h"
#include "upper_stage/stage.h"

namespace kestrin_test {

// A vessel of the host with two docking ports, which visits the stack at the stage's port by its port 1.
class StageVisitor : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkSetClassCaps(FILEHANDLE) override {
        SetSize(5);
        SetEmptyMass(5000);
        CreateDock(_V(0, 0, 3), _V(0, 0, 1), _V(0, 1, 0));
        CreateDock(_V(0, 0, -3), _V(0, 0, -1), _V(0, 1, 0));
    }
};

template <>
struct ModuleVesselClasses<upperstage::kestrin> {
    static constexpr std::array<std::string_view, 1> names{{"ZUK7"}};
};

class StageTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        writeStackFiles();
    }

    // The crew switches (all six aboard unless given); the fairing halves' class files are the examples'.
    void writeStackFiles(const std::string &crew = "CMD = TRUE\nPLT = TRUE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = TRUE\n"
                                                   "MS4 = TRUE\n") {
        writeFile("KestrinLR.cfg", "EXTPWRSRC_MODE = 0\nEXTOXYSRC_MODE = 0\n" + crew);
    }

    // In a 300 km orbit by default.
    OBJHANDLE createStage(const std::string &name = "ZUK7", hostsim::Placement place = {}) {
        OBJHANDLE h = host().createVessel(name, "ZUK7", place);
        EXPECT_NE(h, nullptr) << "ZUK7 not created";
        return h;
    }

    // The stack's block of a scenario with the given lines after the host's own.
    static std::string scenarioWith(const std::vector<std::string> &lines) {
        return orbitingVesselScenario("ZUK7", "ZUK7", lines);
    }
    OBJHANDLE load(const std::vector<std::string> &lines) {
        loadScenario(scenarioWith(lines));
        OBJHANDLE h = host().vesselByName("ZUK7");
        EXPECT_NE(h, nullptr);
        return h;
    }
    std::vector<std::string> saved(const std::string &name = "ZUK7") {
        return vesselBlock(host().scenarioText(), name);
    }

    // A visitor named "Visitor" made 30 m ahead of the stack and docked at the stage's port; the focus stays on
    // the stack.
    OBJHANDLE dockVisitor(OBJHANDLE h) {
        host().registerVesselClass("Visitor", [](OBJHANDLE v, int flightModel) {
            return std::make_unique<StageVisitor>(v, flightModel);
        });
        hostsim::Placement ahead;
        ahead.pos = record(h).pos + _V(0, 0, 30);
        ahead.vel = record(h).vel;
        OBJHANDLE visitor = host().createVessel("Visitor", "Visitor", ahead);
        EXPECT_NE(visitor, nullptr);
        EXPECT_TRUE(host().dock(h, 0, visitor, 1));
        host().setFocus(h);
        return visitor;
    }

    upperstage::kestrin &stage(OBJHANDLE h) { return vesselObject<upperstage::kestrin>(h); }
    const hostsim::Vessel &record(OBJHANDLE h) { return *host().vessel(h); }
    bool hasMesh(OBJHANDLE h, UINT index) {
        const auto &meshes = record(h).meshes;
        return index < meshes.size() && meshes[index] && meshes[index]->mesh != nullptr;
    }
    std::vector<UINT> meshesPresent(OBJHANDLE h) {
        std::vector<UINT> present;
        for (UINT i = 0; i < record(h).meshes.size(); ++i)
            if (hasMesh(h, i)) present.push_back(i);
        return present;
    }
    std::size_t soundMark(OBJHANDLE h) { return soundMarkOf(host(), h); }
    std::vector<int> playedSince(OBJHANDLE h, std::size_t mark) { return slotsPlayedSince(host(), h, mark); }
};

}  // namespace kestrin_test
