/*
 * Creates hole features in a part container from a support face or surface, a point, reference
 * curves or a ready sketch, with an optional direction. The creators check their input and work
 * out an anchor; all but the sketch-based one then go through Make, which instantiates the hole,
 * builds a positioning sketch, adds one point with its constraints and values the limits,
 * direction and parameters. A ZYLPrtFCreation object is told of new features as they appear and is
 * asked to keep them only after the last step. Errors travel as exceptions, so registration comes
 * straight after creation and the sketch edition is closed by scope before valuation starts.
 */
#include "ZYLPrtFHole.h"

#include "ZYLPrtHoleServices.h"

#include <memory>
#include <optional>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCircle.h"
#include "ZYLDistanceMinPtSur.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEllipse.h"
#include "ZYLExecLog.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYL3DWFFactory.h"
#include "ZYLIMfFedge.h"
#include "ZYLIMfGeom.h"
#include "ZYLIOrientation.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISlaveGeometry.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLLine.h"
#include "ZYLMathPlane.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLSurface.h"

namespace {

// What the hole point and the constraints are given (the sketcher's own
// values, passed as they stand).
constexpr int HolePointProperties = 128;
constexpr int HolePointSymbol = 7;
constexpr int ConstraintOnReferencePoint = 7;
constexpr int ConstraintOnCircle = 3;
constexpr int ConstraintOnCurve = 1;
const std::vector<int> ConstraintValues = {0, 1};
// The end limit goes up to the hole's input result.
constexpr int EndLimitUpToResult = 1;
constexpr int SetRev = 1;
constexpr double HoleParmInitial = 1.0;
// The hole's own parameters are valued before they are set into the hole.
constexpr int HoleParmStoredFirst = 1;
// The class names under which FacesOf and SolidOf ask for geometry. What comes back is still
// filtered by dynamic_cast, so an object of another class is skipped.
const char* const HoleFaceClass = "ZYLFace";
const char* const HoleBodyClass = "ZYLBody";

// Being noreturn, it lets callers use a pointer straight after a guard such as the one on a null
// surface. Callers hand over their own __LINE__, because __LINE__ read in here would give the same
// number for every error.
[[noreturn]] void RaiseInput(int iLine) {
  ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), __FILE__, iLine);
}

std::vector<ZYLGeometry*> GeometryOf(const ZYLISpecObject_var& iFeature) {
  std::vector<ZYLGeometry*> geometry;
  ZYLIMfGeom_var geom = iFeature ? ZYLIMfGeom_var(iFeature.Get()) : ZYLIMfGeom_var();
  // An empty handle, a feature without ZYLIMfGeom and a failing call all end as an empty list, so
  // callers only test for emptiness. The clear drops whatever a failed call may have left behind.
  if (geom && geom->GetGeometry(geometry) != S_OK) geometry.clear();
  return geometry;
}

// The support's surfaces (a face stands for its surface).
std::vector<ZYLSurface*> SurfacesOf(const ZYLISpecObject_var& iSupport) {
  std::vector<ZYLSurface*> surfaces;
  for (ZYLGeometry* geometry : GeometryOf(iSupport)) {
    // A surface is taken as it stands; a face without a surface adds nothing. The feature's own
    // order is kept, which matters because SurfaceOf takes the first entry.
    if (auto* surface = dynamic_cast<ZYLSurface*>(geometry)) surfaces.push_back(surface);
    else if (auto* face = dynamic_cast<ZYLFace*>(geometry))
      if (ZYLSurface* carrier = face->GetSurface(nullptr)) surfaces.push_back(carrier);
  }
  return surfaces;
}

// With several surfaces only the first decides whether the support counts as planar, while the
// projections go over the whole list from SurfacesOf.
ZYLSurface* SurfaceOf(const ZYLISpecObject_var& iSupport) {
  std::vector<ZYLSurface*> surfaces = SurfacesOf(iSupport);
  return surfaces.empty() ? nullptr : surfaces.front();
}

// The order of GeometryOf decides which match wins. Null covers both an empty handle and a feature
// that holds no geometry of the wanted type.
template <class T>
T* FirstGeometry(const ZYLISpecObject_var& iFeature) {
  for (ZYLGeometry* geometry : GeometryOf(iFeature))
    if (auto* wanted = dynamic_cast<T*>(geometry)) return wanted;
  return nullptr;
}

// The topological faces of a face of a solid (none for another support;
// a face of the part's solid only when asked).
std::vector<ZYLFace*> FacesOf(const ZYLISpecObject_var& iSupport, bool iSolidFace = false) {
  std::vector<ZYLFace*> faces;
  // With iSolidFace set the ZYLIMfFsur test is skipped, so a support that answers only ZYLIMfRsur
  // can still give its faces. SupportAnchor is the one caller that sets it.
  if (!iSupport || (!iSolidFace && !ZYLIMfFsur_var(iSupport.Get()))) return faces;
  // The list is owned here and freed on return. It may be null, hence the test in the loop
  // condition; its entries count from 1, so the loop includes Size().
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> cells(iSupport->GetImplementationValue(HoleFaceClass));
  for (int i = 1; cells && i <= cells->Size(); ++i)
    if (auto* face = dynamic_cast<ZYLFace*>((*cells)[i].Get())) faces.push_back(face);
  return faces;
}

std::vector<ZYLEdge*> EdgesOf(ZYLFace* iFace) {
  std::vector<ZYLEdge*> edges;
  ZYLListPtrZYLCell cells;
  // A null face leaves the cell list empty, so callers may pass the result of a failed face search
  // and get no edges back.
  if (iFace) iFace->GetBoundingCells(cells, 1);
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* edge = dynamic_cast<ZYLEdge*>(cells[i])) edges.push_back(edge);
  return edges;
}

