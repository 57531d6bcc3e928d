/*
 * Reads and writes the values of a data block by kind, over accessors that hand out a kind's whole
 * storage and take it back. A method fetches the storage, works on it and, after a change, passes
 * it back through the matching setter, since the array or list may be new. Positions count from 1;
 * a kind's ...AsList method gives where its list part starts, and 0 or less means that there is
 * none. Changes to spec objects and components also keep the inverse links to the slot, and a
 * component's father, in step.
 */
#include "ZYLEasyEarlyData.h"

#include "ZYLError.h"
#include "ZYLSpecErrors.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTime.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kEasyEarlyDataSource = "VuzuzeDadarOrurivi\\AC0EARLY.m\\src\\ZYLEasyEarlyData";
// Block header and list header costs counted by GetSizeInBytes.
constexpr int kBlockCost = 8;
constexpr int kListHeaderCost = 20;
// Counted per entry for strings and for externals; spec objects and components use the handler
// cost.
constexpr int kStringEntryCost = 4;
constexpr int kHandlerCost = 8;

// The line comes from the caller, so the error points to the test that failed and not to this
// helper.
[[noreturn]] void EasyEarlyDataMismatch(int iLine) {
  ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kEasyEarlyDataSource, iLine);
}

// One numeric array handed out by a storage accessor; handed back by Commit.
template <class T>
struct NumericArea {
  T* array = nullptr;
  int count = 0;
};

// Scalar write at iPosition (0 appends; beyond the end lengthens with zeros).
template <class T>
void WriteScalar(NumericArea<T>& ioArea, T iValue, int iPosition) {
  // A negative position is refused before the array is touched.
  if (iPosition < 0) EasyEarlyDataMismatch(__LINE__);
  // A position inside the array is overwritten in place; pointer and count stay the same.
  if (iPosition != 0 && iPosition <= ioArea.count && ioArea.array) {
    ioArea.array[iPosition - 1] = iValue;
    return;
  }
  // With three values, position 0 gives a target of 4 and position 6 gives 6, where positions 4
  // and 5 stay zero. In both cases the target lies beyond the old count, so the copy below fits.
  int target = iPosition ? iPosition : ioArea.count + 1;
  std::unique_ptr<T[]> grown(new T[static_cast<size_t>(target)]());
  if (ioArea.array) std::copy(ioArea.array, ioArea.array + ioArea.count, grown.get());
  grown[static_cast<size_t>(target - 1)] = iValue;
  // The old array goes only after the new one is filled, so a failed allocation leaves the block
  // as it was. From here on the block's own pointer is stale until the caller hands ioArea back.
  delete[] ioArea.array;
  ioArea.array = grown.release();
  ioArea.count = target;
}

template <class T>
T ReadScalar(const NumericArea<T>& iArea, int iPosition, int iLine) {
  // Unlike a write, a read has no meaning for position 0, so it is refused along with positions
  // beyond the count.
  if (iPosition <= 0 || !iArea.array || iPosition > iArea.count) EasyEarlyDataMismatch(iLine);
  return iArea.array[iPosition - 1];
}

// Replaces the list part (from iStart) with iList.
template <class T>
void WriteList(NumericArea<T>& ioArea, const ZYLList<T>& iList, int iStart) {
  // With five values, a start of 3 and a list of four, newCount is 6 and room is 3, so a new array
  // takes over the first two values and the list fills positions 3 to 6. With a list of two the
  // array is kept and the count drops to 4.
  const int size = iList.Size();
  const int newCount = iStart - 1 + size;
  const int room = ioArea.count >= iStart ? ioArea.count - iStart + 1 : 0;
  if (!ioArea.array || (size > 0 && room < size)) {
    std::unique_ptr<T[]> grown(newCount > 0 ? new T[static_cast<size_t>(newCount)]() : nullptr);
    // Only values before the start are carried over, as the rest is about to be replaced. If the
    // old array ends before the start, the gap keeps the zeros of the new array.
    if (ioArea.array) std::copy(ioArea.array, ioArea.array + std::min(ioArea.count, iStart - 1), grown.get());
    delete[] ioArea.array;
    ioArea.array = grown.release();
  }
  // The list counts from 1 and the array from 0: with a start of 3, the first element goes to
  // index 2, which is position 3.
  for (int i = 1; i <= size; ++i) ioArea.array[iStart - 2 + i] = iList[i];
  ioArea.count = newCount;
}

// The new list belongs to the caller. It is empty, not null, when there is no array or when the
// array ends before the start.
template <class T>
ZYLList<T>* ReadList(const NumericArea<T>& iArea, int iStart) {
  auto list = std::make_unique<ZYLList<T>>();
  if (iArea.array)
    for (int i = iStart; i <= iArea.count; ++i) list->Append(iArea.array[i - 1]);
  return list.release();
}

