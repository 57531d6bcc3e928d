#include <gtest/gtest.h>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <gp_Ax1.hxx>

#include <cmath>
#include <memory>
#include <vector>

#include "ExtrusionFixture.h"
#include "FreeProfileFixture.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPlane.h"
#include "ZYLSplineCurve.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopRevol.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"

namespace {

class RevolTest : public ExtrusionTest {
 public:
  // A whole turn about the y axis beside Open CASCADE's of the closed
  // face: counts, validity, Euler, and both volumes within 1e-6 of the
  // face's moment times a turn (ours by the divergence theorem).
  void ExpectTurnLikeTheirs(ZYLBody* iOurs, const std::vector<Contour2D>& iClosed) {
    const TopoDS_Shape theirs =
        BRepPrimAPI_MakeRevol(PeerCurvedFace(iClosed), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), 2 * ZYLPI).Shape();
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(iOurs);
    const double volume = FreeExtrusionTest::MomentAt(PeerCurvedFace(iClosed), 0) * 2 * ZYLPI;
    EXPECT_NEAR(OccVolume(theirs), volume, 1e-6 * volume);
    EXPECT_NEAR(FreeExtrusionTest::RectangleVolume(ours), volume, 1e-6 * volume);
    EXPECT_EQ(OccCount(ours), OccCount(theirs));
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
    EXPECT_TRUE(OccValid(ours));
  }
};

// The y axis of the drawing plane z = 0: profiles drawn at x >= 0 turn
// about it.
const ZYLMathAxis YAxis(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));

struct RevolRow {
  const char* name;
  std::vector<Polygon2D> profile;
  bool wire;
  double start, end;  // degrees
  double volume;
};

// Each row beside Open CASCADE's revolution of the same face about the
// same axis over the same angles (the face turned to the start first).
TEST_F(RevolTest, RevolutionsMeasureAsOpenCascades) {
  const Polygon2D off = {{2, 0}, {4, 0}, {4, 3}, {2, 3}};
  const Polygon2D touching = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  const Polygon2D slanted = {{2, 0}, {4, 0}, {2, 3}};
  const Polygon2D apex = {{0, 0}, {4, 0}, {0, 3}};
  const Polygon2D apexTop = {{0, 0}, {4, 0}, {0, 3}};
  const Polygon2D apexBottom = {{0, 0}, {4, 3}, {0, 3}};
  const std::vector<RevolRow> rows = {
      {"off the axis by 360", {off}, false, 0, 360, 36 * ZYLPI},
      {"off the axis by 90", {off}, false, 0, 90, 9 * ZYLPI},
      {"on the axis by 360", {touching}, false, 0, 360, 48 * ZYLPI},
      {"on the axis by 90", {touching}, true, 0, 90, 12 * ZYLPI},
      {"backwards", {off}, false, 0, -90, 9 * ZYLPI},
      {"on both sides of the profile", {off}, false, -30, 60, 9 * ZYLPI},
      {"a cone by 360", {slanted}, true, 0, 360, 16 * ZYLPI},
      {"a cone by 120", {slanted}, false, 0, 120, 16 * ZYLPI / 3},
      {"a cone to its apex by 360", {apex}, false, 0, 360, 16 * ZYLPI},
      {"a cone to its apex by 90", {apex}, true, 0, 90, 4 * ZYLPI},
      {"with a hole", {{{2, 0}, {6, 0}, {6, 4}, {2, 4}}, {{3, 1}, {5, 1}, {5, 3}, {3, 3}}}, false, 0, 360, 96 * ZYLPI},
      {"a cone's apex on the axis by 360", {apexTop}, false, 0, 360, 16 * ZYLPI},
      {"a cone's apex on the axis by 90", {apexTop}, true, 0, 90, 4 * ZYLPI},
      {"a cone's apex below by 360", {apexBottom}, false, 0, 360, 16 * ZYLPI},
      {"a cone's apex below by 120, backwards", {apexBottom}, false, 0, -120, 16 * ZYLPI / 3},
  };
  for (const RevolRow& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* profile = row.wire ? WireProfile(row.profile) : FaceProfile(row.profile);
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, profile, YAxis, row.start, row.end));
    if (row.wire) op->SetWireProfile();
    op->Run();
    const double low = std::min(row.start, row.end) * ZYLPI / 180, high = std::max(row.start, row.end) * ZYLPI / 180;
    const gp_Ax1 axis(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0));
    TopoDS_Shape face = PeerFace(row.profile);
    gp_Trsf turn;
    turn.SetRotation(axis, low);
    face.Move(TopLoc_Location(turn));
    const TopoDS_Shape peer = BRepPrimAPI_MakeRevol(face, axis, high - low).Shape();
    ExpectLikePeer(op->GetResult(), peer, row.volume);
    double bottom = 0, top = 0;
    op->GetExtentAlongAxis(bottom, top);
    EXPECT_NEAR(bottom, 0, 1e-9);
    EXPECT_NEAR(top, row.profile[0][2].second, 1e-9);
  }
}

