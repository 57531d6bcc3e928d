// Support unification of an equivalence class: which supports are kept,
// what is rebuilt (the cells around the replaced supports, moved in place
// or copied where another body shares them; the class's shell or the whole
// body where that cannot be done), where the rebuilt cells go (class,
// joining table, journal, impacted-cells list) and the cases where nothing
// runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TestGridBoxBuilder.h"
#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLCellHashTable.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLKRNJournal.h"
#include "ZYLKnotVector.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathSetOf.h"
#include "ZYLNurbsSurface.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSimplifySupports.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologicalOperator.h"

namespace {

// The switches and the subdivision journal for the time of a test.
struct SwitchesScope {
  SwitchesScope(int debug, int curves, ZYLKRNJournalList* journal)
      : _switches(ZYLGetSimplifySwitches()), _journal(GetParameters()->GetJournal()) {
    ZYLGetSimplifySwitches() = ZYLSimplifySwitches{debug, curves};
    GetParameters()->SetJournal(journal);
  }
  ~SwitchesScope() {
    ZYLGetSimplifySwitches() = _switches;
    GetParameters()->SetJournal(_journal);
    ZYLWriteListOfImpactedCellsForTrim(nullptr);
  }
  ZYLSimplifySwitches _switches;
  ZYLKRNJournalList* _journal;
};

std::vector<ZYLCXCell*> Cells(const ZYLCellHashTable& table) {
  std::vector<ZYLCXCell*> cells;
  for (ZYLCell* cell = table.Next(nullptr); cell; cell = table.Next(cell))
    cells.push_back(dynamic_cast<ZYLCXCell*>(cell->GetImpl()));
  return cells;
}

// The 3D ends of the p-curves of a face's loops, on the face's surface.
std::vector<ZYLMathPoint> PCurveEnds(ZYLCXFace* face, ZYLSurface* surface) {
  std::vector<ZYLMathPoint> ends;
  std::unique_ptr<ZYLBoundaryIterator> it(face->CreateBoundaryIterator());
  short side = 0, newDomain = 0;
  ZYLDomain* domain = nullptr;
  ZYLPCurve* pcurve = nullptr;
  while (it->Next(&side, &domain, &newDomain, &pcurve, nullptr, nullptr, nullptr)) {
    EXPECT_NE(pcurve, nullptr);
    if (!pcurve) continue;
    EXPECT_EQ(pcurve->GetSurface(), surface);
    const ZYLCrvLimits& limits = pcurve->GetLimits();
    ends.push_back(pcurve->Eval(ZYLCrvParam(limits.GetLow())));
    ends.push_back(pcurve->Eval(ZYLCrvParam(limits.GetHigh())));
  }
  return ends;
}

void ExpectSamePoints(const std::vector<ZYLMathPoint>& a, const std::vector<ZYLMathPoint>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_LT(a[i].DistanceTo(b[i]), 1e-9) << i;
}

// A box whose top is a 2 x 2 grid of faces, each on a plane of its own
// (the four planes are one plane with other origins). The class is the
// first two grid faces, the joining table holds the edge between them.
class GridSupportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box = std::make_unique<GridBox>(factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(2, 2, 1), 2);
    first = box->faces[box->GridFace(0, 0)];
    second = box->faces[box->GridFace(1, 0)];
    cls.Insert(first->GetCellInterface());
    cls.Insert(second->GetCellInterface());
    for (ZYLCXEdge* edge : box->edges)
      if (edge->GetStartVertex() == box->vertices[5] && edge->GetEndVertex() == box->vertices[8]) shared = edge;
    joining.Insert(shared->GetCellInterface());
    classes.Append(reinterpret_cast<intptr_t>(&other));
    classes.Append(reinterpret_cast<intptr_t>(&cls));
    other.Insert(box->faces[0]->GetCellInterface());
  }

  // A square face of side 1 at (x, y) on the plane z = 0 in a shell of
  // its own; corner, when given, is the vertex of its first corner.
  ZYLCXFace* SquareShell(double x, double y, ZYLCXVertex* corner = nullptr) {
    PlanarFaces planar(factory);
    planar.bodyItf = box->bodyItf;
    planar.body = box->body;
    ZYLPlane* plane = planar.Plane(ZYLMathPoint(x, y, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLFace* face = planar.Face(plane, {{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}});
    auto* cxFace = dynamic_cast<ZYLCXFace*>(face->GetImpl());
    if (corner) {
      // The first corner's vertex gives way to corner on both its edges.
      ZYLListPtrZYLCell edges;
      face->GetBoundingCells(edges, 1);
      for (int32_t i = 1; i <= edges.Size(); ++i) {
        auto* edge = dynamic_cast<ZYLCXEdge*>(edges[i]->GetImpl());
        ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
        edge->GetVerticesPointsOnEdgeCurve(&start, &end);
        if (edge->GetStartVertex()->GetPoint()->GetMathPoint().DistanceTo(ZYLMathPoint(x, y, 0)) < 1e-9) {
          edge->SetStartVertex(corner);
          edge->SetVerticesPointsOnEdgeCurve(start, end);
        }
        if (edge->GetEndVertex()->GetPoint()->GetMathPoint().DistanceTo(ZYLMathPoint(x, y, 0)) < 1e-9) {
          edge->SetEndVertex(corner);
          edge->SetVerticesPointsOnEdgeCurve(start, end);
        }
      }
    }
    auto* shell = dynamic_cast<ZYLCXShell*>(box->bodyItf->CreateShell(3)->GetImpl());
    shell->AddCellImpl(cxFace, 1);
    box->bodyItf->AddDomain(shell->GetDomainInterface());
    return cxFace;
  }

  // A square face on the bottom's plane beside the box, bounded by the
  // box's edge from vertex 0 to vertex 1 and three edges of its own, in a
  // shell of its own.
  ZYLCXFace* EdgeSharingShell() {
    ZYLSurface* plane = box->faces[0]->GetSurface(nullptr);
    ZYLCXEdge* boxEdge = nullptr;
    for (ZYLCXEdge* edge : box->edges)
      if (edge->GetStartVertex() == box->vertices[0] && edge->GetEndVertex() == box->vertices[1]) boxEdge = edge;
    // The bottom's parameters are (y, x): the corners A (0, 0), B (0, 2),
    // C (-2, 2), D (-2, 0), anticlockwise.
    const ZYLSurParam corners[4] = {{0, 0}, {0, 2}, {-2, 2}, {-2, 0}};
    ZYLCXVertex* vertices[4] = {box->vertices[0], box->vertices[1], nullptr, nullptr};
    for (int i = 2; i < 4; ++i) {
      ZYLMacroPoint* macro = factory.CreateMacroPoint();
      macro->Append(factory.CreateCartesianPoint(plane->EvalPointAt(corners[i].GetParamU(), corners[i].GetParamV())));
      vertices[i] = dynamic_cast<ZYLCXVertex*>(box->bodyItf->CreateVertex()->GetImpl());
      vertices[i]->SetPoint(macro);
    }
    ZYLFace* face = box->bodyItf->CreateFace();
    face->SetSurface(plane, 1);
    ZYLLoop* loop = box->bodyItf->CreateLoop(1);
    face->AddBoundingCell(boxEdge->GetCellInterface(), 1, loop);
    for (int i = 1; i < 4; ++i) {
      ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, corners[i], corners[(i + 1) % 4]));
      ZYLCXEdge* edge = box->body->CreateEdgeInContainer();
      edge->SetStartVertex(vertices[i]);
      edge->SetEndVertex(vertices[(i + 1) % 4]);
      edge->SetCurve(curve, 1);
      edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2)));
      face->AddBoundingCell(edge->GetCellInterface(), 1, loop);
    }
    auto* shell = dynamic_cast<ZYLCXShell*>(box->bodyItf->CreateShell(3)->GetImpl());
    auto* cxFace = dynamic_cast<ZYLCXFace*>(face->GetImpl());
    shell->AddCellImpl(cxFace, 1);
    box->bodyItf->AddDomain(shell->GetDomainInterface());
    return cxFace;
  }

  // Puts face in a shell of another body too, as a boolean's result
  // shares the cells it took unchanged from an operand.
  ZYLCXShell* ShareWithAnotherBody(ZYLCXFace* face) {
    ZYLBody* other = factory.CreateBody();
    auto* shell = dynamic_cast<ZYLCXShell*>(other->CreateShell(3)->GetImpl());
    shell->AddCellImpl(face, 1);
    other->AddDomain(shell->GetDomainInterface());
    return shell;
  }

  // The cells of each dimension below the box's shell.
  std::vector<ZYLCell*> ShellCells(short dimension) const {
    ZYLListPtrZYLCell cells;
    box->shell->GetAllCells(cells, dimension);
    std::vector<ZYLCell*> sorted;
    for (int32_t i = 1; i <= cells.Size(); ++i) sorted.push_back(cells[i]);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }


  int Run(ZYLSurface*& common) {
    return SimplifySupports(&factory, 2, box->bodyItf, nullptr, &cls, &joining, common, &classes, 1);
  }

  ZYLGeoFactoryKRN factory;
  std::unique_ptr<GridBox> box;
  ZYLCXFace* first = nullptr;
  ZYLCXFace* second = nullptr;
  ZYLCXEdge* shared = nullptr;
  ZYLCellTagHashTable cls, joining, other;
  ZYLMathSetOfLongs classes;
};

}  // namespace

