// Box tree over the boxes of items of the plane (dimension 2) or of space
// (dimension 3). Items are numbered from 0 in the order they are added.
// BoolBox answers, for every item, the mask of the axes along which the
// item's box (widened by the tolerance given to Build) overlaps the query
// box: bit 0 for x, bit 1 for y, bit 2 for z; full overlap is 3 in 2D and 7
// in 3D. An empty item or query box overlaps along no axis.
// Every query answers for every item, so the boxes are kept flat, in item
// order, and scanned once per query: the cost of filling the answers.
#ifndef ZYLMathTreeDim_h
#define ZYLMathTreeDim_h

#include <vector>

#include "ZYLMathBox.h"

class ZYLMathTreeDim {
 public:
  // dimension 2 or 3 (InvalidInput otherwise); count is the expected number
  // of items.
  ZYLMathTreeDim(int dimension, int count = 0);

  int GetDimension() const { return _dim; }
  int GetNumberOfItems() const { return static_cast<int>(_lowHigh.size() / (2 * _dim)); }

  // Adds the next item from its low and high corners (dimension values
  // each); low > high on an axis makes an empty item.
  void AddBox(const double* low, const double* high);
  // Raise InvalidInput when the box's dimension is not the tree's.
  void AddBox(const ZYLMathBox& box);
  void AddBox(const ZYLMathBox2D& box);
  // Sets the tolerance (>= 0) by which item boxes are widened in queries.
  void Build(double tolerance);
  double GetTolerance() const { return _tol; }

  // Fills answers[0 .. GetNumberOfItems()-1]; answers how many items overlap
  // fully.
  int BoolBox(const double* low, const double* high, long* answers) const;
  int BoolBox(const ZYLMathBox& box, long* answers) const;
  int BoolBox(const ZYLMathBox2D& box, long* answers) const;

 private:
  int _dim;
  double _tol = 0.0;
  std::vector<double> _lowHigh;  // per item: low corner, high corner
};

#endif
