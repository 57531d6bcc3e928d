/*
 * Lets scripts read and change a stiffener's thickness, symmetry and sides, and tells the journal
 * which call returned a given object. Each scripting method writes a trace line, then asks the
 * feature behind the extension, GetImpl(0), for a part interface and gives E_FAIL when there is
 * none. The extension keeps no values of its own, so reads and writes go straight to the feature.
 * GiveTrace reads the thickness and the sketch back through the object's own scripting interface
 * and matches them by name.
 */
#include "ZYLMmStiffenerExt.h"

#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"

ZYLImplementClass(ZYLMmStiffenerExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Stiffener", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOStiffener, ZYLMmStiffenerExt);
ZYLBindScriptBaseAs(ZYLMOStiffener, ZYLMmStiffenerExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmStiffenerExt);

namespace {
constexpr const char* kStiffener = "ZYLMmStiffenerExt";
}  // namespace

ZYLMmStiffenerExt::ZYLMmStiffenerExt() { ZYLPartAutomationWrite("ZYLMmStiffenerExt::Constructor"); }
ZYLMmStiffenerExt::~ZYLMmStiffenerExt() { ZYLPartAutomationWrite("ZYLMmStiffenerExt::Destructor"); }

// Gives an empty handle when the feature has no ZYLIStiffener, so a caller must test the result.
ZYLISpecObject_var ZYLMmStiffenerExt::SketchOf() {
  ZYLIStiffener_var stiffener(GetImpl(0));
  return stiffener ? stiffener->GetSketch() : ZYLISpecObject_var();
}

HRESULT ZYLMmStiffenerExt::get_Thickness(ZYLMOLength** oThickness) {
  ZYLPartAutomationWrite(kStiffener, "get_Thickness");
  if (!oThickness) return E_INVALIDARG;
  *oThickness = nullptr;
  ZYLISpecObject_var feature(GetImpl(0));
  ZYLIPrtStiffener_var stiffener(feature.Get());
  if (!feature || !stiffener) return E_FAIL;
  // Stays empty when the feature supplies no parameter; that ends in E_FAIL, with the caller's
  // pointer already nulled.
  ZYLICkeParm_var thickness;
  stiffener->GetThicknessValueParm(thickness);
  return thickness ? ZYLScriptQuery(thickness.Get(), oThickness) : E_FAIL;
}

// Hands out exactly 1 or 0, so a value read here can go back through Put_IsSymmetric and keep its
// meaning.
HRESULT ZYLMmStiffenerExt::get_IsSymmetric(ZYLBoolean* oSymmetric) {
  ZYLPartAutomationWrite(kStiffener, "get_IsSymmetric");
  if (!oSymmetric) return E_INVALIDARG;
  ZYLIStiffener_var stiffener(GetImpl(0));
  if (!stiffener) return E_FAIL;
  *oSymmetric = stiffener->GetSymmetry() ? 1 : 0;
  return S_OK;
}

HRESULT ZYLMmStiffenerExt::Put_IsSymmetric(ZYLBoolean iSymmetric) {
  ZYLPartAutomationWrite(kStiffener, "Put_IsSymmetric");
  ZYLIStiffener_var stiffener(GetImpl(0));
  if (!stiffener) return E_FAIL;
  // Only a low byte of exactly 1 sets it: -1 (all bits) clears.
  stiffener->SetSymmetry((iSymmetric & 0xFF) == 1 ? 1 : 0);
  return S_OK;
}

HRESULT ZYLMmStiffenerExt::ReverseDepth() {
  ZYLPartAutomationWrite(kStiffener, "ReverseDepth");
  ZYLIStiffener_var stiffener(GetImpl(0));
  if (!stiffener) return E_FAIL;
  // Only the sign changes: a side of 1 becomes -1, and a second call brings back 1.
  stiffener->SetInnerSide(-stiffener->GetInnerSide());
  return S_OK;
}

HRESULT ZYLMmStiffenerExt::ReverseThickness() {
  ZYLPartAutomationWrite(kStiffener, "ReverseThickness");
  ZYLIStiffener_var stiffener(GetImpl(0));
  if (!stiffener) return E_FAIL;
  // Any nonzero state counts as reversed: 0 becomes 1, while 1 or 2 becomes 0.
  stiffener->SetReversedThicknessDirection(stiffener->IsReversedThicknessDirection() == 0 ? 1 : 0);
  return S_OK;
}

ZYLICallTrac2* ZYLMmStiffenerExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite(kStiffener, "GiveTrace");
  if (iObject) ZYLPartAutomationWrite(iObject->IsA());
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (!record) return nullptr;
  ZYLUnicodeString name;
  if (!ZYLScriptNameOf(iObject, name)) return nullptr;
  ZYLPartAutomationWrite(name.ConvertToChar());
  ZYLMOStiffener_var self(static_cast<ZYLBaseUnknown*>(this));
  if (!self) return nullptr;
  ZYLMOLength_var thickness;
  ZYLMOSketch_var sketch;
  ZYLUnicodeString thicknessName, sketchName;
  // The flag is true only when the read succeeded and a name was found, so an unfilled name is not
  // compared below.
  const bool hasThickness = SUCCEEDED(self->get_Thickness(thickness.Out())) && thickness &&
                            ZYLScriptNameOf(thickness.Get(), thicknessName);
  const bool hasSketch =
      SUCCEEDED(self->get_Sketch(sketch.Out())) && sketch && ZYLScriptNameOf(sketch.Get(), sketchName);
  const char* method = nullptr;
  // The thickness is tested first and wins if both names are equal.
  if (hasThickness && thicknessName == name) {
    ZYLPartAutomationWrite("Thickness");
    method = "get_Thickness";
  } else if (hasSketch && sketchName == name) {
    ZYLPartAutomationWrite("Sketch");
    method = "get_Sketch";
  }
  if (!method) return nullptr;
  return ZYLScriptHandOutTrace(*record, "ZYLMOStiffener", method, 1, this, iObject);
}
