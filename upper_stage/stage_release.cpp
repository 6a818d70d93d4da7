// The stack's two changes: the fairing halves thrown off as vessels of their own, and the long-range
// spacecraft released with its mission clock, battery and panels through the hand-over file.
#include <cstdio>

#include "core/common/handover_file.h"
#include "core/common/placement.h"
#include "stage.h"

namespace upperstage {

namespace {

const char handoverFile[] = "KestrinLRjett.cfg";
const char spacecraftClass[] = "kestrinLR";

struct Fairing {
    const char *name;  // and class
    VECTOR3 offset;    // stage frame, m
    VECTOR3 push;      // m/s along the stage's axes
    double spin;       // rad/s about the stage's y axis
};
const Fairing fairings[2] = {
    {"ZUK7_f1", {{1.6882, 0, 15.264}}, {{8, 0, 0}}, -0.1 * PI},
    {"ZUK7_f2", {{-1.6882, 0, 15.264}}, {{-8, 0, 0}}, 0.1 * PI},
};
constexpr int fairingStatusFlag = 3;

const VECTOR3 spacecraftOffset{{0, 0, 11}};
const VECTOR3 bareStagePort{{0, 0, 14.75}};

// The visitor's port that holds the stage; -1 when none does.
int portDockedTo(OBJHANDLE visitor, OBJHANDLE stage) {
    const VESSEL *v = oapiGetVesselInterface(visitor);
    if (v == nullptr) return -1;
    for (UINT i = 0; i < v->DockCount(); ++i)
        if (v->GetDockStatus(v->GetDockHandle(i)) == stage) return static_cast<int>(i);
    return -1;
}
const VECTOR3 spacecraftPush{{0, 0, 1}};

}  // namespace

void kestrin::jettisonFairings() {
    if (!mayJettisonFairings(s.configuration)) return;
    for (const Fairing &f : fairings) {
        VESSELSTATUS status = core::statusBeside(*this, f.offset, f.push, core::NewVesselStart::FromOther);
        status.flag[0] = fairingStatusFlag;
        status.vrot.y += f.spin;
        oapiCreateVessel(f.name, f.name, status);
    }
    SetEmptyMass(emptyMassOf(STACK_NO_FAIRINGS));
    DelMesh(fairingMesh1);
    DelMesh(fairingMesh2);
    s.configuration = STACK_NO_FAIRINGS;
}

// The file is whole before the spacecraft is asked for, so its constructor finds it. When the file cannot be
// written or the host makes no spacecraft, the stack stays as it was.
void kestrin::releaseSpacecraft() {
    if (!mayReleaseSpacecraft(s.configuration)) return;
    const VESSELSTATUS status =
        core::statusBeside(*this, spacecraftOffset, spacecraftPush, core::NewVesselStart::FromOther);

    core::StageHandover items;
    items.missionElapsedTime = clock.missionElapsedTime;
    items.batteryCharge = power.batteryCharge;
    items.solarArrayAngle = power.solarArrayAngle;
    items.sunTrackOn = power.sunTrackOn;
    // Moving panels are not out.
    items.panelsDeployed = core::deviceOpen(devices.solarPanelA1);
    // A spacecraft made without its file would lose its clock, battery and panels: it stays aboard.
    if (!core::writeHandoverFile(handoverFile, core::stageHandoverEntries(items))) {
        feedback().error();
        return;
    }

    const OBJHANDLE spacecraft = oapiCreateVessel(spacecraftClass, spacecraftClass, status);
    if (spacecraft == nullptr) return;

    // A visitor at the stage's port (on top of the spacecraft) moves over to the spacecraft by the same port
    // of its own; the stage's port goes to the top of the bare stage.
    const OBJHANDLE visitor = dockedAtPort();
    const int visitorPort = visitor != nullptr ? portDockedTo(visitor, GetHandle()) : -1;
    if (visitor != nullptr) Undock(ALLDOCKS);
    if (stageDock != nullptr) SetDockParams(stageDock, bareStagePort, _V(0, 0, 1), _V(0, 1, 0));
    if (visitor != nullptr) moveVisitorTo(spacecraft, visitor, visitorPort);

    for (UINT mesh = serviceModuleMesh; mesh <= hullMesh; ++mesh) DelMesh(mesh);
    SetEmptyMass(emptyMassOf(STACK_RELEASED));
    oapiSetFocusObject(spacecraft);
    s.configuration = STACK_RELEASED;
}

void kestrin::moveVisitorTo(OBJHANDLE spacecraft, OBJHANDLE visitor, int visitorPort) {
    VESSEL *craft = oapiGetVesselInterface(spacecraft);
    const bool docked = craft != nullptr && craft->DockCount() > 0 && visitorPort >= 0 &&
                        craft->Dock(visitor, 0, static_cast<UINT>(visitorPort), 1) == 0;
    if (docked) return;
    char name[64] = "";
    if (const VESSEL *v = oapiGetVesselInterface(visitor)) std::snprintf(name, sizeof name, "%s", v->GetName());
    message.show("%s NOT DOCKED TO THE SPACECRAFT", name);
}

}  // namespace upperstage
