// Position of a surface parameter against a closed loop of p-curves of one
// surface: 1 inside the loop, -1 outside, 0 on it (within the tolerance in
// the parameter plane). On the loop, GetPositionOnFrontier gives the
// 0-based index of the curve met first and the parameter on it.
//
// The loop is the p-curves in order, each run from its start to its end
// parameter (a start above the end runs it backwards). Inside means a
// winding number other than 0, whatever the loop's sense, so a hole's
// loop holds the points of the hole.
//
// The loop is read once at construction into a polygon of chords, each arc
// cut into pieces of at most a quarter turn; a query counts the winding of
// the chords and adds +-1 for each arc piece whose bulge (between chord
// and arc) holds the point. Queries allocate nothing: SetSurParam and Run
// may be repeated. SetBoxUV gives a box outside which a point is at once
// outside (with the tolerance).
//
// Any other p-curve (a p-nurbs) is read as spans along which v runs one
// way: the curve is sampled (at its knots, then finer until the tangent
// turns little between samples) and cut where v turns back. A span
// counts where the curve itself crosses the half-line to the right of
// the point (its v met by bracketed root finding), by the same half-open
// rule as the chords, so that the spans' ends shared with the chords and
// with each other count once; the nearest point of a span for the
// frontier is found by Newton steps from the chord's. The curve's own
// evaluation errors pass through.
//
// Failures at construction (ZYLGeoOpInError InvalidInput): a count below 1, null arrays or curves,
// curves of different surfaces, non-finite parameters or point, a
// tolerance not above 0.
#ifndef ZYLPositionPtLoop_h
#define ZYLPositionPtLoop_h

#include <vector>

#include "ZYLGeoOpAnalytic.h"
#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"

class ZYLPCurve;

class ZYLPositionPtLoop : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLPositionPtLoop(ZYLGeoFactory* factory, const ZYLSurParam& point, int count, ZYLPCurve* const* curves,
                    const ZYLCrvParam* starts, const ZYLCrvParam* ends, double tolerance, int skill = 1);

  void SetSurParam(const ZYLSurParam& point);
  void SetBoxUV(const ZYLSurLimits& box);
  int GetPosition() const;
  // Only after a position 0; raises NoCurrentResult otherwise.
  void GetPositionOnFrontier(int& index, ZYLCrvParam& param) const;

 protected:
  void Compute() override;

 private:
  struct Piece {
    ZYLGeoOpAnalytic::Curve2D curve;  // over [min, max] of its parameters
    double ulo, vlo, uhi, vhi;        // its box, grown by the tolerance
    bool general = false;             // another kind: read as spans
    int firstSpan = 0, endSpan = 0;
  };
  // A part of another kind of p-curve along which v is monotone, from t0
  // to t1 (run order), with its ends and a box holding it.
  struct Span {
    const ZYLPCurve* curve;
    double t0, t1;
    ZYLMathPoint2D a, b;
    double ulo, vlo, uhi, vhi;  // grown by the tolerance and the bulge
  };
  void AddSpans(const ZYLPCurve* curve, double s, double e, Piece& piece);
  int SpanWinding(const Span& span) const;
  double SpanNearest(const Span& span, double& t) const;
  struct Bulge {
    ZYLMathPoint2D center;
    double radius2;
    ZYLMathPoint2D a, b;  // chord ends
    int sign;             // +1 counter-clockwise, -1 clockwise
  };
  std::vector<Piece> _pieces;
  std::vector<ZYLMathPoint2D> _polygon;
  std::vector<int> _edgeSpan;  // per edge of the polygon: its span, or -1 for a chord
  std::vector<Span> _spans;
  std::vector<Bulge> _bulges;
  ZYLSurLimits _box, _ownBox;
  bool _hasBox = false;
  double _tolerance;
  ZYLMathPoint2D _point;
  int _position = 0, _frontierIndex = -1;
  double _frontierParam = 0;
};

#endif
