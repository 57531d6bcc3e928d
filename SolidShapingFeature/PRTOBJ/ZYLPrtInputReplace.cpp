/*
 * Judges which element may replace an input of a part feature (an axis direction, a centre curve,
 * a profile's sketch, a simple limit's element) and sets the accepted one. For an input, a
 * behaviour extension proposes alternatives by interface, a replace extension tests a candidate
 * more closely, and the selection adapter looks in a picked path for a candidate that passes that
 * test. Each Replace runs the validity test again before it changes anything, so a caller need not
 * have asked first. The rules depend on the father feature, reached from the extension at each
 * call, since prisms, sweeps, holes and the other kinds accept different elements.
 */
#include "ZYLPrtInputReplace.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLFeatContainer.h"
#include "ZYLIMfFedge.h"
#include "ZYLIMfGeom.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLKRNObject.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPrtAxis1.h"
#include "ZYLPrtDraftServices.h"
#include "ZYLPrtSimpleLimitExt.h"
#include "ZYLPrtTrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

// Registers an extension class, binds its one interface and defines a traced constructor and
// destructor. The closing static_assert takes the semicolon written after each use, which would
// otherwise stand alone after a function body.
#define ZYLPrtImplementTraced(Cls, Base, LateType, Itf)                                        \
  ZYLImplementClass(Cls, Base, ZYLDataExtension, LateType, "SolidShapingFeature");              \
  ZYLBindInterface(Itf, Cls);                                                                  \
  Cls::Cls() { ZYLPrtTrace().TraPutLN(#Cls "::" #Cls); }                                       \
  Cls::~Cls() { ZYLPrtTrace().TraPutLN(#Cls "::~" #Cls); }                                     \
  static_assert(true, "")

// The string is the late type the class extends, so the three roles of one input (behaviour,
// replace, selection) must carry the same string to meet on the same feature.
ZYLPrtImplementTraced(ZYLPrtAxis1ABehavior, ZYLBaseUnknown, "Axis1", ZYLIAttrBehavior);
ZYLPrtImplementTraced(ZYLPrtCenterCurveABehavior, ZYLBaseUnknown, "CenterCurve", ZYLIAttrBehavior);
ZYLPrtImplementTraced(ZYLPrtProfileABehavior, ZYLBaseUnknown, "Profile", ZYLIAttrBehavior);
ZYLPrtImplementTraced(ZYLPrtSimpleLimitABehavior, ZYLBaseUnknown, "SimpleLimit", ZYLIAttrBehavior);
ZYLPrtImplementTraced(ZYLPrtAxis1Replace, ZYLSpecReplaceExt, "Axis1", ZYLIReplace);
ZYLPrtImplementTraced(ZYLPrtCenterCurveReplace, ZYLSpecReplaceExt, "CenterCurve", ZYLIReplace);
ZYLPrtImplementTraced(ZYLPrtProfileReplace, ZYLSpecReplaceExt, "Profile", ZYLIReplace);
ZYLPrtImplementTraced(ZYLPrtSimpleLimitReplace, ZYLSpecReplaceExt, "SimpleLimit", ZYLIReplace);
ZYLPrtImplementTraced(ZYLPrtAxis1ReplaceUI, ZYLPrtAdapterReplUI, "Axis1", ZYLIReplaceUI);
ZYLPrtImplementTraced(ZYLPrtCenterCurveReplaceUI, ZYLPrtAdapterReplUI, "CenterCurve", ZYLIReplaceUI);
ZYLPrtImplementTraced(ZYLPrtSimpleLimitReplaceUI, ZYLPrtAdapterReplUI, "SimpleLimit", ZYLIReplaceUI);

// The common base of the three selection classes above. It is registered without an interface;
// each derived class binds ZYLIReplaceUI for its own late type.
ZYLImplementClass(ZYLPrtAdapterReplUI, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SolidShapingFeature");
ZYLPrtAdapterReplUI::ZYLPrtAdapterReplUI() = default;
ZYLPrtAdapterReplUI::~ZYLPrtAdapterReplUI() = default;

namespace {

// The extent types a simple limit's element can be replaced for.
constexpr int ReplUpToPlane = 3;
// Compared with GetExtentType by the simple limit's three methods. A missing limit is read as type
// 0, which matches neither value, so it gets no alternatives and no replacement.
constexpr int ReplUpToSurface = 4;

// Appends one alternative (every interface listed) to the answer.
void ReplAlternative(ZYLSpecBehaviorAlternatives*& ioAlternatives, std::initializer_list<const IID*> iInterfaces) {
  // The list is created at the first alternative and extended by later calls, so the pointer must
  // come in null or pointing to a valid list. With nothing to propose it stays as it came.
  if (!ioAlternatives) ioAlternatives = new ZYLSpecBehaviorAlternatives;
  auto* alternative = new ZYLSpecBehaviors;
  for (const IID* iid : iInterfaces) alternative->Append(iid);
  ioAlternatives->Append(alternative);
}

// The elements that give geometry: geometric features and named B-rep
// elements (the kind of geometry is the inputs' own rule).
void ReplGeometricAlternatives(ZYLSpecBehaviorAlternatives*& ioAlternatives) {
  // Two calls make two alternatives, either of which is enough. One call with both interfaces
  // would ask for an element that has both.
  ReplAlternative(ioAlternatives, {&ZYLIMfGeom::ClassId()});
  ReplAlternative(ioAlternatives, {&ZYLIMfBRep::ClassId()});
}

bool ReplIs(const ZYLUnicodeString& iName, const char* iExpected) { return iName == ZYLUnicodeString(iExpected); }

// Goes through GetImpl(0) so that it also works on an extension's own this pointer, which is how
// the methods below reach the feature they extend.
ZYLISpecObject_var ReplFeatureOf(ZYLBaseUnknown* iObject) {
  return ZYLISpecObject_var(iObject ? iObject->GetImpl(0) : nullptr);
}

// An empty feature or a missing father gives an empty handle, so calls can be nested without
// tests. The interface handles built from the result are then empty too, and the father counts as
// none of the known kinds.
ZYLISpecObject_var ReplFatherOf(const ZYLISpecObject_var& iFeature) {
  ZYLSpecObject* object = iFeature ? iFeature->GetSpecObject() : nullptr;
  return ZYLISpecObject_var(object ? static_cast<ZYLBaseUnknown*>(object->GetFatherObject()) : nullptr);
}

// The body a feature lies in: its father, else the part's main body
// when that lists it; null when none.
ZYLSpecObject* ReplBodyOf(const ZYLISpecObject_var& iFeature) {
  ZYLSpecObject* object = iFeature ? iFeature->GetSpecObject() : nullptr;
  if (!object) return nullptr;
  if (ZYLSpecObject* father = object->GetFatherObject()) return father;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(object->GetFeatContainer()));
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var tool = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  if (!tool) return nullptr;
  const std::vector<ZYLSpecObject*>& features = tool->GetFeatures();
  // Lying in the same part is not enough: the main body must list the feature. Otherwise the
  // answer is null, which the up-to-surface rule takes as not being in the father's body.
  return std::find(features.begin(), features.end(), object) != features.end() ? tool->GetFeature() : nullptr;
}

// Two empty handles are not the same, so a feature without a father never matches an element
// without a selecting feature.
bool ReplSame(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) {
  return iFirst && iSecond && iFirst->IsEqual(iSecond.Get());
}

// The feature that made a B-rep element when it is a shape feature (its
// result holds the element), else empty.
ZYLISpecObject_var ReplShapeMaker(ZYLBaseUnknown* iCandidate) {
  ZYLIBRepAccess_var access(iCandidate);
  ZYLISpecObject_var maker = access ? access->GetFeature() : ZYLISpecObject_var();
  return maker && ZYLIShapeInOutAccess_var(maker.Get()) ? maker : ZYLISpecObject_var();
}

// A B-rep element of the father's own result, which no input may take.
bool ReplOwnResult(ZYLBaseUnknown* iCandidate, const ZYLISpecObject_var& iFather) {
  // This test also guarantees that the access handle on the next line is not null.
  if (!ReplShapeMaker(iCandidate)) return false;
  // The selecting feature is compared, not the maker: the two can differ, and it is the result the
  // element was selected on that must not be the father's. Taking such an element would make the
  // father depend on its own result.
  return ReplSame(ZYLIBRepAccess_var(iCandidate)->GetSelectingFeature(), iFather);
}

// The first cell of a B-rep element (picked or named), null for any
// other element.
ZYLCell* ReplFirstCell(ZYLBaseUnknown* iCandidate) {
  // Access comes first: an element with this interface but no cells gives null, without a try as a
  // named element. This list counts from 1, the vector below from 0.
  if (ZYLIBRepAccess_var access = ZYLIBRepAccess_var(iCandidate)) {
    ZYLListPtrZYLCell cells;
    access->GetCells(cells);
    return cells.Size() ? cells[1] : nullptr;
  }
  if (ZYLIMfBRep_var named = ZYLIMfBRep_var(iCandidate)) {
    std::vector<ZYLCell*> cells;
    return SUCCEEDED(named->GetCells(cells)) && !cells.empty() ? cells.front() : nullptr;
  }
  return nullptr;
}

// The geometry an element gives: a B-rep element's first cell's curve
// (its first component) or surface, else the feature's geometry.
ZYLGeometry* ReplGeometryOf(ZYLBaseUnknown* iCandidate) {
  if (!ZYLIBRepAccess_var(iCandidate) && !ZYLIMfBRep_var(iCandidate))
    return ZYLPrtGeometryOf(ZYLISpecObject_var(iCandidate));
  // A null cell needs no test, since both casts then give null and the function ends with null.
  // The senses the calls fill in are dropped, so the geometry comes without the orientation of its
  // edge or face.
  ZYLCell* cell = ReplFirstCell(iCandidate);
  short sense = 1;
  if (auto* edge = dynamic_cast<ZYLEdge*>(cell)) {
    ZYLEdgeCurve* curve = edge->GetCurve(&sense);
    return curve ? curve->GetCurve(1) : nullptr;
  }
  if (auto* face = dynamic_cast<ZYLFace*>(cell)) return face->GetSurface(&sense);
  return nullptr;
}

// Relative straightness a B-rep edge must have to stand for a line.
constexpr double ReplStraightness = 1e-9;

// Whether the element is a line, and its direction: a line's, or for a
// straight B-rep edge its curve's run from its lower to its higher
// parameter.
bool ReplLineOf(ZYLBaseUnknown* iCandidate, ZYLMathVector& oDirection) {
  // A true line answers at once with its own direction, whether it comes from a feature or from an
  // edge. The rest serves edges whose curve is of another type but runs straight.
  if (auto* line = dynamic_cast<ZYLLine*>(ReplGeometryOf(iCandidate))) {
    oDirection = line->GetDirection();
    return true;
  }
  // An element that is no B-rep element has no cell, so feature geometry that is not a line ends
  // with false two lines below. The output direction is left untouched on false.
  auto* edge = dynamic_cast<ZYLEdge*>(ReplFirstCell(iCandidate));
  short sense = 1;
  ZYLEdgeCurve* curve = edge ? edge->GetCurve(&sense) : nullptr;
  if (!curve) return false;
  ZYLCrvParam low, high, middle;
  edge->GetVerticesParamsOnEdgeCurve(&low, &high);
  // The order of the edge's vertices may run against the curve. Swapping makes the direction
  // follow the curve's parameter, so the edge's own orientation has to be applied by the caller
  // where it matters.
  if (high < low) std::swap(low, high);
  middle.SetParam(0.5, low, high);
  const ZYLMathPoint start = curve->Eval(low), end = curve->Eval(high), mid = curve->Eval(middle);
  const ZYLMathVector chord = end - start;
  const double length = chord.Norm();
  // The cross product's length is the middle point's distance from the chord times the chord's
  // length, so dividing by the squared length would give the relative offset. With a chord of 100
  // the limit is 1e-9 * 10000 = 1e-5, so the middle may lie 1e-7 off. A closed edge has length 0
  // and is refused here, before the division below.
  if (length <= 0.0 || ((mid - start) ^ chord).Norm() > ReplStraightness * length * length) return false;
  oDirection = chord * (1.0 / length);
  return true;
}

template <class G>
G* ReplGeometryAs(ZYLBaseUnknown* iCandidate) {
  return dynamic_cast<G*>(ReplGeometryOf(iCandidate));
}

// The base check and the common start of every validity question:
// E_FAIL when the check itself failed, S_OK and 0 when it refused the
// element; otherwise (validity 0 for the input's own rules to set) the
// answer is S_OK and *oGoOn is set.
HRESULT ReplBaseCheck(ZYLSpecReplaceExt& iExtension, const char* iTrace, const ZYLUnicodeString& iName,
                      ZYLBaseUnknown* iElement, ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown* iOther,
                      bool* oGoOn) {
  ZYLPrtTrace().TraPutLN(iTrace);
  *oGoOn = false;
  oValidity = 0;
  // The qualified name calls the base version directly. A virtual call would come back to the
  // override that called this function and recurse without end.
  const HRESULT status = iExtension.ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity,
                                                                                iOther);
  if (FAILED(status) && oValidity) return E_FAIL;
  if (!oValidity) return S_OK;
  // The base's acceptance is cleared, so each rule has to accept on its own. From here on, an
  // early return in a caller counts as a refusal, also for an input name its class does not
  // handle.
  oValidity = 0;
  *oGoOn = true;
  return S_OK;
}

// The element featurized on the part's body, relative to the feature when
// one is given (plainly else); empty on failure.
ZYLISpecObject_var ReplFeaturize(ZYLBaseUnknown* iElement,
                                 const ZYLISpecObject_var& iRelativeTo = ZYLISpecObject_var()) {
  // An element that cannot be featurized gives an empty handle, which the Replace methods turn
  // into E_FAIL before they set anything.
  ZYLIFeaturize_var featurize(iElement);
  return featurize ? featurize->Featurize(iRelativeTo, MfPermanentBody) : ZYLISpecObject_var();
}

// Empty when the feature gives no access to its input. The centre curve then fails, while the
// simple limit goes on and featurizes without a reference.
ZYLISpecObject_var ReplInputFeatureOf(const ZYLISpecObject_var& iFeature) {
  ZYLISpecObject_var input;
  if (ZYLIShapeInOutAccess_var inOut = ZYLIShapeInOutAccess_var(iFeature.Get())) inOut->GetInputFeature(input);
  return input;
}

void ReplRedrawChildren(const ZYLISpecObject_var& iFeature) {
  if (ZYLIRedrawEvent_var redraw = ZYLIRedrawEvent_var(iFeature.Get())) redraw->RedrawChildren();
}

// A sketch taken (hidden as used) or given back (shown again), and the
// trees around it redrawn; 1 when the element is a sketch.
bool ReplSketchTaken(ZYLBaseUnknown* iElement, int iShow) {
  // Null and elements that are no sketch are let through with false, so callers can pass the old
  // and the new element without testing them.
  if (!iElement || !ZYLISketch_var(iElement)) return false;
  if (ZYLIPrtSketch_var sketch = ZYLIPrtSketch_var(iElement)) sketch->ManageVisibility(iShow);
  if (ZYLIRedrawEvent_var redraw = ZYLIRedrawEvent_var(iElement)) redraw->RedrawParent();
  // For a sketch given back, the children of its own father are redrawn as well as its parent, so
  // that it shows again where it lies in the tree.
  if (iShow) ReplRedrawChildren(ReplFatherOf(ReplFeatureOf(iElement)));
  return true;
}

// The kind of sketch-based feature a father is, as its sketch kind's
// validity test of the candidate; -1 for a father of another kind.
template <class Kind, class SketchKind>
int ReplSketchValidity(const ZYLISpecObject_var& iFather, ZYLBaseUnknown* iCandidate) {
  // The difference between -1 and 0 matters to the caller: -1 means try the next kind, while 0 is
  // a final refusal, also given when the candidate lacks the sketch interface of the matching
  // kind.
  Kind kind(iFather.Get());
  if (!kind) return -1;
  SketchKind sketch(iCandidate);
  int error = 0;
  return sketch ? sketch->TestValidity(kind->IsFirstInTool(), error) : 0;
}

}  // namespace

// --- attribute behaviours

HRESULT ZYLPrtAxis1ABehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                   ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1ABehavior::GetRequestedBehavior");
  if (!ReplIs(iName, "Direction")) return S_OK;
  ReplGeometricAlternatives(oAlternatives);
  ReplAlternative(oAlternatives, {&ZYLIREdge::ClassId()});
  // Faces are proposed for a sweep only, whose direction may also be given by a plane. The
  // proposal lets any face through; the validity test then asks for a planar surface.
  if (ZYLISweep_var(ReplFatherOf(ReplFeatureOf(this)).Get())) ReplAlternative(oAlternatives, {&ZYLIRSur::ClassId()});
  return S_OK;
}

HRESULT ZYLPrtCenterCurveABehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                         ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtCenterCurveABehavior::GetRequestedBehavior");
  if (!ReplIs(iName, "Item")) return S_OK;
  // These alternatives are wider than the rule: ZYLIMfGeom also covers points or planes, which the
  // validity test refuses because they give no curve.
  ReplAlternative(oAlternatives, {&ZYLIPrtSketch::ClassId()});
  ReplAlternative(oAlternatives, {&ZYLIREdge::ClassId()});
  ReplGeometricAlternatives(oAlternatives);
  return S_OK;
}

HRESULT ZYLPrtProfileABehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                     ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfileABehavior::GetRequestedBehavior");
  // Sketches are the only proposal, in line with the validity test, which refuses any other
  // element.
  if (ReplIs(iName, "ProfileList")) ReplAlternative(oAlternatives, {&ZYLIPrtSketch::ClassId()});
  return S_OK;
}

HRESULT ZYLPrtSimpleLimitABehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                         ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitABehavior::GetRequestedBehavior");
  if (!ReplIs(iName, "Init")) return S_OK;
  ZYLIPrtSimpleLimit_var limit(GetImpl());
  // The extent type is read at each call, so the proposals follow the limit's present type.
  const int type = limit ? limit->GetExtentType() : 0;
  // Up to a plane: a plane (a geometric element), not a face.
  if (type == ReplUpToPlane) ReplAlternative(oAlternatives, {&ZYLIMfGeom::ClassId()});
  if (type == ReplUpToSurface) {
    ReplAlternative(oAlternatives, {&ZYLIRSur::ClassId()});
    ReplGeometricAlternatives(oAlternatives);
  }
  return S_OK;
}

// --- axis

HRESULT ZYLPrtAxis1Replace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                     ZYLUnicodeString& oMessage, int& oValidity,
                                                     ZYLBaseUnknown* iOther) {
  bool goOn = false;
  const HRESULT status = ReplBaseCheck(*this, "ZYLPrtAxis1Replace::IsElementValidForReplace", iName, iElement,
                                       oMessage, oValidity, iOther, &goOn);
  if (!goOn || !ReplIs(iName, "Direction")) return status;
  const ZYLISpecObject_var father = ReplFatherOf(ReplFeatureOf(this));
  // Leaves with S_OK and validity 0: the question was answered, and the answer is no.
  if (ReplOwnResult(iElement, father)) return S_OK;
  // A prism must accept the line's direction itself, while a sweep takes any line or plane. For
  // any other father the validity stays 0.
  if (ZYLIPrism_var(father.Get())) {
    ZYLIPrtPrism_var prism(father.Get());
    double w = 0.0;
    ZYLMathVector direction;
    // Only the yes or no is used here. The value left in w serves Replace, which reads its sign to
    // orient the axis.
    if (prism && ReplLineOf(iElement, direction)) oValidity = prism->TestDirectionValidity(direction, w);
  } else if (ZYLISweep_var(father.Get())) {
    ZYLMathVector direction;
    oValidity = ReplLineOf(iElement, direction) || ReplGeometryAs<ZYLPlane>(iElement) ? 1 : 0;
  }
  return S_OK;
}

