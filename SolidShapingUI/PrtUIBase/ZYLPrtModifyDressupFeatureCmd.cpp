/*
 * Shows the result of a dress-up feature while it is edited, highlights chosen cells and resolves
 * a selection to its body. BuildPreviewShape gets a body from the feature's build state, building
 * it if needed, and puts it in the highlighted set. ResetPreviewShape is the step that takes both
 * path and body away, as the destructor only releases the path. Cell highlights sit in the
 * interactive set and in _cellBags together, so they are added and removed through the two methods
 * that update both.
 */
#include "ZYLPrtModifyDressupFeatureCmd.h"

#include "ZYL4x4Matrix.h"
#include "ZYLError.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLISlaveGeometry.h"
#include "ZYLIShape.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIRevol.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtUITrace.h"
#include "ZYLReportErrors.h"
#include "ZYLReps.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtModifyDressupFeatureCmd, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtCellBagRep, ZYLExtIVisu, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLBindInterface(ZYLI3DGeoVisu, ZYLPrtCellBagRep);

namespace {
// The highlight look of a cell.
constexpr int kInheritance[] = {4, 16, 64};
constexpr int kMagenta[] = {255, 0, 255, 255};
constexpr int kDashedLine = 3;
constexpr int kThick = 4;
constexpr int kPickable = 1;
}  // namespace

ZYLPrtModifyDressupFeatureCmd::ZYLPrtModifyDressupFeatureCmd(const ZYLString& iName, int iMode,
                                                             const ZYLString* iArgument)
    : ZYLPrtModifyCmd(iName, iMode), _mode(iMode) {
  ZYLPrtUITraceEntry("ZYLPrtModifyDressupFeatureCmd::ZYLPrtModifyDressupFeatureCmd");
  if (iArgument && *iArgument == ZYLString("SHAPE")) _contextKind = 1;
}

ZYLPrtModifyDressupFeatureCmd::~ZYLPrtModifyDressupFeatureCmd() {
  ZYLPrtUITraceEntry("ZYLPrtModifyDressupFeatureCmd::~ZYLPrtModifyDressupFeatureCmd");
  // The path's reference is released; the highlighted set keeps its own.
  _previewPath = ZYLHandler<ZYLPathElement>();
  // The cell highlights go with the command, however it ended.
  EmptyCellBagReps();
}

const char* ZYLPrtModifyDressupFeatureCmd::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyDressupFeatureCmd";
  if (iLevel == 1) return "ZYLPrtModifyCmd";
  // Levels 0 and 1 are answered as text, so level 2 is the first one looked up: 2 - 2 = 0 gives
  // ZYLPrtPanelStateCmd itself.
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 2);
}

void ZYLPrtModifyDressupFeatureCmd::DropPreviewPath() {
  if (_previewPath)
    if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(_previewPath.Get());
  _previewPath = ZYLHandler<ZYLPathElement>();
}

