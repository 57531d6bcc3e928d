/*
 * Answers questions the part modeler asks about a pad or pocket: which inputs it comes from,
 * whether it adds or removes material, where it may be pasted, and which outside elements it
 * depends on. Init builds four adapters around one implementation object, and each reaches the
 * feature through Feature(). Nearly every answer is read afresh from the feature's prism
 * interface, so these methods keep no results between calls. The profile's element list is the
 * common source: some answers take the sketches alone, others take every element.
 */
#include "ZYLPrtPrismAdapters.h"

#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPrtRouters.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

// The limit types whose element is a B-rep input: "Up To Plane", "Up To
// Surface".
constexpr int AdapterUpToPlane = 3;
constexpr int AdapterUpToSurface = 4;
// A limit of this type is driven by its length parameter, so GetExternalSpecifications reports
// that parameter instead of an element.
constexpr int AdapterLength = 0;

bool AdapterUpToElement(int iType) { return iType == AdapterUpToPlane || iType == AdapterUpToSurface; }

// The handle is empty when the feature does not answer ZYLIPrism, so callers test it or pass it to
// ProfileElements, which accepts an empty one.
ZYLIPrism_var PrismOf(ZYLSpecObject* iFeature) { return ZYLIPrism_var(static_cast<ZYLBaseUnknown*>(iFeature)); }

// The profile's elements, in order (those that are sketches only when asked).
ZYLListValZYLISpecObject_var ProfileElements(const ZYLIPrism_var& iPrism, bool iSketchesOnly) {
  ZYLListValZYLISpecObject_var elements;
  // An empty prism or a missing profile leaves the count at 0, and the caller gets an empty list
  // rather than an error.
  ZYLIPrtProfile_var profile(iPrism ? iPrism->GetProfile().Get() : nullptr);
  const int count = profile ? profile->GetElementCount() : 0;
  for (int i = 1; i <= count; ++i) {
    ZYLISpecObject_var element;
    profile->GetElement(i, element);
    if (element && (!iSketchesOnly || ZYLIPrtSketch_var(element.Get()))) elements.Append(element);
  }
  return elements;
}

bool IsBRep(const ZYLISpecObject_var& iElement) { return iElement && ZYLIMfBRep_var(iElement.Get()); }

// Compares the underlying feature objects, not the handles, so two different interfaces of one
// feature count as the same. iElement must not be empty, as it is dereferenced without a test;
// empty list entries are skipped.
bool Listed(const ZYLListValZYLISpecObject_var& iList, const ZYLISpecObject_var& iElement) {
  for (int i = 1; i <= iList.Size(); ++i)
    if (iList[i] && iList[i]->GetSpecObject() == iElement->GetSpecObject()) return true;
  return false;
}

// The characteristic element's answers come from the copy/paste adapter.
bool ExtendCharacteristicToPrisms() {
  ZYLPrtCharactGeomElemExt::MetaObject()->SetExtensionOf("Prism");
  return true;
}
// This constant exists for its initializer, which declares the extension during static
// initialization, without any explicit call.
[[maybe_unused]] const bool zylPrismCharacteristicExtended = ExtendCharacteristicToPrisms();

}  // namespace

// Each adapter receives this object as its way back to the feature. A second call would replace
// all four, leaving pointers to the earlier ones dangling.
void ZYLPrtPrismImpl::Init() {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismImpl::Init");
  _anc = std::make_unique<ZYLPrtPrismAnc>(this);
  _prop = std::make_unique<ZYLPrtPrismProp>(this);
  _ccp = std::make_unique<ZYLPrtPrismCCP>(this);
  _view = std::make_unique<ZYLPrtPrismView>(this);
}

