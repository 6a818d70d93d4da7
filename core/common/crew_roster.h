// The default crew of a crewed build: one member per crew place, taken aboard when the build's
// configuration file marks the place as manned (or, in the re-entry vehicle, when its flag is set).
#pragma once

#include "core/common/crew_seat.h"

namespace core {

struct DefaultCrewMember {
    const char *configItem;  // boolean item of the build's configuration file; null: none
    const char *name;
    int age;
    int secondAttribute;
    int weight;  // kg
    const char *miscId;
};

}  // namespace core
