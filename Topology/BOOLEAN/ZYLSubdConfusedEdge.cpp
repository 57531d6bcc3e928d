#include "ZYLSubdConfusedEdge.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoTypes.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

ZYLCGAMEM_DEFINE_POOL(ZYLSubdConfusedEdge, 50)

namespace {

const char* const ZYLSubdConfusedEdgeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedEdge";

[[noreturn]] void ZYLSubdConfusedEdgeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedEdgeSource, line);
}

ZYLSubdBoolean ZYLSubdConfusedEdgeOpposite(ZYLSubdBoolean o) {
  return (o == ZYLSubdTrue || o == ZYLSubdFalse) ? static_cast<ZYLSubdBoolean>(-o) : ZYLSubdUnset;
}

ZYLSubdBoolean ZYLSubdConfusedEdgeTimes(int a, int b) {
  return (a == ZYLSubdUnset || b == ZYLSubdUnset) ? ZYLSubdUnset : static_cast<ZYLSubdBoolean>(a * b);
}

bool ZYLSubdConfusedEdgeUnit(int o) { return o == 1 || o == -1; }

}  // namespace

ZYLSubdConfusedEdge::ZYLSubdConfusedEdge(const ZYLSubdConfusedEdge&) : ZYLSubdEdge() {
  ZYLSubdConfusedEdgeRaise(ZYLSubdErrCopyOrEqualOpIllegal, 45);
}

ZYLSubdConfusedEdge& ZYLSubdConfusedEdge::operator=(const ZYLSubdConfusedEdge&) {
  ZYLSubdConfusedEdgeRaise(ZYLSubdErrCopyOrEqualOpIllegal, 49);
}

ZYLSubdConfusedEdge::ZYLSubdConfusedEdge(ZYLPCurve* support, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end,
                                         ZYLSubdBoolean orientation) {
  if (!ZYLSubdConfusedEdgeUnit(orientation)) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, __LINE__);
  auto first = std::make_unique<ZYLSubdIntersectionVertex>(start);
  auto last = std::make_unique<ZYLSubdIntersectionVertex>(end);
  SetFeatures(support, first.get(), last.get(), orientation);
  // Held from now on by the edge's limits.
  first.release();
  last.release();
}

ZYLSubdConfusedEdge::~ZYLSubdConfusedEdge() {
  ForgetLimits();
  // A mapping the partner still shares is the partner's to delete.
  if (!PartnerSharesMapping()) delete _mapping;
  _mapping = nullptr;
  _edgeDomainHeld.Drop();
  if (_report) RemoveReport();
}

bool ZYLSubdConfusedEdge::PartnerSharesMapping() const {
  auto* partner = dynamic_cast<ZYLSubdConfusedEdge*>(GetConfusedEdge());
  return _mapping && partner && partner->_mapping == _mapping;
}

ZYLSubdIntersectionVertex* ZYLSubdConfusedEdge::LimitOf(ZYLSubdBoundingVertex* end) {
  auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
  return limit ? limit->GetLimit() : nullptr;
}

// --- features

void ZYLSubdConfusedEdge::SetFeatures(ZYLCurve* support, ZYLSubdIntersectionVertex* start,
                                      ZYLSubdIntersectionVertex* end, ZYLSubdBoolean orientation) {
  if (GetSupportCurve()) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 74);
  auto* s = new ZYLSubdConfusionLimitVertex();
  auto* e = new ZYLSubdConfusionLimitVertex();
  SetSupportCurve(support);
  LinkStart(s);
  LinkEnd(e);
  if (start) start->LinkLeftConfusionLimit(s, orientation);
  if (end) end->LinkRightConfusionLimit(e, ZYLSubdConfusedEdgeOpposite(orientation));
  // The limits' points and concrete vertices are the ends'.
  if (start) s->SetSupportPoint(start->GetSupportPoint()), s->SetClass(start->GetClass());
  if (end) e->SetSupportPoint(end->GetSupportPoint()), e->SetClass(end->GetClass());
}

