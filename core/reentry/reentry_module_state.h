// Module-wide state of a re-entry module: one instance per loaded module, shared by every vessel of the
// module. What a vessel starts from is set by its constructor, so nothing of one vehicle carries over to
// the next of the same module (the host keeps a module loaded from one scenario to the next).
#pragma once

#include "Orbitersdk.h"
#include "core/common/crew_seat.h"
#include "core/common/vessel_module_entry.h"

namespace core {

struct ReentryModuleState : ModuleEntryState {
    // Assets made at construction.
    MESHHANDLE drogueChuteMesh = nullptr;
    MESHHANDLE heatShieldMesh = nullptr;
    MESHHANDLE burnedShieldMesh = nullptr;
    MESHHANDLE burnedShieldLegMesh = nullptr;
    MESHHANDLE hullMesh = nullptr;
    MESHHANDLE suitedCrewMesh[crewSeatCount] = {};
    SURFHANDLE shieldGlowSurface = nullptr;
    SURFHANDLE clockDigitSurface1 = nullptr;
    SURFHANDLE clockDigitSurface2 = nullptr;
    SURFHANDLE panelOffSurface = nullptr;
    SURFHANDLE cockpitDisplayTex = nullptr;
    SURFHANDLE heatShieldTexture = nullptr;

    // Descent.
    int droguesJettisoned = 0;  // the drogue canopies were cut away
    int heatShieldStatus = 0;   // 0 fresh, 2 burned, 3 burned with the legs out
    double retroTimer = 0.0;    // s since the retro-rockets were armed

    // Power, oxygen and crew.
    double batteryCharge = 100.0;  // %
    double nextBatteryUpdate = 0.0;  // s of simulation time
    int internalPower = 1;
    int internalOxygen = 1;
    int extPowerSourceMode = 0;
    int extOxygenSourceMode = 0;
    int crewAboard[crewSeatCount] = {};
    // The vessel at the docking port and its mass as the external power or oxygen switch last saw them.
    OBJHANDLE dockedVessel = nullptr;
    double dockedMass = 0.0;  // kg

    // Lights, cockpit and visual.
    double blinkTimer = 0.0;
    double engineGlowLevel = 0.0;
    int vcSeat = 0;  // the cockpit position the user is in
    VISHANDLE visualHandle = nullptr;
};

}  // namespace core
