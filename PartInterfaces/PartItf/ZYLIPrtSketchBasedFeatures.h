// What the inputs and the part factory ask of the sketch-based features
// (pads and pockets, shafts and grooves, stiffeners, ribs and slots,
// holes), declared here for them; the features answer them.
//   ZYLIPrism, ZYLIStiffener, ZYLISweep, ZYLINewHole: the public
//     kinds, asked whether the feature is the first of its body and for
//     the model resolution (its part's geometric factory's).
//   ZYLIPrtPrism: whether a direction suits the pad (w: the direction's
//     projection on the pad's reference direction, signed by its own
//     orientation; 1 when |w| is at least the square of its tolerance) and
//     whether a plane can limit it (1 when the plane is not parallel to its
//     direction).
//   The revolutions' interfaces: ZYLIRevol.h.
//   ZYLIPrtStiffener: GenerateSide records the side of the stiffener's
//     single open contour against its input body (raises
//     ZYLPrtInternalError 0x20001 unless there is one contour).
//   ZYLIPrtHole: CheckDirection refuses a direction parallel to the hole's
//     sketch plane (ZYLPrtPrismInputError 0x20003) and, with the flag, sets
//     its "Rev"; CkeckDirectionValidity answers 1 when it is not parallel.
#ifndef ZYLIPrtSketchBasedFeatures_h
#define ZYLIPrtSketchBasedFeatures_h

#include "ZYLDictionary.h"
#include "ZYLIRevol.h"
#include "ZYLMathLine.h"
#include "ZYLMathPlane.h"
#include "ZYLMathVector.h"

#define ZYLDeclarePrtFeatureKind(Itf)           \
  class Itf : public ZYLBaseUnknown {           \
    ZYLDeclareInterface(Itf);                   \
                                                \
   public:                                      \
    virtual int IsFirstInTool() = 0;            \
    virtual double GetModelResolution() = 0;    \
  };                                            \
  ZYLDeclareHandler(Itf);                       \
  template <class T>                            \
  class TIE##Itf : public ZYLTie<Itf, T> {      \
   public:                                      \
    using ZYLTie<Itf, T>::ZYLTie;               \
    int IsFirstInTool() override { return this->Target()->IsFirstInTool(); } \
    double GetModelResolution() override { return this->Target()->GetModelResolution(); } \
  }
ZYLDeclarePrtFeatureKind(ZYLIPrism);
ZYLDeclarePrtFeatureKind(ZYLIStiffener);
ZYLDeclarePrtFeatureKind(ZYLISweep);
ZYLDeclarePrtFeatureKind(ZYLINewHole);

class ZYLIPrtPrism : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtPrism);

 public:
  virtual int TestDirectionValidity(const ZYLMathVector& iDirection, double& oW) = 0;
  virtual int TestPlaneValidity(const ZYLMathPlane& iPlane) = 0;
};
ZYLDeclareHandler(ZYLIPrtPrism);

class ZYLIPrtStiffener : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtStiffener);

 public:
  virtual void GenerateSide() = 0;
};
ZYLDeclareHandler(ZYLIPrtStiffener);

class ZYLIPrtHole : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtHole);

 public:
  virtual void CheckDirection(const ZYLMathDirection& iDirection, int iSetRev) = 0;
  virtual int CkeckDirectionValidity(const ZYLMathDirection& iDirection) = 0;
};
ZYLDeclareHandler(ZYLIPrtHole);

template <class T>
class TIEZYLIPrtPrism : public ZYLTie<ZYLIPrtPrism, T> {
 public:
  using ZYLTie<ZYLIPrtPrism, T>::ZYLTie;
  int TestDirectionValidity(const ZYLMathVector& iDirection, double& oW) override {
    return this->Target()->TestDirectionValidity(iDirection, oW);
  }
  int TestPlaneValidity(const ZYLMathPlane& iPlane) override { return this->Target()->TestPlaneValidity(iPlane); }
};

template <class T>
class TIEZYLIPrtStiffener : public ZYLTie<ZYLIPrtStiffener, T> {
 public:
  using ZYLTie<ZYLIPrtStiffener, T>::ZYLTie;
  void GenerateSide() override { this->Target()->GenerateSide(); }
};

template <class T>
class TIEZYLIPrtHole : public ZYLTie<ZYLIPrtHole, T> {
 public:
  using ZYLTie<ZYLIPrtHole, T>::ZYLTie;
  void CheckDirection(const ZYLMathDirection& iDirection, int iSetRev) override {
    this->Target()->CheckDirection(iDirection, iSetRev);
  }
  int CkeckDirectionValidity(const ZYLMathDirection& iDirection) override {
    return this->Target()->CkeckDirectionValidity(iDirection);
  }
};

#endif
