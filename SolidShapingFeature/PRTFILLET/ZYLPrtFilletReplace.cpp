/*
 * Judges whether a candidate may stand in for an input of a fillet, chamfer ribbon or fillet
 * radius, and for faces and ribbon objects carries the swap out. Each validity check goes through
 * BaseCheck first and adds its own test only when the base has agreed. Both Replace methods repeat
 * that check, turn the candidate into a B-rep feature with Featurized, and call the feature's
 * setters only once that has succeeded. The caller's pointer then designates the feature made.
 * Trace lines mark each entry.
 */
#include "ZYLPrtFilletReplace.h"

#include <memory>
#include <utility>
#include <vector>

#include "ZYLCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLCurve.h"
#include "ZYLIChamfer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPointOnCurve.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"

// Every class here extends one feature type and is bound to one interface. The face and ribbon
// classes gain a second type when the library loads, through ExtendToTheOtherTypes.
ZYLImplementClass(ZYLPrtFilletReplace, ZYLSpecReplaceExt, ZYLDataExtension, "FaceFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtFilletReplace);
ZYLImplementClass(ZYLPrtRibbonReplace, ZYLSpecReplaceExt, ZYLDataExtension, "EdgeRibbon", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtRibbonReplace);
ZYLImplementClass(ZYLPrtRibbonAttrBehavior, ZYLBaseUnknown, ZYLDataExtension, "EdgeRibbon", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtRibbonAttrBehavior);

ZYLImplementClass(ZYLPrtFilletRadiusAttrBehavior, ZYLBaseUnknown, ZYLDataExtension, "FilletRadius",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtFilletRadiusAttrBehavior);
ZYLImplementClass(ZYLPrtFilletRadiusReplace, ZYLSpecReplaceExt, ZYLDataExtension, "FilletRadius",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtFilletRadiusReplace);
ZYLImplementClass(ZYLPrtFilletRadiusReplaceUI, ZYLPrtAdapterReplUI, ZYLDataExtension, "FilletRadius",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIReplaceUI, ZYLPrtFilletRadiusReplaceUI);

namespace {

using Objects = ZYLListVal<ZYLISpecObject_var>;
constexpr int ConstantType = 0;
constexpr int VariableType = 1;

// Answers a bool only so that the constant below can be initialised from it; that initialisation
// is what makes the call, and the value is not read.
bool ExtendToTheOtherTypes() {
  ZYLPrtFilletReplace::MetaObject()->SetExtensionOf("TritangentFillet");
  ZYLPrtRibbonReplace::MetaObject()->SetExtensionOf("ChamferRibbon");
  ZYLPrtRibbonAttrBehavior::MetaObject()->SetExtensionOf("ChamferRibbon");
  return true;
}
[[maybe_unused]] const bool zylReplacesExtended = ExtendToTheOtherTypes();

bool IsFace(const ZYLUnicodeString& iName) { return iName == strFace1 || iName == strFace2 || iName == strRemoveFace; }

// The base's check; S_OK with the flag cleared when the own decision is to
// be made, else the answer to give.
HRESULT BaseCheck(ZYLSpecReplaceExt& iExtension, const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                  ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown* iOther, bool& oDecide) {
  oDecide = false;
  // The qualified call skips virtual dispatch. A plain call would land in the override that called
  // this helper and recurse without end.
  const HRESULT base =
      iExtension.ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity, iOther);
  // E_NOTIMPL from the base is no refusal, so the validity flag is still looked at. Every other
  // failure code is answered as E_FAIL, with oDecide left false.
  if (base < 0 && base != E_NOTIMPL) return E_FAIL;
  if (oValidity == 0) return S_OK;
  // The base's yes is withdrawn here, so the caller's own test has to set the flag again; an
  // attribute name it does not know therefore ends as not valid.
  oValidity = 0;
  oDecide = true;
  return S_OK;
}

int OnTool(ZYLSpecObject* iFeature, ZYLBaseUnknown* iElement) {
  // Both interfaces are needed: the feature knows its tool, the element gives access to its B-rep.
  // When one is lacking the answer is 0, which callers store directly as the validity.
  ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLIBRepAccess_var access(iElement);
  return shape && access ? shape->IsOnValidTool(access) : 0;
}

// The candidate as a B-rep feature of the temporary body on the feature's
// input, kept only when it can be solved; empty when none is made.
// oRefused: a feature was made but cannot be solved (it is removed).
ZYLISpecObject_var Featurized(ZYLSpecObject* iFeature, ZYLBaseUnknown* iCandidate, bool& oRefused) {
  oRefused = false;
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLISpecObject_var incoming;
  // Without an input feature this handle stays empty, and the solvability test below is then
  // skipped.
  if (inOut) inOut->GetInputFeature(incoming);
  ZYLIFeaturize_var featurize(iCandidate);
  if (!featurize) return ZYLISpecObject_var();
  ZYLISpecObject_var made;
  // Only a connexity error means that nothing could be made; it is flushed and an empty handle
  // answered. Any other error is thrown on to the caller of Replace.
  try {
    made = featurize->Featurize(incoming, MfTemporaryBody);
  } catch (ZYLErrorException& e) {
    // A cell no report of the part made has no name there.
    if (!e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName())) throw;
    e.Take()->Flush();
    return ZYLISpecObject_var();
  }
  if (made && incoming) {
    ZYLPrtTrace().TraPutLN("Test issolvable");
    ZYLIMfBRep_var brep(made.Get());
    if (!brep || brep->IsSolvable() == 0) {
      if (LifeCycleObject_var life = LifeCycleObject_var(made.Get())) life->remove(0);
      oRefused = true;
      return ZYLISpecObject_var();
    }
  }
  return made;
}

