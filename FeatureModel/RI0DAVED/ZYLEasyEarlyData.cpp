/*
 * Gives typed access by position to the values of a data block, on top of one pair of storage
 * accessors per kind: Get...ListRef exposes the array or string list and Set...ListRef hands it
 * back. Positions count from 1, and a block may hold single values followed by a list, whose first
 * position the ...AsList methods give. When an accessor answers false, the typed reads and writes
 * raise a type mismatch, while the array getters, the size count and the dump pass over that kind.
 * A write has to end with the Set accessor, because the storage may have been replaced on the way.
 */
#include "ZYLEasyEarlyData.h"

#include "ZYLError.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTime.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kSource = "VuzuzeDadarOrurivi\\AC0EARLY.m\\src\\ZYLEasyEarlyData";
// Block header and list header costs counted by GetSizeInBytes.
constexpr int kBlockCost = 8;
constexpr int kListHeaderCost = 20;
constexpr int kStringEntryCost = 4;

// Being noreturn, it lets the callers go on without a return value or a further check after a
// failed test.
[[noreturn]] void Mismatch(int iLine) {
  ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kSource, iLine);
}

// One numeric array handed out by a storage accessor; handed back by Commit.
template <class T>
struct NumericArea {
  // The write helpers free this with delete[] and replace it with new[], so the accessors must
  // deal in arrays allocated that way.
  T* array = nullptr;
  int count = 0;
};

// Scalar write at iPosition (0 appends; beyond the end lengthens with zeros).
template <class T>
void WriteScalar(NumericArea<T>& ioArea, T iValue, int iPosition) {
  if (iPosition < 0) Mismatch(__LINE__);
  // An existing position is overwritten in place: with a count of 3, position 2 changes index 1
  // and the array stays the same.
  if (iPosition != 0 && iPosition <= ioArea.count && ioArea.array) {
    ioArea.array[iPosition - 1] = iValue;
    return;
  }
  // With a count of 2, position 0 gives a target of 3. Position 5 gives a target of 5 and leaves
  // positions 3 and 4 at zero, since the new array is zero-filled.
  int target = iPosition ? iPosition : ioArea.count + 1;
  std::unique_ptr<T[]> grown(new T[static_cast<size_t>(target)]());
  if (ioArea.array) std::copy(ioArea.array, ioArea.array + ioArea.count, grown.get());
  grown[static_cast<size_t>(target - 1)] = iValue;
  // Other pointers to the old array are invalid from here on, so the caller must pass ioArea to
  // the Set accessor.
  delete[] ioArea.array;
  ioArea.array = grown.release();
  ioArea.count = target;
}

// Takes the line from its caller, so that the error points to the place of use and not to this
// helper.
template <class T>
T ReadScalar(const NumericArea<T>& iArea, int iPosition, int iLine) {
  if (iPosition <= 0 || !iArea.array || iPosition > iArea.count) Mismatch(iLine);
  return iArea.array[iPosition - 1];
}

// Replaces the list part (from iStart) with iList.
template <class T>
void WriteList(NumericArea<T>& ioArea, const ZYLList<T>& iList, int iStart) {
  const int size = iList.Size();
  const int newCount = iStart - 1 + size;
  // The number of elements already present from iStart on, which the new list may overwrite.
  const int room = ioArea.count >= iStart ? ioArea.count - iStart + 1 : 0;
  // With iStart 3 and a count of 5, room is 3. A list of 2 is written in place and the count drops
  // to 4, so the old fifth value is no longer counted. A list of 4 needs a new array of 6.
  if (!ioArea.array || (size > 0 && room < size)) {
    std::unique_ptr<T[]> grown(newCount > 0 ? new T[static_cast<size_t>(newCount)]() : nullptr);
    // Only the values before the list part are kept; the old list is about to be replaced.
    if (ioArea.array) std::copy(ioArea.array, ioArea.array + std::min(ioArea.count, iStart - 1), grown.get());
    delete[] ioArea.array;
    ioArea.array = grown.release();
  }
  // Element i belongs at position iStart - 1 + i, which is one less as an array index: with iStart
  // 3 the first element goes to index 2.
  for (int i = 1; i <= size; ++i) ioArea.array[iStart - 2 + i] = iList[i];
  ioArea.count = newCount;
}

// Returns a new list that the caller owns. It is empty, not null, when there is no array or the
// array ends before iStart.
template <class T>
ZYLList<T>* ReadList(const NumericArea<T>& iArea, int iStart) {
  auto list = std::make_unique<ZYLList<T>>();
  if (iArea.array)
    for (int i = iStart; i <= iArea.count; ++i) list->Append(iArea.array[i - 1]);
  return list.release();
}

// A count of 5 with the list starting at 3 gives 3 elements. A start of 0, or one past the count,
// gives 0.
int ListSize(int iCount, int iStart) { return (iStart > 0 && iCount >= iStart) ? iCount - iStart + 1 : 0; }

}  // namespace

