// The sweep operator against Open CASCADE's pipe of the same profile along
// the same center curve, its journal, set-up record and refusals.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <ElSLib.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OccPeerMeasures.h"
#include "TestPeerBodies.h"
#include "WireBodyFixture.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopExtrudeNumbers.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopSweepOperator.h"
#include "ZYLTopologicalOperator.h"

namespace {

class OccSweepTest : public WireBodyTest {
 public:
  // The square [-h, h]^2 of the plane through at, normal n, x along x, as
  // a face body, with a square hole of half side hole when not 0.
  ZYLBody* Square(const gp_Pnt& at, const gp_Dir& n, const gp_Dir& x, double h, double hole = 0) {
    const gp_Ax3 frame(at, n, x);
    const auto square = [&](double s, bool reversed) {
      BRepBuilderAPI_MakePolygon polygon;
      const double corners[4][2] = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
      for (int k = 0; k < 4; ++k) {
        const auto& c = corners[reversed ? 3 - k : k];
        polygon.Add(ElSLib::Value(c[0], c[1], gp_Pln(frame)));
      }
      polygon.Close();
      return polygon.Wire();
    };
    BRepBuilderAPI_MakeFace face(gp_Pln(frame), square(h, false));
    if (hole > 0) face.Add(square(hole, true));
    ZYLOccShapeConverter converter(&factory);
    return converter.ToBody(face.Face());
  }
  // Open CASCADE's pipe of the converted profile along the converted curve.
  TopoDS_Shape TheirPipe(ZYLBody* profile, ZYLBody* curve, const gp_Dir* binormal) {
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape face = TopExp_Explorer(converter.ToShape(profile), TopAbs_FACE).Current();
    const TopoDS_Wire spine = TopoDS::Wire(TopExp_Explorer(converter.ToShape(curve), TopAbs_WIRE).Current());
    TopoDS_Shape solid;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
      BRepOffsetAPI_MakePipeShell pipe(spine);
      if (binormal) pipe.SetMode(*binormal); else pipe.SetMode(false);
      pipe.Add(w.Current(), false, false);
      pipe.Build();
      pipe.MakeSolid();
      solid = solid.IsNull() ? pipe.Shape() : BRepAlgoAPI_Cut(solid, pipe.Shape()).Shape();
    }
    return solid;
  }
};

// The box [0, 30] x [0, 30] x [-15, 15] with the cavity [10, 20] x [10, 20]
// x [-5, 5] (26000), and profiles of 6 x 6 normal to y, at y = y0, swept
// along +y.
class OccSweepLimitTest : public OccSweepTest {
 public:
  void SetUp() override {
    OccSweepTest::SetUp();
    ZYLBody* outer = BuildPeerBody(factory, PeerBox(0, 0, -15, 30, 30, 30));
    ZYLBody* inner = BuildPeerBody(factory, PeerBox(10, 10, -5, 10, 10, 10));
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    box = op.Diff(outer, inner);
    ASSERT_NE(box, nullptr);
  }
  // The square at (x, y0, 0) and a center curve along +y from y0 to y1.
  ZYLBody* Along(double x, double y0, double y1, ZYLBody*& oCurve) {
    NewBody();
    Wire({Line(Vertex(x, y0), Vertex(x, y1))});
    oCurve = bodyItf;
    return Square(gp_Pnt(x, y0, 0), gp_Dir(0, 1, 0), gp_Dir(1, 0, 0), 3);
  }
  // A quarter circle about (5, -10) from (5, -20) to (15, -10), where it
  // runs along +y, then on along y to y1 when y1 > -10.
  ZYLBody* Bent(double y1, ZYLBody*& oCurve) {
    NewBody();
    ZYLCXVertex* end = Vertex(15, -10);
    std::vector<ZYLCXEdge*> edges{Arc(5, -10, 10, -M_PI / 2, 0, Vertex(5, -20), end)};
    if (y1 > -10) edges.push_back(Line(end, Vertex(15, y1)));
    Wire(edges);
    oCurve = bodyItf;
    return Square(gp_Pnt(5, -20, 0), gp_Dir(1, 0, 0), gp_Dir(0, 1, 0), 3);
  }
  ZYLBody* box = nullptr;
};

