// When the launcher mirror's dummy group lives and is driven; the bounded name copy.
#include "core/common/launcher_coupling.h"

#include <cstdio>

namespace core {

MirrorPlan mirrorPlan(bool groupActive, double missionTime, MirrorRemoval removal) {
    MirrorPlan plan{};
    plan.createGroup = !groupActive && missionTime < launchPhaseEnd;
    const bool phaseOver = removal == MirrorRemoval::AtLaunchPhaseEnd ? missionTime >= launchPhaseEnd
                                                                       : missionTime > launchPhaseEnd;
    plan.deleteGroup = groupActive && phaseOver;
    plan.copyLevel = missionTime < launcherMirrorEnd;
    return plan;
}

void copyVesselName(char *dest, std::size_t size, const char *text) {
    if (dest == nullptr || size == 0) return;
    std::snprintf(dest, size, "%s", text != nullptr ? text : "");
}

}  // namespace core
