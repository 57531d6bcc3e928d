#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLSubdEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

ZYLCell* I(ZYLCXCell* cell) { return cell->GetCellInterface(); }

TEST_F(TriangleTest, IsOnBorderAnswersAndSides) {
  const struct {
    const char* name;
    ZYLCXCell* lower;
    ZYLCXCell* upper;
    unsigned char answer;
    short side;
  } rows[] = {
      {"start vertex", vertices[0], edges[0], 1, 1},
      {"end vertex", vertices[1], edges[0], 1, -1},
      {"cell itself", edges[0], edges[0], 1, 1},
      {"vertex off the edge", vertices[2], edges[0], 0, 2},
      {"same dimension", edges[1], edges[0], 0, 2},
      {"higher dimension", edges[0], vertices[0], 0, 2},
      // Two paths (through both edges): no side.
      {"vertex of the face", vertices[0], face, 1, 2},
  };
  for (const auto& row : rows) {
    short side = 0;
    EXPECT_EQ(row.lower->IsOnBorder(I(row.upper), &side), row.answer) << row.name;
    EXPECT_EQ(side, row.side) << row.name;
    ZYLCXBody::CheckActivation();
  }
  short side = 0;
  EXPECT_EQ(edges[0]->IsOnBorder(nullptr, &side), 0);
  EXPECT_EQ(side, 2);
}

