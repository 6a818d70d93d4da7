// Checks shared by the module tests of every vessel with a virtual cockpit: vectors compared to a bound,
// the areas a cockpit position registered, the buttons of the displays at the two front seats, and one
// position's camera, neighbours, HUD and displays.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "control/host.h"
#include "vector_checks.h"

namespace kestrin_test {

inline std::set<int> areaIds(const hostsim::Vessel &v) {
    std::set<int> ids;
    for (const hostsim::VcArea &a : v.vc.areas) ids.insert(a.id);
    return ids;
}

inline const hostsim::VcArea *areaOf(const hostsim::Vessel &v, int id) {
    for (const hostsim::VcArea &a : v.vc.areas)
        if (a.id == id) return &a;
    return nullptr;
}

// The buttons of the displays the commander (position 0) and the pilot (position 1) face.
inline const std::set<int> commanderDisplayIds = {1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 6108,
                                                  1091, 1100, 11100, 1120, 1130, 1140, 1150, 1160, 1170, 1180,
                                                  1190, 1200, 121,  122,  123,  124,  125,  126,  127,  128};
inline const std::set<int> pilotDisplayIds = {144,  145,  146,  147,  148,  149, 1106, 1107, 1125, 1108,
                                              1109, 1110, 1111, 1112, 1113, 129, 130,  131,  132,  133,
                                              134,  135,  136,  137,  138,  139, 140,  141,  142,  143};

inline std::set<int> unite(std::set<int> a, const std::set<int> &b, std::set<int> extra = {}) {
    a.insert(b.begin(), b.end());
    a.insert(extra.begin(), extra.end());
    return a;
}

// What one cockpit position registers.
struct VcPosition {
    std::set<int> ids;
    VECTOR3 camera;
    std::array<int, 4> neighbours;  // left, right, up, down
    bool hud;
    double hudX;
};

// The position just loaded: its areas, camera looking straight ahead with a quarter turn each way, its
// neighbours, the HUD (mesh 6, group 141) on the panel plane where it has one, and the four displays at
// every position.
inline void expectVcPosition(const hostsim::Vessel &v, int id, const VcPosition &p, double panelZ) {
    const hostsim::VcRegistry &vc = v.vc;
    EXPECT_EQ(areaIds(v), p.ids) << "position " << id;
    expectVector(vc.cameraOffset, p.camera, "camera of " + std::to_string(id));
    expectVector(vc.cameraDirection, _V(0, 0, 1), "straight ahead");
    EXPECT_EQ(vc.neighbours, p.neighbours) << id;
    for (double range : vc.rotationRange) EXPECT_DOUBLE_EQ(range, PI / 2) << id;
    ASSERT_EQ(vc.hud.has_value(), p.hud) << id;
    if (p.hud) {
        EXPECT_EQ(vc.hud->nmesh, 6u);
        EXPECT_EQ(vc.hud->ngroup, 141u);
        expectVector(vc.hud->hudcnt, _V(p.hudX, 2.177, panelZ), "HUD centre");
        EXPECT_DOUBLE_EQ(vc.hud->size, 0.95);
    }
    ASSERT_EQ(vc.mfds.size(), 4u) << id;
    const DWORD groups[] = {105, 102, 104, 103};
    for (int mfd = 0; mfd < 4; ++mfd) {
        EXPECT_EQ(vc.mfds.at(mfd).nmesh, 6u) << id;
        EXPECT_EQ(vc.mfds.at(mfd).ngroup, groups[mfd]) << id;
    }
}

// A registered area's place, size and modes.
struct VcAreaSample {
    int id;
    int redraw, mouse;
    VECTOR3 centre;
    double radius;
};

inline void expectVcArea(const hostsim::Vessel &v, const VcAreaSample &s) {
    const hostsim::VcArea *a = areaOf(v, s.id);
    ASSERT_NE(a, nullptr) << s.id;
    EXPECT_EQ(a->redraw, s.redraw) << s.id;
    EXPECT_EQ(a->mouse, s.mouse) << s.id;
    EXPECT_TRUE(a->spherical) << s.id;
    expectVector(a->centre, s.centre, "area " + std::to_string(s.id));
    EXPECT_DOUBLE_EQ(a->radius, s.radius) << s.id;
}

}  // namespace kestrin_test
