// The stack's two changes: the fairing halves thrown off as vessels of their own, and the long-range
// spacecraft released with its mission clock, battery and panels through the hand-over file.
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

// The file is whole before the spacecraft is asked for, so its constructor finds it. When the host makes no
// spacecraft the stack stays as it was.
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
    core::writeHandoverFile(handoverFile, core::stageHandoverEntries(items));

    const OBJHANDLE spacecraft = oapiCreateVessel(spacecraftClass, spacecraftClass, status);
    if (spacecraft == nullptr) return;

    const OBJHANDLE visitor = dockedAtPort();
    if (visitor != nullptr) Undock(ALLDOCKS);

    for (UINT mesh = serviceModuleMesh; mesh <= hullMesh; ++mesh) DelMesh(mesh);
    SetEmptyMass(emptyMassOf(STACK_RELEASED));
    oapiSetFocusObject(spacecraft);
    s.configuration = STACK_RELEASED;
}

}  // namespace upperstage
