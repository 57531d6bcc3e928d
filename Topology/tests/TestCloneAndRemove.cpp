#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCloneManager.h"
#include "ZYLKRNContainer.h"
#include "ZYLTopologyErrors.h"

namespace {

std::map<int32_t, int> TopologyCounts(ZYLKRNContainer& container) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  std::map<int32_t, int> counts;
  for (ZYLKRNObject* object : objects)
    if (object->GetType() >= 500 && object->GetType() < 600) ++counts[object->GetType()];
  return counts;
}

TEST_F(CubeTest, CloneIntoAnotherContainer) {
  const std::map<int32_t, int> before = TopologyCounts(*factory.GetContainer());
  ZYLGeoFactoryKRN target;
  ZYLCloneManager manager(&target);
  auto* copy = dynamic_cast<ZYLCXBody*>(manager.ReadImage(cube->body));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ZYLCXBody::_CloneBody, nullptr);
  EXPECT_EQ(copy->GetActiveBody(), copy);
  EXPECT_EQ(TopologyCounts(*target.GetContainer()), before);
  EXPECT_EQ(TopologyCounts(*factory.GetContainer()), before);
  // The copy is a closed cube of its own, active in the new body.
  auto* lump = dynamic_cast<ZYLCXLump*>(copy->GetDomain(1)->GetImpl());
  ASSERT_NE(lump, nullptr);
  auto* volume = dynamic_cast<ZYLCXVolume*>(lump->GetCellImpl(1));
  auto* shell = dynamic_cast<ZYLCXShell*>(volume->GetDomain(1)->GetImpl());
  ASSERT_NE(shell, nullptr);
  EXPECT_NE(shell, cube->shell);
  EXPECT_EQ(shell->GetActiveBody(), copy);
  EXPECT_EQ(shell->IsClosed(), 1);
  for (int32_t rank = 1; rank <= 6; ++rank) {
    short o = 0, original = 0;
    ZYLCXCell* face = shell->GetCellImpl(rank, &o);
    cube->shell->GetCellImpl(rank, &original);
    EXPECT_EQ(o, original);
    EXPECT_EQ(face->GetContainer(), target.GetContainer());
    EXPECT_EQ(face->GetLeftShell(), shell);
    EXPECT_EQ(face->GetNbDomains(), 1);
  }
  // The original is unchanged and still active in its own body.
  EXPECT_EQ(cube->shell->GetActiveBody(), cube->body);
  EXPECT_EQ(cube->shell->IsClosed(), 1);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, SharedDomainsAreActivatedInTheCopy) {
  // Cloned into its own container, the lump is the same object: shared.
  ZYLCloneManager manager(&factory);
  manager.Add(cube->body);
  auto* copy = dynamic_cast<ZYLCXBody*>(manager.ReadImage(cube->body));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, cube->body);
  EXPECT_EQ(copy->GetDomain(1)->GetImpl(), static_cast<ZYLBaseUnknown*>(cube->lump));
  EXPECT_EQ(cube->lump->GetActiveBody(), copy);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, FailedCloneLeavesTheTargetAsItWas) {
  ZYLGeoFactoryKRN target;
  target.CreateCartesianPoint(ZYLMathPoint(5, 5, 5));
  const size_t objects = target.GetContainer()->GetObjectCount();
  // A face's surface removed but still held: it cannot be copied.
  ZYLKRNObject* plane = ZYLKRNObject::FromInterface(cube->faces[3]->GetGeometry(nullptr));
  factory.GetContainer()->Remove(plane, ZYLIKRNContainer::ZYLKeepDependancies);
  ZYLCloneManager manager(&target);
  EXPECT_NE(RaisedId([&] { manager.ReadImage(cube->body); }), 0u);
  EXPECT_EQ(target.GetContainer()->GetObjectCount(), objects);
  EXPECT_EQ(ZYLCXBody::_CloneBody, nullptr);
  EXPECT_EQ(cube->body->GetActiveBody(), cube->body);
  ZYLCXBody::CheckActivation();
}

// A failed copy in place discards what it made since it began while the
// body it made them in stays: an edge made active in the cube's body
// between two of its vertices, as an in-place copy makes one, goes with
// the discard, and the vertices forget it (the body's later removal walked
// up from them into the freed edge). The cube is as it was: its ring
// checks, and its removal reads nothing freed.
TEST_F(CubeTest, DiscardedEdgeOfAKeptBodyLeavesItsVertices) {
  ZYLKRNContainer* container = factory.GetContainer();
  const size_t objects = container->GetObjectCount();
  const uint32_t last = container->GetNextTag() - 1;
  ZYLCXVertex* start = cube->vertices[0];
  ZYLCXVertex* end = cube->vertices[7];
  const int32_t users = start->GetVertexUsers().Size();
  auto* diagonal = new ZYLCXEdge();
  container->Add(diagonal, 1);
  diagonal->Set(cube->body);
  diagonal->SetStartVertex(start);
  diagonal->SetEndVertex(end);
  ASSERT_EQ(diagonal->GetActiveBody(), cube->body);
  ASSERT_EQ(start->GetVertexUsers().Size(), users + 1);
  container->DiscardNewerThan(last);
  EXPECT_EQ(container->GetObjectCount(), objects);
  EXPECT_EQ(start->GetVertexUsers().Size(), users);
  EXPECT_EQ(end->GetVertexUsers().Size(), users);
  ZYLCXBody::CheckActivation();
  EXPECT_EQ(RaisedId([&] { container->Remove(cube->body, ZYLIKRNContainer::ZYLRemoveDependancies); }), 0u);
}

}  // namespace
