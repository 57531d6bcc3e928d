// Open wires padded onto solids whose outline seen along the direction is
// neither straight nor circular: the tool keeps within the solid's shadow
// within the resolution, beside Open CASCADE's extrusion of the same
// shadow.
#include <gtest/gtest.h>

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Geom_BezierCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Trsf.hxx>
#include <TopoDS.hxx>
#include <BRepTools.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <gp_Ax1.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dGcc_Lin2d2Tan.hxx>
#include <Geom2dGcc_QualifiedCurve.hxx>
#include <ElCLib.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <GeomAPI.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <GeomProjLib.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Elips.hxx>
#include <gp_Pln.hxx>
#include <GProp_GProps.hxx>
#include <IntAna_QuadQuadGeo.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <gp_Lin.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <TopoDS_Compound.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ExtrusionFixture.h"
#include "PrismShadowFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathConstants.h"
#include "ZYLDynSplitOperator.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPlane.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPrism.h"

namespace {

// Tori about (0, 0, -5) slanted to z by their axis (sin, 0, cos) of the
// tilt: seen along z their centre circle is the ellipse of semi-axes R
// along y and B = R cos(tilt) along x, and their shadow the band out to
// the minor radius r on both sides of it. Rows: nearly along z (A and B
// nearly equal) and nearly across it (B a fourteenth of A), the band's
// inner curve smooth (r below B^2 / A), looped over itself at the major
// axis's ends (between B^2 / A and B), no hole (r above B). Under a line along y
// (across the hole), padded 2 up from z = 5, the pad keeps within the band
// on either side; the peer is Open CASCADE's parallel curves of the
// ellipse, extruded.
TEST_F(PrismShadowTest, AnOpenWireOverASlantedTorusAddsWithinItsShadow) {
  const struct {
    const char* name;
    double major, minor, tilt, x;
    bool hole;
  } rows[] = {{"nearly along", 4, 1, 0.05, 0, true},
              {"nearly across", 4, 1, 1.5, 0.1, false},
              {"no hole", 3, 1.5, 1.2, 1, false},
              {"a smooth hole", 4, 1, ZYLPI / 4, 0, true},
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
    ExpectPadsWithinShadow(solid, row.name, {row.x}, band, outline);
  }
}

// The hull seen along z of two ellipses, at z = 5: Open CASCADE's common
// tangents of their shadows (found from those of points along them),
// joined by the arcs beyond them; the face it bounds.
TopoDS_Face PeerHullOfEllipses(const gp_Elips iEllipses[2]) {
  const gp_Pln plane(gp_Pnt(0, 0, 5), gp_Dir(0, 0, 1));
  Handle(Geom2d_Curve) seen[2];
  for (int k = 0; k < 2; ++k)
    seen[k] = GeomAPI::To2d(GeomProjLib::ProjectOnPlane(new Geom_Ellipse(iEllipses[k]), new Geom_Plane(plane),
                                                       gp_Dir(0, 0, 1), true),
                            plane);
  // Pairs of sampled points whose line has both shadows on its left:
  // first guesses of the tangents, refined.
  constexpr int samples = 360;
  const auto at = [&](int k, int i) { return seen[k]->Value(2 * ZYLPI * i / samples); };
  const auto leftOf = [&](const gp_Pnt2d& a, const gp_Pnt2d& b) {
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < samples; ++i) {
        const gp_Pnt2d p = at(k, i);
        if ((b.X() - a.X()) * (p.Y() - a.Y()) - (b.Y() - a.Y()) * (p.X() - a.X()) < -1e-3) return false;
      }
    return true;
  };
  struct Tangent {
    double on[2];
    gp_Pnt2d points[2];
  };
  std::vector<Tangent> tangents;
  for (const auto& [k0, k1] : {std::pair{0, 1}, std::pair{1, 0}})
    for (int i = 0; i < samples; ++i)
      for (int j = 0; j < samples; ++j) {
        if (!leftOf(at(k0, i), at(k1, j))) continue;
        const Geom2dAdaptor_Curve first(seen[k0]), second(seen[k1]);
        const Geom2dGcc_QualifiedCurve onFirst(first, GccEnt_unqualified), onSecond(second, GccEnt_unqualified);
        Geom2dGcc_Lin2d2Tan line(onFirst, onSecond, 1e-12, 2 * ZYLPI * i / samples, 2 * ZYLPI * j / samples);
        EXPECT_TRUE(line.IsDone() && line.NbSolutions() > 0);
        Tangent tangent;
        double onLine = 0;
        line.Tangency1(1, onLine, tangent.on[k0], tangent.points[k0]);
        line.Tangency2(1, onLine, tangent.on[k1], tangent.points[k1]);
        tangents.push_back(tangent);
        i = j = samples;
      }
  EXPECT_EQ(tangents.size(), 2u);
  if (tangents.size() != 2) return TopoDS_Face();
  // From the first tangent along 1's arc to the second tangent, along 0's
  // arc back (each arc anticlockwise; a closed curve that is not periodic
  // crossing its start in two pieces).
  const auto point = [&](const gp_Pnt2d& p) { return gp_Pnt(p.X(), p.Y(), 5); };
  BRepBuilderAPI_MakeWire hull;
  const auto arc = [&](int k, double from, double to) {
    const auto piece = [&](double a, double b) {
      hull.Add(BRepBuilderAPI_MakeEdge(GeomAPI::To3d(new Geom2d_TrimmedCurve(seen[k], a, b), plane)).Edge());
    };
    if (seen[k]->IsPeriodic()) {
      piece(from, to > from ? to : to + 2 * ZYLPI);
    } else if (to > from) {
      piece(from, to);
    } else {
      piece(from, seen[k]->LastParameter());
      piece(seen[k]->FirstParameter(), to);
    }
  };
  hull.Add(BRepBuilderAPI_MakeEdge(point(tangents[0].points[0]), point(tangents[0].points[1])).Edge());
  arc(1, tangents[0].on[1], tangents[1].on[1]);
  hull.Add(BRepBuilderAPI_MakeEdge(point(tangents[1].points[1]), point(tangents[1].points[0])).Edge());
  arc(0, tangents[1].on[0], tangents[0].on[0]);
  return BRepBuilderAPI_MakeFace(hull.Wire(), true).Face();
}

