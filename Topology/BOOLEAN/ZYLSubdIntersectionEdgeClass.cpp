// The concrete edge of a pair of intersection edges (BuildClass).
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionEdgeClassSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionEdge";

[[noreturn]] void ZYLSubdIntersectionEdgeClassRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionEdgeClassSource, line);
}

// An orientation that holds neither of the two directions fails here.
bool ZYLSubdIntersectionEdgeClassIsDirection(int orientation) {
  return orientation == ZYLSubdTrue || orientation == ZYLSubdFalse;
}

}  // namespace

// One concrete edge serves both edges of the pair: it is made in the active body, given the curve,
// then linked to this edge and to its twin when there is one. The checks come first, so when one
// of them raises, the body holds no half-made edge.
ZYLCXEdge* ZYLSubdIntersectionEdge::BuildClass(ZYLEdgeCurve* curve, short orientation, ZYLSubdFace* first,
                                               ZYLSubdFace* second) {
  ZYLSubdIntersectionEdge* const twin = GetInter();
  // A class on either edge of the pair is an error, so the build runs once per pair, from one side
  // or the other.
  if (GetClass() || !curve || (twin && twin->GetClass())) ZYLSubdIntersectionEdgeClassRaise(ZYLSubdErrAbort, 26);
  ZYLSubdParameters* const parameters = GetParameters();
  ZYLCXBody* const body = parameters->GetActiveBody();
  if (!body) ZYLSubdIntersectionEdgeClassRaise(ZYLSubdErrAbort, 29);
  if (!ZYLSubdIntersectionEdgeClassIsDirection(GetOriVsClass()) ||
      (twin && !ZYLSubdIntersectionEdgeClassIsDirection(twin->GetOriVsClass())))
    ZYLSubdIntersectionEdgeClassRaise(ZYLSubdErrInvalidBoolean, 32);
  // The faces' concrete faces, asked before anything is made.
  ZYLListPtrZYLGeometry origins;
  // A null journal stands for journalling being off; the origins are then neither gathered nor
  // checked.
  ZYLKRNJournalList* const journal =
      parameters->GetEdgeJournalling() == ZYLSubdTrue ? parameters->GetJournal() : nullptr;
  if (journal)
    for (ZYLSubdFace* face : {first, second}) {
      // A null face is skipped, so the report can name two origins, one or none.
      if (!face) continue;
      ZYLCXCell* cell = face->RetrieveClass();
      if (!cell || !cell->GetCellInterface()) ZYLSubdIntersectionEdgeClassRaise(ZYLSubdErrAbort, 41);
      origins.Append(cell->GetCellInterface());
    }

  ZYLCXEdge* edge = body->CreateEdgeInContainer();
  edge->SetCurve(curve, orientation);
  edge->LinkOccurence(this);
  if (twin) edge->LinkOccurence(twin);
  if (journal) journal->ReportCreation(origins, edge->GetCellInterface());
  return edge;
}
