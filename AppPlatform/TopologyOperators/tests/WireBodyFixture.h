// Wire bodies drawn in the plane z = 0 of a fresh factory: vertices at
// (x, y), edges on lines or circles, closed or open wires of them, and the
// count of the factory's objects to compare before and after an operation;
// the error a call raises.
#ifndef WireBodyFixture_h
#define WireBodyFixture_h

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "BoxFixture.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLDomain.h"
#include "ZYLCell.h"
#include "ZYLSubdEdge.h"
#include "ZYLCircle.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"

// The identifier of the error of class E that action raises, 0 when it
// raises none.
template <class E>
uint32_t RaisedId(const std::function<void()>& action) {
  try {
    action();
  } catch (ZYLErrorException& e) {
    EXPECT_TRUE(e.Peek()->IsAKindOf(E::ClassName())) << e.Peek()->IsA();
    return e.Peek()->GetId();
  }
  return 0;
}

class WireBodyTest : public ::testing::Test {
 public:
  WireBodyTest() : factory(_ownFactory) {}
  // Drawn in a factory of the caller's (a part's), which outlives the test.
  explicit WireBodyTest(ZYLGeoFactoryKRN& iFactory) : factory(iFactory) {}

  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    NewBody();
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  void NewBody() {
    bodyItf = factory.CreateBody();
    body = dynamic_cast<ZYLCXBody*>(bodyItf->GetImpl());
  }
  size_t Objects() const { return factory.GetContainer()->GetObjectCount(); }

  ZYLCXVertex* Vertex(double x, double y, double z = 0) {
    ZYLCXVertex* v = body->CreateVertexInContainer();
    v->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(x, y, z)), 1);
    return v;
  }
  static ZYLMathPoint At(ZYLCXVertex* v) {
    return v->GetPoint()->GetMathPoint();
  }
  ZYLCXEdge* Line(ZYLCXVertex* a, ZYLCXVertex* b) {
    const ZYLMathPoint pa = At(a), pb = At(b);
    return Edge(factory.CreateLine(pa, pb), a, b, 0, (pb - pa).Norm());
  }
  // An arc of the circle (cx, cy, r) from angle a0 to a1 (a1 > a0,
  // anticlockwise about +z) between vertices a and b.
  ZYLCXEdge* Arc(double cx, double cy, double r, double a0, double a1, ZYLCXVertex* a, ZYLCXVertex* b) {
    ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(cx, cy, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                             r, ZYLCrvLimits(a0, a1));
    return Edge(circle, a, b, a0, a1);
  }
  ZYLCXEdge* Edge(ZYLCurve* curve, ZYLCXVertex* a, ZYLCXVertex* b, double t0, double t1) {
    ZYLSimCurve* edgeCurve = factory.CreateSimCurve(curve);
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetStartVertex(a);
    edge->SetEndVertex(b);
    edge->SetCurve(edgeCurve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(t0)),
                                       factory.CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(t1)));
    return edge;
  }
  // A wire of the edges in order; sides 1 along the edge, -1 against.
  ZYLCXWire* Wire(const std::vector<ZYLCXEdge*>& edges, const std::vector<short>& sides = {}) {
    ZYLCXWire* wire = body->CreateWireInContainer();
    for (size_t i = 0; i < edges.size(); ++i) wire->InsertEdgeImpl(edges[i], 0, sides.empty() ? 1 : sides[i], 1);
    body->AddDomainImpl(wire);
    return wire;
  }
  // A closed polygon through the points.
  ZYLCXWire* Polygon(const std::vector<std::pair<double, double>>& points) {
    std::vector<ZYLCXVertex*> vs;
    for (const auto& [x, y] : points) vs.push_back(Vertex(x, y));
    std::vector<ZYLCXEdge*> edges;
    for (size_t i = 0; i < vs.size(); ++i) edges.push_back(Line(vs[i], vs[(i + 1) % vs.size()]));
    return Wire(edges);
  }
  // A full circle as one closed edge on one vertex.
  ZYLCXWire* Circle(double cx, double cy, double r) {
    ZYLCXVertex* v = Vertex(cx + r, cy);
    return Wire({Arc(cx, cy, r, 0, 2 * M_PI, v, v)});
  }

  // The box [0, size]^3 as a solid body (see BoxFixture).
  ZYLBody* Box(double size) { return BoxFixture(factory).Box(size); }

  ZYLGeoFactoryKRN _ownFactory;
  ZYLGeoFactoryKRN& factory;
  ZYLPlane* plane = nullptr;
  ZYLBody* bodyItf = nullptr;
  ZYLCXBody* body = nullptr;

 private:
  int _previousCheck = 0;
};

#endif
