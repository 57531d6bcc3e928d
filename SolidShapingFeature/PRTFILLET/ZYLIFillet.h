// The settings every fillet carries (ZYLIFillet, after the shape
// operations of ZYLIShape): the relimitation of the fillet at the
// boundaries of its supports and the treatment of the corners where its
// ribbons meet. Answered by ZYLPrtFillet (ZYLPrtFillet.h) on "Fillet" and
// by the concrete fillets on their own types.
#ifndef ZYLIFillet_h
#define ZYLIFillet_h

#include "ZYLIShape.h"

// The values of "BoundariesRelimitationMode".
enum ZYLPrtBoundariesRelimitationMode : int {
  AutomaticRelimitation = 0,
  UVRelimitation = 1,
  ConnectRelimitation = 2,
  MaxRelimitation = 3,
  MinRelimitation = 4
};

// The values of "TransitionalCornerMode".
enum ZYLPrtTransitionalCornerMode : int {
  TransitionNone = 0,
  TransitionDefault = 1,
  AutomaticFill = 2,
  UserSelectionOrder = 3
};

// A variable ribbon's law between its radii.
enum ZYLPrtFilletVariation : int { ZYLPrtFilletCubic = 0, ZYLPrtFilletLinear = 1 };

class ZYLIFillet : public ZYLIShape {
  ZYLDeclareInterface(ZYLIFillet);

 public:
  virtual void ModifyBoundariesRelimitation(int iMode) = 0;
  virtual int GetBoundariesRelimitation() = 0;
  virtual void ModifyTransitionalCorner(int iMode) = 0;
  virtual int GetTransitionalCorner() = 0;
};
ZYLDeclareHandler(ZYLIFillet);

template <class T>
class TIEZYLIFillet : public ZYLTie<ZYLIFillet, T> {
 public:
  using ZYLTie<ZYLIFillet, T>::ZYLTie;
  void Initialize() override { this->Target()->Initialize(); }
  int Build() override { return this->Target()->Build(); }
  int BuildShape() override { return this->Target()->BuildShape(); }
  void SetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& iValue) override {
    this->Target()->SetDefaultValue(iName, iValue);
  }
  void SetDefaultValue(const ZYLUnicodeString& iName, double iValue) override {
    this->Target()->SetDefaultValue(iName, iValue);
  }
  void SetDefaultValue(const ZYLUnicodeString& iName, int iValue) override {
    this->Target()->SetDefaultValue(iName, iValue);
  }
  void GetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& ioValue) override {
    this->Target()->GetDefaultValue(iName, ioValue);
  }
  void GetDefaultValue(const ZYLUnicodeString& iName, double& ioValue) override {
    this->Target()->GetDefaultValue(iName, ioValue);
  }
  void GetDefaultValue(const ZYLUnicodeString& iName, int& ioValue) override {
    this->Target()->GetDefaultValue(iName, ioValue);
  }
  int IsOnCurrentTool(ZYLPathElement* iPath) override { return this->Target()->IsOnCurrentTool(iPath); }
  int IsFirstInTool() override { return this->Target()->IsFirstInTool(); }
  double GetModelResolution() override { return this->Target()->GetModelResolution(); }
  int IsOnValidTool(ZYLIBRepAccess_var& iAccess) override { return this->Target()->IsOnValidTool(iAccess); }
  void ModifyBoundariesRelimitation(int iMode) override { this->Target()->ModifyBoundariesRelimitation(iMode); }
  int GetBoundariesRelimitation() override { return this->Target()->GetBoundariesRelimitation(); }
  void ModifyTransitionalCorner(int iMode) override { this->Target()->ModifyTransitionalCorner(iMode); }
  int GetTransitionalCorner() override { return this->Target()->GetTransitionalCorner(); }
};

#endif
