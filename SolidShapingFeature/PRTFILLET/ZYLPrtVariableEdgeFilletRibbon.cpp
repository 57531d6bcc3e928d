/*
 * Creates, finds and removes the radius points of a variable edge fillet ribbon. An added place is
 * sorted by kind and, when the fillet asks for validation, first goes through
 * GetFilletRadiusToUse; NewRadius then links the new radius to the ribbon, the fillet and its
 * place. The search works out a position for the asked place and compares it with the listed radii
 * of the fillet's ribbons. It tries the radius index held by the ZYLPrtEdgeFillet extension first
 * and reads the places one by one in WalkRadii when that extension is absent. The indexed paths
 * follow the same match and stop rules as WalkRadii, so a change to one has to be made in the
 * others.
 */
#include "ZYLPrtVariableEdgeFilletRibbon.h"

#include <memory>
#include <string>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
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
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopIterators.h"

ZYLImplementClass(ZYLPrtVariableEdgeFilletRibbon, ZYLPrtEdgeRibbon, ZYLDataExtension, "EdgeRibbon",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtVariableEdgeFilletRibbon, ZYLPrtVariableEdgeFilletRibbon);

namespace {

constexpr int VariableType = 1;
// The fillet's list of ribbons (the key set's "RibbonList").
constexpr const char* kRibbonListName = "RibbonList";
// With any other value, including the 0 that Validation gives when the fillet has no attribute
// access, radii are made without a search.
constexpr int Checked = 1;
// A status other than none says why the comparisons were not begun or were cut short. It can come
// together with a radius, because a match from an earlier ribbon is kept when a later ribbon's
// place stops the walk.
constexpr int StatusNone = 0;
constexpr int StatusClosed = 1;
constexpr int StatusNotConnected = 2;
constexpr int StatusSeveral = 3;
const char* const RibbonSource = "SolidShapingFeature\\PRTFILLET.m\\src\\ZYLPrtVariableEdgeFilletRibbon";

// The return type is deduced from the lambda, so the returns inside one operation must all have
// the same type. That is why GetFilletRadius ends with an explicit empty ZYLISpecObject_var.
template <class Operation>
auto RibbonTraced(const char* iName, Operation iOperation) {
  return ZYLPrtFilletTraced("ZYLPrtVariableEdgeFilletRibbon", iName, iOperation);
}

// Reads the list from the feature on each call. A ribbon without attribute access looks the same
// as one without radii.
std::vector<ZYLISpecObject_var> RadiiOf(const ZYLISpecObject_var& iRibbon) {
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(iRibbon);
  if (!access) return {};
  return ZYLPrtFilletList(access.Get(), ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonFilletRadiusList(access.Get()));
}

// Cells that are not edges are dropped. A feature that is no B-rep, or whose cells cannot be read,
// gives an empty list, which SeveralEdgesStatus turns into StatusNone.
std::vector<ZYLEdge*> EdgesOfFeature(const ZYLISpecObject_var& iFeature) {
  std::vector<ZYLEdge*> edges;
  ZYLIMfBRep_var brep(iFeature.Get());
  std::vector<ZYLCell*> cells;
  if (brep && brep->GetCells(cells) == S_OK)
    for (ZYLCell* cell : cells)
      if (auto* edge = dynamic_cast<ZYLEdge*>(cell)) edges.push_back(edge);
  return edges;
}

// The status of an edge feature covering several edges of the solid:
// closed (one limit point) or several open edges; none for one edge.
int SeveralEdgesStatus(const std::vector<ZYLEdge*>& iEdges, bool iOneIsSeveral) {
  // iOneIsSeveral decides the case of a single edge and nothing else: one edge gives StatusSeveral
  // when it is true and StatusNone when it is false. Two or more edges give closed or several
  // whatever the flag, and an empty list gives none.
  if (iEdges.size() > 1) {
    ZYLListPtrZYLCell cells;
    for (ZYLEdge* edge : iEdges) cells.Append(edge);
    if (GetEdgesLimits(&cells).Size() == 1) {
      ZYLPrtTrace().TraPutLN("ERROR Catchee arete circulaire ");
      return StatusClosed;
    }
    ZYLPrtTrace().TraPutLN("ERROR Catchee arete multiple ");
    return StatusSeveral;
  }
  return iOneIsSeveral && !iEdges.empty() ? StatusSeveral : StatusNone;
}

// One bounded cell in the body is enough. A null body counts as not connected, and so would a null
// edge, which is why the search tests its edge before it asks.
bool ConnectedOn(ZYLEdge* iEdge, ZYLBody* iBody) {
  if (!iEdge || !iBody) return false;
  std::unique_ptr<ZYLBoundedCellsIterator> bounded(iEdge->CreateBoundedCellsIterator(iBody));
  return bounded && bounded->Next() != nullptr;
}

// Errors of these kinds raised while a point is evaluated mean that it has no position. Callers
// rethrow the other kinds untaken.
bool Disposable(ZYLError* iError) {
  return iError->IsAKindOf(ZYLReportInternalError::ClassName()) || iError->IsAKindOf("ZYLMfErrInternalError") ||
         iError->IsAKindOf("ZYLBasicTopInputError");
}

// Where the place of a listed radius stands: its point when it is a point
// on an edge (none, with the status of its edges, when it cannot be
// evaluated), else the point the fillet's support search finds on the
// chain of the ribbon's first object. A connexity error of the naming
// stops the comparisons; the naming's internal errors and a place the
// chain does not carry give no position.
ZYLPrtEdgeFillet::RadiusPosition PlacePosition(ZYLPrtEdgeFillet* iFillet, const ZYLISpecObject_var& iPlace,
                                               const ZYLPrtObjects* iObjects) {
  ZYLPrtEdgeFillet::RadiusPosition where;
  try {
    if (ZYLIMfPointOnEdge_var point = ZYLIMfPointOnEdge_var(iPlace.Get())) {
      bool evaluated = false;
      // The inner try turns a disposable error into "not evaluated", so that the status of the
      // point's edges is still worked out below. Left to the outer handler, an internal naming
      // error would give a plain "not found" without a status.
      try {
        evaluated = point->GetPoint(where.position) == S_OK;
      } catch (ZYLErrorException& e) {
        if (!Disposable(e.Peek())) throw;
        e.Take()->Flush();
      }
      where.found = evaluated;
      // The flag is true here, so a single edge already gives StatusSeveral and stops the
      // comparisons. When the edge feature yields no edges the status stays none and the walk goes
      // on to the next radius.
      if (!evaluated) {
        where.status = SeveralEdgesStatus(EdgesOfFeature(point->GetEdgeFeature()), true);
        where.stops = where.status != StatusNone;
      }
    } else if (iPlace && iFillet && iObjects && iObjects->Size() > 0) {
      // Objects are numbered from 1, which the size test above makes valid. The position is copied
      // even when nothing was found, so readers must look at found first.
      const ZYLPrtEdgePoint found = iFillet->SupportPoint(iPlace, (*iObjects)[1]);
      where.found = found.Found();
      where.position = found.position;
    }
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    // The comparisons end here without a status being set, so the caller of the search gets no
    // reason for the stop.
    if (error->IsAKindOf(ZYLReportConnexityError::ClassName())) {
      e.Take()->Flush();
      where.found = false;
      where.stops = true;
    } else if (error->IsAKindOf(ZYLReportInternalError::ClassName()) ||
               (error->IsAKindOf(ZYLPrtFilletInputError::ClassName()) && error->GetMsgId() &&
                std::string(error->GetMsgId()) == "PrtFilletInp10")) {
      // Reached for internal naming errors and for the input error "PrtFilletInp10", which
      // GetFilletRadiusToUse also reads as a place without a position. The message id is tested
      // for null first because a std::string cannot be built from a null pointer.
      e.Take()->Flush();
      where.found = false;
    } else {
      throw;
    }
  }
  return where;
}

// The position of a listed radius's place, for the radius index.
ZYLPrtFilletRadiusIndex::Locate RadiusLocator(ZYLPrtEdgeFillet* iFillet, std::shared_ptr<ZYLPrtObjects> iObjects) {
  // The locator shares ownership of the ribbon's objects, so they live as long as a copy of it
  // does. The fillet is a plain pointer and must outlive the locator. A radius without the
  // ZYLIPrtFilletRadius interface is handed on as an empty place.
  return [iFillet, iObjects](const ZYLISpecObject_var& iRadius) {
    ZYLIPrtFilletRadius_var held(iRadius.Get());
    return PlacePosition(iFillet, held ? held->GetObject() : ZYLISpecObject_var(), iObjects.get());
  };
}

// What the check of a place finds among the ribbons' radii.
struct RadiusFound {
  ZYLISpecObject_var radius;
  ZYLISpecObject_var ribbon;
  int status = StatusNone;
  // Compares the identity of the objects, not their geometry. GetFilletRadiusToUse uses it to
  // compare the index's answer with WalkRadii.
  bool operator==(const RadiusFound& iOther) const {
    return radius.Get() == iOther.radius.Get() && ribbon.Get() == iOther.ribbon.Get() && status == iOther.status;
  }
};

// Each ribbon's radii in list order, every place read again: the first
// standing within the resolution matches for that ribbon (a later ribbon's
// match wins); the first whose place stops the comparisons ends them for
// every ribbon.
RadiusFound WalkRadii(ZYLPrtEdgeFillet* iFillet, const std::vector<ZYLISpecObject_var>& iRibbons,
                      ZYLGeoFactory* iFactory, bool iPlaced, const ZYLMathPoint& iPosition) {
  RadiusFound found;
  for (const ZYLISpecObject_var& ribbon : iRibbons) {
    std::unique_ptr<ZYLPrtObjects> objects;
    // The caller owns what GetObject returns, so it goes straight into a smart pointer.
    if (ZYLIPrtEdgeRibbon_var edges = ZYLIPrtEdgeRibbon_var(ribbon.Get())) objects.reset(edges->GetObject());
    for (const ZYLISpecObject_var& radius : RadiiOf(ribbon)) {
      ZYLIPrtFilletRadius_var held(radius.Get());
      const ZYLPrtEdgeFillet::RadiusPosition where =
          PlacePosition(iFillet, held ? held->GetObject() : ZYLISpecObject_var(), objects.get());
      // Tested before the check for a position: even when the asked place has none, the listed
      // places are read because one of them may stop the walk with a status that has to be
      // reported.
      if (where.stops) {
        if (where.status != StatusNone) found.status = where.status;
        return found;
      }
      if (!iPlaced || !where.found || !iFactory) continue;
      // The comparison is strict. With a resolution of 0.001, a radius 0.0005 away matches and one
      // exactly 0.001 away does not.
      if (where.position.DistanceTo(iPosition) < iFactory->GetResolution()) {
        found.radius = radius;
        found.ribbon = ribbon;
        // Leaves this ribbon and not the outer loop. Radii listed behind the match are not read,
        // so a place among them that would stop the comparisons has no effect.
        break;
      }
    }
  }
  return found;
}

// The ribbon's objects and the spec of the first (null when none).
std::shared_ptr<ZYLPrtObjects> RibbonObjects(const ZYLISpecObject_var& iRibbon, ZYLSpecObject*& oFirst) {
  std::shared_ptr<ZYLPrtObjects> objects;
  if (ZYLIPrtEdgeRibbon_var edges = ZYLIPrtEdgeRibbon_var(iRibbon.Get())) objects.reset(edges->GetObject());
  oFirst = objects && objects->Size() > 0 && (*objects)[1] ? (*objects)[1]->GetSpecObject() : nullptr;
  return objects;
}

// The same answer from the index's entries, ribbon by ribbon.
RadiusFound IndexedRadiiByRibbon(ZYLPrtEdgeFillet* iFillet, const std::vector<ZYLISpecObject_var>& iRibbons,
                                 ZYLGeoFactory* iFactory, uint64_t iSolidKey, bool iPlaced,
                                 const ZYLMathPoint& iPosition) {
  RadiusFound found;
  ZYLPrtFilletRadiusIndex& index = iFillet->RadiusIndex();
  const uint64_t solidKey = iSolidKey;
  const double resolution = iFactory ? iFactory->GetResolution() : 0.0;
  for (const ZYLISpecObject_var& ribbon : iRibbons) {
    ZYLSpecObject* first = nullptr;
    const std::shared_ptr<ZYLPrtObjects> objects = RibbonObjects(ribbon, first);
    // The list callback refers to the loop's ribbon, so it must not be kept beyond this call. The
    // locator holds its own share of the objects.
    const ZYLPrtFilletRadiusIndex::Answer answer = index.Query(
        ribbon ? ribbon->GetSpecObject() : nullptr, solidKey, first, resolution, [&] { return RadiiOf(ribbon); },
        RadiusLocator(iFillet, objects), iPlaced && iFactory, iPosition);
    // The match is tested before the stop, as in WalkRadii, where a match ends the reading of its
    // ribbon. The loop then goes on, so a match in a later ribbon replaces this one.
    if (answer.match >= 0) {
      found.radius = ZYLPrtFHandler(answer.radius);
      found.ribbon = ribbon;
      continue;
    }
    // Returns with the radius of an earlier ribbon, if there was one, still in found.
    if (answer.stops) {
      if (answer.status != StatusNone) found.status = answer.status;
      return found;
    }
  }
  return found;
}

// The answer of the fillet's grid across its ribbons when it is current
// for these ribbon features (false, nothing answered, otherwise).
bool KeptRadii(ZYLPrtEdgeFillet* iFillet, const std::vector<ZYLSpecObject*>& iRibbons, ZYLGeoFactory* iFactory,
               ZYLBody* iSolid, bool iPlaced, const ZYLMathPoint& iPosition, RadiusFound& oFound) {
  ZYLPrtFilletRadiusIndex& index = iFillet->RadiusIndex();
  const uint64_t solidKey = ZYLPrtEdgeFillet::SolidKey(iSolid);
  const double resolution = iFactory ? iFactory->GetResolution() : 0.0;
  // A solid key of 0 cannot be used to tell whether the grid is current, so it is refused like an
  // empty ribbon list. On false, oFound is left as it was and the caller takes the slower path.
  if (solidKey == 0 || iRibbons.empty() || !index.FilletCurrent(iRibbons, solidKey, resolution)) return false;
  // Without a position or a factory there is nothing to match, but the query is still made because
  // its answer can carry a stop and a status.
  const ZYLPrtFilletRadiusIndex::FilletAnswer answer = index.QueryFillet(iPlaced && iFactory, iPosition);
  oFound = RadiusFound();
  // The ribbon number counts from 0 in the list passed here and is negative when nothing matched.
  // The caller's list must therefore keep the fillet's ribbon order.
  if (answer.ribbon >= 0) {
    oFound.radius = ZYLPrtFHandler(answer.radius);
    oFound.ribbon = ZYLPrtFHandler(iRibbons[static_cast<size_t>(answer.ribbon)]);
  }
  if (answer.stops && answer.status != StatusNone) oFound.status = answer.status;
  return true;
}

// The same answer from the fillet's index of radius positions: its grid
// across the fillet, made again from the ribbons' entries when stale.
RadiusFound IndexedRadii(ZYLPrtEdgeFillet* iFillet, const std::vector<ZYLISpecObject_var>& iRibbons,
                         ZYLGeoFactory* iFactory, ZYLBody* iSolid, bool iPlaced, const ZYLMathPoint& iPosition) {
  ZYLPrtFilletRadiusIndex& index = iFillet->RadiusIndex();
  const uint64_t solidKey = ZYLPrtEdgeFillet::SolidKey(iSolid);
  const double resolution = iFactory ? iFactory->GetResolution() : 0.0;
  std::vector<ZYLSpecObject*> specs;
  specs.reserve(iRibbons.size());
  for (const ZYLISpecObject_var& ribbon : iRibbons) {
    ZYLSpecObject* spec = ribbon ? ribbon->GetSpecObject() : nullptr;
    // The grid across the fillet is built from features, so one ribbon without a feature sends the
    // whole search to the ribbon by ribbon answer.
    if (!spec) return IndexedRadiiByRibbon(iFillet, iRibbons, iFactory, solidKey, iPlaced, iPosition);
    specs.push_back(spec);
  }
  if (solidKey == 0) return IndexedRadiiByRibbon(iFillet, iRibbons, iFactory, solidKey, iPlaced, iPosition);
  // Each ribbon's entry is prepared before Gather joins them into one grid. When Gather refuses,
  // the entries are still queried one ribbon at a time.
  if (!index.FilletCurrent(specs, solidKey, resolution)) {
    for (size_t i = 0; i < iRibbons.size(); ++i) {
      ZYLSpecObject* first = nullptr;
      const std::shared_ptr<ZYLPrtObjects> objects = RibbonObjects(iRibbons[i], first);
      const ZYLISpecObject_var& ribbon = iRibbons[i];
      index.Prepare(specs[i], solidKey, first, resolution, [&] { return RadiiOf(ribbon); },
                    RadiusLocator(iFillet, objects));
    }
    if (!index.Gather(specs, solidKey, resolution))
      return IndexedRadiiByRibbon(iFillet, iRibbons, iFactory, solidKey, iPlaced, iPosition);
  }
  const ZYLPrtFilletRadiusIndex::FilletAnswer answer = index.QueryFillet(iPlaced && iFactory, iPosition);
  RadiusFound found;
  if (answer.ribbon >= 0) {
    found.radius = ZYLPrtFHandler(answer.radius);
    found.ribbon = iRibbons[static_cast<size_t>(answer.ribbon)];
  }
  if (answer.stops && answer.status != StatusNone) found.status = answer.status;
  return found;
}

}  // namespace

