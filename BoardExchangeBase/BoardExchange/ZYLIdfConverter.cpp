/*
 * Converts sketch and body contours to loops of points in the board's frame and writes them, with
 * headers and component placements, as the text records of an IDF board file. A loop is a flat
 * list of triples x, y, angle, where the angle in degrees belongs to the segment that ends at that
 * point and 0 means straight; the conversion, WriteLoop and AnalyseListofDomain all depend on this
 * layout. The coordinate frames and the unit are shared state, so they are to be set before points
 * are converted or placements written. Records go out between OpenOutput and CloseOutput, and only
 * the latter tells whether the file is good.
 */
#include "ZYLIdfConverter.h"

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLISpecObject.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLMathConstants.h"
#include "ZYLMathLine.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLTopTools.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>

namespace {

constexpr double ZYLIdfDegree = std::numbers::pi / 180.0;

// The highest y of the arc from (x1, y1) to (x2, y2) turning by iAngle
// degrees (positive counterclockwise).
double ArcTop(double x1, double y1, double x2, double y2, double iAngle) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double chord = std::hypot(dx, dy);
  // With coincident ends the chord has no direction, and the divisions by it below would fail.
  if (chord * chord <= ZYLEpsg) return y1;
  // The angle must not be 0, since the sine of its half is a divisor; AnalyseListofDomain sends
  // only curved segments here.
  const double half = iAngle * ZYLIdfDegree / 2.0;
  // The centre lies on the chord's bisector, to the left of the travel for
  // a counterclockwise arc below half a turn.
  const double offset = (chord / 2.0) * std::cos(half) / std::sin(half);
  const double cx = (x1 + x2) / 2.0 - dy / chord * offset;
  const double cy = (y1 + y2) / 2.0 + dx / chord * offset;
  const double radius = std::hypot(x1 - cx, y1 - cy);
  // The turn from the start to the circle's top, in the arc's direction.
  const double start = std::atan2(y1 - cy, x1 - cx);
  const double sweep = std::fabs(iAngle) * ZYLIdfDegree;
  // From (1, 0) to (-1, 0) by 180 degrees the centre is (0, 0) and the start angle 0, so the top
  // is a quarter turn away, within the sweep, and the result is 1. By -180 degrees the top is
  // three quarters of a turn away, beyond the sweep, and the higher end, 0, is returned.
  double toTop = iAngle > 0 ? std::numbers::pi / 2.0 - start : start - std::numbers::pi / 2.0;
  toTop = std::fmod(toTop, 2.0 * std::numbers::pi);
  // fmod keeps the sign of its argument, so a negative rest is lifted into the range from 0 to a
  // full turn before it is compared with the sweep.
  if (toTop < 0) toTop += 2.0 * std::numbers::pi;
  return toTop <= sweep ? cy + radius : std::max(y1, y2);
}

// One coordinate of a curve as a function of the curve's parameter.
class CurveCoordinate : public ZYLMathFunctionX {
 public:
  // The curve is only pointed to and must outlive this object.
  CurveCoordinate(const ZYLCurve* iCurve, int iAxis) : _curve(iCurve), _axis(iAxis) {}
  double Eval(double t) const override { return Order(t, 0); }
  double EvalFirstDeriv(double t) const override { return Order(t, 1); }
  double EvalSecondDeriv(double t) const override { return Order(t, 2); }
  ~CurveCoordinate() override = default;

 private:
  double Order(double t, int iOrder) const {
    ZYLMathPoint point;
    ZYLMathVector d1, d2, d3;
    // One evaluation yields the point and its derivatives whatever the order asked for; the order
    // then selects among them, anything but 0 or 1 giving the second derivative.
    _curve->EvalUpToThirdDerivative(ZYLCrvParam(t), point, d1, d2, d3);
    const ZYLMathVector value = iOrder == 0 ? point.GetVector() : iOrder == 1 ? d1 : d2;
    double coords[3] = {0, 0, 0};
    value.GetCoord(coords);
    return coords[_axis];
  }
  const ZYLCurve* _curve;
  int _axis;
};

}  // namespace

