/*
 * Works out what a chamfer shows as its temporary dimension: the parameter offered, the cell it
 * hangs on, and the points and directions of its geometry. The geometry path reads the mode and
 * values, finds a body, picks one edge with its two faces from the first chamfer object, then
 * takes the edge's middle point and tangent. From these it either builds the end points face by
 * face or cuts the chamfer's ribbon at the middle, falling back to plain offsets when the edge
 * cannot be used. The helpers keep no state between calls; limit edges and construction geometry
 * made on the way are removed again, save the limit edge whose cell is handed out.
 */
#include "ZYLPrtChamferExtDim.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLCircle.h"
#include "ZYLCurve.h"
#include "ZYLDynSectionOperator.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLMfGeoScratch.h"
#include "ZYLSurface.h"
#include "ZYLPlane.h"
#include "ZYLMfPropagation.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLEdgeCurve.h"
#include "ZYLCXCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLFilletTools.h"
#include "ZYLGeoFactory.h"
#include "ZYLIChamfer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPoint.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLRibbonHomotopy.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"
#include "ZYLTopIterators.h"

ZYLImplementClass(ZYLPrtChamferExtDim, ZYLBaseUnknown, ZYLDataExtension, "Chamfer", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtChamferExtDim);

namespace {

using DimObjects = ZYLListVal<ZYLISpecObject_var>;

// The mode in which the second value is a length; other modes are handled as a first length plus
// an angle.
constexpr int DimTwoLengths = 0;
// The two kinds handed to the chamfer tool: this one goes with two lengths, the next with a length
// and an angle in radians.
constexpr int DimTypeLengths = 0;
constexpr int DimTypeRadians = 4;
// Stands for a parameter that could not be read. It is an ordinary number to the arithmetic below,
// so it reaches the offsets and legs unless a return comes first.
constexpr double DimNoValue = -1.0;
constexpr double DimDefaultLeg = 1.0;
// Degrees in one radian, about 57.3: dividing an angle in degrees by it gives radians, multiplying
// radians by it gives degrees.
constexpr double DimDegrees = 180.0 / 3.14159265358979323846;
constexpr double DimHalfTurn = 180.0;
constexpr double DimRightAngle = 90.0;

// Wraps an operation so that its entry is traced under iName and its failure under iError. The two
// names are separate because an operation may be reported under a different one, as "GetMathPoint"
// is for "GetExtremityMathPoint". The operation's result is passed through.
template <class Operation>
auto DimTraced(const char* iName, const char* iError, Operation iOperation) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtChamferExtDim::") + iName).c_str());
  return ZYLPrtFTraced((std::string("ERROR in ZYLPrtChamferExtDim::") + iError).c_str(), iOperation);
}

// Reads the stored value in two steps, as either the handle or the parameter behind it may be
// null; both cases give DimNoValue.
double StoredOf(const ZYLICkeParm_var& iParm) {
  ZYLCkeParm* parm = iParm ? iParm->GetParm() : nullptr;
  return parm ? parm->GetValueStored() : DimNoValue;
}

// Goes through the parameter's literal, the object that carries the interface; a null parameter
// gives an empty handle, which StoredOf accepts.
ZYLICkeParm_var HandleOf(ZYLCkeParm* iParm) {
  return iParm ? ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(iParm->GetLiteral())) : ZYLICkeParm_var();
}

// A cell that is no vertex, or a vertex without a point, counts as the origin.
ZYLMathPoint PointOf(ZYLCell* iVertex) {
  auto* vertex = dynamic_cast<ZYLVertex*>(iVertex);
  return vertex && vertex->GetPoint() ? vertex->GetPoint()->GetMathPoint() : ZYLMathPoint(0, 0, 0);
}

// The cells of that class of an object on the current result; none when
// the object is lost there.
std::vector<ZYLCell*> DimCells(const ZYLISpecObject_var& iObject, const char* iClass) {
  std::vector<ZYLCell*> cells;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iObject ? iObject->GetImplementationValue(iClass) : nullptr);
  // The platform's lists count from 1. Values that are not cells are skipped, so the result can be
  // shorter than the list.
  for (int i = 1; values && i <= values->Size(); ++i)
    if (auto* cell = dynamic_cast<ZYLCell*>((*values)[i].Get())) cells.push_back(cell);
  return cells;
}

