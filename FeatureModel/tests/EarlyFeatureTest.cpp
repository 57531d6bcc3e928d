// Compact features: slots, instances with relays and copy on write, undo,
// removal, key access and update.
#include "EarlyFixture.h"
#include "FeatureFixture.h"

#include "ZYLEarlyAttribute.h"
#include "ZYLEarlyChanges.h"
#include "ZYLEarlyInfoAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLEarlyUpdateAttribute.h"
#include "ZYLIEarlySpec.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValRoot.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Exercises compact features, whose values sit in a numbered table of slots, through a container
// the tests share by the _container member. Slots count from 1 and one of them is current: the
// calls without a key work on that slot, so a test selects it by name before it reads or writes,
// while the calls with a key find their slot themselves. An instance begins with relays to the
// slots of its reference and gets its own copy of a slot on the first write to it. Undo tests
// build their starting state first, open a transaction, make the change under test, then abort and
// redo by the transaction number.
class EarlyFeatureTest : public FeatureTest {
 protected:
  // A compact feature in the container (held by it).
  ZYLTestEarlyFeature* Make(const char* iName = "Early") {
    // The reference from the constructor is given back at once, so the pointer returned is only
    // borrowed. Callers must not release it, and a test that undoes the creation has to take a
    // hold of its own first.
    auto* feature = new ZYLTestEarlyFeature(ZYLUnicodeString(iName), _container);
    feature->Release();
    return feature;
  }
  // An ordinary feature to point at.
  ZYLSpecObject* Target(const char* iType) { return StartUp(iType); }
  // GetAttrKey hands its caller a reference, so the key is adopted instead of counted again. An
  // unknown name gives a null pointer and so an empty key, which is why tests check the keys
  // before they use them.
  static ZYLISpecAttrKey_var Key(ZYLEarlySpecAttr* iFeature, const char* iName) {
    return ZYLISpecAttrKey_var(iFeature->GetAttrKey(iName), ZYLAdopt);
  }
  static ZYLISpecObject_var Var(ZYLSpecObject* iFeature) { return ZYLISpecObject_var(iFeature); }
  // Counts how often the slot occurs among the back links of the object instead of stopping at the
  // first match, so a slot linked twice shows as 2. An object with no link list at all counts as
  // 0.
  static int InverseEarlyCount(ZYLSpecNamed* iObject, ZYLEarlyAttribute* iSlot) {
    const ZYLListPtr<ZYLEarlyAttribute>* links = iObject->GetInverseEarlyLinks();
    int count = 0;
    if (links)
      for (ZYLEarlyAttribute* slot : *links) count += slot == iSlot ? 1 : 0;
    return count;
  }
  // The number returned is the handle that AbortTransaction and RedoTransaction take later, so a
  // test must keep it.
  int Open() { return _container->NewTransaction(); }
};

TEST_F(EarlyFeatureTest, CreationNumbersInTheContainerAndBuildsTheSlotTable) {
  // The table comes out as Values in slot 1, Inputs in slot 2 and Parts in slot 3. The tests below
  // rely on these numbers when they call GetSlot.
  ZYLTestEarlyFeature* feature = Make();
  EXPECT_EQ(feature->GetSlotCount(), 3);
  EXPECT_EQ(feature->GetCurrentNumber(), 3);  // the newest slot is current
  EXPECT_STREQ(feature->GetCurrentAttribute(), "Parts");
  EXPECT_EQ(feature->GetInstanceNameId().length(), 4u);
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(feature->GetInstanceNumber()), feature);
  EXPECT_EQ(Str(feature->GetType()), "ZYLTestEarlyFeature");
  EXPECT_EQ(Str(ZYLEarlySpecAttr::GetSuperType()), "ZYLEarlySpecAttr");
  EXPECT_TRUE(feature->IsEarly());
  // The slots differ in class: the one for inputs carries update state, the one for components
  // carries a flag for each value. Later tests cast to these classes to reach those extras.
  EXPECT_TRUE(dynamic_cast<ZYLEarlyUpdateAttribute*>(feature->GetSlot(2)));
  EXPECT_TRUE(dynamic_cast<ZYLEarlyInfoAttribute*>(feature->GetSlot(3)));
  // Starts from the plain base pointer, as a caller that knows nothing of compact features would,
  // and must come back to the very same object.
  ZYLIEarlySpec_var early(static_cast<ZYLSpecObject*>(feature));
  ASSERT_TRUE(early);
  EXPECT_EQ(early->GetEarlySpecAttr(), feature);
  ZYLTestEarlyFeature loose;  // no container: no number, no transaction
  EXPECT_EQ(loose.GetInstanceNameId().length(), 0u);
  EXPECT_EQ(loose.GetCurrentTransaction(), nullptr);
}

