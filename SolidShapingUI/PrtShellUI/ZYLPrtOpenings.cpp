/*
 * Keeps the faces to remove of a feature in step with what the screen shows. Seed fills _entries
 * from the feature's list, Toggle adds or withdraws one face through the callbacks in _feature,
 * and Refresh rebuilds the highlighted and preselected sets from _entries. _positions maps a
 * face's first cell to its entry, so a pick is found without reading the list. That shortcut holds
 * only while _mirrored is true, meaning that Seed made an entry for each listed face; otherwise
 * Locate reads the feature's list.
 */
#include "ZYLPrtOpenings.h"

#include <algorithm>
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

// Each entry owns one reference on its path, given back here. Both containers are emptied together
// because _positions holds indices into _entries.
void ZYLPrtOpenings::Clear() {
  for (Entry& entry : _entries) entry.path->Release();
  _entries.clear();
  _positions.clear();
}

namespace {
// The spec objects behind the handles are compared, since two handles on one feature need not be
// equal themselves. A null handle matches nothing, not even another null.
bool SameFeature(const ZYLISpecObject_var& iOne, const ZYLISpecObject_var& iOther) {
  return iOne && iOther && iOne->GetSpecObject() == iOther->GetSpecObject();
}

// The first cell serves as the identity of a face in _positions. No access or no cells gives null,
// and such a face is left out of the index.
ZYLCell* FirstCellOf(ZYLIBRepAccess* iAccess) {
  ZYLListPtrZYLCell cells;
  if (iAccess) iAccess->GetCells(cells);
  return cells.Size() > 0 ? cells[1] : nullptr;
}
}  // namespace

// Needed after an erase, because later entries move down: with A, B, C at 0, 1, 2, erasing B puts
// C at 1 while the map still says 2.
void ZYLPrtOpenings::Reindex() {
  _positions.clear();
  for (size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].cell) _positions.emplace(_entries[i].cell, i);
}

// Returns a place counted from 1, with 0 for not found. An entry at index 0 therefore gives 1, and
// Toggle subtracts 1 again.
int ZYLPrtOpenings::Locate(ZYLPathElement* iPath, ZYLCell* iCell) {
  if (!_mirrored) {
    std::unique_ptr<ZYLPrtFaceFeatures> faces(_feature.faces());
    return LocatePath(iPath, faces.get());
  }
  const auto found = _positions.find(iCell);
  return found == _positions.end() ? 0 : static_cast<int>(found->second) + 1;
}

void ZYLPrtOpenings::Toggle(ZYLPathElement* iPath, bool iRefresh) {
  ZYLIRSur_var face = ZYLPrtPickedFace(iPath);
  if (!face || !_feature.feature) return;
  ZYLCell* cell = FirstCellOf(face.Get());
  const int from = Locate(iPath, cell);
  ZYLPrtUITraceEntry(("iFrom " + std::to_string(from)).c_str());
  if (from > 0) {
    // Holds its own handle on the reference, because the entry it comes from is erased before the
    // journal call needs it.
    ZYLISpecObject_var withdrawn;
    if (_mirrored) {
      withdrawn = _entries[from - 1].reference;
    } else {
      // Here the place refers to the feature's list, not to _entries. With faces A, B, C where B
      // gave no path, a pick on C gives 3 although its entry is the second, so the entry is
      // searched by reference below.
      std::unique_ptr<ZYLPrtFaceFeatures> faces(_feature.faces());
      withdrawn = (*faces)[from];
    }
    _feature.withdraw(withdrawn);
    // Read from the list, the position may count faces that hold no path:
    // the path kept for the withdrawn reference goes.
    const auto kept = _mirrored ? _entries.begin() + (from - 1)
                                : std::find_if(_entries.begin(), _entries.end(), [&](const Entry& iEntry) {
                                    return SameFeature(iEntry.reference, withdrawn);
                                  });
    if (kept != _entries.end()) {
      kept->path->Release();
      _entries.erase(kept);
      Reindex();
    }
    _feature.unlisted(iRefresh);
    ZYLPrtUITraceEntry("Activation du Journaling : Retrait Face");
    ZYLPrtJournalReference(_feature.withdrawMethod, _feature.interface, _feature.feature, withdrawn);
  } else {
    // The face is named before anything changes. If that throws or gives null, the feature, the
    // entries and the panel are as they were.
    ZYLISpecObject_var reference = ZYLPrtReferenceOf(face.Get(), ZYLPrtInputShapeOf(_feature.feature));
    if (!reference) return;
    _feature.add(reference);
    _feature.listed(iRefresh);
    // The entry keeps the path beyond this call, so it takes its own reference; withdrawing the
    // face or Clear releases it.
    iPath->AddRef();
    _entries.push_back({iPath, reference, cell});
    if (cell) _positions.emplace(cell, _entries.size() - 1);
    ZYLPrtUITraceEntry("Activation du Journaling : Ajout Face");
    ZYLPrtJournalReference(_feature.addMethod, _feature.interface, _feature.feature, reference);
  }
  // A caller toggling several faces passes false and calls Refresh itself after the last one.
  if (iRefresh) Refresh();
}

bool ZYLPrtOpenings::TogglePicked(ZYLPathElement* iPath, bool iRefresh) {
  // The face is named (the only step that can fail) before the feature,
  // the entries or the panel change.
  try {
    // True means only that no error was thrown: a path that is not a face is ignored by Toggle and
    // still gives true.
    Toggle(iPath, iRefresh);
    return true;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtOpenings::TogglePicked");
    if (ZYLError* error = e.Take()) error->Flush();
    return false;
  }
}

