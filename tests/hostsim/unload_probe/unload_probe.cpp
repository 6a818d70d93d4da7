// A probe module for loading and unloading, built with an exit routine of its own and without one (as the
// pad plumes and the fairing half are), and, broken, without ovcExit. It notes in "unload_probe.log" of the host's root folder
// when its InitModule and exit routine run and, for each vessel made, how many it has made since it was
// loaded (module-wide state that starts again when the module is loaded afresh).
#include <cstdio>

#include "Orbitersdk.h"

namespace {

int vesselsMade = 0;

void note(const char *text) {
    FILEHANDLE f = oapiOpenFile("unload_probe.log", FILE_APP);
    if (f == nullptr) return;
    char line[64];
    std::snprintf(line, sizeof line, "%s", text);
    oapiWriteLine(f, line);
    oapiCloseFile(f, FILE_APP);
}

class Probe final : public VESSEL2 {
public:
    using VESSEL2::VESSEL2;
};

}  // namespace

DLLCLBK void InitModule(HINSTANCE) { note("init"); }

#ifdef UNLOAD_PROBE_EXIT
DLLCLBK void ExitModule(HINSTANCE) { note("exit"); }
#endif

DLLCLBK VESSEL *ovcInit(OBJHANDLE hVessel, int flightModel) {
    char text[32];
    std::snprintf(text, sizeof text, "vessel %d", ++vesselsMade);
    note(text);
    return new Probe(hVessel, flightModel);
}

#ifndef UNLOAD_PROBE_NO_OVCEXIT
// The interface has no virtual destructor: the object is deleted as what was made.
DLLCLBK void ovcExit(VESSEL *vessel) { delete static_cast<Probe *>(vessel); }
#endif
