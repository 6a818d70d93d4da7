// Break-up and drogue jettison: each new vessel placed at a point of the body's frame with a kick along the
// body's axes, from the body's own state.
#include "core/reentry/breakup.h"

#include <cstdio>

#include "core/common/placement.h"
#include "core/common/vessel_name.h"

namespace core {

namespace {

struct Piece {
    const char *className;
    VECTOR3 offset;  // m, body frame
    VECTOR3 kick;    // m/s, along the body's axes
};

const Piece debris[] = {
    {"kestrin_deb1", {{0, 0, 1}}, {{-0.2, 0, 0.2}}},
    {"kestrin_deb2", {{0, 0, 0}}, {{0.2, 0.3, 0}}},
    {"kestrin_deb3", {{0, 0, 0}}, {{-0.2, -0.2, 0}}},
    {"kestrin_deb4", {{0, 0.3, 0.8}}, {{0.2, 0.3, 0.1}}},
    {"kestrin_deb5", {{0, 0, 0}}, {{0, -0.2, 0}}},
};
constexpr int debrisCount = sizeof debris / sizeof debris[0];

struct Chute {
    const char *name;
    VECTOR3 offset;
    VECTOR3 kick;
};

const Chute chutes[] = {
    {"ch1", {{3, 0, 5}}, {{1, 0, 200}}},
    {"ch2", {{-3, 0, 5}}, {{-1, 0, 200}}},
    {"ch3", {{0, 3, 5}}, {{0, 1, 200}}},
    {"ch4", {{0, -3, 5}}, {{0, -1, 200}}},
};
constexpr int chuteCount = sizeof chutes / sizeof chutes[0];
constexpr char chuteClass[] = "kestrin_ch";
constexpr char chuteMesh[] = "kestrin/droguechute_Jet";

constexpr std::size_t nameLength = 64;
constexpr int bodyNameKept = 40;  // characters of the body's name a debris name keeps
constexpr DWORD pieceStatusFlag = 3;

VESSELSTATUS pieceStatus(const VESSEL &body, const VECTOR3 &offset, const VECTOR3 &kick) {
    VESSELSTATUS status = statusBeside(body, offset, kick, NewVesselStart::FromOther);
    status.flag[0] = pieceStatusFlag;
    return status;
}

// A valid free name: the given one, or with a number after it when a vessel has it.
void freeName(char (&name)[nameLength]) {
    blanksToUnderscores(name);
    makeNameUnique(name, sizeof name, "_");
}

}  // namespace

// Every record is taken before the first piece exists, so each starts from the intact body.
void BreakUp(VESSEL &body) {
    VESSELSTATUS status[debrisCount];
    for (int i = 0; i < debrisCount; ++i) status[i] = pieceStatus(body, debris[i].offset, debris[i].kick);
    const char *bodyName = body.GetName() != nullptr ? body.GetName() : "";
    for (int i = 0; i < debrisCount; ++i) {
        char name[nameLength];
        std::snprintf(name, sizeof name, "%.*s_deb%d", bodyNameKept, bodyName, i + 1);
        freeName(name);
        oapiCreateVessel(name, debris[i].className, status[i]);
    }
    oapiDeleteVessel(body.GetHandle(), nullptr);
}

// All four chutes exist before the first is dressed; one the host did not make gets no mesh.
void JettisonDrogues(VESSEL &body) {
    OBJHANDLE made[chuteCount] = {};
    for (int i = 0; i < chuteCount; ++i) {
        char name[nameLength];
        std::snprintf(name, sizeof name, "%s", chutes[i].name);
        freeName(name);
        made[i] = oapiCreateVessel(name, chuteClass, pieceStatus(body, chutes[i].offset, chutes[i].kick));
    }
    for (OBJHANDLE chute : made) {
        VESSEL *vessel = chute != nullptr ? oapiGetVesselInterface(chute) : nullptr;
        if (vessel != nullptr) vessel->AddMesh(chuteMesh);
    }
}

}  // namespace core
