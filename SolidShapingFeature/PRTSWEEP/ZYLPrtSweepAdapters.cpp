/*
 * Answers what general tools ask of a sweep feature: its ancestry, favourite sketches, B-rep
 * inputs, where it may be pasted, which sketches it uses, and whether and how its support surface
 * can be replaced. The answers are read afresh from the feature through the sweep interface at
 * each call and nothing is cached, so a changed input shows at once. Anchor point and reference
 * normal instead go through the feature's shape properties and use the first sketch listed there.
 * Replacement handles the "Support" role alone: the validity check judges a candidate, and the
 * replace step turns a B-rep pick into a surface object before setting it.
 */
#include "ZYLPrtSweepAdapters.h"

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtTrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

// Both replace extensions are tied to the type name "Sweep", so rib and slot share them and
// nothing in them may depend on which of the two it is.
ZYLImplementClass(ZYLPrtSweepReplace, ZYLSpecReplaceExt, ZYLDataExtension, "Sweep", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtSweepReplace);
ZYLImplementClass(ZYLPrtSweepReplaceUI, ZYLPrtAdapterReplUI, ZYLDataExtension, "Sweep", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplaceUI, ZYLPrtSweepReplaceUI);

namespace {

const char* const AdaptersSource = "SolidShapingFeature\\PRTSWEEP.m\\src\\ZYLPrtSweepAdapters";

void AdapterTrace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

// Empty when the feature does not answer to the sweep interface; callers have to test the result
// before using it.
ZYLISweep_var SweepOf(ZYLSpecObject* iFeature) { return ZYLISweep_var(static_cast<ZYLBaseUnknown*>(iFeature)); }

// The sweep's two inputs: each "present" when its object exists.
struct SweepElements {
  // Kept apart from the handles because a profile or centre-curve object can exist while it yields
  // no element.
  bool hasProfile = false, hasCurve = false;
  ZYLISpecObject_var profile, curve;
};

// With no sweep, both flags stay false and both handles empty, so callers need no test of their
// own.
SweepElements ElementsOf(const ZYLISweep_var& iSweep) {
  SweepElements elements;
  if (!iSweep) return elements;
  if (ZYLIPrtProfile_var profile = ZYLIPrtProfile_var(iSweep->GetProfile().Get())) {
    elements.hasProfile = true;
    // Positions count from 1. Only the first element is taken, so a profile of three elements is
    // represented here by element 1 alone.
    profile->GetElement(1, elements.profile);
  }
  if (ZYLIPrtCenterCurve_var curve = ZYLIPrtCenterCurve_var(iSweep->GetCenterCurve().Get())) {
    elements.hasCurve = true;
    curve->GetElement(elements.curve);
  }
  return elements;
}

// Compares the underlying feature objects, not the handles, since two handles may stand for one
// feature. Empty list entries are skipped, but iElement itself must not be empty.
bool Listed(const ZYLListValZYLISpecObject_var& iList, const ZYLISpecObject_var& iElement) {
  for (int i = 1; i <= iList.Size(); ++i)
    if (iList[i] && iList[i]->GetSpecObject() == iElement->GetSpecObject()) return true;
  return false;
}

bool IsName(const ZYLUnicodeString& iName, const char* iExpected) { return iName == ZYLUnicodeString(iExpected); }

// The plane of the first favourite sketch (raises "PrtInt3" without one).
ZYLISketch_var FavouriteSketch(ZYLSpecObject* iFeature, ZYLPlane*& oPlane) {
  ZYLIShapeFeatureProperties_var properties(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLListVal<ZYLISpecObject_var> sketches;
  if (properties) properties->GiveMeYourFavoriteSketches(sketches);
  // The first entry alone is tried: if it is not a sketch, the error is raised even when a later
  // entry is one.
  ZYLISketch_var sketch(sketches.Size() > 0 ? sketches[1].Get() : nullptr);
  oPlane = sketch ? sketch->GetSupport() : nullptr;
  if (!sketch || !oPlane)
    ZYLRaise(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), AdaptersSource, __LINE__);
  return sketch;
}

}  // namespace

