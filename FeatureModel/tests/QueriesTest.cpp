// Queries over features: pointing features, features by name, first object
// answering an interface, closest common owner, equality of attribute values.
#include "FeatureFixture.h"
#include "ZYLIAny.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecQueries.h"

#include <memory>

namespace {
// Fixture with one startup that has two single feature attributes and one list of features, and
// two instances of it. No links exist at first; each test sets those it needs, so the queries can
// be checked before and after.
class Queries : public FeatureTest {
 protected:
  Queries() {
    _startup = StartUp("QuPad");
    _first = _startup->AddAttribute("First", tk_specobject);
    _second = _startup->AddAttribute("Second", tk_specobject);
    _many = _startup->AddAttribute("Many", tk_list, tk_specobject);
    _target = _startup->Instanciate("Target");
    _owner = _startup->Instanciate("Owner");
  }
  using List = std::unique_ptr<ZYLListValZYLISpecObject_var>;

  ZYLSpecObject* _startup;
  ZYLSpecAttribute* _first;
  ZYLSpecAttribute* _second;
  ZYLSpecAttribute* _many;
  ZYLSpecObject* _target;
  ZYLSpecObject* _owner;
};
}  // namespace

TEST_F(Queries, PointingFeaturesAreListedOnce) {
  // With no pointing feature at all the result is null. This differs from the filtered query at
  // the end of the test, which gives an empty list, so a caller has to handle both.
  EXPECT_EQ(List(FindPointingSpecObjects(ZYLISpecObject_var(_target), _container, ZYLUnicodeString())), nullptr);
  // _owner points to the target through two attributes and still counts once: with other, the list
  // has 2 entries, not 3.
  _owner->SetSpecObject(_first, _target);
  _owner->SetSpecObject(_second, _target);
  ZYLSpecObject* other = _startup->Instanciate("Other");
  // A feature held in a list attribute counts as pointed to, just like a single value.
  other->SetSpecObject(_many, _target);
  List all(FindPointingSpecObjects(ZYLISpecObject_var(_target), _container, ZYLUnicodeString()));
  ASSERT_TRUE(all);
  ASSERT_EQ(all->Size(), 2);
  EXPECT_EQ((*all)[1]->GetSpecObject(), _owner);
  EXPECT_EQ((*all)[2]->GetSpecObject(), other);
  // The last argument limits the search to one attribute name. _owner points only through First
  // and Second, so it drops out and other remains.
  List named(FindPointingSpecObjects(ZYLISpecObject_var(_target), _container, ZYLUnicodeString("Many")));
  ASSERT_TRUE(named);
  ASSERT_EQ(named->Size(), 1);
  EXPECT_EQ((*named)[1]->GetSpecObject(), other);
  List none(FindPointingSpecObjects(ZYLISpecObject_var(_target), _container, ZYLUnicodeString("Nothing")));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Size(), 0);
}

TEST_F(Queries, InstancesByNameAndFirstObject) {
  List found(InstanceByName("Owner", _container));
  ASSERT_TRUE(found);
  ASSERT_EQ(found->Size(), 1);
  EXPECT_EQ((*found)[1]->GetSpecObject(), _owner);
  // No match gives null rather than an empty list, and so does a null container.
  EXPECT_EQ(List(InstanceByName("Nobody", _container)), nullptr);
  EXPECT_EQ(List(InstanceByName("Owner", nullptr)), nullptr);
  ZYLBaseUnknown* first = ZYLSpecGetFirstObject(_container, IID_ZYLIAny);
  ASSERT_NE(first, nullptr);
  // The caller owns the returned reference and has to release it.
  first->Release();
  EXPECT_EQ(ZYLSpecGetFirstObject(nullptr, IID_ZYLIAny), nullptr);
}

TEST_F(Queries, ClosestCommonOwner) {
  ZYLISpecAttribute_var first(_first);
  // For a feature and one of its own attributes, the closest common owner is the feature itself.
  ZYLISpecObject* owner = ZYLClosestCommonOwner(ZYLISpecObject_var(_startup), first);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->GetSpecObject(), _startup);
  owner->Release();
  // Two instances of the same startup in the same container still have no common owner.
  EXPECT_EQ(ZYLClosestCommonOwner(ZYLISpecObject_var(_target), ZYLISpecObject_var(_owner)), nullptr);
  EXPECT_EQ(ZYLClosestCommonOwner(nullptr, first), nullptr);
}

