/*
 * Tilts chosen faces of a body by given angles about planar neutral elements, through Open
 * CASCADE's BRepOffsetAPI_DraftAngle. Add collects the domains and one of three setters may name a
 * parting element; Run then works in two passes. The first validates every domain and reduces its
 * neutral to a gp_Pln, so unsuitable requests are refused before any modelling. The second feeds
 * the faces to a single algorithm and builds once. The passes are joined by index: neutrals[d]
 * belongs to _domains[d].
 */
#include "ZYLDynDraftOperator.h"

#include <BRepOffsetAPI_DraftAngle.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <memory>
#include <optional>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathConstants.h"
#include "ZYLOccRun.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPlane.h"
#include "ZYLTopOpErrors.h"

namespace {

constexpr const char* DraftName = "ZYLDynDraft";
// The domain type of a draft about a neutral; 2 and 4 are reflect-line drafts.
constexpr int NeutralDomain = 3;
constexpr int ReflectLineDomains[] = {2, 4};
// Two planes are one when their normals and a point agree within these.
constexpr double ParallelTolerance = 1e-9;

// For valid requests that are not handled, while ZYLTopOpBadInput reports wrong input. It does not
// return, so Run can dereference an optional after the check.
[[noreturn]] void NotSupported(const char* what) {
  ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, DraftName, what, __FILE__, __LINE__);
}

gp_Pln PlaneOf(const ZYLPlane* plane) {
  const ZYLMathPoint o = plane->GetOrigin();
  // The directions need not be unit or orthogonal, but must not be parallel: their cross product
  // would have no length to divide by.
  ZYLMathVector n = plane->GetFirstDirection() ^ plane->GetSecondDirection();
  n = n / n.Norm();
  return gp_Pln(gp_Pnt(o.GetX(), o.GetY(), o.GetZ()), gp_Dir(n.GetX(), n.GetY(), n.GetZ()));
}

// Opposite normals also count as parallel. The first tolerance is an angle in radians, the second
// a length.
bool SamePlane(const gp_Pln& a, const gp_Pln& b, double tolerance) {
  return a.Axis().IsParallel(b.Axis(), ParallelTolerance) && b.Distance(a.Location()) <= tolerance;
}

// The plane of a planar face, of a body of coplanar planar faces, or the
// plane itself; none for any other geometry.
std::optional<gp_Pln> PlanarGeometry(ZYLGeometry* geometry, double tolerance) {
  if (auto* plane = dynamic_cast<ZYLPlane*>(geometry)) return PlaneOf(plane);
  const auto ofFace = [](ZYLCell* cell) -> std::optional<gp_Pln> {
    auto* face = cell ? dynamic_cast<ZYLCXFace*>(cell->GetImpl()) : nullptr;
    // The orientation is not used: the normal stays that of the surface, and SamePlane accepts
    // either sense.
    short orientation = 1;
    auto* plane = face ? dynamic_cast<ZYLPlane*>(face->GetSurface(&orientation)) : nullptr;
    if (!plane) return std::nullopt;
    return PlaneOf(plane);
  };
  if (auto* cell = dynamic_cast<ZYLCell*>(geometry)) return ofFace(cell);
  if (auto* body = dynamic_cast<ZYLBody*>(geometry)) {
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    std::optional<gp_Pln> common;
    for (int i = 1; i <= faces.Size(); ++i) {
      const std::optional<gp_Pln> plane = ofFace(faces[i]);
      // Each face is compared with the first one, so small deviations cannot add up along a chain
      // of faces.
      if (!plane || (common && !SamePlane(*common, *plane, tolerance))) return std::nullopt;
      if (!common) common = plane;
    }
    // Still empty when the body has no faces, which callers treat as not planar.
    return common;
  }
  return std::nullopt;
}

}  // namespace

ZYLDynDraft::ZYLDynDraft(ZYLGeoFactory* iFactory, ZYLBody* iBody, int iDraftType, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody), _draftType(iDraftType) {
  if (!iBody) ZYLTopOpBadInput(DraftName, "no body");
}

// The domain is kept by pointer and read in Run, so it must stay alive until then.
void ZYLDynDraft::Add(ZYLDynDraftDomain* iDomain) {
  Record("Add");
  if (!iDomain) ZYLTopOpBadInput(DraftName, "no domain");
  _domains.push_back(iDomain);
}

// The three setters share _parting: the last call wins, and null removes the parting element.
void ZYLDynDraft::SetPartingPlane(ZYLPlane* iPlane, int iMode, void*) {
  Record("SetPartingPlane");
  _parting = iPlane, _partingMode = iMode;
}

void ZYLDynDraft::SetPartingSurface(ZYLSurface* iSurface, int iMode, void*) {
  Record("SetPartingSurface");
  _parting = iSurface, _partingMode = iMode;
}

