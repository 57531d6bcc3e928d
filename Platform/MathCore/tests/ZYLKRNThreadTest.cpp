/*
 * Runs workers that build and sum pooled lists through MultiRun, under an overridden processor
 * count, and checks their results, how many ran at once and how a thrown error reaches the caller.
 * The workers share two atomic counters and one node pool, so a test that reads the peak resets it
 * first. The processor override outlives a test, which is why each one sets it back to 0.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLKRNThread.h"
#include "ZYLMathError.h"
#include "ZYLThreads.h"

namespace {

struct Node {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  Node* next = nullptr;
  int64_t value = 0;
};
// With five nodes to a chunk, a list of 200 spans at least 40 chunks.
ZYLCGAMEM_DEFINE_POOL(Node, 5)

std::atomic<int> g_running{0};
std::atomic<int> g_maxRunning{0};

// Builds and sums a pooled list, noting how many workers run at once and
// whether the pools were in multi-thread mode.
class SumWorker : public ZYLKRNThread {
 public:
  explicit SumWorker(int n) : _n(n) {}
  int Run() override {
    const int now = ++g_running;
    // Raises the peak without a lock: a failed exchange reloads seen, so the loop ends once the
    // stored peak is at least now.
    for (int seen = g_maxRunning; now > seen && !g_maxRunning.compare_exchange_weak(seen, now);) {
    }
    modeSeen = ZYLKRNThreadManager::_mode;
    Node* head = nullptr;
    for (int i = 1; i <= _n; ++i) {
      Node* n = new Node;
      n->value = i;
      n->next = head;
      head = n;
      if (i % 7 == 0) std::this_thread::yield();
    }
    sum = 0;
    while (head) {
      Node* n = head;
      sum += n->value;
      head = n->next;
      delete n;
    }
    --g_running;
    // A node handed to two workers at once would spoil the sum; for 100 nodes it must be 5050.
    return sum == int64_t(_n) * (_n + 1) / 2 ? 0 : 1;
  }
  int64_t sum = -1;
  int modeSeen = -1;

 private:
  int _n;
};

class Thrower : public ZYLKRNThread {
 public:
  int Run() override { throw std::runtime_error("worker failed"); }
};

class ZYLKRNThreadTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { ZYLThreads::SetProcessorsNumberOverride(0); }
};

}  // namespace

TEST_P(ZYLKRNThreadTest, EveryWorkerRunsOnceAndAllEndBeforeReturn) {
  const int processors = GetParam();
  ZYLThreads::SetProcessorsNumberOverride(processors);
  for (int workers : {1, 3, 8}) {
    SCOPED_TRACE(workers);
    std::vector<std::unique_ptr<SumWorker>> owned;
    std::vector<ZYLKRNThread*> array;
    for (int i = 0; i < workers; ++i) {
      owned.push_back(std::make_unique<SumWorker>(200 + i));
      array.push_back(owned.back().get());
    }
    g_maxRunning = 0;
    // Allocations minus releases is the number of live nodes, which must be the same after the
    // run.
    const int64_t liveBefore = Node::cganew.nballoc - Node::cganew.nbfree;
    EXPECT_EQ(ZYLKRNThreadManager::MultiRun(array.data(), workers, -1), 0);
    EXPECT_EQ(g_running, 0);
    EXPECT_EQ(ZYLKRNThreadManager::_mode, 0);
    // 8 processors and 3 workers allow 3 at once; with 1 processor the pools must stay in
    // single-thread mode.
    const int parallel = std::min(processors, workers);
    EXPECT_LE(g_maxRunning, parallel);
    for (int i = 0; i < workers; ++i) {
      EXPECT_EQ(owned[static_cast<size_t>(i)]->sum, int64_t(200 + i) * (201 + i) / 2);  // same as a sequential run
      EXPECT_EQ(owned[static_cast<size_t>(i)]->modeSeen != 0, parallel > 1);
    }
    EXPECT_EQ(Node::cganew.nballoc - Node::cganew.nbfree, liveBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Processors, ZYLKRNThreadTest, ::testing::Values(1, 2, 8));

TEST(ZYLKRNThreadManager, SimultaneousCountIsClamped) {
  ZYLThreads::SetProcessorsNumberOverride(4);
  std::vector<std::unique_ptr<SumWorker>> owned;
  std::vector<ZYLKRNThread*> array;
  for (int i = 0; i < 6; ++i) {
    owned.push_back(std::make_unique<SumWorker>(50));
    array.push_back(owned.back().get());
  }
  for (int asked : {1, 2, 100, 0, -7}) {
    g_maxRunning = 0;
    EXPECT_EQ(ZYLKRNThreadManager::MultiRun(array.data(), 6, asked), 0);
    // 100 is cut to the 4 processors. Unlike -1, which the test above expects to run in parallel,
    // 0 and -7 mean one worker at a time.
    EXPECT_LE(g_maxRunning, asked >= 1 ? std::min(asked, 4) : 1) << asked;
  }
  ZYLThreads::SetProcessorsNumberOverride(0);
}

TEST(ZYLKRNThreadManager, AWorkerErrorIsRaisedAfterAllHaveEnded) {
  ZYLThreads::SetProcessorsNumberOverride(3);
  SumWorker a(100), c(100);
  Thrower b;
  // The null entry is passed over, and c must still run although it comes after the worker that
  // throws.
  ZYLKRNThread* array[] = {&a, &b, nullptr, &c};
  EXPECT_THROW(ZYLKRNThreadManager::MultiRun(array, 4, 3), std::runtime_error);
  EXPECT_EQ(a.sum, 5050);
  EXPECT_EQ(c.sum, 5050);
  EXPECT_EQ(ZYLKRNThreadManager::_mode, 0);
  EXPECT_EQ(ZYLKRNThreadManager::MultiRun(nullptr, 0, -1), 0);
  // A null array is accepted with a count of 0 but not with a count of 2.
  EXPECT_THROW(ZYLKRNThreadManager::MultiRun(nullptr, 2, -1), ZYLMathError);
  ZYLThreads::SetProcessorsNumberOverride(0);
}
