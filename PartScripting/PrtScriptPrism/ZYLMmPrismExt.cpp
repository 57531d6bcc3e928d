/*
 * Reads and sets the direction, symmetry, limits and inner side of a prism feature for scripts.
 * Each property asks the object behind the extension for its part interface on every call and
 * keeps no state here, so the feature stays the one source of the values. Pads reuse all of it and
 * add only GiveTrace, which passes its own interface name to PrismTrace; that method looks for the
 * given object among the limits and the sketch by name and fills a journal record.
 */
#include "ZYLMmPrismExt.h"

#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMOMechanical.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"

#include <any>

ZYLImplementClass(ZYLMmPrismExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Prism", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOPrism, ZYLMmPrismExt);
ZYLImplementClass(ZYLMmPadExt, ZYLMmPrismExt, ZYLDataExtension, "Pad", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOPad, ZYLMmPadExt);
ZYLBindScriptBaseAs(ZYLMOPad, ZYLMmPadExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmPadExt);

namespace {
constexpr const char* kPrism = "ZYLMmPrismExt";
}  // namespace

ZYLMmPrismExt::ZYLMmPrismExt() { ZYLPartAutomationWrite("ZYLMmPrismExt::Constructor"); }
ZYLMmPrismExt::~ZYLMmPrismExt() { ZYLPartAutomationWrite("ZYLMmPrismExt::Destructor"); }

// Gives an empty handle, not an error, when the feature has no ZYLIPrism; the caller has to test
// it.
ZYLISpecObject_var ZYLMmPrismExt::SketchOf() {
  ZYLIPrism_var prism(GetImpl(0));
  return prism ? prism->GetSketch() : ZYLISpecObject_var();
}

HRESULT ZYLMmPrismExt::get_DirectionType(int32_t* oType) {
  ZYLPartAutomationWrite(kPrism, "get_DirectionType");
  if (!oType) return E_INVALIDARG;
  ZYLIPrtPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  *oType = prism->IsDirNormal() ? 0 : 1;
  return S_OK;
}

// Only code 0 changes the feature. Code 1 carries no element to point along, so it returns S_FALSE
// and leaves the direction as it is; other values, such as 2 or -1, give E_FAIL.
HRESULT ZYLMmPrismExt::put_DirectionType(int32_t iType) {
  ZYLPartAutomationWrite(kPrism, "put_DirectionType");
  ZYLIPrtPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  switch (iType) {
    case 0:
      prism->SetDirNormal();
      return S_OK;
    case 1:  // a reference direction is set with SetDirection
      return S_FALSE;
    default:
      return E_FAIL;
  }
}

HRESULT ZYLMmPrismExt::get_DirectionOrientation(int32_t* oOrientation) {
  ZYLPartAutomationWrite(kPrism, "get_DirectionOrientation");
  if (!oOrientation) return E_INVALIDARG;
  ZYLIPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  *oOrientation = prism->IsDirectionReversed() ? 1 : 0;
  return S_OK;
}

HRESULT ZYLMmPrismExt::put_DirectionOrientation(int32_t iOrientation) {
  ZYLPartAutomationWrite(kPrism, "put_DirectionOrientation");
  ZYLIPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  const bool reversed = prism->IsDirectionReversed() != 0;
  // ReverseDirection toggles, so it is called only when the wanted state differs from the present
  // one: setting 1 twice reverses once. A value such as 2 matches neither test and returns S_OK
  // with nothing changed.
  if ((reversed && iOrientation == 0) || (!reversed && iOrientation == 1)) prism->ReverseDirection();
  return S_OK;
}

HRESULT ZYLMmPrismExt::GetDirection(SAFEARRAY* ioDirection) {
  ZYLPartAutomationWrite(kPrism, "GetDirection");
  ZYLIPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  const ZYLMathVector direction = prism->GetDirection();
  const double xyz[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
  HRESULT status = S_OK;
  // Stores X, Y and Z at indices 0 to 2 and stops at the first status other than S_OK. A failure
  // at index 1 leaves the new X in the array beside the old Y and Z.
  for (int32_t i = 0; i < 3; ++i) {
    VARIANT value;
    VariantInit(&value);
    status = ConvertAnyToVariant(std::any(xyz[i]), value);
    if (status == S_OK) status = InsertInVariantArray(ioDirection, i, value);
    // Cleared before the break, so a variant that could not be inserted releases its content too.
    VariantClear(&value);
    if (status != S_OK) break;
  }
  return status;
}

HRESULT ZYLMmPrismExt::SetDirection(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite(kPrism, "SetDirection");
  ZYLIPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  ZYLISpecObject_var element;
  const HRESULT status = GetSpecFromReference(iElement, element);
  // Only S_OK modifies the prism; S_FALSE counts as success for SUCCEEDED, yet here it leaves the
  // direction alone and is passed back to the script.
  if (status == S_OK) prism->ModifyDirection(element);
  return status;
}

HRESULT ZYLMmPrismExt::get_IsSymmetric(ZYLBoolean* oSymmetric) {
  ZYLPartAutomationWrite(kPrism, "get_IsSymmetric");
  if (!oSymmetric) return E_INVALIDARG;
  ZYLIPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  *oSymmetric = prism->GetSym() == 1 ? 1 : 0;
  return S_OK;
}

HRESULT ZYLMmPrismExt::put_IsSymmetric(ZYLBoolean iSymmetric) {
  ZYLPartAutomationWrite(kPrism, "put_IsSymmetric");
  ZYLIPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  // For example, -1 keeps 0xFF and gives 1, while 0x100 keeps 0 and gives 0.
  prism->ModifySym((iSymmetric & 0xFF) ? 1 : 0);  // a script's boolean is its low byte
  return S_OK;
}

HRESULT ZYLMmPrismExt::get_FirstLimit(ZYLMOLimit** oLimit) {
  ZYLPartAutomationWrite(kPrism, "get_FirstLimit");
  if (!oLimit) return E_INVALIDARG;
  *oLimit = nullptr;
  ZYLIPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  // This pairing of first with end, and of second with start below, has to match the candidates in
  // PrismTrace, or the journal would record the wrong property.
  ZYLISpecObject_var limit = prism->GetEndLimit();
  return limit ? ZYLScriptQueryNotNull(limit.Get(), oLimit) : E_FAIL;
}

HRESULT ZYLMmPrismExt::get_SecondLimit(ZYLMOLimit** oLimit) {
  ZYLPartAutomationWrite(kPrism, "get_SecondLimit");
  if (!oLimit) return E_INVALIDARG;
  *oLimit = nullptr;
  ZYLIPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  ZYLISpecObject_var limit = prism->GetStartLimit();
  return limit ? ZYLScriptQueryNotNull(limit.Get(), oLimit) : E_FAIL;
}

HRESULT ZYLMmPrismExt::ReverseInnerSide() {
  ZYLPartAutomationWrite(kPrism, "ReverseInnerSide");
  ZYLIPrism_var prism(GetImpl(0));
  if (!prism) return E_FAIL;
  const int side = prism->GetInnerSide();
  // Flips the sign: 1 becomes -1 and back. Zero has no sign to flip, so it becomes -1 and the next
  // call gives 1; repeated calls do not lead back to 0.
  prism->ModifyInnerSide(side == 0 ? -1 : -side);
  return S_OK;
}

ZYLICallTrac2* ZYLMmPrismExt::PrismTrace(ZYLBaseUnknown* iObject, const char* iInterface) {
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (!record) return nullptr;
  ZYLIPrism_var prism(GetImpl(0));
  ZYLUnicodeString name;
  // The search is by name alone, so an object that cannot give one ends it here.
  if (!prism || !ZYLScriptNameOf(iObject, name)) return nullptr;
  struct Candidate {
    ZYLISpecObject_var _feature;
    bool _sketch;
    const char* _label;
    const char* _method;
  };
  // Order matters: the first candidate with the right name wins, so a limit is preferred to a
  // sketch of the same name.
  const Candidate candidates[] = {{prism->GetEndLimit(), false, "Start Limit", "get_FirstLimit"},
                                  {prism->GetStartLimit(), false, "End Limit", "get_SecondLimit"},
                                  {prism->GetSketch(), true, "Sketch", "get_Sketch"}};
  for (const Candidate& c : candidates) {
    ZYLUnicodeString candidateName;
    const bool named = c._sketch ? ZYLScriptCandidateName<ZYLMOSketch>(c._feature, candidateName)
                                 : ZYLScriptCandidateName<ZYLMOLimit>(c._feature, candidateName);
    // A candidate that gives no name is passed over, so a missing limit does not keep the search
    // from reaching the sketch.
    if (!named || !(candidateName == name)) continue;
    ZYLPartAutomationWrite(c._label);
    return ZYLScriptHandOutTrace(*record, iInterface, c._method, 1, this, iObject);
  }
  return nullptr;
}

ZYLMmPadExt::ZYLMmPadExt() { ZYLPartAutomationWrite("ZYLMmPadExt::Constructor"); }
ZYLMmPadExt::~ZYLMmPadExt() { ZYLPartAutomationWrite("ZYLMmPadExt::Destructor"); }

ZYLICallTrac2* ZYLMmPadExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite("ZYLMmPadExt::GiveTrace");
  if (iObject) {
    ZYLUnicodeString name;
    // Serves the trace line only, so its result is ignored; PrismTrace asks for the name again and
    // decides on it.
    ZYLScriptNameOf(iObject, name);
    ZYLPartAutomationWrite(std::string(iObject->IsA()) + " " + name.ConvertToChar());
  }
  return PrismTrace(iObject, "ZYLMOPad");
}
