// ZYLSubdInterval: the stretch between two limits of a homogenization
// table, its report onto the facing edge, its checks and its dump.
#include "ZYLSubdInterval.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "ZYLCXCell.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoParams.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// Builds an interval from a confused edge or two limits, decides whether its limits still need
// reporting onto another edge, then checks and prints it. An interval built on a confused edge
// takes both limits from that edge's end vertices, and the one-edge check later compares them with
// those same ends. ComputeReportInGap sets the flag that Report reads; the flag starts true, so
// without that call Report does its work. Failures raised here go through one helper that does not
// return, so the code after a failed test can rely on the test.
const char* const ZYLSubdIntervalSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdInterval";

[[noreturn]] void ZYLSubdIntervalRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdIntervalSource, line); }

// The limit intersection vertex of a confused edge's end (null when the
// end is no confusion-limit vertex or has no limit).
ZYLSubdIntersectionVertex* ZYLSubdIntervalLimitOf(ZYLSubdBoundingVertex* end) {
  // dynamic_cast yields null both for a null end and for an end of another type, so callers may
  // pass a missing vertex.
  auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
  return limit ? limit->GetLimit() : nullptr;
}

uint32_t ZYLSubdIntervalTag(ZYLSubdOccurence* occurrence) {
  ZYLCXCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  return cell ? cell->GetPersistentTag() : 0u;
}

// The limit's parameter on edge (its own point, or its bounding vertex's).
double ZYLSubdIntervalParam(ZYLSubdIntersectionVertex* limit, ZYLSubdEdge* edge) {
  // The parameter object is filled by the limit itself, so the value holds only for the edge
  // passed in; the same limit has another parameter on another edge.
  ZYLCrvParam param;
  limit->RetrieveParamOnEdge(edge, param);
  return param.GetParam();
}

}  // namespace

ZYLSubdInterval::ZYLSubdInterval(ZYLSubdConfusedEdge* confusion) : _confusion(confusion) {
  // Must come before the limits are read, since the next lines dereference the confused edge.
  if (!confusion) ZYLSubdIntervalRaise(ZYLSubdErrAbort, 1699);
  _inferior = ZYLSubdIntervalLimitOf(confusion->GetStartVertex());
  _superior = ZYLSubdIntervalLimitOf(confusion->GetEndVertex());
  // One missing limit is enough to refuse the confusion. The report flag keeps its default, true,
  // until ComputeReportInGap or the setter changes it.
  if (!_inferior || !_superior) ZYLSubdIntervalRaise(ZYLSubdErrAbort, 1699);
}

ZYLSubdInterval::ZYLSubdInterval(const ZYLSubdInterval&) { ZYLSubdIntervalRaise(ZYLSubdErrCopyOrEqualOpIllegal, 1701); }

ZYLSubdInterval& ZYLSubdInterval::operator=(const ZYLSubdInterval&) {
  ZYLSubdIntervalRaise(ZYLSubdErrCopyOrEqualOpIllegal, 1701);
}

ZYLSubdInterval::~ZYLSubdInterval() {
  _inferior = nullptr;
  _superior = nullptr;
  _confusion = nullptr;
}

// The flag turns false only when both limits have a report on this edge and both reports limit a
// confusion. With one report missing, or one that limits no confusion, it stays or becomes true,
// whatever value it had before.
void ZYLSubdInterval::ComputeReportInGap(ZYLSubdBoundingEdge* edge) {
  ZYLSubdIntersectionVertex* first = _inferior ? _inferior->GetReport(edge) : nullptr;
  ZYLSubdIntersectionVertex* second = _superior ? _superior->GetReport(edge) : nullptr;
  const bool both = first && second && first->LimitsConfusion() == ZYLSubdTrue &&
                    second->LimitsConfusion() == ZYLSubdTrue;
  _reportInGap = both ? ZYLSubdFalse : ZYLSubdTrue;
}

void ZYLSubdInterval::Report(ZYLSubdBoundingEdge* e1, ZYLSubdBoundingEdge* e2, ZYLSubdHomogenizationTable* t1,
                             ZYLSubdHomogenizationTable* t2, ZYLSubdBoolean, ZYLSubdArrayIntersectionVertexP* vertices) {
  // A false flag means both limits already have confusion-limiting reports, so there is nothing to
  // add.
  if (_reportInGap != ZYLSubdTrue) return;
  // Only an interval that carries a confusion and both limits may be reported; a plain gap whose
  // flag is still true raises here.
  if (!_confusion || !_inferior || !_superior) ZYLSubdIntervalRaise(ZYLSubdErrAbort, 1719);
  for (ZYLSubdIntersectionVertex* limit : {_inferior, _superior}) {
    // Declared inside the loop so that the result for the inferior limit cannot be mistaken for
    // that of the superior one.
    ZYLSubdIntersectionVertex* found = nullptr;
    ZYLSubdInterval* interval = nullptr;
    ZYLSubdBoolean inserted = ZYLSubdFalse;
    limit->ReportOnGivenEdge(nullptr, e1, e2, t1, t2, vertices, &found, &interval, &inserted, ZYLSubdTrue);
    // The call may hand back an interval through this pointer; here any non-null result counts as
    // an inconsistency and raises.
    if (interval) ZYLSubdIntervalRaise(ZYLSubdErrAbort, 1720);
  }
}

