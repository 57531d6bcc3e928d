// The behaviour services of a board object (a product, a hole or a
// pocket): the document's behaviour container, and the object's behaviour,
// found back through its "_ElecExtension" relation. No data of its own.
// Failures: see ZYLIElecBehaviour.h.
#ifndef ZYLElecInternalServImpl_h
#define ZYLElecInternalServImpl_h

#include "ZYLIElecBehaviour.h"

class ZYLElecInternalServImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT CreateElecContainer(ZYLIContainer_var& oContainer);
  HRESULT GetElecContainer(ZYLIContainer_var& oContainer);
  HRESULT CreateComportment(ZYLUnicodeString iType, ZYLISpecObject_var& oBehaviour);
  HRESULT GetComportment(ZYLISpecObject_var& oBehaviour);
  HRESULT DeleteComportment();
};

#endif
