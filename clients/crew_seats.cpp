/*
 * Keeps the crew meshes in step with who is aboard. One seat number indexes the flag, the name,
 * the figure and the mesh, so the vessel's mesh places from 0 up belong to the seats and other
 * meshes must go behind them.
 */
#include "clients/crew_seats.h"

namespace clients {

namespace {

constexpr WORD crewMeshVisibility = MESHVIS_EXTERNAL | MESHVIS_VC;

}  // namespace

void CrewSeats::insertSuitedCrewMesh(int seat) const {
    if (seats.suitedMesh[seat] == nullptr) return;
    const UINT index = static_cast<UINT>(seat);
    vessel.InsertMesh(seats.suitedMesh[seat], index, &seats.suitedOffset[seat]);
    vessel.SetMeshVisibilityMode(index, crewMeshVisibility);
}

void CrewSeats::RemoveAbsentCrewMeshes() const {
    for (int seat = 0; seat < core::crewSeatCount; ++seat)
        if (seats.aboard[seat] == 0) vessel.DelMesh(static_cast<UINT>(seat), false);
}

bool CrewSeats::transfer(int seat) const {
    if (seat < 0 || seat >= core::crewSeatCount) return false;
    crew.SelectTransferDock(transferPort);
    // The client is given only a name, so the port has to be selected before this call.
    if (crew.EvaCrewMember(core::crewSeatNames[seat]) != EVA_TRANSFERRED) return false;
    vessel.DelMesh(static_cast<UINT>(seat), false);
    seats.aboard[seat] = 0;
    message.show("Transfer to docked ship Ok - %s transfered", core::crewSeatNames[seat]);
    return true;
}

}  // namespace clients
