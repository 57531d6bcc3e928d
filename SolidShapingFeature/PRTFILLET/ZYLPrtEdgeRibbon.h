// The edge fillets' ribbons: sub-features that each hold edges or faces to
// fillet ("ObjectList", B-rep features aggregated under the ribbon), the
// propagation along tangent edges ("Propagation": 0 tangency, 1 minimal)
// and the radius kind ("FilletType": 0 constant, 1 variable).
//   ZYLPrtEdgeRibbon ("EdgeRibbon", ZYLIPrtEdgeRibbon): GetType and
//     GetPropagation read values outside 0 and 1 as 0; GetObject answers
//     as many entries as "ObjectList" holds, an element that is no B-rep
//     feature as an empty handle.
//   ZYLPrtCstEdgeRibbon ("CstEdgeRibbon", ZYLIPrtCstEdgeRibbon): the
//     radius parameter ("Radius") and the edges to keep ("KeepEdgeList")
//     of the whole fillet live on its first ribbon: GetRadius,
//     GetRadiusParm and GetKeepEdge read them there (0.0, null, empty
//     without ribbon); ModifyRadius makes the ribbon's parameter (length
//     "Radius", range from 0.0 closed, step 1.0) only while the fillet
//     lists no ribbon, then valuates the ribbon's own parameter when it
//     has one.
//   ZYLPrtVarEdgeRibbon ("VarEdgeRibbon", ZYLIPrtVarEdgeRibbon): the
//     variation ("Variation": 0 cubic, 1 linear, others read 0), its type
//     (other values read 1) and its radii ("FilletRadiusList"): the radius
//     at a place (the very place, or the same point on an edge), the
//     places in order without repeats.
// Lifetime: data extensions of the ribbon. Failures: the platform's errors
// are traced ("ERROR in <class>::<operation>") and raised again.
#ifndef ZYLPrtEdgeRibbon_h
#define ZYLPrtEdgeRibbon_h

#include "ZYLBaseUnknown.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"

class ZYLCkeParm;
class ZYLISpecAttrAccess;
class ZYLSpecObject;

class ZYLPrtEdgeRibbon : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void ModifyPropagation(int iPropagation);
  void ModifyObject(ZYLListVal<ZYLISpecObject_var> iObjects);
  virtual int GetType();
  int GetPropagation();
  ZYLListVal<ZYLISpecObject_var>* GetObject();
  // The elements of "ObjectList" that stand for several B-rep elements
  // (none in this modeler: every B-rep feature names one element).
  ZYLListVal<ZYLISpecObject_var> GetSuperObject();

 protected:
  ZYLSpecObject* Ribbon() const;
  virtual const char* TraceName() const { return "ZYLPrtEdgeRibbon"; }
};

class ZYLPrtCstEdgeRibbon : public ZYLPrtEdgeRibbon {
  ZYLDeclareClass;

 public:
  void ModifyRadius(double iRadius);
  void ModifyKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges);
  void RemoveKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges);
  double GetRadius();
  ZYLCkeParm* GetRadiusParm();
  ZYLListVal<ZYLISpecObject_var>* GetKeepEdge();

 protected:
  const char* TraceName() const override { return "ZYLPrtCstEdgeRibbon"; }

 private:
  // The first ribbon of the fillet (null without fillet or ribbon).
  ZYLISpecObject_var FirstRibbon() const;
};

class ZYLPrtVarEdgeRibbon : public ZYLPrtEdgeRibbon {
  ZYLDeclareClass;

 public:
  int GetType() override;
  void ModifyRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius);
  void ModifyVariation(int iVariation);
  double GetRadiusOnVertex(const ZYLISpecObject_var& iPlace);
  ZYLCkeParm* GetRadiusParmOnVertex(const ZYLISpecObject_var& iPlace);
  int GetVariation();
  ZYLListVal<ZYLISpecObject_var>* GetVertex();

 protected:
  const char* TraceName() const override { return "ZYLPrtVarEdgeRibbon"; }
};

// 1 when the two places are the same object, or both points on edges that
// are the same point.
bool ZYLPrtSamePlace(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond);

#endif
