// Curve segments and extremities: an edge seen as the support of a
// confusion propagation (the intersection vertex where it starts and its
// direction against the edge) and the point where it must stop with its
// location on the support. Two extremities, one on each edge, are given
// to PropagateConfusionBetweenCurveExtremity, which runs the platform's
// curve/curve confusion propagation and, when the curves stay confused
// past both starts, makes the pair of intersection vertices ending the
// zone. ZYLSubdEdgeCurveComputation merges two coincident curves.
//
// The records own nothing; copies raise ZYLSubdInternalError 0x20001. The
// operators made are removed on every exit, a raised error included; a
// missing support, start, point or edge curve raises 0x2000d, as does an
// orientation other than 1 or -1 in the merge.
#ifndef ZYLSubdCurveExtremity_h
#define ZYLSubdCurveExtremity_h

#include "ZYLSubdEnums.h"

class ZYLCurve;
class ZYLMathSetOfPointsND;
class ZYLPointOnEdgeCurve;
class ZYLSubdEdge;
class ZYLSubdIntersectionVertex;

class ZYLSubdCurveSegment {
 public:
  ZYLSubdCurveSegment() = default;
  virtual ~ZYLSubdCurveSegment();
  ZYLSubdCurveSegment(const ZYLSubdCurveSegment&);
  ZYLSubdCurveSegment& operator=(const ZYLSubdCurveSegment&);

  void SetPropagationStart(ZYLSubdIntersectionVertex* vertex) { _start = vertex; }
  ZYLSubdIntersectionVertex* GetPropagationStart() const { return _start; }
  void SetSupport(ZYLSubdEdge* edge) { _support = edge; }
  ZYLSubdEdge* GetSupport() const { return _support; }
  void SetPropagationVsSupport(ZYLSubdBoolean value) { _vsSupport = value; }
  ZYLSubdBoolean GetPropagationVsSupport() const { return _vsSupport; }

 private:
  ZYLSubdIntersectionVertex* _start = nullptr;
  ZYLSubdEdge* _support = nullptr;
  ZYLSubdBoolean _vsSupport = ZYLSubdUnset;
};

class ZYLSubdCurveExtremity : public ZYLSubdCurveSegment {
 public:
  ZYLSubdCurveExtremity() = default;
  ~ZYLSubdCurveExtremity() override;
  ZYLSubdCurveExtremity(const ZYLSubdCurveExtremity&);
  ZYLSubdCurveExtremity& operator=(const ZYLSubdCurveExtremity&);

  void SetExtremity(ZYLPointOnEdgeCurve* point) { _extremity = point; }
  ZYLPointOnEdgeCurve* GetExtremity() const { return _extremity; }
  void SetPosition(ZYLSubdLocationOnSupport position) { _position = position; }
  ZYLSubdLocationOnSupport GetPosition() const { return _position; }

  // The propagation from this extremity's start and other's: 1 when a
  // pair of vertices ends the zone (vertex gets the first, located on this
  // support, its twin on other's), else -1. onOther and onThis get the
  // projected ends of the zone on the other's and this edge curve when
  // the curves are confused (unchanged otherwise); mapping takes the
  // zone's parameter couples.
  ZYLSubdBoolean PropagateConfusionBetweenCurveExtremity(ZYLSubdCurveExtremity* other,
                                                         ZYLSubdIntersectionVertex** vertex,
                                                         ZYLPointOnEdgeCurve** onOther, ZYLPointOnEdgeCurve** onThis,
                                                         ZYLMathSetOfPointsND& mapping);

 private:
  ZYLPointOnEdgeCurve* _extremity = nullptr;
  ZYLSubdLocationOnSupport _position = ZYLSubdLocationNoGeometry;
};

// The merged edge curve of two coincident curves between (start1, end1)
// and (start2, end2): the curve itself when both are one; the points are
// ordered by their orientations (1 keeps, -1 swaps), the second range
// runs backwards for a relative orientation -1. Edge curves are merged as
// they stand (the result holds them) when the ranges meet within the
// tolerance at their ends, middle and quarters. Null when the curves do
// not coincide.
ZYLCurve* ZYLSubdEdgeCurveComputation(ZYLCurve* first, ZYLCurve* second, ZYLPointOnEdgeCurve* start1,
                                      ZYLPointOnEdgeCurve* end1, ZYLPointOnEdgeCurve* start2,
                                      ZYLPointOnEdgeCurve* end2, double tolerance, int relative,
                                      int firstOrientation, int secondOrientation);

#endif
