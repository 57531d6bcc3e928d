// Value roots: the defaults every value answers, the header and its stamps,
// the value array, and the single object value.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecValAny.h"
#include "ZYLSpecValues.h"

#include <functional>
#include <memory>
#include <string>

namespace {
// The defaults mean that nothing was raised: an _id of 0 is what callers compare with to show that
// an action went through quietly.
struct Raised {
  uint32_t _id = 0;
  std::string _file;
  int _line = 0;
};
// Runs the action and turns a ZYLErrorException into a record that can be compared field by field.
// An error that is not a ZYLSpecInputError fails the test here but is still recorded, and an
// exception of another type passes through to the caller.
Raised RaisedBy(const std::function<void()>& iAction) {
  Raised r;
  try {
    iAction();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    EXPECT_TRUE(error && error->IsAKindOf(ZYLSpecInputError::ClassName()));
    if (error) {
      r._id = error->GetId();
      // A missing source name becomes an empty string, because building a std::string from a null
      // pointer is undefined.
      r._file = error->GetSourceFileName() ? error->GetSourceFileName() : "";
      r._line = error->GetSourceLineNumber();
    }
  }
  return r;
}
// Compared as a whole with the name in each error. It belongs together with the line numbers in
// the table below: both are fixed expectations, so the values must go on reporting them even when
// their own source is rearranged.
constexpr const char* kValRootSource = "VuzuzeDadarOrurivi\\RI0DAVED.m\\src\\ZYLSpecValRoot";
}  // namespace

// Each operation a value does not hold raises the type-mismatch input error
// with the source name of the base and the line of that operation.
TEST(ValueRoot, MismatchesRaiseTheInputErrorWithTheirLine) {
  // Two values are needed because neither refuses everything: the integer operations are tried on
  // the real, and the others on the integer.
  ZYLSpecValInteger integer(3);
  ZYLSpecValReal real(0.5);
  struct Case {
    const char* _name;
    std::function<void()> _action;
    int _line;
  } cases[] = {
      {"GetInteger", [&] { real.GetInteger(0); }, 107},
      {"SetInteger", [&] { real.SetInteger(1, 0); }, 115},
      {"GetDouble", [&] { integer.GetDouble(0); }, 122},
      {"SetDouble", [&] { integer.SetDouble(1.0, 0); }, 130},
      {"GetString", [&] { integer.GetString(0); }, 164},
      {"SetString", [&] { integer.SetString(ZYLUnicodeString("x"), 0); }, 173},
      {"GetError", [&] { integer.GetError(); }, 180},
      {"SetError", [&] { integer.SetError(nullptr); }, 189},
      {"SetExternalObject", [&] { integer.SetExternalObject(nullptr, 0); }, 206},
      {"SetExternalObjectName", [&] { integer.SetExternalObjectName(_SEQUENCE_octet(), 0); }, 212},
      {"ResetExternal", [&] { integer.ResetExternal(0); }, 218},
  };
  for (const Case& c : cases) {
    const Raised r = RaisedBy(c._action);
    EXPECT_EQ(r._id, ZYLSpecInputError::TypeMismatch) << c._name;
    EXPECT_EQ(r._file, kValRootSource) << c._name;
    EXPECT_EQ(r._line, c._line) << c._name;
  }
  // The refused writes carried 1 for the real and 1.0 for the integer. Finding 0.5 and 3 shows
  // that the error was raised before anything was stored.
  EXPECT_EQ(integer.GetInteger(0), 3);  // nothing changed
  EXPECT_EQ(real.GetDouble(0), 0.5);
}

