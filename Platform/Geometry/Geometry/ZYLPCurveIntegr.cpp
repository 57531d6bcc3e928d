/*
 * Integrates Green's area form along a p-curve arc by cutting the parameter span into equal pieces
 * and applying an 8-point quadrature to each. The constructor checks and keeps the inputs, and
 * Area() recomputes the sum at each call. The p-curve is held by a plain pointer, so it must
 * outlive the last call to Area().
 */
#include "ZYLPCurveIntegr.h"

#include <cmath>

#include "ZYLKRNError.h"
#include "ZYLPCurve.h"

namespace {
// Gauss-Legendre nodes and weights of order 8 on [-1, 1].
constexpr double kNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                              0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
constexpr double kWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                                0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
constexpr double kMaxPiece = ZYLPI / 16;  // per quadrature piece (angles for circles)
constexpr int kMaxPieces = 1 << 16;
}  // namespace

ZYLPCurveIntegr::ZYLPCurveIntegr(const ZYLSurface* surface, const ZYLSurParam& reference, const ZYLPCurve* pcurve,
                                 const ZYLCrvParam& t0, const ZYLCrvParam& t1)
    : _pcurve(pcurve), _reference(reference), _t0(t0.GetParam()), _t1(t1.GetParam()) {
  // The surface serves only for this identity check and is not kept; a null surface skips the
  // check.
  if (!pcurve || (surface && pcurve->GetSurface() != surface) || !std::isfinite(_t0) || !std::isfinite(_t1))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "ZYLPCurveIntegr");
}

double ZYLPCurveIntegr::Area() const {
  // The span keeps its sign: with t1 below t0, h is negative and the area changes sign.
  const double span = _t1 - _t0;
  if (span == 0.0) return 0.0;
  const double ru = _reference.GetParamU(), rv = _reference.GetParamV();
  const double wanted = std::ceil(std::fabs(span) / kMaxPiece);
  // The clamp is made on the double, before the cast, so a huge span cannot overflow the int. A
  // span of ZYLPI gives 16 pieces, hence 128 evaluations.
  const int pieces = wanted < 1 ? 1 : (wanted > kMaxPieces ? kMaxPieces : static_cast<int>(wanted));
  const double h = span / pieces;
  double sum = 0.0;
  ZYLPCrvDerivs d;
  for (int k = 0; k < pieces; ++k) {
    const double mid = _t0 + (k + 0.5) * h;
    double piece = 0.0;
    for (int i = 0; i < 8; ++i) {
      _pcurve->EvalParamAt(mid + 0.5 * h * kNodes[i], d);
      piece += kWeights[i] * ((d.u - ru) * d.dv - (d.v - rv) * d.du);
    }
    // The factor 0.5 * h rescales the rule from [-1, 1] to a piece of width h; the 1/2 of the area
    // formula is applied once, at the return.
    sum += piece * 0.5 * h;
  }
  return 0.5 * sum;
}
