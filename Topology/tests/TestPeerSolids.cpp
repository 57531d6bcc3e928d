#include "TestPeerSolids.h"

#include "TestSubdVolumeMeasure.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BSplCLib.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Bnd_Box.hxx>
#include <Geom2dConvert.hxx>
#include <Geom2dAPI_Interpolate.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLTabulatedCylinder.h"
#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLKnotVector.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopologicalOperator.h"

namespace {
// ---------------------------------------------------------------------------
// Conversion into Open CASCADE.

// Our surface parameters to Open CASCADE's: (u, v) -> m (u, v) + t.
struct PeerAffine {
  double m[2][2] = {{1, 0}, {0, 1}};
  double t[2] = {0, 0};
  gp_Pnt2d Point(double u, double v) const {
    return gp_Pnt2d(m[0][0] * u + m[0][1] * v + t[0], m[1][0] * u + m[1][1] * v + t[1]);
  }
  bool IsRigid() const {
    const double a = m[0][0] * m[0][0] + m[1][0] * m[1][0], b = m[0][1] * m[0][1] + m[1][1] * m[1][1];
    const double ab = m[0][0] * m[0][1] + m[1][0] * m[1][1];
    return std::abs(a - 1) < 1e-12 && std::abs(b - 1) < 1e-12 && std::abs(ab) < 1e-12;
  }
};

gp_Pnt PeerPnt(const ZYLMathPoint& p) { return gp_Pnt(p.GetX(), p.GetY(), p.GetZ()); }
gp_Dir PeerDir(const ZYLMathVector& v) { return gp_Dir(v.GetX(), v.GetY(), v.GetZ()); }

// Open CASCADE's distinct knots and multiplicities of a knot vector, into
// arrays of as many values from 1.
void PeerKnotsOf(const ZYLKnotVector& vector, TColStd_Array1OfReal& knots, TColStd_Array1OfInteger& mults) {
  const std::vector<double>& values = vector.GetKnots();
  const std::vector<int32_t>& multiplicities = vector.GetMultiplicities();
  for (size_t i = 0; i < values.size(); ++i) {
    knots(static_cast<int>(i) + 1) = values[i];
    mults(static_cast<int>(i) + 1) = multiplicities[i];
  }
}

// The surface and the map of its parameters; null for another surface.
Handle(Geom_Surface) PeerSurfaceOf(ZYLSurface* surface, PeerAffine& map) {
  if (auto* plane = dynamic_cast<ZYLPlane*>(surface)) {
    const ZYLMathVector u = plane->GetFirstDirection(), v = plane->GetSecondDirection();
    const ZYLMathVector e1 = u / u.Norm();
    ZYLMathVector n = u ^ v;
    n = n / n.Norm();
    const ZYLMathVector e2 = n ^ e1;
    map.m[0][0] = u * e1, map.m[0][1] = v * e1, map.m[1][0] = u * e2, map.m[1][1] = v * e2;
    return new Geom_Plane(gp_Ax3(PeerPnt(plane->GetOrigin()), PeerDir(n), PeerDir(e1)));
  }
  if (auto* cylinder = dynamic_cast<ZYLCylinder*>(surface)) {
    gp_Ax3 frame(PeerPnt(cylinder->GetOrigin()), PeerDir(cylinder->GetAxis()), PeerDir(cylinder->GetAxisX()));
    if (((cylinder->GetAxisX() ^ cylinder->GetAxisY()) * cylinder->GetAxis()) < 0) frame.YReverse();
    map.m[1][1] = cylinder->GetAxis().Norm();
    return new Geom_CylindricalSurface(frame, cylinder->GetRadius());
  }
  if (auto* sphere = dynamic_cast<ZYLSphere*>(surface)) {
    gp_Ax3 frame(PeerPnt(sphere->GetCenter()), PeerDir(sphere->GetAxis()), PeerDir(sphere->GetAxisX()));
    if (((sphere->GetAxisX() ^ sphere->GetAxisY()) * sphere->GetAxis()) < 0) frame.YReverse();
    return new Geom_SphericalSurface(frame, sphere->GetRadius());
  }
  if (auto* cone = dynamic_cast<ZYLCone*>(surface)) {
    // Open CASCADE's v runs along the generator: ours (the height in
    // units of the axis) times |axis| / cos(half-angle).
    gp_Ax3 frame(PeerPnt(cone->GetOrigin()), PeerDir(cone->GetAxis()), PeerDir(cone->GetAxisX()));
    if (((cone->GetAxisX() ^ cone->GetAxisY()) * cone->GetAxis()) < 0) frame.YReverse();
    map.m[1][1] = cone->GetAxis().Norm() / std::cos(cone->GetHalfAngle());
    return new Geom_ConicalSurface(frame, cone->GetHalfAngle(), cone->GetRadius());
  }
  if (auto* torus = dynamic_cast<ZYLTorus*>(surface)) {
    gp_Ax3 frame(PeerPnt(torus->GetCenter()), PeerDir(torus->GetAxis()), PeerDir(torus->GetAxisX()));
    if (((torus->GetAxisX() ^ torus->GetAxisY()) * torus->GetAxis()) < 0) frame.YReverse();
    return new Geom_ToroidalSurface(frame, torus->GetMajorRadius(), torus->GetMinorRadius());
  }
  // A tabulated cylinder over a NURBS curve: u the curve's parameter, v the
  // length along the unit direction in both kernels.
  if (auto* tabulated = dynamic_cast<ZYLTabulatedCylinder*>(surface)) {
    auto* nurbs = dynamic_cast<ZYLNurbsCurve*>(tabulated->GetDirectrix());
    if (!nurbs) return {};
    const ZYLKnotVector& vector = nurbs->GetKnotVector();
    const int distinct = vector.GetNumberOfKnots();
    TColStd_Array1OfReal knots(1, distinct);
    TColStd_Array1OfInteger mults(1, distinct);
    PeerKnotsOf(vector, knots, mults);
    const int32_t count = nurbs->GetNumberOfControlPoints();
    TColgp_Array1OfPnt poles(1, count);
    TColStd_Array1OfReal weights(1, count);
    for (int32_t i = 1; i <= count; ++i) {
      poles(i) = PeerPnt(nurbs->GetControlPoint(i));
      weights(i) = nurbs->GetWeight(i);
    }
    Handle(Geom_BSplineCurve) directrix =
        nurbs->IsRational() ? new Geom_BSplineCurve(poles, weights, knots, mults, vector.GetDegree())
                            : new Geom_BSplineCurve(poles, knots, mults, vector.GetDegree());
    return new Geom_SurfaceOfLinearExtrusion(directrix, PeerDir(tabulated->GetDirection()));
  }
  return {};
}

// The p-curve over [low, high] of its parameter in Open CASCADE's
// parameters of its surface, with the range [first, last] that stands for
// [low, high]; null for another p-curve.
Handle(Geom2d_Curve) PeerPCurveOf(ZYLPCurve* pcurve, const PeerAffine& map, double low, double high, double& first,
                                  double& last) {
  first = low, last = high;
  auto transformed = [&](const Handle(Geom2d_BSplineCurve)& spline) {
    for (int i = 1; i <= spline->NbPoles(); ++i) {
      const gp_Pnt2d p = spline->Pole(i);
      spline->SetPole(i, map.Point(p.X(), p.Y()));
    }
    first = spline->FirstParameter(), last = spline->LastParameter();
    return Handle(Geom2d_Curve)(spline);
  };
  if (auto* line = dynamic_cast<ZYLPLine*>(pcurve)) {
    double u0, v0, du, dv;
    line->GetOrigin(u0, v0);
    line->GetDirection(du, dv);
    TColgp_Array1OfPnt2d poles(1, 2);
    poles(1) = map.Point(u0 + low * du, v0 + low * dv);
    poles(2) = map.Point(u0 + high * du, v0 + high * dv);
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = low, knots(2) = high;
    TColStd_Array1OfInteger mults(1, 2);
    mults(1) = mults(2) = 2;
    return new Geom2d_BSplineCurve(poles, knots, mults, 1);
  }
  if (auto* circle = dynamic_cast<ZYLPCircle*>(pcurve)) {
    double cu, cv;
    circle->GetCenter(cu, cv);
    if (map.IsRigid()) {
      const gp_Pnt2d centre = map.Point(cu, cv), xEnd = map.Point(cu + 1, cv), yEnd = map.Point(cu, cv + 1);
      return new Geom2d_Circle(gp_Ax22d(centre, gp_Dir2d(xEnd.XY() - centre.XY()), gp_Dir2d(yEnd.XY() - centre.XY())),
                               circle->GetRadius());
    }
    Handle(Geom2d_Curve) arc = new Geom2d_TrimmedCurve(
        new Geom2d_Circle(gp_Ax22d(gp_Pnt2d(cu, cv), gp_Dir2d(1, 0), gp_Dir2d(0, 1)), circle->GetRadius()), low, high);
    return transformed(Geom2dConvert::CurveToBSplineCurve(arc));
  }
  if (auto* nurbs = dynamic_cast<ZYLPNurbs*>(pcurve)) {
    const ZYLKnotVector& vector = nurbs->GetKnotVector();
    const std::vector<double>& values = vector.GetKnots();
    // A use may run past the ends of its p-nurbs (a piece of an
    // intersection curve carried on within the resolution to a vertex of
    // another curve): ours extends the end spans, Open CASCADE's curve
    // stops at its last knot. Such a use is sampled over its own range.
    constexpr double beyond = 1e-9;
    if (low < values.front() - beyond || high > values.back() + beyond) {
      constexpr int samples = 33;
      Handle(TColgp_HArray1OfPnt2d) points = new TColgp_HArray1OfPnt2d(1, samples);
      Handle(TColStd_HArray1OfReal) parameters = new TColStd_HArray1OfReal(1, samples);
      for (int i = 0; i < samples; ++i) {
        const double t = low + (high - low) * i / (samples - 1);
        ZYLPCrvDerivs d;
        pcurve->EvalParamAt(t, d);
        points->SetValue(i + 1, map.Point(d.u, d.v));
        parameters->SetValue(i + 1, t);
      }
      Geom2dAPI_Interpolate interpolation(points, parameters, Standard_False, 1e-12);
      interpolation.Perform();
      if (!interpolation.IsDone()) return {};
      return Handle(Geom2d_Curve)(interpolation.Curve());
    }
    const int distinct = vector.GetNumberOfKnots();
    TColStd_Array1OfReal knots(1, distinct);
    TColStd_Array1OfInteger mults(1, distinct);
    PeerKnotsOf(vector, knots, mults);
    const int32_t count = nurbs->GetNumberOfControlPoints();
    TColgp_Array1OfPnt2d poles(1, count);
    TColStd_Array1OfReal weights(1, count);
    for (int32_t i = 1; i <= count; ++i) {
      const ZYLMathPoint2D p = nurbs->GetControlPoint(i);
      poles(i) = map.Point(p.GetX(), p.GetY());
      weights(i) = nurbs->IsRational() ? nurbs->GetWeight(i) : 1.0;
    }
    Handle(Geom2d_BSplineCurve) spline =
        nurbs->IsRational() ? new Geom2d_BSplineCurve(poles, weights, knots, mults, vector.GetDegree())
                            : new Geom2d_BSplineCurve(poles, knots, mults, vector.GetDegree());
    return spline;
  }
  return {};
}

// A tolerance Open CASCADE starts from; SameParameter raises it where the
// curves need more.
constexpr double kPeerTolerance = 1e-7;

struct PeerFaceData {
  ZYLCXFace* face;
  ZYLSurface* ours;
  Handle(Geom_Surface) surface;
  PeerAffine map;
  // The loops as (edge, orientation) uses.
  std::vector<std::vector<std::pair<ZYLCXEdge*, short>>> loops;
  bool flip = false;
};
// A use's curve in Open CASCADE's parameters, running along the edge from
// first (at its start vertex) to last.
struct PeerUseCurve {
  Handle(Geom2d_Curve) curve;
  double first = 0;
  double last = 0;
};

// The use's curve run over [first, last] instead of its own range: the two
// sides of a seam share the edge's parameter in Open CASCADE, where ours
// may lie on two p-curves of their own parameters (a side cut along
// another face's curve takes that curve's).
Handle(Geom2d_Curve) PeerOnRange(const PeerUseCurve& use, double first, double last) {
  constexpr double same = 1e-12;
  if (std::abs(use.first - first) <= same && std::abs(use.last - last) <= same) return use.curve;
  Handle(Geom2d_BSplineCurve) spline =
      Geom2dConvert::CurveToBSplineCurve(new Geom2d_TrimmedCurve(use.curve, use.first, use.last));
  TColStd_Array1OfReal knots(1, spline->NbKnots());
  spline->Knots(knots);
  BSplCLib::Reparametrize(first, last, knots);
  spline->SetKnots(knots);
  return spline;
}

// Converts in three passes: every face's surface and the curves of its
// edge uses; every edge with all its uses; the wires, faces and shells.
class PeerConverter {
 public:
  explicit PeerConverter(ZYLBody* body) : _body(body) {}

