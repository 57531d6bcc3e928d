// The lay-down operator: a wire body laid onto a support body.
//
// Made on a factory with the wire body, the support body and a journal;
// Run projects the wire orthogonally onto the support into a new wire body
// (ZYLWireOperator). On a support of faces on one plane, exactly: straight
// edges onto straight edges, arcs in planes parallel to it onto arcs,
// other arcs onto arcs of the ellipses their circles' shadows are, other
// edges (ellipses, NURBS curves, p-NURBS of planes) onto the NURBS curves
// of their exact forms' poles projected (knots and weights kept). On a
// support of several planes or curved faces, each edge of the wire lands
// on the face nearest to it among those that take the feet of the whole
// edge (the face's loops hold them): on a plane exactly as above, on
// another surface as its p-curve of the edge's feet (ZYLTopPCurveProjection.h,
// within the resolution).
// Lifetime: the result belongs to the factory; the operator to its caller.
// Failures (ZYLTopOpInError "InvalidInput"): no factory or body, a support
// without face, an arc or curve seen edge-on from the support (its shadow
// stopping), an edge that lands on
// no one face, edges that land apart (the wire operator's); see
// ZYLTopProfile for the wire's edges. A failed run leaves the factory as
// it was.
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
