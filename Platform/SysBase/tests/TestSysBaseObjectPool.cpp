// The small-object pool behind ZYLBaseUnknown's operator new and delete.
#include "ZYLBaseUnknown.h"
#include "ZYLObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

class SysBasePooledThing : public ZYLBaseUnknown {
 public:
  explicit SysBasePooledThing(int iValue) : _value(iValue) {}
  int _value;
  double _payload[3] = {1.0, 2.0, 3.0};
};

// Requests at each class boundary, and past the largest pooled size.
TEST(SysBaseObjectPool, BlocksOfEverySizeAreAlignedWritableAndDistinct) {
  const size_t sizes[] = {1,  15, 16, 17, 32, 48, 63, 64, 65, 127, 128, 129, 240, 255, ZYLObjectPool::kLargest,
                          ZYLObjectPool::kLargest + 1, 4096};
  std::vector<std::pair<void*, size_t>> blocks;
  for (int round = 0; round < 3; ++round)
    for (size_t size : sizes) {
      void* block = ZYLObjectPool::Allocate(size);
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % ZYLObjectPool::kGrain, 0u) << size;
      std::memset(block, static_cast<int>(blocks.size() & 0xFF), size);
      blocks.emplace_back(block, size);
    }
  // No two live blocks overlap: each still holds its own fill.
  for (size_t i = 0; i < blocks.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(blocks[i].first);
    for (size_t b = 0; b < blocks[i].second; ++b) ASSERT_EQ(bytes[b], i & 0xFF) << "block " << i << " byte " << b;
  }
  for (const auto& [block, size] : blocks) ZYLObjectPool::Release(block, size);
  ZYLObjectPool::Release(nullptr, 16);
}

TEST(SysBaseObjectPool, AReleasedObjectsMemoryServesTheNextObjectFirst) {
  if (!ZYLObjectPool::Pooling()) GTEST_SKIP() << "objects go to operator new under the sanitizer";
  auto* first = new SysBasePooledThing(1);
  auto* second = new SysBasePooledThing(2);
  void* firstPlace = first;
  void* secondPlace = second;
  EXPECT_EQ(first->Release(), 0u);
  EXPECT_EQ(second->Release(), 0u);
  // Last released, first given.
  auto* again = new SysBasePooledThing(3);
  auto* againToo = new SysBasePooledThing(4);
  EXPECT_EQ(static_cast<void*>(again), secondPlace);
  EXPECT_EQ(static_cast<void*>(againToo), firstPlace);
  EXPECT_EQ(again->_value, 3);
  EXPECT_EQ(againToo->_payload[2], 3.0);
  again->Release();
  againToo->Release();
}

// Blocks made on one thread may be released on another; a thread that ends
// leaves its free blocks to the threads that go on.
TEST(SysBaseObjectPool, AnEndedThreadsBlocksServeTheOtherThreads) {
  if (!ZYLObjectPool::Pooling()) GTEST_SKIP() << "blocks go to operator new under the sanitizer";
  constexpr size_t kBytes = ZYLObjectPool::kLargest - 8;
  constexpr int kCount = 100;
  std::vector<void*> made;
  for (int i = 0; i < kCount; ++i) made.push_back(ZYLObjectPool::Allocate(kBytes));
  std::thread releaser([&made] {
    for (void* block : made) ZYLObjectPool::Release(block, kBytes);
  });
  releaser.join();
  // This thread's own free blocks of that class, if any, come first.
  std::set<void*> wanted(made.begin(), made.end());
  std::vector<void*> again;
  for (int i = 0; i < 100 * kCount && !wanted.empty(); ++i) {
    again.push_back(ZYLObjectPool::Allocate(kBytes));
    wanted.erase(again.back());
  }
  EXPECT_TRUE(wanted.empty()) << wanted.size() << " of the ended thread's blocks are not reused";
  for (void* block : again) ZYLObjectPool::Release(block, kBytes);
  // Threads making and releasing at once keep their blocks apart.
  std::vector<std::thread> workers;
  std::vector<std::vector<void*>> kept(4);
  for (size_t w = 0; w < kept.size(); ++w)
    workers.emplace_back([&kept, w] {
      for (int round = 0; round < 50; ++round) {
        std::vector<void*> blocks;
        for (int i = 0; i < 20; ++i) {
          blocks.push_back(ZYLObjectPool::Allocate(48));
          std::memset(blocks.back(), static_cast<int>(w), 48);
        }
        for (size_t i = 0; i + 1 < blocks.size(); i += 2) ZYLObjectPool::Release(blocks[i], 48);
        for (size_t i = 1; i < blocks.size(); i += 2) kept[w].push_back(blocks[i]);
      }
    });
  for (std::thread& worker : workers) worker.join();
  std::set<void*> all;
  for (size_t w = 0; w < kept.size(); ++w)
    for (void* block : kept[w]) {
      EXPECT_TRUE(all.insert(block).second) << "a block given twice";
      const auto* bytes = static_cast<const unsigned char*>(block);
      EXPECT_TRUE(std::all_of(bytes, bytes + 48, [w](unsigned char b) { return b == w; }));
    }
  for (void* block : all) ZYLObjectPool::Release(block, 48);
}

}  // namespace