Objects One(const ZYLISpecObject_var& iObject) {
  Objects list;
  list.Append(iObject);
  return list;
}

}  // namespace

// --- the fillets' faces

HRESULT ZYLPrtFilletReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                      ZYLUnicodeString& oMessage, int& oValidity,
                                                      ZYLBaseUnknown* iOther) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletReplace::IsElementValidForReplace");
  bool decide = false;
  const HRESULT base = BaseCheck(*this, iName, iElement, oMessage, oValidity, iOther, decide);
  if (!decide) return base;
  // A refusal is told by the flag and not by the return code: an edge offered for a face attribute
  // gives S_OK with oValidity still 0.
  if (IsFace(iName) && iElement && ZYLIRSur_var(iElement)) oValidity = OnTool(GetSpecObject(), iElement);
  return S_OK;
}

HRESULT ZYLPrtFilletReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                     ZYLBaseUnknown* iOldElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletReplace::Replace");
  ZYLUnicodeString message;
  int valid = 0;
  // Both parts of the test are needed, since a refused element also comes back as S_OK. Checking
  // here again covers callers that did not ask for validity first.
  if (IsElementValidForReplace(iName, ioNewElement, message, valid, iOldElement) != S_OK || !valid) return E_FAIL;
  ZYLSpecObject* fillet = GetSpecObject();
  bool refused = false;
  const ZYLISpecObject_var made = Featurized(fillet, ioNewElement, refused);
  // Nothing made, nothing changed: refused too.
  if (!made) return E_FAIL;
  // A handle stays empty when the feature lacks the interface, so each setter below runs only on
  // the kind of fillet that has it.
  ZYLIFaceFillet_var faces(static_cast<ZYLBaseUnknown*>(fillet));
  ZYLITritangentFillet_var three(static_cast<ZYLBaseUnknown*>(fillet));
  if (iName == strFace1) {
    if (faces) faces->SetFace1(made);
    if (three) three->SetFace1(made);
  } else if (iName == strFace2) {
    if (faces) faces->SetFace2(made);
    if (three) three->SetFace2(made);
  } else if (iName == strRemoveFace && three) {
    three->SetRemoveFace(made);
  }
  ioNewElement = made.Get();
  return S_OK;
}