HRESULT ZYLPrtAxis1Replace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                    ZYLBaseUnknown* iOldElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1Replace::Replace");
  if (!ReplIs(iName, "Direction")) return S_OK;
  ZYLUnicodeString message;
  int valid = 0;
  // Tested on the element as it came in, before it is featurized, and before the axis is touched.
  if (FAILED(IsElementValidForReplace(iName, ioNewElement, message, valid, iOldElement)) || !valid) return E_FAIL;
  // A picked B-rep element has no feature of its own to point to, so it is featurized first; any
  // other element is taken as the feature it already is.
  ZYLISpecObject_var element =
      ZYLIBRepAccess_var(ioNewElement) ? ReplFeaturize(ioNewElement) : ReplFeatureOf(ioNewElement);
  ZYLIPrtAxis1_var axis(GetImpl());
  if (!element || !axis) return E_FAIL;
  ioNewElement = element.Get();
  const ZYLISpecObject_var father = ReplFatherOf(ReplFeatureOf(this));
  ZYLIPrtPrism_var prism(father.Get());
  // The sense of the axis is settled for a prism only; for other fathers the direction is set as
  // it comes.
  if (!ZYLIPrism_var(father.Get()) || !prism) {
    axis->SetDirection(element);
    return S_OK;
  }
  ZYLMathVector direction;
  if (!ReplLineOf(element.Get(), direction)) return S_OK;
  // ReplLineOf follows the curve and not the edge, so a featurized edge's orientation has to be
  // applied before the prism judges the sense.
  if (ZYLIMfFedge_var(element.Get())) direction = direction * static_cast<double>(GetFEdgeOrientation(element));
  double w = 0.0;
  prism->TestDirectionValidity(direction, w);
  axis->SetDirection(element);
  // The sign of w decides: -0.7 reverses the axis, 0.7 and 0 leave it as set. The negated test
  // also reverses when w is not a number. The call must follow SetDirection, so that it acts on
  // the new direction.
  if (!(w >= 0.0)) axis->ReverseDirection();
  return S_OK;
}

