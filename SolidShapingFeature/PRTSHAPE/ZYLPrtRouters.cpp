/*
 * Answers the platform's questions about a solid feature by passing them to the implementation
 * object of its type. Static initialisation binds each router to a first type and then extends it
 * to the others. A routed question traces its name, fetches the implementation object through Impl
 * and runs a lambda on it through Route, which uses a temporary default object when there is none.
 * SetPolarity and GetBoundingPlane do not take that path, and the characteristic element extension
 * goes through the feature's ZYLIMechanicalCCP instead.
 */
#include "ZYLPrtRouters.h"

#include "ZYLError.h"
#include "ZYLMetaClass.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLPrtFeatureImpl.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtAnc, ZYLBaseUnknown, ZYLDataExtension, "Prism", "SolidShapingFeature");
ZYLBindInterface(ZYLIAncestry, ZYLPrtAnc);
ZYLImplementClass(ZYLPrtCCP, ZYLBaseUnknown, ZYLDataExtension, "Prism", "SolidShapingFeature");
ZYLBindInterface(ZYLIMechanicalCCP, ZYLPrtCCP);
ZYLImplementClass(ZYLPrtProp, ZYLBaseUnknown, ZYLDataExtension, "Prism", "SolidShapingFeature");
ZYLBindInterface(ZYLIShapeFeatureProperties, ZYLPrtProp);
ZYLImplementClass(ZYLPrtView, ZYLBaseUnknown, ZYLDataExtension, "Prism", "SolidShapingFeature");
ZYLBindInterface(ZYLIExternalView, ZYLPrtView);
ZYLImplementClass(ZYLPrtCharactGeomElemExt, ZYLBaseUnknown, ZYLDataExtension, "Stiffener", "SolidShapingFeature");
ZYLBindInterface(ZYLICharacteristicGeomElem, ZYLPrtCharactGeomElemExt);

namespace {

// The class macros above name one type per class, Prism or Stiffener; this adds the remaining
// types at run time. A further solid feature type needs its late type name in this table to get
// the four routers from here.
bool ExtendTheRoutedTypes() {
  static const char* const types[] = {"Revol",       "Stiffener",   "Sweep",      "Hole",      "ThickSurface",
                                      "CloseSurface", "Mirror",      "RectPattern", "CircPattern", "UserPattern",
                                      "Scaling",     "Shell",       "Thickness",  "Split",     "SewSurface",
                                      "Draft",       "Chamfer",     "EdgeFillet", "FaceFillet", "TritangentFillet",
                                      "BooleanOperation"};
  for (const char* type : types) {
    ZYLPrtAnc::MetaObject()->SetExtensionOf(type);
    ZYLPrtCCP::MetaObject()->SetExtensionOf(type);
    ZYLPrtProp::MetaObject()->SetExtensionOf(type);
    ZYLPrtView::MetaObject()->SetExtensionOf(type);
  }
  // Stiffener is left out because the class macro already binds this extension to it.
  for (const char* type : {"Sweep", "Hole"}) ZYLPrtCharactGeomElemExt::MetaObject()->SetExtensionOf(type);
  return true;
}
// Nothing reads the value; initialising it is what runs the extension. It has to stay below the
// class macros, since statics of one source file are initialised in the order of their
// definitions.
[[maybe_unused]] const bool zylRoutedTypesExtended = ExtendTheRoutedTypes();

// Asks the implementation object, or the default answers without one.
template <class Ask>
auto Route(const ZYLIPrtImplement_var& iImpl, Ask iAsk) {
  // The lambdas take auto& because the two branches pass different types, the interface object and
  // a plain ZYLPrtFeatureImpl. Both calls must give the same type, or the deduced return type does
  // not compile.
  if (iImpl) return iAsk(*iImpl.Get());
  // This object lives for one question and is not attached to the feature. The plain auto return
  // type hands the answer back by value, not as a reference into an object about to be destroyed.
  ZYLPrtFeatureImpl fallback;
  return iAsk(fallback);
}

}  // namespace

ZYLIPrtImplement_var ZYLPrtRouter::Impl(const char* iTrace) const {
  // The trace comes before the lookup, so a question leaves its line even when no implementation
  // object is found.
  ZYLPrtTrace().TraPutLN(iTrace);
  return ZYLIPrtImplement_var(GetImpl(0));
}

ZYLListValZYLBaseUnknown_var ZYLPrtAnc::GetAncestry() {
  return Route(Impl("ZYLPrtAnc::GetAncestry"), [](auto& i) { return i.GetAncestry(); });
}

ZYLListValZYLISpecObject_var ZYLPrtCCP::GiveMeYourFavoriteSpecifications() {
  return Route(Impl("ZYLPrtCCP::GiveMeYourFavoriteSpecifications"),
               [](auto& i) { return i.GiveMeYourFavoriteSpecifications(); });
}
int ZYLPrtCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  return Route(Impl("ZYLPrtCCP::IsElementValidForPaste"), [&](auto& i) { return i.IsElementValidForPaste(iElement); });
}
ZYLMathPoint ZYLPrtCCP::GetAnchorPoint() {
  return Route(Impl("ZYLPrtCCP::GetAnchorPoint"), [](auto& i) { return i.GetAnchorPoint(); });
}
ZYLMathDirection ZYLPrtCCP::GetReferenceNormal() {
  return Route(Impl("ZYLPrtCCP::GetReferenceNormal"), [](auto& i) { return i.GetReferenceNormal(); });
}
int ZYLPrtCCP::CanBeDeleted(ZYLListValZYLISpecObject_var iDeleted) {
  return Route(Impl("ZYLPrtCCP::CanBeDeleted"), [&](auto& i) { return i.CanBeDeleted(iDeleted); });
}
int ZYLPrtCCP::CanBeCopied() {
  return Route(Impl("ZYLPrtCCP::CanBeCopied"), [](auto& i) { return i.CanBeCopied(); });
}