// The centre of the edge's curve when it is a circle (a circle in space,
// or a p-circle of a plane).
std::optional<ZYLMathPoint> CircleCentre(ZYLEdge* iEdge) {
  ZYLEdgeCurve* curve = iEdge ? iEdge->GetCurve(nullptr) : nullptr;
  // An edge curve can be made of several curves. The first one that gives a centre decides, and
  // components of other kinds are passed over.
  for (int i = 1; curve && i <= curve->GetNumberOfCurves(); ++i) {
    ZYLCurve* component = curve->GetCurve(i);
    if (auto* circle = dynamic_cast<ZYLCircle*>(component)) return circle->GetCenter();
    // A p-circle has its centre in the surface's (u, v) parameters, so EvalPoint must carry it
    // into space. Only planes are accepted, since a circle in the parameters of a curved surface
    // is in general no circle in space.
    if (auto* pcircle = dynamic_cast<ZYLPCircle*>(component))
      if (auto* plane = dynamic_cast<ZYLPlane*>(pcircle->GetSurface())) {
        double u = 0.0, v = 0.0;
        pcircle->GetCenter(u, v);
        return plane->EvalPoint(ZYLSurParam(u, v));
      }
  }
  return std::nullopt;
}

// The first edge a solid's edge feature names (null for another feature).
ZYLEdge* SolidEdgeOf(const ZYLISpecObject_var& iFeature) {
  ZYLIMfFedge_var edge = iFeature ? ZYLIMfFedge_var(iFeature.Get()) : ZYLIMfFedge_var();
  if (!edge) return nullptr;
  ZYLListPtrZYLCell cells;
  ZYLList<int> orientations;
  // A failed call and an empty cell list both give null. The list counts from 1, so cells[1] below
  // is the first cell, and the cast gives null again if that cell is no edge.
  if (edge->GetCellsAndOrientations(cells, orientations) != S_OK || cells.Size() == 0) return nullptr;
  return dynamic_cast<ZYLEdge*>(cells[1]);
}

// Raises at the caller's line when the vertex or its point is missing, so that SupportAnchor does
// not average or return an undefined place.
ZYLMathPoint EndPoint(ZYLVertex* iVertex, int iLine) {
  ZYLPoint* point = iVertex ? iVertex->GetPoint() : nullptr;
  if (!point) RaiseInput(iLine);
  return point->GetMathPoint();
}

// The anchor of the support form: a plane's origin, or from the ends of a
// face's edges (their mean on a plane, the first edge's start otherwise).
ZYLMathPoint SupportAnchor(const ZYLISpecObject_var& iSupport, ZYLSurface* iSurface) {
  auto* plane = dynamic_cast<ZYLPlane*>(iSurface);
  // A face of the part's solid answers ZYLIMfRsur, one of a surface result
  // ZYLIMfFsur: either is a face whose edges place the anchor.
  const bool solidFace = bool(ZYLIMfRsur_var(iSupport.Get()));
  // A support that answers neither face interface has no edges to work from, so it is accepted
  // only when its surface is a plane; a curved one is refused as an input error.
  if (!ZYLIMfFsur_var(iSupport.Get()) && !solidFace) {
    if (!plane) RaiseInput(__LINE__);
    return plane->GetOrigin();
  }
  std::vector<ZYLFace*> faces = FacesOf(iSupport, solidFace);
  // Only the first face counts. No face at all becomes a null pointer, then an empty edge list,
  // and so ends in the input error below.
  std::vector<ZYLEdge*> edges = EdgesOf(faces.empty() ? nullptr : faces.front());
  if (edges.empty()) RaiseInput(__LINE__);
  ZYLMathVector sum(0.0, 0.0, 0.0);
  ZYLMathPoint first;
  for (size_t i = 0; i < edges.size(); ++i) {
    if (!edges[i]->GetCurve(nullptr)) RaiseInput(__LINE__);
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    edges[i]->GetVertices(&start, &end);
    const ZYLMathPoint a = EndPoint(start, __LINE__), b = EndPoint(end, __LINE__);
    if (i == 0) first = a;
    sum += (a - ZYLMathPoint(0.0, 0.0, 0.0)) + (b - ZYLMathPoint(0.0, 0.0, 0.0));
  }
  // On a curved surface the mean of boundary points would in general lie off the surface, while
  // the start of an edge lies on the face's border.
  if (!plane) return first;
  // Two ends per edge are summed, so a corner shared by two edges counts twice without shifting
  // the mean. For a square with corners (0,0,0), (2,0,0), (2,2,0) and (0,2,0), four edges sum to
  // (8,8,0), and the factor 1/8 gives (1,1,0).
  return ZYLMathPoint(0.0, 0.0, 0.0) + sum * (1.0 / (2.0 * static_cast<double>(edges.size())));
}

ZYLGeoFactory* GeometricFactory(ZYLFeatContainer* iContainer) {
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iContainer));
  // Null when the container is no part container; ZYLPrtFProjectOnSurfaces then hands the point
  // back unprojected.
  return part ? part->GetGeometricContainer() : nullptr;
}

// 1 when the feature's polarity is "Remove".
int Removing(ZYLSpecObject* iFeature) {
  ZYLIShapeFeatureProperties_var properties =
      iFeature ? ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(iFeature))
               : ZYLIShapeFeatureProperties_var();
  // A null feature or one without shape properties counts as not removing, so SolidOf can pass on
  // the result of LastBodyOf even when no body was found.
  return properties && properties->GetPolarity().Std() == ZYLMfPolarityRemove;
}

