/*
 * Gives scripts access to four surface-based features: closing, thickening, sewing and splitting.
 * Each method writes a trace line and looks up the part interface on the feature behind the
 * extension, GetImpl(0); the work is then done by that interface or by the shared helpers below.
 * Elements leave as references through HandOutElement and come in through TakeElement, which
 * changes the feature only after a full conversion. Sewing and split run the same templates,
 * differing only in the part interface given as I. Only the thick surface has a journal, which
 * recognises its two offset parameters by name.
 */
#include "ZYLMmSurfaceFeatureExts.h"

#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"
#include "ZYLPartScriptAttributes.h"
#include "ZYLPrtClose.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtOffset.h"

#include <string>

ZYLImplementClass(ZYLMmCloseExt, ZYLMmShapeFeatExt, ZYLDataExtension, "CloseSurface", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOCloseSurface, ZYLMmCloseExt);
ZYLBindScriptBaseAs(ZYLMOCloseSurface, ZYLMmCloseExt);
ZYLImplementClass(ZYLMmOffsetExt, ZYLMmShapeFeatExt, ZYLDataExtension, "ThickSurface", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOThickSurface, ZYLMmOffsetExt);
ZYLBindScriptBaseAs(ZYLMOThickSurface, ZYLMmOffsetExt);
// Of the four classes here only this one is bound to ZYLIGenTrac, matching its GiveTrace; the
// others answer no journal request through this file's bindings.
ZYLBindInterface(ZYLIGenTrac, ZYLMmOffsetExt);
ZYLImplementClass(ZYLMmSewingExt, ZYLMmShapeFeatExt, ZYLDataExtension, "SewSurface", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOSewing, ZYLMmSewingExt);
ZYLBindScriptBaseAs(ZYLMOSewing, ZYLMmSewingExt);
ZYLImplementClass(ZYLMmSplitExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Split", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOSplit, ZYLMmSplitExt);
ZYLBindScriptBaseAs(ZYLMOSplit, ZYLMmSplitExt);

namespace {
// The element a feature holds as a reference; E_FAIL without one.
HRESULT HandOutElement(const ZYLISpecObject_var& iElement, ZYLMOReference** oElement) {
  // The output pointer is tested before the element, so a null pointer gives E_INVALIDARG even
  // when the feature holds no element.
  if (!oElement) return E_INVALIDARG;
  if (!iElement) return E_FAIL;
  return GetReferenceFromSpec(iElement, oElement);
}

// The referenced feature passed to iSet when the reference converts with
// S_OK; the conversion's status otherwise (nothing changed).
template <class F>
HRESULT TakeElement(ZYLMOReference* iElement, F&& iSet) {
  ZYLISpecObject_var element;
  const HRESULT status = GetSpecFromReference(iElement, element);
  // The test is for S_OK itself, not SUCCEEDED: a success code such as S_FALSE is also returned at
  // once, and iSet is not called.
  if (status != S_OK) return status;
  iSet(element);
  return S_OK;
}

// The split's and the sewing's element and side (I: ZYLISplit, ZYLISewing).
template <class I>
HRESULT GetSplitElement(ZYLBaseUnknown* iFeature, ZYLMOReference** oElement) {
  ZYLHandler<I> split(iFeature);
  if (!split) return E_FAIL;
  return HandOutElement(split->GetPlane(), oElement);
}
template <class I>
HRESULT PutSplitElement(ZYLBaseUnknown* iFeature, ZYLMOReference* iElement) {
  ZYLHandler<I> split(iFeature);
  if (!split) return E_FAIL;
  return TakeElement(iElement, [&](const ZYLISpecObject_var& e) { split->ModifySplitPlane(e); });
}
// Folds the stored type to 0 or 1, so a type of 2 reads as 1. Scripts thus see the same two values
// that PutSide stores.
template <class I>
HRESULT GetSide(ZYLBaseUnknown* iFeature, int32_t* oSide) {
  if (!oSide) return E_INVALIDARG;
  ZYLHandler<I> split(iFeature);
  if (!split) return E_FAIL;
  *oSide = split->GetSplitType() != 0 ? 1 : 0;
  return S_OK;
}
template <class I>
HRESULT PutSide(ZYLBaseUnknown* iFeature, int32_t iSide) {
  ZYLHandler<I> split(iFeature);
  if (!split) return E_FAIL;
  // Folded before it is stored: -1 or 5 is written as 1, and only 0 is written as 0.
  split->ModifySplitType(iSide != 0 ? 1 : 0);
  return S_OK;
}

// A thick surface's offset parameter held in the attribute of that name.
HRESULT OffsetOf(ZYLBaseUnknown* iFeature, const ZYLUnicodeString& iName, ZYLMOLength** oOffset) {
  if (!oOffset) return E_INVALIDARG;
  *oOffset = nullptr;
  // The attribute name alone decides which offset is found. The output is already null here, so a
  // missing parameter leaves the caller with null and E_FAIL.
  ZYLISpecObject_var parameter = ZYLScriptAttributeFeature(iFeature, iName);
  return parameter ? ZYLScriptQueryNotNull(parameter.Get(), oOffset) : E_FAIL;
}
}  // namespace

// Close surface.
ZYLMmCloseExt::ZYLMmCloseExt() { ZYLPartAutomationWrite("ZYLMmCloseExt::Constructor"); }
ZYLMmCloseExt::~ZYLMmCloseExt() { ZYLPartAutomationWrite("ZYLMmCloseExt::Destructor"); }

HRESULT ZYLMmCloseExt::get_CloseElement(ZYLMOReference** oElement) {
  ZYLPartAutomationWrite("ZYLMmCloseExt::get_CloseElement");
  ZYLIClose_var close(GetImpl(0));
  // The interface is tested before HandOutElement sees the output pointer, so a feature without
  // ZYLIClose gives E_FAIL even for a null oElement.
  if (!close) return E_FAIL;
  return HandOutElement(close->GetCloseElement(), oElement);
}

// put_Surface of this class forwards here, so a script reaches the same checks and the same swap
// by either name.
HRESULT ZYLMmCloseExt::swap_CloseElement(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite("ZYLMmCloseExt::swap_CloseElement");
  ZYLIClose_var close(GetImpl(0));
  if (!close) return E_FAIL;
  return TakeElement(iElement, [&](const ZYLISpecObject_var& e) { close->SwapCloseElement(e); });
}

// Thick surface.
ZYLMmOffsetExt::ZYLMmOffsetExt() { ZYLPartAutomationWrite("ZYLMmOffsetExt::Constructor"); }
ZYLMmOffsetExt::~ZYLMmOffsetExt() { ZYLPartAutomationWrite("ZYLMmOffsetExt::Destructor"); }

HRESULT ZYLMmOffsetExt::get_OffsetElement(ZYLMOReference** oElement) {
  ZYLPartAutomationWrite("ZYLMmOffsetExt::get_OffsetElement");
  ZYLIOffset_var offset(GetImpl(0));
  if (!offset) return E_FAIL;
  return HandOutElement(offset->GetSurfaceOffset(), oElement);
}

HRESULT ZYLMmOffsetExt::swap_OffsetElement(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite("ZYLMmOffsetExt::swap_OffsetElement");
  ZYLIOffset_var offset(GetImpl(0));
  if (!offset) return E_FAIL;
  // Runs only after the reference has converted; otherwise the old surface stays in place and the
  // caller gets the conversion's status.
  return TakeElement(iElement, [&](const ZYLISpecObject_var& e) { offset->SwapSurface(e); });
}

HRESULT ZYLMmOffsetExt::get_TopOffset(ZYLMOLength** oOffset) {
  ZYLPartAutomationWrite("ZYLMmOffsetExt::get_TopOffset");
  return OffsetOf(GetImpl(0), strTopOffset, oOffset);
}

HRESULT ZYLMmOffsetExt::get_BotOffset(ZYLMOLength** oOffset) {
  ZYLPartAutomationWrite("ZYLMmOffsetExt::get_BotOffset");
  return OffsetOf(GetImpl(0), strBotOffset, oOffset);
}

// Hands the side out as the feature gives it, without the folding to 0 or 1 that GetSide does for
// sewing and split.
HRESULT ZYLMmOffsetExt::get_OffsetSide(int32_t* oSide) {
  ZYLPartAutomationWrite("ZYLMmOffsetExt::get_OffsetSide");
  if (!oSide) return E_INVALIDARG;
  ZYLIOffset_var offset(GetImpl(0));
  if (!offset) return E_FAIL;
  *oSide = offset->GetIsensOffset();
  return S_OK;
}

// The change is relative to the present direction and takes no target value; a script that needs a
// certain side must read get_OffsetSide first.
HRESULT ZYLMmOffsetExt::swap_OffsetSide() {
  ZYLPartAutomationWrite("ZYLMmOffsetExt::swap_OffsetSide");
  ZYLIOffset_var offset(GetImpl(0));
  if (!offset) return E_FAIL;
  offset->ReverseOffdir();
  return S_OK;
}

// Reads both offsets through this class's own getters, which also write their trace lines, and
// compares their names with the name of iObject. Any other object, such as the surface, gets null.
ZYLICallTrac2* ZYLMmOffsetExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite("ZYLMmOffsetExt::GiveTrace");
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  // An aliased object is only traced.
  if (ZYLIAlias_var alias{iObject})
    ZYLPartAutomationWrite(std::string(" IsA / Alias a traiter : ") + iObject->IsA() + " " +
                           alias->GetAlias().ConvertToChar());
  // Tested only after the alias trace, so that line is written even when there is no record to
  // fill.
  if (!record) return nullptr;
  ZYLUnicodeString name;
  if (!ZYLScriptNameOf(iObject, name)) return nullptr;
  ZYLMOLength_var top, bottom;
  ZYLUnicodeString topName, bottomName;
  // The name is asked for only after a successful read, so a missing top offset leaves hasTop
  // false and the bottom offset can still match.
  const bool hasTop = SUCCEEDED(get_TopOffset(top.Out())) && ZYLScriptNameOf(top.Get(), topName);
  const bool hasBottom = SUCCEEDED(get_BotOffset(bottom.Out())) && ZYLScriptNameOf(bottom.Get(), bottomName);
  const char* method = nullptr;
  // The top offset is tested first: if both parameters had the same name, the record would say
  // get_TopOffset.
  if (hasTop && topName == name) {
    ZYLPartAutomationWrite("TOP OFFSET");
    method = "get_TopOffset";
  } else if (hasBottom && bottomName == name) {
    ZYLPartAutomationWrite("BOT OFFSET");
    method = "get_BotOffset";
  }
  if (!method) return nullptr;
  return ZYLScriptHandOutTrace(*record, "ZYLMOThickSurface", method, 1, this, iObject);
}