// With a count of 7 and a start of 3 the list part holds 5 values. A count of 2 gives 0, as the
// list part has not been reached yet.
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
    if (!Get##Kind##ListRef(area.array, area.count)) EasyEarlyDataMismatch(__LINE__);                   \
    return ReadScalar(area, iPosition, __LINE__);                                          \
  }                                                                                        \
  void ZYLEasyEarlyData::Set##Kind(T iValue, int iPosition) {                              \
    NumericArea<T> area;                                                                   \
    if (!Get##Kind##ListRef(area.array, area.count)) EasyEarlyDataMismatch(__LINE__);                   \
    WriteScalar(area, iValue, iPosition);                                                  \
    Set##Kind##ListRef(area.array, area.count);                                            \
  }

// Each line expands to three methods. In them __LINE__ is the line of the expansion, so an error
// tells the kind but not which of the three methods raised it. The setter hands array and count
// back even after a write in place, so both cases take one path.
ZYL_EASY_NUMERIC(Integer, int)
ZYL_EASY_NUMERIC(Double, double)
ZYL_EASY_NUMERIC(Boolean, unsigned char)
ZYL_EASY_NUMERIC(Octet, unsigned char)
#undef ZYL_EASY_NUMERIC

#define ZYL_EASY_NUMERIC_LIST(Kind, T, Start)                                              \
  ZYLList<T>* ZYLEasyEarlyData::GetList##Kind() {                                          \
    NumericArea<T> area;                                                                   \
    const int start = Start();                                                             \
    if (!Get##Kind##ListRef(area.array, area.count) || start <= 0) EasyEarlyDataMismatch(__LINE__);     \
    return ReadList(area, start);                                                          \
  }                                                                                        \
  void ZYLEasyEarlyData::SetList##Kind(const ZYLList<T>& iList) {                          \
    NumericArea<T> area;                                                                   \
    const int start = Start();                                                             \
    if (!Get##Kind##ListRef(area.array, area.count) || start <= 0) EasyEarlyDataMismatch(__LINE__);     \
    WriteList(area, iList, start);                                                         \
    Set##Kind##ListRef(area.array, area.count);                                            \
  }

ZYL_EASY_NUMERIC_LIST(Integer, int, IntegerAsList)
ZYL_EASY_NUMERIC_LIST(Double, double, DoubleAsList)
#undef ZYL_EASY_NUMERIC_LIST

#define ZYL_EASY_NUMERIC_SIZE(Kind, T, Start)                                              \
  int ZYLEasyEarlyData::Get##Kind##ListSize() {                                            \
    NumericArea<T> area;                                                                   \
    if (!Get##Kind##ListRef(area.array, area.count)) EasyEarlyDataMismatch(__LINE__);                   \
    return area.array ? ListSize(area.count, Start()) : 0;                                 \
  }

ZYL_EASY_NUMERIC_SIZE(Integer, int, IntegerAsList)
ZYL_EASY_NUMERIC_SIZE(Double, double, DoubleAsList)
ZYL_EASY_NUMERIC_SIZE(Octet, unsigned char, OctetAsList)
#undef ZYL_EASY_NUMERIC_SIZE

ZYLUnicodeString ZYLEasyEarlyData::GetString(int iPosition) {
  ZYLListValZYLUnicodeString* list = nullptr;
  // The accessor stands first because it fills list, which the later tests read. An absent list is
  // refused like a position beyond the end.
  if (!GetStringListRef(list) || iPosition <= 0 || !list || iPosition > list->Size()) EasyEarlyDataMismatch(__LINE__);
  return (*list)[iPosition];
}

void ZYLEasyEarlyData::SetString(const ZYLUnicodeString& iValue, int iPosition) {
  ZYLListValZYLUnicodeString* list = nullptr;
  if (!GetStringListRef(list) || iPosition < 0) EasyEarlyDataMismatch(__LINE__);
  // A block may hold the kind without having a list yet. The new one passes to the block through
  // SetStringListRef at the end.
  if (!list) list = new ZYLListValZYLUnicodeString;
  if (iPosition == 0) {
    list->Append(iValue);
  } else {
    // Writing beyond the end lengthens the list first: with two strings, position 5 makes the size
    // 5 and fills the last entry.
    if (list->Size() < iPosition) list->Size(iPosition);
    (*list)[iPosition] = iValue;
  }
  SetStringListRef(list);
}

void ZYLEasyEarlyData::SetListString(const ZYLListValZYLUnicodeString& iList) {
  ZYLListValZYLUnicodeString* list = nullptr;
  // With a start of 3, five strings held and a separate list of one, the first two strings stay,
  // the other three go and the new one lands at position 3.
  const int start = StringAsList();
  if (!GetStringListRef(list) || start <= 0) EasyEarlyDataMismatch(__LINE__);
  if (!list) list = new ZYLListValZYLUnicodeString;
  // Positions from the start on go; positions before it are kept or padded.
  list->Size(start - 1);
  // A copy first: iList may be the block's own list.
  ZYLListValZYLUnicodeString added(iList);
  list->Append(added);
  SetStringListRef(list);
}

