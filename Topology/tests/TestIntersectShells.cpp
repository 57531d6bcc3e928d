// The operator's intersection of two shells: the wires of two crossing
// boxes (one closed wire of six edges), the edge lists of mode 0 with
// their counts and connection numbers, disjoint shells, operands left as
// they were, refusals; and the peer rows against Open CASCADE's section
// (BRepAlgoAPI_Section): total curve length within 1e-6 relative and the
// same number of closed wires, for a box crossing a box, a cylinder and a
// sphere.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Section.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestPeerSolids.h"
#include "TestSegmentWireBody.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKRNDebug.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// What one side of a section shows: its total curve length and its wires,
// closed or open; for Open CASCADE's, the length of its pieces below our
// resolution.
struct SectionMeasure {
  double length = 0;
  int32_t closed = 0;
  int32_t open = 0;
  double belowResolution = 0;
};

// Our wires: each domain of the body is a wire.
double SectionEdgeLength(ZYLGeoFactory* factory, ZYLCXEdge* edge) {
  ZYLEdgeCurve* curve = nullptr;
  ZYLCrvParam start;
  ZYLCrvParam end;
  edge->GetStartVertex()->GetParamOnEdgeCurve(edge, curve, start, 1);
  edge->GetEndVertex()->GetParamOnEdgeCurve(edge, curve, end, -1);
  return std::fabs(ZYLMassProperties1D(factory, curve).GetLengthFromParams(start, end));
}

SectionMeasure SectionMeasureBody(ZYLGeoFactory* factory, ZYLBody* body) {
  SectionMeasure measure;
  for (int d = 1; d <= body->GetNbDomains(); ++d) {
    auto* wire = dynamic_cast<ZYLCXDomain*>(body->GetDomain(d)->GetImpl())->CastToEdgeDomain();
    ZYLCXVertex* start = nullptr;
    ZYLCXVertex* end = nullptr;
    wire->GetExtremities(&start, &end, nullptr, nullptr);
    (start ? measure.open : measure.closed)++;
    for (int32_t i = 1; i <= wire->GetNbCellUses(); ++i)
      measure.length += SectionEdgeLength(factory, wire->GetCell(i)->CastToEdge());
  }
  return measure;
}

// Open CASCADE's section: its pieces shorter than resolution (ours, whose
// points closer than that are one vertex) are added up apart.
SectionMeasure SectionMeasureShape(const TopoDS_Shape& section, double resolution = 0) {
  SectionMeasure measure;
  GProp_GProps props;
  BRepGProp::LinearProperties(section, props);
  measure.length = props.Mass();
  Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape;
  for (TopExp_Explorer it(section, TopAbs_EDGE); it.More(); it.Next()) {
    edges->Append(it.Current());
    GProp_GProps piece;
    BRepGProp::LinearProperties(it.Current(), piece);
    if (piece.Mass() < resolution) measure.belowResolution += piece.Mass();
  }
  Handle(TopTools_HSequenceOfShape) wires;
  ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, 1e-7, Standard_False, wires);
  for (int i = 1; !wires.IsNull() && i <= wires->Length(); ++i) {
    TopoDS_Vertex first;
    TopoDS_Vertex last;
    TopExp::Vertices(TopoDS::Wire(wires->Value(i)), first, last);
    (first.IsSame(last) ? measure.closed : measure.open)++;
  }
  return measure;
}

ZYLShell* SectionShell(ZYLBody* body) {
  const std::vector<ZYLCXShell*> shells = PeerShells(body);
  if (shells.size() != 1) return nullptr;
  return static_cast<ZYLShell*>(shells[0]->GetDomainInterface());
}

// Two bodies in a fresh factory with their operator; the upward links are
// checked while the test runs.
class SectionTest : public ::testing::Test {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  void Build(const PeerSolid& first, const PeerSolid& second) {
    firstBody = BuildPeerBody(factory, first);
    secondBody = BuildPeerBody(factory, second);
    firstShell = SectionShell(firstBody);
    secondShell = SectionShell(secondBody);
    ASSERT_NE(firstShell, nullptr);
    ASSERT_NE(secondShell, nullptr);
  }

