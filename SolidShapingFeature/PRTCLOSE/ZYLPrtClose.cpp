#include "ZYLPrtClose.h"

#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCloseOperator.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIReplace.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKRNJournal.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfElementFlags.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfLetGoScope.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "PrtBooleanNames.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtMirror.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtOwnCreations.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLDefineInterface(ZYLIClose, {0x3b7d91a2, 0x5c14, 0x4e2b, {0x9f, 0x61, 0x0a, 0x7e, 0x13, 0x5b, 0xc4, 0x11}});
ZYLImplementClass(ZYLPrtClose, ZYLBaseUnknown, ZYLDataExtension, "CloseSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtClose);
ZYLBindInterface(ZYLIClose, ZYLPrtClose);
ZYLImplementClass(ZYLPrtCloseABehavior, ZYLBaseUnknown, ZYLDataExtension, "CloseSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtCloseABehavior);
ZYLImplementClass(ZYLPrtClosePatt, ZYLBaseUnknown, ZYLDataExtension, "CloseSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtClosePatt);
ZYLImplementClass(ZYLPrtCloseReplace, ZYLSpecReplaceExt, ZYLDataExtension, "CloseSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtCloseReplace);

namespace {

constexpr const char* CloseSource = "SolidShapingFeature\\PRTCLOSE.m\\src\\ZYLPrtClose";
constexpr const char* CloseElementName = "CloseElement";
constexpr int TransformationOption = 0;

void Trace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

// The first "ZYLGeometry" value of a feature as a body (null when none).
ZYLBody* GeometryBody(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iFeature->GetImplementationValue("ZYLGeometry"));
  if (!values || values->Size() == 0) return nullptr;
  return dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>((*values)[1]));
}

}  // namespace

int ZYLPrtClose::Build() {
  Trace("ZYLPrtClose::Build");
  ZYLSpecObject* object = ZYLPrtFeatureOf(this);
  ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(object));
  ZYLIUpdateError_var updateError(feature.Get());
  if (updateError) updateError->UnsetUpdateError();
  ZYLIPrtContainer_var part(object ? static_cast<ZYLBaseUnknown*>(object->GetFeatContainer()) : nullptr);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  ZYLIPrtManageFeatBuild_var state(feature.Get());
  const std::string name = NameOf(feature);
  // The former result and filled body leave the part's geometry on the way
  // out, unless a report still stores them.
  const ZYLMfLetGoScope letGo(history);
  try {
    if (!factory || !history || !state)
      ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), CloseSource, __LINE__);
    ZYLIShapeInOutAccess_var inOut(feature.Get());
    const bool patternMode = !state->ReportNecessity();
    // Outside a pattern, the filled body the state held is let go (the
    // state holds it no more); the former result once the new report takes
    // its report's place. (A pattern lets go the shape its item built.)
    if (!patternMode) history->LetGo(state->GetBody().Get());
    state->ShapeIsNotUpToDate();

    // 3: the incoming solid, the former result's scope.
    ZYLISpecObject_var incoming;
    ZYLBody* incomingBody = nullptr;
    if (inOut) {
      inOut->GetInputFeature(incoming);
      if (incoming) inOut->GetBodyIN(incomingBody);
    }
    if (!patternMode)
      if (ZYLIGeometricalElement_var element = ZYLIGeometricalElement_var(feature.Get())) {
        Trace("ZYLPrtClose::Destruction");
        element->DeleteScope();
      }

    // 4-5: the close element and its skin.
    ZYLISpecObject_var element = GetCloseElement();
    if (!element) {
      Trace("hCloseElement nul");
      ZYLRaise(new ZYLPrtCloseInputError(0x20001, "PrtCloseInp1", ZYLPrtErrorCatalog), CloseSource, 310);
    }
    ZYLBody* skin = GeometryBody(element);

    // 6: the report, in the former one's place; without a body to close
    // the build ends there, with no result.
    if (ZYLMfProcReport* former = patternMode ? nullptr : history->Find(name)) history->LetGo(former->GetResult());
    ZYLMfProcReport* report = history->CreateReport(name, {NameOf(element)}, {MfKeyNone});
    if (!skin) {
      if (!patternMode) ZYLMfCloseReport(*history, report);
      return 0;
    }
    if (patternMode) {
      ZYLListValZYLBaseUnknown_var operands;
      operands.Append(ZYLBaseUnknown_var(element.Get()));
      ZYLListValZYLUnicodeString keys;
      keys.Append(ZYLUnicodeString(MfKeyNone));
      state->SetOperand(operands, keys);
    }
    ZYLKRNJournalList* journal = report->GetJournal();

    // 7: the instance's placement.
    if (patternMode) {
      Trace("ZYLPrtClose Dans Pattern");
      std::unique_ptr<ZYLDynTransformationOperator> move(ZYLDynCreateTransformation(factory, skin, journal));
      move->SetOption(TransformationOption);
      move->SetTransformation(state->GetLocalSketchTransfo());
      move->Run();
      skin = move->GetResult();
    }

    // 8: the fill and the union. The filled body's cells are the
    // feature's own creations (from the skin's), so that its report names
    // each of them.
    ZYLKRNJournalList filled;
    ZYLCloseOperator op(factory, skin, &filled);
    auto booleanJournal = std::make_unique<ZYLKRNJournalList>();
    const bool combine = incomingBody && !patternMode;
    if (combine) op.SetBooleanOperation(1, incomingBody, booleanJournal.get());
    Trace("Avant Run");
    op.Run();
    Trace("Run Ok");
    ZYLBody* result = op.GetResult();
    ZYLPrtJournalAsCreations(filled, *journal, result, report->GetKeyNumber(MfKeyNone));
    if (patternMode) {
      state->SetBody(ZYLBody_var(result));
      state->SetCurrentJournal(journal);
      return 0;
    }
    // The filled body stays in the build state: the feature's own shape
    // (a pattern's item body), when the report holds the union.
    state->SetBody(ZYLBody_var(result));
    report->StoreBody(result);
    if (combine) {
      Trace("Creation de l operation bool");
      if (ZYLBody* united = op.GetBooleanResult()) {
        // The union's report takes the fill's place; the fill's journal
        // comes first in it, so that the union's cells keep the names of
        // the filled body's. The union's own steps are joined into chains:
        // the cells in between belong to no body and are not written with
        // the part, so a chain through them would break once read back.
        booleanJournal->Tass();
        auto fillJournal = std::unique_ptr<ZYLKRNJournalList>(journal->Duplicate());
        ZYLMfProcReport* combined = history->CreateReport(name, {name, NameOf(incoming), NameOf(element)},
                                                          {MfKeyNone, MfKeyNone, MfKeyNone});
        combined->GetJournal()->InsertJournal(booleanJournal.release());
        combined->GetJournal()->InsertJournal(fillJournal.release());
        combined->StoreBody(united);
        ZYLISpecObject_var outgoing;
        if (inOut) inOut->GetResultOUT(outgoing);
        if (outgoing) outgoing->SetUpToDate(0);
      }
    }
  } catch (ZYLErrorException& e) {
    ZYLError* caught = e.Peek();
    if (!caught->IsAKindOf(ZYLError::ClassName())) throw;
    Trace("ERROR in ZYLPrtClose::Build");
    if (ZYLMfProcReport* report = history ? history->Find(name) : nullptr) {
      // Its result goes with it (the build state holds none).
      if (!state || state->GetBody().Get() != report->GetResult()) history->LetGo(report->GetResult());
      ZYLMfCloseReport(*history, report);
    }
    CatchPrtError(updateError, caught);
  }
  return 0;
}

