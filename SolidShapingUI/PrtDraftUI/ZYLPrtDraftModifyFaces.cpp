// The faces to draft of the draft modify command: picks, the preselection,
// the selection mode and the warning on faces made by a draft.
#include <memory>

#include "ZYLApplicationFrame.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIShape.h"
#include "ZYLMOScripting.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDraftModifyCom.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtDraftServices.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtUITrace.h"

namespace {

// Lives in the unnamed namespace, so it does not clash at link time with the function of the same
// name beside the neutral and parting actions. A feature without a reference is recorded as the
// null reference.
void AddReference(ZYLICallTrac2& ioRecord, const ZYLISpecObject_var& iFeature, int iPosition) {
  ZYLMOReference_var reference;
  GetReferenceFromSpec(iFeature.Get(), reference);
  if (!reference) reference = GetNullReference();
  ioRecord.SetInputObject(reference.Get(), 1, iPosition);
}

// The draft adds and withdraws supports by list, while a gesture handles a single face. The
// returned list is a temporary that lasts until the end of the call it is passed to.
ZYLPrtDraftElements OneElement(const ZYLISpecObject_var& iFeature) {
  ZYLPrtDraftElements list;
  list.Append(iFeature);
  return list;
}

// Returns 0 as well when the path is null or the draft does not offer ZYLIShape, so such picks are
// treated like faces outside the current tool.
int OnCurrentTool(const ZYLISpecObject_var& iDraft, ZYLPathElement* iPath) {
  ZYLIShape_var shape(iDraft.Get());
  return shape && iPath ? shape->IsOnCurrentTool(iPath) : 0;
}

}  // namespace

// Rebuilds the map from face to support out of the draft's own list. The index is marked as not
// current first, so leaving early without a draft has it read again on the next use. A null list
// of supports gives an empty index that is current.
void ZYLPrtDraftModifyCom::IndexSupports() {
  _index.byFace.clear();
  _index.current = false;
  ZYLIDraft_var draft = Draft();
  if (!draft) return;
  std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
  for (int i = 1; supports && i <= supports->Size(); ++i) {
    ZYLIMfBRep_var brep((*supports)[i].Get());
    std::vector<ZYLCell*> cells;
    if (brep) brep->GetCells(cells);
    // emplace keeps an existing entry, so a face named by two supports stays with the one listed
    // first.
    for (ZYLCell* cell : cells) _index.byFace.emplace(cell, (*supports)[i]);
  }
  // The stamps record the state of the part that the map was read from; IndexCurrent compares them
  // with the present ones to find out whether anything has changed since.
  _index.stamps = ZYLPrtEditStamps::Now();
  _index.current = true;
}

// iWasCurrent must be measured before the draft is changed, since the change itself can move the
// edit stamps and make a good index look outdated. On withdrawal a face is erased only if it still
// points to the withdrawn support, so entries of other supports survive.
void ZYLPrtDraftModifyCom::IndexChanged(const ZYLISpecObject_var& iSupport, bool iAdded, bool iWasCurrent) {
  // A change of the command's own on an index current before it: applied;
  // anything else has the index read again on its next use.
  if (!iWasCurrent || !iSupport) {
    _index.current = false;
    return;
  }
  ZYLIMfBRep_var brep(iSupport.Get());
  std::vector<ZYLCell*> cells;
  if (brep) brep->GetCells(cells);
  for (ZYLCell* cell : cells) {
    if (iAdded)
      _index.byFace.emplace(cell, iSupport);
    else if (auto it = _index.byFace.find(cell); it != _index.byFace.end() && it->second.Get() == iSupport.Get())
      _index.byFace.erase(it);
  }
  // Taking the new stamps accepts the command's own edit as known; otherwise the next
  // SupportOfFace would read all supports again.
  _index.stamps = ZYLPrtEditStamps::Now();
}

