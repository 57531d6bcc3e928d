/*
 * Stores and reads the draft's default values, and decides which elements may fill or replace its
 * inputs and those of its pulling-direction sub-feature. Defaults are kept through ZYLIShape under
 * names built by DefaultName, with built-in values when nothing is stored. The behaviour classes
 * list what each role accepts, and the replace classes check a candidate. Replace then turns a
 * face or edge reference into a B-rep feature on the draft's input before it modifies the draft
 * through ZYLIDraft; other elements go to the base class.
 */
#include "ZYLPrtDraftExt.h"

#include <cmath>
#include <memory>
#include <string>

#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfElementFlags.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDraft.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

// Registers a class on a late type, binds its interface and defines its traced constructor and
// destructor, so a class using it must declare both and not define them elsewhere. The closing
// static_assert takes the semicolon written after each use.
#define ZYLPrtImplementDraftExt(Cls, Base, LateType, Itf)                                      \
  ZYLImplementClass(Cls, Base, ZYLDataExtension, LateType, "SolidShapingFeature");              \
  ZYLBindInterface(Itf, Cls);                                                                  \
  Cls::Cls() { ZYLPrtTrace().TraPutLN(#Cls "::" #Cls); }                                       \
  Cls::~Cls() { ZYLPrtTrace().TraPutLN(#Cls "::~" #Cls); }                                     \
  static_assert(true, "")

ZYLImplementClass(ZYLPrtDraftExt, ZYLBaseUnknown, ZYLDataExtension, "Draft", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtDraft, ZYLPrtDraftExt);
ZYLPrtImplementDraftExt(ZYLPrtDraftABehavior, ZYLBaseUnknown, "Draft", ZYLIAttrBehavior);
ZYLPrtImplementDraftExt(ZYLPrtDraftReplace, ZYLSpecReplaceExt, "Draft", ZYLIReplace);
ZYLPrtImplementDraftExt(ZYLPrtDraftReplaceUI, ZYLPrtAdapterReplUI, "Draft", ZYLIReplaceUI);
ZYLPrtImplementDraftExt(ZYLPrtPullDirABehavior, ZYLBaseUnknown, "PullDir", ZYLIAttrBehavior);
ZYLPrtImplementDraftExt(ZYLPrtPullDirReplace, ZYLSpecReplaceExt, "PullDir", ZYLIReplace);
ZYLPrtImplementDraftExt(ZYLPrtPullDirReplaceUI, ZYLPrtAdapterReplUI, "PullDir", ZYLIReplaceUI);

ZYLDefineInterface(ZYLIPrtDraft, {0x3d9b6e12, 0x5a71, 0x4c08, {0xb4, 0x2f, 0x61, 0x9e, 0x0d, 0x37, 0xa5, 0x12}});

namespace {

constexpr int DraftDefaultMode = 0;
constexpr double DraftDefaultAngle = 5.0;
// Below this length a stored default vector is no direction.
constexpr double DraftNullVector = 1e-12;

// Builds the key of a default value: "PullingDirection" gives "Draft_PullingDirection", and a
// suffix such as "X" is added at the end. Getter and setter must build the same key, or a stored
// value is no longer found.
ZYLUnicodeString DefaultName(const ZYLUnicodeString& iAttribute, const char* iSuffix = "") {
  return ZYLUnicodeString((std::string("Draft_") + iAttribute.ConvertToChar() + iSuffix).c_str());
}

bool IsRole(const ZYLUnicodeString& iName, const ZYLUnicodeString& iRole) { return iName == iRole; }

// Appends one alternative holding a single behaviour, so two calls give two separate choices
// rather than one choice asking for both behaviours. The list is created when the pointer is null
// and extended otherwise, so the caller must pass either null or a valid list.
void Alternative(ZYLSpecBehaviorAlternatives*& ioAlternatives, const IID* iBehavior) {
  if (!ioAlternatives) ioAlternatives = new ZYLSpecBehaviorAlternatives;
  auto* alternative = new ZYLSpecBehaviors;
  alternative->Append(iBehavior);
  ioAlternatives->Append(alternative);
}

ZYLISpecObject_var InputFeatureOf(ZYLSpecObject* iFeature) {
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLISpecObject_var input;
  if (inOut) inOut->GetInputFeature(input);
  return input;
}

// The reference as a B-rep feature relative to the feature's input
// feature, when it names a cell there (null otherwise).
ZYLISpecObject_var Featurized(ZYLBaseUnknown* iReference, ZYLSpecObject* iFeature) {
  const ZYLISpecObject_var input = InputFeatureOf(iFeature);
  ZYLISpecObject_var made = ZYLPrtFeaturizeOn(ZYLIFeaturize_var(iReference), input);
  ZYLIMfBRep_var brep(made.Get());
  std::vector<ZYLCell*> cells;
  // Finding a cell is the test that the reference exists on the input: a failed GetCells and an
  // empty cell list both count as not found. Callers rely on the null result to stop before they
  // touch the draft.
  if (!brep || brep->GetCells(cells) != S_OK || cells.empty()) return ZYLISpecObject_var();
  return made;
}

// iValue is a local copy that GetDefaultValue may overwrite. When the feature has no ZYLIShape, or
// the call leaves the value alone, the built-in default passed in comes back unchanged.
template <class Value>
Value DraftDefault(ZYLSpecObject* iFeature, const ZYLUnicodeString& iName, Value iValue) {
  ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(iFeature));
  if (shape) shape->GetDefaultValue(iName, iValue);
  return iValue;
}

// The draft a pulling-direction sub-feature belongs to: its father, else
// the draft that points to it.
ZYLSpecObject* DraftOfPullDir(ZYLSpecObject* iPullDir) {
  ZYLSpecObject* father = ZYLMfMechanicalFather(iPullDir);
  if (ZYLIDraft_var(static_cast<ZYLBaseUnknown*>(father))) return father;
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iPullDir));
  // The list of pointing objects belongs to the caller, so a unique_ptr holds it. The first object
  // in it that is a draft wins; when there is none the result is null, which Replace has to
  // handle.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> pointing(access ? access->ListPointingObjects(nullptr) : nullptr);
  for (int i = 1; pointing && i <= pointing->Size(); ++i) {
    ZYLISpecObject_var feature((*pointing)[i].Get());
    if (feature && ZYLIDraft_var(feature.Get())) return feature->GetSpecObject();
  }
  return nullptr;
}

}  // namespace

// --- defaults

int ZYLPrtDraftExt::GetDefaultMode() {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftExt::GetDefaultMode");
  return DraftDefault(ZYLPrtFeatureOf(this), DefaultName(strDraftMode), DraftDefaultMode);
}

void ZYLPrtDraftExt::SetDefaultMode(int iMode) {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftExt::SetDefaultMode");
  ZYLIShape_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))->SetDefaultValue(DefaultName(strDraftMode), iMode);
}

