// EVA and transfer: the choice between them, the docked vessel's published seats, the creation of the EVA
// vessel or carrier with its hand-over record, its name and its orientation.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "clients/crew_airlock.h"
#include "clients/crew_client.h"
#include "core/common/placement.h"
#include "core/common/vessel_name.h"

namespace clients {

namespace {

constexpr int vesselNameLength = 64;
// "UMmuT" + the receiver's name must fit the 38 characters of a name field.
constexpr std::size_t maxCarrierTargetName = evaRecordTextMax - 5;
constexpr double spinPushFactor = 5.0;  // m/s of push per rad/s of pitch and yaw rate

// The transfer record belongs to the carrier in flight; with none, a record file left on disk is stale.
bool carrierInFlight() {
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        char name[vesselNameLength] = {};
        oapiGetObjectName(oapiGetVesselByIndex(i), name, sizeof name);
        if (std::strncmp(name, carrierPrefix, std::strlen(carrierPrefix)) == 0) return true;
    }
    return false;
}

// Nobody leaves on a record that is not whole on disk: what was written is removed.
bool writeWholeRecord(const char *fileName, const EvaVesselRecord &record) {
    if (writeEvaRecordFile(fileName, record)) return true;
    std::remove(fileName);
    return false;
}

void fillRecord(EvaVesselRecord &record, const char *memberText, int age, int secondAttribute, int recordValue,
                int weight) {
    std::memset(record.name, 0, sizeof record.name);
    std::snprintf(record.name, evaRecordTextMax + 1, "UMmu_%s", memberText);
    record.age = age;
    record.secondAttribute = secondAttribute;
    record.recordValue = recordValue;
    record.weight = weight;
    record.reserved1 = 0;
    record.reserved2 = 0;
}

}  // namespace

void OrientEvaVessel(const VECTOR3 &a, OBJHANDLE vessel) {
    VESSEL *v = vessel != nullptr && oapiIsVessel(vessel) ? oapiGetVesselInterface(vessel) : nullptr;
    if (v == nullptr) return;
    const double cx = std::cos(a.x), sx = std::sin(a.x);
    const double cy = std::cos(a.y), sy = std::sin(a.y);
    const double cz = std::cos(a.z), sz = std::sin(a.z);
    const MATRIX3 rx = _M(1, 0, 0, 0, cx, sx, 0, -sx, cx);
    const MATRIX3 ry = _M(cy, 0, sy, 0, 1, 0, -sy, 0, cy);
    const MATRIX3 rz = _M(cz, sz, 0, -sz, cz, 0, 0, 0, 1);
    MATRIX3 m;
    v->GetRotationMatrix(m);
    v->SetRotationMatrix(mul(mul(mul(m, rx), ry), rz));
}

OBJHANDLE AirlockRecord::transferTarget() const {
    VESSEL *self = liveInterface();
    if (self == nullptr || transferDock < 0 || static_cast<UINT>(transferDock) >= self->DockCount()) return nullptr;
    DOCKHANDLE port = self->GetDockHandle(static_cast<UINT>(transferDock));
    return port != nullptr ? self->GetDockStatus(port) : nullptr;
}

int AirlockRecord::QueryDockedFreeSeats(int dock) const {
    VESSEL *self = liveInterface();
    if (self == nullptr || airlockAttachment == nullptr) return -1;
    if (dock < 0 || static_cast<UINT>(dock) >= self->DockCount()) return -1;
    DOCKHANDLE port = self->GetDockHandle(static_cast<UINT>(dock));
    OBJHANDLE mate = port != nullptr ? self->GetDockStatus(port) : nullptr;
    VESSEL *docked = mate != nullptr ? oapiGetVesselInterface(mate) : nullptr;
    if (docked == nullptr) return -1;
    const DWORD points = docked->AttachmentCount(false);
    for (DWORD i = 0; i < points; ++i) {
        ATTACHMENTHANDLE point = docked->GetAttachmentHandle(false, i);
        const char *id = point != nullptr ? docked->GetAttachmentId(point) : nullptr;
        if (id == nullptr || std::strcmp(id, airlockPointId) != 0) continue;
        VECTOR3 pos, dir, rot;
        docked->GetAttachmentParams(point, pos, dir, rot);
        return truncateToInt(rot.z);
    }
    return -1;
}

