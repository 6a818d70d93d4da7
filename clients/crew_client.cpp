// The crew client's set-up, roster operations, airlock set-up and entry detection, and its module-wide
// state.
#include "clients/crew_client.h"

#include <cstdio>
#include <cstring>

namespace clients {

namespace {

// Keeps a vessel's roster in slots 0 to crewCount - 1 and carries its changes over to the vessel's
// empty mass and the free seats on its airlock record. InitCrewClient has to come first because it
// chooses that record; DefineAirlock then completes the readiness that the roster operations ask
// for. Arrivals run from DetectCrewEntry through admitEntering into AddCrewMember. The airlock
// table, the function table and the hand-over record live in one static state, built on the first
// call and reached through the pointer each client takes at construction.
CrewModuleState &crewModuleState() {
    static CrewModuleState state;
    return state;
}

constexpr int defaultSeats = 8;
constexpr int maxSeatLimit = 100;
constexpr double warningPeriod = 20.0;  // s of system time
constexpr float currentAddonVersion = 2.0f;
constexpr int enteringTextLength = 33;  // 32 characters after the prefix
constexpr int enteringMiscIdLength = 6;

template <class T>
T clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Copies at most max characters and terminates.
template <std::size_t N>
void copyBounded(char (&field)[N], const char *src, std::size_t max) {
    // The smaller of max and the field's room wins, with one byte kept for the terminator: a
    // 5-byte field takes at most 4 characters, even if max is larger. A null source gives an empty
    // text.
    const std::size_t limit = max < N - 1 ? max : N - 1;
    const std::size_t n = src != nullptr ? strnlen(src, limit) : 0;
    if (n > 0) std::memcpy(field, src, n);
    field[n] = '\0';
}

}  // namespace

void SanitizeCrewName(char *name) {
    if (name == nullptr) return;
    for (; *name != '\0'; ++name) {
        const char c = *name;
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!digit && !letter) *name = ' ';
    }
}

CrewClient::CrewClient() : shared(&crewModuleState()) {}

// The client goes with its vessel: the record it used no longer names a vessel.
CrewClient::~CrewClient() {
    if (AirlockRecord *record = airlock()) record->releaseVessel(vessel);
}

AirlockRecord *CrewClient::airlock() {
    // The index is -1 until InitCrewClient has run, so callers must expect null.
    if (airlockIndex < 0 || airlockIndex >= airlockRecordCount) return nullptr;
    return &shared->airlockTable[airlockIndex];
}

const CrewSlot *CrewClient::slotAt(int index) const {
    return index >= 0 && index < crewSlotCount ? &slots[index] : nullptr;
}

void CrewClient::clearSlots() {
    for (CrewSlot &slot : slots) slot = CrewSlot{};
}

// The client's own vessel, which lives as long as the client, listed or still setting itself up.
void CrewClient::changeEmptyMass(double delta) const {
    // The change is added to the present empty mass, so mass changes made elsewhere are kept.
    if (vessel == nullptr) return;
    oapiSetEmptyMass(vessel, oapiGetEmptyMass(vessel) + delta);
}

void CrewClient::publishSeats(int free) {
    if (AirlockRecord *record = airlock()) {
        record->SetAirlockFreeSeats(free);
        record->SetAirlockSpare(0);
    }
}

int CrewClient::InitCrewClient(OBJHANDLE hVessel) {
    if (hVessel == nullptr) return CREW_INIT_NO_VESSEL;
    // The count goes up only at the end of a successful set-up, so after a failure the next client
    // tries the same record.
    airlockIndex = shared->airlockCount;
    const int r = shared->airlockTable[airlockIndex].InitAirlockRecord(hVessel);
    addonOutdated = 0;
    if (r != CREW_INIT_OK) {
        // A failed set-up leaves before readiness bit 1 is set; the hint's time limit is all it
        // prepares.
        warningUntil = oapiGetSysTime() + warningPeriod;
        return r;
    }
    warningUntil = 0.0;
    // An add-on older than 2.0 only starts the hint period; the set-up goes on and can still
    // succeed.
    if (ReadCrewAddonVersion(&shared->crewAddonVersion) < currentAddonVersion) {
        warningUntil = oapiGetSysTime() + warningPeriod;
        addonOutdated = 1;
    }
    // The table serves the whole module and is built for the first successful client only. This
    // must stay ahead of the count's increment below, or the test would never hold.
    if (shared->airlockCount == 0) BuildCrewFunctionTable(shared->crewFunctionTable);

    clearSlots();
    crewMass = 0.0;
    readyFlags = 0;
    crewCount = 0;
    maxSeats = defaultSeats;
    loadedLineCount = -1;
    airlockState = 1;
    evaExitPosition = _V(0, 0, 3);
    evaExitAngles = _V(0, 0, 0);
    lastEnteredName[0] = '\0';
    vessel = hVessel;

    // Bit 1 stands for the chosen record and bit 2 for the defined airlock; ready() needs both,
    // which makes 3.
    readyFlags |= 1;
    // The 100th and every later crewed vessel of a module share the last record.
    if (shared->airlockCount < airlockRecordCount - 1) ++shared->airlockCount;
    return CREW_INIT_OK;
}

int CrewClient::AddCrewMember(const char *name, int age, int secondAttribute, int weight, const char *miscId) {
    if (!ready() || crewCount >= maxSeats || name == nullptr || name[0] == '\0' || crewCount > crewSlotCount - 1)
        return 0;
    CrewSlot &slot = slots[crewCount];
    copyBounded(slot.name, name, crewNameMax);
    SanitizeCrewName(slot.name);
    copyBounded(slot.miscId, miscId, crewMiscIdMax);
    // Values out of range are moved to the nearest bound, not refused: an age of 200 is stored as
    // 140, a weight of 2 as 5.
    slot.age = clamp(age, 1, 140);
    slot.secondAttribute = clamp(secondAttribute, 0, 180);
    slot.weight = clamp(weight, 5, 300);

    // The mass grows by the clamped weight in the slot, not by the argument, so that a later
    // removal takes off exactly what was added here.
    changeEmptyMass(slot.weight);
    ++crewCount;
    crewMass += slot.weight;
    publishSeats(maxSeats - crewCount);
    return 1;
}

