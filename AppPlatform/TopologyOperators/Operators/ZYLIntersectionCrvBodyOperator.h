// The points where a curve meets a body.
//
// ZYLDynCreateIntersectionCrvBody(factory, curve, body, journal) makes the
// operator; Run computes, within the curve's limits, every point where the
// curve crosses or touches a face of the body: the curve against each
// face's surface (GeometryOperators' ZYLIntersectionCrvSur), each crossing
// kept when it lies in the face or on its boundary. Points come by
// increasing parameter on the curve; a point on an edge or a vertex that
// several faces share is given once (points closer than the resolution are
// one). A stretch of the curve lying in a face gives no point of its own:
// where it leaves the face it meets the neighbouring faces.
//
// A crossing lies in a face when it lies in the face's loops in the
// surface's parameters (within the resolution turned into a parameter
// tolerance there). The loops are read from their edges: through each
// edge's p-curve on the face's surface, else from the edge's curve
// projected (on a plane point by point, lines exactly; on another surface
// as a p-curve, ZYLTopPCurveProjection.h; circles and other curves through
// their points at 64 samples a turn). An edge that does not lie on its
// face's surface, and a null curve or body, raise ZYLTopOpInError; errors
// of the curve/surface intersection pass. The operator leaves nothing in
// the factory: its result body stays null and the journal is unused.
#ifndef ZYLIntersectionCrvBodyOperator_h
#define ZYLIntersectionCrvBodyOperator_h

#include <vector>

#include "ZYLMathVector.h"
#include "ZYLTopOperator.h"

class ZYLCell;
class ZYLCurve;

class ZYLIntersectionCrvBodyOperator : public ZYLTopOperator {
 public:
  ZYLIntersectionCrvBodyOperator(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, ZYLBody* iBody,
                                 ZYLKRNJournalList* iJournal);
  int Run() override;

  int GetNumberOfPoints() const { return static_cast<int>(_points.size()); }
  // Walking the points: BeginningPoint, then NextPoint makes the next one
  // current and answers 1, 0 past the last.
  void BeginningPoint() { _current = -1; }
  int NextPoint();
  // The current point's parameter on the curve, its position, and the
  // first face found through it. Without a current point
  // ZYLTopOpInError "NotRun".
  double GetParam() const;
  ZYLMathPoint GetPoint() const;
  ZYLCell* GetFace() const;

 private:
  struct Hit {
    double t;
    ZYLMathPoint point;
    ZYLCell* face;
  };
  const Hit& Current() const;

  ZYLCurve* _curve;
  ZYLBody* _body;
  std::vector<Hit> _points;
  int _current = -1;
};

ZYLIntersectionCrvBodyOperator* ZYLDynCreateIntersectionCrvBody(ZYLGeoFactory* iFactory, ZYLCurve* iCurve,
                                                                ZYLBody* iBody, ZYLKRNJournalList* iJournal = nullptr);

#endif
