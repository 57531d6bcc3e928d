// The position of a point against a closed set of faces, by rays.
#include "ZYLSubdPositionPtVol.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdPositionPtVolSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdPositionPtVol";

[[noreturn]] void ZYLSubdPositionPtVolRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdPositionPtVolSource, line);
}

}  // namespace

ZYLSubdPositionPtVol::ZYLSubdPositionPtVol(ZYLGeoFactory* factory, const ZYLMathBox& box, int32_t count,
                                           ZYLSubdBoundingFace** faces, const ZYLMathPoint& point, double tolerance)
    : _factory(factory), _tolerance(tolerance), _count(count), _faces(faces), _point(point), _box(box) {}

ZYLSubdPositionPtVol::~ZYLSubdPositionPtVol() {
  _factory = nullptr;
  _faces = nullptr;
}

void ZYLSubdPositionPtVol::Run() { ZYLSubdPositionPtVolRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdPositionPtVol::ComputePositionFromRay(const ZYLMathPoint&) {
  ZYLSubdPositionPtVolRaise(ZYLSubdErrToDo, __LINE__);
}
