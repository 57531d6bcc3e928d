// A boolean's result removed with what it alone used: the container holds
// again just what it held before the boolean (the operands, whole), for each
// kind of boolean. The boolean leaves nothing of its own behind that nothing
// holds (the faces, loops and points its cut replaced stayed, explicit),
// and a result's explicit cells, domains and geometry go with it, while
// what an operand still uses stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TestPeerBodies.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLMathConstants.h"
#include "ZYLTopologicalOperator.h"

namespace {

enum class RemovedResultKind : uint8_t { Union, Inter, Diff };

// The tags of the container's objects.
std::vector<uint32_t> RemovedResultTags(ZYLGeoFactoryKRN& factory) {
  std::vector<ZYLKRNObject*> objects;
  factory.GetContainer()->ListObjects(objects);
  std::vector<uint32_t> tags;
  for (const ZYLKRNObject* object : objects) tags.push_back(object->GetPersistentTag());
  return tags;
}

// The container's objects that nothing uses, bodies aside.
int RemovedResultUnused(ZYLGeoFactoryKRN& factory) {
  std::vector<ZYLKRNObject*> objects;
  factory.GetContainer()->ListObjects(objects);
  int unused = 0;
  for (const ZYLKRNObject* object : objects)
    unused += object->GetUseCount() == 0 && !dynamic_cast<ZYLBody*>(object->GetInterface());
  return unused;
}

TEST(RemovedResultBody, LeavesTheOperandsAsTheyWere) {
  const struct {
    const char* name;
    RemovedResultKind kind;
  } rows[] = {{"union", RemovedResultKind::Union},
              {"intersection", RemovedResultKind::Inter},
              {"difference", RemovedResultKind::Diff}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLGeoFactoryKRN factory;
    ZYLBody* first = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
    ZYLBody* second = BuildPeerBody(factory, PeerBox(5, 5, 5, 10, 10, 10));
    const std::vector<uint32_t> before = RemovedResultTags(factory);
    ZYLListPtrZYLCell firstFaces;
    first->GetAllCells(firstFaces, 2);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = row.kind == RemovedResultKind::Union   ? op.Union(first, second)
                      : row.kind == RemovedResultKind::Inter ? op.Inter(first, second)
                                                             : op.Diff(first, second);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(RemovedResultUnused(factory), 0);
    ZYLTopologicalOperator::RemoveBodyWithItsOwnTopology(result);
    EXPECT_EQ(RemovedResultTags(factory), before);
    // The operands are still whole.
    ZYLListPtrZYLCell faces;
    first->GetAllCells(faces, 2);
    EXPECT_EQ(faces.Size(), firstFaces.Size());
    EXPECT_EQ(faces.Size(), 6);
    // Nothing again for a removed body, or none.
    ZYLTopologicalOperator::RemoveBodyWithItsOwnTopology(nullptr);
    EXPECT_EQ(RemovedResultTags(factory), before);
  }
}

// A cell a caller holds stays with what it uses when its body goes.
TEST(RemovedResultBody, AHeldCellStays) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* first = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
  ZYLBody* second = BuildPeerBody(factory, PeerBox(5, 5, 5, 10, 10, 10));
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* result = op.Union(first, second);
  ASSERT_NE(result, nullptr);
  ZYLListPtrZYLCell faces;
  result->GetAllCells(faces, 2);
  ASSERT_GT(faces.Size(), 0);
  ZYLKRNObject* held = ZYLKRNObject::FromInterface(faces[1]);
  ASSERT_NE(held, nullptr);
  held->KRNAddRef();
  ZYLTopologicalOperator::RemoveBodyWithItsOwnTopology(result);
  EXPECT_FALSE(held->IsDeleted());
  ZYLListPtrZYLCell edges;
  faces[1]->GetBoundingCells(edges, 1);
  EXPECT_GT(edges.Size(), 0);
  for (int i = 1; i <= edges.Size(); ++i) EXPECT_FALSE(ZYLKRNObject::FromInterface(edges[i])->IsDeleted());
  held->KRNRelease();
}

// The skin operations of the operator: what they made for themselves on the
// way (the parts of the operands, the split of the volumes) goes with them,
// so that removing their result gives the container back its tags.
TEST(RemovedResultBody, SkinOperationsLeaveTheOperandsAsTheyWere) {
  const PeerPatch patch{ZYLMathPoint(5, 12, -15), ZYLMathVector(0, -1, 0), ZYLMathVector(1, 0, 0), 20,
                        ZYLPI / 2 - 0.6, ZYLPI / 2 + 0.6, 0, 14};
  const struct {
    const char* name;
    int which;
  } rows[] = {{"relimit", 0}, {"sew", 1}, {"split", 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLGeoFactoryKRN factory;
    ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
    ZYLBody* skin = BuildPeerPatchBody(factory, patch);
    const std::vector<uint32_t> before = RemovedResultTags(factory);
    ZYLTopBooleanOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = row.which == 0   ? op.RelimitBody(skin, box, 1)
                      : row.which == 1 ? op.SewSkin(box, skin, 1)
                                       : op.SplitBySkin(box, skin, 1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(RemovedResultUnused(factory), 0);
    ZYLTopologicalOperator::RemoveBodyWithItsOwnTopology(result);
    const std::vector<uint32_t> after = RemovedResultTags(factory);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after, before);
  }
}

}  // namespace
