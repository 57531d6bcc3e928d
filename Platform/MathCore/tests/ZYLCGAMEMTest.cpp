#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdint>
#include <cstring>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLKRNOutput.h"
#include "ZYLKRNThread.h"

namespace {

struct Pooled {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  explicit Pooled(int v = 0) : value(v) {}
  int64_t value;
  double payload[3] = {1, 2, 3};
};
ZYLCGAMEM_DEFINE_POOL(Pooled, 3)

struct Small {  // smaller than the two free-list words
  ZYLCGAMEM_DECLARE_POOL;

 public:
  char c = 'x';
};
ZYLCGAMEM_DEFINE_POOL(Small, 2)

struct Bigger : Pooled {  // derives without a pool of its own
  double more[40] = {};
};

// Each test starts from strategy 1 without follow and with empty pools.
class ZYLCGAMEMTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLCGAMEM::strategy = 1;
    ZYLCGAMEM::needfollow = 0;
    ZYLKRNOutput::GetErrorOutput().SetStream(&errors);
  }
  void TearDown() override {
    ZYLCGAMEM::strategy = 1;
    ZYLCGAMEM::needfollow = 0;
    ZYLKRNOutput::GetErrorOutput().SetStream(&std::cerr);
  }
  // Takes the rest of Pooled's current chunk, so that the next allocation
  // comes from the free list.
  void UseUpChunk() {
    while (Pooled::cganew.nextfree) held.push_back(new Pooled);
  }
  void ReleaseHeld() {
    for (Pooled* p : held) delete p;
    held.clear();
  }
  static ZYLCGAMEM::Statistics Stats(const t_ZYLCXNewMetaBloc& d) {
    ZYLCGAMEM::Statistics s;
    ZYLCGAMEM::GetStatistics(&d, s);
    return s;
  }
  std::ostringstream errors;
  std::vector<Pooled*> held;
};

}  // namespace

TEST_F(ZYLCGAMEMTest, FreeListReusesTheSlotAndMarksIt) {
  const ZYLCGAMEM::Statistics before = Stats(Pooled::cganew);
  Pooled* a = new Pooled(1);
  ASSERT_NE(a, nullptr);
  UseUpChunk();
  EXPECT_STREQ(Pooled::cganew.name, "Pooled");
  EXPECT_EQ(Pooled::cganew.count, 3);
  EXPECT_GT(Pooled::cganew.size, 2u);
  EXPECT_EQ(a->value, 1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);

  delete a;
  uint64_t mark;
  std::memcpy(&mark, static_cast<void*>(a), sizeof mark);  // the slot stays readable for the mark
  EXPECT_EQ(mark, 0xFACADE17u);
  EXPECT_EQ(Pooled::cganew.freelist, static_cast<void*>(a));
  EXPECT_EQ(ZYLCGAMEMCheck(a), 0);
  EXPECT_NE(errors.str().find("released object"), std::string::npos);

  Pooled* b = new Pooled(2);
  EXPECT_EQ(b, a);  // same address
  EXPECT_EQ(ZYLCGAMEMCheck(b), 1);
  delete b;

  const int64_t extra = static_cast<int64_t>(held.size());
  ReleaseHeld();
  const ZYLCGAMEM::Statistics after = Stats(Pooled::cganew);
  EXPECT_EQ(after.allocations - before.allocations, 2 + extra);
  EXPECT_EQ(after.releases - before.releases, 2 + extra);
  EXPECT_EQ(after.live, 0);
}

TEST_F(ZYLCGAMEMTest, CountersAndPeak) {
  const ZYLCGAMEM::Statistics before = Stats(Small::cganew);
  std::vector<Small*> live;
  for (int i = 0; i < 5; ++i) live.push_back(new Small);
  delete live[4];
  delete live[3];
  live.resize(3);
  for (int i = 0; i < 2; ++i) live.push_back(new Small);  // back to 5, the peak stays
  for (Small* s : live) delete s;
  const ZYLCGAMEM::Statistics s = Stats(Small::cganew);
  EXPECT_EQ(s.allocations - before.allocations, 7);
  EXPECT_EQ(s.releases - before.releases, 7);
  EXPECT_EQ(s.peak, std::max<int64_t>(before.peak, 5));
  EXPECT_EQ(s.live, 0);
  EXPECT_EQ(Small::cganew.size, 4u);  // two reserved words and a 16-byte slot
}