  ZYLGeoFactoryKRN factory;
  ZYLTopologicalOperator op{&factory, nullptr, nullptr};
  ZYLBody* firstBody = nullptr;
  ZYLBody* secondBody = nullptr;
  ZYLShell* firstShell = nullptr;
  ZYLShell* secondShell = nullptr;

 private:
  int _previousCheck = 0;
};

PeerSolid SectionBoxA() { return PeerBox(0, 0, 0, 2, 2, 2); }
// Crosses the first box through its top face only: a rectangle on it,
// four edges.
PeerSolid SectionBoxThroughTop() { return PeerBox(0.5, 0.5, 1, 1, 1, 2); }
// Crosses three faces of the first box at a corner: a closed wire of six
// edges.
PeerSolid SectionBoxAtCorner() { return PeerBox(1, 1, 1, 2, 2, 2); }

TEST_F(SectionTest, TwoCrossingBoxesGiveOneClosedWire) {
  Build(SectionBoxA(), SectionBoxThroughTop());
  ZYLBody* result = op.IntersectShells(firstShell, secondShell, firstBody, secondBody);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  const SectionMeasure measure = SectionMeasureBody(&factory, result);
  EXPECT_EQ(measure.closed, 1);
  EXPECT_EQ(measure.open, 0);
  EXPECT_NEAR(measure.length, 4.0, 1e-9);
}

TEST_F(SectionTest, ModeZeroHandsOutTheEdgeLists) {
  Build(SectionBoxA(), SectionBoxThroughTop());
  int count = -1;
  ZYLEdge** edges = nullptr;
  int* edgeCounts = nullptr;
  int* connections = nullptr;
  ZYLBody* result =
      op.IntersectShells(firstShell, secondShell, firstBody, secondBody, 0, count, edges, edgeCounts, connections);
  std::unique_ptr<ZYLEdge*[]> ownEdges(edges);
  std::unique_ptr<int[]> ownCounts(edgeCounts);
  std::unique_ptr<int[]> ownConnections(connections);
  ASSERT_NE(result, nullptr);
  // No wire is made: the caller has the edges.
  EXPECT_EQ(result->GetNbDomains(), 0);
  ASSERT_EQ(count, 1);
  ASSERT_EQ(edgeCounts[0], 4);
  EXPECT_EQ(connections[0], 2);
  for (int i = 0; i < edgeCounts[0]; ++i) {
    ASSERT_NE(edges[i], nullptr);
    for (int k = 0; k < i; ++k) EXPECT_NE(edges[i], edges[k]);
  }
  // The handed edges outlive the session (the result body keeps them):
  // each is still a concrete edge of the modeler.
  for (int i = 0; i < edgeCounts[0]; ++i) {
    auto* cell = dynamic_cast<ZYLCXCell*>(edges[i]->GetImpl());
    EXPECT_NE(cell ? cell->CastToEdge() : nullptr, nullptr);
  }
}

TEST_F(SectionTest, DisjointShellsGiveNullInTheShortFormAnEmptyBodyInTheLongForm) {
  Build(SectionBoxA(), PeerBox(5, 0, 0, 1, 1, 1));
  EXPECT_EQ(op.IntersectShells(firstShell, secondShell, firstBody, secondBody), nullptr);
  int count = -1;
  ZYLEdge** edges = nullptr;
  int* edgeCounts = nullptr;
  int* connections = nullptr;
  ZYLBody* result =
      op.IntersectShells(firstShell, secondShell, firstBody, secondBody, 1, count, edges, edgeCounts, connections);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetNbDomains(), 0);
  // Mode 1 writes no out-parameter.
  EXPECT_EQ(count, -1);
  EXPECT_EQ(edges, nullptr);
}

