// The crew aboard a vessel with six seats: each seat's flag (1 aboard) and suited figure, the meshes of the
// members not aboard taken away, and the members who come aboard or leave by transfer through the crew
// client, with their messages.
#pragma once

#include "Orbitersdk.h"
#include "clients/crew_client.h"
#include "clients/crew_client_setup.h"
#include "core/common/crew_seat.h"
#include "core/common/hud_lines.h"

namespace clients {

// The docking port through which members transfer, as the crew client numbers ports.
constexpr int transferPort = 0;

// The seats' flags and the suited figures' templates are module-wide; the offsets are the build's.
struct CrewSeatParts {
    int (&aboard)[core::crewSeatCount];
    MESHHANDLE (&suitedMesh)[core::crewSeatCount];
    const VECTOR3 (&suitedOffset)[core::crewSeatCount];
};

class CrewSeats {
public:
    CrewSeats(VESSEL &vessel, CrewClient &crew, core::HudMessage &message, CrewSeatParts seats)
        : vessel(vessel), crew(crew), message(message), seats(seats) {}
    CrewSeats(const CrewSeats &) = delete;
    CrewSeats &operator=(const CrewSeats &) = delete;

    // The seat's suited figure in the seat's mesh place, seen from outside and from the cockpit; a missing
    // template leaves the seat without it.
    void insertSuitedCrewMesh(int seat) const;
    // The meshes of the seats whose member is not aboard go (a flag of 0; any other value keeps the mesh).
    void RemoveAbsentCrewMeshes() const;

    // An entry the crew client detected: a member back from outside or transferred in is announced. One
    // transferred in also starts a new oxygen period (the caller's), then takes the seat whose name it
    // carries, with its figure.
    template <class StartOxygenPeriod>
    void receive(int entry, StartOxygenPeriod startOxygenPeriod) const {
        const CrewArrival arrival = describeCrewEntry(crew, entry, message);
        if (!arrival.arrived || !arrival.transferred) return;
        startOxygenPeriod();
        if (arrival.seat < 0) return;
        insertSuitedCrewMesh(arrival.seat);
        seats.aboard[arrival.seat] = 1;
    }

    // The seat's member through the transfer port to the vessel docked there: its mesh goes, its flag clears and
    // the message tells. False when the client did not transfer the member (nothing changes then).
    bool transfer(int seat) const;

private:
    VESSEL &vessel;
    CrewClient &crew;
    core::HudMessage &message;
    CrewSeatParts seats;
};

}  // namespace clients
