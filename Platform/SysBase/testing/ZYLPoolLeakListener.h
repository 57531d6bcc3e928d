// Test support: a GoogleTest event listener that finds pooled objects a
// test leaves alive.
//
// Pooled classes take their memory from ZYLCGAMEM pools, whose released
// slots stay reachable, so LeakSanitizer never sees a leaked pooled object.
// The listener reads the live count (allocations - releases) of every
// initialised pool when a test starts and when it ends (after its fixture is
// destroyed), and reports each pool whose live count grew, with its name and
// the difference; a pool first initialised during the test counts from 0.
// The same is done around a whole test suite, from before SetUpTestSuite to
// after TearDownTestSuite, so that objects a suite keeps for all its tests
// are counted once, against the suite, and not against its first test.
//
// Lifetime: one listener per test executable, handed to GoogleTest's
// listener list (which owns and deletes it) before the tests run, by
// PoolLeakListener::Install from a static initialiser of the executable.
//
// Objects the library keeps for the whole process (caches made on first
// use) are made by the executable's warm-up function before the first test,
// so that they are counted against none.
//
// Failures: with PoolLeakMode::Fail a leak is a failure of the test (or of
// the suite, for suite fixtures) unless the test is listed in the
// executable's table of known leaks, with the reason; a listed test that
// leaks nothing fails as well, so the table keeps to the leaks that are
// still there. With PoolLeakMode::Report leaks are only printed, on lines
// starting "[ POOLED  ]". Only the counters are
// read: pools are neither changed nor released. Tests must not run pooled
// work on other threads past their end.
#ifndef ZYLPoolLeakListener_h
#define ZYLPoolLeakListener_h

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "ZYLCGAMEM.h"

// A test known to leak pooled objects: "Suite.Test" and why the leak is
// still there (where in the library, which path).
struct PoolLeakKnown {
  const char* test;
  const char* reason;
};

enum class PoolLeakMode : uint8_t { Report, Fail };

class PoolLeakListener : public testing::EmptyTestEventListener {
 public:
  using WarmUp = void (*)();

  PoolLeakListener(PoolLeakMode iMode, std::span<const PoolLeakKnown> iKnown, WarmUp iWarmUp)
      : _mode(iMode), _known(iKnown), _warmUp(iWarmUp) {}

  // Appends a listener to GoogleTest's listeners; answers a value for a
  // static initialiser.
  static bool Install(PoolLeakMode iMode, std::span<const PoolLeakKnown> iKnown, WarmUp iWarmUp) {
    testing::UnitTest::GetInstance()->listeners().Append(new PoolLeakListener(iMode, iKnown, iWarmUp));
    return true;
  }

  void OnTestProgramStart(const testing::UnitTest&) override {
    if (_warmUp) _warmUp();
  }

  // The suite's own share is what changes outside its tests: from the
  // suite's start to its first test, between tests, and from its last test
  // to its end (SetUpTestSuite and TearDownTestSuite).
  void OnTestSuiteStart(const testing::TestSuite&) override {
    _suiteShare.clear();
    _outside = LiveCounts();
  }
  void OnTestSuiteEnd(const testing::TestSuite& iSuite) override {
    AddGrowth(_outside, _suiteShare);
    Check(std::string(iSuite.name()) + ".*", _suiteShare);
  }
  void OnTestStart(const testing::TestInfo&) override {
    AddGrowth(_outside, _suiteShare);
    _testStart = LiveCounts();
  }
  void OnTestEnd(const testing::TestInfo& iTest) override {
    Counts growth;
    AddGrowth(_testStart, growth);
    // A skipped test may not have reached the step that shows its known leak.
    const testing::TestResult* result = iTest.result();
    Check(std::string(iTest.test_suite_name()) + "." + iTest.name(), growth, result && result->Skipped());
    _outside = LiveCounts();
  }

 private:
  using Counts = std::map<const t_ZYLCXNewMetaBloc*, int64_t>;

  static Counts LiveCounts() {
    Counts counts;
    for (const t_ZYLCXNewMetaBloc* pool : ZYLCGAMEM::Pools()) counts[pool] = pool->nballoc - pool->nbfree;
    return counts;
  }

  // Adds to ioGrowth how much each pool's live count changed since iStart
  // (a pool unknown at iStart counting from 0).
  static void AddGrowth(const Counts& iStart, Counts& ioGrowth) {
    for (const auto& [pool, live] : LiveCounts()) {
      const auto before = iStart.find(pool);
      ioGrowth[pool] += live - (before == iStart.end() ? 0 : before->second);
    }
  }

  // "Pool +n, Pool +m" for every pool that grew; empty when none did.
  static std::string Describe(const Counts& iGrowth) {
    std::ostringstream out;
    for (const auto& [pool, grown] : iGrowth) {
      if (grown <= 0) continue;
      if (out.tellp() > 0) out << ", ";
      out << (pool->name ? pool->name : "?") << " +" << grown;
    }
    return out.str();
  }

  const PoolLeakKnown* Known(std::string_view iName) const {
    for (const PoolLeakKnown& known : _known)
      if (iName == known.test) return &known;
    return nullptr;
  }

  void Check(const std::string& iName, const Counts& iGrowth, bool iSkipped = false) const {
    const std::string grown = Describe(iGrowth);
    const PoolLeakKnown* known = Known(iName);
    const bool fail = _mode == PoolLeakMode::Fail;
    if (known && grown.empty()) {
      if (iSkipped) return;
      if (fail)
        ADD_FAILURE() << iName << " is listed as leaking pooled objects (" << known->reason
                      << ") but leaked none: take it out of the table of known leaks";
      else
        std::cout << "[ POOLED  ] " << iName << " is listed as leaking but leaked none\n";
    } else if (known) {
      std::cout << "[ POOLED  ] " << iName << " leaks, as known (" << known->reason << "): " << grown << "\n";
    } else if (!grown.empty()) {
      if (fail)
        ADD_FAILURE() << iName << " leaves pooled objects alive: " << grown;
      else
        std::cout << "[ POOLED  ] " << iName << " leaves pooled objects alive: " << grown << "\n";
    }
  }

  PoolLeakMode _mode;
  std::span<const PoolLeakKnown> _known;
  WarmUp _warmUp;
  Counts _outside;     // live counts when the suite's own share last resumed
  Counts _suiteShare;  // growth outside the suite's tests
  Counts _testStart;
};

#endif
