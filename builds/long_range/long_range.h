// The long-range spacecraft build: its parameters, its module-wide state and the vessel class the host
// sees.
#pragma once

#include "core/build_params.h"
#include "core/crewed_module_state.h"
#include "core/crewed_vessel.h"

namespace longrange {

extern const core::CrewedBuildParams buildParams;

// The module's one instance of the module-wide state.
core::CrewedModuleState &moduleWideState();

class kestrin final : public core::CrewedVessel {
public:
    kestrin(OBJHANDLE hVessel, int flightModel);

    void clbkPostCreation() override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void *status) override;

private:
    void findStage();
    void readStageHandover();
};

}  // namespace longrange
