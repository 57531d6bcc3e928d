// The sharpness of an edge between two faces: a geometric continuity
// (0 unknown, 1 sharp, 2 smooth, 3 G1, 7 G2) and a convexity (0 unknown,
// 1 convex, 2 razor blade, -1 concave). A plain value; its operator<<
// writes "(" continuity "," convexity ")" with the names of both.
#ifndef ZYLTopSharpness_h
#define ZYLTopSharpness_h

#include <iosfwd>

class ZYLKRNOutput;

class ZYLTopSharpness {
 public:
  ZYLTopSharpness(int continuity = 0, int convexity = 0) : _continuity(continuity), _convexity(convexity) {}
  int GetContinuity() const { return _continuity; }
  int GetConvexity() const { return _convexity; }
  void SetContinuity(int continuity) { _continuity = continuity; }
  void SetConvexity(int convexity) { _convexity = convexity; }

  // The names written by operator<<.
  static const char* ContinuityName(int continuity);
  static const char* ConvexityName(int convexity);

 private:
  int _continuity;
  int _convexity;
};

ZYLKRNOutput& operator<<(ZYLKRNOutput& output, const ZYLTopSharpness& sharpness);
std::ostream& operator<<(std::ostream& output, const ZYLTopSharpness& sharpness);

#endif
