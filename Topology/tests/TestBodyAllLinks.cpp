// Everything below a body through its links, asked through its interface.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCellFactoryKRN.h"
#include "ZYLKRNContainer.h"
#include "ZYLMathTransformation.h"
#include "ZYLTopologyErrors.h"

namespace {

TEST_F(CubeTest, AllLinksOfABodyReachEveryObjectBelowOnce) {
  ZYLListPtrZYLIKRNObject links;
  links.Append(cube->body);  // emptied first
  cube->bodyItf->GetAllLinks(links);
  std::map<const ZYLKRNObject*, int> times;
  for (int i = 1; i <= links.Size(); ++i) ++times[links[i]];
  for (const auto& [object, count] : times) EXPECT_EQ(count, 1) << object;
  EXPECT_EQ(times.count(cube->body), 0u);
  // Every other topology object of the container, and the geometry under
  // the cells.
  std::vector<ZYLKRNObject*> objects;
  factory.GetContainer()->ListObjects(objects);
  int topology = 0;
  for (ZYLKRNObject* object : objects)
    if (object != cube->body && object->GetType() >= 500 && object->GetType() < 600) {
      ++topology;
      EXPECT_EQ(times.count(object), 1u) << object->GetType();
    }
  EXPECT_EQ(topology, 1 + 1 + 1 + 6 + 6 + 12 + 8);
  for (ZYLCXVertex* vertex : cube->vertices)
    EXPECT_EQ(times.count(ZYLKRNObject::FromInterface(vertex->GetPoint())), 1u);
  EXPECT_GT(links.Size(), topology);
  // The domains come first, in the body's order.
  ASSERT_GE(links.Size(), 1);
  EXPECT_EQ(links[1], cube->lump);
  // Asked again: the same list.
  ZYLListPtrZYLIKRNObject again;
  cube->bodyItf->GetAllLinks(again);
  ASSERT_EQ(again.Size(), links.Size());
  for (int i = 1; i <= links.Size(); ++i) EXPECT_EQ(again[i], links[i]);
}

TEST_F(CubeTest, AllLinksRefusals) {
  // An empty body lists nothing.
  ZYLBody* empty = factory.CreateBody();
  ZYLListPtrZYLIKRNObject links;
  links.Append(cube->body);
  empty->GetAllLinks(links);
  EXPECT_EQ(links.Size(), 0);
  // A factory that extends no body only empties the list.
  ZYLCellFactoryKRN orphan(nullptr);
  links.Append(cube->body);
  EXPECT_EQ(RaisedId([&] { orphan.GetAllLinks(links); }), 0u);
  EXPECT_EQ(links.Size(), 0);
  // Nor has it anything to move.
  EXPECT_EQ(RaisedId([&] { orphan.ApplyTransformation(ZYLMathTransformation()); }), 0u);
  // A body removed from its container (still held) refuses.
  auto* removed = CubeOf<ZYLCXBody>(empty);
  removed->KRNAddRef(1);
  factory.GetContainer()->Remove(removed, 0);
  ASSERT_TRUE(removed->IsDeleted());
  links.Append(cube->body);
  EXPECT_EQ(RaisedId([&] { empty->GetAllLinks(links); }), ZYLTopErrWrongCell);
  EXPECT_EQ(links.Size(), 0);
  removed->KRNRelease(1);
}

}  // namespace