// --- centre curve

HRESULT ZYLPrtCenterCurveReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                           ZYLUnicodeString& oMessage, int& oValidity,
                                                           ZYLBaseUnknown* iOther) {
  bool goOn = false;
  const HRESULT status = ReplBaseCheck(*this, "ZYLPrtCenterCurveReplace::IsElementValidForReplace", iName, iElement,
                                       oMessage, oValidity, iOther, &goOn);
  if (!goOn || !ReplIs(iName, "Item")) return status;
  const ZYLISpecObject_var father = ReplFatherOf(ReplFeatureOf(this));
  if (ReplOwnResult(iElement, father)) return S_OK;
  if (ZYLIPrtCenterCurve_var curve = ZYLIPrtCenterCurve_var(iElement)) {
    ZYLISweep_var sweep(father.Get());
    int error = 0;
    // The curve's own test is told whether the sweep is the first feature of its body; a father
    // that is no sweep counts as not first.
    oValidity = curve->TestValidity(sweep ? sweep->IsFirstInTool() : 0, error);
  } else {
    // An edge is accepted whatever its curve; other elements must give a curve as their geometry.
    oValidity = ZYLIREdge_var(iElement) || ReplGeometryAs<ZYLCurve>(iElement) ? 1 : 0;
  }
  return S_OK;
}

HRESULT ZYLPrtCenterCurveReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                          ZYLBaseUnknown* iOldElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtCenterCurveReplace::Replace");
  // Another input name is an error here, whereas the axis and the simple limit answer S_OK and do
  // nothing.
  if (!ReplIs(iName, "Item")) return E_FAIL;
  ZYLUnicodeString message;
  int valid = 0;
  if (FAILED(IsElementValidForReplace(iName, ioNewElement, message, valid, iOldElement)) || !valid) return E_FAIL;
  const ZYLISpecObject_var curveFeature = ReplFeatureOf(this);
  if (ZYLIBRepAccess_var(ioNewElement)) {
    // A B-rep element is named against the father's input: without one
    // there is nothing to name it on.
    const ZYLISpecObject_var input = ReplInputFeatureOf(ReplFatherOf(curveFeature));
    if (!input) return E_FAIL;
    ZYLISpecObject_var element = ReplFeaturize(ioNewElement, input);
    ZYLIPrtCenterCurve_var curve(GetImpl());
    if (!element || !curve) return E_FAIL;
    curve->SetElement(element);
    ioNewElement = element.Get();
    return S_OK;
  }
  if (FAILED(ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement))) return E_FAIL;
  // Visibility changes only after the base replacement succeeded, so a failure leaves both
  // sketches shown or hidden as they were. The new one is hidden as used, the old one shown again.
  ReplSketchTaken(ioNewElement, 0);
  ReplSketchTaken(iOldElement, 1);
  ReplRedrawChildren(ReplFatherOf(curveFeature));
  return S_OK;
}