// Solids slanted along (1, 0, 1), cut by a plane z = h above and by a
// plane z = l + y / 2 below: a cylinder of radius 3 from (0, 0, -20), and
// a cone's frustum from radius 5 at (0, 0, -30) to 1, 20 further. Their
// faces are a whole turn between the two cuts' ellipses and the two flat
// ellipses; seen along z the shadow is the hull of the two ellipses'
// shadows. Under lines along y across both tangents and across the upper
// ellipse's arc (or the lower's), padded 2 up from z = 5, the pad keeps
// within that hull on either side; the peer is Open CASCADE's hull of the
// ellipses its plane and quadric intersection gives, extruded.
TEST_F(PrismShadowTest, AnOpenWireOverASolidCutAslantAddsWithinItsShadow) {
  const struct {
    const char* name;
    PeerSolid solid;
    gp_Cone cone;
    bool isCone;
    double upper, lower;
    std::vector<double> lines;
    double outline;
  } rows[] = {{"a cylinder", PeerCylinderAlong(0, 0, -20, ZYLMathVector(1, 0, 1), 3, 40), gp_Cone(), false, -5, -15,
               {10, 16}, 2 * ZYLPI * (3 + 3 * std::sqrt(2.0)) + 2 * 10},
              {"a cone", {PeerKind::Cone, ZYLMathPoint(0, 0, -30), 5, 20, 1, 0, ZYLMathVector(1, 0, 1)},
               gp_Cone(gp_Ax3(gp_Pnt(0, 0, -30), gp_Dir(1, 0, 1)), -std::atan(0.2), 5), true, -19, -25, {3, 9},
               2 * ZYLPI * 2 * 5 + 2 * 10}};
  for (const auto& row : rows) {
    ZYLPlane* upper = factory.CreatePlane(ZYLMathPoint(0, 0, row.upper), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLPlane* lower = factory.CreatePlane(ZYLMathPoint(0, 0, row.lower), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0.5));
    std::unique_ptr<ZYLDynSplitOperator> top(ZYLDynCreateSplit(&factory, BuildPeerBody(factory, row.solid), 2));
    top->SetCuttingElement(upper);
    top->Run();
    std::unique_ptr<ZYLDynSplitOperator> bottom(ZYLDynCreateSplit(&factory, top->GetResult(), 1));
    bottom->SetCuttingElement(lower);
    bottom->Run();
    ZYLBody* cut = bottom->GetResult();
    ASSERT_NE(cut, nullptr);
    const gp_Cylinder cylinder(gp_Ax3(gp_Pnt(0, 0, -20), gp_Dir(1, 0, 1)), 3);
    gp_Elips ellipses[2];
    const gp_Pln planes[2] = {gp_Pln(gp_Pnt(0, 0, row.upper), gp_Dir(0, 0, 1)),
                              gp_Pln(gp_Pnt(0, 0, row.lower), gp_Dir(0, -0.5, 1))};
    for (int k = 0; k < 2; ++k) {
      IntAna_QuadQuadGeo section = row.isCone ? IntAna_QuadQuadGeo(planes[k], row.cone, 1e-12, 1e-9)
                                              : IntAna_QuadQuadGeo(planes[k], cylinder, 1e-12, 1e-9);
      ASSERT_TRUE(section.IsDone() && section.TypeInter() == IntAna_Ellipse);
      ellipses[k] = section.Ellipse(1);
    }
    const TopoDS_Face face = PeerHullOfEllipses(ellipses);
    ASSERT_FALSE(face.IsNull());
    const TopoDS_Shape shadow = BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 2)).Shape();
    ExpectPadsWithinShadow(cut, row.name, row.lines, shadow, row.outline);
  }
}

