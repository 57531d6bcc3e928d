// The site's list of switched-off positions against a plain list of
// triples: additions, removals (duplicates included), a rewrite of the
// list by another writer, and an aborted transaction.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "FeatureTypesFixture.h"
#include "ZYLIPrtPattern.h"
#include "ZYLISpecAttrAccess.h"

namespace pattern_sites {
using namespace feature_types;

// The list as a scan reads it: the last triple of a position answers.
struct Triples {
  std::vector<int> values;
  int State(int i, int j) const {
    int state = -1;
    for (size_t t = 0; t + 2 < values.size(); t += 3)
      if (values[t] == i && values[t + 1] == j) state = values[t + 2];
    return state;
  }
  void Remove(int i, int j) {
    std::vector<int> kept;
    for (size_t t = 0; t + 2 < values.size(); t += 3)
      if (values[t] != i || values[t + 1] != j) kept.insert(kept.end(), {values[t], values[t + 1], values[t + 2]});
    values = kept;
  }
};

class PatternSiteTest : public FeatureTypesTest {
 protected:
  Triples Stored(const ZYLISpecObject_var& iSite) {
    ZYLISpecAttrAccess_var access(iSite.Get());
    std::unique_ptr<ZYLList<int>> list(access->GetListInteger("Posi"));
    Triples stored;
    if (list)
      for (int k = 1; k <= list->Size(); ++k) stored.values.push_back((*list)[k]);
    return stored;
  }
  void ExpectSame(const ZYLIPrtSite_var& iSite, const ZYLISpecObject_var& iFeature, const Triples& iExpected) {
    const Triples stored = Stored(iFeature);
    ASSERT_EQ(stored.values.size(), iExpected.values.size());
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kColumns; ++i) {
        EXPECT_EQ(iSite->GetState(i, j), iExpected.State(i, j)) << i << ", " << j;
        EXPECT_EQ(stored.State(i, j), iExpected.State(i, j)) << i << ", " << j;
      }
  }
  static constexpr int kColumns = 5, kRows = 3;
};

TEST_F(PatternSiteTest, TheSiteAnswersAsAScanOfItsTriplesWhateverTheOrderOfChanges) {
  ZYLISpecObject_var feature = Factory()->CreateSite();
  ZYLIPrtSite_var site(feature.Get());
  ASSERT_TRUE(site);
  Triples expected;
  std::mt19937 random(118);
  for (int step = 0; step < 600; ++step) {
    const int i = static_cast<int>(random() % kColumns), j = static_cast<int>(random() % kRows);
    if (random() % 3) {
      // Duplicates come: a position switched off twice keeps two triples.
      const int state = static_cast<int>(random() % 4);
      site->AddPosition(i, j, state);
      expected.values.insert(expected.values.end(), {i, j, state});
    } else {
      site->RemovePosition(i, j, 0);
      expected.Remove(i, j);
    }
    if (step % 50 == 0) ExpectSame(site, feature, expected);
  }
  ExpectSame(site, feature, expected);
  // Another writer rewrites the list: the site reads the new one.
  ZYLList<int> rewritten;
  for (int value : {4, 2, 0, 1, 1, 3}) rewritten.Append(value);
  ZYLISpecAttrAccess_var(feature.Get())->SetListInteger("Posi", rewritten);
  expected.values = {4, 2, 0, 1, 1, 3};
  ExpectSame(site, feature, expected);
  site->RemovePosition(4, 2, 0);
  site->AddPosition(0, 0, 0);
  expected.Remove(4, 2);
  expected.values.insert(expected.values.end(), {0, 0, 0});
  ExpectSame(site, feature, expected);
  site->RemoveAllPositions();
  ExpectSame(site, feature, Triples());
}

TEST_F(PatternSiteTest, AnAbortedTransactionTakesTheSiteBack) {
  ZYLISpecObject_var feature = Factory()->CreateSite();
  ZYLIPrtSite_var site(feature.Get());
  ASSERT_TRUE(site);
  site->AddPosition(1, 0, 0);
  site->AddPosition(2, 1, 0);
  site->AddPosition(3, 2, 0);
  const int t = part->NewTransaction();
  site->RemovePosition(1, 0, 0);
  site->AddPosition(4, 0, 0);
  EXPECT_EQ(site->GetState(1, 0), -1);
  EXPECT_EQ(site->GetState(4, 0), 0);
  part->AbortTransaction(t);
  Triples expected;
  expected.values = {1, 0, 0, 2, 1, 0, 3, 2, 0};
  ExpectSame(site, feature, expected);
  // And the index works on from there.
  site->RemovePosition(2, 1, 0);
  expected.Remove(2, 1);
  ExpectSame(site, feature, expected);
}

}  // namespace pattern_sites
