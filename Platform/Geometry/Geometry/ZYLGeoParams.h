// Parameters and limits on curves and surfaces.
//
// ZYLCrvParam is one curve parameter; ZYLCrvLimits a closed interval of
// them. ZYLSurParam is a (u, v) pair; ZYLSurLimits a rectangle of them.
// Limits may be empty (low above high), which is the state of a new
// ZYLCrvLimits or ZYLSurLimits; AddInside grows them. The tolerant tests
// take the tolerance in parameter space (see ZYLGeoTolerance.h).
#ifndef ZYLGeoParams_h
#define ZYLGeoParams_h

#include "ZYLMathConstants.h"

// Plain value types for positions and ranges in parameter space, in one dimension for curves and
// in two for surfaces. Limits store their bounds exactly as given: nothing reorders or checks
// them, so a low above its high simply means empty. New limits start inverted, and points fed to
// AddInside then grow them to the smallest range that holds them all. The ratio forms of SetParam
// go the other way, from limits or two end parameters to a position inside. Equality is exact
// throughout, and only IsInside takes a tolerance.
class ZYLCrvParam {
 public:
  ZYLCrvParam() = default;
  explicit ZYLCrvParam(double param) : _param(param) {}
  double GetParam() const { return _param; }
  void SetParam(double param) { _param = param; }
  // The parameter at ratio between start and end (0: start, 1: end).
  void SetParam(double ratio, const ZYLCrvParam& start, const ZYLCrvParam& end) {
    // Linear, with no clamping: between 2 and 6, ratio 0.25 gives 3 and ratio 1.5 gives 8, beyond
    // end.
    _param = start._param + ratio * (end._param - start._param);
  }
  bool operator==(const ZYLCrvParam& other) const { return _param == other._param; }
  bool operator<(const ZYLCrvParam& other) const { return _param < other._param; }
  bool operator>(const ZYLCrvParam& other) const { return _param > other._param; }
  bool operator<=(const ZYLCrvParam& other) const { return _param <= other._param; }
  bool operator>=(const ZYLCrvParam& other) const { return _param >= other._param; }

 private:
  double _param = 0.0;
};

class ZYLCrvLimits {
 public:
  ZYLCrvLimits() = default;
  ZYLCrvLimits(double low, double high) : _low(low), _high(high) {}
  ZYLCrvLimits(const ZYLCrvParam& low, const ZYLCrvParam& high) : _low(low.GetParam()), _high(high.GetParam()) {}
  void GetLow(ZYLCrvParam& p) const { p.SetParam(_low); }
  void GetHigh(ZYLCrvParam& p) const { p.SetParam(_high); }
  double GetLow() const { return _low; }
  double GetHigh() const { return _high; }
  void SetLow(double v) { _low = v; }
  void SetHigh(double v) { _high = v; }
  void SetLow(const ZYLCrvParam& p) { _low = p.GetParam(); }
  void SetHigh(const ZYLCrvParam& p) { _high = p.GetParam(); }
  // Written as a negated <= so that a NaN bound also counts as empty. Equal bounds are not empty:
  // they hold one parameter.
  bool IsEmpty() const { return !(_low <= _high); }
  void SetToEmpty() {
    // Inverted bounds, so that the first AddInside replaces both of them.
    _low = ZYLMathInfinite;
    _high = -ZYLMathInfinite;
  }
  void AddInside(const ZYLCrvParam& p) {
    // Two separate tests, not an else-if: on empty limits a first parameter 5 must become both
    // bounds and give [5, 5].
    if (p.GetParam() < _low) _low = p.GetParam();
    if (p.GetParam() > _high) _high = p.GetParam();
  }
  bool IsInside(const ZYLCrvParam& p, double tolerance = 0.0) const {
    // Both ends are included and moved outward by the tolerance: [0, 1] with 0.01 accepts 1.005.
    return p.GetParam() >= _low - tolerance && p.GetParam() <= _high + tolerance;
  }
  bool operator==(const ZYLCrvLimits& other) const { return _low == other._low && _high == other._high; }

 private:
  double _low = ZYLMathInfinite;
  double _high = -ZYLMathInfinite;
};

class ZYLSurLimits;

class ZYLSurParam {
 public:
  ZYLSurParam() = default;
  ZYLSurParam(double u, double v) : _u(u), _v(v) {}
  double GetParamU() const { return _u; }
  double GetParamV() const { return _v; }
  void GetParams(double& u, double& v) const { u = _u, v = _v; }
  void SetParams(double u, double v) { _u = u, _v = v; }
  // The parameter at ratios (ru, rv) of limits.
  void SetParam(double ratioU, double ratioV, const ZYLSurLimits& limits);
  bool operator==(const ZYLSurParam& other) const { return _u == other._u && _v == other._v; }

 private:
  double _u = 0.0;
  double _v = 0.0;
};

class ZYLSurLimits {
 public:
  ZYLSurLimits() = default;
  ZYLSurLimits(double lowU, double lowV, double highU, double highV)
      : _lowU(lowU), _lowV(lowV), _highU(highU), _highV(highV) {}
  void GetLow(ZYLSurParam& p) const { p.SetParams(_lowU, _lowV); }
  void GetHigh(ZYLSurParam& p) const { p.SetParams(_highU, _highV); }
  // The order here is low and high of u, then of v, unlike the constructor's two lows then two
  // highs. All are doubles, so a mix-up compiles silently.
  void GetExtremities(double& lowU, double& highU, double& lowV, double& highV) const {
    lowU = _lowU, highU = _highU, lowV = _lowV, highV = _highV;
  }
  // One inverted direction is enough to make the whole rectangle empty.
  bool IsEmpty() const { return !(_lowU <= _highU && _lowV <= _highV); }
  void SetToEmpty() { *this = ZYLSurLimits(); }
  void AddInside(const ZYLSurParam& p) {
    if (p.GetParamU() < _lowU) _lowU = p.GetParamU();
    if (p.GetParamU() > _highU) _highU = p.GetParamU();
    if (p.GetParamV() < _lowV) _lowV = p.GetParamV();
    if (p.GetParamV() > _highV) _highV = p.GetParamV();
  }
  bool IsInside(const ZYLSurParam& p, double tolerance = 0.0) const {
    // The same tolerance applies to u and v, whatever their scales.
    return p.GetParamU() >= _lowU - tolerance && p.GetParamU() <= _highU + tolerance &&
           p.GetParamV() >= _lowV - tolerance && p.GetParamV() <= _highV + tolerance;
  }
  bool operator==(const ZYLSurLimits& o) const {
    return _lowU == o._lowU && _lowV == o._lowV && _highU == o._highU && _highV == o._highV;
  }

 private:
  double _lowU = ZYLMathInfinite;
  double _lowV = ZYLMathInfinite;
  double _highU = -ZYLMathInfinite;
  double _highV = -ZYLMathInfinite;
};

// Defined after ZYLSurLimits because it needs the complete class. Ratios are not clamped: (0.5,
// 0.25) over u in [0, 10] and v in [0, 4] gives (5, 1).
inline void ZYLSurParam::SetParam(double ratioU, double ratioV, const ZYLSurLimits& limits) {
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  _u = lu + ratioU * (hu - lu);
  _v = lv + ratioV * (hv - lv);
}

#endif
