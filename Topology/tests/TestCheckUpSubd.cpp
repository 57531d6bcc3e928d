// The check-up of the subdivision objects, reached from the body's: the
// unit box is clean through its volume, faces, bounding edges and
// vertices; broken faces (inner loops misplaced, a p-curve on another
// surface, locations, working data left) report their offence; the
// internal checks of subdivision edges and vertices say KO, minor or
// sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestCheckUpCube.h"
#include "TestCheckUpHoles.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLKRNContainer.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdVertex.h"

namespace {

using SubdFinding = ZYLCX_CHECKUP::Finding;

// Both strings must match in full; neither is a prefix or a pattern. Each entry of the list
// counts, so a rule met on 24 edge uses gives 24.
int CountSubdFindings(const ZYLCX_CHECKUP& reporter, const std::string& subject, const std::string& keyword) {
  return static_cast<int>(
      std::count_if(reporter.GetFindings().begin(), reporter.GetFindings().end(),
                    [&](const SubdFinding& f) { return f.subject == subject && f.keyword == keyword; }));
}

// The pointer leads into the reporter's own list, so it holds only while the reporter lives and
// gathers no further findings. The first match in report order wins; null means no match.
const SubdFinding* FirstSubdFinding(const ZYLCX_CHECKUP& reporter, const std::string& subject,
                                    const std::string& keyword) {
  for (const SubdFinding& f : reporter.GetFindings())
    if (f.subject == subject && f.keyword == keyword) return &f;
  return nullptr;
}

// Findings of KindRespect are left out, so an empty text means that no finding of another kind was
// made. The parametrised test also streams it as its failure message.
std::string DescribeSubdFindings(const ZYLCX_CHECKUP& reporter) {
  std::string text;
  for (const SubdFinding& f : reporter.GetFindings())
    if (f.kind != ZYLCX_CHECKUP::KindRespect) text += f.subject + "/" + f.keyword + " ";
  return text;
}

using SubdCheckUpTest = CheckUpCubeTest;

// The totals follow from the box: 6 faces with one loop of 4 edges each give 24 edge uses, two for
// each of the 12 edges, and 2 ends per use give 48 bounding vertices. PoecMacroPoint comes once
// per vertex, 8 in all, although 3 edges meet at each.
TEST_F(SubdCheckUpTest, TheBodysCheckUpReachesEveryObjectOfTheUnitBox) {
  ZYLCX_CHECKUP reporter("box", 1);
  reporter.Generate(cube->body);
  EXPECT_EQ(DescribeSubdFindings(reporter), "");
  EXPECT_EQ(reporter.NumberOfErrors(), 0);
  EXPECT_EQ(CountSubdFindings(reporter, "PCurveOnSurface", ""), 6 + 6);  // each loop, each face
  EXPECT_EQ(CountSubdFindings(reporter, "LoopEdgeVertex", ""), 24);
  EXPECT_EQ(CountSubdFindings(reporter, "ActiveLoop", ""), 24);  // every bounding edge
  EXPECT_EQ(CountSubdFindings(reporter, "BoundingVertex", ""), 48);
  EXPECT_EQ(CountSubdFindings(reporter, "ClosedEdges", ""), 6);
  EXPECT_EQ(CountSubdFindings(reporter, "PoecMacroPoint", ""), 8);
  for (ZYLCXEdge* edge : cube->edges) EXPECT_EQ(edge->GetCheckMark(), 1);
  // The pointer is static, so a value left behind by Generate would still be there for the next
  // check-up in the same process.
  EXPECT_EQ(ZYLCXVolume::CheckupCurrent, nullptr);
}

// Every finding of the reporter, in order, as text.
std::string AllSubdFindings(const ZYLCX_CHECKUP& reporter) {
  std::string text;
  for (const SubdFinding& f : reporter.GetFindings()) {
    // Kind, category and object number are written as well, so two reports compare equal only if
    // they name the same objects in the same order.
    text += std::to_string(f.kind) + ":" + std::to_string(f.category) + ":" + std::to_string(f.object) + ":" +
            f.subject + "/" + f.keyword;
    for (uint32_t tag : f.related) text += " #" + std::to_string(tag);
    for (int32_t v : f.integers) text += " " + std::to_string(v);
    for (const std::string& v : f.strings) text += " " + v;
    text += "\n";
  }
  return text;
}

// A body's check-up visits what the body is made of and nothing else of
// its container: with another box and many curves beside it, it reports
// the same, visits the same objects, and leaves the marks of the others
// as they were.
TEST_F(SubdCheckUpTest, ABodysCheckUpLeavesTheRestOfItsContainerAlone) {
  ZYLKRNContainer* container = cube->body->GetContainer();
  ASSERT_NE(container, nullptr);
  std::vector<ZYLKRNObject*> own;
  // Listed before the second box and the curves are made: whatever the container holds later and
  // this list does not is a newcomer.
  container->ListObjects(own);
  ZYLCX_CHECKUP alone("alone", 1);
  alone.Generate(cube->body);
  ASSERT_FALSE(alone.GetFindings().empty());
  const std::string report = AllSubdFindings(alone);
  std::vector<ZYLKRNObject*> visited;
  // Only the visited part of the list is kept, since the container may hold objects that the
  // check-up does not reach.
  for (ZYLKRNObject* object : own)
    if (alone.IsVisited(object)) visited.push_back(object);

  const std::unique_ptr<Cube> other = NewCube();
  constexpr int kCurves = 500;
  for (int i = 0; i < kCurves; ++i) factory.CreateLine(ZYLMathPoint(i, 5, 0), ZYLMathPoint(i + 1, 5, 0));
  std::vector<ZYLKRNObject*> all;
  container->ListObjects(all);
  // Sorted by address for the binary searches only; the order of creation is not needed any more.
  std::sort(own.begin(), own.end());
  std::vector<ZYLKRNObject*> others;
  for (ZYLKRNObject* object : all)
    if (!std::binary_search(own.begin(), own.end(), object)) others.push_back(object);
  // Guards the loops below: had the newcomers gone into another container, there would be nothing
  // to compare and the test would pass idly.
  ASSERT_GT(others.size(), static_cast<size_t>(kCurves));
  // Half of the others carry a mark (a traversal of their own), half none.
  for (size_t i = 0; i < others.size(); ++i) others[i]->SetCheckMark(static_cast<int>(i % 2));

  ZYLCX_CHECKUP crowded("crowded", 1);
  crowded.Generate(cube->body);
  EXPECT_EQ(AllSubdFindings(crowded), report);
  std::sort(visited.begin(), visited.end());
  // Compared for visited and unvisited objects alike, so an object missed fails as well as one
  // visited in excess.
  for (ZYLKRNObject* object : own)
    EXPECT_EQ(crowded.IsVisited(object), std::binary_search(visited.begin(), visited.end(), object));
  for (size_t i = 0; i < others.size(); ++i) {
    EXPECT_FALSE(crowded.IsVisited(others[i]));
    EXPECT_EQ(others[i]->GetCheckMark(), static_cast<int>(i % 2));
  }
  // 8 vertices, 12 edges and 6 faces make 26. Asking for more than that also rules out that two
  // nearly empty sets were found equal.
  EXPECT_GT(visited.size(), static_cast<size_t>(8 + 12 + 6));
}

// One mutation of the unit box, the finding it must give and how often
// (0: at least once).
struct BrokenSubd {
  // Ends up in the name of the test, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest requires.
  const char* name;
  // A plain function pointer, so a row's lambda can capture nothing; it works on the box and
  // factory of the running test.
  void (*mutate)(Cube&, ZYLGeoFactoryKRN&);
  const char* subject;
  const char* keyword;
  // A positive count is exact. A negative one asks that the finding be absent, together with both
  // InternalLoop findings.
  int count;
};

// The rows with -1 are the sound neighbours of the broken ones, a hole inside and two holes apart,
// and keep the check from reporting loops that are in order.
const BrokenSubd kBrokenSubd[] = {
    {"AHoleInside", [](Cube& c, ZYLGeoFactoryKRN& f) { AddSquareLoop(f, c.bodyItf, c.faces[0], 0.25, 0.25, 0.5); }, "InternalLoop",
     "Outer", -1},
    {"AnInnerLoopOutsideTheOuter", [](Cube& c, ZYLGeoFactoryKRN& f) { AddSquareLoop(f, c.bodyItf, c.faces[0], 2, 2, 0.5); },
     "InternalLoop", "Outer", 1},
    {"TwoOverlappingInnerLoops",
     [](Cube& c, ZYLGeoFactoryKRN& f) {
       // The squares span 0.1 to 0.6 and 0.3 to 0.8 in both parameters. The second loop's first
       // edge starts at (0.3, 0.3), inside the first square; the first loop's first edge runs at u
       // = 0.1, outside the second. Hence one finding, not two.
       AddSquareLoop(f, c.bodyItf, c.faces[0], 0.1, 0.1, 0.5);
       AddSquareLoop(f, c.bodyItf, c.faces[0], 0.3, 0.3, 0.5);
     },
     // A loop's position is its first edge's: the second loop's first edge
     // lies inside the first loop, not the other way round.
     "InternalLoop", "InInternal", 1},
    {"TwoHolesApart",
     [](Cube& c, ZYLGeoFactoryKRN& f) {
       // Spans 0.1 to 0.3 and 0.6 to 0.8: neither square reaches the other, and both stay within
       // the unit face.
       AddSquareLoop(f, c.bodyItf, c.faces[0], 0.1, 0.1, 0.2);
       AddSquareLoop(f, c.bodyItf, c.faces[0], 0.6, 0.6, 0.2);
     },
     "InternalLoop", "InInternal", -1},
    {"APCurveOnAnotherSurface",
     [](Cube& c, ZYLGeoFactoryKRN& f) {
       // With k = 2 only the third edge, from (0.75, 0.75) to (0.75, 0.25), gets its p-line on
       // this plane. The other three stay on the face's surface, so Distinct is expected once.
       ZYLPlane* other = f.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
       AddSquareLoop(f, c.bodyItf, c.faces[0], 0.25, 0.25, 0.5, other, 2);
     },
     "PCurveOnSurface", "Distinct", 1},
    {"TheOnlyLoopInner", [](Cube& c, ZYLGeoFactoryKRN&) { c.loops[2]->SetLocation(-1); }, "Loop", "FirstOuter", 1},
    {"FlattenedFaceLeft", [](Cube& c, ZYLGeoFactoryKRN&) { c.faces[4]->GetSubdFace()->SetNbFlatten(1); },
     "BoundingFace", "BooleanData", 1},
    {"TwinDataLeftOnAnEdgeCurve",
     [](Cube& c, ZYLGeoFactoryKRN&) {
       dynamic_cast<ZYLSubdEdgeCurve*>(c.loops[1]->GetFirstEdge())->BecomeTwin();
     },
     "BooleanEdge", "TwinData", 1},
    {"TwinDataLeftOnABoundingVertex",
     [](Cube& c, ZYLGeoFactoryKRN&) { c.loops[1]->GetFirstEdge()->GetStart()->BecomeTwin(); }, "BooleanVertex",
     "TwinData", 1},
};

// GoogleTest makes a new fixture object for each row, and the row's mutation is applied to that
// fixture's box.
class BrokenSubdTest : public SubdCheckUpTest, public ::testing::WithParamInterface<BrokenSubd> {};

TEST_P(BrokenSubdTest, ReportsItsFinding) {
  const BrokenSubd& row = GetParam();
  row.mutate(*cube, factory);
  ZYLCX_CHECKUP reporter(row.name, 1);
  reporter.Generate(cube->body);
  const int found = CountSubdFindings(reporter, row.subject, row.keyword);
  if (row.count < 0) {
    EXPECT_EQ(found, 0) << DescribeSubdFindings(reporter);
    // A row names one InternalLoop keyword only; summing both catches a sound loop reported under
    // the other one.
    EXPECT_EQ(CountSubdFindings(reporter, "InternalLoop", "Outer") +
                  CountSubdFindings(reporter, "InternalLoop", "InInternal"),
              0);
  } else if (row.count) {
    EXPECT_EQ(found, row.count) << DescribeSubdFindings(reporter);
  } else {
    EXPECT_GT(found, 0) << DescribeSubdFindings(reporter);
  }
}

INSTANTIATE_TEST_SUITE_P(UnitBox, BrokenSubdTest, ::testing::ValuesIn(kBrokenSubd),
                         [](const ::testing::TestParamInfo<BrokenSubd>& info) { return std::string(info.param.name); });

// Leaves twin data on an edge use and on its start vertex together, to show that each is reported
// under its own subject with a single integer code.
TEST_F(SubdCheckUpTest, WorkingDataCodesNameWhatIsLeft) {
  ZYLSubdBoundingEdge* use = cube->loops[1]->GetFirstEdge();
  dynamic_cast<ZYLSubdEdgeCurve*>(use)->BecomeTwin();
  ZYLSubdBoundingVertex* vertex = use->GetStart();
  vertex->BecomeTwin();
  ZYLCX_CHECKUP reporter("codes", 0);
  reporter.Generate(cube->body);
  const SubdFinding* edge = FirstSubdFinding(reporter, "BooleanEdge", "TwinData");
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->integers, (std::vector<int32_t>{50321}));
  const SubdFinding* corner = FirstSubdFinding(reporter, "BooleanVertex", "TwinData");
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->integers, (std::vector<int32_t>{301}));
}

