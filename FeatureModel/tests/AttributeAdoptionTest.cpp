// Attribute objects of instances (adopted from the level above, their values
// kept under the declaring feature's key), copies between attributes
// (SetValue), and the write rules of access by key: which kinds a write
// accepts, which writes are recorded, the slot a write of an unknown key gets.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLSpecAttrPool.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecList.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValRoot.h"

#include <memory>

namespace {
// Follows attributes from the startup that declares them to the features that use them. Asking an
// instance for an attribute can give it an attribute object of its own, whose origin is the
// declared one; a value written through either is the same value. Other tests copy values between
// attributes of unrelated startups, try writes of unfitting kinds, and abort transactions to see
// what is undone. The rest change declarations: quality, type, removal and declaring again.
// _container, from the base class, holds the features and runs the transactions.
class Adoption : public FeatureTest {
 protected:
  Adoption() {
    _startup = StartUp("AdPad");
    _length = _startup->AddAttribute("Length", tk_real);
    _failure = _startup->AddAttribute("Failure", tk_error);
    _pad = _startup->Instanciate("Pad");
  }
  ZYLSpecObject* _startup;
  ZYLSpecObject* _pad;
  ZYLSpecAttribute* _length;
  ZYLSpecAttribute* _failure;
};
}  // namespace

TEST_F(Adoption, AnInstanceGetsItsOwnAttributeObjectWhoseValuesStayKeyedByTheOrigin) {
  // Gives the instance something to inherit: it reads 3.0 until its own write of 5.0, which must
  // leave the startup's 3.0 alone.
  _startup->SetDouble(_length, 3.0);
  uint32_t key = 0;
  // Also gives the key through its second argument: the key of the declared attribute, which the
  // instance shares.
  ZYLSpecAttribute* mine = _pad->GetAttribute(ZYLUnicodeString("Length"), key);
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine, _length);
  EXPECT_EQ(key, _length->GetNameKey());
  EXPECT_EQ(mine->GetOwner(), _pad);
  EXPECT_EQ(mine->GetOrigin(), _length);
  EXPECT_EQ(mine->GetType(), tk_real);
  EXPECT_EQ(_pad->GetAttribute(key), mine);  // adopted once
  EXPECT_EQ(_pad->GetAttrKeyPtr("Length"), mine);
  // Both keys reach the same value.
  EXPECT_EQ(mine->GetDouble(), 3.0);
  mine->SetDouble(5.0);
  EXPECT_EQ(_pad->GetDouble(_length), 5.0);
  EXPECT_EQ(_startup->GetDouble(_length), 3.0);
  EXPECT_EQ(_pad->GetOwnValRoot(_length), _pad->GetOwnValRoot(mine));
  // An instance of the instance adopts from the same origin.
  ZYLSpecObject* copy = _pad->Instanciate("Copy");
  ZYLSpecAttribute* theirs = copy->GetAttribute(key);
  // The origin is the declared attribute, not the one _pad adopted, so origins do not form a
  // chain. The value does come from the level above: 5.0, as set on _pad.
  EXPECT_EQ(theirs->GetOrigin(), _length);
  EXPECT_EQ(theirs->GetDouble(), 5.0);
  // Listing the attributes adopts them.
  std::unique_ptr<ZYLListPtrZYLSpecAttribute> all(_pad->ListAttributes());
  ASSERT_TRUE(all);
  ASSERT_EQ(all->Size(), 2);
  EXPECT_EQ((*all)[1], mine);
  EXPECT_EQ((*all)[2], _failure);  // private: shared
}

TEST_F(Adoption, WhoAdoptsWhat) {
  ZYLSpecAttribute* part = _startup->AddAttribute("Part", tk_component);
  // The last argument is the supertype, so this startup inherits from AdPad without being an
  // instance of it.
  ZYLSpecObject* derived = ZYLSpecObject::CreateStartUp("AdDerived", "AdDerived", _container, _startup);
  struct Row {
    const char* _what;
    ZYLSpecObject* _feature;
    ZYLSpecAttribute* _inherited;
    bool _adopted;
  } rows[] = {
      {"a public attribute of the reference", _pad, _length, true},
      {"a private attribute of the reference is shared", _pad, _failure, false},
      {"a component attribute, even private", _pad, part, true},
      {"a startup adopts its supertype's private attributes", derived, _failure, true},
  };
  // Must come before the loop, where the lookups adopt. The table holds pointers, so its rows see
  // the change.
  part->SetAccess(sp_PRIVATE);
  for (const Row& row : rows) {
    SCOPED_TRACE(row._what);
    ZYLSpecAttribute* got = row._feature->GetAttribute(row._inherited->GetNameKey());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got != row._inherited, row._adopted);
    if (row._adopted) {
      EXPECT_EQ(got->GetOrigin(), row._inherited);
    }
  }
  // The key of a name that was never declared answers null, and no attribute is made for it.
  EXPECT_EQ(_pad->GetAttribute(ZYLUnicodeString("Nothing").ComputeHashKey()), nullptr);
}

