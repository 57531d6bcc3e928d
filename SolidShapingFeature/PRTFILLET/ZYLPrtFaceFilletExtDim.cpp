/*
 * Gives the radius dimension of a face-face fillet its drawing: a centre, two arc ends and a plane
 * normal, all found by cutting the fillet with a plane. The candidates are the fillet's faces,
 * taken from the built result or else from the preview body. For each candidate the code looks for
 * a tangency point towards each support, lays a plane through both and an inner point, and reads
 * the arc from the fillet's own section or from a corner circle fitted between the supports'
 * sections. A quarter circle at the origin stands in when neither is found. Temporary geometry is
 * created in the part's factory and held by a scratch object, so what leaves a method must be
 * plain points or a curve released from its scratch.
 */
#include "ZYLPrtFaceFilletExtDim.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <algorithm>
#include <cmath>

#include "ZYLBody.h"
#include "ZYLCircle.h"
#include "ZYLDynSectionOperator.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLLine.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfGeoScratch.h"
#include "ZYLMfPropagation.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLTopIterators.h"
#include "ZYLTopOpErrors.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLMfProcReport.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletExtDim.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

// The extension is attached to features of late type FaceFillet, so the tritangent fillet, whose
// late type differs, does not get this dimension through it.
ZYLImplementClass(ZYLPrtFaceFilletExtDim, ZYLBaseUnknown, ZYLDataExtension, "FaceFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtFaceFilletExtDim);

namespace {

// Writes the entry line first, then hands the operation to ZYLPrtFTraced with the matching error
// text. The operation's own return value comes back to the caller, which is how GetPCurve and
// GetPCurveFromTangencyMethod return curves from inside their lambdas.
template <class Operation>
auto DimTraced(const char* iName, Operation iOperation) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtFaceFilletExtDim::") + iName).c_str());
  return ZYLPrtFTraced((std::string("ERROR in ZYLPrtFaceFilletExtDim::") + iName).c_str(), iOperation);
}

// Strict upper bound on the distance between a boundary edge and a support's surface for the edge
// to count as a tangency edge: 0.0009 passes, 0.001 does not.
constexpr double TangencyDistance = 0.001;
// The half side of the section plane's parameter box.
constexpr double SectionPlaneReach = 1.0e5;
// One full turn. Full circles are made with the limits 0 to TwoPi, and BoundToTheFace compares a
// circle's span with it.
constexpr double TwoPi = 6.28318530717958647692;

// Projects the point's offset from the origin onto the plane's two directions. These are distances
// because the section plane is built on perpendicular unit vectors. With origin (1,0,0) and
// directions X and Y, the point (4,2,7) gives (3,2); its height above the plane is dropped.
ZYLSurParam PlaneParams(ZYLPlane* iPlane, const ZYLMathPoint& iPoint) {
  const ZYLMathVector d = iPoint - iPlane->GetOrigin();
  return ZYLSurParam(d * iPlane->GetFirstDirection(), d * iPlane->GetSecondDirection());
}

// Separates the naming errors, which callers flush and answer with an empty result, from other
// errors, which they rethrow.
bool IsReportError(ZYLError* iError) { return iError->IsAKindOf(ZYLReportInternalError::ClassName()); }

// The faces of a list of values, each once.
std::vector<ZYLCell*> FacesOfValues(ZYLListValZYLBaseUnknown_var* iValues) {
  // Takes over the list: it is deleted below once the faces are gathered, so the caller must not
  // use it again. A null list gives no faces. Values are numbered from 1, and those that are not
  // faces are skipped.
  std::vector<ZYLCell*> faces;
  for (int i = 1; iValues && i <= iValues->Size(); ++i)
    if (auto* face = dynamic_cast<ZYLFace*>((*iValues)[i].Get()))
      if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  delete iValues;
  return faces;
}

// The faces a support stands for: on the fillet's result when it has one
// (the support's name read there), else on the body names decode on; a
// lost support, or a naming error, gives none.
std::vector<ZYLCell*> SupportFaces(const ZYLISpecObject_var& iSupport, ZYLSpecObject* iFillet) {
  if (!iSupport) return {};
  try {
    ZYLIMfBRep_var brep(iSupport.Get());
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iFillet->GetFeatContainer()));
    ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
    const std::string fillet = iFillet->GetName().ConvertToChar();
    // The result is preferred because the fillet trims its supports: the edges compared later in
    // ComputeSection must be the very edge objects that bound the fillet face there. Without a
    // history entry or a result, the support's own face values are used.
    if (brep && history && history->Find(fillet) && history->Find(fillet)->GetResult()) {
      std::vector<ZYLCell*> faces;
      // The cells found under the support's name may have other dimensions, so only those of
      // dimension 2 are kept, each once.
      for (ZYLCell* cell : ZYLMfCellsOnResultOf(brep->GetPrintableName().ConvertToChar(), fillet, *history))
        if (cell->GetDimension() == 2 && std::find(faces.begin(), faces.end(), cell) == faces.end())
          faces.push_back(cell);
      return faces;
    }
    return FacesOfValues(iSupport->GetImplementationValue("ZYLFace"));
  } catch (ZYLErrorException& e) {
    // The error is only looked at here, so that one of another kind can be rethrown unchanged. It
    // is taken and flushed once it is known to be a report error.
    if (!IsReportError(e.Peek())) throw;
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtFaceFilletExtDim: support faces");
    e.Take()->Flush();
    return {};
  }
}

// The cells bounding a cell with their orientation in it, in the order of
// its boundary iterator.
std::vector<std::pair<ZYLCell*, short>> BoundaryCells(ZYLCell* iCell) {
  std::vector<std::pair<ZYLCell*, short>> cells;
  std::unique_ptr<ZYLBoundaryIterator> it(iCell ? iCell->CreateBoundaryIterator() : nullptr);
  // Next writes the orientation of the cell it returns into this variable, so each pair is stored
  // before the following call overwrites it. A null cell makes no iterator and gives an empty
  // list.
  short orientation = 1;
  while (ZYLCell* cell = it ? it->Next(&orientation) : nullptr) cells.emplace_back(cell, orientation);
  return cells;
}

// The edges bounding a face with their orientation in it.
std::vector<std::pair<ZYLEdge*, short>> BoundaryEdges(ZYLCell* iFace) {
  std::vector<std::pair<ZYLEdge*, short>> edges;
  // Bounding cells that are not edges drop out at the cast.
  for (const auto& [cell, orientation] : BoundaryCells(iFace))
    if (auto* edge = dynamic_cast<ZYLEdge*>(cell)) edges.emplace_back(edge, orientation);
  return edges;
}

