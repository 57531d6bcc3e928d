// Paths and relative references: the shape of paths, the walk, and a
// relative that follows a reorder and an instantiation of its tree.
#include "FeatureFixture.h"
#include "ZYLSpecPath.h"
#include "ZYLSpecRelative.h"

namespace {
// A frame whose component list "Sides" holds two sides; the second side's
// component list "Items" holds three items; the first side's "Target"
// points relatively at the second item.
class Relative : public FeatureTest {
 protected:
  Relative() {
    _item = StartUp("RItem");
    _side = StartUp("RSide");
    _items = _side->AddAttribute("Items", tk_list, tk_component);
    _target = _side->AddAttribute("Target", tk_specobject);
    _frame = StartUp("RFrame");
    _sides = _frame->AddAttribute("Sides", tk_list, tk_component);
    _frame->SetSpecObject(_sides, _side->Instanciate("First"));
    _frame->SetSpecObject(_sides, _side->Instanciate("Second"));
    for (const char* name : {"I1", "I2", "I3"}) Second()->SetSpecObject(_items, _item->Instanciate(name));
    First()->SetSpecObject(_target, Second()->GetSpecObject(_items, 2), 0, 1);
  }
  ZYLSpecObject* First() { return _frame->GetSpecObject(_sides, 1); }
  ZYLSpecObject* Second() { return _frame->GetSpecObject(_sides, 2); }
  ZYLSpecRelative* RelativeOf(ZYLSpecObject* iHolder) {
    return iHolder->GetValRoot(_target)->GetRelative(1);
  }
  static std::vector<int> List(const ZYLRawCollint* iList) {
    std::vector<int> out;
    if (iList)
      for (int v : *iList) out.push_back(v);
    return out;
  }

  ZYLSpecObject *_item, *_side, *_frame;
  ZYLSpecAttribute *_items, *_target, *_sides;
};
}  // namespace

TEST_F(Relative, PathShapes) {
  ZYLSpecObject* other = StartUp("ROther");
  ZYLSpecObject* second = Second();
  ZYLSpecObject* item2 = second->GetSpecObject(_items, 2);
  const int sides = static_cast<int>(_sides->GetNameKey());
  const int items = static_cast<int>(_items->GetNameKey());
  struct Case {
    const char* _what;
    ZYLSpecPath* _path;
    int _timesUp;
    std::vector<int> _down, _index;
    ZYLSpecRoot* _walk;  // from the first side
  } cases[] = {
      {"itself", new ZYLSpecPath(First(), First()), 0, {}, {}, First()},
      {"the father's attribute", new ZYLSpecPath(First(), _frame, _sides), 1, {sides}, {-1}, _sides},
      {"a sibling's list entry", new ZYLSpecPath(First(), item2), 1, {sides, items}, {2, 2}, item2},
      {"another tree", new ZYLSpecPath(First(), other), -1, {}, {}, nullptr},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c._what);
    EXPECT_EQ(c._path->GetNumberOfTimesUp(), c._timesUp);
    EXPECT_EQ(List(c._path->GetPathDown()), c._down);
    EXPECT_EQ(List(c._path->GetPathIndex()), c._index);
    EXPECT_EQ(c._path->ComputePointedObject(First()), c._walk);
    c._path->Release();
  }
}

TEST_F(Relative, ADamagedPathLeadsNowhere) {
  auto* down = new ZYLRawCollint;
  auto* index = new ZYLRawCollint;
  down->Append(static_cast<int>(_sides->GetNameKey()));
  down->Append(static_cast<int>(_items->GetNameKey()));
  for (int i : {2, 2, 1}) index->Append(i);
  ZYLSpecPath path(1, down, index);
  EXPECT_EQ(path.ComputePointedObject(First()), nullptr);
  // A position outside its list leads nowhere either.
  (*index)[1] = 7;
  index->RemovePosition(3);
  EXPECT_EQ(path.ComputePointedObject(First()), nullptr);
}

