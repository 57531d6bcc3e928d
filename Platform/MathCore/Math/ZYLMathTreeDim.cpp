#include "ZYLMathTreeDim.h"

ZYLMathTreeDim::ZYLMathTreeDim(int dimension, int count) : _dim(dimension) {
  if (dimension != 2 && dimension != 3) ZYLMathRaise(ZYLMathError::InvalidInput, "Box tree dimension must be 2 or 3");
  if (count > 0) _lowHigh.reserve(static_cast<size_t>(count) * 2 * _dim);
}

void ZYLMathTreeDim::AddBox(const double* low, const double* high) {
  if (!low || !high) ZYLThrowOnNullPointer(__FILE__, __LINE__);
  bool empty = false;
  for (int i = 0; i < _dim; ++i) empty = empty || !(low[i] <= high[i]);
  for (int i = 0; i < _dim; ++i) _lowHigh.push_back(empty ? ZYLMathInfinite : low[i]);
  for (int i = 0; i < _dim; ++i) _lowHigh.push_back(empty ? -ZYLMathInfinite : high[i]);
}

void ZYLMathTreeDim::AddBox(const ZYLMathBox& box) {
  if (_dim != 3) ZYLMathRaise(ZYLMathError::InvalidInput, "3D box in a 2D box tree");
  double lh[6];
  box.GetExtremities(lh);
  AddBox(lh, lh + 3);
}

void ZYLMathTreeDim::AddBox(const ZYLMathBox2D& box) {
  if (_dim != 2) ZYLMathRaise(ZYLMathError::InvalidInput, "2D box in a 3D box tree");
  double lh[4];
  box.GetExtremities(lh);
  AddBox(lh, lh + 2);
}

void ZYLMathTreeDim::Build(double tolerance) {
  if (!(tolerance >= 0.0)) ZYLMathRaise(ZYLMathError::InvalidInput, "Negative box tree tolerance");
  _tol = tolerance;
}

int ZYLMathTreeDim::BoolBox(const double* low, const double* high, long* answers) const {
  if (!low || !high || (!answers && GetNumberOfItems() > 0)) ZYLThrowOnNullPointer(__FILE__, __LINE__);
  bool emptyQuery = false;
  for (int i = 0; i < _dim; ++i) emptyQuery = emptyQuery || !(low[i] <= high[i]);
  const long full = (1L << _dim) - 1;
  int fullCount = 0;
  const int n = GetNumberOfItems();
  for (int item = 0; item < n; ++item) {
    const double* lo = &_lowHigh[static_cast<size_t>(item) * 2 * _dim];
    const double* hi = lo + _dim;
    long mask = 0;
    if (!emptyQuery && lo[0] <= hi[0]) {
      for (int i = 0; i < _dim; ++i)
        if (lo[i] - _tol <= high[i] && low[i] <= hi[i] + _tol) mask |= 1L << i;
    }
    answers[item] = mask;
    if (mask == full) ++fullCount;
  }
  return fullCount;
}

int ZYLMathTreeDim::BoolBox(const ZYLMathBox& box, long* answers) const {
  if (_dim != 3) ZYLMathRaise(ZYLMathError::InvalidInput, "3D query in a 2D box tree");
  double lh[6];
  box.GetExtremities(lh);
  return BoolBox(lh, lh + 3, answers);
}

int ZYLMathTreeDim::BoolBox(const ZYLMathBox2D& box, long* answers) const {
  if (_dim != 2) ZYLMathRaise(ZYLMathError::InvalidInput, "2D query in a 3D box tree");
  double lh[4];
  box.GetExtremities(lh);
  return BoolBox(lh, lh + 2, answers);
}