// The three coordinate functions are borrowed, not copied, so they have to live as long as this
// object does.
ZYLIdfVectorialFunction::ZYLIdfVectorialFunction(const ZYLMathFunctionX* iX, const ZYLMathFunctionX* iY,
                                                 const ZYLMathFunctionX* iZ, const ZYLMathInterval& iInterval)
    : ZYLMathVectorialFunctionX(3), _low(iInterval.GetLow()), _high(iInterval.GetHigh()), _f{iX, iY, iZ} {}

void ZYLIdfVectorialFunction::Eval(double t, double* out) const {
  for (int i = 0; i < 3; ++i) out[i] = _f[i]->Eval(t);
  // Counts vector evaluations, one for the three coordinates together.
  ++_evaluationCount;
}

void ZYLIdfVectorialFunction::EvalFirstDeriv(double t, double* out) const {
  for (int i = 0; i < 3; ++i) out[i] = _f[i]->EvalFirstDeriv(t);
  ++_evaluationCount;
}

void ZYLIdfVectorialFunction::EvalSecondDeriv(double t, double* out) const {
  for (int i = 0; i < 3; ++i) out[i] = _f[i]->EvalSecondDeriv(t);
  ++_evaluationCount;
}

void ZYLIdfConverter::SetCoordinateTransfoPS(const ZYLMathTransformation& iPosition) {
  _boardRotation = iPosition.GetMatrix();
  _boardTranslation = iPosition.GetVector();
  // The inverse is kept because both GetCoordRelative and GetCoordRelativePS need it for each
  // point. The position's matrix must be invertible.
  _inverseBoardRotation = _boardRotation.GetInverse();
}

void ZYLIdfConverter::SetCoordinateTransfo(const double iOrigin[3], const double iFirst[3], const double iSecond[3]) {
  _sketchOrigin = ZYLMathPoint(iOrigin[0], iOrigin[1], iOrigin[2]);
  const ZYLMathVector first(iFirst[0], iFirst[1], iFirst[2]), second(iSecond[0], iSecond[1], iSecond[2]);
  // The two directions must not be parallel: their cross product would be null and the matrix
  // below would have no inverse.
  const ZYLMathVector normal = first ^ second;
  ZYLMath3x3Matrix axes(first, second, normal);
  _inverseSketchAxes = axes.GetInverse();
}

void ZYLIdfConverter::GetCoordGlobalFromMathTransf(const ZYLMathTransformation& iPosition, double x, double y,
                                                   double z, double& gx, double& gy, double& gz) {
  const ZYLMathPoint g = iPosition * ZYLMathPoint(x, y, z);
  g.GetCoord(gx, gy, gz);
}

ZYLMathVector ZYLIdfConverter::GetVectorFromMathTransf(const ZYLMathTransformation& iPosition,
                                                       const ZYLMathVector& iVector) {
  // A direction is turned but not shifted, so the translation is left out, unlike for a point.
  return iPosition.GetMatrix() * iVector;
}

// Undoes the sketch's frame first and the board's position second, which means that the board's
// position is taken as given in the sketch's axes. With unturned axes, a sketch origin of (10, 0,
// 0) and a board translation of (0, 5, 0), the point (12, 8, 0) becomes (2, 8, 0) and then (2, 3,
// 0).
void ZYLIdfConverter::GetCoordRelative(double x, double y, double z, double& rx, double& ry, double& rz) const {
  const ZYLMathVector w = _inverseSketchAxes * (ZYLMathPoint(x, y, z) - _sketchOrigin);
  (_inverseBoardRotation * (w - _boardTranslation)).GetCoord(rx, ry, rz);
}

// Undoes the board's position alone, for coordinates that are not seen through a sketch.
void ZYLIdfConverter::GetCoordRelativePS(double x, double y, double z, double& rx, double& ry, double& rz) const {
  (_inverseBoardRotation * (ZYLMathVector(x, y, z) - _boardTranslation)).GetCoord(rx, ry, rz);
}