TEST(SimplifySupportsTest, OneSurfaceRunsNoManager) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXVertex* vertices[6];
  ZYLCXEdge* edges[7];
  ZYLCXShell* shell = nullptr;
  ZYLCXFace* faces[2];
  BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces);
  ZYLKRNJournalList journal;
  SwitchesScope scope(1, 0, &journal);
  ZYLCellTagHashTable cls, joining;
  cls.Insert(faces[0]->GetCellInterface());
  cls.Insert(faces[1]->GetCellInterface());
  joining.Insert(edges[1]->GetCellInterface());
  ZYLSurface* common = nullptr;
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(SimplifySupports(&factory, 2, itf, nullptr, &cls, &joining, common, nullptr, 0), 1);
  EXPECT_EQ(common, plane);
  EXPECT_NE(out.text.str().find("Inutile de lancer le TransfoManager"), std::string::npos);
  EXPECT_EQ(out.text.str().find("AVANT Run"), std::string::npos);
  EXPECT_EQ(Cells(cls), (std::vector<ZYLCXCell*>{faces[0], faces[1]}));
  EXPECT_EQ(Cells(joining), (std::vector<ZYLCXCell*>{edges[1]}));
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
  EXPECT_EQ(shell->GetCell(1), faces[0]);
}

TEST(SimplifySupportsTest, OtherDimensionsPassAndAnEmptyClassFails) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* body = factory.CreateBody();
  ZYLCellTagHashTable empty;
  ZYLSurface* common = nullptr;
  EXPECT_EQ(SimplifySupports(&factory, 3, body, nullptr, &empty, nullptr, common, nullptr, 0), 1);
  EXPECT_EQ(SimplifySupports(&factory, 2, body, nullptr, &empty, nullptr, common, nullptr, 0), 0);
  EXPECT_EQ(SimplifySupports(&factory, 2, body, nullptr, nullptr, nullptr, common, nullptr, 0), 0);
  EXPECT_EQ(ZYLTopologicalOperator::WithSupportSimplification(), 1);
}

