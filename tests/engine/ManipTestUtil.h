/*
 * Tolerance-based checks for the manipulator tests: rectangles and points are compared one
 * coordinate at a time within a small margin, and each failure message names the value and the
 * coordinate that differed.
 */
#pragma once
// Comparisons shared by the manipulator tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"

namespace larime::test {

// Each side is checked on its own, so a failure shows exactly which of the four coordinates is
// off; the default tolerance of 0.001 suits unit-scale geometry.
inline void expectRectNear(const TFloatRect& actual, const TFloatRect& expected, const std::string& what,
                           float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.Left, expected.Left, tolerance) << what << " left";
  EXPECT_NEAR(actual.Top, expected.Top, tolerance) << what << " top";
  EXPECT_NEAR(actual.Right, expected.Right, tolerance) << what << " right";
  EXPECT_NEAR(actual.Bottom, expected.Bottom, tolerance) << what << " bottom";
}

inline void expectPointNear(TFloatPoint actual, TFloatPoint expected, const std::string& what,
                            float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.X, expected.X, tolerance) << what << " x";
  EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what << " y";
}

}  // namespace larime::test
