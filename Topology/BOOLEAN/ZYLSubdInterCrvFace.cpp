// The crossings of a curve with a bounding face.
#include "ZYLSubdInterCrvFace.h"

#include "ZYLGeoParams.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdInterCrvFaceSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdInterCrvFace";

[[noreturn]] void ZYLSubdInterCrvFaceRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdInterCrvFaceSource, line);
}

}  // namespace

ZYLSubdInterCrvFace::ZYLSubdInterCrvFace(ZYLGeoFactory* factory, ZYLCurve* curve, ZYLSubdBoundingFace* face)
    : _factory(factory), _curve(curve), _face(face) {}

ZYLSubdInterCrvFace::~ZYLSubdInterCrvFace() = default;

void ZYLSubdInterCrvFace::Run() {
  if (!_factory || !_curve || !_face) ZYLSubdInterCrvFaceRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdInterCrvFaceRaise(ZYLSubdErrToDo, __LINE__);
}

uint8_t ZYLSubdInterCrvFace::NextPoint() {
  if (_current < _nbPoints) ++_current;
  return _current < _nbPoints ? 1 : 0;
}

void ZYLSubdInterCrvFace::GetCurveParam(ZYLCrvParam&) const { ZYLSubdInterCrvFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdInterCrvFace::GetSurfaceParam(ZYLSurParam&) const { ZYLSubdInterCrvFaceRaise(ZYLSubdErrToDo, __LINE__); }
