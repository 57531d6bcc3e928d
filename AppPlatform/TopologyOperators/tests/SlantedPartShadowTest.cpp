// Open wires padded onto solids that are not convex with parts of a turn
// of cylinders and cones slanted to the direction (a half pipe, a bracket's
// fillet, half tapered pipes, half pipes cut aslant) and onto a ball cut
// aslant: the tool keeps within the solid's shadow within the resolution,
// beside Open CASCADE's own column of the solid's faces or hull of its
// points; and onto prisms along the direction or aslant, ours and
// converted, of plates with a cubic or elliptic side; a tool the booleans
// cannot cut by the outline fails.
#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools.hxx>
#include <ElSLib.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Cone.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FreeProfileFixture.h"
#include "PrismShadowFixture.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopologyErrors.h"

namespace {

class SlantedPartShadowTest : public PrismShadowTest {};

// Open CASCADE's column up z of a solid: the union of the prisms of its
// faces, each swept 60 up, once the solid is split by iCuts (the planes
// holding its curved faces' outlines seen along z, so that no face folds
// over itself seen so); planar faces along z and the faces on the cuts
// (inside the solid) sweep nothing more.
TopoDS_Shape PeerColumnOfFaces(const TopoDS_Shape& iSolid, const std::vector<gp_Pln>& iCuts) {
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape arguments, tools;
  arguments.Append(iSolid);
  for (const gp_Pln& plane : iCuts) tools.Append(BRepBuilderAPI_MakeFace(plane, -100, 100, -100, 100).Face());
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.Build();
  EXPECT_TRUE(splitter.IsDone());
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(splitter.Shape(), TopAbs_FACE, faces);
  std::vector<TopoDS_Shape> prisms;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face& face = TopoDS::Face(faces(i));
    const BRepAdaptor_Surface surface(face);
    if (surface.GetType() == GeomAbs_Plane) {
      const gp_Pln plane = surface.Plane();
      bool onCut = false;
      for (const gp_Pln& cut : iCuts)
        onCut = onCut || (cut.Axis().Direction().IsParallel(plane.Axis().Direction(), 1e-9) &&
                          cut.Distance(plane.Location()) < 1e-9);
      if (onCut) continue;
    }
    // Only the faces the solid leaves by up z (their outward normal up)
    // cover its shadow.
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    gp_Pnt middle;
    gp_Vec du, dv;
    surface.D1((u0 + u1) / 2, (v0 + v1) / 2, middle, du, dv);
    const double up = du.Crossed(dv).Normalized().Z() * (face.Orientation() == TopAbs_REVERSED ? -1 : 1);
    if (up <= 1e-9) continue;
    prisms.push_back(BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 60)).Shape());
  }
  // One after another, from the other end where Open CASCADE's fuse fails
  // (it does on some orders of prisms meeting along tangent faces).
  for (const bool reversed : {false, true}) {
    if (reversed) std::reverse(prisms.begin(), prisms.end());
    TopoDS_Shape column = prisms.front();
    for (size_t k = 1; k < prisms.size() && !column.IsNull(); ++k)
      column = PeerBoolean(PeerOperation::Union, column, prisms[k]);
    if (!column.IsNull()) return column;
  }
  ADD_FAILURE() << "Open CASCADE could not fuse the faces' prisms";
  return TopoDS_Shape();
}

// The plane through a cylinder's axis (iAxis) holding its outline's
// generators seen along z.
gp_Pln CylinderOutlinePlane(const gp_Ax1& iAxis) {
  const gp_Vec a(iAxis.Direction());
  return gp_Pln(iAxis.Location(), gp_Dir(a.Crossed(a.Crossed(gp_Vec(0, 0, 1)))));
}