// Collects the cells the edge bounds within this body. The order is the iterator's, and the
// callers depend on it when they choose the reference face by position; they also accept the
// result only when it holds exactly two faces.
std::vector<ZYLCell*> DimFacesAround(ZYLCell* iEdge, ZYLBody* iBody) {
  std::vector<ZYLCell*> faces;
  if (!iEdge || !iBody) return faces;
  std::unique_ptr<ZYLBoundedCellsIterator> it(iEdge->CreateBoundedCellsIterator(iBody));
  // The test is on the iterator pointer, which does not change in the loop; the null returned by
  // Next is what ends it.
  while (it)
    if (ZYLCell* face = it->Next()) {
      faces.push_back(face);
    } else {
      break;
    }
  return faces;
}

// The points of a face's vertices.
std::vector<ZYLMathPoint> FacePoints(ZYLCell* iFace) {
  std::vector<ZYLMathPoint> points;
  ZYLListPtrZYLCell edges;
  iFace->GetBoundingCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) {
    ZYLListPtrZYLCell vertices;
    edges[i]->GetBoundingCells(vertices, 0);
    // A corner shared by two edges is added once for each. On a square, four edges give eight
    // points with every corner twice, which leaves the mean where it was.
    for (int v = 1; v <= vertices.Size(); ++v) points.push_back(PointOf(vertices[v]));
  }
  return points;
}

// A point of the face to tell its side of an edge: its vertices' mean on
// a plane, the middle of its parameter box on another surface.
ZYLMathPoint InnerPointOf(ZYLCell* iFace, const ZYLMathPoint& iMiddle) {
  auto* face = dynamic_cast<ZYLFace*>(iFace);
  // On a curved face the mean of the vertices may lie far off the surface, so the face's own
  // centre estimate is preferred. Without that implementation the vertex mean below serves for it
  // too.
  if (face && !dynamic_cast<ZYLPlane*>(face->GetSurface(nullptr)))
    if (auto* cxFace = dynamic_cast<ZYLCXFace*>(face->GetImpl())) {
      ZYLMathPoint centre;
      cxFace->EstimateCenter(centre);
      return centre;
    }
  const std::vector<ZYLMathPoint> points = FacePoints(iFace);
  // With no vertices the answer is M itself. The offset the caller tests is then zero, so the
  // direction keeps the sign it had.
  if (points.empty()) return iMiddle;
  ZYLMathVector sum(0, 0, 0);
  // Sums offsets from M, not positions, so that the mean is one vector added back to M. Offsets
  // (0,0,0), (4,0,0), (4,2,0) and (0,2,0) give M + (2,1,0).
  for (const ZYLMathPoint& p : points) sum = sum + (p - iMiddle);
  return iMiddle + sum / static_cast<double>(points.size());
}

