// The links of the concrete vertices and edges to the objects of a face
// cut's planar graph that stand for them.
#include "ZYLCXCell.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXGraphObjectLinksSource = "VorIrezuverovoZivuvar\\CXMODEL.m\\src\\ZYLCXCell";

[[noreturn]] void ZYLCXGraphObjectLinksRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXGraphObjectLinksSource, line);
}

}  // namespace

void ZYLCXVertex::LinkGraphObject(ZYLSubdGraphObject*, ZYLSubdBoolean) {
  ZYLCXGraphObjectLinksRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXVertex::UnlinkGraphObject(ZYLSubdGraphObject*) { ZYLCXGraphObjectLinksRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdge::LinkGraphObject(ZYLSubdGraphObject*, ZYLSubdBoolean) {
  ZYLCXGraphObjectLinksRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdge::UnlinkGraphObject(ZYLSubdGraphObject*) { ZYLCXGraphObjectLinksRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLCXVertex::IsConnectedToScar() { ZYLCXGraphObjectLinksRaise(ZYLSubdErrToDo, __LINE__); }