TEST_F(TriangleTest, IsOnBorderGivesTheDomainBetween) {
  ZYLDomain* domain = nullptr;
  EXPECT_EQ(edges[1]->IsOnBorder(I(face), nullptr, &domain, body->GetBodyInterface()), 1);
  EXPECT_EQ(domain, loop->GetDomainInterface());
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, EdgeUnderFaceInAnActiveBody) {
  // A second face uses the first edge against its direction; a third uses
  // the second edge twice (both sides, as a seam): two paths, no side.
  ZYLBody* itf = body->GetBodyInterface();
  ZYLFace* across = itf->CreateFace();
  ZYLLoop* acrossLoop = itf->CreateLoop(1);
  across->AddBoundingCell(I(edges[0]), -1, acrossLoop);
  ZYLFace* seamed = itf->CreateFace();
  ZYLLoop* seamLoop = itf->CreateLoop(1);
  seamed->AddBoundingCell(I(edges[1]), 1, seamLoop);
  seamed->AddBoundingCell(I(edges[1]), -1, seamLoop);
  for (ZYLFace* added : {across, seamed}) shell->AddCellImpl(Of<ZYLCXFace>(added), 1);
  const struct {
    const char* name;
    ZYLCXEdge* edge;
    ZYLCell* face;
    unsigned char answer;
    short side;
    ZYLDomain* domain;
  } rows[] = {
      {"along, in the loop", edges[0], I(face), 1, 1, loop->GetDomainInterface()},
      {"against, in the other loop", edges[0], across, 1, -1, acrossLoop},
      {"not in that face", edges[1], across, 0, 2, nullptr},
      {"twice in one loop", edges[1], seamed, 1, 2, nullptr},
      {"last edge of the loop", edges[2], I(face), 1, 1, loop->GetDomainInterface()},
  };
  for (const auto& row : rows) {
    short side = 0;
    ZYLDomain* domain = nullptr;
    EXPECT_EQ(row.edge->IsOnBorder(row.face, &side, &domain, itf), row.answer) << row.name;
    EXPECT_EQ(side, row.side) << row.name;
    EXPECT_EQ(domain, row.domain) << row.name;
  }
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, FacesAcrossAnEdge) {
  // A second face uses the first edge against its direction, a third the
  // second edge twice (a seam).
  ZYLBody* itf = body->GetBodyInterface();
  ZYLFace* across = itf->CreateFace();
  across->AddBoundingCell(I(edges[0]), -1, itf->CreateLoop(1));
  ZYLFace* seamed = itf->CreateFace();
  ZYLLoop* seamLoop = itf->CreateLoop(1);
  seamed->AddBoundingCell(I(edges[1]), 1, seamLoop);
  seamed->AddBoundingCell(I(edges[1]), -1, seamLoop);
  for (ZYLFace* added : {across, seamed}) shell->AddCellImpl(Of<ZYLCXFace>(added), 1);
  const struct {
    const char* name;
    ZYLCXCell* from;
    ZYLCXEdge* edge;
    ZYLCell* answer;
    short orientation;
  } rows[] = {
      {"opposite sides", face, edges[0], across, 1},
      {"back again", Of<ZYLCXFace>(across), edges[0], I(face), 1},
      {"a free border", face, edges[2], nullptr, 0},
      {"from the seam", Of<ZYLCXFace>(seamed), edges[1], I(face), 1},
  };
  for (const auto& row : rows) {
    short orientation = 0;
    EXPECT_EQ(row.from->GetNeighborCell(I(row.edge), itf, &orientation), row.answer) << row.name;
    EXPECT_EQ(orientation, row.orientation) << row.name;
  }
  // A third face on the first edge: non-manifold; an edge off the face:
  // the wrong cell.
  ZYLFace* third = itf->CreateFace();
  third->AddBoundingCell(I(edges[0]), 1, itf->CreateLoop(1));
  shell->AddCellImpl(Of<ZYLCXFace>(third), 1);
  EXPECT_EQ(RaisedId([&] { face->GetNeighborCell(I(edges[0]), itf); }), ZYLTopErrNonManifold);
  EXPECT_EQ(RaisedId([&] { Of<ZYLCXFace>(across)->GetNeighborCell(I(edges[2]), itf); }), ZYLTopErrWrongCell);
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, IsolatedVertexInAFaceHasNoSide) {
  // One path, two dimensions apart: the answer is 1 with side 2 (no
  // error), and the vertex in face is the domain between.
  ZYLCXVertex* isolated = body->CreateVertexInContainer();
  ZYLCXVertexInFace* inFace = body->CreateVertexInFaceInContainer();
  inFace->AddCellImpl(isolated);
  face->AddDomainImpl(inFace);
  short side = 0;
  ZYLDomain* domain = nullptr;
  EXPECT_EQ(isolated->IsOnBorder(I(face), &side, &domain), 1);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(domain, inFace->GetDomainInterface());
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, MatterSide) {
  EXPECT_EQ(vertices[0]->GetMatterSide(I(edges[0])), 1);
  EXPECT_EQ(vertices[0]->GetMatterSide(I(edges[2])), -1);
  ZYLCXVolume* volume = body->CreateVolumeInContainer();
  EXPECT_EQ(RaisedId([&] { edges[0]->GetMatterSide(I(volume)); }), ZYLTopErrWrongCellKind);
  {
    ErrorOutput quiet;
    EXPECT_EQ(RaisedId([&] { vertices[2]->GetMatterSide(I(edges[0])); }), ZYLTopErrWrongCell);
  }
  EXPECT_EQ(RaisedId([&] { vertices[0]->GetMatterSide(nullptr); }), ZYLTopErrMissingObject);
  // A closed edge uses its vertex on both sides.
  ZYLCXEdge* closed = body->CreateEdgeInContainer();
  closed->SetStartVertex(vertices[1]);
  closed->SetEndVertex(vertices[1]);
  EXPECT_EQ(vertices[1]->GetMatterSide(I(closed)), 2);
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, NeighbourAcrossABorder) {
  ZYLBody* itf = body->GetBodyInterface();
  short orientation = 0;
  // e0 ends where e1 starts: opposite sides.
  EXPECT_EQ(edges[0]->GetNeighborCell(I(vertices[1]), itf, &orientation), I(edges[1]));
  EXPECT_EQ(orientation, 1);
  // A second edge ending at v1 uses it on the same side as e0.
  ZYLCXEdge* free = body->CreateEdgeInContainer();
  free->SetStartVertex(body->CreateVertexInContainer());
  free->SetEndVertex(nullptr);
  ZYLCXVertex* lonely = body->CreateVertexInContainer();
  free->SetEndVertex(lonely);
  EXPECT_EQ(free->GetNeighborCell(I(lonely), itf, &orientation), nullptr);  // a free border
  ZYLCXEdge* same = body->CreateEdgeInContainer();
  same->SetStartVertex(lonely);
  same->SetEndVertex(nullptr);
  ZYLCXVertex* other = body->CreateVertexInContainer();
  ZYLCXEdge* against = body->CreateEdgeInContainer();
  against->SetEndVertex(other);
  ZYLCXEdge* alike = body->CreateEdgeInContainer();
  alike->SetEndVertex(other);
  EXPECT_EQ(against->GetNeighborCell(I(other), itf, &orientation), I(alike));
  EXPECT_EQ(orientation, -1);
  // Three edges at v1: non-manifold.
  body->CreateEdgeInContainer()->SetStartVertex(vertices[1]);
  EXPECT_EQ(RaisedId([&] { edges[0]->GetNeighborCell(I(vertices[1]), itf); }), ZYLTopErrNonManifold);
  // Wrong dimension, border not on this cell, a volume.
  EXPECT_EQ(RaisedId([&] { edges[0]->GetNeighborCell(I(face), itf); }), ZYLTopErrWrongCell);
  EXPECT_EQ(RaisedId([&] { edges[0]->GetNeighborCell(I(lonely), itf); }), ZYLTopErrWrongCell);
  EXPECT_EQ(RaisedId([&] { edges[0]->GetNeighborCell(I(vertices[0]), nullptr); }), ZYLTopErrMissingObject);
  ZYLCXBody::CheckActivation();
}

