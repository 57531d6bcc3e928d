/*
 * Common ground of the shell and the thickness: reading and editing their list of faces and their
 * stored lengths, running their build, and exchanging one face for another. The helpers take the
 * attribute as a function that gives its key from the attribute access, so the same code works for
 * either feature. A build passes the first listed face to the contextual clean-up, runs the
 * caller's operator on the resulting input body, and then stores the result. A replace turns the
 * new element into a feature relative to the incoming one, and edits the list only after that
 * feature has proved to have faces.
 */
#include "ZYLPrtShellServices.h"

#include <memory>
#include <string>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLICkeParm.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"

namespace {

ZYLISpecAttrAccess_var AccessOf(ZYLSpecObject* iFeature) {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(iFeature));
}

ZYLISpecObject_var HandlerOf(ZYLSpecObject* iFeature) {
  return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature));
}

std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

// Compares the features behind the handles, not the handles. Null equals nothing, not even another
// null.
bool Same(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) {
  return iFirst && iSecond && iFirst->GetSpecObject() == iSecond->GetSpecObject();
}

}  // namespace

ZYLSpecObject* ZYLPrtFeatureOf(const ZYLBaseUnknown* iImplementation) {
  return iImplementation ? dynamic_cast<ZYLSpecObject*>(iImplementation->GetImpl(0)) : nullptr;
}

// Returns a new list that the caller must delete. It is never null: without an access or a key it
// is empty.
ZYLPrtFaceFeatures* ZYLPrtFaceElements(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey) {
  auto elements = std::make_unique<ZYLPrtFaceFeatures>();
  ZYLISpecAttrAccess_var access = AccessOf(iFeature);
  ZYLISpecAttrKey* key = access ? iKey(access.Get()) : nullptr;
  if (!key) return elements.release();
  const int size = access->GetListSize(key);
  // Positions in the attribute list start at 1. Empty entries are skipped, so a position in the
  // returned list may be lower than the one in the attribute.
  for (int i = 1; i <= size; ++i) {
    ZYLISpecObject_var element = access->GetSpecObject(key, i);
    if (element) elements->Append(element);
  }
  return elements.release();
}

void ZYLPrtAppendFace(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey, const ZYLISpecObject_var& iFace) {
  ZYLISpecAttrAccess_var access = AccessOf(iFeature);
  if (!access || !iFace) return;
  access->SetSpecObject(iKey(access.Get()), iFace.Get());
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iFeature));
  // Only a face that is itself a B-rep feature is made a child of this feature; another element is
  // just referenced by the list.
  if (descendants && ZYLIMfBRep_var(iFace.Get())) descendants->AddChild(iFace);
}

void ZYLPrtWithdrawFace(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey, const ZYLISpecObject_var& iFace) {
  ZYLISpecAttrAccess_var access = AccessOf(iFeature);
  if (!access || !iFace) return;
  ZYLISpecAttrKey* key = iKey(access.Get());
  // Goes from the last position down, because a removal moves the later entries up by one. With A,
  // A, B and A to withdraw, positions 2 and 1 are both removed; going upwards, the second A would
  // slide into position 1 and be passed over.
  for (int i = access->GetListSize(key); i >= 1; --i)
    if (Same(access->GetSpecObject(key, i), iFace)) access->RemovePosition(key, i);
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iFeature));
  if (descendants) descendants->RemoveChild(iFace);
}

ZYLListPtrZYLFace ZYLPrtFacesOf(const ZYLISpecObject_var& iElement) {
  ZYLListPtrZYLFace faces;
  if (!iElement) return faces;
  // The list of values belongs to this function, which deletes it on return; the faces themselves
  // are handed on as plain pointers.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iElement->GetImplementationValue("ZYLFace"));
  if (!values) return faces;
  ZYLPrtTrace().TraPutLN((std::string("ListFaceImpl->Size() ") + std::to_string(values->Size())).c_str());
  for (int i = 1; i <= values->Size(); ++i)
    faces.Append(dynamic_cast<ZYLFace*>(static_cast<ZYLBaseUnknown*>((*values)[i])));
  return faces;
}

// Answers 0.0 when the access or the parameter is absent, which a caller cannot tell from a stored
// zero.
double ZYLPrtStoredValue(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey) {
  ZYLISpecAttrAccess_var access = AccessOf(iFeature);
  if (!access) return 0.0;
  ZYLIParmAsStored_var parm(access->GetSpecObject(iKey(access.Get())).Get());
  return parm ? parm->GetValueStored() : 0.0;
}

void ZYLPrtSetStoredValue(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey, double iValue) {
  ZYLISpecAttrAccess_var access = AccessOf(iFeature);
  if (!access) return;
  ZYLIParmAsStored_var parm(access->GetSpecObject(iKey(access.Get())).Get());
  if (parm) parm->SetValueStored(iValue);
}

