// Values read through the owner levels: startup -> instance -> instance.
#include "FeatureFixture.h"

namespace {
// Checks how values, attribute keys and names resolve along a chain of three features, where a
// read at one level falls back on the levels above it. The fixture builds the chain with a value
// at its top, and the tests change one level and read at others. The table test makes a new chain
// for every row and runs the row's action, then its check on it, so no row sees what another left
// behind.
class Inheritance : public FeatureTest {
 protected:
  Inheritance() {
    _startup = StartUp("Pad");
    _length = _startup->AddAttribute("Length", tk_real);
    _count = _startup->AddAttribute("Count", tk_integer);
    _label = _startup->AddAttribute("Label", tk_string);
    _offsets = _startup->AddAttribute("Offsets", tk_list, tk_real);
    // Length alone gets a value; Count, Label and Offsets stay without one so that rows can read
    // an attribute that no level has set.
    _startup->SetDouble(_length, 10.0);
    _first = _startup->Instanciate();
    _second = _first->Instanciate();
  }
  ZYLSpecObject* _startup;
  ZYLSpecObject* _first;
  ZYLSpecObject* _second;
  ZYLSpecAttribute* _length;
  ZYLSpecAttribute* _count;
  ZYLSpecAttribute* _label;
  ZYLSpecAttribute* _offsets;
};
}  // namespace

// The empty TestBody makes the fixture a concrete class, and the using lines open its protected
// members to the row lambdas. Google Test does not call SetUp on an object made by hand, so the
// chain has to be complete after the constructor.
class InheritanceTable : public Inheritance {
 public:
  void TestBody() override {}
  using Inheritance::_count;
  using Inheritance::_first;
  using Inheritance::_label;
  using Inheritance::_length;
  using Inheritance::_offsets;
  using Inheritance::_second;
  using Inheritance::_startup;
};

TEST(InheritanceCases, Table) {
  using T = InheritanceTable;
  struct Row {
    const char* _what;
    std::function<void(T&)> _act;
    std::function<void(T&)> _check;
  };
  const Row rows[] = {
      {"instances read the startup", [](T&) {},
       [](T& t) {
         EXPECT_EQ(t._second->GetDouble(t._length), 10.0);
         EXPECT_TRUE(t._second->TestAttributeValue(t._length));
         // Null because the 10.0 is read through from the startup: _second holds no value of its
         // own.
         EXPECT_EQ(t._second->GetOwnValRoot(t._length), nullptr);
       }},
      {"a local value hides later reference changes",
       [](T& t) {
         t._first->SetDouble(t._length, 20.0);
         t._startup->SetDouble(t._length, 30.0);
       },
       [](T& t) {
         EXPECT_EQ(t._startup->GetDouble(t._length), 30.0);
         EXPECT_EQ(t._first->GetDouble(t._length), 20.0);
         EXPECT_EQ(t._second->GetDouble(t._length), 20.0);
       }},
      {"an unset value masks the set one above", [](T& t) { t._first->UnsetAttributeValue(t._length); },
       [](T& t) {
         EXPECT_FALSE(t._first->TestAttributeValue(t._length));
         // Unset is a state kept at _first, unlike having no value there: the read from _second
         // stops at it and does not go on to the startup's 10.0.
         EXPECT_FALSE(t._second->TestAttributeValue(t._length));
         EXPECT_TRUE(t._startup->TestAttributeValue(t._length));
         EXPECT_EQ(Str(t._second->DumpValue(t._length)), "Unset");
       }},
      {"list position 0 appends and n replaces",
       [](T& t) {
         t._startup->SetDouble(t._offsets, 1.0, 0);
         t._startup->SetDouble(t._offsets, 2.0, 0);
         // Writing one entry at _first keeps the inherited ones: from the startup's {1.0, 2.0},
         // position 2 gives {1.0, 5.0} and position 0 then gives {1.0, 5.0, 6.0}, while the
         // startup keeps its own two.
         t._first->SetDouble(t._offsets, 5.0, 2);
         t._first->SetDouble(t._offsets, 6.0, 0);
       },
       [](T& t) {
         EXPECT_EQ(t._startup->GetListSize(t._offsets), 2);
         EXPECT_EQ(t._startup->GetDouble(t._offsets, 2), 2.0);
         ASSERT_EQ(t._second->GetListSize(t._offsets), 3);
         EXPECT_EQ(t._second->GetDouble(t._offsets, 1), 1.0);
         EXPECT_EQ(t._second->GetDouble(t._offsets, 2), 5.0);
         EXPECT_EQ(t._second->GetDouble(t._offsets, 3), 6.0);
         EXPECT_EQ(t._second->GetListType(t._offsets), tk_real);
       }},
      {"a boolean is stored in an integer", [](T& t) { t._first->SetBoolean(t._count, 1); },
       [](T& t) {
         EXPECT_EQ(t._second->GetInteger(t._count), 1);
         EXPECT_EQ(t._second->GetBoolean(t._count), 1);
         EXPECT_FALSE(t._startup->TestAttributeValue(t._count));
       }},
      {"defaults without any value", [](T&) {},
       [](T& t) {
         EXPECT_EQ(t._second->GetInteger(t._count), 0);
         EXPECT_EQ(t._second->GetAccess(t._count), sp_PUBLIC);
         EXPECT_EQ(t._second->GetQuality(t._count), sp_NEUTRAL);
         EXPECT_EQ(t._second->GetListType(t._count), tk_list);
         EXPECT_EQ(Str(t._second->GetString(t._label)), "");
         EXPECT_EQ(t._second->GetAttrKeyPtr("Unknown"), nullptr);
       }},
      {"a real into a string raises TypeMismatch", [](T&) {},
       [](T& t) {
         // Label has no value at this point, so the refusal goes by the attribute's declared kind.
         EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { t._second->SetDouble(t._label, 1.5); }),
                   ZYLSpecInputError::TypeMismatch);
         t._startup->SetString(t._label, "Hole");
         EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { (void)t._second->GetDouble(t._label); }),
                   ZYLSpecInputError::TypeMismatch);
         // Reading "Hole" also shows that the refused SetDouble left nothing at _second, as a
         // local value would hide it.
         EXPECT_EQ(Str(t._second->GetString(t._label)), "Hole");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row._what);
    T t;
    row._act(t);
    row._check(t);
  }
}

