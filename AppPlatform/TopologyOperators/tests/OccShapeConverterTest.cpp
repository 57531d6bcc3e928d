// The converter both ways: solids of ours to Open CASCADE and back, and
// Open CASCADE solids (a swept spline among them) to ours and back, keep
// their cell counts, volume and validity.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "OccPeerMeasures.h"
#include "TestPeerBodies.h"
#include "WireBodyFixture.h"
#include "ZYLDynOffsetOperators.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLCylinder.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsSurface.h"
#include "ZYLOffsetSurface.h"
#include "ZYLKnotVector.h"
#include "ZYLKRNJournal.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTabulatedCylinder.h"

namespace {

class OccShapeConverterTest : public WireBodyTest {
 public:
  OccCounts Count(ZYLBody* b) {
    OccCounts counts;
    ZYLListPtrZYLCell cells;
    b->GetAllCells(cells, 2);
    counts.faces = cells.Size();
    cells.RemoveAll();
    b->GetAllCells(cells, 1);
    counts.edges = cells.Size();
    cells.RemoveAll();
    b->GetAllCells(cells, 0);
    counts.vertices = cells.Size();
    return counts;
  }
};

// A solid of ours there and back: Open CASCADE's measures of the first
// shape are those of the second, made from the body rebuilt from it.
TEST_F(OccShapeConverterTest, OurSolidsThereAndBack) {
  const struct {
    const char* name;
    PeerSolid solid;
    double volume;
  } rows[] = {
      {"box", PeerBox(0, 0, 0, 10, 20, 30), 6000},
      {"cylinder", PeerCylinder(1, 2, 3, 5, 10), M_PI * 25 * 10},
      {"sphere", PeerSphere(0, 0, 0, 4), 4.0 / 3 * M_PI * 64},
      {"torus", PeerTorus(0, 0, 0, 10, 2), 2 * M_PI * M_PI * 10 * 4},
      {"cone", PeerCone(0, 0, 0, 5, 2, 6), M_PI * 6 / 3 * (25 + 10 + 4)},
  };
  for (const auto& row : rows) {
    ZYLBody* ours = BuildPeerBody(factory, row.solid);
    ZYLOccShapeConverter there(&factory);
    const TopoDS_Shape shape = there.ToShape(ours);
    ASSERT_TRUE(OccValid(shape)) << row.name;
    EXPECT_NEAR(OccVolume(shape), row.volume, 1e-6 * row.volume) << row.name;
    ZYLOccShapeConverter back(&factory);
    ZYLBody* rebuilt = back.ToBody(shape);
    EXPECT_EQ(Count(rebuilt), OccCount(shape)) << row.name;
    ZYLOccShapeConverter again(&factory);
    const TopoDS_Shape second = again.ToShape(rebuilt);
    EXPECT_TRUE(OccValid(second)) << row.name;
    EXPECT_NEAR(OccVolume(second), row.volume, 1e-6 * row.volume) << row.name;
    EXPECT_EQ(OccCount(second), OccCount(shape)) << row.name;
    EXPECT_EQ(OccEuler(second), OccEuler(shape)) << row.name;
  }
}

// Straight edges reach Open CASCADE as lines over their length, the others
// as curves: its fillets and chamfers between planes are exact along lines
// only (a chamfer along a rounded corner took 2 of 114 too little).
TEST_F(OccShapeConverterTest, StraightEdgesBecomeLines) {
  const struct {
    const char* name;
    PeerSolid solid;
    int lines, edges;
  } rows[] = {
      {"box", PeerBox(0, 0, 0, 10, 20, 30), 12, 12},
      {"cylinder", PeerCylinder(1, 2, 3, 5, 10), 1, 3},
      {"cone", PeerCone(0, 0, 0, 5, 2, 6), 1, 3},
      {"sphere", PeerSphere(0, 0, 0, 4), 0, 3},
  };
  for (const auto& row : rows) {
    ZYLOccShapeConverter there(&factory);
    const TopoDS_Shape shape = there.ToShape(BuildPeerBody(factory, row.solid));
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    EXPECT_EQ(edges.Extent(), row.edges) << row.name;
    int lines = 0;
    for (int i = 1; i <= edges.Extent(); ++i) {
      const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
      if (BRep_Tool::Degenerated(edge) || BRepAdaptor_Curve(edge).GetType() != GeomAbs_Line) continue;
      ++lines;
      double first = 0, last = 0;
      BRep_Tool::Range(edge, first, last);
      const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(edge)), b = BRep_Tool::Pnt(TopExp::LastVertex(edge));
      EXPECT_NEAR(last - first, a.Distance(b), 1e-9) << row.name;
    }
    EXPECT_EQ(lines, row.lines) << row.name;
    EXPECT_TRUE(OccValid(shape)) << row.name;
  }
}

