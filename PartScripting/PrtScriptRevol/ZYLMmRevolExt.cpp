/*
 * Gives scripts the two angles of a revolved feature and lets shafts and grooves journal the calls
 * that return their parts. Both angle properties go through AngleOf, which takes the parameter
 * from the feature's ZYLIRevol. A journal request writes its trace lines, then RevolTrace calls
 * the object's own scripting properties, compares the names of what they return with the name of
 * the given object and records the property that matches. Shaft and groove differ only in the
 * interface they pass.
 */
#include "ZYLMmRevolExt.h"

#include "ZYLIRevol.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"

ZYLImplementClass(ZYLMmRevolExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Revol", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMORevolution, ZYLMmRevolExt);
ZYLImplementClass(ZYLMmShaftExt, ZYLMmRevolExt, ZYLDataExtension, "Shaft", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOShaft, ZYLMmShaftExt);
ZYLBindScriptBaseAs(ZYLMOShaft, ZYLMmShaftExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmShaftExt);
ZYLImplementClass(ZYLMmGrooveExt, ZYLMmRevolExt, ZYLDataExtension, "Groove", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOGroove, ZYLMmGrooveExt);
ZYLBindScriptBaseAs(ZYLMOGroove, ZYLMmGrooveExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmGrooveExt);

namespace {
constexpr const char* kRevol = "ZYLMmRevolExt";

// The angle parameter the feature gives, asked for ZYLMOAngle.
HRESULT AngleOf(ZYLBaseUnknown* iFeature, bool iEnd, ZYLMOAngle** oAngle) {
  // A null output is refused first; after that the output is cleared, so the E_FAIL exits below
  // leave null in it.
  if (!oAngle) return E_INVALIDARG;
  *oAngle = nullptr;
  ZYLISpecObject_var feature(iFeature);
  ZYLIRevol_var revol(feature.Get());
  if (!feature || !revol) return E_FAIL;
  // iEnd selects the end angle, which scripts see as the first one: get_FirstAngle passes true and
  // get_SecondAngle false.
  ZYLICkeParm_var angle = iEnd ? revol->GetEndAngleParm() : revol->GetStartAngleParm();
  return angle ? ZYLScriptQueryNotNull(angle.Get(), oAngle) : E_FAIL;
}

// A candidate's name when it was obtained and names itself.
template <class C>
bool NameOfCandidate(HRESULT iStatus, const ZYLHandler<C>& iCandidate, ZYLUnicodeString& oName) {
  // The tests run left to right, so the name is asked only of a candidate that was really
  // obtained; oName is meaningful only when this returns true.
  return SUCCEEDED(iStatus) && iCandidate && ZYLScriptNameOf(iCandidate.Get(), oName);
}

// Traces "<iClass>::GiveTrace" and the class name of the object.
void TraceRequest(const char* iClass, ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite(iClass, "GiveTrace");
  if (iObject) ZYLPartAutomationWrite(iObject->IsA());
}
}  // namespace

ZYLMmRevolExt::ZYLMmRevolExt() { ZYLPartAutomationWrite("ZYLMmRevolExt::Constructor"); }
ZYLMmRevolExt::~ZYLMmRevolExt() { ZYLPartAutomationWrite("ZYLMmRevolExt::Destructor"); }

ZYLISpecObject_var ZYLMmRevolExt::SketchOf() {
  ZYLIRevol_var revol(GetImpl(0));
  return revol ? revol->GetSketch() : ZYLISpecObject_var();
}

HRESULT ZYLMmRevolExt::get_FirstAngle(ZYLMOAngle** oAngle) {
  ZYLPartAutomationWrite(kRevol, "get_FirstAngle");
  return AngleOf(GetImpl(0), true, oAngle);
}

HRESULT ZYLMmRevolExt::get_SecondAngle(ZYLMOAngle** oAngle) {
  ZYLPartAutomationWrite(kRevol, "get_SecondAngle");
  return AngleOf(GetImpl(0), false, oAngle);
}

template <class I>
ZYLICallTrac2* ZYLMmRevolExt::RevolTrace(ZYLBaseUnknown* iObject, const char* iInterface) {
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (!record) return nullptr;
  ZYLUnicodeString name;
  if (!ZYLScriptNameOf(iObject, name)) return nullptr;
  ZYLPartAutomationWrite(name.ConvertToChar());
  // The candidates through this object's own interface: the exits run.
  ZYLHandler<I> self(static_cast<ZYLBaseUnknown*>(this));
  if (!self) return nullptr;
  // The handles keep the three candidates until the function returns, so their names can be read
  // after all the calls.
  ZYLMOAngle_var first, second;
  ZYLMOSketch_var sketch;
  // A failed call does not end the search: its status only marks that candidate as unnamed, so a
  // feature without a second angle can still match its sketch.
  const HRESULT firstStatus = self->get_FirstAngle(first.Out());
  const HRESULT secondStatus = self->get_SecondAngle(second.Out());
  const HRESULT sketchStatus = self->get_Sketch(sketch.Out());
  // Declared before the array because each candidate refers to one of these strings instead of
  // copying it. NameOfCandidate fills them while the array is built, and the loop reads them
  // afterwards.
  ZYLUnicodeString firstName, secondName, sketchName;
  struct Candidate {
    bool _named;
    const ZYLUnicodeString& _name;
    const char* _label;
    const char* _method;
  };
  const Candidate candidates[] = {
      {NameOfCandidate(firstStatus, first, firstName), firstName, "First Angle", "get_FirstAngle"},
      {NameOfCandidate(secondStatus, second, secondName), secondName, "Second Angle", "get_SecondAngle"},
      {NameOfCandidate(sketchStatus, sketch, sketchName), sketchName, "Sketch", "get_Sketch"}};
  for (const Candidate& c : candidates) {
    // The first match wins, in the order first angle, second angle, sketch.
    if (!c._named || !(c._name == name)) continue;
    ZYLPartAutomationWrite(c._label);
    return ZYLScriptHandOutTrace(*record, iInterface, c._method, 1, this, iObject);
  }
  return nullptr;
}

ZYLMmShaftExt::ZYLMmShaftExt() { ZYLPartAutomationWrite("ZYLMmShaftExt::Constructor"); }
ZYLMmShaftExt::~ZYLMmShaftExt() { ZYLPartAutomationWrite("ZYLMmShaftExt::Destructor"); }

// The request is traced even for a null object, with the class name left out; RevolTrace then
// decides the result.
ZYLICallTrac2* ZYLMmShaftExt::GiveTrace(ZYLBaseUnknown* iObject) {
  TraceRequest("ZYLMmShaftExt", iObject);
  return RevolTrace<ZYLMOShaft>(iObject, "ZYLMOShaft");
}

ZYLMmGrooveExt::ZYLMmGrooveExt() { ZYLPartAutomationWrite("ZYLMmGrooveExt::Constructor"); }
ZYLMmGrooveExt::~ZYLMmGrooveExt() { ZYLPartAutomationWrite("ZYLMmGrooveExt::Destructor"); }

ZYLICallTrac2* ZYLMmGrooveExt::GiveTrace(ZYLBaseUnknown* iObject) {
  TraceRequest("ZYLMmGrooveExt", iObject);
  return RevolTrace<ZYLMOGroove>(iObject, "ZYLMOGroove");
}