// The last of the bodies the feature lies in: the nearest father in the
// part's structure that is a body (null when none).
ZYLSpecObject* LastBodyOf(ZYLSpecObject* iFeature) {
  ZYLSpecObject* at = iFeature;
  // The climb moves to the father before testing, so a feature that is itself a body does not
  // answer for itself. The limit of 64 steps ends the walk even if the father chain were to loop,
  // and the result is then null.
  for (int depth = 0; at && depth < 64; ++depth) {
    ZYLIMechanicalFeature_var mechanical(static_cast<ZYLBaseUnknown*>(at));
    at = mechanical ? mechanical->GetMechanicalFather() : nullptr;
    if (at && ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(at))) return at;
  }
  return nullptr;
}

// The feature that carries the face: its support feature, or that
// feature's master when it is slave geometry.
ZYLISpecObject_var FaceOwner(const ZYLISpecObject_var& iSupport) {
  ZYLIMfFsur_var face(iSupport.Get());
  return ZYLMfMasterOrSelf(face ? face->GetSupport() : ZYLISpecObject_var());
}

// The solid body the face bounds, as the hole sees it: the hole's input
// when the part's current feature is another one and the current body is
// no removing body (or the hole's body removes as well), else the body of
// the face's owner.
ZYLBody* SolidOf(ZYLSpecObject* iHole, const ZYLISpecObject_var& iSupport) {
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iHole->GetFeatContainer()));
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var body = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  ZYLSpecObject* current = prtPart ? prtPart->GetCurrentFeature() : nullptr;
  // False in one case only: the main body removes while the hole lies in a body that does not
  // remove, or in none. No main body, a main body that does not remove, or two removing bodies all
  // give true.
  const bool holds = !body || !Removing(body->GetFeature()) || Removing(LastBodyOf(iHole));
  std::unique_ptr<ZYLMfGeometryList> candidates;
  if (current && current != iHole && holds) {
    if (ZYLIShapeFeatureBody_var hole = ZYLIShapeFeatureBody_var(static_cast<ZYLBaseUnknown*>(iHole)))
      candidates = hole->GetBodyIN(HoleBodyClass);
  } else {
    ZYLISpecObject_var owner = FaceOwner(iSupport);
    if (ZYLIShapeFeatureBody_var shapes = owner ? ZYLIShapeFeatureBody_var(owner.Get()) : ZYLIShapeFeatureBody_var())
      candidates = shapes->GetShape(HoleBodyClass);
  }
  // The conditional gives a temporary list that lives through the loop, empty when no candidates
  // were fetched. If no body turns up, control reaches the raise below, so callers need no null
  // test.
  for (ZYLGeometry* candidate : candidates ? *candidates : ZYLMfGeometryList())
    if (auto* body = dynamic_cast<ZYLBody*>(candidate)) return body;
  ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

// +1 when the face's surface normal points out of the body, -1 when it
// points in, 0 when unknown: the support's own answer about the body when
// it gives one, else the face's sense in its shell.
int FaceOrientation(const ZYLISpecObject_var& iSupport, ZYLFace* iFace, ZYLBody* iBody) {
  if (ZYLIOrientation_var oriented = ZYLIOrientation_var(iSupport.Get())) {
    try {
      return oriented->GetOrientation(ZYLBaseUnknown_var(iBody));
    } catch (ZYLErrorException&) {
      // A support that throws when asked about the body is asked once more without one. An
      // exception from this second call goes on to the caller.
      return oriented->GetOrientation(ZYLBaseUnknown_var());
    }
  }
  // The shell of the face's material, on the side of its surface's normal
  // (1) or on the other.
  auto* cxFace = iFace ? dynamic_cast<ZYLCXFace*>(iFace->GetImpl()) : nullptr;
  ZYLCXShell* along = nullptr;
  ZYLCXShell* against = nullptr;
  try {
    if (cxFace) along = cxFace->GetShell(1), against = cxFace->GetShell(-1);
  } catch (ZYLErrorException&) {
    return 0;
  }
  // With a shell on both sides or on neither, the shells do not tell which side holds the
  // material, so the answer is unknown.
  if (!along == !against) return 0;
  // A shell turned against its federator (as the booleans take their
  // operands) lies on its material's side of the face, another on the
  // other side.
  const ZYLSubdBoolean federated = (along ? along : against)->GetOriVsFederator();
  const int turned = federated == ZYLSubdTrue || federated == ZYLSubdFalse ? -1 : 1;
  // Two signs are multiplied: the side on which the shell was found and the turn. A shell found
  // only under -1 with a turn of -1 gives +1; the same turn for a shell found under 1 gives -1.
  return (along ? 1 : -1) * turned;
}

// The sketch edition of the hole point: the scripting journal is off
// meanwhile; on any exit the edition is closed and the journal back on.
class HolePointEdition {
 public:
  explicit HolePointEdition(const ZYLISketch_var& iSketch) : _sketch(iSketch) {
    ZYLIExecLogEnv::LogForbidden();
    // When a constructor throws, the object's destructor does not run, so the journal has to be
    // switched back on by hand here.
    try {
      _sketch->OpenEdition();
    } catch (...) {
      // No edition began: the journal is back on before the error goes on.
      ZYLIExecLogEnv::LogAuthorized();
      throw;
    }
  }
  ~HolePointEdition() {
    try {
      // The test avoids a second closing when Close has already ended the edition. Errors are held
      // back because an exception leaving a destructor, above all during unwinding, would end the
      // program.
      if (_sketch->IsInEdition()) _sketch->CloseEdition();
    } catch (...) {
      // The error that ends the edition is the caller's.
    }
    // Placed after the try block so that the journal comes back on even when closing the edition
    // failed.
    ZYLIExecLogEnv::LogAuthorized();
  }
  // A copy would close the same edition and switch the journal on a second time, so copying is
  // ruled out.
  HolePointEdition(const HolePointEdition&) = delete;
  HolePointEdition& operator=(const HolePointEdition&) = delete;

