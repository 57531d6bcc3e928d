// The connectors of a face's planar graph.
#include "ZYLSubdConnector.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConnectorSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConnector";

[[noreturn]] void ZYLSubdConnectorRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConnectorSource, line);
}

}  // namespace

ZYLSubdConnector::ZYLSubdConnector() = default;

ZYLSubdConnector::~ZYLSubdConnector() { _vertex = nullptr; }

void ZYLSubdConnector::AddBar(ZYLSubdBar*) { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnector::RemoveBar(ZYLSubdBar*) { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

const char* ZYLSubdConnector::GetTypeName() const { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBar* ZYLSubdConnector::GetFirstUnusedBar() { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdConnector::RemoveBarAndRetype(ZYLSubdBar*) { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdConnector::RemoveIntermediate() { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnector::PropagateCbs() { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnector::PropagatePosition(ZYLSubdConnectedBarSet*) { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnector::SetClass(ZYLCXCell*) { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnector::Destroy() { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnector::DumpTag() { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnector::DumpId() { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnector::SubdDump() { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnector::Dump() { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnector::Visu() { ZYLSubdConnectorRaise(ZYLSubdErrToDo, __LINE__); }
