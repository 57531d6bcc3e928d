#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusionLimitVertexSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusionLimitVertex";

[[noreturn]] void ZYLSubdConfusionLimitVertexRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusionLimitVertexSource, line);
}

}  // namespace

// --- the bounding vertex's answers, kept until the vertex's own are written

void ZYLSubdConfusionLimitVertex::Isolate() { ZYLSubdBoundingVertex::Isolate(); }

int32_t ZYLSubdConfusionLimitVertex::GetDimension() { return ZYLSubdBoundingVertex::GetDimension(); }

ZYLCXCell* ZYLSubdConfusionLimitVertex::RetrieveClass() { return ZYLSubdBoundingVertex::RetrieveClass(); }

void ZYLSubdConfusionLimitVertex::DisconnectBoundary() { ZYLSubdBoundingVertex::DisconnectBoundary(); }

ZYLSubdStatus ZYLSubdConfusionLimitVertex::DisconnectInterior(ZYLSubdArrayOccurenceP* results) {
  return ZYLSubdBoundingVertex::DisconnectInterior(results);
}

void ZYLSubdConfusionLimitVertex::CleanTwin(ZYLSubdBoolean value) { ZYLSubdBoundingVertex::CleanTwin(value); }

ZYLSubdOccurence* ZYLSubdConfusionLimitVertex::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  return ZYLSubdBoundingVertex::duplicate(body, duplicator);
}

ZYLPointOnEdgeCurve* ZYLSubdConfusionLimitVertex::RetrieveLimitPOEC() { return ZYLSubdBoundingVertex::RetrieveLimitPOEC(); }

void ZYLSubdConfusionLimitVertex::LightIsolate() { ZYLSubdBoundingVertex::LightIsolate(); }

ZYLSubdIntersectionVertex* ZYLSubdConfusionLimitVertex::ReportVertex(ZYLSubdBoundingVertex* vertex,
                                                                     ZYLSubdBoolean mode) {
  return ZYLSubdBoundingVertex::ReportVertex(vertex, mode);
}

// --- the walks of the confusion limits

ZYLSubdIntersectionVertex* ZYLSubdConfusionLimitVertex::SearchPropagationStart(ZYLSubdBoolean) {
  ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoundingVertex* ZYLSubdConfusionLimitVertex::RetrieveHomologueViaClasses(ZYLSubdEdge*) {
  ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdConfusionLimitVertex::FindNextEdgeWire(ZYLSubdEdge*, ZYLSubdArrayCXEdgeP*, ZYLSubdArrayBoolean*) {
  ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusionLimitVertex::EliminateConfusionRedondancy2x2(ZYLSubdIntersectionVertex*, ZYLSubdBoolean,
                                                                  ZYLSubdBoolean, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrToDo, __LINE__);
}
