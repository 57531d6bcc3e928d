// Body tools: border cells, domains of one dimension, infinite bodies,
// activation, and the edits of edges, wires and faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "TestCubeFixture.h"
#include "TestPointBody.h"
#include "TestTopologyHelpers.h"
#include "ZYLCircle.h"
#include "ZYLKRNJournal.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLTopIterators.h"
#include "ZYLTopBodyTools.h"

namespace {

ZYLCell* BodyToolsItf(ZYLCXCell* cell) { return cell->GetCellInterface(); }

}  // namespace

TEST_F(CubeTest, BorderCellsOfTheBodyAndOfADomain) {
  // The closed cube has no border: every face bounds the volume once, but
  // every edge bounds two faces and every vertex three edges.
  ZYLListPtrZYLCell border;
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, border, 1, nullptr);
  EXPECT_EQ(border.Size(), 0);
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, border, 2, nullptr);
  EXPECT_EQ(border.Size(), 6);
  // Within one face's loop, each edge bounds that single face: all four
  // edges border the loop, and its vertices bound two loop edges each.
  ZYLDomain* loop = cube->loops[0]->GetDomainInterface();
  ZYLListPtrZYLCell loopEdges, loopVertices;
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, loopEdges, 1, loop);
  EXPECT_EQ(loopEdges.Size(), 4);
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, loopVertices, 0, loop);
  EXPECT_EQ(loopVertices.Size(), 0);
  // Out-of-range dimensions and a null body leave the list alone.
  ZYLListPtrZYLCell untouched;
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, untouched, 4, nullptr);
  ZYLTopBodyTools::GetDomainBoundingCells(cube->bodyItf, untouched, -2, nullptr);
  ZYLTopBodyTools::GetDomainBoundingCells(nullptr, untouched, 1, nullptr);
  EXPECT_EQ(untouched.Size(), 0);
}

