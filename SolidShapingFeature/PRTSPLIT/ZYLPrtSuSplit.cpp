/*
 * Cuts a solid with a plane, surface or shell, or sews a skin onto it, and serves the two features
 * that do so. Both features forward to one shared Build, which reads the element and the side from
 * attributes, prepares the contextual report, runs the operator and stores the body. The helpers
 * for ancestry, paste and replacement read the same two attributes, so the attributes are the only
 * state the parts share. Replacement may turn a picked reference into a B-rep feature on the
 * incoming solid before it is stored.
 */
#include "ZYLPrtSuSplit.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLDynSplitOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDescendants.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIMf3DBehavior.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfElementFlags.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtMirror.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"
#include "ZYLSurface.h"
#include "ZYLTopResultScope.h"
#include "ZYLTopologicalOperator.h"

// Both features answer ZYLISuSplit, but only the split answers ZYLISplit. IsSplit and the split's
// replace code tell the two apart by that query, so binding ZYLISplit to the sewing would change
// their answers.
ZYLImplementClass(ZYLPrtSplit, ZYLBaseUnknown, ZYLDataExtension, "Split", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtSplit);
ZYLBindInterface(ZYLISuSplit, ZYLPrtSplit);
ZYLBindInterface(ZYLISplit, ZYLPrtSplit);
ZYLImplementClass(ZYLPrtSewing, ZYLBaseUnknown, ZYLDataExtension, "SewSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtSewing);
ZYLBindInterface(ZYLISuSplit, ZYLPrtSewing);
ZYLBindInterface(ZYLISewing, ZYLPrtSewing);
ZYLImplementClass(ZYLPrtSplitABehavior, ZYLBaseUnknown, ZYLDataExtension, "Split", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtSplitABehavior);
ZYLImplementClass(ZYLPrtSewingABehavior, ZYLBaseUnknown, ZYLDataExtension, "SewSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtSewingABehavior);
ZYLImplementClass(ZYLPrtSplitReplace, ZYLSpecReplaceExt, ZYLDataExtension, "Split", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtSplitReplace);
ZYLBindInterface(ZYLIReplaceUI, ZYLPrtSplitReplace);
ZYLImplementClass(ZYLPrtSewingReplace, ZYLSpecReplaceExt, ZYLDataExtension, "SewSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtSewingReplace);

namespace {

constexpr const char* SplitSource = "SolidShapingFeature\\PRTSPLIT.m\\src\\ZYLPrtSuSplit";
constexpr int SplitPositive = 1;
constexpr int SplitNegative = 2;

void Trace(const std::string& iLine) { ZYLPrtTrace().TraPutLN(iLine.c_str()); }

std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

// Being noreturn, it lets callers use a pointer right after the null test that calls it.
[[noreturn]] void RaiseNoResult(int iLine) {
  ZYLRaise(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), SplitSource, iLine);
}

// Null when the feature has no in/out access or no input, so callers test the result before using
// it.
ZYLISpecObject_var IncomingOf(ZYLSpecObject* iFeature) {
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLISpecObject_var input;
  if (inOut) inOut->GetInputFeature(input);
  return input;
}

bool IsAlternativeListName(const ZYLUnicodeString& iName) { return iName == strSplitPlane; }

// One alternative of one interface per entry.
ZYLSpecBehaviorAlternatives* Alternatives(std::initializer_list<const IID*> iInterfaces) {
  // The outer list means "or", an inner list "and". The split's two interfaces thus give two inner
  // lists of one entry, and an element needs only one of them.
  auto* alternatives = new ZYLSpecBehaviorAlternatives;
  for (const IID* iid : iInterfaces) {
    auto* alternative = new ZYLSpecBehaviors;
    alternative->Append(iid);
    alternatives->Append(alternative);
  }
  return alternatives;
}

// The side toggled when the element asks its direction reversed.
void ToggleOnInversion(ZYLBaseUnknown* iElement, ZYLSpecObject* iOwner) {
  ZYLIInverseFlag_var flag(iElement);
  ZYLISuSplit_var split(static_cast<ZYLBaseUnknown*>(iOwner));
  // An element without the flag interface leaves the side alone, as does a flag of 0.
  if (!flag || !split || flag->GetInverseFlag() == 0) return;
  // Any side but 0 counts as the negative one, so 0 becomes 1, while 1 or a stored 2 becomes 0.
  split->ModifySplitType(split->GetSplitType() != 0 ? 0 : 1);
}

// A B-rep feature made for a check only.
void RemoveMade(const ZYLISpecObject_var& iMade) {
  // A null feature gives a null life cycle, so callers may pass the result of a failed featurize
  // without testing it.
  if (LifeCycleObject_var life = LifeCycleObject_var(iMade.Get())) life->remove(0);
}

}  // namespace

ZYLSpecObject* ZYLPrtSuSplit::Owner() const { return ZYLPrtFeatureOf(_owner); }

bool ZYLPrtSuSplit::IsSplit() const { return ZYLISplit_var(static_cast<ZYLBaseUnknown*>(Owner())) ? true : false; }

// The element goes through the B-rep input service, whereas the side is written straight to its
// attribute.
void ZYLPrtSuSplit::ModifySplitPlane(const ZYLISpecObject_var& iElement) {
  Trace("ZYLPrtSuSplit::ModifySplitPlane");
  ZYLPrtReplaceBRepInput(Owner(), strSplitPlane.ConvertToChar(), iElement);
}

// The side is stored as given, without a range check; readers only compare it with 0. Without the
// attribute nothing changes.
void ZYLPrtSuSplit::ModifySplitType(int iSide) {
  Trace("ZYLPrtSuSplit::ModifySplitType");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Owner()));
  if (access && access->TestAttrName(strSplitType.ConvertToChar()))
    access->SetInteger(strSplitType.ConvertToChar(), iSide, 0);
}

