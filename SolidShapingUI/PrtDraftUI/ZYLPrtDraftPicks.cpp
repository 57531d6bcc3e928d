#include "ZYLPrtDraftPicks.h"

#include <memory>

#include "ZYLApplicationFrame.h"
#include "ZYLCell.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"

ZYLISpecObject_var ZYLPrtDraftPartOf(ZYLPathElement* iPath) {
  for (int pos = iPath ? iPath->GetSize() : 0; pos >= 1; --pos)
    if (ZYLIPrtPart_var(iPath->GetElement(pos))) return ZYLISpecObject_var(iPath->GetElement(pos));
  return ZYLISpecObject_var();
}

ZYLISpecObject_var ZYLPrtDraftEditorPart() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor) return ZYLISpecObject_var();
  ZYLPathElement active(editor->GetUIActiveObject());
  return ZYLPrtDraftPartOf(&active);
}

ZYLISpecObject_var ZYLPrtDraftFeatureOf(ZYLBaseUnknown* iAccess) {
  ZYLIFeaturize_var featurize(iAccess);
  return featurize ? featurize->Featurize(MfPermanentBody) : ZYLISpecObject_var();
}

const char* ZYLPrtDraftFieldLabel(const ZYLISpecObject_var& iElement) {
  if (!iElement) return "Skin";
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> faces(iElement->GetImplementationValue("ZYLFace"));
  if (faces && faces->Size() > 0) return "Face";
  return iElement->IsAKindOf("ZYLPlane") ? "Plane" : "Skin";
}

int ZYLPrtDraftUnresolved(const ZYLISpecObject_var& iElement) {
  ZYLIMfBRep_var brep(iElement.Get());
  return brep && !brep->IsSolvable() ? 1 : 0;
}

ZYLISpecObject_var ZYLPrtDraftScope(const ZYLISpecObject_var& iDraft) {
  ZYLISpecObject_var input;
  if (ZYLIShapeInOutAccess_var inOut{iDraft.Get()}) inOut->GetInputFeature(input);
  return input ? input : iDraft;
}

ZYLIRSur_var ZYLPrtDraftSurfaceOf(ZYLCell* iFace, const ZYLISpecObject_var& iScope) {
  if (!iFace) return ZYLIRSur_var();
  auto* access = new ZYLMfBRepAccess({iFace}, iScope);
  ZYLIRSur_var surface(static_cast<ZYLBaseUnknown*>(access));
  access->Release();
  return surface;
}

std::vector<ZYLIRSur_var> ZYLPrtDraftSurfaces(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iScope) {
  std::vector<ZYLIRSur_var> surfaces;
  ZYLIMfBRep_var brep(iFace.Get());
  std::vector<ZYLCell*> cells;
  if (!brep || brep->GetCells(cells) != S_OK) return surfaces;
  for (ZYLCell* cell : cells)
    if (cell && cell->GetDimension() == 2) surfaces.push_back(ZYLPrtDraftSurfaceOf(cell, iScope));
  return surfaces;
}

int ZYLPrtDraftSameSurface(ZYLIRSur* iFirst, ZYLIRSur* iSecond) {
  if (!iFirst || !iSecond) return 0;
  return iFirst->IsSame(iSecond) == 1 ? 1 : 0;
}
