// Counts the heap allocations the process makes through operator new (host, modules and libraries alike),
// so a test or a benchmark can tell whether a stretch of frames allocated.
#pragma once

#include <cstdint>

namespace kestrin_test {

// Allocations made so far by any thread.
std::uint64_t allocationCount();

}  // namespace kestrin_test
