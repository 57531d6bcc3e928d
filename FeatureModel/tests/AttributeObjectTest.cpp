// The attribute object as callers hold it (ZYLISpecAttribute), and the
// feature as callers hold it (ZYLISpecObject and the interfaces of its
// implementation): names, quality, smart flag, up-to-date state and their
// undo, access by key.
#include "FeatureFixture.h"
#include "ZYLISpecAttribute.h"
#include "ZYLNotifications.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValues.h"

#include <memory>

namespace {
// The fixture declares one real attribute, Length, on the startup AoPad and makes one instance
// named Pad, setting no value on either. The tests can then compare what the owner holds with what
// the instance reads under the same key while it holds nothing itself.
class AttributeObject : public FeatureTest {
 protected:
  AttributeObject() {
    _startup = StartUp("AoPad");
    _length = _startup->AddAttribute("Length", tk_real);
    _pad = _startup->Instanciate("Pad");
  }
  ZYLISpecAttribute_var Itf(ZYLSpecAttribute* iAttribute) { return ZYLISpecAttribute_var(iAttribute); }

  ZYLSpecObject* _startup;
  ZYLSpecObject* _pad;
  ZYLSpecAttribute* _length;
};
}  // namespace

TEST_F(AttributeObject, TheAttributeAnswersItsInterfaceAndRefusesANewName) {
  ZYLISpecAttribute_var length = Itf(_length);
  ASSERT_TRUE(length);
  EXPECT_EQ(length->GetSpecAttributeImpl(), _length);
  // The refusal is an input error with the id TypeMismatch, and it must leave no trace: further
  // down the attribute still has its name and is still found under the key "Length".
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { length->SetName("Width"); }), ZYLSpecInputError::TypeMismatch);
  // The check above has already shown that the error is raised, so this block only reads what the
  // error carries and needs no branch for a call that returns.
  try {
    length->SetName("Width");
  } catch (ZYLErrorException& e) {
    // Source name and line number are expected as fixed values, so a change in what the error
    // reports has to be repeated here.
    EXPECT_STREQ(e.Peek()->GetSourceFileName(), "VuzuzeDadarOrurivi\\RI0DAVED.m\\src\\ZYLSpecAttribute");
    EXPECT_EQ(e.Peek()->GetSourceLineNumber(), 793);
  }
  EXPECT_EQ(Str(_length->GetName()), "Length");
  EXPECT_EQ(_startup->GetAttrKeyPtr(ZYLUnicodeString("Length")), _length);
  // The value operations are the owner's with the attribute as key.
  length->SetDouble(4.5, 0);
  EXPECT_EQ(_startup->GetDouble(_length), 4.5);
  // The pad holds no value for this key, so it reads the 4.5 just written on the startup.
  EXPECT_EQ(_pad->GetDouble(_length), 4.5);
  // The owner comes back as a plain interface pointer with a reference to give up, hence the
  // Release once the feature behind it has been compared.
  ZYLISpecObject* owner = length->GetOwner();
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->GetSpecObject(), _startup);
  owner->Release();
}

TEST_F(AttributeObject, DeclarationGivesTheOwnerAnUnsetValue) {
  // A value root exists on the owner as soon as the attribute is declared, but it counts as unset.
  // A non-null root therefore does not mean that a value was given; TestAttributeValue tells that.
  // The instance gets no root at all.
  ASSERT_NE(_startup->GetOwnValRoot(_length), nullptr);
  EXPECT_FALSE(_startup->TestAttributeValue(_length));
  EXPECT_EQ(_pad->GetOwnValRoot(_length), nullptr);
  // No access is passed in either declaration, so the difference comes from the type: an error
  // attribute starts private, a real one public.
  ZYLSpecAttribute* failure = _startup->AddAttribute("Failure", tk_error);
  EXPECT_EQ(_startup->GetAccess(failure), sp_PRIVATE);
  EXPECT_EQ(_startup->GetAccess(_length), sp_PUBLIC);
}