TEST_F(ZYLCGAMEMTest, ChunksAreHandedOutFromTheTopDown) {
  t_ZYLCXNewMetaBloc pool = {};
  char* top = static_cast<char*>(ZYLCGAMEM::New(&pool, nullptr, 8, 3, "Chunk"));
  EXPECT_EQ(pool.nextfree, top - 32);
  char* middle = static_cast<char*>(ZYLCGAMEM::New(&pool, nullptr, 8, 3, "Chunk"));
  char* bottom = static_cast<char*>(ZYLCGAMEM::New(&pool, nullptr, 8, 3, "Chunk"));
  EXPECT_EQ(middle, top - 32);
  EXPECT_EQ(bottom, pool.base);
  EXPECT_EQ(pool.nextfree, nullptr);  // null once the base slot is out
  char* next = static_cast<char*>(ZYLCGAMEM::New(&pool, nullptr, 8, 3, "Chunk"));
  EXPECT_EQ(Stats(pool).chunks, 2);
  EXPECT_EQ(next, pool.base + 64);
  ZYLCGAMEM::Release(&pool);
}

// From the second block on, a pool's chunks follow each other downwards in
// memory with nothing between them: the top slot of a chunk lies one
// stride below the previous chunk's base slot, so the slots keep one step.
// With a stride of whole cache lines every slot starts a line. Release
// gives every block back (the sanitizer build reports a leak otherwise).
TEST_F(ZYLCGAMEMTest, NextChunksFollowDownwards) {
  constexpr int kCount = 3;
  // Payloads of 16 bytes (a stride of half a line) and of 48 (one line).
  for (size_t payload : {size_t{8}, size_t{48}}) {
    t_ZYLCXNewMetaBloc pool = {};
    std::vector<char*> slots;
    for (int i = 0; i < 5 * kCount; ++i)
      slots.push_back(static_cast<char*>(ZYLCGAMEM::New(&pool, nullptr, payload, kCount, "Run")));
    const ptrdiff_t stride = static_cast<ptrdiff_t>(pool.size * 8);
    // Chunk 0 fills a block of one, 1 and 2 a block of two, 3 and 4 begin
    // a block of four.
    for (int chunk : {2, 4}) {
      char* previousBase = slots[static_cast<size_t>(chunk * kCount - 1)];
      char* top = slots[static_cast<size_t>(chunk * kCount)];
      EXPECT_EQ(top, previousBase - stride) << "payload " << payload << ", chunk " << chunk;
    }
    for (int i = 1; i < kCount; ++i) EXPECT_EQ(slots[static_cast<size_t>(i)], slots[0] - i * stride);
    // The lowest slot of the block of two starts a line.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(slots[3 * kCount - 1]) % 64, 0u) << "payload " << payload;
    if (stride % 64 == 0) {
      for (char* slot : slots) EXPECT_EQ(reinterpret_cast<uintptr_t>(slot) % 64, 0u);
    }
    const ZYLCGAMEM::Statistics s = Stats(pool);
    EXPECT_EQ(s.chunks, 5);
    EXPECT_GE(s.bytes, 7 * kCount * stride);  // blocks of one, two and four chunks
    ZYLCGAMEM::Release(&pool);
    EXPECT_EQ(Stats(pool).chunks, 0);
  }
}