// The numeric kinds share one body each, written once over the kind's
// accessor pair.
#define ZYL_EASY_NUMERIC(Kind, T)                                                          \
  const T* ZYLEasyEarlyData::Get##Kind##AsArray(int& oCount) {                             \
    T* array = nullptr;                                                                    \
    int count = 0;                                                                         \
    if (!Get##Kind##ListRef(array, count)) {                                               \
      oCount = 0;                                                                          \
      return nullptr;                                                                      \
    }                                                                                      \
    oCount = array ? count : 0;                                                            \
    return array;                                                                          \
  }                                                                                        \
  T ZYLEasyEarlyData::Get##Kind(int iPosition) {                                           \
    NumericArea<T> area;                                                                   \
    if (!Get##Kind##ListRef(area.array, area.count)) Mismatch(__LINE__);                   \
    return ReadScalar(area, iPosition, __LINE__);                                          \
  }                                                                                        \
  void ZYLEasyEarlyData::Set##Kind(T iValue, int iPosition) {                              \
    NumericArea<T> area;                                                                   \
    if (!Get##Kind##ListRef(area.array, area.count)) Mismatch(__LINE__);                   \
    WriteScalar(area, iValue, iPosition);                                                  \
    Set##Kind##ListRef(area.array, area.count);                                            \
  }

// Each use defines the array getter, the scalar getter and the scalar setter of one kind. Boolean
// and Octet share the element type and differ only in their accessors. Inside the macro __LINE__
// is the line of its use, so an error tells the kinds apart but not the methods of one kind.
ZYL_EASY_NUMERIC(Integer, int)
ZYL_EASY_NUMERIC(Double, double)
ZYL_EASY_NUMERIC(Boolean, unsigned char)
ZYL_EASY_NUMERIC(Octet, unsigned char)
#undef ZYL_EASY_NUMERIC

#define ZYL_EASY_NUMERIC_LIST(Kind, T, Start)                                              \
  ZYLList<T>* ZYLEasyEarlyData::GetList##Kind() {                                          \
    NumericArea<T> area;                                                                   \
    const int start = Start();                                                             \
    if (!Get##Kind##ListRef(area.array, area.count) || start <= 0) Mismatch(__LINE__);     \
    return ReadList(area, start);                                                          \
  }                                                                                        \
  void ZYLEasyEarlyData::SetList##Kind(const ZYLList<T>& iList) {                          \
    NumericArea<T> area;                                                                   \
    const int start = Start();                                                             \
    if (!Get##Kind##ListRef(area.array, area.count) || start <= 0) Mismatch(__LINE__);     \
    WriteList(area, iList, start);                                                         \
    Set##Kind##ListRef(area.array, area.count);                                            \
  }

ZYL_EASY_NUMERIC_LIST(Integer, int, IntegerAsList)
ZYL_EASY_NUMERIC_LIST(Double, double, DoubleAsList)
#undef ZYL_EASY_NUMERIC_LIST

#define ZYL_EASY_NUMERIC_SIZE(Kind, T, Start)                                              \
  int ZYLEasyEarlyData::Get##Kind##ListSize() {                                            \
    NumericArea<T> area;                                                                   \
    if (!Get##Kind##ListRef(area.array, area.count)) Mismatch(__LINE__);                   \
    return area.array ? ListSize(area.count, Start()) : 0;                                 \
  }

ZYL_EASY_NUMERIC_SIZE(Integer, int, IntegerAsList)
ZYL_EASY_NUMERIC_SIZE(Double, double, DoubleAsList)
ZYL_EASY_NUMERIC_SIZE(Octet, unsigned char, OctetAsList)
#undef ZYL_EASY_NUMERIC_SIZE

ZYLUnicodeString ZYLEasyEarlyData::GetString(int iPosition) {
  ZYLListValZYLUnicodeString* list = nullptr;
  // The accessor must run first, since it fills in the list that the later tests look at. A block
  // that holds strings but has no list yet is a mismatch for a read.
  if (!GetStringListRef(list) || iPosition <= 0 || !list || iPosition > list->Size()) Mismatch(__LINE__);
  return (*list)[iPosition];
}

void ZYLEasyEarlyData::SetString(const ZYLUnicodeString& iValue, int iPosition) {
  ZYLListValZYLUnicodeString* list = nullptr;
  if (!GetStringListRef(list) || iPosition < 0) Mismatch(__LINE__);
  // A block of the right kind may have no list yet; the new one reaches the block through
  // SetStringListRef at the end.
  if (!list) list = new ZYLListValZYLUnicodeString;
  if (iPosition == 0) {
    list->Append(iValue);
  } else {
    // Lengthens the list just enough for the position to exist; a longer list keeps its size.
    if (list->Size() < iPosition) list->Size(iPosition);
    (*list)[iPosition] = iValue;
  }
  SetStringListRef(list);
}

void ZYLEasyEarlyData::SetListString(const ZYLListValZYLUnicodeString& iList) {
  ZYLListValZYLUnicodeString* list = nullptr;
  const int start = StringAsList();
  if (!GetStringListRef(list) || start <= 0) Mismatch(__LINE__);
  if (!list) list = new ZYLListValZYLUnicodeString;
  // Positions from the start on go; positions before it are kept or padded.
  list->Size(start - 1);
  // A copy first: iList may be the block's own list.
  ZYLListValZYLUnicodeString added(iList);
  list->Append(added);
  SetStringListRef(list);
}