// A solid of revolution about iFrame's axis, 3 high: a disk of radius 4
// whose upper rim is rounded by a quarter of a circle of radius 1 (a
// plane, a cylinder, a quarter of a torus's tube, a plane).
TopoDS_Shape PeerRoundedDisk(const gp_Ax2& iFrame) {
  const auto at = [&](double iRadial, double iHeight) {
    return iFrame.Location().Translated(gp_Vec(iFrame.XDirection()) * iRadial + gp_Vec(iFrame.Direction()) * iHeight);
  };
  BRepBuilderAPI_MakeWire wire;
  wire.Add(BRepBuilderAPI_MakeEdge(at(0, 0), at(4, 0)).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(at(4, 0), at(4, 2)).Edge());
  const gp_Pnt middle = at(3 + std::sqrt(0.5), 2 + std::sqrt(0.5));
  wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(at(4, 2), middle, at(3, 3)).Value()).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(at(3, 3), at(0, 3)).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(at(0, 3), at(0, 0)).Edge());
  const TopoDS_Face profile = BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
  return BRepPrimAPI_MakeRevol(profile, gp_Ax1(iFrame.Location(), iFrame.Direction()), 2 * ZYLPI).Shape();
}

// Convex solids slanted along (1, 0, 1) from (0, 0, -20) whose faces'
// shadows would meet along curved faces: half and a quarter of a
// cylinder, half a cone's frustum and half a cone through its apex, each
// turned both ways about its axis, a cone through its apex, a disk rounded
// at its rim by a quarter of a torus's tube (its outline leaves the tube
// across the seam). Their outline seen along z is found at once (the
// turned halves of cones end their last curved piece where a straight one
// starts, a turn on from the first). Under a line along y, padded 2 up from z = 5, the pad
// keeps within it on either side; the peer is the hull of Open CASCADE's
// points along the same solid, extruded.
TEST_F(PrismShadowTest, AnOpenWireOverAConvexSolidSlantedAddsWithinItsWholeOutline) {
  const gp_Dir axis(1, 0, 1);
  const gp_Pnt origin(0, 0, -20);
  const gp_Ax2 left(origin, axis, gp_Dir(0, 1, 0)), right(origin, axis, gp_Dir(0, -1, 0));
  const struct {
    const char* name;
    TopoDS_Shape solid;
    double x;
  } rows[] = {{"half a cylinder", BRepPrimAPI_MakeCylinder(left, 3, 10, ZYLPI).Shape(), 1},
              {"half a cylinder turned over", BRepPrimAPI_MakeCylinder(right, 3, 10, ZYLPI).Shape(), 4.5},
              {"a quarter of a cylinder", BRepPrimAPI_MakeCylinder(left, 3, 10, ZYLPI / 2).Shape(), 4.5},
              {"a quarter of a cylinder turned over", BRepPrimAPI_MakeCylinder(right, 3, 10, ZYLPI / 2).Shape(), 1},
              {"half a cone's frustum", BRepPrimAPI_MakeCone(left, 3, 1, 10, ZYLPI).Shape(), 4.5},
              {"a cone through its apex", BRepPrimAPI_MakeCone(left, 3, 0, 10).Shape(), 1},
              {"half a cone through its apex", BRepPrimAPI_MakeCone(left, 3, 0, 10, ZYLPI).Shape(), 4.5},
              {"half a cone's frustum turned over", BRepPrimAPI_MakeCone(right, 3, 1, 10, ZYLPI).Shape(), 4.5},
              {"half a cone through its apex turned over", BRepPrimAPI_MakeCone(right, 3, 0, 10, ZYLPI).Shape(), 4.5},
              {"a disk rounded at its rim", PeerRoundedDisk(left), 1}};
  for (const auto& row : rows) {
    ZYLBody* solid = ZYLOccShapeConverter(&factory).ToBody(row.solid);
    ASSERT_NE(solid, nullptr);
    double outline = 0;
    const TopoDS_Shape shadow = BRepPrimAPI_MakePrism(PeerHullSeenAlongZ(row.solid, outline), gp_Vec(0, 0, 2)).Shape();
    ExpectPadsWithinShadow(solid, row.name, {row.x}, shadow, outline);
  }
}

