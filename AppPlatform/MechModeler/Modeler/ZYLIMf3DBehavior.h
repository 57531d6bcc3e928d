// The 3D behaviour of a feature (ZYLIMf3DBehavior): whether its result is a
// solid (IsASolid) and whether it is a surface (IsASurface), each answered
// as a status, S_OK for yes and E_FAIL for no. The shape features answer
// that they are solids, not surfaces (ZYLMfShapeFeature.h); a feature that
// does not answer the interface counts as neither.
// Lifetime: answered by the feature's extension. Failures: none raised.
#ifndef ZYLIMf3DBehavior_h
#define ZYLIMf3DBehavior_h

#include "ZYLBaseUnknown.h"

class ZYLIMf3DBehavior : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMf3DBehavior);

 public:
  virtual HRESULT IsASolid() = 0;
  virtual HRESULT IsASurface() = 0;
};
ZYLDeclareHandler(ZYLIMf3DBehavior);

template <class T>
class TIEZYLIMf3DBehavior : public ZYLTie<ZYLIMf3DBehavior, T> {
 public:
  using ZYLTie<ZYLIMf3DBehavior, T>::ZYLTie;
  HRESULT IsASolid() override { return this->Target()->IsASolid(); }
  HRESULT IsASurface() override { return this->Target()->IsASurface(); }
};

#endif
