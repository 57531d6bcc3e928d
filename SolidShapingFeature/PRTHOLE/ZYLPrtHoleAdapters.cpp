/*
 * Answers, for a feature of type "Hole", the questions the modeler asks about ancestry, polarity,
 * copy and paste, replacement, patterns and the procedural view. Nearly all of it is read on
 * demand from the hole's own inputs: the sketch, the support, the direction and the two limits.
 * Init builds four helpers around one implementation object, while the remaining classes are
 * extensions of their own that start from the object they extend. Two operations change the hole:
 * Replace sets a new direction, and InsertInProceduralView may switch the extent of the end limit
 * to suit the place the hole has just been given.
 */
#include "ZYLPrtHoleAdapters.h"

#include <string>

#include "ZYLFeatContainer.h"
#include "ZYLIMfGeom.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIRevol.h"
#include "ZYLIShape.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPrtHoleServices.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

// Each pair of lines ties one class to the type "Hole" as a data extension and then binds it to
// the interface it answers. The type name must match in all five, since it is what attaches them
// to the same feature.
ZYLImplementClass(ZYLPrtHoleBehavior, ZYLBaseUnknown, ZYLDataExtension, "Hole", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtHoleBehavior);
ZYLImplementClass(ZYLPrtHolePatt, ZYLBaseUnknown, ZYLDataExtension, "Hole", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtHolePatt);
ZYLImplementClass(ZYLPrtHoleReplace, ZYLSpecReplaceExt, ZYLDataExtension, "Hole", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtHoleReplace);
ZYLImplementClass(ZYLPrtHoleProcView, ZYLBaseUnknown, ZYLDataExtension, "Hole", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtProceduralView, ZYLPrtHoleProcView);
ZYLImplementClass(ZYLPrtHoleReplaceUI, ZYLPrtAdapterReplUI, ZYLDataExtension, "Hole", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplaceUI, ZYLPrtHoleReplaceUI);

namespace {

const char* const HoleCCPSource = "SolidShapingFeature\\PRTHOLE.m\\src\\ZYLPrtHoleCCP";
const char* const AttrSketch = "Sketch";
const char* const AttrSupport = "Support";
const char* const AttrDirection = "Direction";
const char* const AttrStartLimit = "StartLimit";
const char* const AttrEndLimit = "EndLimit";
const char* const DirectionName = "Direction";
// Extent types as GetExtentType returns them. Both are accepted for the start limit below, but
// only the plane for the end limit, so an end limit of extent 4 yields no element.
constexpr int ExtentUpToPlane = 3;
constexpr int ExtentUpToSurface = 4;

void Trace(const char* iLine) { ZYLPrtHoleTraceLine(iLine); }

ZYLISpecObject_var Input(ZYLSpecObject* iHole, const char* iName) { return ZYLPrtHoleFeature(iHole, iName); }

// The limiting element of a limit when its extent type is one of those
// given (empty otherwise).
ZYLISpecObject_var LimitElement(ZYLSpecObject* iHole, const char* iLimit, std::initializer_list<int> iExtents) {
  // An input that is absent or does not answer the limit interface ends like an extent that was
  // not asked for: with an empty handle. Callers therefore test the result before using it.
  ZYLIPrtSimpleLimit_var limit(Input(iHole, iLimit).Get());
  if (!limit) return ZYLISpecObject_var();
  const int extent = limit->GetExtentType();
  for (int wanted : iExtents)
    if (extent == wanted) return limit->GetInit();
  return ZYLISpecObject_var();
}

// Compares the underlying feature objects rather than the handles, so two handles on one feature
// count as the same element. The list counts from 1 and its empty entries are skipped; iElement
// itself must not be empty.
bool Listed(const ZYLListValZYLISpecObject_var& iList, const ZYLISpecObject_var& iElement) {
  for (int i = 1; i <= iList.Size(); ++i)
    if (iList[i] && iList[i]->GetSpecObject() == iElement->GetSpecObject()) return true;
  return false;
}

}  // namespace

// --- the implementation object and its adapters

void ZYLPrtHoleImpl::Init() {
  Trace("ZYLPrtHoleImpl::Init");
  // Each helper is given this object as its way back to the hole, so none of them may be used
  // after it is gone. A second call would replace the helpers, and pointers to the earlier ones
  // would dangle.
  _anc = std::make_unique<ZYLPrtHoleAnc>(this);
  _prop = std::make_unique<ZYLPrtHoleProp>(this);
  _ccp = std::make_unique<ZYLPrtHoleCCP>(this);
  _view = std::make_unique<ZYLPrtHoleView>(this);
}

