// Graphic properties kept as data: colour, show state, pick mode, line
// type and thickness, point symbol and a mesh value, stored per object in a
// ZYLGraphicAttributeSet and read back as set. Nothing is drawn; the views
// read the set when they build a representation.
//
// The forms: ZYLIGraphicProperties (show, colour, pick), and the point,
// lineic, edge and mesh forms. The point, lineic and mesh forms share the
// element colour; the edge form has its own colour (the colour of the edges
// of a body, apart from the body's own).
//
// Values: colour components 0..255 (larger values are refused with
// E_INVALIDARG); show state 1 shown (the default), 0 hidden, 3 shown and
// not counted in the visible set. Setters answer S_OK.
//
// The adapter ZYLExtIGraphicProperties answers every form; a model library
// binds the forms to it (or to a class derived from it) for its late types.
#ifndef ZYLIGraphicProperties_h
#define ZYLIGraphicProperties_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

#include <cstdint>

struct ZYLGraphicColor {
  unsigned int _red = 255;
  unsigned int _green = 255;
  unsigned int _blue = 255;
  bool operator==(const ZYLGraphicColor&) const = default;
};

inline constexpr int ZYLShowStateShown = 1;
inline constexpr int ZYLShowStateHidden = 0;
inline constexpr int ZYLShowStateShownNoCount = 3;
inline constexpr unsigned int ZYLColorComponentMax = 255;

struct ZYLGraphicAttributeSet {
  ZYLGraphicColor _color;      // element colour (graphic, point, lineic, mesh forms)
  ZYLGraphicColor _edgeColor;  // colour of a body's edges
  int _show = ZYLShowStateShown;
  int _pick = 1;
  int _lineType = 1;
  int _thickness = 1;
  int _edgeLineType = 1;
  int _edgeThickness = 1;
  int _symbol = 0;
  int _lineicValue = 0;
  int _meshValue = 0;
  bool operator==(const ZYLGraphicAttributeSet&) const = default;
};

#define ZYLGraphicColorOperations                                                           \
  virtual HRESULT SetColor(unsigned int iRed, unsigned int iGreen, unsigned int iBlue) = 0; \
  virtual HRESULT GetColor(unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue) = 0

#define ZYLForwardGraphicColorOperations                                                                  \
  HRESULT SetColor(unsigned int iRed, unsigned int iGreen, unsigned int iBlue) override {                 \
    return this->Target()->SetColor(iRed, iGreen, iBlue);                                                 \
  }                                                                                                       \
  HRESULT GetColor(unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue) override {              \
    return this->Target()->GetColor(oRed, oGreen, oBlue);                                                 \
  }

class ZYLIGraphicProperties : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIGraphicProperties);

 public:
  virtual HRESULT SetShowAttr(int iShow) = 0;
  virtual int GetShowAttr() = 0;
  ZYLGraphicColorOperations;
  virtual HRESULT SetPickAttr(int iPick) = 0;
  virtual int GetPickAttr() = 0;
};
ZYLDeclareHandler(ZYLIGraphicProperties);
template <class T>
class TIEZYLIGraphicProperties : public ZYLTie<ZYLIGraphicProperties, T> {
 public:
  using ZYLTie<ZYLIGraphicProperties, T>::ZYLTie;
  HRESULT SetShowAttr(int iShow) override { return this->Target()->SetShowAttr(iShow); }
  int GetShowAttr() override { return this->Target()->GetShowAttr(); }
  ZYLForwardGraphicColorOperations
  HRESULT SetPickAttr(int iPick) override { return this->Target()->SetPickAttr(iPick); }
  int GetPickAttr() override { return this->Target()->GetPickAttr(); }
};

class ZYLIPointGraphicProperties : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPointGraphicProperties);

 public:
  ZYLGraphicColorOperations;
  virtual HRESULT SetSymbol(int iSymbol) = 0;
  virtual int GetSymbol() = 0;
};
ZYLDeclareHandler(ZYLIPointGraphicProperties);
template <class T>
class TIEZYLIPointGraphicProperties : public ZYLTie<ZYLIPointGraphicProperties, T> {
 public:
  using ZYLTie<ZYLIPointGraphicProperties, T>::ZYLTie;
  ZYLForwardGraphicColorOperations
  HRESULT SetSymbol(int iSymbol) override { return this->Target()->SetSymbol(iSymbol); }
  int GetSymbol() override { return this->Target()->GetSymbol(); }
};