void ZYLDynDraft::SetPartingBody(ZYLBody* iBody, int iMode, void*) {
  Record("SetPartingBody");
  _parting = iBody, _partingMode = iMode;
}

int ZYLDynDraft::Run() {
  // Drops an earlier result first, so that a run that raises does not leave it behind.
  SetResult(nullptr);
  if (_domains.empty()) ZYLTopOpBadInput(DraftName, "no domain");
  const double tolerance = GetFactory()->GetResolution();
  std::vector<gp_Pln> neutrals;
  for (ZYLDynDraftDomain* domain : _domains) {
    for (const int reflect : ReflectLineDomains)
      if (domain->GetType() == reflect) NotSupported("a reflect-line draft (domain type 2 or 4)");
    if (domain->GetType() != NeutralDomain) ZYLTopOpBadInput(DraftName, "a domain type other than 2, 3 and 4");
    if (domain->GetPullingDirection().Norm() < tolerance) ZYLTopOpBadInput(DraftName, "a null pulling direction");
    if (!domain->GetNeutral()) ZYLTopOpBadInput(DraftName, "no neutral element");
    const std::optional<gp_Pln> neutral = PlanarGeometry(domain->GetNeutral(), tolerance);
    if (!neutral) NotSupported("a neutral element that is not planar");
    neutrals.push_back(*neutral);
    for (int r = 1; r <= domain->GetRibbons().Size(); ++r)
      for (int a = 1; a <= domain->GetRibbons()[r]->GetAngles().Size(); ++a) {
        const double angle = domain->GetRibbons()[r]->GetAngles()[a]->GetAngle();
        // Written as a negation so that NaN is refused too: 89.9 passes, 90 and -90 do not.
        if (!(std::abs(angle) < 90)) ZYLTopOpBadInput(DraftName, "an angle not in (-90, 90) degrees");
      }
  }
  if (_parting) {
    const std::optional<gp_Pln> parting = PlanarGeometry(_parting, tolerance);
    // The parting element must coincide with the neutral of every domain, so two domains with
    // different neutral planes cannot be combined with one.
    for (const gp_Pln& neutral : neutrals)
      if (!parting || !SamePlane(neutral, *parting, tolerance)) NotSupported("a parting element other than the neutral");
  }
  SetResult(ZYLOccRun(GetFactory(), GetJournal(), DraftName, _body,
                      [&](ZYLOccShapeConverter& converter, const TopoDS_Shape& input, ZYLOccHistory& history) {
    auto draft = std::make_shared<BRepOffsetAPI_DraftAngle>(input);
    // Shared ownership lets the algorithm outlive this lambda along with the history.
    history.algorithm = draft;
    for (size_t d = 0; d < _domains.size(); ++d) {
      const ZYLMathVector& pull = _domains[d]->GetPullingDirection();
      const gp_Dir direction(pull.GetX(), pull.GetY(), pull.GetZ());
      const ZYLListPtrZYLDynDraftRibbon& ribbons = _domains[d]->GetRibbons();
      for (int r = 1; r <= ribbons.Size(); ++r)
        for (int a = 1; a <= ribbons[r]->GetAngles().Size(); ++a) {
          const ZYLDynDraftAngle* angle = ribbons[r]->GetAngles()[a];
          for (int f = 1; f <= angle->GetFaces().Size(); ++f) {
            // A null cell becomes a null shape, so one test covers it and a cell without a face in
            // the input.
            const TopoDS_Shape face = angle->GetFaces()[f] ? converter.ShapeOf(angle->GetFaces()[f]) : TopoDS_Shape();
            if (face.IsNull() || face.ShapeType() != TopAbs_FACE) ZYLTopOpBadInput(DraftName, "a face that is not of the body");
            // Degrees become radians: 3 gives about 0.0524.
            draft->Add(TopoDS::Face(face), direction, angle->GetAngle() * ZYLPI / 180, neutrals[d], true);
            // Checked after each face, so Build is not reached with a refused one.
            if (!draft->AddDone()) ZYLOccFail(DraftName, "a face that cannot be drafted by this angle");
          }
        }
    }
    draft->Build();
    // Faces accepted one by one can still fail together, when the tilted surfaces no longer meet
    // their neighbours.
    if (!draft->IsDone()) ZYLOccFail(DraftName, "the drafted faces do not close");
    return draft->Shape();
  }));
  return 0;
}

ZYLDynDraft* ZYLDynCreateDraft(ZYLGeoFactory* iFactory, ZYLBody* iBody, int iDraftType, ZYLKRNJournalList* iJournal) {
  return new ZYLDynDraft(iFactory, iBody, iDraftType, iJournal);
}
