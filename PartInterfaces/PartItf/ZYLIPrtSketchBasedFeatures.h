// What the inputs and the part factory ask of the sketch-based features
// (pads and pockets, shafts and grooves, stiffeners, ribs and slots,
// holes), declared here for them; the features answer them.
//   ZYLIPrism, ZYLIStiffener, ZYLISweep: the public
//     kinds, asked whether the feature is the first of its body and for
//     the model resolution (its part's geometric factory's).
//   ZYLIPrism also gives a pad's or pocket's inputs: the Modify operations
//     change one and send its modification notification, the Get
//     operations read it (limit types 0 "Dimension" .. 4 "Up To Surface",
//     -1 without limit; elements are empty handlers when missing).
//     ZYLIPad and ZYLIPocket tell the two apart and add nothing;
//     ZYLIPrtPreview builds the feature's shape alone, left in its build
//     state, for the edit commands.
//   ZYLIPrtPrism: whether a direction suits the pad (w: the direction's
//     projection on the pad's reference direction, signed by its own
//     orientation; 1 when |w| is at least the square of its tolerance) and
//     whether a plane can limit it (1 when the plane is not parallel to its
//     direction); the sketch normal, the part-wide default length and
//     pocket type, the limit a length parameter belongs to (1 first, 2
//     second, 0 none), the preview shape and the dimensions' refresh.
//   The revolutions' interfaces, with ZYLIPrtPreview and ZYLIPrtToPattern
//     that pads and pockets answer too: ZYLIRevol.h.
//   ZYLIPrtStiffener: GenerateSide records the side of the stiffener's
//     single open contour against its input body (raises
//     ZYLPrtInternalError 0x20001 unless there is one contour).
//   The hole's interfaces: ZYLIPrtHoleInterfaces.h.
#ifndef ZYLIPrtSketchBasedFeatures_h
#define ZYLIPrtSketchBasedFeatures_h

#include "ZYLDictionary.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIRevol.h"
#include "ZYLISpecObject.h"
#include "ZYLMathLine.h"
#include "ZYLMathPlane.h"
#include "ZYLMathVector.h"

class ZYLSpecAttribute;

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
ZYLDeclarePrtFeatureKind(ZYLIStiffener);
ZYLDeclarePrtFeatureKind(ZYLISweep);


class ZYLIPrism : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrism);

 public:
  virtual int IsFirstInTool() = 0;
  virtual double GetModelResolution() = 0;
  virtual void ModifySym(int iOn) = 0;
  virtual void ModifyInnerSide(int iSide) = 0;
  virtual void ModifyDirection(ZYLISpecObject_var iReference) = 0;
  virtual void ModifyDirection(const ZYLMathVector& iDirection) = 0;
  virtual void ReverseDirection() = 0;
  virtual void ModifyEndType(int iType) = 0;
  virtual void ModifyEndOffset(double iLength) = 0;
  virtual void ModifyEndInit(ZYLISpecObject_var iElement) = 0;
  virtual void ModifyEndOffsetFromSurface(double iLength) = 0;
  virtual void ModifyStartType(int iType) = 0;
  virtual void ModifyStartOffset(double iLength) = 0;
  virtual void ModifyStartInit(ZYLISpecObject_var iElement) = 0;
  virtual void ModifyStartOffsetFromSurface(double iLength) = 0;
  virtual ZYLISpecObject_var GetSketch() = 0;
  virtual ZYLISpecObject_var GetProfile() = 0;
  virtual int GetSym() = 0;
  virtual int GetInnerSide() = 0;
  virtual ZYLISpecObject_var GetAxis() = 0;
  virtual ZYLMathVector GetDirection() = 0;
  virtual ZYLISpecObject_var GetReferenceDir() = 0;
  virtual int IsDirectionReversed() = 0;
  virtual ZYLISpecObject_var GetEndLimit() = 0;
  virtual int GetEndType() = 0;
  virtual double GetEndOffset() = 0;
  virtual ZYLISpecObject_var GetEndInit() = 0;
  virtual double GetEndOffsetFromSurface() = 0;
  virtual ZYLISpecObject_var GetStartLimit() = 0;
  virtual int GetStartType() = 0;
  virtual double GetStartOffset() = 0;
  virtual ZYLISpecObject_var GetStartInit() = 0;
  virtual double GetStartOffsetFromSurface() = 0;
};
ZYLDeclareHandler(ZYLIPrism);