  // The hole point at the sketch's origin.
  ZYLI2DPoint* AddHolePoint() {
    ZYLI2DWFFactory* factory = _sketch->GetFactory();
    ZYLI2DPoint* point = factory ? factory->CreatePoint(0.0, 0.0) : nullptr;
    // A missing factory and a point that could not be created end in the same internal error, so
    // the pointer returned is not null.
    if (!point) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    point->SetSymbol(HolePointSymbol);
    point->SetConstruction(HolePointProperties);
    return point;
  }
  // Called on the normal path so that an error from closing reaches the caller; left to the
  // destructor, the same error would be swallowed.
  void Close() { _sketch->CloseEdition(); }

 private:
  ZYLISketch_var _sketch;
};

// A point of the sketch at the place in space.
ZYLI2DPoint* SketchPointAt(const ZYLISketch_var& iSketch, const ZYLMathPoint& iPlace) {
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  iSketch->GetAbsoluteAxisData(origin, h, v);
  const ZYLMathVector offset = iPlace - origin;
  // The sketch coordinates are the offset's components along the two axes, and whatever lies off
  // the sketch plane is dropped. With origin (1,0,0), h (1,0,0) and v (0,1,0), the place (4,2,5)
  // has the offset (3,2,5) and becomes the point (3,2).
  return iSketch->GetFactory()->CreatePoint(offset * h, offset * v);
}

void Constrain(const ZYLISketch_var& iSketch, int iKind, const std::vector<ZYLI2DElement*>& iElements) {
  iSketch->GetFactory()->CreateConstraint(iKind, iElements, ConstraintValues);
}

// The sketch's element for a 3D reference (an edge, a curve, a point).
ZYLI2DElement* Outside(const ZYLISketch_var& iSketch, const ZYLISpecObject_var& iReference) {
  ZYLI2DReference* reference = iSketch->GetFactory()->CreateReference(ZYLBaseUnknown_var(iReference.Get()));
  // Raising here keeps null references out of the element lists that callers build in place around
  // this call.
  if (!reference) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  return reference;
}

// Ties the hole point to a reference: through the circle's centre, made a
// point of its own, when it gave one, else directly.
void TieToReference(const ZYLISketch_var& iSketch, ZYLI2DPoint* iHolePoint, const ZYLISpecObject_var& iReference,
                    const std::optional<ZYLMathPoint>& iCentre) {
  if (!iCentre) {
    Constrain(iSketch, ConstraintOnCurve, {iHolePoint, Outside(iSketch, iReference)});
    return;
  }
  ZYLI2DPoint* centre = SketchPointAt(iSketch, *iCentre);
  // The hole point is tied to the new centre point and that point to the reference, so the link to
  // the circle runs through the centre and the hole point is not put on the curve itself.
  Constrain(iSketch, ConstraintOnCurve, {iHolePoint, centre});
  Constrain(iSketch, ConstraintOnCircle, {centre, Outside(iSketch, iReference)});
}

// The line of a given direction (a direction that is no line is refused).
ZYLMathVector DirectionLine(const ZYLISpecObject_var& iDirection, int iLine) {
  ZYLMathVector along;
  // Used in two ways: the sketch-based CreateHole calls it as a mere check and drops the vector,
  // while ValuateHole needs the vector for CheckDirection.
  if (!ZYLPrtHoleLineDirection(iDirection, along))
    ZYLRaise(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, iLine);
  return along;
}

ZYLSpecObject* HoleNeeded(const ZYLISpecObject_var& iFeature, ZYLPrtFCreation& ioCreation) {
  if (!iFeature) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  // Registers the new feature at once, before a later step can throw, and then gives its plain
  // pointer. Call it straight after each creation, or an error in between leaves the feature
  // unknown to ioCreation.
  ioCreation.Made(ZYLPrtFFeature(iFeature));
  return ZYLPrtFFeature(iFeature);
}

}  // namespace

ZYLMathPoint ZYLPrtFProjectOnSurfaces(ZYLGeoFactory* iFactory, const std::vector<ZYLSurface*>& iSurfaces,
                                      const ZYLMathPoint& iPoint, ZYLMathVector* oNormal, int* oFound) {
  // The distance operator is released through its own Remove, not through delete. As a deleter it
  // also runs when Run throws.
  struct Remover {
    void operator()(ZYLDistanceMinPtSur* iOperator) const { iOperator->Remove(); }
  };
  if (oFound) *oFound = 0;
  ZYLMathPoint best = iPoint;
  double bestDistance = -1.0;
  // Without a factory or without surfaces the point comes back unchanged, oNormal is not written
  // and oFound stays 0, so oFound is what tells a real projection from a mere echo of the input.
  if (!iFactory) return best;
  for (ZYLSurface* surface : iSurfaces) {
    std::unique_ptr<ZYLDistanceMinPtSur, Remover> distance(ZYLDynCreateDistanceMin(iFactory, iPoint, surface));
    distance->Run();
    const double d = distance->GetDistance();
    // The starting value -1 makes the first surface win. After that only a strictly smaller
    // distance replaces it, so on a tie the earlier surface stays: distances 5, 2, 2 keep the
    // point and normal of the second surface.
    if (bestDistance < 0.0 || d < bestDistance) {
      bestDistance = d;
      best = distance->GetPoint();
      if (oNormal) *oNormal = distance->GetNormal();
      if (oFound) *oFound = 1;
    }
    // Within the resolution the point already lies on this surface, so the remaining ones need no
    // measuring. With a resolution of 0.001, a first distance of 0.0005 ends the search even if a
    // later surface would give 0.
    if (d <= iFactory->GetResolution()) break;
  }
  return best;
}