void ZYLSubdConfusedEdge::SetTopologicalFeatures(ZYLSubdIntersectionVertex* start, ZYLSubdIntersectionVertex* end,
                                                 ZYLSubdConfusionLimitType startType,
                                                 ZYLSubdConfusionLimitType endType, ZYLSubdBoolean orientation,
                                                 ZYLSubdBoolean geometric) {
  if (!ZYLSubdConfusedEdgeUnit(geometric)) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 93);
  auto* s = new ZYLSubdConfusionLimitVertex();
  auto* e = new ZYLSubdConfusionLimitVertex();
  LinkStart(s);
  LinkEnd(e);
  s->SetLeftGeometricType(geometric);
  e->SetRightGeometricType(geometric);
  if (orientation == ZYLSubdTrue) {
    if (start) start->LinkConfusionLimitVertexFromType(startType, s);
    if (end) end->LinkConfusionLimitVertexFromType(endType, e);
  } else if (orientation == ZYLSubdFalse) {
    if (start) start->LinkConfusionLimitVertexFromType(startType, e);
    if (end) end->LinkConfusionLimitVertexFromType(endType, s);
  }
}

void ZYLSubdConfusedEdge::SetTopologicalAndSupportFeatures(ZYLPCurve* support, ZYLSubdIntersectionVertex* start,
                                                           ZYLSubdIntersectionVertex* end,
                                                           ZYLSubdConfusionLimitType startType,
                                                           ZYLSubdConfusionLimitType endType,
                                                           ZYLSubdBoolean orientation,
                                                           ZYLSubdBoolean geometric) {
  if (GetSupportCurve() || !ZYLSubdConfusedEdgeUnit(geometric)) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 112);
  SetSupportCurve(support);
  SetTopologicalFeatures(start, end, startType, endType, orientation, geometric);
}

void ZYLSubdConfusedEdge::SetReport(ZYLSubdConfusedEdge* report) {
  if (report == this) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 118);
  _report = report;
}

void ZYLSubdConfusedEdge::SetMapping(ZYLMathSetOfPointsND* mapping) {
  if (mapping == _mapping) return;
  if (!PartnerSharesMapping()) delete _mapping;
  _mapping = mapping;
}

// --- containment

void ZYLSubdConfusedEdge::SetContainerDimension(int32_t dimension) {
  if (dimension != 0 && dimension != -1) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 132);
}

ZYLSubdBoolean ZYLSubdConfusedEdge::RetrieveOriVsMaterial() {
  return _container ? _container->RetrieveOriVsMaterial() : ZYLSubdTrue;
}

void ZYLSubdConfusedEdge::RetrieveParents(ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) {
  ZYLSubdEdge* partner = GetConfusedEdge();
  if (!partner) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, __LINE__);
  mine = _container;
  its = partner->GetContainer();
}

ZYLSubdBoundingEdge* ZYLSubdConfusedEdge::RetrieveBorder() {
  auto* border = dynamic_cast<ZYLSubdBoundingEdge*>(_container);
  if (!border) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 142);
  return border;
}

ZYLSubdFace* ZYLSubdConfusedEdge::RetrieveContainerFace(ZYLSubdFace** adjacentFace) {
  auto* container = dynamic_cast<ZYLSubdEdge*>(_container);
  if (!container) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 148);
  return container->RetrieveContainerFace(adjacentFace);
}

void ZYLSubdConfusedEdge::DisconnectBoundary() { ZYLSubdConfusedEdgeRaise(ZYLSubdErrVirtualMethodCallIllegal, 152); }

void ZYLSubdConfusedEdge::SetLyingOn(ZYLSubdBoolean value) {
  if (value == _lyingOn) return;
  if (value == ZYLSubdTrue) {
    auto* container = dynamic_cast<ZYLSubdBoundingEdge*>(_container);
    ZYLCXEdgeDomain* domain = container ? container->RetrieveEdgeDomain() : nullptr;
    if (!domain) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 160);
    _edgeDomainHeld.Hold(domain);
  } else if (value == ZYLSubdFalse) {
    _edgeDomainHeld.Drop();  // a removed domain takes the container with it
  } else {
    ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 167);
  }
  _lyingOn = value;
  // An intersection edge partner only records the value: the edge domain
  // is held here.
  if (auto* partner = dynamic_cast<ZYLSubdIntersectionEdge*>(GetConfusedEdge())) partner->_SetLyingOn(value);
}

ZYLCXTopology* ZYLSubdConfusedEdge::RetrieveCXLyingOn() { return _edgeDomainHeld.Get(); }

void ZYLSubdConfusedEdge::SetStreamedContainerInformation(ZYLCXEdgeDomain* domain, long index) {
  _edgeDomainHeld.Hold(domain);
  _streamedIndex = static_cast<int32_t>(index);
}

