/*
 * Keeps a point as a surface plus a (u, v) pair and evaluates the surface whenever the position is
 * asked for. The surface is replaced only through Set, which also handles the reference, and
 * UnStream ends in that same call. SetParam moves the point on its present surface.
 */
#include "ZYLPointOnSurface.h"

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"
#include "ZYLSurface.h"

ZYLMathPoint ZYLPointOnSurface::GetMathPoint() const {
  if (!_surface) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PointOnSurfaceGetPoint");
  return _surface->EvalPoint(_param);
}

void ZYLPointOnSurface::Set(ZYLSurface* surface, const ZYLSurParam& param) {
  CheckModifiable("PointOnSurfaceSet");
  if (!surface) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PointOnSurfaceSet");
  // Swaps the counted reference; it follows the null check so that a refused call keeps the former
  // surface.
  ZYLReplaceReference(this, _surface, surface);
  _param = param;
}

void ZYLPointOnSurface::SetParam(const ZYLSurParam& param) {
  CheckModifiable("PointOnSurfaceSetParam");
  // The pair is stored without comparing it to the surface's limits.
  _param = param;
}

void ZYLPointOnSurface::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(1);
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_surface));
  const double uv[2] = {_param.GetParamU(), _param.GetParamV()};
  stream.WriteDouble(uv, 2);
}

void ZYLPointOnSurface::UnStream(ZYLKRNStream& stream) {
  ZYLSurface* surface = dynamic_cast<ZYLSurface*>(ZYLReadFirstLinkedObject(stream));
  double uv[2] = {0, 0};
  // The two parameters are read only once the linked object has proved to be a surface; otherwise
  // the stream is marked corrupted and the point keeps its state.
  if (!surface || stream.ReadDouble(uv, 2) != S_OK) return stream.SetCorrupted();
  Set(surface, ZYLSurParam(uv[0], uv[1]));
}

ZYLKRNObject* ZYLPointOnSurface::Clone(ZYLCloneManager& manager) const {
  ZYLPointOnSurface* copy = manager.GetTargetFactory()->CreatePointOnSurface(manager.ReadImageAs(_surface),
                                                                             manager.MapParam(_surface, _param));
  manager.CopyStates(*this, *copy);
  return copy;
}
