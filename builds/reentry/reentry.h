// The re-entry vehicle build: its parameters and the vessel class the host sees, which composes the
// re-entry body's construction, class capabilities and post-creation in this build's own order.
#pragma once

#include "core/reentry/reentry_module_state.h"
#include "core/reentry/reentry_params.h"
#include "core/reentry/reentry_vessel.h"

namespace reentry {

extern const core::ReentryParams buildParams;
extern const core::KeySet<core::ReentryVessel> keys;
extern const core::ReentryCockpit cockpit;
core::ReentryModuleState &moduleWideState();

class kestrin final : public core::ReentryVessel {
public:
    kestrin(OBJHANDLE hVessel, int flightModel);

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSetStateEx(const void *status) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void *status) override;
    void clbkPostCreation() override;
    void clbkPreStep(double simt, double simdt, double mjd) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
};

}  // namespace reentry