void ZYLSubdConfusedEdge::FinishUnstream() {
  // Only an edge domain is ever held here (SetLyingOn, the streamed
  // information).
  auto* domain = static_cast<ZYLCXEdgeDomain*>(_edgeDomainHeld.Get());
  if (!domain) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 184);
  _container = domain->RetrieveEdge(_streamedIndex);
}

// --- life

void ZYLSubdConfusedEdge::Isolate() {
  // The partner link goes: a mapping still shared stays the partner's.
  if (PartnerSharesMapping()) ReleaseMapping();
  ZYLSubdEdge::Isolate();
  ForgetLimits();
  if (_container) {
    if (_lyingOn == ZYLSubdFalse) {
      ZYLSubdArrayOccurenceP* contents = _container->GetIsoDimContents();
      if (contents && contents->Find(this) >= 0) _container->UnlinkIsoDimContent(this);
      _container = nullptr;
    } else {
      SetLyingOn(ZYLSubdFalse);
    }
  }
  if (_minDistRemovable == ZYLSubdTrue) {
    if (!_minDistPoint) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 203);
    // While the geometric container removes or cleans objects, the point
    // is its to remove.
    if (IsFactorySet() && !ZYLKRNContainer::RemovingStatus() && !ZYLKRNCleanNewerUnused())
      GetFactory()->Remove(static_cast<ZYLKRNObject*>(_minDistPoint));
    _minDistPoint = nullptr;
    _minDistRemovable = ZYLSubdFalse;
  }
  if (_report) RemoveReport();
}

void ZYLSubdConfusedEdge::Destroy(ZYLSubdArrayOccurenceP*) {
  if (ZYLSubdEdge* partner = GetConfusedEdge()) {
    if (partner->IsModifiable() != ZYLSubdTrue) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 213);
    // A mapping both still share dies once, with the partner.
    if (PartnerSharesMapping()) ReleaseMapping();
    UnlinkConfusedEdge();
    {
      struct Mark {
        bool& flag;
        explicit Mark(bool& f) : flag(f) { flag = true; }
        ~Mark() { flag = false; }
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;
      } mark(_destroyingPartner);
      partner->Destroy(nullptr);
    }
    delete partner;
  }
  ZYLSubdIntersectionVertex* start = LimitOf(GetStartVertex());
  ZYLSubdIntersectionVertex* end = LimitOf(GetEndVertex());
  Isolate();
  // The limits' own confusion-limit vertices go with this edge: the
  // intersection vertices forget them first.
  for (ZYLSubdIntersectionVertex* v : {start, end}) {
    if (!v) continue;
    for (int t = ZYLSubdConfusionLimitPlusPlus; t <= ZYLSubdConfusionLimitMinusMinus; ++t) {
      auto type = static_cast<ZYLSubdConfusionLimitType>(t);
      ZYLSubdConfusionLimitVertex* held = v->GetConfusionLimitVertexFromType(type);
      if (held && (held == GetStartVertex() || held == GetEndVertex())) v->UnlinkConfusionLimitVertexFromType(type);
    }
  }
  // A limit left with nothing is this edge's to free.
  for (ZYLSubdIntersectionVertex* v : {start, end}) {
    if (!v || (v == end && end == start) || !IsLimitLeftAlone(v)) continue;
    v->Isolate();
    delete v;
  }
}

bool ZYLSubdConfusedEdge::FreesLimit(ZYLSubdIntersectionVertex* v) const {
  if (!v || v->GetLeft() || v->GetRight() || v->GetInter()) return false;
  ZYLSubdEdge* const partner = GetConfusedEdge();
  const ZYLSubdBoundingVertex* const ends[] = {GetStartVertex(), GetEndVertex(),
                                               partner ? partner->GetStartVertex() : nullptr,
                                               partner ? partner->GetEndVertex() : nullptr};
  bool limited = false;
  for (int t = ZYLSubdConfusionLimitPlusPlus; t <= ZYLSubdConfusionLimitMinusMinus; ++t) {
    ZYLSubdConfusionLimitVertex* held = v->RetrieveConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t));
    if (!held) continue;
    if (std::find(std::begin(ends), std::end(ends), held) == std::end(ends)) return false;
    limited = true;
  }
  return limited;
}

