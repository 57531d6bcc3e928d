/*
 * Debug-time consistency checks that compare the subdivision edges of a concrete edge with its
 * edge curve and report mismatches on the debug output. The array and single-occurrence entries
 * both narrow down to a concrete edge and hand it to ZYLSubdCheckEdge, which runs the orientation
 * and adjacency checks on each subdivision edge it collects. Results travel back as 0 or 1, so
 * callers can merge them, and the text status serves only the printed trace.
 */
#include "ZYLSubdEdgeChecks.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNOutput.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLSubdEdgeChecksSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCheck";
constexpr int ZYLSubdEdgeChecksRuleWidth = 56;

const char* ZYLSubdEdgeChecksLabel(const char* label) { return label ? label : ""; }

// The point on edge curve of an end (null when none).
ZYLPointOnEdgeCurve* ZYLSubdEdgeChecksPoint(ZYLSubdBoundingVertex* end) { return end ? end->ReturnPOEC() : nullptr; }

}  // namespace

// Results are merged with a bitwise or, so one failing edge does not stop the remaining ones from
// being checked. A null array answers 0.
int ZYLSubdCheckEdges(const char* label, ZYLSubdArrayOccurenceP* occurrences, int verbose) {
  int failed = 0;
  for (int32_t i = 0; occurrences && i < occurrences->GetCount(); ++i)
    if (auto* edge = dynamic_cast<ZYLCXEdge*>((*occurrences)[i]->RetrieveClass()))
      failed |= ZYLSubdCheckEdge(label, edge, verbose);
  return failed;
}

// A null occurrence, or one whose class is not a concrete edge, answers 0 just like a passed
// check, so 0 does not prove that anything was examined.
int ZYLSubdCheckOccurenceEdge(const char* label, ZYLSubdOccurence* occurrence, int verbose) {
  auto* edge = occurrence ? dynamic_cast<ZYLCXEdge*>(occurrence->RetrieveClass()) : nullptr;
  return edge ? ZYLSubdCheckEdge(label, edge, verbose) : 0;
}

int ZYLSubdCheckEdge(const char* label, ZYLCXEdge* edge, int verbose) {
  // The debug switch is tested here, before any output; the orientation check does not test it
  // itself when called directly.
  if (!edge || !GetSubdDebug()->GetCheck()) return 0;
  // The last failure found; a string, never cut.
  std::string status = "OK";
  int failed = 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  const uint32_t tag = edge->GetPersistentTag();
  if (verbose) out << "\n" << ZYLSubdEdgeChecksLabel(label) << " > " << " START CHECK CXEdge " << tag << "\n";
  std::vector<ZYLSubdOccurence*> twins;
  edge->GetCopySubdEdges(twins);
  for (ZYLSubdOccurence* occurrence : twins) {
    auto* subd = dynamic_cast<ZYLSubdEdge*>(occurrence);
    if (!subd) continue;
    // IsIE must be true before the static_cast below, since that cast has no run-time check.
    if (subd->IsIE() == ZYLSubdTrue) {
      auto* ie = static_cast<ZYLSubdIntersectionEdge*>(subd);
      const struct {
        ZYLSubdEdge* limit;
        const char* text;
      } limits[] = {{ie->GetLeftLeftConfusionLimit(), "**** Ori CLE LeftLeft KO ****"},
                    {ie->GetLeftRightConfusionLimit(), "**** Ori CLE LeftRight KO ****"},
                    {ie->GetRightLeftConfusionLimit(), "**** Ori CLE RightLeft KO ****"},
                    {ie->GetRightRightConfusionLimit(), "**** Ori CLE RightRight KO ****"}};
      // Absent limits are skipped. Each later failure overwrites status, so a LeftLeft failure
      // followed by one on the edge itself ends as "Ori KO", while failed stays 1.
      for (const auto& limit : limits)
        if (limit.limit && ZYLSubdCheckEdgeOrientation(label, edge, limit.limit, 1)) {
          status = limit.text;
          failed = 1;
        }
    }
    // Verbose is passed as 1 whatever the caller asked for, so the details of a mismatch are
    // printed even in a quiet run.
    if (ZYLSubdCheckEdgeOrientation(label, edge, subd, 1)) {
      status = "**** Ori KO ****";
      failed = 1;
    }
    if (ZYLSubdCheckEdgeAdjacency(label, edge, subd, 0)) {
      status = "**** Adjacent KO ****";
      failed = 1;
    }
  }
  // This summary depends on failure alone, not on verbose.
  if (failed) {
    const std::string rule(ZYLSubdEdgeChecksRuleWidth, '+');
    out << "\n" << "CXEdge " << tag << " : " << static_cast<int>(twins.size()) << " subdivision edges\n"
        << rule.c_str() << "\n";
    if (ZYLEdgeCurve* curve = edge->GetCurve(nullptr)) out << "EdgeCurve " << curve->GetPersistentTag() << "\n";
    out << rule.c_str() << "\n\n";
  }
  if (verbose)
    out << ZYLSubdEdgeChecksLabel(label) << " < " << " END   CHECK CXEdge " << tag << " Status = " << status.c_str()
        << "\n";
  return failed;
}

