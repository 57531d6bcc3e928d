#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Dir.hxx>
#include <gp_Elips.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExtrusionFixture.h"
#include "FreeProfileFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNStream.h"
#include "ZYLMathConstants.h"
#include "ZYLPlane.h"
#include "ZYLSplineCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLTopOpErrors.h"
#include "ZYLCylinder.h"
#include "ZYLDynSplitOperator.h"
#include "ZYLElementarySurface.h"
#include "ZYLTopPrism.h"
#include "ZYLTopRevol.h"
#include "ZYLTopologicalOperator.h"

namespace {

class PrismTest : public ExtrusionTest {
 protected:
  // A line from a to b padded 2 along the direction onto the solid on the
  // matter side (added, outside both mode), beside the peer's pad; the
  // factory as it was once the pad is removed.
  void ExpectLinePadLikePeer(ZYLBody* iSolid, const ZYLMathPoint& a, const ZYLMathPoint& b,
                             const ZYLMathVector& iDirection, int iSide, const TopoDS_Shape& iPeer) {
    size_t before = 0;
    const std::unique_ptr<ZYLTopPrism> op = RunLinePad(iSolid, a, b, iDirection, iSide, before);
    ExpectLikePeer(op->GetResult(), iPeer, PeerVolume(iPeer));
    ASSERT_NE(op->GetResult(), nullptr);
    factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
    EXPECT_EQ(Objects(), before);
  }
  // The same pad measured through the operators' converter (its faces may
  // lie on circles moved aslant, which the test conversion does not know).
  void ExpectCurvedPadLikePeer(ZYLBody* iSolid, const ZYLMathPoint& a, const ZYLMathPoint& b,
                               const ZYLMathVector& iDirection, int iSide, const TopoDS_Shape& iPeer) {
    size_t before = 0;
    const std::unique_ptr<ZYLTopPrism> op = RunLinePad(iSolid, a, b, iDirection, iSide, before);
    ASSERT_NE(op->GetResult(), nullptr);
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
    const double volume = OccVolume(iPeer);
    EXPECT_NEAR(OccVolume(ours), volume, 1e-6 * volume);
    EXPECT_EQ(OccCount(ours), OccCount(iPeer));
    EXPECT_EQ(OccEuler(ours), OccEuler(iPeer));
    EXPECT_TRUE(OccValid(ours));
    factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
    EXPECT_EQ(Objects(), before);
  }
};

struct PrismRow {
  const char* name;
  std::vector<Polygon2D> profile;
  bool wire;
  ZYLMathVector direction;
  double second, first;
  double volume;
};

// Each row's prism beside Open CASCADE's of the same face over the same
// span (the face moved to the second limit, swept by the whole length).
TEST_F(PrismTest, PrismsMeasureAsOpenCascades) {
  const std::vector<PrismRow> rows = {
      {"square by 20", {Square(0, 0, 10)}, false, {0, 0, 1}, 0, 20, 2000},
      {"square with a hole", {Square(0, 0, 10), Square(3, 3, 4)}, false, {0, 0, 1}, 0, 20, 20 * (100 - 16)},
      {"both sides, L2 = 5", {Square(0, 0, 10)}, false, {0, 0, 1}, 5, 20, 2500},
      {"downwards", {Square(0, 0, 10)}, false, {0, 0, -2}, 0, 20, 2000},
      {"wire with a hole", {Square(0, 0, 10), Square(3, 3, 4)}, true, {0, 0, 1}, 2, 3, 5 * 84},
      {"oblique", {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}}}, false, {1, 0, 1}, 0, std::sqrt(2.0) * 4, 4 * 18},
      {"two regions", {Square(0, 0, 2), Square(5, 0, 3)}, true, {0, 0, 1}, 0, 1, 13},
  };
  for (const PrismRow& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* profile = row.wire ? WireProfile(row.profile) : FaceProfile(row.profile);
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, profile, row.direction, row.second, row.first));
    if (row.wire) op->SetWireProfile();
    op->Run();
    const ZYLMathVector d = row.direction / row.direction.Norm();
    TopoDS_Shape peer;
    if (row.profile.size() == 2 && row.profile[0].size() == 4 && row.profile[1][0].first == 5) {
      // Two separate regions: two prisms in one compound.
      BRep_Builder builder;
      TopoDS_Compound compound;
      builder.MakeCompound(compound);
      for (const Polygon2D& polygon : row.profile)
        builder.Add(compound, BRepPrimAPI_MakePrism(PeerFace({polygon}), gp_Vec(0, 0, row.first)).Shape());
      peer = compound;
    } else {
      TopoDS_Shape face = PeerFace(row.profile);
      gp_Trsf move;
      move.SetTranslation(gp_Vec(-d.GetX() * row.second, -d.GetY() * row.second, -d.GetZ() * row.second));
      face.Move(TopLoc_Location(move));
      const double length = row.first + row.second;
      peer = BRepPrimAPI_MakePrism(face, gp_Vec(d.GetX() * length, d.GetY() * length, d.GetZ() * length)).Shape();
    }
    ExpectLikePeer(op->GetResult(), peer, row.volume);
    // Along a direction normal to the profile, the extent is the span.
    if (d.GetX() != 0) continue;
    double low = 0, high = 0;
    op->GetExtentAlongAxis(low, high);
    EXPECT_NEAR(low, -row.second, 1e-9);
    EXPECT_NEAR(high, row.first, 1e-9);
  }
}

// Profiles with arcs: cylinders for their arcs, convex and concave, whole
// circles with their seams.
TEST_F(PrismTest, CurvedPrismsMeasureAsOpenCascades) {
  const struct {
    const char* name;
    std::vector<Contour2D> profile;
    double length, volume;
  } rows[] = {
      {"circle", {{ArcTo(5, 0, 0, 0, true)}}, 10, 250 * ZYLPI},
      {"square with a round hole",
       {{LineTo(10, 0), LineTo(10, 10), LineTo(0, 10), LineTo(0, 0)}, {ArcTo(7, 5, 5, 5, false)}}, 20,
       20 * (100 - 4 * ZYLPI)},
      {"slot", {{LineTo(10, 0), ArcTo(10, 4, 10, 2, true), LineTo(0, 4), ArcTo(0, 0, 0, 2, true)}}, 5,
       5 * (40 + 4 * ZYLPI)},
      {"notch",
       {{LineTo(10, 0), LineTo(10, 10), LineTo(7, 10), ArcTo(3, 10, 5, 10, false), LineTo(0, 10), LineTo(0, 0)}}, 3,
       3 * (100 - 2 * ZYLPI)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, CurvedProfile(row.profile), ZYLMathVector(0, 0, 1), 0,
                                                      row.length));
    op->SetWireProfile();
    op->Run();
    ExpectLikePeer(op->GetResult(), BRepPrimAPI_MakePrism(PeerCurvedFace(row.profile), gp_Vec(0, 0, row.length)).Shape(),
                   row.volume);
  }
}

// Arcs swept along a direction off their axis: their side faces are the
// arcs moved along the direction (elliptic cylinders); the tool measures
// as Open CASCADE's prism along the same vector.
TEST_F(PrismTest, ObliquePrismsOfArcsMeasureAsOpenCascades) {
  const struct {
    const char* name;
    std::vector<Contour2D> profile;
    ZYLMathVector direction;
    double length, area;
  } rows[] = {
      {"circle at 45 degrees", {{ArcTo(5, 0, 0, 0, true)}}, {1, 0, 1}, 10, 25 * ZYLPI},
      {"slot leaning in y", {{LineTo(10, 0), ArcTo(10, 4, 10, 2, true), LineTo(0, 4), ArcTo(0, 0, 0, 2, true)}},
       {0, 1, 2}, 6, 40 + 4 * ZYLPI},
      {"square with a round hole, downwards",
       {{LineTo(10, 0), LineTo(10, 10), LineTo(0, 10), LineTo(0, 0)}, {ArcTo(7, 5, 5, 5, false)}}, {1, 1, -3}, 4,
       100 - 4 * ZYLPI},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, CurvedProfile(row.profile), row.direction, 0, row.length));
    op->SetWireProfile();
    op->Run();
    const ZYLMathVector d = row.direction / row.direction.Norm() * row.length;
    const TopoDS_Shape theirs =
        BRepPrimAPI_MakePrism(PeerCurvedFace(row.profile), gp_Vec(d.GetX(), d.GetY(), d.GetZ())).Shape();
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
    const double volume = row.area * std::fabs(d.GetZ());
    EXPECT_NEAR(OccVolume(theirs), volume, 1e-6 * volume);
    EXPECT_NEAR(OccVolume(ours), volume, 1e-6 * volume);
    EXPECT_EQ(OccCount(ours), OccCount(theirs));
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
    EXPECT_TRUE(OccValid(ours));
  }
}

// An oblique prism of arcs (elliptic side faces) from z = 0 on a 30 x 30
// x 5 plate, combined with it in both mode: added on its top (the plate
// below z = 0), or removed through it from its bottom, or through it
// tilted (slanted cuts of the elliptic faces); the plate's planes meet
// the elliptic faces without being taken for them.
TEST_F(PrismTest, ObliquePrismsOfArcsCombineWithAPlate) {
  const struct {
    const char* name;
    std::vector<Contour2D> profile;
    ZYLMathVector direction;
    double bottom, length, area;
    int type;
    double tilt;  // degrees about y through the plate's centre
  } rows[] = {
      {"circle added on the top", {{ArcTo(5, 0, 0, 0, true)}}, {1, 0, 1}, -5, 10, 25 * ZYLPI, 1, 0},
      {"slot added on the top", {{LineTo(10, 0), ArcTo(10, 4, 10, 2, true), LineTo(0, 4), ArcTo(0, 0, 0, 2, true)}},
       {0, 1, 2}, -5, 6, 40 + 4 * ZYLPI, 1, 0},
      {"circle removed through", {{ArcTo(5, 0, 0, 0, true)}}, {1, 0, 1}, 0, 10, 25 * ZYLPI, 3, 0},
      {"slot removed through", {{LineTo(10, 0), ArcTo(10, 4, 10, 2, true), LineTo(0, 4), ArcTo(0, 0, 0, 2, true)}},
       {0, 1, 2}, 0, 6, 40 + 4 * ZYLPI, 3, 0},
      {"circle removed through a tilted plate", {{ArcTo(5, 0, 0, 0, true)}}, {1, 0, 1}, 2, 14, 25 * ZYLPI, 3, 10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    gp_Trsf tilt;
    tilt.SetRotation(gp_Ax1(gp_Pnt(0, 0, row.bottom + 2.5), gp_Dir(0, 1, 0)), row.tilt * ZYLPI / 180);
    const TopoDS_Shape box =
        BRepBuilderAPI_Transform(BRepPrimAPI_MakeBox(gp_Pnt(-15, -15, row.bottom), 30, 30, 5).Shape(), tilt).Shape();
    ZYLBody* plate = row.tilt == 0 ? BuildPeerBody(factory, PeerBox(-15, -15, row.bottom, 30, 30, 5))
                                   : ZYLOccShapeConverter(&factory).ToBody(box);
    ZYLBody* profile = CurvedProfile(row.profile);
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, profile, row.direction, 0, row.length));
    op->SetLimitingBody(plate);
    op->SetWireProfile();
    op->SetBothMode(1);
    op->SetBooleanType(row.type);
    op->Run();
    ASSERT_NE(op->GetBooleanResult(), nullptr);
    delete op->GetBooleanJournal();
    const ZYLMathVector d = row.direction / row.direction.Norm() * row.length;
    const TopoDS_Shape tool =
        BRepPrimAPI_MakePrism(PeerCurvedFace(row.profile), gp_Vec(d.GetX(), d.GetY(), d.GetZ())).Shape();
    const TopoDS_Shape peer = PeerBoolean(row.type == 1 ? PeerOperation::Union : PeerOperation::Diff, box, tool);
    // Sheared upright, the tool keeps the profile's area and the plate
    // stays a slab: a removal takes that area over the slab's height along
    // z, 5 d.z / (n.d) for the plate's normal n.
    const ZYLMathVector normal(std::sin(row.tilt * ZYLPI / 180), 0, std::cos(row.tilt * ZYLPI / 180));
    const double inside = row.area * 5 * d.GetZ() / (normal * d);
    const double volume = 4500 + (row.type == 1 ? row.area * d.GetZ() : -inside);
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetBooleanResult());
    EXPECT_NEAR(OccVolume(peer), volume, 1e-6 * volume);
    EXPECT_NEAR(OccVolume(ours), volume, 1e-6 * volume);
    EXPECT_EQ(OccCount(ours), OccCount(peer));
    EXPECT_EQ(OccEuler(ours), OccEuler(peer));
    EXPECT_TRUE(OccValid(ours));
  }
}

