// The path inputs of the sketch-based features.
//   ZYLIPrtAxis1: the axis of a pad, pocket, shaft or groove: its origin
//     and its direction, either a fixed vector (a "Direction" sub-feature
//     the axis owns) or a reference element (a profile: its plane's normal;
//     a line or an edge: its direction; a plane or a face: its normal),
//     reversed when "Rev" is 1 (a fixed vector is reversed by negating it).
//     GetDirection is (0, 0, 0) without direction or when the reference
//     gives none; GetDirReference is empty for a fixed vector.
//   ZYLIPrtCenterCurve: the spine of a rib or slot (a centre-curve feature
//     or a sketch used directly): its element, the element's plane when it
//     is a sketch (GetGeomSupport), its wire body and its validity test (1
//     valid, else 0 and the sketch input error's identifier: 0x20006 for an
//     isolated point, 0x20001 or 0x20007 unless exactly one wire with
//     edges; never raises).
// None of the operations raises; outputs are emptied first.
#ifndef ZYLIPrtAxis1_h
#define ZYLIPrtAxis1_h

#include "ZYLIPrtProfile.h"

class ZYLIPrtAxis1 : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtAxis1);

 public:
  virtual ZYLMathPoint GetOrigin() = 0;
  virtual void SetOrigin(const ZYLMathPoint& iOrigin) = 0;
  virtual ZYLMathVector GetDirection() = 0;
  virtual ZYLISpecObject_var GetDirReference() = 0;
  virtual void SetDirection(ZYLISpecObject_var iReference) = 0;
  virtual void SetDirection(const ZYLMathVector& iDirection) = 0;
  virtual int IsReversed() = 0;
  virtual void ReverseDirection() = 0;
};
ZYLDeclareHandler(ZYLIPrtAxis1);

class ZYLIPrtCenterCurve : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtCenterCurve);

 public:
  virtual void SetElement(ZYLISpecObject_var iElement) = 0;
  virtual void GetElement(ZYLISpecObject_var& oElement) = 0;
  virtual void GetGeomSupport(ZYLGeometry_var& oSupport) = 0;
  virtual void GetBody(ZYLBody_var& oBody) = 0;
  virtual int TestValidity(int iUnused, int& oError) = 0;
};
ZYLDeclareHandler(ZYLIPrtCenterCurve);

template <class T>
class TIEZYLIPrtAxis1 : public ZYLTie<ZYLIPrtAxis1, T> {
 public:
  using ZYLTie<ZYLIPrtAxis1, T>::ZYLTie;
  ZYLMathPoint GetOrigin() override { return this->Target()->GetOrigin(); }
  void SetOrigin(const ZYLMathPoint& iOrigin) override { this->Target()->SetOrigin(iOrigin); }
  ZYLMathVector GetDirection() override { return this->Target()->GetDirection(); }
  ZYLISpecObject_var GetDirReference() override { return this->Target()->GetDirReference(); }
  void SetDirection(ZYLISpecObject_var iReference) override { this->Target()->SetDirection(iReference); }
  void SetDirection(const ZYLMathVector& iDirection) override { this->Target()->SetDirection(iDirection); }
  int IsReversed() override { return this->Target()->IsReversed(); }
  void ReverseDirection() override { this->Target()->ReverseDirection(); }
};

template <class T>
class TIEZYLIPrtCenterCurve : public ZYLTie<ZYLIPrtCenterCurve, T> {
 public:
  using ZYLTie<ZYLIPrtCenterCurve, T>::ZYLTie;
  void SetElement(ZYLISpecObject_var iElement) override { this->Target()->SetElement(iElement); }
  void GetElement(ZYLISpecObject_var& oElement) override { this->Target()->GetElement(oElement); }
  void GetGeomSupport(ZYLGeometry_var& oSupport) override { this->Target()->GetGeomSupport(oSupport); }
  void GetBody(ZYLBody_var& oBody) override { this->Target()->GetBody(oBody); }
  int TestValidity(int iUnused, int& oError) override { return this->Target()->TestValidity(iUnused, oError); }
};

#endif