TEST_F(Adoption, ThePoolKeepsAdoptedAttributes) {
  // The pool is switched on for this one lookup and off again, so other tests run without it. The
  // entry can still be found afterwards.
  ZYLSpecSetSwitch(ZYLSpecSwitchId::SpecPool, 1);
  ZYLSpecAttribute* mine = _pad->GetAttribute(_length->GetNameKey());
  ZYLSpecSetSwitch(ZYLSpecSwitchId::SpecPool, 0);
  EXPECT_EQ(FindInSpecAttrPool(_pad, "Length"), mine);
}

TEST_F(Adoption, DeclarationByCopyIsQuietAndKeepsAFoundAttribute) {
  ZYLSpecObject* other = StartUp("AdOther");
  const int32_t stamp = other->GetUpdateStamp();
  // With 0 the other feature takes the very same attribute object into its list. With 1 it would
  // get its own, but the next call finds the shared one already there and keeps it.
  ZYLSpecAttribute* shared = other->AddAttribute(_length, 0);
  EXPECT_EQ(shared, _length);
  EXPECT_EQ(other->AddAttribute(_length, 1), _length);  // found in the list
  ZYLSpecAttribute* copied = _pad->AddAttribute(_length, 1);
  EXPECT_EQ(copied->GetOrigin(), _length);
  // Neither declaration on this feature may move its update stamp.
  EXPECT_EQ(other->GetUpdateStamp(), stamp);
  EXPECT_EQ(_pad->AddAttribute(nullptr, 1), nullptr);
}

TEST_F(Adoption, SetValueCopiesComponentsAndExternalLists) {
  ZYLSpecObject* block = StartUp("AdBlock");
  ZYLSpecObject* model = block->Instanciate("Model");
  ZYLSpecAttribute* part = _startup->AddAttribute("Part", tk_component);
  ZYLSpecAttribute* parts = _startup->AddAttribute("Parts", tk_list, tk_component);
  ZYLSpecAttribute* links = _startup->AddAttribute("Links", tk_list, tk_external);
  ZYLSpecObject* source = StartUp("AdSource");
  ZYLSpecAttribute* sPart = source->AddAttribute("Part", tk_component);
  ZYLSpecAttribute* sParts = source->AddAttribute("Parts", tk_list, tk_component);
  ZYLSpecAttribute* sLinks = source->AddAttribute("Links", tk_list, tk_external);
  source->SetSpecObject(sPart, model);
  ZYLSpecObject* m1 = block->Instanciate("M1");
  ZYLSpecObject* m2 = block->Instanciate("M2");
  source->SetSpecObject(sParts, m1);
  source->SetSpecObject(sParts, m2);
  source->SetExternalObject(sLinks, m1);
  source->SetExternalObject(sLinks, m2);

  // Copying a component makes a new instance of the source's component, with model as its
  // reference and the receiving feature as its father.
  part->SetValue(sPart);
  ZYLSpecObject* made = _startup->GetSpecObject(part);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetReferencePtr(), model);
  EXPECT_EQ(made->GetFatherObject(), _startup);
  part->SetValue(sPart);  // the instance there is kept (synchronised)
  EXPECT_EQ(_startup->GetSpecObject(part), made);

  parts->SetValue(sParts);
  ASSERT_EQ(_startup->GetListSize(parts), 2);
  // Each source component gets its own instance, in the same order.
  EXPECT_EQ(_startup->GetSpecObject(parts, 1)->GetReferencePtr(), m1);
  EXPECT_EQ(_startup->GetSpecObject(parts, 2)->GetReferencePtr(), m2);
  ZYLSpecObject* first = _startup->GetSpecObject(parts, 1);
  // Copying again finds an instance for m1 and one for m2, so nothing is added: the size stays 2
  // and the first entry is the same object.
  parts->SetValue(sParts);  // matched: kept
  EXPECT_EQ(_startup->GetListSize(parts), 2);
  EXPECT_EQ(_startup->GetSpecObject(parts, 1), first);

  links->SetValue(sLinks);
  ASSERT_EQ(_startup->GetListSize(links), 2);
  // External objects are not instantiated: position 2 answers m2 itself.
  EXPECT_TRUE(_startup->GetExternalObject(links, ZYLSpecExternal::NoBindFlavour, 2) == ZYLBaseUnknown_var(m2));
}

