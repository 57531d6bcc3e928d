// A body of one isolated vertex (a vertex-in-volume domain holding it), as
// the tests of bodies without lumps build their point bodies.
// Layout: one inline function. Lifetime: the factory owns the body and
// its cells. Failures: none of its own.
#ifndef TestPointBody_h
#define TestPointBody_h

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathVector.h"
#include "ZYLPoint.h"

inline ZYLBody* TestPointBody(ZYLGeoFactory& factory, const ZYLMathPoint& point) {
  ZYLBody* body = factory.CreateBody();
  ZYLVertex* vertex = body->CreateVertex();
  vertex->SetPoint(factory.CreateCartesianPoint(point));
  ZYLVertexInVolume* domain = body->CreateVertexInVolume();
  domain->AddCell(vertex, 1);
  body->AddDomain(domain);
  return body;
}

#endif
