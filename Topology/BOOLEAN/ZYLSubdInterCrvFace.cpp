// The crossings of a curve with a bounding face.
#include "ZYLSubdInterCrvFace.h"

#include <memory>

#include "ZYLGeoOpCreate.h"
#include "ZYLGeoParams.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdFace.h"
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
  constexpr int waitForRun = 1;
  if (!_factory || !_curve || !_face) ZYLSubdInterCrvFaceRaise(ZYLSubdErrAbort, __LINE__);
  // A face that has its box already (its concrete face's bounding box was
  // asked for) keeps it: computing it again is refused.
  ZYLSubdBoundingBox* box = _face->GetBox() ? _face->GetBox() : _face->CalculateBoxOnSupport();
  ZYLSubdBoundingBoxUV* uv = box ? box->GetUV() : nullptr;
  ZYLSurface* surface = _face->GetSupportSurface();
  if (!uv || !surface) ZYLSubdInterCrvFaceRaise(ZYLSubdErrAbort, __LINE__);
  // The operator goes with the scope, whatever ends it.
  std::unique_ptr<ZYLIntersectionCrvSur> crossing(CreateIntersection(_factory, _curve, surface, waitForRun));
  crossing->SetLimits(*uv->GetGeometricBox());
  crossing->Run();

  // The previous points go even when there are no new ones.
  _nbPoints = 0;
  _current = -1;
  _curveParams.reset();
  _surfaceParams.reset();
  const int32_t count = crossing->GetNumberOfPoints();
  if (count <= 0) return;
  _curveParams = std::make_unique<ZYLCrvParam[]>(static_cast<size_t>(count));
  _surfaceParams = std::make_unique<ZYLSurParam[]>(static_cast<size_t>(count));
  crossing->BeginningPoint();
  while (crossing->NextPoint()) {
    ZYLCrvParam onCurve;
    ZYLSurParam onSurface;
    crossing->GetParams(onCurve, onSurface);
    ZYLSubdBoundingEdge* edge = nullptr;
    ZYLCrvParam onEdge;
    const ZYLSubdPosition position = _face->MathematicalCalculatePosition(onSurface, edge, onEdge);
    // Points outside the face or on its boundary are not crossings.
    if (position != ZYLSubdPosIn && position != ZYLSubdPosUnknown) continue;
    if (_nbPoints >= count) break;
    _curveParams[static_cast<size_t>(_nbPoints)] = onCurve;
    _surfaceParams[static_cast<size_t>(_nbPoints)] = onSurface;
    ++_nbPoints;
  }
}

uint8_t ZYLSubdInterCrvFace::NextPoint() {
  if (_current < _nbPoints) ++_current;
  return _current < _nbPoints ? 1 : 0;
}

void ZYLSubdInterCrvFace::GetCurveParam(ZYLCrvParam& param) const {
  if (_current < 0 || _current >= _nbPoints) ZYLSubdInterCrvFaceRaise(ZYLSubdErrAbort, __LINE__);
  param = _curveParams[static_cast<size_t>(_current)];
}

void ZYLSubdInterCrvFace::GetSurfaceParam(ZYLSurParam& param) const {
  if (_current < 0 || _current >= _nbPoints) ZYLSubdInterCrvFaceRaise(ZYLSubdErrAbort, __LINE__);
  param = _surfaceParams[static_cast<size_t>(_current)];
}
