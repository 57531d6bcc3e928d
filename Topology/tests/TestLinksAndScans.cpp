#include <gtest/gtest.h>

#include <sstream>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLBody.h"
#include "ZYLCXActivateControl.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXScanner.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathError.h"
#include "ZYLTopologyErrors.h"

namespace {

TEST_F(TriangleTest, LinksBothWaysAndCounts) {
  EXPECT_EQ(body->GetCircleCount(), 9);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), 9);
  // Downward.
  EXPECT_EQ(edges[0]->GetStartVertex(), vertices[0]);
  EXPECT_EQ(edges[0]->GetEndVertex(), vertices[1]);
  EXPECT_EQ(face->GetNbDomains(), 1);
  EXPECT_EQ(loop->GetNbCellUses(), 3);
  short orientation = 0;
  EXPECT_EQ(loop->GetCell(2, &orientation), edges[1]);
  EXPECT_EQ(orientation, 1);
  ZYLCXLinkType link;
  EXPECT_EQ(face->GetDownwardLink(0, link), loop);
  EXPECT_EQ(link, ZYLCXLinkTypeLocationOuter);
  // Upward: a vertex on two edges, one each side; an edge in one loop.
  ASSERT_EQ(vertices[0]->GetNumberOfUpwardLinks(), 2);
  EXPECT_EQ(vertices[0]->GetUpwardLink(0, link), edges[0]);
  EXPECT_EQ(link, ZYLCXLinkTypeSideLeft);
  EXPECT_EQ(vertices[0]->GetUpwardLink(1, link), edges[2]);
  EXPECT_EQ(link, ZYLCXLinkTypeSideRight);
  EXPECT_EQ(edges[1]->GetNumberOfUpwardLinks(), 1);
  EXPECT_EQ(edges[1]->GetTopologyUsage(), 1u);
  EXPECT_EQ(loop->GetOwningCells().Size(), 1);
  EXPECT_EQ(face->GetUpwardLink(0, link), shell);
  EXPECT_EQ(link, ZYLCXLinkTypeOrientationPositive);
  EXPECT_TRUE(shell->IsBodyBoundary());
  EXPECT_EQ(RaisedId([&] { vertices[2]->GetUpwardLink(5, link); }), 0x2000fu);
}

TEST_F(TriangleTest, ScansCountObjectsVisitsAndPaths) {
  EXPECT_EQ(body->Down(T::ScanAll, T::ActionPlain, nullptr, nullptr), 9);
  // Every path: vertices and edges shared by two paths are met twice.
  EXPECT_EQ(body->Down(T::ScanAllPaths, T::ActionPlain, nullptr, nullptr), 12);
  EXPECT_EQ(body->Down(T::ScanOneLevel, T::ActionPlain, nullptr, nullptr), 1);
  EXPECT_EQ(vertices[0]->Up(T::ScanAll, T::ActionPlain, nullptr, nullptr), 6);

  ZYLListPtrZYLCell cells;
  const struct {
    short dimension;
    int count;
  } rows[] = {{-1, 7}, {0, 3}, {1, 3}, {2, 1}, {3, 0}};
  for (const auto& row : rows) {
    body->GetAllCells(cells, row.dimension);
    EXPECT_EQ(cells.Size(), row.count) << "dimension " << row.dimension;
  }

  EXPECT_EQ(vertices[1]->HasUpwardPathToBody(body), body);
  EXPECT_EQ(vertices[1]->IsInside(body->GetBodyInterface()), 1);
  ZYLCXScanner path;
  EXPECT_EQ(vertices[1]->Up(T::ScanPath, T::ActionPlain, &path, face), 3);  // edge, loop, face
  ZYLCXTopology* objects[3];
  ZYLCXLinkType links[3];
  ASSERT_EQ(path.GetUpperPath(3, objects, links), 3);
  EXPECT_EQ(objects[2], face);
  EXPECT_EQ(objects[1], loop);
  EXPECT_EQ(path.GetUpperPath(2, objects, links), 0);
  EXPECT_EQ(objects[0], nullptr);
  // A lower path seen from its last object.
  ZYLCXTopology* two[2] = {edges[0], vertices[0]};
  ZYLCXLinkType twoLinks[2] = {ZYLCXLinkTypeOrientationPositive, ZYLCXLinkTypeSideLeft};
  ZYLCXScanner::ZYLCXInvertPath(2, two, twoLinks);
  EXPECT_EQ(two[0], edges[0]);
  EXPECT_EQ(two[1], nullptr);
  EXPECT_EQ(twoLinks[0], ZYLCXLinkTypeSideLeft);
  EXPECT_EQ(twoLinks[1], ZYLCXLinkTypeOrientationPositive);
  // No mark is left behind.
  for (ZYLCXTopology* object : {static_cast<ZYLCXTopology*>(body), static_cast<ZYLCXTopology*>(vertices[1])})
    EXPECT_EQ(object->GetStateWord() & 3u, 0u);
}