TEST_F(CubeTest, BorderOfAnOpenFace) {
  // A lone face: its four edges bound one face each and are border cells,
  // listed from the last cell of the body to the first.
  ZYLBody* body = factory.CreateBody();
  ZYLFace* face = body->CreateFace();
  ZYLLoop* loop = body->CreateLoop(1);
  for (int k = 0; k < 4; ++k) {
    const auto [edge, side] = cube->Edge(Cube::Faces[0][k], Cube::Faces[0][(k + 1) % 4]);
    face->AddBoundingCell(BodyToolsItf(edge), side, loop);
  }
  ZYLShell* shell = body->CreateShell(1);
  shell->AddCell(face, 1);
  body->AddDomain(shell);
  ZYLListPtrZYLCell all, border;
  body->GetAllCells(all, 1);
  ZYLTopBodyTools::GetDomainBoundingCells(body, border, 1, nullptr);
  ASSERT_EQ(border.Size(), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(border[i], all[5 - i]);
}

TEST_F(CubeTest, MonoDimensionBodySharesTheDomains) {
  ZYLBody* result = nullptr;
  for (short dimension : {short{-1}, short{4}}) {
    ZYLTopBodyTools::GetMonoDimensionBody(&factory, cube->bodyItf, dimension, result, 0);
    EXPECT_EQ(result, nullptr);
  }
  ZYLTopBodyTools::GetMonoDimensionBody(&factory, cube->bodyItf, 1, result, 0);
  EXPECT_EQ(result, nullptr);  // no wire in the cube
  ZYLTopBodyTools::GetMonoDimensionBody(&factory, cube->bodyItf, 3, result, ZYLTopBodyTools::FreezeOn);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  EXPECT_EQ(result->GetDomain(1), cube->lump->GetDomainInterface());
  EXPECT_FALSE(result->IsModifiable());
}

TEST_F(CubeTest, FiniteCubeAndEdgeRemovalWithoutEdge) {
  EXPECT_EQ(ZYLTopBodyTools::GetInfinite(nullptr), 0);
  EXPECT_EQ(ZYLTopBodyTools::GetInfinite(cube->bodyItf), 0);
  EXPECT_EQ(RaisedId([&] { ZYLTopBodyTools::RemoveEdge(cube->bodyItf, nullptr); }), 0x20008u);
  ZYLTopBodyTools::ForceActivate(cube->bodyItf);
  EXPECT_EQ(cube->body->GetActiveBody(), cube->body);
  EXPECT_EQ(cube->faces[0]->GetActiveBody(), cube->body);
}

namespace {

// A body of one wire through the given edges, with their sides.
ZYLBody* BodyToolsWire(ZYLGeoFactory& factory, std::initializer_list<std::pair<ZYLCXEdge*, short>> uses) {
  ZYLBody* body = factory.CreateBody();
  ZYLWire* wire = body->CreateWire();
  for (const auto& [edge, side] : uses) wire->AddCell(edge->GetCellInterface(), side);
  body->AddDomain(wire);
  return body;
}

// The body of one vertex at point.
ZYLBody* BodyToolsPoint(ZYLGeoFactory& factory, const ZYLMathPoint& point) { return TestPointBody(factory, point); }

ZYLMathPoint BodyToolsPointOf(ZYLCell* vertex) {
  return static_cast<ZYLVertex*>(vertex)->GetPoint()->GetMathPoint();
}

ZYLWire* BodyToolsOnlyWire(ZYLBody* body) { return static_cast<ZYLWire*>(body->GetDomain(1)); }

}  // namespace

TEST_F(CubeTest, SplitEdgeInEveryLoopOfTheEdge) {
  ZYLEdge* edge = static_cast<ZYLEdge*>(cube->Edge(0, 1).first->GetCellInterface());
  ZYLBody* result = nullptr;
  ZYLVertex* made[2] = {reinterpret_cast<ZYLVertex*>(&result), nullptr};
  // No parameter: the body itself, the vertex slots untouched past n.
  ZYLTopBodyTools::SplitEdge(&factory, cube->bodyItf, edge, ZYLSetOfCrvParams(), result, 0, nullptr, made);
  EXPECT_EQ(result, cube->bodyItf);
  ZYLSetOfCrvParams half;
  half.Append(0.5);
  result = nullptr;
  ZYLTopBodyTools::SplitEdge(&factory, cube->bodyItf, edge, half, result, 0, nullptr, made);
  EXPECT_EQ(result, cube->bodyItf);
  ASSERT_NE(made[0], nullptr);
  const ZYLMathPoint middle = made[0]->GetPoint()->GetMathPoint();
  EXPECT_NEAR(middle.GetX(), 0.5, 1e-12);
  EXPECT_NEAR(middle.GetY(), 0, 1e-12);
  // Both faces along the edge (bottom 0 and front 2) now have five edges,
  // and the two pieces meet at the new vertex in each loop.
  for (int f : {0, 2}) {
    SCOPED_TRACE(f);
    ZYLDomain* loop = cube->loops[f]->GetDomainInterface();
    ASSERT_EQ(loop->GetNbCellUses(), 5);
    EXPECT_FALSE(cube->loops[f]->Owns(edge));
    int touching = 0;
    for (int k = 1; k <= 5; ++k) {
      ZYLListPtrZYLCell ends;
      loop->GetCell(k, nullptr)->GetBoundingCells(ends, 0);
      if (ends.Locate(made[0])) ++touching;
    }
    EXPECT_EQ(touching, 2);
    ZYLListPtrZYLCell vertices;
    loop->GetAllCells(vertices, 0);
    EXPECT_EQ(vertices.Size(), 5);
  }
}

TEST_F(CubeTest, SplitEdgeRefusesBadParameters) {
  ZYLEdge* edge = static_cast<ZYLEdge*>(cube->Edge(0, 1).first->GetCellInterface());
  const std::vector<std::vector<double>> rows = {{0.0}, {1.0}, {-0.5}, {1.5}, {0.6, 0.4}, {0.5, 0.5}};
  for (const auto& row : rows) {
    ZYLSetOfCrvParams params;
    for (double t : row) params.Append(t);
    ZYLBody* result = nullptr;
    EXPECT_EQ(RaisedId([&] { ZYLTopBodyTools::SplitEdge(&factory, cube->bodyItf, edge, params, result, 0); }),
              0x20009u);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(cube->loops[0]->GetDomainInterface()->GetNbCellUses(), 4);
  }
}

TEST_F(CubeTest, SplitEdgeOfOneLoopIsJournaled) {
  // A lone face: its edge lies in one loop, so the split is reported as
  // one item of type 24 from the edge to its two pieces.
  ZYLBody* body = factory.CreateBody();
  ZYLFace* face = body->CreateFace();
  ZYLLoop* loop = body->CreateLoop(1);
  for (int k = 0; k < 4; ++k) {
    const auto [edge, side] = cube->Edge(Cube::Faces[0][k], Cube::Faces[0][(k + 1) % 4]);
    face->AddBoundingCell(BodyToolsItf(edge), side, loop);
  }
  ZYLShell* shell = body->CreateShell(1);
  shell->AddCell(face, 1);
  body->AddDomain(shell);
  ZYLEdge* edge = static_cast<ZYLEdge*>(cube->Edge(0, 2).first->GetCellInterface());
  ZYLSetOfCrvParams third;
  third.Append(1.0 / 3);
  third.Append(2.0 / 3);
  ZYLKRNJournalList journal;
  ZYLBody* result = nullptr;
  ZYLTopBodyTools::SplitEdge(&factory, body, edge, third, result, ZYLTopBodyTools::FreezeOn, &journal);
  EXPECT_EQ(result, body);
  EXPECT_EQ(loop->GetNbCellUses(), 6);
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  ZYLKRNJournalItem* item = journal.GetEntry(0)->CastToReportItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), 24);
  EXPECT_EQ(item->GetOldObjects().Size(), 1);
  EXPECT_EQ(item->GetNewObjects().Size(), 3);
  EXPECT_FALSE(body->IsModifiable());

  // The body is frozen now: another edge is split on a duplicate, which
  // is journalled with the one item of type 24; the frozen body keeps its
  // loop.
  ZYLEdge* other = nullptr;
  for (int k = 0; k < 4 && !other; ++k) {
    ZYLCell* candidate = cube->Edge(Cube::Faces[0][k], Cube::Faces[0][(k + 1) % 4]).first->GetCellInterface();
    if (candidate != edge) other = static_cast<ZYLEdge*>(candidate);
  }
  ASSERT_NE(other, nullptr);
  ZYLSetOfCrvParams half;
  half.Append(0.5);
  ZYLKRNJournalList frozenJournal;
  ZYLBody* duplicate = nullptr;
  ZYLTopBodyTools::SplitEdge(&factory, body, other, half, duplicate, ZYLTopBodyTools::FreezeOn, &frozenJournal);
  ASSERT_NE(duplicate, nullptr);
  EXPECT_NE(duplicate, body);
  EXPECT_EQ(loop->GetNbCellUses(), 6);
  int splits = 0;
  for (int i = 0; i < frozenJournal.GetNumberOfEntries(); ++i) {
    ZYLKRNJournalItem* entry = frozenJournal.GetEntry(i)->CastToReportItem();
    if (entry && entry->GetType() == 24) ++splits;
  }
  EXPECT_EQ(splits, 1);
}

