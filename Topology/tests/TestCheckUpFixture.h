// Test support of the check-up: a modeller keeps, in each vertex's macro
// point, the points on edge curve of the edges' ends at it; the box
// builders give a vertex its location only. Needs no test framework: the
// benchmarks use it too.
#ifndef TestCheckUpFixture_h
#define TestCheckUpFixture_h

#include "ZYLCXCell.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"

// Appends each edge's start and end points on edge curve to the macro
// points of its start and end vertices.
template <class Edges>
void KeepEdgeEndsInMacroPoints(const Edges& edges) {
  for (ZYLCXEdge* edge : edges) {
    ZYLCXVertex *start = nullptr, *end = nullptr;
    ZYLPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
    edge->GetVerticesImpl(&start, &end);
    edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    if (auto* macro = dynamic_cast<ZYLMacroPoint*>(start->GetPoint())) macro->Append(startPoint);
    if (auto* macro = dynamic_cast<ZYLMacroPoint*>(end->GetPoint())) macro->Append(endPoint);
  }
}

#endif