TEST_F(TriangleTest, BodyInactivationAndReactivation) {
  body->Inactivate(1);
  EXPECT_EQ(body->GetActiveBody(), nullptr);
  // The shell lost its link to the body; the rest keeps its links, still
  // on the ring, until the body drops what nothing uses.
  EXPECT_EQ(shell->GetUpwardLinkCount(), 0u);
  EXPECT_FALSE(shell->IsBodyBoundary());
  EXPECT_EQ(body->GetCircleCount(), 9);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), 8);
  EXPECT_EQ(edges[0]->GetUpwardLinkCount(), 1u);
  body->KeepUpwardLinksInsideBoundaries();
  EXPECT_EQ(body->GetCircleCount(), 0);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), 0);
  EXPECT_EQ(body->GetNextInCircle(), body);
  for (ZYLCXVertex* v : vertices) EXPECT_EQ(v->GetActiveBody(), nullptr);
  EXPECT_EQ(vertices[0]->GetNumberOfUpwardLinks(), 0);
  body->Activate();
  EXPECT_EQ(body->GetCircleCount(), 9);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), 9);
  EXPECT_EQ(vertices[0]->GetNumberOfUpwardLinks(), 2);
  EXPECT_EQ(edges[2]->GetUpwardLinkCount(), 1u);
  ZYLCXForceInactive(body->GetBodyInterface());
  ZYLCXForceInactive(body->GetBodyInterface());  // already inactive: nothing
  ZYLCXForceActivate(body->GetBodyInterface(), face->GetCellInterface());
  EXPECT_EQ(face->GetActiveBody(), body);
  EXPECT_EQ(vertices[2]->GetActiveBody(), body);
}

TEST_F(TriangleTest, InactiveBodyDropsRingMembersThatStillHaveLinks) {
  // Inactive body, members with upward links on its ring: each is
  // inactivated with whatever above it still links to it.
  body->Inactivate(1);
  ASSERT_GT(body->GetMembersWithUpwardLinks(), 0);
  ASSERT_EQ(RaisedId([&] { body->KeepUpwardLinksInsideBoundaries(); }), 0u);
  EXPECT_EQ(body->GetCircleCount(), 0);
  for (ZYLCXTopology* object : {static_cast<ZYLCXTopology*>(face), static_cast<ZYLCXTopology*>(loop),
                                static_cast<ZYLCXTopology*>(edges[1]), static_cast<ZYLCXTopology*>(vertices[2])}) {
    EXPECT_EQ(object->GetActiveBody(), nullptr);
    EXPECT_EQ(object->GetUpwardLinkCount(), 0u);
  }
  // Nothing is left to drop; the body activates again from scratch.
  body->KeepUpwardLinksInsideBoundaries();
  body->Activate();
  EXPECT_EQ(body->GetCircleCount(), 9);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), 9);
  EXPECT_EQ(vertices[0]->GetNumberOfUpwardLinks(), 2);
}

