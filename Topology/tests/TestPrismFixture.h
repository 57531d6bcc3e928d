// A right prism over a regular n-gon (radius 1, height 1) as a solid body
// whose faces are planes with p-curves on both faces of every edge and edge
// curves merged from them, so that edge sharpness can be evaluated. Bottom
// vertex i at angle 2 pi i / n on z = 0, top vertex i above it on z = 1.
// Edges: top[i] from top vertex i to i + 1, bottom[i] likewise, side[i]
// from bottom vertex i up to top vertex i. Faces seen from outside have
// their loops anticlockwise; one outer shell in one volume in one lump.
// With n of 720 or more the side faces meet within half a degree, so the
// side edges are smooth; the top and bottom rings are convex and sharp.
#ifndef TestPrismFixture_h
#define TestPrismFixture_h

#include <cmath>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"

struct Prism {
  Prism(ZYLGeoFactory& factory, int n) : count(n) {
    body = factory.CreateBody();
    std::vector<ZYLMathPoint> low(n), high(n);
    for (int i = 0; i < n; ++i) {
      const double angle = 2 * ZYLPI * i / n;
      low[i] = ZYLMathPoint(std::cos(angle), std::sin(angle), 0);
      high[i] = ZYLMathPoint(std::cos(angle), std::sin(angle), 1);
      lowVertices.push_back(NewVertex(factory, low[i]));
      highVertices.push_back(NewVertex(factory, high[i]));
    }
    topFace = NewFace(factory, ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    bottomFace = NewFace(factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0));
    for (int i = 0; i < n; ++i) {
      ZYLMathVector along = low[(i + 1) % n] - low[i];
      along = along / along.Norm();
      sideFaces.push_back(NewFace(factory, low[i], along, ZYLMathVector(0, 0, 1)));
    }
    // Edges with their faces on their left (side 1) and right (side -1).
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      top.push_back(NewEdge(factory, highVertices[i], highVertices[j], high[i], high[j], topFace, sideFaces[i]));
      bottom.push_back(NewEdge(factory, lowVertices[i], lowVertices[j], low[i], low[j], sideFaces[i], bottomFace));
      side.push_back(NewEdge(factory, lowVertices[i], highVertices[i], low[i], high[i], sideFaces[(i + n - 1) % n],
                             sideFaces[i]));
    }
    ZYLLoop* topLoop = body->CreateLoop(1);
    for (int i = 0; i < n; ++i) topFace.face->AddBoundingCell(top[i], 1, topLoop);
    ZYLLoop* bottomLoop = body->CreateLoop(1);
    for (int i = n - 1; i >= 0; --i) bottomFace.face->AddBoundingCell(bottom[i], -1, bottomLoop);
    for (int i = 0; i < n; ++i) {
      ZYLLoop* loop = body->CreateLoop(1);
      ZYLFace* face = sideFaces[i].face;
      face->AddBoundingCell(bottom[i], 1, loop);
      face->AddBoundingCell(side[(i + 1) % n], 1, loop);
      face->AddBoundingCell(top[i], -1, loop);
      face->AddBoundingCell(side[i], -1, loop);
    }
    for (const PCurveUse& use : pending) use.edge->SetGeometryOnFace(use.face, use.side, use.pcurve, use.start, use.end);
    pending.clear();
    volume = body->CreateVolume();
    shell = body->CreateShell(1);
    volume->AddBoundingCell(topFace.face, 1, shell);
    volume->AddBoundingCell(bottomFace.face, 1, shell);
    for (const PlanarFace& face : sideFaces) volume->AddBoundingCell(face.face, 1, shell);
    ZYLLump* lump = body->CreateLump();
    lump->AddCell(volume, 1);
    body->AddDomain(lump);
  }

  struct PlanarFace {
    ZYLFace* face = nullptr;
    ZYLPlane* plane = nullptr;
    ZYLMathPoint origin;
    ZYLMathVector u, v;
    ZYLSurParam At(const ZYLMathPoint& p) const { return ZYLSurParam((p - origin) * u, (p - origin) * v); }
  };

  ZYLVertex* NewVertex(ZYLGeoFactory& factory, const ZYLMathPoint& point) {
    ZYLVertex* vertex = body->CreateVertex();
    vertex->SetPoint(factory.CreateCartesianPoint(point));
    return vertex;
  }
  PlanarFace NewFace(ZYLGeoFactory& factory, const ZYLMathPoint& origin, const ZYLMathVector& u,
                     const ZYLMathVector& v) {
    PlanarFace face;
    face.face = body->CreateFace();
    face.plane = factory.CreatePlane(origin, u, v);
    face.face->SetSurface(face.plane, 1);
    face.origin = origin;
    face.u = u;
    face.v = v;
    return face;
  }
  // Records the p-curves to set once the face loops exist.
  ZYLEdge* NewEdge(ZYLGeoFactory& factory, ZYLVertex* from, ZYLVertex* to, const ZYLMathPoint& a,
                   const ZYLMathPoint& b, const PlanarFace& left, const PlanarFace& right) {
    const double length = (b - a).Norm();
    ZYLPCurve* onLeft = factory.CreatePLine(left.plane, left.At(a), left.At(b));
    ZYLPCurve* onRight = factory.CreatePLine(right.plane, right.At(a), right.At(b));
    ZYLEdgeCurve* curve = factory.CreateMergedCurve(onLeft, ZYLCrvParam(0), ZYLCrvParam(length), onRight,
                                                    ZYLCrvParam(0), ZYLCrvParam(length), factory.GetResolution());
    ZYLEdge* edge = body->CreateEdge();
    auto* concrete = dynamic_cast<ZYLCXEdge*>(edge->GetImpl());
    concrete->SetStartVertex(dynamic_cast<ZYLCXVertex*>(from->GetImpl()));
    concrete->SetEndVertex(dynamic_cast<ZYLCXVertex*>(to->GetImpl()));
    edge->SetCurve(curve, 1);
    ZYLPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
    ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length));
    edge->SetVerticesPointsOnEdgeCurve(start, end);
    pending.push_back({edge, left.face, 1, onLeft, start, end});
    pending.push_back({edge, right.face, -1, onRight, start, end});
    return edge;
  }

  struct PCurveUse {
    ZYLEdge* edge;
    ZYLFace* face;
    short side;
    ZYLPCurve* pcurve;
    ZYLPointOnEdgeCurve* start;
    ZYLPointOnEdgeCurve* end;
  };
  std::vector<PCurveUse> pending;

  int count;
  ZYLBody* body = nullptr;
  std::vector<ZYLVertex*> lowVertices, highVertices;
  PlanarFace topFace, bottomFace;
  std::vector<PlanarFace> sideFaces;
  std::vector<ZYLEdge*> top, bottom, side;
  ZYLCell* volume = nullptr;
  ZYLShell* shell = nullptr;
};

#endif
