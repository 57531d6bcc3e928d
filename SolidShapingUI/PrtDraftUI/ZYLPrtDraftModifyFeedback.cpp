// What the draft modify command shows while it runs: the colours of the
// faces to draft, of their propagation and of the neutral, the angle
// dimension and the reflect-line representation.
#include <memory>
#include <unordered_set>

#include "ZYLIPrtContainer.h"
#include "ZYLIVisu.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDraftModifyCom.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtDraftServices.h"
#include "ZYLPrtUITrace.h"

namespace {

// Each triple is red, green, blue, handed to SetColor one component at a time. The propagated
// faces take a paler shade of the support red, so both groups read as related yet stay apart.
constexpr int kSupport[3] = {200, 100, 100};
constexpr int kPropagated[3] = {200, 140, 140};
constexpr int kNeutral[3] = {120, 120, 255};

// Compares through ZYLPrtDraftSameSurface rather than by pointer. PropagateSupport uses it to keep
// its list free of duplicates; the search is linear, so the cost grows with the square of the
// faces collected.
bool HoldsSurface(const std::vector<ZYLIRSur_var>& iSurfaces, ZYLIRSur* iSurface) {
  for (const ZYLIRSur_var& surface : iSurfaces)
    if (ZYLPrtDraftSameSurface(surface.Get(), iSurface)) return true;
  return false;
}

}  // namespace

void ZYLPrtDraftModifyCom::ColorSurfaces(const std::vector<ZYLIRSur_var>& iSurfaces, int iRed, int iGreen,
                                         int iBlue) {
  // A surface that gives no ZYLIFaceForceColor is passed over without an error, and the rest of
  // the list is still coloured.
  for (const ZYLIRSur_var& surface : iSurfaces)
    if (ZYLIFaceForceColor_var color{surface.Get()}) color->SetColor(iRed, iGreen, iBlue);
}

void ZYLPrtDraftModifyCom::ResetSurfaces(const std::vector<ZYLIRSur_var>& iSurfaces) {
  for (const ZYLIRSur_var& surface : iSurfaces)
    if (ZYLIFaceForceColor_var color{surface.Get()}) color->ResetColor();
}

// Turns surfaces into the surfaces their smooth propagation yields. A non-zero iOnlyReached goes
// through GetOnlyPropagation, as the supports do; 0 goes through GetPropagation, as the neutral
// does. Without a draft, a container or a starting surface the result is empty.
std::vector<ZYLIRSur_var> ZYLPrtDraftModifyCom::PropagatedFrom(const std::vector<ZYLIRSur_var>& iSurfaces,
                                                                int iOnlyReached) {
  std::vector<ZYLIRSur_var> reached;
  ZYLIPrtContainer_var container(_draft ? _draft->GetFeatContainer() : nullptr);
  if (!container || iSurfaces.empty()) return reached;
  // Stays null when the draft gives no ZYLIShapeInOutAccess; the propagation is then still asked
  // for, with an empty body handle.
  ZYLBody* body = nullptr;
  if (ZYLIShapeInOutAccess_var inOut{_draft.Get()}) inOut->GetBodyIN(body);
  ZYLListPtrZYLIBRepAccess selected;
  for (const ZYLIRSur_var& surface : iSurfaces) selected.Append(surface.Get());
  std::unique_ptr<ZYLListPtrZYLCell> faces(
      iOnlyReached ? GetOnlyPropagation(container, &selected, ZYLPrtDraftSmooth, ZYLBody_var(body))
                   : GetPropagation(container, &selected, ZYLPrtDraftSmooth, ZYLBody_var(body)));
  const ZYLISpecObject_var scope = ZYLPrtDraftScope(_draft);
  // These lists count from 1, and a null result from the propagation simply leaves the vector
  // empty.
  for (int i = 1; faces && i <= faces->Size(); ++i) reached.push_back(ZYLPrtDraftSurfaceOf((*faces)[i], scope));
  return reached;
}