class ZYLIPad : public ZYLIPrism {
  ZYLDeclareInterface(ZYLIPad);
};
ZYLDeclareHandler(ZYLIPad);

class ZYLIPocket : public ZYLIPrism {
  ZYLDeclareInterface(ZYLIPocket);
};
ZYLDeclareHandler(ZYLIPocket);

class ZYLBody;

class ZYLIPrtPrism : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtPrism);

 public:
  virtual int IsDirNormal() = 0;
  virtual ZYLMathDirection GetNormalDir() = 0;
  virtual ZYLMathVector SetDirNormal() = 0;
  virtual int GetLimitFromParam(ZYLBaseUnknown* iParameter) = 0;
  virtual void StoreEndOffsetDefaultValue() = 0;
  virtual void RetrieveEndOffsetDefaultValue() = 0;
  virtual void StoreEndTypeDefaultValue() = 0;
  virtual void RetrieveEndTypeDefaultValue() = 0;
  virtual int TestDirectionValidity(const ZYLMathVector& iDirection, double& oW) = 0;
  virtual int TestPlaneValidity(const ZYLMathPlane& iPlane) = 0;
  virtual int TestDimValidity() = 0;
  virtual ZYLBody* UpdateShape() = 0;
  virtual void UpdateDim() = 0;
};
ZYLDeclareHandler(ZYLIPrtPrism);

class ZYLIPrtStiffener : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtStiffener);

 public:
  virtual void GenerateSide() = 0;
};
ZYLDeclareHandler(ZYLIPrtStiffener);