TEST_F(TriangleTest, ActivationMovesWholeIntoAnotherActiveBody) {
  ZYLCXBody* other = Of<ZYLCXBody>(factory.CreateBody());
  ZYLCXEdge* own = other->CreateEdgeInContainer();  // one member of its own
  const uint32_t usesBefore = other->GetUseCount();
  body->ActivateDomainsInAnotherBody(other);
  EXPECT_EQ(body->GetActiveBody(), nullptr);
  EXPECT_EQ(body->GetCircleCount(), 0);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), 0);
  EXPECT_EQ(body->GetNextInCircle(), body);
  EXPECT_EQ(other->GetCircleCount(), 10);
  EXPECT_EQ(other->GetUseCount(), usesBefore + 9);
  // The shell's link to the old body went away; the rest kept its links.
  EXPECT_FALSE(shell->IsBodyBoundary());
  EXPECT_EQ(shell->GetUpwardLinkCount(), 0u);
  EXPECT_EQ(other->GetMembersWithUpwardLinks(), 8);
  EXPECT_EQ(vertices[0]->GetNumberOfUpwardLinks(), 2);
  // Spliced after the target's own members, in the source's order.
  EXPECT_EQ(other->GetNextInCircle(), own);
  for (ZYLCXTopology* object : {static_cast<ZYLCXTopology*>(face), static_cast<ZYLCXTopology*>(vertices[1])})
    EXPECT_EQ(object->GetActiveBody(), other);
  // Nothing in the target uses the shell (nor its own free edge): they go
  // with what they held.
  other->KeepUpwardLinksInsideBoundaries();
  EXPECT_EQ(other->GetCircleCount(), 0);
  EXPECT_EQ(face->GetActiveBody(), nullptr);
  // Back in itself, the source rebuilds its links.
  body->Activate();
  EXPECT_EQ(body->GetCircleCount(), 9);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), 9);
  EXPECT_TRUE(shell->IsBodyBoundary());
}

TEST_F(TriangleTest, ActivatingABodyInAnotherOne) {
  ZYLCXBody* other = Of<ZYLCXBody>(factory.CreateBody());
  // Through Activate (body in another body) and from an inactive source
  // (each domain is activated in the target).
  body->ZYLCXTopology::Activate(other, 1);
  EXPECT_EQ(face->GetActiveBody(), other);
  ZYLCXBody* third = Of<ZYLCXBody>(factory.CreateBody());
  body->ActivateDomainsInAnotherBody(third);  // body inactive now
  EXPECT_EQ(shell->GetActiveBody(), third);
  EXPECT_EQ(face->GetActiveBody(), third);
  EXPECT_EQ(vertices[0]->GetNumberOfUpwardLinks(), 2);
  EXPECT_EQ(other->GetCircleCount(), 0);
  EXPECT_EQ(RaisedId([&] { third->ActivateDomainsInAnotherBody(third); }), 0x20009u);
  EXPECT_EQ(RaisedId([&] { third->ActivateDomainsInAnotherBody(nullptr); }), 0x20009u);
}

TEST_F(TriangleTest, OneBodyActiveForTwoDisjointBodies) {
  ZYLCXBody* second = Of<ZYLCXBody>(factory.CreateBody());
  ZYLCXWire* wire = second->CreateWireInContainer();
  ZYLCXEdge* free = second->CreateEdgeInContainer();
  free->SetGeometryOrientation(1);
  wire->AddCellImpl(free, 1);
  second->AddDomainImpl(wire);
  ZYLCXBody* target = Of<ZYLCXBody>(factory.CreateBody());
  target->IsActiveBodyForDisjointBodies(body, second);
  EXPECT_EQ(face->GetActiveBody(), target);
  EXPECT_EQ(free->GetActiveBody(), target);
  EXPECT_EQ(body->GetActiveBody(), nullptr);
  EXPECT_EQ(second->GetActiveBody(), nullptr);
  EXPECT_EQ(target->GetCircleCount(), 11);
  EXPECT_THROW(target->IsActiveBodyForDisjointBodies(nullptr, body), ZYLMathError);
  EXPECT_EQ(face->GetActiveBody(), target);
}

