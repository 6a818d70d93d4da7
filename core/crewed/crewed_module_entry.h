// What each crewed spacecraft build defines besides the shared entry points
// (core/common/vessel_module_entry.h): its module-wide state, which also keeps what the entry points set.
#pragma once

#include "core/common/vessel_module_entry.h"
#include "core/crewed/crewed_module_state.h"

namespace core::crewedbuild {

CrewedModuleState &moduleWideState();

}  // namespace core::crewedbuild