ZYLISpecObject_var ZYLPrtSuSplit::GetPlane() {
  Trace("ZYLPrtSuSplit::GetPlane");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Owner()));
  if (!access || !access->TestAttrName(strSplitPlane.ConvertToChar())) return ZYLISpecObject_var();
  return access->GetSpecObject(strSplitPlane.ConvertToChar(), 0);
}

// A missing attribute reads as 0, which Build takes as the positive side.
int ZYLPrtSuSplit::GetSplitType() {
  Trace("ZYLPrtSuSplit::GetSplitType");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Owner()));
  if (!access || !access->TestAttrName(strSplitType.ConvertToChar())) return 0;
  return access->GetInteger(strSplitType.ConvertToChar(), 0);
}

// The name selects the operation: strSplit cuts, and any other name sews. Failures leave through
// CatchPrtError rather than through the return value, which is 0 on every normal return.
int ZYLPrtSuSplit::Build(const ZYLUnicodeString& iName) {
  Trace("ZYLPrtSuSplit::Build");
  ZYLSpecObject* object = Owner();
  ZYLISpecObject_var owner(static_cast<ZYLBaseUnknown*>(object));
  ZYLIUpdateError_var updateError(owner.Get());
  if (updateError) updateError->UnsetUpdateError();
  // These three are declared outside the try block because the storing step after it needs them.
  ZYLBody* result = nullptr;
  bool fromFaces = false;
  ZYLISpecObject_var element;
  try {
    ZYLIPrtContainer_var part(object ? static_cast<ZYLBaseUnknown*>(object->GetFeatContainer()) : nullptr);
    ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
    ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
    element = GetPlane();
    const int side = GetSplitType();
    // Raised inside the try block, so a missing element goes through the same handler as an
    // operator failure.
    if (!element) RaiseNoResult(154);
    MakeDelegation(element);
    ZYLISpecObject_var incoming = IncomingOf(object);
    // The two lists run in parallel: each operand name needs a key at the same position.
    ZYLPrtOperandList operands{NameOf(element)}, keys{MfKeyNone};
    ZYLBody* solid = CleanContextualFeature(owner, operands, keys);
    // The cutting element. A shell body made of several faces is the
    // build's own: what the result does not take of it leaves the factory
    // (all of it when the build fails).
    ZYLGeometry* cutting = nullptr;
    std::optional<ZYLTopResultScope> madeShell;
    // The list is ours to delete, hence the unique_ptr; it may be null.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> faceValues(element->GetImplementationValue("ZYLFace"));
    std::vector<ZYLCell*> faces;
    // The value list counts from 1. Entries that are not faces are skipped, so the vector can be
    // shorter than the list.
    if (faceValues)
      for (int i = 1; i <= faceValues->Size(); ++i)
        if (auto* face = dynamic_cast<ZYLFace*>(static_cast<ZYLBaseUnknown*>((*faceValues)[i]))) faces.push_back(face);
    // Tests the value list, not the filtered vector. Values without a single real face therefore
    // still take this branch, leave the cutting element null and end in the no-result error.
    if (faceValues && faceValues->Size() > 0) {
      fromFaces = true;
      if (faces.size() == 1) {
        // A single face cuts with its underlying surface, so no shell is built.
        cutting = static_cast<ZYLFace*>(faces.front())->GetSurface(nullptr);
      } else if (!faces.empty()) {
        // The scope has to be open before the shell operator runs, so that it covers the geometry
        // the operator creates.
        madeShell.emplace(factory);
        std::unique_ptr<ZYLDynShellBodyOperator> shell(ZYLDynCreateShellBody(factory, faces, nullptr));
        shell->Run();
        cutting = shell->GetResult();
      }
    } else if (ZYLGeometry* geometry = ZYLPrtElementGeometry(element)) {
      // A plane or surface feature: the incoming solid is an operand too.
      cutting = geometry;
      // The lists now hold two operands and two keys, the element first and then the incoming
      // solid. The feature is cleaned again with them, and that second solid replaces the first.
      operands.push_back(NameOf(incoming));
      keys.emplace_back(MfKeyNone);
      solid = CleanContextualFeature(owner, operands, keys);
    }
    // Without a solid nothing runs and nothing is raised here; the result stays null and the
    // feature is not updated.
    if (solid) {
      ZYLMfProcReport* report = history ? history->Find(NameOf(owner)) : nullptr;
      // Without a report the operators are given a null journal.
      ZYLKRNJournalList* journal = report ? report->GetJournal() : nullptr;
      if (iName == strSplit) {
        Trace("BUILD DU SPLIT");
        Trace(side == 0 ? "Positive---->" : "Negative---->");
        // Any side but 0 keeps the negative side.
        std::unique_ptr<ZYLDynSplitOperator> op(
            ZYLDynCreateSplit(factory, solid, side == 0 ? SplitPositive : SplitNegative, journal));
        if (!cutting) RaiseNoResult(__LINE__);
        // The plane test must precede the surface test: a face's surface can itself be a plane,
        // and in the other order it would be handed over as a general surface.
        if (auto* plane = dynamic_cast<ZYLPlane*>(cutting))
          op->SetCuttingElement(plane);
        else if (auto* body = dynamic_cast<ZYLBody*>(cutting))
          op->SetCuttingElement(body);
        else if (auto* surface = dynamic_cast<ZYLSurface*>(cutting))
          op->SetCuttingElement(surface);
        else
          RaiseNoResult(__LINE__);
        op->Run();
        result = op->GetResult();
      } else {
        Trace("BUILD DU SEWING");
        ZYLTopologicalOperator op(factory, journal, nullptr);
        // Only a body can be sewn. A cutting element of another type leaves the result null, which
        // raises just below.
        if (auto* skin = dynamic_cast<ZYLBody*>(cutting)) {
          Trace("Avant SewSkin");
          // Side 0 is passed as 1, any other side as -1.
          result = op.SewSkin(solid, skin, side == 0 ? 1 : -1);
          Trace("Apres SewSkin");
        }
      }
      // Comes before the scope is dismissed, so on a missing result unwinding still removes the
      // shell that was made.
      if (!result) RaiseNoResult(306);
      if (madeShell) {
        // The order matters: first drop what the result does not use, then dismiss the scope so
        // that its destructor leaves the rest in place.
        madeShell->DropUnreached(result);
        madeShell->Dismiss();
      }
      Trace("hSolidOpere");
    }
  } catch (ZYLErrorException& e) {
    // Must come before CatchPrtError, which raises the error again; a line placed after that call
    // would not run.
    UpdateLightContextualFeature(owner);
    CatchPrtError(updateError, e.Peek());
  }
  if (result) {
    Trace("C'est la nouvelle version");
    // Faces of an element that is not a ZYLIMfFsur keep the report already filled during the
    // build. Other elements are stored with a fresh operand list that names the element alone.
    if (fromFaces && !ZYLIMfFsur_var(element.Get())) {
      UpdateContextualFeature(owner, result, ZYLMfStoreProcReport);
    } else {
      ZYLPrtOperandList operands{NameOf(element)}, keys{MfKeyNone};
      UpdateContextualFeature(owner, result, operands, keys);
    }
  }
  return 0;
}

