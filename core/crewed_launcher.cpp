// Launcher coupling of the crewed spacecraft in the host: the dummy hover group that mirrors the named
// launcher's main thrust during the launch phase, and the reference rocket: its input box and the message
// it gets every pre-step.
#include "core/crewed_vessel.h"
#include "core/launcher_coupling.h"

namespace core {

namespace {

const VECTOR3 mirrorThrusterPos{{0, 0, 0}};
const VECTOR3 mirrorThrusterDir{{0, 0, 1}};
constexpr double mirrorThrust = 1e-12;  // N: it shakes the cockpit, it does not push
constexpr double mirrorIsp = 3207.0;    // m/s
constexpr double mirrorPressureRef = 101400.0;  // Pa

constexpr int referenceRocketBoxWidth = 35;  // characters shown

}  // namespace

void CrewedVessel::setLauncherName(const char *name) { copyVesselName(launcherName, sizeof launcherName, name); }

void CrewedVessel::MirrorLauncherThrust() {
    const MirrorPlan plan = mirrorPlan(module.mirrorGroupActive, clock.missionElapsedTime);
    if (plan.createGroup) {
        module.mirrorThruster = CreateThruster(mirrorThrusterPos, mirrorThrusterDir, mirrorThrust, module.mainTank,
                                               mirrorIsp, 0.0, mirrorPressureRef);
        if (module.mirrorThruster != nullptr) CreateThrusterGroup(&module.mirrorThruster, 1, THGROUP_HOVER);
        module.mirrorGroupActive = true;
    }
    if (plan.deleteGroup) {
        DelThrusterGroup(THGROUP_HOVER, false);
        module.mirrorGroupActive = false;
    }
    if (!plan.copyLevel) return;
    OBJHANDLE launcher = oapiGetVesselByName(launcherName);
    if (!oapiIsVessel(launcher)) return;
    const VESSEL *v = oapiGetVesselInterface(launcher);
    // A launcher without a main group has no thrust to mirror.
    if (v == nullptr || v->GetThrusterGroupHandle(THGROUP_MAIN) == nullptr) return;
    SetThrusterGroupLevel(THGROUP_HOVER, v->GetThrusterGroupLevel(THGROUP_MAIN));
}

// Only an interface with the generic message callback gets the message; the replies are not used.
void CrewedVessel::sendReferenceRocketMessage(void *context1, void *context2) {
    OBJHANDLE rocket = oapiGetVesselByName(referenceRocketName);
    if (rocket == nullptr) return;
    VESSEL *v = oapiGetVesselInterface(rocket);
    if (v == nullptr || v->Version() < genericMessageVersion) return;
    VESSEL3 *target = static_cast<VESSEL3 *>(v);
    target->clbkGeneric(params.referenceRocketMessage, 1, context1);
    target->clbkGeneric(params.referenceRocketMessage, 2, context2);
}

// The box carries the vessel's handle rather than its object, so an answer typed after the vessel was
// deleted finds no vessel and writes nowhere.
void CrewedVessel::openReferenceRocketBox() {
    char title[] = "Reference Rocket";
    oapiOpenInputBox(title, &CrewedVessel::ReferenceRocketEntered, nullptr, referenceRocketBoxWidth, GetHandle());
}

bool CrewedVessel::ReferenceRocketEntered(void * /*id*/, char *str, void *usrdata) {
    OBJHANDLE self = static_cast<OBJHANDLE>(usrdata);
    if (!oapiIsVessel(self)) return true;
    auto *vessel = static_cast<CrewedVessel *>(oapiGetVesselInterface(self));
    if (vessel == nullptr) return true;
    copyVesselName(vessel->referenceRocketName, sizeof vessel->referenceRocketName, str);
    return str != nullptr && oapiIsVessel(oapiGetVesselByName(str));
}

}  // namespace core