// Profiles with arcs: spheres and tori, whole or in part.
TEST_F(RevolTest, CurvedRevolutionsMeasureAsOpenCascades) {
  const double pi2 = ZYLPI * ZYLPI;
  const struct {
    const char* name;
    std::vector<Contour2D> profile;
    double end, volume;
  } rows[] = {
      {"a half disc on the axis by 360", {{ArcTo(0, 3, 0, 0, true), LineTo(0, -3)}}, 360, 36 * ZYLPI},
      {"a half disc on the axis by 90", {{ArcTo(0, 3, 0, 0, true), LineTo(0, -3)}}, 90, 9 * ZYLPI},
      {"a disc off the axis by 360", {{ArcTo(4, 0, 3, 0, true)}}, 360, 6 * pi2},
      {"a disc off the axis by 90", {{ArcTo(4, 0, 3, 0, true)}}, 90, 1.5 * pi2},
      {"an arc and a line off the axis by 360", {{LineTo(4, 0), ArcTo(2, 0, 3, 0, true)}}, 360, 3 * pi2},
      {"an arc and a line off the axis by 90", {{LineTo(4, 0), ArcTo(2, 0, 3, 0, true)}}, 90, 0.75 * pi2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, CurvedProfile(row.profile), YAxis, 0, row.end));
    op->SetWireProfile();
    op->Run();
    const TopoDS_Shape peer = BRepPrimAPI_MakeRevol(PeerCurvedFace(row.profile), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)),
                                                    row.end * ZYLPI / 180)
                                  .Shape();
    ExpectLikePeer(op->GetResult(), peer, row.volume);
  }
}

// Open wires close through the axis.
TEST_F(RevolTest, OpenWiresCloseThroughTheAxis) {
  const struct {
    const char* name;
    Polygon2D points;  // the wire's corners in order
    double volume;
  } rows[] = {{"from the axis to the axis", {{0, 0}, {3, 0}, {3, -5}, {0, -5}}, 45 * ZYLPI},
              {"off the axis", {{2, 0}, {4, 0}, {4, 3}}, 48 * ZYLPI}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewBody();
    std::vector<ZYLCXVertex*> corners;
    for (const auto& [x, y] : row.points) corners.push_back(Vertex(x, y));
    std::vector<ZYLCXEdge*> edges;
    for (size_t i = 0; i + 1 < corners.size(); ++i) edges.push_back(Line(corners[i], corners[i + 1]));
    Wire(edges);
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, bodyItf, YAxis, 0, 360));
    op->SetWireProfile();
    op->Run();
    const PeerConversion converted = PeerShapeOfBody(op->GetResult());
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_NEAR(PeerVolume(converted.shape), row.volume, 1e-6 * row.volume);
    EXPECT_TRUE(PeerValid(converted.shape));
  }
}

