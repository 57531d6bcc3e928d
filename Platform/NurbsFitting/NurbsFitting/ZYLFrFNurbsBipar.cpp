/*
 * Holds one surface form and changes it by replacing either the whole form or one of its knot
 * vectors, leaving the NURBS arithmetic to ZYLNurbsKernel. Methods that take a direction turn 1 or
 * 2 into a flag through one helper, which refuses other values. To edit pole lines, take them with
 * GetMultiForm, change that copy and give it back to SetGlobal with the same direction; until then
 * this form is unchanged.
 */
#include "ZYLFrFNurbsBipar.h"

#include "ZYLGeoFactory.h"
#include "ZYLGeoOpErrors.h"
#include "ZYLMathNurbsMultiForm.h"
#include "ZYLNurbsSurface.h"

namespace {

constexpr const char* kBiparOp = "FrFNurbsBipar";
constexpr int kDirectionU = 1;
constexpr int kDirectionV = 2;

bool AlongU(int direction) {
  if (direction != kDirectionU && direction != kDirectionV) ZYLGeoOpBadInput(kBiparOp, "direction");
  return direction == kDirectionU;
}

// nU and nV are not stored; they only have to agree with the counts the form itself reports. With
// rational 0 the weights passed in are dropped.
ZYLNurbsSurfaceForm BiparFromData(const std::vector<ZYLMathPoint>& points, int rational, const ZYLKnotVector& knotsU,
                                  const ZYLKnotVector& knotsV, int32_t nU, int32_t nV,
                                  const std::vector<double>& weights) {
  ZYLNurbsSurfaceForm f;
  f.knotsU = knotsU;
  f.knotsV = knotsV;
  f.poles = points;
  if (rational) f.weights = weights;
  if (nU != f.CountU() || nV != f.CountV() || !ZYLNurbsKernel::IsValid(f))
    ZYLGeoOpBadInput(kBiparOp, "poles, knots or weights");
  return f;
}

ZYLNurbsSurfaceForm BiparFromForms(const ZYLMathNurbsMultiForm& forms, int32_t firstForm, int32_t lastForm) {
  // Two forms are the least accepted, because the degree across is one less than their number and
  // must not be 0.
  if (firstForm < 1 || lastForm <= firstForm || lastForm > forms.GetNumberOfForms())
    ZYLGeoOpBadInput(kBiparOp, "forms");
  // The closed 1-based range becomes a half-open one: forms 2 to 4 run from begin() + 1 up to
  // begin() + 4, three lines.
  const std::vector<ZYLNurbsCurveForm> lines(forms.GetForms().begin() + (firstForm - 1),
                                             forms.GetForms().begin() + lastForm);
  const int32_t degree = lastForm - firstForm;
  // Two end knots of multiplicity degree + 1 make a single span with one pole per line: three
  // lines give degree 2, multiplicities 3 and 3, and 6 - 2 - 1 = 3 poles.
  const ZYLKnotVector across(degree, {0.0, 1.0}, {degree + 1, degree + 1});
  // The forms are lines along U (one per V pole).
  return ZYLNurbsKernel::FromLines(lines, true, across);
}

}  // namespace

ZYLFrFNurbsBipar::ZYLFrFNurbsBipar(const std::vector<ZYLMathPoint>& points, int rational, const ZYLKnotVector& knotsU,
                                   const ZYLKnotVector& knotsV, int32_t nU, int32_t nV,
                                   const std::vector<double>& weights)
    : _form(BiparFromData(points, rational, knotsU, knotsV, nU, nV, weights)) {}

ZYLFrFNurbsBipar::ZYLFrFNurbsBipar(const ZYLMathNurbsMultiForm& forms, int32_t firstForm, int32_t lastForm)
    : _form(BiparFromForms(forms, firstForm, lastForm)) {}

ZYLFrFNurbsBipar::ZYLFrFNurbsBipar(ZYLNurbsSurfaceForm form) : _form(std::move(form)) {
  if (!ZYLNurbsKernel::IsValid(_form)) ZYLGeoOpBadInput(kBiparOp, "form");
}

const ZYLKnotVector& ZYLFrFNurbsBipar::GetKnotVector(int direction) const {
  return AlongU(direction) ? _form.knotsU : _form.knotsV;
}

