// The wire operator: a wire body from curves laid end to end.
//
// Made on a factory with the curves in order (each over its limits) and a
// journal; SetForceClosure (1) asks for a closed wire. Run makes an edge
// per curve, run the way that follows the one before (the first the way
// that meets the second), consecutive ends within the resolution sharing
// one vertex; the last meets the first in one vertex when their ends lie
// within the resolution. The journal receives each edge's creation (21)
// from its curve.
// The operator is a geometry-to-topology operator (ZYLGeoToTopOperator.h):
// GetResult freezes the body when the freeze mode is on (the default of
// the counted form; the list form's is off); a target body is refused.
// Lifetime: the body belongs to the factory; the operator to its caller.
// Failures: no factory or curve, a curve without bounded limits, curves
// whose ends do not meet, a forced closure whose ends do not meet:
// ZYLTopOpInError "InvalidInput". A failed run leaves the factory as it
// was.
#ifndef ZYLWireOperator_h
#define ZYLWireOperator_h

#include <vector>

#include "ZYLGeoToTopOperator.h"

class ZYLCurve;

class ZYLWireOperator : public ZYLGeoToTopOperator {
 public:
  ZYLWireOperator(ZYLGeoFactory* iFactory, const std::vector<ZYLCurve*>& iCurves, ZYLKRNJournalList* iJournal = nullptr);
  ZYLWireOperator(ZYLGeoFactory* iFactory, int iCount, ZYLCurve* const* iCurves, ZYLBody* iBody = nullptr,
                  ZYLBodyFreezeMode iFreezeMode = ZYLBodyFreezeOn, ZYLKRNJournalList* iJournal = nullptr);
  void SetForceClosure(int iForce) { _forceClosure = iForce; }
  int Run() override;

 private:
  std::vector<ZYLCurve*> _curves;
  int _forceClosure = 0;
};

#endif