double ZYLPrtDraftExt::GetDefaultAngle() {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftExt::GetDefaultAngle");
  return DraftDefault(ZYLPrtFeatureOf(this), DefaultName(strDraftAngle), DraftDefaultAngle);
}

void ZYLPrtDraftExt::SetDefaultAngle(double iAngle) {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftExt::SetDefaultAngle");
  ZYLIShape_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))
      ->SetDefaultValue(DefaultName(strDraftAngle), iAngle);
}

ZYLISpecObject_var ZYLPrtDraftExt::GetDefaultPullingDirection() {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftExt::GetDefaultPullingDirection");
  return DraftDefault(ZYLPrtFeatureOf(this), DefaultName(ZYLUnicodeString("PullingDirection")), ZYLISpecObject_var());
}

void ZYLPrtDraftExt::SetDefaultPullingDirection(const ZYLISpecObject_var& iElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftExt::SetDefaultPullingDirection");
  ZYLISpecObject_var element = iElement;
  ZYLIShape_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))
      ->SetDefaultValue(DefaultName(ZYLUnicodeString("PullingDirection")), element);
}

ZYLMathDirection ZYLPrtDraftExt::GetDefaultPullingDirectionVector() {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftExt::GetDefaultPullingDirectionVector");
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  // Each component falls back to 0 on its own, so a vector never stored reads as (0, 0, 0). Its
  // length 0 is below 1e-12 and the answer becomes (0, 0, 1), while a stored (0, 3, 0) has length
  // 3 and is used.
  const ZYLMathVector stored(DraftDefault(feature, DefaultName(strPullDirMath, "X"), 0.0),
                             DraftDefault(feature, DefaultName(strPullDirMath, "Y"), 0.0),
                             DraftDefault(feature, DefaultName(strPullDirMath, "Z"), 0.0));
  if (std::sqrt(stored * stored) < DraftNullVector) return ZYLMathDirection(0, 0, 1);
  return ZYLMathDirection(stored);
}