// Defines constructor, destructor and Build for a feature class. Each object owns its shared
// implementation, which gets the object as owner. The closing static_assert makes the semicolon
// after each use required.
#define ZYLPrtImplementSuSplitFeature(Cls, Name, Destructor)   \
  Cls::Cls() : _split(std::make_unique<ZYLPrtSuSplit>(this)) { \
    Trace(#Cls "::" #Cls);                                     \
  }                                                            \
  Cls::~Cls() { Trace(Destructor); }                           \
  int Cls::Build() {                                           \
    Trace(#Cls "::Build");                                     \
    _split->Build(Name);                                       \
    return 0;                                                  \
  }                                                            \
  static_assert(true, "")
ZYLPrtImplementSuSplitFeature(ZYLPrtSplit, strSplit, "ZYLPrtSplit::~ZYLPrtSplit");
ZYLPrtImplementSuSplitFeature(ZYLPrtSewing, strSewing, "ZYLPrtSplit::~ZYLPrtSewing");
#undef ZYLPrtImplementSuSplitFeature

// Each helper is given this object and is owned by it, so none outlives it.
void ZYLPrtSuSplitImpl::Init() {
  Trace("ZYLPrtSuSplitImpl::Init");
  _anc = std::make_unique<ZYLPrtSuSplitAnc>(this);
  _prop = std::make_unique<ZYLPrtSuSplitProp>(this);
  _ccp = std::make_unique<ZYLPrtSuSplitCCP>(this);
  _view = std::make_unique<ZYLPrtAdapterView>(this);
}

// The incoming feature comes first, then the cutting element. Null ones are left out, so the list
// holds from zero to two entries.
ZYLListValZYLBaseUnknown_var ZYLPrtSuSplitAnc::GetAncestry() {
  Trace("ZYLPrtSuSplitAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  if (ZYLISpecObject_var incoming = IncomingOf(Feature())) ancestry.Append(ZYLBaseUnknown_var(incoming.Get()));
  ZYLISuSplit_var split(static_cast<ZYLBaseUnknown*>(Feature()));
  if (ZYLISpecObject_var element = split ? split->GetPlane() : ZYLISpecObject_var())
    ancestry.Append(ZYLBaseUnknown_var(element.Get()));
  return ancestry;
}

// Empty for the sewing, and for a split whose element is not a B-rep feature, such as one that
// lacks ZYLIMfBRep.
ZYLListValZYLISpecObject_var ZYLPrtSuSplitProp::GiveMeYourBRepSpecifications() {
  Trace("ZYLPrtSuSplitProp::GiveMeYourBRepSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(Feature()));
  if (!feature || !feature->IsSubTypeOf(strSplit.ConvertToChar())) return specifications;
  ZYLISuSplit_var split(feature.Get());
  ZYLISpecObject_var element = split ? split->GetPlane() : ZYLISpecObject_var();
  if (element && ZYLIMfBRep_var(element.Get())) specifications.Append(element);
  return specifications;
}

// Unlike the B-rep specifications, the element is given for both features and whatever its kind.
ZYLListValZYLISpecObject_var ZYLPrtSuSplitCCP::GiveMeYourFavoriteSpecifications() {
  Trace("ZYLPrtSuSplitCCP::GiveMeYourFavoriteSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  ZYLISuSplit_var split(static_cast<ZYLBaseUnknown*>(Feature()));
  if (ZYLISpecObject_var element = split ? split->GetPlane() : ZYLISpecObject_var()) specifications.Append(element);
  return specifications;
}

int ZYLPrtSuSplitCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  Trace("ZYLPrtSuSplitCCP::IsElementValidForPaste");
  if (!iElement) return 0;
  // After this call the first father step yields the leaf itself, the object the tests below look
  // at.
  iElement->InitToLeafElement();
  ZYLBaseUnknown* first = iElement->NextFatherElement();
  if (!first) return 0;
  ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(Feature()));
  const bool split = feature && feature->IsSubTypeOf(strSplit.ConvertToChar());
  // A split takes a reference surface or a plane here, a sewing a body or a surface. What fails
  // its own test can still pass as a shape feature body, which suits both.
  if (split && (ZYLIRSur_var(first) || dynamic_cast<ZYLPlane*>(first))) return 1;
  if (!split && (dynamic_cast<ZYLBody*>(first) || dynamic_cast<ZYLSurface*>(first))) return 1;
  return ZYLIShapeFeatureBody_var(first) ? 1 : 0;
}

HRESULT ZYLPrtSplitABehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                   ZYLSpecBehaviorAlternatives*& oAlternatives) {
  Trace("ZYLPrtSplitABehavior::GetRequestedBehavior");
  // For other attribute names the output is left untouched and the answer is still S_OK, so the
  // caller should set the pointer beforehand.
  if (IsAlternativeListName(iName)) oAlternatives = Alternatives({&IID_ZYLIRSur, &IID_ZYLIMfBiDimResult});
  return S_OK;
}

HRESULT ZYLPrtSewingABehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                    ZYLSpecBehaviorAlternatives*& oAlternatives) {
  Trace("ZYLPrtSewingABehavior::GetRequestedBehavior");
  // A reference surface alone is not offered here, unlike for the split.
  if (IsAlternativeListName(iName)) oAlternatives = Alternatives({&IID_ZYLIMfBiDimResult});
  return S_OK;
}

// Validity is set to 1 here on two paths: a two-dimensional result is taken at once, while a
// reference surface has to resolve to a plane on the incoming solid. The check leaves the split's
// own attributes unchanged.
HRESULT ZYLPrtSplitReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                     ZYLUnicodeString& oMessage, int& oValidity,
                                                     ZYLBaseUnknown* iOther) {
  Trace("ZYLPrtSplitReplace::IsElementValidForReplace");
  if (!ZYLPrtBaseReplaceAccepts(*this, iName, iElement, oMessage, oValidity, iOther)) return E_FAIL;
  if (!(iName == strSplitPlane) || !iElement) return E_FAIL;
  if (ZYLIMfBiDimResult_var(iElement)) {
    oValidity = 1;
    return S_OK;
  }
  ZYLSpecObject* owner = GetSpecObject();
  ZYLISpecObject_var incoming = IncomingOf(owner);
  ZYLIFeaturize_var featurize(iElement);
  if (!ZYLIRSur_var(iElement) || !ZYLISplit_var(static_cast<ZYLBaseUnknown*>(owner)) || !incoming || !featurize)
    return E_FAIL;
  // A reference whose face is a plane, resolved on the incoming solid.
  ZYLISpecObject_var made = ZYLPrtFeaturizeOn(featurize, incoming);
  ZYLListPtrZYLFace faces = ZYLPrtFacesOf(made);
  // Worked out before the made feature is removed, since the faces come from it. Only the first
  // face is looked at, and no face at all counts as not planar.
  const bool planar = faces.Size() > 0 && faces[1] && dynamic_cast<ZYLPlane*>(faces[1]->GetSurface(nullptr));
  RemoveMade(made);
  if (!planar) return E_FAIL;
  oValidity = 1;
  return S_OK;
}

