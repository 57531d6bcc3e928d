// The coincident copy of a loop as a confused loop.
#include <memory>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLGeoOperator.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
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

}  // namespace

ZYLSubdConfusedLoop* ZYLCXEdgeDomain::Duplicate(ZYLSubdBoolean orientation) {
  if (!IsLoop()) ZYLCXLoopDuplicateRaise(ZYLSubdErrAbort, __LINE__);
  if (!ZYLCXLoopDuplicateIsDirection(orientation)) ZYLCXLoopDuplicateRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  // Every check before the first object is made.
  std::vector<ZYLCXLoopDuplicateUse> uses;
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
  const ZYLIntersectionSign sign = orientation == ZYLSubdTrue ? ZYLSignConfusedSame : ZYLSignConfusedOpposite;
  ZYLSubdIntersectionVertex* firstEntry = nullptr;
  ZYLSubdIntersectionVertex* previousExit = nullptr;
  for (const ZYLCXLoopDuplicateUse& entry : uses) {
    auto limit = std::make_unique<ZYLSubdConfusionLimitEdge>(entry.pcurve, entry.start, entry.end);
    auto inter = std::make_unique<ZYLSubdIntersectionEdge>(entry.pcurve, entry.start, entry.end);
    inter->SetGeometricFeatures(sign, ZYLSubdTopoNotRedressed, ZYLCXLoopDuplicateCrossing);
    auto startVertex = ZYLCXLoopDuplicateVertex(entry.start, entry.pcurve, ZYLSubdLocationStart);
    auto endVertex = ZYLCXLoopDuplicateVertex(entry.end, entry.pcurve, ZYLSubdLocationEnd);
    const bool along = entry.orientation == ZYLSubdTrue;
    // The side the walk enters the use by, and the side it leaves by.
    ZYLSubdIntersectionVertex* in = along ? startVertex.get() : endVertex.get();
    ZYLSubdIntersectionVertex* out = along ? endVertex.get() : startVertex.get();
    ZYLCXCell* inClass = along ? entry.startVertex : entry.endVertex;
    ZYLCXCell* outClass = along ? entry.endVertex : entry.startVertex;
    if (in->GetClass()) ZYLCXLoopDuplicateRaise(ZYLSubdErrAbort, __LINE__);
    inClass->LinkOccurence(in);
    inClass->LinkOccurence(along ? inter->GetStart() : inter->GetEnd());
    inClass->LinkOccurence(along ? limit->GetStart() : limit->GetEnd());
    // The ends on the way out share the next use's concrete vertex.
    outClass->LinkOccurence(along ? inter->GetEnd() : inter->GetStart());
    outClass->LinkOccurence(along ? limit->GetEnd() : limit->GetStart());

    auto confused = std::make_unique<ZYLSubdConfusedEdge>();
    confused->SetFeatures(entry.pcurve, startVertex.get(), endVertex.get(), ZYLSubdTrue);
    confused->GetStart()->SetSupportPoint(entry.start);
    confused->GetEnd()->SetSupportPoint(entry.end);
    entry.edge->LinkOccurence(confused.get());
    confused->SetOriVsClass(entry.use->GetOriVsClass());
    confused->LinkConfusedEdge(inter.get(), ZYLSubdTrue);
    inter->SetContainerDimension(0);

    const ZYLSubdConfusionLimitType type = ZYLSubdConfusionLimitTypeFromOrientations(
        entry.material, ZYLSubdOrientationProduct(entry.material, orientation));
    limit->SetOriVsClass(inter->GetOriVsClass());
    inter->LinkConfusionLimitEdgeFromType(type, limit.get());

    loop->LinkBoundary(limit.get(), entry.orientation);
    limit.release();
    entry.use->LinkIsoDimContent(confused.get());
    entry.use->GetStart()->LinkIsoDimContent(startVertex.get());
    entry.use->GetEnd()->LinkIsoDimContent(endVertex.get());
    ZYLSubdEdge* const made = confused.release();
    inter.release();
    startVertex.release();
    endVertex.release();
    const ZYLSubdBoolean confusedMaterial = made->RetrieveOriVsMaterial();
    const ZYLSubdBoolean interMaterial = made->GetConfusedEdge()->RetrieveOriVsMaterial();
    in->RedressConfusionLimitsVsTopo(confusedMaterial, interMaterial);
    out->RedressConfusionLimitsVsTopo(confusedMaterial, interMaterial);

    if (previousExit) in->AbsorbConfusionLimitAndDelete(previousExit);
    if (!firstEntry) firstEntry = in;
    previousExit = out;
  }
  if (!firstEntry || !previousExit) ZYLCXLoopDuplicateRaise(ZYLSubdErrAbort, __LINE__);
  firstEntry->AbsorbConfusionLimitAndDelete(previousExit);
  loop->Close();
  if (GetSubdDebug()->GetCheck()) loop->SubdCheck();
  return loop.release();
}
