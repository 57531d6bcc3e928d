// The 3D connectors: counters, bar links, scar collection, separation
// into twin connectors, super ids, delayed twins and the dump.
#include "ZYLSubd3DConnector.h"

#include "ZYLSubd3DBar.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DConnectorSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DConnector";

[[noreturn]] void ZYLSubd3DConnectorRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DConnectorSource, line);
}

int32_t ZYLSubd3DConnectorIdCounter = 0;
int32_t ZYLSubd3DConnectorLiveCount = 0;

}  // namespace

ZYLSubd3DConnector::ZYLSubd3DConnector() : _id(ZYLSubd3DConnectorIdCounter++) { ++ZYLSubd3DConnectorLiveCount; }

ZYLSubd3DConnector::~ZYLSubd3DConnector() {
  --ZYLSubd3DConnectorLiveCount;
  _leftConnector = _rightConnector = nullptr;
  _leftBar = _rightBar = nullptr;
  _delayedFather = nullptr;
}

void ZYLSubd3DConnector::ResetIdCounter() { ZYLSubd3DConnectorIdCounter = 0; }
void ZYLSubd3DConnector::ResetLiveCount() { ZYLSubd3DConnectorLiveCount = 0; }
int32_t ZYLSubd3DConnector::GetLiveCount() { return ZYLSubd3DConnectorLiveCount; }

void ZYLSubd3DConnector::SetLeft3DBar(ZYLSubd3DBar*) { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::SetRight3DBar(ZYLSubd3DBar*) { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::UnlinkLeft3DBar() { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::UnlinkRight3DBar() { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::Unlink3DBars() { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::AddCutting3DBar(ZYLSubd3DBar*) { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::RemoveCutting3DBar(ZYLSubd3DBar*) { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubd3DConnector::HasCutting3DBar(ZYLSubd3DBar*) const {
  ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubd3DConnector::LinkScarEdges(ZYLSubdEdgeCurve*) { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::CreateTwinConnectors() { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::MatchConnectorsAndBars(ZYLSubd3DBar*) { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubd3DConnector::RetrieveOriVs3DBar(ZYLSubd3DBar*, int32_t*) {
  ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubd3DConnector* ZYLSubd3DConnector::RetrieveTwin3DConnectorByC3bs(ZYLSubdConnected3DBarSet*) {
  ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubd3DConnector::Simplify() { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
int32_t ZYLSubd3DConnector::FindSeparableBar(ZYLSubd3DBar*& bar) {
  bar = nullptr;
  ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubd3DConnector::PropagateSuperId(int32_t) { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
int32_t ZYLSubd3DConnector::ResolveDelayedTwin() { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::TransferTo(ZYLSubd3DConnector*) { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::EvaluateGeometricalMiddle(ZYLMathPoint&) { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::SubdDump() { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::PropagateC3bs(ZYLSubdConnected3DBarSet*) { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DConnector::Destroy() { ZYLSubd3DConnectorRaise(ZYLSubdErrToDo, __LINE__); }
