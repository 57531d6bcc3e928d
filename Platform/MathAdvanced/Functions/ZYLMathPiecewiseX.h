// A function of one variable made of pieces, each a function over its own
// interval; the intervals follow each other (the high end of one is the
// low end of the next). The piecewise function holds a reference on each
// piece's function.
//
// Eval at x uses the piece whose interval holds x (the first one at a
// shared end), the first piece below the first interval and the last piece
// above the last one.
//
// Failures: a null function, an empty or reversed interval, or one that
// does not start where the previous ended raises ZYLMathError InvalidInput;
// a piece index out of range raises IndexOutOfRange; evaluating a function
// without pieces raises InvalidInput.
#ifndef ZYLMathPiecewiseX_h
#define ZYLMathPiecewiseX_h

#include <vector>

#include "ZYLMathFunctionX.h"

class ZYLMathPiecewiseX : public ZYLMathFunctionX {
 public:
  ZYLMathPiecewiseX() = default;
  // Takes over the caller's reference on function.
  void AddPiece(ZYLMathFunctionX* function, const ZYLMathInterval& interval);
  int GetNumberOfPieces() const { return static_cast<int>(_pieces.size()); }
  // 0-based; the function stays owned by the piecewise function.
  const ZYLMathFunctionX* GetPiece(int k) const;
  void GetInterval(int k, ZYLMathInterval& interval) const;
  // The piece holding x (see above).
  int FindPiece(double x) const;

  double Eval(double x) const override { return Piece(x).Eval(x); }
  double EvalFirstDeriv(double x) const override { return Piece(x).EvalFirstDeriv(x); }
  double EvalSecondDeriv(double x) const override { return Piece(x).EvalSecondDeriv(x); }

 protected:
  ~ZYLMathPiecewiseX() override;

 private:
  const ZYLMathFunctionX& Piece(double x) const;
  struct Entry {
    ZYLMathFunctionX* function;
    ZYLMathInterval interval;
  };
  std::vector<Entry> _pieces;
};

#endif