// The neighbour across an edge of one or two faces, answered from the
// edge's index of faces: the face asked about may be either entry, an edge
// used twice by one face counts that face once, and every refusal keeps
// its code.
TEST_F(TriangleTest, NeighbourFromTheFacesOfAnEdge) {
  ZYLBody* itf = body->GetBodyInterface();
  const auto edge = [&] {
    ZYLEdge* made = itf->CreateEdge();
    made->AddBoundingCell(I(vertices[0]), 1, nullptr);
    made->AddBoundingCell(I(vertices[1]), -1, nullptr);
    Of<ZYLCXEdge>(made)->SetGeometryOrientation(1);
    return made;
  };
  const auto faceOn = [&](std::initializer_list<std::pair<ZYLCell*, short>> uses) {
    ZYLFace* made = itf->CreateFace();
    ZYLLoop* madeLoop = itf->CreateLoop(1);
    for (const auto& [used, side] : uses) made->AddBoundingCell(used, side, madeLoop);
    shell->AddCellImpl(Of<ZYLCXFace>(made), 1);
    return made;
  };
  ZYLFace* across = faceOn({{I(edges[0]), -1}});  // the other side of the first edge
  ZYLFace* alike = faceOn({{I(edges[1]), 1}});    // the same side of the second
  ZYLEdge* seam = edge();
  ZYLFace* seamed = faceOn({{seam, 1}, {seam, -1}});  // one face, both sides
  ZYLEdge* lone = edge();                             // no face
  ZYLFace* outside = faceOn({{edge(), 1}});
  constexpr short Untouched = 7;
  const struct {
    const char* name;
    ZYLCell* from;
    ZYLCell* border;
    ZYLCell* answer;
    short orientation;
    uint32_t raised;
  } rows[] = {
      {"this face first", I(face), I(edges[0]), across, 1, 0},
      {"this face second", across, I(edges[0]), I(face), 1, 0},
      {"the same side", I(face), I(edges[1]), alike, -1, 0},
      {"the same side, from the other", alike, I(edges[1]), I(face), -1, 0},
      {"a seam alone in its face", seamed, seam, nullptr, Untouched, 0},
      {"a seam of another face", I(face), seam, nullptr, Untouched, ZYLTopErrWrongCell},
      {"a free border of another face", across, I(edges[2]), nullptr, Untouched, ZYLTopErrWrongCell},
      {"two faces, neither this one", outside, I(edges[0]), nullptr, Untouched, ZYLTopErrWrongCell},
      {"no face", I(face), lone, nullptr, Untouched, ZYLTopErrNonManifold},
  };
  for (const auto& row : rows) {
    ZYLCXCell* from = Of<ZYLCXCell>(row.from);
    short orientation = Untouched;
    ZYLCell* answer = nullptr;
    EXPECT_EQ(RaisedId([&] { answer = from->GetNeighborCell(row.border, itf, &orientation); }), row.raised)
        << row.name;
    EXPECT_EQ(answer, row.answer) << row.name;
    EXPECT_EQ(orientation, row.orientation) << row.name;
    // Asked again, the index read by the first question answers the same.
    if (row.raised == 0) {
      EXPECT_EQ(from->GetNeighborCell(row.border, itf), row.answer) << row.name;
    }
  }
  ZYLCXBody::CheckActivation();
}