void ZYLPrtOpenings::Refresh(bool iDimensions) {
  if (iDimensions && _feature.dimensions) _feature.dimensions();
  // Both sets are rebuilt from nothing, so a withdrawn face and its outline disappear without
  // being looked up.
  _command.EmptySO();
  ZYLSO* pso = _command.GetPSO();
  // What each listed face's propagation reaches, its own cells left out,
  // gathered by smooth region: a region is propagated once, from its first
  // listed face (propagation reaches the same region from any of its
  // faces); with two listed faces or more the whole region is kept, with
  // one the region less that face.
  struct Region {
    std::unique_ptr<ZYLListPtrZYLCell> reached;
    ZYLListPtrZYLCell own;
    int listed = 0;
  };
  std::vector<Region> regions;
  std::unordered_map<const ZYLCell*, size_t> regionOf;
  ZYLBody* body = nullptr;
  if (ZYLIShapeInOutAccess_var inOut{_feature.feature.Get()}) inOut->GetBodyIN(body);
  const ZYLIPrtContainer_var container = ZYLPrtUIContainer();
  for (const Entry& entry : _entries) {
    ZYLIRSur_var face = ZYLPrtPickedFace(entry.path);
    if (!face) continue;
    if (ZYLPathElement* shown = _command.AddInHSO(face.Get())) shown->Release();
    if (!pso) continue;
    // Take a smooth region of F1, F2 and F3 with F1 and F2 listed. F1 propagates and maps all
    // three cells to region 0; F2 is then found in the map and only raises listed to 2, so all
    // three cells are kept. With F1 alone, F2 and F3 are kept.
    if (const auto known = entry.cell ? regionOf.find(entry.cell) : regionOf.end(); known != regionOf.end()) {
      ++regions[known->second].listed;
      continue;
    }
    Region region;
    ZYLListPtrZYLIBRepAccess selected;
    selected.Append(face.Get());
    region.reached.reset(GetPropagation(container, &selected, ZYLPrtDraftSmooth, ZYLBody_var(body)));
    face->GetCells(region.own);
    region.listed = 1;
    // regions.size() is read before the push below, so it is the index this region is about to
    // get.
    for (int i = 1; region.reached && i <= region.reached->Size(); ++i)
      regionOf.emplace((*region.reached)[i], regions.size());
    regions.push_back(std::move(region));
  }
  // The cells of all regions go into one list, so the boundary is taken once, for everything shown
  // together.
  ZYLListPtrZYLCell shown;
  for (const Region& region : regions)
    for (int i = 1; region.reached && i <= region.reached->Size(); ++i)
      if (region.listed > 1 || region.own.Locate((*region.reached)[i]) == 0) shown.Append((*region.reached)[i]);
  ZYLListPtrZYLCell boundary;
  ZYLMfTopoServices::GetBoundaryCells(shown, boundary);
  for (int i = 1; i <= boundary.Size(); ++i) pso->AddElement(static_cast<ZYLBaseUnknown*>(boundary[i]));
}

// Starts again from the feature's stored faces. It calls no add or listed callback, so neither the
// feature nor the panel changes.
void ZYLPrtOpenings::Seed() {
  _command.EmptySO();
  Clear();
  std::unique_ptr<ZYLPrtFaceFeatures> faces(_feature.faces());
  const int size = faces ? faces->Size() : 0;
  ZYLPrtUITraceEntry(("NbOfInits:" + std::to_string(size)).c_str());
  const ZYLISpecObject_var input = ZYLPrtInputShapeOf(_feature.feature);
  try {
    for (int i = 1; i <= size; ++i) {
      std::vector<ZYLIRSur_var> surfaces = ZYLPrtDraftSurfaces((*faces)[i], input);
      // When the reference gives surfaces, the first one is highlighted; otherwise the reference
      // itself is. The returned path is not released here, as Refresh does, because the entry
      // keeps that reference.
      ZYLPathElement* path = _command.AddInHSO(surfaces.empty() ? (*faces)[i].Get()
                                                                : static_cast<ZYLBaseUnknown*>(surfaces.front().Get()));
      if (!path) continue;
      ZYLIRSur_var face = ZYLPrtPickedFace(path);
      _entries.push_back({path, (*faces)[i], FirstCellOf(face.Get())});
      if (face)
        Outline(face.Get());
      else
        ZYLPrtUITraceEntry(">>> hRsur = NULL_var");
    }
  } catch (ZYLErrorException& e) {
    // Only a connexity error is absorbed; any other error, or an empty exception, goes on to the
    // caller. The absorbed error also ends the loop, so the faces after it get no entry.
    if (!e.Peek() || !e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName())) throw;
    ZYLPrtUITraceEntry("ZYLPrtModifyThickCom - Pas de Face");
    e.Take()->Flush();
  }
  // A face that shows nothing leaves the list to be read at each pick.
  _mirrored = static_cast<int>(_entries.size()) == size;
  // The loop adds entries without indexing them, so the index is built here in one go. If three
  // faces are stored and only two have entries, _mirrored is false and Locate does not use it.
  Reindex();
}

// Adds the outline of one face to the preselected set without emptying it, so the calls from Seed
// add up. The face's own cells are left out, so the boundary is that of the faces propagation
// reaches beyond it. Without a face or a preselected set it does nothing.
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
