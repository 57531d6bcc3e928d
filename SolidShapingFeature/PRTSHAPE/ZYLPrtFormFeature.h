// The two bases of the solid feature implementations, bound by each feature
// type to its late type as the implementation of ZYLIShape:
// ZYLPrtFormFeature (pad, pocket, shaft, groove, rib, slot, stiffener, hole,
// patterns, mirror, thick and close surfaces, booleans) and
// ZYLPrtContextualFeature (chamfer, draft, fillets, scaling, shell,
// sewing, split, thickness). They differ only in name and in the classes
// that derive from them. Both hold a ZYLPrtShape delegate on the feature
// and forward the default values and tool queries to it; Initialize,
// Build and BuildShape do nothing and answer 0 until a feature class
// overrides them. SetAttListErrorGeom appends the geometry that made a
// build fail to the feature's lists "listErrorGeom1" and "listErrorGeom2"
// (external objects, made when missing; never emptied here).
// Lifetime: data extensions, made on the first query, dying with the feature.
#ifndef ZYLPrtFormFeature_h
#define ZYLPrtFormFeature_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLKRNJournal.h"
#include "ZYLPrtShape.h"

class ZYLPrtFeatureImplBase : public ZYLBaseUnknown {
 public:
  ZYLPrtFeatureImplBase();
  ~ZYLPrtFeatureImplBase() override;

  virtual void SetAttListErrorGeom(ZYLListPtrZYLGeometry& iFirst, ZYLListPtrZYLGeometry& iSecond);
  virtual void Initialize() {}
  virtual int Build() { return 0; }
  virtual int BuildShape() { return 0; }

  void SetDefaultValue(const ZYLUnicodeString& iName, int iValue) { Shape().SetDefaultValue(iName, iValue); }
  void SetDefaultValue(const ZYLUnicodeString& iName, double iValue) { Shape().SetDefaultValue(iName, iValue); }
  void SetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& iValue) {
    Shape().SetDefaultValue(iName, iValue);
  }
  void GetDefaultValue(const ZYLUnicodeString& iName, int& ioValue) { Shape().GetDefaultValue(iName, ioValue); }
  void GetDefaultValue(const ZYLUnicodeString& iName, double& ioValue) { Shape().GetDefaultValue(iName, ioValue); }
  void GetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& ioValue) {
    Shape().GetDefaultValue(iName, ioValue);
  }
  int IsOnCurrentTool(ZYLPathElement* iPath) { return Shape().IsOnCurrentTool(iPath); }
  int IsFirstInTool() { return Shape().IsFirstInTool(); }
  double GetModelResolution() { return Shape().GetModelResolution(); }
  int IsOnValidTool(ZYLIBRepAccess_var& iAccess) { return Shape().IsOnValidTool(iAccess); }

 protected:
  // The trace name of the class ("ZYLPrtFormFeature" ...).
  virtual const char* ImplName() const = 0;

 private:
  ZYLPrtShape& Shape();
  std::unique_ptr<ZYLPrtShape> _shape;
};

class ZYLPrtFormFeature : public ZYLPrtFeatureImplBase {
 protected:
  const char* ImplName() const override { return "ZYLPrtFormFeature"; }
};

class ZYLPrtContextualFeature : public ZYLPrtFeatureImplBase {
 protected:
  const char* ImplName() const override { return "ZYLPrtContextualFeature"; }
};

#endif
