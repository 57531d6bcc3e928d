// Kept results and the container's removals: each result watches its own
// removal only, so a container holding many results removes an object in
// constant time and tears down in time linear in its objects.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ExtrusionFixture.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNRemovalWatch.h"
#include "ZYLTopPrism.h"

namespace {

class ResultScopeTest : public ExtrusionTest {};

// Many prisms kept one after the other: each result watches its own body's
// removal (no deletion callback of the container's, which every removal
// was offered to, one per kept result), the watches end with the bodies,
// and removing the results in any order still takes what each made.
TEST_F(ResultScopeTest, KeptResultsWatchOnlyTheirOwnRemoval) {
  constexpr int kResults = 40;
  ZYLKRNContainer* container = factory.GetContainer();
  const size_t watchesBefore = ZYLKRNRemovalWatchCount(container);
  std::vector<ZYLBody*> results;
  std::vector<size_t> made;
  for (int i = 0; i < kResults; ++i) {
    ZYLBody* profile = WireProfile({Square(20.0 * i, 0, 10)});
    const size_t before = Objects();
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, profile, ZYLMathVector(0, 0, 1), 0, 5));
    op->SetWireProfile();
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    results.push_back(op->GetResult());
    made.push_back(Objects() - before);
  }
  EXPECT_EQ(ZYLKRNRemovalWatchCount(container), watchesBefore + kResults);
  // Every other result first, then the rest newest first: each removal
  // takes exactly what its prism made.
  std::vector<int> order;
  for (int i = 0; i < kResults; i += 2) order.push_back(i);
  for (int i = kResults - 1; i > 0; i -= 2) order.push_back(i);
  for (const int i : order) {
    const size_t ahead = Objects();
    factory.Remove(dynamic_cast<ZYLKRNObject*>(results[i]->GetImpl()));
    EXPECT_EQ(ahead - Objects(), made[i]) << "result " << i;
  }
  EXPECT_EQ(ZYLKRNRemovalWatchCount(container), watchesBefore);
}

}  // namespace
