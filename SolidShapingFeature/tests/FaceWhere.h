// Picking a face of a body by where its vertices lie, for the tests that
// name faces of their results.
#ifndef FaceWhere_h
#define FaceWhere_h

#include <functional>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLPoint.h"

namespace solid_tests {

// The first face of the body all of whose vertices pass the test (null
// when none, or without body).
inline ZYLCell* FaceWhere(ZYLBody* iBody, const std::function<bool(const ZYLMathPoint&)>& iTest) {
  if (!iBody) return nullptr;
  ZYLListPtrZYLCell faces;
  iBody->GetAllCells(faces, 2);
  for (ZYLCell* face : faces) {
    ZYLListPtrZYLCell edges;
    face->GetBoundingCells(edges, 1);
    bool all = edges.Size() > 0;
    for (int e = 1; all && e <= edges.Size(); ++e) {
      ZYLVertex* start = nullptr;
      ZYLVertex* end = nullptr;
      static_cast<ZYLEdge*>(edges[e])->GetVertices(&start, &end);
      for (ZYLVertex* vertex : {start, end}) all = all && vertex && iTest(vertex->GetPoint()->GetMathPoint());
    }
    if (all) return face;
  }
  return nullptr;
}

}  // namespace solid_tests

#endif
