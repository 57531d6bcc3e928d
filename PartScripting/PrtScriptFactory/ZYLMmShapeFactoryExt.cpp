#include "ZYLMmShapeFactoryExt.h"

#include "ZYLIPrtContainer.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartAutomation.h"

#include <string>

ZYLImplementClass(ZYLMmShapeFactoryExt, ZYLBaseObject, ZYLDataExtension, "MechanicalPart", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOBase, ZYLMmShapeFactoryExt);
ZYLBindScriptInterface(ZYLMOFactory, ZYLMmShapeFactoryExt);
ZYLBindScriptInterface(ZYLMOShapeFactory, ZYLMmShapeFactoryExt);

namespace {
constexpr const char* kFactory = "ZYLMmShapeFactoryExt";

void Entry(const char* iMethod) { ZYLPartAutomationWrite(std::string("-->ZYLMmShapeFactoryExt::") + iMethod); }

// A status that needs no completion.
struct NoCompletion {
  HRESULT operator()(const ZYLISpecObject_var&) const { return S_OK; }
};

// Sets a prism's length on its end limit (the script's first limit).
HRESULT SetEndLength(const ZYLISpecObject_var& iPrism, double iLength) {
  ZYLIPrism_var prism(iPrism.Get());
  if (!prism) return E_FAIL;
  ZYLIPrismLimit_var limit(prism->GetEndLimit().Get());
  if (!limit) return E_FAIL;
  limit->SetOffset(iLength);
  return S_OK;
}
}  // namespace

ZYLMmShapeFactoryExt::ZYLMmShapeFactoryExt() { ZYLPartAutomationWrite("DFLT-CTOR  ZYLMmShapeFactoryExt"); }
ZYLMmShapeFactoryExt::~ZYLMmShapeFactoryExt() { ZYLPartAutomationWrite("DTOR  ZYLMmShapeFactoryExt"); }

HRESULT ZYLMmShapeFactoryExt::get_Parent(ZYLBaseDispatch** oParent) {
  ZYLPartAutomationWrite(kFactory, "get_Parent");
  if (!oParent) return E_INVALIDARG;
  *oParent = nullptr;
  ZYLMOPart* part = nullptr;
  const HRESULT hr = ZYLScriptQuery(GetImpl(0), &part);
  *oParent = part;
  return hr;
}

HRESULT ZYLMmShapeFactoryExt::get_Name(BSTR* oName) {
  ZYLPartAutomationWrite(kFactory, "get_Name");
  return ConvertToBSTR(ZYLUnicodeString(ZYLMOShapeFactory::DispTable()._alias), oName);
}

ZYLIPrtFactory_var ZYLMmShapeFactoryExt::GetPrtFactory() {
  ZYLPartAutomationWrite("ZYLMmShapeFactoryExt::-->GetPrtFactory");
  ZYLISpecObject_var part(GetImpl(0));
  ZYLIPrtFactory_var factory;
  if (part) {
    ZYLBaseUnknown_var container = part->GetFeatContainer();
    factory = ZYLIPrtFactory_var(container.Get());
    if (!factory && container) factory = ZYLIPrtFactory_var(container->GetImpl(0));
  }
  ZYLPartAutomationWrite("ZYLMmShapeFactoryExt::<--GetPrtFactory");
  return factory;
}

HRESULT ZYLMmShapeFactoryExt::IsSketchValid(const ZYLISpecObject_var& iSketch) {
  ZYLPartAutomationWrite("-->ZYLMmShapeFactoryExt::IsSketchValid");
  if (!iSketch) return E_FAIL;
  ZYLPartAutomationWrite("<--ZYLMmShapeFactoryExt::IsSketchValid");
  return S_OK;
}

HRESULT ZYLMmShapeFactoryExt::FeaturizeR(const ZYLISpecObject_var& iElement, ZYLISpecObject_var& oFeature) {
  oFeature = NULL_var;
  ZYLPartAutomationWrite("-->ZYLMmShapeFactoryExt::FeaturizeR");
  if (!iElement) {
    ZYLPartAutomationWrite("<--ZYLMmShapeFactoryExt::FeaturizeR");
    return E_FAIL;
  }
  ZYLIFeaturize_var featurize(iElement.Get());
  if (!featurize) return E_FAIL;
  // Relative to the part's destination body, so that the element is named
  // on the part's result.
  ZYLISpecObject_var body;
  ZYLISpecObject_var part(GetImpl(0));
  if (ZYLIPrtPart_var prtPart{part.Get()})
    if (ZYLIMechanicalTool_var tool = prtPart->GetMainTool()) body = ZYLISpecObject_var(tool->GetFeature());
  oFeature = featurize->Featurize(body, 0);
  ZYLPartAutomationWrite("<--ZYLMmShapeFactoryExt::FeaturizeR");
  return oFeature ? S_OK : E_FAIL;
}

