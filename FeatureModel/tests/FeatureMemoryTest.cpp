// Features, their single feature values and their value arrays are taken
// from pools that keep the slots of a released model for the next one: a
// model made again in those slots starts afresh, and releasing a model gives
// every slot back.
#include "ZYLCGAMEM.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// The objects alive in the pool of that name; -1 when it has none (every
// object comes from the standard allocator, as under AddressSanitizer).
int64_t LiveInPool(const char* iName) {
  for (const t_ZYLCXNewMetaBloc* pool : ZYLCGAMEM::Pools()) {
    if (!pool->name || std::strcmp(pool->name, iName) != 0) continue;
    ZYLCGAMEM::Statistics stats{};
    ZYLCGAMEM::GetStatistics(pool, stats);
    return stats.live;
  }
  return -1;
}

// A container holding a chain of iCount features made from one startup,
// each one's input being the one before; the first one's length is iLength.
struct Chain {
  ZYLFeatContainer* _container = new ZYLFeatContainer;
  ZYLSpecAttribute* _length = nullptr;
  ZYLSpecAttribute* _input = nullptr;
  std::vector<ZYLSpecObject*> _features;

  Chain(int iCount, double iLength) {
    ZYLSpecObject* startup =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Pad"), ZYLUnicodeString("Pad"), _container);
    _length = startup->AddAttribute("Length", tk_real, tk_list, "", sp_IN);
    _input = startup->AddAttribute("Input", tk_specobject, tk_list, "", sp_IN);
    for (int i = 0; i < iCount; ++i) {
      ZYLSpecObject* f = startup->Instanciate();
      if (_features.empty())
        f->SetDouble(_length, iLength);
      else
        f->SetSpecObject(_input, _features.back());
      _features.push_back(f);
    }
  }
  ~Chain() { _container->Release(); }
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;
};
}  // namespace

TEST(FeatureMemory, AModelMadeAgainInTheSlotsOfAReleasedOneStartsAfresh) {
  constexpr int kFeatures = 200;
  for (double length : {1.0, 2.0}) {
    Chain chain(kFeatures, length);
    EXPECT_DOUBLE_EQ(chain._features.front()->GetDouble(chain._length), length);
    EXPECT_EQ(chain._features.front()->GetSpecObject(chain._input), nullptr);
    for (int i = 1; i < kFeatures; ++i) {
      ASSERT_EQ(chain._features[i]->GetSpecObject(chain._input), chain._features[i - 1]) << i;
      EXPECT_EQ(chain._features[i]->GetInstanceNumber(), i + 2) << i;  // the startup is number 1
    }
  }
}

TEST(FeatureMemory, ReleasingAModelGivesItsFeaturesAndValuesBack) {
  const int64_t features = LiveInPool("ZYLSpecObject");
  const int64_t values = LiveInPool("ZYLSpecValObject");
  const int64_t arrays = LiveInPool("ZYLSpecSmallBlock");
  { Chain chain(100, 1.0); }
  EXPECT_EQ(LiveInPool("ZYLSpecObject"), features);
  EXPECT_EQ(LiveInPool("ZYLSpecValObject"), values);
  EXPECT_EQ(LiveInPool("ZYLSpecSmallBlock"), arrays);
}
