/*
 * Adds to a NURBS surface an index into the table of late types, and carries it through naming,
 * storage and cloning. The index must stay within the table, because GetLateTypeName uses it
 * without a check; SetLateType and UnStream each verify it before assigning.
 */
#include "ZYLProceduralSurface.h"

#include <cstring>

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

int32_t ZYLProceduralSurface::FindLateType(const char* lateType) {
  if (!lateType) return -1;
  for (int32_t i = 0; i < ZYLProceduralLateTypeCount; ++i)
    if (std::strcmp(ZYLProceduralLateTypes[i], lateType) == 0) return i;
  return -1;
}

void ZYLProceduralSurface::SetLateType(const char* lateType) {
  CheckModifiable("ProceduralSurfaceSetLateType");
  const int32_t kind = FindLateType(lateType);
  if (kind < 0) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ProceduralSurfaceSetLateType");
  _kind = kind;
}

void ZYLProceduralSurface::Stream(ZYLKRNStream& stream) const {
  ZYLNurbsSurface::Stream(stream);
  // The index is stored, not the name, so reordering the table would change the meaning of
  // existing records.
  stream.WriteLong(_kind);
}

void ZYLProceduralSurface::UnStream(ZYLKRNStream& stream) {
  ZYLNurbsSurface::UnStream(stream);
  int32_t kind = -1;
  if (stream.ReadLong(kind) != S_OK || kind < 0 || kind >= ZYLProceduralLateTypeCount) return stream.SetCorrupted();
  _kind = kind;
}

ZYLKRNObject* ZYLProceduralSurface::Clone(ZYLCloneManager& manager) const {
  std::vector<ZYLMathPoint> poles;
  poles.reserve(GetControlPoints().size());
  for (const ZYLMathPoint& p : GetControlPoints()) poles.push_back(manager.Apply(p));
  std::vector<double> weights;
  if (IsRational())
    for (int32_t i = 1; i <= GetNumberOfControlPointsU(); ++i)
      for (int32_t j = 1; j <= GetNumberOfControlPointsV(); ++j) weights.push_back(GetWeight(i, j));
  ZYLProceduralSurface* copy = manager.GetTargetFactory()->CreateProceduralSurface(
      GetLateTypeName(), GetKnotVectorU(), GetKnotVectorV(), poles, weights, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}