TEST_F(AttributeObject, SetQualityStampsTheValueTellsTheUpdateAndIsUndone) {
  ZYLSpecAttribute* width = _pad->AddAttribute("Width", tk_real);
  _pad->SetDouble(width, 2.0);
  // The pad is brought up to date before the change, so a rebuild asked for afterwards can only
  // come from the new quality.
  _pad->SetUpToDate(1);
  ASSERT_EQ(_pad->MustBeRebuilt(), 0);
  // Kept for two checks: the change must raise the stamp, and the undo must bring back exactly
  // this number and not a newer one.
  const int32_t attributeStamp = width->GetUpdateStamp();

  const int t = _container->NewTransaction();
  Itf(width)->SetQuality(sp_IN);
  EXPECT_EQ(width->GetQuality(), sp_IN);
  // The feature answers the new quality for the key as well, and it is now due for a rebuild
  // although its value is still 2.0.
  EXPECT_EQ(_pad->GetQuality(width), sp_IN);
  EXPECT_NE(_pad->MustBeRebuilt(), 0);
  EXPECT_GT(width->GetUpdateStamp(), attributeStamp);
  EXPECT_TRUE(width->IsModified());

  _container->AbortTransaction(t);
  // Width was declared without a quality, so sp_NEUTRAL is the state that the undo has to find
  // again.
  EXPECT_EQ(width->GetQuality(), sp_NEUTRAL);
  EXPECT_EQ(width->GetUpdateStamp(), attributeStamp);
  _container->RedoTransaction(t);
  EXPECT_EQ(width->GetQuality(), sp_IN);

  // The same quality again records nothing.
  const int t2 = _container->NewTransaction();
  width->SetQuality(sp_IN);
  EXPECT_TRUE(_container->FindTransaction(t2)->IsEmpty());
}

TEST_F(AttributeObject, SetQualityOfTheOwnersValueShowsThroughItsInstances) {
  _startup->SetDouble(_length, 3.0);
  // The quality is set on the attribute, yet it is the startup's value that carries it, which is
  // why both features answer it by key.
  _length->SetQuality(sp_OUT);
  EXPECT_EQ(_startup->GetQuality(_length), sp_OUT);
  // The instance has no value of its own and reads the owner's.
  EXPECT_EQ(_pad->GetOwnValRoot(_length), nullptr);
  EXPECT_EQ(_pad->GetQuality(_length), sp_OUT);
}

TEST_F(AttributeObject, SmartFlagChangeIsUndone) {
  EXPECT_TRUE(_length->IsSmart());
  const int t = _container->NewTransaction();
  // An attribute starts out smart, so clearing the flag is a real change and leaves the abort
  // something to restore.
  Itf(_length)->SetSmart(0);
  EXPECT_FALSE(_length->IsSmart());
  _container->AbortTransaction(t);
  EXPECT_TRUE(_length->IsSmart());
}

TEST_F(AttributeObject, SetUpToDateTakesTheLatestStampOfWhatItPointsTo) {
  ZYLSpecObject* other = StartUp("AoOther");
  ZYLSpecAttribute* target = _pad->AddAttribute("Target", tk_specobject);
  ZYLSpecAttribute* targets = _pad->AddAttribute("Targets", tk_list, tk_specobject);
  ZYLSpecObject* a = other->Instanciate("A");
  ZYLSpecObject* b = other->Instanciate("B");
  // The order matters: b is brought up to date after a, so the list is expected to end with b's
  // stamp, while the single pointer to a ends with a's.
  a->SetUpToDate(1);
  b->SetUpToDate(1);
  // Setting a feature on a list attribute adds an element, so Targets holds a and then b. Target
  // is no list and holds just one feature.
  _pad->SetSpecObject(targets, a);
  _pad->SetSpecObject(targets, b);
  _pad->SetSpecObject(target, a);
  target->SetUpToDate(0);  // nothing
  // The latest stamp is kept as the attribute's own named stamp (its update
  // stamp is its owner's value's).
  targets->SetUpToDate(1);
  // The qualified call goes past the attribute's own GetUpdateStamp and reads the stamp kept in
  // the base class.
  EXPECT_EQ(targets->ZYLSpecNamed::GetUpdateStamp(), b->GetUpdateStamp());
  target->SetUpToDate(1);
  EXPECT_EQ(target->ZYLSpecNamed::GetUpdateStamp(), a->GetUpdateStamp());
}