// For a split, a reference surface is stored as a B-rep feature made on the incoming solid;
// anything else goes to the base replace with its attribute name.
HRESULT ZYLPrtSplitReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                    ZYLBaseUnknown* iOldElement) {
  Trace("ZYLPrtSplitReplace::Replace");
  ZYLSpecObject* owner = GetSpecObject();
  ToggleOnInversion(ioNewElement, owner);
  if (ioNewElement && ZYLIRSur_var(ioNewElement) && ZYLISplit_var(static_cast<ZYLBaseUnknown*>(owner))) {
    ZYLISpecObject_var incoming = IncomingOf(owner);
    ZYLIFeaturize_var featurize(ioNewElement);
    if (!incoming || !featurize) return E_FAIL;
    ZYLISpecObject_var made = ZYLPrtFeaturizeOn(featurize, incoming);
    // A feature that resolves to no face is removed again, and the stored element is kept.
    if (!made || ZYLPrtFacesOf(made).Size() == 0) {
      RemoveMade(made);
      return E_FAIL;
    }
    ZYLISuSplit_var(static_cast<ZYLBaseUnknown*>(owner))->ModifySplitPlane(made);
    // The caller gets back the feature that was really stored instead of the reference it passed.
    ioNewElement = made.Get();
    return S_OK;
  }
  return ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement);
}

