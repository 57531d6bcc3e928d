// Edges made from a piece of geometry (ZYLCreateEdges.h) and the
// operator's wires made from the cuttings of a shell or a wire.
#include "ZYLCreateEdges.h"

#include <cstdint>

#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// Checks the pointers handed to the four CreateEdge overloads and the three
// CreateWiresFromCuttings overloads, and raises through one pair of helpers. Each entry point
// joins its required pointers into one condition for CreateEdgesRequire, so a null among them
// raises ZYLSubdErrAbort before the ZYLSubdErrToDo raise on its last line is reached. No argument
// is changed on the way.
const char* const CreateEdgesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLCreateEdges";

[[noreturn]] void CreateEdgesRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, CreateEdgesSource, line); }

// The line comes from the caller's __LINE__, so the error names the entry point and not this
// helper. Pointers joined with && share one line, so the error does not tell which was null.
void CreateEdgesRequire(bool present, int line) {
  if (!present) CreateEdgesRaise(ZYLSubdErrAbort, line);
}

}  // namespace

ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLSurface* surface, const ZYLSurParam& first, const ZYLSurParam& second,
                    ZYLBody* body) {
  CreateEdgesRequire(factory && surface, __LINE__);
  (void)first;
  (void)second;
  (void)body;
  CreateEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLSurface* surface, ZYLPCurve* pcurve, ZYLBody* body) {
  CreateEdgesRequire(factory && surface && pcurve, __LINE__);
  (void)body;
  CreateEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLCurve* curve, ZYLBody* body, ZYLVertex* start, ZYLVertex* end) {
  // The only CreateEdge overload that refuses a null body; null start and end vertices pass the
  // check.
  CreateEdgesRequire(factory && curve && body, __LINE__);
  (void)start;
  (void)end;
  CreateEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLEdgeCurve* edgeCurve, short orientation, ZYLPointOnEdgeCurve* start,
                    ZYLPointOnEdgeCurve* end, ZYLBody* body) {
  CreateEdgesRequire(factory && edgeCurve && start && end, __LINE__);
  (void)orientation;
  (void)body;
  CreateEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::CreateWiresFromCuttings(ZYLBody* body, ZYLDomain* domain, ZYLBody* result) {
  CreateEdgesRequire(body && domain && result, __LINE__);
  CreateEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::CreateWiresFromCuttings(ZYLBody* body, ZYLCXShell* shell, ZYLBody* result) {
  CreateEdgesRequire(body && shell && result, __LINE__);
  CreateEdgesRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::CreateWiresFromCuttings(ZYLBody* body, ZYLCXWire* wire, ZYLBody* result) {
  CreateEdgesRequire(body && wire && result, __LINE__);
  CreateEdgesRaise(ZYLSubdErrToDo, __LINE__);
}