ZYLSpecObject* ZYLPrtVariableEdgeFilletRibbon::Fillet() const { return ZYLPrtFilletFather(Ribbon()); }

// False when the key is missing, fails TestAttrKey or holds another type; the callers then leave
// without an error. AddFilletRadiusOnVertex and AddFilletRadiusOnEdge do not ask, so a direct call
// to them acts on a ribbon of another type too.
bool ZYLPrtVariableEdgeFilletRibbon::Variable() {
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
  ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyEdgeRibbonFilletType(access.Get());
  return key && access->TestAttrKey(key) && access->GetInteger(key) == VariableType;
}

int ZYLPrtVariableEdgeFilletRibbon::Validation() const {
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Fillet());
  if (!access) return 0;
  return access->GetInteger(ZYLKeySetSolidShaping::GetKeyEdgeFilletVarFilletValidation(access.Get()));
}

void ZYLPrtVariableEdgeFilletRibbon::AddObject(const ZYLISpecObject_var& iObject) {
  RibbonTraced("AddObject", [&] {
    if (!Variable()) return;
    ZYLPrtTrace().TraPutLN("Valuation des attributs du ribbon");
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Ribbon());
    access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyEdgeRibbonObjectList(access.Get()), iObject.Get(), 0);
    if (iObject) ZYLPrtFAggregateBRep(Ribbon(), iObject);
  });
}