// Each side face is created from its profile edge with number 1; the end
// faces from the profile face with the two reserved numbers; every face of
// the tool is reported once.
TEST_F(PrismTest, JournalNamesSideFacesByTheirEdgesAndEndFacesByTheirPlace) {
  ZYLBody* profile = FaceProfile({Square(0, 0, 10), Square(3, 3, 4)});
  ZYLKRNJournalList journal;
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, profile, ZYLMathVector(0, 0, 1), 0, 20, &journal));
  op->Run();
  int sides = 0, starts = 0, ends = 0;
  std::vector<ZYLGeometry*> faces;
  for (int i = 0; i < journal.GetNumberOfEntries(); ++i) {
    auto* item = journal.GetEntry(i)->CastToReportItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), 21);
    auto* created = dynamic_cast<ZYLCell*>(item->GetNewObjects()[1]);
    ASSERT_NE(created, nullptr);
    if (created->GetDimension() != 2) {
      EXPECT_EQ(item->GetInfo(), nullptr);
      continue;
    }
    faces.push_back(created);
    ASSERT_NE(item->GetInfo(), nullptr);
    const int32_t number = item->GetInfo()->GetNumber();
    ASSERT_EQ(item->GetOldObjects().Size(), 1);
    auto* from = dynamic_cast<ZYLCell*>(item->GetOldObjects()[1]);
    ASSERT_NE(from, nullptr);
    if (number == 1) {
      ++sides;
      EXPECT_EQ(from->GetDimension(), 1);
    } else {
      EXPECT_EQ(from->GetDimension(), 2);
      (number == ZYLTopExtrudeStartNumber ? starts : ends) += 1;
      EXPECT_TRUE(number == ZYLTopExtrudeStartNumber || number == ZYLTopExtrudeEndNumber) << number;
    }
  }
  EXPECT_EQ(sides, 8);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(static_cast<int>(faces.size()), PeerCountBody(op->GetResult()).faces);
}

// A box [0, 30]^3 with the cavity [10, 20]^3, and profiles of 6 x 6 under
// it, in the plane z = -10, swept up.
class PrismLimitTest : public PrismTest {
 public:
  void SetUp() override {
    PrismTest::SetUp();
    ZYLBody* outer = BuildPeerBody(factory, PeerBox(0, 0, 0, 30, 30, 30));
    ZYLBody* inner = BuildPeerBody(factory, PeerBox(10, 10, 10, 10, 10, 10));
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    box = op.Diff(outer, inner);
    ASSERT_NE(box, nullptr);
  }
  // The profile square [x, x + 6]^2 at z = -10.
  ZYLBody* Under(double x) {
    NewBody();
    std::vector<ZYLCXVertex*> corners;
    for (const auto& [px, py] : Square(x, x, 6)) corners.push_back(Vertex(px, py, -10));
    std::vector<ZYLCXEdge*> edges;
    for (size_t i = 0; i < 4; ++i) edges.push_back(Line(corners[i], corners[(i + 1) % 4]));
    Wire(edges);
    return bodyItf;
  }
  ZYLBody* box = nullptr;
};

struct LimitRow {
  const char* name;
  int code;
  double offset;
  double profileAt;  // the square's low corner in x and y
  double high;       // the top of the tool expected (its bottom at -10)
};

// Open CASCADE's shape less the half-space on the normal's side of the
// plane through the point.
TopoDS_Shape PeerBelow(const TopoDS_Shape& iShape, const gp_Pnt& iThrough, const gp_Dir& iNormal) {
  const TopoDS_Face plane = BRepBuilderAPI_MakeFace(gp_Pln(iThrough, iNormal), -500, 500, -500, 500).Face();
  return PeerBoolean(PeerOperation::Diff, iShape,
                     BRepPrimAPI_MakeHalfSpace(plane, iThrough.Translated(gp_Vec(iNormal) * 10)).Solid());
}

// Ends on planes across the direction, not normal to it: the tool follows
// each plane (moved by the offset), as Open CASCADE's long prism less the
// half-spaces beyond them; the end faces come from the profile face with
// the end numbers, the side faces from their edges.
TEST_F(PrismTest, UpToInclinedPlanesTheToolFollowsThePlane) {
  const gp_Dir up = gp_Vec(-0.2, 0, 1).Normalized(), down = gp_Vec(0, -0.1, -1).Normalized();
  ZYLPlane* top = factory.CreatePlane(ZYLMathPoint(0, 0, 20), ZYLMathVector(1, 0, 0.2), ZYLMathVector(0, 1, 0));
  ZYLPlane* bottom = factory.CreatePlane(ZYLMathPoint(0, 0, -5), ZYLMathVector(0, 1, -0.1), ZYLMathVector(1, 0, 0));
  const Contour2D circle{ArcTo(10, 5, 5, 5, true)};
  const double lift = std::sqrt(1.04);  // the rise of the top plane moved by 1 along its normal
  const struct {
    const char* name;
    bool round;
    double offset;   // the first limit's
    bool both;       // the second limit on the bottom plane too
    double volume;
  } rows[] = {
      {"square up to the plane", false, 0, false, 100 * 21},
      {"square up to the plane moved by 1", false, 1, false, 100 * (21 + lift)},
      {"circle up to the plane", true, 0, false, 25 * ZYLPI * 21},
      {"square between two planes", false, 0, true, 100 * 26.5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* profile = row.round ? CurvedProfile({circle}) : FaceProfile({Square(0, 0, 10)});
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, profile, ZYLMathVector(0, 0, 1), 0, 1, &journal));
    if (row.round) op->SetWireProfile();
    op->SetLimit(1, 1, 0, row.offset, top, nullptr, 0, row.offset != 0);
    if (row.both) op->SetLimit(0, 1, 1, 0, bottom, nullptr, 0, 0);
    op->Run();
    const TopoDS_Face face = row.round ? PeerCurvedFace({circle}) : PeerFace({Square(0, 0, 10)});
    gp_Trsf lower;
    lower.SetTranslation(gp_Vec(0, 0, -40));
    TopoDS_Shape peer = BRepPrimAPI_MakePrism(face.Moved(TopLoc_Location(lower)), gp_Vec(0, 0, 100)).Shape();
    peer = PeerBelow(peer, gp_Pnt(0, 0, 20).Translated(gp_Vec(up) * row.offset), up);
    peer = PeerBelow(peer, row.both ? gp_Pnt(0, 0, -5) : gp_Pnt(0, 0, 0), row.both ? down : gp_Dir(0, 0, -1));
    ExpectLikePeer(op->GetResult(), peer, row.volume);
    // The tool's extent: the top plane's highest corner, x = 10 (a square)
    // or the circle's right, at 22 (and 1 more moved).
    double low = 0, high = 0;
    op->GetExtentAlongAxis(low, high);
    EXPECT_NEAR(high, 22 + row.offset * lift, 1e-9);
    if (row.round) continue;
    int sides = 0, ends = 0, starts = 0;
    for (int i = 0; i < journal.GetNumberOfEntries(); ++i) {
      ZYLKRNJournalItem* item = journal.GetEntry(i)->CastToReportItem();
      ASSERT_NE(item, nullptr);
      auto* created = dynamic_cast<ZYLCell*>(item->GetNewObjects()[1]);
      if (!created || created->GetDimension() != 2) continue;
      ASSERT_NE(item->GetInfo(), nullptr);
      const int number = item->GetInfo()->GetNumber();
      ASSERT_EQ(item->GetOldObjects().Size(), 1);
      EXPECT_EQ(dynamic_cast<ZYLCell*>(item->GetOldObjects()[1])->GetDimension(), number == 1 ? 1 : 2);
      (number == 1 ? sides : number == ZYLTopExtrudeEndNumber ? ends : starts) += 1;
    }
    EXPECT_EQ(sides, 4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 1);
  }
}

// Up to the next face of a slab tilted by 20 degrees about y above the
// square: the tool ends on the slab's underside, as Open CASCADE's prism
// less the half-space above that face.
TEST_F(PrismTest, UpToTheNextInclinedFaceTheToolFollowsTheFace) {
  gp_Trsf tilt;
  tilt.SetRotation(gp_Ax1(gp_Pnt(5, 5, 15), gp_Dir(0, 1, 0)), 20 * ZYLPI / 180);
  const TopoDS_Shape slab =
      BRepBuilderAPI_Transform(BRepPrimAPI_MakeBox(gp_Pnt(-25, -25, 15), 60, 60, 4).Shape(), tilt).Shape();
  ZYLOccShapeConverter converter(&factory);
  ZYLBody* limiting = converter.ToBody(slab);
  for (const int type : {1, 3}) {
    SCOPED_TRACE(type);
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, FaceProfile({Square(0, 0, 10)}), ZYLMathVector(0, 0, 1),
                                                      0, 1));
    op->SetLimitingBody(limiting);
    op->SetBooleanType(type);
    op->SetLimit(1, 2, 0, 0, nullptr, limiting, 2, 0);
    op->Run();
    const TopoDS_Shape prism = BRepPrimAPI_MakePrism(PeerFace({Square(0, 0, 10)}), gp_Vec(0, 0, 60)).Shape();
    const gp_Dir normal = gp_Dir(0, 0, 1).Transformed(tilt);
    // Its height at the centre, 15 less nothing (the axis passes there).
    ExpectLikePeer(op->GetResult(), PeerBelow(prism, gp_Pnt(5, 5, 15), normal), 100 * 15);
  }
}

