// Definition of the crewed spacecraft's animations from a table, with the ids kept in its devices and gauge
// ids and the records in its store.
#include "core/crewed/crewed_vessel.h"

namespace core {

void CrewedVessel::DefineAnimations(const CrewedAnimationTable &table,
                                    TableView<CrewedComponentDifference> differences) {
    defineAnimations(*this, animationStore, table, differences, devices, gauges);
}

}  // namespace core