// The free ends of the wire from (3, -2) to (3, 2) carried on along it to
// their limits, below to a plate y in [-9, -7], above to a drum about the
// line y = 10, z = 0 of radius 5 (the wire's line meets it at y = 5 and
// 15) or to the plane y = 4: the tool is the cylinder of radius 3 between
// the ends, up to the drum's next face or its surface ending on it (as
// Open CASCADE's cylinder less the drum), up to its last face or through
// it flat where the wire's line leaves it; up to the next face of a sphere
// about (0, 10, 0) of radius 5 (the line meets it at y = 6), the top
// follows the sphere (Open CASCADE's cylinder less the sphere).
TEST_F(RevolTest, FreeEndsReachTheirLimits) {
  ZYLBody* plate = BuildPeerBody(factory, PeerBox(-10, -9, -10, 20, 2, 20));
  ZYLSurface* round = factory.CreateCylinder(ZYLMathPoint(-10, 10, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 1),
                                             5, ZYLSurLimits(0, 0, ZYL2PI, 20));
  ZYLBody* drum = BuildPeerBody(factory, PeerCylinderAlong(-10, 10, 0, ZYLMathVector(1, 0, 0), 5, 20));
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 4, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0));
  ZYLBody* sphere = BuildPeerBody(factory, PeerSphere(0, 10, 0, 5));
  const struct {
    const char* name;
    int startCode, endCode;
    double endOffset;
    double low, high;  // the ends expected along y (on the wire's line)
    int follows;       // the top follows a drum up to its next (2) or last (3) face, else flat
    double radius;     // that drum's radius (moved by the offset)
    ZYLBody* limiting = nullptr;  // the drum when null
  } rows[] = {
      {"next faces", 2, 2, 0, -7, 5, 2, 5},
      {"up to the drum's surface", 2, 1, 0, -7, 5, 2, 5},
      {"the next face moved by an offset", 2, 2, 1, -7, 6, 2, 4},
      {"the drum's surface moved by an offset", 2, 1, 1, -7, 6, 2, 4},
      {"last faces", 3, 3, 0, -9, 15, 3, 5},
      {"the last face moved by an offset", 3, 3, 1, -9, 16, 3, 6},
      {"through the first piece above, as drawn below", 0, 4, 0, -2, 15, 3, 5},
      {"a plane with an offset above", 0, 1, 1, -2, 5, 0, 0},
      {"a sphere's next face", 0, 2, 0, -2, 6, 0, 0, sphere},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewBody();
    Wire({Line(Vertex(3, -2), Vertex(3, 2))});
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, bodyItf, YAxis, 0, 360));
    op->SetWireProfile();
    op->SetBooleanType(1);
    op->SetLimit(0, row.startCode, 0, nullptr, plate, 0, 0);
    op->SetLimit(1, row.endCode, row.endOffset,
                 row.endCode == 1 ? (row.follows ? static_cast<ZYLSurface*>(round) : plane) : nullptr,
                 row.limiting ? row.limiting : drum, 0, 0);
    op->Run();
    const PeerConversion converted = PeerShapeOfBody(op->GetResult());
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_TRUE(PeerValid(converted.shape));
    if (row.follows) {
      // The cylinder less the drum below its axis, or less what lies
      // beyond the axis outside the drum.
      const TopoDS_Shape moved = BuildPeerShape(PeerCylinderAlong(-10, 10, 0, ZYLMathVector(1, 0, 0), row.radius, 20));
      const TopoDS_Shape peer =
          row.follows == 2
              ? PeerBoolean(PeerOperation::Diff,
                            BuildPeerShape(PeerCylinderAlong(0, row.low, 0, ZYLMathVector(0, 1, 0), 3, 10 - row.low)),
                            moved)
              : PeerBoolean(PeerOperation::Diff,
                            BuildPeerShape(PeerCylinderAlong(0, row.low, 0, ZYLMathVector(0, 1, 0), 3, 30 - row.low)),
                            PeerBoolean(PeerOperation::Diff, BuildPeerShape(PeerBox(-10, 10, -10, 20, 20, 20)), moved));
      // Faces bounded by the drum's quartics integrated adaptively.
      const auto volume = [](const TopoDS_Shape& shape) {
        GProp_GProps properties;
        BRepGProp::VolumeProperties(shape, properties, 1e-9);
        return properties.Mass();
      };
      EXPECT_NEAR(volume(converted.shape), volume(peer), 1e-6 * volume(peer));
      // Beyond flat at the wire's line below the drum's axis, short of it beyond.
      const double flat = 9 * ZYLPI * (row.high - row.low);
      if (row.follows == 2) EXPECT_GT(volume(converted.shape), flat + 1);
      else EXPECT_LT(volume(converted.shape), flat - 1);
      // Up to the last face, the side stays cut where it enters the drum:
      // one face, two edges (the crossing, its two halves joined into one
      // closed edge, and a seam piece) and one vertex more than the peer's.
      const PeerCounts counts = PeerCountShape(peer);
      const int split = row.follows == 3 ? 1 : 0;
      EXPECT_EQ(PeerCountBody(op->GetResult()),
                (PeerCounts{counts.faces + split, counts.edges + 2 * split, counts.vertices + split}));
      continue;
    }
    double low = 0, high = 0;
    op->GetExtentAlongAxis(low, high);
    EXPECT_NEAR(low, row.low, 1e-9);
    EXPECT_NEAR(high, row.high, 1e-9);
    const double volume =
        row.limiting == sphere
            ? PeerVolume(PeerBoolean(PeerOperation::Diff,
                                     BuildPeerShape(PeerCylinderAlong(0, row.low, 0, ZYLMathVector(0, 1, 0), 3, 12)),
                                     BuildPeerShape(PeerSphere(0, 10, 0, 5))))
            : 9 * ZYLPI * (row.high - row.low);
    EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-6 * volume);
  }
  // Meeting nothing: a removal keeps the end as drawn, an addition is
  // refused and leaves the factory as it was.
  NewBody();
  Wire({Line(Vertex(3, -2), Vertex(3, 2))});
  ZYLBody* wire = bodyItf;
  {
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, wire, YAxis, 0, 360));
    op->SetWireProfile();
    op->SetBooleanType(3);
    op->SetLimit(0, 2, 0, nullptr, sphere, 0, 0);
    op->Run();
    double low = 0, high = 0;
    op->GetExtentAlongAxis(low, high);
    EXPECT_NEAR(low, -2, 1e-9);
  }
  const size_t before = Objects();
  std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, wire, YAxis, 0, 360));
  op->SetWireProfile();
  op->SetBooleanType(1);
  op->SetLimit(0, 2, 0, nullptr, sphere, 0, 0);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(Objects(), before);
}

// Less than a turn: the profile's face at the start and end angles under
// the reserved numbers, a face per edge off the axis numbered 1; a whole
// turn has no end faces.
TEST_F(RevolTest, JournalNamesTheStartAndEndFaces) {
  for (const double end : {90.0, 360.0}) {
    SCOPED_TRACE(end);
    ZYLBody* profile = FaceProfile({{{0, 0}, {4, 0}, {4, 3}, {0, 3}}});
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, profile, YAxis, 0, end, &journal));
    op->Run();
    int sides = 0, starts = 0, ends = 0;
    for (int i = 0; i < journal.GetNumberOfEntries(); ++i) {
      auto* item = journal.GetEntry(i)->CastToReportItem();
      ASSERT_NE(item, nullptr);
      if (!item->GetInfo()) continue;
      const int32_t number = item->GetInfo()->GetNumber();
      sides += number == 1, starts += number == ZYLTopExtrudeStartNumber, ends += number == ZYLTopExtrudeEndNumber;
    }
    EXPECT_EQ(sides, 3);
    EXPECT_EQ(starts, end < 360 ? 1 : 0);
    EXPECT_EQ(ends, end < 360 ? 1 : 0);
  }
}

TEST_F(RevolTest, UnusableInputIsRefusedAndLeavesTheFactoryAsItWas) {
  ZYLBody* across = FaceProfile({{{-1, 0}, {4, 0}, {4, 3}, {-1, 3}}});
  ZYLBody* off = FaceProfile({{{2, 0}, {4, 0}, {4, 3}, {2, 3}}});
  const ZYLMathAxis tilted(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                           ZYLMathVector(0, 1, 1));
  struct Row {
    const char* name;
    ZYLBody* profile;
    ZYLMathAxis axis;
    double start, end;
  };
  const size_t before = Objects();
  for (const Row& row : {Row{"a profile across the axis", across, YAxis, 0, 90},
                         Row{"an axis off the profile's plane", off, tilted, 0, 90},
                         Row{"equal angles", off, YAxis, 30, 30}}) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, row.profile, row.axis, row.start, row.end));
    EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
    EXPECT_EQ(op->GetResult(), nullptr);
    EXPECT_EQ(Objects(), before);
  }
  // An arc of a circle tangent to the axis touching it between its ends
  // (a horn torus's) would pinch the solid to a point.
  ZYLBody* horn = CurvedProfile({{ArcTo(1, -1, 1, 0, true), LineTo(1, 1)}});
  const size_t withHorn = Objects();
  std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, horn, YAxis, 0, 360));
  op->SetWireProfile();
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(Objects(), withHorn);
}

