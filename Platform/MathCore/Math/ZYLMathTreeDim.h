// Box tree over the boxes of items of the plane (dimension 2) or of space
// (dimension 3). Items are numbered from 0 in the order they are added.
// BoolBox answers, for every item, the mask of the axes along which the
// item's box (widened by the tolerance given to Build) overlaps the query
// box: bit 0 for x, bit 1 for y, bit 2 for z; full overlap is 3 in 2D and 7
// in 3D. An empty item or query box overlaps along no axis.
// BoolBox answers for every item, so it scans the boxes, kept flat in item
// order, once per query: the cost of filling the answers. ListBox names
// only the items that overlap fully, through a hierarchy of boxes made by
// Build (median splits, a few items per leaf): about log n plus the items
// found per query. Items added after Build are listed by a scan until the
// next Build. Failures raise ZYLMathError (InvalidInput) or the null
// pointer error; the tree owns only copies of the boxes.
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
  // Replaces items with the numbers, ascending, of the items whose answer
  // in BoolBox would be full overlap.
  void ListBox(const double* low, const double* high, std::vector<int>& items) const;

 private:
  // A node of the hierarchy: the union of its items' boxes, its items
  // _order[begin .. end), its two children (none in a leaf).
  struct Node {
    double low[3], high[3];
    int begin, end;
    int children[2];
  };
  bool Overlaps(const double* lo, const double* hi, const double* low, const double* high) const;
  int BuildNode(int begin, int end);

  int _dim;
  double _tol = 0.0;
  std::vector<double> _lowHigh;  // per item: low corner, high corner
  std::vector<int> _order;       // the non-empty items, grouped by node
  std::vector<Node> _nodes;      // the root first
  int _built = 0;                // the number of items when Build ran
};

#endif