std::vector<ZYLEdge*> EdgesOfFaces(const std::vector<ZYLCell*>& iFaces) {
  // An edge shared by two faces of the same support is listed once, at the place where it was
  // first met.
  std::vector<ZYLEdge*> edges;
  for (ZYLCell* face : iFaces)
    for (const auto& [edge, orientation] : BoundaryEdges(face))
      if (std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
  return edges;
}

// A zero vector gives the X direction instead of a division by zero, so the dimension still gets a
// direction when an arc end falls on the centre. For example (0,3,4) gives (0,0.6,0.8).
ZYLMathVector Unit(const ZYLMathVector& iVector) {
  return iVector.Norm() > 0 ? iVector / iVector.Norm() : ZYLMathVector(1, 0, 0);
}

// The first point where two p-curves of one plane meet (none: false).
bool FirstMeeting(ZYLGeoFactory* iFactory, ZYLPCurve* iFirst, ZYLPCurve* iSecond, ZYLMathPoint& oPoint) {
  std::unique_ptr<ZYLIntersectionPCrvPCrv> meet(
      CreateIntersection(iFactory, iFirst, iFirst->GetLimits(), iSecond, iSecond->GetLimits(), 0));
  // The intersection must be put before its first point before NextPoint is asked. When there is
  // none, oPoint keeps the caller's value, and PickSection relies on that.
  meet->BeginningPoint();
  if (!meet->NextPoint()) return false;
  ZYLSurParam uv;
  meet->GetPointSurParam(uv);
  oPoint = iFirst->GetSurface()->EvalPoint(uv);
  return true;
}

// A p-curve of the plane that runs straight (its middle on its chord) as
// a p-line, so that the corner of two sections is solved (the general
// slice and the projection of merged curves hand lines as p-nurbs).
ZYLPCurve* Straightened(ZYLMfGeoScratch& ioScratch, ZYLPlane* iPlane, ZYLPCurve* iCurve) {
  // A null curve, a p-line and a p-circle go back as they are. Circles must keep their type
  // because CircleOf recognises an arc by it.
  if (!iCurve || iCurve->IsPLine() || dynamic_cast<ZYLPCircle*>(iCurve)) return iCurve;
  const ZYLCrvLimits& limits = iCurve->GetLimits();
  ZYLSurParam start, middle, end;
  iCurve->EvalParam(ZYLCrvParam(limits.GetLow()), start);
  iCurve->EvalParam(ZYLCrvParam(0.5 * (limits.GetLow() + limits.GetHigh())), middle);
  iCurve->EvalParam(ZYLCrvParam(limits.GetHigh()), end);
  const double du = end.GetParamU() - start.GetParamU(), dv = end.GetParamV() - start.GetParamV();
  const double length = std::sqrt(du * du + dv * dv);
  // A curve whose ends coincide has no chord to measure from, and the division by the length below
  // would fail, so it is returned unchanged.
  if (length <= ioScratch.Factory()->GetResolution()) return iCurve;
  // The cross product of the middle's offset with the chord, divided by the chord's length, is the
  // middle's distance from the chord. With start (0,0), end (4,0) and middle (2,1) it is |2*0 -
  // 1*4| / 4 = 1, far above the resolution, so that curve stays as it is.
  const double off = std::fabs((middle.GetParamU() - start.GetParamU()) * dv -
                               (middle.GetParamV() - start.GetParamV()) * du) / length;
  if (off > ioScratch.Factory()->GetResolution()) return iCurve;
  // The replacement line is kept with the scratch too; the curve it stands for remains where it
  // was already held.
  return ioScratch.Keep(ioScratch.Factory()->CreatePLine(iPlane, start, end));
}

// The p-curve of a curve of space lying on the plane (its first
// projection's), kept with the scratch; null when it has none.
ZYLPCurve* OnPlane(ZYLMfGeoScratch& ioScratch, ZYLCurve* iCurve, const ZYLCrvLimits& iLimits, ZYLPlane* iPlane) {
  std::unique_ptr<ZYLProjectionCrvSur> projection(
      CreateProjection(ioScratch.Factory(), iCurve, iLimits, iPlane, iPlane->GetLimits(), 0));
  // Each projected curve overwrites this one, so of several the last is returned. With no
  // projection it stays null, which Straightened passes through.
  ZYLPCurve* last = nullptr;
  // The projection's curves are the factory's: the scratch removes them.
  for (projection->BeginningCurve(); projection->NextCurve();) last = ioScratch.Keep(projection->GetCurve());
  return Straightened(ioScratch, iPlane, last);
}

// The p-curves of the plane along which it cuts the face's surface (within
// both limits), kept with the scratch.
std::vector<ZYLPCurve*> SurfaceSection(ZYLMfGeoScratch& ioScratch, ZYLPlane* iPlane, ZYLCell* iFace) {
  std::vector<ZYLPCurve*> curves;
  // Works on the whole surface within its limits, not on the face's loops. The curves can
  // therefore run past the face, and this is why a full circle found this way is later cut down by
  // BoundToTheFace.
  ZYLSurface* surface = static_cast<ZYLFace*>(iFace)->GetSurface(nullptr);
  if (!surface) return curves;
  std::unique_ptr<ZYLIntersectionSurSur> cut(
      CreateIntersection(ioScratch.Factory(), iPlane, iPlane->GetLimits(), surface, surface->GetLimits(), 0));
  for (cut->BeginningCurve(); cut->NextCurve();) {
    // The merged curve first, so that it goes after its p-curves.
    ioScratch.Keep(cut->GetEdgeCurve());
    // This second p-curve is not used for the section; it is handed to the scratch so that it is
    // removed with the rest. The first one lies on the plane and is the one returned.
    ioScratch.Keep(cut->GetPCurve(2));
    curves.push_back(Straightened(ioScratch, iPlane, ioScratch.Keep(cut->GetPCurve(1))));
  }
  return curves;
}

// The section of a face among the plane's curves: on a face without inner
// loops the first curve that meets the circle, else the last; with inner
// loops the one M projects onto when it projects once in all (every
// projection counts). oPoint: the first place the last curve walked met the
// circle.
ZYLPCurve* PickSection(ZYLGeoFactory* iFactory, const std::vector<ZYLPCurve*>& iCurves, int iInner,
                       const ZYLMathPoint& iM, ZYLPCurve* iCircle, ZYLMathPoint& oPoint) {
  // counted serves faces with inner loops and last serves the others. An empty list of curves
  // leaves both null, and so gives a null answer.
  ZYLPCurve *counted = nullptr, *last = nullptr;
  int solutions = 0;
  for (ZYLPCurve* curve : iCurves) {
    last = curve;
    // Inner loops can split the section into several pieces, so the first piece to meet the circle
    // need not be the one near M. The projections of M are added up over the pieces: one on a
    // first piece and one on a second make 2, which is ambiguous and gives null.
    if (iInner > 0) {
      std::unique_ptr<ZYLProjectionPtCrv> projection(new ZYLProjectionPtCrv(iFactory, iM, curve, nullptr, 0));
      const int n = projection->GetNumberOfSolutions();
      if (n > 0) counted = curve;
      solutions += n;
    }
    ZYLMathPoint at;
    if (FirstMeeting(iFactory, curve, iCircle, at)) {
      oPoint = at;
      // Leaving here makes last the curve that met the circle. With inner loops the walk goes on,
      // because the count needs the remaining curves.
      if (iInner == 0) break;
    }
  }
  return iInner > 0 ? (solutions == 1 ? counted : nullptr) : last;
}

}  // namespace