TEST_F(TriangleTest, OneBodyActiveForTwoTopologies) {
  ZYLCXBody* target = Of<ZYLCXBody>(factory.CreateBody());
  ZYLCXEdge* free = body->CreateEdgeInContainer();
  ZYLCXVertex* end = body->CreateVertexInContainer();
  free->SetStartVertex(end);
  const size_t objects = factory.GetContainer()->GetObjectCount();
  // Both inactive: the first is tried in a temporary body.
  body->Inactivate(1);
  body->KeepUpwardLinksInsideBoundaries();
  ASSERT_EQ(face->GetActiveBody(), nullptr);
  target->IsActiveBodyForDisjointTopologies(face, free);
  EXPECT_EQ(face->GetActiveBody(), target);
  EXPECT_EQ(free->GetActiveBody(), target);
  EXPECT_EQ(end->GetActiveBody(), target);
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), objects);  // the temporary body is gone
  // One active elsewhere: the other goes first.
  ZYLCXBody* elsewhere = Of<ZYLCXBody>(factory.CreateBody());
  ZYLCXBody* third = Of<ZYLCXBody>(factory.CreateBody());
  free->Activate(elsewhere, 1);
  third->IsActiveBodyForDisjointTopologies(face, free);
  EXPECT_EQ(face->GetActiveBody(), third);
  EXPECT_EQ(free->GetActiveBody(), third);
  // Sharing cells: activating the edge takes the face's activation away.
  ZYLCXBody* fourth = Of<ZYLCXBody>(factory.CreateBody());
  face->Inactivate(1);
  edges[0]->Inactivate(1);
  third->KeepUpwardLinksInsideBoundaries();
  const size_t before = factory.GetContainer()->GetObjectCount();
  EXPECT_EQ(RaisedId([&] { fourth->IsActiveBodyForDisjointTopologies(face, edges[0]); }), 0x20009u);
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before);
  EXPECT_THROW(fourth->IsActiveBodyForDisjointTopologies(face, nullptr), ZYLMathError);
}

TEST_F(TriangleTest, TouchingClimbsAndAFaceTouchesItsFirstLoop) {
  ZYLCXLoop* inner = body->CreateLoopInContainer(-1);
  face->AddDomainImpl(inner);  // second: the outer loop stays first
  // From the face up: the shell and the body; the loop below the face is
  // touched by the face itself, the inner loop and the edges are not.
  face->Up(T::ScanAll, T::ActionTouch, nullptr, nullptr);
  EXPECT_EQ(face->IsTouched(), 1);
  EXPECT_EQ(shell->IsTouched(), 1);
  EXPECT_EQ(body->IsTouched(), 1);
  EXPECT_EQ(loop->IsTouched(), 1);
  EXPECT_EQ(inner->IsTouched(), 0);
  EXPECT_EQ(edges[0]->IsTouched(), 0);
  // A plain climb touches nothing.
  loop->SetTouched(0);
  face->SetTouched(0);
  face->Up(T::ScanAll, T::ActionPlain, nullptr, nullptr);
  EXPECT_EQ(loop->IsTouched(), 0);
  EXPECT_EQ(face->IsTouched(), 0);
}

TEST_F(TriangleTest, OuterLoopStandsFirstAndFacesKeepVerticesInFace) {
  ZYLCXLoop* inner = body->CreateLoopInContainer(-1);
  ZYLCXLoop* outer = body->CreateLoopInContainer(1);
  ZYLCXVertexInFace* isolated = body->CreateVertexInFaceInContainer();
  face->AddDomainImpl(inner);
  face->AddDomainImpl(outer);
  face->AddDomainImpl(isolated);
  face->AddDomainImpl(inner);  // held already: nothing
  ZYLCXLinkType link;
  EXPECT_EQ(face->GetNbDomains(), 4);
  EXPECT_EQ(face->GetDownwardLink(0, link), outer);
  EXPECT_EQ(face->GetDownwardLink(2, link), inner);
  EXPECT_EQ(link, ZYLCXLinkTypeLocationInner);
  EXPECT_EQ(face->GetDownwardLink(3, link), isolated);
  EXPECT_EQ(link, ZYLCXLinkTypeNoAmbiguity);
  EXPECT_EQ(body->GetCircleCount(), 12);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), 12);
  face->RemoveDomainImpl(inner);
  EXPECT_EQ(face->GetNbDomains(), 3);
  EXPECT_EQ(inner->GetOwningCells().Size(), 0);
  EXPECT_EQ(inner->GetActiveBody(), nullptr);
}

