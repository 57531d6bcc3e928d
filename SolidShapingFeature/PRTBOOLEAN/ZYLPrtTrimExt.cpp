/*
 * Runs the trim's build, edits its face lists and replaces faces in two of them. Both build
 * entries meet in BuildTrim, which hands the inherited BuildBoolean a callable that trims with or
 * without the lists. The list operations share two free functions that update the feature's
 * attribute list and then its descendants, inside a frame that traces entry, error and exit. A
 * replacement first turns the new surface into a face feature on one of the operands, then edits
 * the list through ZYLITrim. The lists live in the feature's attributes, so the separate extension
 * classes work on the same data.
 */
#include "ZYLPrtTrimExt.h"

#include <string>

#include "PrtBooleanNames.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

// The four classes extend the same late type, so a query on one trim feature reaches whichever
// class binds the interface. ZYLPrtTrimReplace relies on this to get from its own feature to the
// list operations of ZYLPrtTrimExt.
ZYLImplementClass(ZYLPrtTrimExt, ZYLBaseUnknown, ZYLDataExtension, "Trim", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtTrimExt);
ZYLBindInterface(ZYLITrim, ZYLPrtTrimExt);
ZYLImplementClass(ZYLPrtTrimBehavior, ZYLBaseUnknown, ZYLDataExtension, "Trim", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtTrimBehavior);
ZYLImplementClass(ZYLPrtTrimReplace, ZYLSpecReplaceExt, ZYLDataExtension, "Trim", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtTrimReplace);
ZYLImplementClass(ZYLPrtTrimShapeBody, ZYLMfShapeBody, ZYLDataExtension, "Trim", "SolidShapingFeature");
ZYLBindInterface(ZYLIShapeFeatureBody, ZYLPrtTrimShapeBody);

namespace {

constexpr const char* TrimSource = "SolidShapingFeature\\PRTBOOLEAN.m\\src\\ZYLPrtTrimExt";

void Trace(const std::string& iLine) { ZYLPrtTrace().TraPutLN(iLine.c_str()); }

// Compares the underlying feature objects, not the handles. A null on either side is never a
// match, even against another null.
bool SameFeature(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) {
  return iFirst && iSecond && iFirst->GetSpecObject() == iSecond->GetSpecObject();
}

// Runs a list operation in its frame: an error is traced and raised again.
template <class Step>
void Framed(const char* iOperation, Step iStep) {
  // An early return inside the step still counts as a normal end and traces the exit line. Only
  // ZYLErrorException is traced as an error; other exceptions pass straight through.
  Trace(std::string("ZYLPrtTrimExt::") + iOperation + " - Entree");
  try {
    iStep();
  } catch (const ZYLErrorException&) {
    Trace(std::string("ERROR in ZYLPrtTrimExt::") + iOperation);
    throw;
  }
  Trace(std::string("ZYLPrtTrimExt::") + iOperation + " - Sortie");
}

// ChangeAttributeQuality walks this table, so a face list left out of it would keep its old
// quality.
const ZYLUnicodeString* const TrimLists[] = {&PrtRemoveFaces, &PrtKeepFaces, &PrtRemoveByAdjacentFaces,
                                             &PrtAdjacentForRemoveFaces, &PrtKeepByAdjacentFaces,
                                             &PrtAdjacentForKeepFaces};

}  // namespace

void ZYLPrtTrimAppendFace(ZYLSpecObject* iTrim, const ZYLUnicodeString& iList, const ZYLISpecObject_var& iFace) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iTrim));
  if (!access || !iFace) return;
  // Position 0 appends; existing entries are numbered from 1, as the loop in
  // ZYLPrtTrimWithdrawFace shows.
  access->SetSpecObject(iList.ConvertToChar(), iFace.Get(), 0);
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iTrim));
  // The list takes the face whatever its kind, but only a B-rep feature becomes a child of the
  // trim.
  if (descendants && ZYLIMfBRep_var(iFace.Get())) descendants->AddChild(iFace);
}

void ZYLPrtTrimWithdrawFace(ZYLSpecObject* iTrim, const ZYLUnicodeString& iList, const ZYLISpecObject_var& iFace) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iTrim));
  if (!access || !iFace) return;
  const std::string name = iList.ConvertToChar();
  ZYLISpecAttrKey_var key(access->GetAttrKey(name.c_str()), ZYLAdopt);
  if (!key) return;
  const int size = access->GetListSize(key.Get());
  // The loop must stop after a removal, since later entries move up and size no longer holds.
  // Withdrawing A from A, B, A leaves B, A.
  for (int i = 1; i <= size; ++i)
    if (SameFeature(access->GetSpecObject(key.Get(), i), iFace)) {
      access->RemovePosition(key.Get(), i);
      break;
    }
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iTrim));
  if (descendants) descendants->RemoveChild(iFace);
}

int ZYLPrtTrimExt::Build() {
  Trace("ZYLPrtTrimExt::Build");
  return BuildTrim(1);
}

int ZYLPrtTrimExt::BuildShape() {
  Trace("ZYLPrtTrimExt::BuildShape");
  return 0;
}

