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

constexpr auto devices = core::reentrybody::deviceRows(advanceOrder);

}  // namespace

const core::ReentryDeviceTable deviceTable = devices;

}  // namespace capsule
