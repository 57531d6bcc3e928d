// External values on the real link table of the pointing document: names,
// indexes, resolution on demand and the link references they hold.
#include "LinkFixture.h"
#include "ZYLISymbolicLink.h"
#include "ZYLSpecExternal.h"
#include "ZYLSymbolicLink.h"

#include <functional>

namespace {
// Sets up a pointing feature in document A, two targets that share one link entry, and a root in a
// third document with an entry of its own. Tests can thus move a value within one entry or between
// two, and read the session and persistent counters by index.
class ExternalLinks : public LinkTest {
 protected:
  ExternalLinks() {
    _holder = ZYLSpecObject::CreateStartUp("Holder", "ExtHolder", _containerA);
    _target = Target("Pad.1");
    _other = Target("Pad.2");
    _c = ZYLDocument::Create("ZYLPart", "/tmp/link15_C.ZYLPart");
    _otherRoot = new LinkRoot(std::string(17, 'c'), _c);
    _index = IndexOfB(ZYLILinkableObject_var(_target).Get());
    _otherIndex = IndexOfB(_otherRoot);
  }
  ~ExternalLinks() override { _otherRoot->Release(); }
  // Gives the name by which a value can refer to an object without holding it. ZYLAdopt takes over
  // the reference GetSymbolicLink returns.
  static _SEQUENCE_octet FullName(ZYLBaseUnknown* iObject) {
    ZYLILinkableObject_var linkable(iObject);
    ZYLISymbolicLink_var link(linkable->GetSymbolicLink(), ZYLAdopt);
    return link->GetName_B(ZYLFullName, 0);
  }
  ZYLSpecObject* _holder;
  ZYLSpecObject* _target;
  ZYLSpecObject* _other;
  ZYLDocument* _c = nullptr;
  LinkRoot* _otherRoot;
  int _index = 0;
  int _otherIndex = 0;
};
}  // namespace

// Counters belong to the link entry and not to the object: swapping _target for _other leaves the
// count at 1, because both resolve to _index.
TEST_F(ExternalLinks, AnObjectIsNamedAndCountedOnce) {
  auto* value = new ZYLSpecExternal(_holder);
  value->SetExternalObject(_target);
  _SEQUENCE_octet light;
  // The index is the result and the light name comes back in the argument; an unset value answers
  // -1.
  EXPECT_EQ(value->GetSaveNameAndIndex(light), _index);
  EXPECT_GT(light.length(), 0u);
  EXPECT_EQ(Session(_index), 1);
  EXPECT_EQ(Persist(_index), 1);
  // The same object again: no second reference.
  value->SetExternalObject(_target);
  EXPECT_EQ(Session(_index), 1);
  EXPECT_EQ(Persist(_index), 1);
  // Another object of the same entry: still one.
  value->SetExternalObject(_other);
  EXPECT_EQ(Persist(_index), 1);
  EXPECT_EQ(value->GetExternalObject(ZYLSpecExternal::NoBindFlavour), ZYLBaseUnknown_var(_other));
  value->UnsetAttributeValue();
  EXPECT_EQ(value->GetSaveNameAndIndex(light), -1);
  EXPECT_FALSE(value->TestAttributeValue());
  EXPECT_EQ(Session(_index), 0);
  EXPECT_EQ(Persist(_index), 0);
  // A second unset must not lower the counters again, or they would fall below zero.
  value->UnsetAttributeValue();  // nothing more
  EXPECT_EQ(Persist(_index), 0);
  value->Release();
}