TEST_F(SubdCheckUpTest, InternalChecksOfEdges) {
  ZYLSubdBoundingEdge* use = cube->loops[0]->GetFirstEdge();
  // The class the use itself refers to, against which the check compares the edge it is given.
  auto* classEdge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
  ZYLCX_CHECKUP reporter("internal", 0);
  EXPECT_EQ(use->CheckUpInternal(classEdge, &reporter), 0);
  // Without an expected class that comparison is left out, and a sound use still gives 0.
  EXPECT_EQ(use->CheckUpInternal(nullptr, &reporter), 0);
  EXPECT_EQ(reporter.GetFindings().size(), 0u);
  // Another class edge given.
  EXPECT_EQ(use->CheckUpInternal(cube->edges[11] == classEdge ? cube->edges[0] : cube->edges[11], &reporter), 1);
  // The edge passed above is edges[11], or edges[0] when edges[11] happens to be the class, so it
  // is a wrong one whichever edge the loop starts with.
  EXPECT_EQ(CountSubdFindings(reporter, "SubdEdge", "wrongClass"), 1);
  // Turned against its class, its vertices stand at the wrong ends.
  const short was = use->GetOriVsClass();
  use->SetOriVsClass(static_cast<short>(-was));
  EXPECT_GT(use->CheckUpInternal(nullptr, &reporter), 0);
  EXPECT_EQ(CountSubdFindings(reporter, "SubdEdge", "OppositeVertex"), 1);
  use->SetOriVsClass(was);
  // No class: KO without a finding.
  const size_t before = reporter.GetFindings().size();
  ZYLSubdEdgeCurve orphan;
  EXPECT_EQ(orphan.CheckUpInternal(nullptr, &reporter), 1);
  ZYLSubdBoundingVertex lonely;
  EXPECT_EQ(lonely.CheckUpInternal(nullptr, &reporter), 1);
  EXPECT_EQ(reporter.GetFindings().size(), before);
}

// Same contract as for edges: 0 for the vertex's own class, 1 and a wrongClass finding for
// another. The choice between vertices 7 and 0 makes sure that the other one differs.
TEST_F(SubdCheckUpTest, InternalChecksOfVertices) {
  ZYLSubdBoundingVertex* vertex = cube->loops[0]->GetFirstEdge()->GetStart();
  auto* classVertex = dynamic_cast<ZYLCXVertex*>(vertex->GetClass());
  ZYLCX_CHECKUP reporter("internal", 0);
  EXPECT_EQ(vertex->CheckUpInternal(classVertex, &reporter), 0);
  EXPECT_EQ(vertex->CheckUpInternal(cube->vertices[7] == classVertex ? cube->vertices[0] : cube->vertices[7],
                                    &reporter),
            1);
  EXPECT_EQ(CountSubdFindings(reporter, "SubdVertex", "wrongClass"), 1);
}

}  // namespace
