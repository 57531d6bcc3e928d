// A broken feature made again: refused, with the feature left in place,
// when there is nothing to make it from.
#include "FeatureFixture.h"
#include "ZYLSpecPrivateServices.h"

namespace {
// Calls InstanciateBroken and InstanciateBrokens_rec on features that cannot be made again, and
// checks that the container still finds them under the same instance number. A refusal shows as a
// null result or an empty list.
class BrokenReplacement : public FeatureTest {};
}  // namespace

TEST_F(BrokenReplacement, WithoutReferenceTheFeatureStaysWhereItWas) {
  ZYLSpecObject* pad = StartUp("BrkPad");
  ZYLSpecObject* feature = pad->Instanciate(ZYLUnicodeString("Lone"));
  // Cuts the reference only; the startup stays, as the last check shows.
  feature->SetReferenceImpl(nullptr, 0);
  ASSERT_EQ(feature->GetReferencePtr(), nullptr);
  // Number and table size are read before the call, so that a feature moved or added by it would
  // show.
  const int32_t number = feature->GetInstanceNumber();
  const int32_t size = _container->GetInstanceTableSize();
  EXPECT_EQ(InstanciateBroken(feature), nullptr);
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(number), feature);
  EXPECT_EQ(_container->GetInstanceTableSize(), size);
  EXPECT_EQ(_container->GetRemovedObjects().Size(), 0);
  EXPECT_FALSE(feature->IsNull());
  EXPECT_EQ(feature->GetStartUpPtr(), pad);
}

TEST_F(BrokenReplacement, ABrokenTypeWithoutLoadableStartUpIsLeftAlone) {
  ZYLSpecObject* broken = StartUp("ZYLSpecObject_Broken");
  ZYLSpecObject* feature = broken->Instanciate(ZYLUnicodeString("Lost"));
  ZYLListPtrZYLSpecObject made;
  InstanciateBrokens_rec(broken, &made);
  EXPECT_EQ(made.Size(), 0);
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(feature->GetInstanceNumber()), feature);
  EXPECT_EQ(InstanciateBroken(nullptr), nullptr);
}