// The answer is a new list for the caller, empty when the block has no strings from the start on.
ZYLListValZYLUnicodeString* ZYLEasyEarlyData::GetListString() {
  ZYLListValZYLUnicodeString* list = nullptr;
  const int start = StringAsList();
  if (!GetStringListRef(list) || start <= 0) EasyEarlyDataMismatch(__LINE__);
  auto values = std::make_unique<ZYLListValZYLUnicodeString>();
  if (list)
    for (int i = start; i <= list->Size(); ++i) values->Append((*list)[i]);
  return values.release();
}

int ZYLEasyEarlyData::GetStringListSize() {
  ZYLListValZYLUnicodeString* list = nullptr;
  if (!GetStringListRef(list)) EasyEarlyDataMismatch(__LINE__);
  return list ? ListSize(list->Size(), StringAsList()) : 0;
}

// Turns a position in the list part into one in the whole storage: with a start of 3, position 2
// becomes 4. A kind without a list part raises TypeMismatch, as does a kind outside the switch;
// iPosition itself is not tested.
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
    default: EasyEarlyDataMismatch(__LINE__);
  }
  if (start == 0) EasyEarlyDataMismatch(__LINE__);
  return start + iPosition - 1;
}

// Adds up the kinds that hold something; an empty or absent kind costs nothing, not even its list
// header. The accessors set count anew at each call, so one variable serves for the four numeric
// kinds.
int ZYLEasyEarlyData::GetSizeInBytes() {
  int size = RealMemCost(kBlockCost);
  int count = 0;
  if (const int* a = GetIntegerAsArray(count); a && count)
    size += RealMemCost(static_cast<int>(sizeof(int32_t)) * count);
  if (const double* a = GetDoubleAsArray(count); a && count) size += RealMemCost(static_cast<int>(sizeof(double)) * count);
  if (const unsigned char* a = GetBooleanAsArray(count); a && count) size += RealMemCost(count);
  if (const unsigned char* a = GetOctetAsArray(count); a && count) size += RealMemCost(count);
  ZYLListValZYLUnicodeString* strings = nullptr;
  if (GetStringListRef(strings) && strings && strings->Size()) {
    size += RealMemCost(kStringEntryCost * strings->Size()) + RealMemCost(kListHeaderCost);
    // The characters come on top of the entry cost, with one byte more for the terminator.
    for (const ZYLUnicodeString& s : *strings) size += RealMemCost(s.GetLengthInByte() + 1);
  }
  ZYLListPtrZYLBaseUnknown* externals = nullptr;
  if (GetExternalListRef(externals) && externals && externals->Size())
    size += RealMemCost(kStringEntryCost * externals->Size()) + RealMemCost(kListHeaderCost);
  ZYLListValZYLISpecObject_var* objects = nullptr;
  if (GetSpecObjectListRef(objects) && objects && objects->Size())
    size += RealMemCost(kHandlerCost * objects->Size()) + RealMemCost(kListHeaderCost);
  ZYLListValZYLISpecObject_var* components = nullptr;
  if (GetComponentListRef(components) && components && components->Size()) {
    size += RealMemCost(kHandlerCost * components->Size()) + RealMemCost(kListHeaderCost);
    // Components are counted with their own size, which goes down through theirs in turn when they
    // are compact. Spec objects above cost their handler alone, as the block merely points to
    // them.
    for (const ZYLISpecObject_var& component : *components)
      if (component && component->GetSpecObject()) size += component->GetSpecObject()->GetSizeInBytes();
  }
  return size;
}

// Prints a heading for each kind whose accessor answers, even if its storage is empty; a kind that
// is refused leaves no trace. Null pointers are tested in the loop conditions, because an accessor
// may succeed without an array.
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
  ZYLListPtrZYLBaseUnknown* externals = nullptr;
  if (GetExternalListRef(externals)) {
    trace.TraPrint(1, "----> Externals : \n");
    if (externals)
      for (ZYLBaseUnknown* item : *externals) {
        // A null entry and an entry of another class both fail the cast and print as NULL.
        auto* external = dynamic_cast<ZYLSpecExternal*>(item);
        if (external)
          trace.TraPrint(1, "%s\n", external->DumpValue().ConvertToChar());
        else
          trace.TraPrint(1, "NULL\n");
      }
  }
  ZYLListValZYLISpecObject_var* objects = nullptr;
  // The name is a temporary that lives until the print call ends, so its characters can be passed
  // directly; keeping the pointer for later would not work.
  if (GetSpecObjectListRef(objects)) {
    trace.TraPrint(1, "----> SpecObjects : \n");
    if (objects)
      for (const ZYLISpecObject_var& object : *objects)
        trace.TraPrint(1, "%s ", object ? object->GetName().ConvertToChar() : "NULL_var");
    trace.TraPrint(1, "\n");
  }
  ZYLListValZYLISpecObject_var* components = nullptr;
  if (GetComponentListRef(components)) {
    trace.TraPrint(1, "----> Components : \n");
    if (components)
      for (const ZYLISpecObject_var& component : *components)
        trace.TraPrint(1, "%s ", component ? component->GetName().ConvertToChar() : "NULL_var");
    trace.TraPrint(1, "\n");
  }
}