TEST_F(EarlyFeatureTest, SlotNamesAndAdditionRules) {
  ZYLTestEarlyBare bare(ZYLUnicodeString("Bare"), nullptr);
  // The feature takes over a block it accepts, so the new object is not deleted here. A null name
  // is replaced by a default one.
  bare.AddAttribute(new ZYLTestEarlyData, nullptr, 0, sp_NEUTRAL, 0);
  EXPECT_STREQ(bare.GetCurrentAttribute(), "nonname");
  // A refused block stays the caller's.
  std::unique_ptr<ZYLTestEarlyData> refused(new ZYLTestEarlyData);
  // The call raises before it takes the block. If it kept the block and then raised, the
  // unique_ptr would delete memory that a slot still uses.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { bare.AddAttribute(refused.get(), nullptr, 0, 0, 0); }), 0x20006u);
  // Fifteen characters is the longest name accepted; the sixteen of the next attempt are one too
  // many.
  bare.AddAttribute(new ZYLTestEarlyData, "fifteen_chars__", 0, sp_NEUTRAL, 0);  // 15 characters
  auto* sixteen = new ZYLTestEarlyData;
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { bare.AddAttribute(sixteen, "sixteen_chars___", 0, 0, 0); }),
            0x20006u);
  // The refused block never passed to the feature, so it is freed by hand.
  delete sixteen;
  // Four additions were tried so far and two were accepted, so the refusals left no half-made slot
  // behind.
  EXPECT_EQ(bare.GetSlotCount(), 2);
  // A locked block (held by a slot) is refused.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { bare.AddAttribute(bare.GetSlot(1)->GetData(), "again", 0, 0, 0); }),
            0x20006u);
  // Case differs: refused, current slot unchanged.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { bare.SetCurrentAttribute("NONNAME"); }), 0x20006u);
  EXPECT_EQ(bare.GetCurrentNumber(), 2);
  // Selecting by number answers the number chosen, or 0 when it is out of range. With two slots,
  // 0, -1 and 3 all fail and 1 succeeds. Selecting by name raises an error instead.
  EXPECT_EQ(bare.SetCurrentAttribute(0), 0);
  EXPECT_EQ(bare.SetCurrentAttribute(-1), 0);
  EXPECT_EQ(bare.SetCurrentAttribute(3), 0);
  EXPECT_EQ(bare.SetCurrentAttribute(1), 1);
  // Only the last slot can be taken away.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { bare.SetAttribute(nullptr, 1); }), 0x20006u);
  ZYLTestEarlyBare named(ZYLUnicodeString("Named"), nullptr);
  // The spelling matters: this slot is called noname, while the default given above is nonname.
  // The feature holding nonname took a second slot, but with noname in place the addition of b is
  // refused.
  named.AddAttribute(new ZYLTestEarlyData, "noname", 0, sp_NEUTRAL, 0);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { named.AddAttribute(refused.get(), "b", 0, 0, 0); }), 0x20006u);
}

TEST_F(EarlyFeatureTest, InstanceReadsThroughRelaysAndCopiesOnlyTheSlotItWrites) {
  ZYLTestEarlyFeature* reference = Make("Ref");
  ZYLSpecObject* target = Target("Target");
  reference->SetCurrentAttribute("Values");
  // The value goes to position 1 of the Values slot because that slot was selected just before.
  // The instance made below never stores 2.5 itself and must read it from here.
  reference->SetDouble(2.5, 1);
  reference->SetCurrentAttribute("Inputs");
  // Position 0 on a write appends, so the object lands at position 1, where the instance reads it
  // back.
  reference->SetSpecObject(Var(target), 0);
  // An empty name lets the instance take the name of its reference. The instance is made after the
  // reference is filled, yet all three of its slots are relays and none holds values.
  ZYLHandler<ZYLEarlySpecAttr> instance(reference->InstanciateEarly(ZYLUnicodeString(), nullptr), ZYLAdopt);
  EXPECT_EQ(Str(instance->GetName()), "Ref");
  EXPECT_EQ(instance->GetReferencePtr(), reference);
  ASSERT_TRUE(instance->GetSlot(1)->IsRelay());
  EXPECT_TRUE(instance->GetSlot(2)->IsRelay());
  EXPECT_TRUE(instance->GetSlot(3)->IsRelay());
  instance->SetCurrentAttribute("Values");
  EXPECT_DOUBLE_EQ(instance->GetDouble(1), 2.5);
  instance->SetCurrentAttribute("Inputs");
  ZYLISpecObject_var read(instance->GetSpecObject(1), ZYLAdopt);
  EXPECT_TRUE(read == Var(target));
  // A write copies its slot only; the reference is unchanged.
  instance->SetCurrentAttribute("Values");
  // This first write turns the relay of slot 1 into an own slot before 7.0 is stored. Without that
  // copy the value would land in the reference and its 2.5 would be lost.
  instance->SetDouble(7.0, 1);
  EXPECT_FALSE(instance->GetSlot(1)->IsRelay());
  EXPECT_TRUE(instance->GetSlot(2)->IsRelay());
  // Each feature keeps its own current slot. The reference was last left on Inputs and has to be
  // switched, while the instance is still on Values.
  reference->SetCurrentAttribute("Values");
  EXPECT_DOUBLE_EQ(reference->GetDouble(1), 2.5);
  EXPECT_DOUBLE_EQ(instance->GetDouble(1), 7.0);
  // Later edits of the reference show through the other relays.
  ZYLSpecObject* other = Target("Other");
  reference->SetCurrentAttribute("Inputs");
  // Appends a second object to the reference. Slot 2 of the instance is still a relay, so its list
  // size becomes 2 although the instance itself was not touched.
  reference->SetSpecObject(Var(other), 0);
  instance->SetCurrentAttribute("Inputs");
  EXPECT_EQ(instance->GetSpecObjectListSize(), 2);
  // A slot that owns its values must report more bytes than one that only relays.
  EXPECT_EQ(instance->GetSlot(1)->GetSizeInBytes() > instance->GetSlot(2)->GetSizeInBytes(), true);
}