  PeerConversion Run() {
    PeerConversion result;
    try {
      result.shape = Convert();
    } catch (const Standard_Failure& failure) {
      _failure = std::string("Open CASCADE: ") + failure.GetMessageString();
    } catch (const std::exception& failure) {
      _failure = failure.what();
    }
    if (!_failure.empty()) {
      result.shape.Nullify();
      result.failure = _failure;
    }
    return result;
  }

 private:
  // One solid per volume, of all its shells.
  TopoDS_Shape Convert() {
    ZYLListPtrZYLCell volumes;
    _body->GetAllCells(volumes, 3);
    // Each volume's shells, each shell's faces with their orientations.
    std::vector<std::vector<ZYLCXShell*>> shells;
    for (int v = 1; v <= volumes.Size(); ++v) {
      auto* volume = dynamic_cast<ZYLCXVolume*>(volumes[v]->GetImpl());
      shells.emplace_back();
      const ZYLCXLocatedDomains& domains = volume->GetDomainsOrNone();
      for (int32_t d = 0; d < domains.Size(); ++d)
        if (ZYLCXShell* shell = domains[d] ? domains[d]->CastToShell() : nullptr) shells.back().push_back(shell);
      if (shells.back().empty()) return Fail("a volume without shell");
      for (ZYLCXShell* shell : shells.back())
        for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) {
          auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(rank));
          if (!face) return Fail("a shell use that is not a face");
          if (!_data.count(face) && !Collect(face)) return {};
        }
    }
    if (shells.empty()) return Fail("no volume");
    for (auto& [key, use] : _uses) {
      ZYLCXEdge* edge = std::get<0>(key);
      if (!_edges.count(edge)) BuildEdge(edge);
    }
    std::map<ZYLCXFace*, TopoDS_Face> faces;
    for (auto& [face, data] : _data) faces[face] = BuildFace(data);
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const std::vector<ZYLCXShell*>& inVolume : shells) {
      TopoDS_Solid solid;
      builder.MakeSolid(solid);
      for (ZYLCXShell* ours : inVolume) {
        // A face's normal points out of the shell's material when its use
        // is 1 in a shell as a modeller builds it, -1 in a shell oriented
        // against its federator (as the volume measure reads them).
        const ZYLSubdBoolean oriented = ours->GetOriVsFederator();
        const short outwards = (oriented == ZYLSubdTrue || oriented == ZYLSubdFalse) ? -1 : 1;
        TopoDS_Shell shell;
        builder.MakeShell(shell);
        for (int32_t rank = 1; rank <= ours->GetNbFaces(); ++rank) {
          short inShell = 1;
          auto* face = dynamic_cast<ZYLCXFace*>(ours->GetCell(rank, &inShell));
          const TopoDS_Face& occFace = faces[face];
          builder.Add(shell, inShell * outwards == 1 ? occFace : TopoDS::Face(occFace.Reversed()));
        }
        shell.Closed(BRep_Tool::IsClosed(shell));
        builder.Add(solid, shell);
      }
      builder.Add(compound, solid);
    }
    return compound;
  }

  TopoDS_Shape Fail(const std::string& why) {
    if (_failure.empty()) _failure = why;
    return {};
  }

  TopoDS_Vertex Vertex(ZYLCXVertex* vertex) {
    auto found = _vertices.find(vertex);
    if (found != _vertices.end()) return found->second;
    ZYLMathPoint point;
    vertex->EstimateCenter(point);
    TopoDS_Vertex occVertex;
    BRep_Builder().MakeVertex(occVertex, PeerPnt(point), kPeerTolerance);
    _vertices.emplace(vertex, occVertex);
    return occVertex;
  }

  // The use's curve on data's face, along the edge.
  bool UseCurve(PeerFaceData& data, ZYLCXEdge* edge, short side, PeerUseCurve& use) {
    short orientation = 2;
    ZYLCrvParam start, end;
    ZYLPCurve* pcurve = edge->GetGeometryOnFace(data.face, side, &orientation, &start, &end);
    if (!pcurve) return Fail("a use without p-curve"), false;
    double s = start.GetParam(), e = end.GetParam();
    // s and e at the edge's start and end vertices: told by the points
    // when the edge is open, by the orientation when it is closed.
    if (edge->GetStartVertex() != edge->GetEndVertex()) {
      ZYLMathPoint from;
      edge->GetStartVertex()->EstimateCenter(from);
      ZYLPCrvDerivs d;
      pcurve->EvalParamAt(s, d);
      const ZYLMathPoint atS = data.ours->EvalPointAt(d.u, d.v);
      pcurve->EvalParamAt(e, d);
      const ZYLMathPoint atE = data.ours->EvalPointAt(d.u, d.v);
      if ((atS - from).Norm() > (atE - from).Norm()) std::swap(s, e);
    } else if ((orientation == 1) != (s < e)) {
      std::swap(s, e);
    }
    const bool along = s < e;
    double first = 0, last = 0;
    use.curve = PeerPCurveOf(pcurve, data.map, along ? s : e, along ? e : s, first, last);
    if (use.curve.IsNull()) return Fail("a p-curve of another type"), false;
    if (along) {
      use.first = first, use.last = last;
    } else {
      use.first = use.curve->ReversedParameter(last);
      use.last = use.curve->ReversedParameter(first);
      use.curve = use.curve->Reversed();
    }
    return true;
  }

  // The face's surface, its loops and its uses' curves.
  bool Collect(ZYLCXFace* face) {
    PeerFaceData& data = _data[face];
    data.face = face;
    short geometry = 1;
    data.ours = face->GetSurface(&geometry);
    data.surface = data.ours ? PeerSurfaceOf(data.ours, data.map) : Handle(Geom_Surface)();
    if (data.surface.IsNull()) return Fail("a face on another surface"), false;
    const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
    double largest = 0;
    for (int32_t d = 0; d < domains.Size(); ++d) {
      ZYLCXEdgeDomain* loop = domains[d] ? domains[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      std::vector<std::pair<ZYLCXEdge*, short>> uses;
      std::vector<gp_Pnt2d> walk;
      for (int32_t rank = 1; rank <= loop->GetNbCellUses(); ++rank) {
        short orientation = 0;
        ZYLCXCell* cell = loop->GetCell(rank, &orientation);
        ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
        if (!edge || (orientation != 1 && orientation != -1)) return Fail("a loop use that is not an edge"), false;
        uses.push_back({edge, orientation});
        PeerUseCurve use;
        if (!UseCurve(data, edge, orientation, use)) return false;
        _uses[{edge, face, orientation}] = use;
        constexpr int samples = 16;
        for (int k = 0; k < samples; ++k) {
          const double ratio = static_cast<double>(k) / samples;
          const double t =
              orientation == 1 ? use.first + ratio * (use.last - use.first) : use.last - ratio * (use.last - use.first);
          walk.push_back(use.curve->Value(t));
        }
      }
      double area = 0;
      for (size_t k = 0; k < walk.size(); ++k) {
        const gp_Pnt2d& a = walk[k];
        const gp_Pnt2d& b = walk[(k + 1) % walk.size()];
        area += a.X() * b.Y() - b.X() * a.Y();
      }
      if (std::abs(area) > std::abs(largest)) largest = area;
      data.loops.push_back(std::move(uses));
    }
    // Our loops run anticlockwise about the outward normal: where the
    // largest runs clockwise in the surface's parameters, the surface's
    // normal points in and the face is reversed in its shell.
    data.flip = largest < 0;
    return true;
  }

  // The edge with a p-curve on each face using it (both on a seam's face).
  void BuildEdge(ZYLCXEdge* edge) {
    std::map<ZYLCXFace*, std::vector<short>> faces;
    for (const auto& [key, use] : _uses)
      if (std::get<0>(key) == edge) faces[std::get<1>(key)].push_back(std::get<2>(key));
    BRep_Builder builder;
    TopoDS_Edge occEdge;
    builder.MakeEdge(occEdge);
    const TopLoc_Location here;
    bool first = true;
    for (const auto& [face, sides] : faces) {
      PeerFaceData& data = _data[face];
      const PeerUseCurve* ranged = nullptr;
      if (sides.size() == 2) {
        // A seam: first the curve of the use the face runs forward.
        const short forward = data.flip ? -1 : 1;
        const PeerUseCurve& a = _uses[{edge, face, forward}];
        const PeerUseCurve& b = _uses[{edge, face, static_cast<short>(-forward)}];
        builder.UpdateEdge(occEdge, a.curve, PeerOnRange(b, a.first, a.last), data.surface, here, kPeerTolerance);
        ranged = &a;
      } else {
        const PeerUseCurve& a = _uses[{edge, face, sides[0]}];
        builder.UpdateEdge(occEdge, a.curve, data.surface, here, kPeerTolerance);
        ranged = &a;
      }
      if (first) builder.Range(occEdge, ranged->first, ranged->last);
      builder.Range(occEdge, data.surface, here, ranged->first, ranged->last);
      first = false;
    }
    builder.Add(occEdge, Vertex(edge->GetStartVertex()).Oriented(TopAbs_FORWARD));
    builder.Add(occEdge, Vertex(edge->GetEndVertex()).Oriented(TopAbs_REVERSED));
    BRepLib::BuildCurve3d(occEdge, kPeerTolerance);
    builder.SameRange(occEdge, false);
    builder.SameParameter(occEdge, false);
    BRepLib::SameParameter(occEdge, kPeerTolerance);
    _edges[edge] = occEdge;
  }

  // The face's loops cut into simple cycles: a loop of ours may pass twice
  // through a vertex (a hole touching the outer boundary there), where
  // Open CASCADE's wire walk takes the first way out of the vertex and
  // misses a cycle hanging on it (a circle closed on that one vertex), so
  // the wire reads as open. A run of uses from a vertex back to it, closed
  // in the face's parameters, is a wire of its own.
  using PeerLoop = std::vector<std::pair<ZYLCXEdge*, short>>;
  std::vector<PeerLoop> SimpleCycles(const PeerFaceData& data) const {
    std::vector<PeerLoop> cycles;
    for (const PeerLoop& uses : data.loops) {
      const auto vertexAt = [](const std::pair<ZYLCXEdge*, short>& use, bool end) {
        return (use.second == 1) == end ? use.first->GetEndVertex() : use.first->GetStartVertex();
      };
      const auto pointAt = [&](const std::pair<ZYLCXEdge*, short>& use, bool end) {
        const PeerUseCurve& c = _uses.at({use.first, data.face, use.second});
        return c.curve->Value((use.second == 1) == end ? c.last : c.first);
      };
      PeerLoop open;
      for (const auto& use : uses) {
        open.push_back(use);
        for (size_t j = open.size(); j-- > 0;) {
          if (vertexAt(open[j], false) != vertexAt(use, true) || (j == 0 && open.size() == uses.size())) continue;
          if (pointAt(open[j], false).Distance(pointAt(use, true)) > kPeerTolerance) continue;
          cycles.emplace_back(open.begin() + static_cast<std::ptrdiff_t>(j), open.end());
          open.resize(j);
          break;
        }
      }
      if (!open.empty()) cycles.push_back(std::move(open));
    }
    return cycles;
  }

  TopoDS_Face BuildFace(const PeerFaceData& data) {
    BRep_Builder builder;
    TopoDS_Face face;
    builder.MakeFace(face, data.surface, kPeerTolerance);
    for (const auto& uses : SimpleCycles(data)) {
      TopoDS_Wire wire;
      builder.MakeWire(wire);
      for (size_t k = 0; k < uses.size(); ++k) {
        const auto& [edge, orientation] = uses[k];
        builder.Add(wire, _edges[edge].Oriented(orientation == 1 ? TopAbs_FORWARD : TopAbs_REVERSED));
        // Where a use ends at a pole and the next one starts elsewhere on
        // the pole's parameter line, Open CASCADE wants a degenerated edge
        // between them (ours has none).
        const auto& [next, nextOrientation] = uses[(k + 1) % uses.size()];
        const PeerUseCurve& here = _uses.at({edge, data.face, orientation});
        const PeerUseCurve& there = _uses.at({next, data.face, nextOrientation});
        const gp_Pnt2d to = here.curve->Value(orientation == 1 ? here.last : here.first);
        const gp_Pnt2d from = there.curve->Value(nextOrientation == 1 ? there.first : there.last);
        if (to.Distance(from) > kPeerTolerance)
          builder.Add(wire, Degenerated(data, to, from, orientation == 1 ? edge->GetEndVertex() : edge->GetStartVertex()));
      }
      wire.Closed(true);
      builder.Add(face, data.flip ? wire.Reversed() : wire);
    }
    return data.flip ? TopoDS::Face(face.Reversed()) : face;
  }

  // The degenerated edge from a to b in data's parameters at vertex.
  TopoDS_Edge Degenerated(const PeerFaceData& data, const gp_Pnt2d& a, const gp_Pnt2d& b, ZYLCXVertex* vertex) {
    BRep_Builder builder;
    TopoDS_Edge edge;
    builder.MakeEdge(edge);
    const double length = a.Distance(b);
    Handle(Geom2d_Curve) line = new Geom2d_Line(a, gp_Dir2d(b.XY() - a.XY()));
    builder.UpdateEdge(edge, line, data.surface, TopLoc_Location(), kPeerTolerance);
    builder.Range(edge, 0, length);
    builder.Degenerated(edge, true);
    const TopoDS_Vertex pole = Vertex(vertex);
    builder.Add(edge, pole.Oriented(TopAbs_FORWARD));
    builder.Add(edge, pole.Oriented(TopAbs_REVERSED));
    return edge;
  }

  ZYLBody* _body;
  std::string _failure;
  std::map<ZYLCXFace*, PeerFaceData> _data;
  std::map<ZYLCXEdge*, TopoDS_Edge> _edges;
  std::map<ZYLCXVertex*, TopoDS_Vertex> _vertices;
  std::map<std::tuple<ZYLCXEdge*, ZYLCXFace*, short>, PeerUseCurve> _uses;
};

}  // namespace