// Each limit code at either end of a straight or a bent center curve:
// the tool measures, counts and checks as Open CASCADE's pipe of the same
// profile along the curve drawn to the expected ends.
TEST_F(OccSweepLimitTest, LimitsRelimitTheCurveAsOpenCascadesPipeToTheirEnds) {
  struct Row {
    const char* name;
    bool bent;
    double y0, y1;                // the curve drawn (straight: from y0 to y1)
    int startCode, endCode;
    double offset;                // of the end limit
    double expectedY0, expectedY1;  // the ends expected
  };
  const Row rows[] = {
      {"as drawn", false, -10, -3, 0, 0, 0, -10, -3},
      {"next face", false, -10, -3, 0, 2, 0, -10, 0},
      {"next face short of the curve's end", false, -10, 5, 0, 2, 0, -10, 0},
      {"last face", false, -10, -3, 0, 3, 0, -10, 30},
      {"through the first piece", false, -10, -3, 0, 4, 0, -10, 10},
      {"through from inside the material", false, 5, 7, 0, 4, 0, 5, 10},
      {"next face with an offset", false, -10, -3, 0, 2, 1.5, -10, 1.5},
      {"plane with an offset", false, -10, -3, 0, 1, -2, -10, 23},
      {"both ends from inside the cavity", false, 15, 18, 2, 3, 0, 10, 30},
      {"bent curve carried on to the next face", true, -20, -10, 0, 2, 0, -20, 0},
      {"bent curve as drawn", true, -20, -5, 0, 0, 0, -20, -5},
  };
  ZYLPlane* limit = factory.CreatePlane(ZYLMathPoint(0, 25, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody *curve = nullptr, *expected = nullptr;
    ZYLBody* profile = row.bent ? Bent(row.y1, curve) : Along(15, row.y0, row.y1, curve);
    if (row.bent)
      Bent(row.expectedY1, expected);
    else
      Along(15, row.expectedY0, row.expectedY1, expected);
    std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, nullptr, nullptr, profile));
    op->SetBooleanType(1);
    op->SetLimit(0, row.startCode, 0, 0, nullptr, box, 0, 0);
    op->SetLimit(1, row.endCode, 1, row.offset, row.endCode == 1 ? limit : nullptr, box, 0, row.offset != 0);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    // The expected pipe starts at the profile: a start limit's span before
    // it is added as a straight piece.
    const double before = row.y0 - row.expectedY0;
    const double length = row.bent ? 5 * M_PI + row.expectedY1 + 10 : row.expectedY1 - row.expectedY0;
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape ours = converter.ToShape(op->GetResult());
    EXPECT_TRUE(OccValid(ours));
    EXPECT_NEAR(OccVolume(ours), 36 * length, 1e-6 * 36 * length);
    if (before == 0) {
      const TopoDS_Shape theirs = TheirPipe(profile, expected, nullptr);
      EXPECT_NEAR(OccVolume(ours), OccVolume(theirs), 1e-6 * OccVolume(theirs));
      EXPECT_EQ(OccCount(ours), OccCount(theirs));
      EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
    } else {
      EXPECT_EQ(OccCount(ours), (OccCounts{6, 12, 8}));
    }
  }
}


