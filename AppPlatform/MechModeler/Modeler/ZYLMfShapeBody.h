// The shape features' body access (ZYLIShapeFeatureBody, declared in
// ZYLMfShapeFeature.h): the bodies of the feature's report and of its
// input's, the result stored on its report, its neighbours in its tool, and
// the attributes its input and output bodies go through. An extension of
// its own, so that a feature type whose build reads more bodies than its
// input (a boolean's second operand) binds ZYLIShapeFeatureBody to a class
// of its late type derived from this one and hides only what it changes
// (GetBodyINAttributes), without taking over the shape features' other
// interfaces.
// Lifetime: a data extension without data, made by the dictionary on the
// first query, dies with the feature.
// Failures: none raised; outside a part no body is stored (E_FAIL) and
// none is answered.
#ifndef ZYLMfShapeBody_h
#define ZYLMfShapeBody_h

#include <memory>

#include "ZYLMfShapeFeature.h"

class ZYLMfShapeBody : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  std::unique_ptr<ZYLMfGeometryList> GetShape(const char* iClassName);
  std::unique_ptr<ZYLMfGeometryList> GetBodyIN(const char* iClassName);
  HRESULT SetBodyOUT(ZYLBody* iBody);
  HRESULT SetShape(ZYLBody* iBody) { return SetBodyOUT(iBody); }
  ZYLISpecObject_var GetPreviousShape();
  ZYLISpecObject_var GetNextShape();
  HRESULT GetResultOUT(ZYLISpecObject_var& oResult);
  HRESULT GetBodyOUTAttributes(ZYLListValZYLBaseUnknown_var& oAttributes);
  ZYLBody* GetBodyOUT();
  HRESULT SetBodyOUT(const ZYLMfGeometryList& iBodies);
  HRESULT SetShape(const ZYLMfGeometryList& iBodies) { return SetBodyOUT(iBodies); }
  HRESULT SetBodyIN(const ZYLISpecObject_var& iFeature);
  HRESULT SetBodyIN(ZYLISpecAttribute* iAttribute);
  HRESULT GetBodyINAttributes(ZYLListValZYLBaseUnknown_var& oAttributes);
  void ListPreviousShapeFeatures(ZYLListVal<ZYLISpecObject_var>& oFeatures);
  void ListNextShapeFeatures(ZYLListVal<ZYLISpecObject_var>& oFeatures);

 protected:
  // The feature it extends (null once detached).
  ZYLSpecObject* Feature();

 private:
  // The feature's input, through its in/out access.
  ZYLISpecObject_var Input();
  // The shape features of its part's main tool on that side of it (-1
  // before, +1 after), in the tool's order; the nearest one only when
  // iNearest is set.
  void ShapesBeside(int iSide, bool iNearest, ZYLListVal<ZYLISpecObject_var>& oFeatures);
};

#endif
