// The scripting object of a limit feature (late type "Limit": the limits of
// pads, pockets and holes): ZYLMOLimit and ZYLIGenTrac. Modes 0-5 cross
// unchanged (0 dimension or blind, 1 up to next, 2 up to last, 3 up to
// plane, 4 up to surface, 5 none or thru next); an unset mode reads E_FAIL.
// Its journal knows its own length and passes any other object on to the
// feature that owns the limit.
#ifndef ZYLMmLimitExt_h
#define ZYLMmLimitExt_h

#include "ZYLMOSketchBasedShapes.h"
#include "ZYLScripting.h"

class ZYLMmLimitExt : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  ZYLMmLimitExt();
  ~ZYLMmLimitExt() override;
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override;
  HRESULT get_Name(BSTR* oName) override;
  HRESULT GetItem(BSTR iName, ZYLBaseDispatch** oItem) override;

  HRESULT get_LimitMode(int32_t* oMode);
  HRESULT put_LimitMode(int32_t iMode);
  HRESULT get_Dimension(ZYLMOLength** oLength);
  HRESULT get_LimitingElement(ZYLMOReference** oElement);
  HRESULT put_LimitingElement(ZYLMOReference* iElement);
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);

 private:
  HRESULT PutLimitingElement(ZYLMOReference* iElement);
};

#endif
