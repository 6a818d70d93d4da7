// Evaluation of a vessel's animations: the transform they give one mesh group at the states last set.
// It reads the module's transform records and group lists through the pointers the host was given.
#pragma once

#include "world/host_types.h"

namespace hostsim {

GroupTransform evaluateGroup(const Vessel &v, UINT mesh, UINT group);

}  // namespace hostsim