TEST_F(PrismLimitTest, UpToLimitsEndWhereExpected) {
  const std::vector<LimitRow> rows = {
      {"as drawn", 0, 7, 12, -3},       {"next face", 2, 0, 12, 0},     {"last face", 3, 0, 12, 30},
      {"through the first piece", 4, 0, 12, 10}, {"through beside the cavity", 4, 0, 2, 30},
      {"next face with an offset", 2, 1.5, 12, 1.5}, {"plane with an offset", 1, -2, 12, 23},
  };
  ZYLPlane* limit = factory.CreatePlane(ZYLMathPoint(0, 0, 25), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  for (const LimitRow& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, Under(row.profileAt), ZYLMathVector(0, 0, 1), 0, 1));
    op->SetLimitingBody(box);
    op->SetWireProfile();
    op->SetLimit(0, 0, 1, 0, nullptr, nullptr, 0, 0);
    op->SetLimit(1, row.code, 0, row.offset, row.code == 1 ? limit : nullptr, box, 2, row.offset != 0);
    op->Run();
    double low = 0, high = 0;
    op->GetExtentAlongAxis(low, high);
    EXPECT_NEAR(low, 0, 1e-9);
    EXPECT_NEAR(high, row.high + 10, 1e-9);
    const PeerConversion converted = PeerShapeOfBody(op->GetResult());
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_NEAR(PeerVolume(converted.shape), 36 * (row.high + 10), 1e-6 * 36 * (row.high + 10));
    EXPECT_EQ(op->GetBooleanResult(), nullptr);
  }
}

// Up to curved faces: the tool of the square under (15, 15) follows the
// next or the last face of a sphere, a cylinder across and a torus's tube
// (as Open CASCADE's long prism less the body's pieces past that face);
// up to a cylinder's, a sphere's or a cone's surface (the cone moved by 1
// has its apex sqrt 2 higher), and up to the next or last
// face of one moved by an offset (beyond where the ray meets it: the
// radius 9 where it enters, 11 where it leaves), it follows the surface;
// past a cone that leaves the square's corner uncovered it ends where the
// ray from its centre crosses it.
TEST_F(PrismLimitTest, UpToCurvedFacesTheToolFollowsTheFaceOrEndsWhereTheRayCrossesIt) {
  const double cone = 15 - 7.5 / std::sqrt(2.0);  // its axis 7.5 from the ray
  ZYLSurface* across = factory.CreateCylinder(ZYLMathPoint(0, 15, 15), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                              ZYLMathVector(0, 0, 1), 10, ZYLSurLimits(0, 0, ZYL2PI, 30));
  // A cone opening upwards from its apex at (13, 13, 0), half angle 45.
  ZYLSurface* tip = factory.CreateCone(ZYLMathPoint(13, 13, 10), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                       ZYLMathVector(0, 1, 0), 10, ZYLPI / 4, ZYLSurLimits(0, -10, ZYL2PI, 20));
  ZYLSurface* ball = factory.CreateSphere(ZYLMathPoint(15, 15, 15), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                          ZYLMathVector(0, 1, 0), 10, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  const struct {
    const char* name;
    PeerSolid limiting;
    int code;
    double offset;
    double high;  // a flat tool's top (its bottom at -10); NaN: it follows the face
    double parting;  // the height between the pieces before and past the face
    ZYLSurface* surface = nullptr;  // up to it (code 1)
    std::optional<PeerSolid> followed = std::nullopt;  // the solid the end follows, when not the limiting one
  } rows[] = {
      {"next face of a sphere", PeerSphere(15, 15, 15, 10), 2, 0, NAN, 15},
      {"last face of a sphere", PeerSphere(15, 15, 15, 10), 3, 0, NAN, 15},
      {"through a sphere", PeerSphere(15, 15, 15, 10), 4, 0, NAN, 15},
      {"next face of a cylinder across", PeerCylinderAlong(0, 15, 15, ZYLMathVector(1, 0, 0), 10, 30), 2, 0, NAN, 15},
      {"last face of a cylinder across", PeerCylinderAlong(0, 15, 15, ZYLMathVector(1, 0, 0), 10, 30), 3, 0, NAN, 15},
      {"last face of a cylinder across moved by 1", PeerCylinderAlong(0, 15, 15, ZYLMathVector(1, 0, 0), 10, 30), 3, 1,
       NAN, 15, nullptr, PeerCylinderAlong(0, 15, 15, ZYLMathVector(1, 0, 0), 11, 30)},
      {"next face of a sphere moved by 1", PeerSphere(15, 15, 15, 10), 2, 1, NAN, 15, nullptr, PeerSphere(15, 15, 15, 9)},
      {"next face of a torus's tube", PeerTorus(0, 15, 0, 15, 5, ZYLPI), 2, 0, NAN, 0},
      {"last face of a cone", PeerCone(cone, cone, 0, 10, 5, 10), 3, 0, 5, 0},
      {"surface of a cylinder", PeerCylinderAlong(0, 15, 15, ZYLMathVector(1, 0, 0), 10, 30), 1, 0, NAN, 15, across},
      {"surface of a cylinder moved by 1", PeerCylinderAlong(0, 15, 15, ZYLMathVector(1, 0, 0), 9, 30), 1, 1, NAN, 15,
       across},
      {"surface of a sphere", PeerSphere(15, 15, 15, 10), 1, 0, NAN, 15, ball},
      {"surface of a cone", PeerCone(13, 13, 0, 0, 30, 30), 1, 0, NAN, 15, tip},
      {"surface of a cone moved by 1", PeerCone(13, 13, std::sqrt(2.0), 0, 30, 30), 1, 1, NAN, 15, tip},
  };
  gp_Trsf lower;
  lower.SetTranslation(gp_Vec(0, 0, -10));
  const TopoDS_Shape prism =
      BRepPrimAPI_MakePrism(PeerFace({Square(12, 12, 6)}).Moved(TopLoc_Location(lower)), gp_Vec(0, 0, 60)).Shape();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Up to a surface no body is needed (nor made: our bodies have no apex cone).
    ZYLBody* limiting = row.surface ? nullptr : BuildPeerBody(factory, row.limiting);
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, Under(12), ZYLMathVector(0, 0, 1), 0, 1));
    op->SetWireProfile();
    op->SetLimit(1, row.code, 0, row.offset, row.surface, limiting, 2, row.offset != 0);
    if (row.surface) {
      // Nothing of the surface's solid is left with the tool.
      const size_t objects = Objects();
      op->Run();
      factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
      EXPECT_EQ(Objects(), objects);
    }
    op->Run();
    if (std::isnan(row.high)) {
      const TopoDS_Shape body = BuildPeerShape(row.followed ? *row.followed : row.limiting);
      const TopoDS_Shape before = PeerBelow(prism, gp_Pnt(0, 0, row.parting), gp_Dir(0, 0, 1));
      // Through the one piece: as up to its last face.
      const TopoDS_Shape peer = row.code <= 2 ? PeerBoolean(PeerOperation::Diff, before, body)
                                              : PeerBoolean(PeerOperation::Diff, prism,
                                                            PeerBoolean(PeerOperation::Diff,
                                                                        PeerBoolean(PeerOperation::Diff, prism, before),
                                                                        body));
      ExpectLikePeer(op->GetResult(), peer, PeerVolume(peer));
      continue;
    }
    double low = 0, high = 0;
    op->GetExtentAlongAxis(low, high);
    EXPECT_NEAR(high, row.high + 10, 1e-9);
    const PeerConversion converted = PeerShapeOfBody(op->GetResult());
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_NEAR(PeerVolume(converted.shape), 36 * (row.high + 10), 1e-6 * 36 * (row.high + 10));
  }
}

// Through the first of two spheres stacked over the square: the tool ends
// on the first one's far side (as Open CASCADE's prism less what lies
// past it), the second untouched.
TEST_F(PrismLimitTest, ThroughTheFirstOfTwoSpheresTheToolEndsOnItsFarSide) {
  ZYLBody* limiting = nullptr;
  {
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    limiting = op.Union(BuildPeerBody(factory, PeerSphere(15, 15, 5, 5)), BuildPeerBody(factory, PeerSphere(15, 15, 25, 5)));
  }
  ASSERT_NE(limiting, nullptr);
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, Under(12), ZYLMathVector(0, 0, 1), 0, 1));
  op->SetWireProfile();
  op->SetLimit(1, 4, 0, 0, nullptr, limiting, 2, 0);
  op->Run();
  gp_Trsf lower;
  lower.SetTranslation(gp_Vec(0, 0, -10));
  const TopoDS_Shape prism =
      BRepPrimAPI_MakePrism(PeerFace({Square(12, 12, 6)}).Moved(TopLoc_Location(lower)), gp_Vec(0, 0, 60)).Shape();
  const TopoDS_Shape past = PeerBoolean(PeerOperation::Diff,
                                        PeerBoolean(PeerOperation::Diff, prism, PeerBelow(prism, gp_Pnt(0, 0, 5), gp_Dir(0, 0, 1))),
                                        BuildPeerShape(PeerSphere(15, 15, 5, 5)));
  const TopoDS_Shape peer = PeerBoolean(PeerOperation::Diff, prism, past);
  ExpectLikePeer(op->GetResult(), peer, PeerVolume(peer));
}

// Both mode: the tool combined with the box by our boolean, add and remove.
TEST_F(PrismLimitTest, BothModeCombinesTheToolWithTheBody) {
  struct Row {
    const char* name;
    int type, code;
    double volume;
  };
  const double body = 27000 - 1000;
  for (const Row& row : {Row{"add up to the next face", 1, 2, body + 36 * 10},
                         Row{"remove through the first piece", 3, 4, body - 36 * 10},
                         Row{"remove up to the last face", 3, 3, body - 36 * 20}}) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, Under(12), ZYLMathVector(0, 0, 1), 0, 1));
    op->SetLimitingBody(box);
    op->SetWireProfile();
    op->SetBothMode(1);
    op->SetBooleanType(row.type);
    op->SetLimit(1, row.code, 0, 0, nullptr, box, 2, 0);
    op->Run();
    ASSERT_NE(op->GetBooleanResult(), nullptr);
    std::unique_ptr<ZYLKRNJournalList> journal(op->GetBooleanJournal());
    EXPECT_NE(journal, nullptr);
    EXPECT_EQ(op->GetBooleanJournal(), nullptr);
    const PeerConversion converted = PeerShapeOfBody(op->GetBooleanResult());
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_NEAR(PeerVolume(converted.shape), row.volume, 1e-6 * row.volume);
    EXPECT_TRUE(PeerValid(converted.shape));
  }
}

// Up to the next face beside the box: a removal keeps the drawn length, an
// addition is refused and leaves the factory as it was.
TEST_F(PrismLimitTest, NextFaceMissedKeepsARemovalAndRefusesAnAddition) {
  ZYLBody* profile = Under(40);
  {
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, profile, ZYLMathVector(0, 0, 1), 0, 4));
    op->SetBooleanType(3);
    op->SetLimit(1, 2, 0, 0, nullptr, box, 2, 0);
    op->Run();
    double low = 0, high = 0;
    op->GetExtentAlongAxis(low, high);
    EXPECT_NEAR(high, 4, 1e-9);
  }
  const size_t before = Objects();
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, profile, ZYLMathVector(0, 0, 1), 0, 4));
  op->SetBooleanType(1);
  op->SetLimit(1, 2, 0, 0, nullptr, box, 2, 0);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(Objects(), before);
}

