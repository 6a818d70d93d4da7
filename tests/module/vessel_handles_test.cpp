// Two vessels of every module class in one scenario: each builds its thrusters on its own tank, rebuilds them
// after both have loaded (the reaction control's boost selector, the re-entry vehicle's retro engine) without
// touching the other's, and finds what is docked at its own port.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "crewed_vessel_object.h"

namespace {

constexpr int LEFT = PANEL_MOUSE_LBDOWN;

std::string vesselBlock(const std::string &name, const std::string &className, double y,
                        const std::string &extra = "") {
    return name + ":" + className + "\n  STATUS Orbiting Earth\n  RPOS 6671000 " + std::to_string(y) +
           " 0\n  RVEL 0 7730 0\n  PRPLEVEL 0:1.000000\n" + extra + "END\n";
}

// Past the commands' 600 s gate. The first spacecraft of each build is docked nose to nose with the other
// build's first; the second of each is free.
std::string twoOfEachClass() {
    const std::string clock = "  O2RTIME 700.0000\n";
    return "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\nBEGIN_FOCUS\n  Ship LR1\nEND_FOCUS\n"
           "BEGIN_SHIPS\n" +
           vesselBlock("LR1", "kestrinLR", 0, clock + "  DOCKINFO 0:0,SR1\n") +
           vesselBlock("LR2", "kestrinLR", 2000, clock) +
           vesselBlock("SR1", "kestrinSR", 16.91, clock + "  DOCKINFO 0:0,LR1\n") +
           vesselBlock("SR2", "kestrinSR", 4000, clock) + vesselBlock("RV1", "kestrinRV", 6000, clock) +
           vesselBlock("RV2", "kestrinRV", 8000, clock) + vesselBlock("LRUV1", "kestrinLRUV", 10000) +
           vesselBlock("LRUV2", "kestrinLRUV", 12000) + vesselBlock("SRUV1", "kestrinSRUV", 14000) +
           vesselBlock("SRUV2", "kestrinSRUV", 16000) + "END_SHIPS\n";
}

const char *const allVessels[] = {"LR1", "LR2", "SR1", "SR2", "RV1", "RV2", "LRUV1", "LRUV2", "SRUV1", "SRUV2"};

class VesselHandles : public kestrin_test::HostTest {
protected:
    OBJHANDLE vessel(const char *name) {
        const OBJHANDLE h = host().vesselByName(name);
        EXPECT_NE(h, nullptr) << name;
        return h;
    }
    const hostsim::Vessel &record(const char *name) { return *host().vessel(vessel(name)); }

    std::set<uint64_t> thrusterIds(const char *name) {
        std::set<uint64_t> ids;
        for (const hostsim::Thruster &t : record(name).thrusters) ids.insert(t.id);
        return ids;
    }

    // Every thruster draws on a tank of the vessel's own, and every group holds thrusters of its own.
    void expectOwnHandles(const char *name) {
        const hostsim::Vessel &v = record(name);
        std::set<uint64_t> tanks;
        for (const hostsim::Propellant &p : v.propellants) tanks.insert(p.id);
        EXPECT_EQ(tanks.size(), 1u) << name;
        const std::set<uint64_t> thrusters = thrusterIds(name);
        for (const hostsim::Thruster &t : v.thrusters) EXPECT_EQ(tanks.count(t.propellant), 1u) << name;
        for (const auto &[group, members] : v.groups)
            for (uint64_t id : members) EXPECT_EQ(thrusters.count(id), 1u) << name << " group " << group;
        for (const hostsim::Exhaust &e : v.exhausts) EXPECT_EQ(thrusters.count(e.thruster), 1u) << name;
    }

    // Thrusters that are left of those before.
    static std::size_t kept(const std::set<uint64_t> &before, const std::set<uint64_t> &now) {
        return static_cast<std::size_t>(std::count_if(now.begin(), now.end(), [&](uint64_t id) {
            return before.count(id) == 1;
        }));
    }
};

TEST_F(VesselHandles, EachOfTwoVesselsOfAClassRebuildsItsThrustersOnItsOwnTank) {
    loadScenario(twoOfEachClass());
    host().runUntil(1.0, 0.1);
    for (const char *name : allVessels) expectOwnHandles(name);

    // The spacecraft: the 25 % boost rebuilds the reaction control, the first vessel of each build first.
    for (const char *name : {"LR1", "LR2", "SR1", "SR2"}) {
        std::map<std::string, std::set<uint64_t>> before;
        for (const char *other : allVessels) before[other] = thrusterIds(other);
        host().setFocus(vessel(name));
        ASSERT_TRUE(host().loadVC(vessel(name), 0)) << name;
        ASSERT_TRUE(host().clickArea(vessel(name), 1284, LEFT)) << name;
        expectOwnHandles(name);
        const std::set<uint64_t> now = thrusterIds(name);
        EXPECT_EQ(now.size(), before[name].size()) << name;
        EXPECT_EQ(kept(before[name], now), 1u) << name << ": all but the main engine made anew";
        for (const char *other : allVessels) {
            if (std::string(other) == name) continue;
            EXPECT_EQ(thrusterIds(other), before[other]) << name << " " << other;
        }
    }

    // The re-entry vehicles: legs and retro-rockets armed on each, whose retro engine comes a second after.
    for (const char *name : {"RV1", "RV2"}) {
        host().setFocus(vessel(name));
        host().pressKey(OAPI_KEY_R, {OAPI_KEY_LCONTROL, OAPI_KEY_LSHIFT});
        host().releaseKey(OAPI_KEY_R, {OAPI_KEY_LCONTROL, OAPI_KEY_LSHIFT});
    }
    std::map<std::string, std::set<uint64_t>> before;
    for (const char *name : {"RV1", "RV2"}) before[name] = thrusterIds(name);
    host().runUntil(host().simTime() + 30.0, 0.1);
    for (const char *name : {"RV1", "RV2"}) {
        expectOwnHandles(name);
        EXPECT_EQ(thrusterIds(name).size(), before[name].size() + 1) << name << ": the retro engine";
        ASSERT_EQ(record(name).groups.count(THGROUP_MAIN), 1u) << name;
    }
    for (const char *name : allVessels) expectOwnHandles(name);
}

// Each spacecraft finds what is docked at its own port, whichever vessel of its module loaded last.
TEST_F(VesselHandles, EachSpacecraftFindsWhatIsDockedAtItsOwnPort) {
    loadScenario(twoOfEachClass());
    host().runUntil(1.0, 0.1);
    const struct {
        const char *name;
        const char *docked;  // null: nothing
    } ports[] = {{"LR1", "SR1"}, {"LR2", nullptr}, {"SR1", "LR1"}, {"SR2", nullptr}};
    for (const auto &port : ports) {
        ASSERT_EQ(record(port.name).docks.size(), 2u) << port.name << ": the docking port and the spare";
        const OBJHANDLE expected = port.docked != nullptr ? vessel(port.docked) : nullptr;
        EXPECT_EQ(vesselObject<core::CrewedVessel>(vessel(port.name)).dockingPanel().dockedAtPort(), expected) << port.name;
    }
}

}  // namespace