TEST_F(CubeTest, MergeBodiesSharingACellRaisesAndLeavesNoResult) {
  ZYLBody* first = BodyToolsWire(factory, {cube->Edge(0, 1), cube->Edge(1, 3)});
  ZYLBody* second = BodyToolsWire(factory, {cube->Edge(4, 5)});
  ZYLBody* sharing = BodyToolsWire(factory, {cube->Edge(1, 3), cube->Edge(3, 7)});
  ZYLListPtrZYLBody disjoint;
  disjoint.Append(first);
  disjoint.Append(second);
  ZYLBody* merged = nullptr;
  ZYLTopBodyTools::MergeBodies(&factory, disjoint, merged, ZYLTopBodyTools::FreezeOn);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetNbDomains(), 2);
  EXPECT_EQ(merged->GetDomain(2), second->GetDomain(1));
  // A result already set: nothing happens.
  ZYLBody* kept = merged;
  ZYLTopBodyTools::MergeBodies(&factory, disjoint, merged, 0);
  EXPECT_EQ(merged, kept);
  ZYLListPtrZYLBody shared;
  shared.Append(first);
  shared.Append(sharing);
  ZYLBody* partial = nullptr;
  ErrorOutput errors;
  EXPECT_EQ(RaisedId([&] { ZYLTopBodyTools::MergeBodies(&factory, shared, partial, 0); }), 0x20010u);
  EXPECT_EQ(partial, nullptr);
  EXPECT_NE(errors.text.str().find(" is already in merged body !"), std::string::npos);
  EXPECT_NE(errors.text.str().find("WARNING : ZYLDomain is not attached to merge body"), std::string::npos);
  // The inputs keep their domains.
  EXPECT_EQ(first->GetNbDomains(), 1);
  EXPECT_EQ(sharing->GetNbDomains(), 1);
}