TEST(SimplifySupportsTest, AFaceOutsideAnyShellRaises) {
  ZYLGeoFactoryKRN factory;
  PlanarFaces planar(factory);
  ZYLPlane* plane = planar.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLFace* face = planar.Face(plane, {{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}});
  ZYLCellTagHashTable cls;
  cls.Insert(face);
  ZYLSurface* common = nullptr;
  const auto run = [&] { SimplifySupports(&factory, 2, planar.bodyItf, nullptr, &cls, nullptr, common, nullptr, 0); };
  EXPECT_EQ(RaisedId(run), 0x2000du);
}

TEST_F(GridSupportsTest, IdenticalPlanesKeepTheFirstAndMoveTheCellsOnTheOther) {
  ZYLKRNJournalList journal;
  SwitchesScope scope(0, 0, &journal);
  ZYLSurface* firstPlane = first->GetSurface(nullptr);
  ZYLSurface* secondPlane = second->GetSurface(nullptr);
  ASSERT_NE(firstPlane, secondPlane);
  const std::vector<ZYLMathPoint> ends[2] = {PCurveEnds(first, firstPlane), PCurveEnds(second, secondPlane)};
  const double areas[2] = {first->CalcArea(), second->CalcArea()};
  ZYLCXFace* untouched = SquareShell(10, 10);
  ZYLCXDomain* lump = box->body->GetDomainImpl(1);
  const std::vector<ZYLCell*> before[3] = {ShellCells(0), ShellCells(1), ShellCells(2)};
  ZYLCXEdge* bottomEdge = nullptr;
  for (ZYLCXEdge* edge : box->edges)
    if (edge->GetStartVertex() == box->vertices[0] && edge->GetEndVertex() == box->vertices[1]) bottomEdge = edge;
  ASSERT_NE(bottomEdge, nullptr);
  ZYLGeometry* bottomCurve = bottomEdge->GetGeometry(nullptr);
  ZYLGeometry* sharedCurve = shared->GetGeometry(nullptr);

  ZYLSurface* common = nullptr;
  ASSERT_EQ(Run(common), 1);
  EXPECT_EQ(common, firstPlane);
  // The cells stay themselves, in the class, the joining table and the
  // shell: the second face moved onto the first plane, its p-curves
  // through the plane's parameter map (the same points in space).
  EXPECT_EQ(Cells(cls), (std::vector<ZYLCXCell*>{first, second}));
  EXPECT_EQ(Cells(joining), (std::vector<ZYLCXCell*>{shared}));
  for (int k = 0; k < 2; ++k) {
    ZYLCXFace* face = k ? second : first;
    EXPECT_EQ(face->GetSurface(nullptr), firstPlane);
    ExpectSamePoints(PCurveEnds(face, firstPlane), ends[k]);
    EXPECT_NEAR(face->CalcArea(), areas[k], 1e-9);
  }
  for (short d = 0; d < 3; ++d) EXPECT_EQ(ShellCells(d), before[d]) << d;
  EXPECT_EQ(shared->GetCellInterface()->GetNbBoundedCells(box->bodyItf), 2);
  // Only what lies on the second plane took new geometry: the edge between
  // the two faces a new curve, an edge of the bottom its own.
  EXPECT_NE(shared->GetGeometry(nullptr), sharedCurve);
  EXPECT_EQ(bottomEdge->GetGeometry(nullptr), bottomCurve);
  EXPECT_EQ(box->body->GetDomainImpl(1), lump);
  ZYLListPtrZYLCell faces;
  box->body->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 10);
  bool kept = false;
  for (int32_t i = 1; i <= faces.Size(); ++i) kept = kept || faces[i]->GetImpl() == untouched;
  EXPECT_TRUE(kept);
  // No cell was replaced: nothing to report.
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
}