// Up to a plane tilted 0.3 about x across the straight curve, and up to the
// next face of a slab tilted 20 degrees about x: the tool follows the
// plane, as Open CASCADE's long prism of the square less the half-space
// past it; the face on the plane is reported as the end face.
TEST_F(OccSweepLimitTest, UpToInclinedPlanesTheToolFollowsThePlane) {
  gp_Trsf tilt;
  tilt.SetRotation(gp_Ax1(gp_Pnt(15, 25, 0), gp_Dir(1, 0, 0)), 20 * M_PI / 180);
  const TopoDS_Shape slab =
      BRepBuilderAPI_Transform(BRepPrimAPI_MakeBox(gp_Pnt(-10, 25, -20), 50, 4, 40).Shape(), tilt).Shape();
  ZYLOccShapeConverter converter(&factory);
  ZYLBody* limiting = converter.ToBody(slab);
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 25, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, -0.3, 1));
  const struct {
    const char* name;
    int code;
    double offset;
    gp_Dir normal;  // of the plane, out of the tool; through (15, 25, 0) moved by the offset
  } rows[] = {
      {"up to the plane", 1, 0, gp_Dir(0, 1, 0.3)},
      {"up to the plane moved by 1", 1, 1, gp_Dir(0, 1, 0.3)},
      {"up to the slab's next face", 2, 0, gp_Dir(0, 1, 0).Transformed(tilt)},
  };
  BRepBuilderAPI_MakePolygon square;
  for (const auto& [x, z] : std::vector<std::pair<double, double>>{{12, -3}, {18, -3}, {18, 3}, {12, 3}})
    square.Add(gp_Pnt(x, -10, z));
  square.Close();
  const TopoDS_Shape prism =
      BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(square.Wire()).Face(), gp_Vec(0, 60, 0)).Shape();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* curve = nullptr;
    ZYLBody* profile = Along(15, -10, -3, curve);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, nullptr, nullptr, profile, &journal));
    op->SetBooleanType(1);
    op->SetLimit(1, row.code, 1, row.offset, row.code == 1 ? plane : nullptr, limiting, 0, row.offset != 0);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    const gp_Pnt through = gp_Pnt(15, 25, 0).Translated(gp_Vec(row.normal) * row.offset);
    const TopoDS_Face cutter = BRepBuilderAPI_MakeFace(gp_Pln(through, row.normal), -100, 100, -100, 100).Face();
    const TopoDS_Shape theirs = BRepAlgoAPI_Cut(
        prism, BRepPrimAPI_MakeHalfSpace(cutter, through.Translated(gp_Vec(row.normal) * 10)).Solid()).Shape();
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
    EXPECT_TRUE(OccValid(ours));
    const double volume = 36 * (35 + row.offset * std::sqrt(1.09));
    EXPECT_NEAR(OccVolume(theirs), volume, 1e-6 * volume);
    EXPECT_NEAR(OccVolume(ours), volume, 1e-6 * volume);
    EXPECT_EQ(OccCount(ours), OccCount(theirs));
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
    int ends = 0;
    for (int i = 0; i < journal.GetNumberOfEntries(); ++i)
      if (ZYLKRNJournalItem* item = journal.GetEntry(i)->CastToReportItem(); item && item->GetInfo())
        ends += item->GetInfo()->GetNumber() == ZYLTopExtrudeEndNumber;
    EXPECT_EQ(ends, 1);
  }
}

