/*
 * Carries a p-curve through an affine map of the parameter plane by rebuilding its defining data,
 * with no sampling or fitting. Inputs and the map's determinant are checked first, then the
 * p-curve's type selects one of three constructions, each ending in a factory call that creates
 * the image on the target surface. The outputs are reset before the checks, so a refusal leaves a
 * null image and a default parameter transformation. Only the circle branch changes that
 * transformation.
 */
#include "ZYLPCurveImage.h"

#include <cmath>
#include <vector>

#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"

namespace {
// Relative closeness of a matrix to a similarity.
constexpr double kSimilarity = 1e-12;
}  // namespace

int ZYLCreatePCurveImage(ZYLGeoFactory* factory, const ZYLPCurve* pcurve, ZYLSurface* target,
                         const ZYLMathTransformation2D& t, ZYLPCurve*& image, ZYLMathTransformation1D& param) {
  image = nullptr;
  param = ZYLMathTransformation1D();
  if (!factory || !pcurve || !target) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ZYLCreatePCurveImage");
  double m[6];
  t.GetCoef(m);
  // The 2x2 part is stored by rows, so its columns are (m[0], m[2]) and (m[1], m[3]). The sign of
  // det is used again below to tell a rotation from a reflection.
  const double det = m[0] * m[3] - m[1] * m[2];
  if (!std::isfinite(det) || det == 0.0) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ZYLCreatePCurveImage: singular map");
  const ZYLCrvLimits& limits = pcurve->GetLimits();
  switch (pcurve->GetType()) {
    case ZYLGeoTypePLine: {
      const auto* l = static_cast<const ZYLPLine*>(pcurve);
      double u, v, du, dv;
      l->GetOrigin(u, v), l->GetDirection(du, dv);
      const ZYLMathPoint2D o = t * ZYLMathPoint2D(u, v);
      // The mapped direction is passed on without normalizing, because its length carries the
      // scale: o + t d is then the image of the source point at the same t, and the limits can be
      // reused.
      const ZYLMathVector2D d = t * ZYLMathVector2D(du, dv);
      image = factory->CreatePLine(target, ZYLSurParam(o.GetX(), o.GetY()), d.GetX(), d.GetY(), limits);
      return 0;
    }
    case ZYLGeoTypePCircle: {
      const auto* c = static_cast<const ZYLPCircle*>(pcurve);
      // A similarity: columns orthogonal and of one length.
      const double n0 = std::hypot(m[0], m[2]), n1 = std::hypot(m[1], m[3]);
      // Both tests are relative to the column lengths, so the overall scale does not matter.
      // Scaling u by 2 and v by 1 gives n0 = 2 and n1 = 1, which is refused.
      if (std::fabs(n0 - n1) > kSimilarity * n0 || std::fabs(m[0] * m[1] + m[2] * m[3]) > kSimilarity * n0 * n1)
        return 1;
      const double angle = std::atan2(m[2], m[0]);
      const double sense = det > 0 ? 1.0 : -1.0;
      double u, v;
      c->GetCenter(u, v);
      const ZYLMathPoint2D center = t * ZYLMathPoint2D(u, v);
      param.SetCoef(sense, angle);
      // A reflection swaps the ends, hence the fmin and fmax: with sense -1 and angle 0, limits
      // [0, 1] carry to 0 and -1 and become [-1, 0].
      const double a = param * limits.GetLow(), b = param * limits.GetHigh();
      image = factory->CreatePCircle(target, ZYLSurParam(center.GetX(), center.GetY()), c->GetRadius() * n0,
                                     ZYLCrvLimits(std::fmin(a, b), std::fmax(a, b)));
      return 0;
    }
    case ZYLGeoTypePNurbs: {
      const auto* n = static_cast<const ZYLPNurbs*>(pcurve);
      std::vector<ZYLMathPoint2D> poles;
      std::vector<double> weights;
      for (const ZYLMathPoint2D& p : n->GetControlPoints()) poles.push_back(t * p);
      // An affine map moves the poles only, so knots and weights are passed as they are. The
      // weights stay empty for a non-rational curve, and GetWeight counts from 1.
      if (n->IsRational())
        for (int32_t i = 1; i <= n->GetNumberOfControlPoints(); ++i) weights.push_back(n->GetWeight(i));
      image = factory->CreatePNurbs(target, n->GetKnotVector(), poles, weights, limits);
      return 0;
    }
    default: return 2;
  }
}
