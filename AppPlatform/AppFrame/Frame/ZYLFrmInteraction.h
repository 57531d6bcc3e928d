// Small interaction interfaces of the frame's objects: which generic
// commands apply to an object (ZYLICmdAvailabilityMng), and how the 3D
// compass snaps onto an object (ZYLI3DCompassSnap).
//
// IsAvailable answers 1 when the named command applies to the object, else
// 0. Snap answers 0 when it placed the axis on the object, 1 when not (the
// axis is then left as it was).
#ifndef ZYLFrmInteraction_h
#define ZYLFrmInteraction_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLMathAxis.h"

class ZYLICmdAvailabilityMng : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICmdAvailabilityMng);

 public:
  virtual int IsAvailable(ZYLBaseUnknown* iObject, const char* iCommandName) = 0;
};
ZYLDeclareHandler(ZYLICmdAvailabilityMng);
template <class T>
class TIEZYLICmdAvailabilityMng : public ZYLTie<ZYLICmdAvailabilityMng, T> {
 public:
  using ZYLTie<ZYLICmdAvailabilityMng, T>::ZYLTie;
  int IsAvailable(ZYLBaseUnknown* o, const char* n) override { return this->Target()->IsAvailable(o, n); }
};

class ZYLI3DCompassSnap : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLI3DCompassSnap);

 public:
  // iObject: what the compass was dropped on (a path or an object);
  // iContext and iViewer: the frame's, not needed by every snap.
  virtual int Snap(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iContext, ZYLMathAxis& ioAxis,
                   ZYLBaseUnknown* iViewer) = 0;
};
ZYLDeclareHandler(ZYLI3DCompassSnap);
template <class T>
class TIEZYLI3DCompassSnap : public ZYLTie<ZYLI3DCompassSnap, T> {
 public:
  using ZYLTie<ZYLI3DCompassSnap, T>::ZYLTie;
  int Snap(ZYLBaseUnknown* o, ZYLBaseUnknown* c, ZYLMathAxis& a, ZYLBaseUnknown* v) override {
    return this->Target()->Snap(o, c, a, v);
  }
};

#endif
