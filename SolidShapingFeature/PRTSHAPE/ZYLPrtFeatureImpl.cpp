/*
 * Ties the solid feature implementations to their late types and gives the default answers to the
 * questions asked of a feature. ZYLPrtFeatureImpl forwards each question to one of four adapters
 * (ancestry, properties, cut-copy-paste, views), and a feature type changes an answer by deriving
 * the adapter concerned. The adapters are made on demand: each forwarder first calls Ready, which
 * runs Init while one is missing. An adapter holds no feature of its own but finds it through the
 * implementation at each call, and the view adapter gets its lists by querying the feature's
 * interfaces.
 */
#include "ZYLPrtFeatureImpl.h"

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {
const ZYLUnicodeString strNoPolarity("None");
}  // namespace

ZYLImplementClassNoCreate(ZYLPrtFeatureImpl, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SolidShapingFeature");

// Each implementation class on its feature types' late types.
#define ZYLPrtImplementImpl(Cls, LateType)                                                    \
  ZYLImplementClass(Cls, ZYLPrtFeatureImpl, ZYLDataExtension, LateType, "SolidShapingFeature"); \
  ZYLBindInterface(ZYLIPrtImplement, Cls)
ZYLPrtImplementImpl(ZYLPrtPrismImpl, "Prism");
ZYLPrtImplementImpl(ZYLPrtRevolImpl, "Revol");
ZYLPrtImplementImpl(ZYLPrtHoleImpl, "Hole");
ZYLPrtImplementImpl(ZYLPrtSweepImpl, "Sweep");
ZYLPrtImplementImpl(ZYLPrtStiffenerImpl, "Stiffener");
ZYLPrtImplementImpl(ZYLPrtOffsetImpl, "ThickSurface");
ZYLPrtImplementImpl(ZYLPrtCloseImpl, "CloseSurface");
ZYLPrtImplementImpl(ZYLPrtMirrorImpl, "Mirror");
// "RectPattern" is only the first type this class serves; ExtendTheSharedImplementations adds
// "CircPattern" and "UserPattern", as it adds "SewSurface" to the class of "Split" below.
ZYLPrtImplementImpl(ZYLPrtPattImpl, "RectPattern");
ZYLPrtImplementImpl(ZYLPrtScalingImpl, "Scaling");
ZYLPrtImplementImpl(ZYLPrtSuSplitImpl, "Split");
ZYLPrtImplementImpl(ZYLPrtOperationImpl, "BooleanOperation");
#undef ZYLPrtImplementImpl

namespace {
// Stands below the class macros because it uses the meta objects of two of those classes, and the
// initialisers of one file run in the order they are written.
bool ExtendTheSharedImplementations() {
  for (const char* type : {"CircPattern", "UserPattern"}) ZYLPrtPattImpl::MetaObject()->SetExtensionOf(type);
  ZYLPrtSuSplitImpl::MetaObject()->SetExtensionOf("SewSurface");
  return true;
}
// The value is never read: initialising it is what makes the call when the library is loaded.
[[maybe_unused]] const bool zylSharedImplementationsExtended = ExtendTheSharedImplementations();
}  // namespace

// Null when there is no implementation or when what GetImpl(0) gives is not a ZYLSpecObject, so
// callers have to allow for null.
ZYLSpecObject* ZYLPrtAdapter::Feature() const {
  return _impl ? dynamic_cast<ZYLSpecObject*>(_impl->GetImpl(0)) : nullptr;
}

ZYLListValZYLBaseUnknown_var ZYLPrtAdapterAnc::GetAncestry() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterAnc::GetAncestry");
  return ZYLListValZYLBaseUnknown_var();
}

// The form kind wins: a feature that is of both MfFormFeature and MfContextualFeature answers 0
// here and 1 in IsAFreeFormFeature.
int ZYLPrtAdapterProp::IsAContextualFeature() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterProp::IsAContextualFeature");
  ZYLSpecObject* feature = Feature();
  return feature && !feature->IsAKindOf(MfFormFeature) && feature->IsAKindOf(MfContextualFeature) ? 1 : 0;
}

// The exact opposite of IsAContextualFeature, and the two tests must change together. A null
// feature, or one of neither kind, counts as free form.
int ZYLPrtAdapterProp::IsAFreeFormFeature() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterProp::IsAFreeFormFeature");
  ZYLSpecObject* feature = Feature();
  return !feature || feature->IsAKindOf(MfFormFeature) || !feature->IsAKindOf(MfContextualFeature) ? 1 : 0;
}

