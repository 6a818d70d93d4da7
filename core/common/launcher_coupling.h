// Launcher coupling without the host: when the dummy hover group that mirrors a launcher's thrust is made,
// dropped and driven, and the rules of the per-step message to the reference rocket.
#pragma once

#include <cstddef>

namespace core {

// The dummy group exists during the launch phase; it is driven until just before its end.
constexpr double launchPhaseEnd = 600.0;       // s of mission time
constexpr double launcherMirrorEnd = 599.0;    // s of mission time

struct MirrorPlan {
    bool createGroup;
    bool deleteGroup;
    bool copyLevel;  // copy the launcher's main level, when there is a launcher
};

// When the group goes: once the launch phase is past, or already at its end (the upper stage).
enum class MirrorRemoval { AfterLaunchPhase, AtLaunchPhaseEnd };

MirrorPlan mirrorPlan(bool groupActive, double missionTime, MirrorRemoval removal = MirrorRemoval::AfterLaunchPhase);

// The reference rocket gets its build's message every pre-step, with the parameters 1 and 2, when its
// interface has the generic message callback.
constexpr int genericMessageVersion = 2;

// Copies a vessel name into a fixed buffer: at most size - 1 characters and a terminating zero; a null
// text gives an empty name.
void copyVesselName(char *dest, std::size_t size, const char *text);

}  // namespace core
