/*
 * Gives each geometric object the metaclass of its kind and reads single object references from a
 * stream. GetMetaObject finds the kind's row in a constant table by GetType, then has LateTypeMeta
 * build the chain of metaclasses from ZYLGeometricObject down to the late type. Finished
 * metaclasses are kept twice: in a map by name under a mutex, and in one atomic slot per table row
 * that is read without the lock.
 */
#include "ZYLGeometry.h"

#include <atomic>
#include <iterator>
#include <mutex>
#include <string>
#include <unordered_map>

#include "ZYLGeoTypes.h"
#include "ZYLKRNStream.h"
#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLGeometricObject, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "Geometry");

namespace {
// The late type of each kind and the classes it derives from, the nearest
// first (ZYLGeometricObject closes every chain).
struct LateTypeEntry {
  int32_t type;
  const char* lateType;
  // Unused places are null, which ends the chain; a chain of four fills the array and has no null.
  const char* classes[4];
};

constexpr LateTypeEntry kLateTypes[] = {
    {ZYLGeoTypeCartesianPoint, "ZYLCartesianPointKRN", {"ZYLCartesianPoint", "ZYLPoint"}},
    {ZYLGeoTypeMacroPoint, "ZYLMacroPointKRN", {"ZYLMacroPoint", "ZYLPoint"}},
    {ZYLGeoTypePointOnEdgeCurve, "ZYLPointOnEdgeCurveKRN", {"ZYLPointOnEdgeCurve", "ZYLPointOnCurve", "ZYLPoint"}},
    {ZYLGeoTypePointOnCurve, "ZYLPointOnCurveKRN", {"ZYLPointOnCurve", "ZYLPoint"}},
    {ZYLGeoTypePointOnSurface, "ZYLPointOnSurfaceKRN", {"ZYLPointOnSurface", "ZYLPoint"}},
    {ZYLGeoTypeCloudOfPoints, "ZYLCloudOfPointsKRN", {"ZYLCloudOfPoints"}},
    {ZYLGeoTypeLine, "ZYLLineKRN", {"ZYLLine", "ZYLCurve"}},
    {ZYLGeoTypeCircle, "ZYLCircleKRN", {"ZYLCircle", "ZYLCurve"}},
    {ZYLGeoTypeEllipse, "ZYLEllipseKRN", {"ZYLEllipse", "ZYLCurve"}},
    {ZYLGeoTypeNurbsCurve, "ZYLNurbsCurveKRN", {"ZYLNurbsCurve", "ZYLCurve"}},
    {ZYLGeoTypeSplineCurve, "ZYLSplineCurveKRN", {"ZYLSplineCurve", "ZYLCurve"}},
    {ZYLGeoTypePLine, "ZYLPLineKRN", {"ZYLPLine", "ZYLPCurve", "ZYLCurve"}},
    {ZYLGeoTypePCircle, "ZYLPCircleKRN", {"ZYLPCircle", "ZYLPCurve", "ZYLCurve"}},
    {ZYLGeoTypePNurbs, "ZYLPNurbsKRN", {"ZYLPNurbs", "ZYLPCurve", "ZYLCurve"}},
    {ZYLGeoTypeSimCurve, "ZYLSimCurveKRN", {"ZYLSimCurve", "ZYLEdgeCurve", "ZYLCurve"}},
    {ZYLGeoTypeMergedCurve, "ZYLMergedCurveKRN", {"ZYLMergedCurve", "ZYLEdgeCurve", "ZYLCurve"}},
    {ZYLGeoTypePlane, "ZYLPlaneKRN", {"ZYLPlane", "ZYLSurface"}},
    {ZYLGeoTypeCylinder, "ZYLCylinderKRN", {"ZYLCylinder", "ZYLSurface"}},
    {ZYLGeoTypeCone, "ZYLConeKRN", {"ZYLCone", "ZYLElementarySurface", "ZYLSurface"}},
    {ZYLGeoTypeSphere, "ZYLSphereKRN", {"ZYLSphere", "ZYLElementarySurface", "ZYLSurface"}},
    {ZYLGeoTypeTorus, "ZYLTorusKRN", {"ZYLTorus", "ZYLElementarySurface", "ZYLSurface"}},
    {ZYLGeoTypeNurbsSurface, "ZYLNurbsSurfaceKRN", {"ZYLNurbsSurface", "ZYLSurface"}},
    {ZYLGeoTypeRevolutionSurface, "ZYLRevolutionSurfaceKRN", {"ZYLRevolutionSurface", "ZYLSurface"}},
    {ZYLGeoTypeTabulatedCylinder, "ZYLTabulatedCylinderKRN", {"ZYLTabulatedCylinder", "ZYLSurface"}},
    {ZYLGeoTypeRuledSurface, "ZYLRuledSurfaceKRN", {"ZYLRuledSurface", "ZYLSurface"}},
    {ZYLGeoTypeOffsetSurface, "ZYLOffsetSurfaceKRN", {"ZYLOffsetSurface", "ZYLSurface"}},
    {ZYLGeoTypeSweepSurface, "ZYLSweepSurfaceKRN", {"ZYLSweepSurface", "ZYLSurface"}},
    {ZYLGeoTypeProceduralSurface, nullptr, {"ZYLProceduralSurface", "ZYLNurbsSurface", "ZYLSurface"}},
};

// The pointer answered points into kLateTypes itself; GetMetaObject relies on that to turn it into
// a row index.
const LateTypeEntry* FindEntry(int32_t type) {
  for (const LateTypeEntry& entry : kLateTypes)
    if (entry.type == type) return &entry;
  return nullptr;
}

// The metaclass of lateType over the classes of its kind, made once.
ZYLMetaClass* LateTypeMeta(const char* lateType, const LateTypeEntry& entry) {
  // The lock is held during the whole build, so two threads cannot make the same late type at
  // once.
  static std::mutex guard;
  static std::unordered_map<std::string, ZYLMetaClass*> made;
  std::lock_guard<std::mutex> lock(guard);
  // A reference into the map: a new name starts as null and is filled in place at the end.
  ZYLMetaClass*& meta = made[lateType];
  if (meta) return meta;
  ZYLMetaClass* base = ZYLGeometricObject::MetaObject();
  int depth = 0;
  while (depth < 4 && entry.classes[depth]) ++depth;
  // Runs from the farthest class to the nearest, as each metaclass needs its base first. For a
  // circle, ZYLCurve is made over ZYLGeometricObject, ZYLCircle over ZYLCurve, and last
  // ZYLCircleKRN over ZYLCircle.
  for (int i = depth - 1; i >= 0; --i)
    base = fct_RetrieveMetaObject(entry.classes[i], ZYLImplementation, base, "ZYLNull", "Geometry");
  meta = fct_RetrieveMetaObject(lateType, ZYLImplementation, base, lateType, "Geometry");
  return meta;
}
}  // namespace

