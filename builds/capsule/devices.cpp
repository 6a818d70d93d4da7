// The capsules' device table: the re-entry body's devices less the undock button, the external power and
// oxygen switches and the docking light switch, in the order the capsule moves them.
#include "core/reentry/reentry_body_devices.h"
#include "tables.h"

namespace capsule {

namespace {

using D = core::ReentryDevices;

constexpr core::DeviceMember<D> advanceOrder[] = {
    &D::positionLightSwitch, &D::corridorSwitch3, &D::corridorSwitch2, &D::corridorSwitch1, &D::gallSwitch,
    &D::undockArm,           &D::masterAlarm,     &D::masterAlarm2,    &D::cabinHatch,      &D::dockingHatch,
    &D::drogueChutes,        &D::chuteDeflation,  &D::flotationBags,   &D::mainChute,       &D::retroArm,
    &D::parachuteCover,      &D::rcsModeKnob,     &D::killrotButton,   &D::hlevelButton,    &D::progradeButton,
    &D::retrogradeButton,    &D::normalButton,    &D::antinormalButton, &D::leg1,           &D::leg2,
    &D::leg3,                &D::leg4,
};

constexpr auto capsuleDevices() {
    auto rows = core::reentrybody::deviceRows(advanceOrder);
    // The second alarm lamp's status moves, but the advance leaves its animation where it stands.
    for (core::ReentryDeviceSpec &row : rows)
        if (row.device == &D::masterAlarm2) row.animatedByAdvance = false;
    return rows;
}

constexpr auto devices = capsuleDevices();

}  // namespace

const core::ReentryDeviceTable deviceTable = devices;

}  // namespace capsule
