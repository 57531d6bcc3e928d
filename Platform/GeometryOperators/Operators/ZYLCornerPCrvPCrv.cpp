/*
 * Finds circles of one radius that touch two curves of a plane, working in the plane's (u, v)
 * parameters and going to space only at the end. Compute turns each curve into a Carrier, crosses
 * the loci from Offsets with Meet to get candidate centres, sorts and thins them, then has the
 * factory build arcs from the Touch points. The constructor checks its input before a run can
 * start, and the getters demand that a run has taken place.
 */
#include "ZYLCornerPCrvPCrv.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ZYLCircle.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTypes.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"

ZYLCGAMEM_DEFINE_POOL(ZYLCornerPCrvPCrv, ZYLGeoOpPoolChunk)

namespace {

// Directions of a plane whose parameters are lengths must be unit and
// orthogonal.
constexpr double CornerFrameTolerance = 1e-9;

struct P2 {
  double x, y;
};
P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
P2 operator*(P2 a, double k) { return {a.x * k, a.y * k}; }
double Dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counterclockwise of a; for unit vectors it is the sine of the angle between
// them.
double Cross(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
double Length(P2 a) { return std::hypot(a.x, a.y); }

// A p-line (point, unit direction) or a p-circle (centre, radius), and
// the loci of the centres at a distance from it.
struct Carrier {
  bool circle = false;
  P2 p{0, 0}, d{1, 0};
  double r = 0;
  // Gives the point of the carrier nearest to centre. On a line this is the foot of the
  // perpendicular, which needs d to be unit. At a circle's own centre all its points are equally
  // near, so the one along u is taken and a division by 0 avoided.
  P2 Touch(P2 centre) const {
    if (!circle) return p + d * Dot(centre - p, d);
    const P2 out = centre - p;
    const double n = Length(out);
    return n > 0 ? p + out * (r / n) : p + P2{r, 0};
  }
  std::vector<Carrier> Offsets(double radius) const {
    std::vector<Carrier> loci;
    if (!circle) {
      const P2 normal{-d.y, d.x};
      for (const double side : {1.0, -1.0}) loci.push_back({false, p + normal * (side * radius), d, 0});
    } else {
      // For r = 5 and a radius of 2 the centres lie on circles of 7 and 3. Equal radii leave only
      // the outer circle, since a locus of radius 0 is not added.
      loci.push_back({true, p, d, r + radius});
      if (r - radius > 0) loci.push_back({true, p, d, r - radius});
      if (radius - r > 0) loci.push_back({true, p, d, radius - r});
    }
    return loci;
  }
};

void Meet(const Carrier& a, const Carrier& b, std::vector<P2>& points) {
  if (!a.circle && !b.circle) {
    const double det = Cross(a.d, b.d);
    // Both directions are unit, so the limit is on the sine of their angle. Parallel lines add no
    // point, even when they coincide.
    if (std::fabs(det) < CornerFrameTolerance) return;
    points.push_back(a.p + a.d * (Cross(b.p - a.p, b.d) / det));
    return;
  }
  // Swaps the pair so that the line comes first; past this point b is a circle.
  if (a.circle && !b.circle) return Meet(b, a, points);
  if (!a.circle) {
    // A line and a circle.
    const P2 foot = a.p + a.d * Dot(b.p - a.p, a.d);
    const double h = Length(foot - b.p);
    if (h > b.r) return;
    // Half the chord cut from the line; at 0 the line is tangent and gives one point.
    const double s = std::sqrt(b.r * b.r - h * h);
    points.push_back(foot + a.d * s);
    if (s > 0) points.push_back(foot - a.d * s);
    return;
  }
  // Two circles.
  const P2 between = b.p - a.p;
  const double d = Length(between);
  // Concentric circles, circles too far apart and one circle inside the other do not cross. The
  // test for d = 0 also protects the divisions by d below.
  if (d == 0 || d > a.r + b.r || d < std::fabs(a.r - b.r)) return;
  // Distance from a's centre to the common chord: with both radii 5 and d = 8 it is 4, and h is
  // then 3.
  const double along = (d * d + a.r * a.r - b.r * b.r) / (2 * d);
  // At tangency rounding can push the difference just below 0, which the square root must not see.
  const double h = std::sqrt(std::max(0.0, a.r * a.r - along * along));
  const P2 u = between * (1 / d), n{-u.y, u.x};
  points.push_back(a.p + u * along + n * h);
  if (h > 0) points.push_back(a.p + u * along - n * h);
}

}  // namespace

ZYLCornerPCrvPCrv::ZYLCornerPCrvPCrv(ZYLGeoFactory* factory, ZYLPCurve* first, ZYLPCurve* second,
                                     const ZYLMathPoint& reference, double radius, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLCornerPCrvPCrv"), _factory(factory), _curves{first, second},
      _reference(reference), _radius(radius) {
  if (!first || !second) ZYLGeoOpBadInput(Name(), "null p-curve");
  if (first->GetSurface() != second->GetSurface() || !first->GetSurface() ||
      first->GetSurface()->GetType() != ZYLGeoTypePlane)
    ZYLGeoOpBadInput(Name(), "p-curves of different surfaces or off a plane");
  if (!std::isfinite(reference.GetX()) || !std::isfinite(reference.GetY()) || !std::isfinite(reference.GetZ()))
    ZYLGeoOpBadInput(Name(), "point");
  // A missing radius reaches here as -1: no corner has it.
  if (!std::isfinite(radius) || radius <= 0) ZYLGeoOpBadInput(Name(), "a radius not above 0");
  // Comes last because a run started here uses the checked curves, reference and radius.
  RunIfSkill0();
}

void ZYLCornerPCrvPCrv::Compute() {
  _solutions.clear();
  auto* plane = static_cast<ZYLPlane*>(_curves[0]->GetSurface());
  const ZYLMathVector U = plane->GetFirstDirection(), V = plane->GetSecondDirection();
  // Distances in (u, v) equal distances in space only for unit, orthogonal directions, and the
  // radius is applied in (u, v).
  if (std::fabs(U.Norm() - 1) > CornerFrameTolerance || std::fabs(V.Norm() - 1) > CornerFrameTolerance ||
      std::fabs(U * V) > CornerFrameTolerance)
    ZYLGeoOpNotSupported(Name(), "a plane whose parameters are not lengths");
  // The limits of the curves are not read: tangency is sought on the whole line or circle.
  Carrier carriers[2];
  for (int i = 0; i < 2; ++i) {
    if (auto* line = dynamic_cast<ZYLPLine*>(_curves[i])) {
      double u = 0, v = 0, du = 0, dv = 0;
      line->GetOrigin(u, v), line->GetDirection(du, dv);
      const double n = std::hypot(du, dv);
      if (n == 0) ZYLGeoOpBadInput(Name(), "a p-line without direction");
      carriers[i] = {false, {u, v}, {du / n, dv / n}, 0};
    } else if (auto* circle = dynamic_cast<ZYLPCircle*>(_curves[i])) {
      double u = 0, v = 0;
      circle->GetCenter(u, v);
      carriers[i] = {true, {u, v}, {1, 0}, circle->GetRadius()};
    } else {
      ZYLGeoOpNotSupported(Name(), "a p-curve other than a p-line or a p-circle");
    }
  }
  // Two lines give up to four centres: for the u and v axes and a radius of 1 they are (1, 1), (1,
  // -1), (-1, 1) and (-1, -1).
  std::vector<P2> centres;
  for (const Carrier& a : carriers[0].Offsets(_radius))
    for (const Carrier& b : carriers[1].Offsets(_radius)) Meet(a, b, centres);
  const ZYLSurParam at = plane->Project(_reference);
  const P2 reference{at.GetParamU(), at.GetParamV()};
  std::sort(centres.begin(), centres.end(),
            [&](P2 a, P2 b) { return Length(a - reference) > Length(b - reference); });
  // Of centres closer than the resolution only the first is kept, so near tangency does not yield
  // the same corner twice.
  std::vector<P2> kept;
  for (const P2& c : centres)
    if (std::none_of(kept.begin(), kept.end(), [&](P2 k) { return Length(k - c) <= Resolution(); })) kept.push_back(c);
  const ZYLMathVector normal = U ^ V;
  const auto space = [&](P2 p) { return plane->EvalPointAt(p.x, p.y); };
  for (const P2& c : kept) {
    const P2 t1 = carriers[0].Touch(c), t2 = carriers[1].Touch(c);
    const ZYLMathPoint centre = space(c);
    ZYLMathVector x = space(t1) - centre;
    if (x.Norm() == 0) continue;
    x = x / x.Norm();
    const P2 a = t1 - c, b = t2 - c;
    // Signed angle from t1 to t2 seen from the centre, at most half a turn, hence the shorter way
    // round.
    double angle = std::atan2(Cross(a, b), Dot(a, b));
    ZYLMathVector y = normal ^ x;
    // A clockwise arc is turned over so that its limits still run up from 0. For the axes and
    // centre (1, 1), a = (0, -1) and b = (-1, 0) give minus a quarter turn; y flips from (1, 0) to
    // (-1, 0), towards t2.
    if (angle < 0) y = y * -1.0, angle = -angle;
    _solutions.push_back(_factory->CreateCircle(centre, x, y, _radius, ZYLCrvLimits(0, angle)));
  }
}

int ZYLCornerPCrvPCrv::GetNumberOfSolutions() const {
  RequireRun();
  return static_cast<int>(_solutions.size());
}

ZYLCircle* ZYLCornerPCrvPCrv::GetSolution(int index) const {
  RequireRun();
  // The range is tested before the cast, as index 0 would otherwise wrap to a huge position.
  return index >= 1 && index <= static_cast<int>(_solutions.size()) ? _solutions[static_cast<size_t>(index - 1)]
                                                                    : nullptr;
}
