/*
 * Puts circular, rectangular and user patterns within reach of scripts: row parameters,
 * orientations, centre, axis and directions, repartitions and locating features. Getters and
 * setters ask the feature for the part interface of its kind and pass the work on, with the
 * Pattern helpers sharing the conversion of parameters, vectors and references. Repartition
 * objects are made on first demand through HandOut, kept in slots of the pattern object and
 * dropped by its destructor. For the journal, GiveTrace of the circular and rectangular kinds
 * lists their parameters with the call that returns each, and PatternTraceParameter picks the one
 * whose name matches.
 */
#include "ZYLMmPatternKindExts.h"

#include "ZYLIPrtPattern.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"
#include "ZYLPoint.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtPattern.h"

#include <any>
#include <string>
#include <vector>

ZYLImplementClass(ZYLMmCircPatternExt, ZYLMmPatternExt, ZYLDataExtension, "CircPattern", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOCircPattern, ZYLMmCircPatternExt);
ZYLBindScriptBaseAs(ZYLMOCircPattern, ZYLMmCircPatternExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmCircPatternExt);
ZYLImplementClass(ZYLMmRectPatternExt, ZYLMmPatternExt, ZYLDataExtension, "RectPattern", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMORectPattern, ZYLMmRectPatternExt);
ZYLBindScriptBaseAs(ZYLMORectPattern, ZYLMmRectPatternExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmRectPatternExt);
// Unlike the two classes above, this one is not bound to ZYLIGenTrac here.
ZYLImplementClass(ZYLMmUserPatternExt, ZYLMmPatternExt, ZYLDataExtension, "UserPattern", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOUserPattern, ZYLMmUserPatternExt);
ZYLBindScriptBaseAs(ZYLMOUserPattern, ZYLMmUserPatternExt);

