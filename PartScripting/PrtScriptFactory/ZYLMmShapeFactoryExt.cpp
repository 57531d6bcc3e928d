/*
 * Adds solid features to a mechanical part on behalf of scripts: sketch-based shapes, holes,
 * boolean operations, trims and surface-based features. A creation method traces its entry, nulls
 * its output and resolves its inputs to features before it enters Create, so refused input never
 * reaches the part factory. Create fetches that factory and runs the method's lambda, which keeps
 * what it makes and queries it for the output interface. Settle comes last and drops the output if
 * the status is a failure. The methods share no state but the part, which they reach through
 * GetImpl(0).
 */
#include "ZYLMmShapeFactoryExt.h"
#include "ZYLMmShapeFactoryRoad.h"

#include "ZYLIDatumFactory.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLMmDressUpFeaturize.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartAutomation.h"
#include "ZYLSpecObject.h"

#include <cmath>
#include <string>
#include <vector>

// The class is a data extension of the late type "MechanicalPart", so it stores no pointer to the
// part: methods call GetImpl(0) and query the result for the interface they need. The three
// bindings let a script reach the factory through each of those interfaces.
ZYLImplementClass(ZYLMmShapeFactoryExt, ZYLBaseObject, ZYLDataExtension, "MechanicalPart", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOBase, ZYLMmShapeFactoryExt);
ZYLBindScriptInterface(ZYLMOFactory, ZYLMmShapeFactoryExt);
ZYLBindScriptInterface(ZYLMOShapeFactory, ZYLMmShapeFactoryExt);

namespace {
using zyl_shape_factory::Entry;
using zyl_shape_factory::kFactory;

// Sets a prism's length on its end limit (the script's first limit).
HRESULT SetEndLength(const ZYLISpecObject_var& iPrism, double iLength) {
  // Either query can come back empty, and then E_FAIL is returned with no length set. Callers have
  // already refused NaN and infinities with IsLength. A pad of height 20 gets offset 20 on its end
  // limit, while its other limit stays as the part factory made it.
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
  // The query fills a pointer of the exact type ZYLMOPart, and the assignment below converts it to
  // the dispatch base. Casting oParent itself to ZYLMOPart** would bypass that conversion.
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
    // The container is asked directly first, and only if it does not answer is the object behind
    // its own GetImpl(0) asked. Without a part or a container the factory stays empty, which
    // Create turns into E_FAIL before the method's lambda runs.
    factory = ZYLIPrtFactory_var(container.Get());
    if (!factory && container) factory = ZYLIPrtFactory_var(container->GetImpl(0));
  }
  ZYLPartAutomationWrite("ZYLMmShapeFactoryExt::<--GetPrtFactory");
  return factory;
}

// Tests only that a feature is there, not what kind it is. For a missing sketch the entry trace is
// written without its exit trace.
HRESULT ZYLMmShapeFactoryExt::IsSketchValid(const ZYLISpecObject_var& iSketch) {
  ZYLPartAutomationWrite("-->ZYLMmShapeFactoryExt::IsSketchValid");
  if (!iSketch) return E_FAIL;
  ZYLPartAutomationWrite("<--ZYLMmShapeFactoryExt::IsSketchValid");
  return S_OK;
}