void ZYLIdfConverter::AppendIdfPoint(ZYLRawColldouble& ioList, const ZYLMathTransformation& iPosition,
                                     const ZYLMathPoint& iPoint, double iAngle) const {
  double gx = 0, gy = 0, gz = 0, rx = 0, ry = 0, rz = 0;
  GetCoordGlobalFromMathTransf(iPosition, iPoint.GetX(), iPoint.GetY(), iPoint.GetZ(), gx, gy, gz);
  GetCoordRelative(gx, gy, gz, rx, ry, rz);
  // The unit factor applies to lengths only; the angle stays in degrees, and the height over the
  // board is dropped because a loop is flat.
  ioList.Append(rx * _unitFactor);
  ioList.Append(ry * _unitFactor);
  ioList.Append(iAngle);
}

double ZYLIdfConverter::ParameterTurn(ZYLEdgeCurve* iCurve, double iStart, double iSpan,
                                     const ZYLMathTransformation& iPosition) const {
  // Three points along the growing parameter, in the board's frame.
  double x[3] = {0, 0, 0}, y[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    // The samples lie at 0, a quarter and a half of the span. On a full circle these are three
    // distinct points, whereas dividing by 2 would bring the third back onto the first and leave
    // no turn to measure.
    const ZYLMathPoint p = iCurve->Eval(ZYLCrvParam(iStart + iSpan * k / 4.0));
    double gx = 0, gy = 0, gz = 0, rz = 0;
    GetCoordGlobalFromMathTransf(iPosition, p.GetX(), p.GetY(), p.GetZ(), gx, gy, gz);
    GetCoordRelative(gx, gy, gz, x[k], y[k], rz);
  }
  // The cross product of the two successive chords is positive for a counterclockwise turn. The
  // points (1, 0), (0, 1), (-1, 0) give (-1)(-1) - (1)(-1) = 2, hence 1. Points in line give 0 and
  // also count as 1.
  const double turn = (x[1] - x[0]) * (y[2] - y[1]) - (y[1] - y[0]) * (x[2] - x[1]);
  return turn < 0 ? -1.0 : 1.0;
}

// Uses the first result of the sketch that really is a body. Without one the answer is null and
// ioLoop keeps its value, since only ConvertBodyToListOfPoint writes it.
ZYLRawColldouble* ZYLIdfConverter::ConvertSketchToListOfPoint(const ZYLIPrtSketch_var& iSketch,
                                                              const ZYLMathTransformation& iPosition, int& ioLoop) {
  ZYLISpecObject_var feature(iSketch);
  if (!feature) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> results(feature->GetImplementationValue("ZYLBody"));
  if (!results) return nullptr;
  for (int i = 1; i <= results->Size(); ++i) {
    auto* body = dynamic_cast<ZYLBody*>((*results)[i].Get());
    if (body) return ConvertBodyToListOfPoint(body, iPosition, ioLoop);
  }
  return nullptr;
}

ZYLRawColldouble* ZYLIdfConverter::ConvertBodyToListOfPoint(ZYLBody* iBody, const ZYLMathTransformation& iPosition,
                                                            int& ioLoop) {
  if (!iBody) return nullptr;
  // ioLoop is the wanted domain, counted from 1, and a request for 1 also returns the number of
  // domains in it. With three domains, a call with 1 gives the first loop and sets ioLoop to 3,
  // after which 2 and 3 can be asked for. The request is saved because the next lines overwrite
  // it. A body without domains sets ioLoop to 0 and returns null.
  const int requested = ioLoop;
  const int count = iBody->GetNbDomains();
  if (ioLoop == 1) ioLoop = count;
  if (requested < 1 || requested > count) return nullptr;
  ZYLDomain* domain = iBody->GetDomain(requested);
  if (!domain) return nullptr;
  // The caller owns the list, which stays empty when the domain holds no usable edge.
  auto* list = new ZYLRawColldouble;
  for (int i = 1; i <= domain->GetNbCellUses(); ++i) {
    short orientation = 1;
    // The orientation tells whether the loop runs along the edge or against it; cells that are not
    // edges are skipped.
    auto* edge = dynamic_cast<ZYLEdge*>(domain->GetCell(i, &orientation));
    if (edge) AppendPointsFromEdge(edge, *list, orientation, iPosition);
  }
  return list;
}

