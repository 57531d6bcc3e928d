// Lists held as spec roots (ZYLSpecList) and their undo records.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLCallbackManager.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecList.h"
#include "ZYLSpecListRef.h"
#include "ZYLSpecTransaction.h"

#include <string>
#include <vector>

namespace {
// The binder the tests install: binds every placeholder to Target() (null:
// binding fails) and says Instances() instances still use it.
ZYLSpecObject*& Target() {
  // A function-local static handed out by reference lets a test assign it like a variable. It
  // outlives a single test, so the fixture resets it.
  static ZYLSpecObject* target = nullptr;
  return target;
}
ZYLSpecAttribute*& TargetAttribute() {
  static ZYLSpecAttribute* attribute = nullptr;
  return attribute;
}
int& Instances() {
  static int instances = 0;
  return instances;
}
// The argument is ignored and the three settings are read at call time, so a test can change the
// answer after the binder is installed.
ZYLSpecBoundMember TestBinder(ZYLSpecRoot*) {
  ZYLSpecBoundMember bound;
  bound._object = Target();
  bound._attribute = TargetAttribute();
  bound._instances = Instances();
  return bound;
}

// Fixture whose features A, B, C and D sit at indexes 0 to 3 of _f, while list positions count
// from 1: position 2 of a filled list is _f[1].
class SpecList : public FeatureTest {
 protected:
  // Installing the binder returns the one it replaces. The destructor puts that one back, so other
  // tests don't run with this binder.
  SpecList() : _previous(ZYLSpecSetMemberBinder(TestBinder)) {
    _type = StartUp("TstSpecList");
    _key = _type->AddAttribute("Members", tk_list, tk_specobject);
    for (const char* n : {"A", "B", "C", "D"}) _f.push_back(_type->Instanciate(n));
    _owner = _type->Instanciate("Owner");
    // A null target makes binding fail by default. Tests that need a bound placeholder set it
    // themselves.
    Target() = nullptr;
    TargetAttribute() = nullptr;
    Instances() = 0;
  }
  ~SpecList() override { ZYLSpecSetMemberBinder(_previous); }
  // Appends the first iCount features, so 3 gives "ABC" and leaves D spare for insertions. iCount
  // must not exceed the four in _f, and the caller releases the list.
  ZYLSpecList* Filled(int iCount, int iKind = tk_specobject) {
    auto* list = new ZYLSpecList(iKind, _owner);
    for (int i = 0; i < iCount; ++i) list->Append(_f[static_cast<size_t>(i)]);
    return list;
  }
  // The members' names in order ("-" for an empty entry, "?" for another root).
  static std::string Names(const ZYLSpecList& iList) {
    // Reads the entries straight from the stored list. Going through GiveObjectAt could bind a
    // placeholder and change what is being checked.
    std::string s;
    for (int i = 1; i <= iList.Size(); ++i) {
      ZYLSpecRoot* m = (*iList.GetList())[i];
      auto* f = dynamic_cast<ZYLSpecObject*>(m);
      s += !m ? "-" : f ? Str(f->GetName()) : "?";
    }
    return s;
  }
  ZYLSpecMemberBinder _previous;
  ZYLSpecObject* _type;
  ZYLSpecAttribute* _key;
  ZYLSpecObject* _owner;
  std::vector<ZYLSpecObject*> _f;
};
}  // namespace

// With the insert flag, position 2 puts D before B, and 0 appends. Without it, 2 replaces B, and 0
// is refused. Position 4 of a three-member list is refused even for an insertion.
TEST_F(SpecList, PutObjectAtInsertsReplacesOrRefuses) {
  struct Case {
    int _position, _insert;
    const char* _order;
  } cases[] = {{0, 0, "ABC"}, {4, 1, "ABC"}, {-1, 1, "ABC"}, {2, 1, "ADBC"},
               {2, 0, "ADC"}, {3, 0, "ABD"}, {1, 1, "DABC"}, {0, 1, "ABCD"}};
  for (const Case& c : cases) {
    ZYLSpecList* list = Filled(3);
    list->PutObjectAt(_f[3], c._position, c._insert);
    EXPECT_EQ(Names(*list), c._order) << c._position << "/" << c._insert;
    list->Release();
  }
  // Built without a member list, it has no value, and the refused insertion must not give it one.
  ZYLSpecList empty(tk_specobject, _owner);
  empty.PutObjectAt(_f[0], 1, 1);  // beyond the (missing) members
  EXPECT_FALSE(empty.TestAttributeValue());
}

