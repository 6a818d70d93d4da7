// The capsule builds (the short-range and the long-range capsule): the re-entry body with the capsule's
// parameters, one parameter file per build, and the vessel class the host sees, which composes the body's
// construction, class capabilities, scenario state and post-creation in the capsule's order. Each build
// gives its own frame order.
#pragma once

#include "core/reentry/reentry_module_state.h"
#include "core/reentry/reentry_params.h"
#include "core/reentry/reentry_vessel.h"

namespace capsule {

// Where the two capsules' re-entry bodies differ.
struct CapsuleBuild {
    const char *handoverFile;
    // The clock's digit strips, as the re-entry body takes them.
    int clockDigitBitmap1;
    int clockDigitBitmap2;
    bool dateStripFirst;
    const core::ClockLayout *clockLayout;
    core::TableView<core::ReentryComponentDifference> animationDifferences;
    double burnedShieldFloor;  // m
    core::NeedleScales needleScales;
    bool needlesInCockpitOnly;
};
// The re-entry body's parameters of a capsule build (body.cpp).
core::ReentryParams capsuleBuild(const CapsuleBuild &build);

// Where the two capsules' scenario lines differ.
struct CapsuleScenarioOrder {
    bool oxygenTimerBeforeClock;           // "OXYCAPTIMER" before "O2RTIME"
    bool positionLightAfterCabinHatch;     // "positionlight" after "CABINHATCH", not after "PAR"
};

struct CapsuleParams {
    core::ReentryParams body;
    // The drogue-chute button's two sounds, in the build's order.
    int drogueButtonSounds[2];
    CapsuleScenarioOrder scenarioOrder;
};

// The build's parameters (params_sr.cpp or params_lr.cpp) and the capsules' shared cockpit.
extern const CapsuleParams buildParams;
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
    bool clbkVCRedrawEvent(int id, int event, SURFHANDLE surf) override;
    // The build's frame order (steps_sr.cpp or steps_lr.cpp).
    void clbkPreStep(double simt, double simdt, double mjd) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
};

}  // namespace capsule