// The unit direction in the face at M, across the edge (tangent T there),
// into the face: the face's outward normal at M (the normal of its surface
// where M projects onto itself, (1, 0, 0) else, turned by the face's side
// in the body) crossed with T, towards the face's inner point; (1, 0, 0)
// when there is none.
ZYLMathVector TangentOnFace(ZYLCell* iFace, const ZYLMathPoint& iMiddle, const ZYLMathVector& iTangent, ZYLBody* iBody,
                            ZYLGeoFactory* iFactory) {
  const ZYLMathVector fallback(1, 0, 0);
  auto* face = dynamic_cast<ZYLFace*>(iFace);
  ZYLSurface* surface = face ? face->GetSurface(nullptr) : nullptr;
  if (!surface || !iFactory || iTangent.Norm() == 0) return fallback;
  ZYLMathVector normal(1, 0, 0);
  {
    // The projection serves both as a test that M lies on the surface and as the source of the
    // normal there. The normal is taken only within the factory's resolution and when it has a
    // length to divide by.
    std::unique_ptr<ZYLDistanceMinPtSur> projection(ZYLDynCreateProjection(iFactory, iMiddle, surface));
    ZYLPrtTrace().TraPutLN("Projection OK");
    if (projection->GetDistance() <= iFactory->GetResolution() && projection->GetNormal().Norm() > 0) {
      normal = projection->GetNormal() / projection->GetNormal().Norm();
      ZYLPrtTrace().TraPutLN("Normale Surface ");
    }
  }
  const int side = ZYLMfTopoServices::GetFaceOrientation(face, iBody);
  ZYLPrtTrace().TraPutLN(("Isens " + std::to_string(side)).c_str());
  // The orientation is negated to get the outward sense. With normal (0,0,1), side -1 and T =
  // (1,0,0), outward is (0,0,1) and the cross product is (0,1,0).
  const ZYLMathVector outward = normal * static_cast<double>(-side);
  ZYLMathVector across = outward ^ (iTangent / iTangent.Norm());
  if (across.Norm() == 0) return fallback;
  across = across / across.Norm();
  // The inner point has the last word on the sign: with (0,1,0) and an inner point at M +
  // (0,-5,0), the product is -5 and the direction becomes (0,-1,0).
  if (across * (InnerPointOf(iFace, iMiddle) - iMiddle) < 0) across = across * -1.0;
  ZYLPrtTrace().TraPutLN("Tangent Surface ");
  return across;
}

// Whether an error is the operators' refusal of a skin or its section
// (an internal error: "NotSupported", or the section's own fault on a
// seam): that face then has no section here.
bool SectionRefused(ZYLErrorException& iError) { return iError.Peek()->IsAKindOf(ZYLInternalError::ClassName()); }

