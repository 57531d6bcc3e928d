// The bars of a face's planar graph.
#include "ZYLSubdBar.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBarSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBar";

[[noreturn]] void ZYLSubdBarRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdBarSource, line); }

// The id of the next bar; restarted before each face cut.
int32_t ZYLSubdBarNextId = 0;

}  // namespace

ZYLSubdBar::ZYLSubdBar() : _id(ZYLSubdBarNextId++) {}

ZYLSubdBar::~ZYLSubdBar() {
  _singleEdge = nullptr;
  _start = _end = nullptr;
  _twin = _previous = _next = nullptr;
}

void ZYLSubdBar::ResetIds() { ZYLSubdBarNextId = 0; }

void ZYLSubdBar::SetIsExternalBoundary(ZYLSubdBoolean) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdBar::IsInternal() const { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdBar::IsFreeForInversion() const { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::LinkStart(ZYLSubdConnector*) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::LinkEnd(ZYLSubdConnector*) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::LinkTwinBar(ZYLSubdBar*) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::LinkEdge(ZYLSubdEdge*, ZYLSubdBoolean) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::LinkSingleEdge(ZYLSubdEdge*, ZYLSubdBoolean) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdBar::RetrieveOriVsEdge(ZYLSubdEdge*) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdConnector* ZYLSubdBar::GetOppositeConnector(ZYLSubdConnector*) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdBar::GetNbEdges() { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::Concat(ZYLSubdBar*) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::UpdateTwinGeometry() { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::BuildAdjacentPaths(ZYLSubdPath*&, ZYLSubdPath*&) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::EvaluateGeometricalStart(ZYLSurParam&) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::EvaluateGeometricalEnd(ZYLSurParam&) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::EvaluateGeometricalMiddle(ZYLSurParam&) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdBar::IsNonManifold() { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::AnalyseImpasse(int32_t&, int32_t&) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::EliminateImpasse() { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::EliminateFlattened() { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::PropagatePosition(ZYLSubdConnectedBarSet*) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::Destroy() { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::Dump() { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::SubdDumpId() { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::SubdDump() { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdBar::Visu(int32_t) { ZYLSubdBarRaise(ZYLSubdErrToDo, __LINE__); }
