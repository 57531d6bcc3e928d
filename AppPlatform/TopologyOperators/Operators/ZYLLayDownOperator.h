// The lay-down operator: a wire body laid onto a support body.
//
// Made on a factory with the wire body, the support body and a journal;
// Run projects the wire onto the support's surface along its normal into a
// new wire body (ZYLWireOperator): straight edges onto straight edges, arcs
// in planes parallel to the support onto arcs. The support is a body of
// faces on one plane.
// Lifetime: the result belongs to the factory; the operator to its caller.
// Failures: no factory or body: ZYLTopOpInError "InvalidInput"; a support
// off one plane, an arc in a plane not parallel to it: ZYLTopOpIntError
// "NotSupported"; see ZYLTopProfile for the wire's edges. A failed run
// leaves the factory as it was.
#ifndef ZYLLayDownOperator_h
#define ZYLLayDownOperator_h

#include "ZYLTopOperator.h"

class ZYLLayDownOperator : public ZYLTopOperator {
 public:
  ZYLLayDownOperator(ZYLGeoFactory* iFactory, ZYLBody* iWire, ZYLBody* iSupport, ZYLKRNJournalList* iJournal = nullptr);
  int Run() override;

 private:
  ZYLBody* _wire;
  ZYLBody* _support;
};

#endif