// A value can hold an object or only a name, and what it gives back on a change depends on which
// it held. An object here costs a session and a persistent reference, a name only a persistent
// one.
TEST_F(ExternalLinks, ANameReleasesTheOldIndexByWhatWasHeld) {
  auto* value = new ZYLSpecExternal(_holder);
  value->SetExternalObject(_otherRoot);  // session 1, persistent 1 on the other entry
  EXPECT_EQ(Session(_otherIndex), 1);
  // Named on B's entry: added there (persistent), the object's reference
  // given back with mode 3.
  value->SetExternalName(FullName(_target));
  // No object is held, yet the value counts as set, because a name alone is enough.
  EXPECT_EQ(value->GetExternalObject(ZYLSpecExternal::NoBindFlavour), ZYLBaseUnknown_var());
  EXPECT_TRUE(value->TestAttributeValue());
  _SEQUENCE_octet light;
  EXPECT_EQ(value->GetSaveNameAndIndex(light), _index);
  EXPECT_EQ(Persist(_index), 1);
  EXPECT_EQ(Session(_index), 0);
  EXPECT_EQ(Session(_otherIndex), 0);
  EXPECT_EQ(Persist(_otherIndex), 0);
  // From a name to a name: the old one released with mode 1 (the session
  // counter is not touched).
  value->SetExternalName(FullName(_other));
  // Both names lie on the same entry, so the reference taken and the one released cancel out and
  // the count stays at 1.
  EXPECT_EQ(Persist(_index), 1);
  EXPECT_EQ(Session(_index), 0);
  value->UnsetAttributeValue();
  EXPECT_EQ(Persist(_index), 0);
  value->Release();
}

TEST_F(ExternalLinks, AStoredValueBindsOnDemand) {
  int32_t index = 0;
  _SEQUENCE_octet light;
  // Fetches the index and light name a stored value would have, without creating a value on the
  // target first.
  ASSERT_EQ(ManagerOfA()->GetIndexLightName(ZYLILinkableObject_var(_target).Get(), index, light, 1), S_OK);
  auto* value = new ZYLSpecExternal(light, index);
  // The value was built from a name and an index alone; it gets its owner before the first bind is
  // asked for.
  value->SetOwner(_holder);
  // Flavour 100 never binds.
  EXPECT_EQ(value->GetExternalObject(ZYLSpecExternal::NoBindFlavour), ZYLBaseUnknown_var());
  const ZYLBaseUnknown_var& bound = value->GetExternalObject(3);
  ASSERT_TRUE(!!bound);
  EXPECT_EQ(bound->GetImpl(0), _target);
  EXPECT_EQ(Session(index), 1);  // a session reference only
  EXPECT_EQ(Persist(index), 0);
  // Reset: the object goes, the name stays for the next bind.
  value->ResetLink();
  EXPECT_TRUE(value->TestAttributeValue());
  EXPECT_EQ(Session(index), 0);
  // Binds a second time from the name kept by the reset, which again takes a session reference;
  // the next reset gives it back.
  EXPECT_TRUE(!!value->GetExternalObject(3));
  value->ResetLink();
  value->Release();

  // A name that binds nothing stays unresolved, and is tried again.
  auto* lost = new ZYLSpecExternal(light, index + 9);
  lost->SetOwner(_holder);
  EXPECT_FALSE(!!lost->GetExternalObject(3));
  // Asked twice because a failed attempt must neither be remembered as a result nor wipe the name.
  EXPECT_FALSE(!!lost->GetExternalObject(3));
  EXPECT_TRUE(lost->TestAttributeValue());
  lost->Release();
}

TEST_F(ExternalLinks, UndoCopiesTakeNoNewReference) {
  auto* value = new ZYLSpecExternal(_holder);
  value->SetExternalObject(_target);
  // The switch is static and applies to all values, so it must be set back to 0 before the test
  // ends.
  ZYLSpecExternal::SetUndoCopying(1);
  value->SetExternalObject(_otherRoot);  // new index not taken, old released
  EXPECT_EQ(Persist(_otherIndex), 0);
  EXPECT_EQ(Persist(_index), 0);
  EXPECT_EQ(Session(_index), 0);
  value->UnsetAttributeValue();  // releases nothing
  ZYLSpecExternal::SetUndoCopying(0);
  // Still 0 and not negative: the value took no reference on this entry, so the unset above had
  // none to return.
  EXPECT_EQ(Session(_otherIndex), 0);
  value->Release();
}

// Two values on one entry hold one persistent reference each, so the count goes from 1 to 2 and
// the two unsets bring it back to 0.
TEST_F(ExternalLinks, ACopyForAnotherOwnerHoldsItsOwnReference) {
  auto* source = new ZYLSpecExternal(_holder);
  source->SetExternalObject(_target);
  ZYLSpecObject* second = ZYLSpecObject::CreateStartUp("Second", "ExtSecond", _containerA);
  auto* copy = new ZYLSpecExternal(*source, nullptr, second);
  EXPECT_EQ(copy->GetExternalObject(ZYLSpecExternal::NoBindFlavour), ZYLBaseUnknown_var(_target));
  EXPECT_EQ(Persist(_index), 2);
  copy->UnsetAttributeValue();
  source->UnsetAttributeValue();
  EXPECT_EQ(Persist(_index), 0);
  EXPECT_EQ(Session(_index), 0);
  copy->Release();
  source->Release();
}

