// Shared fixture of the fitting tests: a factory, the plane z = 0 with unit
// axes, and the key of a raised error.
#ifndef FittingTestSupport_h
#define FittingTestSupport_h

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpErrors.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"

// Runs f and answers the message key of the ZYLError it raises ("" when
// none), checking the error's class by name.
inline std::string RaisedKey(const std::function<void()>& f, const char* className) {
  try {
    f();
  } catch (ZYLErrorException& x) {
    ZYLError* e = x.Take();
    std::string key = e->IsAKindOf(className) ? e->GetMsgId() : std::string("wrong class ") + e->IsA();
    e->Flush();
    return key;
  }
  return "";
}

struct FittingFixture : ::testing::Test {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* xy = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  double res = factory.GetResolution();
};

#endif
