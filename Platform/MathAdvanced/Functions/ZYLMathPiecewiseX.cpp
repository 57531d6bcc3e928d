#include "ZYLMathPiecewiseX.h"

#include <cmath>

#include "ZYLMathError.h"

ZYLMathPiecewiseX::~ZYLMathPiecewiseX() {
  for (Entry& e : _pieces) e.function->Release();
}

void ZYLMathPiecewiseX::AddPiece(ZYLMathFunctionX* function, const ZYLMathInterval& interval) {
  if (!function) ZYLMathRaise(ZYLMathError::InvalidInput, "ZYLMathPiecewiseX::AddPiece: null function");
  if (!(interval.GetLow() < interval.GetHigh()))
    ZYLMathRaise(ZYLMathError::InvalidInput, "ZYLMathPiecewiseX::AddPiece: empty interval");
  if (!_pieces.empty() && interval.GetLow() != _pieces.back().interval.GetHigh())
    ZYLMathRaise(ZYLMathError::InvalidInput, "ZYLMathPiecewiseX::AddPiece: the interval does not follow");
  _pieces.push_back({function, interval});
}

const ZYLMathFunctionX* ZYLMathPiecewiseX::GetPiece(int k) const {
  if (k < 0 || k >= GetNumberOfPieces()) ZYLMathRaise(ZYLMathError::IndexOutOfRange, "ZYLMathPiecewiseX::GetPiece");
  return _pieces[k].function;
}

void ZYLMathPiecewiseX::GetInterval(int k, ZYLMathInterval& interval) const {
  if (k < 0 || k >= GetNumberOfPieces())
    ZYLMathRaise(ZYLMathError::IndexOutOfRange, "ZYLMathPiecewiseX::GetInterval");
  interval = _pieces[k].interval;
}

int ZYLMathPiecewiseX::FindPiece(double x) const {
  if (_pieces.empty()) ZYLMathRaise(ZYLMathError::InvalidInput, "ZYLMathPiecewiseX: no piece");
  const int n = GetNumberOfPieces();
  for (int k = 0; k < n; ++k)
    if (x <= _pieces[k].interval.GetHigh()) return k;
  return n - 1;
}

const ZYLMathFunctionX& ZYLMathPiecewiseX::Piece(double x) const { return *_pieces[FindPiece(x)].function; }