// The border's dimension, known from the kind of its interface, must be
// one below the cell's, for every pair of kinds; a volume then answers
// null without looking further.
TEST_F(TriangleTest, NeighbourBorderOfEachDimension) {
  ZYLBody* itf = body->GetBodyInterface();
  ZYLCXVolume* volume = body->CreateVolumeInContainer();
  ZYLCXCell* const cells[] = {vertices[0], edges[0], face, volume};
  for (ZYLCXCell* cell : cells)
    for (ZYLCXCell* border : cells) {
      const short dimensions[2] = {cell->GetLowDimension(), border->GetLowDimension()};
      if (border == vertices[0] && cell == edges[0]) continue;  // a neighbour across: tested above
      if (border == edges[0] && cell == face) continue;
      if (dimensions[1] + 1 != dimensions[0])
        EXPECT_EQ(RaisedId([&] { cell->GetNeighborCell(I(border), itf); }), ZYLTopErrWrongCell)
            << dimensions[0] << " across " << dimensions[1];
      else
        EXPECT_EQ(cell->GetNeighborCell(I(border), itf), nullptr) << dimensions[0] << " across " << dimensions[1];
    }
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, BoundedCellsOnASideAndTheirCount) {
  ZYLBody* itf = body->GetBodyInterface();
  ZYLCXEdge* closed = body->CreateEdgeInContainer();
  closed->SetStartVertex(vertices[1]);
  closed->SetEndVertex(vertices[1]);
  ZYLListPtrZYLCell any;
  vertices[1]->SensitiveGetBoundedCellsOnSide(2, itf, any);
  int closedTimes = 0;
  for (int i = 1; i <= any.Size(); ++i) closedTimes += any[i] == I(closed) ? 1 : 0;
  EXPECT_EQ(any.Size(), 4);
  EXPECT_EQ(closedTimes, 2);
  EXPECT_EQ(vertices[1]->GetNbBoundedCells(itf), 3u);
  ZYLListPtrZYLCell starts;
  vertices[1]->SensitiveGetBoundedCellsOnSide(1, itf, starts);
  EXPECT_EQ(starts.Size(), 2);  // e1 and the closed edge
  EXPECT_EQ(RaisedId([&] { vertices[1]->GetNbBoundedCells(nullptr); }), ZYLTopErrMissingObject);
  // A cell of another body: the ownership diagnosis refuses it (a cell
  // that does not belong to the body).
  ZYLCXBody* otherBody = Of<ZYLCXBody>(factory.CreateBody());
  {
    ErrorOutput quiet;
    EXPECT_EQ(RaisedId([&] { vertices[1]->GetNbBoundedCells(otherBody->GetBodyInterface()); }), ZYLTopErrWrongCell);
  }
  body->Activate();
  ZYLCXBody::CheckActivation();
}