namespace {
// First position considered by a search or a list: 1, or the kind's start.
int FirstPosition(int iWholeBlock, int iStart) { return iWholeBlock ? 1 : iStart; }

// The answer counts from iFirst: with a first position of 3, an object at position 5 is found as
// 3. Callers that need the storage position add iFirst - 1 again. Duplicates beyond the first
// match are not seen.
int Find(const ZYLListValZYLISpecObject_var* iList, const ZYLISpecObject_var& iObject, int iFirst) {
  if (!iList || iFirst <= 0) return 0;
  for (int i = iFirst; i <= iList->Size(); ++i)
    if ((*iList)[i] == iObject) return i - iFirst + 1;
  return 0;
}

// A start below 1 is raised to 1, since list positions begin there.
ZYLListValZYLISpecObject_var* Tail(const ZYLListValZYLISpecObject_var& iList, int iFirst) {
  auto tail = std::make_unique<ZYLListValZYLISpecObject_var>();
  for (int i = std::max(iFirst, 1); i <= iList.Size(); ++i) tail->Append(iList[i]);
  return tail.release();
}
}  // namespace

// A position of 0 or less is an error, while one beyond the end is merely an absent component and
// answers null. The reference added here is the caller's to release.
ZYLISpecObject* ZYLEasyEarlyData::GetComponent(int iPosition) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  if (iPosition <= 0 || !GetComponentListRef(list)) EasyEarlyDataMismatch(__LINE__);
  if (!list || iPosition > list->Size()) return nullptr;
  ZYLISpecObject* component = (*list)[iPosition].Get();
  if (component) component->AddRef();
  return component;
}

ZYLListValZYLISpecObject_var* ZYLEasyEarlyData::ListComponents(int iWholeBlock) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  if (!GetComponentListRef(list)) EasyEarlyDataMismatch(__LINE__);
  // Asking for the whole block gives 1 and so works for a kind without a list part; asking for the
  // list part alone needs a start and raises TypeMismatch otherwise.
  const int first = FirstPosition(iWholeBlock, ComponentAsList());
  if (first <= 0) EasyEarlyDataMismatch(__LINE__);
  return list ? Tail(*list, first) : nullptr;
}

// A search does not raise: a refused kind, a missing list part and an object that is not there all
// answer 0.
int ZYLEasyEarlyData::GetPosition(const ZYLISpecObject_var& iObject, int iWholeBlock) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  if (!GetSpecObjectListRef(list)) return 0;
  return Find(list, iObject, FirstPosition(iWholeBlock, SpecObjectAsList()));
}

int ZYLEasyEarlyData::GetComponentPosition(const ZYLISpecObject_var& iObject, int iWholeBlock) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  // A null component is turned away first, so padded null entries are not taken for a match.
  if (!iObject || !GetComponentListRef(list)) return 0;
  return Find(list, iObject, FirstPosition(iWholeBlock, ComponentAsList()));
}

int ZYLEasyEarlyData::GetComponentListSize() {
  ZYLListValZYLISpecObject_var* list = nullptr;
  if (!GetComponentListRef(list)) EasyEarlyDataMismatch(__LINE__);
  // Entries before the start are left out: with six components and a start of 4 the answer is 3.
  return list ? ListSize(list->Size(), ComponentAsList()) : 0;
}

int ZYLEasyEarlyData::GetSpecObjectListSize() {
  ZYLListValZYLISpecObject_var* list = nullptr;
  if (!GetSpecObjectListRef(list)) EasyEarlyDataMismatch(__LINE__);
  return list ? ListSize(list->Size(), SpecObjectAsList()) : 0;
}

unsigned char ZYLEasyEarlyData::TestExternalValue(int iPosition) {
  ZYLListPtrZYLBaseUnknown* list = nullptr;
  if (!GetExternalListRef(list)) EasyEarlyDataMismatch(__LINE__);
  // An absent list or a position out of range counts as no value and does not raise; a kind the
  // block refuses does.
  if (!list || iPosition <= 0 || iPosition > list->Size()) return 0;
  auto* external = dynamic_cast<ZYLSpecExternal*>((*list)[iPosition]);
  return external ? external->TestAttributeValue() : 0;
}

