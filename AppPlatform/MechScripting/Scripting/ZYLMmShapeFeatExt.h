// The base of the scripting objects of shape features, an extension of the
// feature (GetImpl() is the feature; it keeps no reference to it and no
// state of its own).
//
// get_Name: the feature's name; get_Parent: the father feature's ZYLMOBase,
// for a feature aggregated by none the body that lists it (E_FAIL without
// a father or when it answers none); GetItem: the scripting
// object (ZYLMOBase) of the first feature-valued attribute whose feature's
// scripting name equals the name given, E_FAIL when none does. Outputs are
// set to null first and carry one reference for the caller.
#ifndef ZYLMmShapeFeatExt_h
#define ZYLMmShapeFeatExt_h

#include "ZYLScripting.h"

class ZYLMmShapeFeatExt : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  ZYLMmShapeFeatExt();
  ~ZYLMmShapeFeatExt() override;
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override;
  HRESULT get_Name(BSTR* oName) override;
  HRESULT GetItem(BSTR iName, ZYLBaseDispatch** oItem) override;
};

// The scripting object (ZYLMOBase) of the feature-valued attribute of
// iFeature whose feature's scripting name is iName: the first such
// attribute, or the last one with iLastMatch. S_OK, else E_FAIL and a null
// output.
HRESULT ZYLMmGetItemByName(ZYLBaseUnknown* iFeature, BSTR iName, bool iLastMatch, ZYLBaseDispatch** oItem);

#endif