ZYLISpecObject_var ZYLPrtFHole::CreateHoleStartUp(ZYLFeatContainer* iContainer) {
  // An existing start-up is reused, so repeated hole creation in one container does not declare
  // the attributes again.
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strHole)) return ZYLPrtFHandler(found);
  // The hole start-up derives from the form feature start-up, which is looked up first and created
  // only when the container has none. If neither works, an empty handle is returned and no error
  // is raised here.
  ZYLSpecObject* form = ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfFormFeature));
  if (!form) {
    ZYLIMechanicalStartUpsFactory_var mechanical(static_cast<ZYLBaseUnknown*>(iContainer));
    form = mechanical ? ZYLPrtFFeature(mechanical->CreateFormFeatureStartUp()) : nullptr;
  }
  if (!form) return ZYLISpecObject_var();
  ZYLSpecObject* hole = ZYLPrtFNewStartUp(iContainer, strHole, form);
  for (const ZYLUnicodeString* name : {&strType, &strBottomType, &strThreadType, &strAnchorType})
    ZYLPrtFDeclare(hole, *name, tk_integer, ZYLPrtFInput);
  ZYLPrtFDeclare(hole, strSketch, tk_specobject, ZYLPrtFInput, strSketch);
  // Unlike the other attributes declared here, this one is neutral and not an input of the hole.
  ZYLPrtFDeclare(hole, strProfile, tk_specobject, ZYLPrtFNeutral, strSketch);
  ZYLPrtFDeclare(hole, strDirection, tk_specobject, ZYLPrtFInput);
  ZYLPrtFDeclare(hole, strRev, tk_integer, ZYLPrtFInput);
  ZYLPrtFDeclare(hole, strStartLimit, tk_specobject, ZYLPrtFInput, strHoleLimit);
  ZYLPrtFDeclare(hole, strEndLimit, tk_specobject, ZYLPrtFInput, strSimpleLimit);
  ZYLPrtFDeclare(hole, strDiameter, tk_specobject, ZYLPrtFInput);
  ZYLPrtFDeclare(hole, strTypeObject, tk_specobject, ZYLPrtFInput, strHoleSimpleType);
  for (const ZYLUnicodeString* name : {&strTHDepth, &strSupport, &strRefPlane})
    ZYLPrtFDeclare(hole, *name, tk_specobject, ZYLPrtFInput);
  // Comes after the last declaration, so that the definition is declared ready only once it is
  // whole, and before the first instance is made from it.
  ZYLPrtFHandler(hole)->MakeDefinitionReady();
  return ZYLPrtFHandler(hole);
}

ZYLPrtHolePreferences ZYLPrtFHole::ReadHolePreferences(ZYLFeatContainer* iContainer) {
  return ZYLPrtFReadHolePreferences(iContainer);
}

ZYLSpecObject* ZYLPrtFHole::InstantiateHole(ZYLFeatContainer* iContainer, ZYLPrtFCreation& ioCreation) {
  ZYLSpecObject* hole = ZYLPrtFInstanciate(ZYLPrtFFeature(CreateHoleStartUp(iContainer)), iContainer);
  // Null is not raised as an error: Make and the sketch-based CreateHole both turn it into an
  // empty handle.
  if (!hole) return nullptr;
  ZYLIPrtProceduralView_var view(static_cast<ZYLBaseUnknown*>(hole));
  // The creation object learns of the hole, and of whether it has a procedural view, before the
  // insertion is tried, so a failure there already finds the hole registered.
  ioCreation.Begin(hole, view ? 1 : 0);
  if (view) view->InsertInProceduralView(ZYLISpecObject_var());
  return hole;
}

ZYLMathPoint ZYLPrtFHole::ProjectOnSupport(ZYLFeatContainer* iContainer, const ZYLMathPoint& iPoint,
                                           const ZYLISpecObject_var& iSupport) {
  // The whole surface list goes in, so on a support with several surfaces the nearest one decides,
  // not the first.
  return ZYLPrtFProjectOnSurfaces(GeometricFactory(iContainer), SurfacesOf(iSupport), iPoint, nullptr);
}

ZYLMathPoint ZYLPrtFHole::ProjectOnSupportWithNormal(ZYLFeatContainer* iContainer, const ZYLMathPoint& iPoint,
                                                     const ZYLISpecObject_var& iSupport, ZYLMathVector& oNormal) {
  return ZYLPrtFProjectOnSurfaces(GeometricFactory(iContainer), SurfacesOf(iSupport), iPoint, &oNormal);
}

