// The HUD's text lines as the host recorded them in the last frame, checked against the lines a test wants,
// in the colours the vessels draw them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/host.h"

namespace kestrin_test {

inline const COLORREF hudGreen = RGB(0, 255, 0);
inline const COLORREF hudAmber = RGB(239, 219, 0);
inline const COLORREF hudRed = RGB(255, 0, 0);

struct HudLine {
    int x, y;
    COLORREF colour;
    std::string text;
};

inline void expectHudLines(const hostsim::Host &host, const std::vector<HudLine> &want, const std::string &what) {
    const std::vector<hostsim::HudText> &got = host.hud();
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << what << ", line " << i;
        EXPECT_EQ(got[i].y, want[i].y) << what << ", line " << i;
        EXPECT_EQ(got[i].colour, want[i].colour) << what << ", line " << i;
        EXPECT_EQ(got[i].text, want[i].text) << what << ", line " << i;
    }
}

}  // namespace kestrin_test