// The plane through a cone's apex holding its outline's generators seen
// along z: the two generators along which its normal is across z (found
// on a fine sampling of its turn, refined by bisection).
gp_Pln ConeOutlinePlane(const gp_Cone& iCone) {
  const auto across = [&](double iU) {
    gp_Pnt p;
    gp_Vec du, dv;
    ElSLib::ConeD1(iU, 1, iCone.Position(), iCone.RefRadius(), iCone.SemiAngle(), p, du, dv);
    return du.Crossed(dv).Z();
  };
  std::vector<gp_Dir> generators;
  constexpr int samples = 720;
  for (int i = 0; i < samples; ++i) {
    double a = 2 * ZYLPI * i / samples, b = 2 * ZYLPI * (i + 1) / samples;
    if ((across(a) > 0) == (across(b) > 0)) continue;
    for (int step = 0; step < 60; ++step) {
      const double m = (a + b) / 2;
      ((across(m) > 0) == (across(a) > 0) ? a : b) = m;
    }
    generators.emplace_back(gp_Vec(iCone.Apex(), ElSLib::ConeValue(a, 1, iCone.Position(), iCone.RefRadius(),
                                                                    iCone.SemiAngle())));
  }
  EXPECT_EQ(generators.size(), 2u);
  if (generators.size() != 2) return gp_Pln();
  return gp_Pln(iCone.Apex(), generators[0].Crossed(generators[1]));
}

// A bracket's section in the plane across iFrame's axis (its X and Y),
// turned by iTurn about the axis: an L of legs 4 long and 1 thick, its
// inner corner rounded by a quarter circle of radius 1; prismed 10 along
// the axis.
TopoDS_Shape PeerBracket(const gp_Ax2& iFrame, double iTurn) {
  const gp_Ax2 frame = iFrame.Rotated(gp_Ax1(iFrame.Location(), iFrame.Direction()), iTurn);
  const auto at = [&](double iS, double iT) {
    return iFrame.Location().Translated(gp_Vec(frame.XDirection()) * iS + gp_Vec(frame.YDirection()) * iT);
  };
  BRepBuilderAPI_MakeWire wire;
  const std::pair<double, double> corners[] = {{0, 0}, {4, 0}, {4, 1}, {2, 1}};
  for (size_t i = 0; i + 1 < std::size(corners); ++i)
    wire.Add(BRepBuilderAPI_MakeEdge(at(corners[i].first, corners[i].second),
                                     at(corners[i + 1].first, corners[i + 1].second))
                 .Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(
               GC_MakeArcOfCircle(at(2, 1), at(2 - std::sqrt(0.5), 2 - std::sqrt(0.5)), at(1, 2)).Value())
               .Edge());
  const std::pair<double, double> rest[] = {{1, 2}, {1, 4}, {0, 4}, {0, 0}};
  for (size_t i = 0; i + 1 < std::size(rest); ++i)
    wire.Add(BRepBuilderAPI_MakeEdge(at(rest[i].first, rest[i].second), at(rest[i + 1].first, rest[i + 1].second))
                 .Edge());
  const TopoDS_Face section = BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
  return BRepPrimAPI_MakePrism(section, gp_Vec(iFrame.Direction()) * 10).Shape();
}