// A box whose edges carry lines only (no p-curve on their planes): the
// lines projected onto the planes make the same solid.
TEST_F(OccShapeConverterTest, EdgesWithoutPCurvesOnPlanes) {
  ZYLBody* box = Box(10);
  ZYLOccShapeConverter converter(&factory);
  const TopoDS_Shape shape = converter.ToShape(box);
  EXPECT_TRUE(OccValid(shape));
  EXPECT_NEAR(OccVolume(shape), 1000, 1e-9);
  EXPECT_EQ(OccCount(shape), (OccCounts{6, 12, 8}));
  EXPECT_EQ(Count(converter.ToBody(shape)), (OccCounts{6, 12, 8}));
}

// Inputs no conversion can stand for are input errors, not refusals of a
// case: a face's plane moved off the lines of its edges (which carry no
// p-curve on it), a surface without finite limits to approximate.
TEST_F(OccShapeConverterTest, DegenerateInputsAreRefused) {
  const struct {
    const char* name;
    std::function<void()> convert;
  } rows[] = {
      {"an edge off its plane",
       [this] {
         BoxFixture boxes(factory);
         ZYLBody* box = boxes.Box(10);
         dynamic_cast<ZYLCXFace*>(boxes.faces[0]->GetImpl())
             ->SetSurface(factory.CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0)), 1);
         ZYLOccShapeConverter(&factory).ToShape(box);
       }},
      {"a surface without finite limits",
       [this] {
         ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(5, 1, 0));
         ZYLOccShapeConverter(&factory).ToSurface(
             factory.CreateTabulatedCylinder(line, ZYLMathVector(0, 0, 1), -ZYLGeoInfinite, ZYLGeoInfinite));
       }},
  };
  for (const auto& row : rows)
    EXPECT_EQ(RaisedId<ZYLTopOpInError>(row.convert), ZYLTopOpInError::InvalidInput) << row.name;
}

// Open CASCADE's solids to ours and back, a solid with a spline side (the
// NURBS patch) among them.
TEST_F(OccShapeConverterTest, OpenCascadeSolidsThereAndBack) {
  const std::function<TopoDS_Shape()> makers[] = {
      [] { return BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), 10, 10, 10).Shape(); },
      [] { return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), 3, 7).Shape(); },
      [] { return BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 5).Shape(); },
      [] { return BRepPrimAPI_MakeTorus(gp_Ax2(), 8, 3).Shape(); },
      [] {
        // A face bounded by a spline arch and its chord, swept along z.
        TColgp_Array1OfPnt points(1, 5);
        points(1) = gp_Pnt(0, 0, 0), points(2) = gp_Pnt(2, 3, 0), points(3) = gp_Pnt(5, 4, 0);
        points(4) = gp_Pnt(8, 3, 0), points(5) = gp_Pnt(10, 0, 0);
        GeomAPI_PointsToBSpline spline(points);
        BRepBuilderAPI_MakeWire wire(BRepBuilderAPI_MakeEdge(spline.Curve()).Edge(),
                                     BRepBuilderAPI_MakeEdge(gp_Pnt(10, 0, 0), gp_Pnt(0, 0, 0)).Edge());
        return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(wire.Wire(), true).Face(), gp_Vec(0, 0, 6)).Shape();
      },
  };
  int row = 0;
  for (const auto& make : makers) {
    ++row;
    const TopoDS_Shape shape = make();
    ZYLOccShapeConverter converter(&factory);
    ZYLBody* ours = converter.ToBody(shape);
    EXPECT_EQ(Count(ours), OccCount(shape)) << "row " << row;
    ZYLOccShapeConverter back(&factory);
    const TopoDS_Shape again = back.ToShape(ours);
    EXPECT_TRUE(OccValid(again)) << "row " << row;
    EXPECT_NEAR(OccVolume(again), OccVolume(shape), 1e-6 * OccVolume(shape)) << "row " << row;
    EXPECT_EQ(OccCount(again), OccCount(shape)) << "row " << row;
    EXPECT_EQ(OccEuler(again), OccEuler(shape)) << "row " << row;
  }
}

