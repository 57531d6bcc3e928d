/*
 * Brackets the build of a feature that modifies a body, and supplies what such a build needs. An
 * opening call fetches the input body and starts a report in the part's history, the operator then
 * runs, and an update call stores its result there. The report is found again by the feature's
 * name, so the name must stay the same between the two calls. Replaced results are only marked
 * with LetGo at first and are purged by RemoveLetGoBodies after the new body is stored.
 */
#include "ZYLPrtContextual.h"

#include <memory>

#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLMfDimensions.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"

namespace {

// The part's B-rep history of the feature (null outside a part).
ZYLMfReportHistory* History(const ZYLISpecObject_var& iFeature) {
  // Each step tolerates a null from the one before, so callers need to test only the returned
  // pointer. The container handle stays null when the container does not answer ZYLIPrtContainer.
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  return part ? part->GetBRepContainer() : nullptr;
}

std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

// The input body, or the connexity error when there is none.
ZYLBody* InputBody(const ZYLISpecObject_var& iFeature) {
  ZYLIShapeInOutAccess_var inOut(iFeature.Get());
  ZYLPrtTrace().TraPutLN("lecture de l implementation value");
  ZYLBody* body = nullptr;
  if (inOut) inOut->GetBodyIN(body);
  if (!body) {
    ZYLReportConnexityError* error = ZYLReportConnexityError::Create(ZYLReportConnexityError::NoCell);
    error->PutList({});
    ZYLRaise(error, "SolidShapingFeature\\PRTUTILITY.m\\src\\ZYLPrtContextual", __LINE__);
  }
  return body;
}

// A feature that does not answer ZYLIGeometricalElement is left as it is.
void DropScope(const ZYLISpecObject_var& iFeature) {
  ZYLIGeometricalElement_var element(iFeature.Get());
  if (element) element->DeleteScope();
}

}  // namespace

ZYLBody* CleanContextualFeature(ZYLISpecObject_var iFeature, const ZYLPrtOperandList& iOperands,
                                const ZYLPrtOperandList& iKeys) {
  ZYLPrtTrace().TraPutLN("CleanContextualFeature");
  // Fetched before anything is dropped: with no input body this raises, and the previous scope and
  // report stay intact.
  ZYLBody* body = InputBody(iFeature);
  DropScope(iFeature);
  // With no history the report steps are skipped, but the input body is still returned, so the
  // operator can run.
  if (ZYLMfReportHistory* history = History(iFeature)) {
    // The former result leaves the part's geometry once the new one is
    // stored, unless something still holds it.
    if (ZYLMfProcReport* former = history->Find(NameOf(iFeature))) history->LetGo(former->GetResult());
    // Runs after the lookup above, which needs the former report still filed under this same name.
    history->CreateReport(NameOf(iFeature), iOperands, iKeys);
  }
  return body;
}

ZYLBody* GetBodyforContextualFeature(ZYLISpecObject_var iFeature) {
  ZYLPrtTrace().TraPutLN("GetBodyforContextualFeature");
  return InputBody(iFeature);
}

// A fresh provider is registered on each call; features without ZYLIDimVisualization are skipped.
void ZYLPrtRefreshDimensions(const ZYLISpecObject_var& iFeature) {
  ZYLIDimVisualization_var dimensions(iFeature.Get());
  if (dimensions) dimensions->Register(std::make_shared<ZYLDimLiteProvider>());
}

void UpdateContextualFeature(ZYLISpecObject_var iFeature, ZYLBody* iResult, ZYLMfStoreProcReportType) {
  ZYLPrtTrace().TraPutLN("UpdateContextualFeature");
  ZYLMfReportHistory* history = History(iFeature);
  ZYLMfProcReport* report = history ? history->Find(NameOf(iFeature)) : nullptr;
  // The store comes before RemoveLetGoBodies, so that the new result is in place when the bodies
  // marked at opening are purged. With no report nothing is stored, yet the purge still runs.
  if (report) report->StoreBody(iResult);
  if (history) history->RemoveLetGoBodies();
  ZYLPrtRefreshDimensions(iFeature);
}

