// A function of one variable made of segments, each a function over its own
// interval; the intervals follow each other (the high end of one is the
// low end of the next). The function holds a reference on each
// segment's function.
//
// Eval at x uses the segment whose interval holds x (the first one at a
// shared end), the first segment below the first interval and the last segment
// above the last one.
//
// Failures: a null function, an empty or reversed interval, or one that
// does not start where the previous ended raises ZYLMathError InvalidInput;
// a segment index out of range raises IndexOutOfRange; evaluating a function
// without segments raises InvalidInput.
#ifndef ZYLMathPiecewiseX_h
#define ZYLMathPiecewiseX_h

#include <vector>

#include "ZYLMathFunctionX.h"

class ZYLMathPiecewiseX : public ZYLMathFunctionX {
 public:
  ZYLMathPiecewiseX() = default;
  // Takes over the caller's reference on function.
  void AddSegment(ZYLMathFunctionX* function, const ZYLMathInterval& interval);
  int GetNumberOfSegments() const { return static_cast<int>(_segments.size()); }
  // 0-based; the function stays owned by the function.
  const ZYLMathFunctionX* GetSegment(int k) const;
  void GetInterval(int k, ZYLMathInterval& interval) const;
  // The segment holding x (see above).
  int FindSegment(double x) const;

  double Eval(double x) const override { return Segment(x).Eval(x); }
  double EvalFirstDeriv(double x) const override { return Segment(x).EvalFirstDeriv(x); }
  double EvalSecondDeriv(double x) const override { return Segment(x).EvalSecondDeriv(x); }

 protected:
  ~ZYLMathPiecewiseX() override;

 private:
  const ZYLMathFunctionX& Segment(double x) const;
  struct Entry {
    ZYLMathFunctionX* function;
    ZYLMathInterval interval;
  };
  std::vector<Entry> _segments;
};

#endif