namespace {
constexpr const char* kCirc = "ZYLMmCircPatternExt";
constexpr const char* kRect = "ZYLMmRectPatternExt";
constexpr const char* kUser = "ZYLMmUserPatternExt";

// A row parameter through its ZYLMOIntParam; E_FAIL without one.
HRESULT PatternHandOutRow(const ZYLICkeParm_var& iRow, ZYLMOIntParam** oRow) {
  // The row getters leave the check of their output to this function. They look for the pattern
  // first, so a null output on a feature without the part interface gives E_FAIL, not
  // E_INVALIDARG.
  if (!oRow) return E_INVALIDARG;
  if (!iRow) return E_FAIL;
  return ZYLScriptQueryNotNull(iRow.Get(), oRow);
}

// Three reals into the caller's array at 0, 1, 2: the status of the last
// conversion or insertion (the first that fails stops).
HRESULT PatternStoreThree(const double iXyz[3], SAFEARRAY* ioArray) {
  // The caller supplies the array, which must accept indices 0 to 2. There is no rollback: if the
  // element at 1 fails, the one at 0 has already been written.
  HRESULT status = S_OK;
  for (int32_t i = 0; i < 3; ++i) {
    VARIANT value;
    // Initialised before the conversion so that VariantClear below has a valid VARIANT to work on
    // even when the conversion fails.
    VariantInit(&value);
    status = ConvertAnyToVariant(std::any(iXyz[i]), value);
    if (status == S_OK) status = InsertInVariantArray(ioArray, i, value);
    VariantClear(&value);
    // The test is against S_OK and not FAILED, so a success code such as S_FALSE also ends the
    // loop and becomes the result.
    if (status != S_OK) break;
  }
  return status;
}
HRESULT PatternStoreVector(const ZYLMathVector& iVector, SAFEARRAY* ioArray) {
  // The order is X, Y, Z: the vector (0, 0, 1) stores 0 at index 0, 0 at index 1 and 1 at index 2.
  const double xyz[3] = {iVector.GetX(), iVector.GetY(), iVector.GetZ()};
  return PatternStoreThree(xyz, ioArray);
}

// The element of a reference passed to iSet: a reference that does not
// convert gives its status and changes nothing; one that names nothing
// (converted without a feature) clears the input.
// Without the part interface P: the conversion's code (E_FAIL when it
// converted).
template <class P, class F>
HRESULT PatternSetElement(ZYLBaseUnknown* iFeature, ZYLMOReference* iReference, F&& iSet) {
  ZYLISpecObject_var element;
  // The reference is converted before the pattern is looked up, so a bad reference is reported
  // with its own code even when the feature lacks the part interface.
  const HRESULT status = GetSpecFromReference(iReference, element);
  if (FAILED(status)) return status;
  ZYLHandler<P> pattern(iFeature);
  if (!pattern) return status == S_OK ? E_FAIL : status;
  // The element may be empty here, which is how an input gets cleared, so iSet must pass it on
  // without testing it.
  iSet(*pattern, element);
  return S_OK;
}

// Whether O has a name a journal can compare (read before the
// repartitions are asked, which makes them).
bool PatternNamed(ZYLBaseUnknown* iObject) {
  ZYLUnicodeString name;
  return ZYLScriptNameOf(iObject, name);
}

// One parameter that a pattern's journal recognises.
struct PatternTracedParameter {
  // May be empty when the pattern has no such parameter; the search then skips the entry.
  ZYLICkeParm_var _parameter;
  // Written to the automation trace when this entry matches; it plays no part in the comparison.
  const char* _label;
  // Interface and method go into the record as plain text, so the compiler does not check them.
  // Renaming a scripting method means changing its string here too.
  const char* _interface;
  const char* _method;
  // The object the recorded method is called on. It is a plain pointer without a reference of its
  // own, so the caller must keep the object alive during the search.
  ZYLBaseUnknown* _called;
};

// The record of the first parameter whose name is O's (iObject), null
// when none; iRecord is handed over.
ZYLICallTrac2* PatternTraceParameter(ZYLICallTrac2_var& iRecord, ZYLBaseUnknown* iObject,
                              const std::vector<PatternTracedParameter>& iCandidates) {
  ZYLUnicodeString name;
  // The comparison goes by name and not by address, so a parameter is recognised even when it
  // arrives through another object or interface. An object without a name cannot match.
  if (!ZYLScriptNameOf(iObject, name)) return nullptr;
  for (const PatternTracedParameter& candidate : iCandidates) {
    ZYLUnicodeString candidateName;
    if (!candidate._parameter || !ZYLScriptNameOf(candidate._parameter.Get(), candidateName)) continue;
    // The first match wins, so the order of the candidates decides if two parameters carry the
    // same name.
    if (!(candidateName == name)) continue;
    ZYLPartAutomationWrite(candidate._label);
    iRecord->SetInterfaceName(candidate._interface);
    iRecord->SetMethod(candidate._method, 1);
    iRecord->SetCalledObject(candidate._called);
    iRecord->SetOutputObject(iObject, 0, 1);
    ZYLICallTrac2* out = iRecord.Get();
    // The caller's handler keeps its own reference and gives it up when it goes out of scope. This
    // extra one belongs to whoever receives the returned pointer.
    out->AddRef();
    return out;
  }
  return nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------
// Circular pattern.
// ---------------------------------------------------------------------------

ZYLMmCircPatternExt::ZYLMmCircPatternExt() { ZYLPartAutomationWrite("ZYLMmCircPatternExt::Constructor"); }
ZYLMmCircPatternExt::~ZYLMmCircPatternExt() {
  ZYLPartAutomationWrite("ZYLMmCircPatternExt::Destructor");
  // The slots are plain pointers holding one reference each, so they have to be let go by hand. A
  // slot that was never asked for is null, and Drop passes over it.
  Drop(_RadialRepartition);
  Drop(_AngularRepartition);
}

HRESULT ZYLMmCircPatternExt::get_RadialDirectionRow(ZYLMOIntParam** oRow) {
  ZYLPartAutomationWrite(kCirc, "get_RadialDirectionRow");
  ZYLICircPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  // The parameter object is handed out and not its present value, so the script works on the row
  // through ZYLMOIntParam.
  return PatternHandOutRow(pattern->GetParmNr(), oRow);
}

HRESULT ZYLMmCircPatternExt::get_AngularDirectionRow(ZYLMOIntParam** oRow) {
  ZYLPartAutomationWrite(kCirc, "get_AngularDirectionRow");
  ZYLICircPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  return PatternHandOutRow(pattern->GetParmNa(), oRow);
}

HRESULT ZYLMmCircPatternExt::get_RadialAlignment(ZYLBoolean* oAlignment) {
  if (!oAlignment) return E_INVALIDARG;
  ZYLICircPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  *oAlignment = pattern->GetInstRot() != 0 ? 1 : 0;
  return S_OK;
}

HRESULT ZYLMmCircPatternExt::put_RadialAlignment(ZYLBoolean iAlignment) {
  ZYLICircPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  // Any nonzero value counts as true and is stored as 1: a Visual Basic True, which is -1, is
  // stored as 1 and read back as 1.
  pattern->SetInstRot(iAlignment != 0 ? 1 : 0);
  return S_OK;
}

HRESULT ZYLMmCircPatternExt::get_RotationOrientation(ZYLBoolean* oOrientation) {
  ZYLPartAutomationWrite(kCirc, "get_RotationOrientation");
  if (!oOrientation) return E_INVALIDARG;
  ZYLICircPatt_var pattern(GetImpl(0));
  // The output is written only after the interface has been found, so on E_FAIL the caller's
  // variable keeps its old value.
  if (!pattern) return E_FAIL;
  *oOrientation = pattern->GetSens1() != 0 ? 1 : 0;
  return S_OK;
}

HRESULT ZYLMmCircPatternExt::put_RotationOrientation(ZYLBoolean iOrientation) {
  ZYLPartAutomationWrite(kCirc, "put_RotationOrientation");
  ZYLICircPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  pattern->SetSens1(iOrientation != 0 ? 1 : 0);
  return S_OK;
}

HRESULT ZYLMmCircPatternExt::get_RadialRepartition(ZYLMOLinearRepartition** oRepartition) {
  ZYLPartAutomationWrite(kCirc, "get_RadialRepartition");
  // The function that makes the repartition runs only while the slot is empty; later calls hand
  // out the object already there. It receives this as a plain pointer, which is why the destructor
  // has to orphan it.
  return HandOut(_RadialRepartition, oRepartition, [this] { return new ZYLMmLinearRepartitionExt(this); });
}

HRESULT ZYLMmCircPatternExt::get_AngularRepartition(ZYLMOAngularRepartition** oRepartition) {
  ZYLPartAutomationWrite(kCirc, "get_AngularRepartition");
  return HandOut(_AngularRepartition, oRepartition, [this] { return new ZYLMmAngularRepartitionExt(this); });
}

HRESULT ZYLMmCircPatternExt::GetRotationCenter(SAFEARRAY* ioCenter) {
  ZYLPartAutomationWrite(kCirc, "GetRotationCenter");
  ZYLICircPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  // The centre element's own point (a point feature, a vertex); an element
  // that is no point gives none.
  auto* point = dynamic_cast<ZYLPoint*>(ZYLPrtElementGeometry(pattern->GetPto()));
  // One test covers both an element without geometry and geometry of another kind, since
  // dynamic_cast gives null for either. The array is then left untouched.
  if (!point) return E_FAIL;
  const ZYLMathPoint centre = point->GetMathPoint();
  const double xyz[3] = {centre.GetX(), centre.GetY(), centre.GetZ()};
  return PatternStoreThree(xyz, ioCenter);
}

HRESULT ZYLMmCircPatternExt::SetRotationCenter(ZYLMOReference* iCenter) {
  ZYLPartAutomationWrite(kCirc, "put_RotationCenter");
  // An empty reference reaches ModifyPt as an empty element and clears the centre.
  return PatternSetElement<ZYLICircPatt>(GetImpl(0), iCenter,
                                         [](ZYLICircPatt& p, const ZYLISpecObject_var& e) { p.ModifyPt(e); });
}

HRESULT ZYLMmCircPatternExt::GetRotationAxis(SAFEARRAY* ioAxis) {
  ZYLPartAutomationWrite(kCirc, "GetRotationAxis");
  ZYLICircPatt_var pattern(GetImpl(0));
  // Without an axis element there is no direction to report, so this is settled before either way
  // of finding one is tried.
  if (!pattern || !pattern->GetDir1()) return E_FAIL;
  // A line (or straight edge) gives its own direction, whatever the axial
  // orientation; another axis element (a plane, a cylinder) the axis the
  // pattern turns about.
  ZYLMathVector line;
  // The local vector is used only if the helper answers true. Otherwise the pattern's own axis
  // supplies the direction, wrapped as a ZYLMathVector so that both branches have the same type.
  const ZYLMathVector axis = ZYLPrtPattLineDirection(pattern->GetDir1(), line, nullptr)
                                 ? line
                                 : ZYLMathVector(pattern->GetAxis().GetDirection());
  const double xyz[3] = {axis.GetX(), axis.GetY(), axis.GetZ()};
  return PatternStoreThree(xyz, ioAxis);
}

HRESULT ZYLMmCircPatternExt::SetRotationAxis(ZYLMOReference* iAxis) {
  ZYLPartAutomationWrite(kCirc, "SetRotationAxis");
  return PatternSetElement<ZYLICircPatt>(GetImpl(0), iAxis,
                                         [](ZYLICircPatt& p, const ZYLISpecObject_var& e) { p.ModifyDirection1(e); });
}

ZYLICallTrac2* ZYLMmCircPatternExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite(kCirc, "GiveTrace");
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (!record) return nullptr;
  ZYLICircPatt_var pattern(GetImpl(0));
  // The name is tested before the repartitions are fetched, so an object that could never match
  // does not cause them to be made.
  if (!pattern || !PatternNamed(iObject)) return nullptr;
  // These handlers hold the repartitions while the candidate table carries bare pointers to them,
  // so they must outlive the search below.
  ZYLMOAngularRepartition_var angular;
  ZYLMOLinearRepartition_var radial;
  get_AngularRepartition(angular.Out());
  get_RadialRepartition(radial.Out());
  // Counts and spacings are reached through a repartition, so the repartition is the called object
  // and not the pattern. An object named like the parameter from GetParmStepa, for example, is
  // recorded as get_AngularSpacing on the angular repartition. One that matches no entry gives
  // null.
  return PatternTraceParameter(
      record, iObject,
      {{pattern->GetParmNbr(), "Repart Radiale - Nb Tot", "ZYLMOLinearRepartition", "get_InstancesCount", radial.Get()},
       {pattern->GetParmNba(), "Repart Ang - Nb Tot", "ZYLMOAngularRepartition", "get_InstancesCount", angular.Get()},
       {pattern->GetParmStepr(), "Repart Radiale - Spacing", "ZYLMOLinearRepartition", "get_Spacing", radial.Get()},
       {pattern->GetParmStepa(), "Repart Ang - Spacing", "ZYLMOAngularRepartition", "get_AngularSpacing",
        angular.Get()}});
}

// ---------------------------------------------------------------------------
// Rectangular pattern.
// ---------------------------------------------------------------------------

ZYLMmRectPatternExt::ZYLMmRectPatternExt() { ZYLPartAutomationWrite("ZYLMmRectPatternExt::Constructor"); }
ZYLMmRectPatternExt::~ZYLMmRectPatternExt() {
  ZYLPartAutomationWrite("ZYLMmRectPatternExt::Destructor");
  Drop(_FirstRepartition);
  Drop(_SecondRepartition);
}

HRESULT ZYLMmRectPatternExt::get_FirstDirectionRow(ZYLMOIntParam** oRow) {
  ZYLPartAutomationWrite(kRect, "get_FirstDirectionRow");
  ZYLIRectPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  // The first direction goes with Nu and the second with Nv, here and in the candidate table of
  // GiveTrace; the two places must agree or the journal names the wrong row.
  return PatternHandOutRow(pattern->GetParmNu(), oRow);
}

HRESULT ZYLMmRectPatternExt::get_SecondDirectionRow(ZYLMOIntParam** oRow) {
  ZYLPartAutomationWrite(kRect, "get_SecondDirectionRow");
  ZYLIRectPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  return PatternHandOutRow(pattern->GetParmNv(), oRow);
}

HRESULT ZYLMmRectPatternExt::get_FirstOrientation(ZYLBoolean* oOrientation) {
  ZYLPartAutomationWrite(kRect, "get_FirstOrientation");
  if (!oOrientation) return E_INVALIDARG;
  ZYLIRectPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  *oOrientation = pattern->GetSens1() != 0 ? 1 : 0;
  return S_OK;
}

HRESULT ZYLMmRectPatternExt::put_FirstOrientation(ZYLBoolean iOrientation) {
  ZYLPartAutomationWrite(kRect, "put_FirstOrientation");
  ZYLIRectPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  // Stored as 0 or 1 whatever nonzero value the script passes, in the same way as for the second
  // direction.
  pattern->SetSens1(iOrientation != 0 ? 1 : 0);
  return S_OK;
}

HRESULT ZYLMmRectPatternExt::get_SecondOrientation(ZYLBoolean* oOrientation) {
  ZYLPartAutomationWrite(kRect, "get_SecondOrientation");
  if (!oOrientation) return E_INVALIDARG;
  ZYLIRectPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  *oOrientation = pattern->GetSens2() != 0 ? 1 : 0;
  return S_OK;
}

HRESULT ZYLMmRectPatternExt::put_SecondOrientation(ZYLBoolean iOrientation) {
  ZYLPartAutomationWrite(kRect, "put_SecondOrientation");
  ZYLIRectPatt_var pattern(GetImpl(0));
  if (!pattern) return E_FAIL;
  pattern->SetSens2(iOrientation != 0 ? 1 : 0);
  return S_OK;
}

HRESULT ZYLMmRectPatternExt::get_FirstDirectionRepartition(ZYLMOLinearRepartition** oRepartition) {
  ZYLPartAutomationWrite(kRect, "get_FirstDirectionRepartition");
  // Both directions answer the same ZYLMOLinearRepartition interface, so the class made here is
  // what ties the object to the first direction. Swapping the two classes would still compile.
  return HandOut(_FirstRepartition, oRepartition, [this] { return new ZYLMmFirstLinearRepartitionExt(this); });
}

HRESULT ZYLMmRectPatternExt::get_SecondDirectionRepartition(ZYLMOLinearRepartition** oRepartition) {
  ZYLPartAutomationWrite(kRect, "get_SecondDirectionRepartition");
  return HandOut(_SecondRepartition, oRepartition, [this] { return new ZYLMmSecondLinearRepartitionExt(this); });
}

HRESULT ZYLMmRectPatternExt::GetFirstDirection(SAFEARRAY* ioDirection) {
  ZYLPartAutomationWrite(kRect, "GetFirstDirection");
  ZYLIRectPatt_var pattern(GetImpl(0));
  // A pattern without a first direction element gives E_FAIL and leaves the array as it was.
  if (!pattern || !pattern->GetDir1()) return E_FAIL;
  // A defined starting value: should the pattern leave the vector alone, the script gets (1, 0, 0)
  // and not arbitrary numbers.
  ZYLMathVector direction(1, 0, 0);
  pattern->GetFirstDirection(direction);
  return PatternStoreVector(direction, ioDirection);
}

HRESULT ZYLMmRectPatternExt::SetFirstDirection(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite(kRect, "SetFirstDirection");
  return PatternSetElement<ZYLIRectPatt>(GetImpl(0), iElement,
                                         [](ZYLIRectPatt& p, const ZYLISpecObject_var& e) { p.ModifyDirection1(e); });
}

HRESULT ZYLMmRectPatternExt::GetSecondDirection(SAFEARRAY* ioDirection) {
  ZYLPartAutomationWrite(kRect, "GetSecondDirection");
  ZYLIRectPatt_var pattern(GetImpl(0));
  // The second direction has its own element, so this can fail on a pattern whose first direction
  // reads well.
  if (!pattern || !pattern->GetDir2()) return E_FAIL;
  ZYLMathVector direction(1, 0, 0);
  pattern->GetSecondDirection(direction);
  return PatternStoreVector(direction, ioDirection);
}

HRESULT ZYLMmRectPatternExt::SetSecondDirection(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite(kRect, "SetSecondDirection");
  // Changes only the second direction input; as with the first, an empty reference clears it.
  return PatternSetElement<ZYLIRectPatt>(GetImpl(0), iElement,
                                         [](ZYLIRectPatt& p, const ZYLISpecObject_var& e) { p.ModifyDirection2(e); });
}

ZYLICallTrac2* ZYLMmRectPatternExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite(kRect, "GiveTrace");
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (!record) return nullptr;
  ZYLIRectPatt_var pattern(GetImpl(0));
  if (!pattern || !PatternNamed(iObject)) return nullptr;
  ZYLMOLinearRepartition_var first, second;
  get_FirstDirectionRepartition(first.Out());
  get_SecondDirectionRepartition(second.Out());
  // The row getters belong to the pattern itself, so their entries need its ZYLMORectPattern
  // interface as the called object. The handler keeps that pointer valid during the search.
  ZYLMORectPattern_var self(static_cast<ZYLBaseUnknown*>(this));
  // The four counts and spacings are called on the repartition of their direction, the two rows on
  // the pattern. An object named like the parameter from GetParmNv is therefore recorded as
  // get_SecondDirectionRow on self, while one named like that from GetParmStep2 becomes
  // get_Spacing on the second repartition.
  return PatternTraceParameter(
      record, iObject,
      {{pattern->GetParmNb1(), "Repart 1 - Nb Tot", "ZYLMOLinearRepartition", "get_InstancesCount", first.Get()},
       {pattern->GetParmNb2(), "Repart 2 - Nb Tot", "ZYLMOLinearRepartition", "get_InstancesCount", second.Get()},
       {pattern->GetParmStep1(), "Repart 1 - Spacing", "ZYLMOLinearRepartition", "get_Spacing", first.Get()},
       {pattern->GetParmStep2(), "Repart 2 - Spacing", "ZYLMOLinearRepartition", "get_Spacing", second.Get()},
       {pattern->GetParmNu(), "Position - Row1", "ZYLMORectPattern", "get_FirstDirectionRow", self.Get()},
       {pattern->GetParmNv(), "Position - Row2", "ZYLMORectPattern", "get_SecondDirectionRow", self.Get()}});
}