// The new position is counted before the member is taken out: moving A from 1 to 3 puts it in
// front of C, giving "BAC". Size + 1, here 4, means the end, and 5 is refused.
TEST_F(SpecList, ChangePositionMovesTheMember) {
  struct Case {
    int _old, _new, _answer;
    const char* _order;
  } cases[] = {{1, 3, 1, "BAC"}, {1, 4, 1, "BCA"}, {3, 1, 1, "CAB"}, {0, 2, 0, "ABC"}, {1, 5, 0, "ABC"}};
  for (const Case& c : cases) {
    ZYLSpecList* list = Filled(3);
    // An old position of 0 names no member, so A is passed to keep the index into _f valid.
    ZYLSpecObject* moved = _f[static_cast<size_t>(c._old ? c._old - 1 : 0)];
    EXPECT_EQ(list->ChangePosition(moved, c._old, c._new), c._answer) << c._old << "->" << c._new;
    EXPECT_EQ(Names(*list), c._order) << c._old << "->" << c._new;
    list->Release();
  }
}

// The cursor ranges from 0, before the first member, to size + 1, after the last. An insertion is
// refused when it would fall outside these ends.
TEST_F(SpecList, CursorAndInsertionsAroundIt) {
  ZYLSpecList* list = Filled(2);
  list->Beginning();
  EXPECT_TRUE(list->Next());
  EXPECT_TRUE(list->Next());
  EXPECT_FALSE(list->Next());
  EXPECT_EQ(list->GetIterator(), 3);
  EXPECT_EQ(list->InsertAfterCurrent(_f[3]), 0);  // after the end
  EXPECT_EQ(list->InsertBeforeCurrent(_f[3]), 1);  // at size + 1
  EXPECT_EQ(Names(*list), "ABD");
  // Sets the cursor past the last of the three members, so that Previous lands on D at position 3.
  list->End();
  EXPECT_TRUE(list->Previous());
  EXPECT_EQ(list->GiveObjectAt(0), _f[3]);  // 0: the cursor
  list->Beginning();
  EXPECT_EQ(list->GiveObjectAt(0), nullptr);
  EXPECT_EQ(list->InsertBeforeCurrent(_f[2]), 0);
  EXPECT_EQ(list->InsertAfterCurrent(_f[2]), 1);
  EXPECT_EQ(Names(*list), "CABD");
  // B stands third in "CABD", so the cursor becomes 3 and RemoveCurrent takes out B.
  list->SetCurrentPosition(_f[1]);
  EXPECT_EQ(list->GetIterator(), 3);
  list->RemoveCurrent();
  EXPECT_EQ(Names(*list), "CAD");
  EXPECT_EQ(list->GiveObjectAt(4), nullptr);
  list->Release();
}

TEST_F(SpecList, PlaceholdersAreBoundOnRead) {
  ZYLSpecList* list = Filled(1);
  // A plain root that is not a feature acts as the placeholder: the list counts its position as
  // not loaded until it is bound.
  auto* placeholder = new ZYLSpecRoot(0);
  list->Append(placeholder);
  placeholder->Release();  // the list holds it
  EXPECT_TRUE(list->PositionIsLoaded(1));
  EXPECT_FALSE(list->PositionIsLoaded(2));
  EXPECT_FALSE(list->PositionIsLoaded(5));
  list->SetIterator(0);
  EXPECT_FALSE(list->PositionIsLoaded(0));

  // The failed entry stays in place, so the same read can succeed once a target is set.
  EXPECT_EQ(list->GiveObjectAt(2), nullptr);  // binding fails: kept
  EXPECT_EQ((*list->GetList())[2], placeholder);

  Target() = _f[2];
  TargetAttribute() = _key;
  // Reading replaces the placeholder with C and also records an inverse link from C to the owner,
  // under the attribute the binder gave.
  EXPECT_EQ(list->GiveObjectAt(2), _f[2]);
  EXPECT_TRUE(list->PositionIsLoaded(2));
  bool linked = false;
  for (const auto& l : _f[2]->GetInverseLinks()) linked |= l._feature == _owner && l._attribute == _key;
  EXPECT_TRUE(linked);
  list->Release();
}

