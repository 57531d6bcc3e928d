/*
 * Implements the reference count of functions and their composition, which stores both pointers
 * without AddRef because the caller's references become its own.
 */
#include "ZYLMathFunctionX.h"

#include "ZYLMathError.h"

namespace {

// outer(inner(x)) with the chain rule; holds one reference on each.
class ZYLMathCompositionX : public ZYLMathFunctionX {
 public:
  ZYLMathCompositionX(ZYLMathFunctionX* outer, ZYLMathFunctionX* inner) : _outer(outer), _inner(inner) {}
  double Eval(double x) const override { return _outer->Eval(_inner->Eval(x)); }
  double EvalFirstDeriv(double x) const override {
    return _outer->EvalFirstDeriv(_inner->Eval(x)) * _inner->EvalFirstDeriv(x);
  }
  double EvalSecondDeriv(double x) const override {
    const double y = _inner->Eval(x), d1 = _inner->EvalFirstDeriv(x);
    // With outer u^2 and inner 3 + 2x at x = 1, y is 5 and d1 is 2, giving 2 * 2 * 2 + 10 * 0 = 8.
    return _outer->EvalSecondDeriv(y) * d1 * d1 + _outer->EvalFirstDeriv(y) * _inner->EvalSecondDeriv(x);
  }

 protected:
  ~ZYLMathCompositionX() override {
    _outer->Release();
    _inner->Release();
  }

 private:
  ZYLMathFunctionX* _outer;
  ZYLMathFunctionX* _inner;
};

}  // namespace

ZYLMathFunctionX* ZYLMathFunctionX::CreateCompositionXDel(ZYLMathFunctionX* inner) {
  if (!inner) ZYLMathRaise(ZYLMathError::InvalidInput, "CreateCompositionXDel: null function");
  return new ZYLMathCompositionX(this, inner);
}

int ZYLMathFunctionX::Release() {
  // The count is copied to a local because the member is gone after the delete.
  const int left = --_count;
  if (left == 0) delete this;
  return left;
}