int ZYLPrtProp::IsAContextualFeature() {
  return Route(Impl("ZYLPrtProp::IsAContextualFeature"), [](auto& i) { return i.IsAContextualFeature(); });
}
int ZYLPrtProp::IsAFreeFormFeature() {
  return Route(Impl("ZYLPrtProp::IsAFreeFormFeature"), [](auto& i) { return i.IsAFreeFormFeature(); });
}
ZYLUnicodeString ZYLPrtProp::GetPolarity() {
  return Route(Impl("ZYLPrtProp::GetPolarity"), [](auto& i) { return i.GetPolarity(); });
}
// Writes straight to the feature's polarity attribute without asking the implementation object.
// The attribute is not created here: when it or the feature is missing, the call changes nothing
// and reports nothing. GetPolarity does not read the attribute itself but returns what the
// implementation object answers.
void ZYLPrtProp::SetPolarity(const ZYLUnicodeString& iPolarity) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProp::SetPolarity");
  ZYLSpecObject* feature = dynamic_cast<ZYLSpecObject*>(GetImpl(0));
  ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfPolarityAttribute)) : nullptr;
  if (key) feature->SetString(key, iPolarity);
}
void ZYLPrtProp::GiveMeYourFavoriteSketches(ZYLListValZYLISpecObject_var& oSketches) {
  oSketches = Route(Impl("ZYLPrtProp::GiveMeYourFavoriteSketches"),
                    [](auto& i) { return i.GiveMeYourFavoriteSketches(); });
}
void ZYLPrtProp::GiveMeYourBRepSpecifications(ZYLListValZYLISpecObject_var& oSpecifications) {
  oSpecifications = Route(Impl("ZYLPrtProp::GiveMeYourBRepSpecifications"),
                          [](auto& i) { return i.GiveMeYourBRepSpecifications(); });
}
int ZYLPrtProp::HasAnAxis(const ZYLISpecObject_var& iObject) {
  // The implementation object takes the axis as a base handler, so the feature handler is
  // rewrapped before the call.
  const ZYLBaseUnknown_var axis(iObject.Get());
  return Route(Impl("ZYLPrtProp::HasAnAxis"), [&](auto& i) { return i.HasAnAxis(axis); });
}
int ZYLPrtProp::HasAnAxis() {
  return Route(Impl("ZYLPrtProp::HasAnAxis"), [](auto& i) { return i.HasAnAxis(); });
}
ZYLISpecObject_var ZYLPrtProp::GetBoundingPlane() {
  ZYLPrtTrace().TraPutLN("ZYLPrtProp::GetBoundingPlane");
  return ZYLISpecObject_var();
}
int ZYLPrtProp::CanBePatterned() {
  return Route(Impl("ZYLPrtProp::CanBePatterned"), [](auto& i) { return i.CanBePatterned(); });
}

void ZYLPrtView::GetExternalSpecifications(ZYLListValZYLISpecObject_var& oFirst,
                                           ZYLListValZYLISpecObject_var& oSecond) {
  Route(Impl("ZYLPrtView::GetExternalSpecifications"), [&](auto& i) {
    i.GetExternalSpecifications(oFirst, oSecond);
    return 0;
  });
}
ZYLListValZYLISpecObject_var ZYLPrtView::GetFavoriteSpecifications() {
  return Route(Impl("ZYLPrtView::GetFavoriteSpecifications"), [](auto& i) { return i.GetFavoriteSpecifications(); });
}
int ZYLPrtView::GetGeneratedSpecifications(ZYLListValZYLISpecObject_var& ioGenerated) {
  return Route(Impl("ZYLPrtView::GetGeneratedSpecifications"),
               [&](auto& i) { return i.GetGeneratedSpecifications(ioGenerated); });
}

HRESULT ZYLPrtCharactGeomElemExt::GetAnchorPoint(ZYLMathPoint& oPoint) {
  ZYLPrtTrace().TraPutLN("ZYLPrtCharactGeomElemExt::GetAnchorPoint");
  try {
    // Asking the feature for the interface leads back to ZYLPrtCCP and its Route, so both
    // extensions give the same anchor point.
    ZYLIMechanicalCCP_var ccp(GetImpl(0));
    if (!ccp) return E_FAIL;
    // The assignment happens only after the question has returned, which is why an error leaves
    // the caller's point as it was. Only ZYLErrorException is turned into E_FAIL; other exceptions
    // pass through.
    oPoint = ccp->GetAnchorPoint();
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ZYLPrtCharactGeomElemExt::GetReferenceNormal(ZYLMathDirection& oNormal) {
  ZYLPrtTrace().TraPutLN("ZYLPrtCharactGeomElemExt::GetReferenceNormal");
  try {
    ZYLIMechanicalCCP_var ccp(GetImpl(0));
    if (!ccp) return E_FAIL;
    oNormal = ccp->GetReferenceNormal();
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  return S_OK;
}
