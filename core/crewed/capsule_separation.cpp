// Capsule separation: the hand-over file, and the separation of the crewed spacecraft in the host.
#include "core/crewed/capsule_separation.h"

#include <cstdio>

#include "core/common/docking_port.h"
#include "core/common/handover_file.h"
#include "core/common/placement.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

constexpr UINT capsuleHullMesh = 6;  // the crew meshes 0 to 5 and the hull go with the capsule

}  // namespace

bool writeCapsuleHandover(const char *fileName, double missionElapsedTime, const int (&crewAboard)[crewSeatCount]) {
    CapsuleHandover items;
    items.missionElapsedTime = missionElapsedTime;
    for (int seat = 0; seat < crewSeatCount; ++seat) items.crewAboard[seat] = crewAboard[seat];
    return writeHandoverFile(fileName, capsuleHandoverEntries(items));
}

void CrewedVessel::SeparateCapsule() {
    const CapsuleSeparationParams &sep = params.separation;
    const VESSELSTATUS status = statusBeside(*this, sep.capsuleOffset, sep.capsulePush, NewVesselStart::FromOther);

    // A capsule that could not be told who is aboard would land with nobody: the crew stays here.
    if (!writeCapsuleHandover(sep.handoverFile, clock.missionElapsedTime, module.crewAboard)) {
        feedback().error();
        return;
    }
    const OBJHANDLE capsule = oapiCreateVessel(sep.capsuleClass, sep.capsuleClass, status);
    // Without a capsule the crew stays aboard a whole spacecraft.
    if (capsule == nullptr) {
        feedback().error();
        return;
    }

    RemoveCapsuleParts();
    oapiSetFocusObject(capsule);
    module.configuration = 1;
    LeaveCrewWithCapsule();
}

void CrewedVessel::RemoveCapsuleParts() {
    for (UINT mesh = 0; mesh <= capsuleHullMesh; ++mesh) DelMesh(mesh, false);
    // Only a port the vessel still has is removed.
    if (!ownsPort(*this, mainDock)) return;
    DelDock(mainDock);
    mainDock = nullptr;
}

// The crew left with the capsule: none of them can go on EVA from here or breathe this vessel's oxygen.
void CrewedVessel::LeaveCrewWithCapsule() {
    while (crewClient.GetCrewCount() > 0) {
        const clients::CrewSlot *member = crewClient.slotAt(0);
        char name[clients::crewNameBuffer];
        std::snprintf(name, sizeof name, "%s", member != nullptr ? member->name : "");
        if (crewClient.RemoveCrewMember(name) != 1) break;
    }
    for (int seat = 0; seat < crewSeatCount; ++seat) {
        module.crewAboard[seat] = 0;
        module.crewOutside[seat] = 0;
        module.crewSuited[seat] = 0;
    }
    module.crewMeshSet = 3;
}

}  // namespace core
