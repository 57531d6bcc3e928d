// Shared fixture of the operator tests: a factory, the plane z = 0 with
// unit axes, and error helpers.
#ifndef GeoOpTestSupport_h
#define GeoOpTestSupport_h

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpErrors.h"
#include "ZYLIntersectionCrvSur.h"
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

// One crossing of an edge curve with a surface: the point on each, and its
// signature.
struct EdgeCrossing {
  ZYLMathPoint onEdge, onSurface;
  int signature;
};
inline std::vector<EdgeCrossing> EdgeCrossings(ZYLCrossingInterEdgeCrvSur& op, ZYLEdgeCurve* edge, ZYLSurface* surface) {
  std::vector<EdgeCrossing> out;
  op.BeginningPoint();
  while (op.NextPoint()) {
    ZYLCrvParam t;
    ZYLSurParam uv;
    op.GetEdgeParam(t), op.GetSurParam(uv);
    out.push_back({edge->Eval(t), surface->EvalPoint(uv), op.GetSignature()});
  }
  return out;
}

struct GeoOpFixture : ::testing::Test {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* xy = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  double res = factory.GetResolution();
};

#endif
