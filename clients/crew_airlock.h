// The airlock record of a crewed vessel: the "UMmu" attachment point whose vectors publish the airlock box,
// its state, a spare value and the free seats; the scan for crew vessels entering the airlock box and for
// transfer carriers addressed to the vessel; and the creation of EVA vessels and carriers.
#pragma once

#include "Orbitersdk.h"
#include "clients/crew_record.h"

namespace clients {

enum AirlockScanResult { SCAN_NONE = 0, SCAN_EVA_VESSEL = 1, SCAN_CARRIER = 2, SCAN_NO_VESSEL = -3 };

enum EvaVesselResult {
    EVA_VESSEL_CREATED = 1,
    CARRIER_CREATED = 2,
    CARRIER_WITHOUT_INTERFACE = 3,
    CREATE_TARGET_NO_AIRLOCK = -1,
    CREATE_TARGET_AIRLOCK_CLOSED = -2,
    CREATE_NO_VESSEL = -3,
};

// The id of the airlock point a crewed vessel publishes, and of the point that carries a crew member's
// values on an entering vessel.
constexpr const char *airlockPointId = "UMmu";
constexpr const char *memberPointId = "U-Mm";
constexpr const char *crewVesselClass = "UMmu";
// A transfer carrier's name: this prefix and the receiving vessel's name.
constexpr const char *carrierPrefix = "UMmuT";
constexpr int enteringNameLength = 40;

// The box of an airlock in the vessel's frame, metres.
struct AirlockBox {
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
};

class AirlockRecord {
public:
    // Resets the record for a vessel: 1, CREW_ADDON_MISSING, or -1 (no vessel or no interface).
    int InitAirlockRecord(OBJHANDLE vessel);
    // Stores state and box and creates or rewrites the airlock point: 1, or -1 when refused.
    int DefineAirlockAttachment(int state, const AirlockBox &box);
    int SetAirlockSpare(int value);
    int SetAirlockFreeSeats(int value);
    int SetAutoDeleteMode(int mode);
    // At most once per 0.25 s of simulation time: an entering crew vessel (1) or carrier (2) found.
    int ScanAirlock(EvaVesselRecord &transferRecord);

    OBJHANDLE GetPendingVessel() const { return pendingVessel; }
    // The pending vessel, which the record forgets.
    OBJHANDLE takePendingVessel();
    int GetEnteringAge() const { return enteringAge; }
    int GetEnteringSecondAttribute() const { return enteringSecondAttribute; }
    int GetEnteringWeight() const { return enteringWeight; }
    // At most the smaller of length - 1 and 32 characters of the entering name after its 5-character prefix.
    void CopyEnteringName(char *buffer, int length) const;

    void selectTransferDock(int dock) { transferDock = dock; }
    int transferPort() const { return transferDock; }
    // The vessel docked at the transfer port, null for none (an index outside the ports included).
    OBJHANDLE transferTarget() const;

    // The free seats that the vessel docked at that port publishes, or -1.
    int QueryDockedFreeSeats(int dock) const;
    // Creates an EVA vessel at the exit point, or a carrier at the airlock of the vessel docked at the
    // transfer port, and writes the hand-over record.
    int CreateEvaVessel(const char *memberText, int age, int recordValue, int secondAttribute, int weight,
                        const char *mesh, const VECTOR3 *exitPosition, const VECTOR3 *exitAngles,
                        const VECTOR3 *extraVelocity, EvaVesselRecord &record);

    // The owning vessel's interface, null when the record has none or its vessel no longer exists.
    VESSEL *liveInterface() const;
    // The vessel is going away: a record that still names it forgets it.
    void releaseVessel(OBJHANDLE vessel);

private:
    void publish() const;
    // The scan that is due: every vessel visited for one at the airlock.
    [[gnu::noinline]] int scanVessels(EvaVesselRecord &transferRecord);
    int takeCarrier(OBJHANDLE carrier, const char *carrierName, EvaVesselRecord &transferRecord);
    void dropCarrier(OBJHANDLE carrier, const char *carrierName);
    void admit(OBJHANDLE entering);
    int prepareCarrier(VESSEL &docked, VESSELSTATUS &status, char *name, std::size_t nameSize) const;
    void prepareEva(VESSEL &self, const VECTOR3 *exitPosition, const VECTOR3 *extraVelocity,
                    VESSELSTATUS &status) const;

    int transferDock = 0;
    OBJHANDLE pendingVessel = nullptr;
    int autoDelete = 1;
    VESSEL *vesselInterface = nullptr;
    mutable bool listed = false;  // the host has listed the vessel: its set-up is over
    double scanTimer = 0.0;
    OBJHANDLE hVessel = nullptr;
    ATTACHMENTHANDLE airlockAttachment = nullptr;
    int airlockDefined = 0;
    int airlockState = 0;
    AirlockBox box;
    char enteringName[enteringNameLength] = {};
    int enteringAge = 0;
    int enteringSecondAttribute = 0;
    int enteringWeight = 60;
    int airlockSpare = 1000;
    int freeSeats = 1000;
};

// Puts the crew client's text on the host's debug line (bounded).
void writeDebugLine(const char *text);

// Turns a vessel by the exit angles (radians), applied after its current orientation.
void OrientEvaVessel(const VECTOR3 &angles, OBJHANDLE vessel);

// A double from another vessel's vectors as an int, truncated toward zero and held inside the int range.
int truncateToInt(double value);

}  // namespace clients