// The feature this extension is attached to, or null when the implementation behind it is of
// another type.
ZYLSpecObject* ZYLPrtFaceFilletExtDim::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

void ZYLPrtFaceFilletExtDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) {
  Register(iProvider.get());
}

void ZYLPrtFaceFilletExtDim::Register(ZYLIDimProvider* iProvider) {
  DimTraced("Register", [&] {
    ZYLIFaceFillet_var fillet(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!iProvider || !fillet) return;
    // Open returns the handle that both AddDimension and Close need. The Close below is reached
    // whether or not a radius was added.
    const int handle = iProvider->Open(ZYLPrtFHandler(Feature())->GetName().ConvertToChar());
    ZYLCkeParm* radius = fillet->GetRadiusParm();
    // Both faces unset: the radius is not offered.
    if (radius && (fillet->GetFace1() || fillet->GetFace2()))
      iProvider->AddDimension(handle, ZYLDimSolution{radius->GetName(), ZYLDimRadius, radius->GetValueStored()});
    iProvider->Close(handle);
  });
}

void ZYLPrtFaceFilletExtDim::GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst,
                                         ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFaceFilletExtDim::GetElements");
  GetElementsWithContainer(iParm, oFirst, oSecond, oThird, Feature() ? Feature()->GetFeatContainer() : nullptr);
}

void ZYLPrtFaceFilletExtDim::GetElementsWithContainer(const ZYLICkeParm_var&, ZYLBaseUnknown_var& oFirst,
                                                      ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird,
                                                      ZYLFeatContainer*) {
  DimTraced("GetElementsWithContainer", [&] {
    // The outputs are emptied before the early returns, so a missing fillet or face leaves three
    // empty elements rather than the caller's old values.
    oFirst = oSecond = oThird = ZYLBaseUnknown_var();
    ZYLIFaceFillet_var fillet(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!fillet) return;
    const ZYLISpecObject_var face1 = fillet->GetFace1(), face2 = fillet->GetFace2();
    if (!face1 || !face2) return;
    std::unique_ptr<ZYLListPtrZYLIBRepAccess> faces(
        ZYLBRepDecodeContextual(ZYLPrtFHandler(Feature()), face1.Get(), face2.Get()));
    // Only the first decoded face becomes an element; the second and third stay empty. It is
    // stored before the loop below releases the list's entries, so that oFirst already holds it
    // when the first entry is released.
    if (faces && faces->Size() > 0) oFirst = ZYLBaseUnknown_var((*faces)[1]);
    for (int i = 1; faces && i <= faces->Size(); ++i) (*faces)[i]->Release();
  });
}

void ZYLPrtFaceFilletExtDim::GetTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                              ZYLDimMath& ioGeometry) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFaceFilletExtDim::GetTempDimension");
  GetQuickTempDimension(iParm, ioConstraint, ioGeometry, 0);
}

void ZYLPrtFaceFilletExtDim::GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                                   ZYLDimMath& ioGeometry, int iFlags) {
  DimTraced("GetQuickTempDimension", [&] {
    ZYLSpecObject* feature = Feature();
    ZYLIFaceFillet_var fillet(static_cast<ZYLBaseUnknown*>(feature));
    if (!fillet) return;
    // The two flags are independent: the constraint can be filled without the geometry and the
    // reverse. GetDimSolutions asks for the geometry alone.
    if (iFlags & ZYLPrtFilletDimConstraint) {
      ioConstraint = ZYLDimTempCst(ZYLPrtFilletConstraintKind, iParm, 1, 1);
      ioConstraint.quick = 1;
      ioConstraint.SetPreview(1);
    }
    if (!(iFlags & ZYLPrtFilletDimGeometry)) return;
    const ZYLISpecObject_var face1 = fillet->GetFace1(), face2 = fillet->GetFace2();
    ZYLCkeParm* radius = fillet->GetRadiusParm();
    // Nothing to draw without a face or a radius: the geometry is left as it was.
    if ((!face1 && !face2) || !radius || radius->GetValueStored() < 0) return;
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
    ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
    if (!factory) return;
    // ComputeSection fills the whole arc on a normal return, with the fallback circle if need be,
    // so the geometry set below has no unset part.
    SectionArc arc;
    ComputeSection(factory, face1, face2, radius->GetValueStored(), arc);
    ioGeometry.SetPoint(1, arc.q1);
    ioGeometry.SetPoint(2, arc.q2);
    ioGeometry.SetPoint(3, arc.centre);
    ioGeometry.SetCenter(arc.centre);
    // Directions 1 and 3 run from the centre to the two ends of the arc, and direction 2 is the
    // normal of its plane. Points 1 and 2 are those ends, and point 3 repeats the centre.
    ioGeometry.SetDirection(1, Unit(arc.q1 - arc.centre));
    ioGeometry.SetDirection(2, arc.normal);
    ioGeometry.SetDirection(3, Unit(arc.q2 - arc.centre));
  });
}