// The carrier starts at the centre of the docked vessel's open airlock, moving with it.
int AirlockRecord::prepareCarrier(VESSEL &docked, VESSELSTATUS &status, char *name, std::size_t nameSize) const {
    const DWORD points = docked.AttachmentCount(false);
    if (points == 0) return CREATE_TARGET_NO_AIRLOCK;
    bool seen = false;
    bool open = false;
    VECTOR3 pos{}, dir{}, rot{};
    for (DWORD i = 0; i < points && !open; ++i) {
        ATTACHMENTHANDLE point = docked.GetAttachmentHandle(false, i);
        const char *id = point != nullptr ? docked.GetAttachmentId(point) : nullptr;
        if (id == nullptr || std::strcmp(id, airlockPointId) != 0) continue;
        seen = true;
        docked.GetAttachmentParams(point, pos, dir, rot);
        open = rot.x != 0.0;
    }
    if (!open) return seen ? CREATE_TARGET_AIRLOCK_CLOSED : CREATE_TARGET_NO_AIRLOCK;

    // A carrier whose name would be cut is never recognised by the receiver: no place for the member.
    const char *dockedName = docked.GetName() != nullptr ? docked.GetName() : "";
    if (strnlen(dockedName, maxCarrierTargetName + 1) > maxCarrierTargetName) return CREATE_TARGET_NO_AIRLOCK;
    std::snprintf(name, nameSize, "UMmuT%s", dockedName);
    core::blanksToUnderscores(name);
    // An earlier carrier still on its way would have its record overwritten.
    if (carrierInFlight()) return CREATE_NO_VESSEL;

    const VECTOR3 centre = _V((pos.x + pos.y) / 2, (pos.z + dir.x) / 2, (dir.y + dir.z) / 2);
    status = core::statusBeside(docked, centre, _V(0, 0, 0), core::NewVesselStart::Fresh);
    return 0;
}

// The EVA vessel leaves at the exit point with the vessel's velocity, pushed along the vessel's +z when it
// spins about its x or y axis.
void AirlockRecord::prepareEva(VESSEL &self, const VECTOR3 *exitPosition, const VECTOR3 *extraVelocity,
                               VESSELSTATUS &status) const {
    VECTOR3 w;
    self.GetAngularVel(w);
    VECTOR3 push = _V(0, 0, spinPushFactor * (std::fabs(w.x) + std::fabs(w.y)));
    if (extraVelocity != nullptr) push += *extraVelocity;
    status = core::statusBeside(self, exitPosition != nullptr ? *exitPosition : _V(0, 0, 0), push,
                                core::NewVesselStart::Fresh);
}

