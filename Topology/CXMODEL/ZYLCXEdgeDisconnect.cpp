// The split of one cut piece of a concrete edge carried over to the other
// pieces that coincide with it: each leader takes the piece's cutting
// vertices, is cut the same way, and its pieces are matched with the
// piece's (in order or in reverse by their relative orientation), each
// matching pair ending in one concrete edge. The confused edges gathered
// by the cuts take their reports piece by piece and then go.
//
// Every failure is a ZYLSubdInternalError: 0x2000d for a piece of another
// concrete edge, a cut that does not split, a leader cut otherwise, a
// piece without concrete edge or a leader of an unknown kind. What was
// cut before a failure stays cut; the work arrays are freed on every exit.
// A confused piece, or a confused edge that would lead, waits for the cut
// of confused edges: 0x20011 before anything changes.
#include <memory>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXEdgeDisconnectSource = ZYLCX_SOURCE("EdgeDisconnect");

[[noreturn]] void ZYLCXEdgeDisconnectRaise(int id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXEdgeDisconnectSource, line);
}

// The index of the piece matching piece i of n for relative orientation
// r: i along, n - 1 - i against; any other r raises 0x2000d.
int32_t ZYLCXEdgeDisconnectMatch(int32_t i, int32_t n, ZYLSubdBoolean r, int line) {
  if (r == ZYLSubdTrue) return i;
  if (r == ZYLSubdFalse) return n - 1 - i;
  ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, line);
}

// The confused edges a cut hands back with their piece arrays; the piece
// arrays are owned here until consumed.
struct ZYLCXEdgeDisconnectReported {
  ZYLSubdArrayConfusedEdgeP edges;
  ZYLSubdArrayArrayConfusedEdgePP pieces;
  ~ZYLCXEdgeDisconnectReported() {
    for (int32_t i = 0; i < pieces.GetCount(); ++i) delete pieces[i];
  }
};

// The cut of one occurrence's interior, by its kind.
ZYLSubdStatus ZYLCXEdgeDisconnectCut(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* pieces,
                                     ZYLCXEdgeDisconnectReported& reported, int line) {
  if (auto* ie = dynamic_cast<ZYLSubdIntersectionEdge*>(edge))
    return ie->EdgeDisconnectInterior(pieces, &reported.edges, &reported.pieces);
  if (auto* ce = dynamic_cast<ZYLSubdConfusedEdge*>(edge))
    return ce->EdgeDisconnectInterior(pieces, &reported.edges, &reported.pieces);
  ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, line);
}

ZYLCXEdge* ZYLCXEdgeDisconnectClass(ZYLSubdOccurence* piece, int line) {
  auto* cell = piece ? dynamic_cast<ZYLCXEdge*>(piece->GetClass()) : nullptr;
  if (!cell) ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, line);
  return cell;
}

void ZYLCXEdgeDisconnectDestroy(ZYLSubdOccurence* occurrence) {
  occurrence->Isolate();
  delete occurrence;
}

}  // namespace

