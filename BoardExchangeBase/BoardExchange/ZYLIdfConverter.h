// The writer of board files (IDF 2.0). This slice holds the choice of the
// outer loop of a board outline among its loops.
//
// Outline point lists hold triples x, y, angle: the IDF coordinates of a
// point and, for the end of a circle arc, the arc's signed included angle
// in degrees (positive counterclockwise), else 0.
//
// AnalyseListofDomain: the 1-based position of the outer loop, the one
// that reaches highest: each segment of a loop gives a candidate, the y of
// its start for a straight segment and, for an arc, the highest y the arc
// reaches (its circle's top when the arc passes it, else the higher end;
// the start's y for an arc of zero chord). The highest candidate wins, the
// later loop on equal values. The argument (a copy) is emptied; the lists
// stay with the caller. An empty argument gives 1.
#ifndef ZYLIdfConverter_h
#define ZYLIdfConverter_h

//
// Frame: model points become IDF coordinates through the board sketch's
// frame (origin and axes) and the board position; lengths written are
// multiplied by the output unit factor (file units per millimetre).
//
// Point lists of loops: AppendPointsFromEdge appends the points of one
// edge travelled with the orientation given (1 along the edge): the start
// when the list is empty, then for a line its end, for a circle arc its end
// with the signed included angle and for a full circle two half circles
// (the opposite point and the end, each +-180: a reader redraws the circle
// from them), for any other curve its sampled interior points and its end.
// ConvertBodyToListOfPoint gives the list of one loop of a body,
// ConvertSketchToListOfPoint that of a loop of a sketch's result body.
#include "ZYLIPrtSketch.h"
#include "ZYLListOfDouble.h"
#include "ZYLMathFunctionX.h"
#include "ZYLMathMatrix.h"
#include "ZYLMathTransformation.h"
#include "ZYLMathVectorialFunctionX.h"

#include <string>

class ZYLBody;
class ZYLEdge;

// Three functions of one parameter as one function of dimension 3; the
// functions stay with the caller.
class ZYLIdfVectorialFunction : public ZYLMathVectorialFunctionX {
 public:
  ZYLIdfVectorialFunction(const ZYLMathFunctionX* iX, const ZYLMathFunctionX* iY, const ZYLMathFunctionX* iZ,
                          const ZYLMathInterval& iInterval);
  void Eval(double t, double* out) const override;
  void EvalFirstDeriv(double t, double* out) const override;
  void EvalSecondDeriv(double t, double* out) const override;

 private:
  double _low, _high;
  const ZYLMathFunctionX* _f[3];
};

class ZYLIdfConverter {
 public:
  ZYLIdfConverter() = default;

  int AnalyseListofDomain(ZYLListPtrZYLListOfDouble iLists);

  // Frame.
  void SetOutputUnitFactor(double iFactor) { _unitFactor = iFactor; }
  double GetOutputUnitFactor() const { return _unitFactor; }
  void SetCoordinateTransfoPS(const ZYLMathTransformation& iPosition);
  void SetCoordinateTransfo(const double iOrigin[3], const double iFirst[3], const double iSecond[3]);
  static void GetCoordGlobalFromMathTransf(const ZYLMathTransformation& iPosition, double x, double y, double z,
                                           double& gx, double& gy, double& gz);
  static ZYLMathVector GetVectorFromMathTransf(const ZYLMathTransformation& iPosition, const ZYLMathVector& iVector);
  void GetCoordRelative(double x, double y, double z, double& rx, double& ry, double& rz) const;
  void GetCoordRelativePS(double x, double y, double z, double& rx, double& ry, double& rz) const;

  // Point lists.
  // A new list (the caller's) of loop ioLoop of the sketch's result, or
  // null (no feature, no body, no such loop); ioLoop 1 on entry becomes
  // the number of loops.
  ZYLRawColldouble* ConvertSketchToListOfPoint(const ZYLIPrtSketch_var& iSketch, const ZYLMathTransformation& iPosition,
                                               int& ioLoop);
  ZYLRawColldouble* ConvertBodyToListOfPoint(ZYLBody* iBody, const ZYLMathTransformation& iPosition, int& ioLoop);
  void AppendPointsFromEdge(ZYLEdge* iEdge, ZYLRawColldouble& ioList, short iOrientation,
                            const ZYLMathTransformation& iPosition);
  void TranscriptMathFunction(const ZYLMathFunctionX* iX, const ZYLMathFunctionX* iY, const ZYLMathFunctionX* iZ,
                              const ZYLMathInterval& iInterval, ZYLRawColldouble& ioList, int iFirst, int iForward,
                              const ZYLMathTransformation& iPosition);

  // Placement helpers.
  // The rotation in degrees of a component whose x axis runs along (ux, uy)
  // in the board frame, turned by half a turn when its z axis points down:
  // the cosine is held within [-1, 1]; a zero axis gives 0 (plus the half
  // turn).
  static double ComponentRotation(double ux, double uy, bool iZDown);
  // A text field of a record: as it is, or in double quotes when it holds a
  // blank or is a quote itself (an empty text stays empty).
  static std::string QuotedField(const std::string& iText);

 private:
  void AppendIdfPoint(ZYLRawColldouble& ioList, const ZYLMathTransformation& iPosition, const ZYLMathPoint& iPoint,
                      double iAngle) const;

  double _unitFactor = 1.0;
  ZYLMathPoint _sketchOrigin{0, 0, 0};
  ZYLMath3x3Matrix _inverseSketchAxes;
  ZYLMath3x3Matrix _boardRotation;
  ZYLMathVector _boardTranslation{0, 0, 0};
  ZYLMath3x3Matrix _inverseBoardRotation;
};

#endif
