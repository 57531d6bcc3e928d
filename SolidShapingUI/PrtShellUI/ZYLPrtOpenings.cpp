#include "ZYLPrtOpenings.h"

#include <memory>

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMMUIStateCommand.h"
#include "ZYLMfPropagation.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtDraftServices.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtUITrace.h"
#include "ZYLReportErrors.h"

ZYLPrtOpenings::ZYLPrtOpenings(ZYLMMUIStateCommand& iCommand, Feature iFeature)
    : _command(iCommand), _feature(std::move(iFeature)) {}

ZYLPrtOpenings::~ZYLPrtOpenings() { Clear(); }

void ZYLPrtOpenings::Clear() {
  for (ZYLPathElement* path : _paths) path->Release();
  _paths.clear();
}

void ZYLPrtOpenings::Toggle(ZYLPathElement* iPath, bool iRefresh) {
  ZYLIRSur_var face = ZYLPrtPickedFace(iPath);
  if (!face || !_feature.feature) return;
  std::unique_ptr<ZYLPrtFaceFeatures> faces(_feature.faces());
  const int from = LocatePath(iPath, faces.get());
  ZYLPrtUITraceEntry(("iFrom " + std::to_string(from)).c_str());
  if (from > 0) {
    const ZYLISpecObject_var withdrawn = (*faces)[from];
    _feature.withdraw(withdrawn);
    if (from <= static_cast<int>(_paths.size())) {
      _paths[from - 1]->Release();
      _paths.erase(_paths.begin() + (from - 1));
    }
    _feature.unlisted();
    ZYLPrtUITraceEntry("Activation du Journaling : Retrait Face");
    ZYLPrtJournalReference(_feature.withdrawMethod, _feature.interface, _feature.feature, withdrawn);
  } else {
    ZYLISpecObject_var reference = ZYLPrtReferenceOf(face.Get(), ZYLPrtInputShapeOf(_feature.feature));
    if (!reference) return;
    _feature.add(reference);
    _feature.listed();
    iPath->AddRef();
    _paths.push_back(iPath);
    ZYLPrtUITraceEntry("Activation du Journaling : Ajout Face");
    ZYLPrtJournalReference(_feature.addMethod, _feature.interface, _feature.feature, reference);
  }
  if (iRefresh) Refresh();
}

void ZYLPrtOpenings::Refresh() {
  _command.EmptySO();
  for (ZYLPathElement* path : _paths) {
    ZYLIRSur_var face = ZYLPrtPickedFace(path);
    if (!face) continue;
    if (ZYLPathElement* shown = _command.AddInHSO(face.Get())) shown->Release();
    Outline(face.Get());
  }
}

void ZYLPrtOpenings::Seed() {
  _command.EmptySO();
  Clear();
  std::unique_ptr<ZYLPrtFaceFeatures> faces(_feature.faces());
  ZYLPrtUITraceEntry(("NbOfInits:" + std::to_string(faces ? faces->Size() : 0)).c_str());
  const ZYLISpecObject_var input = ZYLPrtInputShapeOf(_feature.feature);
  try {
    for (int i = 1; faces && i <= faces->Size(); ++i) {
      std::vector<ZYLIRSur_var> surfaces = ZYLPrtDraftSurfaces((*faces)[i], input);
      ZYLPathElement* path = _command.AddInHSO(surfaces.empty() ? (*faces)[i].Get()
                                                                : static_cast<ZYLBaseUnknown*>(surfaces.front().Get()));
      if (!path) continue;
      _paths.push_back(path);
      if (ZYLIRSur_var face = ZYLPrtPickedFace(path))
        Outline(face.Get());
      else
        ZYLPrtUITraceEntry(">>> hRsur = NULL_var");
    }
  } catch (ZYLErrorException& e) {
    if (!e.Peek() || !e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName())) throw;
    ZYLPrtUITraceEntry("ZYLPrtModifyThickCom - Pas de Face");
    e.Take()->Flush();
  }
}

void ZYLPrtOpenings::Outline(ZYLIRSur* iFace) {
  ZYLSO* pso = _command.GetPSO();
  if (!iFace || !pso) return;
  ZYLBody* body = nullptr;
  if (ZYLIShapeInOutAccess_var inOut{_feature.feature.Get()}) inOut->GetBodyIN(body);
  ZYLListPtrZYLIBRepAccess selected;
  selected.Append(iFace);
  ZYLPrtUITraceEntry("Avant la propagation");
  std::unique_ptr<ZYLListPtrZYLCell> reached(
      GetPropagation(ZYLPrtUIContainer(), &selected, ZYLPrtDraftSmooth, ZYLBody_var(body)));
  ZYLPrtUITraceEntry("Apres la propagation");
  ZYLListPtrZYLCell own;
  iFace->GetCells(own);
  ZYLListPtrZYLCell others;
  for (int i = 1; reached && i <= reached->Size(); ++i)
    if (own.Locate((*reached)[i]) == 0) others.Append((*reached)[i]);
  ZYLListPtrZYLCell boundary;
  ZYLMfTopoServices::GetBoundaryCells(others, boundary);
  for (int i = 1; i <= boundary.Size(); ++i) pso->AddElement(static_cast<ZYLBaseUnknown*>(boundary[i]));
}