// Sew surface.
ZYLMmSewingExt::ZYLMmSewingExt() { ZYLPartAutomationWrite("ZYLMmSewingExt::Constructor"); }
ZYLMmSewingExt::~ZYLMmSewingExt() { ZYLPartAutomationWrite("ZYLMmSewingExt::Destructor"); }

// The surface is what ZYLISewing returns from GetPlane; the same template serves the split through
// ZYLISplit.
HRESULT ZYLMmSewingExt::get_Surface(ZYLMOReference** oElement) {
  ZYLPartAutomationWrite("ZYLMmSewingExt::get_Surface");
  return GetSplitElement<ZYLISewing>(GetImpl(0), oElement);
}
HRESULT ZYLMmSewingExt::put_Surface(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite("ZYLMmSewingExt::put_Surface");
  return PutSplitElement<ZYLISewing>(GetImpl(0), iElement);
}
HRESULT ZYLMmSewingExt::get_SewingSide(int32_t* oSide) {
  ZYLPartAutomationWrite("ZYLMmSewingExt::get_SewingSide");
  return GetSide<ZYLISewing>(GetImpl(0), oSide);
}
// Any nonzero side is taken as 1, so writing 3 and then calling get_SewingSide is meant to be read
// as 1, not 3.
HRESULT ZYLMmSewingExt::put_SewingSide(int32_t iSide) {
  ZYLPartAutomationWrite("ZYLMmSewingExt::put_SewingSide");
  return PutSide<ZYLISewing>(GetImpl(0), iSide);
}