// An open wire across the box closes beyond it on its matter side: the
// removal takes the box's part on that side of the wire.
TEST_F(PrismLimitTest, OpenWireClosesOnItsMatterSide) {
  const double body = 27000 - 1000;
  for (const auto& [side, volume] : {std::pair{1, body - 5 * 30 * 30}, std::pair{0, 5.0 * 30 * 30}}) {
    SCOPED_TRACE(side);
    NewBody();
    ZYLCXVertex* a = Vertex(5, 5, -10);
    ZYLCXVertex* b = Vertex(5, 25, -10);
    Wire({Line(a, b)});
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 0, 1), 0, 50));
    op->SetLimitingBody(box);
    op->SetWireProfile();
    op->SetMatterSide(side);
    op->SetBothMode(1);
    op->SetBooleanType(3);
    op->Run();
    ASSERT_NE(op->GetBooleanResult(), nullptr);
    delete op->GetBooleanJournal();
    const PeerConversion converted = PeerShapeOfBody(op->GetBooleanResult());
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-6 * volume);
    EXPECT_TRUE(PeerValid(converted.shape));
  }
}

// Open wires removing from the box, on each matter side: a line at x = 5
// then an arc about (10, 20) to (10, 25), the end carried on along the
// arc's tangent (+x) out of the box (the side left of the wire: x < 5, y >
// 25 and the corner outside the arc, 300 - 6.25 pi of the square); the
// line drawn rising in z (off the plane normal to the direction) removes
// as the level one. A wire off one plane is refused, the factory as it was.
TEST_F(PrismLimitTest, OpenWiresEndingOnAnArcOrOffTheNormalPlaneClose) {
  const double body = 27000 - 1000, left = 30 * (300 - 6.25 * ZYLPI);
  const struct {
    const char* name;
    bool arc;
    double rise;  // the wire's end's height over its start
    int side;
    double volume;
  } rows[] = {
      {"ending on an arc, left", true, 0, 1, body - left},
      {"ending on an arc, right", true, 0, 0, body - (27000 - left - 1000)},
      {"rising, left", false, 5, 1, body - 5 * 30 * 30},
      {"rising, right", false, 5, 0, 5.0 * 30 * 30},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewBody();
    ZYLCXVertex* a = Vertex(5, 5, -10);
    if (row.arc) {
      ZYLCXVertex* knee = Vertex(5, 20, -10);
      ZYLCXVertex* tip = Vertex(10, 25, -10);
      ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(10, 20, -10), ZYLMathVector(1, 0, 0),
                                               ZYLMathVector(0, 1, 0), 5, ZYLCrvLimits(ZYLPI / 2, ZYLPI));
      // The arc runs from its end at pi / 2 (the tip) to pi (the knee):
      // taken backwards in the wire.
      Wire({Line(a, knee), Edge(circle, tip, knee, ZYLPI / 2, ZYLPI)}, {1, -1});
    } else {
      Wire({Line(a, Vertex(5, 25, -10 + row.rise))});
    }
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 0, 1), 0, 50));
    op->SetLimitingBody(box);
    op->SetWireProfile();
    op->SetMatterSide(row.side);
    op->SetBothMode(1);
    op->SetBooleanType(3);
    op->Run();
    ASSERT_NE(op->GetBooleanResult(), nullptr);
    delete op->GetBooleanJournal();
    const PeerConversion converted = PeerShapeOfBody(op->GetBooleanResult());
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_NEAR(PeerVolume(converted.shape), row.volume, 1e-6 * row.volume);
    EXPECT_TRUE(PeerValid(converted.shape));
  }
  NewBody();
  std::vector<ZYLCXVertex*> corners;
  for (const ZYLMathPoint& p : {ZYLMathPoint(5, 5, -10), ZYLMathPoint(5, 15, -10), ZYLMathPoint(8, 20, -8),
                                ZYLMathPoint(5, 25, -3)})
    corners.push_back(Vertex(p.GetX(), p.GetY(), p.GetZ()));
  Wire({Line(corners[0], corners[1]), Line(corners[1], corners[2]), Line(corners[2], corners[3])});
  const size_t before = Objects();
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 0, 1), 0, 50));
  op->SetLimitingBody(box);
  op->SetWireProfile();
  op->SetBothMode(1);
  op->SetBooleanType(3);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(op->GetBooleanResult(), nullptr);
  EXPECT_EQ(Objects(), before);
}

// An open wire across the inner corner of an L (a 40 x 40 x 4 base, a
// 4 x 40 x 40 wall), 4 thick, added in both mode: the combination adds the
// triangle between the plates, not the closure's pieces round the L beyond
// its box; on the other side the closure's one piece is added whole.
TEST_F(PrismTest, AnOpenWireAddedTakesOnlyThePiecesBesideIt) {
  NewBody();
  std::vector<ZYLCXVertex*> corners;
  for (const auto& [x, z] : std::vector<std::pair<double, double>>{{0, 0}, {40, 0}, {40, 4}, {4, 4}, {4, 40}, {0, 40}})
    corners.push_back(Vertex(x, 0, z));
  std::vector<ZYLCXEdge*> edges;
  for (size_t i = 0; i < corners.size(); ++i) edges.push_back(Line(corners[i], corners[(i + 1) % corners.size()]));
  Wire(edges);
  std::unique_ptr<ZYLTopPrism> pad(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 1, 0), 0, 40));
  pad->Run();
  ZYLBody* bracket = pad->GetResult();
  ASSERT_NE(bracket, nullptr);
  const double solid = 40 * 40 * 4 + 4 * 40 * 36;
  for (const auto& [side, added] : {std::pair{0, 26 * 26 / 2.0 * 4}, std::pair{1, 0.0}}) {
    SCOPED_TRACE(side);
    NewBody();
    Wire({Line(Vertex(30, 20, 4), Vertex(4, 20, 30))});
    const size_t before = Objects();
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 1, 0), 2, 2));
    op->SetLimitingBody(bracket);
    op->SetWireProfile();
    op->SetMatterSide(side);
    op->SetBothMode(1);
    op->SetBooleanType(1);
    op->Run();
    ASSERT_NE(op->GetBooleanResult(), nullptr);
    delete op->GetBooleanJournal();
    const PeerConversion tool = PeerShapeOfBody(op->GetResult());
    const PeerConversion sum = PeerShapeOfBody(op->GetBooleanResult());
    ASSERT_TRUE(tool.failure.empty() && sum.failure.empty()) << tool.failure << sum.failure;
    // The closure's part inside the L on side 1: the L's section, 304, less
    // its part with x + z < 34, 240.
    const double whole = side == 0 ? solid + added : solid + PeerVolume(tool.shape) - (304 - 240) * 4;
    EXPECT_NEAR(PeerVolume(sum.shape), whole, 1e-6 * whole);
    EXPECT_TRUE(PeerValid(sum.shape));
    // Removing the results leaves the factory as it was.
    factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetBooleanResult()->GetImpl()));
    factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
    EXPECT_EQ(Objects(), before);
  }
}

// A line across a 30 x 30 x 5 plate, on its top, padded 2 up: the tool
// is the plate's outline on the wire's matter side (13 x 30 or 17 x 30),
// with or without both mode, and the union adds only that. On a solid
// with a cylinder face across the direction (a drum along x of radius 5
// about y = 5, z = 0, the wire on its top line) the pad keeps within the
// drum's shadow (x in [-10, 20], y in [0, 10]).
TEST_F(PrismTest, AnOpenWireOnASolidsFaceAddsWithinItsOutline) {
  const PeerSolid plate = PeerBox(-10, -10, 0, 30, 30, 5);
  const PeerSolid drum = PeerCylinderAlong(-10, 5, 0, ZYLMathVector(1, 0, 0), 5, 30);
  const struct {
    PeerSolid solid;
    int side, both;
    double width;
    double y, depth;  // the outline's extent across the wire
  } rows[] = {{plate, 1, 0, 13, -10, 30}, {plate, 0, 0, 17, -10, 30}, {plate, 1, 1, 13, -10, 30},
              {plate, 0, 1, 17, -10, 30}, {drum, 1, 0, 13, 0, 10},     {drum, 0, 0, 17, 0, 10}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.side) + (row.both ? " in both mode" : " alone") +
                 (row.depth < 30 ? " on a drum" : ""));
    ZYLBody* solid = BuildPeerBody(factory, row.solid);
    NewBody();
    Wire({Line(Vertex(3, -20, 5), Vertex(3, 30, 5))});
    const size_t before = Objects();
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 0, 1), 0, 2));
    op->SetLimitingBody(solid);
    op->SetWireProfile();
    op->SetMatterSide(row.side);
    op->SetBothMode(row.both);
    op->SetBooleanType(1);
    op->Run();
    const double x = row.side ? -10 : 3;
    ExpectLikePeer(op->GetResult(), BuildPeerShape(PeerBox(x, row.y, 5, row.width, row.depth, 2)),
                   row.width * row.depth * 2);
    if (row.both) {
      ASSERT_NE(op->GetBooleanResult(), nullptr);
      delete op->GetBooleanJournal();
      const PeerConversion sum = PeerShapeOfBody(op->GetBooleanResult());
      ASSERT_TRUE(sum.failure.empty()) << sum.failure;
      EXPECT_NEAR(PeerVolume(sum.shape), 4500 + row.width * 60, 1e-6 * 4500);
      EXPECT_TRUE(PeerValid(sum.shape));
      factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetBooleanResult()->GetImpl()));
    }
    factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
    EXPECT_EQ(Objects(), before);
  }
}

// The drum of AnOpenWireOnASolidsFaceAddsWithinItsOutline, and a ball of
// radius 5 about (5, 5, 0), split by the plane z = 0: under the lower half
// the wire lies on the flat top (its edges along the drum the split's), on
// the upper half on the curved top; either way the pad keeps within the
// solid's shadow (the drum's rectangle, the ball's disk).
TEST_F(PrismTest, AnOpenWireOnAHalfSolidAddsWithinItsShadow) {
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  for (const bool ball : {false, true})
    for (const auto& [type, z] : {std::pair{2, 0.0}, std::pair{1, 5.0}}) {
      SCOPED_TRACE(std::string(ball ? "a ball's " : "a drum's ") + (type == 2 ? "lower half" : "upper half"));
      ZYLBody* whole = BuildPeerBody(
          factory, ball ? PeerSphere(5, 5, 0, 5) : PeerCylinderAlong(-10, 5, 0, ZYLMathVector(1, 0, 0), 5, 30));
      std::unique_ptr<ZYLDynSplitOperator> split(ZYLDynCreateSplit(&factory, whole, type));
      split->SetCuttingElement(plane);
      split->Run();
      ZYLBody* half = split->GetResult();
      ASSERT_NE(half, nullptr);
      for (const int side : {1, 0}) {
        SCOPED_TRACE(side);
        const TopoDS_Shape box =
            BuildPeerShape(PeerBox(side ? -10 : 3, ball ? -10 : 0, z, side ? 13 : 17, ball ? 30 : 10, 2));
        const TopoDS_Shape peer =
            ball ? PeerBoolean(PeerOperation::Inter, BuildPeerShape(PeerCylinder(5, 5, z, 5, 2)), box) : box;
        ExpectLinePadLikePeer(half, ZYLMathPoint(3, -20, z), ZYLMathPoint(3, 30, z), ZYLMathVector(0, 0, 1), side,
                              peer);
      }
    }
}

