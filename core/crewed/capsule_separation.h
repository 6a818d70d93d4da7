// Capsule separation of a crewed spacecraft: the per-build values and the hand-over file that carries the
// mission clock and the crew aboard to the capsule vessel, whose constructor reads it.
#pragma once

#include "Orbitersdk.h"
#include "core/common/crew_seat.h"

namespace core {

struct CapsuleSeparationParams {
    const char *handoverFile;  // in the host's root folder
    const char *capsuleClass;  // also the capsule vessel's name
    VECTOR3 capsuleOffset;     // where the capsule starts, vessel frame (m)
    VECTOR3 capsulePush;       // velocity added along the vessel's axes (m/s)
};

// Writes the capsule's hand-over file through its entry table (core/common/handover_file.h) and closes it.
// False when the file could not be opened.
bool writeCapsuleHandover(const char *fileName, double missionElapsedTime, const int (&crewAboard)[crewSeatCount]);

}  // namespace core