HRESULT ZYLPrtSplitReplace::FindValidElementForReplace(const ZYLUnicodeString& iRole, ZYLPathElement* iSelection,
                                                       ZYLBaseUnknown*, ZYLBaseUnknown_var& oElement) {
  Trace("ZYLPrtSplitReplaceUI::FindElementValidForReplace");
  return ZYLPrtFindElementValidForReplace(
      iSelection,
      [this, &iRole](ZYLBaseUnknown* iCandidate, int& oValidity) {
        // The check needs a message to fill, but the search has no use for it and drops it.
        ZYLUnicodeString message;
        return IsElementValidForReplace(iRole, iCandidate, message, oValidity, nullptr);
      },
      oElement);
}

HRESULT ZYLPrtSewingReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                      ZYLUnicodeString& oMessage, int& oValidity,
                                                      ZYLBaseUnknown* iOther) {
  Trace("ZYLPrtSewingReplace::IsElementValidForReplace");
  if (!ZYLPrtBaseReplaceAccepts(*this, iName, iElement, oMessage, oValidity, iOther)) return E_FAIL;
  // The base check alone is not enough: the sewing accepts only a two-dimensional result, and only
  // for its one element attribute.
  if (!(iName == strSplitPlane) || !iElement || !ZYLIMfBiDimResult_var(iElement)) return E_FAIL;
  oValidity = 1;
  return S_OK;
}