// Only the first surface of each support is coloured, recorded and highlighted. Recording has to
// come before PropagateSupport, which leaves out whatever is in _coloredSupports so that a support
// is not repainted in the propagated shade.
void ZYLPrtDraftModifyCom::HighlightSupport() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::HighlightSupport");
  EmptySO();
  ZYLIDraft_var draft = Draft();
  if (!draft) return;
  const ZYLISpecObject_var scope = ZYLPrtDraftScope(_draft);
  std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
  for (int i = 1; supports && i <= supports->Size(); ++i) {
    std::vector<ZYLIRSur_var> surfaces = ZYLPrtDraftSurfaces((*supports)[i], scope);
    if (surfaces.empty()) continue;
    ColorSurfaces({surfaces.front()}, kSupport[0], kSupport[1], kSupport[2]);
    _coloredSupports.push_back(surfaces.front());
    if (ZYLPathElement* path = AddInHSO(surfaces.front().Get())) path->Release();
  }
  if (draft->GetMode() == 0) PropagateSupport();
}

// Undoes HighlightSupport, with the propagation under the same mode 0 condition. The supports are
// read again from the draft, and the recorded ones are reset on top of that.
void ZYLPrtDraftModifyCom::ResetColorSupport() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ResetColorSupport");
  ZYLIDraft_var draft = Draft();
  if (!draft) return;
  if (draft->GetMode() == 0) ResetColorPropagateSupport();
  const ZYLISpecObject_var scope = ZYLPrtDraftScope(_draft);
  std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
  for (int i = 1; supports && i <= supports->Size(); ++i) ResetSurfaces(ZYLPrtDraftSurfaces((*supports)[i], scope));
  // A face taken out of the draft since it was coloured loses its colour too.
  ResetSurfaces(_coloredSupports);
  // HighlightSupport appends without emptying first, so the list has to be cleared here; otherwise
  // PropagateSupport would go on skipping faces that are no longer supports.
  _coloredSupports.clear();
}

void ZYLPrtDraftModifyCom::PropagateSupport() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::PropagateSupport");
  ZYLIDraft_var draft = Draft();
  if (!draft) return;
  try {
    // Collects every face to paint, once each. If two supports both reach the same face, the
    // second find is dropped by HoldsSurface.
    std::vector<ZYLIRSur_var> colored;
    const ZYLISpecObject_var scope = ZYLPrtDraftScope(_draft);
    std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
    for (int i = 1; supports && i <= supports->Size(); ++i)
      for (const ZYLIRSur_var& reached : PropagatedFrom(ZYLPrtDraftSurfaces((*supports)[i], scope), 1))
        if (!HoldsSurface(colored, reached.Get()) && !HoldsSurface(_coloredSupports, reached.Get())) colored.push_back(reached);
    // With multi-selection on, the faces next to the neutral faces are painted as propagated too.
    if (draft->GetMultiselMode() != 0) {
      _neutralNeighbours.clear();
      ZYLListPtrZYLIRSur neutral;
      // Keeps a handle on each neutral surface while the neutral list refers to it during the
      // neighbour search.
      std::vector<ZYLIRSur_var> held;
      for (ZYLFace* face : draft->GetNeutralFaces()) {
        held.push_back(ZYLPrtDraftSurfaceOf(face, scope));
        neutral.Append(held.back().Get());
      }
      ZYLIPrtContainer_var container(_draft->GetFeatContainer());
      std::unique_ptr<ZYLListPtrZYLIRSur> neighbours(GetRSurNeighbours(container, &neutral, scope));
      for (int i = 1; neighbours && i <= neighbours->Size(); ++i) {
        // The handle is made before the Release below, so the surface is still held when the
        // list's reference is given up.
        ZYLIRSur_var neighbour((*neighbours)[i]);
        // The list's own reference on each goes with the list.
        (*neighbours)[i]->Release();
        // Recorded even when the face is already collected or is a support, because the reset
        // works from this list and does not search for the neighbours again.
        _neutralNeighbours.push_back(neighbour);
        if (!HoldsSurface(colored, neighbour.Get()) && !HoldsSurface(_coloredSupports, neighbour.Get()))
          colored.push_back(neighbour);
      }
    }
    // Painting waits until everything is collected, so an exception during the search leaves no
    // propagated face coloured.
    ColorSurfaces(colored, kPropagated[0], kPropagated[1], kPropagated[2]);
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtDraftModifyCom::PropagateSupport");
    throw;
  }
}

