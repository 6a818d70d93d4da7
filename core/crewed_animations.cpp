// Definition of the crewed spacecraft's animations from a table: each animation created with its initial
// state, its id kept where the table says, its components added in order with the records kept by the
// vessel.
#include "core/crewed_vessel.h"

namespace core {

void CrewedVessel::DefineAnimations(const AnimationTable &table, TableView<ComponentDifference> differences) {
    for (const AnimationSpec &animation : table.animations) {
        const UINT id = CreateAnimation(animation.initialState);
        if (UINT *kept = animationIdOf(animation.target, devices, gauges)) *kept = id;

        ANIMATIONCOMPONENT_HANDLE previous = nullptr;
        std::size_t index = 0;
        for (const ComponentSpec &base : table.components) {
            if (!(base.animation == animation.target)) continue;
            const ComponentSpec &c = componentWithDifferences(base, index++, differences);
            previous =
                AddAnimationComponent(id, c.state0, c.state1, animationStore.make(c), c.child ? previous : nullptr);
        }
    }
}

}  // namespace core