// This polarity is not "Remove", the only one under which
// ZYLPrtContourShape::GetInternalBooleanType exchanges union and removal, so a father answering it
// leaves the boolean type as it is.
ZYLUnicodeString ZYLPrtAdapterProp::GetPolarity() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterProp::GetPolarity");
  return strNoPolarity;
}

int ZYLPrtAdapterProp::HasAnAxis(const ZYLBaseUnknown_var&) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterProp::HasAnAxis");
  return 0;
}

int ZYLPrtAdapterProp::HasAnAxis() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterProp::HasAnAxis");
  return 0;
}

// The name argument is left as the caller passed it.
ZYLMathPlane ZYLPrtAdapterProp::GetBoundingPlane(ZYLUnicodeString&) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterProp::GetBoundingPlane");
  return ZYLMathPlane();
}

// Refuses only features that are contextual without being form features; with no feature at all
// the answer is 1.
int ZYLPrtAdapterProp::CanBePatterned() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterProp::CanBePatterned");
  return IsAFreeFormFeature();
}

ZYLListValZYLISpecObject_var ZYLPrtAdapterProp::GiveMeYourFavoriteSketches() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterProp::GiveMeYourFavoriteSketches");
  return ZYLListValZYLISpecObject_var();
}

ZYLListValZYLISpecObject_var ZYLPrtAdapterProp::GiveMeYourBRepSpecifications() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterProp::GiveMeYourBRepSpecifications");
  return ZYLListValZYLISpecObject_var();
}

ZYLListValZYLISpecObject_var ZYLPrtAdapterCCP::GiveMeYourFavoriteSpecifications() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterCCP::GiveMeYourFavoriteSpecifications");
  return ZYLListValZYLISpecObject_var();
}

// Refuses every element by default, so a feature type that accepts a paste has to override this,
// as ZYLPrtScalingCCP does.
int ZYLPrtAdapterCCP::IsElementValidForPaste(ZYLPathElement*) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterCCP::IsElementValidForPaste");
  return 0;
}

ZYLMathPoint ZYLPrtAdapterCCP::GetAnchorPoint() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterCCP::GetAnchorPoint");
  return ZYLMathPoint(0.0, 0.0, 0.0);
}

ZYLMathDirection ZYLPrtAdapterCCP::GetReferenceNormal() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterCCP::GetReferenceNormal");
  return ZYLMathDirection();
}

// The list of features being deleted has no influence on this default.
int ZYLPrtAdapterCCP::CanBeDeleted(ZYLListValZYLISpecObject_var) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterCCP::CanBeDeleted");
  return 1;
}

int ZYLPrtAdapterCCP::CanBeCopied() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterCCP::CanBeCopied");
  return 1;
}

// Only the second list is handed on to be filled; the first stays as it came. The question goes to
// the feature's own interface, not to the property adapter beside this one, and without that
// interface both lists stay untouched.
void ZYLPrtAdapterView::GetExternalSpecifications(ZYLListValZYLISpecObject_var&, ZYLListValZYLISpecObject_var& oSecond) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterView::GetExternalSpecifications");
  ZYLIShapeFeatureProperties_var properties(static_cast<ZYLBaseUnknown*>(Feature()));
  if (properties) properties->GiveMeYourBRepSpecifications(oSecond);
}

ZYLListValZYLISpecObject_var ZYLPrtAdapterView::GetFavoriteSpecifications() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterView::GetFavoriteSpecifications");
  ZYLIMechanicalCCP_var ccp(static_cast<ZYLBaseUnknown*>(Feature()));
  return ccp ? ccp->GiveMeYourFavoriteSpecifications() : ZYLListValZYLISpecObject_var();
}

// Appends to the caller's list without clearing it, and only when GetResultOUT succeeds with a
// non-null result. The return is 0 in either case, so it does not tell whether something was
// added.
int ZYLPrtAdapterView::GetGeneratedSpecifications(ZYLListValZYLISpecObject_var& ioGenerated) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterView::GetGeneratedSpecifications");
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(Feature()));
  ZYLISpecObject_var result;
  if (inOut && SUCCEEDED(inOut->GetResultOUT(result)) && result) ioGenerated.Append(result);
  return 0;
}

// Makes no adapters; they come with the first forwarded call.
ZYLPrtFeatureImpl::ZYLPrtFeatureImpl() = default;
ZYLPrtFeatureImpl::~ZYLPrtFeatureImpl() { DeleteAdapters(); }