void ZYLIdfConverter::AppendPointsFromEdge(ZYLEdge* iEdge, ZYLRawColldouble& ioList, short iOrientation,
                                           const ZYLMathTransformation& iPosition) {
  if (!iEdge) return;
  const bool forward = iOrientation == 1;
  short geometryOrientation = 1;
  ZYLEdgeCurve* edgeCurve = iEdge->GetCurve(&geometryOrientation);
  if (!edgeCurve) return;
  const bool curveForward = geometryOrientation == 1;
  ZYLMathPoint start, end;
  ZYLTopTools::EvalExtremities(iEdge, start, end);
  // Only the first edge writes its starting point; each later edge relies on starting where the
  // previous one ended. A square therefore gives five points, the last repeating the first, which
  // closes the loop.
  if (ioList.Size() == 0) AppendIdfPoint(ioList, iPosition, forward ? start : end, 0.0);
  const ZYLMathPoint& last = forward ? end : start;
  ZYLCrvParam first, second;
  iEdge->GetVerticesParamsOnEdgeCurve(&first, &second);
  // The parameters belong to the edge's start and end vertices and may come in falling order,
  // which is why min and max are taken wherever an interval is needed.
  const double t1 = first.GetParam(), t2 = second.GetParam();

  ZYLEdgeCurveIterator curves(edgeCurve);
  for (ZYLCurve* curve = curves.Next(); curve; curve = curves.Next()) {
    if (dynamic_cast<ZYLLine*>(curve) || dynamic_cast<ZYLPLine*>(curve)) {
      AppendIdfPoint(ioList, iPosition, last, 0.0);
    } else if (dynamic_cast<ZYLCircle*>(curve) || dynamic_cast<ZYLPCircle*>(curve)) {
      // The difference runs from end to start, so it is negative for a growing parameter. For an
      // edge and curve both forward, from 0 to a quarter turn, counterclockwise on the board, d is
      // -pi/2 and the sign -1, which makes +90 degrees. The same edge travelled backward gets the
      // sign 1 and -90 degrees.
      const double d = t1 - t2;
      // The curve's parameter turns about its own axis; a sketch on the
      // board's bottom face turns it about the board's -z, and the file's
      // angles turn about +z.
      const double sign = (forward ? 1.0 : -1.0) * (curveForward ? -1.0 : 1.0) *
                          ParameterTurn(edgeCurve, std::min(t1, t2), std::fabs(d), iPosition);
      // The start and end of a full circle coincide, so a single segment would have no chord from
      // which to find the centre, as ArcTop needs. The comparison allows 0.01 radian of
      // difference.
      if (std::fabs(std::fabs(d) - 2.0 * std::numbers::pi) <= 0.01) {
        // A full circle: two half circles through the opposite point.
        const double half = sign * (d > 0 ? 180.0 : -180.0);
        // The middle parameter gives the point opposite the start, and both halves turn the same
        // way.
        AppendIdfPoint(ioList, iPosition, edgeCurve->Eval(ZYLCrvParam((t1 + t2) / 2.0)), half);
        AppendIdfPoint(ioList, iPosition, last, half);
      } else {
        // The factor is 180 / pi, radians to degrees.
        AppendIdfPoint(ioList, iPosition, last, sign * d * 57.29577951308232);
      }
    } else {
      // Sampled along the edge's travel: the edge's start is in the list,
      // its end follows.
      const CurveCoordinate x(edgeCurve, 0), y(edgeCurve, 1), z(edgeCurve, 2);
      // Samples come in growing parameter order. They fit the travel when the edge's parameters
      // grow and it runs forward, or when they fall and it runs backward; in the two other cases
      // they are appended in reverse.
      TranscriptMathFunction(&x, &y, &z, ZYLMathInterval(std::min(t1, t2), std::max(t1, t2)), ioList, 1,
                             (t1 <= t2) == forward ? 1 : 0, iPosition);
      AppendIdfPoint(ioList, iPosition, last, 0.0);
    }
  }
}