HRESULT ZYLMmShapeFactoryExt::FeaturizeR(const ZYLISpecObject_var& iElement, ZYLISpecObject_var& oFeature) {
  // Cleared before any test, so that the early returns hand back an empty feature whatever the
  // caller's variable held.
  oFeature = NULL_var;
  ZYLPartAutomationWrite("-->ZYLMmShapeFactoryExt::FeaturizeR");
  if (!iElement) {
    ZYLPartAutomationWrite("<--ZYLMmShapeFactoryExt::FeaturizeR");
    return E_FAIL;
  }
  ZYLIFeaturize_var featurize(iElement.Get());
  if (!featurize) return E_FAIL;
  // Named on the part's result: relative to the feature whose result the
  // destination body holds (its last feature; a body itself has no result
  // to name a cell on), else as the element is named.
  ZYLISpecObject_var last;
  ZYLISpecObject_var part(GetImpl(0));
  if (ZYLIPrtPart_var prtPart{part.Get()})
    if (ZYLIMechanicalTool_var tool = prtPart->GetMainTool()) {
      // The list's last entry counts as the feature that holds the body's result: with a pad, a
      // pocket and a groove in that order, the groove is used. An empty list, or a part without a
      // main tool, leaves last empty and is not an error; the element is then named without a base
      // feature.
      const std::vector<ZYLSpecObject*> features = tool->GetFeatures();
      if (!features.empty()) last = ZYLISpecObject_var(features.back());
    }
  oFeature = ZYLScriptFeaturizeOn(*featurize, last);
  ZYLPartAutomationWrite("<--ZYLMmShapeFactoryExt::FeaturizeR");
  return oFeature ? S_OK : E_FAIL;
}

namespace {
using zyl_shape_factory::Settle;

// A length a script gives: a number (not NaN nor infinite).
bool IsLength(double iValue) { return std::isfinite(iValue); }

// An element reference turned into a feature for a hole: a failing
// conversion stops with its status, one that gives no feature with
// E_INVALIDARG.
HRESULT HoleElement(ZYLMOReference* iReference, ZYLISpecObject_var& oFeature) {
  // Callers stop on anything but S_OK, so the outcomes are folded here. A positive status such as
  // S_FALSE becomes S_OK if a feature came and E_INVALIDARG if none did, while a negative status
  // goes through unchanged.
  const HRESULT status = GetSpecFromReference(iReference, oFeature);
  if (status < 0) return status;
  return oFeature ? S_OK : E_INVALIDARG;
}
}  // namespace

ZYLISpecObject_var ZYLMmShapeFactoryExt::DestinationBody() {
  // Gives an empty feature when the part has no main tool. Boolean and AddNewTrim call this inside
  // their Create lambda and pass the result on untested, so the operation's factory may receive an
  // empty destination.
  ZYLIPrtPart_var part(GetImpl(0));
  ZYLIMechanicalTool_var tool = part ? part->GetMainTool() : ZYLIMechanicalTool_var();
  return tool ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(tool->GetFeature())) : ZYLISpecObject_var();
}

void ZYLMmShapeFactoryExt::MakeCurrent(const ZYLISpecObject_var& iFeature) {
  // The management interface is preferred, and the part interface serves only when it is absent;
  // with neither, nothing changes and no status tells. iFeature must not be empty, because the
  // second branch dereferences it. Callers ensure this: their Create succeeds only if a feature
  // was made.
  if (ZYLIPrtManagement_var management{GetImpl(0)}) {
    management->SetCurrentFeature(iFeature);
  } else if (ZYLIPrtPart_var part{GetImpl(0)}) {
    part->SetCurrentFeature(iFeature->GetSpecObject());
  }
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
  // Refused before Create, so a NaN or infinite height never leads to a pad that must be removed
  // again. Sign and zero are not examined: 20 and -5 both pass.
  if (!IsLength(iHeight)) return E_INVALIDARG;
  // Create runs first, as Settle's argument, so a failed pad has already left the part when Settle
  // releases the interface. The arrow "<-- " passed below ends the trace with "<--
  // ZYLMmShapeFactoryExt::AddNewPad"; methods that use the default arrow have no space there.
  return Settle(Create(
                    "AddNewPad",
                    [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                      // Keep returns a reference into the creation's list. It holds as long as
                      // nothing else is kept, since a further Keep may move the elements.
                      const ZYLISpecObject_var& pad = c.Keep(f.CreatePad(sketch));
                      if (!pad) return E_FAIL;
                      // Because the query comes before the length, *oPad may already be set when
                      // SetEndLength fails. Create then removes the pad and Settle releases and
                      // nulls the output, so the script sees E_FAIL and no pad. The exit line is
                      // still written in that case, as only a failed query suppresses it.
                      const HRESULT hr = c.Query(pad, oPad);
                      // After the output: the script's first limit holds the height.
                      return SUCCEEDED(hr) ? SetEndLength(pad, iHeight) : hr;
                    },
                    "<-- "),
                oPad);
}

