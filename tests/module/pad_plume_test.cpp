// The three pad plume modules in the host: their make-up and streams, and the smoke, cloud and flame they
// burn through until they delete themselves.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "vector_checks.h"

namespace {

using hostsim::Vessel;
using kestrin_test::expectVector;

struct PlumeCase {
    const char *className;
    std::vector<VECTOR3> smokeEmitters;
};

const PlumeCase plumeCases[] = {
    {"plumeventa", {{{-3, 35, 3}}, {{-3, 48, 3}}}},
    {"plumeventb", {{{-11.4, 26.3, 4}}, {{12.5, 26.3, 4}}, {{-3, 52, 3}}}},
    {"plumeventc", {{{-3, 35, 3}}}},
};

void PrintTo(const PlumeCase &plume, std::ostream *os) { *os << plume.className; }

// On the pad with its tanks at the levels given (the host loads a vessel without them with empty tanks).
std::string padScenario(const char *className, const std::string &tankLevels) {
    return std::string("BEGIN_ENVIRONMENT\n  Date MJD 60000\nEND_ENVIRONMENT\n"
                       "BEGIN_SHIPS\nPlume:") +
           className + "\n  STATUS Landed Earth\n  POS -80.6 28.6\n  HEADING 90\n" +
           "  PRPLEVEL " + tankLevels + "\nEND\nEND_SHIPS\n";
}

class PadPlume : public kestrin_test::HostTest, public ::testing::WithParamInterface<PlumeCase> {
protected:
    void load(const std::string &tankLevels = "0:1 1:1 2:1 3:1 4:1") {
        host().setEventSink([this](const hostsim::Event &e) {
            if (e.kind == "deleted" && e.text == "Plume") deletions.push_back(e.time);
        });
        loadScenario(padScenario(GetParam().className, tankLevels));
        plume = host().vesselByName("Plume");
        ASSERT_NE(plume, nullptr);
    }
    const Vessel &record() { return *host().vessel(plume); }
    double level(int thruster) { return record().thrusters.at(thruster).level; }
    // Runs frames of 0.1 s to the time, or until the plume is gone.
    void runTo(double t) {
        while (host().simTime() < t - 1e-9 && host().vessel(plume) != nullptr) host().step(0.1);
    }

    OBJHANDLE plume = nullptr;
    std::vector<double> deletions;
};

TEST_P(PadPlume, MakeUp) {
    load();
    const Vessel &v = record();
    EXPECT_DOUBLE_EQ(v.size, 1);
    EXPECT_DOUBLE_EQ(v.emptyMass, 1000000);
    expectVector(v.pmi, _V(78.2, 82.1, 10.7), "inertia");
    expectVector(v.crossSections, _V(234.8, 389.1, 68.2), "cross sections");
    expectVector(v.rotDrag, _V(0.43, 0.43, 0.29), "rotational drag");
    ASSERT_EQ(v.touchdown.size(), 3u);
    expectVector(v.touchdown[0], _V(-20, 0, 20), "touchdown 0");
    expectVector(v.touchdown[1], _V(-20, 0, -20), "touchdown 1");
    expectVector(v.touchdown[2], _V(20, 0, -20), "touchdown 2");
    ASSERT_EQ(v.meshes.size(), 1u);
    ASSERT_TRUE(v.meshes[0].has_value());
    EXPECT_EQ(host().meshName(v.meshes[0]->mesh), "Morvel//plumeventa") << "one mesh for all three";

    const double capacity[] = {1000, 1000, 1000, 100, 100};
    ASSERT_EQ(v.propellants.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(v.propellants[i].maxMass, capacity[i]) << "tank " << i;
        EXPECT_DOUBLE_EQ(v.propellants[i].efficiency, 1.0) << "tank " << i;
    }

    struct Expected {
        VECTOR3 dir;
        int tank;
    };
    const Expected thrusters[] = {{{{1, 0, 0}}, 0}, {{{-1, 0, 0}}, 3}, {{{1, 0, 0}}, 4}, {{{-1, 0, 0}}, 1},
                                  {{{1, 0, 0}}, 2}};
    ASSERT_EQ(v.thrusters.size(), 5u);
    ASSERT_EQ(v.exhausts.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const hostsim::Thruster &th = v.thrusters[i];
        SCOPED_TRACE("thruster " + std::to_string(i));
        expectVector(th.pos, _V(0, 0, 0), "position");
        expectVector(th.dir, thrusters[i].dir, "direction");
        EXPECT_DOUBLE_EQ(th.maxThrust, 10);
        EXPECT_EQ(th.propellant, v.propellants[thrusters[i].tank].id);
        EXPECT_DOUBLE_EQ(th.isp, 1.0);
        EXPECT_DOUBLE_EQ(th.ispRef, 0);
        EXPECT_DOUBLE_EQ(th.pRef, 101400);
        const hostsim::Exhaust &flame = v.exhausts[i];
        EXPECT_EQ(flame.thruster, th.id);
        EXPECT_DOUBLE_EQ(flame.lengthScale, 0.01);
        EXPECT_DOUBLE_EQ(flame.widthScale, 0.01);
        ASSERT_TRUE(flame.hasPosDir);
        expectVector(flame.pos, _V(0, 0, 0), "flame position");
        expectVector(flame.dir, _V(0, -1, 0), "flame direction");
        EXPECT_EQ(flame.texture, nullptr);
    }
    const std::vector<uint64_t> main = {v.thrusters[0].id}, retro = {v.thrusters[4].id},
                                hover = {v.thrusters[3].id};
    EXPECT_EQ(v.groups.at(THGROUP_MAIN), main);
    EXPECT_EQ(v.groups.at(THGROUP_RETRO), retro);
    EXPECT_EQ(v.groups.at(THGROUP_HOVER), hover);
}

TEST_P(PadPlume, StreamsAtTheirEmittersWithTheirTextures) {
    load();
    const Vessel &v = record();
    const hostsim::LoadedModule *module = host().module(GetParam().className);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->registeredTextures, (std::vector<std::string>{"Ombrel//sparks", "Ombrel//LRBcontrail1"}));

