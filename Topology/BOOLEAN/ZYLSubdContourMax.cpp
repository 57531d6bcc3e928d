// The outer contours of a face cut.
#include "ZYLSubdContourMax.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdContourMaxSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdContourMax";

[[noreturn]] void ZYLSubdContourMaxRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdContourMaxSource, line);
}

}  // namespace

ZYLSubdContourMax::ZYLSubdContourMax(ZYLSubdPath* path, ZYLSubdBoolean consumed) : ZYLSubdContour(path, consumed) {}

ZYLSubdContourMax::ZYLSubdContourMax() : ZYLSubdContour(nullptr, ZYLSubdTrue) {}

ZYLSubdContourMax::~ZYLSubdContourMax() = default;

void ZYLSubdContourMax::AddContour(ZYLSubdContourMax*) { ZYLSubdContourMaxRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdContourMax::CreateGraphFaces(ZYLSubdArrayGraphFaceP*) { ZYLSubdContourMaxRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdContourMax::Contains(ZYLSubdContourMax*) { ZYLSubdContourMaxRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdContourMax::Dump() { ZYLSubdContourMaxRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdContourMax::MergeAdjacent(ZYLSubdConnectedBarSet*) { ZYLSubdContourMaxRaise(ZYLSubdErrToDo, __LINE__); }

