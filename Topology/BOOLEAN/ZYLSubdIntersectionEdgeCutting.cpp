// The disconnection of an intersection edge and of everything that runs
// along it, the concrete edge that carries it in the result, its split
// and the closing of an intersection path onto shared concrete vertices.
//
// The cut of an edge E goes in three moves. The twin first takes E's
// cutting vertices (reported in E's direction against its own) and is cut;
// then E is cut; the confused edge, the confusion-limit edges and the
// multi-confused edges of each are given the same vertices and cut into
// as many pieces, piece i of an edge of relative orientation r matching
// piece i (r = 1) or n - 1 - i (r = -1). Whatever would make two of these
// cuts disagree and is known in advance (a twin with cutting vertices of
// its own, a confusion-limit edge of unknown orientation) is refused
// before the first report; a disagreement found afterwards is raised
// before the cut twin is deleted, and nothing is repaired.
#include <memory>
#include <string>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionEdgeCuttingSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionEdge";
// The disconnection error of two edges that are not cut alike, and the
// internal error of an unknown cut status.
constexpr uint32_t ZYLSubdIntersectionEdgeCuttingClassIncoherence = 0x20004;
// Initial room of the local lists.
constexpr int32_t ZYLSubdIntersectionEdgeCuttingSmallList = 2;
constexpr int32_t ZYLSubdIntersectionEdgeCuttingConfusedList = 5;
constexpr int32_t ZYLSubdIntersectionEdgeCuttingReportedList = 4;

[[noreturn]] void ZYLSubdIntersectionEdgeCuttingRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionEdgeCuttingSource, line);
}

[[noreturn]] void ZYLSubdIntersectionEdgeCuttingIncoherence(int line) {
  ZYLTopRaise(new ZYLSubdDisconnectIntError(ZYLSubdIntersectionEdgeCuttingClassIncoherence),
              ZYLSubdIntersectionEdgeCuttingSource, line);
}

// True for 1 and -1 alone. The unset value and the unknown orientation 2 are refused, so callers
// test with this before they pair pieces or pick an end by orientation.
bool ZYLSubdIntersectionEdgeCuttingIsDirection(int orientation) {
  return orientation == ZYLSubdTrue || orientation == ZYLSubdFalse;
}

// The cast checks nothing, so an unset or unknown orientation passes through as it is. Callers
// that depend on a direction test the value, or a product made from it, with the direction helper.
ZYLSubdBoolean ZYLSubdIntersectionEdgeCuttingOri(ZYLSubdEdge* edge) {
  return static_cast<ZYLSubdBoolean>(edge->GetOriVsClass());
}

// The opposite orientation (2 stays 2).
ZYLSubdBoolean ZYLSubdIntersectionEdgeCuttingNegate(ZYLSubdBoolean orientation) {
  return ZYLSubdOrientationProduct(orientation, ZYLSubdFalse);
}

// Piece i of a list of n pieces cut from an edge of relative orientation r
// (1 or -1) to the reference: its matching index.
int32_t ZYLSubdIntersectionEdgeCuttingMatch(int32_t i, int32_t n, ZYLSubdBoolean relative) {
  // Indices count from 0. With n = 3 and r = -1, piece 0 matches 2, piece 1 matches itself and
  // piece 2 matches 0. A value other than 1 is read as reversed, so an unknown orientation has to
  // be refused by the caller.
  return relative == ZYLSubdTrue ? i : n - 1 - i;
}

// The concrete vertex of an end (null without end).
ZYLCXCell* ZYLSubdIntersectionEdgeCuttingEndClass(ZYLSubdBoundingVertex* end) {
  return end ? end->GetClass() : nullptr;
}

// The points on edge curve of edge's ends, in the direction of orientation
// (1: start, end; -1: end, start); missing points raise 0x2000d.
void ZYLSubdIntersectionEdgeCuttingPoints(ZYLSubdEdge* edge, ZYLSubdBoolean orientation, ZYLPointOnEdgeCurve*& first,
                                          ZYLPointOnEdgeCurve*& second, int line) {
  ZYLPointOnEdgeCurve* const start = edge->GetStart() ? edge->GetStart()->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* const end = edge->GetEnd() ? edge->GetEnd()->ReturnPOEC() : nullptr;
  // The orientation is tested here along with the points, because the choice below would take an
  // unknown orientation for -1 and swap the ends without notice.
  if (!start || !end || !ZYLSubdIntersectionEdgeCuttingIsDirection(orientation))
    ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, line);
  first = orientation == ZYLSubdTrue ? start : end;
  second = orientation == ZYLSubdTrue ? end : start;
}

// Isolates and deletes an occurrence.
void ZYLSubdIntersectionEdgeCuttingDelete(ZYLSubdOccurence* occurrence) {
  occurrence->Isolate();
  delete occurrence;
}

}  // namespace

// Handles what lies on the end vertices, not along the edge. When neither end has contents of its
// own dimension, nothing is reported or cut. Otherwise the twin goes first, taking its reports
// from this edge while this edge's ends are still uncut; the second call then passes this edge as
// its own source.
void ZYLSubdIntersectionEdge::DisconnectBoundary() {
  const bool contents = (GetStart() && GetStart()->GetIsoDimContentsCount() > 0) ||
                        (GetEnd() && GetEnd()->GetIsoDimContentsCount() > 0);
  if (!contents) return;
  if (_inter) _inter->CutConfusionLimitsAndConfusedBoundary(this);
  CutConfusionLimitsAndConfusedBoundary(this);
}

ZYLSubdStatus ZYLSubdIntersectionEdge::DisconnectInterior(ZYLSubdArrayOccurenceP* pieces) {
  return EdgeDisconnectInterior(pieces, nullptr, nullptr);
}