// --- profile

HRESULT ZYLPrtProfileReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                       ZYLUnicodeString& oMessage, int& oValidity,
                                                       ZYLBaseUnknown* iOther) {
  bool goOn = false;
  const HRESULT status = ReplBaseCheck(*this, "ZYLPrtProfileReplace::IsElementValidForReplace", iName, iElement,
                                       oMessage, oValidity, iOther, &goOn);
  if (!goOn || !ReplIs(iName, "ProfileList") || !ZYLISketch_var(iElement)) return status;
  const ZYLISpecObject_var father = ReplFatherOf(ReplFeatureOf(this));
  // The father's kind picks the test, and the first kind that matches ends the chain. For a revol
  // father the first call gives -1 and the second, say, 1, so the last two are skipped and the
  // sketch is valid. A refusal of 0 stops the chain just as well.
  int valid = ReplSketchValidity<ZYLIPrism_var, ZYLIPrtPrismSketch_var>(father, iElement);
  if (valid < 0) valid = ReplSketchValidity<ZYLIRevol_var, ZYLIPrtRevolSketch_var>(father, iElement);
  if (valid < 0) valid = ReplSketchValidity<ZYLIStiffener_var, ZYLIPrtStiffenerSketch_var>(father, iElement);
  if (valid < 0) valid = ReplSketchValidity<ZYLISweep_var, ZYLIPrtSweepSketch_var>(father, iElement);
  // A father of none of the four kinds still has -1 here, which becomes a refusal.
  oValidity = valid > 0 ? 1 : 0;
  return S_OK;
}