class ZYLILineicGraphicProperties : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLILineicGraphicProperties);

 public:
  ZYLGraphicColorOperations;
  virtual HRESULT SetThickness(int iThickness) = 0;
  virtual int GetThickness() = 0;
  virtual HRESULT SetLineType(int iLineType) = 0;
  virtual int GetLineType() = 0;
  virtual HRESULT SetShowMode(int iShow) = 0;
  virtual int GetShowMode() = 0;
  virtual HRESULT SetPickMode(int iPick) = 0;
  virtual int GetPickMode() = 0;
  virtual HRESULT SetValue(int iValue) = 0;
  // The set already is the one the views read: nothing to migrate (S_OK).
  virtual HRESULT MigrateToVisProperties() = 0;
};
ZYLDeclareHandler(ZYLILineicGraphicProperties);
template <class T>
class TIEZYLILineicGraphicProperties : public ZYLTie<ZYLILineicGraphicProperties, T> {
 public:
  using ZYLTie<ZYLILineicGraphicProperties, T>::ZYLTie;
  ZYLForwardGraphicColorOperations
  HRESULT SetThickness(int iThickness) override { return this->Target()->SetThickness(iThickness); }
  int GetThickness() override { return this->Target()->GetThickness(); }
  HRESULT SetLineType(int iLineType) override { return this->Target()->SetLineType(iLineType); }
  int GetLineType() override { return this->Target()->GetLineType(); }
  HRESULT SetShowMode(int iShow) override { return this->Target()->SetShowAttr(iShow); }
  int GetShowMode() override { return this->Target()->GetShowAttr(); }
  HRESULT SetPickMode(int iPick) override { return this->Target()->SetPickAttr(iPick); }
  int GetPickMode() override { return this->Target()->GetPickAttr(); }
  HRESULT SetValue(int iValue) override { return this->Target()->SetLineicValue(iValue); }
  HRESULT MigrateToVisProperties() override { return S_OK; }
};

class ZYLIEdgeGraphicProperties : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIEdgeGraphicProperties);

 public:
  ZYLGraphicColorOperations;
  virtual HRESULT SetThickness(int iThickness) = 0;
  virtual int GetThickness() = 0;
  virtual HRESULT SetLineType(int iLineType) = 0;
  virtual int GetLineType() = 0;
};
ZYLDeclareHandler(ZYLIEdgeGraphicProperties);
template <class T>
class TIEZYLIEdgeGraphicProperties : public ZYLTie<ZYLIEdgeGraphicProperties, T> {
 public:
  using ZYLTie<ZYLIEdgeGraphicProperties, T>::ZYLTie;
  HRESULT SetColor(unsigned int iRed, unsigned int iGreen, unsigned int iBlue) override {
    return this->Target()->SetEdgeColor(iRed, iGreen, iBlue);
  }
  HRESULT GetColor(unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue) override {
    return this->Target()->GetEdgeColor(oRed, oGreen, oBlue);
  }
  HRESULT SetThickness(int iThickness) override { return this->Target()->SetEdgeThickness(iThickness); }
  int GetThickness() override { return this->Target()->GetEdgeThickness(); }
  HRESULT SetLineType(int iLineType) override { return this->Target()->SetEdgeLineType(iLineType); }
  int GetLineType() override { return this->Target()->GetEdgeLineType(); }
};

class ZYLIMeshGraphicProperties : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMeshGraphicProperties);

 public:
  ZYLGraphicColorOperations;
  virtual HRESULT SetValue(int iValue) = 0;
  virtual int GetValue() = 0;
};
ZYLDeclareHandler(ZYLIMeshGraphicProperties);
template <class T>
class TIEZYLIMeshGraphicProperties : public ZYLTie<ZYLIMeshGraphicProperties, T> {
 public:
  using ZYLTie<ZYLIMeshGraphicProperties, T>::ZYLTie;
  ZYLForwardGraphicColorOperations
  HRESULT SetValue(int iValue) override { return this->Target()->SetMeshValue(iValue); }
  int GetValue() override { return this->Target()->GetMeshValue(); }
};

// The adapter: one attribute set per object, answering every form.
class ZYLExtIGraphicProperties : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLExtIGraphicProperties();
  ~ZYLExtIGraphicProperties() override;

  const ZYLGraphicAttributeSet& GetAttributes() const { return _attributes; }
  void SetAttributes(const ZYLGraphicAttributeSet& iAttributes) { _attributes = iAttributes; }

  HRESULT SetShowAttr(int iShow);
  int GetShowAttr();
  HRESULT SetColor(unsigned int iRed, unsigned int iGreen, unsigned int iBlue);
  HRESULT GetColor(unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue);
  HRESULT SetPickAttr(int iPick);
  int GetPickAttr();
  HRESULT SetSymbol(int iSymbol);
  int GetSymbol();
  HRESULT SetThickness(int iThickness);
  int GetThickness();
  HRESULT SetLineType(int iLineType);
  int GetLineType();
  HRESULT SetLineicValue(int iValue);
  HRESULT SetEdgeColor(unsigned int iRed, unsigned int iGreen, unsigned int iBlue);
  HRESULT GetEdgeColor(unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue);
  HRESULT SetEdgeThickness(int iThickness);
  int GetEdgeThickness();
  HRESULT SetEdgeLineType(int iLineType);
  int GetEdgeLineType();
  HRESULT SetMeshValue(int iValue);
  int GetMeshValue();
  // Takes every value of iFrom's attribute set (E_FAIL, nothing changed,
  // when iFrom's properties are not kept by an adapter).
  HRESULT CopyAttributesFrom(ZYLBaseUnknown* iFrom);

 private:
  ZYLGraphicAttributeSet _attributes;
};

// The attribute set of an object that answers ZYLIGraphicProperties through
// the adapter (null otherwise); for the views and tests.
const ZYLGraphicAttributeSet* ZYLGetGraphicAttributes(ZYLBaseUnknown* iObject);

#endif
