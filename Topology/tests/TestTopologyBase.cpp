#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLPoint.h"
#include "ZYLCellHashTable.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLMathTransformation.h"
#include "ZYLTopologyErrors.h"

namespace {

TEST_F(TriangleTest, BoxResetClimbsToABoxNotKept) {
  // The face and the shell keep no box: the climb goes through them and
  // stops at the body, whose box is not computed yet.
  EXPECT_EQ(face->Up(T::ScanResetBox, T::ActionPlain, nullptr, nullptr), 2);  // shell, body
  EXPECT_EQ(vertices[0]->Up(T::ScanResetBox, T::ActionPlain, nullptr, nullptr), 6);
  EXPECT_EQ(body->NeedToResetCachedBox(), 0);
  EXPECT_EQ(face->NeedToResetCachedBox(), 1);
  // A body keeps the box it computed until a climb resets it.
  ZYLMathBox box;
  body->GetBoundingBox(box);
  EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxComputed);
  EXPECT_EQ(face->Up(T::ScanResetBox, T::ActionPlain, nullptr, nullptr), 2);
  EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
}

TEST_F(TriangleTest, SupportsTakeAndDropAReferenceFromTheObject) {
  ZYLCartesianPoint* point = factory.CreateCartesianPoint(ZYLMathPoint(1, 2, 3));
  ZYLKRNObject* support = ZYLKRNObject::FromInterface(point);
  ASSERT_NE(support, nullptr);
  const uint32_t uses = support->GetUseCount();
  EXPECT_EQ(vertices[0]->AttachSupport(point), uses + 1);
  EXPECT_EQ(vertices[0]->DetachSupport(point), uses);

  // A removed support held by one use: deleted, still there.
  ZYLCartesianPoint* gone = factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0));
  ZYLKRNObject* goneObject = ZYLKRNObject::FromInterface(gone);
  goneObject->KRNAddRef(1);
  factory.GetContainer()->Remove(goneObject, 0);
  ASSERT_TRUE(goneObject->IsDeleted());
  const struct {
    const char* what;
    uint32_t id;
    std::function<void()> call;
  } rows[] = {
      {"attach nothing", ZYLTopErrWrongCell, [&] { vertices[0]->AttachSupport(nullptr); }},
      {"detach nothing", ZYLTopErrWrongCell, [&] { vertices[0]->DetachSupport(nullptr); }},
      {"attach a deleted support", ZYLTopErrWrongCell, [&] { vertices[0]->AttachSupport(gone); }},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), row.id) << row.what;
  goneObject->KRNRelease(1);

  // A frozen object refuses before the support changes.
  vertices[1]->PermanentFrozen();
  EXPECT_EQ(RaisedId([&] { vertices[1]->AttachSupport(point); }), ZYLKRNError::FrozenObject);
  EXPECT_EQ(support->GetUseCount(), uses);
}

TEST_F(TriangleTest, ActiveBodyAmongAListOfBodies) {
  ZYLBody* other = factory.CreateBody();
  ZYLListPtrZYLBody bodies;
  EXPECT_EQ(face->HasUpwardLinksInContextOfBodies(bodies), nullptr);
  bodies.Append(other);
  EXPECT_EQ(face->HasUpwardLinksInContextOfBodies(bodies), nullptr);
  bodies.Append(body->GetBodyInterface());
  EXPECT_EQ(face->HasUpwardLinksInContextOfBodies(bodies), body->GetBodyInterface());
  face->Inactivate(1);
  EXPECT_EQ(face->HasUpwardLinksInContextOfBodies(bodies), nullptr);
}

TEST_F(TriangleTest, RefusedOperations) {
  ZYLMathTransformation move;
  ZYLCXVertex* lone = body->CreateVertexInContainer();
  ZYLCell* edge = edges[0]->GetCellInterface();
  ZYLCell* vertex = vertices[0]->GetCellInterface();
  ZYLDomain* fresh = body->CreateLoopInContainer(1)->GetDomainInterface();
  ZYLDomain* held = loop->GetDomainInterface();
  const struct {
    const char* what;
    std::function<void()> call;
  } rows[] = {
      // Vertices and edges hold no domain: the operations are not offered,
      // whether the domain is new or another cell's.
      {"edge domain added", [&] { edge->AddDomain(fresh); }},
      {"edge domain removed", [&] { edge->RemoveDomain(held); }},
      {"edge domain added on the edge", [&] { edges[0]->AddDomain(held); }},
      {"edge domain removed on the edge", [&] { edges[0]->RemoveDomain(fresh); }},
      {"vertex domain added", [&] { vertex->AddDomain(fresh); }},
      {"vertex domain removed", [&] { vertex->RemoveDomain(held); }},
      {"vertex transformation", [&] { vertices[0]->ApplyTransformation(move); }},
      {"edge transformation", [&] { edges[0]->ApplyTransformation(move); }},
      {"face transformation", [&] { face->ApplyTransformation(move); }},
      {"body transformation", [&] { body->ApplyTransformation(move); }},
      {"vertex bounding cell", [&] { vertices[0]->AddBoundingCellImpl(lone, 1, nullptr); }},
      {"vertex unbounding cell", [&] { vertices[0]->RemoveBoundingCellImpl(lone, 1); }},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), ZYLTopErrUnavailable) << row.what;
  EXPECT_EQ(edges[0]->GetNbDomains(), 0);
  EXPECT_EQ(face->GetNbDomains(), 1);
  EXPECT_EQ(loop->GetExclusiveOwningCell(), face);
  // Asked on the cell itself, a vertex owns no domain: the wrong kind of
  // cell.
  EXPECT_EQ(RaisedId([&] { vertices[0]->AddDomainImpl(loop); }), ZYLTopErrWrongCellKind);
  EXPECT_EQ(face->IsDeepConfused(move, nullptr), 1);
  EXPECT_EQ(body->IsDeepConfused(move, nullptr), 1);
}