void ZYLPrtVariableEdgeFilletRibbon::AddFilletRadius(const ZYLISpecObject_var& iPlace, double iRadius,
                                                     ZYLPointOnCurve* iPoint, ZYLEdge* iEdge) {
  RibbonTraced("AddFilletRadius", [&] {
    if (!Variable()) return;
    ZYLMathPoint point;
    // Points on edges are tested before B-reps because such a point can also answer as a B-rep
    // feature, as AddFilletRadiusOnVertex relies on. In the other order it would be treated as an
    // edge and get a radius at each end. A place of none of these kinds is ignored.
    if (ZYLPrtPlacePoint(iPlace, point) || ZYLPrtPlacePlane(iPlace) || ZYLIMfPointOnEdge_var(iPlace.Get()))
      AddFilletRadiusOnVertex(iPlace, iRadius, iPoint, iEdge);
    else if (ZYLIMfBRep_var(iPlace.Get()))
      AddFilletRadiusOnEdge(iPlace, iRadius);
  });
}

void ZYLPrtVariableEdgeFilletRibbon::NewRadius(const ZYLISpecObject_var& iPlace, double iRadius) {
  ZYLSpecObject* fillet = Fillet();
  ZYLIPrtFactory_var factory(fillet ? fillet->GetFeatContainer()->GetImpl(0) : nullptr);
  ZYLISpecObject_var radius = factory ? factory->CreateFilletRadius() : ZYLISpecObject_var();
  // Raised before any list is touched, so a failed creation leaves the ribbon and the fillet
  // unchanged. A ribbon without a fillet ends here too.
  if (!radius) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), RibbonSource, __LINE__);
  ZYLISpecAttrAccess_var ribbon = ZYLPrtFilletAccess(Ribbon());
  // Read before the radius is listed, because the index is told further down how the ribbon's
  // stamp stood before this change.
  const int32_t stampBefore = Ribbon()->GetTimeStamp();
  ribbon->SetSpecObject(ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonFilletRadiusList(ribbon.Get()), radius.Get(), 0);
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(fillet);
  access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyEdgeFilletFilletRadiiSet(access.Get()), radius.Get(), 0);
  ZYLBaseUnknown* base = static_cast<ZYLBaseUnknown*>(fillet);
  // Null when the fillet does not carry the extension. There is then no index to keep up to date,
  // and the steps that need it are skipped.
  auto* edgeFillet = dynamic_cast<ZYLPrtEdgeFillet*>(ZYLFindExtension(base, "ZYLPrtEdgeFillet"));
  // A radius just made: no list of the fillet's descendants holds it.
  const int32_t descendantsBefore = ZYLMfDescendantsStamp(fillet);
  ZYLMfAppendNewDescendant(fillet, ZYLPrtFFeature(radius));
  if (edgeFillet) edgeFillet->NonLiteralDescendantAdded(descendantsBefore);
  // The radius finds its fillet (and the literal) through its father.
  ZYLIPrtFilletRadius_var(radius.Get())->ModifyRadius(iRadius);
  ZYLISpecAttrAccess_var own = ZYLPrtFilletAccess(radius);
  own->SetSpecObject(ZYLKeySetSolidShaping::GetKeyFilletRadiusVertex(own.Get()), iPlace.Get());
  // A point on an edge is put under the radius, which then carries it. A point or plane feature is
  // referenced and stays where it is.
  if (ZYLIMfPointOnEdge_var(iPlace.Get())) ZYLPrtFAddDescendant(ZYLPrtFFeature(radius), ZYLPrtFFeature(iPlace));
  // The fillet's index of radius positions takes the new one.
  if (edgeFillet) {
    std::shared_ptr<ZYLPrtObjects> objects(ZYLIPrtEdgeRibbon_var(static_cast<ZYLBaseUnknown*>(Ribbon()))->GetObject());
    // Has to come after the place is set on the radius, since the locator reads the place back
    // through the radius.
    edgeFillet->RadiusIndex().Appended(Ribbon(), stampBefore, radius, RadiusLocator(edgeFillet, objects));
  }
}

