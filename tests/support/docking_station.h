// A vessel of the host for the cockpit tests: one docking port ahead, and the mass the test gives.
#pragma once

#include "control/host.h"

namespace kestrin_test {

class DockingStation : public hostsim::HostVessel {
public:
    DockingStation(OBJHANDLE h, int flightModel, double mass) : HostVessel(h, flightModel), mass(mass) {}
    void clbkSetClassCaps(FILEHANDLE) override {
        SetSize(10);
        SetEmptyMass(mass);
        CreateDock(_V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0));
    }

private:
    double mass;
};

}  // namespace kestrin_test