TopoDS_Shape BuildPeerPatchFace(const PeerPatch& patch) {
  Handle(Geom_Surface) cylinder = new Geom_CylindricalSurface(
      gp_Ax3(PeerPnt(patch.origin), PeerDir(patch.axis), PeerDir(patch.x)), patch.radius);
  return BRepBuilderAPI_MakeFace(cylinder, patch.angleLow, patch.angleHigh, patch.heightLow, patch.heightHigh,
                                 kPeerTolerance)
      .Face();
}

TopoDS_Shape BuildPeerPolyhedronShape(const PeerPolyhedron& polyhedron) {
  std::vector<TopoDS_Vertex> vertices;
  for (const ZYLMathPoint& point : polyhedron.points)
    vertices.push_back(BRepBuilderAPI_MakeVertex(PeerPnt(point)).Vertex());
  // One edge per pair of corners, shared by its two faces.
  std::map<std::pair<int, int>, TopoDS_Edge> edges;
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (const std::vector<int>& corners : polyhedron.faces) {
    BRepBuilderAPI_MakeWire wire;
    for (size_t k = 0; k < corners.size(); ++k) {
      const int from = corners[k], to = corners[(k + 1) % corners.size()];
      const std::pair<int, int> key(std::min(from, to), std::max(from, to));
      auto found = edges.find(key);
      if (found == edges.end()) {
        const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(vertices[static_cast<size_t>(key.first)],
                                                         vertices[static_cast<size_t>(key.second)]);
        found = edges.emplace(key, edge).first;
      }
      wire.Add(from == key.first ? found->second : TopoDS::Edge(found->second.Reversed()));
    }
    builder.Add(shell, BRepBuilderAPI_MakeFace(wire.Wire(), true).Face());
  }
  shell.Closed(true);
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  return solid;
}