TEST_F(EarlyFeatureTest, UndoOfACopyOnWritePutsTheRelayBackAndRedoRelinksOnce) {
  ZYLTestEarlyFeature* reference = Make("Ref");
  ZYLSpecObject* target = Target("Target");
  reference->SetCurrentAttribute("Inputs");
  reference->SetSpecObject(Var(target), 0);
  ZYLHandler<ZYLEarlySpecAttr> instance(reference->InstanciateEarly(ZYLUnicodeString("Inst"), nullptr), ZYLAdopt);
  // Opened once the reference is filled and the instance exists, so the abort takes back the write
  // on the instance but neither of those two features.
  const int t = Open();
  instance->SetCurrentAttribute("Inputs");
  ZYLSpecObject* added = Target("Added");
  instance->SetSpecObject(Var(added), 0);
  // The write put a new slot where the relay stood, so the pointer is fetched only now. It is
  // fetched again after the redo, since the slot of the instance changes with each undo and redo.
  ZYLEarlyAttribute* own = instance->GetSlot(2);
  ASSERT_FALSE(own->IsRelay());
  // The copied slot begins with the link to target that the reference had, then added is appended.
  // Both objects must therefore know the new slot, each exactly once.
  EXPECT_EQ(InverseEarlyCount(target, own), 1);
  EXPECT_EQ(InverseEarlyCount(added, own), 1);
  _container->AbortTransaction(t);
  EXPECT_TRUE(instance->GetSlot(2)->IsRelay());
  EXPECT_EQ(target->GetInverseEarlyLinks()->Size(), 1);  // the reference's slot only
  // Having no list and having an empty list both mean that nothing points here, so either is
  // accepted.
  EXPECT_TRUE(!added->GetInverseEarlyLinks() || added->GetInverseEarlyLinks()->Size() == 0);
  instance->SetCurrentAttribute("Inputs");
  // Read through the relay again, the list holds only the target of the reference.
  EXPECT_EQ(instance->GetSpecObjectListSize(), 1);
  _container->RedoTransaction(t);
  ZYLEarlyAttribute* redone = instance->GetSlot(2);
  ASSERT_FALSE(redone->IsRelay());
  // Exactly 1 is the point: a redo that put the slot back and also repeated its linking would give
  // 2 here.
  EXPECT_EQ(InverseEarlyCount(target, redone), 1);
  EXPECT_EQ(InverseEarlyCount(added, redone), 1);
  EXPECT_EQ(instance->GetSpecObjectListSize(), 2);
}

TEST_F(EarlyFeatureTest, UndoOfAnAddedSlotRemovesItAndRedoAppendsItAgain) {
  // The feature is made before the transaction opens, so the abort takes away only the slot and
  // the feature itself stays usable for the redo.
  ZYLHandler<ZYLTestEarlyBare> bare(new ZYLTestEarlyBare(ZYLUnicodeString("Bare"), _container), ZYLAdopt);
  const int t = Open();
  bare->AddAttribute(new ZYLTestEarlyData, "Values", 0, sp_NEUTRAL, 0);
  EXPECT_EQ(bare->GetSlotCount(), 1);
  _container->AbortTransaction(t);
  EXPECT_EQ(bare->GetSlotCount(), 0);
  _container->RedoTransaction(t);
  EXPECT_EQ(bare->GetSlotCount(), 1);
}

TEST_F(EarlyFeatureTest, RemoveAndUnremoveGiveBackTheNumberAndTheInstances) {
  ZYLTestEarlyFeature* reference = Make("Ref");
  reference->SetCurrentAttribute("Values");
  reference->SetInteger(42, 1);
  ZYLHandler<ZYLEarlySpecAttr> instance(reference->InstanciateEarly(ZYLUnicodeString("Inst"), nullptr), ZYLAdopt);
  // Read while the feature is still alive, because the number has to be compared after the removal
  // and again after the undo.
  const int number = reference->GetInstanceNumber();
  const int t = Open();
  reference->remove(0, 1);
  EXPECT_TRUE(reference->IsNull());
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(number), nullptr);
  // The instance now owns its blocks and answers the same values.
  EXPECT_EQ(instance->GetReferencePtr(), nullptr);
  // Removing the reference first copies what the relays led to into the instance. Otherwise the
  // relay would point at a removed feature and the 42 read below would be gone.
  EXPECT_FALSE(instance->GetSlot(1)->IsRelay());
  instance->SetCurrentAttribute("Values");
  EXPECT_EQ(instance->GetInteger(1), 42);
  reference->remove(0, 1);  // a second removal does nothing
  _container->AbortTransaction(t);
  EXPECT_FALSE(reference->IsNull());
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(number), reference);
  // The undo also ties the instance to its reference again; it does more than bring the reference
  // back under its old number.
  EXPECT_EQ(instance->GetReferencePtr(), reference);
}