// The parameter is the edge whose end contents are handed out, and this is the edge that takes
// them along with its companions. When both are the same edge there is nothing to report onto
// itself, and the companions alone receive. The reports are finished before the first cut, since
// in that case the source is itself the first edge to be cut.
void ZYLSubdIntersectionEdge::CutConfusionLimitsAndConfusedBoundary(ZYLSubdEdge* edge) {
  if (!edge) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 150);
  const ZYLSubdBoolean a = ZYLSubdIntersectionEdgeCuttingOri(edge);
  const ZYLSubdBoolean b = ZYLSubdIntersectionEdgeCuttingOri(this);
  const bool self = edge == static_cast<ZYLSubdEdge*>(this);
  ZYLSubdEdge* const confused = GetConfusedEdge();
  // The multi-confused edges of the class, collected before any report.
  ZYLSubdArrayConfusedEdgeP multi(ZYLSubdIntersectionEdgeCuttingSmallList);
  // These edges belong to the concrete edge, not to one occurrence. Collecting them in the self
  // call alone keeps them from being reported to and cut a second time when the same routine runs
  // on the twin.
  if (GetMultiConfused() == ZYLSubdTrue && self) {
    auto* cell = dynamic_cast<ZYLCXEdge*>(GetClass());
    if (!cell) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 158);
    cell->RetrieveMultiConfusedEdge(&multi);
    for (int32_t j = 0; j < multi.GetCount(); ++j)
      if (static_cast<ZYLSubdEdge*>(multi[j]) == edge) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 161);
  }

  if (confused && confused->IsEdgeCurve() != ZYLSubdTrue) {
    // With another edge as source, this edge has to receive as well as its confused edge, hence
    // the double report. With itself as source, the confused edge alone is given the contents, in
    // its own relative orientation. A confused edge that is an edge curve gets no report from
    // here.
    if (!self)
      DoubleReportBoundary(edge, ZYLSubdOrientationProduct(a, b));
    else
      confused->ReportBoundary(edge, RetrieveConfusionRelativeOri(), ZYLSubdFalse);
  } else if (!self) {
    ReportBoundary(edge, ZYLSubdOrientationProduct(a, b), ZYLSubdFalse);
  }
  // Both factors are orientations against a concrete edge, so their product is the orientation of
  // one occurrence against the other: -1 and -1 give 1, the two run the same way.
  for (int32_t j = 0; j < multi.GetCount(); ++j)
    multi[j]->ReportBoundary(edge, ZYLSubdOrientationProduct(ZYLSubdIntersectionEdgeCuttingOri(multi[j]), a),
                             ZYLSubdFalse);
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit && static_cast<ZYLSubdEdge*>(limit) != edge)
      limit->ReportBoundary(edge, ZYLSubdOrientationProduct(ZYLSubdIntersectionEdgeCuttingOri(limit), a),
                            ZYLSubdFalse);

  CutBoundary();
  if (confused) confused->CutBoundary();
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit) limit->CutBoundary();
  for (int32_t j = 0; j < multi.GetCount(); ++j) multi[j]->CutBoundary();
}