    const std::vector<VECTOR3> &smoke = GetParam().smokeEmitters;
    ASSERT_EQ(v.streams.size(), smoke.size() + 4);
    // Every stream follows the level by its square root and the air pressure logarithmically.
    for (const hostsim::ParticleStream &s : v.streams) {
        EXPECT_EQ(s.spec.flags, 0u);
        EXPECT_EQ(s.spec.levelmap, PARTICLESTREAMSPEC::LVL_PSQRT);
        EXPECT_DOUBLE_EQ(s.spec.lmin, 0);
        EXPECT_DOUBLE_EQ(s.spec.lmax, 1);
        EXPECT_EQ(s.spec.atmsmap, PARTICLESTREAMSPEC::ATM_PLOG);
        EXPECT_DOUBLE_EQ(s.spec.amin, 0.0001);
        EXPECT_DOUBLE_EQ(s.spec.amax, 1);
        EXPECT_FALSE(s.reentry);
        EXPECT_TRUE(s.hasPos);
    }
    for (size_t i = 0; i < smoke.size(); ++i) {
        const hostsim::ParticleStream &s = v.streams[i];
        EXPECT_EQ(s.thruster, v.thrusters[0].id) << "smoke " << i;
        expectVector(s.pos, smoke[i], "smoke emitter " + std::to_string(i));
        EXPECT_DOUBLE_EQ(s.spec.srcsize, 0.7);
        EXPECT_DOUBLE_EQ(s.spec.srcrate, 300);
        EXPECT_DOUBLE_EQ(s.spec.v0, 7);
        EXPECT_DOUBLE_EQ(s.spec.srcspread, 1.0);
        EXPECT_DOUBLE_EQ(s.spec.lifetime, 0.5);
        EXPECT_DOUBLE_EQ(s.spec.growthrate, 0.5);
        EXPECT_DOUBLE_EQ(s.spec.atmslowdown, 1.0);
        EXPECT_EQ(s.spec.ltype, PARTICLESTREAMSPEC::EMISSIVE);
        EXPECT_EQ(s.spec.tex, nullptr);
    }
    // Cloud on thrusters 1 and 2, then flame on both.
    for (size_t k = 0; k < 4; ++k) {
        const hostsim::ParticleStream &s = v.streams[smoke.size() + k];
        const bool cloud = k < 2;
        SCOPED_TRACE(std::string(cloud ? "cloud " : "flame ") + std::to_string(k % 2 + 1));
        EXPECT_EQ(s.thruster, v.thrusters[k % 2 + 1].id);
        expectVector(s.pos, _V(0.4, 0, 0), "source");
        EXPECT_DOUBLE_EQ(s.spec.srcsize, cloud ? 12 : 10);
        EXPECT_DOUBLE_EQ(s.spec.srcrate, cloud ? 200 : 100);
        EXPECT_DOUBLE_EQ(s.spec.v0, cloud ? 400 : 100);
        EXPECT_DOUBLE_EQ(s.spec.srcspread, cloud ? 0.3 : 0.15);
        EXPECT_DOUBLE_EQ(s.spec.lifetime, cloud ? 8 : 1.0);
        EXPECT_DOUBLE_EQ(s.spec.growthrate, 2.0);
        EXPECT_DOUBLE_EQ(s.spec.atmslowdown, 3.0);
        EXPECT_EQ(s.spec.ltype, cloud ? PARTICLESTREAMSPEC::DIFFUSE : PARTICLESTREAMSPEC::EMISSIVE);
        if (cloud)
            EXPECT_EQ(s.spec.tex, nullptr);
        else
            EXPECT_NE(s.spec.tex, nullptr) << "the contrail texture";
    }
}