int ZYLPrtClose::BuildShape() {
  Trace("ZYLPrtClose::BuildShape");
  Build();
  return 1;
}

void ZYLPrtClose::SwapCloseElement(const ZYLISpecObject_var& iElement) {
  Trace("ZYLPrtClose::SwapCloseElement");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  if (!access || !access->TestAttrName(CloseElementName)) return;
  if (iElement)
    access->SetSpecObject(CloseElementName, iElement.Get(), 0);
  else
    access->UnsetAttributeValue(CloseElementName);
}

ZYLISpecObject_var ZYLPrtClose::GetCloseElement() {
  Trace("ZYLPrtClose::GetCloseElement");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  if (!access || !access->TestAttrName(CloseElementName)) return ZYLISpecObject_var();
  return access->GetSpecObject(CloseElementName, 0);
}

void ZYLPrtCloseImpl::Init() {
  Trace("ZYLPrtCloseImpl::Init");
  _anc = std::make_unique<ZYLPrtCloseAnc>(this);
  _prop = std::make_unique<ZYLPrtCloseProp>(this);
  _ccp = std::make_unique<ZYLPrtCloseCCP>(this);
  _view = std::make_unique<ZYLPrtAdapterView>(this);
}

namespace {

ZYLISpecObject_var CloseElementOf(ZYLSpecObject* iFeature) {
  ZYLIClose_var close(static_cast<ZYLBaseUnknown*>(iFeature));
  return close ? close->GetCloseElement() : ZYLISpecObject_var();
}

}  // namespace