void ZYLPrtVariableEdgeFilletRibbon::AddFilletRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius,
                                                             ZYLPointOnCurve* iPoint, ZYLEdge* iEdge) {
  RibbonTraced("AddFilletRadiusOnVertex", [&] {
    if (Validation() == Checked) {
      ZYLISpecObject_var holder;
      int status = StatusNone;
      const ZYLISpecObject_var found = GetFilletRadiusToUse(iPlace, holder, status, iPoint, iEdge);
      // This default lets the version test below pass. An older version can be read when the
      // status is several and the place is a point on an edge, so several edges under a current
      // naming do not prevent the new radius.
      int version = MFBRepVersion_QRV3;
      if (status == StatusSeveral)
        if (ZYLIMfPointOnEdge_var(iPlace.Get()))
          if (ZYLIMfBRep_var brep = ZYLIMfBRep_var(iPlace.Get())) version = brep->GetBRepVersion();
      ZYLPrtTrace().TraPutLN(("BRepVersion " + std::to_string(version)).c_str());
      // Tested before the statuses: when a radius was found and a later ribbon also gave a status,
      // the caller is told about the radius.
      if (found)
        ZYLRaise(new ZYLPrtFilletInputError(0x20004, "PrtFilletInp4", ZYLPrtErrorCatalog), RibbonSource, __LINE__);
      if (status == StatusClosed)
        ZYLRaise(new ZYLPrtFilletInputError(0x20009, "PrtFilletInp9", ZYLPrtErrorCatalog), RibbonSource, __LINE__);
      if (status == StatusNotConnected)
        ZYLRaise(new ZYLPrtFilletInputError(0x20011, "PrtFilletInp11", ZYLPrtErrorCatalog), RibbonSource, __LINE__);
      if (status == StatusSeveral && version < MFBRepVersion_QRV3)
        ZYLRaise(new ZYLPrtInternalError(0x20002, "PrtInt2", ZYLPrtErrorCatalog), RibbonSource, __LINE__);
    }
    NewRadius(iPlace, iRadius);
  });
}

