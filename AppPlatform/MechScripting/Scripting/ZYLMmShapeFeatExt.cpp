/*
 * Gives scripts a shape feature's name, parent and named sub-objects, read from the model feature
 * that GetImpl(0) returns. Model objects are turned into scripting objects by
 * GetZYLMOBaseAccessFromSpec, and an object without one cannot be returned. GetItem passes its
 * feature to the free search function, which also serves callers that want the last match.
 */
#include "ZYLMmShapeFeatExt.h"

#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLMOMechanical.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLMmShapeFeatExt, ZYLBaseObject, ZYLImplementation, "ZYLNull", "MechScripting");

namespace {
// The kind of a feature-valued attribute.
constexpr int kFeatureKind = 23;
}  // namespace

ZYLMmShapeFeatExt::ZYLMmShapeFeatExt() = default;
ZYLMmShapeFeatExt::~ZYLMmShapeFeatExt() = default;

HRESULT ZYLMmShapeFeatExt::get_Parent(ZYLBaseDispatch** oParent) {
  if (!oParent) return E_INVALIDARG;
  *oParent = nullptr;
  ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return E_FAIL;
  ZYLISpecObject_var father(feature->GetFather(), ZYLAdopt);
  // A shape feature aggregated by no feature: the body that lists it.
  if (!father)
    if (ZYLIMechanicalFeature_var mechanical{feature.Get()})
      father = ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(mechanical->GetMechanicalFather()));
  if (!father) return E_FAIL;
  return GetZYLMOBaseAccessFromSpec(father, oParent);
}

HRESULT ZYLMmShapeFeatExt::get_Name(BSTR* oName) {
  if (!oName) return E_INVALIDARG;
  *oName = nullptr;
  ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return E_FAIL;
  return ConvertToBSTR(feature->GetName(), oName);
}

HRESULT ZYLMmShapeFeatExt::GetItem(BSTR iName, ZYLBaseDispatch** oItem) {
  return ZYLMmGetItemByName(GetImpl(0), iName, false, oItem);
}

HRESULT ZYLMmGetItemByName(ZYLBaseUnknown* iFeature, BSTR iName, bool iLastMatch, ZYLBaseDispatch** oItem) {
  if (!oItem) return E_INVALIDARG;
  *oItem = nullptr;
  ZYLUnicodeString wanted;
  BuildFromBSTR(iName, wanted);
  ZYLISpecAttrAccess_var access(iFeature);
  if (!access) return E_FAIL;
  ZYLListValZYLISpecAttrKey_var keys;
  access->ListAttrKeys(keys);
  for (int i = 1; i <= keys.Size(); ++i) {
    // Keys count from 1. The kind is tested first, so GetSpecObject is asked for feature values
    // only.
    if (!keys[i] || keys[i]->GetType() != kFeatureKind) continue;
    ZYLISpecObject_var value = access->GetSpecObject(keys[i].Get());
    if (!value) continue;
    ZYLHandler<ZYLBaseDispatch> object;
    if (!SUCCEEDED(GetZYLMOBaseAccessFromSpec(value, object.Out())) || !object) continue;
    ZYLMOBase_var base(dynamic_cast<ZYLMOBase*>(object.Get()));
    BSTR name = nullptr;
    // The name compared is the one the scripting object answers, not the feature's GetName. A
    // value that fails here is passed over and the search goes on.
    if (!base || !SUCCEEDED(base->get_Name(&name))) continue;
    ZYLUnicodeString found;
    BuildFromBSTR(name, found);
    // The string is the caller's to free, and is freed before the comparison so that a mismatch
    // does not leak it.
    SysFreeString(name);
    if (!(found == wanted)) continue;
    // Only a last-match search gets here twice. With names A, B, A and A wanted, the third
    // replaces the first, whose reference is given back.
    if (*oItem) (*oItem)->Release();
    *oItem = object.Get();
    (*oItem)->AddRef();
    if (!iLastMatch) break;
  }
  return *oItem ? S_OK : E_FAIL;
}
