// The report of a confused edge lying on a twin onto this edge: the
// intersection vertices standing for its two limits on this edge (found by
// class, else reported here), then a new confused edge between them in the
// same class.
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// One end of the report: the limit it stands for, the point the new edge's
// end takes, the end of this edge it lies at when the limit lies on a
// vertex, and the vertex found or made for it.
struct ZYLSubdEdgeIsoDimReportSide {
  ZYLSubdIntersectionVertex* limit = nullptr;
  ZYLPoint* point = nullptr;
  ZYLSubdBoundingVertex* extremity = nullptr;
  ZYLSubdBoolean onVertex = ZYLSubdFalse;
  ZYLSubdIntersectionVertex* found = nullptr;
};

// The candidate among contents whose class is cell (two: 0x2000d).
ZYLSubdIntersectionVertex* ZYLSubdEdgeIsoDimReportCandidate(ZYLSubdArrayOccurenceP* contents, ZYLCXCell* cell) {
  ZYLSubdIntersectionVertex* found = nullptr;
  for (int32_t i = 0; contents && i < contents->GetCount(); ++i) {
    auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>((*contents)[i]);
    if (!vertex || vertex->GetClass() != cell) continue;
    if (found) ZYLSubdInternalRaise(ZYLSubdErrAbort, "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge", 1757);
    found = vertex;
  }
  return found;
}

}  // namespace

ZYLSubdOccurence* ZYLSubdEdge::ReportIsoDim(ZYLSubdEdge* confused, ZYLSubdBoolean orientation, int reported,
                                            ZYLSubdBoolean check) {
  auto* edge = dynamic_cast<ZYLSubdConfusedEdge*>(confused);
  if (!edge) Raise(ZYLSubdErrAbort, 1740);
  ZYLCXCell* const cell = edge->GetClass();
  if (check == ZYLSubdTrue) {
    if ((reported != 0 || !cell) && edge->GetReport()) return nullptr;
    if (!cell) Raise(ZYLSubdErrAbort, 1743);
    for (int32_t i = 0; i < GetIsoDimContentsCount(); ++i)
      if (ZYLSubdOccurence* content = (*GetIsoDimContents())[i]; content && content->RetrieveClass() == cell)
        return content;
  } else if (check != ZYLSubdFalse) {
    Raise(ZYLSubdErrInvalidBoolean, 1746);
  }
  if (!cell) Raise(ZYLSubdErrAbort, 1748);
  auto* first = dynamic_cast<ZYLSubdConfusionLimitVertex*>(edge->GetStart());
  auto* last = dynamic_cast<ZYLSubdConfusionLimitVertex*>(edge->GetEnd());
  if (!first || !last) Raise(ZYLSubdErrAbort, 1749);
  if (!edge->GetContainer()) Raise(ZYLSubdErrAbort, 1751);
  const ZYLSubdBoolean newOrientation = ZYLSubdOrientationProduct(orientation, edge->GetOriVsClass());
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 1754);
  const bool forward = orientation == ZYLSubdTrue;
  ZYLSubdEdgeIsoDimReportSide sides[2];  // the new edge's start, then end
  sides[0].limit = (forward ? first : last)->GetLimit();
  sides[0].point = (forward ? first : last)->GetSupportPoint();
  sides[0].extremity = Body().start;
  sides[1].limit = (forward ? last : first)->GetLimit();
  sides[1].point = (forward ? last : first)->GetSupportPoint();
  sides[1].extremity = Body().end;
  for (ZYLSubdEdgeIsoDimReportSide& side : sides) {
    if (!side.limit) continue;
    if (!side.limit->GetContainer() || !side.limit->GetClass()) Raise(ZYLSubdErrAbort, 1752);
    side.onVertex = side.limit->GetIsoDimContainer();
    if (side.onVertex != ZYLSubdTrue && side.onVertex != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 1756);
    if (side.onVertex == ZYLSubdTrue && !side.extremity) Raise(ZYLSubdErrAbort, 1757);
    side.found = ZYLSubdEdgeIsoDimReportCandidate(
        side.onVertex == ZYLSubdTrue ? side.extremity->GetIsoDimContents() : GetLowerDimContents(),
        side.limit->GetClass());
  }
  // The limits found or reported are redressed by this edge's orientation
  // against the material, which must then be 1 or -1.
  const ZYLSubdBoolean material = RetrieveOriVsMaterial();
  if ((sides[0].limit || sides[1].limit) && material != ZYLSubdTrue && material != ZYLSubdFalse)
    Raise(ZYLSubdErrInvalidBoolean, 1760);
  ZYLPCurve* const support = RetrievePCurve();
  if (!support) Raise(ZYLSubdErrAbort, 1761);
  // Every check made: the missing limits are reported here.
  for (ZYLSubdEdgeIsoDimReportSide& side : sides) {
    if (!side.limit || side.found) continue;
    if (side.onVertex == ZYLSubdTrue) {
      side.found = side.limit->IsReportedOn(side.extremity);
    } else {
      side.found = dynamic_cast<ZYLSubdIntersectionVertex*>(Report(side.limit, ZYLSubdFalse, nullptr));
      if (!side.found) Raise(ZYLSubdErrAbort, 1766);
    }
  }
  auto made = std::make_unique<ZYLSubdConfusedEdge>();
  made->SetOriVsClass(newOrientation);
  for (ZYLSubdEdgeIsoDimReportSide& side : sides)
    if (side.found) side.found->RedressConfusionLimitsVsTopo(material, ZYLSubdTrue);
  made->SetFeatures(support, sides[0].found, sides[1].found, ZYLSubdTrue);
  LinkIsoDimContent(made.get());
  for (ZYLSubdEdgeIsoDimReportSide& side : sides)
    if (side.found) side.found->RedressConfusionLimitsVsTopo(material, ZYLSubdTrue);
  made->GetStart()->SetSupportPoint(sides[0].point);
  made->GetEnd()->SetSupportPoint(sides[1].point);
  cell->LinkOccurence(made.get());
  return made.release();
}
