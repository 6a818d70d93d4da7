// Capsule separation: the hand-over file, and the separation of the crewed spacecraft in the host.
#include "core/crewed/capsule_separation.h"

#include <cstdio>

#include "core/common/docking_port.h"
#include "core/common/item_file.h"
#include "core/common/placement.h"
#include "core/crewed/crewed_vessel.h"

namespace core {

namespace {

const char *const aboardItems[crewSeatCount] = {
    "CMD_ABOARD_CAP", "PLT_ABOARD_CAP", "MS1_ABOARD_CAP", "MS2_ABOARD_CAP", "MS3_ABOARD_CAP", "MS4_ABOARD_CAP",
};

constexpr UINT capsuleHullMesh = 6;  // the crew meshes 0 to 5 and the hull go with the capsule

}  // namespace

bool writeCapsuleHandover(const char *fileName, double missionElapsedTime, const int (&crewAboard)[crewSeatCount]) {
    ItemFileWriter file(fileName);
    if (!file.isOpen()) return false;
    char time[64];
    std::snprintf(time, sizeof time, "%0.4f", missionElapsedTime);
    file.writeText("O2TIME", time);
    for (int seat = 0; seat < crewSeatCount; ++seat) file.writeInt(aboardItems[seat], crewAboard[seat]);
    return true;
}

void CrewedVessel::SeparateCapsule() {
    const CapsuleSeparationParams &sep = params.separation;
    const VESSELSTATUS status = statusBeside(*this, sep.capsuleOffset, sep.capsulePush, NewVesselStart::FromOther);

    writeCapsuleHandover(sep.handoverFile, clock.missionElapsedTime, module.crewAboard);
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
    // A port a later vessel of the module made is not this vessel's to remove.
    if (!ownsPort(*this, module.mainDock)) return;
    DelDock(module.mainDock);
    module.mainDock = nullptr;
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