HRESULT ZYLMmShapeFactoryExt::AddNewPocket(ZYLMOSketch* iSketch, double iDepth, ZYLMOPocket** oPocket) {
  Entry("AddNewPocket");
  if (!oPocket) return E_INVALIDARG;
  *oPocket = nullptr;
  const ZYLISpecObject_var sketch(iSketch);
  if (IsSketchValid(sketch) != S_OK) return E_FAIL;
  if (!IsLength(iDepth)) return E_INVALIDARG;
  return Settle(Create("AddNewPocket",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& pocket = c.Keep(f.CreatePocket(sketch));
                         if (!pocket) return E_FAIL;
                         const HRESULT hr = c.Query(pocket, oPocket);
                         // Same order as for a pad: interface first, then the depth on the end
                         // limit. If the query fails its own status is returned and the depth is
                         // not set.
                         return SUCCEEDED(hr) ? SetEndLength(pocket, iDepth) : hr;
                       }),
                oPocket);
}

HRESULT ZYLMmShapeFactoryExt::AddNewShaft(ZYLMOSketch* iSketch, ZYLMOShaft** oShaft) {
  Entry("AddNewShaft");
  if (!oShaft) return E_INVALIDARG;
  *oShaft = nullptr;
  const ZYLISpecObject_var sketch(iSketch);
  if (IsSketchValid(sketch) != S_OK) return E_FAIL;
  return Settle(Create("AddNewShaft",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         // No limit is set here, so the shaft keeps whatever CreateShaft gave it.
                         // The two failures differ in the trace: no feature gives E_FAIL with an
                         // exit line, a failed query gives its own status without one.
                         const ZYLISpecObject_var& shaft = c.Keep(f.CreateShaft(sketch));
                         return shaft ? c.Query(shaft, oShaft) : E_FAIL;
                       }),
                oShaft);
}

HRESULT ZYLMmShapeFactoryExt::AddNewGroove(ZYLMOSketch* iSketch, ZYLMOGroove** oGroove) {
  Entry("AddNewGroove");
  if (!oGroove) return E_INVALIDARG;
  *oGroove = nullptr;
  const ZYLISpecObject_var sketch(iSketch);
  if (IsSketchValid(sketch) != S_OK) return E_FAIL;
  return Settle(Create("AddNewGroove",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& groove = c.Keep(f.CreateGroove(sketch));
                         return groove ? c.Query(groove, oGroove) : E_FAIL;
                       }),
                oGroove);
}

HRESULT ZYLMmShapeFactoryExt::AddNewStiffener(ZYLMOSketch* iSketch, ZYLMOStiffener** oStiffener) {
  Entry("AddNewStiffener");
  if (!oStiffener) return E_INVALIDARG;
  *oStiffener = nullptr;
  const ZYLISpecObject_var sketch(iSketch);
  if (IsSketchValid(sketch) != S_OK) return E_FAIL;
  return Settle(Create("AddNewStiffener",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& stiffener = c.Keep(f.CreateStiffener(sketch));
                         return stiffener ? c.Query(stiffener, oStiffener) : E_FAIL;
                       }),
                oStiffener);
}