// The neighbours of a cell share one of its boundary cells: each once, in
// the order met, never the cell itself.
TEST_F(TriangleTest, CellNeighboursShareABoundaryCell) {
  ZYLBody* itf = body->GetBodyInterface();
  ZYLListPtrZYLCell neighbours;
  neighbours.Append(face->GetCellInterface());  // emptied first
  edges[0]->CellNeighbours(itf, neighbours);
  ASSERT_EQ(neighbours.Size(), 2);
  EXPECT_NE(neighbours.Locate(edges[1]->GetCellInterface()), 0);
  EXPECT_NE(neighbours.Locate(edges[2]->GetCellInterface()), 0);
  // A second face on e0: the face's neighbour across it.
  ZYLFace* second = itf->CreateFace();
  ZYLLoop* ring = itf->CreateLoop(1);
  second->AddBoundingCell(edges[0]->GetCellInterface(), -1, ring);
  shell->AddCellImpl(Of<ZYLCXFace>(second), 1);
  face->CellNeighbours(itf, neighbours);
  ASSERT_EQ(neighbours.Size(), 1);
  EXPECT_EQ(neighbours[1], second);
  vertices[0]->CellNeighbours(itf, neighbours);
  EXPECT_EQ(neighbours.Size(), 0);
  EXPECT_EQ(RaisedId([&] { edges[0]->CellNeighbours(nullptr, neighbours); }), ZYLTopErrMissingObject);
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, CommonBorderCellsOfEdges) {
  ZYLListPtrZYLCell cells;
  edges[0]->GetCommonBorderCells(I(edges[1]), 1, cells, 0);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], I(vertices[1]));
  edges[0]->GetCommonBorderCells(I(edges[0]), 1, cells, 0);
  EXPECT_EQ(cells.Size(), 2);
  edges[0]->GetCommonBorderCells(I(edges[1]), 0, cells, 0);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(RaisedId([&] { edges[0]->GetCommonBorderCells(nullptr, 1, cells, 0); }), ZYLTopErrNullCell);
  EXPECT_EQ(RaisedId([&] { edges[0]->GetCommonBorderCells(I(face), 1, cells, 0); }), ZYLTopErrWrongCellKind);
  // Only another edge shares a border with an edge.
  EXPECT_EQ(RaisedId([&] { edges[0]->GetCommonBorderCellsImpl(face, 1, cells, 0); }), ZYLTopErrWrongCellKind);
}

TEST_F(TriangleTest, DomainsOfAFaceByRank) {
  ZYLBody* itf = body->GetBodyInterface();
  for (int i = 0; i < 2; ++i) face->AddDomainImpl(Of<ZYLCXLoop>(itf->CreateLoop(-1)));
  EXPECT_EQ(face->GetNbInternalDomains(), 2);
  EXPECT_EQ(face->GetDomain(1), loop->GetDomainInterface());  // the outer loop first
  EXPECT_EQ(RaisedId([&] { face->GetDomain(0); }), ZYLTopErrOutOfRange);
  EXPECT_EQ(RaisedId([&] { face->GetDomain(4); }), ZYLTopErrOutOfRange);
  EXPECT_EQ(RaisedId([&] { edges[0]->GetDomain(1); }), ZYLTopErrWrongCellKind);
  EXPECT_EQ(face->GetGeometryOrientation(), 1);
  EXPECT_EQ(RaisedId([&] { vertices[0]->GetCellInterface()->GetDomain(1); }), ZYLTopErrWrongCellKind);
  ZYLCXBody::CheckActivation();
}

}  // namespace

// The queries of an edge under a face read the edge's index of faces: it
// must follow every edit of the links between two queries (here with the
// index read before each edit).
TEST_F(TriangleTest, BorderQueriesFollowEditsOfTheLinks) {
  ZYLBody* itf = body->GetBodyInterface();
  ZYLFace* across = itf->CreateFace();
  ZYLLoop* acrossLoop = itf->CreateLoop(1);
  ZYLCXFace* acrossFace = Of<ZYLCXFace>(across);
  struct Expected {
    unsigned char onAcross;  // edges[0] on the border of across
    short sideOnAcross;
    ZYLCell* neighbour;  // across edges[0] from face
    short orientation;
    unsigned char secondOnFace;  // edges[1] on the border of face
  };
  const auto check = [&](const char* step, const Expected& expected) {
    short side = 0;
    ZYLDomain* domain = nullptr;
    EXPECT_EQ(edges[0]->IsOnBorder(across, &side, &domain), expected.onAcross) << step;
    EXPECT_EQ(side, expected.sideOnAcross) << step;
    EXPECT_EQ(domain, expected.onAcross ? acrossLoop : nullptr) << step;
    short orientation = 0;
    EXPECT_EQ(face->GetNeighborCell(I(edges[0]), itf, &orientation), expected.neighbour) << step;
    EXPECT_EQ(orientation, expected.orientation) << step;
    EXPECT_EQ(edges[1]->IsOnBorder(I(face)), expected.secondOnFace) << step;
    ZYLCXBody::CheckActivation();
  };
  check("a free border", {0, 2, nullptr, 0, 1});
  across->AddBoundingCell(I(edges[0]), -1, acrossLoop);
  shell->AddCellImpl(acrossFace, 1);
  check("a second face against the edge", {1, -1, across, 1, 1});
  // The use turned against its loop is on the other side.
  ZYLSubdBoundingEdge* acrossUse = edges[0]->GetSubdEdge(acrossFace, -1);
  acrossUse->SetOriVsEdgeDomain(static_cast<short>(-acrossUse->GetOriVsEdgeDomain()));
  check("its use on the other side", {1, 1, across, -1, 1});
  across->RemoveBoundingCell(I(edges[0]));
  check("the use removed", {0, 2, nullptr, 0, 1});
  face->RemoveDomain(loop->GetDomainInterface());
  EXPECT_EQ(edges[1]->IsOnBorder(I(face)), 0) << "the loop removed from the face";
  ZYLCXBody::CheckActivation();
}