// Arcs of circles that reach the axis turn into parts of spindle tori, NURBS
// of revolution: about a centre off the axis on the profile's side, from
// (0, -sqrt 3) through (3, 0) to (0, sqrt 3) about (1, 0) (the outer part,
// closing on the axis at both ends); about a centre across the axis, from
// (0, -sqrt 3) through (1, 0) to (0, sqrt 3) about (-1, 0) (the inner
// part, a lemon); and pieces of both circles off the axis closed by their
// chords (rings). Whole and by 90 degrees, each measures as Open CASCADE's
// revolution of the same face (its volume through the divergence theorem
// or the start face's moment).
TEST_F(RevolTest, ArcsOfCirclesReachingTheAxisTurnIntoSpindleTorusParts) {
  const double root3 = std::sqrt(3.0);
  const struct {
    const char* name;
    std::vector<Contour2D> profile;
  } rows[] = {
      {"the outer part, closing on the axis", {{ArcTo(0, root3, 1, 0, true), LineTo(0, -root3)}}},
      {"the inner part, closing on the axis", {{ArcTo(0, root3, -1, 0, true), LineTo(0, -root3)}}},
      {"a piece of the outer part's circle", {{ArcTo(2, root3, 1, 0, true), LineTo(2, -root3)}}},
      {"a piece of the inner part's circle", {{ArcTo(root3 - 1, 1, -1, 0, true), LineTo(root3 - 1, -1)}}},
  };
  for (const auto& row : rows) {
    for (const double end : {360.0, 90.0}) {
      SCOPED_TRACE(testing::Message() << row.name << " by " << end);
      std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, CurvedProfile(row.profile), YAxis, 0, end));
      op->SetWireProfile();
      op->Run();
      ASSERT_NE(op->GetResult(), nullptr);
      const double angle = end * ZYLPI / 180;
      const TopoDS_Shape theirs =
          BRepPrimAPI_MakeRevol(PeerCurvedFace(row.profile), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), angle).Shape();
      const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
      const double volume = FreeExtrusionTest::MomentAt(PeerCurvedFace(row.profile), 0) * angle;
      EXPECT_NEAR(end >= 360 ? FreeExtrusionTest::RectangleVolume(ours) : FreeExtrusionTest::MomentAt(ours, 0) * angle,
                  volume, 1e-6 * volume);
      EXPECT_NEAR(OccVolume(theirs), volume, 1e-6 * volume);
      EXPECT_EQ(OccCount(ours), OccCount(theirs));
      EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
      EXPECT_TRUE(OccValid(ours));
    }
  }
}

}  // namespace

namespace {

class FreeRevolTest : public FreeExtrusionTest {};

}  // namespace

// Profiles with edges neither straight nor circular turned about the y
// axis: every lateral face of such a contour a NURBS of revolution (the
// edge's exact form turned over the turn's rational arc), journaled from
// its edge; counts,
// validity and Euler as Open CASCADE's revolution of the same face, the
// volume within 1e-6 relative: by the divergence theorem over the faces
// for a whole turn, else the turn's angle times the moment of the start
// face (in the profile's plane).
TEST_F(FreeRevolTest, RevolutionsOfEllipsesAndNurbsMeasureAsOpenCascades) {
  const double pi2 = ZYLPI * ZYLPI;
  const FreeContour spheroid = {FreeEllipse(0, 0, 5, 3, -ZYLPI / 2, ZYLPI / 2), FreeLine(0, -3)};
  const FreeContour ring = {FreeEllipse(6, 0, 3, 2, 0, 2 * ZYLPI)};
  const FreeContour cap = {FreeLine(12, 0), FreeLine(12, 5), FreeNurbs(FreePiece::Nurbs, {{12, 5}, {9, 9}, {5, 9}, {2, 5}}),
                           FreeLine(2, 0)};
  const struct {
    const char* name;
    FreeContour profile;
    double end, volume;  // the volume NAN: the peer's start face's moment times the angle
    size_t sides;        // the profile's edges off the axis
  } rows[] = {
      {"half ellipse on the axis by 360", spheroid, 360, 100 * ZYLPI, 1},
      {"half ellipse on the axis by 90", spheroid, 90, 25 * ZYLPI, 1},
      {"ellipse off the axis by 360", ring, 360, 72 * pi2, 1},
      {"ellipse off the axis by 120", ring, 120, 24 * pi2, 1},
      {"ellipse off the axis backwards by 90", ring, -90, 18 * pi2, 1},
      {"cubic cap off the axis by 90", cap, 90, NAN, 4},
      {"cubic cap off the axis by 360", cap, 360, NAN, 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, FreeProfile({row.profile}), YAxis, 0, row.end, &journal));
    op->SetWireProfile();
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    // Each face from an edge off the axis, journaled from it.
    EXPECT_EQ(SidesFromEdges(journal), row.sides);
    const gp_Ax1 axis(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0));
    const double angle = row.end * ZYLPI / 180;
    const TopoDS_Shape theirs = BRepPrimAPI_MakeRevol(PeerFreeFace({row.profile}), axis, angle).Shape();
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
    const bool whole = std::fabs(row.end) >= 360;
    const double volume = std::isnan(row.volume) ? MomentAt(PeerFreeFace({row.profile}), 0) * std::fabs(angle) : row.volume;
    if (!whole) {
      EXPECT_NEAR(MomentAt(theirs, 0) * std::fabs(angle), volume, 1e-6 * volume);
    }
    EXPECT_NEAR(whole ? RectangleVolume(ours) : MomentAt(ours, 0) * std::fabs(angle), volume, 1e-6 * volume);
    EXPECT_EQ(OccCount(ours), OccCount(theirs));
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
    EXPECT_TRUE(OccValid(ours));
  }
}