TEST_F(SectionTest, TheOperandsAreUnchanged) {
  Build(SectionBoxA(), SectionBoxThroughTop());
  const PeerCounts firstBefore = PeerCountBody(firstBody);
  const PeerCounts secondBefore = PeerCountBody(secondBody);
  const double firstVolume = PeerVolume(PeerShapeOfBody(firstBody).shape);
  ZYLBody* result = op.IntersectShells(firstShell, secondShell, firstBody, secondBody);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(PeerCountBody(firstBody), firstBefore);
  EXPECT_EQ(PeerCountBody(secondBody), secondBefore);
  EXPECT_EQ(firstBody->GetNbDomains(), 1);
  EXPECT_EQ(secondBody->GetNbDomains(), 1);
  EXPECT_TRUE(dynamic_cast<ZYLCXDomain*>(firstShell->GetImpl())->CastToShell()->IsClosed());
  EXPECT_NEAR(PeerVolume(PeerShapeOfBody(firstBody).shape), firstVolume, 1e-9);
  // Nothing of the session stays on the operands: a second section of the
  // same shells gives the same wire.
  ZYLBody* again = op.IntersectShells(firstShell, secondShell, firstBody, secondBody);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, result);
  const SectionMeasure measure = SectionMeasureBody(&factory, again);
  EXPECT_EQ(again->GetNbDomains(), 1);
  EXPECT_EQ(measure.open, 0);
  EXPECT_EQ(measure.closed, 1);
  EXPECT_NEAR(measure.length, 4.0, 1e-9);
}

// A box asked of an operand from outside (of the body itself, or of its
// clone) leaves nothing on its cells that the section then trips on: the
// section of the boxed bodies is the same wire as that of fresh ones.
TEST_F(SectionTest, ABoxAskedOfTheOperandsFirstChangesNothing) {
  for (const bool clone : {false, true}) {
    SCOPED_TRACE(clone ? "clones" : "the bodies");
    Build(SectionBoxA(), SectionBoxThroughTop());
    if (clone) {
      firstBody = op.CloneBody(firstBody);
      secondBody = op.CloneBody(secondBody);
      firstShell = SectionShell(firstBody);
      secondShell = SectionShell(secondBody);
      ASSERT_NE(firstShell, nullptr);
      ASSERT_NE(secondShell, nullptr);
    }
    for (ZYLBody* body : {firstBody, secondBody}) {
      ZYLMathBox box;
      dynamic_cast<ZYLCXBody*>(body->GetImpl())->GetBoundingBox(box);
      EXPECT_FALSE(box.IsEmpty());
    }
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = op.IntersectShells(firstShell, secondShell, firstBody, secondBody); }), 0u);
    ASSERT_NE(result, nullptr);
    const SectionMeasure measure = SectionMeasureBody(&factory, result);
    EXPECT_EQ(measure.closed, 1);
    EXPECT_NEAR(measure.length, 4.0, 1e-9);
  }
}

TEST_F(SectionTest, RefusalsMakeNothing) {
  Build(SectionBoxA(), SectionBoxThroughTop());
  EXPECT_EQ(RaisedId([&] { op.IntersectShells(firstShell, secondShell, nullptr, secondBody); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { op.IntersectShells(nullptr, secondShell, firstBody, secondBody); }), ZYLSubdErrAbort);
}

// --- a wire and a shell, two wires, whether two bodies meet

ZYLWire* SectionWire(ZYLBody* body) { return dynamic_cast<ZYLWire*>(body->GetDomain(1)); }

int32_t SectionCellCount(ZYLBody* body, int dimension) {
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, dimension);
  return cells.Size();
}