ZYLISpecObject_var ZYLPrtFHole::CreatePositioningSketch(ZYLSpecObject* iHole, const ZYLMathPoint& iAnchor,
                                                        const ZYLISpecObject_var& iSupport,
                                                        ZYLPrtFCreation& ioCreation) {
  ZYLFeatContainer* container = iHole->GetFeatContainer();
  ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(container));
  ZYLSurface* surface = SurfaceOf(iSupport);
  if (!surface) RaiseInput(__LINE__);
  if (!sketches) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  int orientation = 1;
  // Only a support that answers ZYLIMfFsur is turned relative to a solid; others keep 1. SolidOf
  // raises when it finds no body, so for such a face a missing solid stops the creation.
  if (ZYLIMfFsur_var(iSupport.Get())) {
    std::vector<ZYLFace*> faces = FacesOf(iSupport);
    orientation = FaceOrientation(iSupport, faces.empty() ? nullptr : faces.front(), SolidOf(iHole, iSupport));
    // An unknown orientation must not stay 0, since it scales the normal below and would leave a
    // null vector for the sketch plane.
    if (orientation == 0) orientation = 1;
  }
  ZYLMathPoint origin = iAnchor;
  ZYLMathVector normal;
  // On a plane the anchor is kept as given and the normal is the cross product of the two
  // directions. On another surface both the origin and the normal come from the projection.
  auto* plane = dynamic_cast<ZYLPlane*>(surface);
  if (plane)
    normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
  else
    origin = ProjectOnSupportWithNormal(container, iAnchor, iSupport, normal);
  // The sign turns the normal before the axes are derived, so h and v follow it: with orientation
  // -1 a normal of (0,0,1) becomes (0,0,-1).
  const ZYLMathPlane sketchPlane(origin, normal * static_cast<double>(orientation));
  ZYLMathDirection h, v;
  sketchPlane.GetDirections(h, v);
  if (plane) {
    ZYLISpecObject_var sketch = sketches->CreateSketch(origin, h, v);
    HoleNeeded(sketch, ioCreation);
    if (ZYLISketch_var drawn = ZYLISketch_var(sketch.Get())) drawn->SetSupportFeature(iSupport);
    // A B-rep support not yet aggregated goes with the sketch.
    if (ZYLIMfBRep_var(iSupport.Get()) && !iSupport->GetFather())
      ZYLPrtFAddDescendant(ZYLPrtFFeature(sketch), ZYLPrtFFeature(iSupport));
    return sketch;
  }
  // On a curved support the sketch lies on a plane feature of its own,
  // tangent at the anchor's projection, that the hole holds.
  ZYLI3DWFFactory_var wireframe(static_cast<ZYLBaseUnknown*>(container));
  if (!wireframe) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  ZYLISpecObject_var tangent = wireframe->CreatePlane(sketchPlane, ZYLUnicodeString());
  // The plane is registered before the sketch is created, so an error in CreateSketch finds it
  // already known to the creation object.
  HoleNeeded(tangent, ioCreation);
  ZYLISpecObject_var sketch = sketches->CreateSketch(origin, h, v);
  HoleNeeded(sketch, ioCreation);
  if (ZYLISketch_var drawn = ZYLISketch_var(sketch.Get())) drawn->SetSupportFeature(tangent);
  // The plane is placed under the hole here, whereas the sketch is only added under it later, in
  // ValuateHole.
  ZYLPrtFAddDescendant(iHole, ZYLPrtFFeature(tangent));
  // The sketch knows only the tangent plane as its support, so the hole is given the real support
  // along with it.
  if (ZYLIHole_var hole = ZYLIHole_var(static_cast<ZYLBaseUnknown*>(iHole))) hole->SetNonPlanarData(iSupport, tangent);
  return sketch;
}

void ZYLPrtFHole::ValuateHole(ZYLSpecObject* iHole, const ZYLISpecObject_var& iSketch,
                              const ZYLISpecObject_var& iDirection, ZYLPrtFCreation& ioCreation) {
  ZYLFeatContainer* container = iHole->GetFeatContainer();
  const ZYLPrtHolePreferences preferences = ReadHolePreferences(container);
  ZYLIPrtFactory_var factory(container->GetImpl(0));
  if (!factory) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(iHole).Get());

  ZYLIHoleLimit_var start = factory->CreateHoleLimit();
  // Both limits follow the same path: register the new feature, set it into its attribute, then
  // place it under the hole. The start limit also takes its type, depth and bottom angle from the
  // preferences.
  ZYLSpecObject* startLimit = HoleNeeded(ZYLISpecObject_var(start.Get()), ioCreation);
  start->SetExtentType(preferences.limitType);
  start->SetOffset(preferences.depth);
  start->SetBottomAngle(preferences.bottomAngle);
  access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyHoleStartLimit(access.Get()), ZYLPrtFHandler(startLimit).Get());
  ZYLPrtFAddDescendant(iHole, startLimit);

  ZYLSpecObject* endLimit = HoleNeeded(ZYLISpecObject_var(factory->CreateSimpleLimit().Get()), ioCreation);
  access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyHoleEndLimit(access.Get()), ZYLPrtFHandler(endLimit).Get());
  ZYLPrtFAddDescendant(iHole, endLimit);
  if (ZYLIPrtHole_var hole = ZYLIPrtHole_var(static_cast<ZYLBaseUnknown*>(iHole)))
    hole->SetEndLimit(EndLimitUpToResult, iHole->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfResultINAttribute)));

  access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyHoleSketch(access.Get()), iSketch.Get());
  // Applies alike to a sketch built by CreatePositioningSketch and to one handed in by the caller:
  // either becomes a descendant of the hole.
  ZYLPrtFAddDescendant(iHole, ZYLPrtFFeature(iSketch));

  ZYLISpecAttrKey* direction = ZYLKeySetSolidShaping::GetKeyHoleDirection(access.Get());
  if (!iDirection) {
    // With no direction given the attribute is left without a value, and the test avoids unsetting
    // one that has none. The rev attribute is then written directly, while in the other branch
    // SetRev goes to CheckDirection.
    if (access->TestAttributeValue(direction)) access->UnsetAttributeValue(direction);
    access->SetInteger(ZYLKeySetSolidShaping::GetKeyHoleRev(access.Get()), 1);
  } else {
    // The direction is checked before it is stored: one that is no line raises here, while the
    // attribute is still untouched.
    const ZYLMathVector along = DirectionLine(iDirection, __LINE__);
    if (ZYLIPrtHole_var hole = ZYLIPrtHole_var(static_cast<ZYLBaseUnknown*>(iHole)))
      hole->CheckDirection(ZYLMathDirection(along), SetRev);
    access->SetSpecObject(direction, iDirection.Get());
    // Only a B-rep direction is placed under the hole; another direction feature is referenced and
    // stays where it is.
    if (ZYLIMfBRep_var(iDirection.Get())) ZYLPrtFAddDescendant(iHole, ZYLPrtFFeature(iDirection));
  }
  access->SetInteger(ZYLKeySetSolidShaping::GetKeyHoleBottomType(access.Get()), preferences.bottomType);
  access->SetInteger(ZYLKeySetSolidShaping::GetKeyHoleThreadType(access.Get()), preferences.threadType);
  access->SetInteger(ZYLKeySetSolidShaping::GetKeyHoleAnchorType(access.Get()), preferences.anchorType);
  ZYLPrtFValueParameter(container, iHole, strDiameter, 0, strDiameter, HoleParmInitial, preferences.diameter,
                        HoleParmStoredFirst);
  ZYLPrtFValueParameter(container, iHole, strTHDepth, 0, ZYLUnicodeString("ThreadingDepth"), HoleParmInitial,
                        preferences.threadDepth, HoleParmStoredFirst);
  // The type goes through the hole's own SetType and not through a plain attribute write as the
  // bottom, thread and anchor types do. It comes last, when the limits and parameters are in
  // place.
  if (ZYLINewHole_var hole = ZYLINewHole_var(static_cast<ZYLBaseUnknown*>(iHole))) hole->SetType(preferences.type);
}

