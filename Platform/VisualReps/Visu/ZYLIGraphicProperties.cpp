/*
 * Keeps the graphic values of one object in a single attribute set and answers five interfaces
 * from it. Calls arrive through the ties, which map a form's method names to the adapter's:
 * SetValue of the lineic form lands in SetLineicValue, that of the mesh form in SetMeshValue. A
 * colour set through the point form is therefore read back through the mesh form, while the edge
 * form works on fields of its own. Setters write the set and nothing else: no event is sent and no
 * representation is touched.
 */
#include "ZYLIGraphicProperties.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLIGraphicProperties,
                   {0x3b7d2e52, 0x1a64, 0x4c0e, {0x8f, 0x21, 0x6d, 0x40, 0x9a, 0x12, 0x55, 0x02}});
ZYLDefineInterface(ZYLIPointGraphicProperties,
                   {0x3b7d2e53, 0x1a64, 0x4c0e, {0x8f, 0x21, 0x6d, 0x40, 0x9a, 0x12, 0x55, 0x03}});
ZYLDefineInterface(ZYLILineicGraphicProperties,
                   {0x3b7d2e54, 0x1a64, 0x4c0e, {0x8f, 0x21, 0x6d, 0x40, 0x9a, 0x12, 0x55, 0x04}});
ZYLDefineInterface(ZYLIEdgeGraphicProperties,
                   {0x3b7d2e55, 0x1a64, 0x4c0e, {0x8f, 0x21, 0x6d, 0x40, 0x9a, 0x12, 0x55, 0x05}});
ZYLDefineInterface(ZYLIMeshGraphicProperties,
                   {0x3b7d2e56, 0x1a64, 0x4c0e, {0x8f, 0x21, 0x6d, 0x40, 0x9a, 0x12, 0x55, 0x06}});

ZYLImplementClass(ZYLExtIGraphicProperties, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "VisualReps");
ZYLBindInterface(ZYLIGraphicProperties, ZYLExtIGraphicProperties);
ZYLBindInterface(ZYLIPointGraphicProperties, ZYLExtIGraphicProperties);
ZYLBindInterface(ZYLILineicGraphicProperties, ZYLExtIGraphicProperties);
ZYLBindInterface(ZYLIEdgeGraphicProperties, ZYLExtIGraphicProperties);
ZYLBindInterface(ZYLIMeshGraphicProperties, ZYLExtIGraphicProperties);

namespace {

// All three components are checked before the first write, so a refused colour leaves the old one
// whole: (10, 20, 256) answers E_INVALIDARG and red and green keep their values. A negative int
// passed by a caller becomes a huge unsigned value and is refused as well.
HRESULT StoreColor(ZYLGraphicColor& oColor, unsigned int iRed, unsigned int iGreen, unsigned int iBlue) {
  if (iRed > ZYLColorComponentMax || iGreen > ZYLColorComponentMax || iBlue > ZYLColorComponentMax)
    return E_INVALIDARG;
  oColor = {iRed, iGreen, iBlue};
  return S_OK;
}

HRESULT ReadColor(const ZYLGraphicColor& iColor, unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue) {
  oRed = iColor._red;
  oGreen = iColor._green;
  oBlue = iColor._blue;
  return S_OK;
}

}  // namespace

ZYLExtIGraphicProperties::ZYLExtIGraphicProperties() = default;
ZYLExtIGraphicProperties::~ZYLExtIGraphicProperties() = default;