TEST_F(ExternalLinks, ValuesOfFeatureExtensionsCountOnThePointedFeature) {
  // The startup's type makes it a feature extension; the check below guards the premise of the
  // whole test.
  ZYLSpecObject* extension = ZYLSpecObject::CreateStartUp("FeatExt", "FeatExt", _containerA);
  ASSERT_TRUE(extension->IsAKindOf("FeatExt"));
  auto* plain = new ZYLSpecExternal(_holder);
  plain->SetExternalObject(_target);
  EXPECT_EQ(_target->GetExtendedCount(), 0);  // only extensions count

  auto* value = new ZYLSpecExternal(extension);
  // The steps run in order on one value, each starting from the state the last one left. The
  // counts follow the object held: a name alone counts 0, and binding it brings the count back to
  // 1. The members _target and _other are expected counts, unlike the fixture's objects of the
  // same names.
  struct Step {
    const char* _what;
    std::function<void()> _do;
    int _target;
    int _other;
  } steps[] = {
      {"an object taken", [&] { value->SetExternalObject(_target); }, 1, 0},
      {"the same object again", [&] { value->SetExternalObject(_target); }, 1, 0},
      {"another object", [&] { value->SetExternalObject(_other); }, 0, 1},
      {"a name instead", [&] { value->SetExternalName(FullName(_target)); }, 0, 0},
      {"the name bound", [&] { value->GetExternalObject(3); }, 1, 0},
      {"the link reset", [&] { value->ResetLink(); }, 0, 0},
      {"bound again", [&] { value->GetExternalObject(3); }, 1, 0},
      {"unset", [&] { value->UnsetAttributeValue(); }, 0, 0},
      {"set, then the value goes", [&] {
         // This step ends the value's life, so it must stay last and no release of value follows
         // the loop.
         value->SetExternalObject(_target);
         value->Release();
       }, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step._what);
    step._do();
    EXPECT_EQ(_target->GetExtendedCount(), step._target);
    EXPECT_EQ(_other->GetExtendedCount(), step._other);
  }
  plain->Release();
}

TEST_F(ExternalLinks, AFeatureResetsTheExternalOfTheEntryGiven) {
  ZYLSpecAttribute* single = _holder->AddAttribute("One", tk_external);
  ZYLSpecAttribute* many = _holder->AddAttribute("Many", tk_list, tk_external);
  ZYLSpecAttribute* label = _holder->AddAttribute("Label", tk_string);
  _holder->SetExternalObject(single, _target);
  _holder->SetExternalObject(many, _target);  // appended: entry 1
  _holder->SetExternalObject(many, _other);   // entry 2
  // Reads without binding; a flavour that binds would fetch the object again and hide the effect
  // of the reset.
  auto held = [&](ZYLSpecAttribute* iKey, int iPosition) {
    return _holder->GetExternalObject(iKey, ZYLSpecExternal::NoBindFlavour, iPosition);
  };
  ASSERT_EQ(held(many, 2), ZYLBaseUnknown_var(_other));

  _holder->ResetExternal(many, 2);
  EXPECT_EQ(held(many, 2), ZYLBaseUnknown_var());  // let go, its name kept
  EXPECT_GT(_holder->GetExternalObjectName(many, 2).length(), 0u);
  EXPECT_EQ(held(many, 1), ZYLBaseUnknown_var(_target));  // the other entry untouched
  _holder->ResetExternal(single);
  EXPECT_EQ(held(single, 0), ZYLBaseUnknown_var());
  EXPECT_GT(_holder->GetExternalObjectName(single, 0).length(), 0u);
  // The entry binds again on demand.
  EXPECT_EQ(_holder->GetExternalObject(many, 0, 2), ZYLBaseUnknown_var(_other));
  // The label holds a value, so the error comes from its type, a string where an external is
  // required, and not from an empty attribute.
  _holder->SetString(label, "text");
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { _holder->ResetExternal(label, 0); }), ZYLSpecInputError::TypeMismatch);
}