// The object and external reads and the object writes of a value that holds
// neither raise nothing: reads answer empty, writes only trace.
TEST(ValueRoot, ObjectAndExternalDefaultsOnlyTraceOrAnswerEmpty) {
  ZYLSpecValInteger value(7);
  TraceCapture capture;
  struct Case {
    const char* _name;
    std::function<void()> _action;
  } cases[] = {
      {"SetSpecObject", [&] { EXPECT_EQ(value.SetSpecObject(nullptr, nullptr, 0), nullptr); }},
      {"RemoveSpecObject", [&] { EXPECT_EQ(value.RemoveSpecObject(nullptr), 0); }},
      {"GetExternalObject", [&] { EXPECT_FALSE(value.GetExternalObject(0)); }},
      {"GetExternalObjectName", [&] { EXPECT_EQ(value.GetExternalObjectName().length(), 0u); }},
      {"GetSpecObject", [&] { EXPECT_EQ(value.GetSpecObject(1), nullptr); }},
  };
  // Each action checks its own answer inside the lambda; the loop adds that no error was raised on
  // the way.
  for (const Case& c : cases) EXPECT_EQ(RaisedBy(c._action)._id, 0u) << c._name;
  const std::string text = capture.Text();
  // The two write calls are recognised by their exact text, spaces included, so rewording a trace
  // breaks this test.
  EXPECT_TRUE(Contains(text, " (ValRoot) ---->  SetObject appele indument ! avec arguments obj=0x0 et key=0x0,trace = \n"))
      << text;
  EXPECT_TRUE(Contains(text, " (ValRoot) ---->  RemoveSpecObject appele indument ! avec arguments obj=0x0\n")) << text;
  EXPECT_EQ(value.GetInteger(0), 7);
  EXPECT_TRUE(value.TestAttributeValue());
}

// A string value stands for the ordinary kinds. Unlike the mismatched reads and writes, these
// calls report the refusal through their return code and raise nothing.
TEST(ValueRoot, TechnicalOperationsAnswerUnexpectedOnOrdinaryValues) {
  ZYLSpecValString value(ZYLUnicodeString("s"));
  ZYLBaseUnknown_var object;
  ZYLListPtrZYLBaseUnknown path;
  ZYLUnicodeString name;
  EXPECT_FALSE(value.IsTechnical());
  EXPECT_FALSE(value.HasTechnicalObjects());
  EXPECT_EQ(value.SetTechnicalObject(nullptr, nullptr, nullptr, 0), E_UNEXPECTED);
  EXPECT_EQ(value.SetTechnicalObjectName(ZYLUnicodeString("a"), 0), E_UNEXPECTED);
  EXPECT_EQ(value.GetTechnicalObject(object, nullptr, 0), E_UNEXPECTED);
  EXPECT_EQ(value.GetTechnicalObjectPath(path, nullptr, 0), E_UNEXPECTED);
  EXPECT_EQ(value.GetTechnicalObjectName(name, 0), E_UNEXPECTED);
}

TEST(ValueRoot, NewValuesTakeConsecutiveStampsWhateverSetHeaderStores) {
  ZYLSpecValReal first;
  // Overwrites the stamp of this one value, before the next two are made, with a number far from
  // what the counter gives.
  first.SetHeader(1000000, sp_IN, sp_PUBLIC, 1, 1, 1, 0);
  ZYLSpecValReal second;
  ZYLSpecValReal third;
  EXPECT_EQ(first.GetStamp(), 1000000);
  // The counter is shared by all values, so its position depends on what ran before. Only the
  // differences between stamps can be checked, not fixed numbers.
  EXPECT_EQ(third.GetStamp(), second.GetStamp() + 1);
  EXPECT_EQ(ZYLSpecValRoot::GetModificationCounter(), third.GetStamp());
  // Stamping again takes the next number of the counter, not the value's own stamp plus one. With
  // second at 11 and third at 12, second moves to 13.
  second.StampModification();
  EXPECT_EQ(second.GetStamp(), third.GetStamp() + 1);
}

TEST(ValueRoot, NewValueHeaderAndCopy) {
  // A default-made value is neutral, public, readable and writable, but holds no number yet;
  // TestAttributeValue is what tells this apart from a stored 0.
  ZYLSpecValInteger value;
  EXPECT_EQ(value.GetAccess(), sp_PUBLIC);
  EXPECT_EQ(value.GetQuality(), sp_NEUTRAL);
  EXPECT_TRUE(value.GetReadAccess());
  EXPECT_TRUE(value.GetWriteAccess());
  EXPECT_FALSE(value.TestAttributeValue());
  EXPECT_FALSE(value.IsUpToDate());
  EXPECT_FALSE(value.IsActive());

  value.SetInteger(4, 0);
  value.SetQuality(sp_IN);
  value.SetAccess(sp_PRIVATE);
  // Both bits are set on the source so that finding them cleared in the copy means something. The
  // copy keeps the stamp, quality, access and number, but has to earn its up-to-date and active
  // state anew.
  value.SetUpToDateBit(1);
  value.SetActiveBit(1);
  std::unique_ptr<ZYLSpecValRoot> copy(value.Copy());
  EXPECT_EQ(copy->GetStamp(), value.GetStamp());
  EXPECT_EQ(copy->GetQuality(), sp_IN);
  EXPECT_EQ(copy->GetAccess(), sp_PRIVATE);
  EXPECT_TRUE(copy->TestAttributeValue());
  EXPECT_FALSE(copy->IsUpToDate());
  EXPECT_FALSE(copy->IsActive());
  EXPECT_TRUE(copy->IsCopied());
  // The copied mark lasts only until the first write, which makes the value one of the holder's
  // own.
  copy->SetInteger(5, 0);
  EXPECT_FALSE(copy->IsCopied());
}

