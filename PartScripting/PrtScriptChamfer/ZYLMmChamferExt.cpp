/*
 * Puts a chamfer feature's values within a script's reach by forwarding to the feature's
 * ZYLIChamfer. The property and edit operations run in a guard that turns a ZYLError into E_FAIL,
 * and helpers taking ZYLIChamfer member pointers do the common work of checking flags and handing
 * out parameters. An edit first turns the reference into a feature, then drops that feature again
 * unless the chamfer took it. The journal query calls the same getters to find which property an
 * object came from.
 */
#include "ZYLMmChamferExt.h"

#include "ZYLCkeParm.h"
#include "ZYLIChamfer.h"
#include "ZYLMetaClass.h"
#include "ZYLMmDressUpFeaturize.h"
#include "ZYLPartAutomation.h"
#include "ZYLSpecLiteral.h"

#include <string>

ZYLImplementClass(ZYLMmChamferExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Chamfer", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOChamfer, ZYLMmChamferExt);
ZYLBindScriptBaseAs(ZYLMOChamfer, ZYLMmChamferExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmChamferExt);

namespace {
constexpr const char* kChamfer = "ZYLMmChamferExt";

// Mode, propagation and orientation share this range, so one test serves reads and writes: a code
// of 2 or -1 gives E_FAIL in both directions.
bool Flag(int iCode) { return iCode == 0 || iCode == 1; }

// An operation in the guard, with its entry and exit lines.
template <class F>
HRESULT Guarded(const char* iMethod, F&& iWork) {
  ZYLPartAutomationWrite(kChamfer, iMethod);
  // A ZYLError has become a status by the time this returns, so the exit line is still written
  // after one; any other exception passes through and skips it.
  const HRESULT hr = ZYLScriptGuard(kChamfer, iMethod, iWork);
  ZYLPartAutomationWrite(std::string("<-- ") + kChamfer + "::" + iMethod);
  return hr;
}

// iRead picks the getter, which lets three properties share the checks. The code is held in a
// local, so a value outside 0 and 1 leaves the caller's output untouched.
HRESULT ReadFlag(ZYLBaseUnknown* iFeature, int32_t* oCode, int (ZYLIChamfer::*iRead)()) {
  if (!oCode) return E_INVALIDARG;
  ZYLIChamfer_var chamfer(iFeature);
  if (!chamfer) return E_FAIL;
  const int code = (chamfer.Get()->*iRead)();
  if (!Flag(code)) return E_FAIL;
  *oCode = code;
  return S_OK;
}

HRESULT WriteFlag(ZYLBaseUnknown* iFeature, int32_t iCode, void (ZYLIChamfer::*iWrite)(int)) {
  ZYLIChamfer_var chamfer(iFeature);
  // The range is tested before the feature is called, so a refused code leaves the chamfer as it
  // was.
  if (!chamfer || !Flag(iCode)) return E_FAIL;
  (chamfer.Get()->*iWrite)(iCode);
  return S_OK;
}

// Goes from feature to parameter to literal, then asks the literal for I, which is deduced from
// the output's type: ZYLMOLength for the lengths, ZYLMOAngle for the angle. Once past the first
// check, every failure leaves the output null. A feature without ZYLIChamfer gives E_NOINTERFACE
// here, where the flag helpers give E_FAIL.
template <class I>
HRESULT ParameterOf(ZYLBaseUnknown* iFeature, ZYLCkeParm* (ZYLIChamfer::*iRead)(), I** oParameter) {
  if (!oParameter) return E_INVALIDARG;
  *oParameter = nullptr;
  ZYLIChamfer_var chamfer(iFeature);
  if (!chamfer) return E_NOINTERFACE;
  ZYLCkeParm* parameter = (chamfer.Get()->*iRead)();
  ZYLSpecLiteral* literal = parameter ? parameter->GetLiteral() : nullptr;
  if (!literal) return E_FAIL;
  return ZYLScriptQueryNotNull(static_cast<ZYLBaseUnknown*>(literal), oParameter);
}
// An add (iAdd) or a withdraw of the element a reference names.
HRESULT ChamferEdit(ZYLBaseUnknown* iFeature, const char* iMethod, ZYLMOReference* iElement, bool iAdd) {
  ZYLPartAutomationWrite(kChamfer, iMethod);
  // Declared outside the guarded work so that the cleanup after it can still reach them when a
  // ZYLError cut the work short.
  ZYLISpecObject_var converted, featurized;
  // A reference that does not convert, or names an element that cannot be
  // featurized, returns at once, without the exit line.
  bool early = false;
  // Becomes true only after AddObject has returned, so a ZYLError raised by that call leaves it
  // false and the new feature is dropped.
  bool taken = false;
  const HRESULT hr = ZYLScriptGuard(kChamfer, iMethod, [&]() -> HRESULT {
    ZYLIChamfer_var chamfer(iFeature);
    if (!chamfer) return E_FAIL;
    const HRESULT status = ZYLScriptFeaturize(iFeature, iElement, converted, featurized);
    // Anything but S_OK stops the edit, including another success code, and is returned unchanged.
    early = status != S_OK;
    if (early) return status;
    // Conversion succeeded but gave no feature. This is not an early return, so the exit line is
    // written.
    if (!featurized) return E_INVALIDARG;
    if (iAdd)
      chamfer->AddObject(ZYLScriptListOf(featurized));
    else
      chamfer->RemoveObject(ZYLScriptListOf(featurized));
    taken = iAdd;
    return S_OK;
  });
  // A featurized input the chamfer did not take goes again; a withdraw's
  // only named what to take out.
  if (!taken) ZYLScriptDropFeaturized(converted, featurized);
  if (!early) ZYLPartAutomationWrite(std::string("<-- ") + kChamfer + "::" + iMethod);
  return hr;
}

}  // namespace

ZYLMmChamferExt::ZYLMmChamferExt() { ZYLPartAutomationWrite("ZYLMmChamferExt::Constructor"); }
ZYLMmChamferExt::~ZYLMmChamferExt() { ZYLPartAutomationWrite("ZYLMmChamferExt::Destructor"); }

HRESULT ZYLMmChamferExt::get_Mode(int32_t* oMode) {
  return Guarded("get_Mode", [&] { return ReadFlag(GetImpl(0), oMode, &ZYLIChamfer::GetMode); });
}
HRESULT ZYLMmChamferExt::put_Mode(int32_t iMode) {
  return Guarded("put_Mode", [&] { return WriteFlag(GetImpl(0), iMode, &ZYLIChamfer::ModifyMode); });
}
HRESULT ZYLMmChamferExt::get_Propagation(int32_t* oPropagation) {
  return Guarded("get_Propagation",
                 [&] { return ReadFlag(GetImpl(0), oPropagation, &ZYLIChamfer::GetPropagation); });
}
HRESULT ZYLMmChamferExt::put_Propagation(int32_t iPropagation) {
  return Guarded("put_Propagation",
                 [&] { return WriteFlag(GetImpl(0), iPropagation, &ZYLIChamfer::ModifyPropagation); });
}
HRESULT ZYLMmChamferExt::get_Orientation(int32_t* oOrientation) {
  // The script's orientation is the chamfer's reference face flag under another name.
  return Guarded("get_Orientation",
                 [&] { return ReadFlag(GetImpl(0), oOrientation, &ZYLIChamfer::GetReferenceFace); });
}
HRESULT ZYLMmChamferExt::put_Orientation(int32_t iOrientation) {
  return Guarded("put_Orientation",
                 [&] { return WriteFlag(GetImpl(0), iOrientation, &ZYLIChamfer::ModifyReferenceFace); });
}
HRESULT ZYLMmChamferExt::get_Length1(ZYLMOLength** oLength) {
  return Guarded("get_Length1", [&] { return ParameterOf(GetImpl(0), &ZYLIChamfer::GetLength1Parm, oLength); });
}
HRESULT ZYLMmChamferExt::get_Length2(ZYLMOLength** oLength) {
  return Guarded("get_Length2", [&] { return ParameterOf(GetImpl(0), &ZYLIChamfer::GetLength2Parm, oLength); });
}
HRESULT ZYLMmChamferExt::get_Angle(ZYLMOAngle** oAngle) {
  return Guarded("get_Angle", [&] { return ParameterOf(GetImpl(0), &ZYLIChamfer::GetAngleParm, oAngle); });
}

HRESULT ZYLMmChamferExt::get_ElementsToChamfer(ZYLMOReferences** oElements) {
  // The collection is another extension of the same feature, ZYLMmElementsForChamferExt, so asking
  // the feature for ZYLMOReferences finds it.
  return Guarded("get_ElementsToChamfer", [&] { return ZYLScriptQueryNotNull(GetImpl(0), oElements); });
}

HRESULT ZYLMmChamferExt::AddElementToChamfer(ZYLMOReference* iElement) {
  return ChamferEdit(GetImpl(0), "AddElementToChamfer", iElement, true);
}

HRESULT ZYLMmChamferExt::WithdrawElementToChamfer(ZYLMOReference* iElement) {
  return ChamferEdit(GetImpl(0), "WithdrawElementToChamfer", iElement, false);
}

// Parameters are recognized by scripting name rather than by pointer, by reading the angle and
// both lengths afresh and comparing. The collection is recognized by its type alone. An object
// that fits none of them gives null.
ZYLICallTrac2* ZYLMmChamferExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite("ZYLMmChamferExt::GiveTrace");
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (iObject) ZYLPartAutomationWrite(iObject->IsA());
  if (!record || !iObject) return nullptr;
  const char* method = nullptr;
  // Collections are kept out of the name comparison even when they are a ZYLMOBase, so that they
  // reach the branch by type below.
  if (dynamic_cast<ZYLMOBase*>(iObject) && !dynamic_cast<ZYLMOReferences*>(iObject)) {
    ZYLUnicodeString name;
    if (!ZYLScriptNameOf(iObject, name)) return nullptr;
    ZYLMOAngle_var angle;
    ZYLMOLength_var length1, length2;
    ZYLUnicodeString angleName, length1Name, length2Name;
    // A parameter that cannot be read stays null and is passed over below; it does not end the
    // search for the others.
    if (SUCCEEDED(get_Angle(angle.Out()))) ZYLScriptNameOf(angle.Get(), angleName);
    if (SUCCEEDED(get_Length1(length1.Out()))) ZYLScriptNameOf(length1.Get(), length1Name);
    if (SUCCEEDED(get_Length2(length2.Out()))) ZYLScriptNameOf(length2.Get(), length2Name);
    // The first match wins, so if the angle and a length had the same name, get_Angle would be
    // recorded.
    if (angle && angleName == name) {
      ZYLPartAutomationWrite("Angle");
      method = "get_Angle";
    } else if (length1 && length1Name == name) {
      ZYLPartAutomationWrite("Length 1");
      method = "get_Length1";
    } else if (length2 && length2Name == name) {
      ZYLPartAutomationWrite("Length 2");
      method = "get_Length2";
    }
  } else if (dynamic_cast<ZYLMOReferences*>(iObject)) {
    ZYLPartAutomationWrite("ElementsToChamfer");
    method = "get_ElementsToChamfer";
  }
  if (!method) return nullptr;
  // Position 1, because the returned value is the getter's first and only argument.
  return ZYLScriptHandOutTrace(*record, "ZYLMOChamfer", method, 1, this, iObject);
}
