// The graphic properties of a product in an assembly: its show state, the
// integer triple of its colour, two further integer properties (line type
// and thickness) and the copy of every value from another product's
// properties (the show state included).
//
// The adapter ZYLExtIGraphicProperties answers it; a model library binds it
// for its late types (the product structure does for "ASMPRODUCT").
//
// Failures: SetColor refuses components above 255 (E_INVALIDARG); CopyFrom
// refuses an object whose properties are not kept by the adapter (E_FAIL)
// and then changes nothing.
#ifndef ZYLIAsmGraphicProperties_h
#define ZYLIAsmGraphicProperties_h

#include "ZYLIGraphicProperties.h"

class ZYLIAsmGraphicProperties : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAsmGraphicProperties);

 public:
  virtual HRESULT SetShowAttr(int iShow) = 0;
  virtual int GetShowAttr() = 0;
  ZYLGraphicColorOperations;
  virtual HRESULT SetLineType(int iLineType) = 0;
  virtual int GetLineType() = 0;
  virtual HRESULT SetThickness(int iThickness) = 0;
  virtual int GetThickness() = 0;
  // Every value of iFrom's graphic properties, the show state included.
  virtual HRESULT CopyFrom(ZYLBaseUnknown* iFrom) = 0;
};
ZYLDeclareHandler(ZYLIAsmGraphicProperties);

template <class T>
class TIEZYLIAsmGraphicProperties : public ZYLTie<ZYLIAsmGraphicProperties, T> {
 public:
  using ZYLTie<ZYLIAsmGraphicProperties, T>::ZYLTie;
  HRESULT SetShowAttr(int iShow) override { return this->Target()->SetShowAttr(iShow); }
  int GetShowAttr() override { return this->Target()->GetShowAttr(); }
  ZYLForwardGraphicColorOperations
  HRESULT SetLineType(int iLineType) override { return this->Target()->SetLineType(iLineType); }
  int GetLineType() override { return this->Target()->GetLineType(); }
  HRESULT SetThickness(int iThickness) override { return this->Target()->SetThickness(iThickness); }
  int GetThickness() override { return this->Target()->GetThickness(); }
  HRESULT CopyFrom(ZYLBaseUnknown* iFrom) override { return this->Target()->CopyAttributesFrom(iFrom); }
};

#endif