// Takes the same route as Build with the flag at 0: the face lists stay stored on the feature but
// play no part in the result.
int ZYLPrtTrimExt::Union() {
  Trace("ZYLPrtTrimExt::Union");
  return BuildTrim(0);
}

int ZYLPrtTrimExt::BuildTrim(int iWithFaces) {
  Trace("ZYLPrtTrimExt::BuildTrim");
  // The fields not named here keep their defaults: a null result would be stored, and the tool
  // check that Assemble asks for is not run.
  ZYLPrtBuildSteps steps{"TRIM", "ZYLPrtTrimExt", TrimSource, nullptr, nullptr};
  steps.two = [this, iWithFaces](ZYLGeoFactory* f, ZYLBody* a, ZYLBody* b) {
    ZYLBody* result = iWithFaces ? CreateTrim(f, a, b) : CreateTrimWithoutCst(f, a, b);
    Trace(" -- Operation TRIM OK  --");
    return result;
  };
  // A null callable here would make BuildBoolean copy a single body unchanged. Reusing the
  // two-body step lets the trim handle that case itself, as a lump removal.
  steps.one = steps.two;
  steps.deleteScopeAlways = true;
  return BuildBoolean(steps);
}

// Any non-zero input becomes quality 1. A list whose key the feature does not give is skipped, and
// the others are still set.
void ZYLPrtTrimExt::ChangeAttributeQuality(int iInput) {
  Framed("ChangeAttributeQuality", [&] {
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!access) return;
    for (const ZYLUnicodeString* list : TrimLists)
      if (ZYLISpecAttrKey_var key = ZYLISpecAttrKey_var(access->GetAttrKey(list->ConvertToChar()), ZYLAdopt))
        access->SetQuality(key.Get(), iInput ? 1 : 0);
  });
}

void ZYLPrtTrimExt::AddFaceToRemove(const ZYLISpecObject_var& iFace) {
  Framed("AddFaceToRemove", [&] { ZYLPrtTrimAppendFace(Feature(), PrtRemoveFaces, iFace); });
}

void ZYLPrtTrimExt::WithdrawFaceToRemove(const ZYLISpecObject_var& iFace) {
  Framed("WithdrawFaceToRemove", [&] { ZYLPrtTrimWithdrawFace(Feature(), PrtRemoveFaces, iFace); });
}

void ZYLPrtTrimExt::AddFaceToKeep(const ZYLISpecObject_var& iFace) {
  Framed("AddFaceToKeep", [&] { ZYLPrtTrimAppendFace(Feature(), PrtKeepFaces, iFace); });
}

void ZYLPrtTrimExt::WithdrawFaceToKeep(const ZYLISpecObject_var& iFace) {
  Framed("WithdrawFaceToKeep", [&] { ZYLPrtTrimWithdrawFace(Feature(), PrtKeepFaces, iFace); });
}

// The two lists are paired by position, so both faces must be set: a null one is skipped and later
// pairs shift. With A, B against a alone, adding C with c would pair B with c.
void ZYLPrtTrimExt::AddFaceToRemove2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) {
  Framed("AddFaceToRemove2", [&] {
    ZYLPrtTrimAppendFace(Feature(), PrtRemoveByAdjacentFaces, iFace);
    ZYLPrtTrimAppendFace(Feature(), PrtAdjacentForRemoveFaces, iAdjacent);
  });
}

void ZYLPrtTrimExt::WithdrawFaceToRemove2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) {
  Framed("WithdrawFaceToRemove2", [&] {
    ZYLPrtTrimWithdrawFace(Feature(), PrtRemoveByAdjacentFaces, iFace);
    ZYLPrtTrimWithdrawFace(Feature(), PrtAdjacentForRemoveFaces, iAdjacent);
  });
}

void ZYLPrtTrimExt::AddFaceToKeep2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) {
  Framed("AddFaceToKeep2", [&] {
    ZYLPrtTrimAppendFace(Feature(), PrtKeepByAdjacentFaces, iFace);
    if (iAdjacent) Trace("iFace2 OK");
    ZYLPrtTrimAppendFace(Feature(), PrtAdjacentForKeepFaces, iAdjacent);
  });
}

void ZYLPrtTrimExt::WithdrawFaceToKeep2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) {
  Framed("WithdrawFaceToKeep2", [&] {
    ZYLPrtTrimWithdrawFace(Feature(), PrtKeepByAdjacentFaces, iFace);
    ZYLPrtTrimWithdrawFace(Feature(), PrtAdjacentForKeepFaces, iAdjacent);
  });
}

// The outer list holds alternatives, the inner one the interfaces of one alternative; here a
// single alternative asks for ZYLIRSur. On E_FAIL oAlternatives is left untouched; on success the
// new objects are handed out through it.
HRESULT ZYLPrtTrimBehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                 ZYLSpecBehaviorAlternatives*& oAlternatives) {
  Trace("ZYLPrtTrimBehavior::GetRequestedBehavior");
  if (!(iName == PrtRemoveFaces) && !(iName == PrtKeepFaces)) return E_FAIL;
  Trace("Selection RSUR autorisee");
  oAlternatives = new ZYLSpecBehaviorAlternatives;
  auto* alternative = new ZYLSpecBehaviors;
  alternative->Append(&IID_ZYLIRSur);
  oAlternatives->Append(alternative);
  return S_OK;
}

