// Cutting a class of subdivision edges: two unit squares of one plane
// sharing the edge from (1, 0) to (1, 1), each loop using it (the second
// against it); the two uses of the shared edge are twins and are cut at
// intersection vertices laid on both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLTrace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

template <class Impl, class Itf>
Impl* CuttingOf(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

class SubdEdgeCuttingTest : public ::testing::Test {
 protected:
  SubdEdgeCuttingTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    itf = factory.CreateBody();
    body = CuttingOf<ZYLCXBody>(itf);
    const double corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}};
    for (int i = 0; i < 6; ++i) {
      vertices[i] = CuttingOf<ZYLCXVertex>(itf->CreateVertex());
      vertices[i]->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(corners[i][0], corners[i][1], 0)), 1);
    }
    // Edges: 0 (0-1), 1 shared (1-2), 2 (2-3), 3 (3-0), 4 (1-4), 5 (4-5),
    // 6 (5-2).
    const int ends[7][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 4}, {4, 5}, {5, 2}};
    for (int e = 0; e < 7; ++e) {
      const double* a = corners[ends[e][0]];
      const double* b = corners[ends[e][1]];
      ZYLSimCurve* curve =
          factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(a[0], a[1], 0), ZYLMathPoint(b[0], b[1], 0)));
      edges[e] = CuttingOf<ZYLCXEdge>(itf->CreateEdge());
      edges[e]->SetStartVertex(vertices[ends[e][0]]);
      edges[e]->SetEndVertex(vertices[ends[e][1]]);
      edges[e]->SetCurve(curve, 1);
      edges[e]->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                             factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    }
    ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    const struct {
      int edge;
      short orientation;
    } rings[2][4] = {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {{4, 1}, {5, 1}, {6, 1}, {1, -1}}};
    shell = CuttingOf<ZYLCXShell>(itf->CreateShell(3));
    for (int f = 0; f < 2; ++f) {
      ZYLFace* face = itf->CreateFace();
      face->SetSurface(plane, 1);
      ZYLLoop* loop = itf->CreateLoop(1);
      for (const auto& use : rings[f]) face->AddBoundingCell(edges[use.edge]->GetCellInterface(), use.orientation, loop);
      faces[f] = CuttingOf<ZYLCXFace>(face);
      shell->AddCellImpl(faces[f], 1);
    }
    itf->AddDomain(shell->GetDomainInterface());
    GetParameters()->SetActiveBody(body);
    GetParameters()->SetActiveShell(shell);
    for (int f = 0; f < 2; ++f) uses[f] = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(faces[f], 2));
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck); }

  // A twin pair of intersection vertices at parameter t of the shared
  // edge, laid on both uses.
  ZYLSubdIntersectionVertex* Cut(double t) {
    ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
    ZYLSubdIntersectionVertex* first = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
        factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)), factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)),
        curve, curve, ZYLSubdLocationInside, ZYLSubdLocationInside);
    for (ZYLSubdIntersectionVertex* v : {first, first->GetInter()})
      v->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    uses[0]->LinkLowerDimContent(first);
    uses[1]->LinkLowerDimContent(first->GetInter());
    return first;
  }
  // Isolates and deletes a twin pair of cutting vertices that no cut took
  // (the uses do not own their contents).
  static void DropPair(ZYLSubdIntersectionVertex* first) {
    ZYLSubdIntersectionVertex* twin = first->GetInter();
    for (ZYLSubdIntersectionVertex* v : {twin, first}) {
      if (!v) continue;
      v->Isolate();
      delete v;
    }
  }

  // A use its cut replaced is the caller's to isolate and delete (its
  // twins the cut deletes itself).
  void DropReplaced(int32_t rank) {
    uses[rank]->Isolate();
    delete uses[rank];
    uses[rank] = nullptr;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLCXVertex* vertices[6] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLCXFace* faces[2] = {};
  ZYLCXShell* shell = nullptr;
  ZYLSubdEdgeCurve* uses[2] = {};
  int previousCheck = 0;
};

