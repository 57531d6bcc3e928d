#include "ZYLPrtContourShape.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLDocument.h"
#include "ZYLDynBooleanOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIShape.h"
#include "ZYLKRNJournal.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtEnvironment.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"

namespace {

// Copies the journal into iInto, entry after entry (child lists as child
// lists), moving each key number 1..iKeys by iShift; other numbers (the
// extrusions' reserved ones) stay.
void CopyRenumbered(const ZYLKRNJournalList& iFrom, ZYLKRNJournalList& iInto, int iKeys, int iShift) {
  for (ZYLKRNJournal* entry = iFrom.Next(); entry; entry = iFrom.Next(entry)) {
    if (ZYLKRNJournalList* child = entry->CastToReportList()) {
      CopyRenumbered(*child, *new ZYLKRNJournalList(&iInto), iKeys, iShift);
      continue;
    }
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    ZYLKRNJournalInfo* info = nullptr;
    if (const ZYLKRNJournalInfo* old = item->GetInfo()) {
      const int32_t number = old->GetNumber();
      info = new ZYLKRNJournalInfo(number >= 1 && number <= iKeys ? number + iShift : number);
    }
    iInto.Report(item->GetType(), item->GetOldObjects(), item->GetNewObjects(), info)->SetActiveMode(item->IsActive());
  }
}

constexpr int NoRelease = -1;
// The releases that build the old extrusion shape: 0 <= release < 3.
constexpr int FirstNewShapeRelease = 3;
// Journal items of creation whose information numbers 1 and 2 the shape
// step's construction objects carry.
constexpr int JournalCreation = 21;
constexpr int ConstructionInfo = 1;
constexpr int SecondConstructionInfo = 2;
constexpr int BuildShapeMode = 0;
const char* const ShapeBodyClass = "ZYLBody";

// One build's report: dropped from the part's history unless the build
// ends well (Keep).
class ZYLPrtBuildReport {
 public:
  ZYLPrtBuildReport(ZYLMfReportHistory* iHistory, ZYLMfProcReport* iReport) : _history(iHistory), _report(iReport) {}
  ~ZYLPrtBuildReport() {
    if (_history && _report) ZYLMfCloseReport(*_history, _report);
  }
  ZYLPrtBuildReport(const ZYLPrtBuildReport&) = delete;
  ZYLPrtBuildReport& operator=(const ZYLPrtBuildReport&) = delete;
  ZYLMfProcReport* operator->() const { return _report; }
  void Keep() { _report = nullptr; }

 private:
  ZYLMfReportHistory* _history;
  ZYLMfProcReport* _report;
};

// The bodies one build lets go (the feature's former result, the shape
// step's body): on every way out, those no report of the part stores any
// more leave the part's geometric container (ZYLMfReportHistory::LetGo).
// A journal that names their cells keeps those cells (ZYLKRNJournal.h).
class ZYLPrtDroppedBodies {
 public:
  explicit ZYLPrtDroppedBodies(ZYLIPrtContainer* iPart) : _history(iPart ? iPart->GetBRepContainer() : nullptr) {}
  ~ZYLPrtDroppedBodies() {
    if (_history) _history->RemoveLetGoBodies();
  }
  ZYLPrtDroppedBodies(const ZYLPrtDroppedBodies&) = delete;
  ZYLPrtDroppedBodies& operator=(const ZYLPrtDroppedBodies&) = delete;
  void Add(ZYLBody* iBody) {
    if (_history) _history->LetGo(iBody);
  }

 private:
  ZYLMfReportHistory* _history;
};

// The feature's first result body of the class, or null.
ZYLBody* FirstBody(ZYLIShapeFeatureBody* iFeature) {
  std::unique_ptr<ZYLMfGeometryList> shapes = iFeature->GetShape(ShapeBodyClass);
  return shapes && !shapes->empty() ? static_cast<ZYLBody*>(shapes->front()) : nullptr;
}

std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

}  // namespace