TEST_F(TriangleTest, LumpOfAVolumeBoundedByTheShell) {
  ZYLCXVolume* volume = body->CreateVolumeInContainer();
  shell->SetLocation(1);  // a volume takes outer or inner shells
  volume->AddDomainImpl(shell);
  ZYLCXLump* lump = body->CreateLumpInContainer();
  lump->AddCellImpl(volume);
  body->AddDomainImpl(lump);
  EXPECT_EQ(body->GetCircleCount(), 11);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), 11);
  ZYLCXLinkType link;
  EXPECT_EQ(volume->GetUpwardLink(0, link), lump);
  EXPECT_EQ(volume->GetDownwardLink(0, link), shell);
  EXPECT_EQ(link, ZYLCXLinkTypeLocationOuter);
  EXPECT_EQ(shell->GetNumberOfUpwardLinks(), 2);  // the volume and the body
  EXPECT_EQ(lump->Down(T::ScanAll, T::ActionPlain, nullptr, nullptr), 10);
  // The deepest chain: vertex, edge, loop, face, shell, volume, lump.
  ZYLCXScanner path;
  EXPECT_EQ(vertices[0]->Up(T::ScanPath, T::ActionPlain, &path, lump), 6);
  body->Inactivate(1);
  body->Activate();
  EXPECT_EQ(body->GetCircleCount(), 11);
  EXPECT_EQ(volume->GetUpwardLinkCount(), 1u);
  EXPECT_EQ(shell->GetUpwardLinkCount(), 2u);
}

TEST_F(TriangleTest, RemovingAUseDropsWhatNothingUses) {
  EXPECT_EQ(loop->RemoveCellImpl(edges[2]), 1);
  EXPECT_EQ(loop->RemoveCellImpl(edges[2]), 0);
  EXPECT_EQ(edges[2]->GetActiveBody(), nullptr);
  EXPECT_EQ(edges[2]->GetTopologyUsage(), 0u);
  EXPECT_EQ(vertices[0]->GetNumberOfUpwardLinks(), 1);  // still on the first edge
  EXPECT_EQ(body->GetCircleCount(), 8);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), 8);
}

TEST_F(TriangleTest, InvalidLinksChangeNothing) {
  ZYLCXVertexInFace* vertexInFace = body->CreateVertexInFaceInContainer();
  vertexInFace->AddCellImpl(vertices[0]);
  const struct {
    const char* what;
    uint32_t id;
    std::function<void()> call;
  } rows[] = {
      {"edge orientation 0", 0x20006, [&] { loop->AddCellImpl(edges[0], 0); }},
      {"vertex in a loop", 0x20002, [&] { loop->AddCellImpl(vertices[0], 1); }},
      {"second vertex in face", 0x2000f, [&] { vertexInFace->AddCellImpl(vertices[1]); }},
      {"shell in a face", 0x20002, [&] { face->AddDomainImpl(shell); }},
      {"domain of a vertex", 0x20002, [&] { vertices[0]->AddDomainImpl(loop); }},
      {"path search without scanner", 0x20009, [&] { body->Down(T::ScanPath, T::ActionPlain, nullptr, face); }},
      {"statistics without scanner", 0x20009, [&] { body->Down(T::ScanAll, T::ActionStatistics, nullptr, nullptr); }},
      {"upward links under a face", 0x20009, [&] { body->Down(T::ScanAllPaths, T::ActionMakeUpwardLinks, nullptr, face); }},
      {"orientation 2", 0x2000B, [&] { IsOrientationKnown(2); }},
      {"side of a domain index", 0x2000f, [&] { shell->GetCell(2); }},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), row.id) << row.what;
  // An edge binds a vertex on side 1 or -1 only: side 2 binds nothing.
  edges[0]->AddBoundingCellImpl(vertices[2], 2, nullptr);
  EXPECT_EQ(edges[0]->GetEndVertex(), vertices[1]);
  EXPECT_EQ(loop->GetCell(4), nullptr);  // a loop answers null out of range
  EXPECT_EQ(loop->GetNbCellUses(), 3);
  EXPECT_EQ(vertexInFace->GetNbCellUses(), 1);
  EXPECT_EQ(edges[0]->GetStartVertex(), vertices[0]);
  EXPECT_EQ(IsOrientationKnown(-1), 0);
}

