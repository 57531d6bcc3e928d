/*
 * Turns an error caught during a feature's build into a new update error that is attached to the
 * feature, then returned or raised. The two Create functions share one path and leave the raising
 * to their caller, while CatchPrtError picks a branch by the caught error's kind and raises from
 * there. Both use the same helper, so the object attached to the feature is the very one returned
 * or raised.
 */
#include "ZYLPrtManageTopoError.h"

#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLTopOpErrors.h"

namespace {

// A new update error with the caught error's message, attached to the feature.
ZYLMfErrUpdate* NewAttachedUpdateError(const ZYLIUpdateError_var& iFeature, const ZYLUnicodeString& iDiagnostic) {
  // Without a feature the error is still created and returned, so the caller has something to
  // raise in every case.
  auto* update = new ZYLMfErrUpdate();
  update->SetDiagnostic(1, iDiagnostic);
  if (iFeature) iFeature->SetUpdateError(update);
  return update;
}

// A null error gives an empty message, so callers need no test of their own before asking for the
// text.
ZYLUnicodeString MessageOf(const ZYLError* iError) { return iError ? iError->GetNLSMessage() : ZYLUnicodeString(); }

bool IsKindOf(const ZYLError* iError, const char* iClassName) { return iError && iError->IsAKindOf(iClassName); }

ZYLMfErrUpdate* CreateTopoError(const ZYLIUpdateError_var& iFeature, ZYLError* iError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtManageTopoError::CreateTopoError");
  return NewAttachedUpdateError(iFeature, MessageOf(iError));
}

}  // namespace

ZYLMfErrUpdate* CreateTopoInputError(ZYLIUpdateError_var iFeature, ZYLError* iError) {
  return CreateTopoError(iFeature, iError);
}

ZYLMfErrUpdate* CreateTopoInternalError(ZYLIUpdateError_var iFeature, ZYLError* iError) {
  return CreateTopoError(iFeature, iError);
}

int CatchPrtError(ZYLIUpdateError_var iFeature, ZYLError* iError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtManageTopoError::CatchPrtError");
  // The kinds are tested in order and the first match decides. Each branch ends in a raise, so
  // control does not reach the next test after a match.
  if (IsKindOf(iError, ZYLMfErrUpdate::ClassName())) {
    auto* caught = static_cast<ZYLMfErrUpdate*>(iError);
    auto* update = new ZYLMfErrUpdate();
    // The sick features and the diagnostic are copied one by one because the raised error is a new
    // object; anything else the caught error holds is not carried over.
    for (const ZYLISpecObject_var& sick : caught->GetSickFeatures()) update->AddSickFeature(sick);
    update->SetDiagnostic(1, caught->GetDiagnostic(1));
    if (iFeature) iFeature->SetUpdateError(update);
    ZYLRaise(update, __FILE__, __LINE__);
  }
  if (IsKindOf(iError, ZYLTopOpInError::ClassName()))
    ZYLRaise(NewAttachedUpdateError(iFeature, MessageOf(iError)), __FILE__, __LINE__);
  if (IsKindOf(iError, ZYLTopOpIntError::ClassName()))
    ZYLRaise(NewAttachedUpdateError(iFeature, MessageOf(iError)), __FILE__, __LINE__);
  if (IsKindOf(iError, ZYLReportConnexityError::ClassName())) {
    ZYLMfErrUpdate* update = NewAttachedUpdateError(iFeature, MessageOf(iError));
    // Runs after the error was attached but before it is raised, and works on that same object, so
    // whoever catches it finds the sick features already listed.
    AddSickUnresolved(iFeature, update);
    ZYLRaise(update, __FILE__, __LINE__);
  }
  if (IsKindOf(iError, ZYLReportInternalError::ClassName()))
    ZYLRaise(NewAttachedUpdateError(iFeature, MessageOf(iError)), __FILE__, __LINE__);
  if (IsKindOf(iError, ZYLPrtInputError::ClassName()))
    ZYLRaise(NewAttachedUpdateError(iFeature, MessageOf(iError)), __FILE__, __LINE__);
  // Unlike the other branches, this one takes the text from GetMessageText(0) and not from the NLS
  // message. The pointer can be used directly because IsKindOf answers false for a null error.
  if (IsKindOf(iError, ZYLAdvTopoOpeInputError::ClassName()))
    ZYLRaise(NewAttachedUpdateError(iFeature, ZYLUnicodeString(iError->GetMessageText(0))), __FILE__, __LINE__);
  // Reached by errors of other kinds and by a null error, which fails every test above and is
  // raised with an empty diagnostic.
  ZYLRaise(NewAttachedUpdateError(iFeature, MessageOf(iError)), __FILE__, __LINE__);
}

int AddSickUnresolved(ZYLIUpdateError_var iFeature, ZYLMfErrUpdate* iError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtManageTopoError::AddSickUnresolved");
  ZYLIShapeFeatureProperties_var properties(iFeature.Get());
  // The answer is 1 here too, so it does not tell whether an element was added.
  if (!properties || !iError) return 1;
  ZYLListVal<ZYLISpecObject_var> specifications;
  properties->GiveMeYourBRepSpecifications(specifications);
  for (int i = 1; i <= specifications.Size(); ++i) {
    ZYLIMfBRep_var brep(specifications[i].Get());
    // Specifications that do not answer to ZYLIMfBRep are skipped; of the others, only those whose
    // IsSolvable gives 0 are added.
    if (brep && brep->IsSolvable() == 0) iError->AddSickFeature(specifications[i]);
  }
  return 1;
}
