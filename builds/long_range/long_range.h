// The long-range spacecraft build: its parameters and the vessel class the host sees; its module-wide
// state is the crewed builds' one (core/crewed/crewed_module_entry.h).
#pragma once

#include "core/crewed/build_params.h"
#include "core/crewed/crewed_module_entry.h"
#include "core/crewed/crewed_vessel.h"

namespace longrange {

extern const core::CrewedBuildParams buildParams;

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
