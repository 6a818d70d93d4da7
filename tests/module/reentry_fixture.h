// Helpers for the re-entry vehicle's module tests: the vehicle created at run time or read from a
// scenario of the host's own lines, and the module's object behind it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/reentry/reentry_vessel.h"
#include "host_fixture.h"

namespace kestrin_test {

template <>
struct ModuleVesselClasses<core::ReentryVessel> {
    static constexpr std::array<std::string_view, 1> names{{"kestrinRV"}};
};

class ReentryTest : public HostTest {
protected:
    // In a 300 km orbit by default, attitude angles as the host's placement takes them.
    OBJHANDLE createVehicle(const std::string &name = "RV", hostsim::Placement place = {}) {
        OBJHANDLE h = host().createVessel(name, "kestrinRV", place);
        EXPECT_NE(h, nullptr) << "kestrinRV not created";
        return h;
    }

    // The vehicle's block of a scenario with the given lines after the host's own.
    static std::string scenarioWith(const std::vector<std::string> &lines) {
        std::string text =
            "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\nBEGIN_FOCUS\n  Ship RV\nEND_FOCUS\n"
            "BEGIN_SHIPS\nRV:kestrinRV\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n  RVEL 0 7730 0\n";
        for (const std::string &line : lines) text += "  " + line + "\n";
        return text + "END\nEND_SHIPS\n";
    }

    // The module's own object behind a re-entry vehicle; anything else fails the test with the reason.
    core::ReentryVessel &vehicle(OBJHANDLE h) { return vesselObject<core::ReentryVessel>(h); }
    const hostsim::Vessel &record(OBJHANDLE h) { return *host().vessel(h); }

    bool hasMesh(OBJHANDLE h, UINT index) {
        const auto &meshes = record(h).meshes;
        return index < meshes.size() && meshes[index] && meshes[index]->mesh != nullptr;
    }
};

}  // namespace kestrin_test