// The parameter of an end of a piece on the shared edge's curve.
double CuttingParam(ZYLSubdBoundingVertex* end) {
  ZYLPointOnEdgeCurve* point = end ? end->ReturnPOEC() : nullptr;
  return point ? point->GetParam().GetParam() : -1.0;
}

TEST_F(SubdEdgeCuttingTest, SharedEdgeCutIntoPiecesOfCommonClasses) {
  const struct {
    const char* name;
    std::vector<double> at;  // in the order the vertices are laid
  } rows[] = {{"one vertex", {0.5}}, {"two vertices laid backwards", {0.7, 0.3}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLKRNJournalList journal;
    GetParameters()->SetJournal(&journal);
    GetParameters()->SetEdgeJournalling(ZYLSubdTrue);
    const int32_t k = static_cast<int32_t>(row.at.size());
    for (double t : row.at) Cut(t);
    ZYLCXEdgeDomain* loops[2] = {uses[0]->RetrieveEdgeDomain(), uses[1]->RetrieveEdgeDomain()};
    const int32_t before[2] = {loops[0]->GetNbRingUses(), loops[1]->GetNbRingUses()};

    ZYLSubdArrayOccurenceP pieces(4);
    ASSERT_EQ(uses[0]->DisconnectClass(ZYLSubdTrue, &pieces), ZYLSubdStatusReplaced);
    ASSERT_EQ(pieces.GetCount(), k + 1);
    for (int f = 0; f < 2; ++f) EXPECT_EQ(loops[f]->GetNbRingUses(), before[f] + k);
    // The pieces chain end to start over the whole edge, in order.
    double length = 0;
    for (int32_t i = 0; i <= k; ++i) {
      auto* piece = static_cast<ZYLSubdEdge*>(pieces[i]);
      length += CuttingParam(piece->GetEnd()) - CuttingParam(piece->GetStart());
      if (i < k) {
        EXPECT_NEAR(CuttingParam(piece->GetEnd()),
                    CuttingParam(static_cast<ZYLSubdEdge*>(pieces[i + 1])->GetStart()), 1e-12);
      }
      // Piece i of both twins has one new class.
      ZYLCXCell* cell = piece->GetClass();
      ASSERT_NE(cell, nullptr);
      EXPECT_NE(cell, edges[1]);
      EXPECT_EQ(cell->GetOccurences()->GetCount(), 2);
    }
    EXPECT_NEAR(length, 1.0, 1e-12);
    // One item of type 24: the shared edge into the k + 1 new edges.
    ASSERT_EQ(journal.GetNumberOfEntries(), 1);
    auto* item = journal.GetEntry(0)->CastToReportItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), 24);
    EXPECT_EQ(item->GetNewObjects().Size(), k + 1);
    GetParameters()->SetJournal(nullptr);
    GetIsolateGarbage()->Add(uses[0]);
    GetIsolateGarbage()->Flush();
  }
}

// A twin cut differently is found before anything is made: no piece, no
// new concrete edge, no journal item, both twins as they were.
TEST_F(SubdEdgeCuttingTest, TwinCutDifferentlyChangesNothing) {
  ZYLKRNJournalList journal;
  GetParameters()->SetJournal(&journal);
  GetParameters()->SetEdgeJournalling(ZYLSubdTrue);
  ZYLSubdIntersectionVertex* cutting = Cut(0.5);
  ZYLSubdOccurence* extra = uses[1]->GetLowerDimContents() ? (*uses[1]->GetLowerDimContents())[0] : nullptr;
  ASSERT_NE(extra, nullptr);
  uses[1]->UnlinkLowerDimContent(extra);
  const uint32_t firstTag = factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0))->GetPersistentTag();
  ZYLSubdArrayOccurenceP pieces(4);
  EXPECT_EQ(RaisedId([&] { uses[0]->DisconnectClass(ZYLSubdTrue, &pieces); }), 0x20004u);
  EXPECT_EQ(factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0))->GetPersistentTag(), firstTag + 1);
  EXPECT_EQ(pieces.GetCount(), 0);
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
  EXPECT_EQ(uses[0]->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(uses[1]->GetClass(), edges[1]);
  GetParameters()->SetJournal(nullptr);
  uses[1]->LinkLowerDimContent(extra);
  DropPair(cutting);
}

