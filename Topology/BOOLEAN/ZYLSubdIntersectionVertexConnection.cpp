// The connection of wires seen from an intersection vertex: whether the
// vertex, through the confusion limits it holds, is tied to another
// concrete edge than the one being removed.
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexConnectionSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\IntersectionVertex";

[[noreturn]] void ZYLSubdIntersectionVertexConnectionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexConnectionSource, line);
}

}  // namespace

ZYLSubdBoolean ZYLSubdIntersectionVertex::ConnectedToOtherEdge(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP* vertices,
                                                               ZYLSubdArrayIntersectionVertexP* intersections) {
  if (IsPointSolution() == ZYLSubdTrue) {
    // One of a pair of point solutions stands for both.
    if (intersections && (!_inter || intersections->Find(_inter) < 0)) intersections->Add(this);
    return ZYLSubdUndetermined;
  }
  ZYLSubdConfusionLimitVertex* const limits[4] = {RetrieveLeftLeftConfusionLimit(), RetrieveLeftRightConfusionLimit(),
                                                  RetrieveRightLeftConfusionLimit(),
                                                  RetrieveRightRightConfusionLimit()};
  // Every answer is read before anything is appended.
  ZYLSubdBoolean answers[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (!limits[i]) continue;
    answers[i] = limits[i]->IsEdgeClassReference(edge);
    if (answers[i] != ZYLSubdTrue && answers[i] != ZYLSubdFalse)
      ZYLSubdIntersectionVertexConnectionRaise(ZYLSubdErrAbort, 1420);
  }
  ZYLSubdBoolean connected = ZYLSubdFalse;
  for (int i = 0; i < 4; ++i) {
    if (!limits[i]) continue;
    if (answers[i] == ZYLSubdTrue) {
      if (vertices) vertices->Add(limits[i]);
    } else {
      connected = ZYLSubdTrue;
    }
  }
  return connected;
}

void ZYLSubdIntersectionVertex::AddConnectorsAndBars(ZYLSubdArrayConnectorP*, ZYLSubdArrayBarP*,
                                                     ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) ZYLSubdIntersectionVertexConnectionRaise(ZYLSubdErrAbort, __LINE__);
  vertices->Add(this);
}