// A face another body shares is copied, with the edges it shares with that
// body; the other body keeps the old ones, and the cells
// of the shell around the copy move in place to bound it.
TEST_F(GridSupportsTest, AFaceAnotherBodySharesIsCopied) {
  ZYLKRNJournalList journal;
  SwitchesScope scope(0, 0, &journal);
  ZYLSurface* firstPlane = first->GetSurface(nullptr);
  ZYLSurface* secondPlane = second->GetSurface(nullptr);
  const std::vector<ZYLMathPoint> ends = PCurveEnds(second, secondPlane);
  ZYLCXShell* other = ShareWithAnotherBody(second);
  const std::vector<ZYLCell*> vertices = ShellCells(0);

  ZYLSurface* common = nullptr;
  ASSERT_EQ(Run(common), 1);
  EXPECT_EQ(common, firstPlane);
  const std::vector<ZYLCXCell*> rebuilt = Cells(cls);
  ASSERT_EQ(rebuilt.size(), 2u);
  EXPECT_EQ(rebuilt[0], first);
  auto* copy = dynamic_cast<ZYLCXFace*>(rebuilt[1]);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, second);
  EXPECT_EQ(copy->GetSurface(nullptr), firstPlane);
  ExpectSamePoints(PCurveEnds(copy, firstPlane), ends);
  int copies = 0, olds = 0;
  for (int32_t rank = 1; rank <= box->shell->GetNbFaces(); ++rank) {
    copies += box->shell->GetCell(rank) == copy;
    olds += box->shell->GetCell(rank) == second;
  }
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(olds, 0);
  // The other body still holds the old face on its own plane.
  EXPECT_EQ(other->GetCell(1), second);
  EXPECT_EQ(second->GetSurface(nullptr), secondPlane);
  // The edge between the class's faces was copied and bounds the first
  // face and the copy; the shell has as many vertices as before.
  const std::vector<ZYLCXCell*> joined = Cells(joining);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_NE(joined[0], shared);
  EXPECT_EQ(joined[0]->GetCellInterface()->GetNbBoundedCells(box->bodyItf), 2);
  EXPECT_EQ(ShellCells(0).size(), vertices.size());
  // One type-23 item per copied cell: the face and its four edges (the
  // corners' points do not lie on the plane: they stay).
  EXPECT_EQ(journal.GetNumberOfEntries(), 5);
  bool reported = false;
  for (ZYLKRNJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), 23);
    reported = reported || (item->GetOldObjects()[1] == second->GetCellInterface() &&
                            item->GetNewObjects()[1] == copy->GetCellInterface());
  }
  EXPECT_TRUE(reported);
}