// --- the ribbons' objects

HRESULT ZYLPrtRibbonAttrBehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                       ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtRibbonAttrBehavior::GetRequestedBehavior");
  // For other attributes oAlternatives is left as it came, so the caller must have initialised it.
  // For the object list it receives a new object that is not released here.
  if (!(iName == strObjectList)) return 0;
  oAlternatives = new ZYLSpecBehaviorAlternatives;
  auto* edges = new ZYLSpecBehaviors;
  edges->Append(&ZYLIREdge::ClassId());
  oAlternatives->Append(edges);
  ZYLIPrtEdgeRibbon_var ribbon(GetImpl(0));
  // Edge and surface go into separate lists, as two alternatives. A ribbon of type 1 offers the
  // edge alone; type 0, or no ribbon interface, offers both.
  if (!ribbon || ribbon->GetType() == ConstantType) {
    auto* faces = new ZYLSpecBehaviors;
    faces->Append(&ZYLIRSur::ClassId());
    oAlternatives->Append(faces);
  }
  return 0;
}

HRESULT ZYLPrtRibbonReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                      ZYLUnicodeString& oMessage, int& oValidity,
                                                      ZYLBaseUnknown* iOther) {
  ZYLPrtTrace().TraPutLN("ZYLPrtRibbonReplace::IsElementValidForReplace");
  bool decide = false;
  const HRESULT base = BaseCheck(*this, iName, iElement, oMessage, oValidity, iOther, decide);
  if (!decide) return base;
  // The tool is looked up on the fillet or chamfer above the ribbon, because the ribbon itself is
  // only a part of it.
  if (iName == strObjectList && iElement && (ZYLIRSur_var(iElement) || ZYLIREdge_var(iElement)))
    oValidity = OnTool(ZYLPrtFilletFather(GetSpecObject()), iElement);
  return S_OK;
}