// Reports the vertices of the given edge to this edge and its companions, cuts them all, then
// links each new piece to its counterparts. Pieces are appended, so entries already in the list
// stay. The two report lists are filled together, one list of pieces for each confused edge added,
// and may be null as long as no confused edge asks to be reported. The status returned is that of
// this edge's own cut, which the companions must equal.
ZYLSubdStatus ZYLSubdIntersectionEdge::CutConfusionLimitsAndConfused(ZYLSubdEdge* edge,
                                                                     ZYLSubdArrayOccurenceP* pieces,
                                                                     ZYLSubdArrayConfusedEdgeP* reported,
                                                                     ZYLSubdArrayArrayConfusedEdgePP* reportedPieces) {
  if (!edge || !pieces) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 190);
  // Both orientations are read before anything is cut. The one of this edge serves again when the
  // confusion-limit edges are paired, long after its own cut.
  const ZYLSubdBoolean oriThis = ZYLSubdIntersectionEdgeCuttingOri(this);
  const ZYLSubdBoolean oriEdge = ZYLSubdIntersectionEdgeCuttingOri(edge);
  const bool self = edge == static_cast<ZYLSubdEdge*>(this);
  // Checks first: each confusion-limit edge must have a known orientation
  // against this edge, or its pieces could not be paired.
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit && !ZYLSubdIntersectionEdgeCuttingIsDirection(
                     ZYLSubdOrientationProduct(oriThis, ZYLSubdIntersectionEdgeCuttingOri(limit))))
      ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrInvalidBoolean, 199);

  // 1. Reports of edge's cutting vertices.
  ZYLSubdEdge* const confused = GetConfusedEdge();
  if (confused && confused->IsEdgeCurve() != ZYLSubdTrue) {
    if (!self)
      DoubleReport(edge, ZYLSubdOrientationProduct(oriThis, oriEdge));
    else
      confused->ReportContents(edge, RetrieveConfusionRelativeOri(), ZYLSubdFalse);
  } else if (!self) {
    ReportContents(edge, ZYLSubdOrientationProduct(oriThis, oriEdge), ZYLSubdFalse);
  }
  // 2. The multi-confused edges of the class and their orientations.
  ZYLSubdArrayConfusedEdgeP multi(ZYLSubdIntersectionEdgeCuttingSmallList);
  // Runs parallel to the list of edges: entry j is the orientation of edge j against the source
  // edge. It is worked out before the cut and used again in move 7 to pair the pieces and to
  // choose their end points.
  ZYLSubdArrayBoolean multiOri(ZYLSubdIntersectionEdgeCuttingSmallList);
  if (GetMultiConfused() == ZYLSubdTrue && self) {
    auto* cell = dynamic_cast<ZYLCXEdge*>(GetClass());
    if (!cell) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 214);
    cell->RetrieveMultiConfusedEdge(&multi);
    // The whole list is checked before the next loop makes its first report, so a list that
    // wrongly holds the source edge is refused before any multi-confused edge has received
    // vertices.
    for (int32_t j = 0; j < multi.GetCount(); ++j) {
      if (static_cast<ZYLSubdEdge*>(multi[j]) == edge) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 217);
      multiOri.Add(ZYLSubdOrientationProduct(ZYLSubdIntersectionEdgeCuttingOri(multi[j]), oriEdge));
    }
    for (int32_t j = 0; j < multi.GetCount(); ++j) multi[j]->ReportContents(edge, multiOri[j], ZYLSubdFalse);
  }
  // 3. The confusion-limit edges.
  for (ZYLSubdConfusionLimitEdge* limit : _limits)
    if (limit && static_cast<ZYLSubdEdge*>(limit) != edge)
      limit->ReportContents(edge, ZYLSubdOrientationProduct(ZYLSubdIntersectionEdgeCuttingOri(limit), oriEdge),
                            ZYLSubdFalse);

  // 4. This edge.
  const int32_t first = pieces->GetCount();
  const ZYLSubdStatus status = CutSelfOnVertices(pieces);
  const int32_t n = pieces->GetCount() - first;
  const auto piece = [&](int32_t i) { return static_cast<ZYLSubdIntersectionEdge*>((*pieces)[first + i]); };

  // 5. The confused edge.
  if (ZYLSubdEdge* const ce = GetConfusedEdge()) {
    // Read while this edge is still linked to its uncut confused edge. The same value pairs the
    // pieces and becomes the relative orientation of each new link.
    const ZYLSubdBoolean r = RetrieveConfusionRelativeOri();
    ZYLSubdArrayOccurenceP cut(ZYLSubdIntersectionEdgeCuttingConfusedList);
    const ZYLSubdStatus ceStatus = ce->CutSelfOnVertices(&cut);
    // Status and count must both agree: pairing by index would otherwise reach past the shorter
    // list or leave pieces without a partner.
    if (ceStatus != status || cut.GetCount() != n) ZYLSubdIntersectionEdgeCuttingIncoherence(241);
    if (ceStatus == ZYLSubdStatusReplaced) {
      auto* cell = dynamic_cast<ZYLCXEdge*>(GetClass());
      if (!cell || !ZYLSubdIntersectionEdgeCuttingIsDirection(r)) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 244);
      auto* const asConfused = ce->IsCE() == ZYLSubdTrue ? dynamic_cast<ZYLSubdConfusedEdge*>(ce) : nullptr;
      std::unique_ptr<ZYLSubdArrayConfusedEdgeP> ring;
      // A confused edge marked for report outlives its cut, since the caller receives it together
      // with its pieces. Both lists are then required; DisconnectInterior passes null for them, so
      // such an edge raises on that way in.
      if (asConfused && asConfused->GetReport()) {
        if (!reported || !reportedPieces) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 248);
        reported->Add(asConfused);
        ring = std::make_unique<ZYLSubdArrayConfusedEdgeP>(ZYLSubdIntersectionEdgeCuttingReportedList);
      }
      short orientation = ZYLSubdUnset;
      // Fetches the curve together with its orientation on the concrete edge. Pieces without a
      // class are built on this same pair, so they keep the geometry of the edge they were cut
      // from.
      ZYLEdgeCurve* const curve = cell->GetCurve(&orientation);
      for (int32_t i = 0; i < n; ++i) {
        ZYLSubdIntersectionEdge* const p = piece(i);
        auto* const q = static_cast<ZYLSubdEdge*>(cut[ZYLSubdIntersectionEdgeCuttingMatch(i, n, r)]);
        // Noted before the class is built, because afterwards the two cases look alike. A piece
        // that came with a class has its points on edge curve set again after linking; one whose
        // class is built here does not.
        const bool hadClass = p->GetClass() != nullptr;
        if (!hadClass) p->BuildClass(curve, orientation, nullptr, nullptr);
        p->LinkConfusedEdge(q, r);
        if (hadClass) {
          ZYLPointOnEdgeCurve *a = nullptr, *b = nullptr;
          // The orientation passed is that of the piece against its class, so the points come out
          // in the direction of the class: for a piece of orientation -1, a is the point of its
          // end and b that of its start.
          ZYLSubdIntersectionEdgeCuttingPoints(p, ZYLSubdIntersectionEdgeCuttingOri(p), a, b, 262);
          p->NewChangePOECS(a, b);
        }
      }
      if (ring) {
        // The ring keeps the confused edge's own order, not that of this edge's pieces. With three
        // pieces and r = -1, its first entry is the partner of piece(2).
        for (int32_t i = 0; i < n; ++i) {
          auto* q = dynamic_cast<ZYLSubdConfusedEdge*>(cut[i]);
          if (!q) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 269);
          ring->Add(q);
        }
        // The smart pointer gives up the list here and reportedPieces holds it as a plain pointer,
        // so whoever owns that array has to free it. The entry lines up with the edge added to
        // reported above.
        reportedPieces->Add(ring.release());
      }
      // Three outcomes for the old confused edge: an edge curve is exchanged for its pieces in the
      // boundary of its domain and not deleted here; one marked for report stays alive for the
      // caller; any other is deleted. After that last case neither ce nor the earlier confused
      // pointer may be used.
      if (ce->IsEdgeCurve() == ZYLSubdTrue) {
        auto* bounding = static_cast<ZYLSubdBoundingEdge*>(ce);
        if (ZYLCXEdgeDomain* domain = bounding->RetrieveEdgeDomain()) domain->ReplaceInBoundary(bounding, &cut);
      } else if (!ring) {
        ZYLSubdIntersectionEdgeCuttingDelete(ce);
      }
    }
  }

  // 6. The confusion-limit edges, in slot order.
  for (int type = 0; type < NbConfusionLimits; ++type) {
    ZYLSubdConfusionLimitEdge* const limit = _limits[type];
    if (!limit) continue;
    // Already known to be 1 or -1 from the check made before the first report, so the matching
    // below can rely on it.
    const ZYLSubdBoolean m = ZYLSubdOrientationProduct(oriThis, ZYLSubdIntersectionEdgeCuttingOri(limit));
    ZYLSubdArrayOccurenceP cut(ZYLSubdIntersectionEdgeCuttingConfusedList);
    const ZYLSubdStatus limitStatus = limit->CutSelfOnVertices(&cut);
    if (limitStatus != status) ZYLSubdIntersectionEdgeCuttingIncoherence(291);
    if (limitStatus == ZYLSubdStatusReplaced) {
      if (cut.GetCount() != n) ZYLSubdIntersectionEdgeCuttingIncoherence(293);
      // The domain exchanges the edge for its pieces while the edge still exists; deleting first
      // would hand it a dead pointer. The source edge of the reports is spared from deletion, as
      // the caller still works with it.
      if (ZYLCXEdgeDomain* domain = limit->RetrieveEdgeDomain()) domain->ReplaceInBoundary(limit, &cut);
      if (static_cast<ZYLSubdEdge*>(limit) != edge) ZYLSubdIntersectionEdgeCuttingDelete(limit);
      for (int32_t i = 0; i < n; ++i) {
        auto* q = dynamic_cast<ZYLSubdConfusionLimitEdge*>(cut[ZYLSubdIntersectionEdgeCuttingMatch(i, n, m)]);
        if (!q) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 299);
        // The slot number carries both the side and the flag: 0 and 1 are left with true and
        // false, 2 and 3 right with true and false. The order of _limits must stay in step with
        // these cases, or the pieces would be linked on the wrong side.
        switch (type) {
          case 0:
            piece(i)->LinkLeftConfusionLimit(q, ZYLSubdTrue);
            break;
          case 1:
            piece(i)->LinkLeftConfusionLimit(q, ZYLSubdFalse);
            break;
          case 2:
            piece(i)->LinkRightConfusionLimit(q, ZYLSubdTrue);
            break;
          default:
            piece(i)->LinkRightConfusionLimit(q, ZYLSubdFalse);
            break;
        }
      }
    } else if (limitStatus != ZYLSubdStatusKept) {
      // A kept edge needs no new links and passes through. Any status other than kept or replaced
      // ends here.
      ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrInvalidStatus, 316);
    }
  }

  // 7. The multi-confused edges.
  for (int32_t j = 0; j < multi.GetCount(); ++j) {
    // The list is empty unless this edge is the source of the reports, so this move does nothing
    // in the twin's call.
    ZYLSubdConfusedEdge* const m = multi[j];
    const ZYLSubdBoolean o = multiOri[j];
    ZYLSubdArrayOccurenceP cut(ZYLSubdIntersectionEdgeCuttingConfusedList);
    const ZYLSubdStatus multiStatus = m->CutSelfOnVertices(&cut);
    if (multiStatus != status || cut.GetCount() != n) ZYLSubdIntersectionEdgeCuttingIncoherence(326);
    if (multiStatus == ZYLSubdStatusReplaced) {
      // The pieces' classes, which a confused edge (5.) would have given
      // them: the multi-confused pieces become occurrences of them.
      auto* const cell = dynamic_cast<ZYLCXEdge*>(GetClass());
      if (!cell) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 328);
      short orientation = ZYLSubdUnset;
      ZYLEdgeCurve* const curve = cell->GetCurve(&orientation);
      // All the pieces get their classes before the first link is made. Those that received one
      // from the confused edge, or from an earlier round of the outer loop, keep it.
      for (int32_t i = 0; i < n; ++i)
        if (!piece(i)->GetClass()) piece(i)->BuildClass(curve, orientation, nullptr, nullptr);
      for (int32_t i = 0; i < n; ++i) {
        ZYLSubdIntersectionEdge* const p = piece(i);
        auto* const q = static_cast<ZYLSubdEdge*>(cut[ZYLSubdIntersectionEdgeCuttingMatch(i, n, o)]);
        // The cut piece must still be without a class, since it is about to become an occurrence
        // of the class of p. The orientation is tested first, ahead of any use of the partner
        // found with it.
        if (!ZYLSubdIntersectionEdgeCuttingIsDirection(o) || !p->GetClass() || q->GetClass())
          ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 332);
        ZYLPointOnEdgeCurve *a = nullptr, *b = nullptr;
        // Here the direction is that of the multi-confused edge: with o = -1, a is the point at
        // the end of p and b the one at its start, which are the start and end points of q.
        ZYLSubdIntersectionEdgeCuttingPoints(p, o, a, b, 334);
        p->GetClass()->LinkOccurence(q);
        // Orientation of q against p, times that of p against the class, gives q against the
        // class: with o = -1 and p at -1, q gets 1.
        q->SetOriVsClass(static_cast<short>(ZYLSubdOrientationProduct(o, ZYLSubdIntersectionEdgeCuttingOri(p))));
        q->_UpdatePOECS(a, b);
      }
      ZYLSubdIntersectionEdgeCuttingDelete(m);
    } else if (multiStatus == ZYLSubdStatusKept) {
      // An uncut edge keeps its place in the shared class, which is verified, and just has its end
      // points renewed from this edge, taken in its own direction.
      if (m->GetClass() != GetClass()) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 341);
      ZYLPointOnEdgeCurve *a = nullptr, *b = nullptr;
      ZYLSubdIntersectionEdgeCuttingPoints(this, o, a, b, 343);
      m->_UpdatePOECS(a, b);
    } else {
      ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 346);
    }
  }
  return status;
}