TEST_F(Queries, AttributesHaveSameValueTable) {
  ZYLSpecObject* s = StartUp("QuValues");
  auto ints = [](std::initializer_list<int> iValues) {
    ZYLList<int> list;
    for (int v : iValues) list.Append(v);
    return list;
  };
  // For a list attribute the kind is tk_list and l names the kind of its elements; the simple
  // attributes leave l at its default.
  auto attr = [&](const char* n, int k, int l = tk_list) { return ZYLISpecAttribute_var(s->AddAttribute(n, k, l)); };
  ZYLISpecAttribute_var r1 = attr("R1", tk_real), r2 = attr("R2", tk_real), i1 = attr("I1", tk_integer);
  EXPECT_EQ(AttributesHaveSameValue(r1, r2), 1);  // both unset
  r1->SetDouble(1.5, 0);
  // A set value and an unset one are different, though two unset ones are equal.
  EXPECT_EQ(AttributesHaveSameValue(r1, r2), 0);
  r2->SetDouble(1.5, 0);
  EXPECT_EQ(AttributesHaveSameValue(r1, r2), 1);
  // Attributes of different kinds raise an error instead of answering 0.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { AttributesHaveSameValue(r1, i1); }), ZYLSpecInputError::TypeMismatch);
  ZYLISpecAttribute_var l1 = attr("L1", tk_list, tk_integer), l2 = attr("L2", tk_list, tk_integer);
  EXPECT_EQ(AttributesHaveSameValue(l1, l2), 1);
  s->SetListInteger(l1->GetSpecAttributeImpl(), ints({1, 2}));
  // {1, 2} and {1, 2, 3} agree on their common elements, so only the length makes them differ.
  s->SetListInteger(l2->GetSpecAttributeImpl(), ints({1, 2, 3}));
  EXPECT_EQ(AttributesHaveSameValue(l1, l2), 0);
  // Setting a list replaces its whole content: after {1, 2, 3} the value is {1, 2} again and the
  // two are equal.
  s->SetListInteger(l2->GetSpecAttributeImpl(), ints({1, 2}));
  EXPECT_EQ(AttributesHaveSameValue(l1, l2), 1);
}

TEST_F(Queries, TheBaseScanStopsNowhere) {
  ZYLSpecScan scan;
  EXPECT_EQ(scan.StopOnObject(ZYLISpecObject_var(_owner)), 0);
  EXPECT_EQ(scan.StopOnAttribute(ZYLISpecAttribute_var(_first)), 0);
}

TEST_F(Queries, ArrayBehaviourIsWrittenOnOwnListsAndReadThroughTheReference) {
  ZYLISpecAttrKey_var many(_many);
  ZYLISpecAttrKey_var single(_first);
  ASSERT_TRUE(many && single);
  // Starts at a value that no call below writes, so reading 0 later proves that GetArrayBehaviour
  // filled it in.
  unsigned char flag = 9;
  // Refusals of the arguments.
  EXPECT_EQ(SetArrayBehaviour(nullptr, many.Get(), 1), E_UNEXPECTED);
  EXPECT_EQ(SetArrayBehaviour(_owner, nullptr, 1), E_UNEXPECTED);
  EXPECT_EQ(GetArrayBehaviour(_owner, many.Get(), nullptr), E_UNEXPECTED);
  // A container is refused with the same status as a null object.
  EXPECT_EQ(SetArrayBehaviour(_container, many.Get(), 1), E_UNEXPECTED);
  // No list yet, or a single feature value: no flag.
  EXPECT_EQ(SetArrayBehaviour(_owner, many.Get(), 1), E_FAIL);
  // The attribute now has a value, but a single one, and only lists carry the flag.
  _owner->SetSpecObject(_first, _target);
  EXPECT_EQ(GetArrayBehaviour(_owner, single.Get(), &flag), E_FAIL);

  _owner->SetSpecObject(_many, _target);
  // A list just made by its first element has the flag 0.
  EXPECT_EQ(GetArrayBehaviour(_owner, many.Get(), &flag), S_OK);
  EXPECT_EQ(flag, 0);
  // Written through the feature's interface and read back through the implementation: both reach
  // the same list.
  EXPECT_EQ(SetArrayBehaviour(ZYLISpecObject_var(_owner).Get(), many.Get(), 3), S_OK);
  EXPECT_EQ(GetArrayBehaviour(_owner, many.Get(), &flag), S_OK);
  EXPECT_EQ(flag, 3);
  // An instance reads its reference's list but does not write into it.
  ZYLSpecObject* copy = _owner->Instanciate("Copy");
  // The copy has no list of its own, so the 5 is refused. The read after it goes to the list of
  // _owner and still gives 3, which shows that the refused write did not reach the reference.
  EXPECT_EQ(SetArrayBehaviour(copy, many.Get(), 5), E_FAIL);
  EXPECT_EQ(GetArrayBehaviour(copy, many.Get(), &flag), S_OK);
  EXPECT_EQ(flag, 3);
}

TEST_F(Queries, SpecObjectNameOfALoadedFeatureIsItsIdentifier) {
  ZYLISpecAttrKey_var single(_first);
  ASSERT_TRUE(single);
  _SEQUENCE_octet name;
  // A null feature and a null key both give E_FAIL, where the array functions answer E_UNEXPECTED.
  EXPECT_EQ(GetSpecObjectName(name, nullptr, single.Get(), 0), E_FAIL);
  EXPECT_EQ(GetSpecObjectName(name, _owner, nullptr, 0), E_FAIL);
  // Nothing held there yet.
  EXPECT_EQ(GetSpecObjectName(name, _owner, single.Get(), 0), E_FAIL);
  _owner->SetSpecObject(_first, _target);
  ASSERT_EQ(GetSpecObjectName(name, _owner, single.Get(), 0), S_OK);
  // The name is that of the feature pointed to, _target, not of _owner, which holds the link.
  const _SEQUENCE_octet expected = ZYLSpecIdentifierOf(_target);
  // Has to stop the test on a mismatch, because the loop uses the length of name to index expected
  // as well.
  ASSERT_EQ(name.length(), expected.length());
  for (uint32_t i = 0; i < name.length(); ++i) EXPECT_EQ(name[i], expected[i]);
}