// Solids that are not convex about (1, 0, 1) from (0, 0, -20), with parts
// of a turn of cylinders slanted to z: half a pipe (radii 3 and 2, 10
// long) starting off the outline's generators, so that its outer half turn
// is parted by one of them; a bracket whose inner fillet (a quarter turn,
// concave) its outline's generators cross; half a pipe starting on them
// cut aslant by the plane z = -15 (its half turns ending on ellipses
// there, not rectangles of their parameters). Seen along z each face's pieces
// between its outline's generators sweep their shadows once. Under lines
// along y across them, padded 2 up from z = 5, the pad keeps within the
// outline on either side; the peer is the union of Open CASCADE's prisms
// of the solid's faces once it is split by the plane through the axis
// holding the outline's generators.
TEST_F(SlantedPartShadowTest, AnOpenWireOverASolidWithPartsOfSlantedCylindersAddsWithinItsShadow) {
  const gp_Dir axis(1, 0, 1);
  const gp_Pnt origin(0, 0, -20);
  const gp_Ax2 other(origin, axis, gp_Dir(-0.5, 1, 0.5)), plain(origin, axis, gp_Dir(0, 1, 0));
  // The half pipe starting on the outline's generators, and the sides
  // z <= -11.8 and 2x + z <= c of planes cutting its far end: its far
  // circle (z from -12.93 to -10.81) cut about its top, and at c = -0.06
  // about its ends too, across the top's cut (the end on two planes
  // alone), at c = 0.5 short of it (the circle between).
  const TopoDS_Shape pipe = PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeCylinder(plain, 3, 10, ZYLPI).Shape(),
                                        BRepPrimAPI_MakeCylinder(plain, 2, 10, ZYLPI).Shape());
  const TopoDS_Shape below = BRepPrimAPI_MakeBox(gp_Pnt(-20, -20, -40), 40, 40, 28.2).Shape();
  const auto side = [](double iC) {
    const gp_Dir n(-2, 0, -1);  // into the side kept
    const gp_Pnt on(iC / 2, 0, 0);
    return BRepPrimAPI_MakeBox(gp_Ax2(on.Translated(gp_Vec(0, -20, 0) + gp_Vec(gp_Dir(-1, 0, 2)) * 20), n,
                                      gp_Dir(0, 1, 0)),
                               40, 40, 40)
        .Shape();
  };
  const TopoDS_Shape aslant = side(-0.06), aslantOff = side(0.5);
  const struct {
    const char* name;
    TopoDS_Shape solid;
    std::vector<double> lines;
    double outline;  // the outline's length, about
  } rows[] = {{"half a pipe", PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeCylinder(other, 3, 10, ZYLPI).Shape(),
                                          BRepPrimAPI_MakeCylinder(other, 2, 10, ZYLPI).Shape()),
               {3}, 2 * 7.1 + 2 * ZYLPI * 3},
              {"a bracket with a fillet", PeerBracket(gp_Ax2(origin, axis, gp_Dir(0, 1, 0)), 0.5), {1.5, 4},
               2 * 7.1 + 4 * 4},
              {"half a pipe cut aslant",
               PeerBoolean(PeerOperation::Inter,
                           PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeCylinder(plain, 3, 10, ZYLPI).Shape(),
                                       BRepPrimAPI_MakeCylinder(plain, 2, 10, ZYLPI).Shape()),
                           BRepPrimAPI_MakeBox(gp_Pnt(-20, -20, -40), 40, 40, 25).Shape()),
               {3, -1}, 2 * 7.1 + 2 * ZYLPI * 3},
              {"half a pipe cut aslant at its near end",
               PeerBoolean(PeerOperation::Inter,
                           PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeCylinder(plain, 3, 10, ZYLPI).Shape(),
                                       BRepPrimAPI_MakeCylinder(plain, 2, 10, ZYLPI).Shape()),
                           BRepPrimAPI_MakeBox(gp_Pnt(-20, -20, -17), 40, 40, 20).Shape()),
               {4, 6}, 2 * 7.1 + 2 * ZYLPI * 3},
              {"half a pipe whose near circle a plane cuts",
               PeerBoolean(PeerOperation::Inter, pipe, BRepPrimAPI_MakeBox(gp_Pnt(-20, -20, -19), 40, 40, 22).Shape()),
               {3}, 2 * 7.1 + 2 * ZYLPI * 3},
              {"half a pipe whose far circle a plane cuts", PeerBoolean(PeerOperation::Inter, pipe, below), {3, 5},
               2 * 7.1 + 2 * ZYLPI * 3},
              {"half a pipe ending on two planes",
               PeerBoolean(PeerOperation::Inter, PeerBoolean(PeerOperation::Inter, pipe, below), aslant), {3, 5},
               2 * 7.1 + 2 * ZYLPI * 3},
              {"half a pipe ending on two planes and its circle",
               PeerBoolean(PeerOperation::Inter, PeerBoolean(PeerOperation::Inter, pipe, below), aslantOff), {3, 5},
               2 * 7.1 + 2 * ZYLPI * 3}};
  for (const auto& row : rows) {
    ZYLBody* solid = ZYLOccShapeConverter(&factory).ToBody(row.solid);
    ASSERT_NE(solid, nullptr);
    const TopoDS_Shape column = PeerColumnOfFaces(row.solid, {CylinderOutlinePlane(gp_Ax1(origin, axis))});
    ASSERT_FALSE(column.IsNull());
    ExpectPadsWithinShadow(solid, row.name, row.lines, column, row.outline);
  }
}