bool ZYLSubdConfusedEdge::IsLimitLeftAlone(ZYLSubdIntersectionVertex* v) {
  for (int t = ZYLSubdConfusionLimitPlusPlus; t <= ZYLSubdConfusionLimitMinusMinus; ++t)
    if (v->RetrieveConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t))) return false;
  return !v->GetLeft() && !v->GetRight() && !v->GetInter();
}

void ZYLSubdConfusedEdge::SubdDump() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "Conf[" << (GetClass() ? GetClass()->GetPersistentTag() : 0u) << "] { ";
  if (GetStartVertex()) GetStartVertex()->SubdDump();
  out << " - \n" << std::string(66, ' ').c_str();
  if (GetEndVertex()) GetEndVertex()->SubdDump();
  out << "}";
}

// --- report ring

void ZYLSubdConfusedEdge::AddReport(ZYLSubdConfusedEdge* p) {
  if (!p || p == this) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 256);
  if (!_report || !p->_report) {
    // A lone edge goes right after the other one (two lone edges make a
    // ring of two): exchanging the successors does just that.
    ZYLSubdConfusedEdge* mine = _report ? _report : this;
    ZYLSubdConfusedEdge* its = p->_report ? p->_report : p;
    _report = its;
    p->_report = mine;
    return;
  }
  // Both in rings. The members are moved one by one, from p on, each
  // right after this edge, up to this edge (one ring already) or round
  // p's whole ring: the moved stretch ends up reversed after this edge.
  // The stretch after p's successor is reversed in one walk, each member
  // linked to the one met before it; a member's successor is read before
  // the member is written, so the next address never waits on a store and
  // each member is read and written once. The walk ends back at p (two
  // rings) or at this edge (one ring). The stretch's head then follows
  // this edge, p's old successor leads to p and p to this edge's old
  // successor.
  ZYLSubdConfusedEdge* const first = p->_report;
  ZYLSubdConfusedEdge* const after = _report == p ? this : _report;
  // Where the walk stopped; this edge when p's successor is this edge
  // (one ring, p moves alone).
  ZYLSubdConfusedEdge* x = this;
  if (first == this) {
    _report = p;
  } else {
    ZYLSubdConfusedEdge* reversed = first;
    for (x = first->_report; x != p && x != this;) {
      ZYLSubdConfusedEdge* const next = x->_report;
      x->_report = reversed;
      reversed = x;
      x = next;
    }
    _report = reversed;
    first->_report = p;
  }
  p->_report = after;
  // In one ring, p's predecessor (found from this edge's old successor,
  // whose links the move left alone) now leads back to this edge.
  if (x == this && after != this) {
    ZYLSubdConfusedEdge* before = after;
    while (before->_report != p) before = before->_report;
    before->_report = this;
  }
}

void ZYLSubdConfusedEdge::RemoveReport() {
  if (!_report) return;
  ZYLSubdConfusedEdge* previous = _report;
  while (previous->_report != this) previous = previous->_report;
  if (previous == _report) previous->_report = nullptr;  // a ring of two
  else previous->_report = _report;
  _report = nullptr;
}

ZYLSubdBoolean ZYLSubdConfusedEdge::IsInReportCycle(ZYLSubdConfusedEdge* e) const {
  if (e == this) return ZYLSubdTrue;
  for (const ZYLSubdConfusedEdge* x = _report; x && x != this; x = x->_report)
    if (x == e) return ZYLSubdTrue;
  return ZYLSubdFalse;
}

ZYLSubdConfusedEdge* ZYLSubdConfusedEdge::GetReport(ZYLSubdEdge* container) const {
  for (ZYLSubdConfusedEdge* x = _report; x && x != this; x = x->_report)
    if (x->_container == container) return x;
  return nullptr;
}

void ZYLSubdConfusedEdge::PropagateMultiConfused(ZYLSubdBoolean value) {
  SetMultiConfused(value);
  for (ZYLSubdConfusedEdge* x = _report; x && x != this; x = x->_report) x->SetMultiConfused(value);
}

// --- the class

