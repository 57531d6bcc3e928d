/*
 * Builds the child lists of the feature tree for solid features. For the ordinary features,
 * GetChildren hands over to Gather, which filters the sub-features and then calls the virtual
 * AddInputs, where the derived classes append their sketch or curves and their constraints. That
 * order of calls fixes the order of the nodes. Boolean operations do not use Gather and work from
 * the tool body alone. A list is held by a ChildList until it is returned, so an exception on the
 * way frees it.
 */
#include "ZYLPrtGraphNavigs.h"

#include <memory>
#include <string>

#include "ZYLError.h"
#include "ZYLICst.h"
#include "ZYLIDescendants.h"
#include "ZYLINavigateFilter.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtPattern.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIRevol.h"
#include "ZYLMMTreeViewSettings.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSketchFeature.h"

ZYLImplementClass(ZYLPrtFeatureGraphNavig, ZYLPrtGraphNavig, ZYLDataExtension, "Draft", "SolidShapingUI");
ZYLBindInterface(ZYLINavigateObject, ZYLPrtFeatureGraphNavig);
ZYLImplementClass(ZYLPrtPrismGraphNavig, ZYLPrtFeatureGraphNavig, ZYLDataExtension, "Pad", "SolidShapingUI");
ZYLBindInterface(ZYLINavigateObject, ZYLPrtPrismGraphNavig);
ZYLImplementClass(ZYLPrtRevolGraphNavig, ZYLPrtFeatureGraphNavig, ZYLDataExtension, "Shaft", "SolidShapingUI");
ZYLBindInterface(ZYLINavigateObject, ZYLPrtRevolGraphNavig);
ZYLImplementClass(ZYLPrtSketchBasedGraphNavig, ZYLPrtFeatureGraphNavig, ZYLDataExtension, "Hole", "SolidShapingUI");
ZYLBindInterface(ZYLINavigateObject, ZYLPrtSketchBasedGraphNavig);
ZYLImplementClass(ZYLPrtStiffenerGraphNavig, ZYLPrtFeatureGraphNavig, ZYLDataExtension, "Stiffener",
                  "SolidShapingUI");
ZYLBindInterface(ZYLINavigateObject, ZYLPrtStiffenerGraphNavig);
ZYLImplementClass(ZYLPrtSweepGraphNavig, ZYLPrtFeatureGraphNavig, ZYLDataExtension, "Rib", "SolidShapingUI");
ZYLBindInterface(ZYLINavigateObject, ZYLPrtSweepGraphNavig);
ZYLImplementClass(ZYLPrtBooleanGraphNavig, ZYLPrtGraphNavig, ZYLDataExtension, "BooleanOperation", "SolidShapingUI");
ZYLBindInterface(ZYLINavigateObject, ZYLPrtBooleanGraphNavig);

namespace {

bool ExtendTheNavigatedTypes() {
  // Attached to the base class, these types show their sub-features alone, as its AddInputs is
  // empty. A type whose inputs should show belongs with a derived class instead.
  for (const char* type : {"Fillet", "Chamfer", "CircPattern", "RectPattern", "Mirror", "Scaling", "Split", "Shell",
                           "Thickness", "SewSurface", "CloseSurface", "ThickSurface"})
    ZYLPrtFeatureGraphNavig::MetaObject()->SetExtensionOf(type);
  ZYLPrtPrismGraphNavig::MetaObject()->SetExtensionOf("Pocket");
  ZYLPrtRevolGraphNavig::MetaObject()->SetExtensionOf("Groove");
  // UserPattern shares the class of Hole, which is why AddInputs there first asks for
  // ZYLIUserPatt.
  ZYLPrtSketchBasedGraphNavig::MetaObject()->SetExtensionOf("UserPattern");
  ZYLPrtSweepGraphNavig::MetaObject()->SetExtensionOf("Slot");
  return true;
}
[[maybe_unused]] const bool zylNavigatedTypesExtended = ExtendTheNavigatedTypes();

using ChildList = std::unique_ptr<ZYLListValZYLBaseUnknown_var>;

// A null object is skipped, so callers can pass an input that is not set without testing it.
void Append(ZYLListValZYLBaseUnknown_var& ioList, const ZYLISpecObject_var& iObject) {
  if (iObject) ioList.Append(ZYLBaseUnknown_var(iObject.Get()));
}

}  // namespace