// The drum with a hole of radius 2 along the direction about (8, 5), its
// round face holding the hole's loops: through the drum (two loops), the
// pad across the hole keeps out of it; blind from the top (one loop, the
// drum's bottom under it), the shadow stays whole. The pad beside the hole
// keeps the drum's shadow either way.
TEST_F(PrismTest, AnOpenWireOnADrumWithAHoleKeepsOutOfTheHole) {
  for (const bool through : {true, false}) {
    ZYLBody* drum = BuildPeerBody(factory, PeerCylinderAlong(-10, 5, 0, ZYLMathVector(1, 0, 0), 5, 30));
    ZYLBody* bore = BuildPeerBody(factory, through ? PeerCylinder(8, 5, -10, 2, 20) : PeerCylinder(8, 5, 2, 2, 10));
    ZYLBody* holed = nullptr;
    {
      ZYLTopologicalOperator cut(&factory, nullptr, nullptr);
      holed = cut.Diff(drum, bore);
    }
    ASSERT_NE(holed, nullptr);
    for (const int side : {1, 0}) {
      SCOPED_TRACE(std::string(through ? "through, side " : "blind, side ") + std::to_string(side));
      TopoDS_Shape peer = BuildPeerShape(PeerBox(side ? -10 : 3, 0, 5, side ? 13 : 17, 10, 2));
      if (!side && through) peer = PeerBoolean(PeerOperation::Diff, peer, BuildPeerShape(PeerCylinder(8, 5, 5, 2, 2)));
      ExpectLinePadLikePeer(holed, ZYLMathPoint(3, -20, 5), ZYLMathPoint(3, 30, 5), ZYLMathVector(0, 0, 1), side, peer);
    }
  }
}

// Solids of revolution about the direction under a line at x = 3 on
// their top, padded 2 up: the pad keeps within the solid's shadow, the
// disk (the ring) of its faces facing the direction about (5, 5): a
// sphere, a cone narrowing upwards (its top disk and the cone's ring), one
// widening (the cone turned away, the top disk), a torus (the ring between
// radii 1 and 5: the hole stays on side 0). The factory is left as it was.
TEST_F(PrismTest, AnOpenWireOnASolidOfRevolutionAddsWithinItsShadow) {
  const struct {
    const char* name;
    PeerSolid solid;
    double z, outer, inner;
  } rows[] = {{"a sphere", PeerSphere(5, 5, 0, 5), 5, 5, 0},
              {"a cone narrowing", PeerCone(5, 5, -10, 5, 2, 10), 0, 5, 0},
              {"a cylinder", PeerCylinder(5, 5, -10, 5, 10), 0, 5, 0},
              {"a cone widening", PeerCone(5, 5, -10, 2, 5, 10), 0, 5, 0},
              {"a torus", PeerTorus(5, 5, 0, 3, 2), 2, 5, 1}};
  for (const auto& row : rows) {
    ZYLBody* solid = BuildPeerBody(factory, row.solid);
    TopoDS_Shape shadow = BuildPeerShape(PeerCylinder(5, 5, row.z, row.outer, 2));
    if (row.inner > 0)
      shadow = PeerBoolean(PeerOperation::Diff, shadow, BuildPeerShape(PeerCylinder(5, 5, row.z, row.inner, 2)));
    for (const int side : {1, 0}) {
      SCOPED_TRACE(std::string(row.name) + ", side " + std::to_string(side));
      const TopoDS_Shape peer = PeerBoolean(PeerOperation::Inter, shadow,
                                            BuildPeerShape(PeerBox(side ? -10 : 3, -10, row.z, side ? 13 : 17, 30, 2)));
      ExpectLinePadLikePeer(solid, ZYLMathPoint(3, -20, row.z), ZYLMathPoint(3, 30, row.z), ZYLMathVector(0, 0, 1),
                            side, peer);
    }
  }
}

// Solids of revolution seen across their axis (z), the pad along x from
// their side at x = 10, the wire along z at y = 4: a torus (major 3, minor
// 2, about (5, 5, 0)) casts a rectangle with half circles at its ends, a
// cone's frustum (radius 5 at z = -5, 2 at z = 5) a trapezoid.
TEST_F(PrismTest, AnOpenWireBesideASolidOfRevolutionAddsWithinItsShadow) {
  const auto prismOf = [](const std::vector<gp_Pnt>& iCorners) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const gp_Pnt& corner : iCorners) polygon.Add(corner);
    polygon.Close();
    return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), gp_Vec(2, 0, 0)).Shape();
  };
  TopoDS_Shape stadium = PeerBoolean(PeerOperation::Union, BuildPeerShape(PeerBox(10, 2, -2, 2, 6, 4)),
                                     BuildPeerShape(PeerCylinderAlong(10, 2, 0, ZYLMathVector(1, 0, 0), 2, 2)));
  stadium = PeerBoolean(PeerOperation::Union, stadium,
                        BuildPeerShape(PeerCylinderAlong(10, 8, 0, ZYLMathVector(1, 0, 0), 2, 2)));
  const TopoDS_Shape trapezoid = prismOf({gp_Pnt(10, 0, -5), gp_Pnt(10, 10, -5), gp_Pnt(10, 7, 5), gp_Pnt(10, 3, 5)});
  const struct {
    const char* name;
    PeerSolid solid;
    TopoDS_Shape shadow;
  } rows[] = {{"a torus", PeerTorus(5, 5, 0, 3, 2), stadium}, {"a cone", PeerCone(5, 5, -5, 5, 2, 10), trapezoid}};
  for (const auto& row : rows) {
    ZYLBody* solid = BuildPeerBody(factory, row.solid);
    for (const int side : {1, 0}) {
      SCOPED_TRACE(std::string(row.name) + ", side " + std::to_string(side));
      const PeerSolid half = side ? PeerBox(10, -10, -10, 2, 14, 20) : PeerBox(10, 4, -10, 2, 16, 20);
      const TopoDS_Shape peer = PeerBoolean(PeerOperation::Inter, row.shadow, BuildPeerShape(half));
      ExpectLinePadLikePeer(solid, ZYLMathPoint(10, 4, -20), ZYLMathPoint(10, 4, 30), ZYLMathVector(1, 0, 0), side,
                            peer);
    }
  }
}

// Solids slanted to the direction (their axis (1, 0, 1) from (0, 5, -20))
// under lines along y, padded 2 up from z = 0: seen along z the
// circles of their flat ends (radius r) are ellipses (semi-axes r along y,
// r / sqrt 2 along x) about (x0, 5) and (x1, 5), their shadow the hull of
// the two: an arc of each joined by lines. A cylinder (radius 3, 10 long):
// two half ellipses. A cone's frustum (radii 3 and 1.5, 6 long, its apex
// seen at x = 6 sqrt 2): the lines run from the apex's shadow, touching
// each ellipse where the sine of its angle from the major axis is its
// minor semi-axis over its centre's distance from the apex there. The
// lines run at x = 3, between the ellipses, and across each ellipse, where
// the tool's side plane cuts the shadow's column through the face that an
// end's circle makes moved along z. The pad keeps within the shadow on
// either side; the factory is left as it was.
TEST_F(PrismTest, AnOpenWireOverASlantedSolidAddsWithinItsShadow) {
  const double root = std::sqrt(2.0);
  const struct {
    const char* name;
    PeerSolid solid;
    double x0, x1, r0, r1, delta;
    std::vector<double> lines;
  } rows[] = {{"a cylinder", PeerCylinderAlong(0, 5, -20, ZYLMathVector(1, 0, 1), 3, 10), 0, 5 * root, 3, 3, 0,
               {3, -1.5, 8}},
              {"a cone", {PeerKind::Cone, ZYLMathPoint(0, 5, -20), 3, 6, 1.5, 0, ZYLMathVector(1, 0, 1)}, 0, 3 * root,
               3, 1.5, std::asin((3 / root) / (6 * root)), {3, -1.5, 5}}};
  for (const auto& row : rows) {
    // The ellipse about (x, 5) of the circle of radius r, its angle from
    // +y (its major axis) anticlockwise about z.
    const auto ellipse = [&](double iX, double iR) {
      return gp_Elips(gp_Ax2(gp_Pnt(iX, 5, 0), gp_Dir(0, 0, 1), gp_Dir(0, 1, 0)), iR, iR / root);
    };
    const gp_Elips first = ellipse(row.x0, row.r0), second = ellipse(row.x1, row.r1);
    const auto at = [](const gp_Elips& iEllipse, double iT) {
      return iEllipse.Location().Translated(gp_Vec(iEllipse.YAxis().Direction()) * (iEllipse.MinorRadius() * std::sin(iT)) +
                                            gp_Vec(iEllipse.XAxis().Direction()) * (iEllipse.MajorRadius() * std::cos(iT)));
    };
    const double low = -row.delta, high = ZYLPI + row.delta;
    BRepBuilderAPI_MakeWire hull;
    hull.Add(BRepBuilderAPI_MakeEdge(first, low, high).Edge());
    hull.Add(BRepBuilderAPI_MakeEdge(at(first, high), at(second, high)).Edge());
    hull.Add(BRepBuilderAPI_MakeEdge(second, high, low + 2 * ZYLPI).Edge());
    hull.Add(BRepBuilderAPI_MakeEdge(at(second, low), at(first, low)).Edge());
    const TopoDS_Shape shadow =
        BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(hull.Wire()).Face(), gp_Vec(0, 0, 2)).Shape();
    ZYLBody* slanted = BuildPeerBody(factory, row.solid);
    for (const double x : row.lines)
      for (const int side : {1, 0}) {
        SCOPED_TRACE(std::string(row.name) + ", x = " + std::to_string(x) + ", side " + std::to_string(side));
        const PeerSolid half = side ? PeerBox(-10, -10, 0, x + 10, 30, 2) : PeerBox(x, -10, 0, 20 - x, 30, 2);
        const TopoDS_Shape peer = PeerBoolean(PeerOperation::Inter, shadow, BuildPeerShape(half));
        ExpectCurvedPadLikePeer(slanted, ZYLMathPoint(x, -20, 0), ZYLMathPoint(x, 30, 0), ZYLMathVector(0, 0, 1), side,
                                peer);
      }
  }
}