// Another shell of the body that holds a face of the class too: the whole
// body is rebuilt (a copy for the box's shell alone would part the two),
// the shells that share nothing stay.
TEST_F(GridSupportsTest, AClassFaceAnotherShellHoldsRebuildsTheWholeBody) {
  SwitchesScope scope(0, 0, nullptr);
  ZYLCXDomain* lump = box->body->GetDomainImpl(1);
  auto* dependent = dynamic_cast<ZYLCXShell*>(box->bodyItf->CreateShell(3)->GetImpl());
  dependent->AddCellImpl(second, 1);
  box->bodyItf->AddDomain(dependent->GetDomainInterface());
  ZYLCXFace* independent = SquareShell(10, 10);
  ZYLSurface* common = nullptr;
  ASSERT_EQ(Run(common), 1);
  // A new lump and new faces; the independent shell kept its face.
  EXPECT_NE(box->body->GetDomainImpl(1), lump);
  ZYLListPtrZYLCell faces;
  box->body->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 10);
  int kept = 0, old = 0;
  for (int32_t i = 1; i <= faces.Size(); ++i) {
    kept += faces[i]->GetImpl() == independent;
    old += static_cast<int>(std::count(box->faces.begin(), box->faces.end(), faces[i]->GetImpl()));
  }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(old, 0);
  for (ZYLCXCell* cell : Cells(cls)) EXPECT_EQ(dynamic_cast<ZYLCXFace*>(cell)->GetSurface(nullptr), common);
  // The rebuilt shells still share the class's second face: no vertex was
  // doubled.
  ZYLListPtrZYLCell vertices;
  box->body->GetAllCells(vertices, 0);
  EXPECT_EQ(vertices.Size(), 4 + 9 + 4);
}

// A shell sharing an edge with the box away from the class's faces is left
// alone with the box's other cells.
TEST_F(GridSupportsTest, AShellSharingAnEdgeAwayFromTheClassStays) {
  SwitchesScope scope(0, 0, nullptr);
  ZYLCXDomain* lump = box->body->GetDomainImpl(1);
  ZYLCXFace* dependent = EdgeSharingShell();
  ZYLSurface* plane = dependent->GetSurface(nullptr);
  ZYLSurface* common = nullptr;
  ASSERT_EQ(Run(common), 1);
  EXPECT_EQ(box->body->GetDomainImpl(1), lump);
  ZYLListPtrZYLCell faces;
  box->body->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 10);
  bool kept = false;
  for (int32_t i = 1; i <= faces.Size(); ++i) kept = kept || faces[i]->GetImpl() == dependent;
  EXPECT_TRUE(kept);
  EXPECT_EQ(dependent->GetSurface(nullptr), plane);
  for (ZYLCXCell* cell : Cells(cls)) EXPECT_EQ(dynamic_cast<ZYLCXFace*>(cell)->GetSurface(nullptr), common);
}

TEST_F(GridSupportsTest, ImpactedCellsReceiveTheReplacedCellsOutsideTheClassOnce) {
  ZYLKRNJournalList journal;
  SwitchesScope scope(0, 0, &journal);
  ZYLListPtrZYLCell impacted;
  impacted.Append(box->faces[0]->GetCellInterface());  // listed already
  ZYLWriteListOfImpactedCellsForTrim(&impacted);
  // The second face, shared with another body, is copied with its edges.
  ShareWithAnotherBody(second);
  std::vector<ZYLCell*> around;
  ZYLListPtrZYLCell edges;
  second->GetCellInterface()->GetBoundingCells(edges, 1);
  for (int32_t i = 1; i <= edges.Size(); ++i) around.push_back(edges[i]);
  ASSERT_EQ(around.size(), 4u);
  ZYLSurface* common = nullptr;
  ASSERT_EQ(Run(common), 1);
  // Every replaced cell but the class's face, once, after the one listed.
  ASSERT_EQ(impacted.Size(), 1 + 4);
  std::vector<ZYLCell*> listed;
  for (int32_t i = 2; i <= impacted.Size(); ++i) listed.push_back(impacted[i]);
  std::sort(listed.begin(), listed.end());
  std::sort(around.begin(), around.end());
  EXPECT_EQ(listed, around);
  EXPECT_EQ(impacted[1], box->faces[0]->GetCellInterface());
  // The report went to a child list of the journal.
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  ZYLKRNJournalList* child = journal.GetEntry(0)->CastToReportList();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetNumberOfEntries(), 5);
}

TEST_F(GridSupportsTest, ImpactedCellsWithoutJournal) {
  SwitchesScope scope(0, 0, nullptr);
  ZYLListPtrZYLCell impacted;
  ZYLWriteListOfImpactedCellsForTrim(&impacted);
  ShareWithAnotherBody(second);
  ZYLSurface* common = nullptr;
  ASSERT_EQ(Run(common), 1);
  EXPECT_GT(impacted.Size(), 0);
  // The listed cells are still there for the caller to read.
  for (int32_t i = 1; i <= impacted.Size(); ++i) EXPECT_GE(impacted[i]->GetDimension(), 0);
}