// A cut failing half way deletes its pieces and gives the edge back its
// ends and cutting vertices (the vertex's signs are unreadable here).
TEST_F(SubdEdgeCuttingTest, FailedCutLeavesTheEdgeWhole) {
  ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
  ZYLSubdIntersectionVertex* vertex = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
      factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.5)), factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.5)),
      curve, curve, ZYLSubdLocationInside, ZYLSubdLocationInside);
  uses[0]->LinkLowerDimContent(vertex);
  ZYLSubdBoundingVertex* start = uses[0]->GetStart();
  ZYLSubdBoundingVertex* end = uses[0]->GetEnd();
  ZYLSubdArrayOccurenceP pieces(4);
  pieces.Add(edges[0]->GetOccurence(0));  // what the caller held stays
  EXPECT_EQ(RaisedId([&] { uses[0]->CutSelfOnVertices(&pieces); }), static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(uses[0]->GetStart(), start);
  EXPECT_EQ(uses[0]->GetEnd(), end);
  EXPECT_EQ(start->GetEdge(), uses[0]);
  EXPECT_EQ(end->GetEdge(), uses[0]);
  EXPECT_EQ(uses[0]->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(GetIsolateGarbage()->GetCount(), 0);
  DropPair(vertex);
}

// A class cut failing after a twin was cut (the other twin's loop is
// frozen) leaves both loops as they were: each twin back in its place
// with its own ends, no piece, no new concrete edge, nothing appended;
// only the cutting vertices the cut consumed are gone. Either loop frozen:
// the first twin cut has its pieces in its ring already, or not yet.
TEST_F(SubdEdgeCuttingTest, FailedClassCutGivesEveryTwinBack) {
  for (int frozen : {0, 1}) {
    SCOPED_TRACE(frozen);
    TearDown();
    SetUp();
    Cut(0.5);
    ZYLCXEdgeDomain* loops[2] = {uses[0]->RetrieveEdgeDomain(), uses[1]->RetrieveEdgeDomain()};
    std::vector<ZYLSubdBoundingEdge*> rings[2];
    for (int f = 0; f < 2; ++f)
      for (int32_t i = 0; i < loops[f]->GetNbRingUses(); ++i) rings[f].push_back(loops[f]->RetrieveEdge(i));
    ZYLSubdBoundingVertex* ends[2][2] = {{uses[0]->GetStart(), uses[0]->GetEnd()},
                                         {uses[1]->GetStart(), uses[1]->GetEnd()}};
    const uint32_t nextTag = factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0))->GetPersistentTag() + 1;
    const PoolCounts before = PoolLiveCounts();
    loops[frozen]->SetFrozen(1);
    ZYLSubdArrayOccurenceP pieces(4);
    pieces.Add(edges[0]->GetOccurence(0));  // what the caller held stays
    EXPECT_EQ(RaisedId([&] { uses[0]->DisconnectClass(ZYLSubdTrue, &pieces); }),
              static_cast<uint32_t>(ZYLSubdErrAbort));
    loops[frozen]->SetFrozen(0);
    EXPECT_EQ(pieces.GetCount(), 1);
    for (int f = 0; f < 2; ++f) {
      SCOPED_TRACE(f);
      ASSERT_EQ(loops[f]->GetNbRingUses(), static_cast<int32_t>(rings[f].size()));
      for (int32_t i = 0; i < loops[f]->GetNbRingUses(); ++i) EXPECT_EQ(loops[f]->RetrieveEdge(i), rings[f][i]);
      EXPECT_TRUE(loops[f]->IsClosed());
      EXPECT_EQ(uses[f]->RetrieveEdgeDomain(), loops[f]);
      EXPECT_EQ(uses[f]->GetClass(), edges[1]);
      EXPECT_EQ(uses[f]->GetStart(), ends[f][0]);
      EXPECT_EQ(uses[f]->GetEnd(), ends[f][1]);
      EXPECT_EQ(ends[f][0]->GetEdge(), uses[f]);
      EXPECT_EQ(ends[f][1]->GetEdge(), uses[f]);
    }
    EXPECT_EQ(edges[1]->GetNbOccurences(), 2);
    // The concrete edges made for the pieces are out of the container.
    std::vector<ZYLKRNObject*> objects;
    factory.GetContainer()->ListObjects(objects);
    for (ZYLKRNObject* object : objects) {
      if (object->GetPersistentTag() >= nextTag) {
        EXPECT_EQ(dynamic_cast<ZYLCXEdge*>(object), nullptr);
      }
    }
    EXPECT_EQ(PoolsChangedSince(before, {"ZYLSubdIntersectionVertex", "ZYLSubdTwinVertexData"}), "");
    // A twin the cut never reached keeps its cutting vertex.
    for (ZYLSubdEdgeCurve* use : uses)
      while (use->GetLowerDimContentsCount() > 0) {
        ZYLSubdOccurence* left = (*use->GetLowerDimContents())[0];
        left->Isolate();
        delete left;
      }
  }
}