// A drum along the direction (radius 5 about (5, 5)) cut by planes
// slanted to it at both ends (z = x / 2 above, z = -10 - x / 2 below): its
// flat faces are bounded by ellipses, which seen along the direction are
// its circle. Under lines at x = 3 and x = 7 on its top the pad keeps
// within that disk, on either side.
TEST_F(PrismTest, AnOpenWireOverADrumCutAslantAddsWithinItsDisk) {
  ZYLPlane* upper = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0.5), ZYLMathVector(0, 1, 0));
  ZYLPlane* lower = factory.CreatePlane(ZYLMathPoint(0, 0, -10), ZYLMathVector(1, 0, -0.5), ZYLMathVector(0, 1, 0));
  std::unique_ptr<ZYLDynSplitOperator> top(
      ZYLDynCreateSplit(&factory, BuildPeerBody(factory, PeerCylinder(5, 5, -20, 5, 30)), 2));
  top->SetCuttingElement(upper);
  top->Run();
  std::unique_ptr<ZYLDynSplitOperator> bottom(ZYLDynCreateSplit(&factory, top->GetResult(), 1));
  bottom->SetCuttingElement(lower);
  bottom->Run();
  ZYLBody* drum = bottom->GetResult();
  ASSERT_NE(drum, nullptr);
  const TopoDS_Shape disk = BuildPeerShape(PeerCylinder(5, 5, 10, 5, 2));
  for (const double x : {3.0, 7.0})
    for (const int side : {1, 0}) {
      SCOPED_TRACE(std::to_string(x) + ", side " + std::to_string(side));
      const TopoDS_Shape peer = PeerBoolean(PeerOperation::Inter, disk,
                                            BuildPeerShape(PeerBox(side ? -10 : x, -10, 10, side ? x + 10 : 20 - x, 30, 2)));
      ExpectLinePadLikePeer(drum, ZYLMathPoint(x, -20, 10), ZYLMathPoint(x, 30, 10), ZYLMathVector(0, 0, 1), side, peer);
    }
}

// Outside both mode, an open wire's tool added to a body is itself what
// both mode adds: its union with the body is both mode's result (side 1
// kept whole took the L's inside too).
TEST_F(PrismTest, AnOpenWiresToolAloneIsThePiecesBothModeAdds) {
  NewBody();
  std::vector<ZYLCXVertex*> corners;
  for (const auto& [x, z] : std::vector<std::pair<double, double>>{{0, 0}, {40, 0}, {40, 4}, {4, 4}, {4, 40}, {0, 40}})
    corners.push_back(Vertex(x, 0, z));
  std::vector<ZYLCXEdge*> edges;
  for (size_t i = 0; i < corners.size(); ++i) edges.push_back(Line(corners[i], corners[(i + 1) % corners.size()]));
  Wire(edges);
  std::unique_ptr<ZYLTopPrism> pad(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 1, 0), 0, 40));
  pad->Run();
  ZYLBody* bracket = pad->GetResult();
  ASSERT_NE(bracket, nullptr);
  const double solid = 40 * 40 * 4 + 4 * 40 * 36;
  for (const int side : {0, 1}) {
    SCOPED_TRACE(side);
    double both = 0;
    ZYLBody* tool = nullptr;
    for (const int bothMode : {1, 0}) {
      NewBody();
      Wire({Line(Vertex(30, 20, 4), Vertex(4, 20, 30))});
      std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 1, 0), 2, 2));
      op->SetLimitingBody(bracket);
      op->SetWireProfile();
      op->SetMatterSide(side);
      op->SetBothMode(bothMode);
      op->SetBooleanType(1);
      op->Run();
      if (bothMode) {
        ASSERT_NE(op->GetBooleanResult(), nullptr);
        delete op->GetBooleanJournal();
        both = PeerVolume(PeerShapeOfBody(op->GetBooleanResult()).shape);
      } else {
        EXPECT_EQ(op->GetBooleanResult(), nullptr);
        tool = op->GetResult();
      }
    }
    ASSERT_NE(tool, nullptr);
    const PeerConversion alone = PeerShapeOfBody(tool);
    ASSERT_TRUE(alone.failure.empty()) << alone.failure;
    EXPECT_TRUE(PeerValid(alone.shape));
    const TopoDS_Shape sum = PeerBoolean(PeerOperation::Union, PeerShapeOfBody(bracket).shape, alone.shape);
    EXPECT_NEAR(PeerVolume(sum), both, 1e-6 * both);
    if (side == 0) {
      EXPECT_NEAR(both, solid + 26 * 26 / 2.0 * 4, 1e-6 * solid);
    }
  }
}

// The tool removed before the union that holds its faces and surfaces:
// the union stays whole, and the factory writes and reads back.
TEST_F(PrismTest, RemovingTheToolKeepsWhatTheUnionHolds) {
  NewBody();
  std::vector<ZYLCXVertex*> corners;
  for (const auto& [x, z] : std::vector<std::pair<double, double>>{{0, 0}, {40, 0}, {40, 4}, {4, 4}, {4, 40}, {0, 40}})
    corners.push_back(Vertex(x, 0, z));
  std::vector<ZYLCXEdge*> edges;
  for (size_t i = 0; i < corners.size(); ++i) edges.push_back(Line(corners[i], corners[(i + 1) % corners.size()]));
  Wire(edges);
  std::unique_ptr<ZYLTopPrism> pad(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 1, 0), 0, 40));
  pad->Run();
  ZYLBody* bracket = pad->GetResult();
  ASSERT_NE(bracket, nullptr);
  NewBody();
  Wire({Line(Vertex(30, 20, 4), Vertex(4, 20, 30))});
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 1, 0), 2, 2));
  op->SetLimitingBody(bracket);
  op->SetWireProfile();
  op->SetMatterSide(0);
  op->SetBothMode(1);
  op->SetBooleanType(1);
  op->Run();
  ZYLBody* sum = op->GetBooleanResult();
  ASSERT_NE(sum, nullptr);
  delete op->GetBooleanJournal();
  const double whole = 40 * 40 * 4 + 4 * 40 * 36 + 26 * 26 / 2.0 * 4;
  factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
  factory.Remove(dynamic_cast<ZYLKRNObject*>(bracket->GetImpl()));
  const PeerConversion kept = PeerShapeOfBody(sum);
  ASSERT_TRUE(kept.failure.empty()) << kept.failure;
  EXPECT_NEAR(PeerVolume(kept.shape), whole, 1e-6 * whole);
  EXPECT_TRUE(PeerValid(kept.shape));
  ZYLKRNStream written;
  ASSERT_EQ(ZYLSaveKRNContainer(&factory, written), S_OK);
  ZYLKRNStream reading(written.GetData(), written.GetSize());
  ZYLGeoFactoryKRN* read = nullptr;
  ASSERT_EQ(ZYLLoadKRNContainer(reading, read), S_OK);
  std::unique_ptr<ZYLGeoFactoryKRN> owned(read);
  EXPECT_EQ(read->GetContainer()->GetObjectCount(), Objects());
}

TEST_F(PrismTest, UnusableInputIsRefusedAndLeavesTheFactoryAsItWas) {
  ZYLBody* square = FaceProfile({Square(0, 0, 10)});
  NewBody();
  ZYLCXVertex* a = Vertex(0, 0);
  ZYLCXVertex* b = Vertex(1, 0);
  ZYLCXVertex* c = Vertex(1, 1);
  Wire({Line(a, b), Line(b, c)});
  ZYLBody* open = bodyItf;
  struct Row {
    const char* name;
    ZYLBody* profile;
    ZYLMathVector direction;
    double second, first;
    uint32_t id;
  };
  const size_t before = Objects();
  for (const Row& row : {Row{"direction in the plane", square, {1, 0, 0}, 0, 5, ZYLTopOpInError::InvalidInput},
                         Row{"ends that meet", square, {0, 0, 1}, -5, 5, ZYLTopOpInError::InvalidInput},
                         Row{"an open wire", open, {0, 0, 1}, 0, 5, ZYLTopOpInError::OpenWire}}) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, row.profile, row.direction, row.second, row.first));
    EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), row.id);
    EXPECT_EQ(op->GetResult(), nullptr);
    EXPECT_EQ(Objects(), before);
  }
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { delete ZYLTopCreatePrism(&factory, square, ZYLMathVector(0, 0, 0), 0, 5); }),
            ZYLTopOpInError::InvalidInput);
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, square, ZYLMathVector(0, 0, 1), 0, 5));
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->SetLimit(1, 5, 0, 0, nullptr, nullptr, 0, 0); }),
            ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->SetBooleanType(4); }), ZYLTopOpInError::InvalidInput);
}

// The set-up calls are recorded in order with their values; removing the
// tool gives the factory back as it was.
TEST_F(PrismTest, SetUpIsRecordedAndTheToolRemovesWhole) {
  ZYLBody* square = FaceProfile({Square(0, 0, 10)});
  const size_t before = Objects();
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, square, ZYLMathVector(0, 0, 1), 0, 5));
  op->SetOldShapeRequested(1);
  op->SetMatterSide(0);
  op->SetBothMode(0);
  op->SetBooleanType(3);
  op->SetLimit(0, 0, 1, 2, nullptr, nullptr, 0, 0);
  EXPECT_EQ(op->GetSetUpCalls(),
            (std::vector<std::string>{"SetOldShapeRequested", "SetMatterSide", "SetBothMode", "SetBooleanType", "SetLimit"}));
  EXPECT_EQ(op->GetOldShapeRequested(), 1);
  EXPECT_EQ(op->GetMatterSide(), 0);
  EXPECT_EQ(op->GetBooleanType(), 3);
  EXPECT_EQ(op->GetLimit(0).offset, 2);
  op->Run();
  double low = 0, high = 0;
  op->GetExtentAlongAxis(low, high);
  EXPECT_NEAR(low, -2, 1e-9);
  factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
  EXPECT_EQ(Objects(), before);
}

// Up to the next face of a drum of our own revolution (radius 10 about
// the y axis, from y = 0 to 10), along an oblique ray that first crosses
// the drum's surface extended, near y = 16.4, and then meets its end disk
// at y = 10: the crossing beyond the face, which its nearest point brings
// back to the face's edge, is not the face met; the tool ends on the disk,
// moved by the offset beyond it (as Open CASCADE's long prism less the
// half-space past that plane). With no offset the drum itself trims the
// tool, whichever face is met; with one, a cylinder taken as met would
// trim it by the drum grown by the offset instead.
TEST_F(PrismTest, UpToTheNextFaceACrossingOfACylindersExtensionIsNotMet) {
  const ZYLMathAxis yAxis(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                          ZYLMathVector(0, 1, 0));
  std::unique_ptr<ZYLTopRevol> drum(ZYLTopCreateRevol(&factory, FaceProfile({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}),
                                                      yAxis, 0, 360));
  drum->Run();
  ZYLBody* limiting = drum->GetResult();
  ASSERT_NE(limiting, nullptr);
  const TopoDS_Shape prism = BRepPrimAPI_MakePrism(PeerFace({Square(-31, 37, 2)}), gp_Vec(60, -60, 15)).Shape();
  for (const double offset : {0.0, 1.0}) {
    SCOPED_TRACE(offset);
    std::unique_ptr<ZYLTopPrism> op(
        ZYLTopCreatePrism(&factory, FaceProfile({Square(-31, 37, 2)}), ZYLMathVector(1, -1, 0.25), 0, 1));
    op->SetLimit(1, 2, 0, offset, nullptr, limiting, 2, offset != 0);
    op->Run();
    // The square (area 4) drops 38 - end in y, a quarter of that across its plane (z).
    const double end = 10 - offset;
    ExpectLikePeer(op->GetResult(), PeerBelow(prism, gp_Pnt(0, end, 0), gp_Dir(0, -1, 0)), 4 * (38 - end) / 4);
  }
}

}  // namespace