TopoDS_Shape BuildPeerShape(const PeerSolid& solid) {
  const gp_Pnt origin = PeerPnt(solid.origin);
  const gp_Ax2 frame(origin, gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
  switch (solid.kind) {
    case PeerKind::Box:
      return BRepPrimAPI_MakeBox(origin, solid.a, solid.b, solid.c).Shape();
    case PeerKind::Cylinder: {
      ZYLMathVector x, y, z;
      PeerCylinderFrame(solid, x, y, z);
      return BRepPrimAPI_MakeCylinder(gp_Ax2(origin, PeerDir(z), PeerDir(x)), solid.a, solid.b).Shape();
    }
    case PeerKind::Sphere:
      return BRepPrimAPI_MakeSphere(frame, solid.a).Shape();
    case PeerKind::Cone:
      return BRepPrimAPI_MakeCone(frame, solid.a, solid.c, solid.b).Shape();
    case PeerKind::Torus:
      return BRepPrimAPI_MakeTorus(gp_Ax2(origin, gp_Dir(0, 0, 1), gp_Dir(std::cos(solid.c), std::sin(solid.c), 0)),
                                   solid.a, solid.b)
          .Shape();
    case PeerKind::Prism: {
      BRepBuilderAPI_MakePolygon polygon;
      const std::vector<ZYLMathPoint> corners = PeerPrismCorners(solid);
      for (int32_t i = 0; i < solid.sides; ++i) polygon.Add(PeerPnt(corners[static_cast<size_t>(i)]));
      polygon.Close();
      const TopoDS_Face base = BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face();
      return BRepPrimAPI_MakePrism(base, gp_Vec(0, 0, solid.b)).Shape();
    }
  }
  return {};
}

std::vector<ZYLCXShell*> PeerShells(ZYLBody* body) {
  std::vector<ZYLCXShell*> shells;
  if (!body) return shells;
  ZYLListPtrZYLCell volumes;
  body->GetAllCells(volumes, 3);
  for (int i = 1; i <= volumes.Size(); ++i) {
    auto* volume = dynamic_cast<ZYLCXVolume*>(volumes[i]->GetImpl());
    const ZYLCXLocatedDomains& domains = volume->GetDomainsOrNone();
    for (int32_t d = 0; d < domains.Size(); ++d)
      if (ZYLCXShell* shell = domains[d] ? domains[d]->CastToShell() : nullptr) shells.push_back(shell);
  }
  return shells;
}

PeerCounts PeerCountBody(ZYLBody* body) {
  PeerCounts counts;
  if (!body) return counts;
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, 2);
  counts.faces = cells.Size();
  cells.RemoveAll();
  body->GetAllCells(cells, 0);
  counts.vertices = cells.Size();
  cells.RemoveAll();
  body->GetAllCells(cells, 1);
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(cells[i]->GetImpl());
    // A degenerated edge: closed on one vertex and no longer than the
    // resolution (its middle on its vertex).
    if (edge->GetStartVertex() == edge->GetEndVertex()) {
      ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
      ZYLMathPoint at, middle;
      edge->GetStartVertex()->EstimateCenter(at);
      if (curve) {
        const ZYLCrvLimits& limits = curve->GetLimits();
        middle = curve->Eval(ZYLCrvParam((limits.GetLow() + limits.GetHigh()) / 2));
        if ((middle - at).Norm() <= ZYLGeoResolution) continue;
      }
    }
    ++counts.edges;
  }
  return counts;
}

PeerCounts PeerCountShape(const TopoDS_Shape& shape) {
  PeerCounts counts;
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape, TopAbs_FACE, map);
  counts.faces = map.Extent();
  map.Clear();
  TopExp::MapShapes(shape, TopAbs_VERTEX, map);
  counts.vertices = map.Extent();
  map.Clear();
  TopExp::MapShapes(shape, TopAbs_EDGE, map);
  for (int i = 1; i <= map.Extent(); ++i)
    if (!BRep_Tool::Degenerated(TopoDS::Edge(map(i)))) ++counts.edges;
  return counts;
}

namespace {

// Whether the two edges lie on one line or one circle (the simplification
// joins such pieces at a vertex no other edge reaches).
bool PeerOnOneCurve(const TopoDS_Edge& first, const TopoDS_Edge& second) {
  constexpr double kSame = 1e-7;
  const BRepAdaptor_Curve a(first), b(second);
  if (a.GetType() != b.GetType()) return false;
  if (a.GetType() == GeomAbs_Line) {
    const gp_Lin p = a.Line(), q = b.Line();
    return p.Direction().IsParallel(q.Direction(), kSame) && p.Distance(q.Location()) <= kSame;
  }
  if (a.GetType() == GeomAbs_Circle) {
    const gp_Circ p = a.Circle(), q = b.Circle();
    return p.Location().Distance(q.Location()) <= kSame && std::abs(p.Radius() - q.Radius()) <= kSame &&
           p.Axis().Direction().IsParallel(q.Axis().Direction(), kSame);
  }
  return false;
}

// Whether the two faces lie on one surface.
bool PeerOnOneSurface(const TopoDS_Face& first, const TopoDS_Face& second) {
  constexpr double kSame = 1e-7;
  if (BRep_Tool::Surface(first) == BRep_Tool::Surface(second)) return true;
  const BRepAdaptor_Surface a(first, false), b(second, false);
  if (a.GetType() != b.GetType()) return false;
  switch (a.GetType()) {
    case GeomAbs_Plane:
      return a.Plane().Axis().Direction().IsParallel(b.Plane().Axis().Direction(), kSame) &&
             a.Plane().Distance(b.Plane().Location()) <= kSame;
    case GeomAbs_Cylinder:
      return std::abs(a.Cylinder().Radius() - b.Cylinder().Radius()) <= kSame &&
             gp_Lin(a.Cylinder().Axis()).Distance(gp_Lin(b.Cylinder().Axis())) <= kSame &&
             a.Cylinder().Axis().Direction().IsParallel(b.Cylinder().Axis().Direction(), kSame);
    case GeomAbs_Sphere:
      return std::abs(a.Sphere().Radius() - b.Sphere().Radius()) <= kSame &&
             a.Sphere().Location().Distance(b.Sphere().Location()) <= kSame;
    default:
      return false;
  }
}

// Whether face holds edge as its seam: it runs along the edge both ways.
// An edge on a closed surface's seam line between two faces of that
// surface, each using it once, carries two p-curves as a seam does
// (BRep_Tool::IsClosed answers true), but it is no seam of either face.
bool PeerHoldsAsSeam(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  bool forward = false, reversed = false;
  for (TopExp_Explorer inFace(face, TopAbs_EDGE); inFace.More(); inFace.Next()) {
    if (!inFace.Current().IsSame(edge)) continue;
    forward = forward || inFace.Current().Orientation() == TopAbs_FORWARD;
    reversed = reversed || inFace.Current().Orientation() == TopAbs_REVERSED;
  }
  return forward && reversed;
}

// Sets of indices joined one pair at a time (each index its own set at
// first): the root of an index's set, found with its path halved.
class PeerRoots {
 public:
  int Find(int index) {
    Reach(index);
    while (_root[index] != index) index = _root[index] = _root[_root[index]];
    return index;
  }
  void Join(int a, int b) { _root[Find(a)] = Find(b); }