// Profile edges on other curves turned about the y axis: a sphere's
// meridian (a p-line of the sphere, read as its circle: the face a
// sphere), half a p-circle of a plane stretched along x (the ellipse's
// exact form: a NURBS of revolution) and a spline off the axis; counts,
// validity and Euler as Open CASCADE's revolution of the same face, the
// volume by the divergence theorem within 1e-6 relative of the one known
// (for the spline, the angle times the moment of the peer's face).
TEST_F(FreeRevolTest, RevolutionsOfEdgesOnSurfacesAndSplinesMeasureAsOpenCascades) {
  ZYLSurface* sphere = factory.CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0),
                                            ZYLMathVector(0, 0, -1), 4, ZYLSurLimits(0, -ZYLPI / 2, 2 * ZYLPI, ZYLPI / 2));
  ZYLPlane* stretched = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(2, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSplineCurve* spline = factory.CreateSplineCurve(
      {ZYLMathPoint(2, 0, 0), ZYLMathPoint(4, 1, 0), ZYLMathPoint(3.5, 3, 0), ZYLMathPoint(2, 4, 0)}, 0);
  const FreeContour ball = {OnCurve(FreeEllipse(0, 0, 4, 4, -ZYLPI / 2, ZYLPI / 2),
                                    factory.CreatePLine(sphere, ZYLSurParam(0, -ZYLPI / 2), ZYLSurParam(0, ZYLPI / 2)),
                                    0, ZYLPI),
                            FreeLine(0, -4)};
  const FreeContour oblate = {OnCurve(FreeEllipse(0, 0, 4, 2, -ZYLPI / 2, ZYLPI / 2),
                                      factory.CreatePCircle(stretched, ZYLSurParam(0, 0), 2,
                                                            ZYLCrvLimits(-ZYLPI / 2, ZYLPI / 2)),
                                      -ZYLPI / 2, ZYLPI / 2),
                              FreeLine(0, -2)};
  const FreeContour splinedRing = {SplinePiece(spline), FreeLine(1, 4),
                                   FreeLine(1, 0), FreeLine(2, 0)};
  const struct {
    const char* name;
    FreeContour profile;
    double end, volume;  // NAN: the peer's start face's moment times the angle
  } rows[] = {
      {"a sphere's meridian by 360", ball, 360, 256 * ZYLPI / 3},
      {"a sphere's meridian by 90", ball, 90, 64 * ZYLPI / 3},
      {"a stretched p-circle by 360", oblate, 360, 128 * ZYLPI / 3},
      {"a stretched p-circle backwards by 90", oblate, -90, 32 * ZYLPI / 3},
      {"a spline off the axis by 120", splinedRing, 120, NAN},
      {"a spline off the axis by 360", splinedRing, 360, NAN},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, FreeProfile({row.profile}), YAxis, 0, row.end));
    op->SetWireProfile();
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    const gp_Ax1 axis(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0));
    const double angle = row.end * ZYLPI / 180;
    const TopoDS_Shape theirs = BRepPrimAPI_MakeRevol(PeerFreeFace({row.profile}), axis, angle).Shape();
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
    const double volume =
        std::isnan(row.volume) ? MomentAt(PeerFreeFace({row.profile}), 0) * std::fabs(angle) : row.volume;
    EXPECT_NEAR(RectangleVolume(ours), volume, 1e-6 * volume);
    EXPECT_EQ(OccCount(ours), OccCount(theirs));
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
    EXPECT_TRUE(OccValid(ours));
  }
}