// The shadow seen along z, at z = 5, of the part [iFrom, iTo] of a turn
// of the torus about iFrame (radii iMajor, iMinor): Open CASCADE's
// parallel curves at iMinor of its centre circle's projection over that
// part (B-splines within 1e-7), closed at each end by the half of its end
// circle's projection beyond them (iCapFrom, iCapTo), else, or for a
// circle seen edge-on, by the segment between them; oPerimeter its length.
TopoDS_Face PeerPartTorusShadow(const gp_Ax2& iFrame, double iMajor, double iMinor, double iFrom, double iTo,
                                bool iCapFrom, bool iCapTo, double& oPerimeter) {
  const gp_Dir z(0, 0, 1);
  const Handle(Geom_Plane) plane = new Geom_Plane(gp_Pnt(0, 0, 5), z);
  const auto seen = [&](const Handle(Geom_Curve)& iCurve) { return GeomProjLib::ProjectOnPlane(iCurve, plane, z, true); };
  const auto onto = [&](const gp_Pnt& iPoint) { return gp_Pnt(iPoint.X(), iPoint.Y(), 5); };
  const auto parameter = [](const Handle(Geom_Curve)& iCurve, const gp_Pnt& iPoint) {
    return GeomAPI_ProjectPointOnCurve(iPoint, iCurve).LowerDistanceParameter();
  };
  const gp_Circ centre(iFrame, iMajor);
  const auto centreAt = [&](double iU) { return ElCLib::Value(iU, centre); };
  const Handle(Geom_Curve) ellipse = seen(new Geom_Circle(centre));
  // The part's run on the projection, the way that holds its middle.
  double from = parameter(ellipse, onto(centreAt(iFrom))), to = parameter(ellipse, onto(centreAt(iTo)));
  const double middle = parameter(ellipse, onto(centreAt((iFrom + iTo) / 2)));
  const auto after = [&](double iT) { return from + std::fmod(std::fmod(iT - from, 2 * ZYLPI) + 2 * ZYLPI, 2 * ZYLPI); };
  if (after(middle) > after(to)) std::swap(from, to);
  to = after(to);
  const auto parallel = [&](double iBy) {
    const Handle(Geom_OffsetCurve) curve =
        new Geom_OffsetCurve(new Geom_TrimmedCurve(ellipse, from, to), iBy, z);
    GeomConvert_ApproxCurve spline(curve, 1e-7, GeomAbs_C2, 200, 8);
    return spline.Curve();
  };
  const Handle(Geom_Curve) sides[2] = {parallel(iMinor), parallel(-iMinor)};
  // The corners, shared by the edges within 1e-6 (the splines' ends and
  // the end curves' points meet within their tolerance).
  const auto corner = [&](int iSide, bool iLast) {
    const Handle(Geom_Curve)& curve = sides[iSide];
    TopoDS_Vertex vertex =
        BRepBuilderAPI_MakeVertex(curve->Value(iLast ? curve->LastParameter() : curve->FirstParameter())).Vertex();
    BRep_Builder().UpdateVertex(vertex, 1e-6);
    return vertex;
  };
  const TopoDS_Vertex corners[2][2] = {{corner(0, false), corner(0, true)}, {corner(1, false), corner(1, true)}};
  const auto along = [&](const Handle(Geom_Curve)& iCurve, const TopoDS_Vertex& iFrom, const TopoDS_Vertex& iTo) {
    return BRepBuilderAPI_MakeEdge(iCurve, iFrom, iTo, iCurve->FirstParameter(), iCurve->LastParameter()).Edge();
  };
  const gp_Pnt inside = onto(centreAt((iFrom + iTo) / 2));
  // The end at the part's start or its end.
  const auto endAt = [&](bool last) {
    const double u = last ? iTo : iFrom;
    const TopoDS_Vertex &va = corners[0][last], &vb = corners[1][last];
    const gp_Pnt a = BRep_Tool::Pnt(va), b = BRep_Tool::Pnt(vb);
    const gp_Pnt at = centreAt(u);
    const gp_Dir tangent(gp_Vec(iFrame.Location(), at).Crossed(gp_Vec(iFrame.Direction())));
    if (!(last ? iCapTo : iCapFrom) || std::fabs(tangent.Dot(z)) < 1e-9) return BRepBuilderAPI_MakeEdge(va, vb).Edge();
    // Seen as an ellipse (its own parameters), so that either half runs
    // across its start.
    const Handle(Geom_Curve) end =
        GeomProjLib::ProjectOnPlane(new Geom_Circle(gp_Ax2(at, tangent), iMinor), plane, z, false);
    EXPECT_FALSE(Handle(Geom_Ellipse)::DownCast(end).IsNull());
    const double ta = parameter(end, a), tb = parameter(end, b);
    // The half farther from the part's middle.
    const Handle(Geom_TrimmedCurve) halves[2] = {new Geom_TrimmedCurve(end, ta, tb), new Geom_TrimmedCurve(end, tb, ta)};
    const auto mid = [](const Handle(Geom_TrimmedCurve)& iHalf) {
      return iHalf->Value((iHalf->FirstParameter() + iHalf->LastParameter()) / 2);
    };
    const int far = mid(halves[0]).Distance(inside) > mid(halves[1]).Distance(inside) ? 0 : 1;
    return far == 0 ? along(halves[0], va, vb) : along(halves[1], vb, va);
  };
  BRepBuilderAPI_MakeWire wire;
  wire.Add(along(sides[0], corners[0][0], corners[0][1]));
  wire.Add(endAt(true));
  wire.Add(along(sides[1], corners[1][0], corners[1][1]));
  wire.Add(endAt(false));
  EXPECT_TRUE(wire.IsDone());
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
  GProp_GProps length;
  BRepGProp::LinearProperties(face, length);
  oPerimeter = length.Mass();
  return face;
}