HRESULT ZYLMmShapeFactoryExt::AddNewRib(ZYLMOSketch* iProfile, ZYLMOSketch* iCenterCurve, ZYLMORib** oRib) {
  Entry("AddNewRib");
  if (!oRib) return E_INVALIDARG;
  *oRib = nullptr;
  const ZYLISpecObject_var profile(iProfile);
  // Both sketches are required, and the profile is tested before the curve is even queried.
  // Whichever is missing, the script gets the same E_FAIL.
  if (IsSketchValid(profile) != S_OK) return E_FAIL;
  const ZYLISpecObject_var curve(iCenterCurve);
  if (IsSketchValid(curve) != S_OK) return E_FAIL;
  return Settle(Create("AddNewRib",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& rib = c.Keep(f.CreateRib(profile, curve));
                         return rib ? c.Query(rib, oRib) : E_FAIL;
                       }),
                oRib);
}

HRESULT ZYLMmShapeFactoryExt::AddNewSlot(ZYLMOSketch* iProfile, ZYLMOSketch* iCenterCurve, ZYLMOSlot** oSlot) {
  Entry("AddNewSlot");
  if (!oSlot) return E_INVALIDARG;
  *oSlot = nullptr;
  const ZYLISpecObject_var profile(iProfile);
  const ZYLISpecObject_var curve(iCenterCurve);
  // Tests the two inputs directly instead of through IsSketchValid. The outcome is the same
  // E_FAIL, but the trace lacks the IsSketchValid lines that a rib writes.
  if (!profile || !curve) return E_FAIL;
  return Settle(Create("AddNewSlot",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& slot = c.Keep(f.CreateSlot(profile, curve));
                         return slot ? c.Query(slot, oSlot) : E_FAIL;
                       }),
                oSlot);
}

// ---------------------------------------------------------------------------
// Holes: the depth is the length of the hole's limit.
// ---------------------------------------------------------------------------

template <class I, class Make>
HRESULT ZYLMmShapeFactoryExt::Hole(const char* iMethod, I** oOutput, double iDepth, Make&& iMake) {
  // Shared end of the hole methods that start from a support. The caller has traced the entry,
  // nulled the output and resolved the elements; iMake only picks the CreateHole overload. The
  // lambdas capture the caller's locals by reference, which works because Create runs them before
  // this method returns.
  if (!IsLength(iDepth)) return E_INVALIDARG;
  return Settle(Create(iMethod,
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& hole = c.Keep(iMake(f));
                         ZYLIHole_var holeItf(hole.Get());
                         // Covers both an empty result and a feature that is not a hole. Quiet
                         // marks the creation so that no exit line is written, yet the feature
                         // kept above is still removed.
                         if (!holeItf) return c.Quiet(E_FAIL);
                         ZYLISpecObject_var limit;
                         // The depth belongs to the hole's start limit, whereas a pad or pocket
                         // takes its length on the end limit.
                         holeItf->GetStartLimit(limit);
                         ZYLIHoleLimit_var limitItf(limit.Get());
                         if (!limitItf) return c.Quiet(E_FAIL);
                         // Set before the output is queried, the reverse of AddNewPad. A hole
                         // without a usable limit therefore fails while the output is still null.
                         limitItf->SetOffset(iDepth);
                         const HRESULT hr = c.Query(hole, oOutput);
                         if (SUCCEEDED(hr))
                           ZYLPartAutomationWrite(std::string("ZYLMmShapeFactoryExt::") + iMethod + " -- after QI");
                         return hr;
                       }),
                oOutput);
}

HRESULT ZYLMmShapeFactoryExt::AddNewHole(ZYLMOReference* iSupport, double iDepth, ZYLMOHole** oHole) {
  Entry("AddNewHole");
  if (!oHole) return E_INVALIDARG;
  *oHole = nullptr;
  ZYLISpecObject_var support;
  if (const HRESULT hr = HoleElement(iSupport, support); hr != S_OK) return hr;
  // Only the support is known here, so the overload without an origin is used and its second
  // argument stays empty.
  return Hole("AddNewHole", oHole, iDepth,
              [&](ZYLIPrtFactory& f) { return f.CreateHole(support, ZYLISpecObject_var()); });
}

