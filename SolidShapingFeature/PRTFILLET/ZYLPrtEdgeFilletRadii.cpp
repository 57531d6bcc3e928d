// The edge fillet's radii on places of its chains, its object removal and
// the variable fillet's ribbons.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <unordered_set>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNObject.h"
#include "ZYLIFillet.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtFactory.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPointOnCurve.h"
#include "ZYLPrtEdgeFillet.h"
#include "ZYLPrtEdgeRibbon.h"
#include "ZYLPrtFilletChainIndex.h"
#include "ZYLSpecLiteral.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecNameChanges.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtVariableEdgeFillet, ZYLPrtEdgeFillet, ZYLDataExtension, "EdgeFillet",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtVariableEdgeFillet, ZYLPrtVariableEdgeFillet);

namespace {

constexpr int Constant = 0;
// The validation value that, together with a single ribbon without objects, lets
// AddVariableEdgeFilletRibbon reuse that ribbon instead of making one.
constexpr int WithoutObjects = -99;
constexpr int Validation0 = 0;

template <class Operation>
auto Traced(const char* iName, Operation iOperation) {
  return ZYLPrtFilletTraced("ZYLPrtEdgeFillet", iName, iOperation);
}

// The caller owns the list. A ribbon that is no edge ribbon, or an empty handler, gives an empty
// list instead of null, so callers can loop over the result without a test.
std::unique_ptr<ZYLPrtObjects> ObjectsOf(const ZYLISpecObject_var& iRibbon) {
  ZYLIPrtEdgeRibbon_var ribbon(iRibbon.Get());
  return std::unique_ptr<ZYLPrtObjects>(ribbon ? ribbon->GetObject() : new ZYLPrtObjects);
}

// The edges an object designates; a naming error reading them is flushed.
std::vector<ZYLCell*> EdgeCellsOf(const ZYLISpecObject_var& iObject) {
  std::vector<ZYLCell*> cells;
  ZYLIMfBRep_var brep(iObject.Get());
  if (!brep) return cells;
  try {
    std::vector<ZYLCell*> all;
    if (brep->GetCells(all) == S_OK)
      for (ZYLCell* cell : all)
        if (cell && cell->GetDimension() == 1) cells.push_back(cell);
  } catch (ZYLErrorException& e) {
    // Other errors go on to the caller. After a flushed naming error the result is empty, which
    // callers read as an object without edges, because cells are copied out only once GetCells has
    // succeeded.
    if (!e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
    e.Take()->Flush();
  }
  return cells;
}

// Compares the spec objects behind the handlers, not the handlers. Two empty handlers count as the
// same.
bool SameSpec(const ZYLISpecObject_var& iOne, const ZYLISpecObject_var& iOther) {
  return (iOne ? iOne->GetSpecObject() : nullptr) == (iOther ? iOther->GetSpecObject() : nullptr);
}

[[noreturn]] void RaiseNotCarried() {
  ZYLRaise(new ZYLPrtFilletInputError(0x20003, "PrtFilletInp3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

// Tells a chain that does not carry the place, which a search may pass over, from errors that must
// go on. Class and message id must both match, and the id is tested for null before a string is
// built from it.
bool IsNotOnChain(ZYLErrorException& iError) {
  ZYLError* error = iError.Peek();
  return error && error->IsAKindOf(ZYLPrtFilletInputError::ClassName()) && error->GetMsgId() &&
         std::string(error->GetMsgId()) == "PrtFilletInp10";
}

}  // namespace

// Sends the place to the vertex or the edge variant by its kind. Points, planes and points on
// edges are tested first, so a place that is also a BRep feature but has a point goes the vertex
// way. A place of no known kind is left without a radius and without an error.
void ZYLPrtEdgeFillet::AddFilletRadius(const ZYLISpecObject_var& iPlace, double iRadius) {
  Traced("AddFilletRadius", [&] {
    // The call's own changes only append radii, which the index takes in.
    ZYLPrtFilletRadiusIndex::Call call(RadiusIndex());
    ZYLPrtFilletChainIndex::Call chains(ChainIndex());
    ZYLMathPoint point;
    if (ZYLPrtPlacePoint(iPlace, point) || ZYLPrtPlacePlane(iPlace) || ZYLIMfPointOnEdge_var(iPlace.Get())) {
      ZYLPrtTrace().TraPutLN("hPoint");
      AddFilletRadiusOnVertex(iPlace, iRadius);
    } else if (ZYLIMfBRep_var(iPlace.Get())) {
      ZYLPrtTrace().TraPutLN("hBrepFeature");
      AddFilletRadiusOnEdge(iPlace, iRadius);
    }
    // Reached only when the radius was added without an error; a throw leaves both calls without
    // their Done.
    chains.Done();
    call.Done();
  });
}

// Chooses the ribbon that takes the radius, adds the supporting edge to it when needed, then hands
// the radius over. A point on an edge is first matched by its edge feature and only then by
// distance; other places go by distance alone. A constant fillet returns at once, and so does a
// chosen ribbon without the variable interface.
void ZYLPrtEdgeFillet::AddFilletRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius) {
  Traced("AddFilletRadiusOnVertex", [&] {
    if (GetFilletType() == Constant) return;
    ZYLGeoFactory* factory = GeoFactory();
    ZYLBody* solid = CurrentSolid();
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
    ZYLIMfPointOnEdge_var onEdge(iPlace.Get());
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    ZYLISpecObject_var chosen;
    ZYLPrtEdgePoint best;
    bool byDistance = false;
    // The nearest place on the chains of the ribbons' objects (the earlier
    // at equal distances); a chain that does not carry the place is passed
    // over.
    auto nearest = [&](const std::function<ZYLPrtEdgePoint(const ZYLListPtrZYLEdge&)>& iSearch) {
      for (const ZYLPrtFilletChainIndex::Ribbon& held : KeptChains(solid)) {
        const ZYLISpecObject_var ribbon = ZYLPrtFHandler(held.ribbon);
        for (const std::shared_ptr<ZYLListPtrZYLEdge>& chain : held.chains) {
          if (!chain) continue;
          ZYLPrtEdgePoint where;
          try {
            where = iSearch(*chain);
          } catch (ZYLErrorException& e) {
            if (!IsNotOnChain(e)) throw;
            e.Take()->Flush();
            continue;
          }
          ZYLPrtTrace().TraPutLN(("DMin " + std::to_string(where.distance)).c_str());
          // A negative best distance means nothing is held yet. With distances 2.0, 0.5 and 0.5 on
          // three chains, the first is taken, the second replaces it, and the third does not
          // because 0.5 < 0.5 is false.
          if (where.Found() && (best.distance < 0 || where.distance < best.distance)) {
            best = where;
            chosen = ribbon;
          }
        }
      }
    };
    if (!onEdge) {
      if (solid) nearest([&](const ZYLListPtrZYLEdge& iChain) { return SearchEdgePoint(factory, iPlace, iChain); });
    } else {
      const ZYLISpecObject_var edgeFeature = onEdge->GetEdgeFeature();
      // The break leaves only the loop over one ribbon's objects, so a later ribbon holding the
      // same edge replaces an earlier one: if the first and third ribbons hold it, the third is
      // chosen.
      for (const ZYLISpecObject_var& ribbon : ribbons) {
        std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(ribbon);
        for (int i = 1; i <= objects->Size(); ++i)
          if (ZYLPrtFilletSameBRep(edgeFeature, (*objects)[i])) {
            ZYLPrtTrace().TraPutLN("arete identique");
            chosen = ribbon;
            break;
          }
      }
      if (!chosen) {
        ZYLPrtTrace().TraPutLN("iTotal 0");
        if (solid) {
          // The point of a point on an edge is searched as a point: the
          // nearest chain takes it, even one that does not hold its edge.
          const ZYLPrtEdgePoint own = SupportPoint(iPlace, ZYLISpecObject_var());
          if (own.Found())
            nearest([&](const ZYLListPtrZYLEdge& iChain) { return SearchProjection(factory, own.position, iChain); });
          // Remembers that the ribbon was found by distance and not by its edge feature. Only then
          // is the point's edge missing from the ribbon's objects and has to be added below.
          byDistance = !!chosen;
        }
      }
    }
    if (!chosen) {
      ZYLPrtTrace().TraPutLN("iTotal 0");
      RaiseNotCarried();
    }
    ZYLIPrtVariableEdgeFilletRibbon_var ribbon(chosen.Get());
    if (!ribbon) return;
    ZYLIMfBRepFactory_var brepFactory(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
    // A chain can reach past the edges its objects name, since it is propagated by tangency. The
    // nearest edge may therefore lie on the ribbon's chain without being among its objects, and in
    // that case gets a BRep feature of its own. Edges are compared as cells, by pointer.
    if (solid && best.Found() && !onEdge) {
      ZYLPrtTrace().TraPutLN("l'arete n'est pas deja dans le ruban ");
      bool held = false;
      std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(chosen);
      for (int i = 1; i <= objects->Size() && !held; ++i)
        for (ZYLCell* cell : EdgeCellsOf((*objects)[i]))
          if (cell == best.edge) held = true;
      if (!held && brepFactory) {
        ZYLISpecObject_var edgeFeature = brepFactory->CreateBRepFeature(best.edge, MfPermanentBody);
        if (edgeFeature) ribbon->AddObject(edgeFeature);
        // The ribbon's chains changed.
        ChainIndex().Drop();
      }
    } else if (solid && byDistance && onEdge) {
      ZYLPrtTrace().TraPutLN("l'arete n'est pas deja dans le ruban ");
      ribbon->AddObject(onEdge->GetEdgeFeature());
      ChainIndex().Drop();
    }
    // There is a point only when a search found a place with a curve. When a point on an edge was
    // matched by its edge feature, no search ran and the ribbon gets a null point.
    ZYLPointOnCurve* point =
        best.Found() && best.curve ? factory->CreatePointOnCurve(best.curve, ZYLCrvParam(best.param)) : nullptr;
    // Removes the temporary point from the factory when the scope ends, including when the
    // ribbon's AddFilletRadius throws.
    struct Drop {
      ZYLGeoFactory* factory;
      ZYLPointOnCurve* point;
      ~Drop() {
        if (point) factory->Remove(static_cast<ZYLKRNObject*>(point));
      }
    } drop{factory, point};
    ribbon->AddFilletRadius(iPlace, iRadius, point, best.edge);
  });
}

// With a solid, the edge may lie anywhere on a ribbon's propagated chains. Without one nothing can
// be propagated, so the edge must match one of the ribbons' own objects. Both ways let the last
// matching ribbon win, and both raise an error when no ribbon matches.
void ZYLPrtEdgeFillet::AddFilletRadiusOnEdge(const ZYLISpecObject_var& iEdgeFeature, double iRadius) {
  Traced("AddFilletRadiusOnEdge", [&] {
    ZYLBody* solid = CurrentSolid();
    const std::vector<ZYLCell*> target = EdgeCellsOf(iEdgeFeature);
    ZYLISpecObject_var chosen;
    if (solid) {
      // The last ribbon one of whose chains holds one of the edges.
      const std::vector<ZYLPrtFilletChainIndex::Ribbon>& ribbons = KeptChains(solid);
      // Asked after KeptChains, which brings the index up to date for this solid. The answer is a
      // position in that same vector, counted from 0, and a negative one means no ribbon holds the
      // edges.
      const int last = ChainIndex().LastHolding(target);
      if (last >= 0) {
        ZYLPrtTrace().TraPutLN("arete identique");
        chosen = ZYLPrtFHandler(ribbons[static_cast<size_t>(last)].ribbon);
      }
      // With checking on, the index's answer is compared with a full walk and the outcome counted;
      // the chosen ribbon stays the same either way.
      if (ZYLPrtFilletChainIndex::Checking())
        ZYLPrtFilletChainIndex::CountCheck(SameSpec(chosen, WalkChains(target, solid)));
    } else {
      for (const ZYLISpecObject_var& ribbon : Ribbons()) {
        std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(ribbon);
        for (int i = 1; i <= objects->Size(); ++i)
          if (ZYLPrtFilletSameBRep((*objects)[i], iEdgeFeature)) {
            ZYLPrtTrace().TraPutLN("arete identique sans propagation");
            chosen = ribbon;
            break;
          }
      }
    }
    if (!chosen) {
      ZYLPrtTrace().TraPutLN("iTotal 0");
      RaiseNotCarried();
    }
    if (ZYLIPrtVariableEdgeFilletRibbon_var ribbon = ZYLIPrtVariableEdgeFilletRibbon_var(chosen.Get()))
      ribbon->AddFilletRadius(iEdgeFeature, iRadius, nullptr, nullptr);
  });
}

// Removes one radius at most. The place index narrows the search to a few candidates; the walk
// over all ribbons is used when there is no index or when Candidates asks for it through its
// second argument.
void ZYLPrtEdgeFillet::RemoveFilletRadius(const ZYLISpecObject_var& iPlace) {
  Traced("RemoveFilletRadius", [&] {
    ZYLPrtFilletPlaceIndex* index = CurrentPlaceIndex();
    bool walk = index == nullptr;
    const std::vector<size_t> candidates = index ? index->Candidates(iPlace, walk) : std::vector<size_t>();
    if (walk) {
      for (const ZYLISpecObject_var& ribbon : Ribbons())
        if (ZYLIPrtVariableEdgeFilletRibbon_var variable = ZYLIPrtVariableEdgeFilletRibbon_var(ribbon.Get()))
          if (variable->RemoveFilletRadius(iPlace) == 1) return;
      return;
    }
    // The first ribbon in order whose radii hold the place removes it; a
    // ribbon holding none would answer 0.
    ZYLPrtFilletPlaceIndex::Call call(*index);
    // Takes the candidates one ribbon at a time, which relies on candidates of the same ribbon
    // standing next to each other. Only the inner loop moves c forward: for candidates in ribbons
    // 0, 0 and 2, the first round uses two and the second round one.
    for (size_t c = 0; c < candidates.size();) {
      const size_t ribbon = index->Entry(candidates[c]).ribbon;
      std::optional<size_t> first;
      for (; c < candidates.size() && index->Entry(candidates[c]).ribbon == ribbon; ++c) {
        const ZYLPrtFilletPlaceIndex::Held& held = index->Entry(candidates[c]);
        // An empty place matches a radius whose own place is empty. Once the first match is set
        // the loop still runs on, so that c reaches the next ribbon.
        if (!first && (iPlace ? ZYLPrtSamePlace(held.place, iPlace) : !held.place)) first = candidates[c];
      }
      if (!first) continue;
      ZYLIPrtVariableEdgeFilletRibbon_var variable(index->Entry(*first).ribbonSpec.Get());
      if (variable && variable->RemoveFilletRadius(iPlace) == 1) {
        // Takes the removed radius out of the index so that it agrees with the ribbons without
        // being read again. This is done only after the ribbon has confirmed the removal with 1;
        // any other answer moves on to the next ribbon.
        index->Withdraw(*first);
        call.Done();
        return;
      }
    }
    call.Done();
  });
}

// Changes every radius at the place, in all variable ribbons, unlike RemoveFilletRadius, which
// stops at the first. An empty place does not use the index and goes through the walk, where each
// ribbon decides what it means.
void ZYLPrtEdgeFillet::ModifyRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius) {
  Traced("ModifyRadiusOnVertex", [&] {
    ZYLPrtFilletPlaceIndex* index = iPlace ? CurrentPlaceIndex() : nullptr;
    bool walk = index == nullptr;
    const std::vector<size_t> candidates = index ? index->Candidates(iPlace, walk) : std::vector<size_t>();
    if (walk) {
      for (const ZYLISpecObject_var& ribbon : Ribbons())
        if (ZYLIPrtVarEdgeRibbon_var variable = ZYLIPrtVarEdgeRibbon_var(ribbon.Get()))
          variable->ModifyRadiusOnVertex(iPlace, iRadius);
      return;
    }
    // Radii change, no place does: the index stays current.
    ZYLPrtFilletPlaceIndex::Call call(*index);
    for (size_t c : candidates) {
      const ZYLPrtFilletPlaceIndex::Held& held = index->Entry(c);
      if (ZYLIPrtVarEdgeRibbon_var(held.ribbonSpec.Get()) && ZYLPrtSamePlace(held.place, iPlace))
        held.radius->ModifyRadius(iRadius);
    }
    call.Done();
  });
}

// The loop does not stop at the first answer, so the last ribbon with a parameter for the place
// wins. GetRadiusParmsOnVertices has to keep the same rule.
ZYLCkeParm* ZYLPrtEdgeFillet::GetRadiusParmOnVertex(const ZYLISpecObject_var& iPlace) {
  return Traced("GetRadiusParmOnVertex", [&]() -> ZYLCkeParm* {
    ZYLCkeParm* found = nullptr;
    for (const ZYLISpecObject_var& ribbon : Ribbons())
      if (ZYLIPrtVarEdgeRibbon_var variable = ZYLIPrtVarEdgeRibbon_var(ribbon.Get()))
        if (ZYLCkeParm* parm = variable->GetRadiusParmOnVertex(iPlace)) found = parm;
    return found;
  });
}


// Answers many places with one index. The result has an entry for each place at the same position,
// null where the place is empty or no radius stands there.
std::vector<ZYLCkeParm*> ZYLPrtEdgeFillet::GetRadiusParmsOnVertices(const std::vector<ZYLISpecObject_var>& iPlaces) {
  return Traced("GetRadiusParmsOnVertices", [&] {
    std::vector<ZYLCkeParm*> parms(iPlaces.size(), nullptr);
    ZYLPrtFilletPlaceIndex* kept = CurrentPlaceIndex();
    // Without a kept index, one read for this call alone.
    ZYLPrtFilletPlaceIndex once;
    // No kept index means the solid has no key, so 0 is passed as the solid. The resolution falls
    // back to 1e-3 without a factory, as in CurrentPlaceIndex.
    if (!kept) {
      ZYLGeoFactory* factory = GeoFactory();
      once.Read(Ribbons(), 0, factory ? factory->GetResolution() : 1e-3);
    }
    const ZYLPrtFilletPlaceIndex& index = kept ? *kept : once;
    for (size_t q = 0; q < iPlaces.size(); ++q) {
      const ZYLISpecObject_var& wanted = iPlaces[q];
      if (!wanted) continue;
      bool walk = false;
      const std::vector<size_t> candidates = index.Candidates(wanted, walk);
      if (walk) {
        parms[q] = GetRadiusParmOnVertex(wanted);
        continue;
      }
      // Per ribbon the walk's rule (the last radius of the same spec, else
      // the first at the same place); the last ribbon that answers wins.
      ZYLCkeParm* answer = nullptr;
      for (size_t c = 0; c < candidates.size();) {
        const size_t ribbon = index.Entry(candidates[c]).ribbon;
        ZYLCkeParm* found = nullptr;
        for (; c < candidates.size() && index.Entry(candidates[c]).ribbon == ribbon; ++c) {
          const ZYLPrtFilletPlaceIndex::Held& at = index.Entry(candidates[c]);
          if (!ZYLIPrtVarEdgeRibbon_var(at.ribbonSpec.Get())) continue;
          // A radius with the same spec replaces what was found before, while one that merely
          // stands at the same place fills an empty answer. For radii A (same place), B (same
          // spec) and C (same place), A is taken, B replaces it and C is ignored.
          if (at.place && at.place->GetSpecObject() == wanted->GetSpecObject())
            found = at.radius->GetRadiusParm();
          else if (!found && ZYLPrtSamePlace(at.place, wanted))
            found = at.radius->GetRadiusParm();
        }
        if (found) answer = found;
      }
      parms[q] = answer;
      // The chain index's checking switch covers this lookup too.
      if (ZYLPrtFilletChainIndex::Checking()) ZYLPrtFilletChainIndex::CountCheck(answer == GetRadiusParmOnVertex(wanted));
    }
    return parms;
  });
}

// Uses the grouped lookup when the fillet's extension can be reached, else asks the interface
// place by place. Both ways give one entry per place in the given order; a null fillet gives
// nulls.
std::vector<ZYLCkeParm*> ZYLPrtRadiusParmsOnVertices(ZYLIEdgeFillet* iFillet,
                                                     const std::vector<ZYLISpecObject_var>& iPlaces) {
  ZYLISpecObject_var spec(iFillet);
  ZYLSpecObject* feature = spec ? spec->GetSpecObject() : nullptr;
  auto* edgeFillet =
      feature ? dynamic_cast<ZYLPrtEdgeFillet*>(ZYLFindExtension(static_cast<ZYLBaseUnknown*>(feature), "ZYLPrtEdgeFillet"))
              : nullptr;
  if (edgeFillet) return edgeFillet->GetRadiusParmsOnVertices(iPlaces);
  std::vector<ZYLCkeParm*> parms;
  for (const ZYLISpecObject_var& place : iPlaces)
    parms.push_back(iFillet && place ? iFillet->GetRadiusParmOnVertex(place) : nullptr);
  return parms;
}

// An answer of 0.0 also stands for a place without a radius parameter, so callers that must tell
// the two apart need GetRadiusParmOnVertex.
double ZYLPrtEdgeFillet::GetRadiusOnVertex(const ZYLISpecObject_var& iPlace) {
  return Traced("GetRadiusOnVertex", [&] {
    ZYLCkeParm* parm = GetRadiusParmOnVertex(iPlace);
    const double radius = parm ? parm->GetValueStored() : 0.0;
    ZYLPrtTrace().TraPutLN(("Rayon " + std::to_string(radius)).c_str());
    return radius;
  });
}

// The caller owns the returned list. Places found in several ribbons appear once, at their first
// position.
ZYLListVal<ZYLISpecObject_var>* ZYLPrtEdgeFillet::GetVertex() {
  return Traced("GetVertex", [&] {
    auto places = std::make_unique<ZYLPrtObjects>();
    int empty = 0;
    for (const ZYLISpecObject_var& ribbon : Ribbons()) {
      ZYLIPrtVarEdgeRibbon_var variable(ribbon.Get());
      if (!variable) continue;
      std::unique_ptr<ZYLPrtObjects> own(variable->GetVertex());
      for (int i = 1; i <= own->Size(); ++i) {
        if (!(*own)[i]) ++empty;
        places->Append((*own)[i]);
      }
    }
    // Once over all: the first of each place and the first empty one stay,
    // as when each ribbon's places are taken in turn.
    ZYLPrtRemovePlaceRepeats(*places);
    // The removal of repeats leaves one empty place, but each empty one stands for a radius and
    // has to be counted. With three empty places, one stays and the loop appends two, giving three
    // again.
    for (int i = 1; i < empty; ++i) places->Append(ZYLISpecObject_var());
    return places.release();
  });
}

void ZYLPrtEdgeFillet::RemoveObject(ZYLListVal<ZYLISpecObject_var> iObjects) {
  Traced("RemoveObject", [&] {
    ZYLSpecObject* fillet = Feature();
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(fillet);
    ZYLISpecAttrKey* ribbonKey = ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(access.Get());
    ZYLPrtTrace().TraPutLN(("NbOfSpecs " + std::to_string(iObjects.Size())).c_str());
    const bool constant = GetFilletType() == Constant;
    for (int x = 1; x <= iObjects.Size(); ++x) {
      // Read again for each object, because the previous pass may have removed a ribbon.
      const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
      ZYLPrtTrace().TraPutLN((" NbOfRibbons " + std::to_string(ribbons.size())).c_str());
      for (size_t j = 0; j < ribbons.size(); ++j) {
        std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(ribbons[j]);
        // Positions start at 1, so 0 can stand for not found and also keeps the search loop going.
        int found = 0;
        for (int k = 1; k <= objects->Size() && !found; ++k)
          if (ZYLPrtFilletSameBRep(iObjects[x], (*objects)[k])) found = k;
        if (!found) continue;
        ZYLPrtTrace().TraPutLN(" Found Final");
        const ZYLISpecObject_var object = (*objects)[found];
        if (!constant) {
          // First the radii that stand on the removed object's edges.
          const std::vector<ZYLCell*> cells = EdgeCellsOf(object);
          const std::unordered_set<ZYLCell*> removed(cells.begin(), cells.end());
          ZYLIPrtVarEdgeRibbon_var variable(ribbons[j].Get());
          std::unique_ptr<ZYLPrtObjects> places(variable ? variable->GetVertex() : new ZYLPrtObjects);
          ZYLPrtTrace().TraPutLN(("ListVertex->Size " + std::to_string(places->Size())).c_str());
          for (int v = 1; v <= places->Size(); ++v) {
            const ZYLISpecObject_var& place = (*places)[v];
            if (!place) continue;
            ZYLCell* support = nullptr;
            try {
              // A point on an edge names its support itself; for other places the support is
              // searched on the removed object. If either way fails with a naming error or a place
              // off the chain, support stays null and the radius is kept.
              if (ZYLIMfPointOnEdge_var onEdge = ZYLIMfPointOnEdge_var(place.Get())) {
                const std::vector<ZYLCell*> edge = EdgeCellsOf(onEdge->GetEdgeFeature());
                support = edge.empty() ? nullptr : edge.front();
              } else {
                support = SupportPoint(place, object).edge;
              }
            } catch (ZYLErrorException& e) {
              if (!e.Peek()->IsAKindOf(ZYLReportInternalError::ClassName()) && !IsNotOnChain(e)) throw;
              e.Take()->Flush();
            }
            if (support && removed.count(support)) RemoveFilletRadius(place);
          }
        }
        ZYLISpecAttrAccess_var ribbonAccess = ZYLPrtFilletAccess(ribbons[j]);
        // Removal goes by position, so the list from ObjectsOf and the attribute's list must have
        // the same order. The object was copied into its own handler above, as it is still needed
        // to drop the descendant.
        ribbonAccess->RemovePosition(ZYLKeySetSolidShaping::GetKeyEdgeRibbonObjectList(ribbonAccess.Get()), found);
        ZYLMfRemoveDescendant(ZYLPrtFFeature(ribbons[j]), object);
        // The list was read before the removal, so a size of 1 means the ribbon is now empty. A
        // constant fillet keeps its first ribbon even when empty and drops later ones; a variable
        // fillet passes any emptied ribbon to RemoveVariableEdgeFilletRibbon.
        if (objects->Size() == 1) {
          if (constant && j > 0) {
            access->RemoveSpecObject(ribbonKey, ribbons[j].Get());
            ZYLMfRemoveDescendant(fillet, ribbons[j]);
          } else if (!constant) {
            if (ZYLIPrtVariableEdgeFillet_var variable =
                    ZYLIPrtVariableEdgeFillet_var(static_cast<ZYLBaseUnknown*>(fillet)))
              variable->RemoveVariableEdgeFilletRibbon(ribbons[j]);
          }
        }
        // Each given object is taken out of the first ribbon that holds it, and the ribbons read
        // above may be out of date by now.
        break;
      }
    }
  });
}

// --- the variable fillet's ribbons

void ZYLPrtVariableEdgeFillet::AddVariableEdgeFilletRibbon(ZYLISpecObject_var& oRibbon) {
  ZYLPrtFilletTraced("ZYLPrtVariableEdgeFillet", "AddVariableEdgeFilletRibbon", [&] {
    ZYLSpecObject* fillet = Feature();
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(fillet);
    ZYLISpecAttrKey* ribbonKey = ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(access.Get());
    ZYLISpecAttrKey* validation = ZYLKeySetSolidShaping::GetKeyEdgeFilletVarFilletValidation(access.Get());
    // Within the fillet's AddObject its ribbons and settings, else read
    // here.
    auto* owner = dynamic_cast<ZYLPrtEdgeFillet*>(ZYLFindExtension(static_cast<ZYLBaseUnknown*>(fillet), "ZYLPrtEdgeFillet"));
    // The variable fillet is a separate extension of the same feature with its own members, so the
    // adding state set on the ZYLPrtEdgeFillet extension has to be looked up there first. This
    // object's own state comes second, and without either the values are read from the fillet.
    const RibbonAdding* adding = owner && owner->_adding ? owner->_adding : _adding;
    std::vector<ZYLISpecObject_var> read;
    if (!adding) read = Ribbons();
    const std::vector<ZYLISpecObject_var>& ribbons = adding ? *adding->ribbons : read;
    bool empty = false;
    if (ribbons.size() == 1) {
      empty = ObjectsOf(ribbons.front())->Size() == 0;
      if (empty) ZYLPrtTrace().TraPutLN("FeatureVide");
    }
    const int propagation = adding ? adding->propagation : GetPropagation();
    const int variation = adding ? adding->variation : GetVariation();
    if (adding && ZYLPrtFilletChainIndex::Checking()) {
      ZYLPrtFilletChainIndex::CountCheck(propagation == GetPropagation() && variation == GetVariation());
      ZYLPrtFilletChainIndex::CountCheck(ribbons.size() == Ribbons().size());
    }
    ZYLISpecObject_var ribbon;
    // Reuses the lone empty ribbon instead of adding a second one beside it. Resetting the
    // validation value means the next call makes a new ribbon, even if this one is still empty.
    if (access->GetInteger(validation) == WithoutObjects && empty) {
      ribbon = ribbons.front();
      access->SetInteger(validation, Validation0);
    } else {
      ZYLIPrtFactory_var factory(fillet->GetFeatContainer()->GetImpl(0));
      if (factory) ribbon = factory->CreateVarEdgeFilletRibbon();
      if (!ribbon) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
      // A new ribbon is tied to the fillet twice, as a descendant and as an entry of the ribbon
      // list. RemoveVariableEdgeFilletRibbon has to undo both.
      ZYLPrtFAddDescendant(fillet, ZYLPrtFFeature(ribbon));
      access->SetSpecObject(ribbonKey, ribbon.Get());
    }
    // Applies to a reused ribbon as well as a new one, so either ends up with the fillet's current
    // propagation and variation.
    if (ZYLIPrtVarEdgeRibbon_var variable = ZYLIPrtVarEdgeRibbon_var(ribbon.Get())) {
      variable->ModifyPropagation(propagation);
      variable->ModifyVariation(variation);
    }
    oRibbon = ribbon;
  });
}

// Drops only an empty ribbon. An empty handler or a ribbon that still has objects is ignored
// without an error, so RemoveObject must take the last object out before it calls this.
void ZYLPrtVariableEdgeFillet::RemoveVariableEdgeFilletRibbon(const ZYLISpecObject_var& iRibbon) {
  ZYLPrtFilletTraced("ZYLPrtVariableEdgeFillet", "RemoveVariableEdgeFilletRibbon", [&] {
    if (!iRibbon || ObjectsOf(iRibbon)->Size() != 0) return;
    ZYLSpecObject* fillet = Feature();
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(fillet);
    access->RemoveSpecObject(ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(access.Get()), iRibbon.Get());
    ZYLMfRemoveDescendant(fillet, iRibbon);
  });
}

ZYLPrtEdgeFillet::ZYLPrtEdgeFillet() = default;

// The radius index is held by a plain pointer and given up through Release, while the place and
// chain indexes are owned by unique pointers and need nothing here.
ZYLPrtEdgeFillet::~ZYLPrtEdgeFillet() {
  if (_radiusIndex) _radiusIndex->Release();
}

ZYLPrtFilletRadiusIndex& ZYLPrtEdgeFillet::RadiusIndex() {
  if (!_radiusIndex) _radiusIndex = new ZYLPrtFilletRadiusIndex;
  return *_radiusIndex;
}

ZYLPrtFilletPlaceIndex& ZYLPrtEdgeFillet::PlaceIndex() {
  if (!_placeIndex) _placeIndex = std::make_unique<ZYLPrtFilletPlaceIndex>();
  return *_placeIndex;
}

// Answers null when there is no solid or the solid has no tag, since nothing could then show that
// a kept index is out of date; callers must have another way ready. The index stays owned by the
// fillet and is read again when the solid or the resolution no longer matches.
ZYLPrtFilletPlaceIndex* ZYLPrtEdgeFillet::CurrentPlaceIndex() {
  const uint64_t solid = SolidKey(CurrentSolid());
  if (solid == 0) return nullptr;
  ZYLGeoFactory* factory = GeoFactory();
  const double resolution = factory ? factory->GetResolution() : 1e-3;
  ZYLPrtFilletPlaceIndex& index = PlaceIndex();
  if (!index.Current(solid, resolution)) index.Read(Ribbons(), solid, resolution);
  return &index;
}

ZYLPrtFilletChainIndex& ZYLPrtEdgeFillet::ChainIndex() {
  if (!_chainIndex) _chainIndex = std::make_unique<ZYLPrtFilletChainIndex>();
  return *_chainIndex;
}

// The chains are kept under the solid's key, and the function passed in reads them from the
// ribbons. The returned vector belongs to the index, so it should not be held across a Drop.
const std::vector<ZYLPrtFilletChainIndex::Ribbon>& ZYLPrtEdgeFillet::KeptChains(ZYLBody* iSolid) {
  return ChainIndex().Chains(SolidKey(iSolid), [&] {
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
    std::vector<ZYLPrtFilletChainIndex::Ribbon> read;
    for (const ZYLISpecObject_var& ribbon : Ribbons()) {
      ZYLPrtFilletChainIndex::Ribbon& held = read.emplace_back();
      // Each ribbon gets an entry, even one without objects, so a position in this vector is also
      // the ribbon's position in Ribbons(). A missing chain is stored as null, which is why
      // AddFilletRadiusOnVertex tests for it.
      held.ribbon = ribbon ? ribbon->GetSpecObject() : nullptr;
      std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(ribbon);
      for (int i = 1; i <= objects->Size(); ++i) {
        std::shared_ptr<ZYLListPtrZYLEdge> chain(
            ::GetPropagation(part, (*objects)[i], ZYLPrtFilletTangency, ZYLBody_var(iSolid)));
        ZYLPrtTrace().TraPutLN(("ListEdgeSA->Size() " + std::to_string(chain ? chain->Size() : 0)).c_str());
        held.chains.push_back(std::move(chain));
      }
    }
    return read;
  });
}

// The walk the chain index stands in for: every object of every ribbon
// propagated; the last ribbon whose chain holds one of the edges.
ZYLISpecObject_var ZYLPrtEdgeFillet::WalkChains(const std::vector<ZYLCell*>& iCells, ZYLBody* iSolid) {
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
  const std::unordered_set<ZYLCell*> wanted(iCells.begin(), iCells.end());
  ZYLISpecObject_var chosen;
  for (const ZYLISpecObject_var& ribbon : Ribbons()) {
    std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(ribbon);
    for (int i = 1; i <= objects->Size(); ++i) {
      std::unique_ptr<ZYLListPtrZYLEdge> chain(
          ::GetPropagation(part, (*objects)[i], ZYLPrtFilletTangency, ZYLBody_var(iSolid)));
      bool hit = false;
      for (int e = 1; chain && e <= chain->Size() && !hit; ++e) hit = wanted.count((*chain)[e]) > 0;
      if (hit) chosen = ribbon;
    }
  }
  return chosen;
}

// Answers the first descendant literal whose parameter is named "Radius", or an empty handler, and
// remembers the answer between calls.
ZYLISpecObject_var ZYLPrtEdgeFillet::FirstRadiusLiteral() {
  ZYLSpecObject* fillet = Feature();
  const int32_t stamp = ZYLMfDescendantsStamp(fillet);
  // A radius literal is told apart by its parameter's name: the kept answer
  // holds while the descendants are the same and their literals keep their
  // names (renames of other objects do not change it).
  const auto renamed = [&]() {
    for (const auto& [literal, name] : _literal.named) {
      ZYLCkeParm* parm = ZYLCkeParm::FromLiteral(literal);
      if (!parm || parm->GetName() != name) return true;
    }
    return false;
  };
  // The order of the tests matters: renamed() follows the kept literal pointers, so it may run
  // only once an equal stamp has shown that the descendants are still the same. A stamp of 0 gives
  // no such proof and forces a new read.
  if (stamp == 0 || stamp != _literal.stamp || renamed()) {
    _literal.literal = nullptr;
    _literal.named.clear();
    ZYLSpecAttribute* key = fillet ? fillet->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfDescendantsAttribute)) : nullptr;
    ZYLListPtrZYLSpecObject held;
    if (key) fillet->ListSpecObjectsPtr(held, key);
    for (int i = 1; i <= held.Size(); ++i) {
      if (!dynamic_cast<ZYLSpecLiteral*>(held[i])) continue;
      ZYLCkeParm* parm = ZYLCkeParm::FromLiteral(held[i]);
      if (!parm) continue;
      // Names of all parameters are kept, not just the one found. With literals "Angle" and
      // "Radius" the second is the answer, but renaming the first to "Radius" makes it the answer,
      // and only its kept name reveals that.
      _literal.named.emplace_back(held[i], parm->GetName());
      if (!_literal.literal && parm->GetName() == "Radius") _literal.literal = held[i];
    }
    // Stored even when no literal was found, so that a miss is remembered too.
    _literal.stamp = stamp;
  }
  return _literal.literal ? ZYLPrtFHandler(_literal.literal) : ZYLISpecObject_var();
}

// Lets a caller that adds a descendant other than a literal keep the remembered answer. The stamp
// must be taken before the addition: if the answer was current then, it is moved on to the new
// stamp, otherwise it stays out of date. Calling this for a literal could hide a new "Radius".
void ZYLPrtEdgeFillet::NonLiteralDescendantAdded(int32_t iStampBefore) {
  if (iStampBefore != 0 && _literal.stamp == iStampBefore) _literal.stamp = ZYLMfDescendantsStamp(Feature());
}

// Its tag when it has one.
uint64_t ZYLPrtEdgeFillet::SolidKey(ZYLBody* iSolid) {
  // A key of 0 means the solid cannot be recognised later; CurrentPlaceIndex then gives no index.
  if (!iSolid) return 0;
  // A body handed out through its forwarder: the tag of what it forwards to.
  ZYLBaseUnknown* implementation = iSolid->GetImpl(0);
  auto* object = dynamic_cast<ZYLKRNObject*>(implementation ? implementation : iSolid);
  // Tags grow in their container and are never given twice there.
  if (!object || object->GetPersistentTag() == 0) return 0;
  // The bit above the tag marks a real key, so it cannot be taken for 0. Tag 7 gives 4294967296 +
  // 7 = 4294967303.
  return (uint64_t{1} << 32) | object->GetPersistentTag();
}