// The wire's edges meet the box's faces at two points; its touched edges
// then homogenize their confusions on one side, without skin corners.
TEST_F(SectionTest, AWireThroughAShellGivesItsPointsAWireMissingItNull) {
  Build(SectionBoxA(), SectionBoxThroughTop());
  ZYLBody* through = TestSegmentWireBody(factory, ZYLMathPoint(1, 1, -1), ZYLMathPoint(1, 1, 3));
  ZYLBody* result = op.IntersectWireShell(SectionWire(through), firstShell, through, firstBody);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(SectionCellCount(result, 0), 2);
  EXPECT_EQ(SectionCellCount(result, 1), 0);
  ZYLBody* missing = TestSegmentWireBody(factory, ZYLMathPoint(5, 5, -1), ZYLMathPoint(5, 5, 3));
  EXPECT_EQ(op.IntersectWireShell(SectionWire(missing), firstShell, missing, firstBody), nullptr);
}

// The crossing point is a point solution: an isolated vertex of the result.
TEST_F(SectionTest, TwoCrossingWiresGiveTheirPointDisjointWiresNull) {
  Build(SectionBoxA(), SectionBoxThroughTop());
  ZYLBody* along = TestSegmentWireBody(factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(2, 0, 0));
  ZYLBody* across = TestSegmentWireBody(factory, ZYLMathPoint(1, -1, 0), ZYLMathPoint(1, 1, 0));
  ZYLBody* result = op.IntersectWires(SectionWire(along), SectionWire(across), along, across);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(SectionCellCount(result, 0), 1);
  ZYLBody* away = TestSegmentWireBody(factory, ZYLMathPoint(5, -1, 0), ZYLMathPoint(5, 1, 0));
  EXPECT_EQ(op.IntersectWires(SectionWire(along), SectionWire(away), along, away), nullptr);
}

TEST_F(SectionTest, IsIntersectingAnswersWhetherTheBodiesMeet) {
  Build(SectionBoxA(), SectionBoxThroughTop());
  EXPECT_EQ(op.IsIntersecting(firstBody, secondBody), 1);
  ZYLBody* away = BuildPeerBody(factory, PeerBox(5, 0, 0, 1, 1, 1));
  EXPECT_EQ(op.IsIntersecting(firstBody, away), 0);
  // The bodies are left as they came: the section still gives its wire.
  ZYLBody* result = op.IntersectShells(firstShell, secondShell, firstBody, secondBody);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(SectionMeasureBody(&factory, result).closed, 1);
}

TEST_F(SectionTest, DuplicatingLyingEdgesNeedsACreationBody) {
  Build(SectionBoxA(), SectionBoxThroughTop());
  ZYLBody* wire = TestSegmentWireBody(factory, ZYLMathPoint(0, 0, 2), ZYLMathPoint(2, 0, 2));
  ZYLListPtrZYLEdge edges;
  ZYLListPtrZYLCell lying, duplicates, faces;
  ZYLRawColldouble parameters;
  EXPECT_EQ(RaisedId([&] {
              op.DuplicateLyingEdges(SectionWire(wire), firstShell, &edges, &lying, &duplicates, &faces, &parameters);
            }),
            ZYLSubdErrAbort);
  EXPECT_EQ(edges.Size() + lying.Size() + duplicates.Size() + faces.Size(), 0);
}

TEST_F(SectionTest, IntersectFacesAnswersNull) {
  Build(SectionBoxA(), SectionBoxThroughTop());
  EXPECT_EQ(op.IntersectFaces(nullptr, nullptr), nullptr);
}

// --- peer rows

struct SectionRow {
  const char* name;
  PeerSolid first;
  PeerSolid second;
};

void PrintTo(const SectionRow& row, std::ostream* os) { *os << row.name; }

class SectionPeer : public ::testing::TestWithParam<SectionRow> {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

 private:
  int _previousCheck = 0;
};