void ZYLPrtVariableEdgeFilletRibbon::AddFilletRadiusOnEdge(const ZYLISpecObject_var& iEdgeFeature, double iRadius) {
  RibbonTraced("AddFilletRadiusOnEdge", [&] {
    bool conflict = false;
    // The two ends are handled one after the other, and the radius made at ratio 0 is already
    // listed when ratio 1 is searched. An end for which no point can be made is skipped.
    for (double ratio : {0.0, 1.0}) {
      const ZYLISpecObject_var point = ZYLMfCreatePointOnEdge(iEdgeFeature, ratio);
      if (!point) continue;
      if (Validation() != Checked) {
        NewRadius(point, iRadius);
        continue;
      }
      ZYLISpecObject_var holder;
      int status = StatusNone;
      const ZYLISpecObject_var found = GetFilletRadiusToUse(point, holder, status, nullptr, nullptr);
      int version = MFBRepVersion_QRV3;
      if (status == StatusSeveral)
        if (ZYLIMfBRep_var brep = ZYLIMfBRep_var(iEdgeFeature.Get())) version = brep->GetBRepVersion();
      // True at the second end alone. On a closed chain the search compares nothing and finds no
      // radius: ratio 0 gives closing false and a radius is made, ratio 1 gives closing true and
      // its point is removed. One radius results instead of two at the same spot.
      const bool closing =
          ratio == 1.0 && (status == StatusClosed || (status == StatusSeveral && version < MFBRepVersion_QRV3));
      bool create = false;
      // With iRadius 5, a 5 already in this ribbon needs nothing and a 3 in this ribbon is a
      // conflict. A 3 in another ribbon leads to a new radius here, and so does a 5 in another
      // ribbon unless this is the closing end.
      if (found) {
        ZYLIPrtFilletRadius_var radius(found.Get());
        // The values are compared exactly, so radii that differ by a rounding error count as
        // different.
        const bool equal = radius && radius->GetRadius() == iRadius;
        const bool here = holder && holder->GetSpecObject() == Ribbon();
        if (!equal && here)
          conflict = true;
        else if (!equal)
          create = true;
        else if (!here)
          create = !closing;
      } else {
        create = !closing;
      }
      if (create) {
        NewRadius(point, iRadius);
      } else if (LifeCycleObject_var life = LifeCycleObject_var(point.Get())) {
        // The point was made for this end and no radius refers to it, so it is removed again.
        life->remove(1);
      }
    }
    if (conflict)
      ZYLRaise(new ZYLPrtFilletInputError(0x20005, "PrtFilletInp5", ZYLPrtErrorCatalog), RibbonSource, __LINE__);
  });
}

