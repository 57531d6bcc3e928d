// The flattening of a redundant edge onto this one: two whole edges that
// coincide get one merged edge curve carrying both their curves, at the
// tolerance of the larger gap between matching ends (never below twice
// the resolution). This edge's class takes the merged curve and the
// redundant edge's twins join that class.
//
// Every check that can refuse comes before the first change: the two
// classes, the frozen state, the orientations of both edges and, once the
// merged curve is made, its orientations of the two curves. A merged
// curve that cannot be made leaves everything as it was.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdCurveExtremity.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeMergedCurveSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

[[noreturn]] void ZYLSubdEdgeMergedCurveRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeMergedCurveSource, line);
}

bool ZYLSubdEdgeMergedCurveUnit(int o) { return o == 1 || o == -1; }

unsigned int ZYLSubdEdgeMergedCurveTag(ZYLSubdEdge* edge) {
  ZYLCXCell* cls = edge->GetClass();
  return cls ? cls->GetPersistentTag() : 0u;
}

}  // namespace

ZYLEdgeCurve* ZYLSubdEdge::CreateFlattenedMergedCurve(ZYLSubdEdge* redundant, ZYLSubdBoolean relative) {
  auto* cls = dynamic_cast<ZYLCXEdge*>(_class);
  auto* its = redundant ? dynamic_cast<ZYLCXEdge*>(redundant->GetClass()) : nullptr;
  // Both classes first: the redundant one is read only after this class
  // has changed.
  if (!cls || !its || redundant == this) ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrAbort, 50);
  if (cls->IsFrozen()) ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrInvalidBoolean, 51);
  ZYLGeoFactory* factory = GetFactory();
  const double tolerance = factory->GetResolution();
  short o1 = 2, o2 = 2;
  ZYLEdgeCurve* e1 = RetrieveEdgeCurve(&o1);
  ZYLEdgeCurve* e2 = redundant->RetrieveEdgeCurve(&o2);
  if (!ZYLSubdEdgeMergedCurveUnit(o1)) ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrInvalidBoolean, 57);
  ZYLSubdBoundingVertex* ends[4] = {Body().start, Body().end, redundant->GetStartVertex(), redundant->GetEndVertex()};
  ZYLPointOnEdgeCurve* points[4] = {};
  for (int i = 0; i < 4; ++i) {
    points[i] = ends[i] ? ends[i]->ReturnPOEC() : nullptr;
    if (!points[i]) ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrAbort, 62);
  }
  ZYLPointOnEdgeCurve *a1 = points[0], *b1 = points[1], *a2 = points[2], *b2 = points[3];
  const ZYLMathPoint pa1 = a1->GetMathPoint(), pb1 = b1->GetMathPoint();
  const ZYLMathPoint pa2 = a2->GetMathPoint(), pb2 = b2->GetMathPoint();
  const bool check = GetSubdDebug()->GetCheck() != 0;
  const double maxMerge = GetSubdDebug()->GetMaxMergeTol();
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();

  if (check) {
    ZYLSubdCheckOccurenceEdge("ZYLSubdEdge::CreateFlattenedMergedCurve ENTREE", this, 0);
    ZYLSubdCheckOccurenceEdge("ZYLSubdEdge::CreateFlattenedMergedCurve ENTREE", redundant, 0);
    const double d1 = pa1.DistanceTo(pb1), d2 = pa2.DistanceTo(pb2);
    if (std::fabs(d1 - d2) > tolerance) {
      out << "==== ZYLSubdEdge::CreateFlattenedMergedCurve [" << ZYLSubdEdgeMergedCurveTag(this) << "] / ["
          << ZYLSubdEdgeMergedCurveTag(redundant) << "] GLISSEMENT ====\n"
          << " - Dump des EdgeCurve a merger \n"
          << "     ThisStartPt         = " << pa1 << "\n"
          << "     ThisEndPt           = " << pb1 << "\n"
          << "     RedondantStartPt    = " << pa2 << "\n"
          << "     RedondantEndPt      = " << pb2 << "\n"
          << "     DistanceOnThis      = " << d1 << "\n"
          << "     DistanceOnRedondant = " << d2 << "\n"
          << " - Dump des PCurves redondantes \n";
      SubdDumpEdge("    this ");
      redundant->SubdDumpEdge("    iRedondant ");
      if (std::fabs(d1 - d2) > maxMerge) ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrAbort, 91);
    }
  }

  const ZYLSubdBoolean r = static_cast<ZYLSubdBoolean>(GetOriVsClass() * redundant->GetOriVsClass() * relative);
  double gap1 = 0, gap2 = 0;
  if (r == ZYLSubdTrue) gap1 = pa1.DistanceTo(pa2), gap2 = pb1.DistanceTo(pb2);
  else if (r == ZYLSubdFalse) gap1 = pa1.DistanceTo(pb2), gap2 = pb1.DistanceTo(pa2);
  else ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrAbort, 99);
  const double gap = std::sqrt(std::max({gap1 * gap1, gap2 * gap2, 4 * tolerance * tolerance}));
  if (check) {
    if (gap > 2 * tolerance) {
      out << "==== ZYLSubdEdge::CreateFlattenedMergedCurve [" << ZYLSubdEdgeMergedCurveTag(this) << "] / ["
          << ZYLSubdEdgeMergedCurveTag(redundant) << "] DECALAGE des EXTREMITES ====\n"
          << "RelativeOri = " << static_cast<int>(r) << ", D1 = " << gap1 << ", D2 = " << gap2 << "\n";
      if (gap > maxMerge) ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrAbort, 107);
    }
    out << "==== ZYLSubdEdge::CreateFlattenedMergedCurve GAP = " << gap << "====\n";
  }

  auto* merged = dynamic_cast<ZYLEdgeCurve*>(ZYLSubdEdgeCurveComputation(
      e1, e2, a1, b1, a2, b2, gap, relative, GetOriVsClass(), redundant->GetOriVsClass()));
  if (!merged) return nullptr;

  // The merged curve's orientations, checked before anything changes.
  const short alongThis = merged->GetOrientation(GetSupportCurve());
  const short c = static_cast<short>(alongThis * merged->GetOrientation(redundant->GetSupportCurve()));
  const short s = merged->GetOrientation(e1);
  const short t = merged->GetOrientation(e2);
  if (!ZYLSubdEdgeMergedCurveUnit(alongThis) || !ZYLSubdEdgeMergedCurveUnit(c)) ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrAbort, 121);
  if (!ZYLSubdEdgeMergedCurveUnit(s) || !ZYLSubdEdgeMergedCurveUnit(t))
    ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrInvalidBoolean, 123);
  // The class's extremities, each a pair of matching ends.
  ZYLPointOnEdgeCurve *first = nullptr, *last = nullptr;
  if (alongThis == 1 && c == 1) first = ZYLSubdConfusedEdge::BuildPOEC(merged, a1, a2), last = ZYLSubdConfusedEdge::BuildPOEC(merged, b1, b2);
  else if (alongThis == 1) first = ZYLSubdConfusedEdge::BuildPOEC(merged, a1, b2), last = ZYLSubdConfusedEdge::BuildPOEC(merged, b1, a2);
  else if (c == 1) first = ZYLSubdConfusedEdge::BuildPOEC(merged, b1, b2), last = ZYLSubdConfusedEdge::BuildPOEC(merged, a1, a2);
  else first = ZYLSubdConfusedEdge::BuildPOEC(merged, b1, a2), last = ZYLSubdConfusedEdge::BuildPOEC(merged, a1, b2);

  // The redundant class's twins (a copy of the list): each must be able to
  // move to this class.
  std::vector<ZYLSubdEdge*> twins;
  if (const ZYLSubdArrayMemOccurenceP* occurrences = its->GetOccurences())
    for (int32_t i = 0; i < occurrences->GetCount(); ++i)
      if (auto* twin = dynamic_cast<ZYLSubdEdge*>((*occurrences)[i])) twins.push_back(twin);
  for (ZYLSubdEdge* twin : twins) {
    if (!ZYLSubdEdgeMergedCurveUnit(twin->GetOriVsClass())) ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrAbort, 135);
    if (twin->IsEdgeCurve() == ZYLSubdTrue && twin->IsBoundingOccurence() &&
        static_cast<ZYLSubdBoundingEdge*>(twin)->RetrieveEdgeDomain() && twin->IsModifiable() != ZYLSubdTrue)
      ZYLSubdEdgeMergedCurveRaise(ZYLSubdErrAbort, 138);
  }

  // This class takes the merged curve; its modifiable twins the ends.
  cls->SetCurve(merged, static_cast<short>(o1 == 1 ? s : -s));
  NewChangePOECS(first, last);
  // The redundant class's twins join it.
  for (ZYLSubdEdge* twin : twins) {
    twin->UpdateOriVsClass(static_cast<ZYLSubdBoolean>(twin->GetOriVsClass() * t));
    twin->NewUpdatePOECS(first, last);
    cls->TakeOccurence(twin);
  }
  cls->UpdateRefToVertices(this);
  if (check) ZYLSubdCheckOccurenceEdge("ZYLSubdEdge::CreateFlattenedMergedCurve SORTIE", this, 0);
  return merged;
}