// A pad of a rectangle standing on a plate's top, sharing three of its
// side planes, united with the plate as a later feature adds it: the
// pad's planes are on other frames than the plate's, so its edges on the
// plate's top edges run against them (the union once stopped with
// 0x2000d where those edges joined the plate's classes against their
// run). The sum measures as Open CASCADE's.
TEST_F(PrismTest, APadOnAPlatesTopSharingItsSidePlanesUnitesWithIt) {
  const PeerSolid plate = PeerBox(-10, -10, 0, 30, 30, 5);
  ZYLBody* solid = BuildPeerBody(factory, plate);
  NewBody();
  std::vector<ZYLCXVertex*> corners;
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{-10, -10}, {3, -10}, {3, 20}, {-10, 20}})
    corners.push_back(Vertex(x, y, 5));
  std::vector<ZYLCXEdge*> edges;
  for (size_t i = 0; i < corners.size(); ++i) edges.push_back(Line(corners[i], corners[(i + 1) % corners.size()]));
  Wire(edges);
  std::unique_ptr<ZYLTopPrism> pad(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 0, 1), 0, 2));
  pad->Run();
  ASSERT_NE(pad->GetResult(), nullptr);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* sum = nullptr;
  try {
    sum = op.Union(solid, pad->GetResult());
  } catch (ZYLErrorException& e) {
    ADD_FAILURE() << "the union raised 0x" << std::hex << (e.Peek() ? e.Peek()->GetId() : 0u);
  }
  const TopoDS_Shape peer =
      PeerBoolean(PeerOperation::Union, BuildPeerShape(plate), BuildPeerShape(PeerBox(-10, -10, 5, 13, 30, 2)));
  ExpectLikePeer(sum, peer, 4500 + 13 * 30 * 2);
}

namespace {

class FreePrismTest : public FreeExtrusionTest {};

// The half ellipse x^2/25 + y^2/9 <= 1, y >= 0, and a cubic cap over a
// 10 x 5 rectangle (the Bezier of poles (10, 5), (7, 9), (3, 9), (0, 5):
// 20.4 more units of area).
const FreeContour HalfEllipse = {FreeLine(5, 0), FreeEllipse(0, 0, 5, 3, 0, ZYLPI)};
const double HalfEllipseArea = 7.5 * ZYLPI;
const std::vector<std::pair<double, double>> CapPoles = {{10, 5}, {7, 9}, {3, 9}, {0, 5}};
const double CapArea = 70.4;

}  // namespace

// Profiles with edges neither straight nor circular: their side faces the
// exact surfaces tabulated from the edges' curves, each journaled from its
// edge; the tool measures as Open CASCADE's prism of the same face along
// the same vector.
TEST_F(FreePrismTest, PrismsOfEllipsesAndNurbsMeasureAsOpenCascades) {
  const struct {
    const char* name;
    std::vector<FreeContour> profile;
    ZYLMathVector direction;
    double length, area;
  } rows[] = {
      {"half ellipse", {HalfEllipse}, {0, 0, 1}, 10, HalfEllipseArea},
      {"whole ellipse", {{FreeEllipse(1, 2, 4, 2, 0, 2 * ZYLPI)}}, {0, 0, 1}, 3, 8 * ZYLPI},
      {"three quarters of an ellipse", {{FreeLine(0, 3), FreeEllipse(0, 0, 5, 3, ZYLPI / 2, 2 * ZYLPI), FreeLine(0, 0)}},
       {0, 0, 1}, 2, 11.25 * ZYLPI},
      {"cubic cap", {{FreeLine(10, 0), FreeLine(10, 5), FreeNurbs(FreePiece::Nurbs, CapPoles), FreeLine(0, 0)}},
       {0, 0, 1}, 4, CapArea},
      {"cubic cap as a p-curve", {{FreeLine(10, 0), FreeLine(10, 5), FreeNurbs(FreePiece::PNurbs, CapPoles), FreeLine(0, 0)}},
       {0, 0, 1}, 4, CapArea},
      {"rational quadratic of two spans",
       {{FreeLine(10, 0), FreeNurbs(FreePiece::Nurbs, {{10, 0}, {12, 4}, {5, 8}, {-2, 4}, {0, 0}}, {1, 0.5, 2, 0.5, 1}, 2)}},
       {0, 0, 1}, 1, 0},
      {"half ellipse leaning", {HalfEllipse}, {1, 1, 2}, 6, HalfEllipseArea},
      {"square with an elliptic hole, downwards",
       {{FreeLine(10, -5), FreeLine(10, 5), FreeLine(-10, 5), FreeLine(-10, -5)},
        {FreeEllipse(0, 0, 5, 3, 0, 2 * ZYLPI)}},
       {0, 1, -3}, 4, 200 - 15 * ZYLPI},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLTopPrism> op(
        ZYLTopCreatePrism(&factory, FreeProfile(row.profile), row.direction, 0, row.length, &journal));
    op->SetWireProfile();
    op->Run();
    // Each side face created from its edge, numbered 1.
    size_t edges = 0;
    for (const FreeContour& contour : row.profile) edges += contour.size();
    EXPECT_EQ(SidesFromEdges(journal), edges);
    const ZYLMathVector d = row.direction / row.direction.Norm() * row.length;
    const TopoDS_Shape theirs =
        BRepPrimAPI_MakePrism(PeerFreeFace(row.profile), gp_Vec(d.GetX(), d.GetY(), d.GetZ())).Shape();
    const double height = std::fabs(d.GetZ());
    const double volume = row.area > 0 ? row.area * height : AreaAt(theirs, 0) * height;
    ExpectLikeTheirs(op->GetResult(), theirs, volume, 0, height);
  }
}

// Profile edges on other curves: a parallel of a cylinder and a meridian
// of a sphere (p-lines of curved surfaces: read as the circles they are,
// their side faces cylinders), p-circles of planes whose directions are
// of one length but not unit (a circle) or of two lengths (an ellipse's
// exact form), a spline (its B-spline form), and a p-line of a flat NURBS
// surface whose parameters run unevenly (a parabola, composed exactly). Each tool measures as Open
// CASCADE's prism of the same face (the ellipse or the curve's own
// B-spline form there); the volume within 1e-6 of the area known.
TEST_F(FreePrismTest, ProfileEdgesOnSurfacesAndSplinesMeasureAsOpenCascades) {
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, -3), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                 5, ZYLSurLimits(0, -10, 2 * ZYLPI, 10));
  ZYLSurface* sphere = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0),
                                            ZYLMathVector(0, 0, -1), 4, ZYLSurLimits(0, -ZYLPI / 2, 2 * ZYLPI, ZYLPI / 2));
  ZYLPlane* stretched = factory.CreatePlane(ZYLMathPoint(1, 1, 0), ZYLMathVector(2, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPlane* scaled = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(2, 0, 0), ZYLMathVector(0, 2, 0));
  // (10 u^2, 10 v, 0) over [0, 1]^2.
  ZYLSurface* flat = factory.CreateNurbsSurface(
      ZYLKnotVector(2, {0, 1}, {3, 3}), ZYLKnotVector(1, {0, 1}, {2, 2}),
      {ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 10, 0), ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 10, 0),
       ZYLMathPoint(10, 0, 0), ZYLMathPoint(10, 10, 0)},
      {});
  ZYLSplineCurve* spline = factory.CreateSplineCurve(
      {ZYLMathPoint(0, 0, 0), ZYLMathPoint(3, 2, 0), ZYLMathPoint(6, 1, 0), ZYLMathPoint(10, 3, 0)}, 0);
  const FreePiece parabola = FreeNurbs(FreePiece::Nurbs, {{0, 0}, {0, 5}, {10, 10}}, {}, 2);
  const struct {
    const char* name;
    FreeContour profile;
    double area;  // 0: the peer's
    int cylinders;
  } rows[] = {
      {"half of a cylinder's parallel",
       {OnCurve(FreeEllipse(0, 0, 5, 5, 0, ZYLPI), factory.CreatePLine(cylinder, ZYLSurParam(0, 3), ZYLSurParam(ZYLPI, 3)),
                0, ZYLPI),
        FreeLine(5, 0)},
       12.5 * ZYLPI, 1},
      {"half of a sphere's meridian",
       {OnCurve(FreeEllipse(0, 0, 4, 4, -ZYLPI / 2, ZYLPI / 2),
                factory.CreatePLine(sphere, ZYLSurParam(0, -ZYLPI / 2), ZYLSurParam(0, ZYLPI / 2)), 0, ZYLPI),
        FreeLine(0, -4)},
       8 * ZYLPI, 1},
      {"a p-circle of a scaled plane",
       {OnCurve(FreeEllipse(0, 0, 3, 3, 0, ZYLPI),
                factory.CreatePCircle(scaled, ZYLSurParam(0, 0), 1.5, ZYLCrvLimits(0, ZYLPI)), 0, ZYLPI),
        FreeLine(3, 0)},
       4.5 * ZYLPI, 1},
      {"half a p-circle of a stretched plane",
       {OnCurve(FreeEllipse(1, 1, 4, 2, 0, ZYLPI),
                factory.CreatePCircle(stretched, ZYLSurParam(0, 0), 2, ZYLCrvLimits(0, ZYLPI)), 0, ZYLPI),
        FreeLine(5, 1)},
       4 * ZYLPI, 0},
      {"a whole p-circle of a stretched plane",
       {OnCurve(FreeEllipse(1, 1, 4, 2, 0, 2 * ZYLPI),
                factory.CreatePCircle(stretched, ZYLSurParam(0, 0), 2, ZYLCrvLimits(0, 2 * ZYLPI)), 0, 2 * ZYLPI)},
       8 * ZYLPI, 0},
      {"a spline", {SplinePiece(spline), FreeLine(10, -3), FreeLine(0, -3), FreeLine(0, 0)},
       0, 0},
      {"a parabola of a flat NURBS surface",
       {OnCurve(parabola, factory.CreatePLine(flat, ZYLSurParam(0, 0), ZYLSurParam(1, 1)), 0, std::sqrt(2.0)),
        FreeLine(10, 0), FreeLine(0, 0)},
       200.0 / 3, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLTopPrism> op(
        ZYLTopCreatePrism(&factory, FreeProfile({row.profile}), ZYLMathVector(0, 0, 1), 0, 4, &journal));
    op->SetWireProfile();
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    EXPECT_EQ(SidesFromEdges(journal), row.profile.size());
    const TopoDS_Shape theirs = BRepPrimAPI_MakePrism(PeerFreeFace({row.profile}), gp_Vec(0, 0, 4)).Shape();
    const double volume = (row.area > 0 ? row.area : AreaAt(theirs, 0)) * 4;
    ExpectLikeTheirs(op->GetResult(), theirs, volume, 0, 4);
    int cylinders = 0;
    for (TopExp_Explorer faces(ZYLOccShapeConverter(&factory).ToShape(op->GetResult()), TopAbs_FACE); faces.More();
         faces.Next())
      cylinders += BRepAdaptor_Surface(TopoDS::Face(faces.Current())).GetType() == GeomAbs_Cylinder;
    EXPECT_EQ(cylinders, row.cylinders);
  }
}