namespace {

// The circle a curve stands for: a circle of space, or a p-circle of a
// plane (mapped into space); false for any other curve.
bool CircleOf(ZYLCurve* iCurve, ZYLMathPoint& oCentre) {
  if (auto* circle = dynamic_cast<ZYLCircle*>(iCurve)) {
    oCentre = circle->GetCenter();
    return true;
  }
  if (auto* pcircle = dynamic_cast<ZYLPCircle*>(iCurve)) {
    double u = 0, v = 0;
    pcircle->GetCenter(u, v);
    oCentre = pcircle->GetSurface()->EvalPoint(ZYLSurParam(u, v));
    return true;
  }
  return false;
}

// The low parameter limit is the start and the high one the end. The limits of a circle therefore
// decide where the dimension's arc begins and stops, so they must be trimmed before these are
// read.
ZYLMathPoint StartOf(ZYLCurve* iCurve) { return iCurve->Eval(ZYLCrvParam(iCurve->GetLimits().GetLow())); }
ZYLMathPoint EndOf(ZYLCurve* iCurve) { return iCurve->Eval(ZYLCrvParam(iCurve->GetLimits().GetHigh())); }

// The edges of the list whose curve lies on one of the faces' surfaces
// (its projection's largest distance below the tangency distance);
// projections that fail leave that face out.
std::vector<ZYLEdge*> LyingOn(ZYLGeoFactory* iFactory, const std::vector<std::pair<ZYLEdge*, short>>& iEdges,
                              const std::vector<ZYLCell*>& iFaces) {
  std::vector<ZYLEdge*> lying;
  for (const auto& [edge, orientation] : iEdges) {
    ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
    if (!curve) continue;
    ZYLCrvParam w1, w2;
    edge->GetVerticesParamsOnEdgeCurve(&w1, &w2);
    // The vertices' parameters can come in either order along the curve, while limits need the low
    // one first: 7 and 2 become 2 to 7.
    const ZYLCrvLimits limits(std::min(w1.GetParam(), w2.GetParam()), std::max(w1.GetParam(), w2.GetParam()));
    for (ZYLCell* face : iFaces) {
      ZYLSurface* surface = static_cast<ZYLFace*>(face)->GetSurface(nullptr);
      if (!surface) continue;
      try {
        std::unique_ptr<ZYLProjectionCrvSur> projection(
            CreateProjection(iFactory, curve, limits, surface, surface->GetLimits(), 0));
        bool close = false;
        for (projection->BeginningCurve(); projection->NextCurve();) {
          close = close || projection->GetMaxOrthogonalDistance() < TangencyDistance;
          // The projected curves are created in the part's factory, so each is removed as soon as
          // its distance has been read. The loop goes on after a close one for the same reason.
          iFactory->Remove(static_cast<ZYLBaseUnknown*>(projection->GetCurve()));
        }
        if (close) {
          lying.push_back(edge);
          // One close face is enough. Stopping here lists the edge once even if it lies on several
          // faces of the support.
          break;
        }
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();
      }
    }
  }
  return lying;
}

// A whole circle of the plane (the section of the face's surface) cut down
// to the arc from P1 to P2 through C0: the face's own section.
void BoundToTheFace(ZYLPCurve* ioSection, ZYLPlane* iPlane, const ZYLMathPoint& iC0, const ZYLMathPoint& iP1,
                    const ZYLMathPoint& iP2) {
  auto* circle = dynamic_cast<ZYLPCircle*>(ioSection);
  if (!circle || circle->GetSurface() != iPlane) return;
  const ZYLCrvLimits& limits = circle->GetLimits();
  // Only a full turn needs cutting. A circle that already spans less keeps its limits, with 1e-9
  // allowed for rounding.
  if (limits.GetHigh() - limits.GetLow() < TwoPi - 1e-9) return;
  double cu = 0, cv = 0;
  circle->GetCenter(cu, cv);
  const auto angle = [&](const ZYLMathPoint& iPoint) {
    // The angle is measured about the circle's centre in the plane's parameters, then shifted by
    // whole turns into the circle's own range, since atan2 answers between minus and plus half a
    // turn.
    const ZYLSurParam uv = PlaneParams(iPlane, iPoint);
    double t = std::atan2(uv.GetParamV() - cv, uv.GetParamU() - cu);
    while (t < limits.GetLow()) t += TwoPi;
    while (t >= limits.GetLow() + TwoPi) t -= TwoPi;
    return t;
  };
  double from = angle(iP1), to = angle(iP2);
  const double through = angle(iC0);
  if (from > to) std::swap(from, to);
  // The arc between them that holds C0.
  if (through < from || through > to) {
    // C0 lies outside the direct arc, so the other way round is taken, past the full turn. With P1
    // at 0.5, P2 at 5.5 and C0 at 6.0, the arc becomes 5.5 to 6.78, which holds C0.
    const double next = from + TwoPi;
    from = to;
    to = next;
  }
  if (to - from > 0) circle->SetLimits(ZYLCrvLimits(from, to));
}

// The tangency point of C0 on the edges: for each projection of C0 onto an
// edge's curve that falls between its vertices (swapped for a curve of
// orientation -1), the last one found.
bool TangencyPoint(ZYLGeoFactory* iFactory, const ZYLMathPoint& iC0, const std::vector<ZYLEdge*>& iEdges,
                   ZYLMathPoint& oPoint, ZYLEdge*& oEdge) {
  // A later projection or a later edge overwrites an earlier one, so oPoint and oEdge belong
  // together and come from the last hit. Both stay untouched when the answer is false.
  bool found = false;
  for (ZYLEdge* edge : iEdges) {
    short orientation = 1;
    ZYLEdgeCurve* curve = edge->GetCurve(&orientation);
    if (!curve) continue;
    ZYLCrvParam w1, w2;
    edge->GetVerticesParamsOnEdgeCurve(&w1, &w2);
    // For orientation -1 the vertices are met against the curve's direction, so their parameters
    // are swapped to put the smaller first for the test below: w1 = 8 and w2 = 3 are then tested
    // as 3 to 8.
    const double start = orientation == -1 ? w2.GetParam() : w1.GetParam();
    const double end = orientation == -1 ? w1.GetParam() : w2.GetParam();
    // Created with a last argument of 1, this projection is run by hand, after its limits are set
    // to the edge's extent. Those created with 0 elsewhere are read without a call to Run.
    std::unique_ptr<ZYLProjectionPtCrv> projection(new ZYLProjectionPtCrv(iFactory, iC0, curve, nullptr, 1));
    projection->SetLimits(ZYLCrvLimits(std::min(start, end), std::max(start, end)));
    projection->Run();
    for (projection->BeginningSolution(); projection->NextSolution();) {
      ZYLCrvParam at;
      projection->GetParam(at);
      if (start <= at.GetParam() && at.GetParam() <= end) {
        oPoint = curve->Eval(at);
        oEdge = edge;
        found = true;
      }
    }
  }
  return found;
}

}  // namespace

