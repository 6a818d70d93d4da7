// Helpers for the short-range spacecraft's module tests: run-time creation of the spacecraft, with the
// systems helpers of the long-range tests over its object (both builds share the crewed-vessel class).
#pragma once

#include <string>
#include <vector>

#include "long_range_systems_fixture.h"
#include "scenario_text.h"

namespace kestrin_test {

class ShortRangeTest : public LongRangeSystemsTest {
protected:
    OBJHANDLE createShortRange(const std::string &name = "S1") { return createSpacecraft(name, "kestrinSR"); }

    // The vessel's block of a scenario with the given lines after the host's own.
    static std::string scenarioWith(const std::vector<std::string> &lines) {
        return orbitingVesselScenario("S1", "kestrinSR", lines);
    }

    OBJHANDLE loadShortRange(const std::vector<std::string> &lines) {
        loadScenario(scenarioWith(lines));
        OBJHANDLE h = host().vesselByName("S1");
        EXPECT_NE(h, nullptr);
        return h;
    }

    std::vector<OBJHANDLE> vesselsOfClass(const std::string &className) {
        std::vector<OBJHANDLE> found;
        for (OBJHANDLE v : host().vessels())
            if (host().vessel(v) != nullptr && host().vessel(v)->className == className) found.push_back(v);
        return found;
    }
};

}  // namespace kestrin_test