TEST_F(TriangleTest, ScannerErrorLeavesNoMark) {
  ZYLCXScanner plain;  // redefines no statistics
  EXPECT_EQ(RaisedId([&] { body->Down(T::ScanAll, T::ActionStatistics, &plain, nullptr); }), 0x20001u);
  for (ZYLCXTopology* object : {static_cast<ZYLCXTopology*>(body), static_cast<ZYLCXTopology*>(shell),
                                static_cast<ZYLCXTopology*>(loop), static_cast<ZYLCXTopology*>(vertices[2])})
    EXPECT_EQ(object->GetStateWord() & 3u, 0u);
  EXPECT_EQ(body->Down(T::ScanAll, T::ActionPlain, nullptr, nullptr), 9);
}

// The two faults that used to end the process now raise 0x20010.

TEST_F(TriangleTest, OwnershipGuardRaisesInsteadOfEnding) {
  ActivateAndTestOwnership(edges[1], body);  // active and reached: nothing
  ZYLCXBody* other = Of<ZYLCXBody>(factory.CreateBody());
  ZYLCXEdge* stranger = other->CreateEdgeInContainer();
  {
    ErrorOutput out;
    EXPECT_EQ(RaisedId([&] { ActivateAndTestOwnership(stranger, body); }), 0x20010u);
    EXPECT_NE(out.text.str().find("does not belong to ZYLBody"), std::string::npos);
    EXPECT_EQ(RaisedId([&] { ZYLCXRepairActivation(edges[1], body, 1); }), 0x20010u);
    EXPECT_NE(out.text.str().find("Activation Bug"), std::string::npos);
  }
  // Outside the test harness a repairable body is reactivated.
  ZYLCXRepairActivation(edges[1], body, 0);
  EXPECT_EQ(edges[1]->GetActiveBody(), body);
  EXPECT_EQ(RaisedId([&] { ActivateAndTestOwnership(nullptr, body); }), 0x20008u);
}

// The bulk form: the body's own cells pass (even one whose upward path is
// gone: no repair), a cell of another body is reported and raises.
TEST_F(TriangleTest, BulkOwnershipReportsAForeignCell) {
  ZYLCellHashTable cells(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 8);
  for (ZYLCXEdge* edge : edges) cells.Insert(edge->GetCellInterface());
  cells.Insert(face->GetCellInterface());
  ActivateAndTestOwnership(body, &cells, nullptr);
  ActivateAndTestOwnership(nullptr, &cells, nullptr);
  ActivateAndTestOwnership(body, nullptr, nullptr);
  ZYLCXBody* other = Of<ZYLCXBody>(factory.CreateBody());
  ZYLCXEdge* stranger = other->CreateEdgeInContainer();
  cells.Insert(stranger->GetCellInterface());
  ErrorOutput out;
  EXPECT_EQ(RaisedId([&] { ActivateAndTestOwnership(body, &cells, nullptr); }), 0x20010u);
  const std::string report = out.text.str();
  EXPECT_NE(report.find("does not belong to ZYLBody"), std::string::npos);
  // Every edge of the body is listed.
  for (ZYLCXEdge* edge : edges)
    EXPECT_NE(report.find(" " + std::to_string(edge->GetPersistentTag()) + "\n"), std::string::npos);
}

TEST_F(TriangleTest, UsageMismatchRaisesInsteadOfEnding) {
  edges[0]->CheckTopologyUsage(1);  // one use: agrees
  ErrorOutput out;
  EXPECT_EQ(RaisedId([&] { edges[0]->CheckTopologyUsage(2); }), 0x20010u);
  EXPECT_NE(out.text.str().find("expecting = 1 found = 2"), std::string::npos);
}

TEST_F(TriangleTest, ForceNotRemovable) {
  ZYLCXForceNotRemovable(face->GetCellInterface());
  EXPECT_EQ(face->IsRemovable(), 0);
  EXPECT_EQ(RaisedId([] { ZYLCXForceNotRemovable(nullptr); }), 0x20008u);
  // The list form skips a null face.
  ZYLFace* other = body->GetBodyInterface()->CreateFace();
  ZYLListPtrZYLFace faces;
  faces.Append(nullptr);
  faces.Append(other);
  ZYLCXForceNotRemovable(faces);
  EXPECT_EQ(Of<ZYLCXFace>(other)->IsRemovable(), 0);
}

}  // namespace