// The three components are stored as given, under separate keys and with no length check. Storing
// (0, 0, 0) therefore makes the getter answer (0, 0, 1) again.
void ZYLPrtDraftExt::SetDefaultPullingDirectionVector(double iX, double iY, double iZ) {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftExt::SetDefaultPullingDirectionVector");
  ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  shape->SetDefaultValue(DefaultName(strPullDirMath, "X"), iX);
  shape->SetDefaultValue(DefaultName(strPullDirMath, "Y"), iY);
  shape->SetDefaultValue(DefaultName(strPullDirMath, "Z"), iZ);
}

// The surface itself is not looked at: the answer depends on the draft's multi-selection mode
// alone, 1 when it is not 0, and 0 when it is 0 or the feature is no draft.
int ZYLPrtDraftExt::IsRSurValidForSupport(ZYLIRSur*) {
  ZYLIDraft_var draft(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  const int valid = draft && draft->GetMultiselMode() != 0 ? 1 : 0;
  ZYLPrtTrace().TraPutLN((std::string("IsRSurValidForSupport = ") + std::to_string(valid)).c_str());
  return valid;
}

// --- behaviours

HRESULT ZYLPrtDraftABehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                   ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftABehavior::GetRequestedBehavior");
  // Parting and neutral accept either of two behaviours, a support just a surface reference. For
  // another name oAlternatives stays as it came in and the call still succeeds.
  if (IsRole(iName, strDraftParting) || IsRole(iName, strDraftNeutral)) {
    Alternative(oAlternatives, &ZYLIMfBiDimResult::ClassId());
    Alternative(oAlternatives, &ZYLIRSur::ClassId());
  } else if (IsRole(iName, strDraftSupportToDraft)) {
    Alternative(oAlternatives, &ZYLIRSur::ClassId());
  }
  return S_OK;
}

HRESULT ZYLPrtPullDirABehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                     ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtPullDirABehavior::GetRequestedBehavior");
  if (IsRole(iName, strPullingDirectionSpecification)) {
    Alternative(oAlternatives, &ZYLIREdge::ClassId());
    Alternative(oAlternatives, &ZYLIRSur::ClassId());
  }
  return S_OK;
}

// --- the draft's replace

HRESULT ZYLPrtDraftReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                     ZYLUnicodeString& oMessage, int& oValidity,
                                                     ZYLBaseUnknown* iOther) {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftReplace::IsElementValidForReplace");
  const HRESULT base = ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity, iOther);
  if (FAILED(base) || oValidity == 0) return E_FAIL;
  // The base class has set the validity to a non-zero value by now. It is cleared so that each
  // refusal below returns 0 along with E_FAIL.
  oValidity = 0;
  if (!IsRole(iName, strDraftParting) && !IsRole(iName, strDraftNeutral) && !IsRole(iName, strDraftSupportToDraft))
    return E_FAIL;
  const bool biDim = iElement && ZYLIMfBiDimResult_var(iElement);
  // A surface reference counts only when the draft has an input feature, because Replace has to
  // find the face on that input.
  const bool surface = iElement && ZYLIRSur_var(iElement) && InputFeatureOf(GetSpecObject());
  if (!biDim && !surface) return E_FAIL;
  oValidity = 1;
  return S_OK;
}

HRESULT ZYLPrtDraftReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                    ZYLBaseUnknown* iOldElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftReplace::Replace");
  // Null and elements that are not surface references are left to the general replace; the code
  // below deals with faces to be turned into B-rep features.
  if (!ioNewElement || !ZYLIRSur_var(ioNewElement))
    return ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement);
  ZYLIDraft_var draft(static_cast<ZYLBaseUnknown*>(GetSpecObject()));
  if (!draft) return E_FAIL;
  // The new face is checked on the input before anything changes.
  const ZYLISpecObject_var made = Featurized(ioNewElement, GetSpecObject());
  if (!made) return E_FAIL;
  if (IsRole(iName, strDraftNeutral)) {
    draft->Neutral(made);
  } else if (IsRole(iName, strDraftParting)) {
    draft->Parting(made);
  } else if (IsRole(iName, strDraftSupportToDraft)) {
    // The new support is added before the old one is removed, so a draft with a single support is
    // not left without one in between. With no old element the list of removals is empty and the
    // replace amounts to an addition.
    ZYLPrtDraftElements added;
    added.Append(made);
    draft->AddSupportToDraft(added);
    ZYLPrtDraftElements removed;
    if (ZYLISpecObject_var old = ZYLISpecObject_var(iOldElement)) removed.Append(old);
    draft->DeleteSupportToDraft(removed);
  } else {
    return E_FAIL;
  }
  // The caller gets back the B-rep feature now used by the draft, in place of the reference it
  // passed in.
  ioNewElement = made.Get();
  return S_OK;
}

