/*
 * Reads and writes the attributes of the ribbons of an edge fillet, through extensions attached to
 * the ribbon's own spec object. The public operations run inside RibbonTraced, fetch that object
 * with Ribbon(), open its attributes and then look up a key. A constant ribbon writes to itself
 * but reads radius and kept edges from the first ribbon of its father fillet. A variable ribbon
 * goes through a list of radius sub-features and picks those whose place matches, with
 * ZYLPrtSamePlace as the shared test. Integer attributes are written unchecked and brought into
 * range only when read.
 */
#include "ZYLPrtEdgeRibbon.h"

#include <memory>
#include <string>

#include "ZYLCkeParm.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtEdgeRibbon, ZYLBaseUnknown, ZYLDataExtension, "EdgeRibbon", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtEdgeRibbon, ZYLPrtEdgeRibbon);
// The derived ribbons are bound to ZYLIPrtEdgeRibbon as well as to their own interface, so code
// that knows only the general interface can work with both kinds.
ZYLImplementClass(ZYLPrtCstEdgeRibbon, ZYLPrtEdgeRibbon, ZYLDataExtension, "CstEdgeRibbon", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtCstEdgeRibbon, ZYLPrtCstEdgeRibbon);
ZYLBindInterface(ZYLIPrtEdgeRibbon, ZYLPrtCstEdgeRibbon);
ZYLImplementClass(ZYLPrtVarEdgeRibbon, ZYLPrtEdgeRibbon, ZYLDataExtension, "VarEdgeRibbon", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtVarEdgeRibbon, ZYLPrtVarEdgeRibbon);
ZYLBindInterface(ZYLIPrtEdgeRibbon, ZYLPrtVarEdgeRibbon);

namespace {

// These pairs are the numbers held in the integer attributes, so changing one changes what already
// stored ribbons mean. The same number has a different sense in each pair.
constexpr int Constant = 0;
constexpr int Variable = 1;
constexpr int Tangency = 0;
constexpr int Minimal = 1;
constexpr int Cubic = 0;
constexpr int Linear = 1;
constexpr int RibbonRadiusLowerFlag = 2;
// Answered when no radius sits at the place asked for. Being negative, it cannot be mistaken for a
// stored radius of 0.0.
constexpr double NoRadius = -1.0;

template <class Operation>
auto RibbonTraced(const char* iClass, const char* iName, Operation iOperation) {
  return ZYLPrtFilletTraced(iClass, iName, iOperation);
}

// The elements come back as plain spec objects; the callers query each for ZYLIPrtFilletRadius and
// must allow for one that does not answer it.
std::vector<ZYLISpecObject_var> RadiiOf(ZYLSpecObject* iRibbon) {
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(iRibbon);
  return ZYLPrtFilletList(access.Get(), ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonFilletRadiusList(access.Get()));
}

}  // namespace

bool ZYLPrtSamePlace(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) {
  // An empty handle matches nothing, not even another empty handle, so radii without a place are
  // never picked by a search.
  if (!iFirst || !iSecond) return false;
  if (iFirst->GetSpecObject() == iSecond->GetSpecObject()) return true;
  // Two different objects can still name one point. This needs both to be points on edges, and
  // IsSame to answer exactly 1.
  ZYLIMfPointOnEdge_var first(iFirst.Get());
  ZYLIMfPointOnEdge_var second(iSecond.Get());
  return first && second && first->IsSame(second.Get()) == 1;
}

// --- the edge ribbon

ZYLSpecObject* ZYLPrtEdgeRibbon::Ribbon() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

// The value is stored as given: after ModifyPropagation(7) the attribute holds 7 and
// GetPropagation answers 0.
void ZYLPrtEdgeRibbon::ModifyPropagation(int iPropagation) {
  RibbonTraced(TraceName(), "ModifyPropagation", [&] {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    access->SetInteger(ZYLKeySetSolidShaping::GetKeyEdgeRibbonPropagation(access.Get()), iPropagation);
  });
}