int ZYLPrtContourShape::Build(int iBooleanType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtShape::Build");
  ZYLSpecObject* feature = _feature ? dynamic_cast<ZYLSpecObject*>(_feature->GetImpl(0)) : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLBaseUnknown* object = static_cast<ZYLBaseUnknown*>(feature);
  ZYLIPrtManageFeatBuild_var state(object);
  ZYLIShapeFeatureBody_var body(object);
  ZYLIShapeInOutAccess_var inOut(object);
  ZYLIUpdateError_var updateError(object);
  ZYLPrtDroppedBodies dropped(part.Get());
  try {
    if (!feature || !part || !state || !body || !inOut)
      ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    if (updateError) updateError->UnsetUpdateError();
    ZYLISpecObject_var result;
    inOut->GetResultOUT(result);
    if (state->ShapeNecessity()) {
      ZYLIGeometricalElement_var scope(object);
      if (scope) scope->DeleteScope();
      dropped.Add(FirstBody(body.Get()));
      // The shape step reads its inputs on the body it is built on.
      const ZYLMfBuildDecodeScope building(part->GetBRepContainer(), NameOf(ZYLISpecObject_var(object)));
      BuildShape(iBooleanType, BuildShapeMode);
    }
    if (state->BuildNecessity()) {
      ZYLBody* shape = FirstBody(body.Get());
      dropped.Add(shape);  // kept while a report stores it
      ZYLBody* input = nullptr;
      if (shape) inOut->GetBodyIN(input);
      if (shape && input) {
        ZYLISpecObject_var inputFeature;
        inOut->GetInputFeature(inputFeature);
        // The name the shape features' reports go by (with its index).
        const std::string name = NameOf(ZYLISpecObject_var(object));
        ZYLMfReportHistory* history = part->GetBRepContainer();
        // The boolean's report takes the place of the shape step's, which
        // named the cells the tool made: its operands and keys follow the
        // boolean's two, and its journal, renumbered so, comes before the
        // boolean's, so that the combination's cells keep the tool's names.
        std::vector<std::string> operands{name, NameOf(inputFeature)}, keys{MfKeyNone, MfKeyNone};
        std::unique_ptr<ZYLKRNJournalList> toolJournal;
        if (ZYLMfProcReport* shaped = history->Find(name); shaped && shaped->GetJournal()) {
          toolJournal = std::make_unique<ZYLKRNJournalList>();
          CopyRenumbered(*shaped->GetJournal(), *toolJournal, static_cast<int>(shaped->GetKeys().size()),
                         static_cast<int>(keys.size()));
          operands.insert(operands.end(), shaped->GetOperands().begin(), shaped->GetOperands().end());
          keys.insert(keys.end(), shaped->GetKeys().begin(), shaped->GetKeys().end());
        }
        ZYLPrtBuildReport report(history, history->CreateReport(name, operands, keys));
        ZYLBody* combined = nullptr;
        if (!state->IsBothMode()) {
          int internal = iBooleanType;
          GetInternalBooleanType(iBooleanType, internal);
          // The operator goes on every way out.
          std::unique_ptr<ZYLDynBooleanOperator> boolean(
              ZYLDynCreateBoolean(factory, internal, input, shape, report->GetJournal()));
          boolean->Run();
          combined = boolean->GetResult();
        } else {
          combined = state->GetBooleanBody();
          report->ReplaceJournal(std::unique_ptr<ZYLKRNJournalList>(state->GetBooleanJournal()));
        }
        if (toolJournal && report->GetJournal()) report->GetJournal()->InsertJournal(toolJournal.release());
        report->StoreBody(combined);
        report.Keep();
      }
      if (result) result->SetUpToDate(0);
      state->ShapeIsNotUpToDate();
    }
    ZYLPrtRefreshDimensions(ZYLISpecObject_var(object));
  } catch (ZYLErrorException& e) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtContourShape::Build");
    if (state) state->ShapeIsNotUpToDate();
    ZYLError* caught = e.Peek();
    if (caught->IsAKindOf(ZYLMfErrUpdate::ClassName())) {
      if (updateError) updateError->SetUpdateError(static_cast<ZYLMfErrUpdate*>(caught));
      throw;
    }
    if (caught->IsAKindOf(ZYLTopOpInError::ClassName()))
      ZYLRaise(CreateTopoInputError(updateError, caught), __FILE__, __LINE__);
    if (caught->IsAKindOf(ZYLTopOpIntError::ClassName()) || caught->IsAKindOf(ZYLReportInternalError::ClassName()))
      ZYLRaise(CreateTopoInternalError(updateError, caught), __FILE__, __LINE__);
    throw;
  }
  return 0;
}