// Null entries are left out, so positions in the answer can differ from those in the block. The
// list is the caller's, but this method adds no reference to the externals in it.
ZYLListPtrZYLBaseUnknown* ZYLEasyEarlyData::ListExternals(int iWholeBlock) {
  ZYLListPtrZYLBaseUnknown* list = nullptr;
  if (!GetExternalListRef(list) || !list) return nullptr;
  const int first = FirstPosition(iWholeBlock, ExternalAsList());
  if (first <= 0) EasyEarlyDataMismatch(__LINE__);
  auto externals = std::make_unique<ZYLListPtrZYLBaseUnknown>();
  for (int i = first; i <= list->Size(); ++i)
    if ((*list)[i]) externals->Append((*list)[i]);
  return externals.release();
}

// ---------------------------------------------------------------------------
// Spec objects, components and externals.
// ---------------------------------------------------------------------------

namespace {
// Given both when a link is added and when it is removed, so that the two calls match.
constexpr int kEasyEarlyDataLinkKind = 3;

ZYLSpecObject* Impl(const ZYLISpecObject_var& iObject) { return iObject ? iObject->GetSpecObject() : nullptr; }

// Records on the feature that the slot points to it, which is what lets an impact of the feature
// find the slot. A null entry has nothing to link.
void Link(const ZYLISpecObject_var& iObject, ZYLEarlyAttribute* iSlot) {
  if (ZYLSpecObject* object = Impl(iObject)) object->AddInverseEarlyAttrImpl(iSlot, kEasyEarlyDataLinkKind);
}
void Unlink(const ZYLISpecObject_var& iObject, ZYLEarlyAttribute* iSlot) {
  if (ZYLSpecObject* object = Impl(iObject)) object->RemoveInverseEarlyAttrImpl(iSlot, kEasyEarlyDataLinkKind);
}
// A component that leaves its block loses its father.
void Orphan(const ZYLISpecObject_var& iObject) {
  if (ZYLSpecObject* object = Impl(iObject)) object->SetFather(nullptr, 0);
}
// The component may not have a father already, nor be the owner's root father.
void CheckFather(const ZYLISpecObject_var& iObject, ZYLEarlySpecAttr* iOwner) {
  ZYLSpecObject* object = Impl(iObject);
  if (!object) return;
  // A root has no father, so the first test alone would let the owner's own root through, and
  // placing it below the owner would close a loop of fathers.
  const bool taken = object->HasAFather() ||
                     (iOwner && static_cast<ZYLSpecNamed*>(iOwner)->GetRootFather() == static_cast<ZYLSpecNamed*>(object));
  if (taken) ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::MultiFatherForbiden), kEasyEarlyDataSource, __LINE__);
}
}  // namespace

ZYLISpecObject* ZYLEasyEarlyData::GetSpecObject(ZYLEarlyAttribute* iSlot, int iPosition) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  if (iPosition <= 0 || !GetSpecObjectListRef(list)) EasyEarlyDataMismatch(__LINE__);
  if (!list || iPosition > list->Size()) return nullptr;
  // The local handle gives back its own reference when the method returns, so the one added below
  // is what the caller receives.
  ZYLISpecObject_var entry = (*list)[iPosition];
  (void)iSlot;
  if (entry) entry->AddRef();
  return entry.Get();
}

// Position 0 appends, a position beyond the end lengthens the list, and a position inside it
// replaces. Whichever way is taken, the new object is linked once, after it has been placed.
void ZYLEasyEarlyData::SetSpecObject(ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject, int iPosition,
                                     unsigned char, int) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  if (iPosition < 0 || !GetSpecObjectListRef(list)) EasyEarlyDataMismatch(__LINE__);
  if (!list) list = new ZYLListValZYLISpecObject_var;
  // A handle of its own, because iObject may refer to an entry of the very list that is changed
  // below.
  const ZYLISpecObject_var value(iObject);
  if (iPosition == 0) {
    list->Append(value);
  } else if (list->Size() < iPosition) {
    list->Size(iPosition);
    (*list)[iPosition] = value;
  } else {
    // The link of the old entry must go while the entry can still be read. If old and new are the
    // same object, the Link below restores what is removed here.
    Unlink((*list)[iPosition], iSlot);
    (*list)[iPosition] = value;
  }
  Link(value, iSlot);
  SetSpecObjectListRef(list);
}