// The side of a use against its shell; an undetermined orientation
// against the material answers 2 (never -2), an unknown one refuses.
TEST_F(SubdEdgeCuttingTest, SideAgainstShell) {
  ZYLSubdEdgeCurve* use = uses[1];
  const short free = use->GetSide(nullptr, 1);
  EXPECT_TRUE(free == 1 || free == -1) << free;
  const short bySides = use->GetSide(shell, 1);
  EXPECT_TRUE(bySides == 1 || bySides == -1) << bySides;
  EXPECT_EQ(use->GetSide(shell, 0), bySides);
  ZYLCXShell* stranger = CuttingOf<ZYLCXShell>(itf->CreateShell(3));
  EXPECT_EQ(use->GetSide(stranger, 1), 2);
  const short domain = use->GetOriVsEdgeDomain();
  const struct {
    short orientation;
    short side;
    uint32_t error;
  } rows[] = {{0, 2, 0}, {2, 0, static_cast<uint32_t>(ZYLSubdErrInvalidBoolean)}};
  for (const auto& row : rows) {
    use->SetOriVsEdgeDomain(row.orientation);
    short side = 0;
    EXPECT_EQ(RaisedId([&] { side = use->GetSide(shell, 1); }), row.error) << row.orientation;
    EXPECT_EQ(side, row.side) << row.orientation;
    if (!row.error) {
      EXPECT_EQ(use->GetSide(nullptr, 1), 2);
    }
  }
  use->SetOriVsEdgeDomain(domain);
}

TEST_F(SubdEdgeCuttingTest, FixtureHasTwoTwinUses) {
  ASSERT_NE(uses[0], nullptr);
  ASSERT_NE(uses[1], nullptr);
  EXPECT_EQ(uses[0]->GetClass(), edges[1]);
  EXPECT_EQ(uses[1]->GetClass(), edges[1]);
  EXPECT_NE(uses[0]->GetStart()->ReturnPOEC(), nullptr);
  EXPECT_EQ(uses[0]->GetOriVsClass(), ZYLSubdTrue);
  EXPECT_EQ(uses[1]->GetOriVsClass(), ZYLSubdTrue);
}

TEST_F(SubdEdgeCuttingTest, CutOnce) {
  Cut(0.5);
  ZYLSubdArrayOccurenceP pieces(4);
  try {
    EXPECT_EQ(uses[0]->DisconnectClass(ZYLSubdTrue, &pieces), ZYLSubdStatusReplaced);
  } catch (ZYLErrorException& e) {
    ADD_FAILURE() << e.Peek()->GetSourceFileName() << ":" << e.Peek()->GetSourceLineNumber();
  }
  EXPECT_EQ(pieces.GetCount(), 2);
  DropReplaced(0);
}

