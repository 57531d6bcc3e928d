// Edge domains with gaps for the gap tests: uses of a plane (p-lines
// through edge curves of their own) between concrete vertices given by
// index, in a loop or a wire of the fixture's body. Everything lives in
// the fixture's factory and body and goes with them; the subdivision's
// parameters and factory are set for the test's scope.
#ifndef TestGapsFixture_h
#define TestGapsFixture_h

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdParameters.h"

// A side from a to b between vertices start and end (indices).
struct GapsSide {
  ZYLSurParam a, b;
  int start, end;
  ZYLPlane* on = nullptr;  // the fixture's plane when null
};

class GapsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  ZYLCXEdgeDomain* Build(bool loop, int vertexCount, const std::vector<GapsSide>& sides) {
    ZYLCXEdgeDomain* domain = loop ? static_cast<ZYLCXEdgeDomain*>(faces.body->CreateLoopInContainer(1))
                                   : static_cast<ZYLCXEdgeDomain*>(faces.body->CreateWireInContainer());
    std::vector<ZYLCXVertex*> vertices(static_cast<size_t>(vertexCount));
    for (auto*& v : vertices) v = dynamic_cast<ZYLCXVertex*>(faces.bodyItf->CreateVertex()->GetImpl());
    for (const GapsSide& s : sides) {
      const double length = std::hypot(s.b.GetParamU() - s.a.GetParamU(), s.b.GetParamV() - s.a.GetParamV());
      ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(s.on ? s.on : plane, s.a, s.b));
      ZYLCXEdge* edge = faces.body->CreateEdgeInContainer();
      edge->SetStartVertex(vertices[static_cast<size_t>(s.start)]);
      edge->SetEndVertex(vertices[static_cast<size_t>(s.end)]);
      edge->SetCurve(curve, 1);
      edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
      domain->InsertEdgeImpl(edge, 0, 1, 1);
    }
    return domain;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* plane = nullptr;
};

// A square of side 10 whose side from the corner (10, 0) starts `offset`
// higher: the junction there is one concrete vertex, apart in space.
inline std::vector<GapsSide> GapsSquare(double offset) {
  return {{{0, 0}, {10, 0}, 0, 1},
          {{10, offset}, {10, 10}, 1, 2},
          {{10, 10}, {0, 10}, 2, 3},
          {{0, 10}, {0, 0}, 3, 0}};
}

#endif