// Works like SetSpecObject but with ownership: the new component gets iOwner as its father, and a
// component that is replaced is unlinked, loses its father and is removed.
void ZYLEasyEarlyData::SetComponent(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot,
                                    const ZYLISpecObject_var& iObject, int iPosition, unsigned char, int) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  if (iPosition < 0 || !GetComponentListRef(list)) EasyEarlyDataMismatch(__LINE__);
  // A component that has a father already is refused before anything
  // changes (it would otherwise stay placed and linked in two fathers).
  CheckFather(iObject, iOwner);
  if (!list) list = new ZYLListValZYLISpecObject_var;
  const ZYLISpecObject_var value(iObject);
  if (iPosition == 0) {
    list->Append(value);
  } else if (list->Size() < iPosition) {
    list->Size(iPosition);
    (*list)[iPosition] = value;
  } else {
    // The handle keeps the old component alive once its entry is overwritten, as three more steps
    // need it.
    const ZYLISpecObject_var replaced = (*list)[iPosition];
    (*list)[iPosition] = value;
    if (replaced && !(replaced == value)) {
      Unlink(replaced, iSlot);
      // Link and father go before remove is called, so the component is no longer tied to this
      // slot or owner by then.
      Orphan(replaced);
      if (ZYLSpecObject* object = Impl(replaced)) object->remove(0, 1);
    }
  }
  SetComponentListRef(list);
  // A null component may be stored; it has nothing to link and no father to set.
  if (ZYLSpecObject* object = Impl(value)) {
    object->AddInverseEarlyAttrImpl(iSlot, kEasyEarlyDataLinkKind);
    object->SetFather(iOwner, 0);
  }
}

// Replaces the components from the start on and leaves those before it alone. Old ones are taken
// out first, then the new ones are appended, linked and given their father.
void ZYLEasyEarlyData::SetListComponent(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot,
                                        const ZYLListValZYLISpecObject_var& iList) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  const int start = ComponentAsList();
  if (!GetComponentListRef(list) || start <= 0) EasyEarlyDataMismatch(__LINE__);
  // Copied before the list shrinks, since iList may be the block's own list.
  const ZYLListValZYLISpecObject_var added(iList);
  if (!list) list = new ZYLListValZYLISpecObject_var;
  // Goes from the end down: with five components and a start of 3, positions 5, 4 and 3 go in that
  // order, and no entry has to move up.
  while (list->Size() >= start) {
    const ZYLISpecObject_var old = (*list)[list->Size()];
    // Must come before the null test below; otherwise a null entry would stay at the end and the
    // loop would not finish.
    list->RemovePosition(list->Size());
    if (!old) continue;
    Unlink(old, iSlot);
    Orphan(old);
    // A component that is also in the new list is kept. It has lost link and father just above and
    // gets both back in the loop below.
    if (!added.Locate(old))
      if (ZYLSpecObject* object = Impl(old)) object->remove(0, 1);
  }
  // Pads a list that ends before the start, so that the first new component lands exactly at the
  // start.
  if (list->Size() < start - 1) list->Size(start - 1);
  for (const ZYLISpecObject_var& component : added) {
    list->Append(component);
    if (ZYLSpecObject* object = Impl(component)) {
      object->AddInverseEarlyAttrImpl(iSlot, kEasyEarlyDataLinkKind);
      object->SetFather(iOwner, 0);
    }
  }
  SetComponentListRef(list);
}

// Replaces the list part as SetListComponent does, but the features are only pointed to: those
// that leave lose their link to the slot and are neither orphaned nor removed.
void ZYLEasyEarlyData::SetListSpecObject(ZYLEarlyAttribute* iSlot, const ZYLListValZYLISpecObject_var& iList) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  const int start = SpecObjectAsList();
  if (!GetSpecObjectListRef(list) || start <= 0) EasyEarlyDataMismatch(__LINE__);
  const ZYLListValZYLISpecObject_var added(iList);
  if (!list) list = new ZYLListValZYLISpecObject_var;
  while (list->Size() >= start) {
    // Unlinked before its entry goes, as the entry is read for it.
    Unlink((*list)[list->Size()], iSlot);
    list->RemovePosition(list->Size());
  }
  if (list->Size() < start - 1) list->Size(start - 1);
  for (const ZYLISpecObject_var& object : added) {
    list->Append(object);
    Link(object, iSlot);
  }
  SetSpecObjectListRef(list);
}

// Answers a new list for the caller, or null when the block has none. Null entries are kept, so
// positions match those in the block from the first position on.
ZYLListValZYLISpecObject_var* ZYLEasyEarlyData::ListSpecObjects(ZYLEarlyAttribute* iSlot, int iWholeBlock) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  if (!GetSpecObjectListRef(list) || !list) return nullptr;
  const int first = FirstPosition(iWholeBlock, SpecObjectAsList());
  if (first <= 0) EasyEarlyDataMismatch(__LINE__);
  auto result = std::make_unique<ZYLListValZYLISpecObject_var>();
  for (int i = first; i <= list->Size(); ++i) {
    // GetSpecObject has already added a reference for its caller; ZYLAdopt takes that one over,
    // and a plain handle would add a second and leak the first.
    ZYLISpecObject_var entry(GetSpecObject(iSlot, i), ZYLAdopt);
    result->Append(entry);
    // Fetched again at each turn, so the bound and the entries come from the list the block holds
    // now.
    GetSpecObjectListRef(list);
  }
  return result.release();
}