HRESULT ZYLPrtTrimReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                    ZYLUnicodeString& oMessage, int& oValidity,
                                                    ZYLBaseUnknown* iOther) {
  Trace("ZYLPrtTrimReplace::IsElementValidForReplace");
  // The inherited check comes first and can refuse alone. oValidity is set to 1 here only after
  // every test passes, so callers must also look at the returned status.
  if (!ZYLPrtBaseReplaceAccepts(*this, iName, iElement, oMessage, oValidity, iOther)) return E_FAIL;
  if (!(iName == PrtRemoveFaces) && !(iName == PrtKeepFaces)) return E_FAIL;
  if (iElement && ZYLIRSur_var(iElement) && ZYLITrim_var(static_cast<ZYLBaseUnknown*>(GetSpecObject()))) {
    Trace("IsElementValidForReplace OK");
    oValidity = 1;
    return S_OK;
  }
  return E_FAIL;
}

HRESULT ZYLPrtTrimReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                   ZYLBaseUnknown* iOldElement) {
  Trace("ZYLPrtTrimReplace::Replace");
  if (!iOldElement) Trace("ancien element = NULL_var");
  // Anything but a reference surface goes to the inherited replacement, before the list name is
  // looked at.
  if (!ioNewElement || !ZYLIRSur_var(ioNewElement)) {
    Trace("nouvel element =/ RSur");
    return ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement);
  }
  ZYLSpecObject* owner = GetSpecObject();
  ZYLITrim_var trim(static_cast<ZYLBaseUnknown*>(owner));
  if (!trim) return E_FAIL;
  const bool remove = iName == PrtRemoveFaces;
  if (!remove && !(iName == PrtKeepFaces)) {
    Trace("Attribut non autorise au replace");
    return E_FAIL;
  }
  // The support first: a surface on neither operand changes nothing.
  ZYLIPrtBooleanOperation_var operation(static_cast<ZYLBaseUnknown*>(owner));
  ZYLIFeaturize_var featurize(ioNewElement);
  ZYLISpecObject_var made;
  if (operation && featurize) {
    // The first operand is tried before the second and the loop stops at the first success, so a
    // surface lying on both is attached to the first.
    for (const ZYLISpecObject_var& support : {operation->GetSpecFirstOperand(), operation->GetSpecSecondOperand()}) {
      if (!support) continue;
      // A body is named on the feature holding its result.
      ZYLISpecObject_var on = support;
      if (ZYLIMechanicalTool_var tool = ZYLIMechanicalTool_var(support.Get()))
        on = ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(tool->GetLastFeature()));
      made = ZYLPrtFeaturizeOn(featurize, on);
      if (made && ZYLPrtFacesOf(made).Size() > 0) {
        Trace(support->GetSpecObject() == operation->GetSpecFirstOperand()->GetSpecObject()
                  ? "support = FirstOperand "
                  : "support = SecondOperand ");
        break;
      }
      // Clears a feature that yielded no face; otherwise one left from the last operand would pass
      // the null test after the loop.
      made = ZYLISpecObject_var();
    }
  }
  // Nothing has been withdrawn yet, so failing here leaves the list as it was.
  if (!made) return E_FAIL;
  // Without an old feature the replacement is a plain addition. The new face goes to the end of
  // the list, not to the old one's place: replacing A by D in A, B, C gives B, C, D.
  if (ZYLISpecObject_var old = ZYLISpecObject_var(iOldElement)) {
    Trace("Suppression ancien element");
    if (remove) {
      trim->WithdrawFaceToRemove(old);
      Trace("WithdrawFaceToRemove OK");
    } else {
      trim->WithdrawFaceToKeep(old);
      Trace("WithdrawFaceToKeep OK");
    }
  }
  Trace("Ajout nouvel element");
  if (remove) {
    trim->AddFaceToRemove(made);
    Trace("AddFaceToRemove OK");
  } else {
    trim->AddFaceToKeep(made);
    Trace("AddFaceToKeep OK");
  }
  // The caller gets back the face feature now in the list, in place of the surface it passed in.
  ioNewElement = made.Get();
  return S_OK;
}

HRESULT ZYLPrtTrimShapeBody::GetBodyINAttributes(ZYLListValZYLBaseUnknown_var& oAttributes) {
  // The inherited attributes are collected first so the second body comes after them. The
  // inherited status is returned as it is, and a failure there adds nothing.
  const HRESULT status = ZYLMfShapeBody::GetBodyINAttributes(oAttributes);
  ZYLSpecObject* trim = Feature();
  const ZYLSpecAttribute* second = trim ? trim->GetAttrKeyPtr(PrtOpe2) : nullptr;
  if (SUCCEEDED(status) && second && trim->TestAttributeValue(second))
    ZYLMfAppendAttribute(trim, PrtOpe2.ConvertToChar(), oAttributes);
  return status;
}