HRESULT ZYLPrtProfileReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                      ZYLBaseUnknown* iOldElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfileReplace::Replace");
  ZYLUnicodeString message;
  int valid = 0;
  // This also turns away other input names: the test leaves their validity at 0, so they end in
  // E_FAIL.
  if (FAILED(IsElementValidForReplace(iName, ioNewElement, message, valid, iOldElement)) || !valid) return E_FAIL;
  if (FAILED(ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement))) return E_FAIL;
  // The two results are kept in variables so that both calls run. Joined directly by an or, the
  // second would be skipped whenever the new element is a sketch, and the old sketch would stay
  // hidden.
  const bool taken = ReplSketchTaken(ioNewElement, 0);
  const bool given = ReplSketchTaken(iOldElement, 1);
  if (taken || given) ReplRedrawChildren(ReplFatherOf(ReplFeatureOf(this)));
  return S_OK;
}

// --- simple limit

HRESULT ZYLPrtSimpleLimitReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                           ZYLUnicodeString& oMessage, int& oValidity,
                                                           ZYLBaseUnknown* iOther) {
  bool goOn = false;
  const HRESULT status = ReplBaseCheck(*this, "ZYLPrtSimpleLimitReplace::IsElementValidForReplace", iName, iElement,
                                       oMessage, oValidity, iOther, &goOn);
  ZYLIPrtSimpleLimit_var limit(GetImpl());
  const int type = limit ? limit->GetExtentType() : 0;
  if (!goOn || !ReplIs(iName, "Init") || (type != ReplUpToPlane && type != ReplUpToSurface)) return status;
  const ZYLISpecObject_var father = ReplFatherOf(ReplFeatureOf(this));
  if (ReplOwnResult(iElement, father)) return S_OK;
  if (type == ReplUpToPlane) {
    // A face, even a planar one, is no plane: the limit would refuse it.
    if (ZYLIBRepAccess_var(iElement) || ZYLIMfBRep_var(iElement)) return S_OK;
    // Only plane features get this far, and geometry of another type is refused with validity 0.
    auto* plane = ReplGeometryAs<ZYLPlane>(iElement);
    if (!plane) return S_OK;
    const ZYLMathPlane mathPlane(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection());
    // The prism judges the whole plane, the hole only its normal, so the plane's position plays no
    // part for a hole. With any other father the validity stays 0.
    if (ZYLIPrtPrism_var prism = ZYLIPrism_var(father.Get()) ? ZYLIPrtPrism_var(father.Get()) : ZYLIPrtPrism_var())
      oValidity = prism->TestPlaneValidity(mathPlane);
    else if (ZYLIPrtHole_var hole = ZYLINewHole_var(father.Get()) ? ZYLIPrtHole_var(father.Get()) : ZYLIPrtHole_var())
      oValidity = hole->CkeckDirectionValidity(ZYLMathDirection(mathPlane.GetNormal()));
    return S_OK;
  }
  // Up to a surface: a face of a shape feature only from the father's own body.
  const ZYLISpecObject_var maker = ReplShapeMaker(iElement);
  ZYLSpecObject* makerBody = maker ? ReplBodyOf(maker) : nullptr;
  // An element not made by a shape feature passes at once. For the others, the null test on the
  // maker's body is needed because two unknown bodies would otherwise compare equal and be
  // accepted.
  oValidity = !maker || (makerBody && makerBody == ReplBodyOf(father)) ? 1 : 0;
  return S_OK;
}

HRESULT ZYLPrtSimpleLimitReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                          ZYLBaseUnknown* iOldElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitReplace::Replace");
  ZYLIPrtSimpleLimit_var limit(GetImpl());
  const int type = limit ? limit->GetExtentType() : 0;
  // Past this line the limit cannot be null, since a missing one has type 0. That is why SetInit
  // below is called without a test.
  if (!ReplIs(iName, "Init") || (type != ReplUpToPlane && type != ReplUpToSurface)) return S_OK;
  ZYLUnicodeString message;
  int valid = 0;
  if (FAILED(IsElementValidForReplace(iName, ioNewElement, message, valid, iOldElement)) || !valid) return E_FAIL;
  // A face of a shape feature's result, up to a surface, is named on the
  // father's input feature's result (plainly without one).
  ZYLISpecObject_var relativeTo;
  if (type == ReplUpToSurface && ReplShapeMaker(ioNewElement))
    relativeTo = ReplInputFeatureOf(ReplFatherOf(ReplFeatureOf(this)));
  ZYLISpecObject_var element =
      ZYLIBRepAccess_var(ioNewElement) ? ReplFeaturize(ioNewElement, relativeTo) : ReplFeatureOf(ioNewElement);
  // A plane feature for which a face is found is replaced by that face; without one the feature
  // itself is kept. This must follow the validity test, which refuses faces for an up-to-plane
  // limit.
  if (!ZYLIBRepAccess_var(ioNewElement) && type == ReplUpToPlane)
    if (ZYLISpecObject_var face = ZYLPrtPlaneFeatureFace(ioNewElement)) {
      ZYLPrtTrace().TraPutLN("ZYLPrtSimpleLimitReplace::Replace Spec abusive -> BRep");
      element = face;
    }
  if (!element) return E_FAIL;
  ioNewElement = element.Get();
  // Reached only with an element in hand, so on every failure the limit keeps its former one.
  limit->SetInit(element);
  return S_OK;
}

// --- selection

HRESULT ZYLPrtAdapterReplUI::FindValidElementForReplace(const ZYLUnicodeString& iRole, ZYLPathElement* iSelection,
                                                        ZYLBaseUnknown* iContext, ZYLBaseUnknown_var& oElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAdapterReplUI::FindValidElementForReplace");
  if (!iSelection) return E_FAIL;
  ZYLIReplace_var replace(GetImpl());
  if (!replace) return E_FAIL;
  HRESULT status = E_FAIL;
  // Features are tried before B-rep elements, so when a path holds a valid one of each, the
  // feature wins.
  for (const char* kind : {ZYLISpecObject::ClassName(), ZYLIBRepAccess::ClassName()}) {
    // The handle adopts the reference SearchObject returns and releases it at the end of each
    // turn.
    ZYLBaseUnknown_var found(iSelection->SearchObject(kind), ZYLAdopt);
    if (!found) continue;
    ZYLUnicodeString message;
    int valid = 0;
    status = replace->IsElementValidForReplace(iRole, found.Get(), message, valid, iContext);
    if (SUCCEEDED(status) && valid) {
      oElement = found->GetImpl(0);
      return status;
    }
  }
  // This is the status of the last test made, or E_FAIL when the path held neither kind. If the
  // feature found is refused with S_OK and there is no B-rep element, the answer is S_OK with
  // oElement untouched, so a caller must look at oElement as well.
  return status;
}
