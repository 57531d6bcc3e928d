// The base of the 3D graph's objects: its virtual operations belong to
// the 3D bars and the 3D connectors; the walks that spread a connected set
// or a super id through their links.
#include "ZYLSubd3DGraphObject.h"

#include <vector>

#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DGraphObjectSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DGraphObject";

[[noreturn]] void ZYLSubd3DGraphObjectRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DGraphObjectSource, line);
}

// One object of a walk and the index of its next link to look at.
struct ZYLSubd3DGraphWalkFrame {
  ZYLSubd3DBar* bar;
  ZYLSubd3DConnector* connector;
  int32_t next;
};

// Depth first from the start: each frame's step answers the next object to
// enter (a bar answers a connector, a connector a bar) or nothing when its
// links are done; the step advances the frame's index itself. This is the
// order of the recursive form, without its depth.
template <class BarStep, class ConnectorStep>
void ZYLSubd3DGraphWalk(ZYLSubd3DBar* bar, ZYLSubd3DConnector* connector, BarStep barStep,
                        ConnectorStep connectorStep) {
  if (!bar && !connector) ZYLSubd3DGraphObjectRaise(ZYLSubdErrAbort, __LINE__);
  std::vector<ZYLSubd3DGraphWalkFrame> stack;
  stack.push_back({bar, bar ? nullptr : connector, 0});
  while (!stack.empty()) {
    ZYLSubd3DGraphWalkFrame& top = stack.back();
    if (top.bar) {
      if (ZYLSubd3DConnector* next = barStep(top.bar, top.next))
        stack.push_back({nullptr, next, 0});
      else if (top.next < 0)
        stack.pop_back();
    } else if (ZYLSubd3DBar* next = connectorStep(top.connector, top.next)) {
      stack.push_back({next, nullptr, 0});
    } else if (top.next < 0) {
      stack.pop_back();
    }
  }
}

}  // namespace

ZYLSubd3DGraphObject::~ZYLSubd3DGraphObject() { _c3bs = nullptr; }

void ZYLSubd3DGraphObject::PropagateC3bs(ZYLSubdConnected3DBarSet*) {
  ZYLSubd3DGraphObjectRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}

void ZYLSubd3DGraphObject::PropagatePositionToTwin() {
  ZYLSubd3DGraphObjectRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}

void ZYLSubd3DGraphObject::Destroy() { ZYLSubd3DGraphObjectRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }

void ZYLSubd3DGraphObject::SpreadC3bs(ZYLSubd3DBar* bar, ZYLSubd3DConnector* connector,
                                      ZYLSubdConnected3DBarSet* set) {
  ZYLSubd3DGraphWalk(
      bar, connector, [set](ZYLSubd3DBar* b, int32_t& next) { return b->StepC3bs(next, set); },
      [set](ZYLSubd3DConnector* c, int32_t& next) { return c->StepC3bs(next, set); });
}

void ZYLSubd3DGraphObject::SpreadSuperId(ZYLSubd3DBar* bar, ZYLSubd3DConnector* connector, int32_t id) {
  ZYLSubd3DGraphWalk(
      bar, connector, [id](ZYLSubd3DBar* b, int32_t& next) { return b->StepSuperId(next, id); },
      [id](ZYLSubd3DConnector* c, int32_t& next) { return c->StepSuperId(next, id); });
}