// Gaps pass unchecked, as they have no confusion to compare with. The edge serves only to put its
// tag in the failure message, so a null edge is accepted and shows as tag 0.
void ZYLSubdInterval::SubdCheck(ZYLSubdEdge* edge) {
  if (!_confusion) return;
  auto fail = [&](const char* what, int line) {
    ZYLKRNOutput::GetStandardOutput() << "Homogeneisation sur bord [" << ZYLSubdIntervalTag(edge)
                                      << "] KO , Intervalle " << static_cast<const void*>(this) << " verole : " << what
                                      << "\n";
    ZYLSubdIntervalRaise(ZYLSubdErrAbort, line);
  };
  if (ZYLSubdIntervalLimitOf(_confusion->GetStartVertex()) != _inferior) fail("InfLimit != StartLimit", 1723);
  if (ZYLSubdIntervalLimitOf(_confusion->GetEndVertex()) != _superior) fail("SupLimit != EndLimit", 1724);
}

void ZYLSubdInterval::SubdCheck(ZYLSubdInterval* other, ZYLSubdBoolean orientation, ZYLSubdEdge* e1, ZYLSubdEdge* e2) {
  if (!other) ZYLSubdIntervalRaise(ZYLSubdErrAbort, 1726);
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse)
    ZYLSubdIntervalRaise(ZYLSubdErrInvalidBoolean, 1726);
  // With opposite orientation the other interval runs backwards: its superior limit faces this
  // inferior one, and its inferior limit faces this superior one.
  ZYLSubdIntersectionVertex* first = orientation == ZYLSubdTrue ? other->_inferior : other->_superior;
  ZYLSubdIntersectionVertex* second = orientation == ZYLSubdTrue ? other->_superior : other->_inferior;
  const std::pair<ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*> pairs[] = {{_inferior, first},
                                                                                    {_superior, second}};
  for (const auto& [mine, theirs] : pairs) {
    // Facing limits are distinct vertices on two edges, but they must share one non-null class
    // cell.
    if (!mine || !theirs || !mine->GetClass() || mine->GetClass() != theirs->GetClass())
      ZYLSubdIntervalRaise(ZYLSubdErrAbort, 1727);
    // For a limit whose container has dimension 0 the shared cell is enough; the reports are not
    // compared.
    if (mine->GetContainerDimension() == 0) continue;
    // The link must hold both ways: this limit's report on the second edge is the other limit, and
    // that one's report on the first edge is this limit.
    if (theirs != mine->GetReport(e2) || mine != theirs->GetReport(e1)) ZYLSubdIntervalRaise(ZYLSubdErrAbort, 1728);
  }
}

void ZYLSubdInterval::Dump(ZYLSubdEdge* edge) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << static_cast<const void*>(this) << "\n";
  if (_inferior) _inferior->DumpIntervalLimit("         InfLimit  : ");
  if (_superior) _superior->DumpIntervalLimit("         SupLimit  : ");
  out << "         Confusion : " << static_cast<const void*>(_confusion);
  if (_confusion && _inferior && _superior) {
    ZYLCurve* curve = edge ? edge->RetrieveCurve() : nullptr;
    // The length needs a curve, so dumping a complete confusion with no edge, or with an edge that
    // has no curve, raises after the addresses and limits are printed.
    if (!curve) ZYLSubdIntervalRaise(ZYLSubdErrAbort, 1736);
    ZYLMassProperties1D measure(GetFactory(), curve);
    // The absolute value keeps the length positive when the superior limit has the smaller
    // parameter on this edge.
    const double length = std::fabs(measure.GetLengthFromParams(ZYLCrvParam(ZYLSubdIntervalParam(_inferior, edge)),
                                                                ZYLCrvParam(ZYLSubdIntervalParam(_superior, edge))));
    out << ", Tag : " << ZYLSubdIntervalTag(_confusion) << ", MultiConfused : " << _confusion->GetMultiConfused()
        << ", L = " << length;
  }
  out << "\n" << "\n";
  // The check runs last so that an inconsistent interval is already printed when it raises.
  SubdCheck(edge);
}