TEST_P(SectionPeer, MatchesOpenCascade) {
  const SectionRow& row = GetParam();
  BRepAlgoAPI_Section section(BuildPeerShape(row.first), BuildPeerShape(row.second));
  section.Build();
  ASSERT_TRUE(section.IsDone());
  const SectionMeasure expected = SectionMeasureShape(section.Shape());
  ZYLGeoFactoryKRN factory;
  ZYLBody* first = BuildPeerBody(factory, row.first);
  ZYLBody* second = BuildPeerBody(factory, row.second);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* result = nullptr;
  const char* errorClass = nullptr;
  const uint32_t raised = RaisedId(
      [&] { result = op.IntersectShells(SectionShell(first), SectionShell(second), first, second); }, &errorClass);
  ASSERT_EQ(raised, 0u) << std::hex << "0x" << raised << " " << (errorClass ? errorClass : "");
  ASSERT_NE(result, nullptr);
  const SectionMeasure ours = SectionMeasureBody(&factory, result);
  EXPECT_NEAR(ours.length, expected.length, 1e-6 * expected.length);
  EXPECT_EQ(ours.closed, expected.closed);
  EXPECT_EQ(ours.open, expected.open);
}

const SectionRow kSectionRows[] = {
    {"box through the top of a box", SectionBoxA(), SectionBoxThroughTop()},
    {"box at the corner of a box", SectionBoxA(), SectionBoxAtCorner()},
    {"cylinder through the top of a box", SectionBoxA(), PeerCylinder(1, 1, 1, 0.5, 2)},
    // A polygon of 100 sides, off the box's axes.
    {"prism through the top of a box", PeerBox(-2, -2, 0, 4, 4, 2), PeerPrism(0.0123, 0.0271, 1, 100, 1, 2, 0.01)},
    // The sphere's equator on the box's top: an exact circle.
    {"sphere through the top of a box", SectionBoxA(), PeerSphere(1, 1, 2, 0.5)},
    // A parallel above the equator.
    {"sphere cap over the top of a box", SectionBoxA(), PeerSphere(1, 1, 1.8, 0.5)},
};

INSTANTIATE_TEST_SUITE_P(Rows, SectionPeer, ::testing::ValuesIn(kSectionRows), RowName());

TEST(SectionPeerFacets, AFacetedSphereIsOneSolidInBothKernels) {
  const PeerPolyhedron sphere = PeerFacetedSphere(ZYLMathPoint(0.5, 0, 0), 1, 12, 8);
  ASSERT_EQ(sphere.faces.size(), 96u);
  const TopoDS_Shape peer = BuildPeerPolyhedronShape(sphere);
  EXPECT_TRUE(PeerValid(peer));
  ZYLGeoFactoryKRN factory;
  ZYLBody* body = BuildPeerPolyhedronBody(factory, sphere);
  // 96 faces, 12 x 7 + 12 x 8 edges, 12 x 7 + 2 corners.
  const PeerCounts counts{96, 180, 86};
  EXPECT_EQ(PeerCountBody(body), counts);
  EXPECT_EQ(PeerCountShape(peer), counts);
  const PeerConversion converted = PeerShapeOfBody(body);
  ASSERT_TRUE(converted.failure.empty()) << converted.failure;
  EXPECT_NEAR(PeerVolume(converted.shape), PeerVolume(peer), 1e-9 * PeerVolume(peer));
}

// Two faceted spheres, the second moved off every symmetry of the first:
// the section crosses facets, edges and corners of both. At scale 1 two
// of its points stand 3.8e-4 apart, under the model's resolution (1e-3):
// they are one vertex, and the piece between them is not there. At scale
// 100 every piece stands well above the resolution.
PeerPolyhedron SectionFacetedFirst(double scale, int32_t meridians, int32_t parallels) {
  return PeerFacetedSphere(ZYLMathPoint(0, 0, 0), scale, meridians, parallels);
}
PeerPolyhedron SectionFacetedSecond(double scale, int32_t meridians, int32_t parallels) {
  return PeerFacetedSphere(ZYLMathPoint(0.61 * scale, 0.37 * scale, 0.23 * scale), 0.9 * scale, meridians,
                           parallels);
}

// Their section against Open CASCADE's; ours is null when the section raises.
struct SectionFacetedRun {
  uint32_t raised = 0;
  SectionMeasure expected, ours;
};