// With the Check switch each piece's new class is checked after the cut,
// under the cut's title, and found sound.
TEST_F(SubdEdgeCuttingTest, CheckSwitchChecksEachPieceClass) {
  ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
  const int previous = *check->GetOnOffPointer();
  Cut(0.5);
  ZYLSubdArrayOccurenceP pieces(4);
  std::string said;
  uint32_t raised = 0;
  {
    OutputCapture out(ZYLKRNOutput::GetDebugOutput());
    *check->GetOnOffPointer() = 1;
    raised = RaisedId([&] { uses[0]->DisconnectClass(ZYLSubdTrue, &pieces); });
    *check->GetOnOffPointer() = previous;
    said = out.text.str();
  }
  EXPECT_EQ(raised, 0u);
  ASSERT_EQ(pieces.GetCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    const std::string tag = std::to_string(static_cast<ZYLSubdEdge*>(pieces[i])->GetClass()->GetPersistentTag());
    EXPECT_NE(said.find("ZYLSubdEdge::DisconnectClass >  START CHECK CXEdge " + tag), std::string::npos) << said;
  }
  EXPECT_EQ(said.find("KO"), std::string::npos) << said;
  DropReplaced(0);
}


// With reports on adjacent edges, the cut first reports the starting
// edge's contents on its twin: the cutting vertex the twin holds already
// (same class) is found, not made twice, and the class-coherence check
// passes; both twins then cut alike. (A vertex held by one twin only is
// projected onto the other: SubdEdgeProjectionTest covers that case.)
TEST_F(SubdEdgeCuttingTest, ClassReportFindsTheTwinsReportsAndCutsAlike) {
  ZYLTrace* coherence = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchClassCoherence);
  const int previous = *coherence->GetOnOffPointer();
  *coherence->GetOnOffPointer() = 1;
  GetParameters()->SetReportOnAdjacent(ZYLSubdTrue);
  Cut(0.5);
  ZYLCXCell* vertexClass = CuttingOf<ZYLCXVertex>(itf->CreateVertex());
  for (ZYLSubdEdgeCurve* use : uses) vertexClass->LinkOccurence((*use->GetLowerDimContents())[0]);
  ZYLCXEdgeDomain* loop = uses[1]->RetrieveEdgeDomain();
  const int32_t before = loop->GetNbRingUses();
  ZYLSubdArrayOccurenceP pieces(4);
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  EXPECT_EQ(RaisedId([&] { status = uses[0]->DisconnectClass(ZYLSubdTrue, &pieces); }), 0u);
  *coherence->GetOnOffPointer() = previous;
  GetParameters()->SetReportOnAdjacent(ZYLSubdFalse);
  EXPECT_EQ(status, ZYLSubdStatusReplaced);
  ASSERT_EQ(pieces.GetCount(), 2);
  EXPECT_EQ(loop->GetNbRingUses(), before + 1);
  for (int32_t i = 0; i < 2; ++i) {
    ZYLCXCell* cell = static_cast<ZYLSubdEdge*>(pieces[i])->GetClass();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetOccurences()->GetCount(), 2);
  }
  GetIsolateGarbage()->Add(uses[0]);
  GetIsolateGarbage()->Flush();
}

// The intersection edges that cut an edge: those of the partners of the
// confused edges lying on it, unless they limit a confusion; a partner
// that is no intersection edge is refused.
TEST_F(SubdEdgeCuttingTest, CuttingEdgesAreThePartnersIntersectionEdges) {
  ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
  auto onCurve = [&](double t) { return factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)); };
  std::unique_ptr<ZYLSubdEdge> lying[3];
  for (auto& edge : lying) {
    edge = std::make_unique<ZYLSubdEdge>(curve, onCurve(0.2), onCurve(0.4));
    uses[0]->LinkIsoDimContent(edge.get());
  }
  auto cutting = std::make_unique<ZYLSubdIntersectionEdge>(curve, onCurve(0.2), onCurve(0.4));
  auto plain = std::make_unique<ZYLSubdEdge>(curve, onCurve(0.2), onCurve(0.4));
  // lying[0] has no partner, lying[1] an intersection edge.
  lying[1]->SetConfusedEdge(cutting.get());
  cutting->SetConfusedEdge(lying[1].get());
  ZYLSubdArrayOccurenceP found(2);
  found.Add(uses[1]);  // what the caller held stays
  lying[2]->SetConfusedEdge(plain.get());
  EXPECT_EQ(RaisedId([&] { uses[0]->GetCuttingEdges(&found); }), static_cast<uint32_t>(ZYLSubdErrAbort));
  lying[2]->SetConfusedEdge(nullptr);
  found.RemoveAllFrom(1);
  EXPECT_EQ(uses[0]->GetCuttingEdges(&found), 1);
  ASSERT_EQ(found.GetCount(), 2);
  EXPECT_EQ(found[1], cutting.get());
  lying[1]->SetConfusedEdge(nullptr);
  cutting->SetConfusedEdge(nullptr);
  for (auto& edge : lying) uses[0]->UnlinkIsoDimContent(edge.get());
}