// Access and quality are 4-bit fields read back sign-extended; SetHeader
// leaves the active and valuated bits alone.
TEST(ValueRoot, HeaderFieldsAreFourBitSigned) {
  ZYLSpecValInteger value(1);
  value.SetActiveBit(1);
  // In four bits 15 is 1111, whose top bit is the sign, so it reads back as -1; the largest number
  // that survives is 7. The single 0 among the flags comes back as the missing read access.
  value.SetHeader(42, 15, 15, 1, 0, 1, 1);
  int32_t stamp = 0;
  int quality = 0, access = 0, upToDate = 0;
  value.GetHeader(stamp, quality, access, upToDate);
  EXPECT_EQ(stamp, 42);
  EXPECT_EQ(quality, -1);
  EXPECT_EQ(access, -1);
  EXPECT_EQ(upToDate, 1);
  EXPECT_FALSE(value.GetReadAccess());
  EXPECT_TRUE(value.IsCopied());
  // The active bit was set before SetHeader, and the constructor's 1 made the value valuated. Both
  // must still hold, since SetHeader has no say in them.
  EXPECT_TRUE(value.IsActive());
  EXPECT_TRUE(value.TestAttributeValue());
}

TEST(ValueArray, GrowsByAtLeastFourAndNeverShrinks) {
  struct Case {
    int _first, _second, _capacity;
  } cases[] = {
      {0, 9, 9},   // empty to 9: exactly 9
      {2, 3, 4},   // within the capacity: no growth
      {2, 5, 8},   // capacity 4 to 5 entries: 4 + 4
      {6, 9, 10},  // capacity 6 to 9 entries: 6 + 4
  };
  // The new capacity is the larger of the size asked for and the old capacity plus 4. From empty,
  // 2 entries give max(2, 4) = 4, and going on to 5 gives max(5, 8) = 8. From empty, 6 give max(6,
  // 4) = 6, and 9 then give max(9, 10) = 10.
  for (const Case& c : cases) {
    ZYLSpecValArray array(nullptr);
    // A first size of 0 skips this call, so that row grows an array that was never resized.
    if (c._first) array.Resize(c._first);
    array.Resize(c._second);
    EXPECT_EQ(array.Size(), c._second) << c._first << "->" << c._second;
    EXPECT_EQ(array.Capacity(), c._capacity) << c._first << "->" << c._second;
  }
  ZYLSpecValArray array(nullptr);
  // Three entries give a capacity of 4. Slots count from 1, so Slot(3) is the last one in use.
  array.Resize(3);
  *array.Slot(3) = new ZYLSpecValInteger(3);
  // Asking for fewer entries changes nothing: the size stays 3 and the entry in slot 3 is not
  // lost.
  array.Resize(2);
  EXPECT_EQ(array.Size(), 3);
  array.Resize(12);  // capacity 4 -> max(12, 8)
  EXPECT_EQ(array.Capacity(), 12);
  ASSERT_NE(*array.Slot(3), nullptr);  // old entries moved
  EXPECT_EQ((*array.Slot(3))->GetInteger(0), 3);
  // Slots gained by growing start out null, so a reader can tell an unused slot from a filled one.
  EXPECT_EQ(*array.Slot(12), nullptr);
  // The size in bytes includes the values the slots point to, not just the table of pointers, so
  // it must exceed that of the single entry.
  EXPECT_GT(array.GetSizeInBytes(), (*array.Slot(3))->GetSizeInBytes());
  // The test made this value and deletes it itself; the array holds the bare pointer and must
  // leave the entry alone when it goes.
  delete *array.Slot(3);
}

// ---------------------------------------------------------------------------
// Object values.
// ---------------------------------------------------------------------------

