#include "ZYLMmLimitExt.h"

#include "ZYLIMfGeom.h"
#include "ZYLIPrtLimit.h"
#include "ZYLISlaveGeometry.h"
#include "ZYLIShape.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMmShapeFeatExt.h"
#include "ZYLPartAutomation.h"
#include "ZYLPlane.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLMmLimitExt, ZYLBaseObject, ZYLDataExtension, "Limit", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOLimit, ZYLMmLimitExt);
ZYLBindScriptBaseAs(ZYLMOLimit, ZYLMmLimitExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmLimitExt);

namespace {
constexpr const char* kLimit = "ZYLMmLimitExt";
constexpr int kLastMode = 5;
constexpr int kDimensionMode = 0;
constexpr int kUpToPlaneMode = 3;
constexpr int kUpToSurfaceMode = 4;

// The feature that owns a limit: its father, else the feature whose list
// of descendants holds it (a prism's or a hole's limits are its children).
ZYLISpecObject_var OwnerOf(const ZYLISpecObject_var& iLimit) {
  if (!iLimit) return ZYLISpecObject_var();
  ZYLISpecObject_var father(iLimit->GetFather(), ZYLAdopt);
  if (father) return father;
  ZYLSpecObject* limit = iLimit->GetSpecObject();
  if (!limit || !limit->IsLoaded()) return ZYLISpecObject_var();
  const ZYLSpecInverseLinks& links = limit->GetInverseAttrLinks();
  const ZYLUnicodeString descendants(ZYLMfDescendantsAttribute);
  for (int i = 1; i <= links.Size(); ++i) {
    ZYLSpecAttribute* key = links.GetPosition(i);
    if (links.GetObject(i) && key && key->GetName() == descendants)
      return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(links.GetObject(i)));
  }
  return ZYLISpecObject_var();
}

// A feature whose geometry is a plane of the geometric modeler.
bool IsPlane(const ZYLISpecObject_var& iFeature) {
  ZYLIMfGeom_var geometry(iFeature.Get());
  if (!geometry) return false;
  std::vector<ZYLGeometry*> elements;
  geometry->GetGeometry(elements);
  return !elements.empty() && dynamic_cast<ZYLPlane*>(elements.front()) != nullptr;
}
}  // namespace

ZYLMmLimitExt::ZYLMmLimitExt() { ZYLPartAutomationWrite("ZYLMmLimitExt::Constructor"); }
ZYLMmLimitExt::~ZYLMmLimitExt() { ZYLPartAutomationWrite("ZYLMmLimitExt::Destructor"); }

HRESULT ZYLMmLimitExt::get_Parent(ZYLBaseDispatch** oParent) {
  ZYLPartAutomationWrite(kLimit, "get_Parent");
  if (!oParent) return E_INVALIDARG;
  *oParent = nullptr;
  ZYLISpecObject_var father = OwnerOf(ZYLISpecObject_var(GetImpl(0)));
  if (!father) return E_FAIL;
  return GetZYLMOBaseAccessFromSpec(father, oParent);
}

HRESULT ZYLMmLimitExt::get_Name(BSTR* oName) {
  ZYLPartAutomationWrite(kLimit, "get_Name");
  return ZYLScriptFeatureName(GetImpl(0), oName);
}

HRESULT ZYLMmLimitExt::GetItem(BSTR iName, ZYLBaseDispatch** oItem) {
  ZYLPartAutomationWrite(kLimit, "GetItem");
  // A later attribute of the same name replaces an earlier match; none of
  // that name: E_FAIL with the output null.
  return ZYLMmGetItemByName(GetImpl(0), iName, true, oItem);
}

HRESULT ZYLMmLimitExt::get_LimitMode(int32_t* oMode) {
  ZYLPartAutomationWrite(kLimit, "get_LimitMode");
  if (!oMode) return E_INVALIDARG;
  ZYLIPrtLimit_var limit(GetImpl(0));
  if (!limit) return E_FAIL;
  const int mode = limit->GetExtentType();
  if (mode < 0) return E_FAIL;
  *oMode = mode;
  return S_OK;
}

HRESULT ZYLMmLimitExt::put_LimitMode(int32_t iMode) {
  ZYLPartAutomationWrite(kLimit, "put_LimitMode");
  ZYLIPrtLimit_var limit(GetImpl(0));
  if (!limit || iMode < 0 || iMode > kLastMode) return E_FAIL;
  limit->SetExtentType(iMode);
  return S_OK;
}