// Looks at the place features of this ribbon's own list and works out no positions, unlike
// GetFilletRadiusToUse, which searches the other ribbons as well. The first match in list order is
// returned.
ZYLISpecObject_var ZYLPrtVariableEdgeFilletRibbon::GetFilletRadius(const ZYLISpecObject_var& iPlace) {
  return RibbonTraced("GetFilletRadius", [&] {
    for (const ZYLISpecObject_var& radius : RadiiOf(ZYLPrtFHandler(Ribbon()))) {
      ZYLIPrtFilletRadius_var held(radius.Get());
      if (held && ZYLPrtSamePlace(held->GetObject(), iPlace)) return radius;
      // No place: a radius whose place is gone.
      if (held && !iPlace && !held->GetObject()) return radius;
    }
    return ZYLISpecObject_var();
  });
}

ZYLISpecObject_var ZYLPrtVariableEdgeFilletRibbon::GetFilletRadiusToUse(const ZYLISpecObject_var& iPlace,
                                                                        ZYLISpecObject_var& oRibbon, int& oStatus,
                                                                        ZYLPointOnCurve* iPoint, ZYLEdge* iEdge) {
  return RibbonTraced("GetFilletRadiusToUse", [&] {
    // The status is reset on entry, but oRibbon is written only together with a found radius, so
    // callers should pass an empty handle.
    oStatus = StatusNone;
    ZYLISpecObject_var result;
    ZYLSpecObject* fillet = Fillet();
    // The ribbons' features, read without handles: a kept index answers
    // from them alone; the handles are read only when it cannot.
    ZYLListPtrZYLSpecObject held;
    ZYLSpecAttribute* ribbonKey = fillet ? fillet->GetAttrKeyPtr(ZYLUnicodeString(kRibbonListName)) : nullptr;
    if (ribbonKey) fillet->ListSpecObjectsPtr(held, ribbonKey);
    std::vector<ZYLISpecObject_var> ribbons;
    bool ribbonsRead = false;
    // Reads the handles at most once. The flag is separate from the vector, so an empty result is
    // not read again.
    const auto readRibbons = [&]() -> const std::vector<ZYLISpecObject_var>& {
      if (!ribbonsRead) ribbons = ZYLPrtFilletRibbons(fillet);
      ribbonsRead = true;
      return ribbons;
    };
    // Without ribbons there is nothing to meet, and the search ends before the place itself is
    // checked, with the status still none. When the raw list has entries the handles are not read
    // here.
    if (held.Size() == 0 && readRibbons().empty()) return result;
    ZYLBaseUnknown* base = static_cast<ZYLBaseUnknown*>(fillet);
    ZYLPrtEdgeFillet* edgeFillet = dynamic_cast<ZYLPrtEdgeFillet*>(ZYLFindExtension(base, "ZYLPrtEdgeFillet"));
    if (!edgeFillet) {
      ZYLIEdgeFillet_var made(base);  // makes the extension
      edgeFillet = dynamic_cast<ZYLPrtEdgeFillet*>(ZYLFindExtension(base, "ZYLPrtEdgeFillet"));
    }
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(fillet->GetFeatContainer()));
    ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
    ZYLBody_var solid = part ? GetSolid(part) : ZYLBody_var();
    bool compare = true;
    // The position of the place; a place without one matches nothing.
    bool placed = false;
    ZYLMathPoint position;
    ZYLIMfPointOnEdge_var onEdge(iPlace.Get());
    if (!onEdge) {
      ZYLEdge* edge = iEdge;
      // A point given by the caller is used as it is, together with the caller's edge. Otherwise
      // the position is searched on the tangency chain that starts at the ribbon's first object.
      if (iPoint) {
        position = iPoint->GetMathPoint();
        placed = true;
      } else if (edgeFillet && factory && solid) {
        std::unique_ptr<ZYLPrtObjects> objects(ZYLIPrtEdgeRibbon_var(static_cast<ZYLBaseUnknown*>(Ribbon()))->GetObject());
        if (objects->Size() > 0) {
          std::unique_ptr<ZYLListPtrZYLEdge> chain(::GetPropagation(part, (*objects)[1], ZYLPrtFilletTangency, solid));
          if (chain) {
            // A place the chain does not carry has no position.
            ZYLPrtEdgePoint where;
            try {
              where = edgeFillet->SearchEdgePoint(factory, iPlace, *chain);
            } catch (ZYLErrorException& e) {
              ZYLError* error = e.Peek();
              if (!error->IsAKindOf(ZYLPrtFilletInputError::ClassName()) || !error->GetMsgId() ||
                  std::string(error->GetMsgId()) != "PrtFilletInp10")
                throw;
              e.Take()->Flush();
            }
            if (where.Found()) {
              position = where.position;
              placed = true;
              // The edge found replaces the caller's, so the connection test below examines the
              // edge that carries the position.
              edge = where.edge;
            }
          }
        }
      }
      // Skipped when no edge is known, so a place without an edge is not reported as unconnected.
      // A missing solid does give StatusNotConnected.
      if (edge && !ConnectedOn(edge, solid.Get())) {
        ZYLPrtTrace().TraPutLN("arete non connexe ");
        oStatus = StatusNotConnected;
        compare = false;
      }
    } else {
      ZYLIMfBRep_var edgeFeature(onEdge->GetEdgeFeature().Get());
      if (!edgeFeature || edgeFeature->IsSolvable() == 0) {
        ZYLPrtTrace().TraPutLN("arete non connexe ");
        oStatus = StatusNotConnected;
        compare = false;
      }
      try {
        placed = onEdge->GetPoint(position) == S_OK;
      } catch (ZYLErrorException& e) {
        if (!Disposable(e.Peek())) throw;
        e.Take()->Flush();
      }
      if (compare) {
        // One edge is the normal case for a point on an edge, hence the false flag. Two or more
        // end the search with a status before the listed radii are read.
        const int status = SeveralEdgesStatus(EdgesOfFeature(onEdge->GetEdgeFeature()), false);
        if (status != StatusNone) {
          oStatus = status;
          compare = false;
        }
      }
    }
    // The radius the place meets (WalkRadii), from the fillet's index when
    // there is one.
    if (compare) {
      RadiusFound found;
      std::vector<ZYLSpecObject*> specs;
      for (int i = 1; i <= held.Size(); ++i) specs.push_back(held[i]);
      // Tried from the cheapest on: the kept grid, then the index with its stale entries made
      // again, and the plain walk when the fillet has no extension. The specs must follow the
      // ribbon list's order, because the grid answers with a position in it.
      if (!edgeFillet || !KeptRadii(edgeFillet, specs, factory, solid.Get(), placed, position, found))
        found = edgeFillet ? IndexedRadii(edgeFillet, readRibbons(), factory, solid.Get(), placed, position)
                           : WalkRadii(edgeFillet, readRibbons(), factory, placed, position);
      // In checking mode the walk runs as well and the agreement is counted. The answer that is
      // returned does not change.
      if (edgeFillet && ZYLPrtFilletRadiusIndex::Checking())
        ZYLPrtFilletRadiusIndex::CountCheck(found == WalkRadii(edgeFillet, readRibbons(), factory, placed, position));
      if (found.radius) {
        ZYLPrtTrace().TraPutLN("Confusion");
        result = found.radius;
        oRibbon = found.ribbon;
      }
      if (found.status != StatusNone) oStatus = found.status;
    }
    ZYLPrtTrace().TraPutLN("hFilletRadius");
    return result;
  });
}

