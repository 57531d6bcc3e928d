// The attribute pool answers only the owner's attributes, forgets a feature
// that goes, and keeps the twenty latest entries.
#include "FeatureFixture.h"
#include "ZYLSpecAttrPool.h"

// Fills the attribute pool by hand and looks entries up by feature and name. Each entry takes over
// one reference that the caller adds beforehand, and gives it back when it is pushed out. The pool
// is reached through free functions, not through the fixture. The last test covers the search of a
// plain attribute list by key.
TEST_F(FeatureTest, AttrPoolAnswersTheOwnersAttributeOnly) {
  ZYLSpecObject* pad = StartUp("PoolPad");
  ZYLSpecObject* hole = StartUp("PoolHole");
  ZYLSpecAttribute* length = pad->AddAttribute("Length", tk_real);
  length->AddRef();
  AddToSpecAttrPool(length);
  EXPECT_EQ(FindInSpecAttrPool(pad, "Length"), length);
  EXPECT_EQ(FindInSpecAttrPool(hole, "Length"), nullptr);
  EXPECT_EQ(FindInSpecAttrPool(pad, "Width"), nullptr);
  EXPECT_EQ(FindInSpecAttrPool(nullptr, "Length"), nullptr);
}

TEST(AttrPool, AFeatureThatGoesTakesItsEntriesAlong) {
  // A container of the test's own, so that it can be released in mid-test.
  auto* container = new ZYLFeatContainer;
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("GonePad", "GonePad", container);
  ZYLSpecAttribute* length = pad->AddAttribute("Length", tk_real);
  length->AddRef();
  AddToSpecAttrPool(length);
  // Kept as a bare address, since pad must not be used as an object after the release.
  const void* address = pad;
  container->Release();  // the feature and its attribute are gone
  EXPECT_EQ(FindInSpecAttrPool(static_cast<const ZYLSpecObject*>(address), "Length"), nullptr);
}

TEST_F(FeatureTest, AttrPoolKeepsTheTwentyLatest) {
  ZYLSpecObject* pad = StartUp("RingPad");
  ZYLSpecAttribute* first = pad->AddAttribute("A0", tk_real);
  first->AddRef();
  first->AddRef();  // the test's own
  AddToSpecAttrPool(first);
  // Adds A1 to A19, which with A0 makes twenty: the pool is full but nothing has been pushed out.
  for (int i = 1; i < 20; ++i) {
    ZYLSpecAttribute* a = pad->AddAttribute(ZYLUnicodeString(("A" + std::to_string(i)).c_str()), tk_real);
    a->AddRef();
    AddToSpecAttrPool(a);
  }
  EXPECT_EQ(FindInSpecAttrPool(pad, "A0"), first);
  ZYLSpecAttribute* last = pad->AddAttribute("A20", tk_real);
  last->AddRef();
  AddToSpecAttrPool(last);  // takes the place of A0
  EXPECT_EQ(FindInSpecAttrPool(pad, "A0"), nullptr);
  EXPECT_EQ(FindInSpecAttrPool(pad, "A20"), last);
  // The count was 3: the feature's list, the pool and the test. Pushing A0 out took one and this
  // release takes another, which leaves 1.
  EXPECT_EQ(first->Release(), 1u);  // only the feature's list holds it now
}

TEST_F(FeatureTest, LocateAttrAnswersTheFirstOfAKey) {
  ZYLSpecObject* pad = StartUp("LocPad");
  ZYLSpecAttribute* length = pad->AddAttribute("Length", tk_real);
  ZYLListPtrZYLSpecAttribute list;
  list.Append(length);
  list.Append(length);
  EXPECT_EQ(ZYLSpecLocateAttr(&list, length->GetNameKey()), length);
  EXPECT_EQ(ZYLSpecLocateAttr(&list, length->GetNameKey() + 1), nullptr);
  EXPECT_EQ(ZYLSpecLocateAttr(nullptr, length->GetNameKey()), nullptr);
}
