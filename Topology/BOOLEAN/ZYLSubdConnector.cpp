// The connectors of a face's planar graph.
//
// The two floods (PropagateCbs, PropagatePosition) go depth first from
// connector to connector along the bars that leave them. A boundary loop of
// a face gives a chain of as many connectors as it has disconnected
// vertices, so the depth is not bounded by anything but the face: each
// flood keeps its own stack of (connector, next bar) frames on the heap and
// visits the bars in the very order a call per connector would.
#include "ZYLSubdConnector.h"

#include <utility>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLLine.h"
#include "ZYLPoint.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnectedBarSet.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConnectorSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConnector";

[[noreturn]] void ZYLSubdConnectorRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConnectorSource, line);
}

// The visual garbage the connectors are drawn into, the marker's size and
// its colour.
constexpr short ZYLSubdConnectorVisuGarbage = 5;
constexpr double ZYLSubdConnectorMarkerSize = 0.1;
constexpr int ZYLSubdConnectorMarkerColour = 15;

// The depth-first walk of the floods: visit(connector, bar) sees each bar
// of each connector reached, in bar order; a connector it answers is walked
// next, before the rest of the current connector's bars, as a call per
// connector would. The connector being walked stays out of the stack, so a
// flood that reaches no other connector (most of those a split starts)
// takes no memory.
template <class Visit>
void ZYLSubdConnectorWalk(ZYLSubdConnector* first, Visit visit) {
  std::vector<std::pair<ZYLSubdConnector*, int32_t>> suspended;
  ZYLSubdConnector* connector = first;
  int32_t index = 0;
  for (;;) {
    const ZYLSubdArrayBarP* const bars = connector->GetBars();
    if (index >= bars->GetCount()) {
      if (suspended.empty()) return;
      connector = suspended.back().first;
      index = suspended.back().second;
      suspended.pop_back();
      continue;
    }
    ZYLSubdConnector* const next = visit(connector, (*bars)[index]);
    ++index;
    if (!next) continue;
    suspended.emplace_back(connector, index);
    connector = next;
    index = 0;
  }
}

uint32_t ZYLSubdConnectorTag(const ZYLCXVertex* vertex) { return vertex ? vertex->GetPersistentTag() : 0u; }

}  // namespace

ZYLSubdConnector::ZYLSubdConnector() = default;

// A connector deleted without Destroy leaves no dangling link in its
// vertex; the vertex's own end clears this side (SetClass) the same way.
ZYLSubdConnector::~ZYLSubdConnector() {
  if (_vertex && _vertex->GetGraphObject() == this) _vertex->UnlinkGraphObject(this);
  _vertex = nullptr;
}

void ZYLSubdConnector::AddBar(ZYLSubdBar* bar) { _bars.Add(bar); }

void ZYLSubdConnector::RemoveBar(ZYLSubdBar* bar) {
  if (_bars.Remove(bar) < 0) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
}

const char* ZYLSubdConnector::GetTypeName() const {
  switch (_type) {
    case ZYLSubdConnectorIsolated:
      return " Isolated type, ";
    case ZYLSubdConnectorExtremity:
      return " Extremity type, ";
    case ZYLSubdConnectorIntermediate:
      return " Intermediate type, ";
    case ZYLSubdConnectorNode:
      return " Node type, ";
    default:
      return " Unknown type, ";
  }
}

ZYLSubdBar* ZYLSubdConnector::GetFirstUnusedBar() {
  for (int32_t i = 0; i < _bars.GetCount(); ++i)
    if (_bars[i]->IsUsed() == ZYLSubdFalse) return _bars[i];
  return nullptr;
}

int32_t ZYLSubdConnector::RemoveBarAndRetype(ZYLSubdBar* bar) {
  RemoveBar(bar);
  const int32_t left = _bars.GetCount();
  int32_t type = ZYLSubdConnectorUnknown;
  switch (_type) {
    case ZYLSubdConnectorUnknown:
    case ZYLSubdConnectorIsolated:
      ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
    case ZYLSubdConnectorExtremity:
      if (left != 0) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
      type = ZYLSubdConnectorIsolated;
      break;
    case ZYLSubdConnectorIntermediate:
      if (left != 1) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
      type = ZYLSubdConnectorExtremity;
      break;
    case ZYLSubdConnectorNode:
      if (left < 2) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
      type = left == 2 ? ZYLSubdConnectorIntermediate : ZYLSubdConnectorNode;
      break;
    default:
      break;
  }
  _type = type;
  return type;
}

int32_t ZYLSubdConnector::RemoveIntermediate() {
  // Only a connector between exactly two bars can go.
  if (_bars.GetCount() != 2) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBar* const first = _bars[0];
  ZYLSubdBar* const second = _bars[1];
  ZYLSubdBar* const firstTwin = first->GetTwinBar();
  ZYLSubdBar* const secondTwin = second->GetTwinBar();
  if (!firstTwin || !secondTwin) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
  if (first == secondTwin) return 1;
  // Both bars leave this connector; their twins arrive at it.
  secondTwin->Concat(first);
  firstTwin->Concat(second);
  Destroy();
  return 2;
}

