// Test support of the check-up: a square loop added to a face of a body
// (a hole, or with one edge's p-curve on another surface), its vertices'
// macro points holding the edges' ends as a modeller's do. Needs no test
// framework.
#ifndef TestCheckUpHoles_h
#define TestCheckUpHoles_h

#include <vector>

#include "TestCheckUpFixture.h"
#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSurface.h"

// A square loop of side size at (u, v) in face's surface, clockwise in its
// parameters as a hole runs; edge k lies on a p-line of other when given.
inline ZYLCXLoop* AddSquareLoop(ZYLGeoFactory& factory, ZYLBody* body, ZYLCXFace* face, double u, double v,
                                double size, ZYLSurface* other = nullptr, int k = 0) {
  ZYLSurface* surface = face->GetSubdFace()->GetSurface();
  const ZYLSurParam corners[4] = {ZYLSurParam(u, v), ZYLSurParam(u, v + size), ZYLSurParam(u + size, v + size),
                                  ZYLSurParam(u + size, v)};
  ZYLCXVertex* vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = dynamic_cast<ZYLCXVertex*>(body->CreateVertex()->GetImpl());
    ZYLMacroPoint* macro = factory.CreateMacroPoint();
    macro->Append(factory.CreateCartesianPoint(surface->EvalPoint(corners[i])));
    vertices[i]->SetPoint(macro, 1);
  }
  auto* faceItf = static_cast<ZYLFace*>(face->GetCellInterface());
  ZYLLoop* loopItf = body->CreateLoop(-1);
  std::vector<ZYLCXEdge*> edges;
  for (int i = 0; i < 4; ++i) {
    ZYLPLine* line = factory.CreatePLine(i == k && other ? other : surface, corners[i], corners[(i + 1) % 4]);
    ZYLEdgeCurve* curve = factory.CreateSimCurve(line);
    auto* edge = dynamic_cast<ZYLCXEdge*>(body->CreateEdge()->GetImpl());
    edge->SetStartVertex(vertices[i]);
    edge->SetEndVertex(vertices[(i + 1) % 4]);
    edge->SetCurve(curve, 1);
    ZYLPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
    ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(size));
    edge->SetVerticesPointsOnEdgeCurve(start, end);
    faceItf->AddBoundingCell(edge->GetCellInterface(), 1, loopItf);
    edge->SetGeometryOnFace(face, 1, line, start, end);
    edges.push_back(edge);
  }
  KeepEdgeEndsInMacroPoints(edges);
  auto* loop = dynamic_cast<ZYLCXLoop*>(loopItf->GetImpl());
  loop->Done();
  return loop;
}

#endif