HRESULT ZYLMmShapeFactoryExt::AddNewHoleFromPoint(double iX, double iY, double iZ, ZYLMOReference* iSupport,
                                                  double iDepth, ZYLMOHole** oHole) {
  Entry("AddNewHoleFromPoint");
  if (!oHole) return E_INVALIDARG;
  *oHole = nullptr;
  ZYLISpecObject_var support;
  if (const HRESULT hr = HoleElement(iSupport, support); hr != S_OK) return hr;
  // The coordinates are handed on as given: the finite test in Hole covers the depth alone.
  const double origin[3] = {iX, iY, iZ};
  return Hole("AddNewHoleFromPoint", oHole, iDepth,
              [&](ZYLIPrtFactory& f) { return f.CreateHole(origin, support, ZYLISpecObject_var(), 0); });
}

HRESULT ZYLMmShapeFactoryExt::AddNewHoleFromRefPoint(ZYLMOReference* iOrigin, ZYLMOReference* iSupport, double iDepth,
                                                     ZYLMOHole** oHole) {
  Entry("AddNewHoleFromRefPoint");
  if (!oHole) return E_INVALIDARG;
  *oHole = nullptr;
  ZYLISpecObject_var origin, support;
  // The origin is resolved before the support, so if both references are bad the script gets the
  // origin's status.
  if (const HRESULT hr = HoleElement(iOrigin, origin); hr != S_OK) return hr;
  if (const HRESULT hr = HoleElement(iSupport, support); hr != S_OK) return hr;
  return Hole("AddNewHoleFromRefPoint", oHole, iDepth,
              [&](ZYLIPrtFactory& f) { return f.CreateHole(origin, support, ZYLISpecObject_var(), 0); });
}

HRESULT ZYLMmShapeFactoryExt::AddNewHoleWithConstraint(double iX, double iY, double iZ, ZYLMOReference* iConstraint,
                                                       ZYLMOReference* iSupport, double iDepth, ZYLMOHole** oHole) {
  Entry("AddNewHoleWithConstraint");
  if (!oHole) return E_INVALIDARG;
  *oHole = nullptr;
  ZYLISpecObject_var constraint, support;
  if (const HRESULT hr = HoleElement(iConstraint, constraint); hr != S_OK) return hr;
  if (const HRESULT hr = HoleElement(iSupport, support); hr != S_OK) return hr;
  const double origin[3] = {iX, iY, iZ};
  return Hole("AddNewHoleWithConstraint", oHole, iDepth, [&](ZYLIPrtFactory& f) {
    // The empty argument after the constraint is the place where AddNewHoleWith2Constraints passes
    // its second constraint. Keep the positions, since the arguments around it are all features
    // and a swap would still compile.
    return f.CreateHole(origin, constraint, ZYLISpecObject_var(), support, ZYLISpecObject_var());
  });
}

HRESULT ZYLMmShapeFactoryExt::AddNewHoleWith2Constraints(double iX, double iY, double iZ, ZYLMOReference* iConstraint1,
                                                         ZYLMOReference* iConstraint2, ZYLMOReference* iSupport,
                                                         double iDepth, ZYLMOHole** oHole) {
  Entry("AddNewHoleWith2Constraints");
  if (!oHole) return E_INVALIDARG;
  *oHole = nullptr;
  ZYLISpecObject_var first, second, support;
  // All three elements are required. They are resolved in argument order and the first that fails
  // decides the status, before anything is created.
  if (const HRESULT hr = HoleElement(iConstraint1, first); hr != S_OK) return hr;
  if (const HRESULT hr = HoleElement(iConstraint2, second); hr != S_OK) return hr;
  if (const HRESULT hr = HoleElement(iSupport, support); hr != S_OK) return hr;
  const double origin[3] = {iX, iY, iZ};
  return Hole("AddNewHoleWith2Constraints", oHole, iDepth, [&](ZYLIPrtFactory& f) {
    return f.CreateHole(origin, first, second, support, ZYLISpecObject_var());
  });
}

