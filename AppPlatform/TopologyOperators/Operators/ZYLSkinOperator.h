// The skin operator: a body of one face of a surface over a rectangle of
// its parameters, in one open shell.
//
// Made on a factory with the surface (a plane) and the parameter limits
// (the surface's own when none are given); Run builds the face, bounded by
// four p-lines, and the journal receives its creation (21) from the
// surface.
// Lifetime: the body belongs to the factory; the operator to its caller.
// Failures: no factory or surface, empty or unbounded limits:
// ZYLTopOpInError "InvalidInput"; a surface other than a plane:
// ZYLTopOpIntError "NotSupported". A failed run leaves the factory as it
// was.
#ifndef ZYLSkinOperator_h
#define ZYLSkinOperator_h

#include "ZYLGeoParams.h"
#include "ZYLTopOperator.h"

class ZYLSurface;

class ZYLSkinOperator : public ZYLTopOperator {
 public:
  ZYLSkinOperator(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, ZYLKRNJournalList* iJournal = nullptr);
  ZYLSkinOperator(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, const ZYLSurLimits& iLimits,
                  ZYLKRNJournalList* iJournal = nullptr);
  int Run() override;

 private:
  ZYLSurface* _surface;
  ZYLSurLimits _limits;
};

#endif