TEST_F(EarlyFeatureTest, UndoOfACreationThenForgettingTheTransactionDestroysTheContent) {
  const int t = Open();
  ZYLTestEarlyFeature* feature = Make("Made");
  // The creation happens inside the transaction, so the abort may drop the hold of the container.
  // This extra reference keeps the object alive, so that it can be asked about its state
  // afterwards and brought back by the redo.
  ZYLHandler<ZYLTestEarlyFeature> hold(feature);
  const int number = feature->GetInstanceNumber();
  _container->AbortTransaction(t);
  EXPECT_TRUE(feature->IsNull());
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(number), nullptr);
  _container->RedoTransaction(t);
  EXPECT_FALSE(feature->IsNull());
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(number), feature);
}

TEST_F(EarlyFeatureTest, ComponentsHaveTheFeatureAsFatherAndASecondFatherIsRefusedBeforeAnyChange) {
  ZYLTestEarlyFeature* first = Make("First");
  ZYLTestEarlyFeature* second = Make("Second");
  ZYLSpecObject* part = Target("Part");
  first->SetCurrentAttribute("Parts");
  first->SetComponent(Var(part), 0);
  EXPECT_EQ(part->GetFatherPtr(), first);
  // Placing a component sets its father and also links it back to the slot that holds it, so a
  // component can be traced from either side.
  EXPECT_EQ(InverseEarlyCount(part, first->GetSlot(3)), 1);
  second->SetCurrentAttribute("Parts");
  // The check for a father comes before any placing. The three lines that follow confirm that the
  // list, the back links and the father are as they were.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { second->SetComponent(Var(part), 0); }), 0x20005u);
  EXPECT_EQ(second->GetComponentListSize(), 0);
  EXPECT_EQ(InverseEarlyCount(part, second->GetSlot(3)), 0);
  EXPECT_EQ(part->GetFatherPtr(), first);
  // A feature with a father is removed by its father only.
  ZYLHandler<ZYLTestEarlyFeature> child(new ZYLTestEarlyFeature(ZYLUnicodeString("Child"), _container), ZYLAdopt);
  first->SetComponent(ZYLISpecObject_var(static_cast<ZYLSpecObject*>(child.Get())), 0);
  // Has no effect, because first is now the father. The removal of first two lines below takes the
  // child with it.
  child->remove(0, 1);
  EXPECT_FALSE(child->IsNull());
  first->remove(0, 1);
  EXPECT_TRUE(child->IsNull());
}