// A face removed from its container after the index of its edge was read:
// the edge's border is free again, and its other face still bounds it
// (the index is read again, not the removed face's memory).
TEST_F(TriangleTest, NeighbourGoneWithItsRemovedFace) {
  ZYLBody* itf = body->GetBodyInterface();
  ZYLFace* across = itf->CreateFace();
  across->AddBoundingCell(I(edges[0]), -1, itf->CreateLoop(1));
  shell->AddCellImpl(Of<ZYLCXFace>(across), 1);
  ASSERT_EQ(face->GetNeighborCell(I(edges[0]), itf), across);
  factory.GetContainer()->Remove(Of<ZYLCXFace>(across), ZYLKRNContainer::ZYLRemoveDependancies);
  EXPECT_EQ(face->GetNeighborCell(I(edges[0]), itf), nullptr);
  short side = 0;
  EXPECT_EQ(edges[0]->IsOnBorder(I(face), &side), 1);
  EXPECT_EQ(side, 1);
  ZYLCXBody::CheckActivation();
}

// The index keeps each use's side once computed: every orientation the
// side is made of, changed after a query, must reach the next answer
// (the use's side as computed from its orientations, and the neighbour's
// orientation across the edge).
TEST_F(TriangleTest, BorderSidesFollowTheOrientations) {
  ZYLBody* itf = body->GetBodyInterface();
  ZYLFace* across = itf->CreateFace();
  ZYLLoop* acrossLoop = itf->CreateLoop(1);
  across->AddBoundingCell(I(edges[0]), -1, acrossLoop);
  ZYLCXFace* acrossFace = Of<ZYLCXFace>(across);
  shell->AddCellImpl(acrossFace, 1);
  ZYLSubdBoundingEdge* acrossUse = edges[0]->GetSubdEdge(acrossFace, 2);
  ZYLSubdBoundingEdge* faceUse = edges[0]->GetSubdEdge(face, 2);
  ASSERT_NE(acrossUse, nullptr);
  ASSERT_NE(faceUse, nullptr);
  const auto check = [&](const char* step, short expectedSide) {
    short side = 0;
    EXPECT_EQ(edges[0]->IsOnBorder(across, &side), 1) << step;
    EXPECT_EQ(side, acrossUse->GetSide(nullptr, 0)) << step;
    EXPECT_EQ(side, expectedSide) << step;
    short orientation = 0;
    EXPECT_EQ(face->GetNeighborCell(I(edges[0]), itf, &orientation), across) << step;
    const short mine = faceUse->GetSide(nullptr, 0), theirs = acrossUse->GetSide(nullptr, 0);
    EXPECT_EQ(orientation, (mine == 2 || mine != theirs) ? 1 : -1) << step;
    ZYLCXBody::CheckActivation();
  };
  check("as built", -1);
  Of<ZYLCXLoop>(acrossLoop)->SetOriVsFace(-1);
  check("the loop turned against its face", 1);
  acrossFace->SetGeometryOrientation(-1);
  check("the face's geometry turned (its loops with it)", 1);
  acrossUse->SetOriVsClass(static_cast<short>(-acrossUse->GetOriVsClass()));
  check("the use turned against its edge", -1);
  edges[0]->SetGeometryOrientation(-1);
  check("the edge's geometry turned (its uses with it)", -1);
  // The face's turn turned its loop back along it: turned against it again.
  Of<ZYLCXLoop>(acrossLoop)->SetOriVsFace(-1);
  check("the loop against its face again", 1);
}
