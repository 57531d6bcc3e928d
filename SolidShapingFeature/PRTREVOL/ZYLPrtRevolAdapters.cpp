/*
 * Answers ancestry, property, copy/paste and view queries about a revolution feature by reading
 * its inputs afresh on each call. RevolOf reaches the feature's revolution interface and
 * ProfileElements walks its profile. The sketches found there feed ancestry, the favourites and
 * the view, while the anchor point and the normal use the first element of whatever kind. Missing
 * inputs lead to empty lists or default values rather than errors.
 */
#include "ZYLPrtRevolAdapters.h"

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIRevol.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPrtTrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

namespace {

// The handle can come back empty when the feature has no such interface, so ProfileElements and
// GetExternalSpecifications test it before use.
ZYLIRevol_var RevolOf(ZYLSpecObject* iFeature) { return ZYLIRevol_var(static_cast<ZYLBaseUnknown*>(iFeature)); }

// The profile's elements, in order (those that are sketches only when asked).
ZYLListValZYLISpecObject_var ProfileElements(const ZYLIRevol_var& iRevol, bool iSketchesOnly) {
  ZYLListValZYLISpecObject_var elements;
  // A missing revolution or profile leaves the count at 0, so callers get an empty list and need
  // no check of their own.
  ZYLIPrtProfile_var profile(iRevol ? iRevol->GetProfile().Get() : nullptr);
  const int count = profile ? profile->GetElementCount() : 0;
  for (int i = 1; i <= count; ++i) {
    ZYLISpecObject_var element;
    profile->GetElement(i, element);
    // Empty elements are dropped, so a position in the result can differ from the one in the
    // profile: with three elements of which the second is no sketch, the third comes out at
    // position 2.
    if (element && (!iSketchesOnly || ZYLISketch_var(element.Get()))) elements.Append(element);
  }
  return elements;
}

// Two handles match when they lead to the same underlying object, even if the handles themselves
// differ. Empty entries of the list are skipped, but iElement is dereferenced untested, so the
// caller must rule out null first, as the lambda in GetExternalSpecifications does.
bool Listed(const ZYLListValZYLISpecObject_var& iList, const ZYLISpecObject_var& iElement) {
  for (int i = 1; i <= iList.Size(); ++i)
    if (iList[i] && iList[i]->GetSpecObject() == iElement->GetSpecObject()) return true;
  return false;
}

}  // namespace

void ZYLPrtRevolImpl::Init() {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolImpl::Init");
  _anc = std::make_unique<ZYLPrtRevolAnc>(this);
  _prop = std::make_unique<ZYLPrtRevolProp>(this);
  _ccp = std::make_unique<ZYLPrtRevolCCP>(this);
  _view = std::make_unique<ZYLPrtRevolView>(this);
}

ZYLListValZYLBaseUnknown_var ZYLPrtRevolAnc::GetAncestry() {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolAnc::GetAncestry");
  try {
    ZYLListValZYLBaseUnknown_var ancestry;
    const ZYLListValZYLISpecObject_var sketches = ProfileElements(RevolOf(Feature()), true);
    for (int i = 1; i <= sketches.Size(); ++i) ancestry.Append(ZYLBaseUnknown_var(sketches[i].Get()));
    return ancestry;
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtRevolAnc::GetAncestry");
    // Rethrowing without an operand passes on the same exception, so the caller sees the original
    // error.
    throw;
  }
}

ZYLUnicodeString ZYLPrtRevolProp::GetPolarity() {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolProp::GetPolarity");
  // The feature's interface alone decides; the polarity of the enclosing body plays no part here.
  return ZYLUnicodeString(ZYLIShaft_var(static_cast<ZYLBaseUnknown*>(Feature())) ? ZYLMfPolarityAdd
                                                                                   : ZYLMfPolarityRemove);
}

int ZYLPrtRevolProp::HasAnAxis(const ZYLBaseUnknown_var&) {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolProp::HasAnAxis");
  // The answer is fixed: neither the argument nor the sketch is looked at.
  return 1;
}

int ZYLPrtRevolProp::HasAnAxis() {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolProp::HasAnAxis");
  return 1;
}

