/*
 * Shared helpers that read and write a hole's data without failing on missing input: a null
 * feature, an unknown attribute or one without value gives an empty handle, false or the caller's
 * default. Callers turn an object into its ZYLSpecObject first, then read attributes by name from
 * it. The direction search works on an element's geometry instead and reports by its return value
 * whether it found one.
 */
#include "ZYLPrtHoleServices.h"

#include <vector>

#include <memory>

#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLEnv.h"
#include "ZYLIMfGeom.h"
#include "ZYLLine.h"
#include "ZYLSpecObject.h"

namespace {
constexpr int HoleTraceMode = 0;
constexpr int HoleTraceBufferSize = 1024;
// Read once during static initialization, so a later change of the environment has no effect.
const bool holeThreadOn = ZYLGetEnvValue("HOLE_THREAD", nullptr) == 0;
}  // namespace

// The function-local static is built at the first call, so initializers in other sources can trace
// too.
ZYLTrace& ZYLPrtHoleTrace() {
  static ZYLTrace trace("PRTHOLE", "Part PRTHOLE", HoleTraceMode, "STDERR", HoleTraceBufferSize);
  return trace;
}

void ZYLPrtHoleTraceLine(const char* iLine) { ZYLPrtHoleTrace().TraPutLN(iLine); }

bool ZYLPrtHoleThreadOn() { return holeThreadOn; }

ZYLSpecObject* ZYLPrtHoleSpec(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLSpecObject*>(iObject->GetImpl(0)) : nullptr;
}

ZYLISpecObject_var ZYLPrtHoleFeature(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  if (!key || !iFeature->TestAttributeValue(key)) return ZYLISpecObject_var();
  return ZYLISpecObject_var(iFeature->GetSpecObject(key));
}

// A valued attribute holding 0 answers 0, not iDefault.
int ZYLPrtHoleInteger(ZYLSpecObject* iFeature, const char* iName, int iDefault) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  if (!key || !iFeature->TestAttributeValue(key)) return iDefault;
  return iFeature->GetInteger(key);
}

bool ZYLPrtHoleValued(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  return key && iFeature->TestAttributeValue(key);
}

double ZYLPrtHoleStored(const ZYLICkeParm_var& iParm, double iDefault) {
  ZYLIParmAsStored_var stored = iParm ? ZYLIParmAsStored_var(iParm.Get()) : ZYLIParmAsStored_var();
  return stored ? stored->GetValueStored() : iDefault;
}

// Without a stored-value interface the value is dropped silently.
void ZYLPrtHoleStore(const ZYLICkeParm_var& iParm, double iValue) {
  if (ZYLIParmAsStored_var stored = iParm ? ZYLIParmAsStored_var(iParm.Get()) : ZYLIParmAsStored_var())
    stored->SetValueStored(iValue);
}

// The first geometry that gives a direction wins; on false oDirection is left untouched. The
// result may not be a unit vector: an edge from (0,0,0) to (0,0,5) gives (0,0,5).
bool ZYLPrtHoleLineDirection(const ZYLISpecObject_var& iElement, ZYLMathVector& oDirection) {
  ZYLIMfGeom_var geom = iElement ? ZYLIMfGeom_var(iElement.Get()) : ZYLIMfGeom_var();
  std::vector<ZYLGeometry*> geometry;
  if (!geom || geom->GetGeometry(geometry) != S_OK) return false;
  for (ZYLGeometry* each : geometry) {
    if (auto* line = dynamic_cast<ZYLLine*>(each)) {
      oDirection = line->GetDirection();
      return true;
    }
    // An edge of a solid answers its edge curve: straight when every curve
    // it is made of is a line (in space or in a face's plane).
    auto* curve = dynamic_cast<ZYLEdgeCurve*>(each);
    // With no curves the loop below would leave straight true.
    if (!curve || curve->GetNumberOfCurves() == 0) continue;
    bool straight = true;
    for (int i = 1; straight && i <= curve->GetNumberOfCurves(); ++i)
      straight = dynamic_cast<ZYLLine*>(curve->GetCurve(i)) || dynamic_cast<ZYLPLine*>(curve->GetCurve(i));
    if (!straight) continue;
    // The list is owned here and counts from 1.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> edges(iElement->GetImplementationValue("ZYLEdge"));
    auto* edge = edges && edges->Size() > 0 ? dynamic_cast<ZYLEdge*>(static_cast<ZYLBaseUnknown*>((*edges)[1])) : nullptr;
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    if (edge) edge->GetVertices(&start, &end);
    if (!start || !end) continue;
    const ZYLMathVector chord = end->GetPoint()->GetMathPoint() - start->GetPoint()->GetMathPoint();
    // Rejects coinciding ends, which give no direction, and also NaN, since the comparison is
    // negated.
    if (!(chord * chord > 0.0)) continue;
    oDirection = chord;
    return true;
  }
  return false;
}