const char* ZYLGeometricObject::GetLateTypeName() const {
  const LateTypeEntry* entry = FindEntry(GetType());
  return entry ? entry->lateType : nullptr;
}

ZYLMetaClass* ZYLGeometricObject::GetMetaObject() const {
  const LateTypeEntry* entry = FindEntry(GetType());
  if (!entry) return MetaObject();
  // The kinds of one late type keep theirs at hand (IsA is asked often).
  static std::atomic<ZYLMetaClass*> kept[std::size(kLateTypes)];
  // One slot per row of the table, at the row's own index.
  std::atomic<ZYLMetaClass*>& slot = kept[static_cast<size_t>(entry - kLateTypes)];
  // The slot serves only rows that name their late type. Where the name comes from an override of
  // GetLateTypeName, objects of one row may answer different names, and a shared slot would mix
  // them up.
  if (entry->lateType)
    if (ZYLMetaClass* meta = slot.load(std::memory_order_acquire)) return meta;
  const char* lateType = GetLateTypeName();
  if (!lateType) return MetaObject();
  ZYLMetaClass* meta = LateTypeMeta(lateType, *entry);
  // Release pairs with the acquire above, so a thread that sees the pointer sees the metaclass
  // complete. Threads that race here store the same pointer, since LateTypeMeta makes one per
  // name.
  if (entry->lateType) slot.store(meta, std::memory_order_release);
  return meta;
}

ZYLKRNObject* ZYLReadFirstLinkedObject(ZYLKRNStream& stream) {
  uint32_t count = 0;
  ZYLKRNObject* object = nullptr;
  // The order matters: the count is read first, then one object, then the rest of the part is
  // skipped, before the object itself is judged.
  if (stream.ReadLinkedObjectsCount(count) != S_OK || count < 1 || stream.ReadObject(object) != S_OK ||
      stream.SkipRemainingLinkedObjectsToRead() != S_OK || !object || object->IsDeleted()) {
    stream.SetCorrupted();
    return nullptr;
  }
  return object;
}
