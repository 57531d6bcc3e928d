// Test support of the check-up. A modeller keeps, in each vertex's macro
// point, the points on edge curve of the edges' ends at it (the box
// builders give a vertex its location only). The shell and the loops of a
// body are reached through the subdivision objects' check-ups; to check
// them on their own, CheckUpInsideVolume sets the references a body
// check-up sets meanwhile. Needs no test framework: the benchmarks use it
// too.
#ifndef TestCheckUpFixture_h
#define TestCheckUpFixture_h

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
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

// The references of a check-up of body with volume and shell under way,
// null again at the end of the scope.
class CheckUpInsideVolume {
 public:
  CheckUpInsideVolume(ZYLCXBody* body, ZYLCXVolume* volume, ZYLCXShell* shell) {
    ZYLCXBody::CheckupCurrent = ZYLCXBody::CheckupCurrentActive = body;
    ZYLCXVolume::CheckupCurrent = volume;
    ZYLCXShell::CheckupCurrent = shell;
  }
  ~CheckUpInsideVolume() {
    ZYLCXBody::CheckupCurrent = ZYLCXBody::CheckupCurrentActive = nullptr;
    ZYLCXVolume::CheckupCurrent = nullptr;
    ZYLCXShell::CheckupCurrent = nullptr;
  }
  CheckUpInsideVolume(const CheckUpInsideVolume&) = delete;
  CheckUpInsideVolume& operator=(const CheckUpInsideVolume&) = delete;
};

#endif
