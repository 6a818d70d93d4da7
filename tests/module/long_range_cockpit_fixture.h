// Helpers for the long-range spacecraft's cockpit tests: the module's own object with its devices and
// module-wide state, the mission clock set for the presses and frames to come, the cockpit sounds played
// since a mark, the devices whose status a command changed, and a station to dock with.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "device_checks.h"
#include "docking_station.h"
#include "long_range_fixture.h"

namespace kestrin_test {

using Device = core::SwitchAnimation core::CrewedDevices::*;

// The master alarm's two lamps, and every device that moves with the solar arrays.
inline const Device alarm = &core::CrewedDevices::masterAlarm;
inline const Device alarm2 = &core::CrewedDevices::masterAlarm2;
inline const std::vector<Device> allDeployables = {
    &core::CrewedDevices::antenna,      &core::CrewedDevices::solarPanelA1, &core::CrewedDevices::solarPanelA2,
    &core::CrewedDevices::solarPanelA3, &core::CrewedDevices::solarPanelA4, &core::CrewedDevices::solarPanelA5,
    &core::CrewedDevices::solarPanelA6, &core::CrewedDevices::solarPanelB1, &core::CrewedDevices::solarPanelB2,
    &core::CrewedDevices::solarPanelB3, &core::CrewedDevices::solarPanelB4, &core::CrewedDevices::solarPanelB5,
    &core::CrewedDevices::solarPanelB6,
};


class LongRangeCockpitTest : public LongRangeTest {
protected:
    void SetUp() override {
        LongRangeTest::SetUp();
        registerStation();
    }
    void registerStation() {
        host().registerVesselClass("Station", [this](OBJHANDLE h, int flightModel) {
            return std::make_unique<DockingStation>(h, flightModel, stationMass);
        });
    }

    core::CrewedDevices &devices(OBJHANDLE h) { return object(h).deviceStates(); }
    core::CrewedModuleState &state(OBJHANDLE h) { return object(h).moduleState(); }

    // A spacecraft read from a scenario with its mission clock at met, where createSpacecraft places one;
    // the crew, with the crew add-on installed, given as "UMMUCREW" lines.
    OBJHANDLE spacecraftAt(double met, const std::string &name = "K1", const std::string &className = "kestrinLR",
                           std::vector<std::string> lines = {}) {
        lines.push_back(missionClockLine(met));
        OBJHANDLE h = loadSpacecraft(lines, name, className);
        EXPECT_EQ(object(h).missionClock().missionElapsedTime, met) << "read before any frame";
        return h;
    }

    // The crew a spacecraft made now takes from a configuration that mans every place, as scenario lines
    // (with the long-range build's ids).
    static std::vector<std::string> fullCrewLines() {
        return {"UMMUCREW Com-Commander-41-65-74", "UMMUCREW Com-Pilot-27-67-55", "UMMUCREW Com-MS1-15-70-45",
                "UMMUCREW Com-MS2-15-70-45",       "UMMUCREW Com-MS3-15-70-45",   "UMMUCREW Com-MS4-15-70-45"};
    }

    // As spacecraftAt, and in focus with its separation arm opened by its key (Shift+J) over the frames
    // that bring the clock to met.
    OBJHANDLE armedAt(double met, const std::string &name = "K1", const std::string &className = "kestrinLR",
                      const std::vector<std::string> &lines = fullCrewLines()) {
        constexpr double frame = 0.125, frames = 3;
        OBJHANDLE k = spacecraftAt(met - frames * frame, name, className, lines);
        host().setFocus(k);
        EXPECT_EQ(host().pressKey(OAPI_KEY_J, {OAPI_KEY_LSHIFT}), 1);
        for (int i = 0; i < frames; ++i) host().step(frame);
        EXPECT_EQ(object(k).deviceStates().separationArm.status, core::SWITCH_OPEN);
        return k;
    }

    // Scenario lines that give each listed device at rest open or still opening at its start; a device
    // without a line of its own is added to the matching unsaved list.
    static std::vector<std::string> deviceLines(const std::vector<Device> &open, const std::vector<Device> &opening,
                                                std::vector<Device> &unsavedOpen, std::vector<Device> &unsavedOpening) {
        std::vector<std::string> lines;
        const auto add = [&](Device d, const char *statusAndPosition, std::vector<Device> &unsaved) {
            for (const auto &spec : core::crewedDeviceTable)
                if (spec.device == d && spec.key != nullptr)
                    return lines.push_back(spec.key + std::string(statusAndPosition));
            unsaved.push_back(d);
        };
        for (Device d : open) add(d, " 1 1.0000", unsavedOpen);
        for (Device d : opening) add(d, " 3 0.0000", unsavedOpening);
        return lines;
    }

    // A station of the given mass docked at the spacecraft's port.
    OBJHANDLE dockStation(OBJHANDLE k, double mass, const std::string &name = "Station") {
        stationMass = mass;
        return dockVessel(k, name, "Station");
    }

    std::size_t soundMark(OBJHANDLE h) { return soundMarkOf(host(), h); }
    // Wave slots played since the mark, in order.
    std::vector<int> playedSince(OBJHANDLE h, std::size_t mark) { return slotsPlayedSince(host(), h, mark); }
    std::vector<int> statuses(OBJHANDLE h) { return deviceStatuses(devices(h), core::crewedDeviceTable); }
    // Positions in the device table of the devices whose status differs from the snapshot.
    std::set<std::size_t> changedSince(OBJHANDLE h, const std::vector<int> &before) {
        return changedPositions(before, statuses(h));
    }
    static std::set<std::size_t> positionsOf(const std::vector<Device> &list) { return tablePositions(core::crewedDeviceTable, list); }

    // Moving devices arrive at their ends, as the post-step would bring them there.
    void settleDevices(OBJHANDLE h) {
        for (std::size_t i = 0; i < core::crewedDeviceTable.size(); ++i) {
            core::SwitchAnimation &d = devices(h).*core::crewedDeviceTable[i].device;
            if (d.status == core::SWITCH_OPENING) core::restAtEnd(d, true);
            if (d.status == core::SWITCH_CLOSING) core::restAtEnd(d, false);
        }
    }

    double stationMass = 1000.0;
};

// What a table case's own check looks at after the key or click.
struct Probe {
    hostsim::Host &host;
    OBJHANDLE h;
    core::CrewedVessel &vessel;
    const core::CrewedModuleState &m;
    const hostsim::Vessel &record;
};

}  // namespace kestrin_test
