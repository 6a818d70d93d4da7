// The re-entry body's keyboard handler: in a build with the crew's commands the launcher name box and crew
// transfer on Alt and the keys 1 to 6, then the build's tables for Ctrl, Shift and plain keys. Every command acts on the key press only, so a
// press and its release never run a command twice.
#include "core/common/command_table.h"
#include "core/reentry/reentry_vessel.h"

namespace core {

int ReentryVessel::clbkConsumeBufferedKey(DWORD key, bool down, char *kstate) {
    if (!down || kstate == nullptr) return 0;
    const bool shift = KEYMOD_SHIFT(kstate);
    const bool ctrl = KEYMOD_CONTROL(kstate);
    const bool alt = KEYMOD_ALT(kstate);

    const bool crewCommands = params.descent.crewCommands;
    if (crewCommands && launcherBoxKeysHeld(kstate)) {
        openReferenceRocketBox<ReentryVessel, &ReentryVessel::launcher>(*this);
        return 1;
    }

    const int seat = crewSeatOfKey(key, OAPI_KEY_1);
    if (crewCommands && !ctrl && !shift && seat >= 0) {
        if (!alt) return 0;
        transferCrewMember(seat);
        return 1;
    }
    // A gated key is taken whether or not its command runs.
    return runKeyCommand(*params.keys, key, ctrl, shift, *this, commands.gate()) ? 1 : 0;
}

}  // namespace core