HRESULT ZYLPrtRibbonReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                     ZYLBaseUnknown* iOldElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtRibbonReplace::Replace");
  ZYLUnicodeString message;
  int valid = 0;
  if (IsElementValidForReplace(iName, ioNewElement, message, valid, iOldElement) != S_OK || !valid) return E_FAIL;
  ZYLSpecObject* ribbonFeature = GetSpecObject();
  ZYLSpecObject* owner = ZYLPrtFilletFather(ribbonFeature);
  bool refused = false;
  const ZYLISpecObject_var made = Featurized(owner, ioNewElement, refused);
  if (!made || !(iName == strObjectList)) return E_FAIL;
  // May be empty; the constant and chamfer branches then add the new object without removing one.
  const ZYLISpecObject_var old(iOldElement);
  ZYLIEdgeFillet_var fillet(static_cast<ZYLBaseUnknown*>(owner));
  ZYLIChamfer_var chamfer(static_cast<ZYLBaseUnknown*>(owner));
  ZYLIPrtEdgeRibbon_var ribbon(static_cast<ZYLBaseUnknown*>(ribbonFeature));
  // The ribbon's kind: a variable one whose radii are all alike counts as
  // constant, of that radius.
  int type = ribbon ? ribbon->GetType() : ConstantType;
  double common = 0.0;
  if (fillet && type == VariableType) {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(ribbonFeature);
    const std::vector<ZYLISpecObject_var> radii =
        ZYLPrtFilletList(access.Get(), ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonFilletRadiusList(access.Get()));
    // Radii 5, 5, 5 leave alike true with common 5, and the ribbon is handled as constant. Radii
    // 5, 5, 7 clear it at the third, and the ribbon stays variable. An empty list counts as not
    // alike.
    bool alike = !radii.empty();
    for (size_t i = 0; i < radii.size() && alike; ++i) {
      ZYLIPrtFilletRadius_var radius(radii[i].Get());
      // A list entry without the radius interface counts as -1.0. If all are like that, common is
      // -1.0 and the test for a positive radius below keeps it from being applied.
      const double value = radius ? radius->GetRadius() : -1.0;
      if (i == 0) common = value;
      else if (value != common) alike = false;
    }
    if (alike) type = ConstantType;
  }
  if (fillet && type == ConstantType) {
    ZYLPrtTrace().TraPutLN("Type constant");
    if (old) fillet->RemoveObject(One(old));
    fillet->AddObject(One(made));
    // The ribbon is asked for its type again because the local one may have been turned to
    // constant above. With radii 5, 5, 5 the new edge gets radius 5; a ribbon that was constant
    // from the start gets none here.
    if (ribbon && ribbon->GetType() == VariableType && common > 0.0) fillet->AddFilletRadius(made, common);
  } else if (chamfer) {
    if (old) chamfer->RemoveObject(One(old));
    chamfer->AddObject(One(made));
  } else if (fillet && old) {
    // The order matters: radii are read while the old edge is still in the fillet, vertex radii on
    // it are taken off, then the edges are swapped, and only then are the radii placed again,
    // since they need the new edge to be present.
    ZYLPrtTrace().TraPutLN("Type VARIABLE");
    ZYLIPrtVarEdgeRibbon_var variable(static_cast<ZYLBaseUnknown*>(ribbonFeature));
    ZYLIPrtVariableEdgeFilletRibbon_var points(static_cast<ZYLBaseUnknown*>(ribbonFeature));
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(owner->GetFeatContainer()));
    ZYLGeoFactory* geometry = part ? part->GetGeometricContainer() : nullptr;
    std::vector<std::pair<ZYLISpecObject_var, double>> onNewEdge, atVertices;
    // Set by any place that is not a point on an edge, even one that is not carried over. It only
    // decides whether the last ribbon is examined after the swap.
    bool vertexPlaces = false;
    // The list answered is owned here. Without the variable interface it is empty, so the loop
    // body may use variable without testing it.
    std::unique_ptr<Objects> places(variable ? variable->GetVertex() : new Objects);
    std::vector<ZYLCell*> oldCells;
    if (ZYLIMfBRep_var brep = ZYLIMfBRep_var(old.Get())) {
      // An internal error is swallowed here; if no cells were gathered, no vertex place can match
      // the old edge and none is moved.
      try {
        brep->GetCells(oldCells);
      } catch (ZYLErrorException& e) {
        if (!e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
        e.Take()->Flush();
      }
    }
    for (int i = 1; i <= places->Size(); ++i) {
      const ZYLISpecObject_var& place = (*places)[i];
      if (!place) continue;
      if (ZYLIMfPointOnEdge_var onEdge = ZYLIMfPointOnEdge_var(place.Get())) {
        // Points on the ribbon's other edges stay where they are.
        if (!ZYLPrtFilletSameBRep(onEdge->GetEdgeFeature(), old)) continue;
        // A point is bound to its edge, so a new one is made at the same ratio: ratio 0.25 with
        // radius 7 on the old edge becomes ratio 0.25 with radius 7 on the new one.
        const ZYLISpecObject_var moved = ZYLMfCreatePointOnEdge(made, onEdge->GetRatio());
        if (moved) onNewEdge.emplace_back(moved, variable->GetRadiusOnVertex(place));
        continue;
      }
      vertexPlaces = true;
      ZYLEdge* carrying = nullptr;
      ZYLPointOnCurve* point = nullptr;
      ZYLCurve* curve = nullptr;
      try {
        carrying = fillet->GetSupportEdge(place, old, point, curve);
      } catch (ZYLErrorException& e) {
        if (!e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
        e.Take()->Flush();
      }
      // The point found on the edge's curve is the caller's.
      if (point && geometry) geometry->Remove(static_cast<ZYLKRNObject*>(point));
      bool onOld = false;
      // The vertex belongs to this swap only if the edge found to carry it is one of the old
      // edge's cells.
      for (ZYLCell* cell : oldCells) onOld = onOld || cell == carrying;
      if (carrying && onOld) {
        atVertices.emplace_back(place, variable->GetRadiusOnVertex(place));
        // Comes after the radius has been read, since it removes the entry that holds it.
        if (points) points->RemoveFilletRadius(place);
      }
    }
    fillet->RemoveObject(One(old));
    fillet->AddObject(One(made));
    // The last ribbon takes the vertex places again when it holds the new edge.
    ZYLIPrtVariableEdgeFilletRibbon_var target;
    if (vertexPlaces) {
      const std::vector<ZYLISpecObject_var> ribbons = ZYLPrtFilletRibbons(owner);
      if (!ribbons.empty()) {
        ZYLIPrtEdgeRibbon_var last(ribbons.back().Get());
        std::unique_ptr<Objects> held(last ? last->GetObject() : new Objects);
        // Stops at the first object that matches the new edge. If the last ribbon does not hold
        // it, target stays empty and the vertex radii go through the fillet instead.
        for (int k = 1; k <= held->Size() && !target; ++k)
          if (ZYLPrtFilletSameBRep((*held)[k], made)) target = ZYLIPrtVariableEdgeFilletRibbon_var(ribbons.back().Get());
      }
    }
    // Only an input error drops a point. Any other error leaves Replace at a moment when the edges
    // are already swapped.
    auto placeAgain = [&](const ZYLISpecObject_var& iPlace, double iRadius) {
      try {
        fillet->AddFilletRadius(iPlace, iRadius);
      } catch (ZYLErrorException& e) {
        // A point that cannot be placed again is dropped.
        if (!e.Peek()->IsAKindOf(ZYLPrtFilletInputError::ClassName())) throw;
        e.Take()->Flush();
      }
    };
    for (const auto& [place, radius] : onNewEdge) placeAgain(place, radius);
    for (const auto& [place, radius] : atVertices) {
      if (!target) {
        placeAgain(place, radius);
        continue;
      }
      try {
        target->AddFilletRadius(place, radius, nullptr, nullptr);
      } catch (ZYLErrorException& e) {
        // As through the fillet: a point that cannot be placed again is dropped.
        if (!e.Peek()->IsAKindOf(ZYLPrtFilletInputError::ClassName())) throw;
        e.Take()->Flush();
      }
    }
  }
  ioNewElement = made.Get();
  return S_OK;
}

