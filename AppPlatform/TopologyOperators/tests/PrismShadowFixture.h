// The prism's pads of open wires onto solids whose outline seen along the
// direction is neither straight nor circular, measured against Open
// CASCADE's extrusion of the same outline: the fixture the shadow tests
// share.
#ifndef PrismShadowFixture_h
#define PrismShadowFixture_h

#include <gtest/gtest.h>

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <gp_Ax2.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <GeomAPI.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <gp_Elips.hxx>
#include <gp_Pnt2d.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <TopoDS_Compound.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ExtrusionFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathConstants.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopPrism.h"

namespace {

class PrismShadowTest : public ExtrusionTest {
 protected:
  int pads = 0;  // pads measured so far
  // The pad of the line along y at x = iX on the plane z = iZ by 2 along z
  // onto the solid on the matter side, measured against the peer: volume
  // within the resolution times the side area the outline bounds (iOutline
  // long), the points along each edge of either within the resolution of
  // the other's faces, the solid valid; the factory as it was once the pad
  // is removed.
  void ExpectPadWithinResolution(ZYLBody* iSolid, double iX, double iZ, int iSide, const TopoDS_Shape& iPeer,
                                 double iOutline) {
    size_t before = 0;
    const std::unique_ptr<ZYLTopPrism> op =
        RunLinePad(iSolid, ZYLMathPoint(iX, -30, iZ), ZYLMathPoint(iX, 30, iZ), ZYLMathVector(0, 0, 1), iSide, before);
    ASSERT_NE(op->GetResult(), nullptr);
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
    EXPECT_TRUE(OccValid(ours));
    const double bound = iOutline * 2 * factory.GetResolution();
    const double volume = OccVolume(ours), toPeer = Farthest(ours, iPeer), fromPeer = Farthest(iPeer, ours);
    EXPECT_NEAR(volume, OccVolume(iPeer), bound);
    EXPECT_LT(toPeer, factory.GetResolution());
    EXPECT_LT(fromPeer, factory.GetResolution());
    // The figures, in the test's XML report.
    const std::string pad = "pad" + std::to_string(++pads);
    RecordProperty(pad + "_volume_off", std::to_string(volume - OccVolume(iPeer)) + " of " + std::to_string(bound));
    RecordProperty(pad + "_farthest", std::to_string(toPeer) + " " + std::to_string(fromPeer));
    factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
    EXPECT_EQ(Objects(), before);
  }
  // The pads of the lines along y at each of iLines (x) on either side,
  // each against the peer's shadow column iShadow (z from 5 to 7) cut by
  // the half space on that side.
  void ExpectPadsWithinShadow(ZYLBody* iSolid, const std::string& iName, const std::vector<double>& iLines,
                              const TopoDS_Shape& iShadow, double iOutline) {
    for (const double x : iLines)
      for (const int side : {1, 0}) {
        SCOPED_TRACE(iName + ", " + std::to_string(x) + ", side " + std::to_string(side));
        const PeerSolid half = side ? PeerBox(-20, -20, 5, x + 20, 40, 2) : PeerBox(x, -20, 5, 40 - x, 40, 2);
        const TopoDS_Shape peer = PeerBoolean(PeerOperation::Inter, BuildPeerShape(half), iShadow);
        ASSERT_GT(OccVolume(peer), 1);
        ExpectPadWithinResolution(iSolid, x, 5, side, peer, iOutline);
      }
  }
  // The farthest of the points a quarter, half and three quarters along
  // each edge of the shape from the other's faces.
  static double Farthest(const TopoDS_Shape& iShape, const TopoDS_Shape& iPeer) {
    TopoDS_Compound faces;
    BRep_Builder builder;
    builder.MakeCompound(faces);
    for (TopExp_Explorer it(iPeer, TopAbs_FACE); it.More(); it.Next()) builder.Add(faces, it.Current());
    double farthest = 0;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(iShape, TopAbs_EDGE, edges);
    // One query for all points: the faces' boxes are made once.
    BRepExtrema_DistShapeShape distance;
    distance.LoadS2(faces);
    for (int i = 1; i <= edges.Extent(); ++i) {
      const BRepAdaptor_Curve curve(TopoDS::Edge(edges(i)));
      for (const double share : {0.25, 0.5, 0.75}) {
        const gp_Pnt point = curve.Value(curve.FirstParameter() + share * (curve.LastParameter() - curve.FirstParameter()));
        distance.LoadS1(BRepBuilderAPI_MakeVertex(point).Vertex());
        if (distance.Perform() && distance.IsDone()) farthest = std::max(farthest, distance.Value());
      }
    }
    return farthest;
  }
  // The face inside Open CASCADE's parallel curve at iBy from the ellipse
  // (outwards when positive). Inwards past its least radius of curvature
  // the curve loops over itself at the major axis's ends: the face is
  // bounded by its two arches between the points where Open CASCADE finds
  // it crossing the major axis.
  static TopoDS_Face ParallelFace(const gp_Elips& iEllipse, double iBy) {
    const Handle(Geom_OffsetCurve) parallel = new Geom_OffsetCurve(new Geom_Ellipse(iEllipse), iBy, gp_Dir(0, 0, 1));
    const double a = iEllipse.MajorRadius(), b = iEllipse.MinorRadius();
    // Its pieces as B-splines within 1e-7 (Open CASCADE's booleans do not
    // always cut a solid over an offset curve).
    const auto piece = [&](double iFrom, double iTo) {
      const Handle(Geom_TrimmedCurve) trimmed = new Geom_TrimmedCurve(parallel, iFrom, iTo);
      GeomConvert_ApproxCurve spline(trimmed, 1e-7, GeomAbs_C2, 200, 8);
      return BRepBuilderAPI_MakeEdge(spline.Curve()).Edge();
    };
    if (iBy >= -b * b / a) {
      BRepBuilderAPI_MakeWire wire;
      wire.Add(piece(0, ZYLPI));
      wire.Add(piece(ZYLPI, 2 * ZYLPI));
      return BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
    }
    const Handle(Geom_Line) axis = new Geom_Line(iEllipse.Location(), iEllipse.XAxis().Direction());
    const Handle(Geom_Plane) plane = new Geom_Plane(iEllipse.Location(), gp_Dir(0, 0, 1));
    Geom2dAPI_InterCurveCurve crossing(GeomAPI::To2d(parallel, plane->Pln()), GeomAPI::To2d(axis, plane->Pln()));
    double meet = ZYLPI / 2;
    for (int i = 1; i <= crossing.NbPoints(); ++i) {
      const double t = crossing.Intersector().Point(i).ParamOnFirst();
      if (t > 1e-6 && t < meet) meet = t;
    }
    BRepBuilderAPI_MakeWire wire;
    wire.Add(piece(meet, ZYLPI - meet));
    wire.Add(piece(ZYLPI + meet, 2 * ZYLPI - meet));
    return BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
  }
};

// Open CASCADE's own curves along the solid's edges and surfaces across
// its faces other than planes, sampled densely (within 2e-4 of the curved
// pieces here; of a face only the points its loops hold), seen along z at
// z = 5: the convex hull of those points, a polygon face; oPerimeter its
// length.
TopoDS_Face PeerHullSeenAlongZ(const TopoDS_Shape& iSolid, double& oPerimeter) {
  std::vector<gp_Pnt2d> points;
  for (TopExp_Explorer it(iSolid, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    if (BRep_Tool::Degenerated(edge)) continue;
    const BRepAdaptor_Curve curve(edge);
    constexpr int samples = 720;
    for (int i = 0; i <= samples; ++i) {
      const gp_Pnt p = curve.Value(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * i / samples);
      points.emplace_back(p.X(), p.Y());
    }
  }
  for (TopExp_Explorer it(iSolid, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face& face = TopoDS::Face(it.Current());
    const BRepAdaptor_Surface surface(face);
    if (surface.GetType() == GeomAbs_Plane) continue;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    BRepTopAdaptor_FClass2d within(face, 1e-9);
    constexpr int samples = 360;
    for (int i = 0; i <= samples; ++i)
      for (int j = 0; j <= samples / 4; ++j) {
        const gp_Pnt2d uv(u0 + (u1 - u0) * i / samples, v0 + (v1 - v0) * j / (samples / 4));
        if (within.Perform(uv) == TopAbs_OUT) continue;
        const gp_Pnt p = surface.Value(uv.X(), uv.Y());
        points.emplace_back(p.X(), p.Y());
      }
  }
  // Andrew's monotone chain, anticlockwise.
  std::sort(points.begin(), points.end(),
            [](const gp_Pnt2d& a, const gp_Pnt2d& b) { return a.X() < b.X() || (a.X() == b.X() && a.Y() < b.Y()); });
  const auto turn = [](const gp_Pnt2d& o, const gp_Pnt2d& a, const gp_Pnt2d& b) {
    return (a.X() - o.X()) * (b.Y() - o.Y()) - (a.Y() - o.Y()) * (b.X() - o.X());
  };
  std::vector<gp_Pnt2d> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 1e-12) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, low = k + 1; i > 0; --i) {
    while (k >= low && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 1e-12) --k;
    hull[k++] = points[i - 1];
  }
  hull.resize(k - 1);
  BRepBuilderAPI_MakePolygon polygon;
  oPerimeter = 0;
  for (size_t i = 0; i < hull.size(); ++i) {
    const gp_Pnt2d& next = hull[(i + 1) % hull.size()];
    oPerimeter += hull[i].Distance(next);
    polygon.Add(gp_Pnt(hull[i].X(), hull[i].Y(), 5));
  }
  polygon.Close();
  return BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face();
}

}  // namespace

#endif