// Each helper is handed this object and reaches the feature through it, so the helpers must not
// outlive it.
void ZYLPrtSweepImpl::Init() {
  AdapterTrace("ZYLPrtSweepImpl::Init");
  _anc = std::make_unique<ZYLPrtSweepAnc>(this);
  _prop = std::make_unique<ZYLPrtSweepProp>(this);
  _ccp = std::make_unique<ZYLPrtSweepCCP>(this);
  _view = std::make_unique<ZYLPrtSweepView>(this);
}

ZYLListValZYLBaseUnknown_var ZYLPrtSweepAnc::GetAncestry() {
  ZYLListValZYLBaseUnknown_var ancestry;
  const SweepElements elements = ElementsOf(SweepOf(Feature()));
  // Goes by the presence flags, not the handles: an input object that yields no element still adds
  // an entry, an empty one.
  if (elements.hasProfile) ancestry.Append(ZYLBaseUnknown_var(elements.profile.Get()));
  if (elements.hasCurve) ancestry.Append(ZYLBaseUnknown_var(elements.curve.Get()));
  return ancestry;
}

ZYLUnicodeString ZYLPrtSweepProp::GetPolarity() {
  AdapterTrace("ZYLPrtSweepProp::GetPolarity");
  // Anything that is not a rib counts as removing material. The paste check relies on this answer
  // to decide about the main body.
  return ZYLUnicodeString(ZYLIRib_var(static_cast<ZYLBaseUnknown*>(Feature())) ? ZYLMfPolarityAdd
                                                                                 : ZYLMfPolarityRemove);
}

ZYLListValZYLISpecObject_var ZYLPrtSweepProp::GiveMeYourFavoriteSketches() {
  AdapterTrace("ZYLPrtSweepProp::GiveMeYourFavoriteSketches");
  ZYLListValZYLISpecObject_var sketches;
  const SweepElements elements = ElementsOf(SweepOf(Feature()));
  // The profile goes first because the anchor point and the reference normal use entry 1; swapping
  // the two would move both onto the centre curve. With no profile element, the centre curve
  // becomes entry 1.
  if (elements.profile) sketches.Append(elements.profile);
  if (elements.curve) sketches.Append(elements.curve);
  return sketches;
}

ZYLListValZYLISpecObject_var ZYLPrtSweepProp::GiveMeYourBRepSpecifications() {
  AdapterTrace("ZYLPrtSweepProp::GiveMeYourBRepSpecifications");
  ZYLListValZYLISpecObject_var breps;
  ZYLISweep_var sweep = SweepOf(Feature());
  if (!sweep) return breps;
  // Keeps only inputs that are B-rep features, so a sketch used as profile or centre curve is left
  // out here.
  auto add = [&](const ZYLISpecObject_var& iElement) {
    if (iElement && ZYLIMfBRep_var(iElement.Get())) breps.Append(iElement);
  };
  const SweepElements elements = ElementsOf(sweep);
  add(elements.profile);
  add(elements.curve);
  // The reference is asked for only when a pulling direction is set; otherwise the sweep has none
  // to list.
  if (sweep->HasPullingDirection()) {
    ZYLISpecObject_var reference;
    sweep->GetPullingDirection(reference);
    add(reference);
  }
  add(sweep->GetReferenceSurface());
  return breps;
}

ZYLListValZYLISpecObject_var ZYLPrtSweepCCP::GiveMeYourFavoriteSpecifications() {
  AdapterTrace("ZYLPrtSweepCCP::GiveMeYourFavoriteSpecifications");
  ZYLListValZYLISpecObject_var favourites;
  const SweepElements elements = ElementsOf(SweepOf(Feature()));
  // Unlike the favourite sketches, the centre curve is not offered here.
  if (elements.profile) favourites.Append(elements.profile);
  return favourites;
}

int ZYLPrtSweepCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  AdapterTrace("ZYLPrtSweepCCP::IsElementValidForPaste");
  const int size = iElement ? iElement->GetSize() : 0;
  // A path of one element has no father, so there is no target to judge.
  if (size < 2) return 0;
  // The target is the father of the path's leaf (positions from 1).
  ZYLBaseUnknown* target = iElement->GetElement(size - 1);
  if (dynamic_cast<ZYLPlane*>(target)) return 1;
  if (ZYLIShapeFeatureBody_var(target)) return 1;
  if (ZYLIMechanicalTool_var tool = ZYLIMechanicalTool_var(target)) {
    ZYLSpecObject* feature = Feature();
    ZYLIPrtContainer_var part(feature ? static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()) : nullptr);
    ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
    ZYLIMechanicalTool_var main = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
    // A body other than the part's main one accepts any sweep. The main body accepts only one that
    // adds material, so a rib passes, while a slot falls through to the sketch search below.
    if (!main || tool->GetFeature() != main->GetFeature()) return 1;
    ZYLIShapeFeatureProperties_var properties(static_cast<ZYLBaseUnknown*>(feature));
    if (properties && properties->GetPolarity() == ZYLUnicodeString(ZYLMfPolarityAdd)) return 1;
  }
  // Otherwise a sketch on the way up.
  for (int i = size - 1; i >= 1; --i) {
    if (ZYLISketch_var(iElement->GetElement(i))) {
      AdapterTrace("ZYLPrtSweepCCP::IsElementValidForPaste SKETCH");
      return 1;
    }
  }
  return 0;
}

ZYLMathPoint ZYLPrtSweepCCP::GetAnchorPoint() {
  AdapterTrace("ZYLPrtSweepCCP::GetAnchorPoint");
  ZYLPlane* plane = nullptr;
  // Raises "PrtInt3" when there is no usable sketch, so the sketch needs no test below.
  ZYLISketch_var sketch = FavouriteSketch(Feature(), plane);
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  sketch->GetAbsoluteAxisData(origin, h, v);
  return origin;
}

ZYLMathDirection ZYLPrtSweepCCP::GetReferenceNormal() {
  AdapterTrace("ZYLPrtSweepCCP::GetReferenceNormal");
  ZYLPlane* plane = nullptr;
  FavouriteSketch(Feature(), plane);
  // The order of the cross product sets the side the normal points to: directions (1,0,0) and
  // (0,1,0) give (0,0,1), and swapped they give (0,0,-1).
  const ZYLMathVector normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
  return ZYLMathDirection(normal.GetNormalizedVector());
}

int ZYLPrtSweepCCP::CanBeCopied() {
  AdapterTrace("ZYLPrtSweepCCP::CanBeCopied");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Feature()));
  if (!access) return 1;
  // A feature still holding a sketch in one of the old attributes cannot be copied. The name is
  // tested before the value, as a feature may lack the attribute altogether.
  for (const char* old : {"Profile", "CenterCurve"})
    if (access->TestAttrName(old) && access->TestAttributeValue(old)) return 0;
  return 1;
}

void ZYLPrtSweepView::GetExternalSpecifications(ZYLListValZYLISpecObject_var& ioKnown,
                                                ZYLListValZYLISpecObject_var& ioResult) {
  AdapterTrace("ZYLPrtSweepView::GetExternalSpecifications");
  ZYLISweep_var sweep = SweepOf(Feature());
  if (!sweep) return;
  auto add = [&](const ZYLISpecObject_var& iElement) {
    // Only sketches the caller does not already know are added; ioKnown is read and never changed.
    if (iElement && ZYLISketch_var(iElement.Get()) && !Listed(ioKnown, iElement)) ioResult.Append(iElement);
  };
  // A missing object contributes nothing.
  if (ZYLIPrtProfile_var profile = ZYLIPrtProfile_var(sweep->GetProfile().Get())) {
    // Walks the whole profile, where the other queries look at its first element only.
    for (int i = 1; i <= profile->GetElementCount(); ++i) {
      ZYLISpecObject_var element;
      profile->GetElement(i, element);
      add(element);
    }
  }
  if (ZYLIPrtCenterCurve_var curve = ZYLIPrtCenterCurve_var(sweep->GetCenterCurve().Get())) {
    ZYLISpecObject_var element;
    curve->GetElement(element);
    add(element);
  }
}

