/*
 * Makes the delegate of the solid feature bases on first need, handing it this object so that it
 * can find the feature, and writes failing geometry to two lists on that feature.
 */
#include "ZYLPrtFormFeature.h"

#include <memory>
#include <string>

#include "ZYLGeometry.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {
const ZYLUnicodeString strListErrorGeom1("listErrorGeom1");
const ZYLUnicodeString strListErrorGeom2("listErrorGeom2");

// The list attribute of that name on the feature, added when missing.
ZYLSpecAttribute* ErrorList(ZYLSpecObject* iFeature, const ZYLUnicodeString& iName) {
  if (ZYLSpecAttribute* key = iFeature->GetAttrKeyPtr(iName)) return key;
  return iFeature->AddAttribute(iName, tk_list, tk_external, ZYLUnicodeString(), sp_NEUTRAL);
}
}  // namespace

ZYLPrtFeatureImplBase::ZYLPrtFeatureImplBase() = default;
ZYLPrtFeatureImplBase::~ZYLPrtFeatureImplBase() = default;

ZYLPrtShape& ZYLPrtFeatureImplBase::Shape() {
  if (!_shape) _shape = std::make_unique<ZYLPrtShape>(this);
  return *_shape;
}

void ZYLPrtFeatureImplBase::SetAttListErrorGeom(ZYLListPtrZYLGeometry& iFirst, ZYLListPtrZYLGeometry& iSecond) {
  ZYLPrtTrace().TraPutLN((std::string(ImplName()) + "::SetAttListErrorGeom").c_str());
  ZYLSpecObject* feature = dynamic_cast<ZYLSpecObject*>(GetImpl(0));
  // Without a feature behind this extension there is nowhere to store the geometry, so the call
  // ends here.
  if (!feature) return;
  ZYLSpecAttribute* first = ErrorList(feature, strListErrorGeom1);
  ZYLSpecAttribute* second = ErrorList(feature, strListErrorGeom2);
  // Both lists count from 1; null entries are skipped, so a list of a, null, b adds two objects.
  for (int i = 1; i <= iFirst.Size(); ++i)
    if (iFirst[i]) feature->SetExternalObject(first, iFirst[i]);
  for (int i = 1; i <= iSecond.Size(); ++i)
    if (iSecond[i]) feature->SetExternalObject(second, iSecond[i]);
}