// Cuts the edge with its twin, gives the pieces their concrete edges, brings the vertex references
// up to date and writes the journal. Without cutting vertices or contents along it, the edge
// itself is its single piece and the status is kept. A replaced edge is not deleted here: the
// journal step still reads its class, and its removal is left to the caller.
ZYLSubdStatus ZYLSubdIntersectionEdge::EdgeDisconnectInterior(ZYLSubdArrayOccurenceP* pieces,
                                                              ZYLSubdArrayConfusedEdgeP* reported,
                                                              ZYLSubdArrayArrayConfusedEdgePP* reportedPieces) {
  if (!pieces) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 355);
  const int32_t first = pieces->GetCount();
  ZYLSubdStatus status = ZYLSubdStatusKept;
  if (GetLowerDimContentsCount() > 0 || GetIsoDimContentsCount() > 0) {
    auto* cell = dynamic_cast<ZYLCXEdge*>(GetClass());
    if (!cell) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 360);
    ZYLSubdIntersectionEdge* const twin = _inter;
    ZYLSubdBoolean a = ZYLSubdUnset;
    if (twin) {
      // The twin receives this edge's cutting vertices: with any of its own
      // it would be cut into more pieces. Refused before any report.
      if (twin->GetLowerDimContentsCount() != 0) ZYLSubdIntersectionEdgeCuttingIncoherence(366);
      // Taken before the cut, while the two edges are still linked. It later pairs the pieces and
      // is handed on unchanged as the relative orientation of each new pair.
      a = RetrieveInterRelativeOri();
    }
    // Has to precede the reports and the cuts, so that the vertices handed to the twin and the
    // other edges, and those this edge is cut on, are already in order.
    SortVerticesContents();
    short orientation = ZYLSubdUnset;
    ZYLEdgeCurve* const curve = cell->GetCurve(&orientation);
    if (twin) {
      // Room for the usual result: k cutting vertices split an edge into k + 1 pieces, so 2
      // vertices ask for 3 places.
      ZYLSubdArrayOccurenceP twinPieces(GetLowerDimContentsCount() + 1);
      // The twin must go first because it takes its vertices from this edge. Once this edge had
      // been cut, there would be no intact source left to report from.
      const ZYLSubdStatus t = twin->CutConfusionLimitsAndConfused(this, &twinPieces, reported, reportedPieces);
      status = CutConfusionLimitsAndConfused(this, pieces, reported, reportedPieces);
      const int32_t n = pieces->GetCount() - first;
      // Compared before the twin goes: a twin cut otherwise stays, and the
      // error tells of it.
      if (status != t || twinPieces.GetCount() != n) ZYLSubdIntersectionEdgeCuttingIncoherence(378);
      if (t != ZYLSubdStatusKept && t != ZYLSubdStatusReplaced) ZYLSubdIntersectionEdgeCuttingIncoherence(379);
      if (t == ZYLSubdStatusReplaced) ZYLSubdIntersectionEdgeCuttingDelete(twin);
      if (status == ZYLSubdStatusReplaced)
        for (int32_t i = 0; i < n; ++i) {
          auto* const p = static_cast<ZYLSubdIntersectionEdge*>((*pieces)[first + i]);
          auto* const q = static_cast<ZYLSubdIntersectionEdge*>(twinPieces[ZYLSubdIntersectionEdgeCuttingMatch(i, n, a)]);
          // A piece can already have a class here, built while its confused or multi-confused
          // edges were linked. That class is kept; a second one would part the piece from the
          // occurrences already attached to it.
          p->LinkInter(q, a);
          if (!p->GetClass()) p->BuildClass(curve, orientation, nullptr, nullptr);
        }
    } else {
      status = CutConfusionLimitsAndConfused(this, pieces, reported, reportedPieces);
      for (int32_t i = first; i < pieces->GetCount(); ++i) {
        auto* const p = static_cast<ZYLSubdIntersectionEdge*>((*pieces)[i]);
        if (!p->GetClass()) p->BuildClass(curve, orientation, nullptr, nullptr);
      }
    }
    for (int32_t i = first; i < pieces->GetCount(); ++i)
      static_cast<ZYLSubdIntersectionEdge*>((*pieces)[i])->UpdateSigns(curve);
  } else {
    pieces->Add(this);
  }

  // 2. Each piece's class follows its ends.
  ZYLListPtrZYLGeometry representatives;
  for (int32_t i = first; i < pieces->GetCount(); ++i) {
    auto* const p = static_cast<ZYLSubdEdge*>((*pieces)[i]);
    auto* const pieceClass = dynamic_cast<ZYLCXEdge*>(p->GetClass());
    if (!pieceClass) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 405);
    // A frozen concrete edge is left as it is, but it still counts as a representative for the
    // journal below.
    if (!pieceClass->IsFrozen()) pieceClass->UpdateRefToVertices(p);
    representatives.Append(pieceClass->GetCellInterface());
  }
  // 3. The journal.
  ZYLSubdParameters* const parameters = GetParameters();
  ZYLKRNJournalList* const journal = parameters->GetJournal();
  auto* const mine = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (journal && parameters->GetEdgeJournalling() == ZYLSubdTrue && mine) {
    // One old edge with several representatives is written as Modification2. With one
    // representative, an entry is written only when it differs from the old edge, so an edge that
    // kept its class leaves no trace. The list counts from 1, which makes representatives[1] its
    // first entry.
    ZYLListPtrZYLGeometry origin;
    origin.Append(mine->GetCellInterface());
    if (representatives.Size() > 1)
      journal->Report(ZYLKRNJournalItem::Modification2, origin, representatives);
    else if (representatives.Size() == 1 && representatives[1] != mine->GetCellInterface())
      journal->Report(ZYLKRNJournalItem::Modification, origin, representatives);
  }
  return status;
}