// Split.
ZYLMmSplitExt::ZYLMmSplitExt() { ZYLPartAutomationWrite("ZYLMmSplitExt::Constructor"); }
ZYLMmSplitExt::~ZYLMmSplitExt() { ZYLPartAutomationWrite("ZYLMmSplitExt::Destructor"); }

HRESULT ZYLMmSplitExt::get_Surface(ZYLMOReference** oElement) {
  ZYLPartAutomationWrite("ZYLMmSplitExt::get_Surface");
  return GetSplitElement<ZYLISplit>(GetImpl(0), oElement);
}
// A reference that does not convert with S_OK leaves the present splitting element unchanged.
HRESULT ZYLMmSplitExt::put_Surface(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite("ZYLMmSplitExt::put_Surface");
  return PutSplitElement<ZYLISplit>(GetImpl(0), iElement);
}
// A null oSide is refused with E_INVALIDARG before the feature is queried, unlike get_Surface,
// where the interface is tested first.
HRESULT ZYLMmSplitExt::get_SplittingSide(int32_t* oSide) {
  ZYLPartAutomationWrite("ZYLMmSplitExt::get_SplittingSide");
  return GetSide<ZYLISplit>(GetImpl(0), oSide);
}
HRESULT ZYLMmSplitExt::put_SplittingSide(int32_t iSide) {
  ZYLPartAutomationWrite("ZYLMmSplitExt::put_SplittingSide");
  return PutSide<ZYLISplit>(GetImpl(0), iSide);
}