TEST_F(Adoption, WritesAcceptTheirKindsOnly) {
  struct Row {
    const char* _what;
    int _kind;
    std::function<void(ZYLSpecObject*, ZYLSpecAttribute*)> _write;
    bool _refused;
  } rows[] = {
      {"a real into an any", tk_any, [](ZYLSpecObject* f, ZYLSpecAttribute* a) { f->SetDouble(a, 1.0); }, true},
      {"a string into an any", tk_any,
       [](ZYLSpecObject* f, ZYLSpecAttribute* a) { f->SetString(a, ZYLUnicodeString("x")); }, true},
      {"a boolean into an octet", tk_octet, [](ZYLSpecObject* f, ZYLSpecAttribute* a) { f->SetBoolean(a, 1); }, true},
      {"an octet into a boolean", tk_boolean, [](ZYLSpecObject* f, ZYLSpecAttribute* a) { f->SetOctet(a, 1); }, true},
      {"a boolean into an integer", tk_integer, [](ZYLSpecObject* f, ZYLSpecAttribute* a) { f->SetBoolean(a, 1); },
       false},
      {"an octet into an integer", tk_integer, [](ZYLSpecObject* f, ZYLSpecAttribute* a) { f->SetOctet(a, 7); },
       false},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row._what);
    // A new attribute for each row, W1 to W6, so no earlier value plays a part. In particular, the
    // tk_any rows write into an attribute that holds no value yet.
    ZYLSpecAttribute* a = _startup->AddAttribute(ZYLUnicodeString(("W" + std::to_string(++n)).c_str()), row._kind);
    // Gives the id of the error raised, or 0 when the write went through.
    const uint32_t id = RaisedId<ZYLSpecInputError>([&] { row._write(_pad, a); });
    EXPECT_EQ(id, row._refused ? ZYLSpecInputError::TypeMismatch : 0u);
  }
}

TEST_F(Adoption, OnlyTheWritesThePartsNameAreRecorded) {
  ZYLSpecAttribute* target = _startup->AddAttribute("Target", tk_external);
  ZYLSpecObject* first = _startup->Instanciate("First");
  _SEQUENCE_octet name;
  name.length(3);
  for (unsigned i = 0; i < 3; ++i) name[i] = static_cast<unsigned char>('a' + i);
  const int t = _container->NewTransaction();
  // Writing just a name is not part of the transaction, so the abort leaves the value in place.
  _pad->SetExternalObjectName(target, name);
  _container->AbortTransaction(t);
  EXPECT_NE(_pad->GetOwnValRoot(target), nullptr);  // a name is not recorded
  const int u = _container->NewTransaction();
  // The last argument is what GetLastDocToSave answers afterwards. This write is recorded, so the
  // abort takes away the value that it created.
  first->SetExternalObject(target, _pad, 0, 3);
  EXPECT_EQ(first->GetLastDocToSave(), 3);
  _container->AbortTransaction(u);
  EXPECT_EQ(first->GetOwnValRoot(target), nullptr);
}

TEST_F(Adoption, AKeyNoLevelKnowsGetsASlotWithAWarning) {
  ZYLSpecObject* stranger = StartUp("AdStranger");
  {
    // The inner block ends this capture before the next one starts, so the check for no warning
    // does not see this warning.
    TraceCapture trace;
    stranger->SetDouble(_length, 2.0);
    EXPECT_TRUE(Contains(trace.Text(), "#WARNING#ZYLSpecObject::GetValRootRef# Creating an unherited valroot "
                                       "AdStranger/Length !!!"));
  }
  // Despite the warning the value is stored and can be read back.
  EXPECT_EQ(stranger->GetDouble(_length), 2.0);
  TraceCapture trace;
  _pad->SetDouble(_length, 1.0);  // known: no warning
  // A null key gives no value, but a trace line that names the feature.
  EXPECT_EQ(_pad->GetValRoot(nullptr), nullptr);
  const std::string text = trace.Text();
  EXPECT_FALSE(Contains(text, "unherited"));
  EXPECT_TRUE(Contains(text, "WNG : ZYLSpecObject : Key is NULL in object Pad"));
}

