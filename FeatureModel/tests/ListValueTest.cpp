// List values: cursor, dump format, the kinds of lists and their refusals.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecValAny.h"
#include "ZYLSpecValues.h"

#include <clocale>
#include <memory>
#include <string>
#include <vector>

namespace {
// Checks list values through a fresh list per case: how they are created, walked, dumped, written,
// copied, and how they refuse bad calls. NewList gets an empty list from the value factory and
// hands it to a unique_ptr; its downcast is unchecked, so it suits only kinds whose list derives
// from ZYLSpecValListExt. Positions start at 1, and a write at index 0 appends, so the order of
// the writes builds the contents. A refusal shows as an answer of 0, a raised error or a trace
// line, and a TraceCapture must exist before the call whose text it reads.
std::unique_ptr<ZYLSpecValListExt> NewList(int iElementKind) {
  return std::unique_ptr<ZYLSpecValListExt>(
      static_cast<ZYLSpecValListExt*>(ZYLSpecCreateEmptyValue(tk_list, iElementKind)));
}
}  // namespace

TEST(ListValue, EachElementKindHasItsList) {
  const int kinds[] = {tk_real, tk_integer, tk_boolean, tk_octet, tk_string, tk_external,
                       tk_specobject, tk_component, tk_any};
  // Runs parallel to kinds, index by index. The two differ in one place: a boolean list answers
  // tk_integer, because booleans are kept in a list of integers.
  const int answered[] = {tk_real, tk_integer, tk_integer, tk_octet, tk_string, tk_external,
                          tk_specobject, tk_component, tk_any};
  for (size_t i = 0; i < sizeof(kinds) / sizeof(kinds[0]); ++i) {
    auto list = NewList(kinds[i]);
    // The fatal form is needed because the following lines dereference the list.
    ASSERT_TRUE(list) << kinds[i];
    EXPECT_EQ(list->GetType(), tk_list) << kinds[i];
    EXPECT_EQ(list->GetListType(), answered[i]) << kinds[i];
    EXPECT_EQ(list->GetListSize(), 0) << kinds[i];
  }
}

TEST(ListValue, CursorWalksForwardAndBackward) {
  auto empty = NewList(tk_real);
  empty->Beginning();
  EXPECT_FALSE(empty->Next());

  auto list = NewList(tk_real);
  list->SetDouble(1.0, 0);
  list->SetDouble(2.0, 0);
  // Beginning stands before the first element, so the first Next lands on 1. A loop that read the
  // current element before calling Next would read position 0.
  list->Beginning();
  std::vector<int> forward;
  while (list->Next()) forward.push_back(list->GetCurrentPosition());
  EXPECT_EQ(forward, (std::vector<int>{1, 2}));
  EXPECT_FALSE(list->Next());
  // With two elements the failed Next leaves the cursor at 3, size + 1, and calling it again does
  // not push it further.
  EXPECT_EQ(list->GetCurrentPosition(), 3);  // stays after the last

  // End mirrors Beginning: it stands after the last element, so the first Previous answers
  // position 2 and the walk stops at 0.
  list->End();
  std::vector<int> backward;
  while (list->Previous()) backward.push_back(list->GetCurrentPosition());
  EXPECT_EQ(backward, (std::vector<int>{2, 1}));
  EXPECT_FALSE(list->Previous());
  EXPECT_EQ(list->GetCurrentPosition(), 0);

  // Removing position 2 must take out 2.0 and leave 1.0, which the next two checks tell apart by
  // value and not just by size.
  list->SetCurrentPositionIndex(2);
  list->RemoveCurrent();
  EXPECT_EQ(list->GetListSize(), 1);
  EXPECT_EQ(list->GetDouble(1), 1.0);
}

