// Open wires padded onto solids whose outline seen along the direction is
// neither straight nor circular: the tool keeps within the solid's shadow
// within the resolution, beside Open CASCADE's extrusion of the same
// shadow.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <ElCLib.hxx>
#include <Geom_ConicalSurface.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <TopoDS_Shell.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <GeomAPI.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_Plane.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <gp_Pln.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Elips.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ExtrusionFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathConstants.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopPrism.h"

namespace {

class PrismShadowTest : public ExtrusionTest {
 protected:
  // The pad of the line along y at x = iX on the plane z = iZ by 2 along z
  // onto the solid on the matter side, measured against the peer: volume
  // within the resolution times the side area the outline bounds (iOutline
  // long), the points along each edge of either within the resolution of
  // the other's faces, the solid valid; the factory as it was once the pad
  // is removed.
  void ExpectPadWithinResolution(ZYLBody* iSolid, double iX, double iZ, int iSide, const TopoDS_Shape& iPeer,
                                 double iOutline) {
    NewBody();
    Wire({Line(Vertex(iX, -30, iZ), Vertex(iX, 30, iZ))});
    const size_t before = Objects();
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 0, 1), 0, 2));
    op->SetLimitingBody(iSolid);
    op->SetWireProfile();
    op->SetMatterSide(iSide);
    op->SetBooleanType(1);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
    EXPECT_TRUE(OccValid(ours));
    const double bound = iOutline * 2 * factory.GetResolution();
    EXPECT_NEAR(OccVolume(ours), OccVolume(iPeer), bound);
    EXPECT_LT(Farthest(ours, iPeer), factory.GetResolution());
    EXPECT_LT(Farthest(iPeer, ours), factory.GetResolution());
    factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
    EXPECT_EQ(Objects(), before);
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
    for (int i = 1; i <= edges.Extent(); ++i) {
      const BRepAdaptor_Curve curve(TopoDS::Edge(edges(i)));
      for (const double share : {0.25, 0.5, 0.75}) {
        const gp_Pnt point = curve.Value(curve.FirstParameter() + share * (curve.LastParameter() - curve.FirstParameter()));
        BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(point).Vertex(), faces);
        if (distance.IsDone()) farthest = std::max(farthest, distance.Value());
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

// Tori about (0, 0, -5) slanted to z by their axis (sin, 0, cos) of the
// tilt: seen along z their centre circle is the ellipse of semi-axes R
// along y and B = R cos(tilt) along x, and their shadow the band out to
// the minor radius r on both sides of it. Rows: the band's inner curve
// smooth (r below B^2 / A), looped over itself at the major axis's ends
// (between B^2 / A and B), no hole (r above B). Under a line along y
// (across the hole), padded 2 up from z = 5, the pad keeps within the band
// on either side; the peer is Open CASCADE's parallel curves of the
// ellipse, extruded.
TEST_F(PrismShadowTest, AnOpenWireOverASlantedTorusAddsWithinItsShadow) {
  const struct {
    const char* name;
    double major, minor, tilt, x;
    bool hole;
  } rows[] = {{"no hole", 3, 1.5, 1.2, 1, false}, {"a smooth hole", 4, 1, ZYLPI / 4, 0, true},
              {"a hole looped at its ends", 4, 1.5, ZYLPI / 3, 0.2, true}};
  for (const auto& row : rows) {
    const gp_Dir axis(std::sin(row.tilt), 0, std::cos(row.tilt));
    const TopoDS_Shape torus = BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(0, 0, -5), axis), row.major, row.minor).Shape();
    ZYLBody* solid = ZYLOccShapeConverter(&factory).ToBody(torus);
    ASSERT_NE(solid, nullptr);
    const double semiMinor = row.major * std::cos(row.tilt);
    const gp_Elips ellipse(gp_Ax2(gp_Pnt(0, 0, 5), gp_Dir(0, 0, 1), gp_Dir(0, 1, 0)), row.major, semiMinor);
    TopoDS_Shape band = BRepPrimAPI_MakePrism(ParallelFace(ellipse, row.minor), gp_Vec(0, 0, 2)).Shape();
    ASSERT_EQ(row.hole, semiMinor > row.minor);
    if (row.hole)
      band = PeerBoolean(PeerOperation::Diff, band,
                         BRepPrimAPI_MakePrism(ParallelFace(ellipse, -row.minor), gp_Vec(0, 0, 2)).Shape());
    // The outline's length: the ellipse's, twice, and a turn of the tube.
    const double outline = 2 * ZYLPI * (row.major + semiMinor) + 2 * ZYLPI * row.minor;
    for (const int side : {1, 0}) {
      SCOPED_TRACE(std::string(row.name) + ", side " + std::to_string(side));
      const PeerSolid half = side ? PeerBox(-20, -20, 5, row.x + 20, 40, 2) : PeerBox(row.x, -20, 5, 20 - row.x, 40, 2);
      const TopoDS_Shape peer = PeerBoolean(PeerOperation::Inter, BuildPeerShape(half), band);
      ASSERT_GT(OccVolume(peer), 1);
      ExpectPadWithinResolution(solid, row.x, 5, side, peer, outline);
    }
  }
}

}  // namespace