// Up to curved limits: the tool along +y from the square at y = -10
// follows a sphere's or a cone's surface about (15, 20, 0) (code 1), the next face of
// a cylinder across it (code 2), the last face (code 3) and through it
// (code 4, the one piece), as Open CASCADE's prism less the sphere, the
// cylinder or what lies past the cylinder; moved by an offset of 1, the
// sphere and the cylinder seen from outside have the radius 9, the last
// face 11; the end faces journaled as the end.
TEST_F(OccSweepLimitTest, UpToCurvedLimitsTheToolFollowsTheSurface) {
  ZYLSurface* ball = factory.CreateSphere(ZYLMathPoint(15, 20, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                          ZYLMathVector(0, 1, 0), 10, ZYLSurLimits(0, -M_PI / 2, 2 * M_PI, M_PI / 2));
  const PeerSolid across = PeerCylinderAlong(0, 20, 0, ZYLMathVector(1, 0, 0), 10, 30);
  ZYLBody* cylinder = BuildPeerBody(factory, across);
  // A cone about the line x = 15, y = 20, widening upwards (half angle 0.2).
  ZYLSurface* tip = factory.CreateCone(ZYLMathPoint(15, 20, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                       ZYLMathVector(0, 1, 0), 10, 0.2, ZYLSurLimits(0, -20, 2 * M_PI, 20));
  const auto drum = [](double radius) {
    return BuildPeerShape(PeerCylinderAlong(0, 20, 0, ZYLMathVector(1, 0, 0), radius, 30));
  };
  // What lies past the drum's axis outside the drum.
  const auto beyond = [&](double radius) {
    return BRepAlgoAPI_Cut(BuildPeerShape(PeerBox(0, 20, -20, 30, 30, 40)), drum(radius)).Shape();
  };
  const struct {
    const char* name;
    int code;
    double offset;
    ZYLSurface* surface;
    TopoDS_Shape bounded;  // cut from the prism to y = 20; null: the pieces past cut from the one to y = 40
    TopoDS_Shape past;
  } rows[] = {
      {"up to a sphere's surface", 1, 0, ball, BuildPeerShape(PeerSphere(15, 20, 0, 10)), {}},
      {"up to a sphere's surface moved by 1", 1, 1, ball, BuildPeerShape(PeerSphere(15, 20, 0, 9)), {}},
      {"up to a cone's surface", 1, 0, tip,
       BuildPeerShape(PeerCone(15, 20, -20, 10 - 20 * std::tan(0.2), 10 + 20 * std::tan(0.2), 40)), {}},
      {"up to a cylinder's next face", 2, 0, nullptr, BuildPeerShape(across), {}},
      {"up to a cylinder's next face moved by 1", 2, 1, nullptr, drum(9), {}},
      {"up to a cylinder's last face", 3, 0, nullptr, {}, beyond(10)},
      {"up to a cylinder's last face moved by 1", 3, 1, nullptr, {}, beyond(11)},
      {"through the cylinder", 4, 0, nullptr, {}, beyond(10)},
  };
  BRepBuilderAPI_MakePolygon square;
  for (const auto& [x, z] : std::vector<std::pair<double, double>>{{12, -3}, {18, -3}, {18, 3}, {12, 3}})
    square.Add(gp_Pnt(x, -10, z));
  square.Close();
  const TopoDS_Shape prism =
      BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(square.Wire()).Face(), gp_Vec(0, 30, 0)).Shape();
  const TopoDS_Shape longer =
      BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(square.Wire()).Face(), gp_Vec(0, 50, 0)).Shape();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* curve = nullptr;
    ZYLBody* profile = Along(15, -10, -3, curve);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, nullptr, nullptr, profile, &journal));
    op->SetBooleanType(1);
    op->SetLimit(1, row.code, 1, row.offset, row.surface, cylinder, 0, row.offset != 0);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    const TopoDS_Shape theirs =
        row.past.IsNull() ? BRepAlgoAPI_Cut(prism, row.bounded).Shape() : BRepAlgoAPI_Cut(longer, row.past).Shape();
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
    EXPECT_TRUE(OccValid(ours));
    EXPECT_NEAR(OccVolume(ours), OccVolume(theirs), 1e-6 * OccVolume(theirs));
    // Not flat where the curve crosses (y = 10 + offset; 30 + offset past the axis).
    if (row.past.IsNull()) EXPECT_GT(OccVolume(ours), 36 * (20 + row.offset) + 1);
    else EXPECT_LT(OccVolume(ours), 36 * (40 + row.offset) - 1);
    EXPECT_EQ(OccCount(ours), OccCount(theirs));
    int ends = 0;
    for (int i = 0; i < journal.GetNumberOfEntries(); ++i)
      if (ZYLKRNJournalItem* item = journal.GetEntry(i)->CastToReportItem(); item && item->GetInfo())
        ends += item->GetInfo()->GetNumber() == ZYLTopExtrudeEndNumber;
    // Past the drum's axis its far side, crossed by its seam, is two faces (as the peer's).
    EXPECT_EQ(ends, row.past.IsNull() ? 1 : 2);
  }
}

// Both mode: the relimited tool combined with the box by our boolean, a
// rib added up to the next face and a slot removed through the first piece
// (a body converted back from Open CASCADE, its edges merged p-curves,
// meeting the box's faces in their planes).
TEST_F(OccSweepLimitTest, BothModeCombinesTheRelimitedTool) {
  const struct {
    const char* name;
    int type, code;
    double volume;
  } rows[] = {{"add up to the next face", 1, 2, 26000 + 36 * 10},
              {"remove through the first piece", 3, 4, 26000 - 36 * 10}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* curve = nullptr;
    ZYLBody* profile = Along(15, -10, -3, curve);
    std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, nullptr, nullptr, profile));
    op->SetLimitingBody(box);
    op->SetBothMode(1);
    op->SetBooleanType(row.type);
    op->SetLimit(0, 0, 0, 0, nullptr, box, 0, 0);
    op->SetLimit(1, row.code, 1, 0, nullptr, box, 0, 0);
    op->Run();
    ASSERT_NE(op->GetBooleanResult(), nullptr);
    std::unique_ptr<ZYLKRNJournalList> journal(op->GetBooleanJournal());
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape combined = converter.ToShape(op->GetBooleanResult());
    EXPECT_TRUE(OccValid(combined));
    EXPECT_NEAR(OccVolume(combined), row.volume, 1e-6 * row.volume);
  }
}