// Always returns 0, after a caught error too, so the return value does not tell whether a body was
// made.
int ZYLPrtShellBuild(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey, const char* iErrorTrace,
                     const ZYLPrtShellOperatorStep& iOperator) {
  ZYLISpecObject_var feature = HandlerOf(iFeature);
  // Kept as a named local so that it stays in force until the function returns, through the
  // operator and the storing of the result.
  const ZYLPrtInputDecodeScope onInput(iFeature);
  ZYLIUpdateError_var updateError(feature.Get());
  // Removes the error of an earlier update first, otherwise it would still be there after a build
  // that succeeds.
  if (updateError) updateError->UnsetUpdateError();
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  // Stays null when there is no input body or when an error is caught, and is passed on like that
  // to the final update.
  ZYLBody* result = nullptr;
  try {
    ZYLPrtOperandList operands;
    ZYLPrtOperandList keys;
    std::unique_ptr<ZYLPrtFaceFeatures> elements(ZYLPrtFaceElements(iFeature, iKey));
    // Operands and keys go in pairs, so both lists get one entry or none. Only the first face is
    // named, even when the list holds several.
    if (elements->Size() > 0) {
      operands.push_back(NameOf((*elements)[1]));
      keys.push_back(MfKeyNone);
    }
    ZYLBody* input = CleanContextualFeature(feature, operands, keys);
    if (input) {
      ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
      // The report is looked up under the feature's own name, after the clean-up call above.
      // Without a part or a report the operator receives a null journal and must cope with it.
      ZYLMfProcReport* report = history ? history->Find(NameOf(feature)) : nullptr;
      result = iOperator(factory, input, report ? report->GetJournal() : nullptr);
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtTrace().TraPutLN(iErrorTrace);
    // Reached before the result was assigned, so the update after the block still runs, with a
    // null body.
    UpdateLightContextualFeature(feature);
    CatchPrtError(updateError, e.Peek());
  }
  UpdateContextualFeature(feature, result, ZYLMfStoreProcReport);
  return 0;
}

ZYLISpecObject_var ZYLPrtFeaturizeOn(const ZYLIFeaturize_var& iReference, const ZYLISpecObject_var& iFeature) {
  if (!iReference || !iFeature) return ZYLISpecObject_var();
  try {
    return iReference->Featurize(iFeature, MfPermanentBody);
  } catch (ZYLErrorException& e) {
    // A cell no report of the part made has no name there.
    if (!e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName())) throw;
    // The error ends here, since the null handle already tells the caller that no face could be
    // made. Errors of other kinds were rethrown above.
    e.Take()->Flush();
    return ZYLISpecObject_var();
  }
}

HRESULT ZYLPrtReplaceFace(ZYLSpecObject* iFeature, ZYLBaseUnknown*& ioNew, ZYLBaseUnknown* iOld,
                          const std::function<ZYLPrtFaceFeatures*()>& iEntries,
                          const std::function<void(const ZYLISpecObject_var&)>& iWithdraw,
                          const std::function<void(const ZYLISpecObject_var&)>& iAdd, const char* iClass) {
  const std::string prefix = std::string(iClass) + "::Replace";
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLISpecObject_var incoming;
  if (inOut) inOut->GetInputFeature(incoming);
  ZYLIFeaturize_var featurize(ioNew);
  if (!incoming || !featurize) return E_FAIL;
  // The new face is made and tested before the old one goes, so that a
  // refused replace leaves the list as it was.
  ZYLISpecObject_var made = ZYLPrtFeaturizeOn(featurize, incoming);
  // Three conditions: the feature was made, it is a B-rep feature, and it yields at least one
  // face. The last one turns down a feature that exists but finds nothing on the incoming solid.
  if (!made || !ZYLIMfBRep_var(made.Get()) || ZYLPrtFacesOf(made).Size() == 0) {
    ZYLPrtTrace().TraPutLN((prefix + " - nouvel element invalide").c_str());
    return E_FAIL;
  }
  ZYLPrtTrace().TraPutLN("Suppression ancien element");
  ZYLISpecObject_var old(iOld);
  if (old) {
    // The loop runs over the list returned by iEntries, which is deleted here, while iWithdraw
    // edits the feature. It does not stop at the first match, so duplicates of the old face are
    // dealt with too.
    std::unique_ptr<ZYLPrtFaceFeatures> entries(iEntries());
    for (int i = 1; i <= entries->Size(); ++i)
      if (Same((*entries)[i], old)) {
        iWithdraw((*entries)[i]);
        ZYLPrtTrace().TraPutLN("Suppression ancien element OK");
      }
  }
  ZYLPrtTrace().TraPutLN("Ajout nouvel element");
  // Added after the withdrawal: if the new face is the same feature as the old one, the opposite
  // order would take it out again.
  iAdd(made);
  // The caller gets back the feature now in the list instead of the reference surface it passed
  // in.
  ioNew = made.Get();
  ZYLPrtTrace().TraPutLN("Ajout nouvel element OK");
  return S_OK;
}
