// Access by key: octet lists, sizes and time stamps of values, list changes
// on a list the feature inherits, references to attributes, and the features
// pointing to a feature or to one of its values.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLILinkableObject.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecNewLitt.h"
#include "ZYLSpecValAny.h"
#include "ZYLSpecValRoot.h"

#include <functional>
#include <string>
#include <vector>

#include <memory>

namespace {
// Builds one startup with four list attributes and an instance of it, then drives the instance by
// key. The keys are mostly the startup's own attribute pointers, used on the instance or on other
// features, so the calls must find the right value from a foreign attribute object. Values go in
// through the Set methods and come back through typed reads, sizes, dumps, traces and the value
// objects themselves. Several tests repeat one check over a table of rows. The last one goes
// through the interface pointers instead of the class.
class AccessByKey : public FeatureTest {
 protected:
  // No value is written here, so a test that looks at a size before its first write sees 0.
  AccessByKey() {
    _startup = StartUp("AkPad");
    _bytes = _startup->AddAttribute("Bytes", tk_list, tk_octet);
    _reals = _startup->AddAttribute("Reals", tk_list, tk_real);
    _items = _startup->AddAttribute("Items", tk_list, tk_specobject);
    _parts = _startup->AddAttribute("Parts", tk_list, tk_component);
    _pad = _startup->Instanciate("Pad");
  }
  ZYLSpecObject* _startup;
  ZYLSpecObject* _pad;
  ZYLSpecAttribute *_bytes, *_reals, *_items, *_parts;
};

// The length is set before the loop because the indexed writes need the elements to be there. An
// empty list gives length 0 and no write.
_SEQUENCE_octet Octets(std::initializer_list<unsigned char> iBytes) {
  _SEQUENCE_octet out;
  out.length(static_cast<unsigned>(iBytes.size()));
  unsigned i = 0;
  for (unsigned char b : iBytes) out[i++] = b;
  return out;
}
}  // namespace

TEST_F(AccessByKey, OctetListsAreWrittenAndReadWhole) {
  const int32_t before = _pad->GetTimeStamp();
  _pad->SetListOctet(_bytes, Octets({0x0A, 0xFF}));
  EXPECT_GT(_pad->GetTimeStamp(), before);  // an event of its own
  // The caller owns the sequence it gets, hence the unique_ptr.
  std::unique_ptr<_SEQUENCE_octet> read(_pad->GetListOctet(_bytes));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->length(), 2u);
  // The index counts from 0, and comparing with 0xFF also shows that the byte comes back as 255,
  // not as a negative number.
  EXPECT_EQ((*read)[1], 0xFF);
  // The dump gives the count, then the bytes run together in hexadecimal with leading zeros kept:
  // 0x0A and 0xFF become 0x0AFF.
  EXPECT_EQ(Str(_pad->DumpValue(_bytes)), "N=2 <0x0AFF>");
  // Not an octet list: nothing read.
  EXPECT_EQ(_pad->GetListOctet(_reals), nullptr);
  EXPECT_EQ(_pad->GetListOctet(nullptr), nullptr);
}

TEST_F(AccessByKey, SizesAndStampsOfValues) {
  EXPECT_EQ(_pad->GetAttrSizeInBytes(_reals), 0);
  // Without a position each write appends, so the list ends as 1.0, 2.0.
  _pad->SetDouble(_reals, 1.0);
  _pad->SetDouble(_reals, 2.0);
  EXPECT_GT(_pad->GetAttrSizeInBytes(_reals), 0);
  EXPECT_EQ(_pad->GetAttrSizeInBytes(nullptr), 0);
  // _reals belongs to the startup, while this is the attribute the instance answers for the same
  // name key. A stamp asked for through either must be the same.
  ZYLSpecAttribute* mine = _pad->GetAttribute(_reals->GetNameKey());
  EXPECT_EQ(_pad->GetTimeStamp(_reals), mine->GetTimeStamp());
  EXPECT_EQ(_pad->GetTimeStamp(nullptr), 0);
}