namespace {
// Takes iObject out of iList and puts it at iTarget (0: at the end) as
// ordinary lists do; answers its former position counted from iStart.
int Move(ZYLListValZYLISpecObject_var& ioList, const ZYLISpecObject_var& iObject, int iPosition, int iStart) {
  // An object that is not in the list part answers 0 before anything is tested or changed.
  const int found = Find(&ioList, iObject, iStart);
  if (!found) return 0;
  if (iPosition < 0) EasyEarlyDataMismatch(__LINE__);
  const int absolute = iStart + found - 1;
  // The handle holds the object while it is out of the list.
  const ZYLISpecObject_var moved = ioList[absolute];
  ioList.RemovePosition(absolute);
  if (iPosition == 0) {
    ioList.Append(moved);
    return found;
  }
  // The target counts in the list without the moved object. With A, B, C, D and a start of 1,
  // moving A to 3 leaves B, C, D; A is then inserted at 3, giving B, C, A, D, and the answer is
  // its former position 1.
  const int target = iStart + iPosition - 1;
  if (target <= 0) EasyEarlyDataMismatch(__LINE__);
  // Beyond the end the list is padded up to the target: with four entries and position 6, three
  // remain, the size becomes 5 and the object is appended as the sixth.
  if (target > ioList.Size()) {
    ioList.Size(target - 1);
    ioList.Append(moved);
  } else {
    ioList.InsertAt(target, moved);
  }
  return found;
}
}  // namespace

// Links are left alone, since the object stays in the same slot. An answer of 0 means that nothing
// moved, and then the list is not handed back either.
int ZYLEasyEarlyData::ChangePosition(const ZYLISpecObject_var& iObject, int iPosition) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  const int start = SpecObjectAsList();
  if (!GetSpecObjectListRef(list) || !list || start <= 0) return 0;
  const int former = Move(*list, iObject, iPosition, start);
  if (former) SetSpecObjectListRef(list);
  return former;
}

// Differs from ChangePosition in refusing a null component, which could otherwise match a padded
// entry; the father stays as it is.
int ZYLEasyEarlyData::ChangeComponentPosition(const ZYLISpecObject_var& iObject, int iPosition) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  const int start = ComponentAsList();
  if (!iObject || !GetComponentListRef(list) || !list || start <= 0) return 0;
  const int former = Move(*list, iObject, iPosition, start);
  if (former) SetComponentListRef(list);
  return former;
}

int ZYLEasyEarlyData::RemoveSpecObject(ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  const int start = SpecObjectAsList();
  if (!GetSpecObjectListRef(list) || !list || start <= 0) return 0;
  const int found = Find(list, iObject, start);
  if (!found) return 0;
  // Find counts from the start, so the storage position has to be worked out: a start of 3 and an
  // answer of 2 mean position 4.
  list->RemovePosition(start + found - 1);
  Unlink(iObject, iSlot);
  SetSpecObjectListRef(list);
  return found;
}

// Takes the first match out of the list part and cuts its link and father. The component itself is
// not removed from the model here, as it is when SetComponent replaces one.
int ZYLEasyEarlyData::RemoveComponent(ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject) {
  ZYLListValZYLISpecObject_var* list = nullptr;
  const int start = ComponentAsList();
  if (!iObject || !GetComponentListRef(list) || !list || start <= 0) return 0;
  const int found = Find(list, iObject, start);
  if (!found) return 0;
  list->RemovePosition(start + found - 1);
  Unlink(iObject, iSlot);
  Orphan(iObject);
  SetComponentListRef(list);
  return found;
}

// The copy shares the features with the source list, so each one gets a further link, to the slot
// that will hold the copy. Null in gives null out; the new list is the caller's.
ZYLListValZYLISpecObject_var* ZYLEasyEarlyData::CopySpecObjects(ZYLEarlyAttribute* iSlot,
                                                                const ZYLListValZYLISpecObject_var* iList) {
  if (!iList) return nullptr;
  auto copy = std::make_unique<ZYLListValZYLISpecObject_var>(*iList);
  for (const ZYLISpecObject_var& object : *copy) Link(object, iSlot);
  return copy.release();
}

// Components cannot be shared, as each has one father, so every non-null one is instanciated anew
// under the same name and tied to the new owner and slot.
ZYLListValZYLISpecObject_var* ZYLEasyEarlyData::CopyComponents(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot,
                                                               const ZYLListValZYLISpecObject_var* iList) {
  if (!iList) return nullptr;
  auto copy = std::make_unique<ZYLListValZYLISpecObject_var>();
  for (const ZYLISpecObject_var& component : *iList) {
    if (!component) {
      // Null entries are copied as null, which keeps the positions of the others.
      copy->Append(ZYLISpecObject_var());
      continue;
    }
    // Adopted without a further reference, so the handle alone keeps the new instance until the
    // list has it.
    ZYLISpecObject_var instance(component->Instanciate(component->GetName()), ZYLAdopt);
    if (!instance) EasyEarlyDataMismatch(__LINE__);
    if (ZYLSpecObject* object = Impl(instance)) {
      object->SetFather(iOwner, 0);
      object->AddInverseEarlyAttrImpl(iSlot, kEasyEarlyDataLinkKind);
    }
    copy->Append(instance);
  }
  return copy.release();
}