// Up to the next face beside the box: a removal keeps the drawn curve, an
// addition is refused and leaves the factory as it was; so are a limit
// without limiting body, a plane the curve does not meet and a code
// outside 0 to 4.
TEST_F(OccSweepLimitTest, MissedLimitsKeepARemovalAndRefuseTheRest) {
  ZYLBody* curve = nullptr;
  ZYLBody* profile = Along(40, -10, -3, curve);
  {
    std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, nullptr, nullptr, profile));
    op->SetBooleanType(3);
    op->SetLimit(1, 2, 1, 0, nullptr, box, 0, 0);
    op->Run();
    ZYLOccShapeConverter converter(&factory);
    EXPECT_NEAR(OccVolume(converter.ToShape(op->GetResult())), 36 * 7, 36 * 7e-6);
  }
  ZYLPlane* along = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  const struct {
    const char* name;
    int code;
    ZYLGeometry* geometry;
    ZYLBody* body;
  } rows[] = {{"an addition meeting nothing", 2, nullptr, box},
              {"no limiting body", 3, nullptr, nullptr},
              {"a plane along the curve", 1, along, nullptr}};
  const size_t before = Objects();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, nullptr, nullptr, profile));
    op->SetBooleanType(1);
    op->SetLimit(1, row.code, 1, 0, row.geometry, row.body, 0, 0);
    EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
    EXPECT_EQ(op->GetResult(), nullptr);
    EXPECT_EQ(Objects(), before);
  }
  std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, nullptr, nullptr, profile));
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->SetLimit(1, 5, 1, 0, nullptr, box, 0, 0); }),
            ZYLTopOpInError::InvalidInput);
}

// Straight and curved center curves, a profile with a hole, a pulling
// direction as binormal: volume, counts, validity and Euler characteristic
// as Open CASCADE's pipe.
TEST_F(OccSweepTest, SweepsAsOpenCascade) {
  const struct {
    const char* name;
    bool arc;
    double hole;
    bool binormal;
    double volume;  // 0: not known in closed form
  } rows[] = {
      {"square along a line", false, 0, false, 40},
      {"square with a hole along a line", false, 0.5, false, (4 - 1) * 10},
      {"square along a quarter circle", true, 0, false, 4 * M_PI / 2 * 10},
      {"square along a quarter circle, binormal z", true, 0, true, 4 * M_PI / 2 * 10},
  };
  for (const auto& row : rows) {
    NewBody();
    ZYLBody* profile = nullptr;
    if (row.arc) {
      Wire({Arc(0, 0, 10, 0, M_PI / 2, Vertex(10, 0), Vertex(0, 10))});
      profile = Square(gp_Pnt(10, 0, 0), gp_Dir(0, 1, 0), gp_Dir(1, 0, 0), 1, row.hole);
    } else {
      Wire({Line(Vertex(0, 0, 0), Vertex(0, 0, 10))});
      profile = Square(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0), 1, row.hole);
    }
    ZYLBody* curve = bodyItf;
    std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, nullptr, nullptr, profile));
    const gp_Dir z(0, 0, 1);
    if (row.binormal) op->SetPullingDirection(ZYLMathVector(0, 0, 1));
    ZYLError** errors = nullptr;
    ASSERT_EQ(op->CheckInput(errors), 0) << row.name;
    op->SetLimit(0, 0, 0, 0, nullptr, nullptr, 0, 0);
    op->SetLimit(1, 0, 1, 0, nullptr, nullptr, 0, 0);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr) << row.name;
    const TopoDS_Shape theirs = TheirPipe(profile, curve, row.binormal ? &z : nullptr);
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape ours = converter.ToShape(op->GetResult());
    EXPECT_TRUE(OccValid(ours)) << row.name;
    EXPECT_NEAR(OccVolume(ours), OccVolume(theirs), 1e-6 * OccVolume(theirs)) << row.name;
    EXPECT_NEAR(OccVolume(ours), row.volume, 1e-6 * row.volume) << row.name;
    EXPECT_EQ(OccCount(ours), OccCount(theirs)) << row.name;
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs)) << row.name;
  }
}

