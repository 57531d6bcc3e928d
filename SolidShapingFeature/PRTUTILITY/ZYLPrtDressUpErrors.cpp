/*
 * Sorts the error that ended a dress-up build by its class and leaves each branch by a raise. The
 * local lambdas do the shared work: one traces, the others build or reuse an update error, or end
 * a preview. The code after a call to a raising lambda is therefore reached only when that call
 * was skipped. The list from iObjects is asked for only on the paths that scan it, and each list
 * obtained is owned and freed here.
 */
#include "ZYLPrtDressUpErrors.h"

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopologyErrors.h"

namespace {

using Objects = ZYLListVal<ZYLISpecObject_var>;
// The one SearchForSharpness answer that clears an edge in the scan; any other, the 0 of a failed
// search included, makes the edge a culprit.
constexpr int Sharp = 1;

// Answers the first value under "ZYLEdge" that really casts to an edge, or null without an object,
// a list or such a value. No reference is taken on the edge.
ZYLEdge* DressUpFirstEdge(const ZYLISpecObject_var& iObject) {
  if (!iObject) return nullptr;
  try {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iObject->GetImplementationValue("ZYLEdge"));
    for (int i = 1; values && i <= values->Size(); ++i)
      if (auto* edge = dynamic_cast<ZYLEdge*>((*values)[i].Get())) return edge;
  } catch (ZYLErrorException& e) {
    // The class is tested with Peek before Take, because an error of another kind has to travel on
    // with the exception that holds it.
    if (!e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
    e.Take()->Flush();
  }
  return nullptr;
}

int DressUpSharpness(ZYLEdge* iEdge, ZYLBody* iBody) {
  try {
    return SearchForSharpness(iEdge, iBody);
  } catch (ZYLErrorException& e) {
    // Only a topology internal error is turned into an answer; other errors go on up.
    if (!e.Peek()->IsAKindOf(ZYLTopObjInternalError::ClassName())) throw;
    e.Take()->Flush();
    return 0;
  }
}

// Goes from the feature to its container, then to the report history and its current body; a
// missing link anywhere gives null.
ZYLBody* DressUpCurrentBody(ZYLSpecObject* iFeature) {
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iFeature ? iFeature->GetFeatContainer() : nullptr));
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  return history ? history->GetCurrentBody() : nullptr;
}

}  // namespace

