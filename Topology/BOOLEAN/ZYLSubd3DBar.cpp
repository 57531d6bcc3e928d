// The 3D bars: counters, links, super ids, separation into twins,
// orientations and the resolution of delayed twin connectors.
#include "ZYLSubd3DBar.h"

#include "ZYLSubd3DConnector.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DBarSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DBar";

[[noreturn]] void ZYLSubd3DBarRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubd3DBarSource, line); }

int32_t ZYLSubd3DBarIdCounter = 0;
int32_t ZYLSubd3DBarLiveCount = 0;

}  // namespace

ZYLSubd3DBar::ZYLSubd3DBar() : _id(ZYLSubd3DBarIdCounter++) { ++ZYLSubd3DBarLiveCount; }

ZYLSubd3DBar::~ZYLSubd3DBar() {
  --ZYLSubd3DBarLiveCount;
  _skin = nullptr;
  _twin = nullptr;
}

void ZYLSubd3DBar::ResetIdCounter() { ZYLSubd3DBarIdCounter = 0; }
void ZYLSubd3DBar::ResetLiveCount() { ZYLSubd3DBarLiveCount = 0; }
int32_t ZYLSubd3DBar::GetLiveCount() { return ZYLSubd3DBarLiveCount; }

ZYLSubdBoolean ZYLSubd3DBar::IsInternal() const {
  return _isExternalBoundary == ZYLSubdFalse && _isInternalBoundary == ZYLSubdFalse ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubd3DBar::LinkTwin3DBar(ZYLSubd3DBar* bar) {
  if (!bar) ZYLSubd3DBarRaise(ZYLSubdErrAbort, __LINE__);
  _twin = bar;
  bar->_twin = this;
}

void ZYLSubd3DBar::Add3DConnector(ZYLSubd3DConnector* connector) { _connectors.FindOrAdd(connector); }
void ZYLSubd3DBar::Remove3DConnector(ZYLSubd3DConnector* connector) { _connectors.Remove(connector); }

void ZYLSubd3DBar::MergeSuperId(ZYLSubd3DBar*) { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DBar::PropagateSuperId(int32_t) { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubd3DBar* ZYLSubd3DBar::CreateTwin3DBar() { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DBar::BuildTwin3DConnectors(ZYLSubdArray3DConnectorP&) { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubd3DBar::RetrieveOriVsIntersectionSkin(ZYLSubdIntersectionSkin*) {
  ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoolean ZYLSubd3DBar::RetrieveOriVsBoundingFace(ZYLSubdBoundingFace*) {
  ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubd3DBar::EvaluateGeometricalMiddle(ZYLMathPoint&) { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubd3DBar::HasSingleLoneConnector() { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubd3DBar::HasDelayedTwinConnector() { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DBar::ResolveDelayedTwinConnectors() { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DBar::PropagateC3bs(ZYLSubdConnected3DBarSet*) { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DBar::PropagatePositionToTwin() { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DBar::Destroy() { ZYLSubd3DBarRaise(ZYLSubdErrToDo, __LINE__); }