TEST_F(GridSupportsTest, PlanesThatDoNotMapFailAndChangeNothing) {
  SwitchesScope scope(1, 0, nullptr);
  // A side face (a plane across the grid's) joins the class.
  cls.Insert(box->faces[1]->GetCellInterface());
  ZYLSurface* common = nullptr;
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(Run(common), 0);
  EXPECT_EQ(common, nullptr);
  EXPECT_NE(out.text.str().find("are not confused or mapping = "), std::string::npos);
  EXPECT_EQ(out.text.str().find("AVANT Run"), std::string::npos);
  EXPECT_EQ(box->shell->GetCell(box->GridFace(0, 0) + 1), first);
}

namespace {

// One square face of a shell of its own whose bottom side is two edges on
// two p-lines of one line ((0,0)-(1,0) and (1,0)-(2,0)); the class is those
// two edges, joined at their common vertex.
struct EdgeChain {
  explicit EdgeChain(ZYLGeoFactoryKRN& factory) : planar(factory) {
    ZYLPlane* plane = planar.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    face = dynamic_cast<ZYLCXFace*>(planar.Face(plane, {{1, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}}})->GetImpl());
    auto* shell = dynamic_cast<ZYLCXShell*>(planar.bodyItf->CreateShell(3)->GetImpl());
    shell->AddCellImpl(face, 1);
    planar.bodyItf->AddDomain(shell->GetDomainInterface());
    ZYLListPtrZYLCell edges;
    face->GetCellInterface()->GetBoundingCells(edges, 1);
    for (int32_t i = 1; i <= edges.Size(); ++i) {
      auto* edge = dynamic_cast<ZYLCXEdge*>(edges[i]->GetImpl());
      const ZYLMathPoint a = edge->GetStartVertex()->GetPoint()->GetMathPoint();
      const ZYLMathPoint b = edge->GetEndVertex()->GetPoint()->GetMathPoint();
      if (a.GetY() == 0 && b.GetY() == 0) chain.push_back(edge);
      if (a.DistanceTo(ZYLMathPoint(0, 1, 0)) < 1e-9 && b.DistanceTo(ZYLMathPoint(0, 0, 0)) < 1e-9) left = edge;
    }
  }
  PlanarFaces planar;
  ZYLCXFace* face = nullptr;
  std::vector<ZYLCXEdge*> chain;
  ZYLCXEdge* left = nullptr;
};

}  // namespace

TEST(SimplifySupportsTest, EdgesOnTwoCurves) {
  struct Case {
    const char* name;
    int curves;       // SimplifyCurves
    bool coincident;  // the class is the chain (else a bottom and the left edge)
    int result;
    bool rebuilt;
  } cases[] = {
      {"curves off", 0, true, 1, false},
      {"curves on", 1, true, 1, true},
      {"not coincident", 1, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLGeoFactoryKRN factory;
    EdgeChain fixture(factory);
    ASSERT_EQ(fixture.chain.size(), 2u);
    ASSERT_NE(fixture.left, nullptr);
    ZYLCXEdge* second = c.coincident ? fixture.chain[1] : fixture.left;
    ZYLCellTagHashTable cls, joining;
    cls.Insert(fixture.chain[0]->GetCellInterface());
    cls.Insert(second->GetCellInterface());
    ZYLCXVertex* middle = fixture.chain[0]->GetEndVertex() == second->GetStartVertex()
                              ? second->GetStartVertex()
                              : fixture.chain[0]->GetStartVertex();
    joining.Insert(middle->GetCellInterface());
    ZYLKRNJournalList journal;
    SwitchesScope scope(0, c.curves, &journal);
    ZYLSurface* common = nullptr;
    ErrorOutput err;
    EXPECT_EQ(SimplifySupports(&factory, 1, fixture.planar.bodyItf, nullptr, &cls, &joining, common, nullptr, 0),
              c.result);
    EXPECT_EQ(common, nullptr);
    EXPECT_EQ(err.text.str().find("Warning simplification on edges could not occur") != std::string::npos,
              c.result == 0);
    const std::vector<ZYLCXCell*> cells = Cells(cls);
    ASSERT_EQ(cells.size(), 2u);
    if (!c.rebuilt) {
      EXPECT_EQ(cells[0], fixture.chain[0]);
      EXPECT_EQ(journal.GetNumberOfEntries(), 0);
      continue;
    }
    // Both rebuilt edges lie on the second edge's curve, with their ends
    // where they were.
    auto* e0 = dynamic_cast<ZYLCXEdge*>(cells[0]);
    auto* e1 = dynamic_cast<ZYLCXEdge*>(cells[1]);
    ASSERT_TRUE(e0 && e1);
    EXPECT_NE(e0, fixture.chain[0]);
    EXPECT_EQ(e0->GetGeometry(nullptr), e1->GetGeometry(nullptr));
    for (ZYLCXEdge* edge : {e0, e1}) {
      ZYLCrvParam start, end;
      edge->GetVerticesParamsOnEdgeCurve(&start, &end);
      auto* curve = dynamic_cast<ZYLCurve*>(edge->GetGeometry(nullptr));
      EXPECT_LT(curve->Eval(start).DistanceTo(edge->GetStartVertex()->GetPoint()->GetMathPoint()), 1e-9);
      EXPECT_LT(curve->Eval(end).DistanceTo(edge->GetEndVertex()->GetPoint()->GetMathPoint()), 1e-9);
    }
    EXPECT_GT(journal.GetNumberOfEntries(), 0);
  }
}

TEST_F(GridSupportsTest, AFailedRebuildRaisesAndLeavesTheBodyAsItWas) {
  SwitchesScope scope(0, 0, nullptr);
  // A frozen shell refuses to take a copy of the second face (another body
  // shares it), moved or rebuilt whole.
  ShareWithAnotherBody(second);
  box->shell->SetFrozen(1);
  const size_t before = factory.GetContainer()->GetObjectCount();
  ZYLSurface* common = nullptr;
  EXPECT_EQ(RaisedId([&] { Run(common); }), 0x2000du);
  box->shell->SetFrozen(0);
  EXPECT_EQ(common, nullptr);
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before);
  EXPECT_EQ(Cells(cls), (std::vector<ZYLCXCell*>{first, second}));
  for (int32_t rank = 1; rank <= box->shell->GetNbFaces(); ++rank)
    EXPECT_EQ(box->shell->GetCell(rank), box->faces[rank - 1]);
}