// Parts of a turn of tori about (1, 0, 1) from (0, 0, -20) of radii 5 and
// 1 (not convex): a quarter, one end seen edge-on; a quarter about
// another start; three quarters; half a turn of a tube of radius 1.5; a
// pipe's elbow (a quarter less one of radius 0.5: its ends are rings
// within its end disks, its bore hidden); nearly a whole turn, its ends'
// halves seen overlapping (the band's halves joined). Seen along z the centre circle is an ellipse whose least radius of
// curvature is 2.5. Under lines along y across the band and its ends,
// padded 2 up from z = 5, the pad keeps within the shadow on either side;
// the peer is Open CASCADE's band of parallel curves closed by its end
// circles seen along z, extruded (its halves' prisms fused).
TEST_F(PrismShadowTest, AnOpenWireOverPartOfASlantedTorusAddsWithinItsShadow) {
  const gp_Dir axis(1, 0, 1);
  const gp_Pnt origin(0, 0, -20);
  const gp_Ax2 plain(origin, axis, gp_Dir(0, 1, 0)), other(origin, axis, gp_Dir(-0.5, 1, 0.5));
  const struct {
    const char* name;
    gp_Ax2 frame;
    double minor, turn;
    std::vector<double> lines;
    double bore;  // a pipe's inner radius, 0 for a solid tube
    bool halves;  // the peer made of the band's halves
  } rows[] = {{"a quarter, an end edge-on", plain, 1, ZYLPI / 2, {-2}, 0, false},
              {"a quarter about another start", other, 1, ZYLPI / 2, {-3}, 0, false},
              {"three quarters", plain, 1, 3 * ZYLPI / 2, {-3.2, 2.5}, 0, false},
              {"half a turn of a thicker tube", plain, 1.5, ZYLPI, {-2}, 0, false},
              {"a pipe's elbow", other, 1, ZYLPI / 2, {-3}, 0.5, false},
              {"nearly a whole turn", plain, 1, 1.95 * ZYLPI, {0.3, -2}, 0, true}};
  for (const auto& row : rows) {
    TopoDS_Shape torus = BRepPrimAPI_MakeTorus(row.frame, 5, row.minor, row.turn).Shape();
    if (row.bore > 0)
      torus = PeerBoolean(PeerOperation::Diff, torus, BRepPrimAPI_MakeTorus(row.frame, 5, row.bore, row.turn).Shape());
    ZYLBody* solid = ZYLOccShapeConverter(&factory).ToBody(torus);
    ASSERT_NE(solid, nullptr);
    double outline = 0;
    const auto prism = [&](double iFrom, double iTo, bool iCapFrom, bool iCapTo) {
      double length = 0;
      const TopoDS_Face face = PeerPartTorusShadow(row.frame, 5, row.minor, iFrom, iTo, iCapFrom, iCapTo, length);
      outline += length;
      return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 2)).Shape();
    };
    const TopoDS_Shape shadow = row.halves ? PeerBoolean(PeerOperation::Union, prism(0, row.turn / 2, true, false),
                                                         prism(row.turn / 2, row.turn, false, true))
                                           : prism(0, row.turn, true, true);
    ExpectPadsWithinShadow(solid, row.name, row.lines, shadow, outline);
  }
}