// Finds the slot by a search that ignores case and stops at the first match. AddCrewMember accepts
// a name already aboard, so of two equal names the lower slot is the one found.
int CrewClient::findMember(const char *name) const {
    if (name == nullptr || strnlen(name, crewNameBuffer) >= static_cast<std::size_t>(crewNameBuffer)) return -1;
    for (int k = 0; k < crewCount; ++k)
        if (_stricmp(slots[k].name, name) == 0) return k;
    return -1;
}

int CrewClient::RemoveCrewMember(const char *name) {
    if (name == nullptr || !ready() || crewCount == 0) return 0;
    const int k = findMember(name);
    if (k < 0) return 0;
    // The weight has to be used before the slot is overwritten below.
    changeEmptyMass(-slots[k].weight);
    crewMass -= slots[k].weight;
    // Only the last member moves, into the freed slot.
    const int last = crewCount - 1;
    // With four members, removing slot 1 copies slot 3 into it and clears slot 3. The used slots
    // stay without gaps, which the search and the next addition rely on, but the roster's order
    // changes.
    if (k != last) slots[k] = slots[last];
    slots[last] = CrewSlot{};
    --crewCount;
    publishSeats(maxSeats - crewCount);
    return 1;
}

int CrewClient::GetCrewCount() const { return ready() ? crewCount : 0; }

int CrewClient::GetCrewAgeByName(const char *name) const {
    if (name == nullptr || !ready()) return -1;
    const int k = findMember(name);
    return k >= 0 ? slots[k].age : -1;
}

const char *CrewClient::GetCrewMiscIdByName(const char *name) const {
    if (name == nullptr || !ready()) return nullptr;
    const int k = findMember(name);
    // An empty text means that nobody has this name; null means a null name or a client that is
    // not ready.
    return k >= 0 ? slots[k].miscId : "";
}

// Does not ask for ready(), since it sets the second readiness bit itself. It does need the record
// chosen by InitCrewClient, and a refused attachment leaves flags and state as they were.
int CrewClient::DefineAirlock(int state, float minX, float maxX, float minY, float maxY, float minZ, float maxZ) {
    AirlockRecord *record = airlock();
    if (record == nullptr || record->DefineAirlockAttachment(state, AirlockBox{minX, maxX, minY, maxY, minZ, maxZ}) != 1)
        return 0;
    readyFlags |= 2;
    airlockState = state;
    record->SetAirlockFreeSeats(maxSeats - crewCount);
    record->SetAutoDeleteMode(0);
    return 1;
}

// A limit below the members aboard is refused, so the published free seats never go negative.
int CrewClient::SetMaxSeats(int seats) {
    if (!ready() || seats < 1 || seats > maxSeatLimit || seats < crewCount) return 0;
    maxSeats = seats;
    publishSeats(seats - crewCount);
    return 1;
}

int CrewClient::SetEvaExitPoint(const VECTOR3 &position, const VECTOR3 &angles) {
    if (!ready()) return 0;
    evaExitPosition = position;
    evaExitAngles = angles;
    return 1;
}

void CrewClient::SelectEvaMesh(const char *miscId) {
    // The mesh buffer is shared by the module, so a selection for another vessel replaces this
    // one. EvaCrewMember therefore selects immediately before it creates the EVA vessel.
    selectEvaMesh(shared->crewFunctionTable, miscId, shared->evaMeshBuffer);
}

int CrewClient::DetectCrewEntry() {
    AirlockRecord *record = airlock();
    if (!ready() || record == nullptr) return ENTRY_NOT_READY;
    // A closed airlock is not scanned at all, so nobody is admitted through it.
    if (airlockState == 0) return ENTRY_NONE;
    const int r = record->ScanAirlock(shared->evaRecord);
    if (r <= 0) return ENTRY_NONE;
    return admitEntering(*record, r);
}

int CrewClient::admitEntering(AirlockRecord &record, int r) {
    char text[enteringTextLength];
    record.CopyEnteringName(text, sizeof text);
    char miscId[enteringMiscIdLength] = {};
    char name[crewNameMax + 1] = {};
    // The first dash separates the function id from the name: "Cpt-Jane Roe" gives "Cpt" and "Jane
    // Roe". Without a dash the whole text is the name and the id stays empty.
    if (const char *dash = std::strchr(text, '-')) {
        copyBounded(miscId, text, static_cast<std::size_t>(dash - text));
        copyBounded(name, dash + 1, crewNameMax);
    } else {
        copyBounded(name, text, crewNameMax);
    }

    OBJHANDLE entering = record.takePendingVessel();
    if (entering == nullptr) return ENTRY_NONE;
    // For an arrival from EVA the focus moves to this vessel before the entering one is deleted; a
    // carrier's arrival leaves the focus alone.
    if (r == SCAN_EVA_VESSEL) oapiSetFocusObject(vessel);
    oapiDeleteVessel(entering);
    copyBounded(lastEnteredName, name, crewNameMax);
    AddCrewMember(name, record.GetEnteringAge(), record.GetEnteringSecondAttribute(), record.GetEnteringWeight(),
                  miscId);
    return r == SCAN_CARRIER ? ENTRY_BY_TRANSFER : ENTRY_FROM_EVA;
}

}  // namespace clients