TEST(ListValue, DumpFormat) {
  // The values are written with SetInteger, so the tk_real row has to stay empty; lists of reals
  // are filled separately below. Octets are dumped as one hexadecimal run, two digits per byte:
  // 0x0A and 0xFF give 0x0AFF, with the leading zero kept.
  struct Case {
    int _kind;
    std::vector<int> _values;
    const char* _dump;
  } cases[] = {
      {tk_real, {}, "Empty"},
      {tk_integer, {1, 2, 3}, "N=3 <1,2,3>"},
      {tk_octet, {0x0A, 0xFF}, "N=2 <0x0AFF>"},
      {tk_octet, {}, "Empty"},
  };
  for (const Case& c : cases) {
    auto list = NewList(c._kind);
    for (int v : c._values) list->SetInteger(v, 0);
    EXPECT_EQ(Str(list->Dump()), c._dump);
  }
  auto reals = NewList(tk_real);
  reals->SetDouble(1.0, 0);
  reals->SetDouble(2.5, 0);
  EXPECT_EQ(Str(reals->Dump()), "N=2 <1,2.5>");
  // "%g": six significant digits, whatever the locale's decimal point.
  struct Real {
    // 0.1 + 0.2 is slightly more than 0.3 in binary and rounds back to 0.3 at six digits; 1234567
    // rounds to 1.23457e+06.
    double _value;
    const char* _dump;
  } realCases[] = {{0.1 + 0.2, "N=1 <0.3>"}, {1234567.0, "N=1 <1.23457e+06>"}, {-0.000012345, "N=1 <-1.2345e-05>"}};
  // Kept as a std::string because the buffer setlocale returns may be overwritten by the next
  // call.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // setlocale answers null when the locale is not installed. The cases then run under the previous
  // locale, and the failure message leaves out the comma note.
  const bool commaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  for (const Real& r : realCases) {
    auto one = NewList(tk_real);
    one->SetDouble(r._value, 0);
    EXPECT_EQ(Str(one->Dump()), r._dump) << (commaLocale ? "with a comma locale" : "");
  }
  // The locale belongs to the whole process, so it is put back before other tests format or parse
  // numbers.
  std::setlocale(LC_NUMERIC, previous.c_str());
  auto strings = NewList(tk_string);
  strings->SetString(ZYLUnicodeString("a"), 0);
  strings->SetString(ZYLUnicodeString("b"), 0);
  EXPECT_EQ(Str(strings->Dump()), "N=2 <a,b>");
}

TEST(ListValue, OctetsAreWrittenInPlaceAndNeverRemovedOneByOne) {
  auto octets = NewList(tk_octet);
  for (int v : {1, 2, 3}) octets->SetInteger(v, 0);
  // Index 2 overwrites the second octet and does not insert. 0x1FF keeps its low eight bits, 0xFF.
  octets->SetInteger(0x1FF, 2);  // the low byte
  EXPECT_EQ(octets->GetInteger(2), 0xFF);
  {
    TraceCapture capture;
    // The refusal answers 0 and leaves a trace line; the size check after this block shows that
    // the three octets are still there.
    EXPECT_EQ(octets->RemovePosition(2), 0);
    EXPECT_TRUE(Contains(capture.Text(), " tk_list,tk_octet : RemovePosition not implemented as of now !!\n"));
  }
  EXPECT_EQ(octets->GetListSize(), 3);
  // Emptying the whole list does work for octets, unlike removing a single position.
  octets->RemoveAll();
  EXPECT_EQ(octets->GetListSize(), 0);
}

// Unsetting empties lists of numbers, but lists of strings and octets keep
// their elements; all of them stop being valuated.
TEST(ListValue, UnsetKeepsTheElementsOfStringAndOctetLists) {
  struct Case {
    int _kind;
    int _sizeAfter;
  } cases[] = {{tk_real, 0}, {tk_integer, 0}, {tk_string, 2}, {tk_octet, 2}};
  for (const Case& c : cases) {
    auto list = NewList(c._kind);
    for (int i = 0; i < 2; ++i) {
      // Each kind needs its own setter; index 0 appends, so each list ends up with two elements.
      if (c._kind == tk_real)
        list->SetDouble(i, 0);
      else if (c._kind == tk_string)
        list->SetString(ZYLUnicodeString("s"), 0);
      else
        list->SetInteger(i, 0);
    }
    // Makes sure the list was valuated beforehand; otherwise the check after the unset would pass
    // without proving anything.
    ASSERT_TRUE(list->TestAttributeValue());
    list->UnsetAttributeValue();
    EXPECT_FALSE(list->TestAttributeValue()) << c._kind;
    EXPECT_EQ(list->GetListSize(), c._sizeAfter) << c._kind;
  }
}

