// Animation components as affine transforms, chained through their parents.
#include "world/animation.h"

#include <algorithm>

namespace hostsim {

namespace {

// Multiplies out then.rot * (first.rot * x + first.shift) + then.shift, so the order of the
// arguments matters.
GroupTransform compose(const GroupTransform &first, const GroupTransform &then) {
    GroupTransform out;
    out.rot = mul(then.rot, first.rot);
    out.shift = mul(then.rot, first.shift) + then.shift;
    return out;
}

// The axis may have any length; a zero axis gives the identity instead of a division by zero.
MATRIX3 rotation(VECTOR3 axis, double angle) {
    double len = length(axis);
    if (len <= 0) return _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
    VECTOR3 k = axis / len;
    double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    return _M(t * k.x * k.x + c, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y, t * k.x * k.y + s * k.z,
              t * k.y * k.y + c, t * k.y * k.z - s * k.x, t * k.x * k.z - s * k.y, t * k.y * k.z + s * k.x,
              t * k.z * k.z + c);
}

// Share of the motion done at this state, held to 0..1: with state0 0.2 and state1 0.7, a state of
// 0.45 gives 0.5. Equal bounds act as a switch, on from that state upward, which also avoids
// dividing by zero.
double fraction(const AnimationComponent &c, double state) {
    if (c.state1 == c.state0) return state >= c.state1 ? 1.0 : 0.0;
    return std::min(1.0, std::max(0.0, (state - c.state0) / (c.state1 - c.state0)));
}

GroupTransform componentTransform(const Vessel &v, const AnimationComponent &c) {
    GroupTransform t;
    double f = fraction(c, v.animations[c.animation].state);
    switch (c.transform->Type()) {
        case MGROUP_TRANSFORM::ROTATE: {
            const auto *r = static_cast<const MGROUP_ROTATE *>(c.transform);
            t.rot = rotation(r->axis, static_cast<double>(r->angle) * f);
            // The matrix turns about the origin; this shift puts ref back where it was, so the
            // turn is about ref.
            t.shift = r->ref - mul(t.rot, r->ref);
            break;
        }
        case MGROUP_TRANSFORM::TRANSLATE:
            t.shift = static_cast<const MGROUP_TRANSLATE *>(c.transform)->shift * f;
            break;
        case MGROUP_TRANSFORM::SCALE: {
            const auto *s = static_cast<const MGROUP_SCALE *>(c.transform);
            // Each factor runs from 1 to its full value: a scale of 3 at half way gives 2.
            t.rot = _M(1 + (s->scale.x - 1) * f, 0, 0, 0, 1 + (s->scale.y - 1) * f, 0, 0, 0, 1 + (s->scale.z - 1) * f);
            t.shift = s->ref - mul(t.rot, s->ref);
            break;
        }
        default:
            break;
    }
    return t;
}

bool holdsGroup(const MGROUP_TRANSFORM &t, UINT mesh, UINT group) {
    if (t.mesh != mesh || t.grp == nullptr) return false;
    return std::find(t.grp, t.grp + t.ngrp, group) != t.grp + t.ngrp;
}

}  // namespace

GroupTransform evaluateGroup(const Vessel &v, UINT mesh, UINT group) {
    GroupTransform total;
    for (const auto &c : v.animComponents) {
        if (!holdsGroup(*c.transform, mesh, group)) continue;
        // A child moves with its parents.
        GroupTransform chain = componentTransform(v, c);
        // The component's own motion comes first and each parent's is applied to the result, until
        // a negative parent index ends the chain.
        for (int p = c.parent; p >= 0; p = v.animComponents[static_cast<size_t>(p)].parent)
            chain = compose(chain, componentTransform(v, v.animComponents[static_cast<size_t>(p)]));
        total = compose(total, chain);
    }
    return total;
}

// Undoes rotation(): the differences across the diagonal give the sine, the trace (1 + 2 cos) the
// cosine. The result lies within -pi to pi, so whole turns are lost, and it is a true angle only
// while rot holds no scaling.
double GroupTransform::angleAbout(const VECTOR3 &axis) const {
    VECTOR3 k = unit(axis);
    double s = ((rot.m32 - rot.m23) * k.x + (rot.m13 - rot.m31) * k.y + (rot.m21 - rot.m12) * k.z) / 2;
    double c = (rot.m11 + rot.m22 + rot.m33 - 1) / 2;
    return std::atan2(s, c);
}

}  // namespace hostsim