TEST_F(TriangleTest, EdgeLetsGoOfItsVertices) {
  ZYLEdge* edge = static_cast<ZYLEdge*>(edges[0]->GetCellInterface());
  // Any side: whichever end is the cell.
  edge->RemoveBoundingCell(vertices[1]->GetCellInterface());
  EXPECT_EQ(edges[0]->GetStartVertex(), vertices[0]);
  EXPECT_EQ(edges[0]->GetEndVertex(), nullptr);
  EXPECT_EQ(vertices[1]->GetNumberOfUpwardLinks(), 1);  // still the start of edge 1
  // Side 1 clears the start whatever the cell.
  edges[0]->RemoveBoundingCellImpl(nullptr, 1);
  EXPECT_EQ(edges[0]->GetStartVertex(), nullptr);
  EXPECT_EQ(vertices[0]->GetNumberOfUpwardLinks(), 1);
  EXPECT_EQ(RaisedId([&] { edge->RemoveBoundingCell(nullptr); }), ZYLTopErrMissingObject);
  // A frozen edge refuses.
  edges[1]->PermanentFrozen();
  EXPECT_EQ(RaisedId([&] { edges[1]->RemoveBoundingCellImpl(vertices[1], -1); }), ZYLKRNError::FrozenObject);
  EXPECT_EQ(edges[1]->GetStartVertex(), vertices[1]);
}

TEST_F(TriangleTest, AllCellsInATable) {
  std::unique_ptr<ZYLCellHashTable> edgesOf(body->GetAllCells(short{1}));
  ASSERT_EQ(edgesOf->Size(), 3);
  // In visit order, each once.
  const ZYLCell* cell = nullptr;
  for (ZYLCXEdge* edge : edges) {
    cell = edgesOf->Next(cell);
    EXPECT_EQ(cell, edge->GetCellInterface());
  }
  EXPECT_EQ(edgesOf->Next(cell), nullptr);
  EXPECT_EQ(edgesOf->Next(edges[1]->GetCellInterface()), edges[2]->GetCellInterface());
  EXPECT_EQ(edgesOf->Locate(face->GetCellInterface()), nullptr);
  std::unique_ptr<ZYLCellHashTable> all(body->GetAllCells(short{-1}));
  EXPECT_EQ(all->Size(), 7);
  // Nothing to search: an empty table all the same.
  for (ZYLCXTopology* start : {static_cast<ZYLCXTopology*>(face), static_cast<ZYLCXTopology*>(vertices[0])}) {
    std::unique_ptr<ZYLCellHashTable> none(start->GetAllCells(short{3}));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Size(), 0);
    EXPECT_EQ(none->Next(nullptr), nullptr);
  }
}

TEST_F(TriangleTest, PersistentLinksRingTheLocatedDomains) {
  ZYLCXLoop* inner = body->CreateLoopInContainer(-1);
  ZYLCXVertexInFace* isolated = body->CreateVertexInFaceInContainer();
  face->AddDomainImpl(inner);
  face->AddDomainImpl(isolated);
  face->ComputePersistentLinksForStream();
  EXPECT_EQ(loop->GetNextDomain(), inner);
  EXPECT_EQ(inner->GetNextDomain(), isolated);
  EXPECT_EQ(isolated->GetNextDomain(), loop);
  EXPECT_EQ(face->GetCheckMark(), 1);
  // Once per traversal mark.
  face->RemoveDomainImpl(isolated);
  face->ComputePersistentLinksForStream();
  EXPECT_EQ(inner->GetNextDomain(), isolated);
  face->SetCheckMark(0);
  face->ComputePersistentLinksForStream();
  EXPECT_EQ(inner->GetNextDomain(), loop);
  // A lone domain points to itself.
  body->ComputePersistentLinksForStream();
  EXPECT_EQ(shell->GetNextDomain(), shell);
}

}  // namespace