 private:
  void Reach(int index) {
    while (static_cast<int>(_root.size()) <= index) _root.push_back(static_cast<int>(_root.size()));
  }
  std::vector<int> _root;
};

// Whether the edges reaching vertex pair off, two by two on one line or
// circle, every pair tangent to the first at the vertex: curves touching
// there without crossing (a point contact).
bool PeerTouchingPairs(const std::vector<TopoDS_Edge>& edges, const TopoDS_Vertex& vertex) {
  constexpr double kParallel = 1e-7;
  if (edges.size() < 4 || edges.size() % 2 != 0) return false;
  std::vector<bool> paired(edges.size(), false);
  gp_Dir along;
  for (size_t a = 0; a < edges.size(); ++a) {
    if (paired[a]) continue;
    size_t partner = a;
    for (size_t b = a + 1; b < edges.size() && partner == a; ++b)
      if (!paired[b] && PeerOnOneCurve(edges[a], edges[b])) partner = b;
    if (partner == a) return false;
    paired[a] = paired[partner] = true;
    gp_Pnt point;
    gp_Vec tangent;
    BRepAdaptor_Curve(edges[a]).D1(BRep_Tool::Parameter(vertex, edges[a]), point, tangent);
    if (tangent.Magnitude() <= kParallel) return false;
    if (a == 0)
      along = gp_Dir(tangent);
    else if (!along.IsParallel(gp_Dir(tangent), kParallel))
      return false;
  }
  return true;
}

}  // namespace

