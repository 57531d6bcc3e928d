// ZYLPartEdgeOperator: one edge, bounded by two new vertices, on a curve
// inside a body (the shell relimitation's edges on its loops' p-curves).
// Run builds it once: an edge curve (the curve itself when it is one, else
// a new one on it), a point on it at each limit of the curve, each in a
// new macro point carried by a new vertex (start, then end); the edge is
// bounded by the start vertex (1) and the end vertex (-1) and reported to
// the journal (21) from the curve. GetResult answers the edge (null before
// Run), freezing and completing the body first when the freeze mode is on.
//
// Lifetime: the edge stays in the body; the operator is its caller's.
// Failures: errors of the platform are raised again; the operator then
// stays not done and its edge null. A null curve or body raises
// ZYLTopOpInError "InvalidInput".
#ifndef ZYLPartEdgeOperator_h
#define ZYLPartEdgeOperator_h

#include "ZYLGeoToTopOperator.h"

class ZYLCurve;
class ZYLEdge;

class ZYLPartEdgeOperator : public ZYLGeoToTopOperator {
 public:
  ZYLPartEdgeOperator(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, ZYLBody* iBody, ZYLBodyFreezeMode iFreezeMode,
                      ZYLKRNJournalList* iJournal);
  ~ZYLPartEdgeOperator() override;
  int Run() override;
  ZYLEdge* GetResult();

 private:
  void MakeEdge();

  ZYLEdge* _edge = nullptr;
  ZYLCurve* _curve;
  int _done = 0;
};

#endif