TEST_F(CubeTest, InvertWireReversesOrderAndSides) {
  ZYLBody* body = BodyToolsWire(factory, {cube->Edge(0, 1), cube->Edge(1, 3), cube->Edge(3, 2)});
  ZYLBody* inverted = nullptr;
  ZYLTopBodyTools::InvertWire(&factory, body, inverted);
  ASSERT_NE(inverted, nullptr);
  ASSERT_EQ(inverted->GetNbDomains(), 1);
  ZYLWire* wire = BodyToolsOnlyWire(inverted);
  ASSERT_EQ(wire->GetNbCellUses(), 3);
  const std::pair<ZYLCXEdge*, short> expected[] = {cube->Edge(2, 3), cube->Edge(3, 1), cube->Edge(1, 0)};
  for (int k = 1; k <= 3; ++k) {
    short side = 0;
    EXPECT_EQ(wire->GetCell(k, &side), expected[k - 1].first->GetCellInterface());
    EXPECT_EQ(side, expected[k - 1].second);
  }
  EXPECT_FALSE(inverted->IsModifiable());
}

TEST_F(CubeTest, CloseWireAnswers) {
  // Closed already: 1; ends apart: 2.
  ZYLBody* square = BodyToolsWire(factory, {cube->Edge(0, 1), cube->Edge(1, 3), cube->Edge(3, 2), cube->Edge(2, 0)});
  ZYLBody* open = BodyToolsWire(factory, {cube->Edge(0, 1), cube->Edge(1, 3)});
  ZYLBody* result = nullptr;
  EXPECT_EQ(ZYLTopBodyTools::CloseWire(&factory, BodyToolsOnlyWire(square), result), 1);
  EXPECT_EQ(ZYLTopBodyTools::CloseWire(&factory, BodyToolsOnlyWire(open), result), 2);
  EXPECT_EQ(result, nullptr);
  // Three square sides and a fourth edge back to a second vertex at the
  // start point: closed on a new vertex, four edges.
  ZYLVertex* again = cube->bodyItf->CreateVertex();
  again->SetPoint(factory.CreateCartesianPoint(Cube::Corner(0)));
  ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(Cube::Corner(2), Cube::Corner(0)));
  auto* back = dynamic_cast<ZYLCXEdge*>(cube->bodyItf->CreateEdge()->GetImpl());
  back->SetStartVertex(cube->vertices[2]);
  back->SetEndVertex(dynamic_cast<ZYLCXVertex*>(again->GetImpl()));
  back->SetCurve(curve, 1);
  back->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                     factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
  ZYLBody* nearly = BodyToolsWire(factory, {cube->Edge(0, 1), cube->Edge(1, 3), cube->Edge(3, 2), {back, 1}});
  ASSERT_FALSE(BodyToolsOnlyWire(nearly)->IsClosed());
  EXPECT_EQ(ZYLTopBodyTools::CloseWire(&factory, BodyToolsOnlyWire(nearly), result), 0);
  ASSERT_NE(result, nullptr);
  ZYLWire* closed = BodyToolsOnlyWire(result);
  EXPECT_EQ(closed->GetNbCellUses(), 4);
  EXPECT_TRUE(closed->IsClosed());
  EXPECT_EQ(closed->GetCell(2, nullptr), cube->Edge(1, 3).first->GetCellInterface());
  EXPECT_FALSE(result->IsModifiable());
  EXPECT_FALSE(BodyToolsOnlyWire(nearly)->IsClosed());
}