PeerCounts PeerCountShapeAsOurs(const TopoDS_Shape& shape) {
  PeerCounts counts = PeerCountShape(shape);
  TopTools_IndexedDataMapOfShapeListOfShape edgesOfVertex, facesOfEdge;
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_VERTEX, TopAbs_EDGE, edgesOfVertex);
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, facesOfEdge);
  TopTools_IndexedMapOfShape vertices, faceCells;
  TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
  TopExp::MapShapes(shape, TopAbs_FACE, faceCells);
  // A point contact: a vertex no edge reaches.
  for (int i = 1; i <= vertices.Extent(); ++i)
    if (!edgesOfVertex.Contains(vertices(i)) || edgesOfVertex.FindFromKey(vertices(i)).IsEmpty()) --counts.vertices;
  // Points closer than the resolution are one: an edge no longer than it
  // between two vertices is one vertex (sameVertex joins them).
  PeerRoots sameVertex;
  for (int i = 1; i <= facesOfEdge.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(facesOfEdge.FindKey(i));
    if (BRep_Tool::Degenerated(edge)) continue;
    TopoDS_Vertex from, to;
    TopExp::Vertices(edge, from, to);
    if (from.IsNull() || to.IsNull() || from.IsSame(to)) continue;
    GProp_GProps props;
    BRepGProp::LinearProperties(edge, props);
    if (props.Mass() <= ZYLGeoResolution) {
      --counts.edges, --counts.vertices;
      sameVertex.Join(vertices.FindIndex(from), vertices.FindIndex(to));
    }
  }
  const auto fromAPole = [&edgesOfVertex](const TopoDS_Edge& edge) {
    TopoDS_Vertex ends[2];
    TopExp::Vertices(edge, ends[0], ends[1]);
    for (const TopoDS_Vertex& end : ends) {
      if (end.IsNull() || !edgesOfVertex.Contains(end)) continue;
      for (const TopoDS_Shape& other : edgesOfVertex.FindFromKey(end))
        if (BRep_Tool::Degenerated(TopoDS::Edge(other))) return true;
    }
    return false;
  };
  // An edge that bounds nothing for us: not counted, and at each of its
  // ends, no edge left is no vertex, and two edges of one line or circle
  // meeting there alone are one edge (a pole, where a degenerate edge
  // ends, stays).
  const auto dropEdge = [&counts, &edgesOfVertex](const TopoDS_Edge& edge, bool touching = false) {
    --counts.edges;
    TopoDS_Vertex ends[2];
    TopExp::Vertices(edge, ends[0], ends[1]);
    for (int e = 0; e < 2; ++e) {
      if (ends[e].IsNull() || (e == 1 && ends[1].IsSame(ends[0]))) continue;
      std::vector<TopoDS_Edge> left;
      bool degenerated = false;
      for (const TopoDS_Shape& other : edgesOfVertex.FindFromKey(ends[e])) {
        if (other.IsSame(edge)) continue;
        if (BRep_Tool::Degenerated(TopoDS::Edge(other)))
          degenerated = true;
        else
          left.push_back(TopoDS::Edge(other));
      }
      if (left.empty() && !degenerated)
        --counts.vertices;
      else if (left.size() == 2 && !degenerated && PeerOnOneCurve(left[0], left[1]))
        --counts.edges, --counts.vertices;
      else if (touching && !degenerated && PeerTouchingPairs(left, ends[e]))
        counts.edges -= static_cast<int>(left.size() / 2), --counts.vertices;
    }
  };
  // Two faces of one sphere parted along its seam meridian from a pole
  // (the edge lies on the seam in both faces: Open CASCADE's
  // simplification does not join a sphere's faces across it) are one face
  // across the seam for us, and the meridian bounds nothing. Away from the
  // poles, and on a cylinder, a cone or a torus, faces parted at the seam
  // are two for us as well.
  for (int i = 1; i <= facesOfEdge.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(facesOfEdge.FindKey(i));
    const TopTools_ListOfShape& faces = facesOfEdge(i);
    if (BRep_Tool::Degenerated(edge) || faces.Extent() != 2 || faces.First().IsSame(faces.Last())) continue;
    const TopoDS_Face &one = TopoDS::Face(faces.First()), &other = TopoDS::Face(faces.Last());
    if (BRep_Tool::IsClosed(edge, one) && BRep_Tool::IsClosed(edge, other) &&
        BRepAdaptor_Surface(one, false).GetType() == GeomAbs_Sphere && fromAPole(edge) &&
        PeerOnOneSurface(one, other)) {
      --counts.faces;
      dropEdge(edge);
    }
  }
  // Two faces of one closed surface parted along its seam line elsewhere
  // (away from a sphere's poles; on a cylinder or a cone), neither
  // running along it both ways, are one face across the seam for us where,
  // laid side by side across it, they cover less than one period: the
  // simplification merges them there. Covering a whole period, they stay
  // two.
  // The periods of a face's surface: the peer's faces may lie on a trimmed
  // surface, not periodic itself.
  const auto basisOf = [](const TopoDS_Face& face) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    while (!surface.IsNull() && surface->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
      surface = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface)->BasisSurface();
    return surface;
  };
  PeerRoots seamSets;
  for (int i = 1; i <= facesOfEdge.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(facesOfEdge.FindKey(i));
    const TopTools_ListOfShape& faces = facesOfEdge(i);
    if (BRep_Tool::Degenerated(edge) || faces.Extent() != 2 || faces.First().IsSame(faces.Last())) continue;
    const TopoDS_Face &one = TopoDS::Face(faces.First()), &other = TopoDS::Face(faces.Last());
    const GeomAbs_SurfaceType type = BRepAdaptor_Surface(one, false).GetType();
    if (type != GeomAbs_Cylinder && type != GeomAbs_Cone && type != GeomAbs_Sphere) continue;
    if ((type == GeomAbs_Sphere && fromAPole(edge)) || !BRep_Tool::IsClosed(edge, one) ||
        !BRep_Tool::IsClosed(edge, other) || PeerHoldsAsSeam(edge, one) || PeerHoldsAsSeam(edge, other) ||
        !PeerOnOneSurface(one, other))
      continue;
    const Handle(Geom_Surface) surface = basisOf(one);
    if (surface.IsNull() || !surface->IsUPeriodic()) continue;
    double widths = 0;
    for (const TopoDS_Face* face : {&one, &other}) {
      double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
      BRepTools::UVBounds(*face, uMin, uMax, vMin, vMax);
      widths += uMax - uMin;
    }
    constexpr double kBelowPeriod = 1e-7;
    if (widths >= surface->UPeriod() - kBelowPeriod) continue;
    const int a = faceCells.FindIndex(one), b = faceCells.FindIndex(other);
    if (seamSets.Find(a) != seamSets.Find(b)) --counts.faces, seamSets.Join(a, b);
    dropEdge(edge);
  }
  // A line of contact: an edge that a plane face holds on both sides (a
  // wall or an edge touching the plane without crossing it), or that each
  // face holding it holds on both sides (walls touching along a line that
  // parts neither), bounds nothing for us, our faces stay whole, unless it
  // is another face's seam or the edge of two other faces (then only the
  // use inside the touching face bounds nothing). Without it the faces on
  // either side that lie on one surface are one (once, however many lines
  // part them), and at each of its ends two edges of one line or circle
  // meeting alone are one edge, and no edge left is no vertex. A line on the seam line of the
  // surface of the faces either side (the peer's wall parted there) is
  // our wall's seam where the other lines already make those faces one:
  // the wall goes round its whole turn, the line stays. A line off the
  // seam line joining two faces that other lines have made one already
  // closes a wall round its whole turn too (a wall touching two faces
  // along lines, which the peer parts in two faces, one of them across
  // the surface's parameter origin with no seam): our one face holds its
  // seam there.
  struct Contact {
    TopoDS_Edge edge;
    int sides[2] = {0, 0};  // the faces either side on one surface, or none
    bool onSeamLine = false;
    // The plane parted at the line, the wall holding it inside: the line
    // went before it cut anything for us, and where edges on two curves
    // touch at its end they stay whole, with no vertex there.
    bool insideWall = false;
  };
  std::vector<Contact> contacts;
  // A line of contact that stays an edge of ours: a wall's seam, or an
  // edge between two faces on two surfaces (a box's edge touching a wall
  // that holds it inside). Pieces of it run on past its ends where they
  // are that seam again, or bound those two faces again.
  struct KeptContact {
    TopoDS_Edge edge;
    TopoDS_Face faces[2];
    bool seam = false;
  };
  std::vector<KeptContact> keptContacts;
  std::vector<std::pair<int, TopoDS_Edge>> closing;
  for (int i = 1; i <= facesOfEdge.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(facesOfEdge.FindKey(i));
    if (BRep_Tool::Degenerated(edge)) continue;
    bool contact = false, seam = false;
    int holders = 0;  // faces holding the line inside them
    TopoDS_Face wall;
    TopTools_ListOfShape others;
    for (const TopoDS_Shape& face : facesOfEdge(i)) {
      if (PeerHoldsAsSeam(edge, TopoDS::Face(face))) seam = true, wall = TopoDS::Face(face);
      int uses = 0;
      for (TopExp_Explorer inFace(face, TopAbs_EDGE); inFace.More(); inFace.Next())
        if (inFace.Current().IsSame(edge)) uses += inFace.Current().Orientation() == TopAbs_INTERNAL ? 2 : 1;
      if (uses >= 2) {
        contact = contact || BRepAdaptor_Surface(TopoDS::Face(face), false).GetType() == GeomAbs_Plane;
        ++holders;
      } else {
        others.Append(face);
      }
    }
    const bool onPlane = contact;
    contact = contact || (holders > 0 && others.IsEmpty());
    if (seam) {
      if (onPlane) keptContacts.push_back({edge, {wall, wall}, true});
      continue;
    }
    // The plane face parted by the line instead, in two faces on one
    // plane, while the wall holds the line inside it: those two are one
    // face for us.
    if (!contact && holders == 1 && others.Extent() == 2) {
      std::vector<TopoDS_Face> planes;
      for (const TopoDS_Shape& face : others)
        if (BRepAdaptor_Surface(TopoDS::Face(face), false).GetType() == GeomAbs_Plane)
          planes.push_back(TopoDS::Face(face));
      if (planes.size() == 2 && PeerOnOneSurface(planes[0], planes[1])) {
        Contact found{edge};
        found.sides[0] = faceCells.FindIndex(planes[0]);
        found.sides[1] = faceCells.FindIndex(planes[1]);
        found.insideWall = true;
        contacts.push_back(found);
      } else if (!PeerOnOneSurface(TopoDS::Face(others.First()), TopoDS::Face(others.Last()))) {
        // The edge of two faces on two surfaces, which a wall holds
        // inside: only the wall's use bounds nothing, the edge stays.
        keptContacts.push_back({edge, {TopoDS::Face(others.First()), TopoDS::Face(others.Last())}, false});
      }
      continue;
    }
    if (!contact) continue;
    Contact found{edge};
    if (others.Extent() == 2 && PeerOnOneSurface(TopoDS::Face(others.First()), TopoDS::Face(others.Last()))) {
      found.sides[0] = faceCells.FindIndex(others.First());
      found.sides[1] = faceCells.FindIndex(others.Last());
      found.onSeamLine = BRep_Tool::IsClosed(edge, TopoDS::Face(others.First()));
    }
    contacts.push_back(found);
  }
  PeerRoots faceSets;
  for (const bool seamLines : {false, true})
    for (const Contact& contact : contacts) {
      if (contact.onSeamLine != seamLines) continue;
      if (contact.sides[0] > 0) {
        const bool one = faceSets.Find(contact.sides[0]) == faceSets.Find(contact.sides[1]);
        if (seamLines && one) continue;
        if (!one)
          --counts.faces, faceSets.Join(contact.sides[0], contact.sides[1]);
        else
          closing.emplace_back(contact.sides[0], contact.edge);
      }
      dropEdge(contact.edge, contact.insideWall);
    }
  // A line of contact on a wall's seam stays, our wall's seam, and one
  // along an edge of two other faces stays that edge; where it ends
  // inside that seam or edge (which runs on past it, an edge of the
  // touching face there touching it at that point), the end is no vertex
  // for us: the seam's or edge's two pieces are one edge, and two edges of
  // one line or circle meeting there too are one.
  const auto bounds = [&facesOfEdge](const TopoDS_Edge& edge, const TopoDS_Face& face) {
    if (!facesOfEdge.Contains(edge)) return false;
    for (const TopoDS_Shape& holder : facesOfEdge.FindFromKey(edge))
      if (holder.IsSame(face)) return true;
    return false;
  };
  TopTools_IndexedMapOfShape keptEnds;
  for (const KeptContact& kept : keptContacts) {
    const TopoDS_Edge& edge = kept.edge;
    const auto continues = [&](const TopoDS_Edge& next) {
      return PeerOnOneCurve(edge, next) && (kept.seam ? PeerHoldsAsSeam(next, kept.faces[0])
                                                      : bounds(next, kept.faces[0]) && bounds(next, kept.faces[1]));
    };
    TopoDS_Vertex ends[2];
    TopExp::Vertices(edge, ends[0], ends[1]);
    for (const TopoDS_Vertex& end : ends) {
      if (end.IsNull() || keptEnds.Contains(end) || !edgesOfVertex.Contains(end)) continue;
      keptEnds.Add(end);
      std::vector<TopoDS_Edge> rest;
      bool runsOn = false, degenerated = false;
      for (const TopoDS_Shape& other : edgesOfVertex.FindFromKey(end)) {
        const TopoDS_Edge& next = TopoDS::Edge(other);
        if (next.IsSame(edge)) continue;
        if (BRep_Tool::Degenerated(next))
          degenerated = true;
        else if (!runsOn && continues(next))
          runsOn = true;
        else
          rest.push_back(next);
      }
      if (!runsOn || degenerated) continue;
      if (rest.empty())
        --counts.edges, --counts.vertices;
      else if (rest.size() == 2 && PeerOnOneCurve(rest[0], rest[1]))
        counts.edges -= 2, --counts.vertices;
    }
  }
  // The seam of a wall closed that way: one edge along the parameter line
  // of the origin of the period the closing line runs across, and a vertex
  // on each edge of the wall it passes through inside (the peer's edge
  // there is two for us).
  for (const auto& [side, edge] : closing) {
    const int group = faceSets.Find(side);
    const TopoDS_Face& face = TopoDS::Face(faceCells(side));
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) line = BRep_Tool::CurveOnSurface(edge, face, first, last);
    const Handle(Geom_Surface) surface = basisOf(face);
    if (line.IsNull() || surface.IsNull()) continue;
    const gp_Pnt2d from = line->Value(first), to = line->Value(last);
    constexpr double kIso = 1e-9;
    const int across = std::abs(from.X() - to.X()) <= kIso ? 0 : std::abs(from.Y() - to.Y()) <= kIso ? 1 : -1;
    if (across < 0 || !(across == 0 ? surface->IsUPeriodic() : surface->IsVPeriodic())) continue;
    const double period = across == 0 ? surface->UPeriod() : surface->VPeriod();
    ++counts.edges;
    TopTools_IndexedMapOfShape crossed;
    for (int f = 1; f <= faceCells.Extent(); ++f) {
      if (faceSets.Find(f) != group) continue;
      const TopoDS_Face& wall = TopoDS::Face(faceCells(f));
      for (TopExp_Explorer edges(wall, TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge& bound = TopoDS::Edge(edges.Current());
        if (BRep_Tool::Degenerated(bound) || crossed.Contains(bound) ||
            std::any_of(contacts.begin(), contacts.end(), [&bound](const Contact& c) { return c.edge.IsSame(bound); }))
          continue;
        double low = 0, high = 0;
        const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(bound, wall, low, high);
        if (curve.IsNull()) continue;
        // Where the curve's coordinate across the period passes a multiple
        // of the period strictly between its ends.
        constexpr int kSamples = 64;
        constexpr double kAtEnd = 1e-7;
        const auto at = [&](int k) {
          const gp_Pnt2d p = curve->Value(low + (high - low) * k / kSamples);
          return (across == 0 ? p.X() : p.Y()) / period;
        };
        bool passes = false;
        for (int k = 0; k < kSamples && !passes; ++k) {
          const double a = at(k), b = at(k + 1);
          const double step = std::floor(std::max(a, b));
          passes = std::min(a, b) < step && (k > 0 || std::abs(a - step) > kAtEnd) &&
                   (k + 1 < kSamples || std::abs(b - step) > kAtEnd);
        }
        if (passes) crossed.Add(bound), ++counts.edges, ++counts.vertices;
      }
    }
  }
  // A point contact on an edge (a sphere's pole touching a circle): Open
  // CASCADE cuts the edge at the touching vertex, ours stays whole and the
  // vertex is the touching face's alone. At a pole (a vertex a degenerate
  // edge reaches), two edges of one line or circle whose faces share none
  // with the other edges reaching it are one edge; those others still
  // reach the vertex. A pole touching a vertex of the other solid is a
  // vertex beside that one for us: each set of edges there whose faces
  // share none with the others' (but such a pair of one edge) has a vertex
  // of its own, where the peer's is one.
  for (int i = 1; i <= edgesOfVertex.Extent(); ++i) {
    const TopTools_ListOfShape& reaching = edgesOfVertex(i);
    std::vector<TopoDS_Edge> plain;
    for (const TopoDS_Shape& edge : reaching)
      if (!BRep_Tool::Degenerated(TopoDS::Edge(edge))) plain.push_back(TopoDS::Edge(edge));
    const auto facesOf = [&facesOfEdge](const TopoDS_Shape& edge) -> const TopTools_ListOfShape* {
      return facesOfEdge.Contains(edge) ? &facesOfEdge.FindFromKey(edge) : nullptr;
    };
    const auto shareAFace = [&facesOf](const TopoDS_Shape& a, const TopoDS_Shape& b) {
      const TopTools_ListOfShape *x = facesOf(a), *y = facesOf(b);
      if (!x || !y) return false;
      for (const TopoDS_Shape& f : *x)
        for (const TopoDS_Shape& g : *y)
          if (f.IsSame(g)) return true;
      return false;
    };
    for (size_t a = 0; a < plain.size(); ++a)
      for (size_t b = a + 1; b < plain.size(); ++b) {
        if (!PeerOnOneCurve(plain[a], plain[b])) continue;
        bool apart = plain.size() < static_cast<size_t>(reaching.Extent());
        for (const TopoDS_Shape& other : reaching)
          if (!other.IsSame(plain[a]) && !other.IsSame(plain[b]))
            apart = apart && !shareAFace(other, plain[a]) && !shareAFace(other, plain[b]);
        if (apart) --counts.edges;
      }
    if (plain.size() == static_cast<size_t>(reaching.Extent())) continue;
    std::vector<TopoDS_Shape> all(reaching.begin(), reaching.end());
    PeerRoots sets;
    for (size_t a = 0; a < all.size(); ++a)
      for (size_t b = a + 1; b < all.size(); ++b)
        if (shareAFace(all[a], all[b])) sets.Join(static_cast<int>(a), static_cast<int>(b));
    std::vector<std::vector<TopoDS_Edge>> groups;
    std::vector<int> roots;
    for (size_t a = 0; a < all.size(); ++a) {
      const int root = sets.Find(static_cast<int>(a));
      const auto at = std::find(roots.begin(), roots.end(), root);
      if (at == roots.end()) roots.push_back(root), groups.emplace_back();
      groups[std::find(roots.begin(), roots.end(), root) - roots.begin()].push_back(TopoDS::Edge(all[a]));
    }
    int held = 0;
    for (const std::vector<TopoDS_Edge>& group : groups)
      if (!(group.size() == 2 && !BRep_Tool::Degenerated(group[0]) && !BRep_Tool::Degenerated(group[1]) &&
            PeerOnOneCurve(group[0], group[1])))
        ++held;
    if (held > 1) counts.vertices += held - 1;
  }
  // A vertex that only two edges reach, both between the same two faces
  // (neither a seam), where the faces' common curve runs on from one edge
  // to the other (with one tangent, or along the curve where the faces
  // cross), is no vertex for us: the two edges are
  // one (pieces of one intersection curve, which the peer's own
  // intersection may leave parted where its parameters wrap).
  constexpr double kRunsOnAngle = 1e-2;
  for (int i = 1; i <= edgesOfVertex.Extent(); ++i) {
    const TopoDS_Vertex& vertex = TopoDS::Vertex(edgesOfVertex.FindKey(i));
    const TopTools_ListOfShape& edges = edgesOfVertex(i);
    if (edges.Extent() != 2) continue;
    const TopoDS_Edge &a = TopoDS::Edge(edges.First()), &b = TopoDS::Edge(edges.Last());
    if (a.IsSame(b) || BRep_Tool::Degenerated(a) || BRep_Tool::Degenerated(b)) continue;
    const TopTools_ListOfShape& facesA = facesOfEdge.FindFromKey(a);
    const TopTools_ListOfShape& facesB = facesOfEdge.FindFromKey(b);
    if (facesA.Extent() != 2 || facesB.Extent() != 2 || facesA.First().IsSame(facesA.Last())) continue;
    const bool sameFaces = (facesA.First().IsSame(facesB.First()) && facesA.Last().IsSame(facesB.Last())) ||
                           (facesA.First().IsSame(facesB.Last()) && facesA.Last().IsSame(facesB.First()));
    if (!sameFaces) continue;
    bool seam = false;
    for (const TopoDS_Shape& face : facesA)
      seam = seam || BRep_Tool::IsClosed(a, TopoDS::Face(face)) || BRep_Tool::IsClosed(b, TopoDS::Face(face));
    if (seam) continue;
    // Each edge's tangent at the vertex, pointing away from it.
    const auto away = [&vertex](const TopoDS_Edge& edge, gp_Vec& tangent) {
      TopoDS_Vertex from, to;
      TopExp::Vertices(edge, from, to);
      if (from.IsSame(to)) return false;
      const BRepAdaptor_Curve curve(edge);
      const bool atStart = from.IsSame(vertex);
      gp_Pnt point;
      curve.D1(atStart ? curve.FirstParameter() : curve.LastParameter(), point, tangent);
      if (tangent.Magnitude() <= 0) return false;
      if (!atStart) tangent.Reverse();
      return true;
    };
    gp_Vec ta, tb;
    if (!away(a, ta) || !away(b, tb)) continue;
    // Where the faces cross at the vertex, their common curve is one
    // smooth curve through it, along the cross product of their normals:
    // two edges leaving the vertex to either side of it are its pieces,
    // however the peer's approximation of a short piece bends at its end
    // (its tangent there strays by the piece's tolerance).
    gp_Vec normals[2];
    int n = 0;
    for (const TopoDS_Shape& face : facesA) {
      const gp_Pnt2d uv = BRep_Tool::Parameters(vertex, TopoDS::Face(face));
      gp_Pnt point;
      gp_Vec du, dv;
      BRepAdaptor_Surface(TopoDS::Face(face)).D1(uv.X(), uv.Y(), point, du, dv);
      normals[n++] = du ^ dv;
    }
    const gp_Vec along = normals[0] ^ normals[1];
    const bool crossing = normals[0].Magnitude() > 0 && normals[1].Magnitude() > 0 &&
                          along.Magnitude() > std::sin(kRunsOnAngle) * normals[0].Magnitude() * normals[1].Magnitude();
    const bool eitherSide = crossing && (ta * along) * (tb * along) < 0;
    if (eitherSide || ta.Angle(tb.Reversed()) <= kRunsOnAngle) --counts.edges, --counts.vertices;
  }
  // A wall of a closed surface that goes round its whole period touching
  // itself at a vertex (its boundary reaches the vertex by four edges or
  // more, none its seam) holds the seam as one face for the peer; for us it
  // is two faces, parted at its seam and that vertex: the simplification
  // merges no class of faces that spans a whole period. The touch is the
  // wall's own where its boundary runs from one end of the seam to the
  // other without the seam (round the period either side, the two runs
  // meet there): a hole touching the boundary of a band that still goes
  // round, or two faces of the surface parted at its seam line, are not.
  for (int w = 1; w <= faceCells.Extent(); ++w) {
    const TopoDS_Face& face = TopoDS::Face(faceCells(w));
    if (BRepAdaptor_Surface(face, false).GetType() == GeomAbs_Plane) continue;
    TopTools_IndexedMapOfShape seams, others, ends;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
      if (BRep_Tool::Degenerated(edge)) continue;
      (PeerHoldsAsSeam(edge, face) ? seams : others).Add(edge);
    }
    if (seams.IsEmpty()) continue;
    bool touches = false;
    for (TopExp_Explorer vertices(face, TopAbs_VERTEX); vertices.More() && !touches; vertices.Next()) {
      int reaching = 0;
      for (const TopoDS_Shape& edge : edgesOfVertex.FindFromKey(vertices.Current()))
        reaching += others.Contains(edge) ? 1 : 0;
      touches = reaching >= 4;
    }
    if (!touches) continue;
    // The vertices the boundary joins without the seams.
    PeerRoots joined;
    for (int e = 1; e <= others.Extent(); ++e) {
      TopoDS_Vertex from, to;
      TopExp::Vertices(TopoDS::Edge(others(e)), from, to);
      if (!from.IsNull() && !to.IsNull()) joined.Join(ends.Add(from), ends.Add(to));
    }
    bool across = false;
    for (int e = 1; e <= seams.Extent() && !across; ++e) {
      TopoDS_Vertex from, to;
      TopExp::Vertices(TopoDS::Edge(seams(e)), from, to);
      if (from.IsNull() || to.IsNull()) continue;
      across = from.IsSame(to) || joined.Find(ends.Add(from)) == joined.Find(ends.Add(to));
    }
    touches = across;
    if (touches) ++counts.faces;
  }
  // Points closer than the resolution are one: a vertex of a face within
  // the resolution of an edge of the face, away from the edge's ends,
  // lies on it for us where the peer's face narrows past it. The edge is
  // parted at the vertex (one edge more, once whatever faces hold both),
  // and where the vertex and the edge are on one wire the face is two
  // faces touching there (one face more). Vertices that an edge no longer
  // than the resolution joins are one vertex here too.
  std::vector<Bnd_Box> edgeBoxes(static_cast<size_t>(facesOfEdge.Extent()) + 1);
  for (int i = 1; i <= facesOfEdge.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(facesOfEdge.FindKey(i));
    if (BRep_Tool::Degenerated(edge)) continue;
    BRepBndLib::Add(edge, edgeBoxes[i], false);
    edgeBoxes[i].Enlarge(ZYLGeoResolution);
  }
  std::vector<std::pair<int, int>> parted;  // (edge, vertex set)
  for (int f = 1; f <= faceCells.Extent(); ++f) {
    const TopoDS_Face& face = TopoDS::Face(faceCells(f));
    std::vector<std::pair<int, int>> faceVertices, faceEdges;  // (index, wire)
    int wire = 0;
    for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next(), ++wire)
      for (TopExp_Explorer edges(wires.Current(), TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
        if (BRep_Tool::Degenerated(edge)) continue;
        faceEdges.emplace_back(facesOfEdge.FindIndex(edge), wire);
        TopoDS_Vertex ends[2];
        TopExp::Vertices(edge, ends[0], ends[1]);
        for (const TopoDS_Vertex& end : ends)
          if (!end.IsNull()) faceVertices.emplace_back(vertices.FindIndex(end), wire);
      }
    std::vector<int> pinches;
    for (const auto& [v, vertexWire] : faceVertices) {
      const gp_Pnt point = BRep_Tool::Pnt(TopoDS::Vertex(vertices(v)));
      const int root = sameVertex.Find(v);
      for (const auto& [e, edgeWire] : faceEdges) {
        if (edgeBoxes[e].IsOut(point)) continue;
        const TopoDS_Edge& edge = TopoDS::Edge(facesOfEdge.FindKey(e));
        TopoDS_Vertex from, to;
        TopExp::Vertices(edge, from, to);
        if (from.IsNull() || to.IsNull() || sameVertex.Find(vertices.FindIndex(from)) == root ||
            sameVertex.Find(vertices.FindIndex(to)) == root)
          continue;
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        if (curve.IsNull()) continue;
        GeomAPI_ProjectPointOnCurve projection(point, curve, first, last);
        if (projection.NbPoints() == 0 || projection.LowerDistance() > ZYLGeoResolution) continue;
        const gp_Pnt foot = projection.NearestPoint();
        if (foot.Distance(BRep_Tool::Pnt(from)) <= ZYLGeoResolution ||
            foot.Distance(BRep_Tool::Pnt(to)) <= ZYLGeoResolution)
          continue;
        if (std::find(parted.begin(), parted.end(), std::make_pair(e, root)) == parted.end())
          parted.emplace_back(e, root), ++counts.edges;
        if (vertexWire == edgeWire && std::find(pinches.begin(), pinches.end(), root) == pinches.end())
          pinches.push_back(root), ++counts.faces;
      }
    }
  }
  return counts;
}