TEST(ListValue, StringAtABadIndexRaisesTheInputErrorAfterItsLine) {
  auto strings = NewList(tk_string);
  strings->SetString(ZYLUnicodeString("a"), 0);
  strings->SetString(ZYLUnicodeString("b"), 0);
  strings->SetCurrentPositionIndex(2);
  EXPECT_EQ(Str(strings->GetString(0)), "b");  // 0: the current position
  // With two elements, 3 is the first index past the end, and -1 shows that negative indexes are
  // not taken as the current position.
  for (int bad : {3, -1}) {
    TraceCapture capture;
    std::string file;
    int line = 0;
    // The inner handler reads the source position out of the error, then rethrows the same
    // exception so that RaisedId still sees it and can answer its id.
    const uint32_t id = RaisedId<ZYLSpecInputError>([&] {
      try {
        strings->GetString(bad);
      } catch (ZYLErrorException& e) {
        file = e.Peek()->GetSourceFileName();
        line = e.Peek()->GetSourceLineNumber();
        throw;
      }
    });
    EXPECT_EQ(id, ZYLSpecInputError::TypeMismatch);
    // File and line are compared literally with what the error carries, so raising it with another
    // position fails here even if the id stays the same.
    EXPECT_EQ(file, "VuzuzeDadarOrurivi\\RI0DAVED.m\\src\\ZYLSpecValListStr");
    EXPECT_EQ(line, 71);
    EXPECT_TRUE(Contains(capture.Text(), "SPEC :: GetString : incorrect index " + std::to_string(bad) + "\n"));
  }
  // Index 0 means the current position, and a cursor at 0 stands on no element, so the same call
  // that answered "b" above now raises.
  strings->SetCurrentPositionIndex(0);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { strings->GetString(0); }), ZYLSpecInputError::TypeMismatch);
}

// Numbers outside the list are refused without a change.
TEST(ListValue, NumbersOutsideTheListAreRefused) {
  auto reals = NewList(tk_real);
  reals->SetDouble(1.5, 0);
  TraceCapture capture;
  // The list holds one element, so index 3 names nothing to overwrite. The write is traced and
  // dropped, and unlike a string read, the bad read that follows answers 0.0 without raising.
  reals->SetDouble(9.0, 3);
  EXPECT_EQ(reals->GetDouble(5), 0.0);
  EXPECT_EQ(reals->GetListSize(), 1);
  EXPECT_EQ(reals->GetDouble(1), 1.5);
  EXPECT_EQ(reals->RemovePosition(2), 0);
  EXPECT_TRUE(Contains(capture.Text(), "incorrect index 3"));
}

TEST(ListValue, ValuesAreCopiedInAndOut) {
  ZYLSpecValListReal reals;
  EXPECT_EQ(reals.GetListSize(), 0);
  ZYLRawColldouble in;
  in.Append(1.0);
  in.Append(2.0);
  reals.SetValues(in);
  // Appended after SetValues: a list that shared the caller's collection would now report three
  // elements.
  in.Append(3.0);
  EXPECT_EQ(reals.GetListSize(), 2);
  EXPECT_TRUE(reals.TestAttributeValue());
  // GetValues hands over a new collection that the caller must delete, hence the unique_ptr.
  std::unique_ptr<ZYLRawColldouble> out(reals.GetValues());
  EXPECT_EQ(out->Size(), 2);

  ZYLSpecValListOctet octets;
  // The length is given explicitly because these are raw bytes, not text.
  _SEQUENCE_octet bytes(2u, reinterpret_cast<const uint8_t*>("\x0A\xFF"));
  octets.SetValues(bytes);
  std::unique_ptr<_SEQUENCE_octet> back(octets.GetValues());
  EXPECT_EQ(back->length(), 2u);
  EXPECT_EQ(Str(octets.Dump()), "N=2 <0x0AFF>");
}

