// Objects of the cube removed through their container: each clears itself
// first, so that no survivor names it; the rest stays consistent and
// streams.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNStream.h"

namespace {

struct Removal {
  const char* name;
  std::function<ZYLKRNObject*(Cube&)> pick;
};

// Every topology object of the container is walked: its links, its
// downward links and its active body (a freed object named there is an
// ASan error). A removed object still named is held by its user.
void ExpectNoLinkToFreed(ZYLKRNContainer& container) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  const auto held = [](const ZYLKRNObject* object) { return !object || !object->IsDeleted() || object->GetUseCount() > 0; };
  for (ZYLKRNObject* object : objects) {
    auto* topology = dynamic_cast<ZYLCXTopology*>(object);
    if (!topology) continue;
    ZYLListPtrZYLIKRNObject links;
    topology->GetLinksKRN(links, ZYLKRNLinkWithOwner, nullptr, nullptr);
    for (ZYLKRNObject* link : links) EXPECT_TRUE(held(link)) << topology->IsA();
    for (int32_t i = 0; i < topology->GetNumberOfDownwardLinks(); ++i) {
      ZYLCXLinkType type;
      EXPECT_TRUE(held(topology->GetDownwardLink(i, type))) << topology->IsA() << " down " << i;
    }
    EXPECT_TRUE(held(topology->GetActiveBody())) << topology->IsA();
  }
}

class RemovalTest : public CubeTest, public ::testing::WithParamInterface<Removal> {};

// Removes the object picked with the mode given and checks the rest.
void RemoveAndCheck(ZYLKRNContainer& container, ZYLKRNObject* removed, int mode) {
  const uint32_t tag = removed->GetPersistentTag();
  const char* error = nullptr;
  ASSERT_EQ(RaisedId([&] { container.Remove(removed, mode); }, &error), 0u) << (error ? error : "");
  EXPECT_EQ(container.FindObjectFromTag(tag), nullptr);
  ExpectNoLinkToFreed(container);
  EXPECT_EQ(RaisedId([] { ZYLCXBody::CheckActivation(); }, &error), 0u) << (error ? error : "");
  // The rest is written and read back.
  ZYLKRNStream out;
  ZYLGeoFactoryKRN other;
  EXPECT_EQ(RaisedId([&] { container.Save(out); }, &error), 0u) << (error ? error : "");
  ZYLKRNStream in(out.GetData(), out.GetSize());
  EXPECT_EQ(RaisedId([&] { other.GetContainer()->Load(in); }, &error), 0u) << (error ? error : "");
  EXPECT_EQ(other.GetContainer()->GetObjectCount(), container.GetObjectCount());
}

TEST_P(RemovalTest, RemovedThroughTheContainer) {
  RemoveAndCheck(*factory.GetContainer(), GetParam().pick(*cube), ZYLIKRNContainer::ZYLKeepDependancies);
}

// What the object leaves unused goes with it when it is implicit.
TEST_P(RemovalTest, RemovedWithItsDependencies) {
  RemoveAndCheck(*factory.GetContainer(), GetParam().pick(*cube), ZYLIKRNContainer::ZYLRemoveDependancies);
}

INSTANTIATE_TEST_SUITE_P(
    Cube, RemovalTest,
    ::testing::Values(Removal{"Vertex", [](Cube& c) -> ZYLKRNObject* { return c.vertices[0]; }},
                      Removal{"Edge", [](Cube& c) -> ZYLKRNObject* { return c.edges[0]; }},
                      Removal{"Loop", [](Cube& c) -> ZYLKRNObject* { return c.loops[0]; }},
                      Removal{"Face", [](Cube& c) -> ZYLKRNObject* { return c.faces[0]; }},
                      Removal{"Shell", [](Cube& c) -> ZYLKRNObject* { return c.shell; }},
                      Removal{"Volume", [](Cube& c) -> ZYLKRNObject* { return c.volume; }},
                      Removal{"Lump", [](Cube& c) -> ZYLKRNObject* { return c.lump; }},
                      Removal{"Body", [](Cube& c) -> ZYLKRNObject* { return c.body; }}),
    [](const ::testing::TestParamInfo<Removal>& info) { return std::string(info.param.name); });

}  // namespace
