// The launcher coupling's host side: the mirror's dummy group, the reference rocket's message and its box.
#include "core/common/launcher_coupling_system.h"

namespace core {

namespace {

const VECTOR3 mirrorThrusterPos{{0, 0, 0}};
const VECTOR3 mirrorThrusterDir{{0, 0, 1}};
constexpr double mirrorThrust = 1e-12;  // N: it shakes the cockpit, it does not push
constexpr double mirrorIsp = 3207.0;    // m/s
constexpr double mirrorPressureRef = 101400.0;  // Pa

constexpr int referenceRocketBoxWidth = 35;  // characters shown

}  // namespace

template <std::size_t LauncherNameSize>
void LauncherCouplingOf<LauncherNameSize>::mirrorLauncherThrust() {
    const MirrorPlan plan = mirrorPlan(s.mirrorGroupActive, parts.clock.missionElapsedTime, parts.removal);
    if (plan.createGroup) {
        s.mirrorThruster = vessel.CreateThruster(mirrorThrusterPos, mirrorThrusterDir, mirrorThrust, parts.tank,
                                                 mirrorIsp, 0.0, mirrorPressureRef);
        if (s.mirrorThruster != nullptr) vessel.CreateThrusterGroup(&s.mirrorThruster, 1, THGROUP_HOVER);
        s.mirrorGroupActive = true;
    }
    if (plan.deleteGroup) {
        vessel.DelThrusterGroup(THGROUP_HOVER, false);
        s.mirrorGroupActive = false;
    }
    // No vessel has an empty name: without a launcher named there is nothing to look up.
    if (!plan.copyLevel || launcherName[0] == '\0') return;
    OBJHANDLE launcher = oapiGetVesselByName(launcherName);
    if (!oapiIsVessel(launcher)) return;
    const VESSEL *v = oapiGetVesselInterface(launcher);
    // A launcher without a main group has no thrust to mirror.
    if (v == nullptr || v->GetThrusterGroupHandle(THGROUP_MAIN) == nullptr) return;
    vessel.SetThrusterGroupLevel(THGROUP_HOVER, v->GetThrusterGroupLevel(THGROUP_MAIN));
}

// No vessel has an empty name, so until one is typed there is nothing to look up.
template <std::size_t LauncherNameSize>
void LauncherCouplingOf<LauncherNameSize>::sendReferenceRocketMessage(void *context1, void *context2) {
    if (referenceRocketName[0] == '\0') return;
    OBJHANDLE rocket = oapiGetVesselByName(referenceRocketName);
    if (rocket == nullptr) return;
    VESSEL *v = oapiGetVesselInterface(rocket);
    if (v == nullptr || v->Version() < genericMessageVersion) return;
    VESSEL3 *target = static_cast<VESSEL3 *>(v);
    target->clbkGeneric(parts.referenceRocketMessage, 1, context1);
    target->clbkGeneric(parts.referenceRocketMessage, 2, context2);
}

template <std::size_t LauncherNameSize>
void LauncherCouplingOf<LauncherNameSize>::openReferenceRocketBox(
    bool (*entered)(void *id, char *str, void *usrdata)) {
    char title[] = "Reference Rocket";
    oapiOpenInputBox(title, entered, nullptr, referenceRocketBoxWidth, vessel.GetHandle());
}

template <std::size_t LauncherNameSize>
bool LauncherCouplingOf<LauncherNameSize>::takeReferenceRocketName(char *name) {
    copyVesselName(referenceRocketName, sizeof referenceRocketName, name);
    return name != nullptr && oapiIsVessel(oapiGetVesselByName(name));
}

template class LauncherCouplingOf<scenarioTextSize>;
template class LauncherCouplingOf<longLauncherNameSize>;

}  // namespace core