void ZYLPrtContourShape::GetInternalBooleanType(int iBooleanType, int& oInternalType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContourShape::GetInternalBooleanType");
  oInternalType = iBooleanType;
  ZYLSpecObject* feature = _feature ? dynamic_cast<ZYLSpecObject*>(_feature->GetImpl(0)) : nullptr;
  ZYLIMechanicalFeature_var mechanical(static_cast<ZYLBaseUnknown*>(feature));
  ZYLSpecObject* father = mechanical ? mechanical->GetMechanicalFather() : nullptr;
  ZYLIShapeFeatureProperties_var properties(static_cast<ZYLBaseUnknown*>(father));
  if (!properties || properties->GetPolarity() != ZYLUnicodeString(ZYLMfPolarityRemove)) return;
  if (iBooleanType == ZYLDynUnion) oInternalType = ZYLDynSubtraction;
  else if (iBooleanType == ZYLDynSubtraction) oInternalType = ZYLDynUnion;
}

void ZYLPrtContourShape::ProcessJournalList(ZYLKRNJournalList* iJournal) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContourShape::ProcessJournalList");
  if (!iJournal) return;
  iJournal->Tass();
  // The shape step's own creations (information 1 or 2) forget what they
  // were built from: the journal reports them as new.
  for (ZYLKRNJournal* entry = iJournal->Next(); entry; entry = iJournal->Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    const ZYLKRNJournalInfo* info = item ? item->GetInfo() : nullptr;
    if (item && item->GetType() == JournalCreation && info &&
        (info->GetNumber() == ConstructionInfo || info->GetNumber() == SecondConstructionInfo))
      while (item->GetOldObjects().Size() > 0) item->RemoveOldObject(item->GetOldObjects()[1]);
  }
  // A child list of the journal: the journal holds it.
  new ZYLKRNJournalList(iJournal);
}

int ZYLPrtContourShape::CreationRelease() {
  int release = NoRelease;
  ZYLIShape_var shape(_feature);
  if (shape) shape->GetDefaultValue(strCreationRelease, release);
  return release;
}

unsigned char ZYLPrtContourShape::OldShapeNecessity() {
  if (_oldShape == -1) {
    const int release = CreationRelease();
    _oldShape = release >= 0 && release < FirstNewShapeRelease ? 1 : 0;
    if (ZYLPrtSwitches().forceOldShape) _oldShape = 1;
  }
  return _oldShape == 1;
}

void ZYLPrtContourShape::Upgrade() {
  if (CreationRelease() != NoRelease) return;
  ZYLSpecObject* feature = _feature ? dynamic_cast<ZYLSpecObject*>(_feature->GetImpl(0)) : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLDocument* document = container ? container->GetDocument() : nullptr;
  ZYLIPartDoc_var partDoc = document ? ZYLIPartDoc_var(document) : ZYLIPartDoc_var();
  if (!partDoc) return;
  int first = 0, release = 0;
  partDoc->GetReleaseNumbers(first, release);
  ZYLIShape_var(_feature)->SetDefaultValue(strCreationRelease, release);
}