// Half tapered pipes from (0, 0, -20): half turns of two cones' frustums
// (radii 4 to 2 and 3 to 1 over 10, apexes apart) starting off their
// outlines' generators, about (1, 0, 1) (slanted to z) and about (1, 0, 0)
// (across it: its circles seen edge on), and the first cut aslant by the
// plane z = -15 (its half turns ending on conics there, which the cut
// face's outline shares), the last by z = -13 across its far circles
// (ending on the plane and on the circles beside it). Seen along z each cone's pieces
// between its outline's generators, which pass its apex, sweep their
// shadows once. Under a line along y across them, padded 2 up from z = 5,
// the pad keeps within the outline on either side; the peer is the union
// of Open CASCADE's prisms of the solid's faces once it is split by the
// planes through each apex holding that cone's outline's generators.
TEST_F(SlantedPartShadowTest, AnOpenWireOverASolidWithPartsOfSlantedConesAddsWithinItsShadow) {
  const gp_Pnt origin(0, 0, -20);
  const struct {
    const char* name;
    gp_Ax2 frame;
    double cut;  // the plane across z cutting it above, 0 for none
  } rows[] = {{"half a tapered pipe", gp_Ax2(origin, gp_Dir(1, 0, 1), gp_Dir(-0.5, 1, 0.5)), 0},
              {"half a tapered pipe across", gp_Ax2(origin, gp_Dir(1, 0, 0), gp_Dir(0, 1, 1)), 0},
              {"half a tapered pipe cut aslant", gp_Ax2(origin, gp_Dir(1, 0, 1), gp_Dir(-0.5, 1, 0.5)), -15},
              {"half a tapered pipe whose far circles a plane cuts",
               gp_Ax2(origin, gp_Dir(1, 0, 1), gp_Dir(-0.5, 1, 0.5)), -13}};
  for (const auto& row : rows) {
    const gp_Cone outer(gp_Ax3(row.frame), -std::atan(0.2), 4), inner(gp_Ax3(row.frame), -std::atan(0.2), 3);
    TopoDS_Shape pipe = PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeCone(row.frame, 4, 2, 10, ZYLPI).Shape(),
                                    BRepPrimAPI_MakeCone(row.frame, 3, 1, 10, ZYLPI).Shape());
    if (row.cut)
      pipe = PeerBoolean(PeerOperation::Inter, pipe,
                         BRepPrimAPI_MakeBox(gp_Pnt(-20, -20, -40), 40, 40, 40 + row.cut).Shape());
    ZYLBody* solid = ZYLOccShapeConverter(&factory).ToBody(pipe);
    ASSERT_NE(solid, nullptr);
    const TopoDS_Shape column = PeerColumnOfFaces(pipe, {ConeOutlinePlane(outer), ConeOutlinePlane(inner)});
    ASSERT_FALSE(column.IsNull());
    ExpectPadsWithinShadow(solid, row.name, {3}, column, 2 * 10 + 2 * ZYLPI * 4);
  }
}

// Solids that are not convex with parts of a turn of cylinders and cones
// slanted to z ending on other curved faces: half a pipe about (1, 0, 1)
// from (0, 0, -20) (radii 3 and 2, 10 long) whose far end lies on the
// cylinder of radius 8.5 about the line along y through its start, or on
// the cone about that line (radius 10 at y = -20 to 7 at y = 20, slanted
// to the pipe's end), or whose near end lies on the cylinder of radius
// 1.5 there too (the pipe between two cylinders, its near end concave);
// half a tapered pipe (radii 4 to 2 and 3 to 1) ending on that cylinder;
// half a pipe starting on its outline's generators, and whole pipes, their
// seams off the outline or on it (the search for a point's parameters
// stopping on the seam's far side), ending on that cylinder. Their turns
// are neither rectangles of their parameters nor end on planes. Under lines along y across them, padded 2 up from z = 5, the
// pad keeps within the outline on either side; the peer is the union of
// Open CASCADE's prisms of the solid's faces once it is split by the
// planes holding the outlines' generators of the half turns and of the
// end's surface.
// Minutes under the sanitizers: a test of its own.
class SlantedTurnRimSlowTest : public SlantedPartShadowTest {};