// A converted solid keeps its matter inside whatever the orientation of
// Open CASCADE's solid: our union of it with a box it crosses.
TEST_F(OccShapeConverterTest, ConvertedSolidsKeepTheirMatterInside) {
  for (const bool insideOut : {false, true}) {
    ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
    const TopoDS_Shape crossing = BRepPrimAPI_MakeBox(gp_Pnt(2, 2, 5), 5, 6, 8).Shape();
    ZYLOccShapeConverter converter(&factory);
    ZYLBody* ours = converter.ToBody(insideOut ? crossing.Reversed() : crossing);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    std::unique_ptr<ZYLDynMassProperties3D> mass(ZYLDynCreateMassProperties3D(op.Union(box, ours)));
    EXPECT_NEAR(mass->GetVolume(), 1000 + 5 * 6 * 3, 1e-6) << (insideOut ? "inside out" : "as made");
  }
}

// A skin of copies of a cylinder's side and top: one open shell, the
// copies joined along the rim, each reported made from its face; the
// cylinder stays as it was, and removing the skin leaves the factory as
// before. Refusals leave nothing.
TEST_F(OccShapeConverterTest, ASkinOfCopiesOfCurvedFaces) {
  ZYLBody* cylinder = BuildPeerBody(factory, PeerCylinder(0, 0, 0, 5, 10));
  ZYLListPtrZYLCell cells;
  cylinder->GetAllCells(cells, 2);
  std::vector<ZYLFace*> side, top;
  for (int i = 1; i <= cells.Size(); ++i) {
    ZYLMathBox box;
    cells[i]->GetBoundingBox(box);
    auto* face = dynamic_cast<ZYLFace*>(cells[i]);
    if (box.GetLow().GetZ() > 10 - 1e-6) top.push_back(face);
    else if (box.GetHigh().GetZ() - box.GetLow().GetZ() > 1) side.push_back(face);
  }
  ASSERT_FALSE(side.empty());
  ASSERT_EQ(top.size(), 1u);
  const size_t before = Objects();
  std::vector<ZYLFace*> faces = side;
  faces.push_back(top.front());
  ZYLKRNJournalList journal;
  ZYLBody* skin = ZYLTopCreateSkinOfFaces(&factory, {{cylinder, faces}}, &journal);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->GetNbDomains(), 1);
  ZYLOccShapeConverter converter(&factory);
  const TopoDS_Shape shape = converter.ToShape(skin);
  EXPECT_NEAR(OccArea(shape), M_PI * (2 * 5 * 10 + 25), 1e-6 * OccArea(shape));
  EXPECT_EQ(Count(skin).faces, static_cast<int>(faces.size()));
  // The rim is one edge of both copies, not two: the skin has the
  // cylinder's edges (top and bottom rims, seam).
  ZYLListPtrZYLCell edges;
  skin->GetAllCells(edges, 1);
  EXPECT_EQ(edges.Size(), Count(cylinder).edges);
  for (ZYLFace* face : faces) {
    ZYLListPtrZYLGeometry lasts;
    journal.FindLasts(face, lasts);
    ASSERT_EQ(lasts.Size(), 1);
    EXPECT_NE(lasts[1], static_cast<ZYLGeometry*>(face));
  }
  factory.Remove(dynamic_cast<ZYLKRNObject*>(skin->GetImpl()));
  EXPECT_EQ(Objects(), before);
  // Refused: no entry, an entry without face, a face of another body.
  ZYLBody* other = BuildPeerBody(factory, PeerBox(20, 0, 0, 1, 1, 1));
  const size_t refusedBefore = Objects();
  const struct {
    const char* name;
    std::vector<ZYLTopSkinShell> shells;
  } refusals[] = {
      {"no entry", {}},
      {"no face", {{cylinder, {}}}},
      {"a face of another body", {{other, {top.front()}}}},
  };
  for (const auto& row : refusals) {
    EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { ZYLTopCreateSkinOfFaces(&factory, row.shells); }),
              ZYLTopOpInError::InvalidInput)
        << row.name;
    EXPECT_EQ(Objects(), refusedBefore) << row.name;
  }
}

