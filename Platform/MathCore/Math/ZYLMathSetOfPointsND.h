// 0-based set of points of dimension D (D >= 1), for instance a parameter
// mapping sampled as (t, t') couples.
#ifndef ZYLMathSetOfPointsND_h
#define ZYLMathSetOfPointsND_h

#include <cstddef>
#include <vector>

class ZYLMathSetOfPointsND {
 public:
  // Raises InvalidInput when dimension < 1 or capacity < 0.
  explicit ZYLMathSetOfPointsND(int dimension, int capacity = 0);

  int GetDimension() const { return _dim; }
  int GetNumberOfPoints() const { return static_cast<int>(_c.size() / static_cast<std::size_t>(_dim)); }
  // Appends the point of the dimension's coordinates.
  void AddPoint(const double* coords);
  // Copies point i into coords; raises IndexOutOfRange outside the set.
  void GetPoint(int i, double* coords) const;
  double GetCoord(int i, int axis) const;
  void RemoveAll() { _c.clear(); }

  // Drops interior points lying within tolerance of the polyline of the
  // points kept (Douglas-Peucker), duplicates included; the first and last
  // points stay.
  void Simplify(double tolerance);

 private:
  int _dim;
  std::vector<double> _c;
};

#endif