class ObjectValue : public FeatureTest {
 protected:
  // A and B are instances of one type, so a test that tells them apart does so by identity. Target
  // is the attribute that points to features, and Other serves as an attribute to designate.
  ObjectValue() {
    _type = StartUp("TstObjVal");
    _key = _type->AddAttribute("Target", tk_specobject);
    _other = _type->AddAttribute("Other", tk_integer);
    _a = _type->Instanciate("A");
    _b = _type->Instanciate("B");
  }
  ZYLSpecObject* _type;
  ZYLSpecAttribute* _key;
  ZYLSpecAttribute* _other;
  ZYLSpecObject* _a;
  ZYLSpecObject* _b;
};

TEST_F(ObjectValue, ANullFeatureUnsetsWithAWarning) {
  ZYLSpecValObject value;
  value.SetSpecObject(_a, nullptr, 0);
  ASSERT_TRUE(value.TestAttributeValue());
  // Capturing starts after the first, ordinary set, so the warning found can only come from the
  // null one.
  TraceCapture capture;
  // Setting answers the feature held before, here A, which lets the caller deal with the old
  // target even when the new one is null.
  EXPECT_EQ(value.SetSpecObject(nullptr, nullptr, 0), _a);
  EXPECT_TRUE(Contains(capture.Text(), " SPEC-WNG : SetSpecObject(NULL) ==> Unset;\n"));
  EXPECT_FALSE(value.TestAttributeValue());
  EXPECT_EQ(value.GetSpecObject(0), nullptr);
}

TEST_F(ObjectValue, RemoveSpecObjectUnsetsOnlyForTheFeatureHeld) {
  ZYLSpecValObject value;
  value.SetSpecObject(_a, nullptr, 0);
  // B is not what the value holds, so the answer is 0 and nothing changes. The same call with A
  // answers 1 and unsets the value.
  EXPECT_EQ(value.RemoveSpecObject(_b), 0);
  EXPECT_TRUE(value.TestAttributeValue());
  EXPECT_EQ(value.RemoveSpecObject(_a), 1);
  EXPECT_FALSE(value.TestAttributeValue());
  EXPECT_FALSE(value.IsCopied());

  ZYLSpecValObject designating;  // designates an attribute of A: kept
  // The second argument makes the value designate Other of A instead of A itself, and that is what
  // spares it from the removal.
  designating.SetSpecObject(_a, _other, 0);
  EXPECT_EQ(designating.RemoveSpecObject(_a), 0);
  EXPECT_EQ(designating.GetSpecObject(0), _a);
}

TEST_F(ObjectValue, StoredNameIsKeptAndCopied) {
  ZYLSpecValObject value;
  EXPECT_EQ(value.GetStoredName(), nullptr);
  value.SetStoredName("mm");
  std::unique_ptr<ZYLSpecValRoot> copy(value.Copy());
  EXPECT_STREQ(copy->GetStoredName(), "mm");
  ZYLSpecValInteger integer;
  integer.SetStoredName("mm");  // ignored by values other than objects
  EXPECT_EQ(integer.GetStoredName(), nullptr);
}

// Object values remove every matching pointing pair, lists and attribute
// references the first only; the replacing value takes the lists over.
TEST_F(ObjectValue, PointingAttributesAreKeptAndHandedOver) {
  ZYLSpecValObject single;
  ZYLSpecValListObject list;
  // Both kinds get the same pairs in the order A, B, A through the base class, so the different
  // results after the removal come from the kinds themselves.
  for (ZYLSpecValRoot* v : {static_cast<ZYLSpecValRoot*>(&single), static_cast<ZYLSpecValRoot*>(&list)}) {
    v->AddPointingAttribute(_a, _key->GetIndex());
    v->AddPointingAttribute(_b, _key->GetIndex());
    v->AddPointingAttribute(_a, _key->GetIndex());
    v->AddPointingAttribute(nullptr, 1);  // ignored
  }
  // From A, B, A the single value drops both As and keeps B, which leaves 1 pair. The list drops
  // only the first A and keeps B, A in that order, which leaves 2. Features and indexes are
  // parallel lists, so entry 2 of each must belong together.
  single.RemovePointingAttribute(_a, _key->GetIndex());
  list.RemovePointingAttribute(_a, _key->GetIndex());
  EXPECT_EQ(single.GetPointingFeatures().Size(), 1);
  ASSERT_EQ(list.GetPointingFeatures().Size(), 2);
  EXPECT_EQ(list.GetPointingFeatures()[1], _b);
  EXPECT_EQ(list.GetPointingFeatures()[2], _a);
  EXPECT_EQ(list.GetPointingIndexes()[2], _key->GetIndex());

  ZYLSpecValObject replacing;
  // Taking over moves the pairs rather than copying them: the new value ends with 2 and the list
  // with 0, so no pair is held twice.
  replacing.TakePointingAttributes(&list);
  EXPECT_EQ(replacing.GetPointingFeatures().Size(), 2);
  EXPECT_EQ(list.GetPointingFeatures().Size(), 0);
  replacing.ForgetPointingAttributes();
  EXPECT_EQ(replacing.GetPointingFeatures().Size(), 0);

  ZYLSpecValInteger integer;  // keeps none
  integer.AddPointingAttribute(_a, 1);
  EXPECT_EQ(integer.GetPointingFeatures().Size(), 0);
}