// An offset surface becomes Open CASCADE's offset of its basis: our
// points over its limits lie on it, on both sides of a cylinder whose frame
// turns either way and of a NURBS patch.
TEST_F(OccShapeConverterTest, OffsetSurfacesAreTheirOffsetsOfTheBasis) {
  const ZYLKnotVector quadratic(2, {0, 1}, {3, 3}), linear(1, {0, 1}, {2, 2});
  ZYLSurface* patch = factory.CreateNurbsSurface(
      quadratic, linear,
      {ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 5, 1), ZYLMathPoint(3, 0, 4), ZYLMathPoint(3, 5, 4),
       ZYLMathPoint(6, 0, 0), ZYLMathPoint(6, 5, 1)},
      {});
  const auto cylinder = [&](double turn) {
    return factory.CreateCylinder(ZYLMathPoint(1, 2, 3), ZYLMathVector(0, 0, 2), ZYLMathVector(1, 0, 0),
                                  ZYLMathVector(0, turn, 0), 4, ZYLSurLimits(0, -1, ZYLPIBY2, 1));
  };
  ZYLSurface* const bases[] = {patch, cylinder(1), cylinder(-1)};
  ZYLOccShapeConverter converter(&factory);
  for (ZYLSurface* basis : bases)
    for (const double distance : {1.5, -1.5}) {
      ZYLSurface* offset = factory.CreateOffsetSurface(distance, basis);
      const Handle(Geom_Surface) theirs = converter.ToSurface(offset);
      ASSERT_FALSE(theirs.IsNull());
      double lu = 0, hu = 0, lv = 0, hv = 0;
      offset->GetLimits().GetExtremities(lu, hu, lv, hv);
      for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) {
          const ZYLMathPoint p = offset->EvalPointAt(lu + (hu - lu) * i / 2, lv + (hv - lv) * j / 2);
          GeomAPI_ProjectPointOnSurf foot(gp_Pnt(p.GetX(), p.GetY(), p.GetZ()), theirs);
          ASSERT_GT(foot.NbPoints(), 0);
          EXPECT_LT(foot.LowerDistance(), 1e-7) << distance << " at " << i << ", " << j;
        }
    }
}

// A NURBS surface whose knot vector ends below degree + 1 (the form over
// a part of its knots a scaled circle takes) becomes a clamped B-spline on
// the same parameters: Open CASCADE's interval search misreads the
// unclamped form. Its points and range are ours.
TEST_F(OccShapeConverterTest, UnclampedNurbsSurfacesAreClampedOnTheirParameters) {
  // Degree 2 along u over the knots -1 (1), 0 (2), 1 (2), 2 (1): three
  // rows of poles, defined over [0, 1]; degree 1 along v.
  const ZYLKnotVector u(2, {-1, 0, 1, 2}, {1, 2, 2, 1}), v(1, {0, 1}, {2, 2});
  std::vector<ZYLMathPoint> poles;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) poles.emplace_back(i, 3.0 * j, (i % 2) * 2.0);
  ZYLNurbsSurface* ours = factory.CreateNurbsSurface(u, v, poles, {});
  ZYLOccShapeConverter converter(&factory);
  const Handle(Geom_BSplineSurface) theirs = Handle(Geom_BSplineSurface)::DownCast(converter.ToSurface(ours));
  ASSERT_FALSE(theirs.IsNull());
  EXPECT_EQ(theirs->UMultiplicity(1), 3);
  EXPECT_EQ(theirs->UMultiplicity(theirs->NbUKnots()), 3);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  theirs->Bounds(u0, u1, v0, v1);
  EXPECT_NEAR(u0, 0, 1e-12);
  EXPECT_NEAR(u1, 1, 1e-12);
  for (const double s : {0.0, 0.3, 0.5, 1.0})
    for (const double t : {0.0, 0.6}) {
      const gp_Pnt p = theirs->Value(s, t);
      EXPECT_LT(ours->EvalPointAt(s, t).DistanceTo(ZYLMathPoint(p.X(), p.Y(), p.Z())), 1e-12) << s << ", " << t;
    }
}

}  // namespace