void ZYLIdfConverter::TranscriptMathFunction(const ZYLMathFunctionX* iX, const ZYLMathFunctionX* iY,
                                             const ZYLMathFunctionX* iZ, const ZYLMathInterval& iInterval,
                                             ZYLRawColldouble& ioList, int iFirst, int iForward,
                                             const ZYLMathTransformation& iPosition) {
  if (!iX || !iY || !iZ) return;
  const ZYLIdfVectorialFunction function(iX, iY, iZ, iInterval);
  ZYLMathSetOfPointsND points(3, 50), params(1, 50);
  function.Sample(iInterval, points, params);
  const int n = points.GetNumberOfPoints();
  // With iFirst 1 the sample at the start of the travel is left out, and the one at its end is
  // left out in any case, for the caller to add exactly. Of five samples, numbered 0 to 4, forward
  // travel then appends 1, 2, 3 and reverse travel 3, 2, 1.
  const int s = iFirst == 1 ? 1 : 0;
  auto append = [&](int i) {
    double p[3] = {0, 0, 0};
    points.GetPoint(i, p);
    // The angle 0 turns the curve into a chain of straight segments.
    AppendIdfPoint(ioList, iPosition, ZYLMathPoint(p[0], p[1], p[2]), 0.0);
  };
  if (iForward == 1) {
    for (int i = s; i <= n - 2; ++i) append(i);
  } else {
    for (int i = n - s - 1; i >= 1; --i) append(i);
  }
}

void ZYLIdfConverter::SetUnit(const ZYLUnicodeString& iUnit) {
  _unit = iUnit;
  const std::string word = iUnit.ConvertToChar();
  // The factor converts from millimetres: a THOU is a thousandth of an inch, so 25.4 becomes 1000.
  // Another word is stored for the header but leaves the factor as it was.
  if (word == "MM") _unitFactor = 1.0;
  if (word == "THOU") _unitFactor = 39.37007874015748;
}

HRESULT ZYLIdfConverter::OpenOutput(const std::string& iPath) {
  if (_out.is_open()) _out.close();
  _complete = true;
  // The status stays a failure until CloseOutput has judged the file, so a run broken off midway
  // does not pass for a success.
  _status = E_FAIL;
  _out.clear();
  // An existing file of that name is emptied at this point, before any record is written.
  _out.open(iPath, std::ios::out | std::ios::trunc);
  return _out.is_open() && _out.good() ? S_OK : E_FAIL;
}

HRESULT ZYLIdfConverter::CloseOutput() {
  // Closing without an open output counts as a failure, and so does a second close, which replaces
  // the earlier status.
  if (!_out.is_open()) return _status = E_FAIL;
  _out.close();
  // A write refused on the way (a full disk) or at the flush of the close.
  const bool written = !_out.fail();
  _out.clear();
  // A file that was written without error still fails if it was marked incomplete on the way.
  return _status = written && _complete ? S_OK : E_FAIL;
}

void ZYLIdfConverter::WriteRecord(const std::string& iText) {
  // Without an open output the record is dropped silently; an error while writing stays in the
  // stream until CloseOutput reads it.
  if (_out.is_open()) _out << iText << '\n';
}

std::string ZYLIdfConverter::Real(double iValue) {
  char text[64];
  // Six decimals are written, so -0.0000001 is first printed as -0.000000 and then loses its sign
  // below.
  std::snprintf(text, sizeof text, "%f", iValue);
  // A value that rounds to zero is written unsigned.
  if (text[0] == '-' && std::strspn(text + 1, "0.") == std::strlen(text + 1)) return text + 1;
  return text;
}