TEST_F(EarlyFeatureTest, KeyAccessTable) {
  ZYLTestEarlyFeature* feature = Make();
  ZYLISpecAttrKey_var lengths = Key(feature, "Lengths");
  ZYLISpecAttrKey_var length = Key(feature, "Length");
  ZYLISpecAttrKey_var count = Key(feature, "Count");
  ASSERT_TRUE(lengths && length && count);
  EXPECT_EQ(lengths->GetType(), tk_list);
  EXPECT_EQ(lengths->GetListType(), tk_real);
  EXPECT_EQ(feature->GetListSize(lengths), 0);
  // Position 0 appends, so the three values take positions 1 to 3 and the 4.0 that follows takes
  // position 4.
  for (double v : {1.0, 2.0, 3.0}) feature->SetDouble(lengths, v, 0);
  feature->SetDouble(lengths, 4.0, 0);
  EXPECT_EQ(feature->GetListSize(lengths), 4);
  EXPECT_DOUBLE_EQ(feature->GetDouble(lengths, 4), 4.0);
  // Writing past the end stretches the list: from 4 values to 6, with the skipped position 5
  // filled with 0.0.
  feature->SetDouble(lengths, 9.0, 6);
  EXPECT_EQ(feature->GetListSize(lengths), 6);
  EXPECT_DOUBLE_EQ(feature->GetDouble(lengths, 5), 0.0);
  // Zero means append only when writing. A read needs a real position, counted from 1.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { feature->GetDouble(lengths, 0); }), 0x20006u);
  feature->SetDouble(length, 7.5, 99);  // a scalar ignores the position
  EXPECT_DOUBLE_EQ(feature->GetDouble(length, 7), 7.5);
  // The kind of value must match the key. An integer is not converted to a real, and the 7.5
  // stored before is kept.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { feature->SetInteger(length, 3, 0); }), 0x20006u);
  EXPECT_DOUBLE_EQ(feature->GetDouble(length, 0), 7.5);
  feature->SetInteger(count, 5, 0);
  EXPECT_EQ(feature->GetInteger(count, 0), 5);
  EXPECT_EQ(feature->GetListSize(Key(feature, "Flags")), 0);
  EXPECT_EQ(feature->GetListSize(Key(feature, "Links")), 0);
  // The size of a list that was never filled is 0, but asking a scalar for its list size is an
  // error.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { feature->GetListSize(count); }), 0x20006u);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { feature->TestAttributeValue(ZYLISpecAttrKey_var()); }), 0x20006u);
  EXPECT_TRUE(feature->TestAttributeValue(lengths));
  EXPECT_EQ(Str(ZYLEarlySpecAttr::IsOfType(Key(feature, "Parts"))), "List of Components");
  EXPECT_EQ(feature->GetQuality(Key(feature, "Inputs")), sp_IN);
  EXPECT_EQ(feature->GetQuality(count), sp_NEUTRAL);  // a plain slot has none
  EXPECT_TRUE(feature->TestAttrKey(count));
  EXPECT_TRUE(feature->TestAttrName("Count"));
  EXPECT_EQ(feature->GetAttrKey("Missing"), nullptr);
  // The list belongs to the caller, hence the unique_ptr. Its seven keys match the names used in
  // this test: Lengths, Length, Count, Flags, Links, Inputs and Parts.
  std::unique_ptr<ZYLListVal<ZYLISpecAttrKey_var>> keys(feature->ListAttrKeys());
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->Size(), 7);
  // SetSpecObject with a component key places a component; the same
  // component again elsewhere is refused with nothing placed.
  ZYLISpecAttrKey_var parts = Key(feature, "Parts");
  ZYLSpecObject* part = Target("Part");
  feature->SetSpecObject(parts, Var(part), 0);
  EXPECT_EQ(part->GetFatherPtr(), feature);
  ZYLTestEarlyFeature* other = Make("Other");
  // A key taken from one feature also works on another of the same class, so the refusal here
  // comes from the existing father and not from the key.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { other->SetSpecObject(parts, Var(part), 0); }), 0x20005u);
  EXPECT_EQ(other->GetListSize(parts), 0);
  // Removing a component does more than empty its position: the component itself is removed too,
  // as its null state shows.
  feature->RemoveSpecObject(parts, Var(part));
  EXPECT_EQ(feature->GetListSize(parts), 0);
  EXPECT_TRUE(part->IsNull());
  ZYLTestEarlyBare bare(ZYLUnicodeString("Bare"), nullptr);  // no description
  EXPECT_EQ(bare.GetAttrKey("Count"), nullptr);
  EXPECT_EQ(bare.ListAttrKeys(), nullptr);
  EXPECT_FALSE(bare.TestAttrName("Count"));
}