// ---------------------------------------------------------------------------
// User pattern.
// ---------------------------------------------------------------------------

ZYLMmUserPatternExt::ZYLMmUserPatternExt() { ZYLPartAutomationWrite("ZYLMmUserPatternExt::Constructor"); }
ZYLMmUserPatternExt::~ZYLMmUserPatternExt() { ZYLPartAutomationWrite("ZYLMmUserPatternExt::Destructor"); }

HRESULT ZYLMmUserPatternExt::get_FeatureToLocatePosotions(ZYLMOBase** oFeature) {
  ZYLPartAutomationWrite(kUser, "get_FeatureToLocatePosotions");
  return HandOutObject(ZYLISpecObject_var(GetImpl(0)), oFeature);
}

HRESULT ZYLMmUserPatternExt::AddFeatureToLocatePositions(ZYLMOBase* iFeature) {
  ZYLPartAutomationWrite(kUser, "AddFeatureToLocatePositions");
  ZYLISpecObject_var feature(iFeature);
  // A missing feature returns at once, before the guard, so the closing trace line is not written
  // in that case.
  if (!feature) return E_FAIL;
  // The pattern may refuse the element by raising; the guard turns this into a status so that
  // nothing is thrown into the script. The lambda's own codes, such as E_NOINTERFACE for a feature
  // that is no user pattern, are the guard's to pass on.
  const HRESULT status = ZYLScriptGuard(kUser, "AddFeatureToLocatePositions", [&]() -> HRESULT {
    ZYLIUserPatt_var pattern(GetImpl(0));
    if (!pattern) return E_NOINTERFACE;
    pattern->AddLocatingElement(feature);
    return S_OK;
  });
  // Placed after the guard, so it is also written when the pattern refused the element.
  ZYLPartAutomationWrite("<-- ZYLMmUserPatternExt::AddFeatureToLocatePositions");
  return status;
}