std::string ZYLIdfConverter::YearPart(int iYear) {
  if (iYear < 2000) {
    // The second modulo keeps the result between 0 and 99 for negative years too; 1998 gives "98"
    // and 1905 gives "05".
    const int last = ((iYear % 100) + 100) % 100;
    return (last < 10 ? "0" : "") + std::to_string(last);
  }
  if (iYear == 2000) return "00";
  return "0" + std::to_string(iYear - 2000);
}

std::string ZYLIdfConverter::FileRecord(const std::tm& iTime) {
  // std::tm counts months from 0 and years from 1900, hence the two corrections. Day and time are
  // not padded: 7 March 1998 at 09:05:00 reads 3/7/98.9:5:0.
  return "BOARD_FILE 2.0 \"ZYLMO RUVI3\" " + std::to_string(iTime.tm_mon + 1) + "/" + std::to_string(iTime.tm_mday) +
         "/" + YearPart(iTime.tm_year + 1900) + "." + std::to_string(iTime.tm_hour) + ":" +
         std::to_string(iTime.tm_min) + ":" + std::to_string(iTime.tm_sec) + " 1 ";
}

void ZYLIdfConverter::WriteFileHeader() {
  std::tm now{};
  // A clock supplied to the converter replaces the system time, which allows a repeatable header.
  if (_clock) {
    now = _clock();
  } else {
    const std::time_t t = std::time(nullptr);
    localtime_r(&t, &now);
  }
  WriteRecord(".HEADER");
  WriteRecord(FileRecord(now));
}

void ZYLIdfConverter::WriteBoardRecord(const std::string& iBoardName) {
  // Spaces separate the fields of a record, so they are taken out of the name: "Main Board" in MM
  // gives "MainBoard MM".
  std::string name;
  for (char ch : iBoardName)
    if (ch != ' ') name += ch;
  WriteRecord(name + " " + _unit.ConvertToChar());
  WriteRecord(".END_HEADER");
}

void ZYLIdfConverter::WriteHeader(const std::string* iBoardName) {
  WriteFileHeader();
  // Without a name neither the board record nor .END_HEADER is written, and the mark makes
  // CloseOutput report a failure.
  if (!iBoardName) {
    MarkIncomplete();
    return;
  }
  WriteBoardRecord(*iBoardName);
}

void ZYLIdfConverter::WriteLoop(const ZYLRawColldouble& iList, int iLabel, int iWide) {
  const std::string first(iWide ? 7 : 6, ' '), other(iWide ? 8 : 6, ' ');
  // The list counts from 1 and is read three values at a time; a rest shorter than a triple is not
  // written.
  for (int j = 1; j + 2 <= iList.Size(); j += 3)
    WriteRecord(std::to_string(iLabel) + first + Real(iList[j]) + other + Real(iList[j + 1]) + other +
                Real(iList[j + 2]));
}

double ZYLIdfConverter::ComponentRotation(double ux, double uy, bool iZDown) {
  const double offset = iZDown ? 3.14159265359 : 0.0;
  const double n = std::hypot(ux, uy);
  double angle = offset;
  if (n > 0.0) {
    // acos covers only half a turn, so the sign of uy decides the side: (0, -1) gives -90 degrees,
    // or 90 with the z axis down, where 180 is the base. The clamp absorbs rounding that would
    // push the ratio past 1 and make acos return no number. A null direction yields the base angle
    // alone.
    const double turn = std::acos(std::clamp(ux / n, -1.0, 1.0));
    angle = uy / n >= 0.0 ? offset + turn : offset - turn;
  }
  return angle * (180.0 / 3.14159265359);
}

std::string ZYLIdfConverter::QuotedField(const std::string& iText) {
  if (iText.find_first_of(" \t\"") == std::string::npos) return iText;
  std::string quoted = "\"";
  // An inner double quote becomes an apostrophe so that it cannot end the field early.
  for (char c : iText) quoted += c == '"' ? '\'' : c;
  return quoted + "\"";
}

