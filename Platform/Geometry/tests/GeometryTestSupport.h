// Helpers of the geometry tests.
#ifndef GeometryTestSupport_h
#define GeometryTestSupport_h

#include <gtest/gtest.h>

#include <functional>

#include "ZYLError.h"
#include "ZYLMathVector.h"

// Returns 0 when nothing is raised and 0xFFFFFFFF when the exception carries no error, so both
// differ from an expected id. Other exception types pass through.
inline uint32_t RaisedId(const std::function<void()>& fn) {
  try {
    fn();
  } catch (ZYLErrorException& e) {
    return e.Peek() ? e.Peek()->GetId() : 0xFFFFFFFFu;
  }
  return 0;
}

// A tolerance of 0 demands equal coordinates.
inline void ExpectNear(const ZYLMathPoint& a, const ZYLMathPoint& b, double tol = 1e-12) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tol);
  EXPECT_NEAR(a.GetY(), b.GetY(), tol);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tol);
}

inline void ExpectNear(const ZYLMathVector& a, const ZYLMathVector& b, double tol = 1e-12) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tol);
  EXPECT_NEAR(a.GetY(), b.GetY(), tol);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tol);
}

#endif