HRESULT ZYLPrtSewingReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                     ZYLBaseUnknown* iOldElement) {
  Trace("ZYLPrtSewingReplace::Replace");
  // Done before the base call, while the pointer still denotes the element that carries the
  // inversion flag.
  ToggleOnInversion(ioNewElement, GetSpecObject());
  return ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement);
}

// Walks from the leaf of the selection to its father, picks one of them as candidate and lets the
// given check judge it. The output is cleared first, so an early failure never leaves an old
// element in it.
HRESULT ZYLPrtFindElementValidForReplace(ZYLPathElement* iSelection, const ZYLPrtReplaceCheck& iValid,
                                         ZYLBaseUnknown_var& oElement) {
  oElement = ZYLBaseUnknown_var();
  if (!iSelection || !iValid) return E_FAIL;
  iSelection->InitToLeafElement();
  ZYLBaseUnknown* picked = iSelection->NextFatherElement();
  ZYLBaseUnknown* father = iSelection->NextFatherElement();
  ZYLBaseUnknown* candidate = nullptr;
  if (picked && ZYLIRSur_var(picked)) {
    ZYLIMf3DBehavior_var behavior(father);
    // On a solid the reference itself; on a surface its feature.
    const bool solid = behavior && FAILED(behavior->IsASurface()) && SUCCEEDED(behavior->IsASolid());
    // Without a father the picked reference is the only choice. A father that is not clearly a
    // solid is taken in its place.
    candidate = solid || !father ? picked : father;
  } else if (picked && ZYLIMfBiDimResult_var(picked)) {
    candidate = picked;
  }
  if (!candidate) return E_FAIL;
  int validity = 0;
  const HRESULT answer = iValid(candidate, validity);
  // The validity decides whether the element is returned, not the HRESULT: a check that leaves it
  // at 0 gives a null element whatever it answers.
  if (validity) oElement = ZYLBaseUnknown_var(candidate);
  return answer;
}
