/*
 * Reads the sketch inputs of sweep features for scripts and works out which of them a journal
 * record should name. SketchOf and get_CenterCurve ask the feature for ZYLISweep, then replace a
 * wrapping profile or centre curve by the element inside it. SweepTrace, shared by the GiveTrace
 * of ribs and slots, reads both inputs through the scripting interface and fills a GenTrac record
 * when a name matches that of the traced object.
 */
#include "ZYLMmSweepExt.h"

#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"

ZYLImplementClass(ZYLMmSweepExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Sweep", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOSweep, ZYLMmSweepExt);
ZYLImplementClass(ZYLMmRibExt, ZYLMmSweepExt, ZYLDataExtension, "Rib", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMORib, ZYLMmRibExt);
ZYLBindScriptBaseAs(ZYLMORib, ZYLMmRibExt);
// ZYLIGenTrac is bound to ribs and slots but not to ZYLMmSweepExt, which has no GiveTrace of its
// own.
ZYLBindInterface(ZYLIGenTrac, ZYLMmRibExt);
ZYLImplementClass(ZYLMmSlotExt, ZYLMmSweepExt, ZYLDataExtension, "Slot", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOSlot, ZYLMmSlotExt);
ZYLBindScriptBaseAs(ZYLMOSlot, ZYLMmSlotExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmSlotExt);

ZYLMmSweepExt::ZYLMmSweepExt() { ZYLPartAutomationWrite("ZYLMmSweepExt::Constructor"); }
ZYLMmSweepExt::~ZYLMmSweepExt() { ZYLPartAutomationWrite("ZYLMmSweepExt::Destructor"); }

ZYLISpecObject_var ZYLMmSweepExt::SketchOf() {
  ZYLISweep_var sweep(GetImpl(0));
  if (!sweep) return ZYLISpecObject_var();
  ZYLISpecObject_var profile = sweep->GetProfile();
  // A profile feature stands for its first element.
  if (ZYLIPrtProfile_var elements{profile.Get()}) {
    // If GetElement(1) gives nothing, this stays null and still replaces the profile, so the
    // caller gets null and not the wrapper.
    ZYLISpecObject_var first;
    elements->GetElement(1, first);
    profile = first;
  }
  return profile;
}

HRESULT ZYLMmSweepExt::get_CenterCurve(ZYLMOSketch** oCurve) {
  ZYLPartAutomationWrite("ZYLMmSweepExt::get_CenterCurve");
  if (!oCurve) return E_INVALIDARG;
  *oCurve = nullptr;
  ZYLISweep_var sweep(GetImpl(0));
  if (!sweep) return E_FAIL;
  ZYLISpecObject_var curve = sweep->GetCenterCurve();
  if (ZYLIPrtCenterCurve_var wrapper{curve.Get()}) {
    // An empty wrapper makes the curve null, which ends in E_FAIL below; a curve that is no
    // wrapper goes on unchanged.
    ZYLISpecObject_var element;
    wrapper->GetElement(element);
    curve = element;
  }
  if (!curve) return E_FAIL;
  return ZYLScriptQueryNotNull(curve.Get(), oCurve);
}

// The body is visible in this source file alone, so a use from another one needs an explicit
// instantiation here to link.
template <class I>
ZYLICallTrac2* ZYLMmSweepExt::SweepTrace(const char* iClass, ZYLBaseUnknown* iObject, const char* iInterface) {
  ZYLPartAutomationWrite(iClass, "GiveTrace");
  if (iObject) ZYLPartAutomationWrite(iObject->IsA());
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (!record) return nullptr;
  ZYLUnicodeString name;
  if (!ZYLScriptNameOf(iObject, name)) return nullptr;
  ZYLPartAutomationWrite(name.ConvertToChar());
  ZYLHandler<I> self(static_cast<ZYLBaseUnknown*>(this));
  if (!self) return nullptr;
  ZYLMOSketch_var sketch, curve;
  const HRESULT sketchStatus = self->get_Sketch(sketch.Out());
  const HRESULT curveStatus = self->get_CenterCurve(curve.Out());
  struct Candidate {
    bool _named;  // obtained and named: an absent candidate never matches
    ZYLUnicodeString _name;
    const char* _label;
    const char* _method;
  };
  Candidate candidates[] = {{false, {}, "Sketch", "get_Sketch"}, {false, {}, "Center pCurve", "get_CenterCurve"}};
  candidates[0]._named = SUCCEEDED(sketchStatus) && sketch && ZYLScriptNameOf(sketch.Get(), candidates[0]._name);
  candidates[1]._named = SUCCEEDED(curveStatus) && curve && ZYLScriptNameOf(curve.Get(), candidates[1]._name);
  // The match is by name, not identity, and the sketch is tried first. With a sketch "S.1" and a
  // curve "S.2", an object named "S.2" skips the first row and is recorded as get_CenterCurve; if
  // both inputs bore that name, get_Sketch would be recorded.
  for (const Candidate& c : candidates) {
    if (!c._named || !(c._name == name)) continue;
    ZYLPartAutomationWrite(c._label);
    return ZYLScriptHandOutTrace(*record, iInterface, c._method, 1, this, iObject);
  }
  return nullptr;
}

ZYLMmRibExt::ZYLMmRibExt() { ZYLPartAutomationWrite("ZYLMmRibExt::Constructor"); }
ZYLMmRibExt::~ZYLMmRibExt() { ZYLPartAutomationWrite("ZYLMmRibExt::Destructor"); }

ZYLICallTrac2* ZYLMmRibExt::GiveTrace(ZYLBaseUnknown* iObject) {
  return SweepTrace<ZYLMORib>("ZYLMmRibExt", iObject, "ZYLMORib");
}

ZYLMmSlotExt::ZYLMmSlotExt() { ZYLPartAutomationWrite("ZYLMmSlotExt::Constructor"); }
ZYLMmSlotExt::~ZYLMmSlotExt() { ZYLPartAutomationWrite("ZYLMmSlotExt::Destructor"); }

ZYLICallTrac2* ZYLMmSlotExt::GiveTrace(ZYLBaseUnknown* iObject) {
  return SweepTrace<ZYLMOSlot>("ZYLMmSlotExt", iObject, "ZYLMOSlot");
}