int ZYLIdfConverter::FindTypeInAlist(ZYLUnicodeString iText, const ZYLListValZYLUnicodeString* iList) {
  if (!iList) return 0;
  for (int i = 1; i <= iList->Size(); ++i)
    if ((*iList)[i] == iText) return 1;
  return 0;
}

std::string ZYLIdfConverter::ReferenceDesignator(const std::string& iName) {
  const std::string::size_type dot = iName.find('.');
  if (dot == std::string::npos || dot == 0) return iName;
  // Removes the first dot and the two characters after it: "U1.12A" becomes "U1A". The min covers
  // names that end sooner, such as "U1.1", where substr would otherwise throw. A name that begins
  // with a dot is returned whole.
  return iName.substr(0, dot) + iName.substr(std::min(iName.size(), dot + 3));
}

std::string ZYLIdfConverter::RegionName(const std::string& iAlias) {
  // At most one trailing character is cut, so "REGION_" gives "REGION". The cast is needed because
  // isalnum is undefined for negative char values.
  if (iAlias.empty() || std::isalnum(static_cast<unsigned char>(iAlias.back()))) return iAlias;
  return iAlias.substr(0, iAlias.size() - 1);
}

std::string ZYLIdfConverter::KeepoutHeights(double iMaximum, const double* iMinimum, double iMultiplier) const {
  std::string text = Real(iMaximum * _unitFactor * iMultiplier * 1000.0);
  // The minimum changes its sign as it is written: with MM and a multiplier of 1, a maximum of
  // 0.002 and a minimum of -0.001 read 2.000000 and 1.000000. A null minimum leaves a single
  // field.
  if (iMinimum) text += "   " + Real(*iMinimum * _unitFactor * iMultiplier * -1000.0);
  return text;
}

void ZYLIdfConverter::WritePlacement(const std::string& iPackage, const std::string& iPartNumber,
                                     const std::string& iDesignator, double x, double y, double iRotation,
                                     const std::string& iSide, const std::string& iStatus) {
  const std::string wide(14, ' '), ten(10, ' ');
  // An empty text is written "" so that the fields after it keep their
  // places.
  auto field = [](const std::string& iText) { return iText.empty() ? std::string("\"\"") : QuotedField(iText); };
  WriteRecord(field(iPackage) + wide + field(iPartNumber) + wide + field(iDesignator));
  // The status closes the record, so an empty one displaces no other field and needs no pair of
  // quotes.
  WriteRecord(Real(x * _unitFactor) + ten + Real(y * _unitFactor) + ten + Real(iRotation) + ten + iSide +
              std::string(6, ' ') + QuotedField(iStatus));
}

void ZYLIdfConverter::PlaceComponent(const ZYLMathTransformation& iPosition, const ZYLMathPlane* iPadPlane,
                                     double& oX, double& oY, double& oRotation, std::string& oSide) const {
  const ZYLMathVector t = iPosition.GetVector();
  double oz = 0;
  // With a pad plane the position is read through the sketch's frame and the side comes from
  // comparing planes; without one the board's position alone is undone and the height decides the
  // side.
  if (iPadPlane) {
    GetCoordRelative(t.GetX(), t.GetY(), t.GetZ(), oX, oY, oz);
    oSide = ComparePlaneToTop(*iPadPlane, iPosition) ? "TOP" : "BOTTOM";
    double xx = 0, xy = 0, xz = 0, zx = 0, zy = 0, zz = 0, gx = 0, gy = 0, gz = 0;
    // The images of (1, 0, 0) and (0, 0, 1) are points, so the component's own origin is
    // subtracted below to obtain directions. An x axis image one unit along the board's y gives 90
    // degrees, and a z image below the origin means that the component is upside down.
    GetCoordGlobalFromMathTransf(iPosition, 1, 0, 0, gx, gy, gz);
    GetCoordRelative(gx, gy, gz, xx, xy, xz);
    GetCoordGlobalFromMathTransf(iPosition, 0, 0, 1, gx, gy, gz);
    GetCoordRelative(gx, gy, gz, zx, zy, zz);
    oRotation = ComponentRotation(xx - oX, xy - oY, zz - oz < 0.0);
    return;
  }
  GetCoordRelativePS(t.GetX(), t.GetY(), t.GetZ(), oX, oY, oz);
  // Squaring compares the height with the squared tolerance whatever its sign; a component at
  // height zero is on the bottom.
  oSide = oz * oz <= ZYLSquareEpsg ? "BOTTOM" : "TOP";
  ZYLMathLine axis;
  double angle = 0.0;
  if (!iPosition.IsRotation(axis, angle)) angle = 0.0;
  oRotation = angle * (180.0 / 3.14159265359);
}

