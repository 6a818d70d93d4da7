// Helpers for the module tests of the long-range spacecraft's systems: the module's own vessel object (the
// host holds its VESSEL part) with its module-wide state read, animation states by id, the sounds it played,
// and the deployable wings brought out by their key or read out from scenario lines.
#pragma once

#include <string>
#include <vector>

#include "long_range_fixture.h"

namespace kestrin_test {

class LongRangeSystemsTest : public LongRangeTest {
protected:
    const core::CrewedModuleState &state(OBJHANDLE h) { return object(h).moduleState(); }
    const core::CrewedGauges &gauges(OBJHANDLE h) { return object(h).gaugeAnimations(); }
    const core::CrewedDevices &devices(OBJHANDLE h) { return object(h).deviceStates(); }
    double anim(OBJHANDLE h, UINT id) { return host().animationState(h, id); }

    // Plays of a wave slot recorded for the vessel so far.
    int plays(OBJHANDLE h, int slot) {
        const hostsim::sound::VesselSounds *s = host().sounds(h);
        int n = 0;
        if (s == nullptr) return 0;
        for (const auto &e : s->events) n += e.kind == "play" && e.slot == slot;
        return n;
    }

    // The antenna and both wings out by their key (S) and at rest; the spacecraft's clock is past the
    // command gate.
    void deployArrays(OBJHANDLE h) {
        host().setFocus(h);
        ASSERT_EQ(host().pressKey(OAPI_KEY_S), 1);
        for (int i = 0; i < 40 && devices(h).solarPanelA1.status != core::SWITCH_OPEN; ++i) host().step(1.0);
        ASSERT_EQ(devices(h).solarPanelA1.status, core::SWITCH_OPEN);
    }

    // Scenario lines of the antenna and both wings out and at rest.
    static std::vector<std::string> deployedArrayLines() {
        std::vector<std::string> lines;
        for (const auto &spec : core::crewedDeviceTable)
            for (const auto member : core::deployableDevices)
                if (spec.device == member) lines.push_back(std::string(spec.key) + " 1 1.0");
        return lines;
    }

    void setFuel(OBJHANDLE h, double kg) {
        host().vesselInterface(h)->SetPropellantMass(object(h).mainPropellant(), kg);
    }
};

}  // namespace kestrin_test