void ZYLPrtAnalyseDressUpError(ZYLError* iError, ZYLSpecObject* iFeature, bool iNormal,
                               const std::function<Objects*()>& iObjects, const ZYLPrtDressUpTitles& iTitles,
                               bool iCheckUpToDate) {
  const ZYLISpecObject_var handler = ZYLPrtFHandler(iFeature);
  ZYLIUpdateError_var holder(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLIPrtManageFeatBuild_var state(static_cast<ZYLBaseUnknown*>(iFeature));
  auto banner = [&](const char* iText) {
    ZYLPrtTrace().TraPutLN("***************************");
    ZYLPrtTrace().TraPutLN(iText);
    ZYLPrtTrace().TraPutLN(iError->GetNLSMessage().ConvertToChar());
    ZYLPrtTrace().TraPutLN("***************************");
  };
  // A new update error with the error's message, attached and raised.
  auto featureError = [&](bool iSickUnresolved) {
    UpdateLightContextualFeature(handler);
    auto* update = new ZYLMfErrUpdate();
    update->SetDiagnostic(1, iError->GetNLSMessage());
    if (iSickUnresolved) {
      std::unique_ptr<Objects> objects(iObjects());
      for (int i = 1; i <= objects->Size(); ++i) {
        const ZYLISpecObject_var& object = (*objects)[i];
        ZYLIMfBRep_var brep(object.Get());
        // Only an element that answers 0 is marked sick; an object without the B-rep interface
        // cannot be asked and is passed over.
        if (brep && brep->IsSolvable() == 0) update->AddSickFeature(object);
      }
    }
    if (holder) holder->SetUpdateError(update);
    // Flushed only now, since its message was needed for the diagnostic.
    iError->Flush();
    ZYLRaise(update, __FILE__, __LINE__);
  };
  auto previewEnd = [&]() {
    if (state) state->SetBody(ZYLBody_var());
    ZYLRaise(iError, __FILE__, __LINE__);
  };
  auto raiseHeld = [&](ZYLMfErrUpdate* iHeld) {
    // The reference taken here goes with the raise, so the feature's holder keeps its own.
    iHeld->AddRef();
    ZYLRaise(iHeld, __FILE__, __LINE__);
  };
  // A preview ended by a topology error: the error while every object is
  // still up to date, else the internal error.
  auto previewTopology = [&]() {
    if (iCheckUpToDate) {
      std::unique_ptr<Objects> objects(iObjects());
      bool upToDate = true;
      // Stops at the first object out of date; null entries do not count against the preview.
      for (int i = 1; i <= objects->Size() && upToDate; ++i)
        if ((*objects)[i] && !(*objects)[i]->IsUpToDate(nullptr)) upToDate = false;
      if (!upToDate) {
        iError->Flush();
        ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
      }
    }
    ZYLRaise(iError, __FILE__, __LINE__);
  };
  if (iError->IsAKindOf(ZYLPrtInputError::ClassName())) {
    banner(iTitles.input);
    if (!iNormal) previewEnd();
    UpdateLightContextualFeature(handler);
    // An update error already held is raised as it stands, its diagnostic unchanged, and the
    // caught error is dropped.
    if (ZYLMfErrUpdate* held = holder ? holder->GetUpdateError() : nullptr) {
      iError->Flush();
      raiseHeld(held);
    }
    ZYLPrtTrace().TraPutLN("creation d'une erreur");
    featureError(false);
  }
  if (iError->IsAKindOf(ZYLReportInternalError::ClassName())) {
    banner(iTitles.report);
    if (!iNormal) previewEnd();
    featureError(true);
  }
  if (iError->IsAKindOf(ZYLTopObjInternalError::ClassName())) {
    banner(iTitles.topology);
    if (iNormal) featureError(false);
    if (state) state->SetBody(ZYLBody_var());
    previewTopology();
  }
  const bool input = iError->IsAKindOf(ZYLTopOpInError::ClassName());
  if (input || iError->IsAKindOf(ZYLTopOpIntError::ClassName())) {
    banner(input ? iTitles.opInput : iTitles.opInternal);
    // Edges that are not sharp on the body they were picked on are the likely cause.
    ZYLPrtFilletInputError* fillet = nullptr;
    std::unique_ptr<Objects> objects(iObjects());
    // The current body is the fallback: the contextual feature's input body replaces it when there
    // is one, and a platform error while looking for it is dropped.
    ZYLBody* body = DressUpCurrentBody(iFeature);
    try {
      if (ZYLBody* inputBody = GetBodyforContextualFeature(handler)) body = inputBody;
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
    }
    // The scan goes on past the first culprit so that a normal build marks them all. With answers
    // 1, 0 and 2 for three edges, the second makes the fillet error and the second and third are
    // marked sick.
    for (int i = 1; i <= objects->Size(); ++i) {
      const ZYLISpecObject_var& object = (*objects)[i];
      ZYLEdge* edge = DressUpFirstEdge(object);
      if (!edge) continue;
      if (DressUpSharpness(edge, body) == Sharp) continue;
      if (!fillet) fillet = new ZYLPrtFilletInputError(0x20001, "PrtFilletInp1", ZYLPrtErrorCatalog);
      if (iNormal && holder) {
        ZYLMfErrUpdate* update = holder->GetUpdateError();
        const bool made = !update;
        if (made) update = new ZYLMfErrUpdate();
        update->SetDiagnostic(1, fillet->GetNLSMessage());
        update->AddSickFeature(object);
        holder->SetUpdateError(update);
        // Only an update error made in this pass is released, the holder having taken it over;
        // later passes find it through GetUpdateError and add to it.
        if (made) update->Release();
      }
    }
    if (!iNormal) {
      if (state) state->SetBody(ZYLBody_var());
      if (fillet) {
        iError->Flush();
        ZYLRaise(fillet, __FILE__, __LINE__);
      }
      if (input) ZYLRaise(iError, __FILE__, __LINE__);
      previewTopology();
    }
    UpdateLightContextualFeature(handler);
    if (fillet) {
      // In a normal build the fillet error only lent its message to the update error, which is
      // what gets raised.
      fillet->Flush();
      iError->Flush();
      raiseHeld(holder->GetUpdateError());
    }
    ZYLMfErrUpdate* update = input ? CreateTopoInputError(holder, iError) : CreateTopoInternalError(holder, iError);
    iError->Flush();
    ZYLRaise(update, __FILE__, __LINE__);
  }
  banner(iTitles.other);
  if (!iNormal) previewEnd();
  featureError(false);
  ZYLRaise(iError, __FILE__, __LINE__);  // not reached: featureError raises
}
