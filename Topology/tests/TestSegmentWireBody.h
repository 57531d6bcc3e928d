// A body of one wire of one straight edge, as the tests of wires and of
// bodies without lumps build their wire bodies.
// Layout: one inline function; the edge runs along its line from a to b,
// its curve parameter the distance from a. Lifetime: the factory owns the
// body and its cells. Failures: none of its own.
#ifndef TestSegmentWireBody_h
#define TestSegmentWireBody_h

#include <cmath>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLMathVector.h"
#include "ZYLPoint.h"

inline ZYLBody* TestSegmentWireBody(ZYLGeoFactory& factory, const ZYLMathPoint& a, const ZYLMathPoint& b) {
  ZYLBody* body = factory.CreateBody();
  auto* start = dynamic_cast<ZYLCXVertex*>(body->CreateVertex()->GetImpl());
  auto* end = dynamic_cast<ZYLCXVertex*>(body->CreateVertex()->GetImpl());
  start->SetPoint(factory.CreateCartesianPoint(a), 1);
  end->SetPoint(factory.CreateCartesianPoint(b), 1);
  ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(a, b));
  auto* edge = dynamic_cast<ZYLCXEdge*>(body->CreateEdge()->GetImpl());
  edge->SetStartVertex(start);
  edge->SetEndVertex(end);
  edge->SetCurve(curve, 1);
  const ZYLMathVector span = b - a;
  edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                     factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(std::sqrt(span * span))));
  ZYLWire* wire = body->CreateWire();
  wire->AddCell(edge->GetCellInterface(), 1);
  body->AddDomain(wire);
  return body;
}

#endif