// Works in two steps: the index finds the one support that holds all the picked faces, then the
// surfaces are compared in full. For a support whose surface is faces A and B, picking A alone
// passes the index but fails the comparison, picking A and C stops at C, and picking A and B
// returns the support.
ZYLISpecObject_var ZYLPrtDraftModifyCom::SupportOfFace(ZYLIRSur* iSurface) {
  if (!iSurface) return ZYLISpecObject_var();
  if (!IndexCurrent()) IndexSupports();
  ZYLListPtrZYLCell cells;
  iSurface->GetCells(cells);
  // The support whose faces are the picked ones (as sets).
  ZYLISpecObject_var found;
  for (ZYLCell* cell : cells) {
    const auto it = _index.byFace.find(cell);
    if (it == _index.byFace.end()) return ZYLISpecObject_var();
    if (found && found.Get() != it->second.Get()) return ZYLISpecObject_var();
    found = it->second;
  }
  // Reached with nothing found when the picked surface has no faces at all.
  if (!found) return found;
  for (const ZYLIRSur_var& surface : ZYLPrtDraftSurfaces(found))
    if (ZYLPrtDraftSameSurface(surface.Get(), iSurface)) return found;
  return ZYLISpecObject_var();
}

// Decides between adding and removing, and prepares the removal: on a face already to draft it
// stores the support in _faceToRemove for ActDeleteDraftElement and returns 0. It therefore has to
// run before that action.
ZYLBoolean ZYLPrtDraftModifyCom::CondAddSupport(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::CondAddSupport");
  ZYLPathElement* path = _rsurSupport->GetValue();
  if (!path) return 1;
  _pickedSurface = ZYLIRSur_var(_rsurSupport->GetElementValue());
  ZYLIDraft_var draft = Draft();
  if (!draft) return 1;
  if (ZYLISpecObject_var support = SupportOfFace(_pickedSurface.Get())) {
    _faceToRemove = support;
    return 0;
  }
  // In selection by neutral, a pick of the neutral face also returns 0, but with no face to remove
  // stored, so the removal action leaves the list alone.
  if (draft->GetMultiselMode() != 0 && IsNeutral()) return 0;
  return 1;
}

int ZYLPrtDraftModifyCom::IsNeutral() {
  ZYLIDraft_var draft = Draft();
  ZYLISpecObject_var neutral = draft ? draft->GetNeutral() : ZYLISpecObject_var();
  // Only the neutral's first surface is compared with the pick. A neutral that yields no surface
  // gives 0.
  std::vector<ZYLIRSur_var> surfaces = ZYLPrtDraftSurfaces(neutral);
  _pickedSurface = ZYLIRSur_var(_rsurSupport->GetElementValue());
  return !surfaces.empty() && ZYLPrtDraftSameSurface(surfaces.front().Get(), _pickedSurface.Get()) ? 1 : 0;
}

