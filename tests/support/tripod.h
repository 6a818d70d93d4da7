// A host vessel for ground tests: a blunt body of 1000 kg with three legs (nose, left rear, right rear) 2 m
// below its centre.
#pragma once

#include "control/host.h"

namespace kestrin_test {

class Tripod : public hostsim::HostVessel {
public:
    using HostVessel::HostVessel;
    void clbkSetClassCaps(FILEHANDLE) override {
        SetEmptyMass(1000);
        SetCW(1, 1, 1, 1);
        SetCrossSections(_V(2, 2, 2));
        SetTouchdownPoints(_V(0, -2, 1), _V(-1, -2, -1), _V(1, -2, -1));
    }
};

}  // namespace kestrin_test
