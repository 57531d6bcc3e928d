// A wire lying on a plane and a face of that plane across it, for the
// splits of edges and wires by a face (tests and benchmark): the plane
// z = 0 with parameters x and y; an open wire of n unit edges from (0, 0)
// to (n, 0), each edge on a p-line of the plane (its edge curve's only
// component) that its use in the wire takes as support; the square face
// [low, high] x [-1, 1] of the plane, its sides edges of their own. The
// vertices stand on macro points. Everything lives in one body of the
// factory given.
#ifndef TestSplitWireScene_h
#define TestSplitWireScene_h

#include <vector>

#include "TestPlanarFaceFixture.h"
#include "ZYLCXDomain.h"
#include "ZYLPCurve.h"

struct SplitWireScene {
  SplitWireScene(ZYLGeoFactoryKRN& factory, int32_t n, double low, double high) : faces(factory) {
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    face = faces.Face(plane, {{1, {{low, -1}, {high, -1}, {high, 1}, {low, 1}}}});
    ZYLCXBody* body = faces.body;
    wire = body->CreateWireInContainer();
    vertices.resize(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
      ZYLMacroPoint* macro = factory.CreateMacroPoint();
      macro->Append(factory.CreateCartesianPoint(ZYLMathPoint(i, 0, 0)));
      vertices[static_cast<size_t>(i)] = body->CreateVertexInContainer();
      vertices[static_cast<size_t>(i)]->SetPoint(macro);
    }
    for (int32_t i = 0; i < n; ++i) {
      ZYLPLine* line = factory.CreatePLine(plane, ZYLSurParam(i, 0), ZYLSurParam(i + 1, 0));
      ZYLSimCurve* curve = factory.CreateSimCurve(line);
      ZYLCXEdge* edge = body->CreateEdgeInContainer();
      edge->SetStartVertex(vertices[static_cast<size_t>(i)]);
      edge->SetEndVertex(vertices[static_cast<size_t>(i) + 1]);
      edge->SetCurve(curve, 1);
      ZYLPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
      ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
      edge->SetVerticesPointsOnEdgeCurve(start, end);
      wire->InsertEdgeImpl(edge, 0, 1, 1);
      edge->SetGeometryOnSupport(line, 1, start, end);
      edges.push_back(edge);
    }
    faces.bodyItf->AddDomain(wire->GetDomainInterface());
  }

  PlanarFaces faces;
  ZYLPlane* plane = nullptr;
  ZYLFace* face = nullptr;
  ZYLCXWire* wire = nullptr;
  std::vector<ZYLCXVertex*> vertices;
  std::vector<ZYLCXEdge*> edges;
};

#endif
