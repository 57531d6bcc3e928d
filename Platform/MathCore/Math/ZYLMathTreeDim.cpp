/*
 * Keeps item boxes in one flat array and finds those that overlap a query box, axis by axis in
 * BoolBox or as a list of full overlaps in ListBox. Build arranges the numbers of the non-empty
 * items into a binary hierarchy of bounding boxes and records the tolerance. The stored boxes and
 * node boxes are never widened; the tolerance enters only when a query compares them. Adding an
 * item after Build leaves the hierarchy out of date, and ListBox notices this by comparing item
 * counts.
 */
#include "ZYLMathTreeDim.h"

#include <algorithm>

namespace {

// Items per leaf of the hierarchy.
constexpr int ZYLMathTreeDimLeafItems = 8;

// Twice the centre of the item box at lowHigh along axis; 0 for a box
// unbounded both ways, so that the order stays strict.
double Centre(const double* lowHigh, int dim, int axis) {
  // Minus infinity plus infinity gives NaN, the one value for which sum == sum is false.
  const double sum = lowHigh[axis] + lowHigh[dim + axis];
  return sum == sum ? sum : 0.0;
}

}  // namespace

ZYLMathTreeDim::ZYLMathTreeDim(int dimension, int count) : _dim(dimension) {
  if (dimension != 2 && dimension != 3) ZYLMathRaise(ZYLMathError::InvalidInput, "Box tree dimension must be 2 or 3");
  if (count > 0) _lowHigh.reserve(static_cast<size_t>(count) * 2 * _dim);
}

void ZYLMathTreeDim::AddBox(const double* low, const double* high) {
  if (!low || !high) ZYLThrowOnNullPointer(__FILE__, __LINE__);
  bool empty = false;
  // The negated comparison also makes an item with a NaN corner empty. Empty items are stored as
  // +infinity low and -infinity high on every axis, so later code needs to look at axis 0 alone to
  // recognise them.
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
  // Written as a negation so that NaN is refused too. The check comes before any change, so a
  // refused call leaves the previous hierarchy usable.
  if (!(tolerance >= 0.0)) ZYLMathRaise(ZYLMathError::InvalidInput, "Negative box tree tolerance");
  _tol = tolerance;
  const int n = GetNumberOfItems();
  _order.clear();
  _nodes.clear();
  // Empty items overlap nothing and stay out of the hierarchy.
  for (int item = 0; item < n; ++item) {
    const double* lo = &_lowHigh[static_cast<size_t>(item) * 2 * _dim];
    if (lo[0] <= lo[_dim]) _order.push_back(item);
  }
  if (!_order.empty()) BuildNode(0, static_cast<int>(_order.size()));
  _built = n;
}

// Builds the node for _order[begin, end) and its subtree, and returns its index. The slot is taken
// before the recursion, which puts the root at 0, but the node is filled in a local copy because
// the recursive push_back calls may move _nodes. With 20 items the root splits 10/10 and each half
// 5/5, giving 7 nodes, 4 of them leaves.
int ZYLMathTreeDim::BuildNode(int begin, int end) {
  const int index = static_cast<int>(_nodes.size());
  _nodes.push_back(Node{});
  Node node{};
  node.begin = begin;
  node.end = end;
  node.children[0] = node.children[1] = -1;
  double centreLow[3], centreHigh[3];
  for (int i = 0; i < _dim; ++i) {
    node.low[i] = centreLow[i] = ZYLMathInfinite;
    node.high[i] = centreHigh[i] = -ZYLMathInfinite;
  }
  auto corner = [this](int item) { return &_lowHigh[static_cast<size_t>(item) * 2 * _dim]; };
  for (int k = begin; k < end; ++k) {
    const double* lo = corner(_order[static_cast<size_t>(k)]);
    for (int i = 0; i < _dim; ++i) {
      node.low[i] = std::min(node.low[i], lo[i]);
      node.high[i] = std::max(node.high[i], lo[_dim + i]);
      const double centre = Centre(lo, _dim, i);
      centreLow[i] = std::min(centreLow[i], centre);
      centreHigh[i] = std::max(centreHigh[i], centre);
    }
  }
  if (end - begin > ZYLMathTreeDimLeafItems) {
    // Split at the median centre along the axis where the centres spread
    // most.
    int axis = 0;
    for (int i = 1; i < _dim; ++i)
      if (centreHigh[i] - centreLow[i] > centreHigh[axis] - centreLow[axis]) axis = i;
    const int middle = begin + (end - begin) / 2;
    // A partition around the median is enough; no full sort is needed. Splitting by count rather
    // than by coordinate leaves both halves non-empty even when all centres coincide, so the
    // recursion ends.
    std::nth_element(_order.begin() + begin, _order.begin() + middle, _order.begin() + end,
                     [&](int a, int b) { return Centre(corner(a), _dim, axis) < Centre(corner(b), _dim, axis); });
    node.children[0] = BuildNode(begin, middle);
    node.children[1] = BuildNode(middle, end);
  }
  _nodes[static_cast<size_t>(index)] = node;
  return index;
}

// Serves items and nodes alike. A node box contains its items' boxes, so widening both by the same
// tolerance means that a rejected node cannot hide an overlapping item. Touching counts as
// overlap: with tolerance 0.1, an item [0, 1] meets a query starting at 1.05, since 1.05 <= 1.1.
bool ZYLMathTreeDim::Overlaps(const double* lo, const double* hi, const double* low, const double* high) const {
  for (int i = 0; i < _dim; ++i)
    if (!(lo[i] - _tol <= high[i] && low[i] <= hi[i] + _tol)) return false;
  return true;
}

void ZYLMathTreeDim::ListBox(const double* low, const double* high, std::vector<int>& items) const {
  if (!low || !high) ZYLThrowOnNullPointer(__FILE__, __LINE__);
  items.clear();
  // An inverted or NaN query overlaps nothing, and items has already been cleared.
  for (int i = 0; i < _dim; ++i)
    if (!(low[i] <= high[i])) return;
  const int n = GetNumberOfItems();
  auto test = [&](int item) {
    const double* lo = &_lowHigh[static_cast<size_t>(item) * 2 * _dim];
    // The first test is needed because the infinite corners of an empty item would otherwise match
    // a query unbounded on every axis.
    if (lo[0] <= lo[_dim] && Overlaps(lo, lo + _dim, low, high)) items.push_back(item);
  };
  // Also taken when items exist but Build has not run. The scan goes in item order, so its result
  // needs no sort.
  if (_built != n) {
    for (int item = 0; item < n; ++item) test(item);
    return;
  }
  if (_nodes.empty()) return;
  std::vector<int> pending{0};
  while (!pending.empty()) {
    const Node& node = _nodes[static_cast<size_t>(pending.back())];
    pending.pop_back();
    if (!Overlaps(node.low, node.high, low, high)) continue;
    if (node.children[0] < 0) {
      for (int k = node.begin; k < node.end; ++k) test(_order[static_cast<size_t>(k)]);
    } else {
      pending.push_back(node.children[1]);
      pending.push_back(node.children[0]);
    }
  }
  // The partitioning in BuildNode leaves _order out of item order, so the numbers found through
  // the nodes must be sorted.
  std::sort(items.begin(), items.end());
}

int ZYLMathTreeDim::BoolBox(const double* low, const double* high, long* answers) const {
  // A null answers is accepted only when there are no items, since nothing is then written.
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
      // Unlike Overlaps, this goes on after an axis that fails, because the mask needs them all.
      // Overlap along x and z but not y gives 1 + 4 = 5, which is not counted as full.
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