SectionFacetedRun RunSectionPolyhedra(const PeerPolyhedron& first, const PeerPolyhedron& second) {
  SectionFacetedRun run;
  ZYLGeoFactoryKRN factory;
  BRepAlgoAPI_Section section(BuildPeerPolyhedronShape(first), BuildPeerPolyhedronShape(second));
  section.Build();
  EXPECT_TRUE(section.IsDone());
  if (section.IsDone()) run.expected = SectionMeasureShape(section.Shape(), factory.GetResolution());
  ZYLBody* ours1 = BuildPeerPolyhedronBody(factory, first);
  ZYLBody* ours2 = BuildPeerPolyhedronBody(factory, second);
  // The upward links are checked through the section, not while the
  // operands are built: the check walks every live body on each link
  // added, and thousands of facets made that walk most of the test.
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* result = nullptr;
  run.raised = RaisedId([&] { result = op.IntersectShells(SectionShell(ours1), SectionShell(ours2), ours1, ours2); });
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  EXPECT_TRUE(run.raised != 0 || result != nullptr);
  if (!run.raised && result) run.ours = SectionMeasureBody(&factory, result);
  return run;
}

SectionFacetedRun RunSectionFaceted(double scale, int32_t meridians = 12, int32_t parallels = 8) {
  return RunSectionPolyhedra(SectionFacetedFirst(scale, meridians, parallels),
                             SectionFacetedSecond(scale, meridians, parallels));
}

// Our section lacks at most Open CASCADE's pieces below the resolution
// (their ends are one vertex of ours, the curves beside them reach it) and
// is never longer: a path through one point instead of two is no longer.
void ExpectSectionLengthBut(const SectionFacetedRun& run) {
  const double slack = 1e-6 * run.expected.length;
  EXPECT_LE(run.ours.length, run.expected.length + slack);
  EXPECT_GE(run.ours.length, run.expected.length - run.expected.belowResolution - slack);
}

// Vertices on edge curves whose cutting vertices stand on bounding
// vertices couple by the points of the intersection vertices those stand
// for: the report and missing management answers, and the section has
// Open CASCADE's closed and open curves.
TEST(SectionPeerFacets, CouplingOfVerticesCutOnCornersAnswers) {
  const SectionFacetedRun run = RunSectionFaceted(1);
  ASSERT_EQ(run.raised, 0u) << std::hex << "0x" << run.raised;
  EXPECT_EQ(run.ours.closed, run.expected.closed);
  EXPECT_EQ(run.ours.open, run.expected.open);
}

// Where every piece of the section stands above the model's resolution,
// its length is Open CASCADE's. At scale 1 it is one piece of 3.8e-4 short
// (5.39681 for 5.39718), the piece whose ends are one vertex.
TEST(SectionPeerFacets, SectionLength_TwoFacetedSpheres) {
  const SectionFacetedRun run = RunSectionFaceted(100);
  ASSERT_EQ(run.raised, 0u) << std::hex << "0x" << run.raised;
  EXPECT_NEAR(run.ours.length, run.expected.length, 1e-6 * run.expected.length);
  EXPECT_EQ(run.ours.closed, run.expected.closed);
  EXPECT_EQ(run.ours.open, run.expected.open);
  const SectionFacetedRun unit = RunSectionFaceted(1);
  ASSERT_EQ(unit.raised, 0u) << std::hex << "0x" << unit.raised;
  EXPECT_NEAR(unit.ours.length, unit.expected.length - unit.expected.belowResolution, 1e-6 * unit.expected.length);
}

