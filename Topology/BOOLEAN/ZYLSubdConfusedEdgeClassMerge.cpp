// The confused edge's classes merged lightly and its report ring joined.
//
// A light merge moves the members of another class's report ring into this
// edge's class, turning each member's orientation and giving it this
// edge's end points; when either edge is multi-confused the two classes
// are merged through a flattened merged curve instead. Every check comes
// before the first member moves.
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedEdgeClassMergeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedEdge";

[[noreturn]] void ZYLSubdConfusedEdgeClassMergeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedEdgeClassMergeSource, line);
}

bool ZYLSubdConfusedEdgeClassMergeUnit(int o) { return o == ZYLSubdTrue || o == ZYLSubdFalse; }

}  // namespace

ZYLCurve* ZYLSubdConfusedEdge::RetrieveMinDistPtCurve() {
  ZYLSubdEdge* partner = GetConfusedEdge();
  if (!partner) ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdOccurence* container = partner->GetContainer();
  if (!container) return nullptr;
  if (partner->GetIsoDimContainer() != ZYLSubdTrue) ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrAbort, __LINE__);
  auto* edge = dynamic_cast<ZYLSubdEdge*>(container);
  if (!edge) ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrAbort, __LINE__);
  return edge->RetrieveCurve();
}

ZYLSubdBoolean ZYLSubdConfusedEdge::LightMergeClasses(ZYLSubdConfusedEdge* e, ZYLSubdBoolean orientation) {
  auto* mine = dynamic_cast<ZYLCXEdge*>(GetClass());
  auto* its = e ? dynamic_cast<ZYLCXEdge*>(e->GetClass()) : nullptr;
  if (!its || !mine) ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrAbort, __LINE__);
  if (its == mine) return ZYLSubdFalse;

  if (GetMultiConfused() == ZYLSubdTrue || e->GetMultiConfused() == ZYLSubdTrue) {
    ZYLEdgeCurve* former = RetrieveEdgeCurve(nullptr);
    // A merge answered as made must have made its curve.
    if (!former || !CreateFlattenedMergedCurve(e, orientation)) ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrAbort, __LINE__);
    mine->AddInEcList(former);
    mine->UpdateReportCycle();
    e->MergeReportCycle();
    return ZYLSubdTrue;
  }

  // Every member's orientations and ends are checked before the first
  // one moves.
  const int mineOri = GetOriVsClass();
  ZYLSubdConfusedEdge* member = e;
  do {
    const int turned = member->GetOriVsClass() * orientation;
    if (!ZYLSubdConfusedEdgeClassMergeUnit(mineOri) || !ZYLSubdConfusedEdgeClassMergeUnit(turned))
      ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    if (!member->GetStartVertex() || !member->GetEndVertex()) ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrAbort, __LINE__);
    member = member->_report;
  } while (member && member != e);
  if (!GetStartVertex() || !GetEndVertex()) ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrAbort, __LINE__);

  member = e;
  do {
    const auto turned = static_cast<ZYLSubdBoolean>(member->GetOriVsClass() * orientation);
    member->SetOriVsClass(turned);
    mine->LinkOccurence(member);
    AdaptPOEC(member, static_cast<ZYLSubdBoolean>(mineOri * turned));
    member = member->_report;
  } while (member && member != e);

  ZYLSubdParameters* parameters = GetParameters();
  if (ZYLKRNJournalList* journal = parameters->GetJournal();
      journal && parameters->GetEdgeJournalling() == ZYLSubdTrue) {
    ZYLListPtrZYLGeometry olds, news;
    olds.Append(its->GetCellInterface());
    news.Append(mine->GetCellInterface());
    journal->Report(ZYLKRNJournalItem::Modification, olds, news);
  }
  // The former class, used no more and not frozen, leaves its container.
  if (its->GetSubdEdgesCount() == 0 && !its->IsFrozen())
    if (ZYLKRNContainer* container = its->GetContainer()) container->Remove(its);
  return ZYLSubdFalse;
}

void ZYLSubdConfusedEdge::MergeReportCycle() {
  auto* cls = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!cls) ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrAbort, __LINE__);
  // The confused edge on the twin of the partner intersection edge, when
  // it stands in a ring of this class.
  auto* partner = dynamic_cast<ZYLSubdIntersectionEdge*>(GetConfusedEdge());
  ZYLSubdIntersectionEdge* twin = partner ? partner->GetInter() : nullptr;
  auto* across = twin ? dynamic_cast<ZYLSubdConfusedEdge*>(twin->GetConfusedEdge()) : nullptr;
  if (across && across != this && across->_report) {
    if (!across->GetClass()) ZYLSubdConfusedEdgeClassMergeRaise(ZYLSubdErrAbort, __LINE__);
    if (across->GetClass() == cls) AddReport(across);
  }
  if (GetMultiConfused() != ZYLSubdTrue) return;
  const ZYLSubdArrayMemOccurenceP* uses = cls->GetSubdEdges();
  for (int32_t i = 0; uses && i < uses->GetCount(); ++i) {
    auto* use = dynamic_cast<ZYLSubdConfusedEdge*>((*uses)[i]);
    if (use && use != this && use->IsCE() == ZYLSubdTrue && use->_report) AddReport(use);
  }
}