void UpdateContextualFeature(ZYLISpecObject_var iFeature, ZYLBody* iResult, ZYLPrtOperandList& ioOperands,
                             ZYLPrtOperandList& ioKeys) {
  ZYLPrtTrace().TraPutLN("UpdateContextualFeature");
  ZYLMfReportHistory* history = History(iFeature);
  if (!history) return;
  ZYLMfProcReport* report = history->Find(NameOf(iFeature));
  // Covers a feature whose build was not opened by CleanContextualFeature; otherwise the report
  // found is kept and the operands and keys passed here are not used.
  if (!report) report = history->CreateReport(NameOf(iFeature), ioOperands, ioKeys);
  report->StoreBody(iResult);
  history->RemoveLetGoBodies();
  ZYLPrtRefreshDimensions(iFeature);
}

void UpdateLightContextualFeature(ZYLISpecObject_var iFeature) {
  DropScope(iFeature);
  ZYLMfReportHistory* history = History(iFeature);
  // A null history gives a null report, so the block can use the history without testing it again.
  if (ZYLMfProcReport* report = history ? history->Find(NameOf(iFeature)) : nullptr) {
    // The result is read from the report before the report is closed, and the purge comes last so
    // that it takes in the body just marked.
    history->LetGo(report->GetResult());
    ZYLMfCloseReport(*history, report);
    history->RemoveLetGoBodies();
  }
}

int MakeDelegation(ZYLISpecObject_var iFeature) {
  ZYLPrtTrace().TraPutLN("MakeDelegation");
  // The call is made for its effect on the feature; the returned list is owned here and freed at
  // once.
  if (iFeature) std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iFeature->GetImplementationValue("ZYLGeometry"));
  return 1;
}

void BuildPathElement(ZYLIShape_var iShape, ZYLPathElement* ioPath) {
  ZYLPrtTrace().TraPutLN("ZYLPrtBuildPathElement");
  try {
    if (!ioPath) return;
    ZYLISpecObject_var shape(iShape.Get());
    ZYLSpecObject* feature = shape ? shape->GetSpecObject() : nullptr;
    // Climbs from the feature to its fathers, so elements are added innermost first and need the
    // final Reverse. For a feature F in a body B in a part P, the path is filled as F, B, P and
    // becomes P, B, F. The climb ends at the first element that has no father or is not a
    // mechanical feature.
    while (feature) {
      ioPath->AddChildElement(feature, nullptr);
      ZYLIMechanicalFeature_var mechanical(static_cast<ZYLBaseUnknown*>(feature));
      feature = mechanical ? mechanical->GetMechanicalFather() : nullptr;
    }
    ioPath->Reverse();
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtBuildPathElement");
    throw;
  }
}

ZYLPrtInputDecodeScope::ZYLPrtInputDecodeScope(ZYLSpecObject* iFeature)
    : _scope(History(ZYLPrtFHandler(iFeature)), NameOf(ZYLPrtFHandler(iFeature))) {}

ZYLBody* ZYLPrtDressUpOnInput(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iHandler, bool iNormal,
                              const std::string& iFirst, const std::function<ZYLBody*(ZYLBody*)>& iCreate) {
  // Held in a named local so that it lasts until the function returns; iCreate therefore runs with
  // the names decoding on the input.
  const ZYLPrtInputDecodeScope onInput(iFeature);
  ZYLIPrtManageFeatBuild_var state(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLBody* input = nullptr;
  if (iNormal) {
    ZYLIUpdateError_var(static_cast<ZYLBaseUnknown*>(iFeature))->UnsetUpdateError();
    input = CleanContextualFeature(iHandler, {iFirst}, {MfKeyNone});
  } else {
    input = GetBodyforContextualFeature(iHandler);
    // The state first receives the input, so if iCreate throws, the input is the last body it was
    // given. After a normal return the result replaces it.
    if (state) state->SetBody(ZYLBody_var(input));
  }
  if (!input) return nullptr;
  ZYLBody* result = iCreate(input);
  if (!iNormal && state) state->SetBody(ZYLBody_var(result));
  return result;
}
