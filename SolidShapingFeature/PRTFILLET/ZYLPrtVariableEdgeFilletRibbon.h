// The radius points of variable ribbons (ZYLIPrtVariableEdgeFilletRibbon
// on every "EdgeRibbon"; it acts only on ribbons whose "FilletType" is 1).
// AddObject appends an edge or face to "ObjectList" (a B-rep feature
// under the ribbon; a point on an edge is duplicated there and bound to
// the fillet's input solid). AddFilletRadius on a point or plane makes one
// fillet radius there, on an edge one at each end (ratios 0 and 1), each
// listed in the ribbon's "FilletRadiusList" and the fillet's
// "FilletRadiiSet" and aggregated under the fillet. While the fillet's
// "VarFilletValidation" is 1 a new point is checked against the radii
// that already stand at the same place in any ribbon: "PrtFilletInp4"
// (one stands there), "PrtFilletInp9" (a closed chain of several edges),
// "PrtFilletInp11" (an edge not connected on the solid), "PrtInt2" (an
// old B-rep naming), "PrtFilletInp5" on an edge end with a different
// radius of this ribbon (after the other end is done). A place or a radius
// whose position cannot be found matches nothing. RemoveFilletRadius
// drops this ribbon's radius at the place (1) or answers 0; a radius
// other ribbons still list stays; else its parameter goes back to the
// fillet (dimension kept) when an object no longer resolves and the
// fillet has a radius literal, and is dropped with its dimension
// otherwise. Lifetime: a data extension of the ribbon.
#ifndef ZYLPrtVariableEdgeFilletRibbon_h
#define ZYLPrtVariableEdgeFilletRibbon_h

#include "ZYLPrtEdgeRibbon.h"

class ZYLEdge;
class ZYLPointOnCurve;

class ZYLPrtVariableEdgeFilletRibbon : public ZYLPrtEdgeRibbon {
  ZYLDeclareClass;

 public:
  void AddObject(const ZYLISpecObject_var& iObject);
  void AddFilletRadius(const ZYLISpecObject_var& iPlace, double iRadius, ZYLPointOnCurve* iPoint, ZYLEdge* iEdge);
  int RemoveFilletRadius(const ZYLISpecObject_var& iPlace);

  void AddFilletRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius, ZYLPointOnCurve* iPoint,
                               ZYLEdge* iEdge);
  void AddFilletRadiusOnEdge(const ZYLISpecObject_var& iEdgeFeature, double iRadius);
  ZYLISpecObject_var GetFilletRadius(const ZYLISpecObject_var& iPlace);
  // Search statuses: 0 nothing, 1 a closed chain, 2 not connected, 3
  // several open edges or a position that cannot be found.
  ZYLISpecObject_var GetFilletRadiusToUse(const ZYLISpecObject_var& iPlace, ZYLISpecObject_var& oRibbon,
                                          int& oStatus, ZYLPointOnCurve* iPoint, ZYLEdge* iEdge);
  int GetFilletRadiusNumberOfReferences(const ZYLISpecObject_var& iRadius);

 protected:
  const char* TraceName() const override { return "ZYLPrtVariableEdgeFilletRibbon"; }

 private:
  bool Variable();
  ZYLSpecObject* Fillet() const;
  int Validation() const;
  // A new fillet radius of this ribbon at the place.
  void NewRadius(const ZYLISpecObject_var& iPlace, double iRadius);
};

#endif