HRESULT ZYLMmLimitExt::get_Dimension(ZYLMOLength** oLength) {
  ZYLPartAutomationWrite(kLimit, "get_Dimension");
  if (!oLength) return E_INVALIDARG;
  *oLength = nullptr;
  ZYLIPrtLimit_var limit(GetImpl(0));
  if (!limit || limit->GetExtentType() != kDimensionMode) return E_FAIL;
  ZYLICkeParm_var length = limit->GetOffsetParm();
  if (!length) return E_FAIL;
  return ZYLScriptQuery(length.Get(), oLength);
}

HRESULT ZYLMmLimitExt::get_LimitingElement(ZYLMOReference** oElement) {
  ZYLPartAutomationWrite(kLimit, "get_LimitingElement");
  if (!oElement) return E_INVALIDARG;
  *oElement = nullptr;
  ZYLIPrtLimit_var limit(GetImpl(0));
  if (!limit) return E_FAIL;
  const int mode = limit->GetExtentType();
  if (mode != kUpToPlaneMode && mode != kUpToSurfaceMode) return E_FAIL;
  ZYLISpecObject_var element = limit->GetInit();
  if (!element) return E_FAIL;
  return GetReferenceFromSpec(element, oElement);
}

HRESULT ZYLMmLimitExt::put_LimitingElement(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite(kLimit, "put_LimitingElement");
  // The feature refuses some elements by raising (a face of the solid for
  // an up-to-plane limit) before it changes: the script sees E_FAIL.
  return ZYLScriptGuard(kLimit, "put_LimitingElement", [&] { return PutLimitingElement(iElement); });
}

HRESULT ZYLMmLimitExt::PutLimitingElement(ZYLMOReference* iElement) {
  ZYLIPrtLimit_var limit(GetImpl(0));
  if (!limit) return E_FAIL;
  ZYLISpecObject_var element;
  if (GetSpecFromReference(iElement, element) < 0 || !element) return E_FAIL;
  const int mode = limit->GetExtentType();
  if (mode == kUpToPlaneMode) {
    if (!IsPlane(element)) return E_FAIL;
    limit->SetInit(element);
    return S_OK;
  }
  if (mode != kUpToSurfaceMode) return E_FAIL;
  // A face reference answers ZYLIMfFsur on a surface result, ZYLIMfRsur on
  // the part's solid: either gives the feature it was taken on.
  ZYLISpecObject_var related;
  if (ZYLIMfFsur_var skin(element.Get()); skin)
    related = skin->GetSupport();
  else if (ZYLIMfRsur_var face(element.Get()); face)
    related = face->GetSupport();
  else
    return E_FAIL;
  ZYLISlaveGeometry_var slave(related.Get());
  const bool onSolid = ZYLHandler<ZYLIShape>(related.Get()) || (slave && slave->GetMaster());
  if (!onSolid) {
    limit->SetInit(element);
    return S_OK;
  }
  // A face of a solid: featurized on the owner's body into the limit's container.
  ZYLISpecObject_var owner = OwnerOf(ZYLISpecObject_var(GetImpl(0)));
  ZYLIShapeFeatureBody_var bodyOf(owner.Get());
  ZYLISpecObject_var body;
  if (bodyOf) bodyOf->GetResultOUT(body);
  ZYLIFeaturize_var featurize(element.Get());
  if (!body || !featurize) return E_FAIL;
  ZYLISpecObject_var featurized = featurize->Featurize(body, 0);
  // The body's result has no history of its own to name the face on: then
  // on the shape the owner builds on, as the prism command names it.
  ZYLISpecObject_var input;
  if (ZYLIShapeInOutAccess_var edited{owner.Get()}; !featurized && edited) edited->GetInputFeature(input);
  if (!featurized && input) featurized = featurize->Featurize(input, 0);
  if (!featurized) return E_FAIL;
  limit->SetInit(featurized);
  return S_OK;
}

ZYLICallTrac2* ZYLMmLimitExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite(kLimit, "GiveTrace");
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (!record) return nullptr;
  ZYLIPrtLimit_var limit(GetImpl(0));
  ZYLUnicodeString name, lengthName;
  if (limit && ZYLScriptNameOf(iObject, name)) {
    ZYLICkeParm_var length = limit->GetOffsetParm();
    ZYLMOParameter_var parameter(length.Get());
    if (parameter && ZYLScriptNameOf(parameter.Get(), lengthName) && lengthName == name) {
      ZYLPartAutomationWrite("offset");
      return ZYLScriptHandOutTrace(*record, "ZYLMOLimit", "get_Dimension", 1, this, iObject);
    }
  }
  record = NULL_var;
  // Not the limit's own: the owning feature may know it.
  ZYLHandler<ZYLBaseDispatch> parent;
  if (!SUCCEEDED(get_Parent(parent.Out())) || !parent) return nullptr;
  ZYLIGenTrac_var owner(parent.Get());
  return owner ? owner->GiveTrace(iObject) : nullptr;
}
