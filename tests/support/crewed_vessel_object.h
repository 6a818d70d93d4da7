// The crewed spacecraft's object as tests reach it: both builds' vessels are the shared crewed-vessel class.
#pragma once

#include <array>
#include <string_view>

#include "core/crewed/crewed_vessel.h"
#include "host_fixture.h"

namespace kestrin_test {

template <>
struct ModuleVesselClasses<core::CrewedVessel> {
    static constexpr std::array<std::string_view, 2> names{{"kestrinLR", "kestrinSR"}};
};

}  // namespace kestrin_test