// Gives the concrete edge that may carry this edge in the result. A class that is not frozen is
// returned itself, once its vertices are seen to agree with the ends. A frozen class must not be
// changed, so a new edge is made in the active body on the same curve and merged with it.
ZYLCXEdge* ZYLSubdIntersectionEdge::ComputeAdequatEdge() {
  auto* cell = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!cell) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 430);
  short g = ZYLSubdUnset;
  ZYLEdgeCurve* const curve = cell->GetCurve(&g);
  if (!ZYLSubdIntersectionEdgeCuttingIsDirection(g)) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 433);
  // Says whether the vertices of the class are expected in this edge's order or swapped. An
  // orientation of -1 on a curve taken at -1 gives 1: start must then meet start. A product of -1
  // asks for start against end.
  const ZYLSubdBoolean c = ZYLSubdOrientationProduct(ZYLSubdIntersectionEdgeCuttingOri(this), g);
  ZYLCXCell* const startClass = ZYLSubdIntersectionEdgeCuttingEndClass(GetStart());
  ZYLCXCell* const endClass = ZYLSubdIntersectionEdgeCuttingEndClass(GetEnd());
  if (!startClass || !endClass) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 437);
  bool match = false;
  if (c == ZYLSubdTrue)
    match = cell->GetStartVertex() == startClass && cell->GetEndVertex() == endClass;
  else if (c == ZYLSubdFalse)
    match = cell->GetStartVertex() == endClass && cell->GetEndVertex() == startClass;
  else
    ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 444);
  // The agreement of the vertices is demanded in this branch alone. For a frozen class the new
  // edge takes its vertices from this edge's ends, so a mismatch does not matter there.
  if (!cell->IsFrozen()) {
    if (!match) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 446);
    return cell;
  }
  ZYLCXBody* const body = GetParameters()->GetActiveBody();
  if (!body) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 450);
  ZYLCXEdge* const edge = body->CreateEdgeInContainer();
  // The scar mark moves from the old edge to the new one, so it has to be read before it is
  // cleared two steps below.
  edge->SetIsScar(cell->GetIsScar());
  cell->SetReportDone(ZYLSubdFalse);
  cell->SetIsScar(ZYLSubdFalse);
  edge->SetCurve(curve, g);
  edge->UpdateRefToVertices(this);
  edge->Merge(cell);
  return edge;
}

// Turns the ratio into a curve parameter and leaves the cut to SplitAt. The new concrete vertex is
// dropped here; a caller that needs it should use SplitAt.
void ZYLSubdIntersectionEdge::Split(double ratio, ZYLSubdArrayOccurenceP* pieces) {
  if (!pieces) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 462);
  ZYLCrvParam param;
  EvaluateGeometricalMiddle(ratio, param);
  SplitAt(param, pieces);
}