TEST_F(AccessByKey, ListChangesOnAnInheritedList) {
  ZYLSpecObject* a = _startup->Instanciate("A");
  ZYLSpecObject* b = _startup->Instanciate("B");
  _startup->SetSpecObject(_items, a);
  _startup->SetSpecObject(_items, b);
  ZYLSpecObject* item = StartUp("AkItem");
  ZYLSpecObject* c1 = item->Instanciate("C1");
  ZYLSpecObject* c2 = item->Instanciate("C2");
  _startup->SetSpecObject(_parts, c1);
  _startup->SetSpecObject(_parts, c2);
  // Done before the loop makes its instances. It is why the second row expects no list of its own:
  // there is nothing on the instance to remove from.
  _startup->SetAccess(_parts, sp_PRIVATE);  // instances do not copy them
  struct Row {
    const char* _what;
    std::function<void(ZYLSpecObject*)> _act;
    ZYLSpecAttribute* _key;
    bool _own;     // the instance has a list of its own afterwards
    // Compared only when _own is true; the 0 in the other rows is a filler.
    int _size;     // its size then
    // Null means that the trace is not looked at for this row.
    const char* _message;
  } rows[] = {
      {"a list of features is copied, then changed", [&](ZYLSpecObject* f) { f->RemovePosition(_items, 1); },
       _items, true, 1, nullptr},
      {"a list of components is not copied", [&](ZYLSpecObject* f) { f->RemovePosition(_parts, 1); }, _parts,
       false, 0, nullptr},
      {"a reorder needs a list of its own",
       [&](ZYLSpecObject* f) { EXPECT_EQ(f->ChangePosition(_items, b, 1), 0); }, _items, false, 0,
       " SPEC-ERROR ChangePosition : not locally modified for "},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row._what);
    // Each row gets a new instance, I1 to I3, so a list that one row made its own cannot change
    // the outcome of the next.
    ZYLSpecObject* f = _startup->Instanciate(ZYLUnicodeString(("I" + std::to_string(++n)).c_str()));
    // Starts after the instantiation, so the text holds what the action itself reports.
    TraceCapture trace;
    row._act(f);
    const std::string text = trace.Text();
    // In the first row the instance sees a and b from the startup. Removing position 1 must first
    // give it its own list, which then holds b alone: size 1, while the startup still has 2.
    EXPECT_EQ(f->GetOwnValRoot(row._key) != nullptr, row._own);
    if (row._own) {
      EXPECT_EQ(f->GetListSize(row._key), row._size);
    }
    if (row._message) {
      EXPECT_TRUE(Contains(text, row._message)) << text;
    }
    // The level above is untouched.
    EXPECT_EQ(_startup->GetListSize(row._key), 2);
    // Removing a position in a component list must not delete the startup's component.
    EXPECT_FALSE(c1->IsNull());
  }
}

TEST_F(AccessByKey, AttributeReferencesRefuseNullInputs) {
  ZYLSpecAttribute* refer = _startup->AddAttribute("Refer", tk_any);
  TraceCapture trace;
  // One call lacks the feature and the next lacks the attribute; either one missing is enough for
  // a refusal.
  _pad->SetSpecAttribute(refer, nullptr, _reals);
  _pad->SetSpecAttribute(refer, _startup, nullptr);
  EXPECT_TRUE(Contains(trace.Text(), "#ERROR#ZYLSpecObject::SetSpecAttribute# obj[Pad] : NULL inputs !"));
  // A refused write must not leave an empty value behind on the feature.
  EXPECT_EQ(_pad->GetOwnValRoot(refer), nullptr);
}