// The point where the chamfer of length iRadius leaves face F: the skin
// of F cut by the plane through M normal to T, the first section curve
// meeting the circle of that radius about M in the plane (on a face with
// inner loops only the curves through M); without such a point, or where
// the operators refuse the skin or its section, the point iRadius along R (R lies
// in the plane: the circle meets the line from M along R there). Every
// temporary goes on every exit.
ZYLMathPoint ExtremityMathPoint(ZYLGeoFactory* iFactory, ZYLCell* iFace, const ZYLMathPoint& iM,
                                const ZYLMathVector& iT, double iRadius, const ZYLMathVector& iR) {
  return DimTraced("GetExtremityMathPoint", "GetMathPoint", [&]() -> ZYLMathPoint {
    // Prepared first, since every way out without an intersection returns it: bad input, refused
    // section, or no curve meeting the circle.
    const ZYLMathPoint fallback = iM + iR * iRadius;
    if (!iFactory || !iFace || iRadius <= iFactory->GetResolution() || iT.Norm() == 0) return fallback;
    const ZYLMathVector normal = iT / iT.Norm();
    // Removes the part of R along the normal so that u lies in the cutting plane; u, v and the
    // normal then form a right-handed orthogonal frame.
    ZYLMathVector u = iR - normal * (iR * normal);
    // R parallel to T leaves nothing to normalise, so an axis clearly not parallel to the normal
    // is crossed with it. For a normal of (1,0,0) the X component exceeds 0.9, the Y axis is used,
    // and u becomes (0,0,1).
    if (u.Norm() == 0) u = normal ^ (std::fabs(normal.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) : ZYLMathVector(0, 1, 0));
    u = u / u.Norm();
    const ZYLMathVector v = normal ^ u;
    // Declared before the two operators, so it is destroyed after them and the geometry it keeps
    // outlives their use of it.
    ZYLMfGeoScratch scratch(iFactory);
    ZYLPrtTrace().TraPutLN("Le Plan");
    ZYLPlane* plane = scratch.Keep(iFactory->CreatePlane(iM, u, v));
    ZYLPrtTrace().TraPutLN("1er Cercle");
    // The upper limit is 2 * 180 / (180 / pi), that is 2 pi: a full circle, so the section can be
    // met on whichever side of M it runs.
    ZYLCircle* circle = scratch.Keep(iFactory->CreateCircle(iM, u, v, iRadius, 
                                                         ZYLCrvLimits(0, 2 * DimHalfTurn / DimDegrees)));
    // The skin holds this one face, so the section cannot wander onto its neighbours.
    std::unique_ptr<ZYLDynShellBodyOperator> shell(ZYLDynCreateShellBody(iFactory, {iFace}));
    // Lives outside the try block because its edges are read after it.
    std::unique_ptr<ZYLDynSectionOperator> cut;
    try {
      shell->Run();
      ZYLPrtTrace().TraPutLN("hSkin1");
      ZYLBody* skin = scratch.Keep(shell->GetResult());
      if (!skin) return fallback;
      cut.reset(ZYLDynCreateIntersectionSurBody(iFactory, plane, skin));
      cut->Run();
      scratch.Keep(cut->GetResult());
    } catch (ZYLErrorException& e) {
      // Anything other than a refusal goes on to the tracing wrapper. A refusal is taken out of
      // the exception and flushed, since the fallback point answers for it.
      if (!SectionRefused(e)) throw;
      e.Take()->Flush();
      ZYLPrtTrace().TraPutLN("2 eme essai ");
      return fallback;
    }
    ZYLPrtTrace().TraPutLN("Intersection hSkin1");
    const bool inner = iFace->GetNbDomains() > 1;
    if (inner) ZYLPrtTrace().TraPutLN("ihFace->GetNbInternalDomains()");
    for (int i = 1; i <= cut->GetNumberOfEdges(); ++i) {
      ZYLEdge* edge = cut->GetEdge(i);
      ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
      if (!curve) continue;
      ZYLCrvParam w1, w2;
      edge->GetVerticesParamsOnEdgeCurve(&w1, &w2);
      // The vertices' parameters may come in either order along the curve, while the limits go
      // from low to high. They confine the search to the part of the curve inside the face.
      const ZYLCrvLimits limits(std::fmin(w1.GetParam(), w2.GetParam()), std::fmax(w1.GetParam(), w2.GetParam()));
      if (inner) {
        // Only the section through M: a curve of an inner loop's side is not the chamfer's.
        ZYLDistanceMinPtCrv foot(iFactory, iM, curve, 1);
        foot.SetLimits(limits);
        foot.Run();
        ZYLPrtTrace().TraPutLN("projection solution");
        // The foot of M on the bounded curve must coincide with M within the resolution, otherwise
        // this piece of the section lies elsewhere on the face.
        if (foot.GetDistance() > iFactory->GetResolution()) continue;
      }
      ZYLPrtTrace().TraPutLN("Intersection Courbe/Cercle ");
      std::unique_ptr<ZYLIntersectionCrvCircle> meet(ZYLDynCreateIntersection(iFactory, curve, circle, 1));
      meet->SetLimits(limits);
      meet->Run();
      meet->BeginningSolution();
      // The first solution on the first curve that has one is returned; later curves are not
      // compared with it.
      if (meet->NextSolution()) {
        ZYLPrtTrace().TraPutLN("Intersection Solution");
        return meet->GetPoint();
      }
    }
    ZYLPrtTrace().TraPutLN("2 eme essai ");
    return fallback;
  });
}

// The leg along the second face: the sines of the triangle at the edge.
double Leg(double iFirst, double iAngle, double iFacesAngle) {
  const double beta = DimHalfTurn - iFacesAngle - iAngle;
  const double sine = std::sin(beta / DimDegrees);
  return sine == 0.0 ? DimDefaultLeg : iFirst * std::sin(iAngle / DimDegrees) / sine;
}

}  // namespace

// The extended object seen as a feature; null when it is of another kind.
ZYLSpecObject* ZYLPrtChamferExtDim::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

void ZYLPrtChamferExtDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }

