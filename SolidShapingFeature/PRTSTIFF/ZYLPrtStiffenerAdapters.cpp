/*
 * Answers the questions other parts of the application ask about a stiffener: its ancestry,
 * polarity, sketches, copy and paste targets, anchor and external specifications. Almost all
 * answers come from the profile, read again through ZYLIStiffener at each call, so nothing is
 * cached and an edited profile shows at once. ProfileElements does the filtering by kind, and the
 * adapter methods mostly pick the kind and return or repackage its list. A stiffener without a
 * profile gives empty lists and default geometry, not an error.
 */
#include "ZYLPrtStiffenerAdapters.h"

#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMfBRep.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPrtTrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

namespace {

void AdapterTrace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

// Goes through GetProfile, so the adapters see the same profile as the build, "ExtendedProfile"
// before "Profile". A null feature gives an empty handle.
ZYLIPrtProfile_var ProfileOf(ZYLSpecObject* iFeature) {
  ZYLIStiffener_var stiffener(static_cast<ZYLBaseUnknown*>(iFeature));
  return ZYLIPrtProfile_var(stiffener ? stiffener->GetProfile().Get() : nullptr);
}

// The profile's elements, in order (those that are sketches, or B-rep
// references, only when asked).
enum class Kind { All, Sketches, BReps };
// Null elements are dropped for every kind, so positions in the list can differ from those in the
// profile: a null first element followed by two sketches gives a list of two, starting at 1.
ZYLListValZYLISpecObject_var ProfileElements(ZYLSpecObject* iFeature, Kind iKind) {
  ZYLListValZYLISpecObject_var elements;
  ZYLIPrtProfile_var profile = ProfileOf(iFeature);
  const int count = profile ? profile->GetElementCount() : 0;
  for (int i = 1; i <= count; ++i) {
    ZYLISpecObject_var element;
    profile->GetElement(i, element);
    if (!element) continue;
    if (iKind == Kind::Sketches && !ZYLISketch_var(element.Get())) continue;
    if (iKind == Kind::BReps && !ZYLIMfBRep_var(element.Get())) continue;
    elements.Append(element);
  }
  return elements;
}

// Compares the underlying feature objects, since two handles can differ and still stand for the
// same feature. iElement must not be null, because it is dereferenced without a test.
bool Listed(const ZYLListValZYLISpecObject_var& iList, const ZYLISpecObject_var& iElement) {
  for (int i = 1; i <= iList.Size(); ++i)
    if (iList[i] && iList[i]->GetSpecObject() == iElement->GetSpecObject()) return true;
  return false;
}

}  // namespace

// Creates the four adapters and gives each this object, through which they reach the feature.
// Calling it again replaces them.
void ZYLPrtStiffenerImpl::Init() {
  AdapterTrace("ZYLPrtStiffenerImpl::Init");
  _anc = std::make_unique<ZYLPrtStiffenerAnc>(this);
  _prop = std::make_unique<ZYLPrtStiffenerProp>(this);
  _ccp = std::make_unique<ZYLPrtStiffenerCCP>(this);
  _view = std::make_unique<ZYLPrtStiffenerView>(this);
}