// Open CASCADE's shadow of a solid seen along z: its area on the side of
// the line x = iX (1: x below it) within the solid's box, the share of the
// lines along z through the middles of an iCells by iCells grid there
// that meet the solid.
double PeerShadowArea(const TopoDS_Shape& iSolid, double iX, int iSide, int iCells) {
  Bnd_Box box;
  BRepBndLib::AddOptimal(iSolid, box, false, false);
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  box.Get(x0, y0, z0, x1, y1, z1);
  if (iSide) x1 = std::min(x1, iX);
  if (!iSide) x0 = std::max(x0, iX);
  if (x1 <= x0) return 0;
  IntCurvesFace_ShapeIntersector meets;
  meets.Load(iSolid, 1e-9);
  const double dx = (x1 - x0) / iCells, dy = (y1 - y0) / iCells;
  int met = 0;
  for (int i = 0; i < iCells; ++i)
    for (int j = 0; j < iCells; ++j) {
      meets.Perform(gp_Lin(gp_Pnt(x0 + dx * (i + 0.5), y0 + dy * (j + 0.5), z0 - 1), gp_Dir(0, 0, 1)), 0, z1 - z0 + 2);
      met += meets.NbPnt() > 0;
    }
  return met * dx * dy;
}

// Torus parts not whole about their tube, of a quarter turn about (1, 0, 1)
// from (0, 0, -20) of radii 5 and 1 (not convex): cut across its tube by
// the plane z = -19.5 (its torus face bounded by the plane's quartic and
// part of an end circle); half its tube, cut along the plane of its
// centre circle, either half (its far end seen edge on); a pipe's elbow
// (its bore of radius 0.5) cut across alike, its bore's rim hidden under
// the shadow. Torus parts whole about their tube whose centre circle seen
// along z bends within the tube: a quarter, half a turn and nearly a
// whole turn (its band over itself) about (3, 0, 1), and a pipe's elbow
// of the quarter. Under lines along
// y across the shadow, padded 2 up from z = 5 on either side, the pad is
// a valid solid whose volume is twice the shadow's area beside the line
// within the resolution times the outline, each point along its edges
// over the solid within the resolution (a line along z through it passes
// that near), and the factory as it was once it is removed.
// Minutes under the sanitizers: a test of its own.
class PrismTorusRimSlowTest : public PrismShadowTest {};