// Opens an entry under the feature's name, adds the first length to it and closes it. The handle
// from Open ties the three calls together, and Close follows even when there is no length to add.
void ZYLPrtChamferExtDim::Register(ZYLIDimProvider* iProvider) {
  DimTraced("Register", "Register", [&] {
    ZYLIChamfer_var chamfer(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!iProvider || !chamfer) return;
    const int handle = iProvider->Open(ZYLPrtFHandler(Feature())->GetName().ConvertToChar());
    ZYLCkeParm* length = chamfer->GetLength1Parm();
    if (length) iProvider->AddDimension(handle, ZYLDimSolution{length->GetName(), ZYLDimLength, length->GetValueStored()});
    iProvider->Close(handle);
  });
}

void ZYLPrtChamferExtDim::GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst,
                                      ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamferExtDim::GetElements");
  GetElementsWithContainer(iParm, oFirst, oSecond, oThird, Feature() ? Feature()->GetFeatContainer() : nullptr);
}

void ZYLPrtChamferExtDim::GetElementsWithContainer(const ZYLICkeParm_var&, ZYLBaseUnknown_var& oFirst,
                                                   ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird,
                                                   ZYLFeatContainer*) {
  DimTraced("GetElementsWithContainer", "GetElementsWithContainer", [&] {
    // Clears all three outputs before any return. The second and third are not filled afterwards,
    // so they come back null.
    oFirst = oSecond = oThird = ZYLBaseUnknown_var();
    ZYLIChamfer_var chamfer(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!chamfer) return;
    std::unique_ptr<DimObjects> objects(chamfer->GetObject());
    if (!objects || objects->Size() == 0) return;
    ZYLISpecObject_var reference = (*objects)[1];
    // An edge is used as it stands. An object with faces but no edge is replaced by its first
    // limit edge, found relative to the chamfer's input feature.
    if (DimCells(reference, "ZYLEdge").empty() && !DimCells(reference, "ZYLFace").empty()) {
      ZYLISpecObject_var input;
      ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(Feature()));
      if (inOut) inOut->GetInputFeature(input);
      std::unique_ptr<ZYLListValZYLISpecObject_var> limits(
          GetLimits(reference, ZYLPrtFHandler(Feature()), input, 1));
      if (!limits || limits->Size() == 0) return;
      reference = (*limits)[1];
      // Starts at 2 because the first limit edge has become the reference and is still read below.
      for (int i = 2; i <= limits->Size(); ++i) {
        LifeCycleObject_var life((*limits)[i].Get());
        if (life) life->remove(1);
      }
    }
    const std::vector<ZYLCell*> cells = DimCells(reference, "ZYLEdge");
    if (!cells.empty()) oFirst = ZYLBaseUnknown_var(cells.front());
  });
}

