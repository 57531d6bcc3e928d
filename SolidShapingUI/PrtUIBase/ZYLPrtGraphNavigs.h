// The feature-tree navigation of the solid features: extensions of
// their late types answering ZYLINavigateObject, whose GetChildren lists,
// under a feature's node, its sub-features that agree to be shown there
// (ZYLINavigateFilter), then its inputs (sketch, profile and centre curve),
// then the constraints aggregated under it; a boolean operation lists the
// body it consumes, or that body's own children when the tree-view setting
// does not show tools. GetIdentificators is the base's.
//
//   ZYLPrtFeatureGraphNavig      dress-ups, patterns, transformations and
//                                surface features: the sub-features only
//   ZYLPrtPrismGraphNavig        pads and pockets    + sketch, constraints
//   ZYLPrtRevolGraphNavig        shafts and grooves  + sketch, constraints
//   ZYLPrtStiffenerGraphNavig    stiffeners          + sketch, constraints
//   ZYLPrtSketchBasedGraphNavig  holes ("Sketch" attribute) and user
//                                patterns (first position when a sketch)
//                                                    + constraints
//   ZYLPrtSweepGraphNavig        ribs and slots: + the profile's sketch,
//                                the centre curve's element, constraints
//   ZYLPrtBooleanGraphNavig      boolean operations: the tool body
//
// GetChildren answers a new list the caller deletes. A ZYLError met while a
// feature's children are gathered is freed and the answer is null (derived
// classes answer null as well); a boolean operation keeps what it gathered
// before the error. A "BooleanOperation" without its boolean interface
// answers an empty list. Other thrown objects pass on.
#ifndef ZYLPrtGraphNavigs_h
#define ZYLPrtGraphNavigs_h

#include "ZYLPrtGraphNavig.h"

class ZYLPrtFeatureGraphNavig : public ZYLPrtGraphNavig {
  ZYLDeclareClass;

 public:
  ZYLPrtFeatureGraphNavig();
  ~ZYLPrtFeatureGraphNavig() override;
  ZYLListValZYLBaseUnknown_var* GetChildren() override;

 protected:
  // The sub-features shown, then what AddInputs appends; null after an error.
  ZYLListValZYLBaseUnknown_var* Gather();
  // Appends what follows the sub-features (nothing here).
  virtual void AddInputs(ZYLListValZYLBaseUnknown_var& ioList);
  // The sketch (when set), then the constraints.
  void AddSketchAndConstraints(ZYLListValZYLBaseUnknown_var& ioList, const ZYLISpecObject_var& iSketch) const;
};

#define ZYLPrtDeclareFeatureGraphNavig(Cls)                          \
  class Cls : public ZYLPrtFeatureGraphNavig {                       \
    ZYLDeclareClass;                                                 \
                                                                     \
   public:                                                           \
    Cls();                                                           \
    ~Cls() override;                                                 \
                                                                     \
   protected:                                                        \
    void AddInputs(ZYLListValZYLBaseUnknown_var& ioList) override;   \
  }

ZYLPrtDeclareFeatureGraphNavig(ZYLPrtPrismGraphNavig);
ZYLPrtDeclareFeatureGraphNavig(ZYLPrtRevolGraphNavig);
ZYLPrtDeclareFeatureGraphNavig(ZYLPrtStiffenerGraphNavig);
ZYLPrtDeclareFeatureGraphNavig(ZYLPrtSketchBasedGraphNavig);
ZYLPrtDeclareFeatureGraphNavig(ZYLPrtSweepGraphNavig);

class ZYLPrtBooleanGraphNavig : public ZYLPrtGraphNavig {
  ZYLDeclareClass;

 public:
  ZYLPrtBooleanGraphNavig();
  ~ZYLPrtBooleanGraphNavig() override;
  ZYLListValZYLBaseUnknown_var* GetChildren() override;
};

#endif