TEST_F(CubeTest, CloseWireOfOneEdgeSplitsIt) {
  // A full circle as one open edge whose two vertices meet.
  ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1.0,
                                           ZYLCrvLimits(0, 2 * ZYLPI));
  ZYLSimCurve* curve = factory.CreateSimCurve(circle);
  ZYLBody* body = factory.CreateBody();
  ZYLVertex* ends[2];
  for (ZYLVertex*& end : ends) {
    end = body->CreateVertex();
    end->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(1, 0, 0)));
  }
  auto* edge = dynamic_cast<ZYLCXEdge*>(body->CreateEdge()->GetImpl());
  edge->SetStartVertex(dynamic_cast<ZYLCXVertex*>(ends[0]->GetImpl()));
  edge->SetEndVertex(dynamic_cast<ZYLCXVertex*>(ends[1]->GetImpl()));
  edge->SetCurve(curve, 1);
  edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                     factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2 * ZYLPI)));
  ZYLWire* wire = body->CreateWire();
  wire->AddCell(edge->GetCellInterface(), 1);
  body->AddDomain(wire);
  ZYLBody* result = nullptr;
  EXPECT_EQ(ZYLTopBodyTools::CloseWire(&factory, wire, result), 0);
  ASSERT_NE(result, nullptr);
  ZYLWire* closed = BodyToolsOnlyWire(result);
  EXPECT_EQ(closed->GetNbCellUses(), 2);
  EXPECT_TRUE(closed->IsClosed());
  // The given wire is left as it was.
  EXPECT_EQ(wire->GetNbCellUses(), 1);
  ZYLListPtrZYLCell vertices;
  closed->GetAllCells(vertices, 0);
  ASSERT_EQ(vertices.Size(), 2);
  std::vector<double> xs;
  for (ZYLCell* v : vertices) xs.push_back(BodyToolsPointOf(v).GetX());
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], -1, 1e-12);  // the half-way vertex
  EXPECT_NEAR(xs[1], 1, 1e-12);   // the closure vertex
}

TEST_F(CubeTest, InsertClosureVertexCodes) {
  ZYLBody* square = BodyToolsWire(factory, {cube->Edge(0, 1), cube->Edge(1, 3), cube->Edge(3, 2), cube->Edge(2, 0)});
  ZYLBody* open = BodyToolsWire(factory, {cube->Edge(0, 1), cube->Edge(1, 3)});
  ZYLBody* twoWires = BodyToolsWire(factory, {cube->Edge(0, 1)});
  twoWires->AddDomain(BodyToolsOnlyWire(open));
  ZYLBody* onVertex = BodyToolsPoint(factory, Cube::Corner(3));
  ZYLBody* midEdge = BodyToolsPoint(factory, ZYLMathPoint(1, 0.25, 0));
  ZYLBody* away = BodyToolsPoint(factory, ZYLMathPoint(0.5, 0.5, 0));
  ZYLBody* twoPoints = BodyToolsPoint(factory, Cube::Corner(3));
  twoPoints->AddDomain(BodyToolsPoint(factory, Cube::Corner(1))->GetDomain(1));
  struct Row {
    const char* what;
    ZYLBody* wire;
    ZYLBody* point;
    int code;
  };
  const Row rows[] = {
      {"two vertex domains", square, twoPoints, 11},
      {"a wire for the vertex", square, open, 10},
      {"two wires", twoWires, onVertex, 20},
      {"a solid for the wire", cube->bodyItf, onVertex, 21},
      {"an open wire", open, onVertex, 22},
      {"a point on no edge", square, away, 12},
  };
  for (const Row& row : rows) {
    ZYLBody* result = nullptr;
    EXPECT_EQ(ZYLTopBodyTools::InsertClosureVertex(&factory, row.wire, row.point, result), row.code) << row.what;
    EXPECT_EQ(result, nullptr) << row.what;
  }
  // On a wire vertex: the same four edges starting there.
  ZYLBody* moved = nullptr;
  ASSERT_EQ(ZYLTopBodyTools::InsertClosureVertex(&factory, square, onVertex, moved), 0);
  ZYLWire* wire = BodyToolsOnlyWire(moved);
  ASSERT_EQ(wire->GetNbCellUses(), 4);
  EXPECT_EQ(wire->GetCell(1, nullptr), cube->Edge(3, 2).first->GetCellInterface());
  // Inside an edge: that edge split there, the wire starting at the cut.
  ZYLBody* split = nullptr;
  ASSERT_EQ(ZYLTopBodyTools::InsertClosureVertex(&factory, square, midEdge, split), 0);
  wire = BodyToolsOnlyWire(split);
  ASSERT_EQ(wire->GetNbCellUses(), 5);
  EXPECT_TRUE(wire->IsClosed());
  ZYLListPtrZYLCell ends;
  wire->GetCell(1, nullptr)->GetBoundingCells(ends, 0);
  bool startsAtCut = false;
  for (ZYLCell* v : ends) startsAtCut = startsAtCut || (BodyToolsPointOf(v) - ZYLMathPoint(1, 0.25, 0)).Norm() < 1e-9;
  EXPECT_TRUE(startsAtCut);
  EXPECT_EQ(BodyToolsOnlyWire(square)->GetNbCellUses(), 4);
}

