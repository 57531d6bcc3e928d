// The shape factory: the part feature's scripting object (late type
// "MechanicalPart") answering ZYLMOBase, ZYLMOFactory and ZYLMOShapeFactory.
// Each creation method turns the script's inputs into features, asks the
// part factory of the part's feature container for the new feature, sets
// what the part factory does not take and hands the feature's scripting
// interface out. A failure leaves nothing behind: a feature made before a
// ZYLError, a failed completion or a failed final query is removed from
// the part again and the output stays null. Statuses only.
#ifndef ZYLMmShapeFactoryExt_h
#define ZYLMmShapeFactoryExt_h

#include "ZYLIPrtFactory.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLScripting.h"

class ZYLMmShapeFactoryExt : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  ZYLMmShapeFactoryExt();
  ~ZYLMmShapeFactoryExt() override;
  // The part's ZYLMOPart.
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override;
  // "ShapeFactory".
  HRESULT get_Name(BSTR* oName) override;

#define ZYL_FACTORY_DECLARE(L, num, name, params, args) virtual HRESULT name params;
  ZYLMOShapeFactory_OPS(ZYL_FACTORY_DECLARE, ZYLMOShapeFactory)
#undef ZYL_FACTORY_DECLARE

  // The part factory of the part's feature container (empty without one).
  ZYLIPrtFactory_var GetPrtFactory();
  // S_OK for a sketch, E_FAIL for none.
  HRESULT IsSketchValid(const ZYLISpecObject_var& iSketch);
  // The B-rep feature of a referenced element of the part's result.
  HRESULT FeaturizeR(const ZYLISpecObject_var& iElement, ZYLISpecObject_var& oFeature);

 private:
  // The creation road: iMake asks the part factory for the feature, the
  // output is queried, then iComplete finishes it (a failing status or a
  // ZYLError undoes the creation). iExit is the exit line's arrow.
  template <class I, class Make, class Complete>
  HRESULT Create(const char* iMethod, I** oOutput, Make&& iMake, Complete&& iComplete, const char* iExit = "<--");
};

#endif
