// The coincident copy of a loop as a confused loop.
#include <memory>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLGeoOperator.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdUndo.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXLoopDuplicateSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXLoop";

[[noreturn]] void ZYLCXLoopDuplicateRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXLoopDuplicateSource, line);
}

// What the copy of one use is made from, read before anything is made.
struct ZYLCXLoopDuplicateUse {
  ZYLSubdBoundingEdge* use;
  ZYLCXCell* edge;
  ZYLPCurve* pcurve;
  ZYLPointOnEdgeCurve* start;
  ZYLPointOnEdgeCurve* end;
  ZYLCXCell* startVertex;
  ZYLCXCell* endVertex;
  ZYLSubdBoolean orientation;  // against the loop
  ZYLSubdBoolean material;     // against the material
};

// The vertices, crossing and status of the copied edges: crossing not
// valuated, a crossing intersection, signs unknown.
constexpr auto ZYLCXLoopDuplicateCrossing = ZYLCrossingUnknown;
constexpr auto ZYLCXLoopDuplicateStatus = ZYLSubdIntersectionNonZero;

std::unique_ptr<ZYLSubdIntersectionVertex> ZYLCXLoopDuplicateVertex(ZYLPointOnEdgeCurve* point, ZYLPCurve* pcurve,
                                                                    ZYLSubdLocationOnSupport location) {
  auto vertex = std::make_unique<ZYLSubdIntersectionVertex>();
  vertex->SetFeatures(point, pcurve, ZYLCXLoopDuplicateCrossing, location, ZYLCXLoopDuplicateStatus);
  vertex->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  return vertex;
}

bool ZYLCXLoopDuplicateIsDirection(int value) { return value == ZYLSubdTrue || value == ZYLSubdFalse; }

// An object made for the copy, recorded by the undo log that owns it from
// then on.
template <class T>
T* ZYLCXLoopDuplicateMade(ZYLSubdUndo& undo, std::unique_ptr<T> made) {
  undo.Made(made.get());
  return made.release();
}

// occurrence becomes one of cell, recorded.
void ZYLCXLoopDuplicateClass(ZYLSubdUndo& undo, ZYLCXCell* cell, ZYLSubdOccurence* occurrence) {
  cell->LinkOccurence(occurrence);
  undo.Classed(occurrence);
}

// content goes into container's iso-dimension contents, recorded.
void ZYLCXLoopDuplicateContain(ZYLSubdUndo& undo, ZYLSubdOccurence* container, ZYLSubdOccurence* content) {
  container->LinkIsoDimContent(content);
  undo.Contained(container, content);
}

// in takes over the limits of out, which goes (and leaves the log).
void ZYLCXLoopDuplicateAbsorb(ZYLSubdUndo& undo, ZYLSubdIntersectionVertex* in, ZYLSubdIntersectionVertex* out) {
  in->AbsorbConfusionLimitAndDelete(out);
  undo.Deleted(out);
}

}  // namespace

