// The short-range spacecraft build: its parameters and the vessel class the host sees, which composes the
// shared construction and per-step work in this build's own order; its module-wide state is the crewed
// builds' one (core/crewed/crewed_module_entry.h).
#pragma once

#include "core/crewed/build_params.h"
#include "core/crewed/crewed_animation_table.h"
#include "core/crewed/crewed_module_entry.h"
#include "core/crewed/crewed_vessel.h"

namespace shortrange {

extern const core::CrewedBuildParams buildParams;
// The cockpit's differences from the shared tables.
extern const core::CockpitParams cockpitParams;
// The service module's components that differ from the long-range definitions.
extern const core::TableView<core::CrewedComponentDifference> animationDifferences;

class kestrin final : public core::CrewedVessel {
public:
    kestrin(OBJHANDLE hVessel, int flightModel);

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSetStateEx(const void *status) override;
    void clbkPostCreation() override;
    void clbkPreStep(double simt, double simdt, double mjd) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void *status) override;

private:
    // Pre-step steps of this build only.
    void remindToDeploySolarArrays();
    void keepAttitudeControlOffLow();

    // Passed along with the reference rocket's message; nothing reads them back.
    double rocketMessageValue = 0.0;
    bool rocketMessageFlag = false;
};

}  // namespace shortrange
