#include <gtest/gtest.h>

#include "ZYLDrwGeneration.h"
#include "ZYLIUnknownList.h"

namespace {

// A request answers its kinds and planes; a generator's representation
// answers the thread interface, keeps what it is given and answers the
// generator's code, refusing a missing skin or face; an object list keeps
// its objects counted, in order.
TEST(DraftingTest, ThreadRepresentationThroughTheGeneration) {
  ZYLHandler<ZYLIDrwGenRequest> request(
      new ZYLDrwGenRequest({L"Thread", L"Axis"}, {{ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)}}), ZYLAdopt);
  ASSERT_TRUE(request);
  std::vector<std::wstring> kinds;
  ZYLDrwViewData view;
  EXPECT_EQ(request->GetRequestedKinds(kinds), S_OK);
  EXPECT_EQ(request->GetViewData(view), S_OK);
  EXPECT_EQ(kinds, (std::vector<std::wstring>{L"Thread", L"Axis"}));
  EXPECT_EQ(view.count, 1);

  auto* generatorImpl = new ZYLDrwRepGenerator;
  ZYLHandler<ZYLIDrwRepGenerator> generator(generatorImpl, ZYLAdopt);
  ASSERT_TRUE(generator);
  const ZYLDrwPlacement placement{1, 2, 3};
  for (const int32_t answer : {0, -2}) {
    generatorImpl->SetAnswer(answer);
    ZYLBaseUnknown* made = nullptr;
    ASSERT_EQ(generator->CreateRepresentation(placement, &made), S_OK);
    ZYLHandler<ZYLIDrwThreadRep> thread(made, ZYLAdopt);
    ASSERT_TRUE(thread);
    auto* body = reinterpret_cast<ZYLBody*>(0x10);
    auto* face = reinterpret_cast<ZYLFace*>(0x20);
    EXPECT_LT(thread->SetThread(nullptr, face, nullptr), 0);
    EXPECT_EQ(thread->SetThread(body, face, nullptr), answer);
    auto* kept = dynamic_cast<ZYLDrwThreadRepresentation*>(thread->GetImpl());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetSkin(), body);
    EXPECT_EQ(kept->GetFace(), face);
    EXPECT_EQ(kept->GetPlacement(), placement);

    ZYLHandler<ZYLIUnknownList> list(new ZYLIUnknownListImpl, ZYLAdopt);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Add(0, kept), S_OK);
    int32_t count = 0;
    EXPECT_EQ(list->Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    ZYLBaseUnknown* item = nullptr;
    EXPECT_EQ(list->Item(0, &item), S_OK);
    EXPECT_EQ(item, kept);
    item->Release();
    EXPECT_EQ(list->Item(1, &item), E_INVALIDARG);
    EXPECT_EQ(item, nullptr);
  }
  EXPECT_EQ(generatorImpl->GetMadeCount(), 2);
}

}  // namespace