void ZYLPrtFaceFilletExtDim::ComputeSection(ZYLGeoFactory* iFactory, const ZYLISpecObject_var& iFace1,
                                            const ZYLISpecObject_var& iFace2, double iRadius, SectionArc& oArc) {
  ZYLSpecObject* feature = Feature();
  const ZYLISpecObject_var handler = ZYLPrtFHandler(feature);
  // Holds the temporary geometry until this method returns. The corner circle and the sections
  // live in it, so the arc has to be given back as points and a vector.
  ZYLMfGeoScratch scratch(iFactory);
  // The result body and the preview body.
  ZYLBody* result = nullptr;
  const ZYLISpecObject_var resultFeature = GetFeatureResultOut(handler);
  if (resultFeature) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(resultFeature->GetImplementationValue("ZYLBody"));
    if (bodies && bodies->Size() > 0) result = dynamic_cast<ZYLBody*>((*bodies)[1].Get());
  }
  ZYLIPrtManageFeatBuild_var state(static_cast<ZYLBaseUnknown*>(feature));
  // The preview body comes from the feature's build state. When there is one it takes precedence
  // over the stored result, and the fillet face is then not decoded by name.
  ZYLBody* preview = state ? state->GetBody().Get() : nullptr;
  // The fillet face: decoded on the result when there is no preview.
  ZYLBaseUnknown_var reference;
  if (result && !preview) {
    try {
      ZYLBaseUnknown_var e2, e3;
      GetElements(ZYLICkeParm_var(), reference, e2, e3);
    } catch (ZYLErrorException& e) {
      if (!IsReportError(e.Peek())) throw;
      ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtFaceFilletExtDim::GetQuickTempDimension: fillet face");
      e.Take()->Flush();
      reference = ZYLBaseUnknown_var();
    }
  }
  // Chooses how tangency edges are recognised below: by identity with the supports' edges on the
  // result, or by distance to the supports' surfaces on a preview.
  const bool built = static_cast<bool>(reference);
  std::vector<ZYLCell*> candidates;
  if (ZYLIBRepAccess_var access(reference.Get()); access) {
    ZYLListPtrZYLCell cells;
    access->GetCells(cells);
    for (int i = 1; i <= cells.Size(); ++i) candidates.push_back(cells[i]);
  } else if (preview) {
    ZYLListPtrZYLCell top;
    short dimension = -1, homogeneous = 0;
    preview->GetCellsHighestDimension(dimension, homogeneous, &top);
    for (int i = 1; i <= top.Size(); ++i) {
      ZYLListPtrZYLCell faces;
      // The highest cells of a preview can be faces themselves, as in a shell, or volumes whose
      // bounding faces are collected. A face bounding two volumes is entered once.
      if (top[i]->GetDimension() == 2) {
        faces.Append(top[i]);
      } else {
        top[i]->GetBoundingCells(faces, 2);
      }
      for (int f = 1; f <= faces.Size(); ++f)
        if (std::find(candidates.begin(), candidates.end(), faces[f]) == candidates.end())
          candidates.push_back(faces[f]);
    }
  }
  const bool previewOfOneFace = preview && candidates.size() == 1;
  // The supports' faces and edges (on the result when built).
  const std::vector<ZYLCell*> faces1 = SupportFaces(iFace1, feature), faces2 = SupportFaces(iFace2, feature);
  const std::vector<ZYLEdge*> edges1 = EdgesOfFaces(faces1), edges2 = EdgesOfFaces(faces2);
  const double radius = iRadius;
  ZYLCircle* corner = nullptr;     // K
  ZYLPCurve* cornerOnPlane = nullptr;  // K2
  ZYLPCurve* section = nullptr;    // S
  ZYLMathPoint centre(0, 0, 0), q1(0, 0, 0), q2(0, 0, 0);
  ZYLMathVector normal(1, 0, 0);
  // The walk ends early only when a corner circle has been found. The section, centre and normal
  // are declared outside the loop, so they carry over from one candidate to the next.
  for (ZYLCell* candidate : candidates) {
    if (corner) break;
    ZYLMathPoint c0(0, 0, 0);
    ZYLMfTopoServices::GetPointInside(candidate, c0);
    // Tangency edges and points.
    const std::vector<std::pair<ZYLEdge*, short>> boundary = BoundaryEdges(candidate);
    std::vector<ZYLEdge*> tangent1, tangent2;
    // On the result, a tangency edge is the same object in the fillet face and in the trimmed
    // support. A preview shares no such edges with the supports, so closeness is measured instead.
    if (built) {
      for (const auto& [edge, orientation] : boundary) {
        if (std::find(edges1.begin(), edges1.end(), edge) != edges1.end()) tangent1.push_back(edge);
        if (std::find(edges2.begin(), edges2.end(), edge) != edges2.end()) tangent2.push_back(edge);
      }
    } else {
      tangent1 = LyingOn(iFactory, boundary, faces1);
      tangent2 = LyingOn(iFactory, boundary, faces2);
    }
    ZYLMathPoint p1, p2;
    ZYLEdge *e1 = nullptr, *e2 = nullptr;
    const bool found1 = TangencyPoint(iFactory, c0, tangent1, p1, e1);
    const bool found2 = TangencyPoint(iFactory, c0, tangent2, p2, e2);
    centre = c0;
    // Without a tangency point on both sides there is no section plane, so the next candidate is
    // tried.
    if (!found1 || !found2) continue;
    // The section plane through C0, P1 and P2, in metric parameters about C0.
    const ZYLMathPoint m = p1 + (p2 - p1) * 0.5;
    // The length of this product is twice the area of the triangle C0, P1, P2, hence the squared
    // resolution in the test: a resolution of 0.001 gives a bound of 0.000001. Points nearly in
    // line define no plane, and the division by the norm would be unstable.
    const ZYLMathVector across = (p1 - c0) ^ (p2 - c0);
    if (across.Norm() <= iFactory->GetResolution() * iFactory->GetResolution()) continue;
    normal = across / across.Norm();
    // Puts the first direction towards P1 and completes it at a right angle, so that plane
    // parameters are distances from C0 and the working circle can be centred at (0,0).
    const ZYLMathVector u = Unit(p1 - c0), v = Unit(normal ^ u);
    ZYLPlane* plane = scratch.Keep(iFactory->CreatePlane(
        c0, u, v, ZYLSurLimits(-SectionPlaneReach, -SectionPlaneReach, SectionPlaneReach, SectionPlaneReach)));
    // A probe circle about C0 with the fillet's radius, used to choose among several section
    // curves. A zero radius is replaced by the factory's resolution, since a circle needs some
    // extent.
    ZYLPCurve* working = scratch.Keep(iFactory->CreatePCircle(plane, ZYLSurParam(0, 0), radius > 0 ? radius : iFactory->GetResolution(), ZYLCrvLimits(0, TwoPi)));
    // The section of the fillet face itself.
    if (handler->IsUpToDate(nullptr) || previewOfOneFace) {
      ZYLMathPoint out;
      // No edge is given, as none is needed for the fillet's own face. Without a section here, the
      // supports' sections are tried at the end of the loop.
      section = scratch.Keep(SectionOfFace(&scratch, plane, working, candidate, m, normal, nullptr, out));
      if (section) q1 = out;
    }
    if (section) {
      ZYLMathPoint centreOfSection;
      if (CircleOf(section, centreOfSection)) {
        // A circular section is the fillet's arc itself, so its centre and ends are read from it
        // after the loop. It has to be trimmed first, or the ends would be those of the full
        // circle.
        cornerOnPlane = section;
        BoundToTheFace(section, plane, c0, p1, p2);
      }
    }
    if (section && !cornerOnPlane) {
      // The centre from two circles of the radius about the section's ends.
      const ZYLMathPoint s1 = StartOf(section), s2 = EndOf(section);
      // The section is not a circle, so its own ends become the arc's ends and only the centre
      // remains to be found.
      q1 = s1;
      q2 = s2;
      // A centre lies one radius from both ends, so it is where two circles of that radius about
      // them meet. That gives up to two points, one on each side of the chord.
      const ZYLSurParam a = PlaneParams(plane, s1), b = PlaneParams(plane, s2);
      ZYLPCurve* around1 = scratch.Keep(iFactory->CreatePCircle(plane, a, radius, ZYLCrvLimits(0, TwoPi)));
      ZYLPCurve* around2 = scratch.Keep(iFactory->CreatePCircle(plane, b, radius, ZYLCrvLimits(0, TwoPi)));
      std::unique_ptr<ZYLIntersectionPCrvPCrv> meet(
          CreateIntersection(iFactory, around1, around1->GetLimits(), around2, around2->GetLimits(), 0));
      std::vector<ZYLMathPoint> meetings;
      for (meet->BeginningPoint(); meet->NextPoint() && meetings.size() < 2;) {
        ZYLSurParam uv;
        meet->GetPointSurParam(uv);
        meetings.push_back(plane->EvalPoint(uv));
      }
      const auto distance = [&](size_t i) {
        // A missing meeting, or one that does not project onto the section, counts as distance 0
        // and so cannot win the comparison below.
        if (i >= meetings.size()) return 0.0;
        std::unique_ptr<ZYLProjectionPtCrv> nearest(new ZYLProjectionPtCrv(iFactory, meetings[i], section, nullptr, 0));
        return nearest->GetNumberOfSolutions() > 0 ? (nearest->BeginningSolution(), nearest->NextSolution(), nearest->GetDistance()) : 0.0;
      };
      const double d1 = distance(0), d2 = distance(1);
      // The true centre is the farther one. For a quarter arc of radius 5, the centre is 5 from
      // the arc while the mirrored meeting is only about 2.07 from it, since the arc bulges
      // towards that side.
      if (d1 > d2) {
        centre = meetings[0];
      } else if (d1 == 0.0 || d2 == 0.0) {
        // The centre cannot be decided, so the section is dropped and the corner search that
        // follows takes over for this candidate.
        section = nullptr;
      } else {
        centre = meetings[1];
      }
    }
    // The corner of the supports' sections.
    if (!corner && !section) corner = CornerSearch(&scratch, plane, working, faces1, faces2, m, normal, e1, e2, p1, p2, radius, q1, q2);
  }
  // The fallback circle at the origin.
  if (!corner && !section) {
    // Runs a quarter turn from Y towards Z, so a radius of 5 is drawn from (0,5,0) to (0,0,5)
    // about the origin. Its plane is the one of the default normal (1,0,0).
    corner = scratch.Keep(iFactory->CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1),
                                                 radius > 0 ? radius : iFactory->GetResolution(),
                                                 ZYLCrvLimits(0, TwoPi / 4)));
  }
  // A corner circle goes before the fillet's own circular section. With neither, the centre and
  // ends set from the two circles of the radius stay as they are.
  ZYLCurve* drawn = corner ? static_cast<ZYLCurve*>(corner) : static_cast<ZYLCurve*>(cornerOnPlane);
  if (drawn) {
    CircleOf(drawn, centre);
    q1 = StartOf(drawn);
    q2 = EndOf(drawn);
  }
  oArc.q1 = q1;
  oArc.q2 = q2;
  oArc.centre = centre;
  oArc.normal = normal;
}