TEST_F(ObjectValue, AttachToRecordsTheInverseLinkOfTheNewOwner) {
  ZYLSpecValObject value;
  // The value already points to B when it is attached, so AttachTo has a target on which to record
  // the link. The link is kept by B, the feature pointed to, and names A and the attribute Target
  // as its source.
  value.SetSpecObject(_b, nullptr, 0);
  value.AttachTo(_a, _key->GetIndex());
  bool found = false;
  // The conjunction is evaluated before |=, so one link must match in both feature and attribute.
  // Searching all links keeps the check independent of their number and order.
  for (const auto& link : _b->GetInverseLinks()) found |= link._feature == _a && link._attribute == _key;
  EXPECT_TRUE(found);
}

// ---------------------------------------------------------------------------
// Facet forms.
// ---------------------------------------------------------------------------

namespace {
ZYLListValZYLUnicodeString ValueRootStrings(std::initializer_list<const char*> iTexts) {
  ZYLListValZYLUnicodeString list;
  for (const char* t : iTexts) list.Append(ZYLUnicodeString(t));
  return list;
}
ZYLRawColldouble ValueRootDoubles(std::initializer_list<double> iValues) {
  ZYLRawColldouble list;
  for (double v : iValues) list.Append(v);
  return list;
}
}  // namespace

// Which facets each form keeps: lists of reals 0-2 (reals), the list of
// strings 2 (strings), single strings 3 and 4 (all).
TEST(FacetValue, EachFormKeepsItsFacets) {
  ZYLSpecValInteger plainInteger(5);
  // The facet form is built from an existing value and takes over its number and its stamp, so
  // gaining facets does not count as a modification.
  ZYLSpecValIntegerFacet integer(plainInteger);
  ZYLSpecValRealFacet real;
  ZYLSpecValStringFacet string;
  EXPECT_EQ(integer.GetInteger(0), 5);
  EXPECT_EQ(integer.GetStamp(), plainInteger.GetStamp());
  for (ZYLSpecValRoot* v : {static_cast<ZYLSpecValRoot*>(&integer), static_cast<ZYLSpecValRoot*>(&real),
                            static_cast<ZYLSpecValRoot*>(&string)}) {
    EXPECT_TRUE(v->HasFacets());
    // Every form gets the same four calls, and the table then tells what each one kept. Facet 3
    // holds a single string, so only the first of the two texts is stored.
    v->SetFacetString(3, ValueRootStrings({"mm", "ignored"}));
    v->SetFacetString(4, ValueRootStrings({}));  // nothing to store
    v->SetFacetDouble(1, ValueRootDoubles({1.0, 2.0}));
    v->SetFacetString(2, ValueRootStrings({"a", "b"}));
  }
  struct Case {
    ZYLSpecValRoot* _value;
    int _facet;
    int _doubles;  // size of the list of reals given back
    std::vector<std::string> _strings;
  } cases[] = {
      {&integer, 3, 0, {"mm"}}, {&integer, 4, 0, {}}, {&integer, 1, 0, {}}, {&integer, 2, 0, {}},
      {&real, 3, 0, {"mm"}},    {&real, 1, 2, {}},    {&real, 0, 0, {}},    {&real, 2, 0, {}},
      {&string, 3, 0, {"mm"}},  {&string, 2, 0, {"a", "b"}}, {&string, 1, 0, {}}, {&string, 7, 0, {}},
  };
  // The integer form keeps nothing but "mm". The real form also gives back the 2 numbers of facet
  // 1, and the string form the 2 texts of facet 2. A facet that was not set, or that the form does
  // not know, such as 7, answers empty lists and no error.
  for (const Case& c : cases) {
    ZYLRawColldouble doubles;
    ZYLListValZYLUnicodeString strings;
    c._value->GetFacet(c._facet, doubles, strings);
    EXPECT_EQ(doubles.Size(), c._doubles) << c._value->GetType() << " facet " << c._facet;
    std::vector<std::string> got;
    for (const ZYLUnicodeString& s : strings) got.push_back(Str(s));
    EXPECT_EQ(got, c._strings) << c._value->GetType() << " facet " << c._facet;
  }
  // Copies keep the facets as lists of their own.
  std::unique_ptr<ZYLSpecValRoot> copy(real.Copy());
  // Replaces two numbers by one in the original after the copy was made. The copy must still
  // answer 2, which it would not if both shared a list.
  real.SetFacetDouble(1, ValueRootDoubles({9.0}));
  ZYLRawColldouble doubles;
  ZYLListValZYLUnicodeString strings;
  copy->GetFacet(1, doubles, strings);
  EXPECT_EQ(doubles.Size(), 2);
  EXPECT_TRUE(copy->HasFacets());
  ZYLSpecValReal plain;
  EXPECT_FALSE(plain.HasFacets());
}