ZYLPointOnEdgeCurve* ZYLSubdConfusedEdge::BuildPOEC(ZYLEdgeCurve* merged, ZYLPointOnEdgeCurve* p,
                                                    ZYLPointOnEdgeCurve* q) {
  if (!merged || !p || !q || !p->GetEdgeCurve() || !q->GetEdgeCurve()) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 294);
  // The (curve, parameter) couples of p, then of q: their parameters on
  // the curves of their edge curves.
  ZYLEdgeCurve* const curves[2] = {p->GetEdgeCurve(), q->GetEdgeCurve()};
  std::vector<ZYLCurveParamCouple> couples;
  couples.reserve(static_cast<size_t>(curves[0]->GetNumberOfCurves() + curves[1]->GetNumberOfCurves()));
  for (ZYLPointOnEdgeCurve* point : {p, q}) {
    ZYLEdgeCurveIterator next(point->GetEdgeCurve());
    for (ZYLCurve* curve = next.Next(); curve; curve = next.Next()) {
      ZYLCrvParam param;
      if (point->GetParamOnCurve(curve, param)) couples.push_back({curve, param});
    }
  }
  ZYLPointOnEdgeCurve* point = GetFactory()->CreatePointOnEdgeCurve(merged, couples);
  if (GetSubdDebug()->GetDumpMacroPoint())
    ZYLKRNOutput::GetDebugOutput() << "ZYLSubdConfusedEdge::BuildPOEC : Creation POEC : " << point->GetPersistentTag()
                                   << "[" << p->GetPersistentTag() << "," << q->GetPersistentTag() << "].\n";
  return point;
}

void ZYLSubdConfusedEdge::AdaptPOEC(ZYLSubdConfusedEdge* e, ZYLSubdBoolean orientation) {
  if (!e || !GetStartVertex() || !GetEndVertex() || !e->GetStartVertex() || !e->GetEndVertex())
    ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 308);
  ZYLPoint* start = GetStartVertex()->GetSupportPoint();
  ZYLPoint* end = GetEndVertex()->GetSupportPoint();
  if (orientation == ZYLSubdTrue) {
    e->GetStartVertex()->SetSupportPoint(start);
    e->GetEndVertex()->SetSupportPoint(end);
  } else if (orientation == ZYLSubdFalse) {
    e->GetStartVertex()->SetSupportPoint(end);
    e->GetEndVertex()->SetSupportPoint(start);
  } else {
    ZYLSubdConfusedEdgeRaise(ZYLSubdErrInvalidBoolean, 319);
  }
}

