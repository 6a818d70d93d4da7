// The airlock record: reset, the published "UMmu" point, and the scan for entering crew vessels and
// carriers.
#include "clients/crew_airlock.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "clients/crew_addon_files.h"

namespace clients {

namespace {

constexpr double scanInterval = 0.25;  // s of simulation time
constexpr int objectNameLength = 96;
constexpr std::size_t prefixLength = 5;  // "UMmu_" or "UMmuT"
constexpr int maxCopiedName = 32;

bool inside(float lo, double v, float hi) { return lo < v && v < hi; }

// The text begins with the whole prefix. Inline, as the scan asks it of every vessel.
bool startsWith(const char *text, const char *prefix) {
    for (; *prefix != '\0'; ++text, ++prefix)
        if (*text != *prefix) return false;
    return true;
}

}  // namespace

int truncateToInt(double value) {
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int AirlockRecord::InitAirlockRecord(OBJHANDLE vessel) {
    scanTimer = oapiRand();
    box = AirlockBox{};
    airlockSpare = 1000;
    freeSeats = 1000;
    airlockDefined = 0;
    airlockState = 0;
    transferDock = 0;
    autoDelete = 1;
    pendingVessel = nullptr;
    vesselInterface = nullptr;
    airlockAttachment = nullptr;
    std::memset(enteringName, 0, sizeof enteringName);
    enteringAge = 0;
    enteringSecondAttribute = 0;
    enteringWeight = 60;
    hVessel = vessel;

    listed = false;

    if (CheckCrewAddonModule() < 1) return CREW_ADDON_MISSING;
    // The vessel sets up its client before the host lists it, so its own handle is not yet a listed vessel.
    if (vessel == nullptr) return -1;
    vesselInterface = oapiGetVesselInterface(vessel);
    return vesselInterface != nullptr ? 1 : -1;
}

VESSEL *AirlockRecord::liveInterface() const {
    if (vesselInterface == nullptr || hVessel == nullptr) return nullptr;
    // Until the host lists the vessel it is still setting itself up; once listed, a vessel that leaves the list
    // has vanished and its stale interface is never touched.
    if (oapiIsVessel(hVessel)) {
        listed = true;
        return vesselInterface;
    }
    return listed ? nullptr : vesselInterface;
}

void AirlockRecord::releaseVessel(OBJHANDLE vessel) {
    if (vessel == nullptr || vessel != hVessel) return;
    hVessel = nullptr;
    vesselInterface = nullptr;
    airlockAttachment = nullptr;
}

void AirlockRecord::publish() const {
    VESSEL *self = liveInterface();
    if (self == nullptr || airlockAttachment == nullptr) return;
    self->SetAttachmentParams(airlockAttachment, _V(box.minX, box.maxX, box.minY), _V(box.maxY, box.minZ, box.maxZ),
                              _V(airlockState, airlockSpare, freeSeats));
}

int AirlockRecord::DefineAirlockAttachment(int state, const AirlockBox &b) {
    // Written so that a NaN bound is refused too; equal bounds are accepted.
    const bool ordered = b.minX <= b.maxX && b.minY <= b.maxY && b.minZ <= b.maxZ;
    VESSEL *self = liveInterface();
    if (!ordered || (state != 0 && state != 1) || self == nullptr) return -1;
    airlockState = state;
    box = b;
    airlockDefined = 1;
    if (airlockAttachment == nullptr) {
        airlockAttachment = self->CreateAttachment(false, _V(box.minX, box.maxX, box.minY),
                                                   _V(box.maxY, box.minZ, box.maxZ),
                                                   _V(airlockState, airlockSpare, freeSeats), airlockPointId, false);
    } else {
        publish();
    }
    return 1;
}

int AirlockRecord::SetAirlockSpare(int value) {
    if (airlockAttachment == nullptr || liveInterface() == nullptr) return -1;
    airlockSpare = value;
    publish();
    return 1;
}

int AirlockRecord::SetAirlockFreeSeats(int value) {
    if (airlockAttachment == nullptr || liveInterface() == nullptr) return -1;
    freeSeats = value;
    publish();
    return 1;
}

int AirlockRecord::SetAutoDeleteMode(int mode) {
    if (airlockDefined == 0) return -1;
    autoDelete = mode;
    return 1;
}

OBJHANDLE AirlockRecord::takePendingVessel() {
    OBJHANDLE v = pendingVessel;
    pendingVessel = nullptr;
    return v;
}

void AirlockRecord::CopyEnteringName(char *buffer, int length) const {
    if (buffer == nullptr || length <= 0) return;
    const int n = length - 1 < maxCopiedName ? length - 1 : maxCopiedName;
    const char *rest = enteringName + prefixLength;
    const std::size_t available = strnlen(rest, sizeof enteringName - prefixLength);
    const std::size_t copied = available < static_cast<std::size_t>(n) ? available : static_cast<std::size_t>(n);
    std::memcpy(buffer, rest, copied);
    buffer[copied] = '\0';
}

void AirlockRecord::admit(OBJHANDLE entering) {
    if (autoDelete == 1) {
        oapiSetFocusObject(hVessel);
        oapiDeleteVessel(entering);
        pendingVessel = nullptr;
    } else {
        pendingVessel = entering;
    }
}

void AirlockRecord::dropCarrier(OBJHANDLE carrier, const char *carrierName) {
    oapiDeleteVessel(carrier);
    std::remove(transferRecordFile);
    char text[160];
    std::snprintf(text, sizeof text, "%.64s removed: its crew record is missing or incomplete", carrierName);
    writeDebugLine(text);
}

int AirlockRecord::takeCarrier(OBJHANDLE carrier, const char *carrierName, EvaVesselRecord &transferRecord) {
    VESSEL *self = liveInterface();
    // Carrier names carry the receiver's name with blanks as '_'; the own name is compared the same way.
    char ownName[objectNameLength];
    std::snprintf(ownName, sizeof ownName, "%s", self->GetName() != nullptr ? self->GetName() : "");
    // Only the written part: the tail after the terminator is uninitialised.
    for (char *c = ownName; *c != '\0'; ++c)
        if (*c == ' ') *c = '_';
    if (std::strcmp(carrierName + prefixLength, ownName) != 0) return SCAN_NONE;
    // A full vessel leaves the carrier and its record where they are.
    if (freeSeats <= 0) return SCAN_NONE;
    // Only a whole record is taken; a carrier without one brings nobody and would block every later
    // transfer, so it goes with its file.
    EvaVesselRecord read;
    if (!readEvaRecordFile(transferRecordFile, read)) {
        dropCarrier(carrier, carrierName);
        return SCAN_NONE;
    }
    std::remove(transferRecordFile);
    transferRecord = read;

    std::memset(enteringName, 0, sizeof enteringName);
    std::memcpy(enteringName, transferRecord.name, strnlen(transferRecord.name, sizeof enteringName - 1));
    enteringAge = transferRecord.age;
    enteringSecondAttribute = transferRecord.secondAttribute;
    enteringWeight = transferRecord.weight;
    admit(carrier);
    return SCAN_CARRIER;
}

int AirlockRecord::ScanAirlock(EvaVesselRecord &transferRecord) {
    scanTimer += oapiGetSimStep();
    if (!(scanTimer > scanInterval)) return SCAN_NONE;
    scanTimer = 0.0;
    if (airlockState != 1) return SCAN_NONE;
    return scanVessels(transferRecord);
}

int AirlockRecord::scanVessels(EvaVesselRecord &transferRecord) {
    VESSEL *self = liveInterface();
    if (self == nullptr) return SCAN_NO_VESSEL;
    pendingVessel = nullptr;

    const int count = static_cast<int>(oapiGetVesselCount());
    for (int i = 0; i < count; ++i) {
        OBJHANDLE v = oapiGetVesselByIndex(i);
        if (v == nullptr || v == hVessel) continue;
        VESSEL *other = oapiGetVesselInterface(v);
        if (other == nullptr) continue;
        const char *className = other->GetClassName();
        if (className == nullptr || !startsWith(className, crewVesselClass)) continue;
        const DWORD points = other->AttachmentCount(true);
        if (points < 2) continue;

        char name[objectNameLength];
        oapiGetObjectName(v, name, sizeof name);
        if (startsWith(name, carrierPrefix)) return takeCarrier(v, name, transferRecord);

        ATTACHMENTHANDLE point = other->GetAttachmentHandle(true, points - 1);
        if (point == nullptr) continue;
        const char *id = other->GetAttachmentId(point);
        if (id == nullptr || std::strcmp(id, memberPointId) != 0) continue;

        VECTOR3 values, dir, rot;
        other->GetAttachmentParams(point, values, dir, rot);
        std::snprintf(enteringName, sizeof enteringName, "%.39s", name);
        for (char *c = enteringName; *c != '\0'; ++c)
            if (*c == '_') *c = ' ';
        enteringAge = truncateToInt(values.x);
        enteringSecondAttribute = truncateToInt(values.y);
        enteringWeight = truncateToInt(values.z);

        VECTOR3 ownGlobal, otherGlobal, ownLocal, otherLocal;
        oapiGetGlobalPos(hVessel, &ownGlobal);
        oapiGetGlobalPos(v, &otherGlobal);
        self->Global2Local(ownGlobal, ownLocal);
        self->Global2Local(otherGlobal, otherLocal);
        const VECTOR3 d = otherLocal - ownLocal;
        if (!inside(box.minZ, d.z, box.maxZ) || !inside(box.minY, d.y, box.maxY) || !inside(box.minX, d.x, box.maxX))
            continue;
        // A full vessel leaves the crew member outside.
        if (freeSeats <= 0) return SCAN_NONE;
        admit(v);
        return SCAN_EVA_VESSEL;
    }
    return SCAN_NONE;
}

}  // namespace clients
