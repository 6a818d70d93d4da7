// The long-range spacecraft build: its parameters and the vessel class the host sees; its module-wide
// state is the crewed builds' one (core/crewed/crewed_module_entry.h).
#pragma once

#include "core/crewed/build_params.h"
#include "core/crewed/crewed_module_entry.h"
#include "core/crewed/crewed_vessel.h"

namespace longrange {

extern const core::CrewedBuildParams buildParams;
// The cockpit's differences from the shared tables and the cockpit clock's layout.
extern const core::CockpitParams cockpitParams;

class kestrin final : public core::CrewedVessel {
public:
    kestrin(OBJHANDLE hVessel, int flightModel);

    void clbkPostCreation() override;
    void clbkPreStep(double simt, double simdt, double mjd) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void *status) override;

private:
    void findStage();
    void readStageHandover();

    // A value of the stage's hand-over file was refused; reported after creation, once the sounds are loaded.
    bool handoverRefused = false;
};

}  // namespace longrange
