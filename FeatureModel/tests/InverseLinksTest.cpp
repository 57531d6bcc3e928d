// The inverse attribute links of a feature: one pair per entry that points
// to it, so that a feature held twice in a list is let go from both places
// when it is removed, after one of the two entries went.
#include "FeatureFixture.h"

#include <memory>

namespace {

class InverseLinks : public FeatureTest {
 protected:
  void SetUp() override {
    _pad = StartUp("IlPad");
    _items = _pad->AddAttribute(ZYLUnicodeString("Items"), tk_list, tk_specobject);
    _holder = _pad->Instanciate(ZYLUnicodeString("Holder"));
    _held = _pad->Instanciate(ZYLUnicodeString("Held"));
    _other = _pad->Instanciate(ZYLUnicodeString("Other"));
  }
  int Pairs(ZYLSpecObject* iPointed) const {
    int count = 0;
    for (const ZYLSpecNamed::InverseLink& link : iPointed->GetInverseLinks())
      count += link._feature == _holder && link._attribute == _items;
    return count;
  }
  ZYLSpecObject* _pad = nullptr;
  ZYLSpecAttribute* _items = nullptr;
  ZYLSpecObject* _holder = nullptr;
  ZYLSpecObject* _held = nullptr;
  ZYLSpecObject* _other = nullptr;
};

TEST_F(InverseLinks, AFeatureHeldTwiceIsLetGoFromBothEntries) {
  for (ZYLSpecObject* entry : {_held, _other, _held}) _holder->SetSpecObject(_items, entry);
  EXPECT_EQ(Pairs(_held), 2);
  _holder->RemovePosition(_items, 1);
  ASSERT_EQ(_holder->GetListSize(_items), 2);
  EXPECT_EQ(Pairs(_held), 1) << "the second entry still points to it";
  _held->remove();
  EXPECT_TRUE(_held->IsNull());
  ASSERT_EQ(_holder->GetListSize(_items), 1);
  EXPECT_EQ(_holder->GetSpecObject(_items, 1), _other);
}

TEST_F(InverseLinks, RemovingAnEntryTakesTheLastOfItsPairs) {
  ZYLSpecAttribute* other = _pad->AddAttribute(ZYLUnicodeString("Other"), tk_specobject);
  _held->AddInverseAttrImpl(_holder, _items);
  _held->AddInverseAttrImpl(_other, _items);
  _held->AddInverseAttrImpl(_holder, other);
  _held->AddInverseAttrImpl(_holder, _items);
  _held->RemoveInverseAttrImpl(_holder, _items);
  const ZYLSpecInverseLinks& links = _held->GetInverseAttrLinks();
  ASSERT_EQ(links.Size(), 3);
  EXPECT_EQ(links.GetObject(1), _holder);
  EXPECT_EQ(links.GetObject(2), _other);
  EXPECT_EQ(links.GetPosition(3), other);
  _held->RemoveInverseAttrImpl(_pad, _items);  // no such pair: nothing
  EXPECT_EQ(links.Size(), 3);
}

// The list itself: inline for one or two pairs, lists from the third on.
TEST_F(InverseLinks, PairsKeepTheirOrderAcrossBothForms) {
  ZYLSpecObject* a = _holder;
  ZYLSpecObject* b = _held;
  ZYLSpecObject* c = _other;
  ZYLSpecAttribute* k1 = _items;
  ZYLSpecAttribute* k2 = _pad->AddAttribute(ZYLUnicodeString("Second"), tk_specobject);
  ZYLSpecInverseLinks links;
  EXPECT_EQ(links.Size(), 0);
  EXPECT_EQ(links.GetObject(1), nullptr);
  links.Add(nullptr, k1);
  EXPECT_EQ(links.Size(), 0) << "no pair without a feature";
  links.Add(a, k1);
  links.Add(b, k2);
  ASSERT_EQ(links.Size(), 2);
  links.RemovePosition(1);  // the second pair moves up
  ASSERT_EQ(links.Size(), 1);
  EXPECT_EQ(links.GetObject(1), b);
  EXPECT_EQ(links.GetPosition(1), k2);
  links.RemovePosition(2);  // nothing there
  links.RemovePosition(0);
  EXPECT_EQ(links.Size(), 1);
  links.Add(a, k1);
  links.Add(c, k1);  // a third: the list form
  ASSERT_EQ(links.Size(), 3);
  EXPECT_EQ(links.GetObject(1), b);
  EXPECT_EQ(links.GetObject(2), a);
  EXPECT_EQ(links.GetObject(3), c);
  EXPECT_EQ(links.GetObject(4), nullptr);
  links.RemovePosition(2);
  links.RemovePosition(1);
  links.RemovePosition(1);
  EXPECT_EQ(links.Size(), 0);
  links.Add(a, k2);  // still the list form
  ASSERT_EQ(links.Size(), 1);
  EXPECT_EQ(links.GetPosition(1), k2);
  links.RemoveAll();
  EXPECT_EQ(links.Size(), 0);
  EXPECT_EQ(links.GetPosition(1), nullptr);
}

// The slots of compact features share the pairs' block out of line, but not
// their forms: a slot made first leaves one or two pairs inline, and taking
// every pair away leaves the slots.
TEST_F(InverseLinks, SlotsAndPairsShareTheirBlockButNotTheirForms) {
  // The slots are never read through: addresses of a local array stand in.
  unsigned char stand[2] = {};
  auto* s1 = reinterpret_cast<ZYLEarlyAttribute*>(&stand[0]);
  auto* s2 = reinterpret_cast<ZYLEarlyAttribute*>(&stand[1]);
  ZYLSpecInverseLinks links;
  EXPECT_EQ(links.GetSlots(), nullptr);
  EXPECT_FALSE(links.RemoveSlot(s1));
  for (ZYLEarlyAttribute* slot : {s1, s2, s1}) links.AddSlot(slot);
  links.Add(_holder, _items);
  links.Add(_held, _items);
  links.RemovePosition(1);  // inline: the second pair moves up
  ASSERT_EQ(links.Size(), 1);
  EXPECT_EQ(links.GetObject(1), _held);
  links.RemoveAll();
  ASSERT_NE(links.GetSlots(), nullptr);
  ASSERT_EQ(links.GetSlots()->Size(), 3);
  EXPECT_TRUE(links.RemoveSlot(s1));  // the first entry of s1 goes
  ASSERT_EQ(links.GetSlots()->Size(), 2);
  EXPECT_EQ((*links.GetSlots())[1], s2);
  EXPECT_EQ((*links.GetSlots())[2], s1);
  // Through the named object: the list stays once made, empty or not.
  _held->AddInverseEarlyAttrImpl(s2, 0);
  _held->RemoveInverseEarlyAttrImpl(s2, 0);
  ASSERT_NE(_held->GetInverseEarlyLinks(), nullptr);
  EXPECT_EQ(_held->GetInverseEarlyLinks()->Size(), 0);
  std::unique_ptr<ZYLListPtr<ZYLEarlyAttribute>> copy(_held->GetInverseEarlyAttrLink());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Size(), 0);
  EXPECT_EQ(_other->GetInverseEarlyAttrLink(), nullptr);
}

}  // namespace