// A pool that asks for order hands the slots of a mass release out again
// highest address first, whatever order they were released in; a pool that
// does not (the topology's) keeps the last released first; objects made and
// dropped in turn reuse one slot either way. Every slot comes back once.
TEST_F(ZYLCGAMEMTest, OrderedPoolsSortTheirFreeListAfterAMassRelease) {
  constexpr int kCount = 64;
  // Whole chunks: no slot is left to carve, every take is from the list.
  constexpr int64_t kSlots = 2 * ZYLCGAMEM::OrderAfter + kCount;
  struct Case {
    int32_t ordered;
    bool sorted;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    t_ZYLCXNewMetaBloc pool = {};
    pool.ordered = c.ordered;
    std::vector<char*> slots;
    for (int64_t i = 0; i < kSlots; ++i) slots.push_back(static_cast<char*>(ZYLCGAMEM::New(&pool, nullptr, 24, kCount, "Order")));
    // Released in a scattered order: every 7th slot, from seven starts.
    std::vector<char*> released;
    for (int64_t start = 0; start < 7; ++start)
      for (int64_t i = start; i < kSlots; i += 7) released.push_back(slots[static_cast<size_t>(i)]);
    for (char* slot : released) ZYLCGAMEM::Delete(&pool, nullptr, slot);
    std::vector<char*> again;
    for (int64_t i = 0; i < kSlots; ++i) again.push_back(static_cast<char*>(ZYLCGAMEM::New(&pool, nullptr, 24, kCount, "Order")));
    std::vector<char*> expected = released;
    if (c.sorted)
      std::sort(expected.begin(), expected.end(), std::greater<char*>());
    else
      std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(again, expected) << "ordered " << c.ordered;
    EXPECT_EQ(pool.listed, 0);
    EXPECT_EQ(pool.freelist, nullptr);
    // Released again (highest first when sorted: a second mass release),
    // then made and dropped in turn past the window: the same slot each
    // time.
    for (char* slot : again) ZYLCGAMEM::Delete(&pool, nullptr, slot);
    char* first = c.sorted ? again.front() : again.back();
    int64_t moved = 0;
    for (int64_t i = 0; i < 3 * ZYLCGAMEM::OrderAfter; ++i) {
      char* slot = static_cast<char*>(ZYLCGAMEM::New(&pool, nullptr, 24, kCount, "Order"));
      if (slot != first) ++moved;
      ZYLCGAMEM::Delete(&pool, nullptr, slot);
    }
    EXPECT_EQ(moved, 0) << "ordered " << c.ordered;
    EXPECT_EQ(pool.listed, kSlots);
    ZYLCGAMEM::Release(&pool);
    EXPECT_EQ(pool.listed, 0);
    EXPECT_EQ(pool.ordered, c.ordered) << "a released pool keeps its kind";
  }
}

TEST_F(ZYLCGAMEMTest, StrategyTwoGivesMemoryBack) {
  ZYLCGAMEM::strategy = 2;
  t_ZYLCXNewMetaBloc pool = {};
  ZYLKRNMutex mutex;
  std::vector<void*> slots;
  for (int i = 0; i < 4; ++i) slots.push_back(ZYLCGAMEM::New(&pool, &mutex, 24, 2, "GiveBack"));
  EXPECT_EQ(Stats(pool).chunks, 2);
  ZYLCGAMEM::Delete(&pool, &mutex, slots[0]);
  EXPECT_EQ(Stats(pool).chunks, 2);  // its chunk still holds a live slot
  ZYLCGAMEM::Delete(&pool, &mutex, slots[1]);
  EXPECT_EQ(Stats(pool).chunks, 1);
  ZYLCGAMEM::Delete(&pool, &mutex, slots[2]);
  ZYLCGAMEM::Delete(&pool, &mutex, slots[3]);
  const ZYLCGAMEM::Statistics s = Stats(pool);
  EXPECT_EQ(s.chunks, 0);
  EXPECT_EQ(s.bytes, 0);
  EXPECT_EQ(s.live, 0);
  EXPECT_EQ(pool.nextfree, nullptr);
  // The pool starts a new chunk afterwards.
  void* again = ZYLCGAMEM::New(&pool, &mutex, 24, 2, "GiveBack");
  ASSERT_NE(again, nullptr);
  ZYLCGAMEM::Delete(&pool, &mutex, again);  // chunk of 2 with one slot never handed out: kept
  ZYLCGAMEM::desallocate(&pool, again);      // given back twice: reported, ignored
  EXPECT_NE(errors.str().find("not a live object"), std::string::npos);
  void* last = ZYLCGAMEM::New(&pool, &mutex, 24, 2, "GiveBack");
  ZYLCGAMEM::Delete(&pool, &mutex, last);
  EXPECT_EQ(Stats(pool).chunks, 0);
  ZYLCGAMEM::Release(&pool);
}

