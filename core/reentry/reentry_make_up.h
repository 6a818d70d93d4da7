// The make-up every re-entry body shares: its eighteen reaction-control thrusters with their flames and
// its four re-entry glow streams; and the re-entry vehicle's twelve thruster groups over those thrusters
// (the capsules swap the up and down groups).
#pragma once

#include "Orbitersdk.h"
#include "core/common/table_view.h"
#include "core/reentry/reentry_params.h"

namespace core {

struct ReentryFlame {
    VECTOR3 pos;
    VECTOR3 dir;  // passed as it stands, not normalised
};

struct ReentryThruster {
    VECTOR3 pos;
    VECTOR3 dir;
    double thrust;  // N
    ReentryFlame flames[4];
    int flameCount;
};

constexpr int reentryThrusterCount = 18;
constexpr double reentryThrusterIsp = 3207;          // m/s, vacuum
constexpr double reentryThrusterPressureRef = 101400;  // Pa
constexpr double reentryFlameLength = 1.5;
constexpr double reentryFlameWidth = 0.15;

extern const ReentryThruster reentryThrusters[reentryThrusterCount];
extern const PARTICLESTREAMSPEC reentryStreams[4];

}  // namespace core