// The prism forwarders, one per level of the interface tree.
template <class Itf, class T>
class ZYLPrismTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  int IsFirstInTool() override { return this->Target()->IsFirstInTool(); }
  double GetModelResolution() override { return this->Target()->GetModelResolution(); }
  void ModifySym(int iOn) override { this->Target()->ModifySym(iOn); }
  void ModifyInnerSide(int iSide) override { this->Target()->ModifyInnerSide(iSide); }
  void ModifyDirection(ZYLISpecObject_var iReference) override { this->Target()->ModifyDirection(iReference); }
  void ModifyDirection(const ZYLMathVector& iDirection) override { this->Target()->ModifyDirection(iDirection); }
  void ReverseDirection() override { this->Target()->ReverseDirection(); }
  void ModifyEndType(int iType) override { this->Target()->ModifyEndType(iType); }
  void ModifyEndOffset(double iLength) override { this->Target()->ModifyEndOffset(iLength); }
  void ModifyEndInit(ZYLISpecObject_var iElement) override { this->Target()->ModifyEndInit(iElement); }
  void ModifyEndOffsetFromSurface(double iLength) override { this->Target()->ModifyEndOffsetFromSurface(iLength); }
  void ModifyStartType(int iType) override { this->Target()->ModifyStartType(iType); }
  void ModifyStartOffset(double iLength) override { this->Target()->ModifyStartOffset(iLength); }
  void ModifyStartInit(ZYLISpecObject_var iElement) override { this->Target()->ModifyStartInit(iElement); }
  void ModifyStartOffsetFromSurface(double iLength) override {
    this->Target()->ModifyStartOffsetFromSurface(iLength);
  }
  ZYLISpecObject_var GetSketch() override { return this->Target()->GetSketch(); }
  ZYLISpecObject_var GetProfile() override { return this->Target()->GetProfile(); }
  int GetSym() override { return this->Target()->GetSym(); }
  int GetInnerSide() override { return this->Target()->GetInnerSide(); }
  ZYLISpecObject_var GetAxis() override { return this->Target()->GetAxis(); }
  ZYLMathVector GetDirection() override { return this->Target()->GetDirection(); }
  ZYLISpecObject_var GetReferenceDir() override { return this->Target()->GetReferenceDir(); }
  int IsDirectionReversed() override { return this->Target()->IsDirectionReversed(); }
  ZYLISpecObject_var GetEndLimit() override { return this->Target()->GetEndLimit(); }
  int GetEndType() override { return this->Target()->GetEndType(); }
  double GetEndOffset() override { return this->Target()->GetEndOffset(); }
  ZYLISpecObject_var GetEndInit() override { return this->Target()->GetEndInit(); }
  double GetEndOffsetFromSurface() override { return this->Target()->GetEndOffsetFromSurface(); }
  ZYLISpecObject_var GetStartLimit() override { return this->Target()->GetStartLimit(); }
  int GetStartType() override { return this->Target()->GetStartType(); }
  double GetStartOffset() override { return this->Target()->GetStartOffset(); }
  ZYLISpecObject_var GetStartInit() override { return this->Target()->GetStartInit(); }
  double GetStartOffsetFromSurface() override { return this->Target()->GetStartOffsetFromSurface(); }
};
template <class T>
class TIEZYLIPrism : public ZYLPrismTie<ZYLIPrism, T> {
 public:
  using ZYLPrismTie<ZYLIPrism, T>::ZYLPrismTie;
};
template <class T>
class TIEZYLIPad : public ZYLPrismTie<ZYLIPad, T> {
 public:
  using ZYLPrismTie<ZYLIPad, T>::ZYLPrismTie;
};
template <class T>
class TIEZYLIPocket : public ZYLPrismTie<ZYLIPocket, T> {
 public:
  using ZYLPrismTie<ZYLIPocket, T>::ZYLPrismTie;
};

template <class T>
class TIEZYLIPrtPrism : public ZYLTie<ZYLIPrtPrism, T> {
 public:
  using ZYLTie<ZYLIPrtPrism, T>::ZYLTie;
  int IsDirNormal() override { return this->Target()->IsDirNormal(); }
  ZYLMathDirection GetNormalDir() override { return this->Target()->GetNormalDir(); }
  ZYLMathVector SetDirNormal() override { return this->Target()->SetDirNormal(); }
  int GetLimitFromParam(ZYLBaseUnknown* iParameter) override { return this->Target()->GetLimitFromParam(iParameter); }
  void StoreEndOffsetDefaultValue() override { this->Target()->StoreEndOffsetDefaultValue(); }
  void RetrieveEndOffsetDefaultValue() override { this->Target()->RetrieveEndOffsetDefaultValue(); }
  void StoreEndTypeDefaultValue() override { this->Target()->StoreEndTypeDefaultValue(); }
  void RetrieveEndTypeDefaultValue() override { this->Target()->RetrieveEndTypeDefaultValue(); }
  int TestDirectionValidity(const ZYLMathVector& iDirection, double& oW) override {
    return this->Target()->TestDirectionValidity(iDirection, oW);
  }
  int TestPlaneValidity(const ZYLMathPlane& iPlane) override { return this->Target()->TestPlaneValidity(iPlane); }
  int TestDimValidity() override { return this->Target()->TestDimValidity(); }
  ZYLBody* UpdateShape() override { return this->Target()->UpdateShape(); }
  void UpdateDim() override { this->Target()->UpdateDim(); }
};

template <class T>
class TIEZYLIPrtStiffener : public ZYLTie<ZYLIPrtStiffener, T> {
 public:
  using ZYLTie<ZYLIPrtStiffener, T>::ZYLTie;
  void GenerateSide() override { this->Target()->GenerateSide(); }
};

#endif