HRESULT ZYLMmShapeFactoryExt::AddNewHoleFromSketch(ZYLMOSketch* iSketch, double iDepth, ZYLMOHole** oHole) {
  Entry("AddNewHoleFromSketch");
  if (!oHole) return E_INVALIDARG;
  *oHole = nullptr;
  const ZYLISpecObject_var sketch(iSketch);
  if (!sketch) return E_FAIL;
  // This method does not go through Hole, so it has to refuse a NaN or infinite depth itself.
  if (!IsLength(iDepth)) return E_INVALIDARG;
  return Settle(
      Create("AddNewHoleFromSketch",
             [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
               // The limit first: blind, of the depth.
               ZYLIHoleLimit_var limit = f.CreateHoleLimit();
               // Kept before the hole, so a failure further down undoes both in reverse order:
               // hole first, then limit. The limit is kept on its own because it exists in its own
               // right before any hole refers to it.
               const ZYLISpecObject_var& limitFeature = c.Keep(ZYLISpecObject_var(limit.Get()));
               if (!limit || !limitFeature) return c.Quiet(E_FAIL);
               limit->SetExtentType(0);
               limit->SetOffset(iDepth);
               ZYLPartAutomationWrite("ZYLMmShapeFactoryExt::AddNewHoleFromSketch -- after CreateHoleLimit");
               // limitFeature is read as an argument before Keep grows the list. After this
               // statement it may refer to moved storage, so it must not be used again.
               const ZYLISpecObject_var& hole = c.Keep(f.CreateHole(limitFeature, sketch, ZYLISpecObject_var()));
               if (!hole) return c.Quiet(E_FAIL);
               ZYLPartAutomationWrite("ZYLMmShapeFactoryExt::AddNewHoleFromSketch -- after CreateHole");
               const HRESULT hr = c.Query(hole, oHole);
               if (SUCCEEDED(hr)) ZYLPartAutomationWrite("ZYLMmShapeFactoryExt::AddNewHoleFromSketch -- after QI");
               return hr;
             }),
      oHole);
}

// ---------------------------------------------------------------------------
// Booleans and trim: made current in the part.
// ---------------------------------------------------------------------------

template <class I, class Make>
HRESULT ZYLMmShapeFactoryExt::Boolean(const char* iMethod, ZYLMOBody* iBody, I** oOutput, Make&& iMake) {
  // Shared by assemble, add, remove and intersect, which differ only in the factory call given as
  // iMake. This template traces the entry and checks the output itself, so its callers must not do
  // so.
  Entry(iMethod);
  if (!oOutput) return E_INVALIDARG;
  *oOutput = nullptr;
  ZYLISpecObject_var body(iBody);
  if (!body) return E_FAIL;
  // Declared outside the lambda because the operation is needed again after Create, whose own list
  // of features is gone by then.
  ZYLISpecObject_var made;
  const HRESULT status = Create(
      iMethod,
      [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
        // The boolean interface is sought on the part factory first, then on the part's feature
        // container. If neither has it, E_FAIL is returned before anything is made.
        ZYLIPrtBooleanFactory_var booleans(static_cast<ZYLBaseUnknown*>(&f));
        if (!booleans) {
          ZYLISpecObject_var part(GetImpl(0));
          ZYLBaseUnknown_var container = part ? part->GetFeatContainer() : ZYLBaseUnknown_var();
          booleans = ZYLIPrtBooleanFactory_var(container.Get());
        }
        if (!booleans) return E_FAIL;
        // The destination body comes first and the script's body second. For AddNewRemove that
        // makes the part's main body the first operand of CreateRemove and iBody the second.
        made = c.Keep(iMake(*booleans, DestinationBody(), body));
        return made ? c.Query(made, oOutput) : E_FAIL;
      },
      "<-- ");
  // Waits for success, because after a failure Create has already removed the operation and it
  // must not become the current feature.
  if (SUCCEEDED(status)) MakeCurrent(made);
  return Settle(status, oOutput);
}