// Whole turns of a half ellipse on the axis, of a cubic cap and an
// ellipse off it, and of the two parts of a spindle torus (the arcs from
// (0, -sqrt 3) to (0, sqrt 3) about (1, 0) and about (-1, 0): its outer
// part and the lemon), combined in both mode with the box
// [-20, 0] x [-20, 20]^2 (kept in common, removed from it, added to it)
// whose face x = 0 cuts them along meridians: our boolean cuts the NURBS
// of revolution by the plane; counts, validity and Euler as Open
// CASCADE's boolean of its revolution with the box, the volume within
// 1e-6 relative.
TEST_F(FreeRevolTest, WholeTurnsOfEllipsesAndNurbsCombineWithABox) {
  const FreeContour spheroid = {FreeEllipse(0, 0, 5, 3, -ZYLPI / 2, ZYLPI / 2), FreeLine(0, -3)};
  const FreeContour cap = {FreeLine(12, 0), FreeLine(12, 5), FreeNurbs(FreePiece::Nurbs, {{12, 5}, {9, 9}, {5, 9}, {2, 5}}),
                           FreeLine(2, 0)};
  const FreeContour ring = {FreeEllipse(6, 0, 3, 2, 0, 2 * ZYLPI)};
  const double root3 = std::sqrt(3.0);
  const std::vector<Contour2D> outer = {{ArcTo(0, root3, 1, 0, true), LineTo(0, -root3)}};
  const std::vector<Contour2D> lemon = {{ArcTo(0, root3, -1, 0, true), LineTo(0, -root3)}};
  const double box = 20 * 40 * 40, spheroidHalf = 50 * ZYLPI;
  const double capHalf = MomentAt(PeerFreeFace({cap}), 0) * ZYLPI;
  const double outerHalf = MomentAt(PeerCurvedFace(outer), 0) * ZYLPI;
  const double lemonHalf = MomentAt(PeerCurvedFace(lemon), 0) * ZYLPI;
  const struct {
    const char* name;
    FreeContour profile;
    int type;
    double volume;
    double start;                 // degrees: the seam's angle, kept off the pieces' faces
    std::vector<Contour2D> arcs;  // a profile of lines and arcs instead
  } rows[] = {
      {"spheroid within the box", spheroid, 2, spheroidHalf, 0, {}},
      {"the box less the spheroid", spheroid, 3, box - spheroidHalf, 0, {}},
      {"the box and the spheroid", spheroid, 1, box + spheroidHalf, 180, {}},
      {"cap within the box", cap, 2, capHalf, 0, {}},
      {"the box less the cap", cap, 3, box - capHalf, 0, {}},
      {"the box and the cap", cap, 1, box + capHalf, 180, {}},
      {"ring within the box", ring, 2, 36 * ZYLPI * ZYLPI, 0, {}},
      {"the box less the ring", ring, 3, box - 36 * ZYLPI * ZYLPI, 0, {}},
      {"a spindle torus's outer part within the box", {}, 2, outerHalf, 0, outer},
      {"the box less a spindle torus's outer part", {}, 3, box - outerHalf, 0, outer},
      {"lemon within the box", {}, 2, lemonHalf, 0, lemon},
      {"the box less the lemon", {}, 3, box - lemonHalf, 0, lemon},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* limiting = BuildPeerBody(factory, PeerBox(-20, -20, -20, 20, 40, 40));
    ZYLBody* profile = row.arcs.empty() ? FreeProfile({row.profile}) : CurvedProfile(row.arcs);
    const TopoDS_Face face = row.arcs.empty() ? PeerFreeFace({row.profile}) : PeerCurvedFace(row.arcs);
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, profile, YAxis, row.start, row.start + 360));
    op->SetLimitingBody(limiting);
    op->SetWireProfile();
    op->SetBothMode(1);
    op->SetBooleanType(row.type);
    op->Run();
    ASSERT_NE(op->GetBooleanResult(), nullptr);
    delete op->GetBooleanJournal();
    const gp_Ax1 axis(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0));
    gp_Trsf turn;
    turn.SetRotation(axis, row.start * ZYLPI / 180);
    const TopoDS_Shape theirs = PeerBoolean(
        row.type == 1 ? PeerOperation::Union : row.type == 2 ? PeerOperation::Inter : PeerOperation::Diff,
        BRepPrimAPI_MakeBox(gp_Pnt(-20, -20, -20), 20, 40, 40).Shape(),
        BRepPrimAPI_MakeRevol(face.Moved(TopLoc_Location(turn)), axis, 2 * ZYLPI).Shape());
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetBooleanResult());
    EXPECT_NEAR(RectangleVolume(ours), row.volume, 1e-6 * row.volume);
    EXPECT_EQ(OccCount(ours), OccCount(theirs));
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
    EXPECT_TRUE(OccValid(ours));
  }
}

// A free end on an arc (an eighth of a turn from (3, 1) about (c, 1),
// after the line from (3, -2)) is carried on along the arc's end tangent,
// up and towards the axis, to its limit: the plane y = 4, the next face of
// a plate from y = 3.5, or (the wire drawn the other way) the plane y = 4
// from the wire's start; about c = 2 the arc turns into a torus, about
// c = 1 its circle reaches the axis (a NURBS of revolution). The tool
// measures as Open CASCADE's revolution of the closed face.
TEST_F(RevolTest, AFreeEndOnAnArcIsCarriedOnAlongItsTangent) {
  const double root2 = std::sqrt(2.0);
  ZYLPlane* top = factory.CreatePlane(ZYLMathPoint(0, 4, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0));
  ZYLBody* plate = BuildPeerBody(factory, PeerBox(-10, 3.5, -10, 20, 1.5, 20));
  const struct {
    const char* name;
    double c;       // the arc's centre (c, 1), its radius 3 - c
    bool reversed;  // the wire drawn from the arc's end: the limit at its start
    int code;
    ZYLPlane* plane;
    double high;  // the height the end reaches
  } rows[] = {
      {"up to a plane", 1, false, 1, top, 4},
      {"up to the next face", 1, false, 2, nullptr, 3.5},
      {"from the start up to a plane", 1, true, 1, top, 4},
      {"a torus's arc up to a plane", 2, false, 1, top, 4},
      {"a torus's arc from the start up to the next face", 2, true, 2, nullptr, 3.5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const double radius = 3 - row.c;
    const double px = row.c + radius / root2, py = 1 + radius / root2;  // the arc's end
    NewBody();
    ZYLCXVertex* low = Vertex(3, -2);
    ZYLCXVertex* knee = Vertex(3, 1);
    ZYLCXVertex* tip = Vertex(px, py);
    ZYLCXEdge* line = Line(low, knee);
    ZYLCXEdge* arc = Arc(row.c, 1, radius, 0, ZYLPI / 4, knee, tip);
    if (row.reversed)
      Wire({arc, line}, {-1, -1});
    else
      Wire({line, arc});
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, bodyItf, YAxis, 0, 360));
    op->SetWireProfile();
    op->SetLimit(row.reversed ? 0 : 1, row.code, 0, row.plane, plate, 0, 0);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    const double ex = px - (row.high - py);  // along (-1, 1)
    ExpectTurnLikeTheirs(op->GetResult(), {{LineTo(3, -2), LineTo(3, 1), ArcTo(px, py, row.c, 1, true),
                                            LineTo(ex, row.high), LineTo(0, row.high), LineTo(0, -2)}});
  }
}