void ZYLFrFNurbsBipar::ActiveSplit(double u0, double u1, double v0, double v1) {
  _form = ZYLNurbsKernel::Segment(_form, u0, u1, v0, v1);
}

std::unique_ptr<ZYLMathNurbsMultiForm> ZYLFrFNurbsBipar::GetMultiForm(int direction) const {
  return std::make_unique<ZYLMathNurbsMultiForm>(ZYLNurbsKernel::Lines(_form, AlongU(direction)));
}

void ZYLFrFNurbsBipar::SetGlobal(const ZYLMathNurbsMultiForm& lines, int direction) {
  const bool alongU = AlongU(direction);
  // Degree and knots along the direction come from the lines, so they may differ from the old
  // ones.
  _form = ZYLNurbsKernel::FromLines(lines.GetForms(), alongU, alongU ? _form.knotsV : _form.knotsU);
}

std::vector<std::unique_ptr<ZYLFrFNurbsBipar>> ZYLFrFNurbsBipar::Explode(int direction,
                                                                         const std::vector<double>& cuts) const {
  const bool alongU = AlongU(direction);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  _form.knotsU.GetParamRange(u0, u1);
  _form.knotsV.GetParamRange(v0, v1);
  std::vector<double> bounds = {alongU ? u0 : v0};
  const double last = alongU ? u1 : v1;
  for (const double c : cuts) {
    // The negated tests also refuse NaN, and comparing with the last bound refuses repeated or
    // unsorted cuts. On [0, 1], cuts 0.3 and 0.7 give bounds 0, 0.3, 0.7, 1 and so three pieces.
    if (!(c > bounds.back()) || !(c < last)) ZYLGeoOpBadInput(kBiparOp, "cuts");
    bounds.push_back(c);
  }
  bounds.push_back(last);
  std::vector<std::unique_ptr<ZYLFrFNurbsBipar>> pieces;
  for (size_t p = 0; p + 1 < bounds.size(); ++p)
    pieces.push_back(
        std::make_unique<ZYLFrFNurbsBipar>(alongU ? ZYLNurbsKernel::Segment(_form, bounds[p], bounds[p + 1], v0, v1)
                                                  : ZYLNurbsKernel::Segment(_form, u0, u1, bounds[p], bounds[p + 1])));
  return pieces;
}

void ZYLFrFNurbsBipar::NormalReparametrisationForC1(int u, int v) {
  if ((u != 0 && u != 1) || (v != 0 && v != 1)) ZYLGeoOpBadInput(kBiparOp, "reparametrisation mode");
  // U goes first, so when both are asked for, the middle curve measured for V lies at the middle
  // of the already changed U range.
  for (const bool alongU : {true, false}) {
    if (!(alongU ? u : v)) continue;
    const ZYLKnotVector& knots = alongU ? _form.knotsU : _form.knotsV;
    double a = 0, b = 0;
    (alongU ? _form.knotsV : _form.knotsU).GetParamRange(a, b);
    // The other direction is sampled at its two ends and its middle: lengths 2, 3 and 4 make a
    // span count as 3.
    const std::vector<double> mapped = ZYLNurbsKernel::ArcLengthKnots(knots, [&](double s, double t) {
      return (ZYLNurbsKernel::IsoLength(_form, alongU, a, s, t) +
              ZYLNurbsKernel::IsoLength(_form, alongU, (a + b) / 2, s, t) +
              ZYLNurbsKernel::IsoLength(_form, alongU, b, s, t)) /
             3.0;
    });
    // knots refers to the very vector that is replaced below, so the new one is completed first.
    // Degree, multiplicities and poles stay as they were.
    const ZYLKnotVector next(knots.GetDegree(), mapped, knots.GetMultiplicities());
    (alongU ? _form.knotsU : _form.knotsV) = next;
  }
}

ZYLNurbsSurface* ZYLFrFNurbsBipar::ConvertToNurbsSurface(ZYLGeoFactory* factory) const {
  if (!factory) ZYLGeoOpBadInput(kBiparOp, "factory");
  return factory->CreateNurbsSurface(_form.knotsU, _form.knotsV, _form.poles, _form.weights);
}