TEST_F(SlantedTurnRimSlowTest, AnOpenWireOverPartsOfSlantedTurnsEndingOnOtherCurvedFacesAddsWithinItsShadow) {
  const gp_Dir axis(1, 0, 1);
  const gp_Pnt origin(0, 0, -20);
  const gp_Ax2 plain(origin, axis, gp_Dir(0, 1, 0)), other(origin, axis, gp_Dir(-0.5, 1, 0.5));
  const gp_Ax2 across(gp_Pnt(0, -20, -20), gp_Dir(0, 1, 0));
  const TopoDS_Shape pipe = PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeCylinder(other, 3, 10, ZYLPI).Shape(),
                                        BRepPrimAPI_MakeCylinder(other, 2, 10, ZYLPI).Shape());
  const TopoDS_Shape tapered = PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeCone(other, 4, 2, 10, ZYLPI).Shape(),
                                           BRepPrimAPI_MakeCone(other, 3, 1, 10, ZYLPI).Shape());
  const TopoDS_Shape plainPipe = PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeCylinder(plain, 3, 10, ZYLPI).Shape(),
                                             BRepPrimAPI_MakeCylinder(plain, 2, 10, ZYLPI).Shape());
  const auto wholePipe = [](const gp_Ax2& iFrame) {
    return PeerBoolean(PeerOperation::Diff, BRepPrimAPI_MakeCylinder(iFrame, 3, 10).Shape(),
                       BRepPrimAPI_MakeCylinder(iFrame, 2, 10).Shape());
  };
  const TopoDS_Shape wide = BRepPrimAPI_MakeCylinder(across, 8.5, 40).Shape();
  const TopoDS_Shape cone = BRepPrimAPI_MakeCone(across, 10, 7, 40).Shape();
  const TopoDS_Shape narrow = BRepPrimAPI_MakeCylinder(across, 1.5, 40).Shape();
  const gp_Ax1 turnAxis(origin, axis);
  const gp_Pln acrossPlane = CylinderOutlinePlane(gp_Ax1(across.Location(), across.Direction()));
  const gp_Cone outer(gp_Ax3(other), -std::atan(0.2), 4), inner(gp_Ax3(other), -std::atan(0.2), 3);
  const gp_Cone end(gp_Ax3(across), -std::atan(3.0 / 40), 10);
  const struct {
    const char* name;
    TopoDS_Shape solid;
    std::vector<gp_Pln> cuts;
    std::vector<double> lines;
  } rows[] = {{"half a pipe ending on a cylinder", PeerBoolean(PeerOperation::Inter, pipe, wide),
               {CylinderOutlinePlane(turnAxis), acrossPlane}, {2, 4}},
              {"half a pipe ending on a cone", PeerBoolean(PeerOperation::Inter, pipe, cone),
               {CylinderOutlinePlane(turnAxis), ConeOutlinePlane(end)}, {2, 4}},
              {"half a pipe between two cylinders",
               PeerBoolean(PeerOperation::Diff, PeerBoolean(PeerOperation::Inter, pipe, wide), narrow),
               {CylinderOutlinePlane(turnAxis), acrossPlane}, {2, 4}},
              {"half a tapered pipe ending on a cylinder", PeerBoolean(PeerOperation::Inter, tapered, wide),
               {ConeOutlinePlane(outer), ConeOutlinePlane(inner), acrossPlane}, {2, 4}},
              {"half a pipe starting on its outline ending on a cylinder",
               PeerBoolean(PeerOperation::Inter, plainPipe, wide), {CylinderOutlinePlane(turnAxis), acrossPlane}, {2, 4}},
              {"a pipe ending on a cylinder", PeerBoolean(PeerOperation::Inter, wholePipe(other), wide),
               {CylinderOutlinePlane(turnAxis), acrossPlane}, {2, 4}},
              {"a pipe ending on a cylinder, its seam on its outline",
               PeerBoolean(PeerOperation::Inter, wholePipe(plain), wide), {CylinderOutlinePlane(turnAxis), acrossPlane},
               {2, 4}}};
  for (const auto& row : rows) {
    ASSERT_FALSE(row.solid.IsNull()) << row.name;
    ZYLBody* solid = ZYLOccShapeConverter(&factory).ToBody(row.solid);
    ASSERT_NE(solid, nullptr) << row.name;
    const TopoDS_Shape column = PeerColumnOfFaces(row.solid, row.cuts);
    ASSERT_FALSE(column.IsNull()) << row.name;
    ExpectPadsWithinShadow(solid, row.name, row.lines, column, 2 * 7.1 + 2 * ZYLPI * 4);
  }
}