TEST_F(Relative, FollowsAReorderOfThePointedEntry) {
  ZYLSpecObject* item2 = Second()->GetSpecObject(_items, 2);
  ASSERT_EQ(First()->GetSpecObject(_target), item2);
  ZYLSpecRelative* relative = RelativeOf(First());
  ASSERT_NE(relative, nullptr);
  EXPECT_TRUE(relative->IsValidFor(First()));

  ASSERT_EQ(Second()->ChangePosition(_items, item2, 4), 1);  // to the end
  EXPECT_EQ(Second()->GetPosition(_items, item2), 3);
  EXPECT_EQ(List(relative->GetPath().GetPathIndex()), (std::vector<int>{2, 3}));
  EXPECT_TRUE(relative->IsValidFor(First()));
  EXPECT_EQ(First()->GetSpecObject(_target), item2);
}

TEST_F(Relative, AnInstanceReadsTheCorrespondingObjectOfItsTree) {
  ZYLSpecObject* item2 = Second()->GetSpecObject(_items, 2);
  Second()->ChangePosition(_items, item2, 1);
  ASSERT_EQ(First()->GetSpecObject(_target), item2);

  ZYLSpecObject* copy = _frame->Instanciate();
  ZYLSpecObject* firstCopy = copy->GetSpecObject(_sides, 1);
  ZYLSpecObject* found = firstCopy->GetSpecObject(_target);
  ASSERT_NE(found, nullptr);
  EXPECT_NE(found, item2);
  EXPECT_EQ(found->GetReferencePtr(), item2);
  EXPECT_EQ(found->GetFatherObject(), copy->GetSpecObject(_sides, 2));
  // The original holder still reads its own tree.
  EXPECT_EQ(First()->GetSpecObject(_target), item2);
}

TEST_F(Relative, DeletingThePointedObjectInvalidatesWithoutRecomputing) {
  ZYLSpecObject* item2 = Second()->GetSpecObject(_items, 2);
  ZYLSpecObject* item3 = Second()->GetSpecObject(_items, 3);
  ZYLSpecRelative* relative = RelativeOf(First());
  Second()->RemovePosition(_items, 2);
  EXPECT_EQ(item2->GetFatherObject(), nullptr);
  item2->remove();
  EXPECT_TRUE(item2->IsNull());
  EXPECT_FALSE(relative->IsValidFor(First()));
  // The next read walks the path again: the entry now at that position.
  EXPECT_EQ(First()->GetSpecObject(_target), item3);
  EXPECT_TRUE(relative->IsValidFor(First()));
}

TEST_F(Relative, ComponentsCannotBeRelative) {
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { Second()->SetSpecObject(_items, _item->Instanciate(), 0, 1); }),
            ZYLSpecInputError::TypeMismatch);
}

TEST_F(Relative, RemovingAnEarlierEntryKeepsALaterOnePointed) {
  ZYLSpecObject* item1 = Second()->GetSpecObject(_items, 1);
  ZYLSpecObject* item3 = Second()->GetSpecObject(_items, 3);
  First()->SetSpecObject(_target, item3, 0, 1);
  ASSERT_EQ(First()->GetSpecObject(_target), item3);
  Second()->RemovePosition(_items, 1);
  // Only the removed entry is let go: the others keep their father.
  EXPECT_EQ(item1->GetFatherObject(), nullptr);
  EXPECT_EQ(item3->GetFatherObject(), Second());
  EXPECT_EQ(Second()->GetPosition(_items, item3), 2);
  EXPECT_EQ(First()->GetSpecObject(_target), item3);
}

// A path to a component its father holds in a single (not list) component
// attribute names that attribute, and walks back to the component.
TEST_F(Relative, APathReachesAComponentOfASingleAttribute) {
  ZYLSpecAttribute* held = _side->AddAttribute("Held", tk_component);
  ZYLSpecObject* component = _item->Instanciate("H");
  Second()->SetSpecObject(held, component);
  ASSERT_EQ(component->GetFatherObject(), Second());
  uint32_t key = 0;
  int position = -1;
  EXPECT_EQ(component->SeekAttrName(key, position), 1);
  EXPECT_EQ(key, held->GetNameKey());
  EXPECT_EQ(position, 0);
  ZYLSpecPath* path = new ZYLSpecPath(First(), component);
  EXPECT_EQ(path->GetNumberOfTimesUp(), 1);
  EXPECT_EQ(List(path->GetPathDown()),
            (std::vector<int>{static_cast<int>(_sides->GetNameKey()), static_cast<int>(held->GetNameKey())}));
  EXPECT_EQ(path->ComputePointedObject(First()), component);
  path->Release();
}