// A rational cubic p-NURBS of a flat rational NURBS surface of two spans
// along u (x a rational quadratic of u, y = 10 v) from (0, 0) to (10, 10),
// closed by two lines: composed exactly, a rational curve of degree 3 (2 +
// 1) = 9 in two pieces where the p-curve crosses the knot line u = 1/2.
// The tool's volume within 1e-9 of the area a quadrature of the true
// curve gives times the height; counts and Euler as a prism of a
// triangle, valid.
TEST_F(FreePrismTest, APCurveOfANurbsSurfaceIsComposedExactly) {
  std::vector<ZYLMathPoint> poles;
  std::vector<double> weights;
  const double xs[] = {0, 3, 7, 10}, ws[] = {1, 2, 0.5, 1};
  for (int i = 0; i < 4; ++i)
    for (const double y : {0.0, 10.0}) poles.emplace_back(xs[i], y, 0), weights.push_back(ws[i]);
  ZYLSurface* sheet = factory.CreateNurbsSurface(ZYLKnotVector(2, {0, 0.5, 1}, {3, 1, 3}),
                                                 ZYLKnotVector(1, {0, 1}, {2, 2}), poles, weights);
  ZYLPNurbs* curve = factory.CreatePNurbs(sheet, ZYLKnotVector(3, {0, 1}, {4, 4}),
                                          {ZYLMathPoint2D(0, 0), ZYLMathPoint2D(0.2, 0.8), ZYLMathPoint2D(0.9, 0.3),
                                           ZYLMathPoint2D(1, 1)},
                                          {1, 1.5, 0.8, 1});
  // The area: the curve's integral of x dy (Gauss-Legendre on 2000
  // pieces), the line down x = 10 adding -100.
  double integral = -100;
  constexpr int pieces = 2000;
  for (int k = 0; k < pieces; ++k)
    for (int g = 0; g < 5; ++g) {
      const ZYLCrvParam t((k + 0.5 + GaussNodes[g] / 2) / pieces);
      integral += GaussWeights[g] / 2 / pieces * curve->Eval(t).GetX() * curve->EvalFirstDeriv(t).GetY();
    }
  const double area = std::fabs(integral);
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(
      &factory, FreeProfile({{OnCurve(FreeLine(10, 10), curve, 0, 1), FreeLine(10, 0), FreeLine(0, 0)}}),
      ZYLMathVector(0, 0, 1), 0, 4));
  op->SetWireProfile();
  op->Run();
  ASSERT_NE(op->GetResult(), nullptr);
  const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
  // (Where the p-curve crosses u = 1/2 the curve is only C1: its area
  // read on 8000 pieces.)
  EXPECT_NEAR(AreaAt(ours, 0, 8000) * 4, area * 4, 1e-9 * area * 4);
  int degree = 0;
  for (TopExp_Explorer faces(ours, TopAbs_FACE); faces.More(); faces.Next()) {
    const BRepAdaptor_Surface side(TopoDS::Face(faces.Current()));
    if (side.GetType() == GeomAbs_SurfaceOfExtrusion) degree = std::max(degree, side.BasisCurve()->Degree());
  }
  EXPECT_EQ(degree, 9);
  const TopoDS_Shape triangle =
      BRepPrimAPI_MakePrism(PeerFreeFace({{FreeLine(10, 10), FreeLine(10, 0), FreeLine(0, 0)}}), gp_Vec(0, 0, 4)).Shape();
  EXPECT_EQ(OccCount(ours), OccCount(triangle));
  EXPECT_EQ(OccEuler(ours), OccEuler(triangle));
  EXPECT_TRUE(OccValid(ours));
}

// A p-curve of a curved surface that leaves the profile's plane (a
// helix's turn on a cylinder, closed by a line) is an input error, the
// factory left as it was.
TEST_F(FreePrismTest, AProfileEdgeOffItsPlaneIsAnInputError) {
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                 5, ZYLSurLimits(0, -10, 2 * ZYLPI, 10));
  ZYLPLine* helix = factory.CreatePLine(cylinder, ZYLSurParam(0, 0), ZYLSurParam(ZYLPI, 1));
  NewBody();
  ZYLCXVertex* start = Vertex(5, 0);
  ZYLCXVertex* end = Vertex(-5, 0, 1);
  Wire({Edge(helix, start, end, 0, std::sqrt(ZYLPI * ZYLPI + 1)), Line(end, start)});
  const size_t before = Objects();
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, bodyItf, ZYLMathVector(0, 0, 1), 0, 4));
  op->SetWireProfile();
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(Objects(), before);
}

// The same tools combined by our boolean with a 30 x 30 x 5 plate in both
// mode: added on its top (the plate below z = 0) or removed through it
// (the plate over [0, 5]); the tabulated faces meet the plate's planes.
// The volume from the area of a flat face: the tool's top (added) or the
// plate's pierced top (removed).
TEST_F(FreePrismTest, PrismsOfEllipsesAndNurbsCombineWithAPlate) {
  const FreeContour cap = {FreeLine(10, 0), FreeLine(10, 5), FreeNurbs(FreePiece::Nurbs, CapPoles), FreeLine(0, 0)};
  const struct {
    const char* name;
    FreeContour profile;
    double area;
    int type;
  } rows[] = {
      {"half ellipse added", HalfEllipse, HalfEllipseArea, 1},
      {"half ellipse removed", HalfEllipse, HalfEllipseArea, 3},
      {"cubic cap added", cap, CapArea, 1},
      {"cubic cap removed", cap, CapArea, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const double bottom = row.type == 1 ? -5 : 0;
    ZYLBody* plate = BuildPeerBody(factory, PeerBox(-15, -15, bottom, 30, 30, 5));
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, FreeProfile({row.profile}), ZYLMathVector(0, 0, 1), 0, 10));
    op->SetLimitingBody(plate);
    op->SetWireProfile();
    op->SetBothMode(1);
    op->SetBooleanType(row.type);
    op->Run();
    ASSERT_NE(op->GetBooleanResult(), nullptr);
    delete op->GetBooleanJournal();
    const TopoDS_Shape tool = BRepPrimAPI_MakePrism(PeerFreeFace({row.profile}), gp_Vec(0, 0, 10)).Shape();
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(-15, -15, bottom), 30, 30, 5).Shape();
    const TopoDS_Shape peer = PeerBoolean(row.type == 1 ? PeerOperation::Union : PeerOperation::Diff, box, tool);
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetBooleanResult());
    const double volume = row.type == 1 ? 4500 + row.area * 10 : 4500 - row.area * 5;
    for (const TopoDS_Shape* shape : {&peer, &ours}) {
      const double measured = row.type == 1 ? 4500 + AreaAt(*shape, 10) * 10 : AreaAt(*shape, 5) * 5;
      EXPECT_NEAR(measured, volume, 1e-6 * volume);
    }
    EXPECT_EQ(OccCount(ours), OccCount(peer));
    EXPECT_EQ(OccEuler(ours), OccEuler(peer));
    EXPECT_TRUE(OccValid(ours));
  }
}

// Limits of a prism of the half ellipse with semi-axes 4 and 3 (in
// z = 0) up into the box [-15, 15]^2 x [10, 40] with the cavity [-5, 5]^2
// x [20, 30]: each limit ends the tool where expected, its end face the
// profile's area (the booleans cut the tabulated face by the limit's
// planes), its measures Open CASCADE's prism of the same face to that
// height; once the tool is removed the factory is as it was.
TEST_F(FreePrismTest, LimitsOfAPrismOfAnEllipseEndWhereExpected) {
  ZYLBody* outer = BuildPeerBody(factory, PeerBox(-15, -15, 10, 30, 30, 30));
  ZYLBody* inner = BuildPeerBody(factory, PeerBox(-5, -5, 20, 10, 10, 10));
  ZYLBody* box = nullptr;
  {
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    box = op.Diff(outer, inner);
  }
  ASSERT_NE(box, nullptr);
  const FreeContour profile = {FreeLine(4, 0), FreeEllipse(0, 0, 4, 3, 0, ZYLPI)};
  const double area = 6 * ZYLPI;
  ZYLPlane* limit = factory.CreatePlane(ZYLMathPoint(0, 0, 35), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  const struct {
    const char* name;
    int code;
    double offset, high;
  } rows[] = {
      {"as drawn", 0, 1, 1},      {"next face", 2, 0, 10},          {"last face", 3, 0, 40},
      {"through the first piece", 4, 0, 20}, {"next face with an offset", 2, 1.5, 11.5}, {"plane with an offset", 1, -2, 33},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* drawn = FreeProfile({profile});
    const size_t before = Objects();
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, drawn, ZYLMathVector(0, 0, 1), 0, 1));
    op->SetLimitingBody(box);
    op->SetWireProfile();
    op->SetLimit(0, 0, 1, 0, nullptr, nullptr, 0, 0);
    op->SetLimit(1, row.code, 0, row.offset, row.code == 1 ? limit : nullptr, box, 2, row.offset != 0);
    op->Run();
    double low = 0, high = 0;
    op->GetExtentAlongAxis(low, high);
    EXPECT_NEAR(low, 0, 1e-9);
    EXPECT_NEAR(high, row.high, 1e-9);
    const TopoDS_Shape theirs = BRepPrimAPI_MakePrism(PeerFreeFace({profile}), gp_Vec(0, 0, row.high)).Shape();
    ExpectLikeTheirs(op->GetResult(), theirs, area * row.high, 0, row.high);
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
    EXPECT_NEAR(AreaAt(ours, row.high), area, 1e-6 * area);
    EXPECT_EQ(op->GetBooleanResult(), nullptr);
    // The tool gone, the factory is as it was (the limits' helpers gone).
    factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
    op.reset();
    EXPECT_EQ(Objects(), before);
  }
}

// The half ellipse's prism up from z = 0 to the next face of a ball about
// (0, 1, 20) of radius 8 (the ray from the profile's centre meets it
// below its centre, and the ball covers the profile): the tool follows the
// sphere, its faces as Open CASCADE's long prism less the ball and all
// above its centre; valid, its bottom the profile.
TEST_F(FreePrismTest, APrismOfAnEllipseFollowsASpheresNextFace) {
  const PeerSolid ball = PeerSphere(0, 1, 20, 8);
  ZYLBody* limiting = BuildPeerBody(factory, ball);
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, FreeProfile({HalfEllipse}), ZYLMathVector(0, 0, 1), 0, 1));
  op->SetLimitingBody(limiting);
  op->SetWireProfile();
  op->SetLimit(0, 0, 1, 0, nullptr, nullptr, 0, 0);
  op->SetLimit(1, 2, 0, 0, nullptr, limiting, 2, 0);
  op->Run();
  ASSERT_NE(op->GetResult(), nullptr);
  const TopoDS_Shape prism = BRepPrimAPI_MakePrism(PeerFreeFace({HalfEllipse}), gp_Vec(0, 0, 40)).Shape();
  const TopoDS_Shape theirs = PeerBoolean(PeerOperation::Diff, prism,
                                          PeerBoolean(PeerOperation::Union,
                                                      BRepPrimAPI_MakeBox(gp_Pnt(-20, -20, 20), 40, 40, 40).Shape(),
                                                      BuildPeerShape(ball)));
  const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
  EXPECT_EQ(OccCount(ours), OccCount(theirs));
  EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
  EXPECT_TRUE(OccValid(ours));
  EXPECT_NEAR(AreaAt(ours, 0), HalfEllipseArea, 1e-6 * HalfEllipseArea);
}
