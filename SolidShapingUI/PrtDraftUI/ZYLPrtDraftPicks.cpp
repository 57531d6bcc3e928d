/*
 * Turns a picked path into a feature that a draft can refer to, and reads labels, states and
 * reference surfaces from such features. ZYLPrtDraftDatumFromPath ties most helpers together: it
 * finds the picked line or plane, gives up when a feature of the path already stands for it, then
 * tries to name the edge or face carrying it, and as a last resort makes a datum from a copy. Path
 * positions count from 1 at the root, so the loops run down from GetSize to meet the leaf first.
 * The path functions report failure as an empty handle or null.
 */
#include "ZYLPrtDraftPicks.h"

#include <memory>
#include <string>

#include "ZYLApplicationFrame.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLLine.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLSurface.h"

namespace {

// Whether a cell carries the geometry: an edge on that curve (or on a curve
// made of it), a face on that surface.
bool Carries(ZYLCell* iCell, ZYLGeometry* iGeometry) {
  // Geometry is compared by address, so an equal plane held by another object does not match.
  if (auto* face = dynamic_cast<ZYLFace*>(iCell)) return face->GetSurface(nullptr) == iGeometry;
  auto* edge = dynamic_cast<ZYLEdge*>(iCell);
  ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
  if (!curve) return false;
  if (static_cast<ZYLGeometry*>(curve) == iGeometry) return true;
  // The pick may be one of the curves the edge curve is made of; these count from 1 up to and
  // including GetNumberOfCurves.
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i)
    if (static_cast<ZYLGeometry*>(curve->GetCurve(i)) == iGeometry) return true;
  return false;
}

short DimensionOf(ZYLGeometry* iGeometry) { return dynamic_cast<ZYLSurface*>(iGeometry) ? 2 : 1; }

// The cells of the feature's result of the geometry's dimension.
ZYLListPtrZYLCell ResultCells(const ZYLISpecObject_var& iFeature, ZYLGeometry* iGeometry) {
  ZYLListPtrZYLCell cells;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(iFeature->GetImplementationValue("ZYLBody"));
  // Only the first value is read; when it is missing or not a body, the returned list stays empty.
  auto* body = bodies && bodies->Size() > 0 ? dynamic_cast<ZYLBody*>((*bodies)[1].Get()) : nullptr;
  if (body) body->GetAllCells(cells, DimensionOf(iGeometry));
  return cells;
}

// The nearest feature above the geometry in the path, the part excepted.
ZYLISpecObject_var Holder(ZYLPathElement* iPath, ZYLGeometry* iGeometry) {
  // Stops at the geometry's own place in the path. With a part, a pad and a plane at 1, 2 and 3,
  // pos stops at 3 and the search below starts at the pad. For geometry outside the path pos ends
  // at 0 and the second loop does not run.
  int pos = iPath ? iPath->GetSize() : 0;
  while (pos >= 1 && iPath->GetElement(pos) != static_cast<ZYLBaseUnknown*>(iGeometry)) --pos;
  for (--pos; pos >= 1; --pos) {
    ZYLBaseUnknown* step = iPath->GetElement(pos);
    // Tested before the feature handle, because a part answers as a feature too and would
    // otherwise be returned as the holder.
    if (ZYLIPrtPart_var(step)) return ZYLISpecObject_var();
    if (ZYLISpecObject_var feature{step}) return feature;
  }
  return ZYLISpecObject_var();
}

// A copy of a line or plane in the factory (null for another geometry).
ZYLGeometry* CopyOf(ZYLGeoFactory& ioFactory, ZYLGeometry* iGeometry) {
  if (auto* line = dynamic_cast<ZYLLine*>(iGeometry)) {
    // The limits go with the origin and direction, so the copy covers the same stretch as the
    // picked line.
    ZYLCrvLimits limits;
    line->GetLimits(limits);
    return ioFactory.CreateLine(line->GetOrigin(), line->GetDirection(), limits);
  }
  if (auto* plane = dynamic_cast<ZYLPlane*>(iGeometry))
    return ioFactory.CreatePlane(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection(),
                                 plane->GetLimits());
  return nullptr;
}

}  // namespace

ZYLISpecObject_var ZYLPrtDraftPartOf(ZYLPathElement* iPath) {
  // Going from leaf to root, the innermost of nested parts is returned.
  for (int pos = iPath ? iPath->GetSize() : 0; pos >= 1; --pos)
    if (ZYLIPrtPart_var(iPath->GetElement(pos))) return ZYLISpecObject_var(iPath->GetElement(pos));
  return ZYLISpecObject_var();
}

ZYLISpecObject_var ZYLPrtDraftEditorPart() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  // Without an editor the handle is empty, and ZYLPrtDraftDatumFromPath then turns to the part of
  // the picked path.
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
  // Faces are looked for before planes, so a planar face is labelled Face and not Plane.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> faces(iElement->GetImplementationValue("ZYLFace"));
  if (faces && faces->Size() > 0) return "Face";
  return iElement->IsAKindOf("ZYLPlane") || ZYLPrtPlaneOf(iElement.Get()) ? "Plane" : "Skin";
}

int ZYLPrtDraftUnresolved(const ZYLISpecObject_var& iElement) {
  ZYLIMfBRep_var brep(iElement.Get());
  // An element that is not a B-rep one counts as resolved, since it has no cells to lose.
  return brep && !brep->IsSolvable() ? 1 : 0;
}