// Full tanks: smoke at once, cloud and flame from 95 s, gone once tank D is empty at 105 s.
TEST_P(PadPlume, SmokeThenCloudAndFlameThenGone) {
    load();
    EXPECT_DOUBLE_EQ(level(0), 1);
    EXPECT_DOUBLE_EQ(level(3), 1);
    EXPECT_DOUBLE_EQ(level(4), 1);
    EXPECT_DOUBLE_EQ(level(1), 0);
    EXPECT_DOUBLE_EQ(level(2), 0);

    runTo(94.8);
    EXPECT_DOUBLE_EQ(level(1), 0) << "no cloud before tank B is down to 50 kg";
    runTo(95.3);
    EXPECT_DOUBLE_EQ(level(1), 1);
    EXPECT_DOUBLE_EQ(level(2), 1);
    runTo(104.8);
    EXPECT_NE(host().vessel(plume), nullptr) << "tank D still burning";
    runTo(106);
    EXPECT_EQ(host().vessel(plume), nullptr);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_NEAR(deletions[0], 105, 0.35);
}

// Tank levels in the order A to E; the time the vessel is deleted (none within 120 s: -1).
struct TankCase {
    const char *name;
    const char *levels;
    bool cloudAtOnce;
    double deletedAt;
};

const TankCase tankCases[] = {
    // B at 40 kg: cloud and flame at once; A gone in 1 s, B in 4 s, D in 10 s.
    {"TankBLowAtCreationGivesCloudFromTheFirstStep", "0:0.01 1:0.04 2:1 3:1 4:1", true, 10},
    // B at exactly 50 kg counts as down to 50: cloud and flame at once; A alone burns on to 100 s.
    {"TankBAtFiftyKilogramsGivesCloudFromTheFirstStep", "0:1 1:0.05 2:1 3:1 4:1", true, 100},
    // Tank C empty changes nothing.
    {"TankCEmptyDoesNotMatter", "0:1 1:1 2:0 3:1 4:1", false, 105},
    // E dry first: D still burning keeps the vessel.
    {"TankEEmptyKeepsTheVesselUntilDIsEmpty", "0:0.01 1:0.05 2:1 3:1 4:0.2", true, 10},
    // Everything empty, as a scenario without tank levels loads it: gone in the first step.
    {"AllEmptyGoesAtOnce", "0:0 1:0 2:0 3:0 4:0", true, 0.1},
};

class PadPlumeTanks : public PadPlume {};

TEST_P(PadPlumeTanks, TankLevelsShiftTheTimes) {
    for (const TankCase &c : tankCases) {
        SCOPED_TRACE(c.name);
        startHost();
        deletions.clear();
        load(c.levels);
        host().step(0.1);
        if (host().vessel(plume) != nullptr) {
            EXPECT_DOUBLE_EQ(level(1), c.cloudAtOnce ? 1 : 0);
            EXPECT_DOUBLE_EQ(level(2), c.cloudAtOnce ? 1 : 0);
        }
        runTo(120);
        ASSERT_EQ(deletions.size(), 1u);
        EXPECT_NEAR(deletions[0], c.deletedAt, 0.35);
    }
}

INSTANTIATE_TEST_SUITE_P(Plumes, PadPlume, ::testing::ValuesIn(plumeCases),
                         [](const ::testing::TestParamInfo<PlumeCase> &info) { return info.param.className; });
INSTANTIATE_TEST_SUITE_P(Plumes, PadPlumeTanks, ::testing::Values(plumeCases[0]),
                         [](const ::testing::TestParamInfo<PlumeCase> &info) { return info.param.className; });

}  // namespace