TEST_F(PrismTorusRimSlowTest, AnOpenWireOverATorusPartNotWholeAboutOrBendingWithinItsTubeAddsWithinItsShadow) {
  const gp_Pnt origin(0, 0, -20);
  const gp_Dir axis(1, 0, 1), x(0, 1, 0);
  const gp_Ax2 frame(origin, axis, x);
  const TopoDS_Shape quarter = BRepPrimAPI_MakeTorus(frame, 5, 1, ZYLPI / 2).Shape();
  const TopoDS_Shape below = BRepPrimAPI_MakeBox(gp_Pnt(-20, -20, -40), 40, 40, 20.5).Shape();
  // The half space beyond the centre circle's plane (iAbove) or before it.
  const auto half = [&](bool iAbove) {
    const gp_Vec in = gp_Vec(x) * 20 + gp_Vec(frame.YDirection()) * 20;
    return BRepPrimAPI_MakeBox(gp_Ax2(origin.Translated(-in).Translated(gp_Vec(axis) * (iAbove ? 0 : -20)), axis, x),
                               40, 40, 20)
        .Shape();
  };
  // About (3, 0, 1), seen along z its centre circle is an ellipse whose
  // least radius of curvature, 0.5 at the ends of its major axis along y,
  // is within the tube: parts of a turn centred on that end.
  const gp_Dir steepAxis(3, 0, 1);
  const gp_Ax2 steepFrame(origin, steepAxis, gp_Dir(gp_Vec(0, 1, 0).Rotated(gp_Ax1(origin, steepAxis), -ZYLPI / 4)));
  const auto steep = [&](double iTurn) {
    const gp_Ax2 frame = steepFrame.Rotated(gp_Ax1(origin, steepAxis), ZYLPI / 4 - iTurn / 2);
    return BRepPrimAPI_MakeTorus(frame, 5, 1, iTurn).Shape();
  };
  const struct {
    const char* name;
    TopoDS_Shape solid;
    std::vector<double> lines;
    double outline;  // about the shadow's length round
  } rows[] = {{"a quarter cut across its tube", PeerBoolean(PeerOperation::Inter, quarter, below), {-0.5, -1.2}, 9},
              {"the half of its tube above its centre circle", PeerBoolean(PeerOperation::Inter, quarter, half(true)),
               {-2, 0.5}, 22},
              {"the half of its tube below its centre circle", PeerBoolean(PeerOperation::Inter, quarter, half(false)),
               {-2.5, -1}, 22},
              {"a pipe's elbow cut across its tube",
               PeerBoolean(PeerOperation::Inter,
                           PeerBoolean(PeerOperation::Diff, quarter, BRepPrimAPI_MakeTorus(frame, 5, 0.5, ZYLPI / 2).Shape()),
                           below),
               {-0.5, -1.2}, 9},
              {"a quarter bending within its tube", steep(ZYLPI / 2), {-1, 0.5}, 16},
              {"half a turn bending within its tube", steep(ZYLPI), {-1, 0.5}, 26},
              {"nearly a whole turn bending within its tube, its band over itself", steep(1.9 * ZYLPI), {-1, 0.5}, 50},
              {"a pipe's elbow bending within its tube",
               PeerBoolean(PeerOperation::Diff, steep(ZYLPI / 2),
                           BRepPrimAPI_MakeTorus(steepFrame, 5, 0.5, ZYLPI / 2).Shape()),
               {-1, 0.5}, 16}};
  for (const auto& row : rows) {
    ZYLBody* solid = ZYLOccShapeConverter(&factory).ToBody(row.solid);
    ASSERT_NE(solid, nullptr) << row.name;
    for (const double at : row.lines)
      for (const int side : {1, 0}) {
        SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(at) + ", side " + std::to_string(side));
        size_t before = 0;
        const std::unique_ptr<ZYLTopPrism> op =
            RunLinePad(solid, ZYLMathPoint(at, -30, 5), ZYLMathPoint(at, 30, 5), ZYLMathVector(0, 0, 1), side, before);
        ASSERT_NE(op->GetResult(), nullptr);
        const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
        EXPECT_TRUE(OccValid(ours));
        EXPECT_NEAR(OccVolume(ours), 2 * PeerShadowArea(row.solid, at, side, 150),
                    row.outline * 2 * factory.GetResolution());
        // The points along the edges of its top (its walls' edges lie under them).
        double farthest = 0;
        BRepExtrema_DistShapeShape distance;
        distance.LoadS2(row.solid);
        for (TopExp_Explorer it(ours, TopAbs_EDGE); it.More(); it.Next()) {
          const BRepAdaptor_Curve curve(TopoDS::Edge(it.Current()));
          for (const double share : {0.25, 0.75}) {
            const gp_Pnt p = curve.Value(curve.FirstParameter() + share * (curve.LastParameter() - curve.FirstParameter()));
            if (p.Z() < 6.5 || std::fabs(p.X() - at) < 1e-6) continue;
            distance.LoadS1(BRepBuilderAPI_MakeEdge(gp_Pnt(p.X(), p.Y(), -40), gp_Pnt(p.X(), p.Y(), 10)).Edge());
            if (distance.Perform() && distance.IsDone()) farthest = std::max(farthest, distance.Value());
          }
        }
        EXPECT_LT(farthest, factory.GetResolution());
        factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
        EXPECT_EQ(Objects(), before);
      }
  }
}

}  // namespace