short ZYLSubdCheckEdgeOrientation(const char* label, ZYLCXEdge* edge, ZYLSubdEdge* subd, int verbose) {
  if (!edge || !subd) return 0;
  ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
  ZYLCurve* support = subd->GetSupportCurve();
  // Tested before the missing-curve exit below, so a subdivision edge without support raises even
  // when the concrete edge has no curve.
  if (!support) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdEdgeChecksSource, 100);
  if (!curve) return 0;
  const short orientation = subd->GetOriVsClass();
  // A curve that is itself the support trivially runs along it, giving 1; otherwise the edge curve
  // is asked for its orientation against the support.
  const short along = static_cast<ZYLCurve*>(curve) == support ? short{1} : curve->GetOrientation(support);
  ZYLPointOnEdgeCurve* const start = ZYLSubdEdgeChecksPoint(subd->GetStart());
  ZYLPointOnEdgeCurve* const end = ZYLSubdEdgeChecksPoint(subd->GetEnd());
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  short answer = 0;
  ZYLPointOnEdgeCurve *first = nullptr, *second = nullptr;
  // The ends are put in edge-curve order: for a reversed edge with start at 8 and end at 3, first
  // is 3 and second is 8, which passes. Any other orientation leaves both null, which also
  // disables the order test below.
  if (orientation == ZYLSubdTrue || orientation == ZYLSubdFalse) {
    first = orientation == ZYLSubdTrue ? start : end;
    second = orientation == ZYLSubdTrue ? end : start;
    if (along != orientation) {
      answer = 1;
      if (verbose)
        out << ZYLSubdEdgeChecksLabel(label) << " -    : " << "Ori de SubdEdge = " << static_cast<const void*>(subd)
            << " incoherente avec Ori de EC=" << curve->GetPersistentTag() << "\n";
    }
  }
  // Parameters are comparable only when both points lie on this same edge curve, so other cases
  // are skipped. The comparison is strict, so equal parameters pass.
  if (first && second && first->GetEdgeCurve() == curve && second->GetEdgeCurve() == curve &&
      second->GetParam().GetParam() < first->GetParam().GetParam()) {
    if (verbose)
      out << ZYLSubdEdgeChecksLabel(label) << " -    : " << "EC " << curve->GetPersistentTag() << " => StartOnEC ("
          << first->GetParam().GetParam() << ") > EndOnEC (" << second->GetParam().GetParam() << ")\n";
    answer = 1;
  }
  return answer;
}

int ZYLSubdCheckEdgeAdjacency(const char*, ZYLCXEdge*, ZYLSubdEdge* subd, int) {
  // This test also guards the static_cast on the next line; label, concrete edge and last argument
  // play no part in the result.
  if (!subd || subd->IsEdgeCurve() != ZYLSubdTrue) return 0;
  return ZYLSubdAdjacentLink::Check(static_cast<ZYLSubdEdgeCurve*>(subd), 0);
}
