// Helpers for the long-range spacecraft's module tests: a ZUK7 stage from a scenario, run-time creation of
// the spacecraft and access to the module's vessel object through the shared crewed-vessel class.
#pragma once

#include <string>

#include "crewed_vessel_object.h"
#include "scenario_text.h"

namespace kestrin_test {

// A ZUK7 stage in orbit; its class has no module here, so it is a plain vessel.
inline const char *stageScenario() {
    return "BEGIN_ENVIRONMENT\n"
           "  Date MJD 51544.5\n"
           "END_ENVIRONMENT\n"
           "BEGIN_FOCUS\n"
           "  Ship ZUK7\n"
           "END_FOCUS\n"
           "BEGIN_SHIPS\n"
           "ZUK7:ZUK7\n"
           "  STATUS Orbiting Earth\n"
           "  RPOS 6671000 0 0\n"
           "  RVEL 0 7730 0\n"
           "END\n"
           "END_SHIPS\n";
}

// A build configuration that mans all six crew places, so a vessel created at run time keeps every crew mesh.
inline const char *fullCrewConfig() { return "CMD = TRUE\nPLT = TRUE\nMS1 = TRUE\nMS2 = TRUE\nMS3 = TRUE\nMS4 = TRUE\n"; }

class LongRangeTest : public HostTest {
protected:
    // A crewed spacecraft of either build created at run time in a low orbit.
    OBJHANDLE createSpacecraft(const std::string &name = "K1", const std::string &className = "kestrinLR") {
        hostsim::Placement place;
        place.pos = _V(6671000, 0, 100);
        place.vel = _V(0, 7730, 0);
        OBJHANDLE h = host().createVessel(name, className, place);
        EXPECT_NE(h, nullptr) << className << " not created";
        return h;
    }

    // A spacecraft read from a scenario, where createSpacecraft places one, with the given lines.
    OBJHANDLE loadSpacecraft(const std::vector<std::string> &lines, const std::string &name = "K1",
                             const std::string &className = "kestrinLR") {
        loadScenario(vesselScenario(name, className, {"STATUS Orbiting Earth", "RPOS 6671000 0 100", "RVEL 0 7730 0"},
                                    lines));
        OBJHANDLE h = host().vesselByName(name);
        EXPECT_NE(h, nullptr) << className << " not loaded";
        return h;
    }

    // A spacecraft read with its mission clock past the command gate, in focus, so that its keys and
    // cockpit areas run their commands, with the given lines.
    OBJHANDLE commandableSpacecraft(std::vector<std::string> lines = {}) {
        lines.push_back(missionClockLine(700));
        OBJHANDLE h = loadSpacecraft(lines);
        host().setFocus(h);
        return h;
    }

    // The crew a spacecraft made now takes from a configuration that mans every place, as scenario lines
    // (with the long-range build's ids).
    static std::vector<std::string> fullCrewLines() {
        return {"UMMUCREW Com-Commander-41-65-74", "UMMUCREW Com-Pilot-27-67-55", "UMMUCREW Com-MS1-15-70-45",
                "UMMUCREW Com-MS2-15-70-45",       "UMMUCREW Com-MS3-15-70-45",   "UMMUCREW Com-MS4-15-70-45"};
    }

    // The module's own object, for what the host's records do not show; the host holds its VESSEL part.
    core::CrewedVessel &object(OBJHANDLE h) { return vesselObject<core::CrewedVessel>(h); }

    const hostsim::Vessel &record(OBJHANDLE h) { return *host().vessel(h); }

    // A vessel of a class the test registered, made ahead of the spacecraft and docked at its port.
    OBJHANDLE dockVessel(OBJHANDLE k, const std::string &name, const std::string &className) {
        hostsim::Placement place;
        place.pos = record(k).pos + _V(0, 0, 30);
        place.vel = record(k).vel;
        OBJHANDLE s = host().createVessel(name, className, place);
        EXPECT_NE(s, nullptr) << className;
        EXPECT_TRUE(host().dock(k, 0, s, 0)) << className;
        return s;
    }
};

}  // namespace kestrin_test