TEST_F(AccessByKey, PointingObjectsOfAFeatureAndOfAValue) {
  ZYLSpecObject* a = _startup->Instanciate("A");
  ZYLSpecObject* b = _startup->Instanciate("B");
  ZYLSpecAttribute* refer = _startup->AddAttribute("Refer", tk_any);
  EXPECT_EQ(a->ListPointingObjects("ZYLISpecObject"), nullptr);  // nothing points to it
  // The order of these writes matters: _pad is set before b, and the results are compared position
  // by position with {_pad, b}.
  _pad->SetSpecObject(_items, a);
  b->SetSpecObject(_items, a);
  b->SetSpecAttribute(refer, _pad, _reals);
  struct Row {
    const char* _what;
    ZYLSpecObject* _feature;
    ZYLSpecAttribute* _filter;
    // Narrows the answer to holders under this attribute's name; null means no narrowing. Both
    // features hold a under Items, so _items keeps both and _reals leaves none.
    ZYLSpecAttribute* _valueKey;
    // In the order in which the list must answer them.
    std::vector<ZYLSpecObject*> _expected;
  } rows[] = {
      {"the features whose values hold it", a, nullptr, nullptr, {_pad, b}},
      {"filtered by the attribute's name", a, _items, nullptr, {_pad, b}},
      {"filtered by another name", a, _reals, nullptr, {}},
      {"the features referring to a value", _pad, nullptr, _reals, {b}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row._what);
    // The list belongs to the caller.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> found(
        row._feature->ListPointingObjects("ZYLISpecObject", row._filter, row._valueKey));
    // An empty answer is a null pointer, not a list of size 0, so this case must leave before the
    // ASSERT below.
    if (row._expected.empty()) {
      EXPECT_FALSE(found);  // no entry left
      continue;
    }
    ASSERT_TRUE(found);
    ASSERT_EQ(found->Size(), static_cast<int>(row._expected.size()));
    // The list counts from 1 and the vector from 0, hence i - 1 below.
    for (int i = 1; i <= found->Size(); ++i) {
      ZYLISpecObject_var feature((*found)[i].Get());
      ASSERT_TRUE(feature);
      EXPECT_EQ(feature->GetSpecObject(), row._expected[i - 1]);
    }
  }
}

TEST_F(AccessByKey, ListValuesKnowTheirFeatureAndDumpTheirMembers) {
  ZYLSpecAttribute* anyList = _startup->AddAttribute("Anys", tk_list, tk_any);
  // Unsetting is used here to give the instance a value object of its own without any element. The
  // next lines need that object.
  _pad->UnsetAttributeValue(anyList);
  auto* any = dynamic_cast<ZYLSpecValListAny*>(_pad->GetOwnValRoot(anyList));
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(any->GetOwner(), _pad);
  EXPECT_EQ(any->GetAttributeKey(), anyList->GetNameKey());
  // The copy is the caller's to delete, yet it names the same feature as its owner.
  std::unique_ptr<ZYLSpecValRoot> copy(any->Copy());
  EXPECT_EQ(static_cast<ZYLSpecValListAny*>(copy.get())->GetOwner(), _pad);

  // Members by name, a relative member (to a sibling in a tree) too.
  ZYLSpecObject* frame = StartUp("AkFrame");
  ZYLSpecAttribute* sides = frame->AddAttribute("Sides", tk_list, tk_component);
  ZYLSpecObject* left = _startup->Instanciate("Left");
  ZYLSpecObject* right = _startup->Instanciate("Right");
  // Both must be components of the same frame: that makes them siblings, which the relative
  // reference below needs.
  frame->SetSpecObject(sides, left);
  frame->SetSpecObject(sides, right);
  left->SetSpecObject(_items, _pad);
  // Position 0 appends, and the last argument asks for a relative reference. Reading position 2
  // must still answer the feature itself.
  left->SetSpecObject(_items, right, 0, 1);
  ASSERT_EQ(left->GetSpecObject(_items, 2), right);
  EXPECT_EQ(Str(left->DumpValue(_items)), "N=2 <Pad,Right>");
}

TEST_F(AccessByKey, AListStandingForAnAttributeHasThatAttributesSize) {
  ZYLSpecObject* x = _startup->Instanciate("X");
  for (double d : {1.0, 2.0, 3.0}) x->SetDouble(_reals, d);
  // The list attribute receives a reference to x's Reals instead of members. The size is looked up
  // there at each call, so it goes from 3 to 4 when x gets a fourth number.
  _pad->SetSpecAttribute(_items, x, _reals);
  EXPECT_EQ(_pad->GetListSize(_items), 3);
  x->SetDouble(_reals, 4.0);
  EXPECT_EQ(_pad->GetListSize(_items), 4);
}

TEST_F(AccessByKey, RealsAreReadThroughAReferenceToAnotherAttribute) {
  ZYLSpecAttribute* refer = _startup->AddAttribute("Refer", tk_any);
  ZYLSpecObject* x = _startup->Instanciate("X");
  for (double d : {1.5, 2.5}) x->SetDouble(_reals, d);
  _pad->SetSpecAttribute(refer, x, _reals);
  std::unique_ptr<ZYLList<double>> read(_pad->GetListDouble(refer));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->Size(), 2);
  EXPECT_EQ((*read)[2], 2.5);
  // The referred list holds reals; asking for integers gives null, not converted numbers.
  EXPECT_EQ(_pad->GetListInteger(refer), nullptr);
}