void ZYLSubdConfusedEdge::UpdateMinimumDistancePoint(ZYLPointOnEdgeCurve* p, ZYLPointOnEdgeCurve* q) {
  if (_minDistRemovable == ZYLSubdTrue) {
    if (!_minDistPoint) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 324);
    // The point that comes again stays: it is not removed under itself.
    if (_minDistPoint != q) GetFactory()->Remove(static_cast<ZYLKRNObject*>(_minDistPoint));
  }
  _minDistPoint = q;
  _minDistRemovable = q != p ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLEdgeCurve* ZYLSubdConfusedEdge::BuildMergedCurveAndPOECS(ZYLEdgeCurve* c1, ZYLEdgeCurve* c2) {
  auto* partner = dynamic_cast<ZYLSubdConfusedEdge*>(GetConfusedEdge());
  ZYLSubdIntersectionVertex* l[4] = {LimitOf(GetStartVertex()), LimitOf(GetEndVertex()),
                                     partner ? LimitOf(partner->GetStartVertex()) : nullptr,
                                     partner ? LimitOf(partner->GetEndVertex()) : nullptr};
  if (!c1 || !c2 || !partner || !l[0] || !l[1] || !l[2] || !l[3]) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 337);
  ZYLPointOnEdgeCurve* a1 = l[0]->RetrievePOEC();
  ZYLPointOnEdgeCurve* a2 = l[1]->RetrievePOEC();
  ZYLPointOnEdgeCurve* b1 = l[2]->RetrievePOEC();
  ZYLPointOnEdgeCurve* b2 = l[3]->RetrievePOEC();
  if (!_mapping) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 343);
  if (partner->_mapping != _mapping) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 344);
  const ZYLSubdBoolean r = RetrieveConfusionRelativeOri();
  if (!ZYLSubdConfusedEdgeUnit(r)) ZYLSubdConfusedEdgeRaise(ZYLSubdErrInvalidBoolean, 346);
  ZYLGeoFactory* factory = GetFactory();
  ZYLEdgeCurve* merged = factory->CreateMergedCurve(a1, a2, b1, b2, _mapping, factory->GetResolution());
  // The mapping is the partner's from now on.
  ReleaseMapping();
  const ZYLSubdBoolean l1 = ZYLSubdConfusedEdgeTimes(merged->GetOrientation(c1), c1->GetOrientation(RetrievePCurve()));
  const ZYLSubdBoolean u =
      ZYLSubdConfusedEdgeTimes(merged->GetOrientation(c2), c2->GetOrientation(partner->RetrievePCurve()));
  if (GetSubdDebug()->GetCheck() && r != ZYLSubdConfusedEdgeTimes(l1, u))
    ZYLKRNOutput::GetDebugOutput() << "ZYLSubdConfusedEdge::BuildMergedCurveAndPOECS NewOris != RelativeOri \n";
  SetOriVsClass(l1);
  partner->SetOriVsClass(u);
  if (!ZYLSubdConfusedEdgeUnit(l1)) return merged;
  // The pair first along the merged curve is built first.
  ZYLPointOnEdgeCurve* const startPair[2] = {a1, r == ZYLSubdTrue ? b1 : b2};
  ZYLPointOnEdgeCurve* const endPair[2] = {a2, r == ZYLSubdTrue ? b2 : b1};
  ZYLPointOnEdgeCurve *atStart = nullptr, *atEnd = nullptr;
  if (l1 == ZYLSubdTrue) {
    atStart = BuildPOEC(merged, startPair[0], startPair[1]);
    atEnd = BuildPOEC(merged, endPair[0], endPair[1]);
  } else {
    atEnd = BuildPOEC(merged, endPair[0], endPair[1]);
    atStart = BuildPOEC(merged, startPair[0], startPair[1]);
  }
  GetStartVertex()->SetSupportPoint(atStart);
  GetEndVertex()->SetSupportPoint(atEnd);
  partner->GetStartVertex()->SetSupportPoint(r == ZYLSubdTrue ? atStart : atEnd);
  partner->GetEndVertex()->SetSupportPoint(r == ZYLSubdTrue ? atEnd : atStart);
  if (GetSubdDebug()->GetCheck()) {
    // The point built first, then the second, each with the two points it
    // stands for (this edge's, the partner's).
    const bool startFirst = l1 == ZYLSubdTrue;
    ZYLPointOnEdgeCurve* const built[2] = {startFirst ? atStart : atEnd, startFirst ? atEnd : atStart};
    ZYLPointOnEdgeCurve* const* pairs[2] = {startFirst ? startPair : endPair, startFirst ? endPair : startPair};
    CheckMergedPoints(merged, built, pairs, RetrievePCurve(), partner->RetrievePCurve(), factory->GetResolution());
  }
  return merged;
}

void ZYLSubdConfusedEdge::CheckMergedPoints(ZYLEdgeCurve* merged, ZYLPointOnEdgeCurve* const built[2],
                                            ZYLPointOnEdgeCurve* const* const pairs[2], ZYLCurve* mine,
                                            ZYLCurve* its, double tolerance) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  const double first = built[0]->GetParam().GetParam();
  const double second = built[1]->GetParam().GetParam();
  if (first > second)
    out << "MC " << merged->GetPersistentTag() << " => StartOnMC (" << first << ") > EndOnMC (" << second << ")\n";
  // The 3D point of a point on the given curve of its edge curve (its own
  // point when that curve is not one of them).
  auto onCurve = [](ZYLPointOnEdgeCurve* point, ZYLCurve* curve) {
    ZYLCrvParam param;
    return curve && point->GetParamOnCurve(curve, param) ? curve->Eval(param) : point->GetMathPoint();
  };
  const char* const labels[2][2] = {
      {"CE::BuildMergedCurveAndPOECS KO , Distance1BetweenStart = ",
       "CE::BuildMergedCurveAndPOECS KO , Distance2BetweenStart = "},
      {"CE::BuildMergedCurveAndPOECS KO , Distance1BetweenEnd = ",
       "CE::BuildMergedCurveAndPOECS KO , Distance2BetweenEnd = "}};
  for (int i = 0; i < 2; ++i) {
    const ZYLMathPoint onMerged = merged->Eval(built[i]->GetParam());
    const double distances[2] = {onMerged.DistanceTo(onCurve(pairs[i][0], mine)),
                                 onMerged.DistanceTo(onCurve(pairs[i][1], its))};
    for (int k = 0; k < 2; ++k)
      if (distances[k] > tolerance) out << labels[i][k] << distances[k] << "\n";
  }
}