TEST_F(Inheritance, KeysComeInheritedFirstAndByName) {
  ZYLSpecAttribute* own = _first->AddAttribute("Depth", tk_real);
  ZYLListPtrZYLSpecAttribute keys;
  _second->ListAttrKeys(keys);
  // Four attributes come from the startup and Depth from _first; the list counts from 1, so the
  // last is at 5.
  ASSERT_EQ(keys.Size(), 5);
  EXPECT_EQ(keys[1], _length);
  EXPECT_EQ(keys[5], own);
  EXPECT_EQ(_second->GetAttrKeyPtr("Depth"), own);
  EXPECT_EQ(_startup->GetAttrKeyPtr("Depth"), nullptr);
  // Declaring a known public name answers the feature's own attribute for
  // it (adopted: its values stay under the declaring feature's key).
  ZYLSpecAttribute* adopted = _second->AddAttribute("Length", tk_real);
  EXPECT_EQ(adopted->GetOrigin(), _length);
  EXPECT_EQ(adopted->GetOwner(), _second);
  EXPECT_EQ(_second->AddAttribute("Length", tk_real), adopted);
  // A list needs its element kind as a third argument, as Offsets gives it; tk_list alone is
  // refused.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { _first->AddAttribute("Bad", tk_list); }),
            ZYLSpecInputError::TypeMismatch);
}

TEST_F(Inheritance, StartupsAreFoundByTypeAndNamesAreNumbered) {
  EXPECT_EQ(_container->FindStartUp("Pad"), _startup);
  EXPECT_EQ(_first->find("Pad"), _startup);
  EXPECT_STREQ(_second->IsA(), "Pad");
  EXPECT_TRUE(_second->IsAKindOf("ZYLSpecObject"));
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { StartUp("Pad"); }), ZYLSpecInputError::TypeMismatch);
  // A supertype's attributes are inherited by the derived startup's instances.
  ZYLSpecObject* derived =
      ZYLSpecObject::CreateStartUp("Pocket", "Pocket", _container, _startup);
  EXPECT_TRUE(derived->IsAKindOf("Pad"));
  EXPECT_EQ(derived->Instanciate()->GetDouble(_length), 10.0);

  EXPECT_EQ(Str(_startup->GetDisplayName()), "Pad");
  EXPECT_EQ(Str(_first->GetDisplayName()), "Pad");
  EXPECT_EQ(Str(_startup->Instanciate("Named")->GetDisplayName()), "Named");
  ZYLSpecObject* owner = StartUp("Body");
  _first->SetOwnerTable(owner);
  _second->SetOwnerTable(owner);
  // Without an owner both showed the bare type name. Under a common owner they are numbered, and
  // _second counts as a Pad although it was made from _first.
  EXPECT_EQ(Str(_first->GetDisplayName()), "Pad.1");
  EXPECT_EQ(Str(_second->GetDisplayName()), "Pad.2");
  EXPECT_EQ(_container->FindInstanceByName("Named")->GetReferencePtr(), _startup);
}