// Nothing here clears "ObjectList" first, so the call adds to a ribbon that already has objects
// rather than starting afresh. An empty handle is still passed on to the list, but is skipped for
// aggregation under the ribbon.
void ZYLPrtEdgeRibbon::ModifyObject(ZYLListVal<ZYLISpecObject_var> iObjects) {
  RibbonTraced(TraceName(), "ModifyObject", [&] {
    ZYLPrtFilletDetail("ListObject.Size() " + std::to_string(iObjects.Size()));
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyEdgeRibbonObjectList(access.Get());
    for (int i = 1; i <= iObjects.Size(); ++i) {
      access->SetSpecObject(key, iObjects[i].Get(), 0);
      if (iObjects[i]) ZYLPrtFAggregateBRep(Ribbon(), iObjects[i]);
    }
  });
}

// Traced under the literal base name instead of TraceName(), so a call on a constant ribbon, which
// does not override this, also appears as ZYLPrtEdgeRibbon.
int ZYLPrtEdgeRibbon::GetType() {
  return RibbonTraced("ZYLPrtEdgeRibbon", "GetType", [&] {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    const int stored = access->GetInteger(ZYLKeySetSolidShaping::GetKeyEdgeRibbonFilletType(access.Get()));
    const int type = stored == Variable ? Variable : Constant;
    ZYLPrtTrace().TraPutLN(type == Variable ? "Type variable" : "Type constant");
    return type;
  });
}

int ZYLPrtEdgeRibbon::GetPropagation() {
  return RibbonTraced("ZYLPrtEdgeRibbon", "GetPropagation", [&] {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    const int stored = access->GetInteger(ZYLKeySetSolidShaping::GetKeyEdgeRibbonPropagation(access.Get()));
    const int propagation = stored == Minimal ? Minimal : Tangency;
    ZYLPrtTrace().TraPutLN(propagation == Minimal ? "Propagation Minimal" : "Propagation Tangency");
    return propagation;
  });
}

// The caller owns the returned list and must delete it. The unique_ptr frees it if an attribute
// read raises before release().
ZYLListVal<ZYLISpecObject_var>* ZYLPrtEdgeRibbon::GetObject() {
  return RibbonTraced("ZYLPrtEdgeRibbon", "GetObject", [&] {
    auto objects = std::make_unique<ZYLPrtObjects>();
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    for (const ZYLISpecObject_var& element :
         ZYLPrtFilletList(access.Get(), ZYLKeySetSolidShaping::GetKeyEdgeRibbonObjectList(access.Get()))) {
      ZYLIMfBRep_var brep(element.Get());
      // The empty handle keeps the positions aligned with "ObjectList": if the second of three
      // elements is no B-rep feature, the third is still found at 3.
      objects->Append(brep ? element : ZYLISpecObject_var());
    }
    ZYLPrtTrace().TraPutLN(("ObjectList->Size() " + std::to_string(objects->Size())).c_str());
    return objects.release();
  });
}

ZYLListVal<ZYLISpecObject_var> ZYLPrtEdgeRibbon::GetSuperObject() {
  return RibbonTraced("ZYLPrtEdgeRibbon", "GetSuperObject", [&] { return ZYLPrtObjects(); });
}

// --- the constant ribbon

ZYLISpecObject_var ZYLPrtCstEdgeRibbon::FirstRibbon() const {
  // Goes up to the father fillet and back down its ribbon list, so the answer may be this very
  // ribbon or a sibling.
  const std::vector<ZYLISpecObject_var> ribbons = ZYLPrtFilletRibbons(ZYLPrtFilletFather(Ribbon()));
  return ribbons.empty() ? ZYLISpecObject_var() : ribbons.front();
}