ZYLISpecObject_var ZYLPrtDraftScope(const ZYLISpecObject_var& iDraft) {
  ZYLISpecObject_var input;
  if (ZYLIShapeInOutAccess_var inOut{iDraft.Get()}) inOut->GetInputFeature(input);
  return input ? input : iDraft;
}

ZYLIRSur_var ZYLPrtDraftSurfaceOf(ZYLCell* iFace, const ZYLISpecObject_var& iScope) {
  if (!iFace) return ZYLIRSur_var();
  // The creation reference is released once the handle has taken its own, which leaves the handle
  // as owner; an access that does not answer ZYLIRSur is freed by that release.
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
  // Edges and vertices among the cells are skipped, so the result can be shorter than the cell
  // list.
  for (ZYLCell* cell : cells)
    if (cell && cell->GetDimension() == 2) surfaces.push_back(ZYLPrtDraftSurfaceOf(cell, iScope));
  return surfaces;
}

int ZYLPrtDraftSameSurface(ZYLIRSur* iFirst, ZYLIRSur* iSecond) {
  // Two nulls do not count as the same surface.
  if (!iFirst || !iSecond) return 0;
  return iFirst->IsSame(iSecond) == 1 ? 1 : 0;
}

ZYLGeometry* ZYLPrtDraftPickedGeometry(ZYLPathElement* iPath, const char* iType) {
  const std::string type = iType ? iType : "";
  const bool line = type == "ZYLIMfMonoDimResult";
  // The type must match one of the two names exactly; a null type was turned into an empty string
  // and ends here.
  if (!line && type != "ZYLIMfBiDimResult") return nullptr;
  for (int pos = iPath ? iPath->GetSize() : 0; pos >= 1; --pos) {
    ZYLBaseUnknown* step = iPath->GetElement(pos);
    if (line ? dynamic_cast<ZYLLine*>(step) != nullptr : dynamic_cast<ZYLPlane*>(step) != nullptr)
      return dynamic_cast<ZYLGeometry*>(step);
  }
  return nullptr;
}

ZYLISpecObject_var ZYLPrtDraftStandingFeature(ZYLPathElement* iPath, ZYLGeometry* iGeometry) {
  ZYLISpecObject_var holder = iGeometry ? Holder(iPath, iGeometry) : ZYLISpecObject_var();
  if (!holder) return holder;
  // What the draft reads of its elements: the first geometry value, else
  // the result's cells.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(holder->GetImplementationValue("ZYLGeometry"));
  ZYLBaseUnknown* first = values && values->Size() > 0 ? (*values)[1].Get() : nullptr;
  if (first == static_cast<ZYLBaseUnknown*>(iGeometry)) return holder;
  if (auto* cell = dynamic_cast<ZYLCell*>(first)) return Carries(cell, iGeometry) ? holder : ZYLISpecObject_var();
  // A first geometry that is neither the pick nor a cell settles the question, and the result's
  // cells are not consulted.
  if (first) return ZYLISpecObject_var();
  ZYLListPtrZYLCell cells = ResultCells(holder, iGeometry);
  // The single-cell condition keeps a solid from standing for one of its planes: a result with six
  // faces is refused, while one made of a single face on that plane is accepted.
  return cells.Size() == 1 && Carries(cells[1], iGeometry) ? holder : ZYLISpecObject_var();
}

ZYLISpecObject_var ZYLPrtDraftDatumFromPath(ZYLPathElement* iPath, const char* iType) {
  ZYLGeometry* picked = ZYLPrtDraftPickedGeometry(iPath, iType);
  if (!picked || ZYLPrtDraftStandingFeature(iPath, picked)) return ZYLISpecObject_var();
  // The edited part comes before the part of the path, so a pick made in another part still gets
  // its datum in the one being edited.
  ZYLISpecObject_var part = ZYLPrtDraftEditorPart();
  if (!part) part = ZYLPrtDraftPartOf(iPath);
  ZYLBaseUnknown_var container = part ? part->GetFeatContainer() : ZYLBaseUnknown_var();
  if (!container) return ZYLISpecObject_var();
  // An edge or a face of the holder's result: its B-rep feature.
  if (ZYLISpecObject_var holder = Holder(iPath, picked)) {
    ZYLListPtrZYLCell cells = ResultCells(holder, picked);
    for (ZYLCell* cell : cells) {
      if (!Carries(cell, picked)) continue;
      ZYLHandler<ZYLMfBRepAccess> access(new ZYLMfBRepAccess({cell}, holder), ZYLAdopt);
      if (ZYLISpecObject_var feature = ZYLPrtDraftFeatureOf(access.Get())) return feature;
      // Only the first carrying cell is tried; when it cannot be named, control goes on to the
      // datum below.
      break;
    }
  }
  // Otherwise a datum that keeps the picked geometry as it is now.
  ZYLIDatumFactory_var datums(container.Get());
  ZYLIPrtContainer_var geometry(container.Get());
  ZYLGeoFactory* factory = geometry ? geometry->GetGeometricContainer() : nullptr;
  if (!datums || !factory) return ZYLISpecObject_var();
  ZYLGeometry* copy = CopyOf(*factory, picked);
  if (!copy) return ZYLISpecObject_var();
  ZYLListValZYLBaseUnknown_var values;
  values.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(copy)));
  ZYLISpecObject_var datum = datums->CreateDatum(&values);
  // Without a datum no feature refers to the copy, so it is taken out of the factory again.
  if (!datum) factory->Remove(static_cast<ZYLBaseUnknown*>(copy));
  return datum;
}