// Splits by the ordinary disconnection: a new intersection vertex at the parameter is put on the
// edge as its cutting vertex, and the edge is then disconnected. The result must be exactly two
// pieces, so the edge has to come without other cutting vertices: one already there would make a
// third piece and raise. The two pieces are appended, and the concrete vertex between them is
// returned.
ZYLCXVertex* ZYLSubdIntersectionEdge::SplitAt(const ZYLCrvParam& param, ZYLSubdArrayOccurenceP* pieces) {
  if (!pieces) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 462);
  ZYLPCurve* const pcurve = RetrievePCurve();
  auto* cell = dynamic_cast<ZYLCXEdge*>(GetClass());
  ZYLEdgeCurve* const curve = cell ? cell->GetCurve(nullptr) : nullptr;
  if (!pcurve || !curve) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 468);
  ZYLGeoFactory* const factory = GetFactory();
  if (!factory) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 470);
  ZYLPointOnEdgeCurve* const point =
      factory->CreatePointOnEdgeCurve(curve, std::vector<ZYLCurveParamCouple>{{pcurve, param}});
  ZYLSubdIntersectionVertex* const vertex = ZYLSubdIntersectionVertex::CreateNonZero(point, pcurve, ZYLSubdLocationInside);
  LinkLowerDimContent(vertex);
  // The concrete vertex is made before the cut, so that the ends of both pieces can refer to the
  // same one when their classes are updated.
  vertex->BuildClass();
  auto* const made = dynamic_cast<ZYLCXVertex*>(vertex->GetClass());
  if (!made) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 476);
  const int32_t first = pieces->GetCount();
  if (Disconnect(pieces) != ZYLSubdStatusReplaced || pieces->GetCount() - first != 2)
    ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 479);
  return made;
}

// Gives the four free ends of this edge and its twin their concrete vertices. The two indices name
// slots in a list shared along the path: an empty slot is filled with a vertex built from the two
// ends, a filled one takes the ends as further occurrences. If start and end name the same slot,
// the second round joins the vertex the first one stored, which closes the path on itself.
void ZYLSubdIntersectionEdge::CloseIntersectionPath(int32_t start, int32_t end, ZYLSubdArrayCXVertexP* vertices) {
  ZYLSubdIntersectionEdge* const twin = _inter;
  auto* cell = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!twin || !cell || !vertices || start < 0 || end < 0) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 485);
  // All four ends must exist and still be without a class. The check runs over them all before the
  // first one is linked, so a refusal leaves the list and the ends untouched.
  ZYLSubdBoundingVertex* const ends[4] = {GetStart(), GetEnd(), twin->GetStart(), twin->GetEnd()};
  for (ZYLSubdBoundingVertex* vertex : ends)
    if (!vertex || vertex->GetClass()) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 488);

  const struct {
    int32_t index;
    ZYLSubdBoundingVertex* mine;
    ZYLSubdBoundingVertex* its;
    const char* label;
    int line;
  } sides[2] = {{start, ends[0], ends[2], " StartClassPt ", 495}, {end, ends[1], ends[3], " EndClassPt ", 496}};
  ZYLSubdDebug* const debug = GetSubdDebug();
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  for (const auto& side : sides) {
    ZYLCXVertex* const held = side.index < vertices->GetCount() ? (*vertices)[side.index] : nullptr;
    if (!held) {
      (*vertices)[side.index] = ZYLSubdVertex::BuildClass(side.mine, side.its);
      continue;
    }
    // The point of a held vertex has to be a macro point, because the new point on edge curve is
    // appended to it below. This test is also what allows the static cast there.
    ZYLPoint* const point = held->GetPoint();
    ZYLPointOnEdgeCurve* const poec = side.mine->ReturnPOEC();
    if (!point || !point->IsATypeOf(ZYLGeoCode::MacroPoint) || !poec)
      ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, side.line);
    // The distance is compared only with the debug check switched on. A gap above the merge
    // tolerance is then printed and raised before the ends are linked; otherwise the ends are
    // joined without measuring.
    if (debug->GetCheck()) {
      const ZYLMathPoint classPoint = point->GetMathPoint();
      const ZYLMathPoint newPoint = poec->GetMathPoint();
      const double distance = classPoint.DistanceTo(newPoint);
      if (distance > debug->GetMaxMergeTol()) {
        const std::string stars(16, '*');
        out << " " << stars.c_str() << " ZYLSubdIntersectionEdge::CloseIntersectionPath " << stars.c_str() << "\n";
        out << side.label << classPoint << "\n";
        out << " avec NewPt " << newPoint << "\n";
        out << " Distance = " << distance << "\n";
        out << " PB INDEX EN SORTIE SUR/SUR." << "\n";
        out << std::string(80, '*').c_str() << "\n";
        ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, side.line);
      }
    }
    held->LinkOccurence(side.mine);
    held->LinkOccurence(side.its);
    auto* const macro = static_cast<ZYLMacroPoint*>(point);
    macro->Append(poec);
    if (debug->GetDumpMacroPoint())
      out << "ZYLSubdIntersectionEdge::CloseIntersectionPath : MacroPoint[ " << macro->GetPersistentTag()
          << "]->Append(" << poec->GetPersistentTag() << ")\n";
  }
  // Comes last because the concrete edge takes its vertices from the classes of the ends, which
  // exist only after both rounds of the loop.
  cell->UpdateRefToVertices(this);
}

// Orients this edge by the end it shares with the other: -1 for its start, 1 for its end. That
// sign is multiplied by the given orientation and by the orientation against the class, and turned
// once more if the geometry runs against the cell. For a shared end, a given 1, a class
// orientation of -1 and direct geometry, the result is 1 * 1 * -1 = -1. Start is tested first, so
// edges that share both vertices give -1 before the other factors.
ZYLSubdBoolean ZYLSubdIntersectionEdge::ComputeOri(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean orientation) {
  ZYLCXCell* const s1 = ZYLSubdIntersectionEdgeCuttingEndClass(GetStart());
  ZYLCXCell* const e1 = ZYLSubdIntersectionEdgeCuttingEndClass(GetEnd());
  ZYLCXCell* const s2 = other ? ZYLSubdIntersectionEdgeCuttingEndClass(other->GetStart()) : nullptr;
  ZYLCXCell* const e2 = other ? ZYLSubdIntersectionEdgeCuttingEndClass(other->GetEnd()) : nullptr;
  ZYLCXCell* const cell = GetClass();
  if (!s1 || !e1 || !s2 || !e2 || !cell) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 544);
  ZYLSubdBoolean b = ZYLSubdUnset;
  if (s1 == s2 || s1 == e2)
    b = ZYLSubdFalse;
  else if (e1 == s2 || e1 == e2)
    b = ZYLSubdTrue;
  else
    ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 551);
  ZYLSubdBoolean result =
      ZYLSubdOrientationProduct(ZYLSubdOrientationProduct(orientation, b), ZYLSubdIntersectionEdgeCuttingOri(this));
  if (cell->GetGeometryOrientation() == ZYLSubdFalse) result = ZYLSubdIntersectionEdgeCuttingNegate(result);
  return result;
}