HRESULT ZYLMmShapeFactoryExt::AddNewAssemble(ZYLMOBody* iBody, ZYLMOAssemble** oAssemble) {
  return Boolean("AddNewAssemble", iBody, oAssemble, [](ZYLIPrtBooleanFactory& b, const auto& d, const auto& o) {
    return b.CreateAssemble(d, o);
  });
}

HRESULT ZYLMmShapeFactoryExt::AddNewAdd(ZYLMOBody* iBody, ZYLMOAdd** oAdd) {
  return Boolean("AddNewAdd", iBody, oAdd,
                 [](ZYLIPrtBooleanFactory& b, const auto& d, const auto& o) { return b.CreateAdd(d, o); });
}

HRESULT ZYLMmShapeFactoryExt::AddNewRemove(ZYLMOBody* iBody, ZYLMORemove** oRemove) {
  return Boolean("AddNewRemove", iBody, oRemove,
                 [](ZYLIPrtBooleanFactory& b, const auto& d, const auto& o) { return b.CreateRemove(d, o); });
}

HRESULT ZYLMmShapeFactoryExt::AddNewIntersect(ZYLMOBody* iBody, ZYLMOIntersect** oIntersect) {
  return Boolean("AddNewIntersect", iBody, oIntersect, [](ZYLIPrtBooleanFactory& b, const auto& d, const auto& o) {
    return b.CreateIntersect(d, o);
  });
}

HRESULT ZYLMmShapeFactoryExt::AddNewTrim(ZYLMOBody* iBody, ZYLMOTrim** oTrim) {
  Entry("AddNewTrim");
  if (!oTrim) return E_INVALIDARG;
  *oTrim = nullptr;
  // No body: the trim gets no second operand.
  ZYLISpecObject_var body(iBody);
  // Tells two cases apart: a null iBody goes on with an empty operand, while a body object that
  // yields no feature is an error.
  if (iBody && !body) {
    ZYLPartAutomationWrite("AddNewTrim ERROR1");
    return E_FAIL;
  }
  ZYLISpecObject_var made;
  const HRESULT status = Create(
      "AddNewTrim",
      [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
        // Same two-step search as in Boolean, for the trim interface. Trim has its own method
        // because its factory call takes more arguments and its body is optional.
        ZYLIPrtTrimFactory_var trims(static_cast<ZYLBaseUnknown*>(&f));
        if (!trims) {
          ZYLISpecObject_var part(GetImpl(0));
          ZYLBaseUnknown_var container = part ? part->GetFeatContainer() : ZYLBaseUnknown_var();
          trims = ZYLIPrtTrimFactory_var(container.Get());
        }
        if (!trims) return E_FAIL;
        // The script's method has no arguments for elements to remove or keep, so both lists go in
        // empty.
        const ZYLPrtSpecList remove, keep;
        made = c.Keep(trims->CreateTrim2(DestinationBody(), body, remove, keep, nullptr, nullptr, nullptr, nullptr));
        ZYLPartAutomationWrite("AddNewTrim operation TRIM OK");
        if (!made) return E_FAIL;
        const HRESULT hr = c.Query(made, oTrim);
        // On a failed query this is the last line traced, as Create then leaves out the exit line.
        if (!SUCCEEDED(hr)) ZYLPartAutomationWrite("AddNewTrim ERROR2");
        return hr;
      },
      "<-- ");
  if (SUCCEEDED(status)) MakeCurrent(made);
  return Settle(status, oTrim);
}

// ---------------------------------------------------------------------------
// Surface-based features.
// ---------------------------------------------------------------------------

