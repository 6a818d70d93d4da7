// Helpers for the cockpit tests of either build of the spacecraft: its devices and module-wide state read,
// the state a command meets brought about as a user brings it (scenario lines, configuration, keys, clicks
// and frames), the cockpit sounds played since a mark, the devices whose status a command changed, and a
// station to dock with.
#pragma once

#include <cmath>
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

// What a command meets on the spacecraft.
struct CrewedGiven {
    std::string className = "kestrinLR";
    double met = 700.0;
    double dockedMass = 0.0;      // kg, a station docked at the port; 0: nothing docked
    std::vector<Device> open;     // at rest open
    std::vector<Device> opening;  // still moving toward open
    double cabinPressure = 0.0;   // reached over the frames before met, the lever at 0
    double arrayAngle = 0.0;      // the drive's angle, reached over whole seconds of sun tracking
    int powerMode = 0;            // the external supplies' source modes
    int oxygenMode = 0;
    int internalPower = 1;
    int internalOxygen = 1;
    int position = -1;            // the cockpit position taken; -1: none
    std::vector<int> clicks;      // areas clicked with the left button last, from that position
    std::string crewConfig;       // the configuration's crew switches
    std::vector<std::string> lines;  // further scenario lines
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

    const core::CrewedDevices &devices(OBJHANDLE h) { return object(h).deviceStates(); }
    const core::CrewedModuleState &state(OBJHANDLE h) { return object(h).moduleState(); }

    // A spacecraft read from a scenario with its mission clock at met, where createSpacecraft places one;
    // the crew, with the crew add-on installed, given as "UMMUCREW" lines.
    OBJHANDLE spacecraftAt(double met, const std::string &name = "K1", const std::string &className = "kestrinLR",
                           std::vector<std::string> lines = {}) {
        lines.push_back(missionClockLine(met));
        OBJHANDLE h = loadSpacecraft(lines, name, className);
        EXPECT_EQ(object(h).missionClock().missionElapsedTime, met) << "read before any frame";
        return h;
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

    // The spacecraft "K1" of the given build, in focus, meeting the given state. It is read from a scenario
    // (the mission clock, the devices, the supplies, the further lines), its source modes and crew from the
    // configuration file.
    // The frames before met bring what no scenario line keeps: the arms opened by their keys (which wait for
    // the command gate), the cabin pressure rising with the lever at 0, the array drive turning with sun
    // tracking on. A station is docked after them, the cockpit position taken and the given areas clicked.
    OBJHANDLE prepare(const CrewedGiven &g) {
        writeFile(g.className == "kestrinSR" ? "KestrinSR.cfg" : "KestrinLR.cfg",
                  g.crewConfig + "EXTPWRSRC_MODE = " + std::to_string(g.powerMode) +
                      "\nEXTOXYSRC_MODE = " + std::to_string(g.oxygenMode) + "\n");
        std::vector<Device> unsaved, unsavedOpening;
        std::vector<std::string> lines = deviceLines(g.open, g.opening, unsaved, unsavedOpening);
        EXPECT_TRUE(unsavedOpening.empty()) << "no control leaves a device moving";
        lines.push_back("INTERNAL_POWER " + std::to_string(g.internalPower));
        lines.push_back("INTERNAL_OXYGEN " + std::to_string(g.internalOxygen));
        lines.insert(lines.end(), g.lines.begin(), g.lines.end());
        // Binary fractions of a second where they can be, so that the clock reads met after them.
        constexpr double armFrame = 0.125, armFrames = 3;  // the separation arm, the slowest, takes 0.375 s
        constexpr double driveRate = 0.005;                 // of a turn per second
        const int driveSeconds = static_cast<int>(std::lround(g.arrayAngle / driveRate));
        if (driveSeconds > 0) lines.push_back("stonoff 1");
        const double lead = (unsaved.empty() ? 0.0 : armFrame * armFrames) + g.cabinPressure + driveSeconds;
        OBJHANDLE h = spacecraftAt(g.met - lead, "K1", g.className, lines);
        host().setFocus(h);
        if (!unsaved.empty()) {
            EXPECT_GT(g.met - lead, clients::commandGateTime) << "the arms' keys wait for the gate";
            for (Device d : unsaved) operateUnsaved(d);
            for (int i = 0; i < armFrames; ++i) host().step(armFrame);
        }
        if (g.cabinPressure > 0) host().step(g.cabinPressure);
        for (int i = 0; i < driveSeconds; ++i) host().step(1.0);
        if (g.cabinPressure > 0 && unsaved.empty()) {
            EXPECT_DOUBLE_EQ(state(h).cabinPressure, g.cabinPressure);
        }
        if (driveSeconds > 0 && unsaved.empty() && g.cabinPressure == 0) {
            EXPECT_DOUBLE_EQ(state(h).solarArrayAngle, g.arrayAngle);
        }
        if (g.dockedMass > 0) dockStation(h, g.dockedMass);
        if (g.position >= 0) {
            EXPECT_TRUE(host().loadVC(h, g.position));
        }
        for (int area : g.clicks) EXPECT_TRUE(host().clickArea(h, area, PANEL_MOUSE_LBDOWN)) << area;
        return h;
    }
    // The arms' keys: Shift+D and Shift+J.
    void operateUnsaved(Device d) {
        if (d == &core::CrewedDevices::undockArm) {
            EXPECT_EQ(host().pressKey(OAPI_KEY_D, {OAPI_KEY_LSHIFT}), 1);
        } else if (d == &core::CrewedDevices::separationArm) {
            EXPECT_EQ(host().pressKey(OAPI_KEY_J, {OAPI_KEY_LSHIFT}), 1);
        } else {
            ADD_FAILURE() << "no control given for this device";
        }
    }

    // Moving devices arrive at their ends over the frames of the post-step.
    void settleDevices(OBJHANDLE h) {
        const auto moving = [&] {
            for (const auto &spec : core::crewedDeviceTable) {
                const int status = (devices(h).*spec.device).status;
                if (status == core::SWITCH_OPENING || status == core::SWITCH_CLOSING) return true;
            }
            return false;
        };
        for (int i = 0; i < 100 && moving(); ++i) host().step(0.05);
        EXPECT_FALSE(moving());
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