ZYLListValZYLUnicodeString* ZYLEasyEarlyData::GetListString() {
  ZYLListValZYLUnicodeString* list = nullptr;
  const int start = StringAsList();
  if (!GetStringListRef(list) || start <= 0) Mismatch(__LINE__);
  // The caller owns this copy, which stays empty when the block has no strings from the start
  // position on.
  auto values = std::make_unique<ZYLListValZYLUnicodeString>();
  if (list)
    for (int i = start; i <= list->Size(); ++i) values->Append((*list)[i]);
  return values.release();
}

int ZYLEasyEarlyData::GetStringListSize() {
  ZYLListValZYLUnicodeString* list = nullptr;
  if (!GetStringListRef(list)) Mismatch(__LINE__);
  return list ? ListSize(list->Size(), StringAsList()) : 0;
}

// Turns a position within a kind's list into a position within the block, as the scalar getters
// and setters expect. With a list starting at 3, its second element is at 3 + 2 - 1 = 4. A kind
// without a list part, or one not named below, raises a mismatch. The position itself is not
// checked here.
int ZYLEasyEarlyData::GetAbsolutePosition(int iKind, int iPosition) {
  int start = 0;
  switch (iKind) {
    case tk_integer: start = IntegerAsList(); break;
    case tk_real: start = DoubleAsList(); break;
    case tk_boolean: start = BooleanAsList(); break;
    case tk_octet: start = OctetAsList(); break;
    case tk_string: start = StringAsList(); break;
    case tk_specobject: start = SpecObjectAsList(); break;
    case tk_external: start = ExternalAsList(); break;
    case tk_component: start = ComponentAsList(); break;
    default: Mismatch(__LINE__);
  }
  if (start == 0) Mismatch(__LINE__);
  return start + iPosition - 1;
}

// Adds up the cost of the block, its arrays and its strings. RealMemCost is applied to each piece
// separately and not to the total. Spec objects, externals and components are not counted.
int ZYLEasyEarlyData::GetSizeInBytes() {
  int size = RealMemCost(kBlockCost);
  int count = 0;
  // The array getter answers null for a kind the block does not hold, so each kind can be tried
  // without raising an error.
  if (const int* a = GetIntegerAsArray(count); a && count)
    size += RealMemCost(static_cast<int>(sizeof(int32_t)) * count);
  if (const double* a = GetDoubleAsArray(count); a && count) size += RealMemCost(static_cast<int>(sizeof(double)) * count);
  if (const unsigned char* a = GetBooleanAsArray(count); a && count) size += RealMemCost(count);
  if (const unsigned char* a = GetOctetAsArray(count); a && count) size += RealMemCost(count);
  ZYLListValZYLUnicodeString* strings = nullptr;
  if (GetStringListRef(strings) && strings && strings->Size()) {
    // Three strings count as RealMemCost(12) for the entries and RealMemCost(20) for the header;
    // the loop then adds the text of each string plus one byte.
    size += RealMemCost(kStringEntryCost * strings->Size()) + RealMemCost(kListHeaderCost);
    for (const ZYLUnicodeString& s : *strings) size += RealMemCost(s.GetLengthInByte() + 1);
  }
  return size;
}

// Writes the block's values to the error channel, kind by kind. A kind that the accessor refuses
// prints nothing, while one that is held but empty still prints its title.
void ZYLEasyEarlyData::Dump() {
  ZYLTrace& trace = ZYLSpecTrace(ZYLSpecChannel::Error);
  int count = 0;
  int* ints = nullptr;
  if (GetIntegerListRef(ints, count)) {
    trace.TraPrint(1, "----> Integers : \n");
    for (int i = 0; ints && i < count; ++i) trace.TraPrint(1, "%d ", ints[i]);
    trace.TraPrint(1, "\n");
  }
  double* doubles = nullptr;
  if (GetDoubleListRef(doubles, count)) {
    trace.TraPrint(1, "----> Doubles : \n");
    for (int i = 0; doubles && i < count; ++i) trace.TraPrint(1, "%f ", doubles[i]);
    trace.TraPrint(1, "\n");
  }
  unsigned char* bytes = nullptr;
  if (GetBooleanListRef(bytes, count)) {
    trace.TraPrint(1, "----> Booleans : \n");
    for (int i = 0; bytes && i < count; ++i) trace.TraPrint(1, "%d ", bytes[i]);
    trace.TraPrint(1, "\n");
  }
  if (GetOctetListRef(bytes, count)) {
    trace.TraPrint(1, "----> Octets : \n");
    for (int i = 0; bytes && i < count; ++i) trace.TraPrint(1, "%d ", bytes[i]);
    trace.TraPrint(1, "\n");
  }
  ZYLListValZYLUnicodeString* strings = nullptr;
  if (GetStringListRef(strings)) {
    trace.TraPrint(1, "----> Strings : \n");
    if (strings)
      for (const ZYLUnicodeString& s : *strings) trace.TraPrint(1, "%s ", s.ConvertToChar());
    trace.TraPrint(1, "\n");
  }
}