// The geometry factory of the part that holds the feature. It is null without a feature or part,
// and SectionOfFace and GetPCurve then answer null.
ZYLGeoFactory* ZYLPrtFaceFilletExtDim::Factory() const {
  ZYLSpecObject* feature = Feature();
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
  return part ? part->GetGeometricContainer() : nullptr;
}

ZYLPCurve* ZYLPrtFaceFilletExtDim::SectionOfFace(void* ioScratch, ZYLPlane* iPlane, ZYLPCurve* iCircle, ZYLCell* iFace,
                                                 const ZYLMathPoint& iM, const ZYLMathVector& iN, ZYLEdge* iEdge,
                                                 ZYLMathPoint& oPoint) {
  ZYLGeoFactory* factory = Factory();
  if (!factory || !iFace) return nullptr;
  // The section operator cuts bodies, not single faces, so the face is first wrapped in a
  // temporary shell body. That body must be removed again on both ways out below.
  std::unique_ptr<ZYLDynShellBodyOperator> shell(ZYLDynCreateShellBody(factory, {iFace}, nullptr));
  try {
    shell->Run();
  } catch (ZYLErrorException& e) {
    // Our shell bodies are made of planar faces only: another face has no
    // section here.
    if (!e.Peek()->IsAKindOf(ZYLTopOpIntError::ClassName()) || e.Peek()->GetId() != ZYLTopOpIntError::NotSupported)
      throw;
    e.Take()->Flush();
    // The plane's section of the face's own surface instead (its curves
    // stay with the computation's scratch).
    ZYLMfGeoScratch& scratch = *static_cast<ZYLMfGeoScratch*>(ioScratch);
    // The number of domains less one is the number of inner loops, which decides how PickSection
    // chooses. Its curves stay in the caller's scratch, which has to outlive the answer.
    return PickSection(factory, SurfaceSection(scratch, iPlane, iFace), iFace->GetNbDomains() - 1, iM, iCircle,
                       oPoint);
  }
  ZYLBody* body = shell->GetResult();
  ZYLPCurve* curve = nullptr;
  try {
    curve = GetPCurve(shell.get(), iPlane, iCircle, iFace, iM, iN, iEdge, oPoint);
  } catch (ZYLErrorException&) {
    if (body) factory->Remove(static_cast<ZYLBaseUnknown*>(body));
    throw;
  }
  // The curve can outlive the shell body because it was projected onto the plane and is not part
  // of the body's geometry.
  if (body) factory->Remove(static_cast<ZYLBaseUnknown*>(body));
  return curve;
}