// The journal is told that a cell was made from the classes of the
// intersection edge's parents that must be logged (a use with an
// adjacent use in its shell is not); without journal nothing is asked;
// an edge kind without parents refuses, and so does a missing first
// parent.
TEST_F(SubdEdgeCuttingTest, JournalReportNamesTheLoggedParentsClasses) {
  ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
  auto onCurve = [&](double t) { return factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)); };
  auto cutting = std::make_unique<ZYLSubdIntersectionEdge>(curve, onCurve(0.2), onCurve(0.4));
  ZYLCXEdge* made = CuttingOf<ZYLCXEdge>(itf->CreateEdge());
  cutting->JournalReport(nullptr);  // no journal: nothing read
  ZYLKRNJournalList journal;
  GetParameters()->SetJournal(&journal);
  EXPECT_EQ(RaisedId([&] { cutting->JournalReport(made); }), static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_EQ(RaisedId([&] { uses[0]->JournalReport(made); }),
            static_cast<uint32_t>(ZYLSubdErrVirtualMethodCallIllegal));
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
  const struct {
    const char* name;
    ZYLSubdOccurence* parent;
    ZYLCXCell* origin;  // null: no origin logged
  } rows[] = {{"shared use", uses[0], nullptr},
              {"border use", edges[0]->GetSubdEdge(faces[0], 2), edges[0]}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    cutting->SetContainer(row.parent);
    const int32_t entries = journal.GetNumberOfEntries();
    cutting->JournalReport(made);
    ASSERT_EQ(journal.GetNumberOfEntries(), entries + 1);
    auto* item = journal.GetEntry(entries)->CastToReportItem();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetOldObjects().Size(), row.origin ? 1 : 0);
    if (row.origin) {
      EXPECT_EQ(item->GetOldObjects()[1], row.origin->GetCellInterface());
    }
    ASSERT_EQ(item->GetNewObjects().Size(), 1);
    EXPECT_EQ(item->GetNewObjects()[1], made->GetCellInterface());
  }
  cutting->SetContainer(nullptr);
  GetParameters()->SetJournal(nullptr);
}

// Twin data on every bounding vertex of the shared edge's ends (both
// uses) and on a use of another edge at vertex 1.
class SubdEdgeClassTwinTest : public SubdEdgeCuttingTest {
 protected:
  void SetUp() override {
    SubdEdgeCuttingTest::SetUp();
    other = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(faces[0], 2));
    for (ZYLSubdBoundingVertex* v : Marked()) v->SetTwinData(new ZYLSubdTwinVertexData(v));
  }
  std::vector<ZYLSubdBoundingVertex*> Marked() const {
    return {uses[0]->GetStart(), uses[0]->GetEnd(), uses[1]->GetStart(), uses[1]->GetEnd(), other->GetEnd()};
  }
  // For each of Marked(): holds twin data, against whether it should
  // (its concrete vertex is not among cleaned; with edge, also when it
  // lies on another edge's use).
  void ExpectHeld(std::vector<ZYLCXCell*> cleaned, ZYLCXCell* edge = nullptr) const {
    for (ZYLSubdBoundingVertex* v : Marked()) {
      bool cleanedHere = false;
      for (ZYLCXCell* c : cleaned) cleanedHere = cleanedHere || v->GetClass() == c;
      if (edge && v->GetEdge()->GetClass() != edge) cleanedHere = false;
      EXPECT_EQ(v->GetTwinData() != nullptr, !cleanedHere) << v;
    }
  }
  ZYLSubdEdgeCurve* other = nullptr;
};