TEST_F(AttributeObject, IsOfTypeAndStringAccess) {
  // For a kind that is not a list, the tk_list in the second column leaves no mark on the text. A
  // type name is added to a single kind, as in "SpecObject Hole", but takes the place of the
  // element kind in a list, as in "List of Hole".
  struct Case {
    int _kind, _listKind;
    const char* _type;
    const char* _text;
  } cases[] = {
      {tk_real, tk_list, "", "Real"},
      {tk_integer, tk_list, "", "Integer"},
      {tk_specobject, tk_list, "", "SpecObject"},
      {tk_specobject, tk_list, "Hole", "SpecObject Hole"},
      {tk_component, tk_list, "Hole", "Component Hole"},
      {tk_list, tk_string, "", "List of string"},
      {tk_list, tk_specobject, "Hole", "List of Hole"},
      {tk_list, tk_component, "", "List Of component(s)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // All the attributes go on the same startup, so each needs a key of its own; the counter gives
    // T1 to T8 and also names the row in a failure message.
    const std::string name = "T" + std::to_string(++n);
    ZYLSpecAttribute* a = _startup->AddAttribute(ZYLUnicodeString(name.c_str()), c._kind, c._listKind,
                                                 ZYLUnicodeString(c._type));
    EXPECT_EQ(Str(a->IsOfType()), c._text) << name;
  }
  EXPECT_EQ(Str(_length->GetStringAccess()), "Public");
  // The access is changed on the feature by key, and the attribute's text follows it.
  _startup->SetAccess(_length, sp_MANDATORY);
  EXPECT_EQ(Str(_length->GetStringAccess()), "Mandatory");
}

TEST_F(AttributeObject, RetypingFollowsTheAllowedRoads) {
  // A result of 0 means that the type was changed, 2 that the change was refused.
  struct Case {
    int _from, _to, _result;
  } cases[] = {
      {tk_real, tk_specobject, 0},  // scalar to feature
      {tk_specobject, tk_string, 0},
      {tk_any, tk_external, 0},  // any: free
      {tk_string, tk_external, 2},
      {tk_real, tk_string, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "R" + std::to_string(++n);
    ZYLSpecAttribute* a = _startup->AddAttribute(ZYLUnicodeString(name.c_str()), c._from);
    EXPECT_EQ(a->SetType(c._to), c._result) << name;
    // A refusal must leave the old type in place: going from tk_real to tk_string answers 2, and
    // the type is still tk_real.
    EXPECT_EQ(a->GetType(), c._result == 0 ? c._to : c._from) << name;
  }
}

TEST_F(AttributeObject, SetValueCopiesThroughTheSetters) {
  ZYLSpecObject* other = StartUp("AoCopy");
  ZYLSpecAttribute* length = other->AddAttribute("Length", tk_real);
  ZYLSpecAttribute* names = other->AddAttribute("Names", tk_list, tk_string);
  // This attribute shares only its name with the one on AoCopy; they are two keys on two startups,
  // and the copy runs between them.
  ZYLSpecAttribute* mine = _startup->AddAttribute("Names", tk_list, tk_string);
  other->SetDouble(length, 7.0);
  for (const char* s : {"a", "b", "c"}) other->SetString(names, ZYLUnicodeString(s));
  // The target starts with two elements and the source has three, so replacing and appending can
  // be told apart: replacing leaves 3, appending would leave 5.
  _startup->SetString(mine, ZYLUnicodeString("x"));
  _startup->SetString(mine, ZYLUnicodeString("y"));

  const int t = _container->NewTransaction();
  _length->SetValue(length);
  mine->SetValue(names);
  EXPECT_EQ(_startup->GetDouble(_length), 7.0);
  ASSERT_EQ(_startup->GetListSize(mine), 3);
  EXPECT_EQ(Str(_startup->GetString(mine, 1)), "a");
  EXPECT_EQ(Str(_startup->GetString(mine, 3)), "c");
  // Copying a value does not mark the attribute itself as modified, whereas a change of its
  // quality does.
  EXPECT_FALSE(mine->IsModified());
  _container->AbortTransaction(t);
  // Length had no value before the transaction, so the undo must make it unset again and not
  // merely set it to zero. The list returns to its two elements.
  EXPECT_FALSE(_startup->TestAttributeValue(_length));
  EXPECT_EQ(_startup->GetListSize(mine), 2);
}

// ---------------------------------------------------------------------------
// The feature through its interfaces.
// ---------------------------------------------------------------------------

TEST_F(AttributeObject, TheNameOfANumberedFeatureCarriesItsNumber) {
  ZYLSpecObject* owner = StartUp("AoOwner");
  ZYLISpecObject_var ownerItf(owner);
  std::vector<ZYLSpecObject*> pads;
  for (int i = 0; i < 3; ++i) {
    // An instance made without a name is shown under its startup's name with a number, once a
    // father for automatic names is set. The third pass of the loop gives "AoPad.3". The fixture's
    // Pad was made earlier from the same startup but uses up no number, as the first one here is
    // 1.
    pads.push_back(_startup->Instanciate());
    ZYLISpecObject_var(pads.back())->SetAutoNameFather(ownerItf);
  }
  struct Case {
    ZYLSpecObject* _feature;
    const char* _name;
  } cases[] = {
      {pads[2], "AoPad.3"},
      {pads[0], "AoPad.1"},
      {_pad, "Pad"},  // named explicitly: no number
  };
  for (const Case& c : cases) EXPECT_EQ(Str(ZYLISpecObject_var(c._feature)->GetName()), c._name);
  EXPECT_EQ(ZYLISpecObject_var(_pad)->GetQuality(), 0);
  // The type of an instance is the name of its startup, whatever the instance itself is called.
  EXPECT_EQ(Str(ZYLISpecObject_var(_pad)->GetType()), "AoPad");
}

TEST_F(AttributeObject, SetUpToDateRecordsTheUpdateStampForUndo) {
  ZYLISpecObject_var pad(_pad);
  const int t = _container->NewTransaction();
  // Read before the call but inside the transaction, as this is the stamp that the abort must
  // restore. The redo must then give back the stamp kept in "after" and not draw a new one.
  const int32_t before = _pad->GetUpdateStamp();
  pad->SetUpToDate(1);
  const int32_t after = _pad->GetUpdateStamp();
  EXPECT_NE(after, before);
  EXPECT_FALSE(_container->FindTransaction(t)->IsEmpty());
  _container->AbortTransaction(t);
  EXPECT_EQ(_pad->GetUpdateStamp(), before);
  _container->RedoTransaction(t);
  EXPECT_EQ(_pad->GetUpdateStamp(), after);
}

TEST_F(AttributeObject, NameAndUserIdChangesAreUndone) {
  ZYLISpecObject_var pad(_pad);
  EXPECT_EQ(Str(pad->GetUserId()), "");
  const int t = _container->NewTransaction();
  // Both changes fall into one transaction, so a single abort takes back the name and the user id
  // together, and a single redo brings back both. The user id returns to the empty text it had
  // before it was first set.
  pad->SetName("Renamed");
  pad->SetUserId("U-7");
  EXPECT_EQ(Str(pad->GetName()), "Renamed");
  _container->AbortTransaction(t);
  EXPECT_EQ(Str(_pad->GetName()), "Pad");
  EXPECT_EQ(Str(pad->GetUserId()), "");
  _container->RedoTransaction(t);
  EXPECT_EQ(Str(_pad->GetName()), "Renamed");
  EXPECT_EQ(Str(_pad->GetUserId()), "U-7");
}

TEST_F(AttributeObject, TheFeatureAnswersPropertiesAliasUuidAndNavigation) {
  ZYLIProperty_var properties(_pad);
  ZYLIAlias_var alias(_pad);
  ZYLIUuid_var uuid(_pad);
  ZYLINavigateObject_var navigate(_pad);
  // All four interfaces must be answered by the same feature before any of them is used below.
  ASSERT_TRUE(properties && alias && uuid && navigate);

  // The alias takes the place of the name "Pad" in the display name and is also the one identifier
  // that navigation gives.
  alias->SetAlias("Front pad");
  EXPECT_EQ(Str(ZYLISpecObject_var(_pad)->GetDisplayName()), "Front pad");
  // The list is the caller's to delete, so it goes straight into a unique_ptr. Its positions count
  // from 1.
  std::unique_ptr<ZYLListValZYLUnicodeString> ids(navigate->GetIdentificators());
  ASSERT_EQ(ids->Size(), 1);
  EXPECT_EQ(Str((*ids)[1]), "Front pad");

  const ZYLUuid* first = uuid->GetUuid();
  ASSERT_NE(first, nullptr);
  // The identifier is copied by value because GetUuid gives a pointer; after the regeneration that
  // pointer could show the new identifier, which would then be compared with itself.
  const ZYLUuid kept = *first;
  EXPECT_EQ(uuid->RegenerateUuid(), S_OK);
  EXPECT_FALSE(*uuid->GetUuid() == kept);
  EXPECT_FALSE(*ZYLIUuid_var(_startup)->GetUuid() == *uuid->GetUuid());

  // A property defined inside a transaction goes with its undo.
  const int t = _container->NewTransaction();
  properties->define_property("Colour", CORBAAny(ZYLUnicodeString("red")));
  EXPECT_EQ(properties->is_property_defined("Colour"), 1);
  _container->AbortTransaction(t);
  EXPECT_EQ(properties->is_property_defined("Colour"), 0);
  _container->RedoTransaction(t);
  EXPECT_EQ(properties->is_property_defined("Colour"), 1);
}

TEST_F(AttributeObject, ComponentsAndChildrenOfAFeature) {
  ZYLSpecObject* body = StartUp("AoBody");
  ZYLSpecAttribute* pads = body->AddAttribute("Pads", tk_list, tk_component);
  // Sketch is declared and left unset on purpose: the component list must pass over it and count
  // 2, not 3.
  ZYLSpecAttribute* unset = body->AddAttribute("Sketch", tk_component);
  (void)unset;
  ZYLSpecObject* p1 = _startup->Instanciate("P1");
  ZYLSpecObject* p2 = _startup->Instanciate("P2");
  body->SetSpecObject(pads, p1);
  body->SetSpecObject(pads, p2);
  ZYLISpecObject_var bodyItf(body);
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> components(bodyItf->ListComponents());
  ASSERT_TRUE(components);
  ASSERT_EQ(components->Size(), 2);
  EXPECT_EQ((*components)[1]->GetSpecObject(), p1);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(ZYLINavigateObject_var(body)->GetChildren());
  ASSERT_TRUE(children);
  ASSERT_EQ(children->Size(), 2);
  // Each child is the navigation its component answers, in the list's order.
  for (int i = 1; i <= 2; ++i)
    EXPECT_EQ((*children)[i].Get(),
              static_cast<ZYLBaseUnknown*>(ZYLINavigateObject_var((*components)[i].Get()).Get()));
  // Without a set component value there are no children.
  EXPECT_EQ(std::unique_ptr<ZYLListValZYLBaseUnknown_var>(ZYLINavigateObject_var(p2)->GetChildren()), nullptr);

  // Remove takes the component out of its father, then removes it.
  bodyItf->Remove(ZYLISpecObject_var(p1));
  // The list closes up behind the entry taken out, so P2 moves from position 2 to position 1.
  EXPECT_EQ(body->GetListSize(pads), 1);
  EXPECT_EQ(body->GetSpecObject(pads, 1), p2);
  EXPECT_TRUE(p1->IsNull());
}

// ---------------------------------------------------------------------------
// Access by key.
// ---------------------------------------------------------------------------

TEST_F(AttributeObject, AccessByKeyCases) {
  // Link is declared with the quality sp_IN because the first case looks for that quality on the
  // value created by the pad's write.
  ZYLSpecAttribute* link = _startup->AddAttribute("Link", tk_external, tk_list, ZYLUnicodeString(), sp_IN);
  ZYLSpecAttribute* sizes = _startup->AddAttribute("Sizes", tk_list, tk_real);
  ZYLSpecAttribute* ref = _startup->AddAttribute("Ref", tk_any);
  ZYLSpecAttribute* target = _startup->AddAttribute("Target", tk_specobject);
  // The test owns this object through its first reference and gives it up only after the loop,
  // since several checks still compare against the pointer.
  auto* pointed = new ZYLBaseUnknown;
  // The checks capture the locals by reference and run in table order inside this same scope. They
  // share the startup and the pad, so a value set by one case is still there in the next.
  struct Case {
    const char* _what;
    std::function<void()> _check;
  } cases[] = {
      {"a new external value takes the attribute's quality",
       [&] {
         _pad->SetExternalObject(link, pointed);
         ZYLSpecValRoot* own = _pad->GetOwnValRoot(link);
         ASSERT_NE(own, nullptr);
         EXPECT_EQ(own->GetQuality(), sp_IN);
       }},
      {"an instance's external value is its own, not a copy of its reference's",
       [&] {
         _startup->SetExternalObject(link, pointed);
         ZYLSpecObject* instance = _startup->Instanciate("Ext");
         _SEQUENCE_octet name;
         name.length(2);
         name[0] = 'N';
         name[1] = '1';
         // Only a name is written on the instance, never an object. An object found in its value
         // could therefore only have come from the startup's value.
         instance->SetExternalObjectName(link, name);
         ZYLSpecValRoot* own = instance->GetOwnValRoot(link);
         ASSERT_NE(own, nullptr);
         EXPECT_NE(own, _startup->GetOwnValRoot(link));
         // Nothing of the reference's value came along.
         EXPECT_EQ(own->GetExternalObject(100), nullptr);
         EXPECT_EQ(_startup->GetExternalObject(link, 100).Get(), pointed);
       }},
      {"the size of a value referring to another feature's list is that list's",
       [&] {
         for (double d : {1.0, 2.0, 3.0}) _startup->SetDouble(sizes, d);
         // Ref is of kind tk_any and here holds a reference to Sizes on the startup, so the size
         // asked under Ref is that of the three reals.
         _pad->SetSpecAttribute(ref, _startup, sizes);
         EXPECT_EQ(_pad->GetListSize(ref), 3);
       }},
      {"a technical write without a value of the feature's own fails",
       [&] {
         ZYLSpecObject* fresh = _startup->Instanciate("Tech");
         // The failure must also have no side effect: the next check shows that no empty value was
         // left behind on the feature.
         EXPECT_EQ(fresh->SetTechnicalObjectName(target, ZYLUnicodeString("Hole")), E_FAIL);
         EXPECT_EQ(fresh->GetOwnValRoot(target), nullptr);
       }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c._what);
    c._check();
  }
  pointed->Release();
}

TEST_F(AttributeObject, FinalAttributeOfAChainOfReferences) {
  ZYLSpecObject* a = _startup->Instanciate("A");
  ZYLSpecObject* b = _startup->Instanciate("B");
  ZYLSpecAttribute* ref = _startup->AddAttribute("Ref", tk_any);
  _startup->SetDouble(_length, 1.5);
  b->SetSpecAttribute(ref, _startup, _length);
  // The chain now runs from Ref on a to Ref on b and on to Length on the startup, where the 1.5
  // is. Following it takes two steps and must also report the feature on which it ends.
  a->SetSpecAttribute(ref, b, ref);
  ZYLSpecObject* holder = nullptr;
  EXPECT_EQ(a->GetFinalSpecAttribute(ref, &holder), _length);
  EXPECT_EQ(holder, _startup);
  EXPECT_TRUE(a->TestFinalAttributeValue(ref));
  // Without a reference, the key itself on the feature itself.
  EXPECT_EQ(a->GetFinalSpecAttribute(_length, &holder), _length);
  // The holder is a even though the value 1.5 sits on the startup, because reading an owner's
  // value is not the same as following a reference.
  EXPECT_EQ(holder, a);
}

TEST_F(AttributeObject, AnAnnouncedChangeReachesTheAttributeThenItsOwner) {
  std::vector<std::string> heard;
  auto listen = [&](ZYLSpecNamed* iPublisher, const char* iEvent, const char* iWho) {
    // Each call adds one entry made of the listener and the class of the notification, so the
    // vector shows both who was told and in which order.
    iPublisher->GetCallbackManager()->AddCallback(
        iEvent, [&heard, iWho](const char*, void*, ZYLNotification* n, void*, ZYLCallback) {
          heard.push_back(std::string(iWho) + ":" + n->IsA());
        });
  };
  listen(_length, "ZYLAttrValNotification", "attribute");
  listen(_startup, "ZYLAttrValNotification", "owner");
  _length->Top(nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"attribute:ZYLAttrValNotification", "owner:ZYLAttrValNotification"}));
  // A notification received from elsewhere is passed on the same way.
  heard.clear();
  auto* received = new ZYLAttrValNotification(ZYLBaseUnknown_var(_pad));
  _length->CBAttrVal("ZYLAttrValNotification", nullptr, received, nullptr, 0);
  received->Release();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AttributeObject, TheReferenceObjectTellsAliasAndIsKeptAcrossRemoval) {
  ZYLSpecAttribute* alias = _startup->AddAttribute("Alias", tk_real);
  // Pointing to another attribute is what makes this one an alias, and its type text then starts
  // with "(alias)".
  alias->SetReferenceImpl(_length);
  EXPECT_TRUE(alias->IsAlias());
  EXPECT_EQ(alias->GetReference(), _length);
  EXPECT_EQ(Str(alias->IsOfType()), "(alias)Real");
  alias->remove(0, 0);
  EXPECT_TRUE(alias->IsNull());
  EXPECT_EQ(alias->GetReference(), nullptr);
  alias->remove(0, 0);  // only traced
  // One Unremove is enough after two calls of remove, and the reference that read as null in
  // between is back.
  alias->Unremove();
  EXPECT_FALSE(alias->IsNull());
  EXPECT_EQ(alias->GetReference(), _length);
  // Being an alias does not redirect the value: the attribute still names itself as the one that
  // gives it.
  EXPECT_EQ(alias->GetValuatingAttr(), alias);
  EXPECT_EQ(alias->GetRelayedAttr(), nullptr);
}

