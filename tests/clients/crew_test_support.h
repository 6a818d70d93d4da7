// Helpers for the crew client's tests: a crewed test vessel class of the host that carries its own crew
// client (set up as a crewed spacecraft sets up its own, saved and loaded with its scenario lines, taking
// entries in every post-step), and a fixture with the stand-in crew add-on.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "addons/crew/crew_addon.h"
#include "clients/crew_client.h"
#include "host_fixture.h"
#include "vector_checks.h"

namespace crew_test {

struct CrewShipSetup {
    bool initialise = true;
    bool defineAirlock = true;
    int airlockState = 1;
    clients::AirlockBox box{-5, 5, -5, 5, -5, 5};
    int seats = 8;  // 0: SetMaxSeats is not called
    VECTOR3 exitPosition{{0, 0, 8}};
    VECTOR3 exitAngles{{0, 0, 0}};
    bool detectEntries = true;
    double emptyMass = 1000;
};

// Two docking ports, fore (0) and aft (1).
class CrewShip : public hostsim::HostVessel {
public:
    CrewShip(OBJHANDLE h, int flightModel, const CrewShipSetup &s) : HostVessel(h, flightModel), setup(s) {}

    void clbkSetClassCaps(FILEHANDLE) override {
        SetSize(10);
        SetEmptyMass(setup.emptyMass);
        CreateDock(_V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0));
        CreateDock(_V(0, 0, -5), _V(0, 0, -1), _V(0, 1, 0));
        if (setup.initialise) initResult = crew.InitCrewClient(GetHandle());
        if (setup.defineAirlock)
            crew.DefineAirlock(setup.airlockState, setup.box.minX, setup.box.maxX, setup.box.minY, setup.box.maxY,
                               setup.box.minZ, setup.box.maxZ);
        crew.SetEvaExitPoint(setup.exitPosition, setup.exitAngles);
        if (setup.seats > 0) crew.SetMaxSeats(setup.seats);
    }
    void clbkSaveState(FILEHANDLE scn) override {
        SaveDefaultState(scn);
        crew.SaveCrewLines(scn);
    }
    void clbkLoadStateEx(FILEHANDLE scn, void *status) override {
        char *line = nullptr;
        while (oapiReadScenario_nextline(scn, line))
            if (crew.LoadCrewLine(line) == 0) ParseScenarioLineEx(line, status);
    }
    void clbkPostStep(double, double, double) override {
        if (!setup.detectEntries) return;
        const int r = crew.DetectCrewEntry();
        if (r != clients::ENTRY_NONE) entries.push_back(r);
    }

    CrewShipSetup setup;
    clients::CrewClient crew;
    int initResult = 0;
    std::vector<int> entries;
};

class CrewTest : public kestrin_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        registerShips();
    }
    // A new host on the same root folder, with the ship class registered.
    void restartHost() {
        startHost();
        registerShips();
    }
    void registerShips() {
        host().registerVesselClass("CrewShip", [this](OBJHANDLE h, int flightModel) {
            return std::make_unique<CrewShip>(h, flightModel, nextSetup);
        });
    }
    void installAddon(const hostsim::crew::CrewAddonLayout &layout = {}) {
        hostsim::crew::installCrewAddon(host(), layout);
    }

    // A ship in orbit; ships made one after the other stand offset along the orbit's x axis.
    OBJHANDLE createShip(const std::string &name, const CrewShipSetup &setup = {}, VECTOR3 offset = {{0, 0, 0}}) {
        nextSetup = setup;
        hostsim::Placement place;
        place.pos = kOrbit + offset;
        OBJHANDLE h = host().createVessel(name, "CrewShip", place);
        EXPECT_NE(h, nullptr) << name;
        return h;
    }
    CrewShip &ship(OBJHANDLE h) { return vesselObject<CrewShip>(h); }
    clients::CrewClient &crew(OBJHANDLE h) { return ship(h).crew; }

    // A vessel without a module, of any class, at a point of a ship's frame, moving with the ship.
    OBJHANDLE createPlain(const std::string &name, const std::string &className, OBJHANDLE near, VECTOR3 local) {
        hostsim::Placement place;
        iface(near).Local2Rel(local, place.pos);
        place.vel = host().vessel(near)->vel;
        OBJHANDLE h = host().createVessel(name, className, place);
        EXPECT_NE(h, nullptr) << name;
        return h;
    }
    void moveTo(OBJHANDLE h, OBJHANDLE frame, VECTOR3 local) {
        VECTOR3 global;
        host().vesselInterface(frame)->Local2Rel(local, global);
        host().setPosition(h, global);
    }
    VESSEL &iface(OBJHANDLE h) { return *host().vesselInterface(h); }
    void removeFile(const std::string &systemName) {
        std::error_code ec;
        std::filesystem::remove(host().rootPath(systemName), ec);
    }

    // The ship's published airlock point, null when it has none.
    const hostsim::Attachment *airlockPoint(OBJHANDLE h) {
        for (const hostsim::Attachment &a : host().vessel(h)->attachments)
            if (!a.toParent && a.idText == "UMmu") return &a;
        return nullptr;
    }

    // Frames of dt until the time has passed.
    void run(double seconds, double dt = 0.1) { host().runUntil(host().simTime() + seconds, dt); }

    const VECTOR3 kOrbit{{6671000, 0, 0}};
    CrewShipSetup nextSetup;
};

using kestrin_test::expectVector;

}  // namespace crew_test
