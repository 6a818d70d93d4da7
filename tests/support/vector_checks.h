// A vector compared to another within a bound, each component on its own, for the tests of every module.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Orbitersdk.h"

namespace kestrin_test {

inline void expectVector(const VECTOR3 &got, const VECTOR3 &want, const std::string &what, double bound = 1e-9) {
    EXPECT_NEAR(got.x, want.x, bound) << what;
    EXPECT_NEAR(got.y, want.y, bound) << what;
    EXPECT_NEAR(got.z, want.z, bound) << what;
}

}  // namespace kestrin_test