namespace {

ZYLCXCell* BodyToolsCX(ZYLCell* cell) { return dynamic_cast<ZYLCXCell*>(cell->GetImpl()); }

// Three faces in the plane z = 0 on one shell: a sliver face F bounded by
// two edges E0 and E1 that both run between A (0, 0) and B (1, 0), the
// square F0 below it sharing E0 and the square F1 above it sharing E1.
// E1 runs from A to B, or from B to A when reversed. Each edge has a
// curve of its own on a p-line of the plane; E0 runs against its curve
// (a p-line from B to A) when asked.
struct BodyToolsSliver {
  BodyToolsSliver(ZYLGeoFactoryKRN& f, bool reversed, bool e0Against = false) : factory(f) {
    body = factory.CreateBody();
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    auto vertex = [&](double u, double v) {
      ZYLMacroPoint* macro = factory.CreateMacroPoint();
      macro->Append(factory.CreateCartesianPoint(ZYLMathPoint(u, v, 0)));
      ZYLVertex* made = body->CreateVertex();
      made->SetPoint(macro);
      return std::pair{made, ZYLSurParam(u, v)};
    };
    const auto a = vertex(0, 0), b = vertex(1, 0), c = vertex(1, -1), d = vertex(0, -1), g = vertex(1, 1),
               h = vertex(0, 1);
    auto edge = [&](const std::pair<ZYLVertex*, ZYLSurParam>& from, const std::pair<ZYLVertex*, ZYLSurParam>& to,
                    bool against = false) {
      ZYLPLine* line = against ? factory.CreatePLine(plane, to.second, from.second)
                               : factory.CreatePLine(plane, from.second, to.second);
      ZYLSimCurve* curve = factory.CreateSimCurve(line);
      ZYLCXEdge* made = BodyToolsCX(body->CreateEdge())->CastToEdge();
      made->SetStartVertex(BodyToolsCX(from.first)->CastToVertex());
      made->SetEndVertex(BodyToolsCX(to.first)->CastToVertex());
      made->SetCurve(curve, against ? -1 : 1);
      made->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(against ? 1 : 0)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(against ? 0 : 1)));
      lines.push_back(line);
      return static_cast<ZYLEdge*>(made->GetCellInterface());
    };
    e0 = edge(a, b, e0Against);
    e1 = reversed ? edge(b, a) : edge(a, b);
    const short e1Up = reversed ? -1 : 1;  // E1's side in F1, which runs A -> B
    shell = body->CreateShell(1);
    auto face = [&](std::initializer_list<std::pair<ZYLEdge*, short>> uses) {
      ZYLFace* made = body->CreateFace();
      made->SetSurface(plane, 1);
      ZYLLoop* loop = body->CreateLoop(1);
      for (const auto& [use, side] : uses) made->AddBoundingCell(use, side, loop);
      shell->AddCell(made, 1);
      return made;
    };
    sliver = face({{e0, 1}, {e1, static_cast<short>(-e1Up)}});
    f0 = face({{edge(d, c), 1}, {edge(c, b), 1}, {e0, -1}, {edge(a, d), 1}});
    f1 = face({{e1, e1Up}, {edge(b, g), 1}, {edge(g, h), 1}, {edge(h, a), 1}});
    body->AddDomain(shell);
  }

  ZYLGeoFactoryKRN& factory;
  ZYLBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLShell* shell = nullptr;
  ZYLEdge *e0 = nullptr, *e1 = nullptr;
  ZYLFace *sliver = nullptr, *f0 = nullptr, *f1 = nullptr;
  std::vector<ZYLPLine*> lines;  // in creation order: E0's, E1's, then the squares'
};

}  // namespace

