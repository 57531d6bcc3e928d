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
  // A face or edge reference as a B-rep feature: none (S_OK) when the
  // reference names nothing, FeaturizeR's status otherwise; the list form
  // appends the feature when one came.
  HRESULT Featurized(ZYLMOReference* iReference, ZYLISpecObject_var& oFeature);
  HRESULT FeaturizedList(ZYLMOReference* iReference, ZYLListVal<ZYLISpecObject_var>& oList);

 private:
  struct Creation;
  // The creation road: iWork(part factory, creation) makes the features
  // (each kept in the creation), completes them and asks the new one for
  // the output (Creation::Query). A failing status or a ZYLError undoes the
  // creation; a failed final query returns without exit line. iExit is the
  // exit line's arrow.
  template <class Work>
  HRESULT Create(const char* iMethod, Work&& iWork, const char* iExit = "<--");
  // The destination body of booleans and trims (the part's main body).
  ZYLISpecObject_var DestinationBody();
  // The operation made current.
  void MakeCurrent(const ZYLISpecObject_var& iFeature);
  template <class I, class Make>
  HRESULT Boolean(const char* iMethod, ZYLMOBody* iBody, I** oOutput, Make&& iMake);
  template <class I, class Make>
  HRESULT Hole(const char* iMethod, I** oOutput, double iDepth, Make&& iMake);
  template <class I, class Make>
  HRESULT Surface(const char* iMethod, ZYLMOReference* iElement, const int32_t* iSide, bool iNeedsSide, I** oOutput,
                  Make&& iMake);
};

#endif