// Writes this ribbon's own parameter, whereas GetRadius reads the first ribbon's. With ribbons A
// and B listed and only A having a parameter, ModifyRadius(3.0) on A makes both answer 3.0, while
// the same call on B changes nothing.
void ZYLPrtCstEdgeRibbon::ModifyRadius(double iRadius) {
  RibbonTraced(TraceName(), "ModifyRadius", [&] {
    ZYLPrtTrace().TraPutLN(("Valuation des attributs du ribbon " + std::to_string(iRadius)).c_str());
    ZYLSpecObject* ribbon = Ribbon();
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(ribbon);
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyCstEdgeRibbonRadius(access.Get());
    ZYLCkeParm* parm = ZYLPrtFilletParm(access->GetSpecObject(key));
    const size_t listed = ZYLPrtFilletRibbons(ZYLPrtFilletFather(ribbon)).size();
    ZYLPrtTrace().TraPutLN(("Nb de rubans " + std::to_string(listed)).c_str());
    // A parameter can be made only before the fillet lists its first ribbon, so a new first ribbon
    // must get its radius before it is added to the fillet.
    if (!parm && listed == 0) {
      parm = ZYLPrtFilletNewRadiusParm(ribbon, RibbonRadiusLowerFlag);
      if (parm) {
        access->SetSpecObject(key, ZYLPrtFHandler(parm->GetLiteral()).Get());
        ZYLPrtFAddDescendant(ribbon, parm->GetLiteral());
      }
    }
    // Without a parameter the value is dropped silently; no error is raised.
    if (parm) parm->SetValueStored(iRadius);
  });
}

// Edges go to this ribbon's own list, but GetKeepEdge reads the first ribbon's, so call it on the
// first ribbon for the edges to be seen there.
void ZYLPrtCstEdgeRibbon::ModifyKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) {
  RibbonTraced(TraceName(), "ModifyKeepEdge", [&] {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyCstEdgeRibbonKeepEdgeList(access.Get());
    for (int i = 1; i <= iEdges.Size(); ++i) {
      access->SetSpecObject(key, iEdges[i].Get(), 0);
      if (iEdges[i]) ZYLPrtFAggregateBRep(Ribbon(), iEdges[i]);
    }
  });
}

void ZYLPrtCstEdgeRibbon::RemoveKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) {
  RibbonTraced(TraceName(), "RemoveKeepEdge", [&] {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyCstEdgeRibbonKeepEdgeList(access.Get());
    for (int i = 1; i <= iEdges.Size(); ++i) {
      // Read again for each edge because a removal shifts the later positions. With A, B, C kept
      // and A, B to remove, B sits at position 1 once A is gone; the earlier list would still say
      // 2, which is now C.
      const std::vector<ZYLISpecObject_var> kept = ZYLPrtFilletList(access.Get(), key);
      for (size_t k = 0; k < kept.size(); ++k) {
        if (!ZYLPrtFilletSameBRep(kept[k], iEdges[i])) continue;
        // The vector counts from 0 and the attribute positions from 1. The copy in kept still
        // holds the edge after this, so its descendant link can be removed next.
        access->RemovePosition(key, static_cast<int>(k) + 1);
        ZYLMfRemoveDescendant(Ribbon(), kept[k]);
        // One entry goes per edge asked for; an edge listed twice keeps its second entry.
        break;
      }
    }
  });
}

ZYLCkeParm* ZYLPrtCstEdgeRibbon::GetRadiusParm() {
  return RibbonTraced(TraceName(), "GetRadiusParm", [&]() -> ZYLCkeParm* {
    ZYLISpecObject_var first = FirstRibbon();
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(first);
    if (!access) return nullptr;
    return ZYLPrtFilletParm(access->GetSpecObject(ZYLKeySetSolidShaping::GetKeyCstEdgeRibbonRadius(access.Get())));
  });
}

// A missing parameter and a stored 0.0 give the same answer; GetRadiusParm tells them apart.
double ZYLPrtCstEdgeRibbon::GetRadius() {
  return RibbonTraced(TraceName(), "GetRadius", [&] {
    ZYLCkeParm* parm = GetRadiusParm();
    const double radius = parm ? parm->GetValueStored() : 0.0;
    ZYLPrtTrace().TraPutLN(("Rayon " + std::to_string(radius)).c_str());
    return radius;
  });
}

ZYLListVal<ZYLISpecObject_var>* ZYLPrtCstEdgeRibbon::GetKeepEdge() {
  return RibbonTraced(TraceName(), "GetKeepEdge", [&] {
    auto kept = std::make_unique<ZYLPrtObjects>();
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(FirstRibbon());
    if (access)
      for (const ZYLISpecObject_var& edge :
           ZYLPrtFilletList(access.Get(), ZYLKeySetSolidShaping::GetKeyCstEdgeRibbonKeepEdgeList(access.Get())))
        kept->Append(edge);
    return kept.release();
  });
}