int AirlockRecord::CreateEvaVessel(const char *memberText, int age, int recordValue, int secondAttribute,
                                   int weight, const char *mesh, const VECTOR3 *exitPosition,
                                   const VECTOR3 *exitAngles, const VECTOR3 *extraVelocity,
                                   EvaVesselRecord &record) {
    if (age < 0 || age > 120) age = 41;
    if (recordValue < 0 || recordValue > 4000) recordValue = evaRecordValue;
    if (secondAttribute < 0 || secondAttribute > 140) secondAttribute = 60;
    VESSEL *self = liveInterface();
    if (self == nullptr) return CREATE_NO_VESSEL;
    const char *text = memberText != nullptr ? memberText : "";

    VESSELSTATUS status;
    char name[vesselNameLength];
    const OBJHANDLE target = transferTarget();
    if (target != nullptr) {
        VESSEL *docked = oapiGetVesselInterface(target);
        if (docked == nullptr) return CREATE_NO_VESSEL;
        const int refused = prepareCarrier(*docked, status, name, sizeof name);
        if (refused != 0) return refused;
        fillRecord(record, text, age, secondAttribute, recordValue, weight);
        if (!writeWholeRecord(transferRecordFile, record)) return CREATE_NO_VESSEL;
    } else {
        prepareEva(*self, exitPosition, extraVelocity, status);
        std::snprintf(name, sizeof name, "UMmu_%s", text);
        fillRecord(record, text, age, secondAttribute, recordValue, weight);
        std::memset(record.mesh, 0, sizeof record.mesh);
        std::snprintf(record.mesh, evaRecordTextMax + 1, "%s", mesh != nullptr ? mesh : "");
        if (!writeWholeRecord(evaRecordFile, record)) return CREATE_NO_VESSEL;
        core::blanksToUnderscores(name);
        core::makeNameUnique(name, sizeof name, "");
    }

    OBJHANDLE created = oapiCreateVessel(name, crewVesselClass, status);
    if (created == nullptr) {
        // Nobody left the vessel; a stale transfer record would block the next transfer.
        if (target != nullptr) std::remove(transferRecordFile);
        return CREATE_NO_VESSEL;
    }
    if (exitAngles != nullptr) OrientEvaVessel(*exitAngles, created);
    if (target == nullptr) return EVA_VESSEL_CREATED;

    VESSEL *carrier = oapiGetVesselInterface(created);
    if (carrier == nullptr) {
        oapiDeleteVessel(created);
        std::remove(transferRecordFile);
        return CARRIER_WITHOUT_INTERFACE;
    }
    carrier->CreateAttachment(true, _V(age, secondAttribute, weight), _V(0, 0, 0), _V(0, 0, 0), memberPointId, false);
    return CARRIER_CREATED;
}

int CrewClient::SelectTransferDock(int dock) {
    AirlockRecord *record = airlock();
    if (!ready() || record == nullptr) return 0;
    record->selectTransferDock(dock);
    return 1;
}

int CrewClient::EvaCrewMember(const char *name) {
    AirlockRecord *record = airlock();
    if (!ready() || record == nullptr) return EVA_FAILED;
    if (name == nullptr || strnlen(name, crewNameBuffer) >= crewNameBuffer) return EVA_NOT_ABOARD;
    if (crewCount == 0) return EVA_NOBODY_ABOARD;
    if (airlockState == 0) return EVA_AIRLOCK_CLOSED;

    if (record->transferTarget() != nullptr) {
        const int seats = record->QueryDockedFreeSeats(record->transferPort());
        if (seats == 0) return EVA_TARGET_FULL;
        if (seats < 0) return EVA_TARGET_UNUSABLE;
    }

    const int k = findMember(name);
    if (k < 0) return EVA_NOT_ABOARD;
    const CrewSlot &member = slots[k];
    char memberText[crewNameBuffer];
    // The id and the name together may be longer than a name: they are cut to the name's size.
    const int written = member.miscId[0] != '\0'
                            ? std::snprintf(memberText, sizeof memberText, "%s-%s", member.miscId, member.name)
                            : std::snprintf(memberText, sizeof memberText, "%s", member.name);
    (void)written;

    SelectEvaMesh(member.miscId);
    const int r = record->CreateEvaVessel(memberText, member.age, evaRecordValue, member.secondAttribute,
                                          truncateToInt(member.weight), shared->evaMeshBuffer, &evaExitPosition,
                                          &evaExitAngles, nullptr, shared->evaRecord);
    switch (r) {
    case EVA_VESSEL_CREATED:
        RemoveCrewMember(name);
        return EVA_EXITED;
    case CARRIER_CREATED:
        RemoveCrewMember(name);
        return EVA_TRANSFERRED;
    case CREATE_TARGET_AIRLOCK_CLOSED:
        return EVA_TARGET_AIRLOCK_CLOSED;
    case CREATE_TARGET_NO_AIRLOCK:
        return EVA_TARGET_UNUSABLE;
    default:
        return EVA_FAILED;
    }
}

}  // namespace clients