// ---------------------------------------------------------------------------
// Features.
// ---------------------------------------------------------------------------

ZYLPrtFeatureGraphNavig::ZYLPrtFeatureGraphNavig() = default;
ZYLPrtFeatureGraphNavig::~ZYLPrtFeatureGraphNavig() = default;

ZYLListValZYLBaseUnknown_var* ZYLPrtFeatureGraphNavig::GetChildren() {
  ZYLPrtUITraceEntry("ZYLPrtFeatureGraphNavig::GetChildren");
  return Gather();
}

ZYLListValZYLBaseUnknown_var* ZYLPrtFeatureGraphNavig::Gather() {
  ChildList list(new ZYLListValZYLBaseUnknown_var);
  try {
    if (ZYLIDescendants_var descendants{GetImpl(0)}) {
      ZYLListVal<ZYLISpecObject_var> subFeatures;
      descendants->ListChildren(ZYLINavigateFilter::ClassName(), subFeatures);
      const ZYLINavigateObject_var self(GetImpl(0));
      // The platform's lists count from 1, so the last index is Size() itself.
      for (int i = 1; i <= subFeatures.Size(); ++i) {
        ZYLINavigateFilter_var filter(subFeatures[i].Get());
        // A sub-feature shows only if it has the filter interface and accepts this feature as its
        // parent node: with three found and one refusing, two are appended.
        if (filter && filter->IsVisible(self)) Append(*list, subFeatures[i]);
      }
    }
    // Runs under the same handler, so an error raised while a derived class adds its inputs also
    // drops the sub-features already gathered.
    AddInputs(*list);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtFeatureGraphNavig::GetChildren");
    // Take hands over the error held by the exception, and Flush then disposes of it; the
    // unfinished list is freed by its unique_ptr.
    if (ZYLError* error = e.Take()) error->Flush();
    return nullptr;
  }
  return list.release();
}

void ZYLPrtFeatureGraphNavig::AddInputs(ZYLListValZYLBaseUnknown_var&) {}

void ZYLPrtFeatureGraphNavig::AddSketchAndConstraints(ZYLListValZYLBaseUnknown_var& ioList,
                                                      const ZYLISpecObject_var& iSketch) const {
  Append(ioList, iSketch);
  // Runs even with a null sketch, so constraints are still listed for a feature that has no sketch
  // or does not answer its interface.
  AddAggregatedElement(ioList, ZYLICst::ClassName());
}

#define ZYLPrtDefineFeatureGraphNavigLife(Cls) \
  Cls::Cls() = default;                        \
  Cls::~Cls() = default

ZYLPrtDefineFeatureGraphNavigLife(ZYLPrtPrismGraphNavig);
ZYLPrtDefineFeatureGraphNavigLife(ZYLPrtRevolGraphNavig);
ZYLPrtDefineFeatureGraphNavigLife(ZYLPrtStiffenerGraphNavig);
ZYLPrtDefineFeatureGraphNavigLife(ZYLPrtSketchBasedGraphNavig);
ZYLPrtDefineFeatureGraphNavigLife(ZYLPrtSweepGraphNavig);

void ZYLPrtPrismGraphNavig::AddInputs(ZYLListValZYLBaseUnknown_var& ioList) {
  ZYLIPrism_var prism(GetImpl(0));
  AddSketchAndConstraints(ioList, prism ? prism->GetSketch() : ZYLISpecObject_var());
}

void ZYLPrtRevolGraphNavig::AddInputs(ZYLListValZYLBaseUnknown_var& ioList) {
  ZYLIRevol_var revol(GetImpl(0));
  AddSketchAndConstraints(ioList, revol ? revol->GetSketch() : ZYLISpecObject_var());
}