// The facets of whole (by index) closed by a cone from apex over their
// outer boundary: a small solid that keeps those facets as they are.
PeerPolyhedron SectionConeOver(const PeerPolyhedron& whole, const std::vector<int>& facets, const ZYLMathPoint& apex) {
  PeerPolyhedron cone;
  std::map<int, int> kept;
  const auto keep = [&](int corner) {
    auto [found, added] = kept.try_emplace(corner, static_cast<int>(cone.points.size()));
    if (added) cone.points.push_back(whole.points[static_cast<size_t>(corner)]);
    return found->second;
  };
  std::set<std::pair<int, int>> sides;
  for (int f : facets) {
    std::vector<int> face;
    const std::vector<int>& around = whole.faces[static_cast<size_t>(f)];
    for (size_t k = 0; k < around.size(); ++k) {
      face.push_back(keep(around[k]));
      sides.emplace(around[k], around[(k + 1) % around.size()]);
    }
    cone.faces.push_back(face);
  }
  const int top = static_cast<int>(cone.points.size());
  cone.points.push_back(apex);
  // A side met once is on the boundary: its triangle runs it backwards.
  for (const auto& [from, to] : sides)
    if (!sides.count({to, from})) cone.faces.push_back({kept[to], kept[from], top});
  return cone;
}

// A facet of PeerFacetedSphere: the quadrilateral from ring i to ring i + 1
// after meridian j.
int SectionFacet(int32_t parallels, int32_t i, int32_t j) { return static_cast<int>(j * parallels + 1 + i); }

// The section at 60 x 60 facets (20 s in Release), run once for the two
// tests that read it.
const SectionFacetedRun& SectionFaceted60() {
  static const SectionFacetedRun run = RunSectionFaceted(1, 60, 60);
  return run;
}

// Radius 1 at 60 x 60 facets: the facets stand 5 to 100 resolutions wide,
// and the section used to stop. Near (0.6436, 0.3716, -0.6691) the south polar
// triangle of the second sphere, tilted 1.5 degrees, passes within the
// resolution of the first sphere's ring edge at z = -0.669131: the section
// lines of the triangle with the facets on both sides of that edge lie
// along it (2.9e-3 long, 0.015 rad off, within 4.4e-5 of it) and are
// confused with it there. The section still stops further on, near
// (0.6149, 0.4168, -0.6688), a corner of the second sphere's first ring:
// a section line crosses the corner's triangle over 6.2e-4 (its crossings
// with the meridian and the ring edge stand 5.1e-4 and 3.8e-4 from the
// corner, and on the line at its own start and end). The corner's
// redundancy elimination used to destroy the meridian crossing as
// confused with the ring crossing, leaving the line's start without an
// intersection vertex (0x20003 from ZYLSubdFace::MathematicalCalculatePosition).
// Both are kept now. Near (0.8820, -0.4672, 0.0429), a corner of the
// first sphere, a facet of the second runs within the resolution of the
// edge ending there over its last 2.9e-3: the section line of one face
// beside it is confused with the edge up to the corner, while the other
// face's line crosses the edge next to the confusion's start and passes
// the corner within the resolution. The coupling of the confusion's start
// with that corner's point solution (the edge curve lies on the facet all
// the way between them) made one concrete vertex of both ends; it is
// refused now: the two ends of a confusion are never coupled. The
// confusion is then paired with the gap of the other face, from the
// crossing to the corner's point solution, which stands on the corner's
// bounding vertex of that face's next edge: the confusion's end was not
// taken as reported on the other face's use there, though that bounding
// vertex is the adjacent one of the use's own end. It is now, and the
// confusion is carried over. Near (0.8331, -0.0164, -0.5515) an edge of
// the second sphere crosses a facet of the first at 7 degrees, 4.3e-3
// before its end, a corner 5.4e-4 off the facet: on each face beside the
// edge, the crossing couples across the edge with its twin and the corner
// with the corner's point solution. The crossing used to be coupled with
// the corner instead (the edge stays within the resolution of the facet
// between them, one grazing meeting), leaving its twin without report;
// an end lying on the surface and a point apart from it are two meetings
// now. So near (0.7434, 0.1864, -0.6408), before the corner (0.7469,
// 0.1816, -0.6393). Near the corner (-0.0933, 0.8810, 0.4629) of the
// second sphere, 1.8e-4 off a facet of the first, the facet's plane cuts
// two faces of the corner over 0.05 but the other two only over 7e-4 and
// not at all (6.8e-4 within the resolution of the face's limits): those
// two pieces were dropped as shorter than the resolution, leaving the two
// long lines' ends on the corner without a vertex of their neighbour
// there (0x20001 from ZYLCXShell::Missing, 287). They are isolated
// points now, and the section no longer raises. Near (0.9073, -0.2948,
// -0.2992) the first sphere's meridian edge runs within the resolution
// of four facets around a corner of the second: a section piece of 1.5e-3
// along it ended on nothing, and stayed as a branch that split the closed
// wire into open ones (see DeadEndAlongAnEdgeIsRemoved). Near (0.2953,
// -0.0632, 0.9531) the section piece of 6.6e-4 between two edges ran
// from a vertex back to it, a closed wire of its own (see
// AnEdgeWhoseEndsBecameOneVertexIsNoWire). The section is Open CASCADE's
// one closed wire now, 5.96e-3 short (5.42824 for 5.43420): 13 pieces of
// Open CASCADE's are shorter than the resolution (7.62e-3 in all), and
// their ends are one vertex of ours. At 80 x 80 it stopped with 0x20001
// from ZYLCXShell before the lines along the ring edge were confused with
// it.
TEST(SectionPeerFacets, OneClosedWireLackingOnlyPiecesBelowTheResolution_TwoFacetedSpheres60) {
  const SectionFacetedRun& run = SectionFaceted60();
  ASSERT_EQ(run.raised, 0u) << std::hex << "0x" << run.raised;
  EXPECT_EQ(run.ours.closed, run.expected.closed);
  EXPECT_EQ(run.ours.open, run.expected.open);
  ExpectSectionLengthBut(run);
}

