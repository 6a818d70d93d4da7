// The capsules' animations: those of the re-entry body less the four of the devices a capsule lacks (the
// undock button, the docking light, the external oxygen and power switches), in the body's order; the
// components of those four are never added.
#include <array>

#include "core/reentry/reentry_body_animations.h"
#include "tables.h"

namespace capsule {

namespace {

using D = core::ReentryDevices;
using Spec = core::AnimationSpec<D, core::ReentryGauges>;

constexpr core::ReentryAnimationTarget leftOut[] = {
    core::ReentryAnimationTarget::of(&D::undockButton),
    core::ReentryAnimationTarget::of(&D::dockingLightSwitch),
    core::ReentryAnimationTarget::of(&D::extOxygenSwitch),
    core::ReentryAnimationTarget::of(&D::extPowerSwitch),
};

constexpr bool isLeftOut(const Spec &a) {
    for (const core::ReentryAnimationTarget &t : leftOut)
        if (a.target == t) return true;
    return false;
}

constexpr std::size_t bodyCount = std::size(core::reentrybody::animations);
constexpr std::size_t capsuleCount = bodyCount - std::size(leftOut);

constexpr std::array<Spec, capsuleCount> capsuleAnimations() {
    std::array<Spec, capsuleCount> rows{};
    std::size_t n = 0;
    for (const Spec &a : core::reentrybody::animations)
        if (!isLeftOut(a)) rows[n++] = a;
    if (n != capsuleCount) throw "each left-out animation once";
    return rows;
}

constexpr auto animations = capsuleAnimations();

}  // namespace

const core::ReentryAnimationTable animationTable = {animations, core::reentrybody::components};

}  // namespace capsule
