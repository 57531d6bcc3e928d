// Vectorial functions of one variable: a point of dimension N (1 to 3) and
// its first two derivatives at t.
//
// Sample(interval, points, params) fills two point sets (dimension N and
// 1; both emptied first) with points of the function over the interval and
// their parameters, in increasing order. The first and last samples are
// the interval ends. Between them the interval is cut into at least
// ZYLMathSampleMinSegments equal pieces, and a piece is halved while its
// chord is farther than the sag from the function at the piece's middle or
// while its turning exceeds ZYLMathSampleMaxTurn (angle between end
// derivatives), at most ZYLMathSampleMaxDepth times.
//
// Derived classes count their evaluations in _evaluationCount if they wish
// (writers of curves made of pieces do).
//
// Failures: a point set of the wrong dimension, a dimension outside 1..3,
// a non-finite interval or a sag not above 0 raises ZYLMathError
// InvalidInput; the point sets are unchanged then.
#ifndef ZYLMathVectorialFunctionX_h
#define ZYLMathVectorialFunctionX_h

#include "ZYLMathFunctionX.h"

class ZYLMathSetOfPointsND;

constexpr int ZYLMathSampleMinSegments = 8;
constexpr int ZYLMathSampleMaxDepth = 12;
constexpr double ZYLMathSampleMaxTurn = 0.2;          // radians
constexpr double ZYLMathSampleDefaultSag = 0.001;     // mm: the modeler's resolution

class ZYLMathVectorialFunctionX {
 public:
  explicit ZYLMathVectorialFunctionX(int dimension);
  virtual ~ZYLMathVectorialFunctionX() = default;
  int GetDimension() const { return _dimension; }

  // Each writes GetDimension() values into out.
  virtual void Eval(double t, double* out) const = 0;
  virtual void EvalFirstDeriv(double t, double* out) const = 0;
  virtual void EvalSecondDeriv(double t, double* out) const = 0;

  // attributes: reserved (no attribute list is read); may be null.
  void Sample(const ZYLMathInterval& interval, ZYLMathSetOfPointsND& points, ZYLMathSetOfPointsND& params,
              const void* attributes = nullptr, double sag = ZYLMathSampleDefaultSag) const;

  int GetEvaluationCount() const { return _evaluationCount; }

 protected:
  mutable int _evaluationCount = 0;

 private:
  int _dimension;
};

#endif
