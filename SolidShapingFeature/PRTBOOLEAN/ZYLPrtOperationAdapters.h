// The adapters of the boolean operations (made by ZYLPrtOperationImpl's
// Init, in this order):
//   ancestry: the first operand's feature, then the second's (each
//     when set);
//   properties: neither contextual nor free form, never patterned; the
//     polarity by type: "Add" and "Trim" add, "Remove" removes,
//     "Intersect" intersects, "Assemble" takes the polarity of the first
//     feature of its tool ("None" without tool or feature);
//   copy/paste: a path holding a body (ZYLIShapeFeatureBody) is pasteable;
//   view: the tool's external elements when it answers them.
// ZYLPrtOperationGeomElem answers the operations' ZYLIGeometricalElement:
// the scope is the second operand feature's (the first's when the
// second is unset; null when the chosen one has no scope); deleting and
// the result body are the feature's own, as for every shape feature.
// Lifetime: the adapters live with the implementation object; the
// geometrical element is a data extension without data.
#ifndef ZYLPrtOperationAdapters_h
#define ZYLPrtOperationAdapters_h

#include "ZYLPrtFeatureImpl.h"

class ZYLBody;
class ZYLMfProcReport;

class ZYLPrtOperationAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtOperationProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  int IsAContextualFeature() override;
  int IsAFreeFormFeature() override;
  ZYLUnicodeString GetPolarity() override;
  int CanBePatterned() override;
};

class ZYLPrtOperationCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
};

class ZYLPrtOperationView : public ZYLPrtAdapterView {
 public:
  using ZYLPrtAdapterView::ZYLPrtAdapterView;
  void GetExternalSpecifications(ZYLListValZYLISpecObject_var& oFirst,
                                 ZYLListValZYLISpecObject_var& oSecond) override;
};

class ZYLPrtOperationGeomElem : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLMfProcReport* GetScope();
  void SetScope(ZYLMfProcReport*) {}
  void DeleteScope();
  ZYLBody* GetBodyResult();
};

// The solid-feature adapters' path test: 1 when an object of the path, from
// its leaf up, answers the interface (null path: 0).
int ZYLPrtPathHolds(ZYLPathElement* iPath, const char* iInterface);

#endif