ZYLListValZYLISpecObject_var ZYLPrtRevolProp::GiveMeYourFavoriteSketches() {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolProp::GiveMeYourFavoriteSketches");
  return ProfileElements(RevolOf(Feature()), true);
}

ZYLListValZYLISpecObject_var ZYLPrtRevolProp::GiveMeYourBRepSpecifications() {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolProp::GiveMeYourBRepSpecifications");
  return ZYLListValZYLISpecObject_var();
}

ZYLListValZYLISpecObject_var ZYLPrtRevolCCP::GiveMeYourFavoriteSpecifications() {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolCCP::GiveMeYourFavoriteSpecifications");
  return ProfileElements(RevolOf(Feature()), true);
}

int ZYLPrtRevolCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolCCP::IsElementValidForPaste");
  const int size = iElement ? iElement->GetSize() : 0;
  // A path of one element has no father to paste onto; a null path, counted as size 0, is refused
  // here too.
  if (size < 2) return 0;
  // The target is the father of the path's leaf.
  ZYLBaseUnknown* object = iElement->GetElement(size - 1);
  if (dynamic_cast<ZYLPlane*>(object)) return 1;
  // This acceptance comes before the main tool rule, so an object answering ZYLIShapeFeatureBody
  // never reaches the polarity test below.
  if (ZYLIShapeFeatureBody_var(object)) return 1;
  ZYLIMechanicalTool_var tool(object);
  if (!tool) return 0;
  ZYLSpecObject* feature = Feature();
  ZYLIPrtContainer_var part(feature ? static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()) : nullptr);
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var main = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  // The tools are compared by their features, not by handle. When the part or its main tool cannot
  // be found, there is nothing to restrict and the tool is accepted.
  if (!main || tool->GetFeature() != main->GetFeature()) return 1;
  ZYLIShapeFeatureProperties_var properties(static_cast<ZYLBaseUnknown*>(feature));
  // Only the main tool gets this far. A feature without properties is refused just like one of
  // another polarity.
  return properties && properties->GetPolarity() == ZYLUnicodeString(ZYLMfPolarityAdd) ? 1 : 0;
}

ZYLMathPoint ZYLPrtRevolCCP::GetAnchorPoint() {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolCCP::GetAnchorPoint");
  const ZYLListValZYLISpecObject_var elements = ProfileElements(RevolOf(Feature()), false);
  // Lists count from 1, so the size test must come before elements[1]. Only the first element is
  // asked: if it does not answer ZYLIMechanicalCCP, the default is used even when later elements
  // would.
  ZYLIMechanicalCCP_var first(elements.Size() > 0 ? elements[1].Get() : nullptr);
  return first ? first->GetAnchorPoint() : ZYLMathPoint(0.0, 0.0, 0.0);
}

ZYLMathDirection ZYLPrtRevolCCP::GetReferenceNormal() {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolCCP::GetReferenceNormal");
  const ZYLListValZYLISpecObject_var elements = ProfileElements(RevolOf(Feature()), false);
  ZYLIMechanicalCCP_var first(elements.Size() > 0 ? elements[1].Get() : nullptr);
  return first ? first->GetReferenceNormal() : ZYLMathDirection(1.0, 0.0, 0.0);
}

void ZYLPrtRevolView::GetExternalSpecifications(ZYLListValZYLISpecObject_var& ioKnown,
                                                ZYLListValZYLISpecObject_var& ioResult) {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolView::GetExternalSpecifications");
  ZYLIRevol_var revol = RevolOf(Feature());
  if (!revol) return;
  auto add = [&](const ZYLISpecObject_var& iElement) {
    // ioKnown is only read; ioResult is both checked and extended, so an element met twice during
    // this call is appended once.
    if (iElement && !Listed(ioKnown, iElement) && !Listed(ioResult, iElement)) ioResult.Append(iElement);
  };
  const ZYLListValZYLISpecObject_var sketches = ProfileElements(revol, true);
  for (int i = 1; i <= sketches.Size(); ++i) add(sketches[i]);
  // The braces make a temporary list holding both handles for the whole loop, so binding by
  // reference is valid.
  for (const ZYLICkeParm_var& angle : {revol->GetEndAngleParm(), revol->GetStartAngleParm()})
    if (angle) add(ZYLISpecObject_var(angle.Get()));
}