TEST(SimplifySupportsTest, OnAClosedSurfaceTheOneCarryingFacesOutsideTheClassIsKept) {
  // Two faces of the class on two descriptions of one cylinder; faces
  // outside the class on the second only, or on both.
  for (bool outsideOnBoth : {false, true}) {
    SCOPED_TRACE(outsideOnBoth ? "outside on both" : "outside on the second");
    ZYLGeoFactoryKRN factory;
    ZYLBody* body = factory.CreateBody();
    const ZYLSurLimits limits(0, -10, ZYL2PI, 10);
    ZYLSurface* cylinders[2] = {
        factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1, limits),
        factory.CreateCylinder(ZYLMathPoint(0, 0, 3), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1, limits)};
    auto* shell = dynamic_cast<ZYLCXShell*>(body->CreateShell(3)->GetImpl());
    ZYLCellTagHashTable cls;
    const auto face = [&](ZYLSurface* surface) {
      ZYLFace* made = body->CreateFace();
      made->SetSurface(surface, 1);
      shell->AddCellImpl(dynamic_cast<ZYLCXFace*>(made->GetImpl()), 1);
      return made;
    };
    cls.Insert(face(cylinders[0]));
    cls.Insert(face(cylinders[1]));
    face(cylinders[1]);
    if (outsideOnBoth) face(cylinders[0]);
    body->AddDomain(shell->GetDomainInterface());
    SwitchesScope scope(0, 0, nullptr);
    ZYLSurface* common = nullptr;
    EXPECT_EQ(SimplifySupports(&factory, 2, body, nullptr, &cls, nullptr, common, nullptr, 0), outsideOnBoth ? 0 : 1);
    EXPECT_EQ(common, outsideOnBoth ? nullptr : cylinders[1]);
    const std::vector<ZYLCXCell*> cells = Cells(cls);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(dynamic_cast<ZYLCXFace*>(cells[0])->GetSurface(nullptr), cylinders[outsideOnBoth ? 0 : 1]);
    EXPECT_EQ(dynamic_cast<ZYLCXFace*>(cells[1])->GetSurface(nullptr), cylinders[1]);
  }
}

