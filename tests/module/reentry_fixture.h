// Helpers for the re-entry vehicle's module tests: the vehicle created at run time or read from a
// scenario of the host's own lines, and the module's object behind it; for the cockpit tests, the state a
// command meets, the sounds played since a mark and the devices whose status a command changed.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builds/reentry/tables.h"
#include "core/reentry/reentry_vessel.h"
#include "device_checks.h"
#include "docking_station.h"
#include "host_fixture.h"
#include "scenario_text.h"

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
        return orbitingVesselScenario("RV", "kestrinRV", lines);
    }
    // The vehicle read from that scenario.
    OBJHANDLE loadVehicle(const std::vector<std::string> &lines) {
        loadScenario(scenarioWith(lines));
        OBJHANDLE h = host().vesselByName("RV");
        EXPECT_NE(h, nullptr) << "kestrinRV not loaded";
        return h;
    }

    // The module's own object behind a re-entry vehicle; anything else fails the test with the reason.
    core::ReentryVessel &vehicle(OBJHANDLE h) { return vesselObject<core::ReentryVessel>(h); }
    const hostsim::Vessel &record(OBJHANDLE h) { return *host().vessel(h); }

    bool hasMesh(OBJHANDLE h, UINT index) {
        const auto &meshes = record(h).meshes;
        return index < meshes.size() && meshes[index] && meshes[index]->mesh != nullptr;
    }
};

using ReentryDevice = core::SwitchAnimation core::ReentryDevices::*;

// What a cockpit command meets.
struct ReentryGiven {
    double met = 700.0;
    double altitude = 3000.0;  // m, as the pre-step recorded it
    std::vector<ReentryDevice> open;     // at rest open
    std::vector<ReentryDevice> opening;  // still moving toward open
    bool landed = false;
    bool docked = false;  // a station docked at the port
    double stationMass = 1000.0;  // kg
    int internalOxygen = 1;
    int internalPower = 1;
    int powerMode = 0;   // the external supplies' source modes
    int oxygenMode = 0;
};


class ReentryCockpitTest : public ReentryTest {
protected:
    void SetUp() override {
        ReentryTest::SetUp();
        host().registerVesselClass("Station", [this](OBJHANDLE h, int flightModel) {
            return std::make_unique<DockingStation>(h, flightModel, stationMass);
        });
    }
    const core::ReentryDevices &devices(OBJHANDLE h) { return std::as_const(vehicle(h)).deviceStates(); }

    // The vehicle, with the focus, meeting the given state. It is read from a scenario (in orbit or landed;
    // the mission clock, the devices, the supplies), its source modes from the configuration file, and a
    // station docked after loading. A device that no scenario line keeps is brought to its open end by its
    // own control, which waits for the command gate. Last, one frame with the host reporting the given
    // altitude in still air records it; the clock was read that much earlier, so it reads met after it.
    OBJHANDLE prepare(const ReentryGiven &g) {
        writeFile("KestrinRV.cfg", "EXTPWRSRC_MODE = " + std::to_string(g.powerMode) +
                                       "\nEXTOXYSRC_MODE = " + std::to_string(g.oxygenMode) + "\n");
        std::vector<ReentryDevice> unsaved;
        std::vector<std::string> lines = {"RCSMODE 1", "INTERNAL_OXYGEN " + std::to_string(g.internalOxygen),
                                          "INTERNAL_POWER " + std::to_string(g.internalPower)};
        const auto addDevice = [&](ReentryDevice d, const std::string &statusAndPosition) {
            for (const auto &spec : reentry::deviceTable)
                if (spec.device == d && spec.key != nullptr) return lines.push_back(spec.key + statusAndPosition);
            unsaved.push_back(d);
        };
        for (ReentryDevice d : g.open) addDevice(d, " 1 1.0");
        for (ReentryDevice d : g.opening) addDevice(d, " 3 0.0");
        // Binary fractions of a second, so that the clock reads met exactly after them.
        constexpr double frame = 0.125, settling = 2 * frame;  // the slowest control, the undock arm, takes 0.25 s
        const double start = g.met - frame - (unsaved.empty() ? 0.0 : settling);
        lines.push_back(missionClockLine(start));
        loadScenario(vesselScenario("RV", "kestrinRV", placeLines(g.landed), lines));
        OBJHANDLE h = host().vesselByName("RV");
        EXPECT_NE(h, nullptr);
        if (g.docked) {
            stationMass = g.stationMass;
            hostsim::Placement ahead;
            ahead.pos = record(h).pos + _V(0, 0, 30);
            ahead.vel = record(h).vel;
            OBJHANDLE station = host().createVessel("Station", "Station", ahead);
            EXPECT_TRUE(host().dock(h, 0, station, 0));
        }
        host().setFocus(h);
        if (!unsaved.empty()) {
            EXPECT_GT(start, clients::commandGateTime) << "the controls of unsaved devices wait for the gate";
            EXPECT_TRUE(host().loadVC(h, 0));
            for (ReentryDevice d : unsaved) operateUnsaved(h, d);
            host().step(frame);
            host().step(frame);
        }
        // Still air, else the orbital speed in the air of that altitude would break the vehicle up.
        host().overrideQuery(h, hostsim::Query::Altitude, g.altitude);
        host().overrideQuery(h, hostsim::Query::DynPressure, 0);
        host().step(frame);
        host().clearQuery(h, hostsim::Query::Altitude);
        host().clearQuery(h, hostsim::Query::DynPressure);
        return h;
    }

    static std::vector<std::string> placeLines(bool landed) {
        if (landed) return {"STATUS Landed Earth", "POS 0 0", "HEADING 0"};
        return {"STATUS Orbiting Earth", "RPOS 6671010 0 0", "RVEL 0 7729.8 0"};
    }
    // The undock arm's cover and the corridor selector's first step.
    void operateUnsaved(OBJHANDLE h, ReentryDevice d) {
        if (d == &core::ReentryDevices::undockArm) {
            EXPECT_TRUE(host().clickArea(h, 106, PANEL_MOUSE_RBDOWN));
        } else if (d == &core::ReentryDevices::corridorSwitch1) {
            EXPECT_EQ(host().pressKey(OAPI_KEY_B), 1);
        } else {
            ADD_FAILURE() << "no control given for this device";
        }
    }

    std::size_t soundMark(OBJHANDLE h) { return soundMarkOf(host(), h); }
    // Wave slots played since the mark, in order.
    std::vector<int> playedSince(OBJHANDLE h, std::size_t mark) { return slotsPlayedSince(host(), h, mark); }
    std::vector<int> statuses(OBJHANDLE h) { return deviceStatuses(devices(h), reentry::deviceTable); }
    // Positions in the device table of the devices whose status differs from the snapshot.
    std::set<std::size_t> changedSince(OBJHANDLE h, const std::vector<int> &before) {
        return changedPositions(before, statuses(h));
    }
    static std::set<std::size_t> positionsOf(const std::vector<ReentryDevice> &list) { return tablePositions(reentry::deviceTable, list); }

private:
    double stationMass = 1000.0;
};

}  // namespace kestrin_test