// --- the pulling direction's replace

HRESULT ZYLPrtPullDirReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                       ZYLUnicodeString& oMessage, int& oValidity,
                                                       ZYLBaseUnknown* iOther) {
  ZYLPrtTrace().TraPutLN("ZYLPrtPullDirReplace::IsElementValidForReplace");
  const HRESULT base = ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity, iOther);
  if (FAILED(base) || oValidity == 0) return E_FAIL;
  oValidity = 0;
  if (!IsRole(iName, strPullingDirectionSpecification) || !iElement) return E_FAIL;
  ZYLMathVector direction(0, 0, 0);
  ZYLISpecObject_var element(iElement);
  // A face or edge reference is accepted on its type, and its direction is worked out later in
  // Replace, which can still refuse it. Another element, such as a plane or a line, must give a
  // direction here.
  const bool reference = ZYLIRSur_var(iElement) || ZYLIREdge_var(iElement);
  if (!reference && !(element && ZYLPrtElementDirection(element, direction))) return E_FAIL;
  oValidity = 1;
  return S_OK;
}

HRESULT ZYLPrtPullDirReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                      ZYLBaseUnknown* iOldElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtPullDirReplace::Replace");
  ZYLSpecObject* father = DraftOfPullDir(GetSpecObject());
  ZYLIDraft_var draft(static_cast<ZYLBaseUnknown*>(father));
  // The original element is kept because ioNewElement may be overwritten below, while the inverse
  // flag at the end is read from the element the caller supplied.
  ZYLBaseUnknown* newElement = ioNewElement;
  HRESULT status = E_FAIL;
  const bool reference = newElement && (ZYLIRSur_var(newElement) || ZYLIREdge_var(newElement));
  if (reference) {
    // The direction is taken from the new element, checked on the draft's
    // input, before anything changes.
    const ZYLISpecObject_var made = draft ? Featurized(newElement, father) : ZYLISpecObject_var();
    ZYLMathVector direction(0, 0, 0);
    // The role, the direction and its length are all tested before the first change. A null vector
    // gives a product of 0 and is refused, so on failure the draft keeps its old direction.
    if (made && IsRole(iName, strPullingDirectionSpecification) && ZYLPrtElementDirection(made, direction) &&
        direction * direction > 0.0) {
      ZYLPrtTrace().TraPutLN(" on remplace la Pulling direction par une Rsur plane");
      // Vector and element are both set, since the build orients a plane or line element along the
      // stored vector. If the old vector stayed, it could turn the new element's direction round.
      draft->ModifyPullingDirection(direction.GetX(), direction.GetY(), direction.GetZ());
      draft->ModifyPullingDirection(made);
      ioNewElement = made.Get();
      status = S_OK;
    }
  } else {
    status = ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement);
  }
  ZYLIInverseFlag_var inverse(newElement);
  // Runs after either branch, once the replace has succeeded, and reverses the vector read back
  // from the draft: (0, 0, 1) becomes (0, 0, -1). The build keeps this choice for a plane with
  // normal (0, 0, 1): its product with the stored vector is -1, not above 0, so the normal is
  // reversed too. An element without the inverse flag interface leaves the vector as it is.
  if (SUCCEEDED(status) && draft && inverse && inverse->GetInverseFlag() == 1) {
    ZYLPrtTrace().TraPutLN("Inversion de la Pulling direction lors du replace");
    const ZYLMathDirection stored = draft->GetPullingDirection();
    draft->ModifyPullingDirection(-stored.GetX(), -stored.GetY(), -stored.GetZ());
  }
  return status;
}
