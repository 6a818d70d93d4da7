// A vessel's launcher coupling in the host: the dummy hover group that mirrors the named launcher's main
// thrust during the launch phase, and the reference rocket (its input box and the message it gets every
// pre-step). The rules without the host are in core/common/launcher_coupling.h.
#pragma once

#include <cstring>

#include "Orbitersdk.h"
#include "core/common/launcher_coupling.h"
#include "core/common/mission_clock.h"
#include "core/common/scenario_keys.h"

namespace core {

// The mirror's dummy thruster and whether its hover group exists: each vessel's own, as its thrusters are.
struct LauncherMirrorState {
    THRUSTER_HANDLE mirrorThruster = nullptr;
    bool mirrorGroupActive = false;
};

struct LauncherCouplingParts {
    const PROPELLANT_HANDLE &tank;  // the dummy thruster draws on it
    const MissionClock &clock;
    int referenceRocketMessage;     // the message id the reference rocket gets
    MirrorRemoval removal;
};

// The crewed builds keep a launcher's name of up to 127 characters, the upper stage one of up to 255.
constexpr std::size_t longLauncherNameSize = 256;

template <std::size_t LauncherNameSize>
class LauncherCouplingOf {
public:
    LauncherCouplingOf(VESSEL &vessel, LauncherMirrorState &state, LauncherCouplingParts parts)
        : vessel(vessel), s(state), parts(parts) {}
    LauncherCouplingOf(const LauncherCouplingOf &) = delete;
    LauncherCouplingOf &operator=(const LauncherCouplingOf &) = delete;

    // Makes, drops and drives the dummy group by the mission time.
    void mirrorLauncherThrust();
    // Only an interface with the generic message callback gets the message; the replies are not used.
    void sendReferenceRocketMessage(void *context1 = nullptr, void *context2 = nullptr);

    // The "Reference Rocket" input box. It carries the vessel's handle rather than an object, so an answer
    // typed after the vessel was deleted finds no vessel and writes nowhere; `entered` finds this coupling
    // again from the handle (referenceRocketEntered below, for the vessel's class).
    void openReferenceRocketBox(bool (*entered)(void *id, char *str, void *usrdata));
    // Takes the typed name; true when a vessel of that name exists.
    bool takeReferenceRocketName(char *name);

    // Bounded copies; a null name gives an empty one.
    void setLauncherName(const char *name) { copyVesselName(launcherName, sizeof launcherName, name); }
    void forgetLauncher() { launcherName[0] = '\0'; }
    void forgetReferenceRocket() { std::memset(referenceRocketName, 0, sizeof referenceRocketName); }
    const char *launcherNameText() const { return launcherName; }
    const char *referenceRocketNameText() const { return referenceRocketName; }
    // The name the launcher's scenario line reads and writes.
    char (&launcherNameBuffer())[LauncherNameSize] { return launcherName; }

private:
    VESSEL &vessel;
    LauncherMirrorState &s;
    LauncherCouplingParts parts;
    char launcherName[LauncherNameSize] = {};
    char referenceRocketName[scenarioTextSize] = {};
};

using LauncherCoupling = LauncherCouplingOf<scenarioTextSize>;
using LongLauncherCoupling = LauncherCouplingOf<longLauncherNameSize>;

// The launcher's name as the scenario line "LAUNCHER_NAME" reads and writes it.
template <std::size_t N>
ScenarioEntry launcherNameEntry(char (&name)[N]) {
    return ScenarioEntry::text("LAUNCHER_NAME", name);
}

// The input box's callback for a vessel class that keeps its coupling in `member`.
template <class Vessel, auto member>
bool referenceRocketEntered(void * /*id*/, char *str, void *usrdata) {
    OBJHANDLE self = static_cast<OBJHANDLE>(usrdata);
    if (!oapiIsVessel(self)) return true;
    auto *vessel = static_cast<Vessel *>(oapiGetVesselInterface(self));
    if (vessel == nullptr) return true;
    return (vessel->*member).takeReferenceRocketName(str);
}

// The "Reference Rocket" input box of a vessel that keeps its coupling in `member`.
template <class Vessel, auto member>
void openReferenceRocketBox(Vessel &vessel) {
    (vessel.*member).openReferenceRocketBox(&referenceRocketEntered<Vessel, member>);
}

}  // namespace core