TEST_F(AttributeObject, InverseAttributeLinksAreFilteredByNameOrInterface) {
  ZYLSpecAttribute* target = _startup->AddAttribute("Target", tk_specobject);
  ZYLSpecAttribute* other = _startup->AddAttribute("Other", tk_specobject);
  ZYLSpecObject* pointed = _startup->Instanciate("Pointed");
  _pad->SetSpecObject(target, pointed);
  _pad->SetSpecObject(other, pointed);
  ZYLISpecObject_var itf(pointed);
  // A name selects by attribute and finds one link; an interface that the linking feature answers
  // finds both. With neither given, the result is empty and not every link.
  struct Case {
    const char* _interface;
    const char* _name;
    size_t _count;
  } cases[] = {{"", "Target", 1}, {"ZYLISpecObject", "", 2}, {"ZYLIBuild", "", 0}, {"", "", 0}};
  for (const Case& c : cases) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> found(itf->InverseAttrLink(c._interface, c._name));
    // Even when nothing matches, the caller gets an empty list to delete and not a null pointer.
    ASSERT_TRUE(found);
    EXPECT_EQ(static_cast<size_t>(found->Size()), c._count) << c._interface << "/" << c._name;
  }
}

TEST_F(AttributeObject, RebuildMarkChangesAreUndone) {
  // The state is set before the transaction opens, so it belongs to what the abort has to restore.
  _pad->SetRebuildState(2);
  const int t = _container->NewTransaction();
  _pad->MarkForRebuild(1);
  EXPECT_EQ(_pad->MustBeRebuilt(), 1);
  _container->AbortTransaction(t);
  EXPECT_EQ(_pad->MustBeRebuilt(), 0);  // a state 2 reads as 0
  _container->RedoTransaction(t);
  EXPECT_EQ(_pad->MustBeRebuilt(), 1);
}