TEST_F(CubeTest, RemoveFaceJoinsTheTwoEdgesOfASliver) {
  const struct {
    const char* what;
    bool reversed, e0Against;
  } cases[] = {
      {"E1 along E0", false, false},
      {"E1 against E0", true, false},
      {"E1 along E0, E0 against its curve", false, true},
      {"E1 against E0, E0 against its curve", true, true},
  };
  for (const auto& [what, reversed, e0Against] : cases) {
    SCOPED_TRACE(what);
    BodyToolsSliver s(factory, reversed, e0Against);
    ZYLDomain* loop1 = nullptr;
    {
      short side = 0;
      std::unique_ptr<ZYLBoundedCellsIterator> it(s.e1->CreateBoundedCellsIterator(s.body));
      it->Reset();
      while (ZYLCell* above = it->Next(&side, &loop1))
        if (above == s.f1) break;
    }
    ASSERT_NE(loop1, nullptr);
    const int rank = dynamic_cast<ZYLCXDomain*>(loop1->GetImpl())->GetCellRank(s.e1);
    ZYLTopBodyTools::RemoveFace(s.body, s.sliver);

    EXPECT_EQ(s.shell->GetNbCellUses(), 2);
    auto* loop = dynamic_cast<ZYLCXDomain*>(loop1->GetImpl());
    EXPECT_EQ(loop->GetCellRank(s.e1), 0);
    short side = 0;
    EXPECT_EQ(loop->GetCellRank(s.e0, &side), rank);
    EXPECT_EQ(s.e0->GetNbBoundedCells(s.body), 2);
    // E0 lies on both p-lines now, still from A to B.
    ZYLCXEdge* e0 = BodyToolsCX(s.e0)->CastToEdge();
    short orientation = 0;
    ZYLEdgeCurve* curve = e0->GetCurve(&orientation);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetNumberOfCurves(), 2);
    EXPECT_EQ(orientation, e0Against ? -1 : 1);
    EXPECT_EQ(e0->GetGeometryOnFace(BodyToolsCX(s.f0), -1, nullptr, nullptr, nullptr), s.lines[0]);
    // F1 runs A -> B along E0: E0's side there is 1 either way.
    EXPECT_EQ(e0->GetGeometryOnFace(BodyToolsCX(s.f1), 1, nullptr, nullptr, nullptr), s.lines[1]);
    ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
    e0->GetVerticesPointsOnEdgeCurve(&start, &end);
    ASSERT_TRUE(start && end);
    EXPECT_LT((start->GetMathPoint() - ZYLMathPoint(0, 0, 0)).Norm(), 1e-9);
    EXPECT_LT((end->GetMathPoint() - ZYLMathPoint(1, 0, 0)).Norm(), 1e-9);
  }
}

