#include <gtest/gtest.h>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include <BRepPrimAPI_MakeRevol.hxx>
#include <gp_Ax1.hxx>

#include <cmath>
#include <memory>
#include <vector>

#include "ExtrusionFixture.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathConstants.h"
#include "ZYLPlane.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopRevol.h"
#include "ZYLCylinder.h"

namespace {

class RevolTest : public ExtrusionTest {};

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
  // A spindle torus (an arc about a centre off the axis that reaches it)
  // is not solved.
  NewBody();
  ZYLCXVertex* low = Vertex(0, -std::sqrt(3.0));
  ZYLCXVertex* high = Vertex(0, std::sqrt(3.0));
  Wire({Arc(1, 0, 2, -2 * ZYLPI / 3, 2 * ZYLPI / 3, low, high), Line(high, low)});
  ZYLBody* spindle = bodyItf;
  const size_t withSpindle = Objects();
  std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, spindle, YAxis, 0, 360));
  op->SetWireProfile();
  EXPECT_EQ(RaisedId<ZYLTopOpIntError>([&] { op->Run(); }), ZYLTopOpIntError::NotSupported);
  EXPECT_EQ(Objects(), withSpindle);
}

}  // namespace