// A support's normal frames the profile: a square along a line lying on a
// planar support.
TEST_F(OccSweepTest, SupportAsNormal) {
  Wire({Line(Vertex(0, 0, 0), Vertex(10, 0, 0))});
  ZYLBody* curve = bodyItf;
  ZYLBody* profile = Square(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0), gp_Dir(0, 1, 0), 1);
  ZYLOccShapeConverter converter(&factory);
  ZYLBody* support = converter.ToBody(BRepBuilderAPI_MakeFace(gp_Pln(), -1, 11, -5, 5).Face());
  std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, support, nullptr, profile));
  op->Run();
  ZYLOccShapeConverter back(&factory);
  const TopoDS_Shape ours = back.ToShape(op->GetResult());
  EXPECT_TRUE(OccValid(ours));
  EXPECT_NEAR(OccVolume(ours), 40, 40e-6);
  EXPECT_EQ(OccCount(ours), (OccCounts{6, 12, 8}));
}

// The journal of a square along a line cut short by the next face of a
// limiting box: four side faces from their edges numbered 1, the start and
// end faces from the profile face under the reserved numbers; the set-up
// calls in order.
TEST_F(OccSweepTest, JournalAndSetUp) {
  Wire({Line(Vertex(0, 0, 0), Vertex(0, 0, 10))});
  ZYLBody* curve = bodyItf;
  ZYLBody* profile = Square(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0), 1);
  ZYLOccShapeConverter converter(&factory);
  ZYLBody* limiting = converter.ToBody(BRepPrimAPI_MakeBox(gp_Pnt(-5, -5, 6), 10, 10, 10).Shape());
  ZYLKRNJournalList journal;
  std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, nullptr, nullptr, profile, &journal));
  op->SetOldShapeRequested(1);
  op->SetBothMode(0);
  op->SetBooleanType(1);
  op->SetLimit(0, 0, 0, 0, nullptr, nullptr, 0, 0);
  op->SetLimit(1, 2, 1, 0, nullptr, limiting, 0, 0);
  op->Run();
  EXPECT_EQ(op->GetSetUpCalls(),
            (std::vector<std::string>{"SetOldShapeRequested", "SetBothMode", "SetBooleanType", "SetLimit", "SetLimit"}));
  EXPECT_EQ(op->GetLimit(1).code, 2);
  ZYLOccShapeConverter back(&factory);
  EXPECT_NEAR(OccVolume(back.ToShape(op->GetResult())), 4 * 6, 4 * 6e-6);
  int sides = 0, starts = 0, ends = 0;
  for (ZYLKRNJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item || item->GetType() != ZYLKRNJournalItem::Creation || !item->GetInfo()) continue;
    if (!dynamic_cast<ZYLFace*>(item->GetNewObjects()[1])) continue;
    const int32_t number = item->GetInfo()->GetNumber();
    const bool fromEdge = dynamic_cast<ZYLEdge*>(item->GetOldObjects()[1]) != nullptr;
    const bool fromFace = dynamic_cast<ZYLFace*>(item->GetOldObjects()[1]) != nullptr;
    sides += number == 1 && fromEdge;
    starts += number == ZYLTopExtrudeStartNumber && fromFace;
    ends += number == ZYLTopExtrudeEndNumber && fromFace;
  }
  EXPECT_EQ(sides, 4);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
}

// A wire profile is not supported; no center curve is refused by the
// check and by the run; nothing is left in the factory.
TEST_F(OccSweepTest, Refusals) {
  Wire({Line(Vertex(0, 0, 0), Vertex(0, 0, 10))});
  ZYLBody* profile = Square(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0), 1);
  const size_t before = Objects();
  const auto caught = [](const std::function<void()>& run) {
    try {
      run();
    } catch (ZYLErrorException& e) {
      ZYLError* error = e.Take();
      const uint32_t id = error->GetId();
      const bool internal = error->IsAKindOf("ZYLTopOpIntError");
      error->Flush();
      return std::make_pair(internal, id);
    }
    return std::make_pair(false, 0u);
  };
  EXPECT_EQ(caught([&] {
              std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, bodyItf, nullptr, nullptr, profile));
              op->SetWireProfile();
              op->Run();
            }),
            std::make_pair(true, static_cast<uint32_t>(ZYLTopOpIntError::NotSupported)));
  std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, nullptr, nullptr, nullptr, profile));
  ZYLError** errors = nullptr;
  ASSERT_EQ(op->CheckInput(errors), 1);
  EXPECT_TRUE(errors[0]->IsAKindOf("ZYLTopOpInError"));
  errors[0]->Flush();
  EXPECT_EQ(caught([&] { op->Run(); }), std::make_pair(false, static_cast<uint32_t>(ZYLTopOpInError::InvalidInput)));
  EXPECT_EQ(Objects(), before);
}

}  // namespace