// Counts list entries, not ribbons: a radius listed twice in one ribbon counts as 2. A null radius
// gives 0.
int ZYLPrtVariableEdgeFilletRibbon::GetFilletRadiusNumberOfReferences(const ZYLISpecObject_var& iRadius) {
  return RibbonTraced("GetFilletRadiusNumberOfReferences", [&] {
    int count = 0;
    for (const ZYLISpecObject_var& ribbon : ZYLPrtFilletRibbons(Fillet()))
      for (const ZYLISpecObject_var& radius : RadiiOf(ribbon))
        if (radius && iRadius && radius->GetSpecObject() == iRadius->GetSpecObject()) ++count;
    return count;
  });
}

int ZYLPrtVariableEdgeFilletRibbon::RemoveFilletRadius(const ZYLISpecObject_var& iPlace) {
  return RibbonTraced("RemoveFilletRadius", [&] {
    if (!Variable()) return 0;
    const ZYLISpecObject_var radius = GetFilletRadius(iPlace);
    if (!radius) return 0;
    // Counted while this ribbon still lists the radius, so 1 means that no other entry holds it.
    // With a second ribbon listing it the count is 2, and the method ends after unlinking it here.
    const int references = GetFilletRadiusNumberOfReferences(radius);
    ZYLISpecAttrAccess_var ribbon = ZYLPrtFilletAccess(Ribbon());
    ribbon->RemoveSpecObject(ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonFilletRadiusList(ribbon.Get()), radius.Get());
    if (references != 1) return 1;
    ZYLPrtTrace().TraPutLN("supression du point");
    ZYLSpecObject* fillet = Fillet();
    ZYLSpecObject* own = ZYLPrtFFeature(radius);
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(radius);
    ZYLISpecAttrKey* vertexKey = ZYLKeySetSolidShaping::GetKeyFilletRadiusVertex(access.Get());
    // The place is read before its attribute is unset, since it is needed afterwards to take it
    // from under the radius. The parameter below is handled in the same order.
    const ZYLISpecObject_var place = access->GetSpecObject(vertexKey);
    access->UnsetAttributeValue(vertexKey);
    if (place && ZYLIMfBRep_var(place.Get())) ZYLMfRemoveDescendant(own, place);
    ZYLISpecAttrKey* radiusKey = ZYLKeySetSolidShaping::GetKeyFilletRadiusRadius(access.Get());
    const ZYLISpecObject_var parameter = access->GetSpecObject(radiusKey);
    // Stays true when the ribbon has no objects. One object that is no B-rep or cannot be solved
    // is enough to make it false.
    bool resolved = true;
    std::unique_ptr<ZYLPrtObjects> objects(ZYLIPrtEdgeRibbon_var(static_cast<ZYLBaseUnknown*>(Ribbon()))->GetObject());
    for (int i = 1; i <= objects->Size() && resolved; ++i) {
      ZYLIMfBRep_var brep((*objects)[i].Get());
      if (!brep || brep->IsSolvable() == 0) resolved = false;
    }
    ZYLIPrtEdgeFillet_var literals(static_cast<ZYLBaseUnknown*>(fillet));
    const bool literal = literals && literals->GetVarRadiusLitteral().Size() > 0;
    // The edge fillet registers no dimension of its radii yet: nothing to
    // withdraw when the parameter goes.
    if (!resolved && literal) ZYLPrtTrace().TraPutLN("pas de supression de la cote");
    access->UnsetAttributeValue(radiusKey);
    if (parameter) {
      ZYLMfRemoveDescendant(own, parameter);
      if (!resolved && literal) {
        ZYLPrtTrace().TraPutLN("changement de pere");
        ZYLPrtFAddDescendant(fillet, ZYLPrtFFeature(parameter));
      }
    }
    // The radius leaves the fillet last, once its place and its parameter have been detached from
    // it.
    ZYLISpecAttrAccess_var filletAccess = ZYLPrtFilletAccess(fillet);
    filletAccess->RemoveSpecObject(ZYLKeySetSolidShaping::GetKeyEdgeFilletFilletRadiiSet(filletAccess.Get()),
                                   radius.Get());
    ZYLMfRemoveDescendant(fillet, radius);
    return 1;
  });
}
