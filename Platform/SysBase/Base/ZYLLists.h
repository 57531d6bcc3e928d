// The platform's lists: one 1-based template family.
//   ZYLListVal<T>  a list of values (handlers, strings, ...);
//   ZYLListPtr<T>  a list of pointers, which it never owns nor deletes;
//   ZYLRawCollPV / ZYLRawCollint / ZYLRawColldouble: lists of raw values.
// Positions run from 1 to Size(); Locate answers 0 for an absent value; an
// index out of range raises a ZYLInternalError (never undefined behaviour).
//
// The spelled names are one line each:
//   ZYLDeclareListVal(ZYLUnicodeString);   // ZYLListValZYLUnicodeString
//   ZYLDeclareListPtr(ZYLCell);            // class ZYLCell; ZYLListPtrZYLCell
#ifndef ZYLLists_h
#define ZYLLists_h

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Raises the platform's error for a list index out of range.
[[noreturn]] void ZYLListIndexError(int iIndex, int iSize);

template <class T>
class ZYLList {
 public:
  using value_type = T;
  // Compare function of QuickSort: negative, 0 or positive like strcmp.
  using CompareFunction = int (*)(const T* a, const T* b);

  ZYLList() = default;
  // A list of iSize default values (null for pointers).
  explicit ZYLList(int iSize) { Size(iSize); }

  int Size() const { return static_cast<int>(_items.size()); }
  // Grows with default values (null pointers) or shrinks to iSize.
  void Size(int iSize) { _items.resize(iSize > 0 ? static_cast<size_t>(iSize) : 0u); }

  T& operator[](int iPosition) { return _items[Check(iPosition)]; }
  const T& operator[](int iPosition) const { return _items[Check(iPosition)]; }

  void Append(const T& iValue) { _items.push_back(iValue); }
  // Takes the value over (a handler moves its reference in, counting none).
  void Append(T&& iValue) { _items.push_back(std::move(iValue)); }
  // Room for iCount values without moving them again.
  void Reserve(int iCount) {
    if (iCount > 0) _items.reserve(static_cast<size_t>(iCount));
  }
  void Append(const ZYLList& iOther) {
    if (&iOther == this) {
      std::vector<T> copy(_items);
      _items.insert(_items.end(), copy.begin(), copy.end());
    } else {
      _items.insert(_items.end(), iOther._items.begin(), iOther._items.end());
    }
  }
  // Inserts so that the value ends up at iPosition (1..Size()+1).
  void InsertAt(int iPosition, const T& iValue) {
    if (iPosition < 1 || iPosition > Size() + 1) ZYLListIndexError(iPosition, Size());
    _items.insert(_items.begin() + (iPosition - 1), iValue);
  }
  void Replace(int iPosition, const T& iValue) { (*this)[iPosition] = iValue; }

  // Position of the first value equal to iValue from iFrom on; 0 when absent.
  int Locate(const T& iValue, int iFrom = 1) const {
    for (int i = std::max(iFrom, 1); i <= Size(); ++i)
      if (_items[i - 1] == iValue) return i;
    return 0;
  }

  void RemovePosition(int iPosition) { _items.erase(_items.begin() + Check(iPosition)); }
  // Removes the first value equal to iValue; answers its position, 0 when absent.
  int RemoveValue(const T& iValue) {
    int pos = Locate(iValue);
    if (pos) RemovePosition(pos);
    return pos;
  }
  // The argument is accepted for the callers' sake: a list never owns.
  void RemoveAll(int = 0) { _items.clear(); }
  // Keeps the first of equal values; answers how many were removed.
  int RemoveDuplicates() {
    std::vector<T> kept;
    kept.reserve(_items.size());
    for (const T& v : _items)
      if (std::find(kept.begin(), kept.end(), v) == kept.end()) kept.push_back(v);
    int removed = Size() - static_cast<int>(kept.size());
    _items.swap(kept);
    return removed;
  }
  // Appends to oResult each value of iFirst (in its order, once) that is also
  // in iSecond.
  static void Intersection(const ZYLList& iFirst, const ZYLList& iSecond, ZYLList& oResult) {
    std::vector<T> out;
    for (const T& v : iFirst._items)
      if (iSecond.Locate(v) && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    oResult._items.insert(oResult._items.end(), out.begin(), out.end());
  }
  void Swap(int iFirst, int iSecond) { std::swap(_items[Check(iFirst)], _items[Check(iSecond)]); }
  // Sorts with the compare function (stable), or with operator< when null.
  void QuickSort(CompareFunction iCompare = nullptr) {
    if (iCompare)
      std::stable_sort(_items.begin(), _items.end(), [iCompare](const T& a, const T& b) { return iCompare(&a, &b) < 0; });
    else
      std::stable_sort(_items.begin(), _items.end());
  }

  bool operator==(const ZYLList& iOther) const { return _items == iOther._items; }

  // Iteration for range-based for loops.
  auto begin() { return _items.begin(); }
  auto end() { return _items.end(); }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

 private:
  size_t Check(int iPosition) const {
    if (iPosition < 1 || iPosition > Size()) ZYLListIndexError(iPosition, Size());
    return static_cast<size_t>(iPosition - 1);
  }
  std::vector<T> _items;
};

template <class T>
using ZYLListVal = ZYLList<T>;
template <class T>
using ZYLListPtr = ZYLList<T*>;

using ZYLRawCollPV = ZYLList<void*>;
using ZYLRawCollint = ZYLList<int>;
using ZYLRawColllong = ZYLList<long>;
using ZYLRawColldouble = ZYLList<double>;

#define ZYLDeclareListVal(Cls) using ZYLListVal##Cls = ZYLListVal<Cls>
#define ZYLDeclareListPtr(Cls) \
  class Cls;                   \
  using ZYLListPtr##Cls = ZYLListPtr<Cls>

#endif