// Within this template the name Constrain means the callable's type and hides the free function of
// that name. The lambdas are written in the CreateHole overloads, outside the template, so there
// it still means the function.
template <class Constrain>
ZYLISpecObject_var ZYLPrtFHole::Make(ZYLFeatContainer* iContainer, const ZYLMathPoint& iAnchor,
                                     const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection,
                                     Constrain iConstrain) {
  ZYLPrtFCreation creation;
  ZYLSpecObject* hole = InstantiateHole(iContainer, creation);
  if (!hole) return ZYLISpecObject_var();
  ZYLISpecObject_var sketch = CreatePositioningSketch(hole, iAnchor, iSupport, creation);
  ZYLISketch_var edited(sketch.Get());
  if (!edited) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  {
    // The inner scope ends the edition and brings the journal back before ValuateHole runs. The
    // new point sits at the sketch's origin, which is the anchor or its projection, and iConstrain
    // may then tie it to references.
    HolePointEdition edition(edited);
    ZYLI2DPoint* point = edition.AddHolePoint();
    iConstrain(edited, point);
    edition.Close();
  }
  ValuateHole(hole, sketch, iDirection, creation);
  // Reached only when each step before it has succeeded; an exception on the way leaves the
  // creation object without this call.
  creation.Keep();
  return ZYLPrtFHandler(hole);
}

ZYLISpecObject_var ZYLPrtFHole::CreateHole(ZYLFeatContainer* iContainer, const ZYLISpecObject_var&,
                                           const ZYLISpecObject_var& iSketch, const ZYLISpecObject_var& iDirection) {
  ZYLISketch_var sketch = iSketch ? ZYLISketch_var(iSketch.Get()) : ZYLISketch_var();
  if (!sketch) RaiseInput(__LINE__);
  // The caller's sketch gains the hole point: a direction the hole will
  // refuse is refused before the sketch is touched.
  if (iDirection) DirectionLine(iDirection, __LINE__);
  ZYLPrtFCreation creation;
  ZYLSpecObject* hole = InstantiateHole(iContainer, creation);
  if (!hole) return ZYLISpecObject_var();
  // Only a sketch without points gets a hole point. One that already has some is used as it is,
  // with no edition opened.
  if (sketch->GetPointCount() == 0) {
    HolePointEdition edition(sketch);
    edition.AddHolePoint();
    edition.Close();
  }
  ValuateHole(hole, iSketch, iDirection, creation);
  creation.Keep();
  return ZYLPrtFHandler(hole);
}

ZYLISpecObject_var ZYLPrtFHole::CreateHole(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iSupport,
                                           const ZYLISpecObject_var& iDirection) {
  ZYLSurface* surface = SurfaceOf(iSupport);
  if (!surface) RaiseInput(__LINE__);
  const ZYLMathPoint anchor = SupportAnchor(iSupport, surface);
  // No reference is involved, so the empty callable leaves the point unconstrained at the sketch's
  // origin.
  return Make(iContainer, anchor, iSupport, iDirection, [](const ZYLISketch_var&, ZYLI2DPoint*) {});
}