// Finds the directions in which the two edges follow each other, this one first. Sharing only
// their starts, for instance, this edge is walked backwards to the common vertex (-1) and the
// other forwards from it (1). The signs are then carried over to the concrete geometry. The
// results are written at the very end, so a raise leaves both arguments as they were.
void ZYLSubdIntersectionEdge::ComputeCycleOri(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean& first,
                                              ZYLSubdBoolean& second) {
  ZYLCXCell* const s1 = ZYLSubdIntersectionEdgeCuttingEndClass(GetStart());
  ZYLCXCell* const e1 = ZYLSubdIntersectionEdgeCuttingEndClass(GetEnd());
  ZYLCXCell* const s2 = other ? ZYLSubdIntersectionEdgeCuttingEndClass(other->GetStart()) : nullptr;
  ZYLCXCell* const e2 = other ? ZYLSubdIntersectionEdgeCuttingEndClass(other->GetEnd()) : nullptr;
  ZYLCXCell* const cell = GetClass();
  ZYLCXCell* const otherCell = other ? other->GetClass() : nullptr;
  if (!s1 || !e1 || !s2 || !e2 || !cell || !otherCell) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 566);
  ZYLSubdBoolean p = ZYLSubdUnset;
  ZYLSubdBoolean q = ZYLSubdUnset;
  // Pairs that share both vertices are settled before the single tests, which keeps this edge
  // forward. Without this branch a closed pair with s1 == e2 would fall to the later test on s1
  // and come out as -1, -1, the same cycle walked the other way.
  if (s1 == e2 && e1 == s2) {
    p = ZYLSubdTrue, q = ZYLSubdTrue;
  } else if (s1 == s2 && e1 == e2) {
    p = ZYLSubdTrue, q = ZYLSubdFalse;
  } else if (s1 == s2) {
    p = ZYLSubdFalse, q = ZYLSubdTrue;
  } else if (s1 == e2) {
    p = ZYLSubdFalse, q = ZYLSubdFalse;
  } else if (e1 == s2) {
    p = ZYLSubdTrue, q = ZYLSubdTrue;
  } else if (e1 == e2) {
    p = ZYLSubdTrue, q = ZYLSubdFalse;
  } else {
    ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 582);
  }
  p = ZYLSubdOrientationProduct(p, ZYLSubdIntersectionEdgeCuttingOri(this));
  q = ZYLSubdOrientationProduct(q, ZYLSubdIntersectionEdgeCuttingOri(other));
  if (cell->GetGeometryOrientation() == ZYLSubdFalse) p = ZYLSubdIntersectionEdgeCuttingNegate(p);
  if (otherCell->GetGeometryOrientation() == ZYLSubdFalse) q = ZYLSubdIntersectionEdgeCuttingNegate(q);
  first = p;
  second = q;
}

// Makes a second vertex on the same support point, attached to the given concrete vertex and put
// in the same container as the original. Curve, crossing, location, status and signs are copied;
// the left and right sides are not, and the caller has to set them. The returned pointer is no
// longer held by the smart pointer, but the copy is linked to both its class and its container by
// then.
ZYLSubdIntersectionVertex* ZYLSubdIntersectionVertex::Duplicate(ZYLCXVertex* cell) {
  ZYLPoint* const point = GetSupportPoint();
  ZYLSubdOccurence* const container = GetContainer();
  const int32_t dimension = GetContainerDimension();
  if (!cell || !point || !container || dimension < 0 || dimension > 2)
    ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 600);
  auto copy = std::make_unique<ZYLSubdIntersectionVertex>(point);
  copy->SetCurve(RetrieveCurve());
  copy->SetGeometricCrossing(GetGeometricCrossing());
  copy->SetLocationVsEdgeRelimitedSupport(GetLocationVsEdgeRelimitedSupport());
  copy->SetStatus(GetStatus());
  copy->SetGeometricSign(GetGeometricSign());
  copy->SetSigns(GetBeforeVsBefore(), GetBeforeVsAfter(), GetAfterVsBefore(), GetAfterVsAfter());
  cell->LinkOccurence(copy.get());
  // The dimension is that of the container and selects its content list: 0 for contents of the
  // vertex's own dimension, 1 for those one below the container, 2 for those two below.
  if (dimension == 0)
    container->LinkIsoDimContent(copy.get());
  else if (dimension == 1)
    container->LinkLowerDimContent(copy.get());
  else
    container->LinkLower2DimContent(copy.get());
  return copy.release();
}

namespace {

// The copy of a concrete vertex in pairs (old and copy one after the
// other), null when absent.
ZYLCXVertex* ZYLSubdIntersectionEdgeCuttingCopyOf(ZYLSubdArrayCXVertexP& pairs, ZYLCXCell* old) {
  // Steps over two entries at a time, comparing the old vertices alone. In A, A', B, B' a search
  // for B looks at entries 0 and 2 and returns entry 3. An old vertex without a partner at the end
  // of the list is never read.
  for (int32_t i = 0; i + 1 < pairs.GetCount(); i += 2)
    if (static_cast<ZYLCXCell*>(pairs[i]) == old) return pairs[i + 1];
  return nullptr;
}

// An end's intersection vertex and the side of it the end is: 1 its left,
// -1 its right (null and 0 without one). The end may be no neighbour's
// side, and must be one of its vertex's sides (0x2000d).
ZYLSubdIntersectionVertex* ZYLSubdIntersectionEdgeCuttingEndInter(ZYLSubdBoundingVertex* end, int& side) {
  side = 0;
  ZYLSubdTwinVertexData* const data = end->GetTwinData();
  if (!data) return nullptr;
  if (data->GetLeft() || data->GetRight()) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 640);
  ZYLSubdIntersectionVertex* const inter = data->GetInter();
  if (!inter) return nullptr;
  if (inter->GetLeft() == end)
    side = 1;
  else if (inter->GetRight() == end)
    side = -1;
  else
    ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 647);
  return inter;
}

}  // namespace