// The name forms of the attribute access are inert on a compact feature:
// whatever the name, a value name of its description included, each read
// gives the empty answer of its kind (28 for GetListType), each write
// changes nothing, and the current slot stays. Only GetAttrKey and
// TestAttrName look a name up.
TEST_F(EarlyFeatureTest, NameFormsAnswerTheInertValues) {
  ZYLTestEarlyFeature* feature = Make();
  ZYLISpecAttrKey_var length = Key(feature, "Length");
  ZYLISpecAttrKey_var count = Key(feature, "Count");
  ZYLISpecAttrKey_var lengths = Key(feature, "Lengths");
  ZYLISpecAttrKey_var parts = Key(feature, "Parts");
  ASSERT_TRUE(length && count && lengths && parts);
  // Puts real values behind the names used below. If a name form did reach a value, a read would
  // answer 7.5 or 5 instead of 0, and a write would change something the final checks look at.
  feature->SetDouble(length, 7.5, 0);
  feature->SetInteger(count, 5, 0);
  feature->SetDouble(lengths, 1.0, 0);
  feature->SetDouble(lengths, 2.0, 0);
  ZYLSpecObject* part = Target("NfPart");
  feature->SetSpecObject(parts, Var(part), 0);
  feature->SetCurrentAttribute("Inputs");
  // Kept as a std::string so that later comparisons look at the text and not at the address
  // returned.
  const std::string current = feature->GetCurrentAttribute();
  ZYLSpecObject* target = Target("NfTarget");
  const ZYLISpecObject_var targetVar = Var(target);

  // Turns each numeric answer into text so that one table can hold them all. Going through double
  // also makes an octet print as the digit 0 instead of as a raw character.
  auto number = [](double iValue) {
    std::ostringstream out;
    out << iValue;
    return out.str();
  };
  auto pointer = [](const void* iPointer) { return std::string(iPointer ? "set" : "null"); };
  struct Row {
    const char* _operation;
    std::function<std::string(const char*)> _answer;
    const char* _expected;
  };
  const std::vector<Row> reads = {
      {"TestAttributeValue", [&](const char* n) { return number(feature->TestAttributeValue(n)); }, "0"},
      {"GetInteger", [&](const char* n) { return number(feature->GetInteger(n, 0)); }, "0"},
      {"GetDouble", [&](const char* n) { return number(feature->GetDouble(n, 0)); }, "0"},
      {"GetBoolean", [&](const char* n) { return number(feature->GetBoolean(n, 0)); }, "0"},
      {"GetOctet", [&](const char* n) { return number(feature->GetOctet(n, 0)); }, "0"},
      {"GetString", [&](const char* n) { return Str(feature->GetString(n, 0)); }, ""},
      {"GetSpecObject", [&](const char* n) { return pointer(feature->GetSpecObject(n, 0)); }, "null"},
      {"GetExternalObject", [&](const char* n) { return pointer(feature->GetExternalObject(n, 0, 0)); }, "null"},
      {"GetExternalObjectName",
       [&](const char* n) { return number(feature->GetExternalObjectName(n, 0).length()); }, "0"},
      {"GetSpecAttribute", [&](const char* n) { return pointer(feature->GetSpecAttribute(n)); }, "null"},
      {"GetError", [&](const char* n) { return pointer(feature->GetError(n)); }, "null"},
      {"GetListInteger", [&](const char* n) { return pointer(feature->GetListInteger(n)); }, "null"},
      {"GetListDouble", [&](const char* n) { return pointer(feature->GetListDouble(n)); }, "null"},
      {"GetListString", [&](const char* n) { return pointer(feature->GetListString(n)); }, "null"},
      {"TestFinalAttributeValue", [&](const char* n) { return number(feature->TestFinalAttributeValue(n)); }, "0"},
      {"GetFinalSpecAttribute", [&](const char* n) { return pointer(feature->GetFinalSpecAttribute(n)); }, "null"},
      {"GetFormula", [&](const char* n) { return pointer(feature->GetFormula(n)); }, "null"},
      {"GetListSize", [&](const char* n) { return number(feature->GetListSize(n)); }, "0"},
      {"GetListType", [&](const char* n) { return number(feature->GetListType(n)); }, "28"},
      {"GetPosition", [&](const char* n) { return number(feature->GetPosition(n, targetVar)); }, "0"},
      {"ChangePosition", [&](const char* n) { return number(feature->ChangePosition(n, targetVar, 1)); }, "0"},
      {"ListSpecObjects (interface name)",
       [&](const char* n) { return pointer(feature->ListSpecObjects(n, "ZYLISpecObject")); }, "null"},
      {"ListSpecObjects (identifier)",
       [&](const char* n) { return pointer(feature->ListSpecObjects(n, IID_ZYLISpecObject)); }, "null"},
      {"Next", [&](const char* n) { return number(feature->Next(n)); }, "0"},
      {"Previous", [&](const char* n) { return number(feature->Previous(n)); }, "0"},
      {"InsertBeforeCurrent", [&](const char* n) { return number(feature->InsertBeforeCurrent(n, target)); }, "0"},
      {"InsertAfterCurrent", [&](const char* n) { return number(feature->InsertAfterCurrent(n, target)); }, "0"},
      {"IsOfType", [&](const char* n) { return Str(feature->IsOfType(n)); }, ""},
  };
  // The values written differ from the ones stored above, such as 9 against 5 and 7.5, and the
  // removal names the component really held, so a write that took effect could not go unnoticed.
  const std::vector<std::function<void(const char*)>> writes = {
      [&](const char* n) { feature->UnsetAttributeValue(n); },
      [&](const char* n) { feature->SetInteger(n, 9, 0); },
      [&](const char* n) { feature->SetDouble(n, 9.0, 0); },
      [&](const char* n) { feature->SetBoolean(n, 1, 0); },
      [&](const char* n) { feature->SetOctet(n, 9, 0); },
      [&](const char* n) { feature->SetString(n, ZYLUnicodeString("nine"), 0); },
      [&](const char* n) { feature->SetSpecObject(n, targetVar, 0); },
      [&](const char* n) { feature->SetExternalObject(n, ZYLBaseUnknown_var(target), 0); },
      [&](const char* n) { feature->SetExternalObjectName(n, _SEQUENCE_octet(), 0); },
      [&](const char* n) { feature->SetSpecAttribute(n, target, "Length", 0); },
      [&](const char* n) { feature->SetError(n, nullptr); },
      [&](const char* n) {
        ZYLRawCollint values;
        values.Append(9);
        feature->SetListInteger(n, values);
      },
      [&](const char* n) {
        ZYLRawColldouble values;
        values.Append(9.0);
        feature->SetListDouble(n, values);
      },
      [&](const char* n) {
        ZYLListValZYLUnicodeString values;
        values.Append(ZYLUnicodeString("nine"));
        feature->SetListString(n, values);
      },
      [&](const char* n) { feature->SetFormula(n, nullptr); },
      [&](const char* n) { feature->RemovePosition(n, 1); },
      [&](const char* n) { feature->RemoveAll(n); },
      [&](const char* n) { feature->RemoveSpecObject(n, Var(part)); },
      [&](const char* n) { feature->Beginning(n); },
      [&](const char* n) { feature->End(n); },
      [&](const char* n) { feature->SetCurrentPosition(n, target); },
      [&](const char* n) { feature->RemoveCurrent(n); },
  };
  // Taken after the last real write. Even a write that stored an equal value but touched the
  // feature would then show as a moved stamp.
  const int32_t stamp = static_cast<ZYLSpecObject*>(feature)->GetTimeStamp();
  // Four names that belong to the feature, one unknown and one empty. From the second name on, the
  // reads also run after a full round of writes, so they would show an effect left by an earlier
  // name.
  for (const char* name : {"Length", "Lengths", "Count", "Parts", "anything", ""}) {
    for (const Row& row : reads) EXPECT_EQ(row._answer(name), row._expected) << row._operation << " " << name;
    for (const auto& write : writes) write(name);
    EXPECT_EQ(feature->GetCurrentAttribute(), current) << name;
  }
  EXPECT_DOUBLE_EQ(feature->GetDouble(length, 0), 7.5);
  EXPECT_EQ(feature->GetInteger(count, 0), 5);
  EXPECT_EQ(feature->GetListSize(lengths), 2);
  EXPECT_EQ(feature->GetListSize(parts), 1);
  EXPECT_EQ(part->GetFatherPtr(), feature);
  EXPECT_EQ(static_cast<ZYLSpecObject*>(feature)->GetTimeStamp(), stamp);
  // The two that look a name up.
  EXPECT_TRUE(ZYLISpecAttrKey_var(feature->GetAttrKey("Length"), ZYLAdopt));
  EXPECT_TRUE(feature->TestAttrName("Length"));
  EXPECT_FALSE(feature->TestAttrName("anything"));
}