TEST_F(SpecList, RemovalByKindOfMember) {
  // An external is unset with its entry; a feature of a list of features is
  // only taken out.
  auto* external = new ZYLSpecExternal(_owner);
  // The length is given as 3, so the terminating zero is not part of the name.
  external->SetExternalName(_SEQUENCE_octet(3u, reinterpret_cast<const uint8_t*>("abc")));
  ZYLSpecList externals(tk_external, _owner);
  externals.Append(external);
  // The test still holds its creation reference, so the external can be inspected after its entry
  // is gone.
  externals.RemovePosition(1, 1);
  EXPECT_FALSE(external->TestAttributeValue());
  EXPECT_TRUE(external->IsNull());
  external->Release();

  ZYLSpecList* features = Filled(2);
  features->RemovePosition(1, 1);
  EXPECT_EQ(Names(*features), "B");
  EXPECT_FALSE(_f[0]->IsNull());
  features->Release();

  // A component is removed from the model with its entry.
  ZYLSpecList* components = Filled(2, tk_component);
  components->RemovePosition(2, 1);
  EXPECT_TRUE(_f[1]->IsNull());
  EXPECT_FALSE(_f[0]->IsNull());
  components->RemovePosition(1, 0);  // without the flag: only taken out
  EXPECT_FALSE(_f[0]->IsNull());
  components->Release();
}

TEST_F(SpecList, AComponentPlaceholderThatCannotBeBoundIsReported) {
  // The target is null in both rounds, so binding fails. The entry goes either way, but the
  // warning appears just when instances still use the placeholder.
  for (int instances : {0, 2}) {
    ZYLSpecList components(tk_component, _owner);
    auto* placeholder = new ZYLSpecRoot(0);
    components.Append(placeholder);
    Instances() = instances;
    TraceCapture capture;
    components.RemovePosition(1, 1);
    const bool warned =
        Contains(capture.Text(), " Warning IN ZYLSpecList::RemoveAll for tk_component: \n Object not retrieved");
    EXPECT_EQ(warned, instances > 0);
    EXPECT_EQ(components.Size(), 0);
    placeholder->Release();
  }
  // Bound, the feature is removed from the model.
  ZYLSpecList components(tk_component, _owner);
  auto* placeholder = new ZYLSpecRoot(0);
  components.Append(placeholder);
  placeholder->Release();
  // Set after the loop, which relies on failed binding. RemovePosition then binds the placeholder
  // itself and removes D from the model.
  Target() = _f[3];
  components.RemovePosition(1, 1);
  EXPECT_TRUE(_f[3]->IsNull());
}

TEST_F(SpecList, UnsetLeavesNoValueAndPropagateForwardsNothing) {
  auto* members = new ZYLListPtrZYLSpecRoot;
  // Passing a member list, even an empty one, is what gives the list a value.
  ZYLSpecList list(tk_specobject, _owner, members);
  EXPECT_TRUE(list.TestAttributeValue());  // empty but present
  EXPECT_EQ(list.IsAList(), 1);
  list.UnsetAttributeValue(0);
  EXPECT_FALSE(list.TestAttributeValue());
  EXPECT_EQ(Str(list.DumpValue()), "List");

  int told = 0;
  // The callback sits on the list's own manager, so an event forwarded by Propagate would raise
  // the count.
  list.GetCallbackManager()->AddCallback(ZYLSpecRoot::UpdateEvent(),
                                         [&](const char*, void*, ZYLNotification*, void*, ZYLCallback) { ++told; });
  TraceCapture capture("SpecEvents");
  list.Propagate(ZYLSpecRoot::UpdateEvent(), nullptr, nullptr);
  list.Propagate(nullptr, nullptr, nullptr);
  EXPECT_EQ(told, 0);
  const std::string text = capture.Text();
  EXPECT_TRUE(Contains(text, ": (non)Propagation d'un ZYLSpecRootUpdateEventEvt\n")) << text;
  EXPECT_TRUE(Contains(text, ": arret de (non)Propagation\n")) << text;
}

TEST_F(SpecList, ACopyForAnotherOwnerInstantiatesComponents) {
  // Opened before the copy is made, so that there is a current transaction to take its undo
  // records.
  _container->NewTransaction();
  ZYLSpecList* source = Filled(2, tk_component);
  // The undo records registered for the copy hold it.
  auto* copy = new ZYLSpecList(*source, _owner, _key, nullptr);
  ASSERT_EQ(copy->Size(), 2);
  auto* first = dynamic_cast<ZYLSpecObject*>((*copy->GetList())[1]);
  ASSERT_NE(first, nullptr);
  // The copy must hold new instances that refer to the source's components, not the components
  // themselves.
  EXPECT_NE(first, _f[0]);
  EXPECT_EQ(first->GetReferencePtr(), _f[0]);
  bool linked = false;
  for (const auto& l : first->GetInverseLinks()) linked |= l._feature == _owner && l._attribute == _key;
  EXPECT_TRUE(linked);
  ZYLSpecTransaction* t = _owner->GetCurrentTransaction();
  ASSERT_NE(t, nullptr);
  EXPECT_GE(t->GetRecordCount(), 2);

  ZYLSpecList unvaluated(tk_specobject, _owner);
  ZYLSpecList features(unvaluated, _owner, _key, nullptr);  // no value: none copied
  EXPECT_FALSE(features.TestAttributeValue());
  source->Release();
  copy->Release();
}

