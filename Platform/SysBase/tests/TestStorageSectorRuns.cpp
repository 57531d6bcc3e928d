// The run list of a written stream's sectors against a plain list of the
// same sectors, under random changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "ZYLSectorRuns.h"

namespace {

constexpr uint32_t kNo = ZYLSectorRuns::kNoSector;

void ExpectSame(const ZYLSectorRuns& runs, const std::vector<uint32_t>& model) {
  ASSERT_EQ(runs.Size(), model.size());
  for (size_t k = 0; k < model.size(); ++k) {
    uint64_t following = 0;
    ASSERT_EQ(runs.Get(k, &following), model[k]) << k;
    // A run reaches exactly as far as the neighbours go.
    size_t end = k + 1;
    while (end < model.size() &&
           (model[k] == kNo ? model[end] == kNo : model[end - 1] != kNo && model[end] == model[end - 1] + 1))
      ++end;
    ASSERT_EQ(following, end - k) << k;
  }
  EXPECT_EQ(runs.Get(model.size()), kNo);
}

TEST(StorageSectorRuns, FollowsAPlainListUnderRandomChanges) {
  std::mt19937 random(7);
  ZYLSectorRuns runs;
  std::vector<uint32_t> model;
  uint32_t fresh = 1000;
  for (int step = 0; step < 3000; ++step) {
    const uint32_t what = random() % 12;
    if (what >= 10) {
      // A range laid at once: inside the list, across its end or past it.
      const uint64_t k = random() % (model.size() + 4);
      const uint64_t count = 1 + random() % 6;
      uint32_t first = random() % 3 == 0 ? kNo : (fresh += 10);
      if (first != kNo && random() % 2 && k > 0 && k <= model.size() && model[k - 1] != kNo) first = model[k - 1] + 1;
      runs.SetRun(k, count, first);
      if (model.size() < k + count) model.resize(k + count, kNo);
      for (uint64_t i = 0; i < count; ++i) model[k + i] = first == kNo ? kNo : first + static_cast<uint32_t>(i);
    } else if (what < 5 && !model.empty()) {
      // Often the sector next to a neighbour's, so runs join and split.
      const size_t k = random() % model.size();
      uint32_t sector = fresh++;
      if (random() % 2 && k > 0 && model[k - 1] != kNo) sector = model[k - 1] + 1;
      else if (random() % 3 == 0 && k + 1 < model.size() && model[k + 1] != kNo && model[k + 1] > 0)
        sector = model[k + 1] - 1;
      else if (random() % 4 == 0) sector = kNo;
      runs.Set(k, sector);
      model[k] = sector;
    } else if (what < 8) {
      const uint64_t count = 1 + random() % 5;
      const uint32_t first = random() % 3 == 0 ? kNo : (random() % 2 && !model.empty() && model.back() != kNo
                                                             ? model.back() + 1 : (fresh += 10));
      runs.Append(first, count);
      for (uint64_t i = 0; i < count; ++i) model.push_back(first == kNo ? kNo : first + static_cast<uint32_t>(i));
    } else if (what == 8) {
      const size_t size = random() % (model.size() + 8);
      runs.Resize(size);
      model.resize(size, kNo);
    } else {
      int32_t status = runs.FillHoles([&](uint64_t count, uint32_t& first) {
        first = fresh;
        fresh += static_cast<uint32_t>(count);
        return int32_t{0};
      });
      ASSERT_EQ(status, 0);
      // The model's holes get the same sectors, in order.
      uint32_t next = fresh;
      for (size_t k = model.size(); k > 0; --k)
        if (model[k - 1] == kNo) model[k - 1] = --next;
    }
    ExpectSame(runs, model);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