// A limit behind the free end's arc (the same wire) ends the arc where it
// crosses the limit nearest the end: the plane y = 2 (from the end or,
// the wire drawn the other way, from the start), the plate's next face
// moved back by 2 to y = 1.5, a torus's arc by y = 1.5, a NURBS patch of
// the plane y = 2.5 moved back by 0.5 (a surface no solid is made for: the
// arc ends where it crosses the moved surface); the wire then closes
// through the axis at that height. The tool measures as Open
// CASCADE's revolution of the closed face. A limit behind the whole arc
// (y = 0.5, across the straight edge before it) is an input error, the
// factory left as it was.
TEST_F(RevolTest, ALimitCrossingAFreeEndsArcEndsTheArcThere) {
  ZYLPlane* across = factory.CreatePlane(ZYLMathPoint(0, 2, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0));
  ZYLPlane* low = factory.CreatePlane(ZYLMathPoint(0, 1.5, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0));
  ZYLBody* plate = BuildPeerBody(factory, PeerBox(-10, 3.5, -10, 20, 1.5, 20));
  // The plane y = 2.5 as a NURBS patch: no solid bounds it.
  ZYLSurface* patch = factory.CreateNurbsSurface(
      ZYLKnotVector(1, {0, 1}, {2, 2}), ZYLKnotVector(1, {0, 1}, {2, 2}),
      {ZYLMathPoint(-10, 2.5, -10), ZYLMathPoint(-10, 2.5, 10), ZYLMathPoint(10, 2.5, -10), ZYLMathPoint(10, 2.5, 10)},
      {});
  const struct {
    const char* name;
    double c;  // the arc's centre (c, 1), its radius 3 - c, an eighth of a turn from (3, 1)
    bool reversed;
    int code;
    ZYLSurface* surface;
    double offset;
    double high;  // the height where the arc ends
  } rows[] = {
      {"a plane across the arc", 1, false, 1, across, 0, 2},
      {"from the start, a plane across the arc", 1, true, 1, across, 0, 2},
      {"the next face moved back across the arc", 1, false, 2, nullptr, -2, 1.5},
      {"a plane across a torus's arc", 2, false, 1, low, 0, 1.5},
      {"a NURBS plane moved back across the arc", 1, false, 1, patch, -0.5, 2},
  };
  const auto wire = [&](double c, bool reversed) {
    NewBody();
    const double radius = 3 - c;
    ZYLCXVertex* knee = Vertex(3, 1);
    ZYLCXEdge* line = Line(Vertex(3, -2), knee);
    ZYLCXEdge* arc = Arc(c, 1, radius, 0, ZYLPI / 4, knee, Vertex(c + radius / std::sqrt(2.0), 1 + radius / std::sqrt(2.0)));
    if (reversed)
      Wire({arc, line}, {-1, -1});
    else
      Wire({line, arc});
    return bodyItf;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, wire(row.c, row.reversed), YAxis, 0, 360));
    op->SetWireProfile();
    op->SetLimit(row.reversed ? 0 : 1, row.code, row.offset, row.surface, plate, 0, 0);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    const double radius = 3 - row.c;
    const double ex = row.c + std::sqrt(radius * radius - (row.high - 1) * (row.high - 1));
    ExpectTurnLikeTheirs(op->GetResult(), {{LineTo(3, -2), LineTo(3, 1), ArcTo(ex, row.high, row.c, 1, true),
                                            LineTo(0, row.high), LineTo(0, -2)}});
  }
  ZYLPlane* behind = factory.CreatePlane(ZYLMathPoint(0, 0.5, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0));
  ZYLBody* profile = wire(1, false);
  const size_t before = Objects();
  std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, profile, YAxis, 0, 360));
  op->SetWireProfile();
  op->SetLimit(1, 1, 0, behind, nullptr, 0, 0);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(Objects(), before);
}