void ZYLSubdConnector::PropagateCbs() {
  if (!GetCbs()) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdConnectorWalk(this, [](ZYLSubdConnector* connector, ZYLSubdBar* bar) -> ZYLSubdConnector* {
    const ZYLSubdBoolean used = bar->IsUsed();
    if (used == ZYLSubdTrue) return nullptr;
    if (used != ZYLSubdFalse) ZYLSubdConnectorRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    if (bar->GetCbs()) return nullptr;
    ZYLSubdConnectedBarSet* const set = connector->GetCbs();
    set->AddBar(bar);
    ZYLSubdConnector* const end = bar->GetEnd();
    if (!end) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
    if (end->GetCbs()) {
      if (end->GetCbs() != set) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
      return nullptr;
    }
    end->SetCbs(set);
    return end;
  });
}

void ZYLSubdConnector::PropagatePosition(ZYLSubdConnectedBarSet* set) {
  ZYLSubdConnectorWalk(this, [set](ZYLSubdConnector* connector, ZYLSubdBar* bar) -> ZYLSubdConnector* {
    if (bar->GetPosition() != ZYLSubdPosUnset || bar->GetCbs() != set) return nullptr;
    const ZYLSubdPosition position = connector->GetPosition();
    bar->SetPosition(position);
    if (ZYLSubdBar* const twin = bar->GetTwinBar(); twin && twin->GetCbs() == set) {
      const ZYLSubdPosition other = twin->GetPosition();
      if ((other == ZYLSubdPosIn && position == ZYLSubdPosOut) || (other == ZYLSubdPosOut && position == ZYLSubdPosIn))
        ZYLSubdConnectorRaise(ZYLSubdErrInvalidPosition, __LINE__);
      twin->SetPosition(position);
    }
    ZYLSubdConnector* const end = bar->GetEnd();
    if (!end || end->GetPosition() != ZYLSubdPosUnset || end->GetCbs() != set) return nullptr;
    end->SetPosition(position);
    return end;
  });
}

void ZYLSubdConnector::SetClass(ZYLCXCell* cell) {
  if (!cell) {
    _vertex = nullptr;
    return;
  }
  ZYLCXVertex* const vertex = cell->CastToVertex();
  if (!vertex) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
  _vertex = vertex;
}

void ZYLSubdConnector::Destroy() {
  if (_seamPlace) {
    _vertex = nullptr;
    return;
  }
  if (_vertex) _vertex->UnlinkGraphObject(this);
}

void ZYLSubdConnector::DumpTag() {
  ZYLKRNOutput::GetStandardOutput() << "C[" << ZYLSubdConnectorTag(_vertex) << "] ";
}

void ZYLSubdConnector::DumpId() {
  if (!_vertex) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
  ZYLKRNOutput::GetStandardOutput() << "(" << static_cast<const void*>(this) << ",Tag=" << ZYLSubdConnectorTag(_vertex)
                                    << ", CX=" << static_cast<const void*>(_vertex) << ")";
}

void ZYLSubdConnector::SubdDump() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  DumpId();
  out << GetTypeName() << _bars.GetCount() << " bars (";
  for (int32_t i = 0; i < _bars.GetCount(); ++i) out << (i ? " " : "") << _bars[i]->GetId();
  out << ")\n";
}

void ZYLSubdConnector::Dump() {
  DumpTag();
  ZYLKRNOutput::GetStandardOutput() << _bars.GetCount() << " Bars\n";
  for (int32_t i = 0; i < _bars.GetCount(); ++i) _bars[i]->Dump();
}

void ZYLSubdConnector::Visu() {
  ZYLPoint* support = nullptr;
  if (const ZYLSubdArrayMemOccurenceP* subds = _vertex ? _vertex->GetSubdVertices() : nullptr)
    for (int32_t i = 0; i < subds->GetCount() && !support; ++i)
      if (auto* subd = dynamic_cast<ZYLSubdVertex*>((*subds)[i])) support = subd->GetSupportPoint();
  if (!support) ZYLSubdConnectorRaise(ZYLSubdErrAbort, __LINE__);
  // The marker: a short line along each unit axis from the point.
  const ZYLMathPoint at = support->GetMathPoint();
  const ZYLMathVector axes[] = {ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)};
  ZYLSubdVisuGarbage* const garbage = GetVisuGarbage(ZYLSubdConnectorVisuGarbage);
  for (const ZYLMathVector& axis : axes) {
    ZYLLine* line = GetFactory()->CreateLine(at, at + ZYLSubdConnectorMarkerSize * axis);
    ZYLKRNDebug::PutColor(line, ZYLSubdConnectorMarkerColour, ZYLSubdConnectorMarkerColour,
                          ZYLSubdConnectorMarkerColour);
    garbage->Add(line);
  }
}