PeerConversion PeerShapeOfBody(ZYLBody* body) {
  PeerConversion result = PeerConverter(body).Run();
  if (result.shape.IsNull()) return result;
  try {
    BRepLib::UpdateTolerances(result.shape);
    // Each solid turned outwards when its volume reads negative.
    BRep_Builder builder;
    TopoDS_Compound oriented;
    builder.MakeCompound(oriented);
    for (TopExp_Explorer solids(result.shape, TopAbs_SOLID); solids.More(); solids.Next()) {
      TopoDS_Solid solid = TopoDS::Solid(solids.Current());
      BRepLib::OrientClosedSolid(solid);
      builder.Add(oriented, solid);
    }
    result.shape = oriented;
  } catch (const Standard_Failure& failure) {
    result.shape.Nullify();
    result.failure = std::string("Open CASCADE: ") + failure.GetMessageString();
  }
  return result;
}

double PeerVolume(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

double PeerVolumeFine(const TopoDS_Shape& shape) {
  constexpr double kFineRelativeError = 1e-9;
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties, kFineRelativeError);
  return properties.Mass();
}

void PeerVolumesBeside(const TopoDS_Shape& ours, const TopoDS_Shape& peer, double& measured, double& volume) {
  volume = PeerVolume(peer);
  measured = PeerVolume(ours);
  if (std::abs(measured - volume) > 1e-6 * std::abs(volume)) {
    volume = PeerVolumeFine(peer);
    measured = PeerVolumeFine(ours);
  }
}