// --- the fillet radius's place

HRESULT ZYLPrtFilletRadiusAttrBehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                             ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletRadiusAttrBehavior::GetRequestedBehavior");
  if (!(iName == strVertex)) return 0;
  // A feature that is a plane, or one that is a point.
  oAlternatives = new ZYLSpecBehaviorAlternatives;
  for (int i = 0; i < 2; ++i) {
    auto* alternative = new ZYLSpecBehaviors;
    alternative->Append(&ZYLISpecObject::ClassId());
    oAlternatives->Append(alternative);
  }
  return 0;
}

HRESULT ZYLPrtFilletRadiusReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                            ZYLUnicodeString& oMessage, int& oValidity,
                                                            ZYLBaseUnknown* iOther) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletRadiusReplace::IsElementValidForReplace");
  bool decide = false;
  const HRESULT base = BaseCheck(*this, iName, iElement, oMessage, oValidity, iOther, decide);
  if (!decide) return base;
  if (iName == strVertex && iElement) {
    const ZYLISpecObject_var place(iElement);
    ZYLMathPoint point;
    // Only the kind of place matters, so the point's coordinates are discarded. A point on an edge
    // fails both tests, because each helper turns it away at the start.
    if (place && (ZYLPrtPlacePoint(place, point) || ZYLPrtPlacePlane(place))) oValidity = 1;
  }
  return S_OK;
}

ZYLPrtFilletRadiusReplaceUI::ZYLPrtFilletRadiusReplaceUI() {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletRadiusReplaceUI::ZYLPrtFilletRadiusReplaceUI");
}
ZYLPrtFilletRadiusReplaceUI::~ZYLPrtFilletRadiusReplaceUI() {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletRadiusReplaceUI::~ZYLPrtFilletRadiusReplaceUI");
}