// ---------------------------------------------------------------------------
// Undo records.
// ---------------------------------------------------------------------------

TEST_F(SpecList, UndoOfAnAppendRemovesTheLastMemberOnlyWhenItIsTheNewOne) {
  for (bool stillLast : {true, false}) {
    ZYLSpecList* list = Filled(2);
    _key->SetUpdateStamp(7);
    _owner->SetUpdateStamp(8);
    // The record describes an append already made: position 0, no old element, B as the new one.
    // The stamps go from 3 to 7 on the attribute and from 4 to -1 on the owner.
    ZYLSpecListRef record(list, _key, nullptr, _f[1], 3, 7, 4, -1, 0);
    // With C now last, the undo must leave the members alone, yet it still restores both stamps
    // and reports the owner as modified.
    if (!stillLast) list->Append(_f[2]);
    ZYLListPtrZYLSpecObject modified;
    record.Refuse(&modified);
    EXPECT_EQ(Names(*list), stillLast ? "A" : "ABC");
    EXPECT_EQ(_key->GetUpdateStamp(), 3);
    EXPECT_EQ(_owner->GetUpdateStamp(), 4);
    ASSERT_EQ(modified.Size(), 1);
    EXPECT_EQ(modified[1], _owner);
    record.Refuse(&modified);  // once only
    EXPECT_EQ(Names(*list), stillLast ? "A" : "ABC");
    record.Redo(1, &modified);
    record.Redo(1, &modified);  // once only
    // Redo appends B without looking for it. Where the undo removed nothing, B therefore appears
    // twice, as "ABCB".
    EXPECT_EQ(Names(*list), stillLast ? "AB" : "ABCB");
    EXPECT_EQ(_key->GetUpdateStamp(), 7);
    EXPECT_EQ(_owner->GetUpdateStamp(), 4);  // -1: not restored
    list->Release();
  }
}

TEST_F(SpecList, UndoAndRedoOfReplacementsRemovalsAndInsertions) {
  struct Case {
    int _position;
    int _old, _new;  // indexes in _f, -1: none
    const char* _after;   // the list as the change left it
    const char* _undone;  // after the undo
  } cases[] = {
      {2, 1, 3, "ADC", "ABC"},   // B replaced by D
      {2, 1, -1, "AC", "ABC"},   // B removed
      {-2, -1, 3, "ADBC", "ABC"},  // D inserted at 2
  };
  for (const Case& c : cases) {
    ZYLSpecList* list = Filled(3);
    ZYLSpecRoot* oldElement = c._old >= 0 ? _f[static_cast<size_t>(c._old)] : nullptr;
    ZYLSpecRoot* newElement = c._new >= 0 ? _f[static_cast<size_t>(c._new)] : nullptr;
    // The sign of the position tells the cases apart: 2 with an old element replaces or removes at
    // 2, while -2 marks an insertion at 2. The -1 stamps leave the stamps out of this test.
    ZYLSpecListRef record(list, _key, oldElement, newElement, -1, -1, -1, -1, c._position);
    // A new record counts as done, and a redo acts just on an undone one, so the flag must be set
    // first.
    record.SetRefused(1);  // as if undone: redo makes the change
    record.Redo(1, nullptr);
    EXPECT_EQ(Names(*list), c._after) << c._position;
    record.Refuse(nullptr);
    EXPECT_EQ(Names(*list), c._undone) << c._position;
    list->Release();
  }
  // A record of a removed attribute changes no list.
  ZYLSpecList* list = Filled(1);
  ZYLSpecListRef record(list, _key, nullptr, _f[0], -1, -1, -1, -1, 0);
  // A is the last member and the recorded one, so without this flag the undo would empty the list.
  _key->SetRemoved(1);
  record.Refuse(nullptr);
  _key->SetRemoved(0);
  EXPECT_EQ(Names(*list), "A");
  list->Release();
}