TEST_F(Adoption, SetQualityToInputTellsTheImpactOrMarksTheFeature) {
  struct Row {
    const char* _what;
    int _impactOnly;
    int _rebuilt;
  } rows[] = {{"an ordinary value marks the feature out of date", 0, 1},
              // Its impact reaches the feature, which is marked too.
              {"an impact-only value tells its impact", 1, 1}};
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row._what);
    ZYLSpecAttribute* a = _startup->AddAttribute(ZYLUnicodeString(("Q" + std::to_string(++n)).c_str()), tk_real);
    _pad->SetDouble(a, 1.0);
    // Must follow the write above, which gives the instance the value object that this line uses.
    _pad->GetOwnValRoot(a)->SetActiveBit(row._impactOnly);
    // Clears the mark that the preparation may have left, so the one checked below comes from
    // SetQuality.
    _pad->SetUpToDate(1);
    ASSERT_EQ(_pad->MustBeRebuilt(), 0);
    _pad->SetQuality(a, sp_IN);
    EXPECT_EQ(_pad->GetQuality(a), sp_IN);
    EXPECT_EQ(_pad->MustBeRebuilt() != 0, row._rebuilt != 0);
  }
}

TEST_F(Adoption, RetypingMakesTheReferenceObject) {
  ZYLSpecAttribute* any = _startup->AddAttribute("Anything", tk_any);
  // SetType answers 0 when it accepts the change and 1 when it refuses.
  EXPECT_EQ(any->SetType(tk_external), 0);
  EXPECT_NE(dynamic_cast<ZYLSpecExternal*>(any->GetReference()), nullptr);
  ZYLSpecAttribute* list = _startup->AddAttribute("AnyList", tk_any);
  ASSERT_EQ(list->SetType(tk_list), 0);
  auto* definition = dynamic_cast<ZYLSpecList*>(list->GetReference());
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetListType(), tk_any);
  // On a list of any elements, a further SetType sets the kind of the elements; the attribute
  // remains a list. That works once: after it the elements are reals and tk_string is refused.
  EXPECT_EQ(list->SetType(tk_real), 0);  // a list definition of any elements
  EXPECT_EQ(definition->GetListType(), tk_real);
  EXPECT_EQ(list->GetListType(), tk_real);
  EXPECT_EQ(list->SetType(tk_string), 1);  // no longer of any elements
}

TEST_F(Adoption, RemovalKeepsTheListDefinitionUntilPhysicalRemoval) {
  ZYLSpecAttribute* list = _startup->AddAttribute("Defs", tk_any);
  ASSERT_EQ(list->SetType(tk_list), 0);
  auto* definition = dynamic_cast<ZYLSpecList*>(list->GetReference());
  ASSERT_NE(definition, nullptr);
  // The attribute now counts as null and shows no definition, but the definition itself is kept
  // aside: Unremove brings back the same object.
  list->remove(0, 0);
  EXPECT_TRUE(list->IsNull());
  EXPECT_EQ(list->GetReference(), nullptr);
  list->Unremove(nullptr);
  EXPECT_FALSE(list->IsNull());
  EXPECT_EQ(list->GetReference(), definition);
  // Removed for good with its feature's removal of the attribute.
  _startup->RemoveAttribute(list);  // no transaction: physically removed
  EXPECT_EQ(_startup->GetAttrKeyPtr("Defs"), nullptr);
}

TEST_F(Adoption, ADeclarationAgainMaySpecialiseTheTypeName) {
  ZYLSpecObject* hole = StartUp("AdHole");
  // Derived from AdHole, which makes it an acceptable narrower type in the second row.
  ZYLSpecObject::CreateStartUp("AdDeepHole", "AdDeepHole", _container, hole);
  ZYLSpecAttribute* target = _startup->AddAttribute("Target", tk_specobject);
  // The rows build on each other and must stay in this order: the type name goes from empty to
  // AdHole, then to AdDeepHole, and the last row must leave it there.
  struct Row {
    const char* _what;
    const char* _asked;
    const char* _after;
    const char* _line;
  } rows[] = {
      {"no type name yet", "AdHole", "AdHole", "   Type has been changed from  into AdHole "},
      {"a kind of the current type", "AdDeepHole", "AdDeepHole", "   Type has been changed from AdHole into AdDeepHole "},
      {"not a kind of it", "AdPad", "AdDeepHole", "   Type AdDeepHole has not changed "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row._what);
    TraceCapture trace;
    // Declaring the name again answers the existing attribute, not a second one.
    EXPECT_EQ(_startup->AddAttribute("Target", tk_specobject, tk_list, ZYLUnicodeString(row._asked)), target);
    const std::string text = trace.Text();
    EXPECT_TRUE(Contains(text, "Already existing attribute Target on feature : AdPad ")) << text;
    EXPECT_TRUE(Contains(text, row._line)) << text;
    EXPECT_EQ(Str(target->GetTypeAttr()), row._after);
  }
}
