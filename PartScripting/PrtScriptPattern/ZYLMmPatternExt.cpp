/*
 * Gives scripts what the kinds of pattern share: the copied item, the rotation angle and the state
 * of single positions. The methods reach the feature through GetImpl(0) at each call and ask it
 * for a part interface, so no feature data is kept here. Position changes go through SiteOf to the
 * pattern's site. Drop and HandOutObject also serve the derived classes, whose destructors call
 * Drop on the repartition slots they own.
 */
#include "ZYLMmPatternExt.h"

#include "ZYLIPrtPattern.h"
#include "ZYLMetaClass.h"
#include "ZYLMmRepartitionExts.h"
#include "ZYLPartAutomation.h"
#include "ZYLPartScriptAttributes.h"
#include "ZYLPrtNames.h"

ZYLImplementClass(ZYLMmPatternExt, ZYLMmShapeFeatExt, ZYLDataExtension, "RectPattern", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOPattern, ZYLMmPatternExt);

namespace {
constexpr const char* kPattern = "ZYLMmPatternExt";
// The state a switched-off position is stored with (the build leaves it
// out; the pattern commands store the same).
constexpr int kPositionOff = 0;

// ZYLImplementClass names only "RectPattern", so this adds the second late type while statics are
// initialised. The value is never read; only the call matters. Statics of one source file are
// initialised in order of definition, so keep this below the class macros.
[[maybe_unused]] const bool zylPatternExtendsCircular = [] {
  ZYLMmPatternExt::MetaObject()->SetExtensionOf("CircPattern");
  return true;
}();

// The pattern's site (made on first request), or an empty handler.
ZYLIPrtSite_var SiteOf(ZYLBaseUnknown* iFeature) {
  ZYLIPrtPattern_var pattern(iFeature);
  if (!pattern) return ZYLIPrtSite_var();
  ZYLISpecObject_var site = pattern->GetSite();
  return ZYLIPrtSite_var(site.Get());
}
}  // namespace

ZYLMmPatternExt::ZYLMmPatternExt() { ZYLPartAutomationWrite("ZYLMmPatternExt::Constructor"); }
ZYLMmPatternExt::~ZYLMmPatternExt() { ZYLPartAutomationWrite("ZYLMmPatternExt::Destructor"); }

HRESULT ZYLMmPatternExt::get_ItemToCopy(ZYLMOBase** oItem) {
  ZYLPartAutomationWrite(kPattern, "get_ItemToCopy");
  if (!oItem) return E_INVALIDARG;
  ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return E_FAIL;
  ZYLIPrtPattern_var pattern(GetImpl(0));
  ZYLISpecObject_var item = pattern ? pattern->GetItem() : ZYLISpecObject_var();
  if (!item) return E_FAIL;
  return HandOutObject(item, oItem);
}

HRESULT ZYLMmPatternExt::put_ItemToCopy(ZYLMOBase* iItem) {
  ZYLPartAutomationWrite(kPattern, "put_ItemToCopy");
  ZYLISpecObject_var feature(GetImpl(0));
  ZYLIPrtPattern_var pattern(GetImpl(0));
  if (!feature || !pattern) return E_FAIL;
  ZYLISpecObject_var item(iItem);
  // An object without ZYLISpecObject is refused before the pattern is changed.
  if (!item) return E_FAIL;
  pattern->ModifyItem(item);
  return S_OK;
}

HRESULT ZYLMmPatternExt::get_RotationAngle(ZYLMOAngle** oAngle) {
  ZYLPartAutomationWrite(kPattern, "get_RotationAngle");
  if (!oAngle) return E_INVALIDARG;
  ZYLISpecObject_var angle = ZYLScriptAttributeFeature(GetImpl(0), StrAngleXY);
  if (!angle) return E_FAIL;
  return ZYLScriptQueryNotNull(angle.Get(), oAngle);
}

HRESULT ZYLMmPatternExt::ActivatePosition(int32_t iFirst, int32_t iSecond) {
  ZYLPartAutomationWrite(kPattern, "ActivatePosition");
  // SiteOf makes a site when there is none, so even switching on a position can add one to the
  // pattern.
  ZYLIPrtSite_var site = SiteOf(GetImpl(0));
  if (!site) return E_FAIL;
  site->RemovePosition(iFirst, iSecond, 1);
  return S_OK;
}

HRESULT ZYLMmPatternExt::DesactivatePosition(int32_t iFirst, int32_t iSecond) {
  ZYLPartAutomationWrite(kPattern, "DesactivatePosition");
  ZYLIPrtSite_var site = SiteOf(GetImpl(0));
  if (!site) return E_FAIL;
  site->AddPosition(iFirst, iSecond, kPositionOff);
  return S_OK;
}

void ZYLMmPatternExt::Drop(ZYLMmRepartitionBase*& ioSlot) {
  if (!ioSlot) return;
  // Orphan comes first because Release may destroy the repartition. If a script still holds it, it
  // lives on without a pointer to the dying pattern.
  ioSlot->Orphan();
  ioSlot->Release();
  ioSlot = nullptr;
}

HRESULT ZYLMmPatternExt::HandOutObject(const ZYLISpecObject_var& iFeature, ZYLMOBase** oObject) {
  if (!oObject) return E_INVALIDARG;
  *oObject = nullptr;
  // The conversion yields a ZYLBaseDispatch reference, which is released below once the object has
  // been asked for ZYLMOBase.
  ZYLBaseDispatch* object = nullptr;
  const HRESULT hr = GetZYLMOBaseAccessFromSpec(iFeature, &object);
  if (!object) return FAILED(hr) ? hr : E_FAIL;
  const HRESULT query = ZYLScriptQueryNotNull(object, oObject);
  object->Release();
  return FAILED(hr) ? hr : query;
}