ZYLCXEdge* ZYLSubdConfusedEdge::BuildClass(ZYLEdgeCurve* c1, short o1, ZYLEdgeCurve* c2, short o2,
                                           ZYLEdgeCurve* merged) {
  auto* partner = dynamic_cast<ZYLSubdConfusedEdge*>(GetConfusedEdge());
  ZYLSubdEdge* other = GetConfusedEdge();
  if (GetClass() || !other || other->GetClass()) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 388);
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body || !c1 || !c2) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 390);
  if (!ZYLSubdConfusedEdgeUnit(GetOriVsClass()) || !ZYLSubdConfusedEdgeUnit(other->GetOriVsClass()))
    ZYLSubdConfusedEdgeRaise(ZYLSubdErrInvalidBoolean, 392);
  // Two mappings for one pair: refused before anything is made.
  if (_mapping && partner && partner->_mapping && partner->_mapping != _mapping)
    ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 452);

  // The curve that holds the other one, when there is one.
  auto holds = [](ZYLEdgeCurve* container, ZYLEdgeCurve* curve) {
    if (container->GetType() != ZYLGeoTypeMergedCurve) return false;
    for (int i = 1; i <= container->GetNumberOfCurves(); ++i) {
      ZYLCurve* c = container->GetCurve(i);
      if (c == curve) return true;
      auto* inner = dynamic_cast<ZYLEdgeCurve*>(c);
      if (inner && inner->GetType() == ZYLGeoTypeMergedCurve)
        for (int j = 1; j <= inner->GetNumberOfCurves(); ++j)
          if (inner->GetCurve(j) == curve) return true;
    }
    return false;
  };
  ZYLEdgeCurve* m = nullptr;
  short mo = 2;
  // An edge curve includes the curves it holds at any depth.
  if (c1->GetOrientation(c2) != 0) {
    m = c1, mo = o1;
  } else if (c2->GetOrientation(c1) != 0) {
    m = c2, mo = o2;
  } else if (c1 == c2) {
    m = c1, mo = o1;
  } else if (GetSupportCurve() == other->GetSupportCurve()) {
    if (holds(c1, c2)) m = c1, mo = o1;
    else if (holds(c2, c1)) m = c2, mo = o2;
  }
  if (m && (!ZYLSubdConfusedEdgeUnit(mo))) ZYLSubdConfusedEdgeRaise(ZYLSubdErrInvalidBoolean, 413);
  if (!m && !merged && !partner) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 414);

  ZYLEdgeCurve* geometry = m;
  short orientation = mo;
  if (!m) {
    if (!ZYLSubdConfusedEdgeUnit(o1)) ZYLSubdConfusedEdgeRaise(ZYLSubdErrInvalidBoolean, 421);
    if (!merged) merged = BuildMergedCurveAndPOECS(c1, c2);
    orientation = static_cast<short>(ZYLSubdConfusedEdgeTimes(o1, merged->GetOrientation(c1)));
    if (!ZYLSubdConfusedEdgeUnit(orientation)) ZYLSubdConfusedEdgeRaise(ZYLSubdErrInvalidBoolean, 421);
    // The merged curve gave both edges their orientations against the
    // class: each must be known before the class is made.
    if (!ZYLSubdConfusedEdgeUnit(GetOriVsClass()) || !ZYLSubdConfusedEdgeUnit(other->GetOriVsClass()))
      ZYLSubdConfusedEdgeRaise(ZYLSubdErrInvalidBoolean, 422);
    geometry = merged;
  } else {
    // The limit points become the ends' supports, the partner's by the
    // relative orientation.
    ZYLSubdEdge* from = m == c1 ? static_cast<ZYLSubdEdge*>(this) : other;
    ZYLSubdEdge* to = m == c1 ? other : static_cast<ZYLSubdEdge*>(this);
    ZYLSubdIntersectionVertex* s = LimitOf(from->GetStartVertex());
    ZYLSubdIntersectionVertex* e = LimitOf(from->GetEndVertex());
    const ZYLSubdBoolean r = RetrieveConfusionRelativeOri();
    if (!s || !e || !to->GetStartVertex() || !to->GetEndVertex()) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 431);
    if (!ZYLSubdConfusedEdgeUnit(r)) ZYLSubdConfusedEdgeRaise(ZYLSubdErrInvalidBoolean, 432);
    // A limit vertex that stands on its intersection vertex's point has no
    // point of its own yet.
    auto own = [](ZYLSubdBoundingVertex* v) {
      ZYLSubdIntersectionVertex* limit = LimitOf(v);
      return v->ReturnPOEC() && (!limit || v->GetSupportPoint() != limit->GetSupportPoint());
    };
    const bool ownStart = own(from->GetStartVertex());
    if (ownStart != own(from->GetEndVertex())) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 433);
    if (GetSubdDebug()->GetCheck()) {
      // Both limit points on one edge curve, the class's.
      ZYLPointOnEdgeCurve* first = s->RetrievePOEC();
      ZYLPointOnEdgeCurve* second = e->RetrievePOEC();
      if (first->GetEdgeCurve() != second->GetEdgeCurve() || first->GetEdgeCurve() != m)
        ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, 436);
    }
    if (!ownStart) {
      from->GetStartVertex()->SetSupportPoint(s->RetrievePOEC());
      from->GetEndVertex()->SetSupportPoint(e->RetrievePOEC());
      to->GetStartVertex()->SetSupportPoint(r == ZYLSubdTrue ? s->RetrievePOEC() : e->RetrievePOEC());
      to->GetEndVertex()->SetSupportPoint(r == ZYLSubdTrue ? e->RetrievePOEC() : s->RetrievePOEC());
    }
    // This edge runs with its curve in the class.
    const short w = m->GetOrientation(GetSupportCurve());
    const short v = GetOriVsClass();
    if ((v == 1 && w == -1) || (v == -1 && w == 1)) {
      SetOriVsClass(static_cast<short>(-v));
      other->SetOriVsClass(ZYLSubdConfusedEdgeOpposite(static_cast<ZYLSubdBoolean>(other->GetOriVsClass())));
    }
  }
  // The class made: a refusal from here on takes it out of the body again,
  // its two uses forgotten.
  struct Made {
    ZYLCXEdge* edge;
    ZYLSubdEdge* uses[2];
    bool kept = false;
    ~Made() {
      if (kept) return;
      // Runs while the refusal unwinds: the refusal is the error to see.
      try {
        for (ZYLSubdEdge* use : uses)
          if (use->GetClass() == edge) edge->RemoveOccurence(use, 0);
        if (ZYLKRNContainer* container = edge->GetContainer()) container->Remove(edge);
      } catch (...) {
      }
    }
  } made{body->CreateEdgeInContainer(), {this, other}};
  ZYLCXEdge* edge = made.edge;
  edge->SetCurve(geometry, orientation);
  edge->LinkOccurence(this);
  edge->LinkOccurence(other);
  ZYLSubdCheckOccurenceEdge("CreateMergedCurve", this, 1);
  edge->UpdateRefToVertices(this);
  UpdateMacroPoints();
  made.kept = true;
  // The partner keeps the shared mapping.
  if (PartnerSharesMapping()) ReleaseMapping();
  return edge;
}