template <class I, class Make>
HRESULT ZYLMmShapeFactoryExt::Surface(const char* iMethod, ZYLMOReference* iElement, const int32_t* iSide,
                                      bool iNeedsSide, I** oOutput, Make&& iMake) {
  Entry(iMethod);
  if (!oOutput) return E_INVALIDARG;
  *oOutput = nullptr;
  ZYLISpecObject_var element;
  // Stricter than HoleElement: any status other than S_OK is refused, even a positive one that
  // came with a feature, and the script always gets E_INVALIDARG instead of the conversion's own
  // status.
  if (GetSpecFromReference(iElement, element) != S_OK || !element) return E_INVALIDARG;
  // The side is read through the script's pointer: none is refused.
  if (iNeedsSide && !iSide) return E_INVALIDARG;
  // Any nonzero side becomes 1, so 0 gives 0 while 1, 5 and -1 all give 1. Where no side is needed
  // the result is 0 and iSide is never dereferenced, which is why AddNewCloseSurface may pass
  // null.
  const int side = iNeedsSide && *iSide != 0 ? 1 : 0;
  return Settle(Create(
                    iMethod,
                    [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                      const ZYLISpecObject_var& made = c.Keep(iMake(f, element, side));
                      if (!made) return E_FAIL;
                      // A failed query is E_FAIL here, whatever its status.
                      return SUCCEEDED(c.Query(made, oOutput)) ? S_OK : E_FAIL;
                    },
                    "<-- "),
                oOutput);
}

HRESULT ZYLMmShapeFactoryExt::AddNewSplit(ZYLMOReference* iElement, const int32_t* iSide, ZYLMOSplit** oSplit) {
  return Surface("AddNewSplit", iElement, iSide, true, oSplit,
                 [](ZYLIPrtFactory& f, const ZYLISpecObject_var& e, int s) { return f.CreateSplit(e, s); });
}

HRESULT ZYLMmShapeFactoryExt::AddNewSewSurface(ZYLMOReference* iElement, const int32_t* iSide, ZYLMOSewing** oSewing) {
  return Surface("AddNewSewSurface", iElement, iSide, true, oSewing,
                 [](ZYLIPrtFactory& f, const ZYLISpecObject_var& e, int s) { return f.CreateSewing(e, s); });
}

HRESULT ZYLMmShapeFactoryExt::AddNewCloseSurface(ZYLMOReference* iElement, ZYLMOCloseSurface** oClose) {
  // The lambda still takes a side, since Surface calls every iMake with the same three arguments,
  // but it ignores the value.
  return Surface("AddNewCloseSurface", iElement, nullptr, false, oClose,
                 [](ZYLIPrtFactory& f, const ZYLISpecObject_var& e, int) { return f.CreateClose(e); });
}

HRESULT ZYLMmShapeFactoryExt::AddNewThickSurface(ZYLMOReference* iElement, int32_t iSide, double iTopOffset,
                                                 double iBottomOffset, ZYLMOThickSurface** oThick) {
  Entry("AddNewThickSurface");
  if (!oThick) return E_INVALIDARG;
  *oThick = nullptr;
  // The element may be missing: it can be set afterwards.
  ZYLISpecObject_var element;
  // The status is dropped on purpose of the rule above; an unresolved reference just leaves
  // element empty. This is why the method does not use Surface, which would refuse it.
  GetSpecFromReference(iElement, element);
  if (!IsLength(iTopOffset) || !IsLength(iBottomOffset)) return E_INVALIDARG;
  return Settle(Create("AddNewThickSurface",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         // Here the side is passed on as the script gave it, not reduced to 0 or 1
                         // as in Surface. A failed query also keeps its own status instead of
                         // becoming E_FAIL.
                         const ZYLISpecObject_var& thick =
                             c.Keep(f.CreateOffset(element, iSide, iTopOffset, iBottomOffset));
                         return thick ? c.Query(thick, oThick) : E_FAIL;
                       }),
                oThick);
}

