// The cursor of object lists: the idioms that put an entry first or last,
// moves, removal at the cursor, and the listing of held features.
#include "FeatureFixture.h"
#include "ZYLISpecAttribute.h"

#include <memory>

namespace {
class ListCursor : public FeatureTest {
 protected:
  ListCursor() {
    _item = StartUp("LcItem");
    _holder = StartUp("LcHolder");
    _items = _holder->AddAttribute("Items", tk_list, tk_specobject);
    _parts = _holder->AddAttribute("Parts", tk_list, tk_component);
    for (const char* name : {"A", "B", "C"}) _f.push_back(_item->Instanciate(name));
  }
  std::vector<ZYLSpecObject*> Entries(ZYLSpecObject* iHolder, ZYLSpecAttribute* iKey) {
    std::vector<ZYLSpecObject*> out;
    for (int i = 1; i <= iHolder->GetListSize(iKey); ++i) out.push_back(iHolder->GetSpecObject(iKey, i));
    return out;
  }
  ZYLSpecObject *_item, *_holder;
  ZYLSpecAttribute *_items, *_parts;
  std::vector<ZYLSpecObject*> _f;
};
}  // namespace

TEST_F(ListCursor, IdiomsOnAnEmptyList) {
  ZYLSpecObject *a = _f[0], *b = _f[1], *c = _f[2];
  _holder->UnsetAttributeValue(_items);
  _holder->Beginning(_items);
  EXPECT_EQ(_holder->InsertBeforeCurrent(_items, b), 0);  // nothing is current
  EXPECT_EQ(_holder->InsertAfterCurrent(_items, a), 1);    // first
  EXPECT_EQ(Entries(_holder, _items), std::vector<ZYLSpecObject*>{a});
  _holder->End(_items);
  EXPECT_EQ(_holder->InsertBeforeCurrent(_items, c), 1);  // appended
  EXPECT_EQ(Entries(_holder, _items), (std::vector<ZYLSpecObject*>{a, c}));
  EXPECT_EQ(_holder->Next(_items), 0);  // after End: stays
  EXPECT_EQ(_holder->InsertBeforeCurrent(_items, nullptr), 0);

  // Position 0 reads the current entry.
  _holder->Beginning(_items);
  EXPECT_EQ(_holder->GetSpecObject(_items, 0), nullptr);
  ASSERT_EQ(_holder->Next(_items), 1);
  EXPECT_EQ(_holder->GetSpecObject(_items, 0), a);
  EXPECT_EQ(_holder->InsertAfterCurrent(_items, b), 1);
  EXPECT_EQ(_holder->GetSpecObject(_items, 0), a);  // still designates a
  EXPECT_EQ(Entries(_holder, _items), (std::vector<ZYLSpecObject*>{a, b, c}));
  EXPECT_EQ(_holder->Previous(_items), 0);
  EXPECT_EQ(_holder->Previous(_items), 0);  // stays before the first
  _holder->SetCurrentPosition(_items, c);
  _holder->RemoveCurrent(_items);
  EXPECT_EQ(Entries(_holder, _items), (std::vector<ZYLSpecObject*>{a, b}));
  // The entries inserted point back to the holder.
  EXPECT_FALSE(a->GetInverseLinks().empty());
  EXPECT_TRUE(c->GetInverseLinks().empty());
}

TEST_F(ListCursor, WithoutAListOfItsOwnTheCursorDoesNothing) {
  ZYLSpecObject* instance = _holder->Instanciate("I");
  _holder->SetSpecObject(_items, _f[0]);
  EXPECT_EQ(instance->Next(_items), 0);
  EXPECT_EQ(instance->GetOwnValRoot(_items), nullptr);
  // Beginning takes a copy of the inherited list of features.
  instance->Beginning(_items);
  ASSERT_NE(instance->GetOwnValRoot(_items), nullptr);
  EXPECT_EQ(instance->Next(_items), 1);
  EXPECT_EQ(instance->GetSpecObject(_items, 0), _f[0]);
}

TEST_F(ListCursor, InsertedComponentsGetTheirFatherAndAreListed) {
  _holder->UnsetAttributeValue(_parts);
  _holder->End(_parts);
  ASSERT_EQ(_holder->InsertBeforeCurrent(_parts, _f[0]), 1);
  EXPECT_EQ(_f[0]->GetFatherObject(), _holder);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> listed(_holder->ListSpecObjects(_parts, "ZYLISpecObject"));
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->Size(), 1);
  EXPECT_EQ(_holder->ListSpecObjects(_parts, "ZYLIBuild"), nullptr);  // nobody answers it
  // Emptying an instance's copy of the components leaves the holder's list.
  ZYLSpecObject* instance = _holder->Instanciate("I");
  ASSERT_EQ(instance->GetListSize(_parts), 1);
  instance->RemoveAll(_parts);
  EXPECT_EQ(instance->GetListSize(_parts), 0);
  EXPECT_EQ(ZYLISpecAttribute_var(_parts)->GetListSize(), 1);
}