TEST_F(SubdEdgeClassTwinTest, ClassTwinsCleanedOncePerVertex) {
  ZYLCXCell* start = uses[0]->GetStart()->GetClass();
  ZYLCXCell* end = uses[0]->GetEnd()->GetClass();
  ASSERT_NE(start, end);
  ASSERT_EQ(other->GetEnd()->GetClass(), start);
  for (ZYLCXVertex* v : vertices) v->SetCleanedTwin(ZYLSubdFalse);
  // A vertex marked cleaned already is left alone.
  static_cast<ZYLCXVertex*>(end)->SetCleanedTwin(ZYLSubdTrue);
  uses[0]->CleanBoundaryClassTwin();
  // At the start every use loses its twin data, the other edge's too.
  ExpectHeld({start});
  EXPECT_EQ(static_cast<ZYLCXVertex*>(start)->GetCleanedTwin(), ZYLSubdTrue);
  static_cast<ZYLCXVertex*>(end)->SetCleanedTwin(ZYLSubdFalse);
  uses[1]->CleanBoundaryClassTwin();
  ExpectHeld({start, end});
}

TEST_F(SubdEdgeClassTwinTest, ClassTwinsInWireContextKeepOtherEdges) {
  ZYLCXEdgeDomain* wire = CuttingOf<ZYLCXEdgeDomain>(itf->CreateWire());
  for (ZYLCXVertex* v : vertices) v->SetCleanedTwin(ZYLSubdFalse);
  uses[0]->CleanBoundaryClassTwinInWire(wire);
  // Edges in no wire are cleaned around the shared edge's class only; the
  // marks are not changed.
  ExpectHeld({uses[0]->GetStart()->GetClass(), uses[0]->GetEnd()->GetClass()}, edges[1]);
  EXPECT_EQ(vertices[1]->GetCleanedTwin(), ZYLSubdFalse);
}

TEST_F(SubdEdgeClassTwinTest, ClassTwinCleaningNeedsBothEndClasses) {
  ZYLSubdBoundingVertex* end = uses[0]->GetEnd();
  uses[0]->SetEnd(nullptr);
  for (ZYLCXVertex* v : vertices) v->SetCleanedTwin(ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { uses[0]->CleanBoundaryClassTwin(); }), static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_EQ(RaisedId([&] { uses[0]->CleanBoundaryClassTwinInWire(nullptr); }),
            static_cast<uint32_t>(ZYLSubdErrAbort));
  uses[0]->SetEnd(end);
  ExpectHeld({});
  for (ZYLCXVertex* v : vertices) EXPECT_EQ(v->GetCleanedTwin(), ZYLSubdFalse);
}

// A third face on the shared edge, the square standing on it in the plane
// x = 1, in a second shell; the first face lies between both shells. So
// the first face's use W of the shared edge is joined to the second
// face's use in the first shell and to the third face's use in the
// second: W stands in two pairs of its class.
class SubdEdgeThreeFaceTest : public SubdEdgeCuttingTest {
 protected:
  void SetUp() override {
    SubdEdgeCuttingTest::SetUp();
    const double corners[2][3] = {{1, 1, 1}, {1, 0, 1}};
    ZYLCXVertex* up[2] = {};
    for (int i = 0; i < 2; ++i) {
      up[i] = CuttingOf<ZYLCXVertex>(itf->CreateVertex());
      up[i]->SetPoint(
          factory.CreateCartesianPoint(ZYLMathPoint(corners[i][0], corners[i][1], corners[i][2])), 1);
    }
    // Edges 2-up0, up0-up1, up1-1.
    ZYLCXVertex* ends[3][2] = {{vertices[2], up[0]}, {up[0], up[1]}, {up[1], vertices[1]}};
    ZYLCXEdge* wall[3] = {};
    for (int e = 0; e < 3; ++e) {
      ZYLMathPoint a, b;
      ends[e][0]->GetPoint()->GetMathPoint(a);
      ends[e][1]->GetPoint()->GetMathPoint(b);
      ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(a, b));
      wall[e] = CuttingOf<ZYLCXEdge>(itf->CreateEdge());
      wall[e]->SetStartVertex(ends[e][0]);
      wall[e]->SetEndVertex(ends[e][1]);
      wall[e]->SetCurve(curve, 1);
      wall[e]->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                            factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    }
    ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
    ZYLFace* face = itf->CreateFace();
    face->SetSurface(plane, 1);
    ZYLLoop* loop = itf->CreateLoop(1);
    face->AddBoundingCell(edges[1]->GetCellInterface(), 1, loop);
    for (ZYLCXEdge* edge : wall) face->AddBoundingCell(edge->GetCellInterface(), 1, loop);
    third = CuttingOf<ZYLCXFace>(face);
    second = CuttingOf<ZYLCXShell>(itf->CreateShell(3));
    second->AddCellImpl(third, 1);
    second->AddCellImpl(faces[0], -1);
    itf->AddDomain(second->GetDomainInterface());
    // The sides of the three faces, set where the shells do not.
    faces[0]->GetSubdFace()->SetShells(shell, second);
    faces[1]->GetSubdFace()->SetShells(shell, nullptr);
    third->GetSubdFace()->SetShells(second, nullptr);
    w = uses[0];
    y = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(third, 2));
    ZYLSubdAdjacentLink::Insert(w, uses[1], shell);
    ZYLSubdAdjacentLink::Insert(y, w, second);
  }

  ZYLCXFace* third = nullptr;
  ZYLCXShell* second = nullptr;
  ZYLSubdEdgeCurve* w = nullptr;
  ZYLSubdEdgeCurve* y = nullptr;
};