ZYLListValZYLBaseUnknown_var ZYLPrtPrismAnc::GetAncestry() {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismAnc::GetAncestry");
  try {
    ZYLListValZYLBaseUnknown_var ancestry;
    ZYLIPrism_var prism = PrismOf(Feature());
    const ZYLListValZYLISpecObject_var sketches = ProfileElements(prism, true);
    for (int i = 1; i <= sketches.Size(); ++i) ancestry.Append(ZYLBaseUnknown_var(sketches[i].Get()));
    ZYLISpecObject_var reference = prism ? prism->GetReferenceDir() : ZYLISpecObject_var();
    // The axis is added after the sketches, unless the direction's reference is itself a profile.
    // Two sketches with an edge as reference give three entries; with a profile as reference they
    // give two.
    if (prism && (!reference || !ZYLIPrtProfile_var(reference.Get())))
      if (ZYLISpecObject_var axis = prism->GetAxis()) ancestry.Append(ZYLBaseUnknown_var(axis.Get()));
    return ancestry;
  } catch (ZYLErrorException&) {
    // The error is only traced here; the rethrow leaves its handling to the caller.
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtPrismAnc::GetAncestry");
    throw;
  }
}

ZYLUnicodeString ZYLPrtPrismProp::GetPolarity() {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismProp::GetPolarity");
  // The test is for a pad only: whatever does not answer ZYLIPad is reported as removing material.
  return ZYLUnicodeString(ZYLIPad_var(static_cast<ZYLBaseUnknown*>(Feature())) ? ZYLMfPolarityAdd
                                                                                 : ZYLMfPolarityRemove);
}

ZYLListValZYLISpecObject_var ZYLPrtPrismProp::GiveMeYourFavoriteSketches() {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismProp::GiveMeYourFavoriteSketches");
  return ProfileElements(PrismOf(Feature()), true);
}

// Keeps only inputs that answer ZYLIMfBRep, in the order profile elements, end limit, start limit,
// reference direction. Repeats are not filtered: one face limiting both ends appears twice.
ZYLListValZYLISpecObject_var ZYLPrtPrismProp::GiveMeYourBRepSpecifications() {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismProp::GiveMeYourBRepSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  ZYLIPrism_var prism = PrismOf(Feature());
  if (!prism) return specifications;
  auto add = [&](const ZYLISpecObject_var& iElement) {
    if (IsBRep(iElement)) specifications.Append(iElement);
  };
  const ZYLListValZYLISpecObject_var elements = ProfileElements(prism, false);
  for (int i = 1; i <= elements.Size(); ++i) add(elements[i]);
  // The limit's element counts only for types 3 and 4; with type 0, an element still stored in the
  // limit is ignored.
  if (AdapterUpToElement(prism->GetEndType())) add(prism->GetEndInit());
  if (AdapterUpToElement(prism->GetStartType())) add(prism->GetStartInit());
  add(prism->GetReferenceDir());
  return specifications;
}

ZYLListValZYLISpecObject_var ZYLPrtPrismCCP::GiveMeYourFavoriteSpecifications() {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismCCP::GiveMeYourFavoriteSpecifications");
  return ProfileElements(PrismOf(Feature()), true);
}

int ZYLPrtPrismCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismCCP::IsElementValidForPaste");
  const int size = iElement ? iElement->GetSize() : 0;
  // A path needs a leaf and its father. With size 4 the target is 3, and the leaf at 4 is never
  // examined.
  if (size < 2) return 0;
  // The target is the father of the path's leaf.
  const int target = size - 1;
  ZYLBaseUnknown* object = iElement->GetElement(target);
  if (dynamic_cast<ZYLPlane*>(object)) return 1;
  if (ZYLIShapeFeatureBody_var(object)) return 1;
  if (ZYLIMechanicalTool_var tool = ZYLIMechanicalTool_var(object)) {
    ZYLSpecObject* feature = Feature();
    ZYLIPrtContainer_var part(feature ? static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()) : nullptr);
    ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
    ZYLIMechanicalTool_var main = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
    // A body other than the main one accepts any prism, and so does a part whose main body cannot
    // be found. The main body itself accepts only a feature that adds material, so a pocket falls
    // through to the sketch search below.
    if (!main || tool->GetFeature() != main->GetFeature()) return 1;
    ZYLIShapeFeatureProperties_var properties(static_cast<ZYLBaseUnknown*>(feature));
    if (properties && properties->GetPolarity() == ZYLUnicodeString(ZYLMfPolarityAdd)) return 1;
  }
  // Searches from the target up to the root, so a sketch anywhere above the leaf makes the paste
  // valid.
  for (int i = target; i >= 1; --i)
    if (ZYLIPrtSketch_var(iElement->GetElement(i))) {
      ZYLPrtTrace().TraPutLN("ZYLPrtPrismCCP::IsElementValidForPaste SKETCH");
      return 1;
    }
  return 0;
}