TEST_F(AccessByKey, ALiteralPerKeyKeptForTheFeaturesLife) {
  ZYLBaseUnknown* first = _pad->GetLiteral(_reals, IID_ZYLBaseUnknown);
  ASSERT_NE(first, nullptr);
  auto* literal = dynamic_cast<ZYLSpecNewLitt*>(first);
  ASSERT_NE(literal, nullptr);
  EXPECT_EQ(literal->GetObj(), _pad);
  ZYLISpecAttrKey_var key(_reals);
  ASSERT_NE(literal->GetKey(), nullptr);
  EXPECT_EQ(Str(const_cast<ZYLISpecAttrKey*>(literal->GetKey())->GetName()), "Reals");
  ZYLBaseUnknown* again = _pad->GetLiteral(_reals, IID_ZYLBaseUnknown);
  EXPECT_EQ(again, first);  // the same object
  ZYLBaseUnknown* other = _pad->GetLiteral(_items, IID_ZYLBaseUnknown);
  EXPECT_NE(other, first);
  EXPECT_EQ(_pad->GetLiteral(_reals, ZYLISpecObject::ClassId()), nullptr);  // answers no such interface
  EXPECT_EQ(_pad->GetLiteral(nullptr, IID_ZYLBaseUnknown), nullptr);
  // Three calls answered a pointer, so there are three releases. first and again are one object
  // that was handed out twice, and it needs both.
  first->Release();
  again->Release();
  other->Release();
}

// The interface form reaches the same values, from any interface of the
// feature, and hands out counted features and lists the caller owns.
TEST_F(AccessByKey, TheAccessInterfaceReadsAndWritesByKey) {
  ZYLSpecAttribute* item = _startup->AddAttribute("Item", tk_specobject);
  ZYLSpecAttribute* link = _startup->AddAttribute("Link", tk_external);
  ZYLSpecObject* pad = _startup->Instanciate("Pad2");
  ZYLSpecObject* target = StartUp("AkTarget")->Instanciate("T");
  // The access interface is asked from another interface of the same feature, not from the class
  // pointer.
  ZYLISpecAttrAccess_var access(ZYLISpecObject_var(pad).Get());
  ASSERT_TRUE(access);
  // The keys come from the startup and serve for its instance.
  ZYLISpecAttrKey_var bytes(_startup->GetAttrKey("Bytes"), ZYLAdopt);
  ZYLISpecAttrKey_var itemKey(_startup->GetAttrKey("Item"), ZYLAdopt);
  ZYLISpecAttrKey_var linkKey(_startup->GetAttrKey("Link"), ZYLAdopt);
  ASSERT_TRUE(bytes && itemKey && linkKey);

  access->SetListOctet(bytes, Octets({1, 2, 3}));
  std::unique_ptr<_SEQUENCE_octet> read(access->GetListOctet(bytes));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->length(), 3u);
  EXPECT_EQ(access->TestAttributeValue(bytes), 1);
  access->UnsetAttributeValue(bytes);
  EXPECT_EQ(access->TestAttributeValue(bytes), 0);

  access->SetSpecObject(itemKey, ZYLISpecObject_var(target).Get());
  // Written through the interface and read through the class: both must reach one value.
  EXPECT_EQ(pad->GetSpecObject(item), target);
  ZYLISpecObject_var got = access->GetSpecObject(itemKey);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->GetSpecObject(), target);

  access->SetExternalObject(linkKey, ZYLBaseUnknown_var(target).Get());
  ASSERT_EQ(pad->TestAttributeValue(link), 1);
  // What comes back is compared by IsEqual, not by address.
  ZYLILinkableObject_var linked(access->GetExternalObject(linkKey).Get());
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->IsEqual(target), 1);

  // No key: nothing read, nothing written.
  ZYLISpecAttrKey* const noKey = nullptr;
  EXPECT_EQ(access->TestAttributeValue(noKey), 0);
  EXPECT_FALSE(access->GetSpecObject(noKey));
  EXPECT_FALSE(access->GetExternalObject(noKey));
  // These two calls give no result to check; they just have to return.
  access->SetListOctet(noKey, Octets({9}));
  access->UnsetAttributeValue(noKey);
}