ZYLISpecObject_var ZYLPrtFHole::CreateHole(ZYLFeatContainer* iContainer, const double iPoint[3],
                                           const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection,
                                           int iKeepPoint) {
  if (!SurfaceOf(iSupport)) RaiseInput(__LINE__);
  const ZYLMathPoint given(iPoint[0], iPoint[1], iPoint[2]);
  // A nonzero iKeepPoint takes the point as given, otherwise it is projected. This value stands
  // only if the single planar face case below does not replace it.
  ZYLMathPoint anchor = iKeepPoint ? given : ProjectOnSupport(iContainer, given, iSupport);
  // On a planar face: the centre of its two circle edges, else the point given.
  std::vector<ZYLFace*> faces = FacesOf(iSupport);
  // A support that does not answer ZYLIMfFsur gives no faces here, so it keeps the anchor chosen
  // above.
  if (faces.size() == 1 && dynamic_cast<ZYLPlane*>(faces.front()->GetSurface(nullptr))) {
    const std::vector<ZYLEdge*> edges = EdgesOf(faces.front());
    int circles = 0;
    std::optional<ZYLMathPoint> centre;
    for (ZYLEdge* edge : edges) {
      std::optional<ZYLMathPoint> found = CircleCentre(edge);
      // One edge that is no circle settles the matter, since the test below needs every edge of
      // the face to be a circle.
      if (!found) break;
      ++circles;
      centre = found;
    }
    // Exactly two edges, both circles, are required, as on a ring-shaped face; the centre is then
    // that of the last edge visited. A disc with a single circular edge has edges.size() 1 and so
    // takes the given point.
    anchor = edges.size() == 2 && circles == 2 ? *centre : given;
  }
  return Make(iContainer, anchor, iSupport, iDirection, [](const ZYLISketch_var&, ZYLI2DPoint*) {});
}

ZYLISpecObject_var ZYLPrtFHole::CreateHole(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iReference,
                                           const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection,
                                           int iKeepPoint) {
  ZYLPoint* point = FirstGeometry<ZYLPoint>(iReference);
  if (!point || !SurfaceOf(iSupport)) RaiseInput(__LINE__);
  ZYLMathPoint anchor = point->GetMathPoint();
  if (!iKeepPoint) anchor = ProjectOnSupport(iContainer, anchor, iSupport);
  // Capturing by reference is fine because Make runs the callable before it returns. The anchor
  // may be a projection, but the constraint ties the hole point to the reference itself.
  return Make(iContainer, anchor, iSupport, iDirection, [&iReference](const ZYLISketch_var& iSketch, ZYLI2DPoint* iHolePoint) {
    Constrain(iSketch, ConstraintOnReferencePoint, {Outside(iSketch, iReference), iHolePoint});
  });
}

ZYLISpecObject_var ZYLPrtFHole::CreateHole(ZYLFeatContainer* iContainer, const double iPoint[3],
                                           const ZYLISpecObject_var& iFirstReference,
                                           const ZYLISpecObject_var& iSecondReference,
                                           const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection) {
  ZYLSurface* surface = SurfaceOf(iSupport);
  if (!surface || !iFirstReference) RaiseInput(__LINE__);
  const bool planar = dynamic_cast<ZYLPlane*>(surface) != nullptr;
  enum class Mode { None, OnCurve, OnCircle } mode = Mode::None;
  std::optional<ZYLMathPoint> centres[2];
  if (!iSecondReference) {
    if (ZYLIMfFedge_var(iFirstReference.Get())) {
      ZYLEdge* edge = SolidEdgeOf(iFirstReference);
      // A circular edge counts as a circle only on a planar support; on a curved one it is treated
      // like any other curve. An edge without a curve leaves the mode at None and is refused
      // below.
      if (edge && edge->GetCurve(nullptr)) mode = CircleCentre(edge) && planar ? Mode::OnCircle : Mode::OnCurve;
    } else if (ZYLCurve* curve = FirstGeometry<ZYLCurve>(iFirstReference)) {
      // For a reference that is no solid edge, an ellipse is treated like a circle here, again
      // only on a planar support.
      const bool conic = dynamic_cast<ZYLCircle*>(curve) || dynamic_cast<ZYLEllipse*>(curve);
      mode = conic && planar ? Mode::OnCircle : Mode::OnCurve;
    }
  } else {
    // Two references settle the mode at once, so the None test below cannot refuse them. A centre
    // is filled in only for a circular solid edge on a planar support and stays empty for anything
    // else.
    mode = Mode::OnCurve;
    const ZYLISpecObject_var* references[2] = {&iFirstReference, &iSecondReference};
    for (int i = 0; i < 2; ++i)
      if (ZYLEdge* edge = SolidEdgeOf(*references[i]); edge && planar) centres[i] = CircleCentre(edge);
  }
  // Tested before Make, so an unusable reference is refused while nothing has yet been created.
  if (mode == Mode::None) RaiseInput(__LINE__);
  // The point is passed on without projection; on a curved support CreatePositioningSketch
  // projects it when it sets the sketch's origin.
  const ZYLMathPoint anchor(iPoint[0], iPoint[1], iPoint[2]);
  const bool second = static_cast<bool>(iSecondReference);
  return Make(iContainer, anchor, iSupport, iDirection,
              [&](const ZYLISketch_var& iSketch, ZYLI2DPoint* iHolePoint) {
                // This mode arises only with a single reference, so the early return skips no
                // second one.
                if (mode == Mode::OnCircle) {
                  Constrain(iSketch, ConstraintOnCircle, {Outside(iSketch, iFirstReference), iHolePoint});
                  return;
                }
                // With one reference the centre is empty and the hole point is tied straight to
                // the curve. With two circular edges on a planar support, each call makes a centre
                // point and two constraints, four constraints in all.
                TieToReference(iSketch, iHolePoint, iFirstReference, centres[0]);
                if (second) TieToReference(iSketch, iHolePoint, iSecondReference, centres[1]);
              });
}