void ZYLPrtModifyDressupFeatureCmd::BuildPreviewShape(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtModifyDressupFeatureCmd::BuildPreviewShape");
  ZYLIPrtPreview_var preview(iFeature.Get());
  ZYLIPrtManageFeatBuild_var build(iFeature.Get());
  if (!GetHSO() || !preview || !build) return;
  try {
    ZYLBody_var body = build->GetBody();
    if (!body) {
      // The report is switched off for the preview build alone. It is switched on again after the
      // build, and once more in the outer handler because an exception skips that call.
      build->ReportIsNotNecessary();
      try {
        preview->BuildPreviewShape();
      } catch (ZYLErrorException& e) {
        // A naming report's failure leaves what the build state holds.
        if (!e.Peek() || !e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
        // Peek leaves the error inside the exception, so a rethrown one reaches the outer handler
        // with its error still to take. A report error is released here instead, and the preview
        // goes on with whatever body there is.
        e.Take()->Release();
      }
      build->ReportIsNecessary();
      body = build->GetBody();
    }
    if (body)
      if (ZYLPathElement* path = AddInHSO(body.Get())) _previewPath = ZYLHandler<ZYLPathElement>(path, ZYLAdopt);
  } catch (ZYLErrorException& e) {
    DisplayError(e.Take());
    DropPreviewPath();
    build->ReportIsNecessary();
  }
}

void ZYLPrtModifyDressupFeatureCmd::ResetPreviewShape(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtModifyDressupFeatureCmd::ResetPreviewShape");
  ZYLIPrtManageFeatBuild_var build(iFeature.Get());
  // Without a shown path nothing is deleted, so a body that was not displayed stays in the build
  // state.
  if (!_previewPath || !build) return;
  DropPreviewPath();
  // The preview body leaves the geometry container that made it (the
  // part's), else every reset would leave one more body saved with it. The
  // container frees it at once: no handle of ours may outlive the removal.
  ZYLKRNObject* object = nullptr;
  // The handle's scope ends with this if statement, leaving a raw pointer that holds no reference.
  // The build state's handle is cleared next, and only then is the object removed.
  if (ZYLBody_var body = build->GetBody())
    object = ZYLKRNObject::FromInterface(static_cast<ZYLBaseUnknown*>(body.Get()));
  else
    return;
  build->SetBody(ZYLBody_var());
  if (object && !object->IsDeleted())
    if (ZYLKRNContainer* container = object->GetContainer()) container->Remove(object);
}

int ZYLPrtModifyDressupFeatureCmd::EmptyCellBagReps() {
  ZYLPrtUITraceEntry("ZYLPrtModifyDressupFeatureCmd::EmptyCellBagReps");
  const int any = _cellBags.empty() ? 0 : 1;
  ZYLSO* iso = GetISO();
  // Taken out from the last: each removal finds its entry at once.
  while (!_cellBags.empty()) {
    ZYLPrtUITraceEntry(_cellBags.back()->IsA());
    // Taken out of the set while _cellBags still holds its reference, so the pointer passed is
    // valid. With no interactive set the list is emptied all the same.
    if (iso) iso->RemoveElement(_cellBags.back().Get());
    _cellBags.pop_back();
  }
  return any;
}

void ZYLPrtModifyDressupFeatureCmd::AddCellBagRepInISO(ZYLBaseUnknown_var& iCell, int iMode) {
  if (!iCell) return;
  auto rep = ZYLMake<ZYLPrtCellBagRep>(iCell, iMode);
  AddInISO(rep.Get());
  _cellBags.emplace_back(rep.Get());
}

ZYLISpecObject_var ZYLPrtModifyDressupFeatureCmd::GetShapeFromSelection(ZYLISpecObject_var iFeature,
                                                                        ZYLIBRepAccess_var& iElement) {
  ZYLPrtUITraceEntry("ZYLPrtModifyDressupFeatureCmd::GetShapeFromSelection");
  if (!iElement) return ZYLISpecObject_var();
  ZYLISpecObject_var producer = iElement->GetFeature();
  if (!producer) return ZYLISpecObject_var();
  ZYLIShape_var shape(iFeature.Get());
  // When the feature is no shape or rejects the element, the answer is the feature that produced
  // the element.
  if (!shape || !shape->IsOnValidTool(iElement)) return producer;
  ZYLIShapeInOutAccess_var access(iFeature.Get());
  if (!access) return producer;
  // GetInputFeature is called after this one has named the producer, so the order matters; what
  // comes out can be another object than the producer.
  access->SetInputFeature(producer);
  ZYLISpecObject_var input;
  access->GetInputFeature(input);
  if (ZYLISlaveGeometry_var slave{input.Get()})
    if (ZYLISpecObject_var master = slave->GetMaster()) return master;
  // Reached when the input is no slave geometry or its master is null.
  return input;
}

// --- cell highlight -------------------------------------------------------------

ZYLPrtCellBagRep::ZYLPrtCellBagRep(ZYLBaseUnknown_var& iCell, int iMode)
    : _cell(iCell), _mode(iMode) {}

ZYLPrtCellBagRep::~ZYLPrtCellBagRep() { _cell = ZYLBaseUnknown_var(); }

ZYLRep* ZYLPrtCellBagRep::BuildRep() {
  ZYLPrtUITraceEntry("ZYLPrtCellBagRep::BuildRep");
  // Made first, so a cell with no representation still gives an empty bag instead of null.
  auto* bag = new ZYL3DBagRep;
  if (ZYLI3DGeoVisu_var visu{_cell.Get()})
    if (ZYLRep* rep = visu->GetRep()) {
      for (int bit : kInheritance) rep->SetInheritanceMode(bit);
      rep->SetColorRGBA(kMagenta[0], kMagenta[1], kMagenta[2], kMagenta[3]);
      // Other modes keep the line type the representation came with.
      if (_mode == 1) rep->SetLineType(kDashedLine);
      rep->SetThickness(kThick);
      rep->SetPickMode(kPickable);
      bag->AddChild(rep);
    }
  bag->SetMatrix(ZYL4x4Matrix());
  return bag;
}
