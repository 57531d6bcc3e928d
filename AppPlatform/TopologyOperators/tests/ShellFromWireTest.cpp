/*
 * Sketches wires, has CreateShellFromClosedWire turn them into planar faces, and checks the faces'
 * areas, the crossings reported, the journal and what is left in the factory. Tests draw through
 * the fixture into bodyItf, then hand that body and a plane to the operator; the table-driven ones
 * call NewBody before each row so that sketches don't mix. Run raises ZYLTopOpInError on input it
 * refuses, while CheckAutoCrossing answers 1 or 0 and can be called without Run. Object counts are
 * taken after drawing, so the sketch itself belongs to the baseline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WireBodyFixture.h"
#include "ZYLCXShell.h"
#include "ZYLDomain.h"
#include "ZYLKRNJournal.h"
#include "ZYLShellFromWireOperator.h"
#include "ZYLTopOpErrors.h"
#include "ZYLEllipse.h"
#include "ZYLKRNObject.h"
#include "ZYLPCurve.h"
#include "ZYLTabulatedCylinder.h"

namespace {

// The faces of a result body with their loops' signed areas, outer first.
struct FaceReport {
  double area = 0;
  // One signed area a loop, positive for the outline and negative for a hole, so that they add up
  // to the face's area: 100 and -36 for a face of 64.
  std::vector<double> loops;
};

// The body's domains and a shell's cell uses count from 1, a face's own domains from 0. Domains
// that are no shell are skipped. Faces keep the order of the shells, which matters because the
// tests measure faces[0] alone.
std::vector<FaceReport> Faces(ZYLBody* result) {
  std::vector<FaceReport> faces;
  auto* body = dynamic_cast<ZYLCXBody*>(result->GetImpl());
  for (int32_t d = 1; d <= body->GetNbDomains(); ++d) {
    auto* shell = dynamic_cast<ZYLCXShell*>(body->GetDomainImpl(d));
    if (!shell) continue;
    for (int32_t k = 1; k <= shell->GetNbCellUses(); ++k) {
      auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(k));
      FaceReport report;
      report.area = face->CalcArea();
      const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
      for (int32_t i = 0; i < domains.Size(); ++i) {
        auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domains[i]);
        EXPECT_TRUE(loop && loop->IsClosed());
        report.loops.push_back(loop->CalcArea());
      }
      faces.push_back(report);
    }
  }
  return faces;
}

class ShellFromWireTest : public WireBodyTest {};

// The result doesn't depend on how the sketch was drawn: the clockwise square still gives +100,
// and a hole drawn first still comes second with a negative area. Further faces are counted but
// not measured.
TEST_F(ShellFromWireTest, ClosedSketchesGivePlanarFacesOfTheRightArea) {
  const double r = 2;
  const struct {
    const char* name;
    std::function<void(ShellFromWireTest&)> draw;
    int faces;
    double area;
    std::vector<double> loops;  // of the first face, outer first
  } rows[] = {
      {"square", [](ShellFromWireTest& t) { t.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }, 1, 100, {100}},
      {"square drawn clockwise", [](ShellFromWireTest& t) { t.Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}); }, 1,
       100, {100}},
      {"square with a circular hole",
       [r](ShellFromWireTest& t) {
         t.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
         t.Circle(5, 5, r);
       },
       1, 100 - M_PI * r * r, {100, -M_PI * r * r}},
      {"hole drawn before its outline",
       [r](ShellFromWireTest& t) {
         t.Circle(5, 5, r);
         t.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
       },
       1, 100 - M_PI * r * r, {100, -M_PI * r * r}},
      {"polygon closed by an arc",
       [](ShellFromWireTest& t) {
         // (0,0) -> (10,0) -> (10,10), then the half circle about (5,10)
         // back to (0,10), then down: a square and half a disc of radius 5.
         ZYLCXVertex* a = t.Vertex(0, 0);
         ZYLCXVertex* b = t.Vertex(10, 0);
         ZYLCXVertex* c = t.Vertex(10, 10);
         ZYLCXVertex* d = t.Vertex(0, 10);
         // The arc starts at angle 0, which is (10,10), passes over (5,15) and ends at angle pi,
         // (0,10). It adds half of 25 pi, the 12.5 pi expected beyond the square's 100.
         t.Wire({t.Line(a, b), t.Line(b, c), t.Arc(5, 10, 5, 0, M_PI, c, d), t.Line(d, a)});
       },
       1, 100 + M_PI * 12.5, {100 + M_PI * 12.5}},
      {"island in a hole: two faces",
       [](ShellFromWireTest& t) {
         t.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
         t.Polygon({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
         // Nesting alternates: the 6 by 6 square is a hole of the outer one, and this 2 by 2
         // square inside it is material again, a face of its own. The first face keeps 100 - 36 =
         // 64 and two loops.
         t.Polygon({{4, 4}, {6, 4}, {6, 6}, {4, 6}});
       },
       2, 100 - 36, {100, -36}},
      {"grid of holes, an island in the last",
       [](ShellFromWireTest& t) {
         t.Polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}});
         for (int i = 0; i < 3; ++i)
           for (int j = 0; j < 3; ++j) {
             // Holes of side 8 stand in cells of 10 with a margin of 1, so neighbours stay 2 apart
             // and touch neither each other nor the outline. The last one spans 21 to 29 both
             // ways.
             const double u = 1 + 10 * i, v = 1 + 10 * j;
             t.Polygon({{u, v}, {u + 8, v}, {u + 8, v + 8}, {u, v + 8}});
           }
         // Lies within the last hole, so it becomes the second face instead of a tenth hole. The
         // first face keeps 900 - 576 = 324 with ten loops.
         t.Polygon({{23, 23}, {25, 23}, {25, 25}, {23, 25}});
       },
       2, 900 - 9 * 64, {900, -64, -64, -64, -64, -64, -64, -64, -64, -64}},
  };
  for (const auto& row : rows) {
    NewBody();
    row.draw(*this);
    std::unique_ptr<ZYLShellFromWireOperator> op(CreateShellFromClosedWire(&factory, bodyItf, plane));
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr) << row.name;
    EXPECT_EQ(op->CheckAutoCrossing(), 0) << row.name;
    const std::vector<FaceReport> faces = Faces(op->GetResult());
    ASSERT_EQ(static_cast<int>(faces.size()), row.faces) << row.name;
    EXPECT_NEAR(faces[0].area, row.area, 1e-9) << row.name;
    ASSERT_EQ(faces[0].loops.size(), row.loops.size()) << row.name;
    // Compared by position, so the outline has to come first and the signs have to match.
    for (size_t i = 0; i < row.loops.size(); ++i) EXPECT_NEAR(faces[0].loops[i], row.loops[i], 1e-9) << row.name;
  }
}

// Wires of curves that are no segment or arc of the plane's parameters: a
// full ellipse, an ellipse's half closed by its major axis, a circle of a
// plane whose parameters are stretched, a p-circle of a surface that is
// flat but no plane, an ellipse as the hole of a square. Their p-curves on
// the plane are projected; the face's area (in the plane's parameters:
// the stretched plane's are twice as dense) is the exact one within what
// the projection's march allows.
TEST_F(ShellFromWireTest, CurvesOtherThanSegmentsAndArcsAreFilled) {
  ZYLPlane* stretched = nullptr;
  const struct {
    const char* name;
    std::function<void(ShellFromWireTest&)> draw;
    bool onStretched;
    double area;
    size_t loops;
  } rows[] = {
      {"an ellipse",
       [](ShellFromWireTest& t) {
         // A closed edge has one vertex for both ends, placed at the curve's parameter 0: the
         // centre's 5 plus the semi-axis of 4 gives (9,5).
         ZYLCXVertex* v = t.Vertex(9, 5);
         t.Wire({t.Edge(t.factory.CreateEllipse(ZYLMathPoint(5, 5, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                                 4, 2, ZYLCrvLimits(0, 2 * M_PI)),
                        v, v, 0, 2 * M_PI)});
       },
       false, M_PI * 8, 1},
      {"half an ellipse closed by its axis",
       [](ShellFromWireTest& t) {
         // From parameter 0 at (9,5) over (5,7) to parameter pi at (1,5); the line then runs back
         // along the major axis to close the wire.
         ZYLCXVertex* a = t.Vertex(9, 5);
         ZYLCXVertex* b = t.Vertex(1, 5);
         t.Wire({t.Edge(t.factory.CreateEllipse(ZYLMathPoint(5, 5, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                                 4, 2, ZYLCrvLimits(0, M_PI)),
                        a, b, 0, M_PI),
                 t.Line(b, a)});
       },
       false, M_PI * 4, 1},
      {"a circle of stretched parameters", [](ShellFromWireTest& t) { t.Circle(5, 5, 2); }, true, M_PI * 4 / 2, 1},
      {"a p-circle of a flat surface that is no plane",
       [](ShellFromWireTest& t) {
         // A line of length 20 along x swept by 20 along y: flat, with parameters that match x and
         // y here. The p-circle about (5,5) of radius 3 therefore starts at the vertex (8,5).
         ZYLSurface* flat = t.factory.CreateTabulatedCylinder(
             t.factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(20, 0, 0)), ZYLMathVector(0, 1, 0), 0, 20);
         ZYLCXVertex* v = t.Vertex(8, 5);
         t.Wire({t.Edge(t.factory.CreatePCircle(flat, ZYLSurParam(5, 5), 3, ZYLCrvLimits(0, 2 * M_PI)), v, v, 0,
                        2 * M_PI)});
       },
       false, M_PI * 9, 1},
      {"a square with an elliptic hole",
       [](ShellFromWireTest& t) {
         t.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
         // The first axis runs along y with semi-axis 3, so parameter 0 lies at (5, 5 + 3). The
         // hole takes pi * 3 * 1 off the square.
         ZYLCXVertex* v = t.Vertex(5, 8);
         t.Wire({t.Edge(t.factory.CreateEllipse(ZYLMathPoint(5, 5, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0),
                                                 3, 1, ZYLCrvLimits(0, 2 * M_PI)),
                        v, v, 0, 2 * M_PI)});
       },
       false, 100 - M_PI * 3, 2},
  };
  // The two directions span 2 * 1 - 0 * 0.5 = 2 units of area for each unit of parameter area, so
  // the circle's 4 pi is expected as 2 pi.
  stretched = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(2, 0, 0), ZYLMathVector(0.5, 1, 0));
  for (const auto& row : rows) {
    NewBody();
    row.draw(*this);
    std::unique_ptr<ZYLShellFromWireOperator> op(
        CreateShellFromClosedWire(&factory, bodyItf, row.onStretched ? stretched : plane));
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr) << row.name;
    EXPECT_EQ(op->CheckAutoCrossing(), 0) << row.name;
    const std::vector<FaceReport> faces = Faces(op->GetResult());
    ASSERT_EQ(faces.size(), 1u) << row.name;
    // Relative, unlike the absolute 1e-9 of the straight and circular sketches: for the full
    // ellipse, 8 pi or about 25.13, it allows about 2.5e-4.
    EXPECT_NEAR(faces[0].area, row.area, 1e-5 * row.area) << row.name;
    EXPECT_EQ(faces[0].loops.size(), row.loops) << row.name;
    // Counted with the result in place, so removing it has to lower the number.
    const size_t before = Objects();
    factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
    EXPECT_LT(Objects(), before) << row.name;
  }
}

// The sides (0,0)-(10,10) and (10,0)-(0,10) cross at (5,5), and the signed areas of the two halves
// cancel to 0.
TEST_F(ShellFromWireTest, RefusedBowtieIsRemovedWithEverythingTheRunMade) {
  Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  const size_t before = Objects();
  ZYLKRNJournalList journal;
  std::unique_ptr<ZYLShellFromWireOperator> op(CreateShellFromClosedWire(&factory, bodyItf, plane, &journal));
  // Run isn't called: the check builds the result itself and leaves it in the factory even when it
  // finds a crossing, so the caller has to remove it.
  EXPECT_EQ(op->CheckAutoCrossing(), 1);
  ASSERT_NE(op->GetResult(), nullptr);
  EXPECT_GT(Objects(), before);
  factory.Remove(static_cast<ZYLBaseUnknown*>(op->GetResult()));
  EXPECT_EQ(Objects(), before);
  ZYLCXBody::CheckActivation();
}

// Touching counts as crossing: the square sharing the side x = 10 is reported like the one that
// truly overlaps, while a square wholly inside or wholly apart is not.
TEST_F(ShellFromWireTest, CrossingsBetweenWires) {
  const struct {
    const char* name;
    std::vector<std::pair<double, double>> second;
    int crossing;
  } rows[] = {
      {"overlapping squares", {{5, 5}, {15, 5}, {15, 15}, {5, 15}}, 1},
      {"a square sharing a side", {{10, 0}, {20, 0}, {20, 10}, {10, 10}}, 1},
      {"a square apart", {{20, 0}, {30, 0}, {30, 10}, {20, 10}}, 0},
      {"a square inside", {{2, 2}, {8, 2}, {8, 8}, {2, 8}}, 0},
  };
  for (const auto& row : rows) {
    NewBody();
    Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Polygon(row.second);
    std::unique_ptr<ZYLShellFromWireOperator> op(CreateShellFromClosedWire(&factory, bodyItf, plane));
    EXPECT_EQ(op->CheckAutoCrossing(), row.crossing) << row.name;
  }
}

TEST_F(ShellFromWireTest, TheResultGoesToTheFactoryGiven) {
  // A second factory, made after the first: the result lies in the one given.
  ZYLGeoFactoryKRN other;
  Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // Taken after the polygon is drawn, so that any object the run put in the source factory would
  // show.
  const size_t mine = Objects();
  const size_t theirs = other.GetContainer()->GetObjectCount();
  ZYLPlane* otherPlane = other.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  std::unique_ptr<ZYLShellFromWireOperator> op(CreateShellFromClosedWire(&other, bodyItf, otherPlane));
  op->Run();
  EXPECT_EQ(Objects(), mine);
  // The 1 allows for otherPlane, created after the count was taken; only objects beyond it prove
  // that the result landed here.
  EXPECT_GT(other.GetContainer()->GetObjectCount(), theirs + 1);
  EXPECT_EQ(op->GetResult()->GetFactory()->GetContainer(), other.GetContainer());
}

TEST_F(ShellFromWireTest, JournalNamesTheFaceFromTheWireEdges) {
  ZYLCXWire* wire = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  ZYLKRNJournalList journal;
  std::unique_ptr<ZYLShellFromWireOperator> op(CreateShellFromClosedWire(&factory, bodyItf, plane, &journal));
  op->Run();
  ZYLCXEdge* first = dynamic_cast<ZYLCXEdge*>(wire->RetrieveEdge(0)->GetClass());
  ZYLListPtrZYLGeometry images;
  // Looked up from the sketch's own edge, not from the result's copy, so the journal has to link
  // the source to what was made.
  journal.FindLasts(first->GetCellInterface(), images, 0);
  ASSERT_EQ(images.Size(), 2);  // its edge and the face
  const std::vector<FaceReport> faces = Faces(op->GetResult());
  EXPECT_EQ(faces.size(), 1u);
}

TEST_F(ShellFromWireTest, BadInputLeavesNothing) {
  const struct {
    const char* name;
    std::function<void(ShellFromWireTest&)> draw;
    uint32_t id;
  } rows[] = {
      {"open polyline",
       [](ShellFromWireTest& t) {
         ZYLCXVertex* a = t.Vertex(0, 0);
         ZYLCXVertex* b = t.Vertex(10, 0);
         ZYLCXVertex* c = t.Vertex(10, 10);
         // Two sides of a triangle with nothing leading back from (10,10) to (0,0). This has its
         // own error id, apart from InvalidInput.
         t.Wire({t.Line(a, b), t.Line(b, c)});
       },
       ZYLTopOpInError::OpenWire},
      {"no wire", [](ShellFromWireTest&) {}, ZYLTopOpInError::InvalidInput},
      {"a half circle tilted out of the plane, its ends on it",
       [](ShellFromWireTest& t) {
         ZYLCXVertex* a = t.Vertex(2, 0);
         ZYLCXVertex* b = t.Vertex(-2, 0);
         // The second axis has unit length (0.6, 0.8), so the ends at (2,0) and (-2,0) lie on the
         // plane while the middle reaches (0, 1.2, 1.6). A test of the ends alone would accept it.
         ZYLCircle* tilted = t.factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0),
                                                    ZYLMathVector(0, 0.6, 0.8), 2, ZYLCrvLimits(0, M_PI));
         t.Wire({t.Edge(tilted, a, b, 0, M_PI), t.Line(b, a)});
       },
       ZYLTopOpInError::InvalidInput},
      {"an arc rising off the plane between its ends",
       [](ShellFromWireTest& t) {
         ZYLCXVertex* a = t.Vertex(10, 0);
         ZYLCXVertex* b = t.Vertex(0, 0);
         // Stands at right angles to the plane: from (10,0,0) up to (5,0,5) and down to (0,0,0).
         ZYLCircle* upright = t.factory.CreateCircle(ZYLMathPoint(5, 0, 0), ZYLMathVector(1, 0, 0),
                                                     ZYLMathVector(0, 0, 1), 5, ZYLCrvLimits(0, M_PI));
         t.Wire({t.Edge(upright, a, b, 0, M_PI), t.Line(b, a)});
       },
       ZYLTopOpInError::InvalidInput},
  };
  for (const auto& row : rows) {
    NewBody();
    row.draw(*this);
    // The drawn wire is in this count, so a refused run has to remove its own objects and leave
    // the sketch alone.
    const size_t before = Objects();
    std::unique_ptr<ZYLShellFromWireOperator> op(CreateShellFromClosedWire(&factory, bodyItf, plane));
    EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), row.id) << row.name;
    EXPECT_EQ(op->GetResult(), nullptr) << row.name;
    EXPECT_EQ(Objects(), before) << row.name;
  }
  // A wire off the plane.
  NewBody();
  Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // Parallel to the sketch and 1 above it, so no point of the wire lies on it.
  ZYLPlane* above = factory.CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  std::unique_ptr<ZYLShellFromWireOperator> op(CreateShellFromClosedWire(&factory, bodyItf, above));
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
  // A null body is refused by the creation call itself, before there is an operator to run.
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { CreateShellFromClosedWire(&factory, nullptr, plane); }),
            ZYLTopOpInError::InvalidInput);
}

}  // namespace