// The propagation of the supports is computed afresh, while the neighbours come from the list
// PropagateSupport recorded. That list is not emptied here but at the next multi-selection pass.
void ZYLPrtDraftModifyCom::ResetColorPropagateSupport() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ResetColorPropagateSupport");
  ZYLIDraft_var draft = Draft();
  if (!draft) return;
  const ZYLISpecObject_var scope = ZYLPrtDraftScope(_draft);
  std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
  for (int i = 1; supports && i <= supports->Size(); ++i)
    ResetSurfaces(PropagatedFrom(ZYLPrtDraftSurfaces((*supports)[i], scope), 1));
  ResetSurfaces(_neutralNeighbours);
}

void ZYLPrtDraftModifyCom::ColorizeNeutral() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ColorizeNeutral");
  ZYLIDraft_var draft = Draft();
  ZYLISpecObject_var neutral = draft ? draft->GetNeutral() : ZYLISpecObject_var();
  if (!neutral) return;
  if (draft->GetNeutralPropagation() != 0)
    PropagateNeutral();
  else
    ColorSurfaces(ZYLPrtDraftSurfaces(neutral, ZYLPrtDraftScope(_draft)), kNeutral[0], kNeutral[1], kNeutral[2]);
}

// Finds the faces from the neutral and the propagation setting the draft holds now. To clear the
// same faces ColorizeNeutral painted, it must run before either of them is changed.
void ZYLPrtDraftModifyCom::ResetColorizeNeutral() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ResetColorizeNeutral");
  ZYLIDraft_var draft = Draft();
  ZYLISpecObject_var neutral = draft ? draft->GetNeutral() : ZYLISpecObject_var();
  if (!neutral) return;
  if (draft->GetNeutralPropagation() != 0)
    ResetColorPropagateNeutral();
  else
    ResetSurfaces(ZYLPrtDraftSurfaces(neutral, ZYLPrtDraftScope(_draft)));
}

void ZYLPrtDraftModifyCom::PropagateNeutral() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::PropagateNeutral");
  ZYLIDraft_var draft = Draft();
  if (!draft) return;
  try {
    const std::vector<ZYLIRSur_var> faces =
        PropagatedFrom(ZYLPrtDraftSurfaces(draft->GetNeutral(), ZYLPrtDraftScope(_draft)), 0);
    ColorSurfaces(faces, kNeutral[0], kNeutral[1], kNeutral[2]);
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtDraftModifyCom::PropagateNeutral");
    throw;
  }
}

void ZYLPrtDraftModifyCom::ResetColorPropagateNeutral() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ResetColorPropagateNeutral");
  ZYLIDraft_var draft = Draft();
  if (!draft) return;
  ResetSurfaces(PropagatedFrom(ZYLPrtDraftSurfaces(draft->GetNeutral(), ZYLPrtDraftScope(_draft)), 0));
}

void ZYLPrtDraftModifyCom::DimensionVizualisation() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::DimensionVizualisation");
  ZYLIDimVisualization_var dimensions(_draft.Get());
  if (!dimensions) return;
  // One provider is made on first use and registered again on later calls.
  if (!_provider) _provider = std::make_shared<ZYLDimLiteProvider>();
  dimensions->Register(_provider);
}

// Replaces the representation on each call. When CondToCreate refuses, the method leaves before
// touching _reflect, so an earlier representation stays displayed.
void ZYLPrtDraftModifyCom::ReflectLineVizualisation() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ReflectLineVizualisation");
  try {
    if (!CondToCreate()) return;
    if (_reflect) {
      // Taken out of the ISO before the command gives up its own reference, and the member is
      // nulled so that a failure in the construction below leaves no stale pointer.
      if (ZYLSO* iso = GetISO()) iso->RemoveElement(_reflect);
      _reflect->Release();
      _reflect = nullptr;
    }
    _reflect = new ZYLPrtDraftReflectLine(Draft());
    AddInISO(_reflect);
    // Shown at once: the display asks for its representation.
    _reflect->GetRep();
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtDraftModifyCom::ReflectLineVizualisation");
    throw;
  }
}

ZYLBoolean ZYLPrtDraftModifyCom::ResetHighlightList(void*) {
  _panel->ResetHighlight();
  return 1;
}