// Near (0.2953, -0.0632, 0.9531) a meridian edge of each sphere crosses
// the section line, 6.6e-4 apart: the two crossings are one vertex of
// ours, and the section piece between them, on a facet of each, ran from
// that vertex back to it. Two facets of each sphere there, each pair
// closed by a cone from its sphere's centre, show it alone.
TEST(SectionPeerFacets, AnEdgeWhoseEndsBecameOneVertexIsNoWire) {
  const PeerPolyhedron first = SectionConeOver(
      SectionFacetedFirst(1, 60, 60), {SectionFacet(60, 54, 57), SectionFacet(60, 54, 58)}, ZYLMathPoint(0, 0, 0));
  const PeerPolyhedron second =
      SectionConeOver(SectionFacetedSecond(1, 60, 60), {SectionFacet(60, 47, 38), SectionFacet(60, 47, 39)},
                      ZYLMathPoint(0.61, 0.37, 0.23));
  const SectionFacetedRun run = RunSectionPolyhedra(first, second);
  ASSERT_EQ(run.raised, 0u) << std::hex << "0x" << run.raised;
  EXPECT_EQ(run.expected.closed, 1);
  EXPECT_EQ(run.ours.closed, run.expected.closed);
  EXPECT_EQ(run.ours.open, run.expected.open);
  ExpectSectionLengthBut(run);
}

// The section piece that leaves the corner near (0.9073, -0.2948, -0.2992)
// along the first sphere's meridian edge, past the crossing, ends inside
// both shells on nothing: a dead end, removed when the wires are built
// (its free end is on an intersection edge, whose twin is its confused
// edge). It used to stay, and the closed section line came out as three
// open wires.
TEST(SectionPeerFacets, DeadEndAlongAnEdgeIsRemoved_TwoFacetedSpheres60) {
  const SectionFacetedRun& run = SectionFaceted60();
  ASSERT_EQ(run.raised, 0u) << std::hex << "0x" << run.raised;
  EXPECT_EQ(run.expected.open, 0);
  EXPECT_EQ(run.ours.open, 0);
  EXPECT_GE(run.ours.closed, run.expected.closed);
}

}  // namespace
