// Functions of one real variable.
//
// ZYLMathFunctionX is the base: the value and the first two derivatives at
// x. Functions are counted objects: made with new (count 1), AddRef takes
// another reference, Release gives one back and deletes the function at 0.
// A composition made by CreateCompositionXDel owns (holds a reference on)
// both of its functions and releases them when it goes.
//
// ZYLMathLinearX(c0, c1) is c0 + c1 x (constant coefficient first).
// ZYLMathInterval is a closed interval [low, high].
//
// Failures: a null function given to a composition raises ZYLMathError
// InvalidInput (MathCore); nothing is taken over then.
#ifndef ZYLMathFunctionX_h
#define ZYLMathFunctionX_h

#include <atomic>

class ZYLMathInterval {
 public:
  ZYLMathInterval() = default;
  ZYLMathInterval(double low, double high) : _low(low), _high(high) {}
  double GetLow() const { return _low; }
  double GetHigh() const { return _high; }
  void SetLow(double low) { _low = low; }
  void SetHigh(double high) { _high = high; }
  bool IsInside(double x) const { return x >= _low && x <= _high; }

 private:
  double _low = 0.0, _high = 0.0;
};

class ZYLMathFunctionX {
 public:
  ZYLMathFunctionX() = default;
  ZYLMathFunctionX(const ZYLMathFunctionX&) = delete;
  ZYLMathFunctionX& operator=(const ZYLMathFunctionX&) = delete;

  virtual double Eval(double x) const = 0;
  virtual double EvalFirstDeriv(double x) const = 0;
  virtual double EvalSecondDeriv(double x) const = 0;

  // The function this o inner (x -> this(inner(x))). The composition takes
  // over the caller's references on this function and on inner: releasing
  // the composition releases both.
  ZYLMathFunctionX* CreateCompositionXDel(ZYLMathFunctionX* inner);

  void AddRef() { ++_count; }
  // Answers the count left; the function is deleted at 0.
  int Release();

 protected:
  virtual ~ZYLMathFunctionX() = default;

 private:
  std::atomic<int> _count{1};
};

class ZYLMathLinearX : public ZYLMathFunctionX {
 public:
  ZYLMathLinearX(double c0, double c1) : _c0(c0), _c1(c1) {}
  double Eval(double x) const override { return _c0 + _c1 * x; }
  double EvalFirstDeriv(double) const override { return _c1; }
  double EvalSecondDeriv(double) const override { return 0.0; }
  void GetCoefficients(double& c0, double& c1) const { c0 = _c0, c1 = _c1; }

 private:
  double _c0, _c1;
};

#endif