TEST_F(EarlyFeatureTest, ValueInfosFollowWritesAndCopies) {
  ZYLTestEarlyFeature* feature = Make();
  feature->SetCurrentAttribute("Parts");
  feature->SetComponent(Var(Target("P1")), 0);
  EXPECT_TRUE(feature->TestAttributeValue(tk_component, 1));
  EXPECT_TRUE(feature->TestOverload(tk_component, 1));
  auto* slot = dynamic_cast<ZYLEarlyInfoAttribute*>(feature->GetSlot(3));
  ASSERT_TRUE(slot);
  // The copy keeps the mark that position 1 has a value but drops the overload mark, which stays
  // with the slot that was written.
  std::unique_ptr<ZYLEarlyAttribute> copy(slot->Duplicate());
  EXPECT_TRUE(copy->TestValued(tk_component, 1));
  EXPECT_FALSE(copy->TestOverload(tk_component, 1));
  slot->SetNewInfo(tk_integer, 5);  // no integer item: nothing
  // Positions count from 1, so position 4 is index 3. The flags grow from one entry to four: the
  // new one holds 3 and the skipped ones stay 0.
  slot->SetNewInfo(tk_component, 4);
  EXPECT_EQ(slot->GetInfoItems().back()->_flags.size(), 4u);
  EXPECT_EQ(slot->GetInfoItems().back()->_flags[1], 0);
  EXPECT_EQ(slot->GetInfoItems().back()->_flags[3], 3);
  // Starts at -1 so that the 0 checked below can only have been written by the call.
  int size = -1;
  EXPECT_EQ(feature->GetIntegerAsArray(size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(EarlyFeatureTest, ChainedCompactFeaturesUpdateOnceInOrderAndTurnActive) {
  // The switch is global and would carry over from other tests, so the mode this test depends on
  // is set here.
  ZYLSpecSetSwitch(ZYLSpecSwitchId::ForcePassiveUpdate, 0);
  ZYLTestEarlyFeature* upstream = Make("Up");
  ZYLTestEarlyFeature* downstream = Make("Down");
  downstream->SetCurrentAttribute("Inputs");
  downstream->SetSpecObject(ZYLISpecObject_var(static_cast<ZYLSpecObject*>(upstream)), 0);
  // Only downstream is asked to update. It finds upstream through its Inputs slot and has it built
  // as well, so both counters reach 1 from this one call.
  EXPECT_EQ(downstream->Update(), 0);
  EXPECT_EQ(upstream->_builds, 1);
  EXPECT_EQ(downstream->_builds, 1);
  EXPECT_TRUE(downstream->ActiveUpdate());
  EXPECT_TRUE(upstream->ActiveUpdate());
  EXPECT_EQ(downstream->Update(), 0);
  EXPECT_EQ(downstream->_builds, 1);  // already up to date
  // An impact of the upstream feature reaches the downstream one.
  upstream->SetUpToDate(0);
  // Marking upstream as stale is enough to make downstream stale, with no call on downstream
  // itself. One update then raises both counters from 1 to 2.
  EXPECT_NE(downstream->MustBeRebuilt(), 0);
  EXPECT_EQ(downstream->Update(), 0);
  EXPECT_EQ(upstream->_builds, 2);
  EXPECT_EQ(downstream->_builds, 2);
}

TEST_F(EarlyFeatureTest, AnImpactOfAnOrdinaryFeatureReachesTheCompactSlotsPointingToIt) {
  ZYLTestEarlyFeature* feature = Make("Reader");
  ZYLSpecObject* input = Target("Input");
  feature->SetCurrentAttribute("Inputs");
  feature->SetSpecObject(Var(input), 0);
  ASSERT_EQ(feature->Update(), 0);
  // Puts the input and then the feature in an up-to-date state, which the next line confirms. The
  // mark seen at the end can then only come from the notification.
  input->SetUpToDate(1);
  ASSERT_EQ(feature->MustBeRebuilt(), 0);
  input->NotifyImpact();
  EXPECT_NE(feature->MustBeRebuilt(), 0);
}

TEST_F(EarlyFeatureTest, PassiveWriteMovesTheSlotStamp) {
  // Set before the feature is created and put back to 0 at the end, because the switch is shared
  // by all tests in the process.
  ZYLSpecSetSwitch(ZYLSpecSwitchId::ForcePassiveUpdate, 1);
  ZYLTestEarlyFeature* feature = Make();
  auto* slot = dynamic_cast<ZYLEarlyUpdateAttribute*>(feature->GetSlot(2));
  ASSERT_TRUE(slot);
  const int32_t before = slot->GetUpdateStamp();
  feature->SetCurrentAttribute("Inputs");
  feature->SetSpecObject(Var(Target("T")), 0);
  // In passive mode a write to the slot is recorded by a newer stamp, so the test compares with
  // the stamp read before the write.
  EXPECT_GT(slot->GetUpdateStamp(), before);
  EXPECT_FALSE(slot->ActiveUpdate());
  ZYLSpecSetSwitch(ZYLSpecSwitchId::ForcePassiveUpdate, 0);
}

TEST_F(EarlyFeatureTest, SelfReachingInputRaisesTheCycleErrorAndLeavesTheFeatureMarked) {
  ZYLTestEarlyFeature* feature = Make("Loop");
  feature->SetCurrentAttribute("Inputs");
  // The feature becomes its own input, the shortest possible loop.
  feature->SetSpecObject(ZYLISpecObject_var(static_cast<ZYLSpecObject*>(feature)), 0);
  EXPECT_EQ(RaisedId<ZYLSpecCycleError>([&] { feature->Update(); }), 0x20001u);
  // The error leaves Update midway, yet the running state must be cleared; otherwise the feature
  // would look busy from then on. The mark for rebuilding stays, since nothing was built.
  EXPECT_EQ(feature->IsUpdateRunning(), 0);
  EXPECT_NE(feature->MustBeRebuilt(), 0);
  feature->SetCurrentAttribute("Inputs");
  // Takes the link to itself out again so that the loop does not outlast the test.
  feature->RemoveSpecObject(ZYLISpecObject_var(static_cast<ZYLSpecObject*>(feature)));
}

TEST_F(EarlyFeatureTest, UndoOfMarkForRebuildRestoresTheMark) {
  ZYLTestEarlyFeature* feature = Make();
  // Brings the mark to 0 before the transaction opens, so the abort has a known value to return
  // to. The mark then goes 0, 1, back to 0 on the abort and 1 again on the redo.
  ASSERT_EQ(feature->Update(), 0);
  ASSERT_EQ(feature->MustBeRebuilt(), 0);
  const int t = Open();
  feature->MarkForRebuild(1);
  EXPECT_EQ(feature->MustBeRebuilt(), 1);
  _container->AbortTransaction(t);
  EXPECT_EQ(feature->MustBeRebuilt(), 0);
  _container->RedoTransaction(t);
  EXPECT_EQ(feature->MustBeRebuilt(), 1);
}

TEST_F(EarlyFeatureTest, CopyDataFromTakesOwnValuesOnlyAndRefusesOrdinaryFeatures) {
  ZYLTestEarlyFeature* reference = Make("Ref");
  ZYLHandler<ZYLEarlySpecAttr> source(reference->InstanciateEarly(ZYLUnicodeString("Src"), nullptr), ZYLAdopt);
  source->SetCurrentAttribute("Values");
  // Gives the source one slot of its own, slot 1 with the value 9, while slots 2 and 3 remain
  // relays. The copy has to treat the two kinds differently.
  source->SetInteger(9, 1);
  ZYLHandler<ZYLTestEarlyBare> target(new ZYLTestEarlyBare(ZYLUnicodeString("Copy"), _container), ZYLAdopt);
  // An ordinary feature is refused with the return code 2 instead of an error, and the target must
  // still have no slots. Success answers 0.
  EXPECT_EQ(target->CopyDataFrom(Target("Plain"), 1, 0, 0, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(target->GetSlotCount(), 0);
  EXPECT_EQ(target->CopyDataFrom(source.Get(), 1, 0, 0, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(target->GetSlotCount(), 3);
  EXPECT_FALSE(target->GetSlot(1)->IsRelay());
  // A relay is copied as a relay, so the new feature does not take over the values behind it.
  EXPECT_TRUE(target->GetSlot(2)->IsRelay());
  target->SetCurrentAttribute("Values");
  EXPECT_EQ(target->GetInteger(1), 9);
}

TEST_F(EarlyFeatureTest, DumpWritesNothingWhileTheChannelIsOff) {
  ZYLTestEarlyFeature* feature = Make();
  feature->Dump();  // "SpecError" off in the tests: a no-op that must not fail
  ZYLHandler<ZYLEarlySpecAttr> instance(feature->InstanciateEarly(ZYLUnicodeString(), nullptr), ZYLAdopt);
  // The first dump had a feature with its own slots; this one has an instance made only of relays.
  // The test asks no more than that both calls return.
  instance->Dump();
  SUCCEED();
}

}  // namespace