TEST_F(ZYLCGAMEMTest, OtherStrategiesKeepAHoleList) {
  ZYLCGAMEM::strategy = 3;
  t_ZYLCXNewMetaBloc pool = {};
  void* a = ZYLCGAMEM::New(&pool, nullptr, 40, 4, "Holes");
  void* b = ZYLCGAMEM::New(&pool, nullptr, 40, 4, "Holes");
  ZYLCGAMEM::Delete(&pool, nullptr, a);
  void** record = static_cast<void**>(ZYLCGAMEM::TheHolesHandbag);
  ASSERT_EQ(static_cast<void*>(record), static_cast<void*>(static_cast<char*>(a) - 16));
  EXPECT_EQ(record[1], static_cast<void*>(&pool));
  ZYLCGAMEM::Delete(&pool, nullptr, b);
  EXPECT_EQ(ZYLCGAMEM::TheHolesHandbag, static_cast<void*>(static_cast<char*>(b) - 16));
  // Once the chunk is used up, allocate takes the holes of its pool back.
  void* c = ZYLCGAMEM::New(&pool, nullptr, 40, 4, "Holes");
  void* d = ZYLCGAMEM::New(&pool, nullptr, 40, 4, "Holes");
  void* e = ZYLCGAMEM::New(&pool, nullptr, 40, 4, "Holes");
  EXPECT_EQ(e, b);
  EXPECT_EQ(ZYLCGAMEM::New(&pool, nullptr, 40, 4, "Holes"), a);
  EXPECT_EQ(Stats(pool).chunks, 1);
  (void)c, (void)d;
  ZYLCGAMEM::Delete(&pool, nullptr, c);
  ZYLCGAMEM::Release(&pool);  // its holes leave the list with it
  for (void* h = ZYLCGAMEM::TheHolesHandbag; h; h = static_cast<void**>(h)[0])
    EXPECT_NE(static_cast<void**>(h)[1], static_cast<void*>(&pool));
}

TEST_F(ZYLCGAMEMTest, RefusesObjectsLargerThanItsElementsAndDoubleReleases) {
  Pooled* p = new Pooled;
  delete p;
  Bigger* big = new Bigger;  // would overrun the element
  EXPECT_EQ(big, nullptr);
  EXPECT_NE(errors.str().find("refused by the pool Pooled"), std::string::npos);

  const int64_t releases = Pooled::cganew.nbfree;
  Pooled* q = new Pooled;
  UseUpChunk();
  delete q;
  Pooled::operator delete(q);  // a second release of the same object
  EXPECT_EQ(Pooled::cganew.nbfree, releases + 1);
  EXPECT_NE(errors.str().find("released twice"), std::string::npos);
  EXPECT_EQ(new Pooled, q);  // the free list is intact
  Pooled* r = new Pooled;
  EXPECT_NE(r, q);
  delete r;
  delete q;
  ReleaseHeld();
}

TEST_F(ZYLCGAMEMTest, MemoryFollowReportsUnknownReleases) {
  ZYLCGAMEM::needfollow = 1;
  Pooled* p = new Pooled;
  delete p;
  EXPECT_EQ(errors.str(), "");
  int64_t fake[4] = {};
  ZYLCGAMEM::logdel(fake, &Pooled::cganew);
  EXPECT_NE(errors.str().find("ZYLCGAMEM::logdel"), std::string::npos);
}