ZYLBoolean ZYLPrtDraftModifyCom::ActDraftElement(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActDraftElement");
  try {
    ZYLPathElement* path = _rsurSupport->GetValue();
    EmptyISO();
    if (path) {
      _pickedSurface = ZYLIRSur_var(_rsurSupport->GetElementValue());
      if (!ZYLPrtDraftPartOf(path)) return 1;
    }
    ZYLIDraft_var draft = Draft();
    // In selection by neutral the faces follow from the neutral element, so a pick here adds
    // nothing; the agent is just made ready for the next one.
    if (draft && draft->GetMultiselMode() != 0) {
      _rsurSupport->InitializeAcquisition();
      PushButtonOK();
      return 1;
    }
    if (path && !OnCurrentTool(_draft, path)) {
      // A refused pick leaves the highlighted set before it is reported.
      _rsurSupport->RemoveFromHSO();
      ZYLRaise(new ZYLPrtFilletInputError(0x20007, "PrtFilletInp7", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    }
    if (path && _pickedSurface && draft) {
      ZYLISpecObject_var face = ZYLPrtDraftFeatureOf(_pickedSurface.Get());
      if (!face) {
        // A face that cannot be named is neither listed nor journaled.
        _rsurSupport->RemoveFromHSO();
        ZYLRaise(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
      }
      // Kept so that ActDeleteDraftElement can later find the path by the faces it designates.
      _selectedPaths.emplace_back(path);
      _panel->SetObjectList("Face");
      ResetColorSupport();
      {
        // Read before the face is added; see IndexChanged, which updates the index in place only
        // if it was current at this point.
        const bool indexed = IndexCurrent();
        draft->AddSupportToDraft(OneElement(face));
        IndexChanged(face, true, indexed);
      }
      // The selection mode is locked while faces are listed. ActDeleteDraftElement frees it when
      // the last one goes.
      _panel->SetSelectionModeSensitivity(ZYLDlgInsensitive);
      IsDrafted(face);
      // Journaled after the draft has taken the face: an error thrown by the addition goes to the
      // catch block, and no record is written for a face that was not added.
      JournalOnDomain("AddFaceToDraft", [&](ZYLICallTrac2& ioRecord) { AddReference(ioRecord, face, 1); });
      HighlightSupport();
      DimensionVizualisation();
      ReflectLineVizualisation();
    }
    PushButtonOK();
  } catch (ZYLErrorException& e) {
    // Once the error is shown, control continues below the block, so the agent is made ready again
    // after a refused pick as well.
    DisplayFirstError(e, "ZYLPrtDraftModifyCom::ActDraftElement");
  }
  _rsurSupport->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtDraftModifyCom::ActDeleteDraftElement(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActDeleteDraftElement");
  ZYLPathElement* path = _rsurSupport->GetValue();
  if (!path) {
    PushButtonOK();
    return 1;
  }
  _pickedSurface = ZYLIRSur_var(_rsurSupport->GetElementValue());
  if (!ZYLPrtDraftPartOf(path)) return 1;
  ZYLIDraft_var draft = Draft();
  // A pick of the neutral face in selection by neutral names no face to
  // remove: nothing is taken out.
  if (_pickedSurface && draft && _faceToRemove && OnCurrentTool(_draft, path)) {
    _panel->DeleteObjectList("Face");
    // The path the face was added from: the same faces picked.
    for (auto it = _selectedPaths.begin(); it != _selectedPaths.end(); ++it) {
      // Paths are matched by the faces they lead to and not by pointer, because a second pick of
      // the same face need not bring back the same path object.
      ZYLIRSur_var kept((*it) ? _rsurSupport->GetElementValue(it->Get()) : nullptr);
      if (ZYLPrtDraftSameSurface(kept.Get(), _pickedSurface.Get())) {
        // Erasing invalidates the iterator, so the loop has to end here. One pick removes at most
        // one path.
        _selectedPaths.erase(it);
        break;
      }
    }
    ResetColorSupport();
    const ZYLISpecObject_var removed = _faceToRemove;
    const bool indexed = IndexCurrent();
    draft->DeleteSupportToDraft(OneElement(removed));
    IndexChanged(removed, false, indexed);
    // The list is read again after the withdrawal. Going from two supports to one keeps the
    // selection mode locked; going from one to none, or getting no list, unlocks it.
    std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
    _panel->SetSelectionModeSensitivity(supports && supports->Size() > 0 ? ZYLDlgInsensitive : ZYLDlgSensitive);
    JournalOnDomain("RemoveFaceToDraft", [&](ZYLICallTrac2& ioRecord) { AddReference(ioRecord, removed, 1); });
    HighlightSupport();
  }
  // Cleared even when nothing was removed, so that a later pick of the neutral face cannot
  // withdraw a face left over from this one.
  _faceToRemove = ZYLISpecObject_var();
  _rsurSupport->InitializeAcquisition();
  DimensionVizualisation();
  ReflectLineVizualisation();
  PushButtonOK();
  return 1;
}

// Turns the elements selected before the command started into faces to draft, with the same
// listing and journal record as a pick. Unlike ActDraftElement, it passes over an unsuitable
// element without an error and goes on with the next.
ZYLBoolean ZYLPrtDraftModifyCom::ActReadCSO(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActReadCSO");
  _csoElement = nullptr;
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  ZYLCSO* cso = editor ? editor->GetCSO() : nullptr;
  ZYLIDraft_var draft = Draft();
  if (editor && cso && draft) {
    ResetColorSupport();
    for (ZYLBaseUnknown* element : cso->GetMembers()) {
      _csoElement = element;
      if (!element) return 1;
      auto* path = dynamic_cast<ZYLPathElement*>(element);
      if (!path) continue;
      if (!ZYLPrtDraftPartOf(path)) return 1;
      _pickedSurface = ZYLIRSur_var(_rsurSupport->GetElementValue(path));
      if (!_pickedSurface || !OnCurrentTool(_draft, path)) continue;
      ZYLISpecObject_var face = ZYLPrtDraftFeatureOf(_pickedSurface.Get());
      // A face that cannot be named is neither listed nor journaled.
      if (!face) continue;
      _supportField->InitializeAcquisition();
      _panel->SetObjectList("Face");
      _selectedPaths.emplace_back(path);
      IsDrafted(face);
      JournalOnDomain("AddFaceToDraft", [&](ZYLICallTrac2& ioRecord) { AddReference(ioRecord, face, 1); });
      _panel->SetSelectionModeSensitivity(ZYLDlgInsensitive);
      draft->AddSupportToDraft(OneElement(face));
    }
    _csoElement = nullptr;
    // The selection is emptied after the walk over its members, once its faces have been taken
    // over by the draft; the colours are then laid on for the whole set in one go.
    cso->Empty();
    HighlightSupport();
  }
  PushButtonOK();
  return 1;
}

ZYLBoolean ZYLPrtDraftModifyCom::ActSelectionMode(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActSelectionMode");
  _selectionByNeutral->InitializeAcquisition();
  ResetColorSupport();
  ZYLIDraft_var draft = Draft();
  if (!draft) return 1;
  const int selection = _panel->GetSelectionMode();
  draft->ModifyMultiselMode(selection);
  // Mode 1 is selection by neutral: the face field is disabled and the neutral field highlighted.
  // Other values bring the face field back and highlight it.
  if (selection == 1) {
    _panel->SetObjectSensitivity(ZYLDlgInsensitive);
    ResetHighlightList();
    _panel->SetHighlightNeutral();
  } else {
    _panel->SetObjectSensitivity(ZYLDlgSensitive);
    ResetHighlightList();
    SetHighlightSupport();
  }
  // The display and the OK button are refreshed only if a neutral exists, while the change of mode
  // is journaled in both cases.
  if (draft->GetNeutral()) {
    HighlightSupport();
    DimensionVizualisation();
    ReflectLineVizualisation();
    PushButtonOK();
  }
  JournalOnDomain("put_MultiselectionMode",
                  [&](ZYLICallTrac2& ioRecord) { ioRecord.SetIntegerArgument(selection, 1); });
  return 1;
}

// Warns when a face to draft was itself made by a draft. The faces tested are those reached from
// iFace by smooth propagation or, with no face given in selection by neutral, the neutral's
// neighbours; in other cases the list stays empty and the result is 0.
int ZYLPrtDraftModifyCom::IsDrafted(const ZYLISpecObject_var& iFace) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::IsDrafted");
  ZYLIDraft_var draft = Draft();
  ZYLIPrtContainer_var container(_draft ? _draft->GetFeatContainer() : nullptr);
  if (!draft || !container) return 0;
  ZYLISpecObject_var input;
  ZYLBody* body = nullptr;
  if (ZYLIShapeInOutAccess_var inOut{_draft.Get()}) {
    inOut->GetInputFeature(input);
    inOut->GetBodyIN(body);
  }
  std::vector<ZYLCell*> faces;
  if (!iFace && draft->GetMultiselMode() == 1) {
    for (const ZYLIRSur_var& neighbour : _neutralNeighbours) {
      ZYLListPtrZYLCell cells;
      if (neighbour) neighbour->GetCells(cells);
      // One face stands for each neighbour, the first of its cells; a neighbour without cells is
      // passed over.
      if (cells.Size() > 0) faces.push_back(cells[1]);
    }
  } else if (iFace) {
    std::vector<ZYLIRSur_var> surfaces = ZYLPrtDraftSurfaces(iFace);
    if (surfaces.empty()) return 0;
    ZYLListPtrZYLIBRepAccess selected;
    selected.Append(surfaces.front().Get());
    std::unique_ptr<ZYLListPtrZYLCell> reached(
        GetPropagation(container, &selected, ZYLPrtDraftSmooth, ZYLBody_var(body)));
    for (int i = 1; reached && i <= reached->Size(); ++i) faces.push_back((*reached)[i]);
  }
  for (ZYLCell* face : faces) {
    // The face is looked up on the draft's input feature, or on the draft itself when no input was
    // obtained. ZYLAdopt gives the new access object to the handler, which releases it at the end
    // of each turn.
    auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({face}, input ? input : _draft), ZYLAdopt);
    ZYLISpecObject_var maker = access->GetFeature();
    // A maker that answers to ZYLIDraft is a draft. The first one found ends the search, so a
    // single warning appears however many faces are concerned.
    if (maker && ZYLIDraft_var(maker.Get())) {
      ZYLPrtUITraceEntry(" WARNING WARNING ");
      DisplayError(new ZYLPrtDraftInputError(0x20001, "PrtDraftInp1", ZYLPrtErrorCatalog));
      return 1;
    }
  }
  return 0;
}