TEST_F(SubdEdgeThreeFaceTest, TwinInTwoPairsIsCutOnce) {
  ASSERT_NE(y, nullptr);
  // The fixture: W in both pairs.
  ZYLSubdArrayBoundingEdgeP pairs(4);
  ZYLSubdArrayEdgeP singles(4), others(4);
  edges[1]->RetrieveBinomialAndMonomialEdges(&pairs, &singles, &others, shell, ZYLSubdFalse);
  int32_t inPairs = 0;
  for (int32_t i = 0; i < pairs.GetCount(); ++i) inPairs += pairs[i] == w ? 1 : 0;
  ASSERT_EQ(inPairs, 2);

  ZYLKRNJournalList journal;
  GetParameters()->SetJournal(&journal);
  GetParameters()->SetEdgeJournalling(ZYLSubdTrue);
  Cut(0.5);
  // The third use gets its own cutting vertex; the spare partner of the
  // pair goes with the cut's garbage.
  ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
  ZYLSubdIntersectionVertex* extra = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
      factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.5)), factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.5)),
      curve, curve, ZYLSubdLocationInside, ZYLSubdLocationInside);
  for (ZYLSubdIntersectionVertex* v : {extra, extra->GetInter()})
    v->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  y->LinkLowerDimContent(extra);
  GetIsolateGarbage()->Add(extra->GetInter());
  ZYLCXEdgeDomain* loops[3] = {w->RetrieveEdgeDomain(), uses[1]->RetrieveEdgeDomain(), y->RetrieveEdgeDomain()};
  int32_t before[3] = {};
  for (int f = 0; f < 3; ++f) before[f] = loops[f]->GetNbRingUses();

  ZYLSubdArrayOccurenceP pieces(4);
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  EXPECT_EQ(RaisedId([&] { status = w->DisconnectClass(ZYLSubdTrue, &pieces); }), 0u);
  EXPECT_EQ(status, ZYLSubdStatusReplaced);
  ASSERT_EQ(pieces.GetCount(), 2);
  // Every loop gained one use; each piece's class holds one piece of each
  // of the three uses.
  for (int f = 0; f < 3; ++f) EXPECT_EQ(loops[f]->GetNbRingUses(), before[f] + 1) << f;
  for (int32_t i = 0; i < 2; ++i) {
    ZYLCXCell* cell = static_cast<ZYLSubdEdge*>(pieces[i])->GetClass();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetOccurences()->GetCount(), 3);
  }
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  EXPECT_EQ(journal.GetEntry(0)->CastToReportItem()->GetNewObjects().Size(), 2);
  GetParameters()->SetJournal(nullptr);
  GetIsolateGarbage()->Add(w);
  GetIsolateGarbage()->Flush();
}

}  // namespace