// A convex solid whose curved face is not the whole rectangle of its
// parameters: a ball of radius 3 about (0, 0, -20) cut aslant by the plane
// across (1, 0, 1) through (1, 0, -19) (its sphere face bounded by one
// circle off its latitudes, round its pole). Its outline seen along z is
// found at once, of the points within the face's loops. Under a line
// along y, padded 2 up from z = 5, the pad keeps within it on either side;
// the peer is the hull of Open CASCADE's points along the same solid
// within its faces, extruded.
TEST_F(SlantedPartShadowTest, AnOpenWireOverABallCutAslantAddsWithinItsWholeOutline) {
  const gp_Pnt origin(0, 0, -20);
  // Beyond the plane: a wide cylinder from it along the plane's normal.
  const TopoDS_Shape beyond = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 0, -19), gp_Dir(1, 0, 1)), 20, 20).Shape();
  const struct {
    const char* name;
    TopoDS_Shape solid;
    double x;
  } rows[] = {{"a ball cut aslant", PeerBoolean(PeerOperation::Inter, BRepPrimAPI_MakeSphere(origin, 3).Shape(), beyond),
               1.5}};
  for (const auto& row : rows) {
    ASSERT_FALSE(row.solid.IsNull());
    ZYLBody* solid = ZYLOccShapeConverter(&factory).ToBody(row.solid);
    ASSERT_NE(solid, nullptr);
    double outline = 0;
    const TopoDS_Shape shadow = BRepPrimAPI_MakePrism(PeerHullSeenAlongZ(row.solid, outline), gp_Vec(0, 0, 2)).Shape();
    ExpectPadsWithinShadow(solid, row.name, {row.x}, shadow, outline);
  }
}