ZYLSubdConfusedLoop* ZYLCXEdgeDomain::Duplicate(ZYLSubdBoolean orientation) {
  if (!IsLoop()) ZYLCXLoopDuplicateRaise(ZYLSubdErrAbort, __LINE__);
  if (!ZYLCXLoopDuplicateIsDirection(orientation)) ZYLCXLoopDuplicateRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  // Every check before the first object is made.
  std::vector<ZYLCXLoopDuplicateUse> uses;
  uses.reserve(static_cast<size_t>(GetNbRingUses()));
  if (ZYLSubdBoundingEdge* use = _firstEdge) do {
      if (use->HasParametricSupport()) {
        ZYLSubdBoundingVertex* start = use->GetStart();
        ZYLSubdBoundingVertex* end = use->GetEnd();
        ZYLCXLoopDuplicateUse entry{use,
                                    use->GetClass(),
                                    use->RetrievePCurve(),
                                    start ? start->ReturnPOEC() : nullptr,
                                    end ? end->ReturnPOEC() : nullptr,
                                    start ? start->GetClass() : nullptr,
                                    end ? end->GetClass() : nullptr,
                                    static_cast<ZYLSubdBoolean>(use->GetOriVsEdgeDomain()),
                                    use->RetrieveOriVsMaterial()};
        if (!entry.edge || !entry.pcurve || !entry.start || !entry.end || !entry.startVertex || !entry.endVertex)
          ZYLCXLoopDuplicateRaise(ZYLSubdErrAbort, __LINE__);
        if (!ZYLCXLoopDuplicateIsDirection(entry.orientation) || !ZYLCXLoopDuplicateIsDirection(entry.material))
          ZYLCXLoopDuplicateRaise(ZYLSubdErrInvalidBoolean, __LINE__);
        uses.push_back(entry);
      }
      use = use->GetNextInEdgeDomain();
    } while (use && use != _firstEdge);
  if (uses.empty()) ZYLCXLoopDuplicateRaise(ZYLSubdErrEmptyLoop, __LINE__);

  auto loop = std::make_unique<ZYLSubdConfusedLoop>();
  loop->SetLocation(GetLocation());
  // Every object and link made from here on is taken back, in reverse
  // order, unless the copy completes; the log goes before the loop.
  ZYLSubdUndo undo;
  // The absorptions below may move the uses' concrete edges' ends.
  for (const ZYLCXLoopDuplicateUse& entry : uses) undo.EdgeEnds(dynamic_cast<ZYLCXEdge*>(entry.edge));
  const ZYLIntersectionSign sign = orientation == ZYLSubdTrue ? ZYLSignConfusedSame : ZYLSignConfusedOpposite;
  ZYLSubdIntersectionVertex* firstEntry = nullptr;
  ZYLSubdIntersectionVertex* previousExit = nullptr;
  for (const ZYLCXLoopDuplicateUse& entry : uses) {
    ZYLSubdConfusionLimitEdge* const limit =
        ZYLCXLoopDuplicateMade(undo, std::make_unique<ZYLSubdConfusionLimitEdge>(entry.pcurve, entry.start, entry.end));
    ZYLSubdIntersectionEdge* const inter =
        ZYLCXLoopDuplicateMade(undo, std::make_unique<ZYLSubdIntersectionEdge>(entry.pcurve, entry.start, entry.end));
    inter->SetGeometricFeatures(sign, ZYLSubdTopoNotRedressed, ZYLCXLoopDuplicateCrossing);
    ZYLSubdIntersectionVertex* const startVertex =
        ZYLCXLoopDuplicateMade(undo, ZYLCXLoopDuplicateVertex(entry.start, entry.pcurve, ZYLSubdLocationStart));
    ZYLSubdIntersectionVertex* const endVertex =
        ZYLCXLoopDuplicateMade(undo, ZYLCXLoopDuplicateVertex(entry.end, entry.pcurve, ZYLSubdLocationEnd));
    const bool along = entry.orientation == ZYLSubdTrue;
    // The side the walk enters the use by, and the side it leaves by.
    ZYLSubdIntersectionVertex* in = along ? startVertex : endVertex;
    ZYLSubdIntersectionVertex* out = along ? endVertex : startVertex;
    ZYLCXCell* inClass = along ? entry.startVertex : entry.endVertex;
    ZYLCXCell* outClass = along ? entry.endVertex : entry.startVertex;
    if (in->GetClass()) ZYLCXLoopDuplicateRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXLoopDuplicateClass(undo, inClass, in);
    ZYLCXLoopDuplicateClass(undo, inClass, along ? inter->GetStart() : inter->GetEnd());
    ZYLCXLoopDuplicateClass(undo, inClass, along ? limit->GetStart() : limit->GetEnd());
    // The ends on the way out share the next use's concrete vertex.
    ZYLCXLoopDuplicateClass(undo, outClass, along ? inter->GetEnd() : inter->GetStart());
    ZYLCXLoopDuplicateClass(undo, outClass, along ? limit->GetEnd() : limit->GetStart());

    ZYLSubdConfusedEdge* const confused = ZYLCXLoopDuplicateMade(undo, std::make_unique<ZYLSubdConfusedEdge>());
    confused->SetFeatures(entry.pcurve, startVertex, endVertex, ZYLSubdTrue);
    confused->GetStart()->SetSupportPoint(entry.start);
    confused->GetEnd()->SetSupportPoint(entry.end);
    ZYLCXLoopDuplicateClass(undo, entry.edge, confused);
    confused->SetOriVsClass(entry.use->GetOriVsClass());
    confused->LinkConfusedEdge(inter, ZYLSubdTrue);
    inter->SetContainerDimension(0);

    const ZYLSubdConfusionLimitType type = ZYLSubdConfusionLimitTypeFromOrientations(
        entry.material, ZYLSubdOrientationProduct(entry.material, orientation));
    limit->SetOriVsClass(inter->GetOriVsClass());
    inter->LinkConfusionLimitEdgeFromType(type, limit);

    loop->LinkBoundary(limit, entry.orientation);
    undo.Bounded(loop.get(), limit);
    ZYLCXLoopDuplicateContain(undo, entry.use, confused);
    ZYLCXLoopDuplicateContain(undo, entry.use->GetStart(), startVertex);
    ZYLCXLoopDuplicateContain(undo, entry.use->GetEnd(), endVertex);
    const ZYLSubdBoolean confusedMaterial = confused->RetrieveOriVsMaterial();
    const ZYLSubdBoolean interMaterial = inter->RetrieveOriVsMaterial();
    in->RedressConfusionLimitsVsTopo(confusedMaterial, interMaterial);
    out->RedressConfusionLimitsVsTopo(confusedMaterial, interMaterial);

    if (previousExit) ZYLCXLoopDuplicateAbsorb(undo, in, previousExit);
    if (!firstEntry) firstEntry = in;
    previousExit = out;
  }
  if (!firstEntry || !previousExit) ZYLCXLoopDuplicateRaise(ZYLSubdErrAbort, __LINE__);
  // A loop of one use closed on itself: its copy's two ends stay two
  // vertices of one concrete vertex, each on its own end of the use, so
  // that a cut of the copy leaves its last piece ending on the end.
  const bool closedOnItself = uses.size() == 1 && uses[0].use->GetStart() != uses[0].use->GetEnd();
  if (closedOnItself)
    ZYLCXLoopDuplicateClass(undo, uses[0].orientation == ZYLSubdTrue ? uses[0].endVertex : uses[0].startVertex,
                            previousExit);
  else
    ZYLCXLoopDuplicateAbsorb(undo, firstEntry, previousExit);
  loop->Close();
  if (GetSubdDebug()->GetCheck()) loop->SubdCheck();
  undo.Commit();
  return loop.release();
}