// --- replace

ZYLPrtSweepReplace::ZYLPrtSweepReplace() { AdapterTrace("ZYLPrtSweepReplace::ZYLPrtSweepReplace"); }
ZYLPrtSweepReplace::~ZYLPrtSweepReplace() { AdapterTrace("ZYLPrtSweepReplace::~ZYLPrtSweepReplace"); }

HRESULT ZYLPrtSweepReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                     ZYLUnicodeString& oMessage, int& oValidity,
                                                     ZYLBaseUnknown* iOther) {
  AdapterTrace("ZYLPrtSweepReplace::IsElementValidForReplace");
  const HRESULT base = ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity, iOther);
  if (FAILED(base)) return E_FAIL;
  // For a role other than "Support" the call fails and oValidity keeps what the base class put
  // there.
  if (!IsName(iName, "Support") || oValidity == 0) return E_FAIL;
  // Set to invalid first, so that the early return below leaves a refusal behind.
  oValidity = 0;
  if (ZYLIBRepAccess_var access = ZYLIBRepAccess_var(iElement)) {
    ZYLISpecObject_var made = access->GetFeature();
    ZYLISpecObject_var picked = access->GetSelectingFeature();
    ZYLSpecObject* sweep = GetSpecObject();
    // Refuses an element that was selected on this very sweep and made by a feature with shape
    // input and output; the same element selected on another feature passes.
    if (made && ZYLIShapeInOutAccess_var(made.Get()) && picked && sweep &&
        picked->GetSpecObject() == static_cast<ZYLBaseUnknown*>(sweep))
      return E_FAIL;
  }
  oValidity = 1;
  return S_OK;
}

HRESULT ZYLPrtSweepReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                    ZYLBaseUnknown* iOldElement) {
  AdapterTrace("ZYLPrtSweepReplace::Replace");
  if (!IsName(iName, "Support")) return E_FAIL;
  // An element that is no B-rep access, such as an existing surface feature, needs no conversion
  // and takes the general path.
  if (!ZYLIBRepAccess_var(ioNewElement)) return ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement);
  ZYLBaseUnknown* sweepObject = static_cast<ZYLBaseUnknown*>(GetSpecObject());
  ZYLIShapeInOutAccess_var inOut(sweepObject);
  ZYLISweep_var sweep(sweepObject);
  ZYLISpecObject_var input;
  if (inOut) inOut->GetInputFeature(input);
  // Without an input feature there is nothing to name the element on.
  if (!input || !sweep) return E_FAIL;
  ZYLIFeaturize_var featurize(ioNewElement);
  // The surface is made relative to the sweep's input feature, the state of the body before the
  // sweep, not to the sweep's own result.
  ZYLISpecObject_var surface = featurize ? featurize->Featurize(input, MfPermanentBody) : ZYLISpecObject_var();
  if (!surface) return E_FAIL;
  sweep->SetReferenceSurface(surface);
  // Hands the caller the object actually set in place of the raw pick. On the failure returns
  // above, both this argument and the sweep's reference surface stay as they were.
  ioNewElement = surface.Get();
  return S_OK;
}

ZYLPrtSweepReplaceUI::ZYLPrtSweepReplaceUI() { AdapterTrace("ZYLPrtSweepReplaceUI::ZYLPrtSweepReplaceUI"); }
ZYLPrtSweepReplaceUI::~ZYLPrtSweepReplaceUI() { AdapterTrace("ZYLPrtSweepReplaceUI::~ZYLPrtSweepReplaceUI"); }