ZYLListValZYLBaseUnknown_var ZYLPrtHoleAnc::GetAncestry() {
  Trace("ZYLPrtHoleAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  ZYLSpecObject* hole = Feature();
  const ZYLISpecObject_var sketch = Input(hole, AttrSketch);
  // The sketch stands for its axis system here.
  if (sketch) ancestry.Append(ZYLBaseUnknown_var(sketch.Get()));
  // The support counts only when its attribute is valued, and it follows the sketch in the list.
  // IsElementValidForPaste makes the same test to refuse a paste.
  if (ZYLPrtHoleValued(hole, AttrSupport))
    if (const ZYLISpecObject_var support = Input(hole, AttrSupport)) ancestry.Append(ZYLBaseUnknown_var(support.Get()));
  return ancestry;
}

ZYLUnicodeString ZYLPrtHoleProp::GetPolarity() {
  Trace("ZYLPrtHoleProp::GetPolarity");
  return ZYLUnicodeString(ZYLMfPolarityRemove);
}

int ZYLPrtHoleProp::HasAnAxis(const ZYLBaseUnknown_var&) {
  Trace("ZYLPrtHoleProp::HasAnAxis");
  return 1;
}

int ZYLPrtHoleProp::HasAnAxis() {
  Trace("ZYLPrtHoleProp::HasAnAxis");
  return 1;
}

// Always empty: the sketch is offered through GiveMeYourFavoriteSpecifications of the copy and
// paste helper instead.
ZYLListValZYLISpecObject_var ZYLPrtHoleProp::GiveMeYourFavoriteSketches() {
  Trace("ZYLPrtHoleProp::GiveMeYourFavoriteSketches");
  return ZYLListValZYLISpecObject_var();
}

ZYLListValZYLISpecObject_var ZYLPrtHoleProp::GiveMeYourBRepSpecifications() {
  Trace("ZYLPrtHoleProp::GiveMeYourBRepSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  ZYLSpecObject* hole = Feature();
  // Candidates are taken in the order direction, start limit, end limit. Only those that answer
  // the BRep feature interface are kept, so a direction given by an ordinary line feature, for
  // instance, drops out if it does not answer it.
  for (const ZYLISpecObject_var& element :
       {Input(hole, AttrDirection), LimitElement(hole, AttrStartLimit, {ExtentUpToPlane, ExtentUpToSurface}),
        LimitElement(hole, AttrEndLimit, {ExtentUpToPlane})})
    if (element && ZYLIMfBRep_var(element.Get())) specifications.Append(element);
  return specifications;
}

ZYLListValZYLISpecObject_var ZYLPrtHoleCCP::GiveMeYourFavoriteSpecifications() {
  Trace("ZYLPrtHoleCCP::GiveMeYourFavoriteSpecifications");
  ZYLListValZYLISpecObject_var favourites;
  if (const ZYLISpecObject_var sketch = Input(Feature(), AttrSketch)) favourites.Append(sketch);
  return favourites;
}

int ZYLPrtHoleCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  Trace("ZYLPrtHoleCCP::IsElementValidForPaste");
  ZYLSpecObject* hole = Feature();
  // A valued support refuses the paste whatever the target is, so this comes before the path is
  // looked at.
  if (ZYLPrtHoleValued(hole, AttrSupport)) {
    Trace("\n-> surface non plane");
    return 0;
  }
  // A null path counts as size 0. A path of one element has no father to paste into and is refused
  // as well.
  const int size = iElement ? iElement->GetSize() : 0;
  if (size < 2) return 0;
  // The target is the father of the path's leaf.
  ZYLBaseUnknown* object = iElement->GetElement(size - 1);
  // Planes and shape feature bodies are accepted at once; the comparison with the main tool
  // further down concerns only other mechanical tools.
  if (dynamic_cast<ZYLPlane*>(object)) return 1;
  if (ZYLIShapeFeatureBody_var(object)) return 1;
  ZYLIMechanicalTool_var tool(object);
  if (!tool) return 0;
  // The main tool is reached through the hole's container and part. If any step gives nothing,
  // main stays empty and the tool is accepted, as there is nothing to exclude it by.
  ZYLIPrtContainer_var part(hole ? static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()) : nullptr);
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var main = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  // The main tool takes features that add material only: a hole removes.
  return !main || tool->GetFeature() != main->GetFeature() ? 1 : 0;
}

