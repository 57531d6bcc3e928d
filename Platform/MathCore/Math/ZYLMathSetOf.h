// 0-based sets and grids of values: ZYLMathSetOfPoints, ZYLMathSetOfVectors,
// ZYLMathSetOfLongs (64-bit values, wide enough for addresses) and
// ZYLMathGridOfVectors. Indexes are checked: outside the set they raise
// ZYLMathError IndexOutOfRange.
#ifndef ZYLMathSetOf_h
#define ZYLMathSetOf_h

#include <cstdint>
#include <vector>

#include "ZYLMathVector.h"

template <typename T>
class ZYLMathSetOf {
 public:
  ZYLMathSetOf() = default;
  // n default values; raises InvalidInput when n < 0.
  explicit ZYLMathSetOf(int n) { Resize(n); }

  int Size() const { return static_cast<int>(_v.size()); }
  void Resize(int n) {
    if (n < 0) ZYLMathRaise(ZYLMathError::InvalidInput, "Negative set size");
    _v.resize(static_cast<size_t>(n));
  }
  void Append(const T& value) { _v.push_back(value); }
  const T& Get(int i) const { return _v[Check(i)]; }
  void Set(int i, const T& value) { _v[Check(i)] = value; }
  const T& operator[](int i) const { return _v[Check(i)]; }
  T& operator[](int i) { return _v[Check(i)]; }
  void RemoveAll() { _v.clear(); }

 private:
  size_t Check(int i) const {
    if (i < 0 || i >= Size()) ZYLMathRaise(ZYLMathError::IndexOutOfRange, "Set index");
    return static_cast<size_t>(i);
  }
  std::vector<T> _v;
};

using ZYLMathSetOfPoints = ZYLMathSetOf<ZYLMathPoint>;
using ZYLMathSetOfVectors = ZYLMathSetOf<ZYLMathVector>;
using ZYLMathSetOfLongs = ZYLMathSetOf<int64_t>;

// Grid of n1 x n2 values; (i, j) with 0 <= i < n1 and 0 <= j < n2.
template <typename T>
class ZYLMathGridOf {
 public:
  ZYLMathGridOf() = default;
  // Raises InvalidInput when n1 or n2 is negative.
  ZYLMathGridOf(int n1, int n2) { Resize(n1, n2); }

  void GetSize(int& n1, int& n2) const { n1 = _n1, n2 = _n2; }
  int GetFirstSize() const { return _n1; }
  int GetSecondSize() const { return _n2; }
  void Resize(int n1, int n2) {
    if (n1 < 0 || n2 < 0) ZYLMathRaise(ZYLMathError::InvalidInput, "Negative grid size");
    _v.assign(static_cast<size_t>(n1) * static_cast<size_t>(n2), T());
    _n1 = n1, _n2 = n2;
  }
  const T& Get(int i, int j) const { return _v[Check(i, j)]; }
  void Set(int i, int j, const T& value) { _v[Check(i, j)] = value; }

 private:
  size_t Check(int i, int j) const {
    if (i < 0 || i >= _n1 || j < 0 || j >= _n2) ZYLMathRaise(ZYLMathError::IndexOutOfRange, "Grid index");
    return static_cast<size_t>(i) * static_cast<size_t>(_n2) + static_cast<size_t>(j);
  }
  int _n1 = 0, _n2 = 0;
  std::vector<T> _v;
};

using ZYLMathGridOfVectors = ZYLMathGridOf<ZYLMathVector>;

#endif
