#include "ZYLSubdBoundingBox.h"

#include "ZYLGeoFactory.h"
#include "ZYLSubdParameters.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* kSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingBox";
}

ZYLSubdBoundingBox::ZYLSubdBoundingBox(const ZYLSubdBoundingBox&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSource, 20);
}
ZYLSubdBoundingBox& ZYLSubdBoundingBox::operator=(const ZYLSubdBoundingBox&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSource, 23);
}
ZYLSubdBoundingBoxS* ZYLSubdBoundingBox::GetS() { ZYLSubdInternalRaise(ZYLSubdErrVirtualMethodCallIllegal, kSource, 26); }
ZYLSubdBoundingBoxUV* ZYLSubdBoundingBox::GetUV() { ZYLSubdInternalRaise(ZYLSubdErrVirtualMethodCallIllegal, kSource, 27); }
ZYLSubdBoundingBoxXYZ* ZYLSubdBoundingBox::GetXYZ() {
  ZYLSubdInternalRaise(ZYLSubdErrVirtualMethodCallIllegal, kSource, 29);
}

ZYLSubdBoundingBoxUV::~ZYLSubdBoundingBoxUV() {
  delete _xyz;
  _xyz = nullptr;
  _surface = nullptr;
}

ZYLSubdBoundingBoxXYZ* ZYLSubdBoundingBoxUV::GetXYZ() {
  if (!_xyz && _surface) {
    ZYLMathBox box;
    _surface->GetBoxOnLimits(_limits, box);
    if (_inflate) box.Inflate(0.1);
    _xyz = new ZYLSubdBoundingBoxXYZ(box);
  }
  return _xyz;
}

ZYLSubdBoolean ZYLSubdBoundingBoxUV::Contains(const ZYLSurParam& param, double tolerance) const {
  return _limits.IsInside(param, tolerance) ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLSubdBoolean ZYLSubdBoundingBoxUV::IsIntersectedBy(const ZYLSubdBoundingBoxUV& other) const {
  if (_limits.IsEmpty() || other._limits.IsEmpty()) return ZYLSubdFalse;
  const double tolerance = 10.0 * GetFactory()->GetResolution();
  double lu1, hu1, lv1, hv1, lu2, hu2, lv2, hv2;
  _limits.GetExtremities(lu1, hu1, lv1, hv1);
  other._limits.GetExtremities(lu2, hu2, lv2, hv2);
  const bool apart = lu1 > hu2 + tolerance || lu2 > hu1 + tolerance || lv1 > hv2 + tolerance || lv2 > hv1 + tolerance;
  return apart ? ZYLSubdFalse : ZYLSubdTrue;
}

void ZYLSubdBoundingBoxUV::Increase(double delta) {
  // An empty rectangle stays empty (growing it would make it infinite).
  if (_limits.IsEmpty()) return;
  double lu, hu, lv, hv;
  _limits.GetExtremities(lu, hu, lv, hv);
  _limits.AddInside(ZYLSurParam(lu - delta, lv - delta));
  _limits.AddInside(ZYLSurParam(hu + delta, hv + delta));
  delete _xyz;
  _xyz = nullptr;
}

ZYLSubdBoundingBoxS::~ZYLSubdBoundingBoxS() {
  delete _uv;
  _uv = nullptr;
  _smin = _smax = nullptr;
}

void ZYLSubdBoundingBoxS::SetUV(ZYLSubdBoundingBoxUV* uv) {
  if (uv == _uv) return;
  delete _uv;
  _uv = uv;
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdBoundingBoxS, 100)
ZYLCGAMEM_DEFINE_POOL(ZYLSubdBoundingBoxUV, 100)
ZYLCGAMEM_DEFINE_POOL(ZYLSubdBoundingBoxXYZ, 100)