TEST_F(AttributeObject, AStartupShownUnderAnotherTextLendsItToItsFeatures) {
  _startup->SetName("AoPad");
  _startup->SetDisplayName("Pocket");
  ZYLSpecObject* owner = StartUp("AoNumbering");
  ZYLSpecObject* numbered = _startup->Instanciate();
  // The owner table supplies the number, and the startup's display text stands in front of it in
  // place of "AoPad".
  numbered->SetOwnerTable(owner);
  EXPECT_EQ(Str(numbered->GetDisplayName()), "Pocket.1");
  EXPECT_EQ(Str(_pad->GetDisplayName()), "Pad");  // named explicitly
}

TEST_F(AttributeObject, ListsOfScalarsAsWholeCollections) {
  ZYLSpecAttribute* counts = _startup->AddAttribute("Counts", tk_list, tk_integer);
  ZYLSpecAttribute* sizes = _startup->AddAttribute("Sizes", tk_list, tk_real);
  ZYLList<int> ints;
  // The numbers are out of order on purpose: reading 3 at position 1 shows that the list is kept
  // as given and not sorted.
  for (int i : {3, 1, 2}) ints.Append(i);
  ZYLList<double> reals;
  reals.Append(0.5);
  // Starting from an up-to-date feature lets the checks below pin a new time stamp or a rebuild on
  // the list setters alone.
  _pad->SetUpToDate(1);
  const int32_t time = _pad->GetTimeStamp();
  _pad->SetListInteger(counts, ints);
  EXPECT_EQ(_pad->GetTimeStamp(), time);  // no stamp, no impact
  EXPECT_EQ(_pad->MustBeRebuilt(), 0);
  std::unique_ptr<ZYLList<int>> readInts(ZYLISpecAttribute_var(counts)->GetListInteger());
  ASSERT_TRUE(readInts);
  EXPECT_EQ(readInts->Size(), 0);  // the owner's list is still empty: the instance holds its own
  readInts.reset(_pad->GetListInteger(counts));
  ASSERT_TRUE(readInts);
  EXPECT_EQ(readInts->Size(), 3);
  EXPECT_EQ((*readInts)[1], 3);
  _pad->SetListDouble(sizes, reals);
  // Unlike the integer list, a list of reals does stamp the feature.
  EXPECT_NE(_pad->GetTimeStamp(), time);
  std::unique_ptr<ZYLList<double>> readReals(_pad->GetListDouble(sizes));
  ASSERT_TRUE(readReals);
  EXPECT_EQ((*readReals)[1], 0.5);
  // Another element kind reads as nothing; a list of integers is no list of strings.
  EXPECT_EQ(_pad->GetListString(counts), nullptr);
  // A list of strings written under an integer list attribute changes nothing; the three integers
  // are still read back.
  _pad->SetListString(counts, ZYLList<ZYLUnicodeString>());
  readInts.reset(_pad->GetListInteger(counts));
  EXPECT_EQ(readInts->Size(), 3);
}