ZYLPCurve* ZYLPrtFaceFilletExtDim::GetPCurve(ZYLDynShellBodyOperator* iShell, ZYLPlane* iPlane, ZYLPCurve* iCircle,
                                             ZYLCell* iFace, const ZYLMathPoint& iM, const ZYLMathVector&, ZYLEdge*,
                                             ZYLMathPoint& oPoint) {
  return DimTraced("GetPCurve", [&]() -> ZYLPCurve* {
    ZYLGeoFactory* factory = Factory();
    if (!factory || !iShell || !iShell->GetResult() || !iPlane || !iCircle || !iFace) return nullptr;
    // A scratch of this call's own: the section curves that are not chosen disappear with it, and
    // the chosen one is released to the caller at the end.
    ZYLMfGeoScratch scratch(factory);
    std::unique_ptr<ZYLDynSectionOperator> cut(ZYLDynCreateIntersectionSurBody(factory, iPlane, iShell->GetResult()));
    cut->Run();
    ZYLBody* wires = cut->GetResult();
    std::vector<ZYLPCurve*> curves;
    ZYLPCurve* answer = nullptr;
    try {
      for (int i = 1; i <= cut->GetNumberOfEdges(); ++i) {
        ZYLEdge* edge = cut->GetEdge(i);
        ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
        if (!curve) continue;
        ZYLCrvParam w1, w2;
        // The section edge covers only part of its curve, so the piece between its vertices is
        // projected. Otherwise the p-curve could run beyond the face.
        edge->GetVerticesParamsOnEdgeCurve(&w1, &w2);
        if (ZYLPCurve* onPlane = OnPlane(scratch, curve,
                                         ZYLCrvLimits(std::min(w1.GetParam(), w2.GetParam()),
                                                      std::max(w1.GetParam(), w2.GetParam())),
                                         iPlane))
          curves.push_back(onPlane);
      }
      answer = PickSection(factory, curves, iFace->GetNbDomains() - 1, iM, iCircle, oPoint);
    } catch (ZYLErrorException&) {
      // The section body is not held by a smart pointer, so it has to be removed on the error path
      // as well as on the normal one.
      scratch.RemoveNow(wires);
      throw;
    }
    scratch.RemoveNow(wires);
    // Released, the curve is no longer removed by this scratch and belongs to the caller, which
    // must keep or remove it.
    return answer ? scratch.Release(answer) : nullptr;
  });
}

ZYLPCurve* ZYLPrtFaceFilletExtDim::GetPCurveFromTangencyMethod(ZYLIPrtContainer* iPart, ZYLPlane* iPlane,
                                                               ZYLPCurve* iCircle, ZYLCell* iFace,
                                                               const ZYLMathPoint& iP, const ZYLMathVector& iN,
                                                               ZYLEdge* iEdge, ZYLMathPoint& oPoint) {
  // Replaces the face's section with a straight line tangent to the face at the given point, for
  // when the true sections are missing or give no corner. The line's direction is square to both
  // the surface normal and the section plane's normal, so it runs along the plane.
  return DimTraced("GetPCurveFromTangencyMethod", [&]() -> ZYLPCurve* {
    ZYLGeoFactory* factory = iPart ? iPart->GetGeometricContainer() : nullptr;
    auto* face = dynamic_cast<ZYLFace*>(iFace);
    auto* circle = dynamic_cast<ZYLPCircle*>(iCircle);
    if (!factory || !face || !iPlane || !circle || !iEdge) return nullptr;
    // The edge must bound the face.
    short inFace = 0;
    for (const auto& [edge, orientation] : BoundaryEdges(face))
      if (edge == iEdge) inFace = orientation;
    // Orientation is nonzero for an edge found in the boundary, so 0 means that the edge does not
    // belong to this face and no side can be derived from it.
    if (!inFace) return nullptr;
    ZYLBody* solid = nullptr;
    if (const ZYLISpecObject_var result = GetFeatureResultOut(ZYLPrtFHandler(Feature()))) {
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(result->GetImplementationValue("ZYLBody"));
      if (bodies && bodies->Size() > 0) solid = dynamic_cast<ZYLBody*>((*bodies)[1].Get());
    }
    ZYLSurface* surface = face->GetSurface(nullptr);
    if (!surface) return nullptr;
    // Only the surface normal is taken from this projection; the line itself goes through the
    // given point, not through its foot on the surface.
    std::unique_ptr<ZYLDistanceMinPtSur> foot(ZYLDynCreateProjection(factory, iP, surface, 0));
    ZYLMathVector d3 = foot->GetNormal();
    d3 = d3 * static_cast<double>(-ZYLMfTopoServices::GetFaceOrientation(face, solid));
    // The face's side in the shell of the solid that holds it.
    short inShell = 1;
    if (solid) {
      ZYLListPtrZYLCell volumes;
      short dimension = -1, homogeneous = 0;
      solid->GetCellsHighestDimension(dimension, homogeneous, &volumes);
      for (int v = 1; v <= volumes.Size(); ++v)
        for (const auto& [bounding, side] : BoundaryCells(volumes[v]))
          if (bounding == iFace) inShell = side;
    }
    // The product of three orientations: the edge in the face, the curve in the edge and the face
    // in its volume. With -1, 1 and -1 it is 1 and the plane's normal is kept; an odd number of -1
    // reverses it. This sets which way the tangent line runs.
    const double signs = static_cast<double>(inFace) * iEdge->GetGeometryOrientation() * inShell;
    const ZYLMathVector d2 = iN * signs;
    const ZYLMathVector across = d3 ^ d2;
    // The surface normal is parallel to the section plane's normal, so no single tangent direction
    // exists in that plane.
    if (across.Norm() == 0) return nullptr;
    const ZYLMathVector t = across / across.Norm();
    // The line reaches ten radii to each side of the point: with a radius of 5 it is 100 long. It
    // has to be long enough for the corner with the other section to fall on it.
    const double reach = 10.0 * circle->GetRadius();
    ZYLMfGeoScratch scratch(factory);
    ZYLLine* line = scratch.Keep(factory->CreateLine(iP + t * (-reach), iP + t * reach));
    ZYLPCurve* onPlane = OnPlane(scratch, line, line->GetLimits(), iPlane);
    if (!onPlane) return nullptr;
    ZYLMathPoint at;
    // oPoint changes only when the line meets the circle; otherwise the caller's value stays.
    if (FirstMeeting(factory, onPlane, iCircle, at)) oPoint = at;
    return scratch.Release(onPlane);
  });
}