// ---------------------------------------------------------------------------
// Lists of features.
// ---------------------------------------------------------------------------

class FeatureList : public FeatureTest {
 protected:
  // The four instances are stored in order, so _f[0] is A and _f[3] is D.
  FeatureList() {
    ZYLSpecObject* type = StartUp("TstFeatList");
    for (const char* n : {"A", "B", "C", "D"}) _f.push_back(type->Instanciate(n));
  }
  // The members' names in order.
  std::string Names(const ZYLSpecValListObject& iList) const {
    // A hole, a null element, is written as "-", so "-C" means an empty first position followed by
    // C.
    std::string s;
    for (int i = 1; i <= iList.GetListSize(); ++i) {
      ZYLSpecObject* f = iList.GetSpecObject(i);
      s += f ? Str(f->GetName()) : std::string("-");
    }
    return s;
  }
  // Appends the first iCount members, at most four. The tests fill two or three, which leaves D
  // outside the list as the one to insert or to fail to remove.
  void Fill(ZYLSpecValListObject& ioList, int iCount) {
    for (int i = 0; i < iCount; ++i) ioList.SetSpecObject(_f[static_cast<size_t>(i)], nullptr, 0);
  }
  std::vector<ZYLSpecObject*> _f;
};

TEST_F(FeatureList, ChangePositionCountsTheNewPositionBeforeTheMove) {
  // The target is counted while the feature is still in the list, and the feature goes in front of
  // what stands there. In ABC, moving A to 3 puts it before C and gives BAC; reaching the end
  // takes 4, size + 1. Positions 0 and 5 are refused and the order stays.
  struct Case {
    int _to;
    const char* _order;
    int _answer;
  } cases[] = {{3, "BAC", 1}, {4, "BCA", 1}, {1, "ABC", 1}, {5, "ABC", 0}, {0, "ABC", 0}};
  for (const Case& c : cases) {
    ZYLSpecValListObject list;
    Fill(list, 3);
    EXPECT_EQ(list.ChangePosition(_f[0], c._to), c._answer) << c._to;
    EXPECT_EQ(Names(list), c._order) << c._to;
  }
}

TEST_F(FeatureList, InsertionsAroundTheCurrentPosition) {
  // With two elements, inserting before accepts 1 to 3, where 3 appends, and inserting after
  // accepts 0 to 2, where 0 puts the feature in front. The cursor itself can be set outside these
  // ranges; it is the insertion that answers 0.
  struct Case {
    bool _before;
    int _current;
    int _answer;
    const char* _order;
  } cases[] = {
      {true, 0, 0, "AB"},  {true, 1, 1, "DAB"}, {true, 3, 1, "ABD"}, {true, 4, 0, "AB"},
      {false, 0, 1, "DAB"}, {false, 2, 1, "ABD"}, {false, 3, 0, "AB"}, {false, -1, 0, "AB"},
  };
  for (const Case& c : cases) {
    ZYLSpecValListObject list;
    Fill(list, 2);
    list.SetCurrentPositionIndex(c._current);
    const int answer = c._before ? list.InsertBeforeCurrent(_f[3]) : list.InsertAfterCurrent(_f[3]);
    EXPECT_EQ(answer, c._answer) << c._before << " at " << c._current;
    EXPECT_EQ(Names(list), c._order) << c._before << " at " << c._current;
  }
  ZYLSpecValListObject list;
  TraceCapture capture;
  // In an empty list 1 is size + 1, a place where the table above accepts an insertion, so the
  // refusal comes from the null feature.
  list.SetCurrentPositionIndex(1);
  EXPECT_EQ(list.InsertBeforeCurrent(nullptr), 0);
  EXPECT_TRUE(Contains(capture.Text(), " SPEC-WNG : Attempt to insert NULL in a list \n"));
  EXPECT_FALSE(list.TestAttributeValue());
}