ZYLMathPoint ZYLPrtHoleCCP::GetAnchorPoint() {
  Trace("ZYLPrtHoleCCP::GetAnchorPoint");
  ZYLISketch_var sketch(Input(Feature(), AttrSketch).Get());
  const std::vector<ZYLI2DPoint*> points = sketch ? sketch->GetPoints() : std::vector<ZYLI2DPoint*>();
  // A missing sketch also gives an empty list, so this one test covers both cases. The code after
  // it uses sketch and the first point unchecked and relies on the raise not returning.
  if (points.empty()) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20003, "PrtInt3", HoleCCPSource, 84);
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  sketch->GetAbsoluteAxisData(origin, h, v);
  double u = 0.0, w = 0.0;
  points.front()->GetCoordinates(u, w);
  // Carries the first sketch point from sketch coordinates into space. With origin (10,0,0), h
  // (1,0,0), v (0,1,0) and a point at (2,3), the anchor is (12,3,0).
  return origin + h * u + v * w;
}

ZYLMathDirection ZYLPrtHoleCCP::GetReferenceNormal() {
  Trace("ZYLPrtHoleCCP::GetReferenceNormal");
  ZYLISketch_var sketch(Input(Feature(), AttrSketch).Get());
  // Without a sketch the X direction is returned, whereas GetAnchorPoint raises in that case.
  if (!sketch) return ZYLMathDirection(1.0, 0.0, 0.0);
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  sketch->GetAbsoluteAxisData(origin, h, v);
  // The cross product depends on order: h (1,0,0) and v (0,1,0) give (0,0,1), and swapping them
  // would turn the normal round.
  return ZYLMathDirection(h ^ v);
}

void ZYLPrtHoleView::GetExternalSpecifications(ZYLListValZYLISpecObject_var& ioKnown,
                                               ZYLListValZYLISpecObject_var& ioResult) {
  Trace("ZYLPrtHoleView::GetExternalSpecifications");
  ZYLSpecObject* hole = Feature();
  ZYLISpecObject_var sketch;
  if (ZYLIPrtHole_var prtHole = ZYLIPrtHole_var(static_cast<ZYLBaseUnknown*>(hole))) prtHole->GetSketch(sketch);
  // Testing ioResult as well as ioKnown keeps an element that plays two parts, such as direction
  // and limit, from being added twice. ioKnown is only read.
  for (const ZYLISpecObject_var& element :
       {sketch, Input(hole, AttrDirection), LimitElement(hole, AttrStartLimit, {ExtentUpToPlane, ExtentUpToSurface}),
        LimitElement(hole, AttrEndLimit, {ExtentUpToPlane})})
    if (element && !Listed(ioKnown, element) && !Listed(ioResult, element)) ioResult.Append(element);
}

// --- attribute behaviour, pattern, replace

ZYLPrtHoleBehavior::ZYLPrtHoleBehavior() { Trace("ZYLPrtHoleBehavior::ZYLPrtHoleBehavior"); }
ZYLPrtHoleBehavior::~ZYLPrtHoleBehavior() { Trace("ZYLPrtHoleBehavior::~ZYLPrtHoleBehavior"); }

HRESULT ZYLPrtHoleBehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                 ZYLSpecBehaviorAlternatives*& oAlternatives) {
  Trace("ZYLPrtHoleBehavior::GetRequestedBehavior");
  // For other attributes oAlternatives is left untouched, so the caller may read it only on
  // success.
  if (!(iName == ZYLUnicodeString(DirectionName))) return E_FAIL;
  // A line is an element that gives its geometry; the replace tests it is
  // a line.
  oAlternatives = new ZYLSpecBehaviorAlternatives;
  // Neither object is deleted here: the alternative is handed to the list, and the list to the
  // caller.
  auto* alternative = new ZYLSpecBehaviors;
  alternative->Append(&ZYLIMfGeom::ClassId());
  oAlternatives->Append(alternative);
  return S_OK;
}

int ZYLPrtHolePatt::SpecificPatternNecessity() {
  Trace("ZYLPrtHolePatt::SpecificPatternNecessity");
  ZYLINewHole_var hole(GetImpl());
  ZYLISpecObject_var limitFeature;
  if (hole) hole->GetStartLimit(limitFeature);
  ZYLIPrtSimpleLimit_var limit(limitFeature.Get());
  // Any start limit extent other than 0 asks for the specific pattern. A hole or limit that cannot
  // be reached answers 0.
  return limit && limit->GetExtentType() != 0 ? 1 : 0;
}

int ZYLPrtHolePatt::ValidForUserPattern() {
  Trace("ZYLPrtHolePatt::ValidForUserPattern");
  return 1;
}

ZYLPrtHoleReplace::ZYLPrtHoleReplace() { Trace("ZYLPrtHoleReplace::ZYLPrtHoleReplace"); }
ZYLPrtHoleReplace::~ZYLPrtHoleReplace() { Trace("ZYLPrtHoleReplace::~ZYLPrtHoleReplace"); }