// Prisms 4 up z from z = -20 of a plate with a notch in its side and a
// cubic bulging from the other, or half an ellipse from the one between
// (not convex), its plane
// across z or turned 0.3 about x (the ends slanted to z). The sides over
// the curve and the lines run along z and cast no shadow of their own; the
// end turned up, its curved edge read as its exact form, casts the whole
// shadow. Open CASCADE's own prisms of those plates, converted, have NURBS
// sides whose poles lie on lines along z: those cast none either. Prisms
// of the plates across z by (4, 0, 4), slanted to z (their sides over the
// curve NURBS, converted, or curves moved along it, ours): those sides
// cast the region between the curve at both ends, parted where their
// outline runs (the half ellipse's top), glued to the end's outline along
// the curve. Under
// lines along y across the notch, the plate and the bulge, padded 2 up
// from z = 5, the pad keeps within the outline on either side; the peer is
// Open CASCADE's prism of the same plate up z, or for those slanted the
// union of the prisms up z of its prism's faces.
TEST_F(SlantedPartShadowTest, AnOpenWireOverAPrismOfAFreeCurveAddsWithinItsShadow) {
  const auto notched = [](const FreePiece& iRight, const FreePiece& iTop) {
    return FreeContour{FreeLine(4, -4), iRight,          iTop,           FreeLine(-4, 1), FreeLine(0, 1),
                       FreeLine(0, -1), FreeLine(-4, -1), FreeLine(-4, -4)};
  };
  const FreePiece cubic = FreeNurbs(FreePiece::Nurbs, {{4, -4}, {6, -1}, {6, 1}, {4, 4}});
  const FreePiece half = FreeEllipse(0, 4, 4, 1.5, 0, ZYLPI);
  const gp_Vec up(0, 0, 4), aslant(4, 0, 4);
  const struct {
    const char* name;
    FreeContour plate;
    double tilt;  // about x
    std::vector<double> lines;
    bool converted;  // Open CASCADE's prism converted (its sides NURBS), else ours
    gp_Vec sweep;
    double fold;  // y of the side's outline, which the plane along the sweep and (0, 1, 1) there parts (0: none)
  } rows[] = {{"a notched plate with a cubic side", notched(cubic, FreeLine(-4, 4)), 0, {-2, 2, 4.5}, false, up, 0},
              {"a notched plate with a cubic side, slanted", notched(cubic, FreeLine(-4, 4)), 0.3, {-2, 2, 4.5}, false,
               up, 0},
              {"a notched plate with an elliptic side", notched(FreeLine(4, 4), half), 0, {-2, 2}, false, up, 0},
              {"a notched plate with an elliptic side, slanted", notched(FreeLine(4, 4), half), 0.3, {-2, 2}, false,
               up, 0},
              {"a converted notched plate with a cubic side, slanted", notched(cubic, FreeLine(-4, 4)), 0.3,
               {-2, 4.5}, true, up, 0},
              {"a converted notched plate with an elliptic side", notched(FreeLine(4, 4), half), 0, {2}, true, up, 0},
              {"a converted notched plate with a cubic side prismed aslant", notched(cubic, FreeLine(-4, 4)), 0,
               {1, 7}, true, aslant, 0},
              {"a notched plate with a cubic side prismed aslant", notched(cubic, FreeLine(-4, 4)), 0, {1, 7}, false,
               aslant, 0},
              {"a notched plate with an elliptic side prismed aslant", notched(FreeLine(4, 4), half), 0, {2, 6}, false,
               aslant, 5.5}};
  for (const auto& row : rows) {
    gp_Trsf turn, move;
    turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), row.tilt);
    move.SetTranslation(gp_Vec(0, 0, -20));
    const TopoDS_Shape plate =
        BRepBuilderAPI_Transform(FreeExtrusionTest::PeerFreeFace({row.plate}), move * turn, true).Shape();
    const TopoDS_Shape prism = BRepPrimAPI_MakePrism(plate, row.sweep).Shape();
    ZYLBody* solid = nullptr;
    std::unique_ptr<ZYLTopPrism> made;
    if (row.converted) {
      solid = ZYLOccShapeConverter(&factory).ToBody(prism);
    } else {
      ZYLBody* profile = ZYLOccShapeConverter(&factory).ToBody(plate);
      ASSERT_NE(profile, nullptr);
      const gp_Dir way(row.sweep);
      made.reset(ZYLTopCreatePrism(&factory, profile, ZYLMathVector(way.X(), way.Y(), way.Z()), 0,
                                   row.sweep.Magnitude()));
      made->Run();
      solid = made->GetResult();
    }
    ASSERT_NE(solid, nullptr);
    // The peer's column: the plate's prism up z, or the faces' prisms once
    // the side is split across where its outline runs (else by a plane far
    // above, which cuts nothing).
    const gp_Pln fold = row.fold ? gp_Pln(gp_Pnt(0, row.fold, -20), gp_Dir(-1, -1, 1)) : gp_Pln(gp_Pnt(0, 0, 100), gp_Dir(0, 0, 1));
    const TopoDS_Shape column = row.sweep.IsParallel(up, 1e-9) ? BRepPrimAPI_MakePrism(plate, gp_Vec(0, 0, 60)).Shape()
                                                               : PeerColumnOfFaces(prism, {fold});
    ASSERT_FALSE(column.IsNull());
    ExpectPadsWithinShadow(solid, row.name, row.lines, column, 42);  // the outline's length, about
  }
}