// Two faces of one shell on two copies of one surface: merged onto one of
// them when the identical-surfaces operator compares the kind (spheres,
// cones, tori), left apart when it cannot (a NURBS patch).
TEST(SimplifySupportsTest, CopiesOfOneSurfaceMergeWhereTheIdenticalOperatorKnowsTheKind) {
  enum class Kind { Sphere, Cone, Torus, Patch };
  for (const Kind kind : {Kind::Sphere, Kind::Cone, Kind::Torus, Kind::Patch}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ZYLGeoFactoryKRN factory;
    ZYLBody* body = factory.CreateBody();
    const ZYLSurLimits limits(0, -1.5, ZYL2PI, 1.5);
    const ZYLKnotVector linear(1, {0.0, 1.0}, {2, 2});
    auto* shell = dynamic_cast<ZYLCXShell*>(body->CreateShell(3)->GetImpl());
    ZYLCellTagHashTable cls;
    std::vector<ZYLSurface*> surfaces;
    for (int k = 0; k < 2; ++k) {
      ZYLFace* face = body->CreateFace();
      const ZYLMathPoint o(0, 0, 0);
      const ZYLMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
      switch (kind) {
        case Kind::Sphere: surfaces.push_back(factory.CreateSphere(o, z, x, y, 1, limits)); break;
        case Kind::Cone: surfaces.push_back(factory.CreateCone(o, z, x, y, 2, 0.5, limits)); break;
        case Kind::Torus:
          surfaces.push_back(factory.CreateTorus(o, z, x, y, 2, 0.5, ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI)));
          break;
        case Kind::Patch:
          surfaces.push_back(factory.CreateNurbsSurface(
              linear, linear, {o, ZYLMathPoint(1, 0, 0), ZYLMathPoint(0, 1, 0), ZYLMathPoint(1, 1, 1)}, {}));
          break;
      }
      face->SetSurface(surfaces.back(), 1);
      shell->AddCellImpl(dynamic_cast<ZYLCXFace*>(face->GetImpl()), 1);
      cls.Insert(face);
    }
    body->AddDomain(shell->GetDomainInterface());
    SwitchesScope scope(0, 0, nullptr);
    // The patch's closure is asked of the engine's factory.
    const ZYLSubdFactoryScope factoryScope(&factory);
    ZYLSurface* common = nullptr;
    const bool known = kind != Kind::Patch;
    EXPECT_EQ(SimplifySupports(&factory, 2, body, nullptr, &cls, nullptr, common, nullptr, 0), known ? 1 : 0);
    if (known)
      EXPECT_TRUE(common == surfaces[0] || common == surfaces[1]);
    else
      EXPECT_EQ(common, nullptr);
  }
}

TEST(SimplifySupportsTest, APlaneOfOppositeNormalTurnsTheRebuiltFaceRound) {
  // Two unit squares of one shell on the plane z = 0: the first on a plane
  // of normal +z, the second on a plane of normal -z (axes swapped).
  ZYLGeoFactoryKRN factory;
  PlanarFaces planar(factory);
  ZYLPlane* up = planar.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPlane* down = planar.Plane(ZYLMathPoint(3, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0));
  ZYLFace* faces[2] = {planar.Face(up, {{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}}),
                       planar.Face(down, {{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}})};
  auto* shell = dynamic_cast<ZYLCXShell*>(planar.bodyItf->CreateShell(3)->GetImpl());
  ZYLCellTagHashTable cls;
  for (ZYLFace* face : faces) {
    shell->AddCellImpl(dynamic_cast<ZYLCXFace*>(face->GetImpl()), 1);
    cls.Insert(face);
  }
  planar.bodyItf->AddDomain(shell->GetDomainInterface());
  auto* second = dynamic_cast<ZYLCXFace*>(faces[1]->GetImpl());
  ZYLSurParam middle;
  second->EstimateCenterParam(middle);
  ZYLMathVector before;
  second->EvalNormal(middle, before, 1);
  const std::vector<ZYLMathPoint> ends = PCurveEnds(second, down);
  const double area = second->CalcArea();
  SwitchesScope scope(0, 0, nullptr);
  ZYLSurface* common = nullptr;
  ASSERT_EQ(SimplifySupports(&factory, 2, planar.bodyItf, nullptr, &cls, nullptr, common, nullptr, 0), 1);
  EXPECT_EQ(common, up);
  const std::vector<ZYLCXCell*> cells = Cells(cls);
  ASSERT_EQ(cells.size(), 2u);
  auto* rebuilt = dynamic_cast<ZYLCXFace*>(cells[1]);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->GetSurface(nullptr), up);
  EXPECT_EQ(rebuilt->GetGeometryOrientation(), -1);
  // The face's normal, its area and its boundary in space are unchanged.
  rebuilt->EstimateCenterParam(middle);
  ZYLMathVector after;
  rebuilt->EvalNormal(middle, after, 1);
  EXPECT_LT((after - before).Norm(), 1e-9);
  EXPECT_NEAR(rebuilt->CalcArea(), area, 1e-9);
  ExpectSamePoints(PCurveEnds(rebuilt, up), ends);
}