// The two flags are served independently: the constraint is written first and stays even if the
// geometry then returns early. Geometry starts from offsets that need no faces, which are replaced
// when the edge is current and a body and factory are at hand. Each early return on the geometry
// side leaves ioGeometry as the caller passed it, because its points are set together at the end.
void ZYLPrtChamferExtDim::GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                                ZYLDimMath& ioGeometry, int iFlags) {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamferExtDim::GetQuickTempDimension");
  ZYLPrtTrace().TraPutLN(std::string(50, '=').c_str());
  ZYLPrtFTraced("ERROR in ZYLPrtChamferExtDim::GetTempDimension", [&] {
    ZYLSpecObject* feature = Feature();
    ZYLIChamfer_var chamfer(static_cast<ZYLBaseUnknown*>(feature));
    if (!chamfer) return;
    const int mode = chamfer->GetMode();
    const int reference = chamfer->GetReferenceFace();
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(feature));
    // A chamfer without ribbons has no second parameter to show, so the handle stays empty.
    const bool hasRibbon = access->GetListSize(ZYLKeySetSolidShaping::GetKeyChamferRibbonList(access.Get())) > 0;
    const ZYLICkeParm_var second =
        hasRibbon ? HandleOf(mode == DimTwoLengths ? chamfer->GetLength2Parm() : chamfer->GetAngleParm())
                  : ZYLICkeParm_var();
    if (iFlags & ZYLPrtDimConstraint) {
      ZYLPrtTrace().TraPutLN("Creation de la TempDim");
      ioConstraint = ZYLDimTempCst(ZYLPrtChamferConstraintKind, iParm, 1, 1);
      ioConstraint.SetParameterHandle(second);
    }
    if (!(iFlags & ZYLPrtDimGeometry)) return;
    // The first value comes from the parameter passed in, the second from the chamfer itself.
    const double d1 = StoredOf(iParm);
    const double d2 = StoredOf(second);
    std::unique_ptr<DimObjects> objects(chamfer->GetObject());
    if (!objects || objects->Size() == 0) return;
    const ZYLISpecObject_var object = (*objects)[1];
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
    ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
    ZYLBody* body = nullptr;
    // A failure to get the contextual body is not fatal to a dimension: it is flushed, and the
    // container's current body is tried instead.
    try {
      body = GetBodyforContextualFeature(ZYLPrtFHandler(feature));
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
    }
    if (!body && part && part->GetBRepContainer()) body = part->GetBRepContainer()->GetCurrentBody();

    ZYLMathPoint middle(0, 0, 0);
    ZYLMathVector tangent(1, 0, 0);
    ZYLCell* edge = nullptr;
    std::vector<ZYLCell*> first, other;  // FA, FB
    // An object that does not answer the B-rep interface counts as current; one that does must be
    // solvable, or its edge is not used for the exact geometry.
    const bool current = ZYLIMfBRep_var(object.Get()) ? ZYLIMfBRep_var(object.Get())->IsSolvable() == 1 : true;
    if (const std::vector<ZYLCell*> edges = DimCells(object, "ZYLEdge"); !edges.empty()) {
      edge = edges.front();
      const std::vector<ZYLCell*> around = DimFacesAround(edge, body);
      // Only an edge between exactly two faces has a reference face and an opposite one. Otherwise
      // both lists stay empty, which the angle case checks before using them.
      if (around.size() == 2) {
        first = {around[1]};
        other = {around[0]};
      }
    } else if (!DimCells(object, "ZYLFace").empty()) {
      ZYLISpecObject_var input;
      ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(feature));
      if (inOut) inOut->GetInputFeature(input);
      ZYLListPtr<ZYLFace> faces;
      // This form of the call also fills the list of faces the limits were taken around, needed to
      // tell the two neighbours of the edge apart.
      std::unique_ptr<ZYLListValZYLISpecObject_var> limits(
          GetLimits(object, ZYLPrtFHandler(feature), faces, input, 1));
      if (limits && limits->Size() > 0) {
        const std::vector<ZYLCell*> limitEdges = DimCells((*limits)[1], "ZYLEdge");
        if (!limitEdges.empty()) edge = limitEdges.front();
        const std::vector<ZYLCell*> around = DimFacesAround(edge, body);
        if (around.size() == 2) {
          bool selected = false;
          // The reference face is the neighbour outside the listed faces. With neighbours A and B
          // and only A listed, first becomes B and other A.
          for (int f = 1; f <= faces.Size(); ++f) selected = selected || static_cast<ZYLCell*>(faces[f]) == around[0];
          first = {selected ? around[1] : around[0]};
          other = {selected ? around[0] : around[1]};
        }
      }
      // Every limit edge goes here, the first included, so the loop must stay after the reading of
      // the edge and its neighbours.
      for (int l = 1; limits && l <= limits->Size(); ++l) {
        LifeCycleObject_var life((*limits)[l].Get());
        if (life) life->remove(1);
      }
    }
    if (auto* onCurve = dynamic_cast<ZYLEdge*>(edge)) {
      // The support curve at the middle of the vertices' parameters.
      ZYLPrtTrace().TraPutLN("Lecture du support");
      ZYLEdgeCurve* support = onCurve->GetCurve(nullptr);
      ZYLCrvParam w1, w2;
      onCurve->GetVerticesParamsOnEdgeCurve(&w1, &w2);
      if (support) {
        ZYLCrvParam half;
        // Halfway in parameter, which on a curve of uneven speed is not halfway in length.
        half.SetParam(0.5, w1, w2);
        middle = support->Eval(half);
        tangent = support->EvalFirstDeriv(half);
      }
    }
    // Fallback offsets along fixed axes. In two-length mode, 10 and 4 give M + (10,0,0) and M +
    // (0,-4,0). In angle mode the faces are taken as perpendicular: 10 and 45 degrees give a leg
    // of 10 and a second point of M + (10,-10,10).
    ZYLMathPoint p1 = middle + ZYLMathVector(d1, 0, 0);
    ZYLMathPoint p2 = mode == DimTwoLengths ? middle + ZYLMathVector(0, -d2, 0) : middle;
    if (mode != DimTwoLengths) {
      const double h = Leg(d1, d2, DimRightAngle);
      p2 = middle + ZYLMathVector(h, -h, h);
    }
    if (edge && current && body && factory) {
      if (mode != DimTwoLengths && reference == 1) {
        if (first.empty() || other.empty()) return;  // no faces: nothing drawn from undefined points
        const ZYLMathVector r1 = TangentOnFace(first.front(), middle, tangent, body, factory);
        const ZYLMathVector r2 = TangentOnFace(other.front(), middle, tangent, body, factory);
        // The angle between the faces is that between the two directions running into them. The
        // product is clamped because rounding can push it just past 1 or -1, where acos gives no
        // number. At a cube's edge the product is 0 and the angle 90.
        const double alpha = std::acos(std::fmax(-1.0, std::fmin(1.0, r1 * r2))) * DimDegrees;
        // The first point follows the real face through its section, while the second is set off
        // in a straight line along the other face's direction.
        p1 = ExtremityMathPoint(factory, first.front(), middle, tangent, d1, r1);
        p2 = middle + r2 * Leg(d1, d2, alpha);
      } else {
        // With reference face 1 the lengths change sides: first 10 and second 4 reach the tool as
        // 4 and 10. The angle form needs no swap here, as its reference face 1 case is handled
        // above.
        const bool reversed = mode == DimTwoLengths && reference == 1;
        const ZYLChamferTool tool = mode == DimTwoLengths
                                        ? ZYLChamferTool(reversed ? d2 : d1, reversed ? d1 : d2, DimTypeLengths)
                                        : ZYLChamferTool(d1, d2 / DimDegrees, DimTypeRadians);
        // Receives the tool by address, so the tool must live until the run is over.
        ZYLRibbonHomotopy homotopy(body, static_cast<ZYLEdge*>(edge), middle, factory, &tool);
        homotopy.Run();
        ZYLCurve* line = homotopy.GetCurve();
        // Without section the dimension is left as it was.
        if (homotopy.GetDiagnostic() == 0 || !line) return;
        // The ends of the section line, low then high, become the two points. They must be
        // evaluated before the line is removed from the factory.
        const ZYLCrvLimits limits = line->GetLimits();
        p1 = line->Eval(ZYLCrvParam(limits.GetLow()));
        p2 = line->Eval(ZYLCrvParam(limits.GetHigh()));
        factory->Remove(static_cast<ZYLBaseUnknown*>(line));
      }
    } else {
      ZYLPrtTrace().TraPutLN("Cote sur ancien brep");
    }
    const ZYLMathVector d = p2 - p1;
    // Perpendicular to both the dimension line and the edge. For D = (-10,-4,0) and T = (1,0,0) it
    // is (0,0,4), stored as (0,0,1).
    const ZYLMathVector across = d ^ tangent;
    ioGeometry.SetPoint(1, p1);
    ioGeometry.SetPoint(2, p2);
    ioGeometry.SetPoint(3, middle);
    // When the points coincide or D runs along the edge, the product is zero and the direction is
    // left unset instead of dividing by zero; the tangent gets the same guard.
    if (across.Norm() > 0) ioGeometry.SetDirection(1, across / across.Norm());
    if (tangent.Norm() > 0) ioGeometry.SetDirection(2, tangent / tangent.Norm());
  });
}