HRESULT ZYLPrtHoleReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                    ZYLUnicodeString& oMessage, int& oValidity,
                                                    ZYLBaseUnknown* iOther) {
  Trace("ZYLPrtHoleReplace::IsElementValidForReplace");
  const HRESULT base = ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity, iOther);
  if (FAILED(base)) return E_FAIL;
  // A refusal by the base class stands. The verdict travels in oValidity, so S_OK does not mean
  // that the element was accepted.
  if (oValidity == 0) return S_OK;
  // Reset so that each path below refuses unless the hole itself accepts the direction. The base's
  // approval is thus not enough, and attributes other than the direction come out as 0.
  oValidity = 0;
  if (!(iName == ZYLUnicodeString(DirectionName))) return S_OK;
  ZYLMathVector along;
  const bool line = ZYLPrtHoleLineDirection(ZYLISpecObject_var(iElement), along);
  ZYLIPrtHole_var hole(static_cast<ZYLBaseUnknown*>(GetSpecObject()));
  if (line && hole) oValidity = hole->CkeckDirectionValidity(ZYLMathDirection(along));
  return S_OK;
}

HRESULT ZYLPrtHoleReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown*) {
  Trace("ZYLPrtHoleReplace::Replace");
  if (!(iName == ZYLUnicodeString(DirectionName))) return E_FAIL;
  ZYLISpecObject_var candidate(ioNewElement);
  // An element that is a BRep access is first turned into a feature, and that feature becomes the
  // direction. Anything else is used as it was passed; ioNewElement is not changed in either case.
  if (ZYLIBRepAccess_var(ioNewElement))
    if (ZYLIFeaturize_var featurize = ZYLIFeaturize_var(ioNewElement))
      candidate = featurize->Featurize(MfDuplicateFeature);
  ZYLINewHole_var hole(static_cast<ZYLBaseUnknown*>(GetSpecObject()));
  if (!hole) return E_FAIL;
  hole->SetDirection(candidate);
  return S_OK;
}

ZYLPrtHoleReplaceUI::ZYLPrtHoleReplaceUI() { Trace("ZYLPrtHoleReplaceUI::ZYLPrtHoleReplaceUI"); }
ZYLPrtHoleReplaceUI::~ZYLPrtHoleReplaceUI() { Trace("ZYLPrtHoleReplaceUI::~ZYLPrtHoleReplaceUI"); }

// --- the procedural view

HRESULT ZYLPrtHoleProcView::InsertInProceduralView(const ZYLISpecObject_var& iAfter) {
  Trace("ZYLPrtHoleProcView::InsertInProceduralView");
  ZYLSpecObject* hole = ZYLPrtHoleSpec(GetImpl());
  // The insertion has to come first, because IsFirstInTool below is asked about the hole's new
  // place. An empty iAfter is passed on as null.
  const HRESULT inserted = ZYLMfInsertInProceduralView(hole, iAfter ? iAfter->GetSpecObject() : nullptr);
  if (FAILED(inserted)) return inserted;
  ZYLIPrtSimpleLimit_var top(Input(hole, AttrEndLimit).Get());
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()));
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  if (!top || !prtPart) return inserted;
  const int extent = top->GetExtentType();
  ZYLIShape_var shape(GetImpl());
  const bool first = shape && shape->IsFirstInTool();
  ZYLIMechanicalTool_var tool = prtPart->GetMainTool();
  ZYLSpecObject* toolFeature = tool ? tool->GetFeature() : nullptr;
  ZYLIShapeFeatureProperties_var properties(static_cast<ZYLBaseUnknown*>(toolFeature));
  // This is the polarity of the part's main tool, not the hole's own, which is always removal.
  // Without a main tool or its properties it counts as not removing.
  const bool removal = properties && properties->GetPolarity() == ZYLUnicodeString(ZYLMfPolarityRemove);
  // Only extents 0 and 1 are exchanged. A hole inserted first with extent 1 goes to 0, and one
  // placed later with extent 0 goes to 1, provided the main tool does not remove; an extent of 3
  // stays as it is.
  if ((first || removal) && extent == 1) {
    Trace("\n-> change limit : Migration vers offset");
    top->SetExtentType(0);
  } else if (!first && !removal && extent == 0) {
    Trace("\n-> change limit : Migration vers UpToNext");
    top->SetExtentType(1);
  }
  return inserted;
}

HRESULT ZYLPrtHoleProcView::RemoveFromProceduralView() {
  Trace("ZYLPrtHoleProcView::RemoveFromProceduralView");
  // The end limit is not touched here, so an extent switched by an insertion stays until something
  // else changes it.
  return ZYLMfRemoveFromProceduralView(ZYLPrtHoleSpec(GetImpl()));
}