void ZYLSubdConfusedEdge::UpdateMacroPoints() {
  // Both ends are checked before the first append.
  ZYLMacroPoint* macros[2] = {};
  ZYLPointOnEdgeCurve* points[2] = {};
  ZYLSubdBoundingVertex* const ends[2] = {GetStartVertex(), GetEndVertex()};
  for (int i = 0; i < 2; ++i) {
    points[i] = ends[i] ? ends[i]->ReturnPOEC() : nullptr;
    if (!points[i]) continue;
    ZYLSubdIntersectionVertex* limit = LimitOf(ends[i]);
    auto* cell = limit ? dynamic_cast<ZYLCXVertex*>(limit->GetClass()) : nullptr;
    ZYLPoint* point = cell ? cell->GetPoint() : nullptr;
    if (!point || !point->IsATypeOf(ZYLGeoCode::MacroPoint)) ZYLSubdConfusedEdgeRaise(ZYLSubdErrAbort, __LINE__);
    macros[i] = static_cast<ZYLMacroPoint*>(point);
  }
  const bool dump = GetSubdDebug()->GetDumpMacroPoint() != 0;
  for (int i = 0; i < 2; ++i) {
    if (!macros[i]) continue;
    macros[i]->Append(points[i]);
    if (dump)
      ZYLKRNOutput::GetDebugOutput() << "ZYLSubdConfusedEdge::UpdateMacroPoints : MacroPoint[ "
                                     << macros[i]->GetPersistentTag() << "]->Append(" << points[i]->GetPersistentTag()
                                     << ")\n";
  }
}