ZYLSubdStatus ZYLCXEdge::DisconnectInterior(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* pieces) {
  if (!edge || !pieces || edge->GetClass() != this) ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, 10);
  const ZYLSubdBoolean edgeOri = static_cast<ZYLSubdBoolean>(edge->GetOriVsClass());

  // 1. The leaders. An intersection edge's cut cuts its twin with it: the
  // twin of the piece, and the twin of a leader met before, are not
  // leaders of their own.
  ZYLSubdArrayEdgeP found;
  RetrieveLeaderEdges(edge, &found);
  auto* const edgeIE = dynamic_cast<ZYLSubdIntersectionEdge*>(edge);
  std::vector<ZYLSubdEdge*> leaders;
  for (int32_t i = 0; i < found.GetCount(); ++i) {
    ZYLSubdEdge* leader = found[i];
    if (!leader) ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, 20);
    auto* ie = dynamic_cast<ZYLSubdIntersectionEdge*>(leader);
    bool twinOfOne = edgeIE && ie && edgeIE->GetInter() == ie;
    for (ZYLSubdEdge* kept : leaders)
      if (auto* keptIE = dynamic_cast<ZYLSubdIntersectionEdge*>(kept); ie && keptIE && keptIE->GetInter() == ie)
        twinOfOne = true;
    if (twinOfOne) continue;
    if (!ie && leader->IsCE() != ZYLSubdTrue) ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, 28);
    leaders.push_back(leader);
  }
  for (ZYLSubdEdge* leader : leaders)
    leader->ReportContents(edge,
                           ZYLSubdOrientationProduct(leader->GetOriVsClass(), edgeOri), ZYLSubdFalse);

  // 2. The piece itself.
  ZYLCXEdgeDisconnectReported reported;
  const int32_t first = pieces->GetCount();
  const ZYLSubdStatus status = ZYLCXEdgeDisconnectCut(edge, pieces, reported, 40);
  if (status != ZYLSubdStatusReplaced) ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, 41);
  const int32_t n = pieces->GetCount() - first;

  // 3. Each leader cut alike, its pieces merged into the matching ones.
  ZYLSubdArrayOccurenceP* const results = GetParameters()->GetInterTopoResult();
  for (ZYLSubdEdge* leader : leaders) {
    auto* ie = dynamic_cast<ZYLSubdIntersectionEdge*>(leader);
    ZYLSubdIntersectionEdge* const twin = ie ? ie->GetInter() : nullptr;
    bool leaderListed = false, twinListed = false;
    if (ie && results) {
      if (const int32_t at = results->Find(ie); at >= 0) {
        results->RemoveByIndex(at);
        leaderListed = true;
      }
      if (twin)
        if (const int32_t at = results->Find(twin); at >= 0) {
          results->RemoveByIndex(at);
          twinListed = true;
        }
    }
    ZYLSubdArrayOccurenceP its(n + 1);
    if (ZYLCXEdgeDisconnectCut(leader, &its, reported, 50) != status || its.GetCount() != n)
      ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, 51);
    const ZYLSubdBoolean r = ZYLSubdOrientationProduct(leader->GetOriVsClass(), edgeOri);
    for (int32_t i = 0; i < n; ++i) {
      ZYLSubdOccurence* p = (*pieces)[first + i];
      ZYLSubdOccurence* q = its[ZYLCXEdgeDisconnectMatch(i, n, r, 55)];
      ZYLCXEdge* mine = ZYLCXEdgeDisconnectClass(p, 56);
      ZYLCXEdge* theirs = ZYLCXEdgeDisconnectClass(q, 56);
      if (mine != theirs) mine->Merge(theirs);
      if (GetSubdDebug()->GetCheck()) ZYLSubdCheckEdge("ZYLCXEdge::DisconnectInterior", mine, 1);
      if (leaderListed) results->Add(q);
      if (twinListed) {
        auto* qIE = dynamic_cast<ZYLSubdIntersectionEdge*>(q);
        if (!qIE || !qIE->GetInter()) ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, 60);
        results->Add(qIE->GetInter());
      }
    }
    if (ie) {
      ZYLCXEdgeDisconnectDestroy(ie);
    } else if (!static_cast<ZYLSubdConfusedEdge*>(leader)->GetReport()) {
      ZYLCXEdgeDisconnectDestroy(leader);
    }
  }

  // 4. The gathered confused edges: each passes its report on to its
  // pieces, then goes with its array. Reports are read before any goes.
  const int32_t count = reported.edges.GetCount();
  if (reported.pieces.GetCount() != count) ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, 70);
  std::vector<int32_t> into(static_cast<size_t>(count), -1);
  for (int32_t k = 0; k < count; ++k) {
    ZYLSubdConfusedEdge* c = reported.edges[k];
    if (!c || !reported.pieces[k]) ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, 72);
    if (ZYLSubdConfusedEdge* report = c->GetReport(); report && report != c)
      into[static_cast<size_t>(k)] = reported.edges.Find(report);
  }
  for (int32_t k = 0; k < count; ++k) {
    const int32_t j = into[static_cast<size_t>(k)];
    if (j < 0) continue;
    ZYLSubdArrayConfusedEdgeP& mine = *reported.pieces[k];
    ZYLSubdArrayConfusedEdgeP& theirs = *reported.pieces[j];
    const int32_t m = mine.GetCount();
    if (theirs.GetCount() != m) ZYLCXEdgeDisconnectRaise(ZYLSubdErrAbort, 80);
    const ZYLSubdBoolean r =
        ZYLSubdOrientationProduct(reported.edges[k]->GetOriVsClass(), reported.edges[j]->GetOriVsClass());
    for (int32_t i = 0; i < m; ++i) mine[i]->AddReport(theirs[ZYLCXEdgeDisconnectMatch(i, m, r, 83)]);
  }
  for (int32_t k = 0; k < count; ++k) {
    ZYLCXEdgeDisconnectDestroy(reported.edges[k]);
    delete reported.pieces[k];
    reported.pieces[k] = nullptr;
  }
  return status;
}
