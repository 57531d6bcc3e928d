// The bounding vertex's twin side: what it forwards to its twin data, the
// disconnection of its interior (the single intersection vertex lying on
// it turns the vertex and its adjacent one into twins on the other
// operand's structure) and its consistency check.
#include <string>

#include "ZYLCXCell.h"
#include "ZYLCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// Gives access to the twin data and moves an intersection vertex into it. The link accessors raise
// when no twin data exists, while the position and adjacency queries fall back on _adjacent.
// DisconnectInterior runs in two phases: it first checks orientations and links, then gives this
// vertex and its adjacent one twin data, copies the intersection vertex into both, links them and
// deletes it. SubdCheck expects neither contents nor twin data on the vertex.
constexpr const char* ZYLSubdBoundingVertexOpsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingVertex";
// The disconnection error of a vertex holding two intersection vertices.
constexpr uint32_t ZYLSubdBoundingVertexOpsTwoDisconnectors = 0x20005;
// The visual garbage and colour component of the debug drawings.
constexpr short ZYLSubdBoundingVertexOpsVisuGarbage = 1;
constexpr int ZYLSubdBoundingVertexOpsDebugColour = 15;

bool ZYLSubdBoundingVertexOpsKnown(ZYLSubdBoolean value) { return value == ZYLSubdTrue || value == ZYLSubdFalse; }

// The product of two orientations, 2 when either is unknown.
ZYLSubdBoolean ZYLSubdBoundingVertexOpsTimes(ZYLSubdBoolean a, ZYLSubdBoolean b) {
  // Unset differs from both valid orientations, so a comparison with False or True fails for it,
  // which DisconnectInterior relies on.
  if (!ZYLSubdBoundingVertexOpsKnown(a) || !ZYLSubdBoundingVertexOpsKnown(b)) return ZYLSubdUnset;
  return static_cast<ZYLSubdBoolean>(a * b);
}

}  // namespace

// --- forwarders

#define ZYLSUBD_BV_TWIN_DATA(line)                  \
  ZYLSubdTwinVertexData* data = GetTwinData(); \
  if (!data) Raise(ZYLSubdErrLinkBroken, line)

ZYLSubdBoundingVertex* ZYLSubdBoundingVertex::GetLeft() {
  // The macro declares data and raises with the given number when there is none. A null returned
  // by the accessor therefore means an unset link, never missing twin data.
  ZYLSUBD_BV_TWIN_DATA(3601);
  return data->GetLeft();
}

void ZYLSubdBoundingVertex::SetLeft(ZYLSubdBoundingVertex* vertex) {
  ZYLSUBD_BV_TWIN_DATA(3602);
  data->SetLeft(vertex);
}

ZYLSubdBoundingVertex* ZYLSubdBoundingVertex::GetRight() {
  ZYLSUBD_BV_TWIN_DATA(3603);
  return data->GetRight();
}

void ZYLSubdBoundingVertex::SetRight(ZYLSubdBoundingVertex* vertex) {
  ZYLSUBD_BV_TWIN_DATA(3604);
  data->SetRight(vertex);
}

ZYLSubdBoundingVertex* ZYLSubdBoundingVertex::GetTwin() {
  ZYLSUBD_BV_TWIN_DATA(3605);
  return data->GetTwin();
}

void ZYLSubdBoundingVertex::SetTwin(ZYLSubdBoundingVertex* vertex) {
  ZYLSUBD_BV_TWIN_DATA(3606);
  data->SetTwin(vertex);
}

void ZYLSubdBoundingVertex::LinkTwin(ZYLSubdBoundingVertex* vertex) {
  ZYLSUBD_BV_TWIN_DATA(3607);
  data->LinkTwin(vertex);
}

void ZYLSubdBoundingVertex::CopyIntersectionLinks(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation) {
  ZYLSUBD_BV_TWIN_DATA(3608);
  data->CopyIntersectionLinks(vertex, orientation);
}

void ZYLSubdBoundingVertex::CopyIntersectionFeatures(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation) {
  ZYLSUBD_BV_TWIN_DATA(3609);
  data->CopyIntersectionFeatures(vertex, orientation);
}

#undef ZYLSUBD_BV_TWIN_DATA