TEST_F(AttributeObject, KeyTestsAndRights) {
  EXPECT_TRUE(_pad->TestAttrName("Length"));
  EXPECT_FALSE(_pad->TestAttrName("Nowhere"));
  ZYLList<ZYLUnicodeString> names;
  _pad->ListAttrNames(names);
  ASSERT_EQ(names.Size(), 1);
  EXPECT_EQ(Str(names[1]), "Length");
  EXPECT_TRUE(_pad->GetWriteAccess(_length));
  _pad->SetWriteAccess(_length, 0);  // no value of its own: nothing
  EXPECT_TRUE(_pad->GetWriteAccess(_length));
  // The right belongs to the value. The pad has none and answers with the startup's, so closing it
  // there closes it for the pad too.
  _startup->SetWriteAccess(_length, 0);
  EXPECT_FALSE(_pad->GetWriteAccess(_length));
}

TEST_F(AttributeObject, ARemovedFeatureIsNotStored) {
  ZYLSpecAttribute* target = _startup->AddAttribute("Target", tk_specobject);
  ZYLSpecObject* gone = _startup->Instanciate("Gone");
  gone->remove();
  ASSERT_TRUE(gone->IsNull());
  // Neither side may keep anything: the pad reads null for the attribute, and the removed feature
  // has no inverse link to it.
  _pad->SetSpecObject(target, gone);
  EXPECT_EQ(_pad->GetSpecObject(target), nullptr);
  EXPECT_TRUE(gone->GetInverseLinks().empty());
}