ZYLListValZYLBaseUnknown_var ZYLPrtStiffenerAnc::GetAncestry() {
  AdapterTrace("ZYLPrtStiffenerAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  // Only sketches count as ancestors; B-rep references in the profile are reported by
  // GiveMeYourBRepSpecifications instead.
  const ZYLListValZYLISpecObject_var sketches = ProfileElements(Feature(), Kind::Sketches);
  for (int i = 1; i <= sketches.Size(); ++i) ancestry.Append(ZYLBaseUnknown_var(sketches[i].Get()));
  return ancestry;
}

ZYLUnicodeString ZYLPrtStiffenerProp::GetPolarity() {
  AdapterTrace("ZYLPrtStiffenerProp::GetPolarity");
  // Must agree with the boolean type 1 that ZYLPrtStiffener builds with: a stiffener adds matter.
  return ZYLUnicodeString(ZYLMfPolarityAdd);
}

ZYLListValZYLISpecObject_var ZYLPrtStiffenerProp::GiveMeYourFavoriteSketches() {
  AdapterTrace("ZYLPrtStiffenerProp::GiveMeYourFavoriteSketches");
  return ProfileElements(Feature(), Kind::Sketches);
}

ZYLListValZYLISpecObject_var ZYLPrtStiffenerProp::GiveMeYourBRepSpecifications() {
  AdapterTrace("ZYLPrtStiffenerProp::GiveMeYourBRepSpecifications");
  return ProfileElements(Feature(), Kind::BReps);
}

ZYLListValZYLISpecObject_var ZYLPrtStiffenerCCP::GiveMeYourFavoriteSpecifications() {
  AdapterTrace("ZYLPrtStiffenerCCP::GiveMeYourFavoriteSpecifications");
  return ProfileElements(Feature(), Kind::Sketches);
}

int ZYLPrtStiffenerCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  AdapterTrace("ZYLPrtStiffenerCCP::IsElementValidForPaste");
  const int size = iElement ? iElement->GetSize() : 0;
  // A path of one element has no father to paste into. With three elements, position 2 is tested,
  // and it must be a plane or a shape feature body.
  if (size < 2) return 0;
  // The target is the father of the path's leaf (positions from 1).
  ZYLBaseUnknown* target = iElement->GetElement(size - 1);
  return dynamic_cast<ZYLPlane*>(target) || ZYLIShapeFeatureBody_var(target) ? 1 : 0;
}

ZYLMathPoint ZYLPrtStiffenerCCP::GetAnchorPoint() {
  AdapterTrace("ZYLPrtStiffenerCCP::GetAnchorPoint");
  ZYLMathPoint centre(0.0, 0.0, 0.0);
  // The origin remains the answer when there is no profile to give a centre.
  if (ZYLIPrtProfile_var profile = ProfileOf(Feature())) profile->GetCenter(centre);
  return centre;
}

ZYLMathDirection ZYLPrtStiffenerCCP::GetReferenceNormal() {
  AdapterTrace("ZYLPrtStiffenerCCP::GetReferenceNormal");
  const ZYLListValZYLISpecObject_var elements = ProfileElements(Feature(), Kind::All);
  // Only the first non-null element is asked. If it lacks the interface, the later ones are not
  // tried and the X direction is returned, the same default CreatePrism starts its normal with.
  ZYLIMechanicalCCP_var first(elements.Size() > 0 ? elements[1].Get() : nullptr);
  return first ? first->GetReferenceNormal() : ZYLMathDirection(1.0, 0.0, 0.0);
}

void ZYLPrtStiffenerView::GetExternalSpecifications(ZYLListValZYLISpecObject_var& ioKnown,
                                                    ZYLListValZYLISpecObject_var& ioResult) {
  AdapterTrace("ZYLPrtStiffenerView::GetExternalSpecifications");
  // Checks ioResult as well as ioKnown, so a sketch used twice in the profile is added once. The
  // null test comes first because Listed dereferences the element. ioKnown is only read.
  auto add = [&](const ZYLISpecObject_var& iElement) {
    if (iElement && !Listed(ioKnown, iElement) && !Listed(ioResult, iElement)) ioResult.Append(iElement);
  };
  const ZYLListValZYLISpecObject_var sketches = ProfileElements(Feature(), Kind::Sketches);
  for (int i = 1; i <= sketches.Size(); ++i) add(sketches[i]);
  ZYLICkeParm_var thickness;
  // The thickness parameter is a specification too, added after the sketches. Without the
  // interface or the parameter, the result holds the sketches alone.
  if (ZYLIPrtStiffener_var ext = ZYLIPrtStiffener_var(static_cast<ZYLBaseUnknown*>(Feature())))
    ext->GetThicknessValueParm(thickness);
  if (thickness) add(ZYLISpecObject_var(thickness.Get()));
}