// A curved limit moved back across the free end's arc (an eighth of a turn
// clockwise from (3, 1) about (5, 1), after the line from (3, -2), its end
// tangent up and away from the axis): the drum of radius 48 about the
// line y = 51.8, z = 0, moved by -2 to radius 50 (in the profile's plane
// the line y = 1.8, below the arc's end). The end is carried on along its
// tangent and the tool trimmed by the drum, as for a drum ahead: Open
// CASCADE's revolution of the face carried on so, less the moved drum
// (counts, validity, Euler, the volume within 1e-6 adaptively).
TEST_F(RevolTest, ACurvedLimitMovedBackAcrossAFreeEndsArcTrimsTheTool) {
  ZYLSurface* drum = factory.CreateCylinder(ZYLMathPoint(-20, 51.8, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 1),
                                            48, ZYLSurLimits(0, 0, ZYL2PI, 40));
  const double tx = 5 - std::sqrt(2.0), ty = 1 + std::sqrt(2.0);
  NewBody();
  ZYLCXVertex* knee = Vertex(3, 1);
  Wire({Line(Vertex(3, -2), knee), Arc(5, 1, 2, 3 * ZYLPI / 4, ZYLPI, Vertex(tx, ty), knee)}, {1, -1});
  std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, bodyItf, YAxis, 0, 360));
  op->SetWireProfile();
  op->SetLimit(1, 1, -2, drum, nullptr, 0, 0);
  op->Run();
  ASSERT_NE(op->GetResult(), nullptr);
  const double far = 9 - ty;  // along (1, 1) up to y = 9, within the drum
  const std::vector<Contour2D> closed = {{LineTo(3, -2), LineTo(3, 1), ArcTo(tx, ty, 5, 1, false),
                                          LineTo(tx + far, 9), LineTo(0, 9), LineTo(0, -2)}};
  const TopoDS_Shape theirs = PeerBoolean(
      PeerOperation::Diff,
      BRepPrimAPI_MakeRevol(PeerCurvedFace(closed), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), 2 * ZYLPI).Shape(),
      BuildPeerShape(PeerCylinderAlong(-20, 51.8, 0, ZYLMathVector(1, 0, 0), 50, 40)));
  const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
  const auto volume = [](const TopoDS_Shape& shape) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties, 1e-9);
    return properties.Mass();
  };
  EXPECT_NEAR(volume(ours), volume(theirs), 1e-6 * volume(theirs));
  EXPECT_EQ(OccCount(ours), OccCount(theirs));
  EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
  EXPECT_TRUE(OccValid(ours));
}

// A free end on a NURBS curve (the cubic from (3, 1) to (2, 3) after the
// line from (3, -2)), its end tangent along (-2, 1), carried on to each
// limit code in a plate y in [3.5, 3.8]: the plane y = 3.5 (1), the
// plate's next face (2), its last (3), through it (4), and the plane
// y = 2.5 behind the end (the curve ends where it crosses it); every face
// of the contour a NURBS of revolution or a plane. The tool measures as Open
// CASCADE's revolution of the closed face.
TEST_F(RevolTest, AFreeEndOnANurbsCurveReachesEachLimit) {
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 3.5, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0));
  ZYLBody* plate = BuildPeerBody(factory, PeerBox(-10, 3.5, -10, 20, 0.3, 20));
  const std::vector<std::pair<double, double>> poles = {{3, 1}, {3.2, 2}, {2.6, 2.7}, {2, 3}};
  const struct {
    const char* name;
    int code;
    double high;
  } rows[] = {{"up to a plane", 1, 3.5}, {"next face", 2, 3.5}, {"last face", 3, 3.8}, {"through", 4, 3.8},
                {"a plane behind the end, across the curve", 1, 2.5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewBody();
    ZYLCXVertex* knee = Vertex(3, 1);
    std::vector<ZYLMathPoint> space;
    for (const auto& [x, y] : poles) space.emplace_back(x, y, 0);
    ZYLNurbsCurve* cubic = factory.CreateNurbsCurve(ZYLKnotVector(3, {0, 1}, {4, 4}), space, {});
    Wire({Line(Vertex(3, -2), knee), Edge(cubic, knee, Vertex(2, 3), 0, 1)});
    std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, bodyItf, YAxis, 0, 360));
    op->SetWireProfile();
    ZYLPlane* limit = row.high < 3 ? factory.CreatePlane(ZYLMathPoint(0, row.high, 0), ZYLMathVector(0, 0, 1),
                                                         ZYLMathVector(1, 0, 0))
                                   : plane;
    op->SetLimit(1, row.code, 0, row.code == 1 ? limit : nullptr, plate, 0, 0);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    const double ex = 2 - 2 * (row.high - 3);
    std::vector<FreeContour> closed = {{FreeLine(3, -2), FreeLine(3, 1), FreeNurbs(FreePiece::Nurbs, poles),
                                        FreeLine(ex, row.high), FreeLine(0, row.high), FreeLine(0, -2)}};
    if (row.high < 3) {
      // Behind the curve's end: the cubic up to where y = high (its
      // left piece by de Casteljau at the parameter halved for).
      const auto split = [&](double t) {
        std::vector<std::pair<double, double>> left, rest = poles;
        for (size_t level = 0; level < poles.size(); ++level) {
          left.push_back(rest.front());
          for (size_t i = 0; i + 1 < rest.size(); ++i)
            rest[i] = {rest[i].first + (rest[i + 1].first - rest[i].first) * t,
                       rest[i].second + (rest[i + 1].second - rest[i].second) * t};
          rest.pop_back();
        }
        return left;
      };
      double lo = 0, hi = 1;
      for (int i = 0; i < 60; ++i) (split((lo + hi) / 2).back().second < row.high ? lo : hi) = (lo + hi) / 2;
      const auto piece = split((lo + hi) / 2);
      closed = {{FreeLine(3, -2), FreeLine(3, 1), FreeNurbs(FreePiece::Nurbs, piece), FreeLine(0, row.high),
                 FreeLine(0, -2)}};
    }
    const TopoDS_Face face = FreeExtrusionTest::PeerFreeFace(closed);
    const TopoDS_Shape theirs = BRepPrimAPI_MakeRevol(face, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), 2 * ZYLPI).Shape();
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(op->GetResult());
    const double volume = FreeExtrusionTest::MomentAt(face, 0) * 2 * ZYLPI;
    EXPECT_NEAR(FreeExtrusionTest::RectangleVolume(ours), volume, 1e-6 * volume);
    EXPECT_EQ(OccCount(ours), OccCount(theirs));
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
    EXPECT_TRUE(OccValid(ours));
  }
}