ZYLListValZYLBaseUnknown_var ZYLPrtCloseAnc::GetAncestry() {
  Trace("ZYLPrtCloseAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  if (ZYLISpecObject_var element = CloseElementOf(Feature())) ancestry.Append(ZYLBaseUnknown_var(element.Get()));
  return ancestry;
}

ZYLUnicodeString ZYLPrtCloseProp::GetPolarity() {
  Trace("ZYLPrtCloseProp::GetPolarity");
  return PrtAdd;
}

ZYLListValZYLISpecObject_var ZYLPrtCloseCCP::GiveMeYourFavoriteSpecifications() {
  Trace("ZYLPrtCloseCCP::GiveMeYourFavoriteSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  if (ZYLISpecObject_var element = CloseElementOf(Feature())) specifications.Append(element);
  return specifications;
}

int ZYLPrtCloseCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  Trace("ZYLPrtCloseCCP::IsElementValidForPaste");
  return ZYLPrtPathFatherIs(iElement, [](ZYLBaseUnknown* iObject) {
    return ZYLIMfBiDimResult_var(iObject) || ZYLIShapeFeatureBody_var(iObject) || ZYLIMechanicalTool_var(iObject);
  });
}

HRESULT ZYLPrtCloseABehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                   ZYLSpecBehaviorAlternatives*& oAlternatives) {
  Trace("ZYLPrtCloseABehavior::GetRequestedBehavior");
  if (!(iName == ZYLUnicodeString(CloseElementName))) return S_OK;
  oAlternatives = new ZYLSpecBehaviorAlternatives;
  auto* surfaces = new ZYLSpecBehaviors;
  surfaces->Append(&IID_ZYLIMfBiDimResult);
  oAlternatives->Append(surfaces);
  return S_OK;
}

HRESULT ZYLPrtCloseReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                     ZYLUnicodeString& oMessage, int& oValidity,
                                                     ZYLBaseUnknown* iOther) {
  Trace("ZYLPrtCloseReplace::IsElementValidForReplace");
  const HRESULT base = ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity, iOther);
  if (FAILED(base)) return E_FAIL;
  if (oValidity == 0) return S_OK;
  oValidity = 0;
  if (!(iName == ZYLUnicodeString(CloseElementName))) return S_OK;
  ZYLISpecObject_var element(iElement);
  if (!element) return S_OK;
  // A single face on a plane closes nothing.
  if (ZYLBody* body = ZYLPrtFirstBodyOf(element); body && body->GetNbDomains() == 1) {
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    if (faces.Size() == 1 && dynamic_cast<ZYLPlane*>(static_cast<ZYLFace*>(faces[1])->GetSurface(nullptr)))
      return S_OK;
  }
  oValidity = 1;
  return S_OK;
}