TEST_F(FeatureList, RemovalClosesTheGapUnlessHolesAreKept) {
  ZYLSpecValListObject list;
  Fill(list, 3);
  // Finds the position from the feature itself: B stands second.
  list.SetCurrentPosition(_f[1]);
  EXPECT_EQ(list.GetCurrentPosition(), 2);
  EXPECT_EQ(list.RemoveSpecObject(_f[1]), 1);
  EXPECT_EQ(Names(list), "AC");
  EXPECT_EQ(list.RemoveSpecObject(_f[3]), 0);
  list.SetKeepHoles(1);
  // The copy is taken after the flag is set and before the hole is made, so it shows that Copy
  // carries the flag over.
  std::unique_ptr<ZYLSpecValRoot> copy(list.Copy());
  // With holes kept, removal still answers 1, but the position becomes null and C stays at 2. The
  // dump therefore still counts two elements.
  EXPECT_EQ(list.RemovePosition(1), 1);
  EXPECT_EQ(Names(list), "-C");
  EXPECT_EQ(static_cast<ZYLSpecValListObject*>(copy.get())->GetKeepHoles(), 1);
  EXPECT_EQ(Str(list.Dump()), "N=2 <,C>");  // a hole has no name
  list.RemoveAll();
  EXPECT_EQ(Str(list.Dump()), "Empty");
}

// ---------------------------------------------------------------------------
// Lists of externals.
// ---------------------------------------------------------------------------

TEST(ExternalList, WritesAppendAtZeroAndChangeInPlace) {
  ZYLSpecValListExternal list(nullptr);
  _SEQUENCE_octet first(3u, reinterpret_cast<const uint8_t*>("abc"));
  _SEQUENCE_octet second(2u, reinterpret_cast<const uint8_t*>("de"));
  list.SetExternalObjectName(first, 0);
  list.SetExternalObjectName(second, 0);
  EXPECT_EQ(list.GetListSize(), 2);
  EXPECT_TRUE(list.TestAttributeValue());
  ASSERT_NE(list.GetExternal(2), nullptr);
  EXPECT_EQ(list.GetExternal(3), nullptr);
  {
    TraceCapture capture;
    // With two elements, 5 is neither the appending 0 nor an existing position.
    list.SetExternalObjectName(first, 5);  // refused
    EXPECT_TRUE(Contains(capture.Text(), "incorrect index 5"));
  }
  EXPECT_EQ(list.GetListSize(), 2);
  // Reads outside the list answer null or an empty name instead of raising.
  EXPECT_FALSE(list.GetExternalObject(0, 7));
  EXPECT_EQ(list.GetExternalObjectName(7).length(), 0u);
  EXPECT_EQ(list.RemovePosition(1), 1);
  EXPECT_EQ(list.GetListSize(), 1);

  // The list stores this very pointer, at position 2 because one external is left after the
  // removal.
  auto* appended = new ZYLSpecExternal(nullptr);
  list.AppendExternal(appended);
  EXPECT_EQ(list.GetExternal(2), appended);
  std::unique_ptr<ZYLSpecValRoot> copy(list.Copy());
  EXPECT_EQ(copy->GetListSize(), 2);
  // The copy holds an external of its own at that position, not the same pointer.
  EXPECT_NE(static_cast<ZYLSpecValListExternal*>(copy.get())->GetExternal(2), appended);
  list.UnsetAttributeValue();
  EXPECT_EQ(list.GetListSize(), 0);
  EXPECT_FALSE(list.TestAttributeValue());
}
