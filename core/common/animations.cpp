// The per-vessel store of transform records.
#include "core/common/animations.h"

namespace core {

// Copies the group ids to the heap, builds the record of the wanted kind around that copy, then
// stores both and returns a pointer the store still owns.
MGROUP_TRANSFORM *AnimationStore::make(const Transform &c) {
    std::unique_ptr<UINT[]> groups(new UINT[GroupList::capacity]);
    for (UINT i = 0; i < c.groups.count; ++i) groups[i] = c.groups.ids[i];

    std::unique_ptr<MGROUP_TRANSFORM> transform;
    switch (c.kind) {
        case TransformKind::Rotate:
            // The table gives degrees and the record takes radians, so 90 becomes about 1.571.
            transform = std::make_unique<MGROUP_ROTATE>(c.mesh, groups.get(), c.groups.count, c.ref, c.vector,
                                                        static_cast<float>(c.angle * RAD));
            break;
        case TransformKind::Translate:
            transform = std::make_unique<MGROUP_TRANSLATE>(c.mesh, groups.get(), c.groups.count, c.vector);
            break;
        case TransformKind::Scale:
            transform = std::make_unique<MGROUP_SCALE>(c.mesh, groups.get(), c.groups.count, c.ref, c.vector);
            break;
    }
    // Moving the owner leaves the array at its address, so the record's pointer to it holds.
    groupLists.push_back(std::move(groups));
    transforms.push_back(std::move(transform));
    return transforms.back().get();
}

}  // namespace core
