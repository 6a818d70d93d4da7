// The crew client: the roster of a crewed vessel (up to 100 members with name, age, second attribute,
// weight and crew function id), kept in step with the vessel's empty mass and the free seats its airlock
// publishes; its "UMMUCREW" scenario lines; and the crew operations through the outside crew add-on
// (airlock, entries, EVA, transfer to a docked vessel, the add-on hints on the debug line).
#pragma once

#include "Orbitersdk.h"
#include "clients/crew_addon_files.h"
#include "clients/crew_airlock.h"
#include "clients/crew_record.h"

namespace clients {

constexpr int crewSlotCount = 100;
constexpr int crewNameBuffer = 40;   // looked-up names of this length or more never match
constexpr int crewNameMax = 25;      // characters kept of a member's name
constexpr int crewMiscIdMax = 4;
constexpr int airlockRecordCount = 100;

enum EvaResult {
    EVA_EXITED = 1,
    EVA_TRANSFERRED = 2,
    EVA_NOBODY_ABOARD = 0,
    EVA_AIRLOCK_CLOSED = -1,
    EVA_TARGET_AIRLOCK_CLOSED = -2,
    EVA_TARGET_FULL = -3,
    EVA_NOT_ABOARD = -4,
    EVA_TARGET_UNUSABLE = -5,
    EVA_FAILED = -6,
};

enum CrewEntryResult { ENTRY_NONE = 0, ENTRY_FROM_EVA = 1, ENTRY_BY_TRANSFER = 2, ENTRY_NOT_READY = -1 };

struct CrewSlot {
    char name[crewNameBuffer] = {};  // letters, digits and blanks
    int age = 0;
    int secondAttribute = 0;
    double weight = 0.0;  // kg, whole
    char miscId[crewMiscIdMax + 1] = {};
};

// Module-wide: every crewed vessel of a module shares it. Each module links its own copy of this library
// and so has its own; a client keeps a pointer to the instance of the module that constructed it.
struct CrewModuleState {
    AirlockRecord airlockTable[airlockRecordCount];
    int airlockCount = 0;
    float crewAddonVersion = 0.0f;
    CrewFunctionTable crewFunctionTable;
    char evaMeshBuffer[evaMeshLength] = {};
    EvaVesselRecord evaRecord;  // the record last written or read
};

// Turns every character that is not an ASCII letter or digit into a blank; a null text is ignored.
void SanitizeCrewName(char *name);

class CrewClient {
public:
    CrewClient();
    ~CrewClient();
    CrewClient(const CrewClient &) = delete;
    CrewClient &operator=(const CrewClient &) = delete;

    int InitCrewClient(OBJHANDLE vessel);
    int AddCrewMember(const char *name, int age, int secondAttribute, int weight, const char *miscId);
    int RemoveCrewMember(const char *name);
    int GetCrewCount() const;
    const char *GetLastEnteredName() const { return lastEnteredName; }
    int GetCrewAgeByName(const char *name) const;
    const char *GetCrewMiscIdByName(const char *name) const;
    int SaveCrewLines(FILEHANDLE scn) const;
    int LoadCrewLine(const char *line);

    int DefineAirlock(int state, float minX, float maxX, float minY, float maxY, float minZ, float maxZ);
    int SetMaxSeats(int seats);
    int SetEvaExitPoint(const VECTOR3 &position, const VECTOR3 &angles);
    int DetectCrewEntry();

    int SelectTransferDock(int dock);
    int EvaCrewMember(const char *name);
    void SelectEvaMesh(const char *miscId);
    // Once the hints are over, a ready client has nothing to show: most frames end here.
    void ShowCrewAddonWarning(const char *addonName) {
        if (ready() && !(warningUntil > 0.0)) return;
        showWarningLine(addonName);
    }

    // Read access for the vessel and for inspection.
    bool ready() const { return (readyFlags & 3) == 3; }
    int readiness() const { return readyFlags; }
    const CrewSlot *slotAt(int index) const;
    double totalCrewMass() const { return crewMass; }
    int seatLimit() const { return maxSeats; }
    int loadedLines() const { return loadedLineCount; }
    int airlockOpen() const { return airlockState; }
    const VECTOR3 &exitPosition() const { return evaExitPosition; }
    const VECTOR3 &exitAngles() const { return evaExitAngles; }
    double warningEnd() const { return warningUntil; }
    bool addonIsOutdated() const { return addonOutdated == 1; }
    // This vessel's airlock record, null before InitCrewClient chose one.
    AirlockRecord *airlock();
    const CrewModuleState &moduleState() const { return *shared; }

private:
    // The arrival that the airlock's scan r found: the member taken aboard, its vessel deleted.
    [[gnu::noinline]] int admitEntering(AirlockRecord &record, int r);
    void showWarningLine(const char *addonName);
    int findMember(const char *name) const;
    void changeEmptyMass(double delta) const;
    void publishSeats(int free);
    void clearSlots();

    CrewSlot slots[crewSlotCount];
    int readyFlags = 0;
    int crewCount = 0;
    int maxSeats = 8;
    double crewMass = 0.0;
    int loadedLineCount = -1;
    int airlockState = 1;
    VECTOR3 evaExitPosition{{0, 0, 3}};
    VECTOR3 evaExitAngles{{0, 0, 0}};
    char lastEnteredName[crewNameMax + 1] = {};
    OBJHANDLE vessel = nullptr;
    int airlockIndex = -1;
    double warningUntil = 0.0;
    int addonOutdated = 0;
    CrewModuleState *shared;
};

}  // namespace clients