ZYLSubdIntersectionVertex* ZYLSubdBoundingVertex::RetrieveInter() const {
  // Missing twin data is an ordinary state here and gives null, unlike in the accessors above.
  return _twinData ? _twinData->RetrieveInter() : nullptr;
}

void ZYLSubdBoundingVertex::SetPositionVs2DDisconnector(ZYLSubdPosition position) {
  // Without twin data the position is dropped silently, and the getter below then reads it from
  // the adjacent edge instead.
  if (_twinData) _twinData->SetPositionVs2DDisconnector(position);
}

ZYLSubdPosition ZYLSubdBoundingVertex::RetrievePositionVs2DDisconnector() {
  if (_twinData) return _twinData->RetrievePositionVs2DDisconnector();
  // Unknown is answered here only for a vertex with neither twin data nor an adjacent vertex.
  if (!_adjacent) return ZYLSubdPosUnknown;
  ZYLSubdEdge* edge = _adjacent->GetEdge();
  if (!edge) Raise(ZYLSubdErrLinkBroken, 3620);
  return edge->RetrievePositionVs2DDisconnector();
}

ZYLSubdBoolean ZYLSubdBoundingVertex::HasAdjacent() {
  // Once twin data exists its answer counts, even if _adjacent is set.
  if (_twinData) return _twinData->HasAdjacent();
  return _adjacent ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubdBoundingVertex::VisuVertex(int red, int green, int blue) {
  if (_twinData) _twinData->VisuVertex(red, green, blue);
}

// --- disconnection of the interior

ZYLSubdStatus ZYLSubdBoundingVertex::DisconnectInterior(ZYLSubdArrayOccurenceP* results) {
  if (!results) Raise(ZYLSubdErrAbort, 3630);
  const int32_t n = GetIsoDimContentsCount();
  // With nothing lying on it, the vertex passes through unchanged as its own result.
  if (n == 0) {
    results->Add(this);
    return ZYLSubdStatusKept;
  }
  if (n > 1) {
    // The edge and the contents are drawn only in debug mode, but the error below is raised in any
    // case.
    if (GetSubdDebug()->GetHomoTable() || GetSubdDebug()->GetCheck()) {
      ZYLKRNOutput::GetDebugOutput() << "NbDisconnectors = " << n << "\n";
      const int c = ZYLSubdBoundingVertexOpsDebugColour;
      if (_edge) _edge->Visu(c, c, c);
      ZYLSubdArrayOccurenceP* contents = GetIsoDimContents();
      for (int32_t i = 0; i < n; ++i)
        if (ZYLSubdOccurence* content = (*contents)[i]) content->Visu(c, c, c);
    }
    ZYLTopRaise(new ZYLSubdDisconnectIntError(ZYLSubdBoundingVertexOpsTwoDisconnectors), ZYLSubdBoundingVertexOpsSource,
                3638);
  }

  // Every check first.
  auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>((*GetIsoDimContents())[0]);
  if (!_edge || !iv) Raise(ZYLSubdErrAbort, 3642);
  if (!iv->GetClass() || !GetClass()) Raise(ZYLSubdErrLinkBroken, 3643);
  // Combines the edge's orientation against the material with the vertex's orientation on the
  // edge, which gives the vertex's orientation against the material.
  const ZYLSubdBoolean ori = ZYLSubdBoundingVertexOpsTimes(_edge->RetrieveOriVsMaterial(), _oriVsEdge);
  ZYLSubdBoundingVertex* const adjacent = _adjacent;
  ZYLSubdEdge* const adjacentEdge = adjacent ? adjacent->GetEdge() : nullptr;
  ZYLSubdBoolean c = ZYLSubdUnset;
  if (adjacent) {
    if (!adjacentEdge) Raise(ZYLSubdErrLinkBroken, 3649);
    c = ZYLSubdBoundingVertexOpsTimes(adjacent->GetOriVsEdge(), adjacentEdge->RetrieveOriVsMaterial());
    // The two vertices of a corner must be oriented oppositely: if ori is True, c must be False.
    // Equal orientations raise, and so does an unknown one, since its product is Unset.
    if (ZYLSubdBoundingVertexOpsTimes(ori, c) != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 3651);
  } else if (!ZYLSubdBoundingVertexOpsKnown(ori)) {
    // Without an adjacent vertex there is nothing to compare with, so it is enough that ori is
    // known.
    Raise(ZYLSubdErrInvalidBoolean, 3653);
  }

  // Changes begin here. Everything above only reads, so a failed check leaves both vertices and
  // the intersection vertex as they were.
  _edge->DuplicateClassIfNecessary();
  if (!_twinData) SetTwinData(new ZYLSubdTwinVertexData(this));
  _twinData->CopyIntersectionFeatures(iv, ori);
  // Only this vertex is reported, although the adjacent one is changed too; it is reached through
  // the twin link.
  results->Add(this);
  if (adjacent) {
    // The twin data must exist before CopyIntersectionLinks, which raises without it. Data already
    // present is kept and reused.
    if (!adjacent->GetTwinData()) adjacent->SetTwinData(new ZYLSubdTwinVertexData(adjacent));
    adjacentEdge->DuplicateClassIfNecessary();
    // The adjacent vertex receives the links under its own orientation c, the opposite of ori.
    adjacent->CopyIntersectionLinks(iv, c);
    _twinData->LinkTwin(adjacent);
  }
  // The intersection vertex is still read here, so this step has to come before its deletion.
  // Multi-confused vertices are exempt from the cleaning, each judged on its own.
  if (_edge->NeedCleanTwin() == ZYLSubdTrue && iv->IsPointSolution() == ZYLSubdTrue && iv->HasPointSolutionData()) {
    if (GetMultiConfused() != ZYLSubdTrue) CleanTwin(ZYLSubdFalse);
    if (adjacent && adjacent->GetMultiConfused() != ZYLSubdTrue) adjacent->CleanTwin(ZYLSubdFalse);
  }
  // Isolated first, so that it is detached before the memory goes. Pointers to this intersection
  // vertex held elsewhere are invalid after the delete.
  iv->Isolate();
  delete iv;
  return ZYLSubdStatusKept;
}

// --- consistency check

void ZYLSubdBoundingVertex::SubdCheck() {
  // Contents must have been disconnected before the check.
  if (GetIsoDimContentsCount() != 0) Raise(ZYLSubdErrAbort, 3660);
  auto* vertex = dynamic_cast<ZYLCXVertex*>(GetClass());
  if (!GetClass()) Raise(ZYLSubdErrLinkBroken, 3662);
  if (!vertex) Raise(ZYLSubdErrLinkBroken, 3663);
  bool listed = false;
  // The link must hold both ways: the vertex names its class, and the class must list this very
  // occurrence.
  if (const ZYLSubdArrayMemOccurenceP* occurrences = vertex->GetSubdVertices())
    for (int32_t i = 0; i < occurrences->GetCount() && !listed; ++i) listed = (*occurrences)[i] == this;
  if (!listed) Raise(ZYLSubdErrAbort, 3666);
  ZYLPointOnEdgeCurve* poec = ReturnPOEC();
  if (!poec) Raise(ZYLSubdErrLinkBroken, 3668);
  ZYLPoint* point = vertex->GetPoint();
  if (!point) Raise(ZYLSubdErrAbort, 3670);
  auto* macro = dynamic_cast<ZYLMacroPoint*>(point);
  if (!macro) Raise(ZYLSubdErrAbort, 3672);
  // The concrete point must know the point on this vertex's edge; a result of 0 means that it was
  // not found.
  if (macro->Locate(poec) == 0) Raise(ZYLSubdErrAbort, 3673);
  if (!_edge) Raise(ZYLSubdErrLinkBroken, 3674);
  // Fixes the convention used by the adjacency walks and UpdateConnector: True is the start of the
  // edge and False its end. Any other value is rejected.
  if (_oriVsEdge == ZYLSubdTrue) {
    if (_edge->GetStart() != this) Raise(ZYLSubdErrLinkBroken, 3676);
  } else if (_oriVsEdge == ZYLSubdFalse) {
    if (_edge->GetEnd() != this) Raise(ZYLSubdErrLinkBroken, 3678);
  } else {
    Raise(ZYLSubdErrInvalidBoolean, 3680);
  }
  // Twin data belongs to the operation in progress and must be gone by now.
  if (_twinData) Raise(ZYLSubdErrLinkBroken, 3682);
  // The concrete vertex's own check is not written yet.
  Raise(ZYLSubdErrToDo, 3684);
}