TEST_F(ObjectValue, AnAttributeReferenceKeepsAnExternalOfItsOwn) {
  ZYLSpecValAttrRef reference;
  reference.SetSpecObject(_a, _other, 0);
  // The length is given explicitly, so the name is the 3 bytes of "abc" without the terminating
  // zero.
  _SEQUENCE_octet name(3u, reinterpret_cast<const uint8_t*>("abc"));
  // An attribute reference holds either a target or a value of its own. Naming an external object
  // therefore replaces the designated attribute and changes the type it reports.
  reference.SetExternalObjectName(name, 0);
  EXPECT_EQ(reference.GetSpecObject(0), nullptr);  // the target is dropped
  EXPECT_EQ(reference.GetType(), tk_external);
  EXPECT_TRUE(reference.TestAttributeValue());
  reference.ResetExternal(0);
  // An integer is accepted after the external was reset, so the earlier kind does not bind the
  // reference. A plain value of another kind would raise the mismatch error here.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { reference.SetInteger(1, 0); }), 0u);  // kind any takes any
}

TEST_F(ObjectValue, AnExternalCopiedForANonFeatureKeepsTheSourcesOwner) {
  ZYLSpecValExternal value(_a);
  // The copy belongs to the caller, hence the unique_ptr, and its external is owned by the feature
  // it was made for, not by A.
  std::unique_ptr<ZYLSpecValExternal> forFeature(value.CopyFor(_b));
  EXPECT_EQ(forFeature->GetExternal()->GetOwner(), _b);
  EXPECT_TRUE(forFeature->IsCopied());
  TraceCapture capture;
  // A null owner is reported in the trace but does not stop the copy: the caller still gets a
  // usable value, whose external falls back to the owner of the source.
  std::unique_ptr<ZYLSpecValExternal> forNothing(value.CopyFor(nullptr));
  EXPECT_TRUE(Contains(capture.Text(), "#ERROR#ZYLSpecValExternal::Copy# Invalid _owner's type !"));
  EXPECT_EQ(forNothing->GetExternal()->GetOwner(), _a);
}

// Facets written through an attribute reference go to its own value, which
// takes its facet form (a value without one takes none).
TEST(FacetValue, AnAttributeReferencePromotesItsOwnValue) {
  ZYLSpecValAttrRef reference;
  reference.SetFacetString(3, ValueRootStrings({"mm"}));  // no own value: nothing
  EXPECT_FALSE(reference.HasFacets());
  // Writing a number gives the reference a value of its own. It has to come before the facets,
  // because they are kept in that value and the call above had nowhere to put its text.
  reference.SetDouble(2.5, 0);
  reference.SetFacetString(3, ValueRootStrings({"mm"}));
  reference.SetFacetDouble(0, ValueRootDoubles({1.0, 2.0, 3.0}));
  EXPECT_TRUE(reference.HasFacets());
  EXPECT_EQ(reference.GetDouble(0), 2.5);  // the number kept through the promotion
  ZYLRawColldouble doubles;
  ZYLListValZYLUnicodeString strings;
  // Both calls use the same two lists. Facet 0 fills the numbers and facet 3 the texts; the second
  // call leaves the 3 numbers in place, so both sizes can be checked together.
  reference.GetFacet(0, doubles, strings);
  reference.GetFacet(3, doubles, strings);
  EXPECT_EQ(doubles.Size(), 3);
  ASSERT_EQ(strings.Size(), 1);
  EXPECT_EQ(Str(strings[1]), "mm");
}