template <class I, class Make, class Complete>
HRESULT ZYLMmShapeFactoryExt::Create(const char* iMethod, I** oOutput, Make&& iMake, Complete&& iComplete,
                                     const char* iExit) {
  ZYLISpecObject_var made;
  bool queryFailed = false;
  const HRESULT status = ZYLScriptGuard(kFactory, iMethod, [&]() -> HRESULT {
    ZYLIPrtFactory_var factory = GetPrtFactory();
    if (!factory) return E_FAIL;
    made = iMake(*factory);
    if (!made) return E_FAIL;
    const HRESULT query = ZYLScriptQueryNotNull(made.Get(), oOutput);
    if (!SUCCEEDED(query)) {
      queryFailed = true;
      return query;
    }
    return iComplete(made);
  });
  if (!SUCCEEDED(status)) {
    // Nothing half-made stays: the output is let go and the feature removed.
    if (*oOutput) (*oOutput)->Release();
    *oOutput = nullptr;
    ZYLScriptRemoveFeature(made);
    if (queryFailed) return status;
  }
  ZYLPartAutomationWrite(std::string(iExit) + "ZYLMmShapeFactoryExt::" + iMethod);
  return status;
}

// ---------------------------------------------------------------------------
// Sketch-based features.
// ---------------------------------------------------------------------------

HRESULT ZYLMmShapeFactoryExt::AddNewPad(ZYLMOSketch* iSketch, double iHeight, ZYLMOPad** oPad) {
  Entry("AddNewPad");
  if (!oPad) return E_INVALIDARG;
  *oPad = nullptr;
  const ZYLISpecObject_var sketch(iSketch);
  if (IsSketchValid(sketch) != S_OK) return E_FAIL;
  return Create(
      "AddNewPad", oPad, [&](ZYLIPrtFactory& f) { return f.CreatePad(sketch); },
      [&](const ZYLISpecObject_var& iPad) { return SetEndLength(iPad, iHeight); }, "<-- ");
}

HRESULT ZYLMmShapeFactoryExt::AddNewPocket(ZYLMOSketch* iSketch, double iDepth, ZYLMOPocket** oPocket) {
  Entry("AddNewPocket");
  if (!oPocket) return E_INVALIDARG;
  *oPocket = nullptr;
  const ZYLISpecObject_var sketch(iSketch);
  if (IsSketchValid(sketch) != S_OK) return E_FAIL;
  return Create(
      "AddNewPocket", oPocket, [&](ZYLIPrtFactory& f) { return f.CreatePocket(sketch); },
      [&](const ZYLISpecObject_var& iPocket) { return SetEndLength(iPocket, iDepth); });
}

// ---------------------------------------------------------------------------
// Methods whose scripting objects come later: declared in slot order.
// ---------------------------------------------------------------------------