// A notched plate (not convex) between two sheets bulging up: NURBS
// bumps over [-10, 10] x [-10, 10] about z = -14 and z = -22, or a dome
// turned about z (a surface of revolution, converted as a NURBS: a pole
// at its axis) above or below; the plate's sides run along z. Each sheet is turned
// along z, or away from it, everywhere: the one turned along it casts its
// loops seen along z. Under lines along y across the notch and the plate,
// padded 2 up from z = 5, the pad keeps within the outline on either side;
// the peer is Open CASCADE's prism of the plate up z.
TEST_F(SlantedPartShadowTest, AnOpenWireOverAPlateBetweenCurvedSheetsAddsWithinItsShadow) {
  const auto bump = [](double iZ) {
    TColgp_Array2OfPnt poles(1, 3, 1, 3);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) poles.SetValue(i, j, gp_Pnt(10.0 * (i - 2), 10.0 * (j - 2), iZ + (i == 2 && j == 2 ? 1.5 : 0)));
    TColStd_Array1OfReal knots(1, 2);
    TColStd_Array1OfInteger multiplicities(1, 2);
    knots.SetValue(1, 0), knots.SetValue(2, 1), multiplicities.SetValue(1, 3), multiplicities.SetValue(2, 3);
    return BRepBuilderAPI_MakeFace(new Geom_BSplineSurface(poles, knots, knots, multiplicities, multiplicities, 2, 2),
                                   1e-7)
        .Face();
  };
  const auto dome = [](double iZ) {
    TColgp_Array1OfPnt poles(1, 3);
    poles.SetValue(1, gp_Pnt(0, 0, iZ)), poles.SetValue(2, gp_Pnt(6, 0, iZ)), poles.SetValue(3, gp_Pnt(12, 0, iZ - 2));
    TColStd_Array1OfReal knots(1, 2);
    TColStd_Array1OfInteger multiplicities(1, 2);
    knots.SetValue(1, 0), knots.SetValue(2, 1), multiplicities.SetValue(1, 3), multiplicities.SetValue(2, 3);
    const Handle(Geom_BSplineCurve) profile = new Geom_BSplineCurve(poles, knots, multiplicities, 2);
    return BRepBuilderAPI_MakeFace(new Geom_SurfaceOfRevolution(profile, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1))),
                                   1e-7)
        .Face();
  };
  const FreeContour notched{FreeLine(4, -4), FreeLine(4, 4),   FreeLine(-4, 4),  FreeLine(-4, 1),
                            FreeLine(0, 1),  FreeLine(0, -1), FreeLine(-4, -1), FreeLine(-4, -4)};
  gp_Trsf move;
  move.SetTranslation(gp_Vec(0, 0, -30));
  const TopoDS_Shape plate = BRepBuilderAPI_Transform(FreeExtrusionTest::PeerFreeFace({notched}), move, true).Shape();
  const struct {
    const char* name;
    TopoDS_Face top, bottom;
  } rows[] = {{"a plate between two bumps", bump(-14), bump(-22)},
              {"a plate between a dome and a bump", dome(-13), bump(-22)},
              {"a plate between a bump and a dome", bump(-14), dome(-21)}};
  for (const auto& row : rows) {
    const TopoDS_Shape below = BRepPrimAPI_MakePrism(row.top, gp_Vec(0, 0, -40)).Shape();
    const TopoDS_Shape above = BRepPrimAPI_MakePrism(row.bottom, gp_Vec(0, 0, 40)).Shape();
    const TopoDS_Shape between =
        PeerBoolean(PeerOperation::Inter,
                    PeerBoolean(PeerOperation::Inter, BRepPrimAPI_MakePrism(plate, gp_Vec(0, 0, 30)).Shape(), below),
                    above);
    ASSERT_FALSE(between.IsNull());
    ZYLBody* solid = ZYLOccShapeConverter(&factory).ToBody(between);
    ASSERT_NE(solid, nullptr);
    const TopoDS_Shape column = BRepPrimAPI_MakePrism(plate, gp_Vec(0, 0, 60)).Shape();
    ExpectPadsWithinShadow(solid, row.name, {-2, 2}, column, 40);  // the outline's length
  }
}

// Raises where the booleans check the cells their cut made.
void ShadowFailingCheck(ZYLSubdOccurence*, ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*, ZYLSubdArrayOccurenceP*,
                        ZYLSubdArrayOccurenceP*) {
  ZYLSubdInternalRaise(ZYLSubdErrInvalidStatus, "SlantedPartShadowTest", __LINE__);
}

// A line padded over a box along z (its top the one face turned along the
// direction: its column made without a boolean) while the booleans fail
// where they check their cut: the tool cannot be cut by the outline, which
// raises "Failed", gives no tool and leaves the factory as it was.
TEST_F(SlantedPartShadowTest, AToolTheBooleansCannotCutByTheOutlineFails) {
  ZYLBody* box = BuildPeerBody(factory, PeerBox(-5, -5, -20, 10, 10, 5));
  ASSERT_NE(box, nullptr);
  size_t before = 0;
  std::unique_ptr<ZYLTopPrism> op;
  GetParameters()->SetCheckValidity(ShadowFailingCheck);
  const auto raised = RaisedId<ZYLTopOpIntError>([&] {
    op = RunLinePad(box, ZYLMathPoint(1, -30, 5), ZYLMathPoint(1, 30, 5), ZYLMathVector(0, 0, 1), 1, before);
  });
  GetParameters()->SetCheckValidity(nullptr);
  EXPECT_EQ(raised, ZYLTopOpIntError::Failed);
  EXPECT_EQ(Objects(), before);
}

}  // namespace