void ZYLIdfConverter::SetSidePlanes(const ZYLMathPlane& iTop, const ZYLMathPlane& iBottom) {
  _top = iTop;
  _bottom = iBottom;
  // Until this is set the plane comparisons answer 0, and PlaceComponent with a pad plane then
  // reports BOTTOM.
  _hasSides = true;
}

int ZYLIdfConverter::ComparePlane(const ZYLMathPlane* iSide, const ZYLMathPlane& iPlane,
                                  const ZYLMathTransformation& iPosition) const {
  if (!_hasSides || !iSide) return 0;
  // The compared plane is given in the component's frame and the side in the board's, so each is
  // carried by its own position into common coordinates.
  const ZYLMathPoint g = iPosition * iPlane.GetOrigin();
  const ZYLMathVector n = GetVectorFromMathTransf(iPosition, iPlane.GetNormal());
  ZYLMathTransformation board;
  board.SetMatrix(_boardRotation);
  board.SetVector(_boardTranslation);
  const ZYLMathPoint gt = board * iSide->GetOrigin();
  const ZYLMathVector nt = GetVectorFromMathTransf(board, iSide->GetNormal());
  const double d = ZYLMathPlane(gt, nt).Distance(g);
  // Both tests are needed: a tilted plane can have its origin on the side, and a parallel one can
  // lie at another height.
  return d * d <= ZYLSquareEpsg && n.IsParallel(nt, ZYLEpsg) ? 1 : 0;
}

int ZYLIdfConverter::ComparePlaneToTop(const ZYLMathPlane& iPlane, const ZYLMathTransformation& iPosition) const {
  return ComparePlane(&_top, iPlane, iPosition);
}

int ZYLIdfConverter::ComparePlaneToBottom(const ZYLMathPlane& iPlane, const ZYLMathTransformation& iPosition) const {
  return ComparePlane(&_bottom, iPlane, iPosition);
}

// Finds the loop that reaches the highest y and returns its position, counted from 1. A loop
// enclosing the others reaches above them, so it is the one found. Tops of 5 and 10 give 2;
// without any segment the answer is 1.
int ZYLIdfConverter::AnalyseListofDomain(ZYLListPtrZYLListOfDouble iLists) {
  double best = -ZYLMathInfinite;
  int result = 1;
  for (int q = 1; q <= iLists.Size(); ++q) {
    const ZYLRawColldouble* list = iLists[q];
    if (!list) continue;
    for (int j = 1; j + 5 <= list->Size(); j += 3) {
      const double x1 = (*list)[j], y1 = (*list)[j + 1];
      // The angle stands with the segment's end, hence in the following triple. For the same
      // reason the loop stops one point early: in a closed list the last point only repeats the
      // first.
      const double angle = (*list)[j + 5];
      const double candidate =
          angle * angle <= ZYLEpsg * ZYLEpsg ? y1 : ArcTop(x1, y1, (*list)[j + 3], (*list)[j + 4], angle);
      // Between equal heights the later loop wins.
      if (candidate >= best) {
        best = candidate;
        result = q;
      }
    }
  }
  iLists.RemoveAll();
  return result;
}