// Copies an edge that lies on another and has no twin, giving it a concrete edge of its own on the
// same curve. Its concrete vertices are copied too, through the list of pairs: passing the same
// list for neighbouring edges makes their copies meet at the same new vertices. The copy goes into
// the container of the original or, if there is a confused edge, a copy of that edge goes there in
// its place.
ZYLSubdIntersectionEdge* ZYLSubdIntersectionEdge::Duplicate(ZYLSubdArrayCXVertexP* pairs) {
  // Every check first.
  if (!pairs || IsLyingOn() != ZYLSubdTrue || _inter) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 655);
  ZYLCXBody* const body = GetParameters()->GetActiveBody();
  short orientation = ZYLSubdUnset;
  ZYLEdgeCurve* const curve = GetClass() ? RetrieveEdgeCurve(&orientation) : nullptr;
  ZYLSubdBoundingVertex* const ends[2] = {GetStart(), GetEnd()};
  if (!body || !curve || !ends[0] || !ends[1]) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 660);
  ZYLCXVertex* olds[2] = {};
  ZYLPointOnEdgeCurve* points[2] = {};
  ZYLSubdIntersectionVertex* inters[2] = {};
  int sides[2] = {};
  for (int k = 0; k < 2; ++k) {
    olds[k] = dynamic_cast<ZYLCXVertex*>(ends[k]->GetClass());
    points[k] = ends[k]->ReturnPOEC();
    if (!olds[k] || !points[k]) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 668);
    inters[k] = ZYLSubdIntersectionEdgeCuttingEndInter(ends[k], sides[k]);
  }
  ZYLSubdEdge* const confused = GetConfusedEdge();
  ZYLSubdIntersectionVertex* limits[2] = {inters[0], inters[1]};
  ZYLSubdBoolean k = ZYLSubdUnset;
  // With a confused edge, the container that counts is the one of that edge, since it is the
  // copied confused edge that will be linked there.
  ZYLSubdOccurence* const target = confused ? confused->GetContainer() : GetContainer();
  if (!target) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 675);
  if (confused) {
    k = RetrieveConfusionRelativeOri();
    if (!ZYLSubdIntersectionEdgeCuttingIsDirection(k)) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 678);
    // The copied confused edge needs an intersection vertex at both ends. Where this edge's end
    // has none, it is taken from the matching vertex on the confused edge, which has to be a
    // confusion-limit vertex with a limit.
    for (int e = 0; e < 2; ++e) {
      if (limits[e]) continue;
      auto* homologue = dynamic_cast<ZYLSubdConfusionLimitVertex*>(ends[e]->RetrieveHomologue(this, confused));
      limits[e] = homologue ? homologue->GetLimit() : nullptr;
      if (!limits[e]) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 683);
    }
    if (!confused->GetStart() || !confused->GetEnd() || !confused->GetStart()->ReturnPOEC() ||
        !confused->GetEnd()->ReturnPOEC())
      ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 687);
  }

  // The copy and its concrete edge.
  auto copy = std::make_unique<ZYLSubdIntersectionEdge>(RetrieveCurve(), points[0], points[1]);
  ZYLCXEdge* const cell = body->CreateEdgeInContainer();
  cell->SetCurve(curve, orientation);
  cell->LinkOccurence(copy.get());
  copy->SetOriVsClass(GetOriVsClass());
  copy->SetSigns(GetBeforeVsBefore(), GetBeforeVsAfter(), GetAfterVsBefore(), GetAfterVsAfter());
  copy->SetGeometricCrossing(GetGeometricCrossing());
  copy->SetGeometricSign(GetGeometricSign());
  copy->SetTopoStatus(GetTopoStatus());
  copy->SetInitialOrder(GetInitialOrder());
  copy->SetContainerDimension(GetContainerDimension());
  // The copy no longer lies on another edge. As this method requires that mark, the copy cannot
  // itself be duplicated by it.
  copy->_SetLyingOn(ZYLSubdFalse);
  // The copies of the ends' concrete vertices.
  ZYLCXVertex* news[2] = {};
  // The pair is added as soon as it is made, old vertex first. On an edge that starts and ends on
  // one concrete vertex, the second round therefore finds the copy from the first, and the new
  // edge is closed as well.
  for (int e = 0; e < 2; ++e) {
    news[e] = ZYLSubdIntersectionEdgeCuttingCopyOf(*pairs, olds[e]);
    if (news[e]) continue;
    news[e] = body->CreateVertexInContainer();
    news[e]->SetPoint(olds[e]->GetPoint(), 1);
    pairs->Add(olds[e]);
    pairs->Add(news[e]);
  }
  ZYLSubdBoundingVertex* const copyEnds[2] = {copy->GetStart(), copy->GetEnd()};
  if (!copyEnds[0] || !copyEnds[1]) ZYLSubdIntersectionEdgeCuttingRaise(ZYLSubdErrAbort, 712);
  for (int e = 0; e < 2; ++e) news[e]->LinkOccurence(copyEnds[e]);
  cell->UpdateRefToVertices(copy.get());
  // The end intersection vertices, duplicated on the same sides.
  ZYLSubdIntersectionVertex* copies[2] = {};
  for (int e = 0; e < 2; ++e) {
    if (!inters[e]) continue;
    // The tie is made from both sides: the copied vertex takes the new end as its left or right,
    // as on the original, and the end takes the copied vertex as its intersection vertex.
    copies[e] = inters[e]->Duplicate(news[e]);
    copyEnds[e]->BecomeTwin();
    if (sides[e] == 1)
      copies[e]->SetLeft(copyEnds[e]);
    else
      copies[e]->SetRight(copyEnds[e]);
    copyEnds[e]->SetInter(copies[e]);
  }
  if (confused) {
    // An end with an intersection vertex of its own has been copied above, and its limit is that
    // same vertex. Skipping it here avoids a second copy at the same place.
    for (int e = 0; e < 2; ++e)
      if (!copies[e]) copies[e] = limits[e]->Duplicate(news[e]);
    auto* const along = new ZYLSubdConfusedEdge();
    along->SetOriVsClass(confused->GetOriVsClass());
    // The two vertices are given in the direction of the confused edge. When it runs against this
    // edge (k = -1), the copy at this edge's end comes first.
    if (k == ZYLSubdTrue)
      along->SetFeatures(confused->RetrieveCurve(), copies[0], copies[1], ZYLSubdTrue);
    else
      along->SetFeatures(confused->RetrieveCurve(), copies[1], copies[0], ZYLSubdFalse);
    along->GetStart()->SetSupportPoint(confused->GetStart()->ReturnPOEC());
    along->GetEnd()->SetSupportPoint(confused->GetEnd()->ReturnPOEC());
    copy->LinkConfusedEdge(along, k);
    // Replaces the container dimension copied from the original. The edge is not linked to the
    // target itself in this case; it is reached through the confused edge, which is linked as a
    // content of the target's own dimension.
    copy->SetContainerDimension(0);
    target->LinkIsoDimContent(along);
  } else {
    target->LinkLowerDimContent(copy.get());
  }
  ZYLSubdIntersectionEdge* const made = copy.release();
  // The journal is written last, when the new concrete edge has its curve, its vertices and its
  // occurrence in place.
  made->JournalReport(cell);
  return made;
}