void ZYLPrtStiffenerGraphNavig::AddInputs(ZYLListValZYLBaseUnknown_var& ioList) {
  ZYLIStiffener_var stiffener(GetImpl(0));
  AddSketchAndConstraints(ioList, stiffener ? stiffener->GetSketch() : ZYLISpecObject_var());
}

void ZYLPrtSketchBasedGraphNavig::AddInputs(ZYLListValZYLBaseUnknown_var& ioList) {
  if (ZYLIUserPatt_var pattern{GetImpl(0)}) {
    const std::vector<ZYLISpecObject_var> positions = pattern->GetListSpec();
    // Only the first position is looked at, and the empty test keeps front() valid. Positions that
    // start with a point and go on to a sketch add nothing.
    if (!positions.empty() && ZYLISketch_var(positions.front().Get())) Append(ioList, positions.front());
  } else {
    // A hole's sketch is read by attribute name rather than through an interface of the feature.
    AddSpecAttribute(ioList, strSketch.ConvertToChar());
  }
  AddAggregatedElement(ioList, ZYLICst::ClassName());
}

void ZYLPrtSweepGraphNavig::AddInputs(ZYLListValZYLBaseUnknown_var& ioList) {
  if (ZYLISweep_var sweep{GetImpl(0)}) {
    ZYLISpecObject_var profile = sweep->GetProfile();
    // The handle serves as input and output: asProfile keeps the object reachable while GetElement
    // writes its first element over the handle. A profile without ZYLIPrtProfile is appended as it
    // stands.
    if (ZYLIPrtProfile_var asProfile{profile.Get()}) asProfile->GetElement(1, profile);
    Append(ioList, profile);
    ZYLISpecObject_var centerCurve = sweep->GetCenterCurve();
    if (ZYLIPrtCenterCurve_var asCurve{centerCurve.Get()}) asCurve->GetElement(centerCurve);
    Append(ioList, centerCurve);
  }
  // Outside the test, so constraints are listed even when ZYLISweep is not answered.
  AddAggregatedElement(ioList, ZYLICst::ClassName());
}

// ---------------------------------------------------------------------------
// Boolean operations.
// ---------------------------------------------------------------------------

ZYLPrtBooleanGraphNavig::ZYLPrtBooleanGraphNavig() = default;
ZYLPrtBooleanGraphNavig::~ZYLPrtBooleanGraphNavig() = default;

ZYLListValZYLBaseUnknown_var* ZYLPrtBooleanGraphNavig::GetChildren() {
  ZYLPrtUITraceEntry("ZYLPrtBooleanGraphNavig::GetChildren");
  ChildList list(new ZYLListValZYLBaseUnknown_var);
  const ZYLISpecObject_var operation(GetImpl(0));
  const ZYLIPrtBooleanOperation_var boolean(GetImpl(0));
  if (!operation) ZYLPrtUITraceEntry("Oper == NULL_var");
  if (!boolean) {
    ZYLPrtUITraceEntry("Bool == NULL_var");
    return list.release();
  }
  const ZYLISpecObject_var toolFeature = boolean->GetTool();
  const ZYLIDescendants_var tool(toolFeature.Get());
  // No tool, or a tool without ZYLIDescendants, gives an empty list rather than null.
  if (!tool) return list.release();
  try {
    if (ZYLMMTreeViewSettings::GetTreeViewSettings()->GetVisuTool()) {
      list->Append(ZYLBaseUnknown_var(tool.Get()));
      const std::string line = std::string("Adding to the graph: ") + toolFeature->GetName().ConvertToChar();
      ZYLPrtUITraceEntry(line.c_str());
    } else if (ZYLINavigateObject_var navigation{tool.Get()}) {
      // The nested list belongs to this method, so ChildList frees it once its entries are
      // appended; it can be null after an error in the tool's own listing. A tool with three
      // children gives three entries here, against one in the branch above.
      ChildList children(navigation->GetChildren());
      if (children)
        for (int i = 1; i <= children->Size(); ++i) list->Append((*children)[i]);
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceEntry("ZYLCatch in ZYLPrtBooleanGraphNavig");
    if (ZYLError* error = e.Take()) error->Flush();
  }
  return list.release();
}