double PeerArea(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::SurfaceProperties(shape, properties);
  return properties.Mass();
}

bool PeerValid(const TopoDS_Shape& shape) {
  if (shape.IsNull() || !BRepCheck_Analyzer(shape).IsValid()) return false;
  for (TopExp_Explorer shells(shape, TopAbs_SHELL); shells.More(); shells.Next())
    if (!BRep_Tool::IsClosed(shells.Current())) return false;
  return true;
}

TopoDS_Shape PeerBoolean(PeerOperation operation, const TopoDS_Shape& first, const TopoDS_Shape& second) {
  try {
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> algorithm;
    switch (operation) {
      case PeerOperation::Union:
        algorithm = std::make_unique<BRepAlgoAPI_Fuse>(first, second);
        break;
      case PeerOperation::Inter:
        algorithm = std::make_unique<BRepAlgoAPI_Common>(first, second);
        break;
      case PeerOperation::Diff:
        algorithm = std::make_unique<BRepAlgoAPI_Cut>(first, second);
        break;
      case PeerOperation::ReverseDiff:
        algorithm = std::make_unique<BRepAlgoAPI_Cut>(second, first);
        break;
    }
    if (!algorithm || !algorithm->IsDone()) return {};
    algorithm->SimplifyResult();
    return algorithm->Shape();
  } catch (const Standard_Failure&) {
    return {};
  }
}

ZYLBody* PeerRunOurs(ZYLTopologicalOperator& op, PeerOperation operation, ZYLBody* first, ZYLBody* second) {
  switch (operation) {
    case PeerOperation::Union:
      return op.Union(first, second);
    case PeerOperation::Inter:
      return op.Inter(first, second);
    case PeerOperation::Diff:
      return op.Diff(first, second);
    case PeerOperation::ReverseDiff:
      return op.Diff(second, first);
  }
  return nullptr;
}

bool PeerIsEmpty(const TopoDS_Shape& shape) {
  return shape.IsNull() || !TopExp_Explorer(shape, TopAbs_SOLID).More();
}

std::vector<int32_t> PeerShapeCharacteristics(const TopoDS_Shape& shape) {
  std::vector<int32_t> characteristics;
  if (shape.IsNull()) return characteristics;
  for (TopExp_Explorer shells(shape, TopAbs_SHELL); shells.More(); shells.Next()) {
    const PeerCounts counts = PeerCountShape(shells.Current());
    int32_t holes = 0;
    for (TopExp_Explorer faces(shells.Current(), TopAbs_FACE); faces.More(); faces.Next()) {
      int32_t wires = 0;
      for (TopExp_Explorer inFace(faces.Current(), TopAbs_WIRE); inFace.More(); inFace.Next()) ++wires;
      if (wires > 1) holes += wires - 1;
    }
    characteristics.push_back(counts.vertices - counts.edges + counts.faces - holes);
  }
  std::sort(characteristics.begin(), characteristics.end());
  return characteristics;
}

std::vector<int32_t> PeerBodyCharacteristics(ZYLBody* body) {
  std::vector<int32_t> characteristics;
  for (ZYLCXShell* shell : PeerShells(body)) characteristics.push_back(SubdShellEuler(shell));
  std::sort(characteristics.begin(), characteristics.end());
  return characteristics;
}

TopoDS_Edge PeerEdgeOfShape(const TopoDS_Shape& shape, const ZYLMathPoint& from, const ZYLMathPoint& to) {
  constexpr double kSame = 1e-6;
  const gp_Pnt p(from.GetX(), from.GetY(), from.GetZ()), q(to.GetX(), to.GetY(), to.GetZ());
  for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
    const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
    TopoDS_Vertex first, last;
    TopExp::Vertices(edge, first, last);
    if (first.IsNull() || last.IsNull()) continue;
    const gp_Pnt a = BRep_Tool::Pnt(first), b = BRep_Tool::Pnt(last);
    if ((a.Distance(p) < kSame && b.Distance(q) < kSame) || (a.Distance(q) < kSame && b.Distance(p) < kSame))
      return edge;
  }
  return TopoDS_Edge();
}

ZYLBody* BuildPeerBodyWithVoid(ZYLGeoFactory& factory, const PeerSolid& outer, const PeerSolid& inner) {
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* solid = BuildPeerBody(factory, outer);
  ZYLBody* hole = BuildPeerBody(factory, inner);
  PeerHoldEdgePointsAtVertices(solid);
  PeerHoldEdgePointsAtVertices(hole);
  ZYLBody* result = op.Diff(solid, hole);
  if (result) {
    op.RemoveBody(solid);
    op.RemoveBody(hole);
  }
  return result;
}