// Makes a new external for iOwner from each one in the list. An entry that is null or of another
// class becomes null, so the positions stay the same.
ZYLListPtrZYLBaseUnknown* ZYLEasyEarlyData::CopyExternals(ZYLEarlySpecAttr* iOwner,
                                                          const ZYLListPtrZYLBaseUnknown* iList) {
  if (!iList) return nullptr;
  auto copy = std::make_unique<ZYLListPtrZYLBaseUnknown>();
  for (ZYLBaseUnknown* item : *iList) {
    auto* external = dynamic_cast<ZYLSpecExternal*>(item);
    copy->Append(external ? new ZYLSpecExternal(*external, nullptr, iOwner) : nullptr);
  }
  return copy.release();
}

namespace {
// The external list made ready for a write at iPosition: the slot that
// receives iNew, the previous external there removed physically.
void PlaceExternal(ZYLListPtrZYLBaseUnknown& ioList, ZYLSpecExternal* iNew, int iPosition) {
  if (iPosition == 0) {
    ioList.Append(iNew);
    return;
  }
  // Lengthening comes first, so that the entry at iPosition exists when it is read below.
  if (ioList.Size() < iPosition) ioList.Size(iPosition);
  // The pointer list is overwritten by plain assignment, so the reference to the previous external
  // has to be given back by hand.
  if (ZYLBaseUnknown* previous = ioList[iPosition]) previous->Release();
  ioList[iPosition] = iNew;
}
}  // namespace

void ZYLEasyEarlyData::SetExternalObject(ZYLEarlySpecAttr* iOwner, const ZYLBaseUnknown_var& iObject, int iPosition,
                                         unsigned char) {
  // A null object changes nothing and is no error, even with a position that would otherwise be
  // refused. It does not clear the entry.
  if (!iObject) return;
  ZYLListPtrZYLBaseUnknown* list = nullptr;
  if (iPosition < 0 || !GetExternalListRef(list)) EasyEarlyDataMismatch(__LINE__);
  // The smart pointer frees the external if setting its object throws; the list takes it over only
  // when it is complete.
  auto external = std::make_unique<ZYLSpecExternal>(iOwner);
  external->SetExternalObject(iObject.Get(), 0);
  if (!list) list = new ZYLListPtrZYLBaseUnknown;
  PlaceExternal(*list, external.release(), iPosition);
  SetExternalListRef(list);
}

void ZYLEasyEarlyData::SetExternalObjectName(ZYLEarlySpecAttr* iOwner, const _SEQUENCE_octet& iName, int iPosition) {
  // An empty name leaves the entry as it is, like a null object in SetExternalObject.
  if (iName.length() == 0) return;
  ZYLListPtrZYLBaseUnknown* list = nullptr;
  if (iPosition < 0 || !GetExternalListRef(list)) EasyEarlyDataMismatch(__LINE__);
  auto external = std::make_unique<ZYLSpecExternal>(iOwner);
  external->SetExternalName(iName);
  if (!list) list = new ZYLListPtrZYLBaseUnknown;
  PlaceExternal(*list, external.release(), iPosition);
  SetExternalListRef(list);
}

ZYLBaseUnknown* ZYLEasyEarlyData::GetExternalObject(int iFlavour, int iPosition, ZYLUnicodeString*) {
  ZYLListPtrZYLBaseUnknown* list = nullptr;
  if (iPosition <= 0 || !GetExternalListRef(list)) EasyEarlyDataMismatch(__LINE__);
  // Beyond the end the answer is null, as it is for an entry that holds no external; a position of
  // 0 or less raises instead.
  if (!list || iPosition > list->Size()) return nullptr;
  auto* external = dynamic_cast<ZYLSpecExternal*>((*list)[iPosition]);
  if (!external) return nullptr;
  ZYLBaseUnknown* object = external->GetExternalObject(iFlavour).Get();
  if (object) object->AddRef();
  return object;
}

_SEQUENCE_octet ZYLEasyEarlyData::GetExternalObjectName(int iPosition) {
  ZYLListPtrZYLBaseUnknown* list = nullptr;
  if (iPosition <= 0 || !GetExternalListRef(list)) EasyEarlyDataMismatch(__LINE__);
  // An absent external answers an empty sequence, so the caller cannot tell it from one whose name
  // is empty.
  if (!list || iPosition > list->Size()) return _SEQUENCE_octet();
  auto* external = dynamic_cast<ZYLSpecExternal*>((*list)[iPosition]);
  if (!external) return _SEQUENCE_octet();
  _SEQUENCE_octet name;
  external->GetSaveNameAndIndex(name);
  return name;
}