TEST_F(ZYLCGAMEMTest, LocksOnlyInMultiThreadMode) {
  ZYLKRNMutex mutex;
  t_ZYLCXNewMetaBloc pool = {};
  auto allocateElsewhere = [&] {
    return std::async(std::launch::async, [&] {
      void* p = ZYLCGAMEM::New(&pool, &mutex, 16, 4, "Locked");
      ZYLCGAMEM::Delete(&pool, &mutex, p);
      return p != nullptr;
    });
  };
  mutex.Lock();
  // Single-thread mode: the held mutex is not taken.
  auto single = allocateElsewhere();
  ASSERT_EQ(single.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(single.get());
  // Multi-thread mode: the allocation waits for the mutex.
  ZYLKRNThreadManager::_mode = 1;
  auto multi = allocateElsewhere();
  EXPECT_EQ(multi.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  mutex.Unlock();
  ASSERT_EQ(multi.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(multi.get());
  ZYLKRNThreadManager::_mode = 0;
  ZYLCGAMEM::Release(&pool);
}

TEST(ZYLCGAMEMAtExit, HooksRunAtProcessEndInReverseOrder) {
  EXPECT_EXIT(
      {
        static std::string order;
        std::atexit([] {  // registered first, runs after the hooks
          std::fputs(order.c_str(), stderr);
          std::fflush(stderr);
        });
        ZYLCGAMEM_AtExit([] { order += "a"; return 0; });
        ZYLCGAMEM_AtExit([] { order += "b"; return 0; });
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^ba$");
}

// Samples keep their order and the pools' bytes of the moment, and only the
// latest SampleCapacity of them.
TEST(ZYLCGAMEMSamples, KeptInOrderUpToTheCapacity) {
  ZYLCGAMEM::ClearSamples();
  t_ZYLCXNewMetaBloc pool = {};
  ZYLCGAMEM::RecordSample("before");
  void* slot = ZYLCGAMEM::New(&pool, nullptr, 64, 8, "Sampled");
  ZYLCGAMEM::RecordSample("after");
  std::vector<ZYLCGAMEM::Sample> samples = ZYLCGAMEM::GetSamples();
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0].event, "before");
  EXPECT_EQ(samples[1].event, "after");
  EXPECT_GT(samples[1].bytes, samples[0].bytes);
  ZYLCGAMEM::Delete(&pool, nullptr, slot);
  ZYLCGAMEM::Release(&pool);
  for (size_t i = 0; i <= ZYLCGAMEM::SampleCapacity; ++i) ZYLCGAMEM::RecordSample(std::to_string(i).c_str());
  samples = ZYLCGAMEM::GetSamples();
  ASSERT_EQ(samples.size(), ZYLCGAMEM::SampleCapacity);
  EXPECT_EQ(samples.front().event, "1");
  ZYLCGAMEM::RecordSample(nullptr);
  EXPECT_EQ(ZYLCGAMEM::GetSamples().back().event, "");
  ZYLCGAMEM::ClearSamples();
  EXPECT_TRUE(ZYLCGAMEM::GetSamples().empty());
}

#if defined(__SANITIZE_ADDRESS__)
// Pool memory must not hide a use of a released object from the sanitizer.
TEST_F(ZYLCGAMEMTest, ReleasedObjectsStayVisibleToAddressSanitizer) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  Pooled* p = new Pooled;
  delete p;
  EXPECT_DEATH(
      {
        volatile double x = p->payload[2];
        (void)x;
      },
      "use-after-poison");
  ZYLCGAMEM::strategy = 2;
  t_ZYLCXNewMetaBloc pool = {};
  double* d = static_cast<double*>(ZYLCGAMEM::New(&pool, nullptr, 32, 1, "Poisoned"));
  ZYLCGAMEM::Delete(&pool, nullptr, d);  // its chunk goes back to the system
  EXPECT_DEATH(
      {
        volatile double x = d[0];
        (void)x;
      },
      "heap-use-after-free");
  ZYLCGAMEM::Release(&pool);
}
#endif