// Each adapter receives this object and reaches the feature through it, so none may outlive it.
// Running Init again deletes the former adapters, and pointers kept to them become invalid.
void ZYLPrtFeatureImpl::Init() {
  ZYLPrtTrace().TraPutLN("ZYLPrtFeatureImpl::Init");
  _anc = std::make_unique<ZYLPrtAdapterAnc>(this);
  _prop = std::make_unique<ZYLPrtAdapterProp>(this);
  _ccp = std::make_unique<ZYLPrtAdapterCCP>(this);
  _view = std::make_unique<ZYLPrtAdapterView>(this);
}

// Not final: the next forwarded call finds the adapters missing and makes them anew.
void ZYLPrtFeatureImpl::DeleteAdapters() {
  _anc.reset();
  _prop.reset();
  _ccp.reset();
  _view.reset();
}

// One missing adapter is enough to remake all four. The forwarders use their adapter without a
// further test, so Init has to set every one of them.
void ZYLPrtFeatureImpl::Ready() {
  if (!_anc || !_prop || !_ccp || !_view) Init();
}

// The comma operator completes Ready before its right side is evaluated, so _anc is set by the
// time it is used; the forwarders below rely on the same order.
ZYLListValZYLBaseUnknown_var ZYLPrtFeatureImpl::GetAncestry() { return Ready(), _anc->GetAncestry(); }
int ZYLPrtFeatureImpl::IsAContextualFeature() { return Ready(), _prop->IsAContextualFeature(); }
int ZYLPrtFeatureImpl::IsAFreeFormFeature() { return Ready(), _prop->IsAFreeFormFeature(); }
ZYLUnicodeString ZYLPrtFeatureImpl::GetPolarity() { return Ready(), _prop->GetPolarity(); }
int ZYLPrtFeatureImpl::HasAnAxis(const ZYLBaseUnknown_var& iAxis) { return Ready(), _prop->HasAnAxis(iAxis); }
int ZYLPrtFeatureImpl::HasAnAxis() { return Ready(), _prop->HasAnAxis(); }
ZYLMathPlane ZYLPrtFeatureImpl::GetBoundingPlane(ZYLUnicodeString& oName) {
  return Ready(), _prop->GetBoundingPlane(oName);
}
int ZYLPrtFeatureImpl::CanBePatterned() { return Ready(), _prop->CanBePatterned(); }
ZYLListValZYLISpecObject_var ZYLPrtFeatureImpl::GiveMeYourFavoriteSketches() {
  return Ready(), _prop->GiveMeYourFavoriteSketches();
}
ZYLListValZYLISpecObject_var ZYLPrtFeatureImpl::GiveMeYourBRepSpecifications() {
  return Ready(), _prop->GiveMeYourBRepSpecifications();
}
ZYLListValZYLISpecObject_var ZYLPrtFeatureImpl::GiveMeYourFavoriteSpecifications() {
  return Ready(), _ccp->GiveMeYourFavoriteSpecifications();
}
int ZYLPrtFeatureImpl::IsElementValidForPaste(ZYLPathElement* iElement) {
  return Ready(), _ccp->IsElementValidForPaste(iElement);
}
ZYLMathPoint ZYLPrtFeatureImpl::GetAnchorPoint() { return Ready(), _ccp->GetAnchorPoint(); }
ZYLMathDirection ZYLPrtFeatureImpl::GetReferenceNormal() { return Ready(), _ccp->GetReferenceNormal(); }
int ZYLPrtFeatureImpl::CanBeDeleted(ZYLListValZYLISpecObject_var iDeleted) {
  return Ready(), _ccp->CanBeDeleted(iDeleted);
}
int ZYLPrtFeatureImpl::CanBeCopied() { return Ready(), _ccp->CanBeCopied(); }
void ZYLPrtFeatureImpl::GetExternalSpecifications(ZYLListValZYLISpecObject_var& oFirst,
                                                  ZYLListValZYLISpecObject_var& oSecond) {
  Ready();
  _view->GetExternalSpecifications(oFirst, oSecond);
}
ZYLListValZYLISpecObject_var ZYLPrtFeatureImpl::GetFavoriteSpecifications() {
  return Ready(), _view->GetFavoriteSpecifications();
}
int ZYLPrtFeatureImpl::GetGeneratedSpecifications(ZYLListValZYLISpecObject_var& ioGenerated) {
  return Ready(), _view->GetGeneratedSpecifications(ioGenerated);
}