ZYLCircle* ZYLPrtFaceFilletExtDim::CornerSearch(void* ioScratch, ZYLPlane* iPlane, ZYLPCurve* iCircle,
                                                const std::vector<ZYLCell*>& iFaces1,
                                                const std::vector<ZYLCell*>& iFaces2, const ZYLMathPoint& iM,
                                                const ZYLMathVector& iN, ZYLEdge* iE1, ZYLEdge* iE2,
                                                const ZYLMathPoint& iP1, const ZYLMathPoint& iP2, double iRadius,
                                                ZYLMathPoint& ioQ1, ZYLMathPoint& ioQ2) {
  // This is ComputeSection's scratch, passed untyped. The corner circle kept in it therefore
  // outlives this method and can still be read for the arc.
  ZYLMfGeoScratch& scratch = *static_cast<ZYLMfGeoScratch*>(ioScratch);
  ZYLGeoFactory* factory = scratch.Factory();
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
  ZYLCircle* corner = nullptr;
  // The corner of two p-curves: its nearest circle to the reference point.
  const auto cornerOf = [&](ZYLPCurve* iFirst, ZYLPCurve* iSecond, const ZYLMathPoint& iReference) -> bool {
    std::unique_ptr<ZYLCornerPCrvPCrv> op(
        ZYLDynCreateCornerPCrvPCrv(factory, iFirst, iSecond, iReference, iRadius, 0));
    const int n = op->GetNumberOfSolutions();
    // All solutions are handed to the scratch so that none stays in the factory. The last one
    // becomes the corner, which also ends both loops over the faces.
    for (int i = 1; i <= n; ++i) scratch.Keep(op->GetSolution(i));
    if (n > 0) corner = op->GetSolution(n);
    return n > 0;
  };
  const auto remove = [&](ZYLPCurve*& ioCurve) {
    // Released from the scratch before it is removed, or the scratch would remove the same curve
    // again later. The pointer is then set to null, so a repeated call does nothing.
    if (ioCurve) factory->Remove(static_cast<ZYLBaseUnknown*>(scratch.Release(ioCurve)));
    ioCurve = nullptr;
  };
  const auto tangency = [&](ZYLCell* iFace, const ZYLMathPoint& iAt, ZYLEdge* iEdge, ZYLMathPoint& oOut) {
    return GetPCurveFromTangencyMethod(part.Get(), iPlane, iCircle, iFace, iAt, iN, iEdge, oOut);
  };
  // Pairs each face of the first support with each of the second until a corner is found. A pair
  // is tried with the true sections first, then with tangent lines at M, and last with tangent
  // lines at the tangency points.
  for (ZYLCell* g1 : iFaces1) {
    if (corner) break;
    ZYLPCurve* a1 = scratch.Keep(SectionOfFace(ioScratch, iPlane, iCircle, g1, iM, iN, iE1, ioQ1));
    for (ZYLCell* g2 : iFaces2) {
      if (corner) break;
      ZYLPCurve* a2 = scratch.Keep(SectionOfFace(ioScratch, iPlane, iCircle, g2, iM, iN, iE2, ioQ2));
      // Passing M through the plane's parameters and back puts the reference point on the plane,
      // without any rounding offset along the normal.
      const ZYLMathPoint reference = iPlane->EvalPoint(PlaneParams(iPlane, iM));
      bool made = false;
      if (a1 && a2) {
        try {
          made = cornerOf(a1, a2, reference);
        } catch (ZYLErrorException& e) {
          // An error of the corner operator does not end the search: it is flushed, and the
          // tangent lines below get their turn.
          e.Take()->Flush();
          remove(a1);
          remove(a2);
        }
      }
      if (!made) {
        try {
          remove(a1);
          remove(a2);
          a1 = scratch.Keep(tangency(g1, iM, iE1, ioQ1));
          a2 = scratch.Keep(tangency(g2, iM, iE2, ioQ2));
          if (a1 && a2) made = cornerOf(a1, a2, reference);
        } catch (ZYLErrorException& e) {
          e.Take()->Flush();
          remove(a1);
          remove(a2);
        }
      }
      if (made) {
        remove(a1);
        remove(a2);
      }
      // Both sides fall back to the first face of their support, and each line now touches at its
      // own tangency point, P1 or P2, instead of at M. The answer of cornerOf is not needed here
      // because it sets corner itself.
      if (!corner && !iFaces1.empty() && !iFaces2.empty()) {
        remove(a1);
        remove(a2);
        a1 = scratch.Keep(tangency(iFaces1.front(), iP1, iE1, ioQ1));
        a2 = scratch.Keep(tangency(iFaces2.front(), iP2, iE2, ioQ2));
        if (a1 && a2) cornerOf(a1, a2, reference);
        remove(a1);
        remove(a2);
      }
    }
  }
  return corner;
}
void ZYLPrtFaceFilletExtDim::GetDimSolutions(ZYLDimSolution& ioSolution) {
  DimTraced("GetDimSolutions", [&] {
    // A request for one given constraint is turned down with a trace line, and the solution is
    // left unchanged.
    if (ioSolution.constraint) {
      ZYLPrtTrace().TraPutLN("une seule contrainte non autorisee");
      return;
    }
    ZYLIFaceFillet_var fillet(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!fillet) return;
    ZYLCkeParm* radius = fillet->GetRadiusParm();
    const ZYLICkeParm_var parm = radius ? ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(radius->GetLiteral()))
                                        : ZYLICkeParm_var();
    ZYLDimMath geometry;
    ZYLDimTempCst constraint;
    GetQuickTempDimension(parm, constraint, geometry, ZYLPrtFilletDimGeometry);
    // Elements are decoded only on demand, as they need the fillet face to be named on the result.
    // The geometry has been computed before, so a failure here does not lose it.
    if (ioSolution.TestFlag(M_ELEMENTS)) {
      ZYLBaseUnknown_var e1, e2, e3;
      try {
        GetElements(parm, e1, e2, e3);
      } catch (ZYLErrorException& e) {
        // A naming error leaves the dimension without element.
        if (!IsReportError(e.Peek())) throw;
        ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtFaceFilletExtDim::GetDimSolutions: elements");
        e.Take()->Flush();
        e1 = e2 = e3 = ZYLBaseUnknown_var();
      }
      // The constraint and its elements are attached only when a fillet face was decoded.
      // Otherwise the geometry is added below without elements.
      if (e1) geometry.SetElements(ZYLBaseUnknown_var(ZYLMfDimConstraintOf(Feature(), parm).Get()), e1, e2, e3);
    }
    ioSolution.Add(geometry);
  });
}