ZYLMathPoint ZYLPrtPrismCCP::GetAnchorPoint() {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismCCP::GetAnchorPoint");
  const ZYLListValZYLISpecObject_var elements = ProfileElements(PrismOf(Feature()), false);
  // The profile's first element, sketch or not, gives the anchor; the origin is used when there is
  // none or it does not answer ZYLIMechanicalCCP.
  ZYLIMechanicalCCP_var first(elements.Size() > 0 ? elements[1].Get() : nullptr);
  return first ? first->GetAnchorPoint() : ZYLMathPoint(0.0, 0.0, 0.0);
}

ZYLMathDirection ZYLPrtPrismCCP::GetReferenceNormal() {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismCCP::GetReferenceNormal");
  const ZYLListValZYLISpecObject_var elements = ProfileElements(PrismOf(Feature()), false);
  ZYLIMechanicalCCP_var first(elements.Size() > 0 ? elements[1].Get() : nullptr);
  // Same choice of element as in GetAnchorPoint, with the X direction as the fallback.
  return first ? first->GetReferenceNormal() : ZYLMathDirection(1.0, 0.0, 0.0);
}

void ZYLPrtPrismView::GetExternalSpecifications(ZYLListValZYLISpecObject_var& ioKnown,
                                                ZYLListValZYLISpecObject_var& ioResult) {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismView::GetExternalSpecifications");
  ZYLIPrism_var prism = PrismOf(Feature());
  if (!prism) return;
  auto add = [&](const ZYLISpecObject_var& iElement) {
    // Checking both lists keeps an element from being reported twice, for example when it limits
    // both ends. Entries already in ioResult stay, and ioKnown is only read.
    if (iElement && !Listed(ioKnown, iElement) && !Listed(ioResult, iElement)) ioResult.Append(iElement);
  };
  const ZYLListValZYLISpecObject_var sketches = ProfileElements(prism, true);
  for (int i = 1; i <= sketches.Size(); ++i) add(sketches[i]);
  ZYLISpecObject_var reference = prism->GetReferenceDir();
  ZYLISpecObject_var profile = prism->GetProfile();
  // A reference that is the profile itself or a sketch is not added here; sketches of the profile
  // were handled by the loop above.
  if (reference && !(profile && reference->GetSpecObject() == profile->GetSpecObject()) &&
      !ZYLIPrtSketch_var(reference.Get()))
    add(reference);
  // With end type 0 and start type 4, the end contributes its length parameter and the start its
  // element. Types other than 0, 3 and 4 contribute nothing.
  auto addLimit = [&](int iType, const ZYLISpecObject_var& iLimit, const ZYLISpecObject_var& iInit) {
    if (iType == AdapterLength) {
      ZYLIPrtLimit_var limit(iLimit.Get());
      ZYLICkeParm_var length = limit ? limit->GetOffsetParm() : ZYLICkeParm_var();
      if (length) add(ZYLISpecObject_var(length.Get()));
    } else if (AdapterUpToElement(iType)) {
      add(iInit);
    }
  };
  addLimit(prism->GetEndType(), prism->GetEndLimit(), prism->GetEndInit());
  addLimit(prism->GetStartType(), prism->GetStartLimit(), prism->GetStartInit());
}