// --- the variable ribbon

int ZYLPrtVarEdgeRibbon::GetType() {
  return RibbonTraced(TraceName(), "GetType", [&] {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    const int stored = access->GetInteger(ZYLKeySetSolidShaping::GetKeyEdgeRibbonFilletType(access.Get()));
    // The fallback is the reverse of the base class: a stored 2 reads as variable here and as
    // constant there.
    const int type = stored == Constant ? Constant : Variable;
    ZYLPrtTrace().TraPutLN(type == Variable ? "Type variable" : "Type constant");
    return type;
  });
}

// Updates each radius whose place matches, not just the first. It adds none, so an unknown place
// leaves the ribbon as it was.
void ZYLPrtVarEdgeRibbon::ModifyRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius) {
  RibbonTraced(TraceName(), "ModifyRadiusOnVertex", [&] {
    for (const ZYLISpecObject_var& radius : RadiiOf(Ribbon())) {
      ZYLIPrtFilletRadius_var held(radius.Get());
      if (held && ZYLPrtSamePlace(held->GetObject(), iPlace)) held->ModifyRadius(iRadius);
    }
  });
}

void ZYLPrtVarEdgeRibbon::ModifyVariation(int iVariation) {
  RibbonTraced(TraceName(), "ModifyVariation", [&] {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    access->SetInteger(ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonVariation(access.Get()), iVariation);
  });
}

// The very object asked for wins over another object at the same point, wherever it stands in the
// list. If P and Q are the same point and Q is asked for, P's parameter is taken first and then
// replaced by Q's. Hence the loop does not stop at its first match.
ZYLCkeParm* ZYLPrtVarEdgeRibbon::GetRadiusParmOnVertex(const ZYLISpecObject_var& iPlace) {
  return RibbonTraced(TraceName(), "GetRadiusParmOnVertex", [&]() -> ZYLCkeParm* {
    ZYLCkeParm* found = nullptr;
    for (const ZYLISpecObject_var& radius : RadiiOf(Ribbon())) {
      ZYLIPrtFilletRadius_var held(radius.Get());
      if (!held) continue;
      const ZYLISpecObject_var place = held->GetObject();
      if (place && iPlace && place->GetSpecObject() == iPlace->GetSpecObject())
        found = held->GetRadiusParm();
      else if (!found && ZYLPrtSamePlace(place, iPlace))
        found = held->GetRadiusParm();
    }
    return found;
  });
}

double ZYLPrtVarEdgeRibbon::GetRadiusOnVertex(const ZYLISpecObject_var& iPlace) {
  return RibbonTraced(TraceName(), "GetRadiusOnVertex", [&] {
    ZYLCkeParm* parm = GetRadiusParmOnVertex(iPlace);
    return parm ? parm->GetValueStored() : NoRadius;
  });
}

int ZYLPrtVarEdgeRibbon::GetVariation() {
  return RibbonTraced(TraceName(), "GetVariation", [&] {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    const int stored = access->GetInteger(ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonVariation(access.Get()));
    const int variation = stored == Linear ? Linear : Cubic;
    ZYLPrtTrace().TraPutLN(variation == Linear ? "Variation Linear" : "Variation Cubic");
    return variation;
  });
}

ZYLListVal<ZYLISpecObject_var>* ZYLPrtVarEdgeRibbon::GetVertex() {
  return RibbonTraced(TraceName(), "GetVertex", [&] {
    auto places = std::make_unique<ZYLPrtObjects>();
    int empty = 0;
    for (const ZYLISpecObject_var& radius : RadiiOf(Ribbon())) {
      ZYLIPrtFilletRadius_var held(radius.Get());
      // An element that is no fillet radius counts as one without a place.
      const ZYLISpecObject_var place = held ? held->GetObject() : ZYLISpecObject_var();
      if (!place) ++empty;
      places->Append(place);
    }
    ZYLPrtRemovePlaceRepeats(*places);
    // Starts at 1, so it appends one handle fewer than the radii without a place: three such radii
    // add two. This counts on the repeat removal having left one empty entry, so that radii
    // without a place are not merged as repeats.
    for (int i = 1; i < empty; ++i) places->Append(ZYLISpecObject_var());
    return places.release();
  });
}