TEST_F(CubeTest, RemoveFaceRefusalsChangeNothing) {
  BodyToolsSliver s(factory, false);
  ZYLFace* loose = s.body->CreateFace();
  const struct {
    const char* what;
    ZYLBody* body;
    ZYLFace* face;
    uint32_t id;
  } cases[] = {
      {"no body", nullptr, s.sliver, 0x20008u},
      {"no face", s.body, nullptr, 0x20008u},
      {"a face on no shell", s.body, loose, 0x20008u},
      {"a face of four edges", s.body, s.f0, 0x20009u},
  };
  ZYLEdgeCurve* before = BodyToolsCX(s.e0)->CastToEdge()->GetCurve(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RaisedId([&] { ZYLTopBodyTools::RemoveFace(c.body, c.face); }), c.id);
    EXPECT_EQ(s.shell->GetNbCellUses(), 3);
    EXPECT_EQ(BodyToolsCX(s.e0)->CastToEdge()->GetCurve(nullptr), before);
    EXPECT_EQ(s.e1->GetNbBoundedCells(s.body), 2);
  }
  // A frozen body refuses the change.
  s.body->Completed(1, "sliver");
  EXPECT_NE(RaisedId([&] { ZYLTopBodyTools::RemoveFace(s.body, s.sliver); }), 0u);
  EXPECT_EQ(s.shell->GetNbCellUses(), 3);
  EXPECT_EQ(BodyToolsCX(s.e0)->CastToEdge()->GetCurve(nullptr), before);
  EXPECT_EQ(s.e1->GetNbBoundedCells(s.body), 2);
}

TEST_F(CubeTest, SplitEdgeAgainstItsCurveKeepsEachPieceOnItsVertices) {
  // E0 runs from A to B against its curve: the parameter 0.25 on the curve
  // lies at (0.75, 0). Each piece's points stay at its own vertices, in
  // the square below and in the sliver alike.
  BodyToolsSliver s(factory, false, true);
  ZYLSetOfCrvParams at;
  at.Append(0.25);
  ZYLBody* result = nullptr;
  ZYLVertex* made = nullptr;
  ZYLTopBodyTools::SplitEdge(&factory, s.body, s.e0, at, result, ZYLTopBodyTools::FreezeOff, nullptr, &made);
  ASSERT_EQ(result, s.body);
  ASSERT_NE(made, nullptr);
  EXPECT_LT((BodyToolsPointOf(made) - ZYLMathPoint(0.75, 0, 0)).Norm(), 1e-9);
  for (ZYLFace* face : {s.f0, s.sliver}) {
    ZYLListPtrZYLCell edges;
    face->GetBoundingCells(edges, 1);
    int pieces = 0;
    for (ZYLCell* cell : edges) {
      ZYLCXEdge* edge = BodyToolsCX(cell)->CastToEdge();
      if (edge->GetStartVertex() != BodyToolsCX(made)->CastToVertex() &&
          edge->GetEndVertex() != BodyToolsCX(made)->CastToVertex())
        continue;
      ++pieces;
      ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&start, &end);
      ASSERT_TRUE(start && end);
      EXPECT_LT((start->GetMathPoint() - BodyToolsPointOf(edge->GetStartVertex()->GetCellInterface())).Norm(), 1e-9);
      EXPECT_LT((end->GetMathPoint() - BodyToolsPointOf(edge->GetEndVertex()->GetCellInterface())).Norm(), 1e-9);
    }
    EXPECT_EQ(pieces, 2);
  }
}

TEST_F(CubeTest, SplitEdgeOfAFrozenBodySplitsADuplicateAndLeavesTheInput) {
  // A frozen body is split on a duplicate: the result is another body and
  // the input keeps its loops and its edge whole.
  BodyToolsSliver s(factory, false);
  s.body->Completed(1, "sliver");
  ASSERT_FALSE(s.body->IsModifiable());
  ZYLListPtrZYLCell before;
  s.f0->GetBoundingCells(before, 1);
  ZYLSetOfCrvParams half;
  half.Append(0.5);
  ZYLBody* result = nullptr;
  EXPECT_EQ(RaisedId([&] {
              ZYLTopBodyTools::SplitEdge(&factory, s.body, s.e0, half, result, ZYLTopBodyTools::FreezeOn);
            }),
            0u);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, s.body);
  ZYLListPtrZYLCell after;
  s.f0->GetBoundingCells(after, 1);
  EXPECT_EQ(after.Size(), before.Size());
  EXPECT_TRUE(after.Locate(s.e0));
  EXPECT_EQ(s.e0->GetNbBoundedCells(s.body), 2);
  EXPECT_FALSE(s.body->IsModifiable());
}
