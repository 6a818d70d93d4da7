// The launch-pad plume vessel: a heavy, immovable carrier of the pad's smoke, cloud and flame at lift-off.
// Its thrusters burn small tanks down as timers, the streams follow their levels, and the vessel deletes
// itself once the timers have run out. The three deliverables build this class and differ only in where
// the smoke comes from (their own parameter file).
#pragma once

#include <cstddef>

#include "Orbitersdk.h"

namespace pad_plume {

struct PlumeParams {
    const VECTOR3 *smokeEmitters;  // vessel frame, in the order the streams are added
    size_t smokeEmitterCount;
};

// Each deliverable defines this in its own parameter file.
extern const PlumeParams buildParams;

class plumevent final : public VESSEL2 {
public:
    plumevent(OBJHANDLE hVessel, int flightModel);
    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkPostCreation() override;
    void clbkPreStep(double simt, double simdt, double mjd) override;

private:
    enum Tank { TANK_A, TANK_B, TANK_C, TANK_D, TANK_E, TANK_COUNT };
    static constexpr int THRUSTER_COUNT = 5;

    void createThrusters();
    void addStreams();

    PROPELLANT_HANDLE tanks[TANK_COUNT] = {};
    THRUSTER_HANDLE thrusters[THRUSTER_COUNT] = {};
    SURFHANDLE sparksTexture = nullptr;
    SURFHANDLE contrailTexture = nullptr;
};

}  // namespace pad_plume