namespace {

// A plate with a notch (not convex: the square x, y in [-4, 4] between
// z = -1 and -0.6, less its quarter x, y > 0) and a lemon lying along x
// through it: the turn about the line y = 0.5, z = 0 of the parabola
// from (-3, 0.5) through 1.5 higher at x = 0 to (3, 0.5). Seen along z
// its surface turns away within its face along the parabola and its
// mirror, half of which stands out over the notch (the surface of
// revolution comes in approximated as a NURBS surface). Under lines along y across the notch, padded 2 up from
// z = 5, the pad keeps within the shadow; the peer is Open CASCADE's
// plate outline and lemon section, extruded.
// Two minutes a row under the sanitizers: each row a test of its own.
struct LemonRow {
  const char* name;
  TopoDS_Shape solid;
  TopoDS_Shape shadow;
};

// Row iRow of the lemon's solids (0 as made, 1 the lemon converted to
// NURBS, 2 the whole solid converted), with the shadow they all cast.
LemonRow LemonOnANotchedPlate(int iRow) {
  TColgp_Array1OfPnt poles(1, 3);
  poles(1) = gp_Pnt(-3, 0.5, 0), poles(2) = gp_Pnt(0, 3.5, 0), poles(3) = gp_Pnt(3, 0.5, 0);
  const Handle(Geom_BezierCurve) parabola = new Geom_BezierCurve(poles);
  const gp_Ax1 axis(gp_Pnt(0, 0.5, 0), gp_Dir(1, 0, 0));
  const TopoDS_Edge profile = BRepBuilderAPI_MakeEdge(parabola).Edge();
  const TopoDS_Shape lemon = BRepPrimAPI_MakeRevol(
      BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(
                                  profile, BRepBuilderAPI_MakeEdge(gp_Pnt(3, 0.5, 0), gp_Pnt(-3, 0.5, 0)).Edge())
                                  .Wire())
          .Face(),
      axis, 2 * ZYLPI).Shape();
  const TopoDS_Shape plate =
      PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeBox(gp_Pnt(-4, -4, -1), 8, 8, 0.4).Shape(),
                  BRepPrimAPI_MakeBox(gp_Pnt(0, 0, -2), 5, 5, 2).Shape());
  // The shadow: the plate's outline and the lemon's section by z = 0,
  // moved to z = 5 and extruded 2.
  gp_Trsf up, mirror;
  up.SetTranslation(gp_Vec(0, 0, 5));
  mirror.SetMirror(gp_Ax2(gp_Pnt(0, 0.5, 0), gp_Dir(0, 1, 0)));
  const TopoDS_Edge mirrored = TopoDS::Edge(BRepBuilderAPI_Transform(profile, mirror, true).Shape());
  const TopoDS_Face section = BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(profile, mirrored).Wire()).Face();
  const TopoDS_Shape sectionUp = BRepBuilderAPI_Transform(section, up, true).Shape();
  const TopoDS_Shape plateUp = BRepBuilderAPI_Transform(
      PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeBox(gp_Pnt(-4, -4, 0), 8, 8, 2).Shape(),
                  BRepPrimAPI_MakeBox(gp_Pnt(0, 0, -1), 5, 5, 4).Shape()),
      up, true).Shape();
  const TopoDS_Shape shadow =
      PeerBoolean(PeerOperation::Union, plateUp, BRepPrimAPI_MakePrism(sectionUp, gp_Vec(0, 0, 2)).Shape());
  const TopoDS_Shape joined = PeerBoolean(PeerOperation::Union, plate, lemon);
  switch (iRow) {
    case 0:
      return {"a lemon of revolution on a notched plate", joined, shadow};
    case 1:
      return {"the lemon converted to NURBS on a notched plate",
              PeerBoolean(PeerOperation::Union, plate, BRepBuilderAPI_NurbsConvert(lemon).Shape()), shadow};
    default:
      return {"the whole solid converted to NURBS", BRepBuilderAPI_NurbsConvert(joined).Shape(), shadow};
  }
}

constexpr int kLemonRows = 3;

class PrismSilhouetteRimSlowTest : public PrismShadowTest, public ::testing::WithParamInterface<int> {};

TEST_P(PrismSilhouetteRimSlowTest, AnOpenWireOverANotchedPlateAndASurfaceTurningWithinItsFaceAddsWithinItsShadow) {
  const LemonRow row = LemonOnANotchedPlate(GetParam());
  ZYLBody* solid = ZYLOccShapeConverter(&factory).ToBody(row.solid);
  ASSERT_NE(solid, nullptr) << row.name;
  ExpectPadsWithinShadow(solid, row.name, {1, 2.2}, row.shadow, 50);
}

INSTANTIATE_TEST_SUITE_P(Rows, PrismSilhouetteRimSlowTest, ::testing::Range(0, kLemonRows));

}  // namespace