#define ZYL_FACTORY_LATER(name, params)                       \
  HRESULT ZYLMmShapeFactoryExt::name params {                 \
    Entry(#name);                                             \
    return E_NOTIMPL;                                         \
  }

ZYL_FACTORY_LATER(AddNewHole, (ZYLMOReference*, double, ZYLMOHole**))
ZYL_FACTORY_LATER(AddNewHoleFromPoint, (double, double, double, ZYLMOReference*, double, ZYLMOHole**))
ZYL_FACTORY_LATER(AddNewHoleFromRefPoint, (ZYLMOReference*, ZYLMOReference*, double, ZYLMOHole**))
ZYL_FACTORY_LATER(AddNewHoleWithConstraint,
                  (double, double, double, ZYLMOReference*, ZYLMOReference*, double, ZYLMOHole**))
ZYL_FACTORY_LATER(AddNewHoleWith2Constraints,
                  (double, double, double, ZYLMOReference*, ZYLMOReference*, ZYLMOReference*, double, ZYLMOHole**))
ZYL_FACTORY_LATER(AddNewHoleFromSketch, (ZYLMOSketch*, double, ZYLMOHole**))
ZYL_FACTORY_LATER(AddNewShaft, (ZYLMOSketch*, ZYLMOShaft**))
ZYL_FACTORY_LATER(AddNewGroove, (ZYLMOSketch*, ZYLMOGroove**))
ZYL_FACTORY_LATER(AddNewRib, (ZYLMOSketch*, ZYLMOSketch*, ZYLMORib**))
ZYL_FACTORY_LATER(AddNewSlot, (ZYLMOSketch*, ZYLMOSketch*, ZYLMOSlot**))
ZYL_FACTORY_LATER(AddNewStiffener, (ZYLMOSketch*, ZYLMOStiffener**))
ZYL_FACTORY_LATER(AddNewScaling, (ZYLMOReference*, double, ZYLMOScaling**))
ZYL_FACTORY_LATER(AddNewFaceFillet, (ZYLMOReference*, ZYLMOReference*, double, ZYLMOFaceFillet**))
ZYL_FACTORY_LATER(AddNewEdgeFilletWithConstantRadius, (ZYLMOReference*, int32_t, double, ZYLMOConstRadEdgeFillet**))
ZYL_FACTORY_LATER(AddNewEdgeFilletWithVaryingRadius,
                  (ZYLMOReference*, int32_t, int32_t, double, ZYLMOVarRadEdgeFillet**))
ZYL_FACTORY_LATER(AddNewTritangentFillet, (ZYLMOReference*, ZYLMOReference*, ZYLMOReference*, ZYLMOTritangentFillet**))
ZYL_FACTORY_LATER(AddNewDraft, (ZYLMOReference*, ZYLMOReference*, int32_t, ZYLMOReference*, double, double, double,
                                int32_t, double, int32_t, ZYLMODraft**))
ZYL_FACTORY_LATER(AddNewShell, (ZYLMOReference*, double, double, ZYLMOShell**))
ZYL_FACTORY_LATER(AddNewThickness, (ZYLMOReference*, double, ZYLMOThickness**))
ZYL_FACTORY_LATER(AddNewChamfer, (ZYLMOReference*, int32_t, int32_t, int32_t, double, double, ZYLMOChamfer**))
ZYL_FACTORY_LATER(AddNewMirror, (ZYLMOReference*, ZYLMOMirror**))
ZYL_FACTORY_LATER(AddNewRectPattern, (ZYLBaseDispatch*, int32_t, int32_t, double, double, int32_t, int32_t,
                                      ZYLMOReference*, ZYLMOReference*, int32_t, int32_t, double, ZYLMORectPattern**))
ZYL_FACTORY_LATER(AddNewCircPattern, (ZYLBaseDispatch*, int32_t, int32_t, double, double, int32_t, int32_t,
                                      ZYLMOReference*, ZYLMOReference*, int32_t, double, int32_t, ZYLMOCircPattern**))
ZYL_FACTORY_LATER(AddNewUserPattern, (ZYLBaseDispatch*, int32_t, ZYLMOUserPattern**))
ZYL_FACTORY_LATER(AddNewAssemble, (ZYLMOBody*, ZYLMOAssemble**))
ZYL_FACTORY_LATER(AddNewAdd, (ZYLMOBody*, ZYLMOAdd**))
ZYL_FACTORY_LATER(AddNewRemove, (ZYLMOBody*, ZYLMORemove**))
ZYL_FACTORY_LATER(AddNewIntersect, (ZYLMOBody*, ZYLMOIntersect**))
ZYL_FACTORY_LATER(AddNewTrim, (ZYLMOBody*, ZYLMOTrim**))
ZYL_FACTORY_LATER(AddNewSplit, (ZYLMOReference*, const int32_t*, ZYLMOSplit**))
ZYL_FACTORY_LATER(AddNewSewSurface, (ZYLMOReference*, const int32_t*, ZYLMOSewing**))
ZYL_FACTORY_LATER(AddNewCloseSurface, (ZYLMOReference*, ZYLMOCloseSurface**))
ZYL_FACTORY_LATER(AddNewThickSurface, (ZYLMOReference*, int32_t, double, double, ZYLMOThickSurface**))