// The value is stored as given, without a check against the show state constants; of the setters
// here, the two colour setters are the ones that can refuse.
HRESULT ZYLExtIGraphicProperties::SetShowAttr(int iShow) {
  _attributes._show = iShow;
  return S_OK;
}
int ZYLExtIGraphicProperties::GetShowAttr() { return _attributes._show; }
HRESULT ZYLExtIGraphicProperties::SetColor(unsigned int iRed, unsigned int iGreen, unsigned int iBlue) {
  return StoreColor(_attributes._color, iRed, iGreen, iBlue);
}
HRESULT ZYLExtIGraphicProperties::GetColor(unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue) {
  return ReadColor(_attributes._color, oRed, oGreen, oBlue);
}
HRESULT ZYLExtIGraphicProperties::SetPickAttr(int iPick) {
  _attributes._pick = iPick;
  return S_OK;
}
int ZYLExtIGraphicProperties::GetPickAttr() { return _attributes._pick; }
HRESULT ZYLExtIGraphicProperties::SetSymbol(int iSymbol) {
  _attributes._symbol = iSymbol;
  return S_OK;
}
int ZYLExtIGraphicProperties::GetSymbol() { return _attributes._symbol; }
// This is the element's own thickness; a body's edges keep theirs in _edgeThickness, so neither
// setter disturbs the other.
HRESULT ZYLExtIGraphicProperties::SetThickness(int iThickness) {
  _attributes._thickness = iThickness;
  return S_OK;
}
int ZYLExtIGraphicProperties::GetThickness() { return _attributes._thickness; }
HRESULT ZYLExtIGraphicProperties::SetLineType(int iLineType) {
  _attributes._lineType = iLineType;
  return S_OK;
}
int ZYLExtIGraphicProperties::GetLineType() { return _attributes._lineType; }
// The lineic form has no getter for this value; it is read through the attribute set.
HRESULT ZYLExtIGraphicProperties::SetLineicValue(int iValue) {
  _attributes._lineicValue = iValue;
  return S_OK;
}
HRESULT ZYLExtIGraphicProperties::SetEdgeColor(unsigned int iRed, unsigned int iGreen, unsigned int iBlue) {
  return StoreColor(_attributes._edgeColor, iRed, iGreen, iBlue);
}
HRESULT ZYLExtIGraphicProperties::GetEdgeColor(unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue) {
  return ReadColor(_attributes._edgeColor, oRed, oGreen, oBlue);
}
HRESULT ZYLExtIGraphicProperties::SetEdgeThickness(int iThickness) {
  _attributes._edgeThickness = iThickness;
  return S_OK;
}
int ZYLExtIGraphicProperties::GetEdgeThickness() { return _attributes._edgeThickness; }
HRESULT ZYLExtIGraphicProperties::SetEdgeLineType(int iLineType) {
  _attributes._edgeLineType = iLineType;
  return S_OK;
}
int ZYLExtIGraphicProperties::GetEdgeLineType() { return _attributes._edgeLineType; }
HRESULT ZYLExtIGraphicProperties::SetMeshValue(int iValue) {
  _attributes._meshValue = iValue;
  return S_OK;
}
int ZYLExtIGraphicProperties::GetMeshValue() { return _attributes._meshValue; }

// The answer points into the adapter and is no copy: it shows later setter calls and must not
// outlive the adapter, so the caller keeps iObject alive while using it.
const ZYLGraphicAttributeSet* ZYLGetGraphicAttributes(ZYLBaseUnknown* iObject) {
  ZYLIGraphicProperties_var properties(iObject);
  if (!properties) return nullptr;
  // The cast also accepts a class derived from the adapter; any other implementation of the
  // interface gives null, as its values are not in such a set.
  auto* adapter = dynamic_cast<ZYLExtIGraphicProperties*>(properties->GetImpl(1));
  return adapter ? &adapter->GetAttributes() : nullptr;
}
HRESULT ZYLExtIGraphicProperties::CopyAttributesFrom(ZYLBaseUnknown* iFrom) {
  const ZYLGraphicAttributeSet* from = ZYLGetGraphicAttributes(iFrom);
  if (!from) return E_FAIL;
  // The whole struct is assigned, so a field added to the set is copied without a change here.
  // Copying from the object itself changes nothing.
  _attributes = *from;
  return S_OK;
}
