/*
 * Turns an exchange edge into p-curves on an imported surface, or into plain 3D curves when no
 * surface is given. CreateOnSurface has the mapping build the 3D curves, wraps each in a working
 * curve, walks them in order and hands over the p-curves gathered by Record. Each working curve
 * starts from the one before it, and the first from a fresh initial point or from the precedent
 * put by the caller, so the order of calls matters. The border methods find where a curve follows
 * a limit of the surface and give a cut copy of that limit in place of a projection. The 3D curves
 * serve the walk alone and leave the container afterwards, while _status, _precedent and
 * _alternates carry the outcome on.
 */
#include "ZYLPartImportedEdgeBase.h"

#include "ZYLElementarySurface.h"

#include "ZYLAttrForEntityKo.h"
#include "ZYLCloneManager.h"
#include "ZYLCurve.h"
#include "ZYLDXDumpFace.h"
#include "ZYLElementarySurface.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPCurve.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartError.h"
#include "ZYLPartImportedCurve.h"
#include "ZYLPartImportedIsoCurve.h"
#include "ZYLPartImportedSurface.h"
#include "ZYLPartImportedWorkingCurve.h"
#include "ZYLPartImportedWorkingSurface.h"
#include "ZYLPartInterface.h"
#include "ZYLPartTopologyTools.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"
#include "ZYLPointOnCurve.h"
#include "ZYLSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

ZYLImplementClassNoCreate(ZYLPartImportedEdgeBase, ZYLPartImportedElement, ZYLImplementation, "ZYLNull",
                          "LegacyDocExchange");

namespace {
// A curve this short or shorter is walked with the fine operator tolerance.
constexpr double kShortCurve = 0.1;
constexpr double kOperatorFactor = 100.0;
constexpr double kShortOperatorFactor = 0.5;
constexpr double kLengthFactor = 10.0;
// A start within this parameter distance of the initial point decides
// between two matching borders.
constexpr double kBorderChoice = 0.001;

// Whether the surface point at iAt is a pole: the iso-curve of its V has
// no length (its ends and middle within the tolerance of it).
bool AtPole(ZYLSurface* iSurface, const ZYLSurParam& iAt, double iTolerance) {
  double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
  iSurface->GetLimits().GetExtremities(uMin, uMax, vMin, vMax);
  const double v = iAt.GetParamV();
  const ZYLMathPoint p = iSurface->EvalPoint(iAt);
  // The middle is needed on a surface closed in U: there uMin and uMax give the same point, so for
  // a point on the seam the two ends alone would pass as a pole.
  for (double u : {uMin, 0.5 * (uMin + uMax), uMax})
    if (iSurface->EvalPoint(ZYLSurParam(u, v)).DistanceTo(p) > iTolerance) return false;
  return true;
}
// Interior samples of the confusion test of a curve with a border.
constexpr int kConfusionSamples = 7;





}  // namespace

// The intersection's stretches of the curve lying in the surface, each a
// p-curve of the surface (the projection of the stretch); the p-curves not
// taken leave the container with the results.
struct ZYLPartImportedEdgeBase::IntersectionResults {
  // The range covered is in parameters of the 3D curve, not of the p-curve. The p-curve belongs to
  // this container until Take sets the entry to null.
  struct Result {
    ZYLPCurve* pcurve = nullptr;
    ZYLCrvLimits covered;
  };
  ZYLGeoFactory* factory = nullptr;
  std::vector<Result> results;
  // Stays true once Run has made its operator, even if that fails or finds nothing, and Clear does
  // not reset it. It tells an intersection without result from one not yet tried.
  bool made = false;
  ~IntersectionResults() { Clear(); }
  void Clear() {
    for (Result& r : results) ZYLPartRemove(factory, r.pcurve);
    results.clear();
  }
  // Keeps the p-curve out of the clearing.
  void Take(ZYLPCurve* iPCurve) {
    // The entry stays in the list with its range, so Count and the indices do not change when a
    // p-curve is taken.
    for (Result& r : results)
      if (r.pcurve == iPCurve) r.pcurve = nullptr;
  }
  // Intersects the curve with the surface, then projects each stretch they share to get its
  // p-curve. Results are added to those already held. The factory is kept first because Clear, and
  // so the destructor, removes the p-curves through it; it must outlive this object.
  void Run(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, const ZYLCrvLimits& iLimits, ZYLSurface* iSurface,
           const ZYLSurLimits& iSurLimits) {
    factory = iFactory;
    std::unique_ptr<ZYLIntersectionCrvSur> inter(CreateIntersection(iFactory, iCurve, iSurface, 1));
    made = true;
    inter->SetCurveLimits(iLimits);
    inter->SetLimits(iSurLimits);
    try {
      inter->Run();
    } catch (ZYLErrorException& e) {
      // An unsolved pair gives no stretch.
      e.Take()->Flush();
      return;
    }
    inter->BeginningCurve();
    while (inter->NextCurve()) {
      ZYLCrvParam s, t;
      inter->GetCurveParams(s, t);
      Result r;
      r.covered = ZYLCrvLimits(s, t);
      // An empty stretch or one running backwards has nothing to project.
      if (!(s < t)) continue;
      std::unique_ptr<ZYLProjectionCrvSur> proj(CreateProjection(iFactory, iCurve, r.covered, iSurface, iSurLimits, 1));
      try {
        proj->Run();
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();
        // A projection that fails drops its own stretch only; the other stretches are still tried.
        continue;
      }
      proj->BeginningCurve();
      bool first = true;
      while (proj->NextCurve()) {
        // One p-curve is kept per stretch. Further ones are already in the container and would
        // stay there with no owner, so they are removed at once.
        if (first) r.pcurve = proj->GetCurve();
        else ZYLPartRemove(iFactory, proj->GetCurve());
        first = false;
      }
      if (r.pcurve) results.push_back(r);
    }
  }
  int Count() const { return static_cast<int>(results.size()); }
};

ZYLPartImportedEdgeBase::ZYLPartImportedEdgeBase(const Variant& iVariant) : _variant(iVariant) {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR %s", _variant.className);
}

ZYLPartImportedEdgeBase::~ZYLPartImportedEdgeBase() {
  DeleteWorkingCurves();
  if (_alternates) {
    _alternates->RemoveAll(1);
    delete _alternates;
    _alternates = nullptr;
  }
  if (_result) {
    _result->RemoveAll(1);
    delete _result;
  }
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR %s", _variant.className);
}

void ZYLPartImportedEdgeBase::DeleteWorkingCurves() {
  // The precedent may be the last curve of this very list, which the face takes over after the
  // call. Deleting it here would leave the next edge with a dangling start.
  for (ZYLPartImportedWorkingCurve* wc : _workingCurves)
    if (wc != _precedent) delete wc;
  _workingCurves.clear();
}

// Notes the cause and the method for the trace, then sends the error on. Methods with a return
// value end on this call with no return after it, so it must not come back normally.
void ZYLPartImportedEdgeBase::Caught(const char* iOperation, ZYLError* iError) const {
  ZYLPartEdgeCause(ZYLDXCauseException);
  ZYLPartTracePrint(4, "<E> Exception capturee dans %s::%s !!!\n", _variant.className, iOperation);
  ZYLRaise(iError, __FILE__, __LINE__);
}

void ZYLPartImportedEdgeBase::Tolerances(ZYLGeoFactory* iFactory, double iLength, double& oOperatorTol,
                                         double& oLengthTol) {
  // With a resolution of 0.001, a curve of length 0.1 or less gets an operator tolerance of 0.0005
  // and a longer one 0.1. The length tolerance is 0.01 for both.
  const double resolution = iFactory ? iFactory->GetResolution() : 0.001;
  oOperatorTol = resolution * (iLength <= kShortCurve ? kShortOperatorFactor : kOperatorFactor);
  oLengthTol = resolution * kLengthFactor;
}

// Accepts the curve itself or an edge that refers to it. Anything else gives an empty handle,
// which the callers then treat like a curve type that is not mapped.
ZYLBaseUnknown_var ZYLPartImportedEdgeBase::ExchangeCurveOf(const ZYLBaseUnknown_var& iElement) {
  if (ZYLIExchangeCurve_var(iElement.Get())) return iElement;
  ZYLIExchangeEdge_var edge(iElement.Get());
  if (!edge) return {};
  ZYLIExchangeCurve_var curve = edge->GetCurve();
  return ZYLBaseUnknown_var(curve.Get());
}

// An invalid curve is stored as null rather than refused. A later CreateOnSurface that does not
// start afresh then returns null, since it has nothing to go on from.
void ZYLPartImportedEdgeBase::PutPrecedentWCForCheminement(ZYLPartImportedWorkingCurve* iCurve) {
  try {
    _precedent = iCurve && iCurve->TestWorkingCurveValidity() ? iCurve : nullptr;
  } catch (ZYLErrorException& e) {
    Caught("PutPrecedentWCForCheminement", e.Take());
  }
}

// Serves the trace only, but an error raised while evaluating the ends still goes through Caught
// and ends the caller's work.
void ZYLPartImportedEdgeBase::InfoBeforeProjection(ZYLCurve* iCurve) const {
  try {
    if (!iCurve) return;
    const ZYLCrvLimits& limits = iCurve->GetLimits();
    if (limits.IsEmpty()) {
      ZYLPartTracePrint(6, "<E> ERROR DETECTED : CrvLimits.IsEmpty() \n ");
      return;
    }
    const ZYLMathPoint a = iCurve->Eval(ZYLCrvParam(limits.GetLow()));
    const ZYLMathPoint b = iCurve->Eval(ZYLCrvParam(limits.GetHigh()));
    if (_variant.onSurface) {
      ZYLPartTracePrint(6, " StartPoint : [ %f, %f, %f ] et EndPoint :   [ %f, %f, %f ] \n", a[0], a[1], a[2], b[0],
                        b[1], b[2]);
    } else {
      ZYLPartTracePrint(6, " StartPoint : [ %f, %f, %f ]", a[0], a[1], a[2]);
      ZYLPartTracePrint(6, "  et EndPoint :   [ %f, %f, %f ] \n", b[0], b[1], b[2]);
    }
  } catch (ZYLErrorException& e) {
    Caught("InfoBeforeProjection", e.Take());
  }
}

void ZYLPartImportedEdgeBase::ValuateInitialStatus(ZYLListValZYLBaseUnknown_var* iCurves) {
  try {
    ZYLPartTracePrint(4, "%s::ValuateInitialStatus \n", _variant.className);
    // A rebuild replaces the earlier working curves, so they go first; the precedent survives
    // this.
    DeleteWorkingCurves();
    const int n = iCurves ? iCurves->Size() : 0;
    ZYLPartTracePrint(4, "Creation des %d Working Curves \n", n);
    for (int i = 1; i <= n; ++i) {
      auto* curve = dynamic_cast<ZYLCurve*>(ZYLKRNObject::FromInterface((*iCurves)[i].Get()));
      // Held by the unique_ptr until it is in the list, so an error in PutDataCurve does not leak
      // it.
      auto wc = std::make_unique<ZYLPartImportedWorkingCurve>();
      // The outer ends of the chain are ends of the edge, the inner ones are breaks where the
      // curve was cut. Three curves give Initial/BrokenNotC2, BrokenNotC2/BrokenNotC2 and
      // BrokenNotC2/Initial; a single curve gets Initial at both ends.
      const auto start = i == 1 ? ZYLPartImportedWorkingCurve::Initial : ZYLPartImportedWorkingCurve::BrokenNotC2;
      const auto end = i == n ? ZYLPartImportedWorkingCurve::Initial : ZYLPartImportedWorkingCurve::BrokenNotC2;
      wc->PutDataCurve(curve, start, end);
      _workingCurves.push_back(wc.release());
    }
    _curvesRemoved = false;
  } catch (ZYLErrorException& e) {
    Caught("ValuateInitialStatus", e.Take());
  }
}

// The road without a surface: the importer mapped to the curve's type makes the 3D curves, and
// they are returned as they are, with no working curves and no removal from the container.
ZYLListValZYLBaseUnknown_var* ZYLPartImportedEdgeBase::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                            ZYLPartInterface* iPart) {
  try {
    ZYLBaseUnknown_var curveElement = ExchangeCurveOf(iElement);
    ZYLIExchangeCurve_var curve(curveElement.Get());
    // A status left by earlier work on this edge means that no curves are made here.
    // CreateOnSurface, in contrast, resets the status and goes on.
    if (_status != 0) return nullptr;
    IID type{};
    if (curve) curve->GetCurveType(type);
    ZYLIExchangeElement_var mapped = curve ? StaticMapping().Construct(type) : ZYLIExchangeElement_var();
    if (!mapped) {
      ZYLPartTracePrint(4, "Type of Element is not known ... \n");
      StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
      return nullptr;
    }
    auto* imported = dynamic_cast<ZYLPartImportedCurve*>(mapped->GetImpl(0));
    ZYLPartTracePrint(4, "Create Basis Curve in Part : \n");
    ZYLPartTraceName(iElement, 4, "Basis Curve to create in Part : %s \n");
    if (!imported) return nullptr;
    ZYLIExchangeEdge_var edge(iElement.Get());
    const int reversed = edge ? edge->IsParamReversed() : 0;
    ZYLPartTracePrint(4, "    IsParamReversed = %d \n", reversed);
    // The importer must know the direction before it makes the curve, so this comes ahead of
    // CreateInSolidShaping.
    if (reversed) imported->SetOpposedToGeometry();
    ZYLListValZYLBaseUnknown_var* made = imported->CreateInSolidShaping(curveElement, iPart);
    if (!made) {
      // No curves can mean a deliberate skip or a failure. The skip may have been recorded on the
      // edge or on its curve, so both are asked; a failure gives the message instead.
      if (StaticMapping().GetSpecialStatus(iElement) == ZYLPartEdgeSkipped ||
          StaticMapping().GetSpecialStatus(curveElement) == ZYLPartEdgeSkipped) {
        _status = ZYLPartEdgeSkipped;
      } else {
        ZYLPartMessage(iElement, _variant.edgeKey);
      }
    }
    return made;
  } catch (ZYLErrorException& e) {
    Caught("CreateInSolidShaping (1)", e.Take());
  }
}

// Same lookup by curve type as for the 3D curves, but an error ends here: it is flushed and null
// is returned, where the other creation methods pass it on.
ZYLMMMObject* ZYLPartImportedEdgeBase::CurveKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) {
  try {
    ZYLBaseUnknown_var curveElement = ExchangeCurveOf(iElement);
    ZYLIExchangeCurve_var curve(curveElement.Get());
    IID type{};
    if (curve) curve->GetCurveType(type);
    ZYLIExchangeElement_var mapped = curve ? StaticMapping().Construct(type) : ZYLIExchangeElement_var();
    if (!mapped) {
      ZYLPartTracePrint(4, "Type of Element is not known ... \n");
      StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
      return nullptr;
    }
    auto* imported = dynamic_cast<ZYLPartImportedElement*>(mapped->GetImpl(0));
    if (!imported) return nullptr;
    ZYLMMMObject* result = imported->CreateKZNGX(curveElement, iPart);
    // Stored even when null, so the edge does not keep the object of an earlier call.
    SetMigrationObject(result);
    return result;
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    ZYLPartTracePrint(4, "<E> Exception capturee dans %s::CreateKZNGX\n", _variant.className);
    return nullptr;
  }
}

// Only the 3D curves leave the container; the working curve objects stay in the list, so the last
// one can still serve as precedent. The flag makes the next CreateOnSurface build the curves again
// instead of walking removed ones.
void ZYLPartImportedEdgeBase::RemoveCurves(ZYLGeoFactory* iFactory) {
  for (ZYLPartImportedWorkingCurve* wc : _workingCurves) {
    if (ZYLCurve* c = wc->GetBasisC2Curve()) {
      ZYLPartTracePrint(6, " REMOVE THE 3D CURVE IN THE CONTAINER ");
      ZYLPartRemove(iFactory, c);
    }
  }
  _curvesRemoved = true;
}

// Enters a p-curve both in the mapping, as a result of the element, and in the list that
// CreateOnSurface returns. The list is made with the first p-curve, so it stays null when nothing
// is recorded.
void ZYLPartImportedEdgeBase::Record(const ZYLBaseUnknown_var& iElement, ZYLPCurve* iPCurve) {
  if (!iPCurve) return;
  ZYLBaseUnknown_var handler(dynamic_cast<ZYLBaseUnknown*>(static_cast<ZYLKRNObject*>(iPCurve)));
  StaticMapping().PutResult(iElement, handler, ZYLPartStatusCreated);
  if (!_result) _result = new ZYLListValZYLBaseUnknown_var;
  _result->Append(handler);
}

ZYLListValZYLBaseUnknown_var* ZYLPartImportedEdgeBase::CreateOnSurface(ZYLBaseUnknown_var& iElement,
                                                                       ZYLPartImportedSurface* iSurface,
                                                                       ZYLPartInterface* iPart, int iReversed,
                                                                       int iSplitIfClosed) {
  try {
    // Stage 1: the 3D curve.
    ZYLGeoFactory* factory = iPart ? iPart->GetGeometricContainer() : nullptr;
    _factory = factory;
    _property = ZYLBaseUnknown_var(ZYLIExchangeProperty_var(iElement.Get()).Get());
    ZYLBaseUnknown_var curveElement = ExchangeCurveOf(iElement);
    ZYLIExchangeCurve_var curve(curveElement.Get());
    // Still set only if an earlier call ended before handing its list over, for instance when a
    // later piece failed to walk. Keeping it would mix those p-curves with the new ones.
    if (_result) {
      _result->RemoveAll(1);
      delete _result;
      _result = nullptr;
    }
    // Must be set again by the time stage 3 tests it, otherwise the edge counts as skipped.
    _longEnough = false;
    bool build = true;
    if (_status != 0) {
      _status = 0;
      ZYLPartTracePrint(4, "La Geometrie de cette edge a deja ete traitee ... \n");
      // The curves of a walk that ran are gone: they are made again.
      build = _curvesRemoved || _workingCurves.empty();
    }
    if (build) {
      IID type{};
      if (curve) curve->GetCurveType(type);
      ZYLIExchangeElement_var mapped = curve ? StaticMapping().Construct(type) : ZYLIExchangeElement_var();
      if (!mapped) {
        ZYLPartTracePrint(4, "<E> Type of Element is not known ... \n");
        ZYLPartEdgeCause(ZYLDXCauseCurveType);
        DXDumpAddFaceCause(ZYLDXCauseCurveType);
        StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
        return nullptr;
      }
      auto* imported = dynamic_cast<ZYLPartImportedCurve*>(mapped->GetImpl(0));
      ZYLPartTracePrint(4, "Create Basis Curve in Part : \n");
      ZYLPartTraceName(iElement, 4, "Basis Curve to create in Part : %s \n");
      ZYLIExchangeProperty_var property(iElement.Get());
      if (ZYLDXDumpFace* dump = ZYLPartDumpFace(); dump && property) {
        ZYLUnicodeString typeName;
        if (SUCCEEDED(property->GetTypeName(typeName))) dump->SetEdgeInputCurveType(typeName.ConvertToChar());
      }
      if (!imported) {
        ZYLPartTracePrint(4, "<E> Basis Curve Type not Supported ... \n");
        DXDumpAddFaceCause(ZYLDXCauseCurveType);
        return nullptr;
      }
      ZYLPartTracePrint(4, _variant.onSurface ? "    IsParamReversed = %d \n" : "    Reversed = %d \n", iReversed);
      // Both settings change how the importer makes the curve, so they have to come before its
      // CreateInSolidShaping.
      if (iReversed) imported->SetOpposedToGeometry();
      if (iSplitIfClosed) imported->SplitIfClosed();
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> made(imported->CreateInSolidShaping(curveElement, iPart));
      if (!made) {
        DXDumpAddFaceCause(ZYLDXCauseNo3DCurve);
        // A skipped edge is no failure. It goes on with its status set, misses the walk and leaves
        // through stage 3 with a null result, whereas other causes give a message and return at
        // once.
        if (StaticMapping().GetSpecialStatus(iElement) == ZYLPartEdgeSkipped ||
            StaticMapping().GetSpecialStatus(curveElement) == ZYLPartEdgeSkipped) {
          _status = ZYLPartEdgeSkipped;
        } else {
          ZYLPartMessage(iElement, _variant.edgeKey);
          return nullptr;
        }
      } else {
        if (ZYLDXDumpFace* dump = ZYLPartDumpFace()) {
          dump->SetEdgeCurveCount(made->Size());
          if (made->Size() > 0)
            if (ZYLKRNObject* first = ZYLKRNObject::FromInterface((*made)[1].Get()))
              if (auto* named = dynamic_cast<ZYLBaseUnknown*>(first)) dump->SetEdgeModelerCurveType(named->IsA());
        }
        // The walk and the removal of the 3D curves both work on the container, so a build without
        // one stops here.
        if (!factory) {
          ZYLPartTracePrint(4, "<E> %s : GeoFact == NULL_var\n", _variant.className);
          if (ZYLExchangeErr* err = GetExchangeErr()) err->PutMsg(ZYLPartImportCatalog, "ZYLPartImported.Error.GeomFact");
          return nullptr;
        }
        // The originals leave the container in RemoveCurves at the end of the call. The marked
        // copies are separate objects and remain for inspection.
        if (DXDumpGetLevel() == 1) {
          for (int i = 1; i <= made->Size(); ++i) {
            ZYLKRNObject* object = ZYLKRNObject::FromInterface((*made)[i].Get());
            if (!object) continue;
            ZYLCloneManager copier(factory);
            copier.Add(object);
            copier.Run();
            if (ZYLKRNObject* copy = copier.ReadImage(object)) copy->PutAttribute(new ZYLAttrForEntityKo(ZYLEntityKoValue));
          }
        }
      }
      if (_status != ZYLPartEdgeSkipped) ValuateInitialStatus(made.get());
      if (made) made->RemoveAll(1);
    }

    // Stage 2: where the walk starts.
    for (size_t i = 0; i < _workingCurves.size(); ++i) {
      ZYLPartTracePrint(6, "    Working Curve N° %d \n", static_cast<int>(i + 1));
      InfoBeforeProjection(_workingCurves[i]->GetBasisC2Curve());
    }
    if (_workingCurves.empty()) ZYLPartTracePrint(6, " == (ZYLPartImportedWorkingCurve *)0 \n");
    bool fresh = false;
    for (ZYLPartImportedWorkingCurve* curve : _workingCurves) curve->PutMaterialSide(_materialSide);
    if (_status == ZYLPartEdgeSkipped || _workingCurves.empty()) {
      // No current working curve.
      if (_status != ZYLPartEdgeSkipped) return nullptr;
    } else if (StartsAfresh()) {
      // Every way out without a walk takes the 3D curves away too (a later
      // call for the edge builds them again).
      if (!_workingCurves.front()->ValuateFirstInit(iSurface, factory)) {
        // The status tells the face that this edge cannot open the walk. It does not block a later
        // try: the next call resets it and, the curves being removed, builds them again.
        ZYLPartTracePrint(4, " Utilisation impossible de cette edge comme init ... \n");
        _status = ZYLPartEdgeNoInit;
        RemoveCurves(factory);
        return nullptr;
      }
      if (!_workingCurves.front()->TestWorkingCurveValidity()) return RemoveCurves(factory), nullptr;
      fresh = true;
    } else {
      // An edge that goes on from its neighbour needs the working curve given through
      // PutPrecedentWCForCheminement; without it there is no start point on the surface.
      if (!_precedent) return RemoveCurves(factory), nullptr;
      _workingCurves.front()->ValuateWorkingCurveWithPrecedent(_precedent);
      if (!_workingCurves.front()->TestWorkingCurveValidity()) return RemoveCurves(factory), nullptr;
    }

    if (_status != ZYLPartEdgeSkipped) {
      ZYLPartTracePrint(4, "PROJECTION des %d Working Curves sur les Working Surfaces\n",
                        static_cast<int>(_workingCurves.size()));
      for (size_t i = 0; i < _workingCurves.size(); ++i) {
        // One piece that fails ends the whole edge. P-curves already recorded stay in _result and
        // are dropped by the next call or by the destructor, not returned.
        if (!Walk(_workingCurves[i], factory, iElement, _property, iSurface, fresh)) {
          RemoveCurves(factory);
          return nullptr;
        }
        if (i + 1 < _workingCurves.size()) {
          ZYLPartTracePrint(6, "-X- Valuation de la Working Curve suivante \n");
          // Has to follow the walk of the current piece, because the next one starts from the
          // state that walk leaves.
          _workingCurves[i + 1]->ValuateWorkingCurveWithPrecedent(_workingCurves[i]);
        }
      }
    }

    // Stage 3.
    if (!_longEnough || _status == ZYLPartEdgeSkipped) {
      // An edge judged too short is reported as skipped, and no new precedent is put here from its
      // curves.
      _status = ZYLPartEdgeSkipped;
    } else {
      ZYLPartTracePrint(6, "-X- PutPrecedentWCForCheminement pour edge suivante\n ");
      // The last piece ends where the next edge of the loop begins. Being the precedent also keeps
      // it from deletion when this edge clears its list.
      PutPrecedentWCForCheminement(_workingCurves.back());
    }
    RemoveCurves(factory);
    // The caller now owns the list. Clearing the member keeps the destructor from deleting it a
    // second time, and an empty list is turned into null so that callers have one case to test.
    ZYLListValZYLBaseUnknown_var* result = _result;
    _result = nullptr;
    if (result && result->Size() == 0) {
      delete result;
      result = nullptr;
    }
    return result;
  } catch (ZYLErrorException& e) {
    Caught("CreateInSolidShaping (2)", e.Take());
  }
}

// --- borders ----------------------------------------------------------------

void ZYLPartImportedEdgeBase::GetDeltaParam(const ZYLSurface* iSurface, const ZYLSurParam& iParam,
                                            double iOperatorTol, double, double& oDU, double& oDV) {
  try {
    ZYLMathVector su, sv;
    iSurface->EvalFirstDeriv(iParam, su, sv);
    const double nu = su.Norm(), nv = sv.Norm();
    // First-order step in U and V that moves the surface point by the tolerance: with a derivative
    // of length 50 and a tolerance of 0.1 the step is 0.002. Where the derivative vanishes, as in
    // U at a pole, the step is infinite, since changing that parameter does not move the point.
    oDU = nu == 0.0 ? ZYLMathInfinite : iOperatorTol / nu;
    oDV = nv == 0.0 ? ZYLMathInfinite : iOperatorTol / nv;
  } catch (ZYLErrorException& e) {
    ZYLPartEdgeCause(ZYLDXCauseException);
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLPartImportedEdge::GetDeltaParam !!!\n");
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}

// Gives the nearest point of the curve that is close enough, or null. Inclusion is tried first
// with the tolerance as bound, projection only if that keeps nothing, with twice the bound: for
// 0.01, a point 0.015 away is refused by the first and accepted by the second. The point returned
// lies in the container and the caller has to remove it.
ZYLPointOnCurve* ZYLPartImportedEdgeBase::GetPositionOnCurve(ZYLGeoFactory* iFactory, const ZYLMathPoint& iPoint,
                                                             ZYLCurve* iCurve, double, double iTol2) {
  try {
    double best = ZYLMathInfinite;
    ZYLPointOnCurve* kept = nullptr;
    const auto consider = [&](const ZYLCrvParam& iParam, double iBound) {
      const double d = iCurve->Eval(iParam).DistanceTo(iPoint);
      if (d < iBound && d < best) {
        // The former best leaves the container before its replacement is made, so at most one
        // point remains. At equal distance the first one found is kept.
        ZYLPartRemove(iFactory, kept);
        kept = iFactory->CreatePointOnCurve(iCurve, iParam);
        best = d;
      }
    };
    // An operator that cannot solve the pair (a curve kind it does not
    // handle) gives no solution.
    try {
      std::unique_ptr<ZYLInclusionPtCrv> inclusion(CreateInclusion(iFactory, iPoint, iCurve, iTol2, 1));
      inclusion->Run();
      inclusion->BeginningSolution();
      while (inclusion->NextSolution()) {
        ZYLPartTracePrint(6, "Le point est inclus dans la courbe \n");
        ZYLCrvParam p;
        inclusion->GetParam(p);
        consider(p, iTol2);
      }
    } catch (ZYLErrorException& e) {
      // Only the operator's own kind of error counts as no solution. Others are thrown again and
      // reach the outer catch.
      if (!e.Peek() || !e.Peek()->IsAKindOf("ZYLGeoOpIntError")) throw;
      e.Take()->Flush();
    }
    if (!kept) {
      try {
        std::unique_ptr<ZYLProjectionPtCrv> projection(new ZYLProjectionPtCrv(iFactory, iPoint, iCurve, nullptr, 0));
        projection->BeginningSolution();
        while (projection->NextSolution()) {
          ZYLPartTracePrint(6, "Le point est projete sur la courbe \n");
          ZYLCrvParam p;
          projection->GetParam(p);
          consider(p, 2.0 * iTol2);
        }
      } catch (ZYLErrorException& e) {
        if (!e.Peek() || !e.Peek()->IsAKindOf("ZYLGeoOpIntError")) throw;
        e.Take()->Flush();
      }
      ZYLPartTracePrint(6, kept ? " (ARL -5) La projection Pt/Crv a renvoye une solution non trouvee par Inclusion \n"
                                : "Pas de solution trouvee par inclusion ou projection\n");
    }
    return kept;
  } catch (ZYLErrorException& e) {
    Caught("GetPositionOnCurve", e.Take());
  }
}

namespace {
// Whether the curve between its two points follows the border between its
// two within the tolerance (ends known to match).
bool Confused(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, double iA, double iB, ZYLCurve* iBorder, double iPA,
              double iPB, double iTol) {
  // A curve running against the border arrives with iPA above iPB, and limits need their low end
  // first, hence the sorting. The samples below still use the unsorted values, to keep both walks
  // in step.
  const ZYLCrvLimits borderRange(std::min(iPA, iPB), std::max(iPA, iPB));
  const ZYLCrvLimits curveRange(std::min(iA, iB), std::max(iA, iB));
  if (iCurve->Eval(ZYLCrvParam(iA)).DistanceTo(iBorder->Eval(ZYLCrvParam(iPA))) >= iTol) return false;
  if (iCurve->Eval(ZYLCrvParam(iB)).DistanceTo(iBorder->Eval(ZYLCrvParam(iPB))) >= iTol) return false;
  for (int k = 1; k <= kConfusionSamples; ++k) {
    // Seven samples at 1/8 to 7/8 of the stretch; over a range from 0 to 8 they fall at 1, 2 and
    // so on up to 7. The ends were tested above.
    const double r = static_cast<double>(k) / (kConfusionSamples + 1);
    {
      std::unique_ptr<ZYLDistanceMinPtCrv> d(
          ZYLDynCreateDistanceMin(iFactory, iCurve->Eval(ZYLCrvParam(iA + r * (iB - iA))), iBorder, 1));
      // Without the limits a near point outside the compared stretch could make the sample pass.
      d->SetLimits(borderRange);
      d->Run();
      if (!(d->GetDistance() < iTol)) return false;
    }
    {
      // The other direction is needed too: a curve may stay close to part of the border while
      // another part of the border has no curve beside it.
      std::unique_ptr<ZYLDistanceMinPtCrv> d(
          ZYLDynCreateDistanceMin(iFactory, iBorder->Eval(ZYLCrvParam(iPA + r * (iPB - iPA))), iCurve, 1));
      d->SetLimits(curveRange);
      d->Run();
      if (!(d->GetDistance() < iTol)) return false;
    }
  }
  return true;
}

double ParamOf(ZYLPointOnCurve* iPoint);
}  // namespace

// Matches the curve's ends A and B with the border's ends PA and PB, cuts both to the stretch they
// share and tests that stretch with Confused. On success it returns a new line in the container,
// cut to the stretch, and the parameters of the stretch's end on curve and border. Otherwise it
// returns null and leaves both outputs untouched.
ZYLPLine* ZYLPartImportedEdgeBase::IsConfusedWithIsopare(ZYLGeoFactory* iFactory, ZYLCurve* iCurve,
                                                         const ZYLCrvLimits& iLimits, ZYLPLine* iBorder,
                                                         const ZYLCrvLimits& iBorderLimits,
                                                         ZYLCrvParam& oEndOnCurve, ZYLCrvParam& oEndOnBorder,
                                                         double, double iLengthTol) {
  // These points are made only to read their parameters, so every way out removes them from the
  // container, the error path included.
  std::vector<ZYLPointOnCurve*> made;
  try {
    const double tol = iLengthTol;
    // Each point: its curve parameter and position.
    struct P {
      double t = 0;
      ZYLMathPoint x;
    };
    const auto at = [&](ZYLCurve* c, double t) {
      P p;
      p.t = t;
      p.x = c->Eval(ZYLCrvParam(t));
      return p;
    };
    P A = at(iCurve, iLimits.GetLow()), B = at(iCurve, iLimits.GetHigh());
    P PA = at(iBorder, iBorderLimits.GetLow()), PB = at(iBorder, iBorderLimits.GetHigh());
    const auto close = [&](const P& a, const P& b) { return a.x.DistanceTo(b.x) < tol; };
    bool ss = close(A, PA), es = close(B, PA), se = close(A, PB), ee = close(B, PB);
    // The curve's start touches both ends of the border, as on a closed border. Distance cannot
    // decide then, so the tangents do: pointing the same way, the start belongs to the low end,
    // otherwise to the high end.
    if (ss && se) {
      const double dot = iBorder->EvalFirstDeriv(ZYLCrvParam(PA.t)) * iCurve->EvalFirstDeriv(ZYLCrvParam(A.t));
      ss = dot > 0;
      se = !ss;
    }
    // The same choice for the curve's end, with the tangents taken there.
    if (es && ee) {
      const double dot = iBorder->EvalFirstDeriv(ZYLCrvParam(PB.t)) * iCurve->EvalFirstDeriv(ZYLCrvParam(B.t));
      ee = dot > 0;
      es = !ee;
    }
    // The curve runs against the border. Swapping PA and PB lets the steps below treat it as the
    // direct case: on a border from 0 to 10 followed from 10 down to 0, PA becomes 10, PB becomes
    // 0, and start and end both match.
    if (es || se) {
      std::swap(PA, PB);
      const bool oldSe = se, oldEs = es;
      ss = oldSe;
      ee = oldEs;
      es = se = false;
    }
    bool swapAtEnd = false;
    const auto locate = [&](const ZYLMathPoint& x, ZYLCurve* c, P& out) {
      ZYLPointOnCurve* found = GetPositionOnCurve(iFactory, x, c, tol, tol);
      if (!found) return false;
      made.push_back(found);
      out.t = ParamOf(found);
      out.x = c->Eval(ZYLCrvParam(out.t));
      return true;
    };
    // The border's far end meets no end of the curve. If it lies on the curve, the curve goes on
    // past the border and is cut there: a curve from 0 to 10 that leaves the border at 6 gets B at
    // 6.
    if (!close(PB, A) && !close(PB, B)) {
      P found;
      if (locate(PB.x, iCurve, found)) {
        if (!close(found, B)) {
          B = found;
          ee = true;
        }
      } else if (!close(PA, A) && !close(PA, B)) {
        // The curve starts inside the border and runs back over its low end. With a border from 0
        // to 10 entered at 3, B moves to the curve's point at border parameter 0, the start is
        // then located as PB = 3, and the final swap gives PA = 3 and PB = 0.
        if (locate(PA.x, iCurve, found)) {
          ZYLPartTracePrint(6, "WARNING: modif ARL pour bord utilise \n");
          if (!close(found, A) && !close(found, B)) {
            B = found;
            es = true;
            swapAtEnd = true;
          }
        }
      }
    }
    // The start lies at no border end, so it has to lie within the border; if it cannot be located
    // there, the two do not overlap from the start and there is no match.
    if (!ss && !se) {
      P found;
      if (!locate(A.x, iBorder, found)) {
        for (ZYLPointOnCurve* p : made) ZYLPartRemove(iFactory, p);
        return nullptr;
      }
      if (es) {
        ZYLPartTracePrint(6, "WARNING: (2) modif ARL pour bord utilise \n");
        PB = found;
      } else {
        PA = found;
      }
    }
    // The curve stops before the border does, so the border is cut instead: if the curve ends at
    // border parameter 4 of 10, PB becomes 4.
    if (!es && !ee) {
      P found;
      if (!locate(B.x, iBorder, found)) {
        for (ZYLPointOnCurve* p : made) ZYLPartRemove(iFactory, p);
        return nullptr;
      }
      PB = found;
    }
    if (swapAtEnd) std::swap(PA, PB);
    ZYLPLine* copy = nullptr;
    // A stretch without length on either side is no match, even though its ends coincide.
    if (std::fabs(B.t - A.t) > 0 && std::fabs(PB.t - PA.t) > 0 &&
        Confused(iFactory, iCurve, A.t, B.t, iBorder, PA.t, PB.t, tol)) {
      double u0 = 0, v0 = 0, du = 0, dv = 0;
      iBorder->GetOrigin(u0, v0);
      iBorder->GetDirection(du, dv);
      const bool constU = du == 0.0;
      const char axis = constU ? 'U' : 'V';
      const double fixed = constU ? u0 : v0;
      ZYLPartTracePrint(6, "3D Curve confused with Isopare %c=%lf\n", axis, fixed);
      const ZYLSurParam pa = ZYLPartUVAt(iBorder, PA.t), pb = ZYLPartUVAt(iBorder, PB.t);
      ZYLPartTracePrint(6, "relimited by %lf,%lf,%lf (%c=%lf)\n", PA.x[0], PA.x[1], PA.x[2], constU ? 'V' : 'U',
                        constU ? pa.GetParamV() : pa.GetParamU());
      ZYLPartTracePrint(6, "and          %lf,%lf,%lf (%c=%lf)\n", PB.x[0], PB.x[1], PB.x[2], constU ? 'V' : 'U',
                        constU ? pb.GetParamV() : pb.GetParamU());
      oEndOnBorder = ZYLCrvParam(PB.t);
      oEndOnCurve = ZYLCrvParam(B.t);
      // The copy keeps the origin and direction of the border, so a parameter means the same on
      // both. Its limits are sorted and thus do not show which way the curve runs; the end
      // parameter given above does.
      copy = iFactory->CreatePLine(iBorder->GetSurface(), ZYLSurParam(u0, v0), du, dv,
                                   ZYLCrvLimits(std::min(PA.t, PB.t), std::max(PA.t, PB.t)));
    }
    for (ZYLPointOnCurve* p : made) ZYLPartRemove(iFactory, p);
    return copy;
  } catch (ZYLErrorException& e) {
    for (ZYLPointOnCurve* p : made) ZYLPartRemove(iFactory, p);
    Caught("IsConfusedWithIsopare", e.Take());
  }
}

void ZYLPartImportedEdgeBase::AddAlternate(ZYLPLine* iBorder) {
  if (!_alternates) _alternates = new ZYLListValZYLBaseUnknown_var;
  _alternates->Append(ZYLBaseUnknown_var(dynamic_cast<ZYLBaseUnknown*>(static_cast<ZYLKRNObject*>(iBorder))));
}

// Puts the new line in the slot of the old one. With a null iBy the slot stays and holds an empty
// handle, so the positions of the other alternates do not shift.
void ZYLPartImportedEdgeBase::ReplaceAlternate(ZYLPLine* iBorder, ZYLPLine* iBy) {
  if (!_alternates || !iBorder) return;
  ZYLBaseUnknown* border = dynamic_cast<ZYLBaseUnknown*>(static_cast<ZYLKRNObject*>(iBorder));
  ZYLBaseUnknown_var by(iBy ? dynamic_cast<ZYLBaseUnknown*>(static_cast<ZYLKRNObject*>(iBy)) : nullptr);
  for (int i = 1; i <= _alternates->Size(); ++i)
    if ((*_alternates)[i].Get() == border) _alternates->Replace(i, by);
}

// Looks for a border through the initial point that the curve follows. If one is found, its cut
// copy is returned, the initial point moves to the end of the shared stretch, and oPartial tells
// whether some of the curve is left to treat. Null means that no border fits.
ZYLPLine* ZYLPartImportedEdgeBase::IsConfusedWithSurfaceEdge(ZYLGeoFactory* iFactory,
                                                             ZYLPartImportedWorkingSurface* iSurface,
                                                             ZYLCurve* iCurve, double iOperatorTol, double iLengthTol,
                                                             ZYLSurParam& ioInit, ZYLCrvParam& oEnd,
                                                             unsigned char& oPartial) {
  try {
    ZYLPartTracePrint(6, "START %s::IsConfusedWithSurfaceEdge\n", _variant.className);
    ZYLSurface* surface = iSurface ? iSurface->GetC2Surface() : nullptr;
    if (!surface || !iCurve) return nullptr;
    const ZYLCrvLimits limits = iCurve->GetLimits();
    double du = 0, dv = 0;
    GetDeltaParam(surface, ioInit, iOperatorTol, iLengthTol, du, dv);
    struct Border {
      ZYLPartImportedIsoCurve* iso;
      double value;
      bool isU;
      short side;
    };
    // The order counts: the first border that matches becomes the preferred one, so the low sides
    // come before the high sides.
    const Border borders[] = {{iSurface->GetIsoUMin(), iSurface->GetParamIsoUMin(), true, 0},
                              {iSurface->GetIsoVMin(), iSurface->GetParamIsoVMin(), false, 0},
                              {iSurface->GetIsoUMax(), iSurface->GetParamIsoUMax(), true, 1},
                              {iSurface->GetIsoVMax(), iSurface->GetParamIsoVMax(), false, 1}};
    ZYLPLine* first = nullptr;
    ZYLPLine* second = nullptr;
    bool lastWasV = false;
    ZYLCrvParam endOnBorder;
    for (const Border& b : borders) {
      const double at = b.isU ? ioInit.GetParamU() : ioInit.GetParamV();
      // Only borders within one tolerance step of the initial point are worth the costly
      // comparison. At a pole the U step is infinite, so both U borders are tried there.
      if (!(std::fabs(at - b.value) < (b.isU ? du : dv)) || !b.iso) continue;
      ZYLPLine* line = b.iso->ReturnAssociatedPCurve(iSurface, b.side);
      if (!line) continue;
      ZYLPLine* match = IsConfusedWithIsopare(iFactory, iCurve, limits, line, line->GetLimits(), oEnd, endOnBorder,
                                              iOperatorTol, iLengthTol);
      lastWasV = !b.isU;
      if (!match) continue;
      // The border parameter of the match's end is kept with it.
      if (!first) {
        first = match;
      } else {
        ZYLPartRemove(iFactory, second);
        second = match;
      }
    }
    if (!first) return nullptr;
    const auto settle = [&](ZYLPLine* iChosen) {
      // The initial point moves to the end of the shared stretch (the copy
      // keeps its border's parameters).
      ioInit = ZYLPartUVAt(iChosen, endOnBorder.GetParam());
      // The exact comparison works because the end parameter is the curve's own high limit unless
      // the match had to cut the curve short.
      oPartial = oEnd.GetParam() != limits.GetHigh() ? 1 : 0;
      return iChosen;
    };
    if (!second) return settle(first);
    // Two borders match when the curve lies on a seam, which is a limit of the surface on both
    // sides. Both are kept as alternates, so the face can still take the one not chosen here.
    AddAlternate(first);
    AddAlternate(second);
    if (_variant.onSurface) return settle(first);
    // The side is chosen by its distance from the initial point, which must be read before settle
    // moves it. With sides at U = 0 and U = 6.28 and a start at U = 0, the distances are 0 and
    // 6.28 and the first side wins.
    const ZYLSurParam s1 = ZYLPartUVAt(first, first->GetLimits().GetLow());
    const ZYLSurParam s2 = ZYLPartUVAt(second, second->GetLimits().GetLow());
    double a1 = 0, a2 = 0, init = 0;
    if (lastWasV) {
      a1 = s1.GetParamV(), a2 = s2.GetParamV(), init = ioInit.GetParamV();
      ZYLPartTracePrint(6, "  FirstEdge: V=%lf  AlternateEdge: V=%lf   Init.V=%lf\n", a1, a2, init);
    } else {
      a1 = s1.GetParamU(), a2 = s2.GetParamU(), init = ioInit.GetParamU();
      ZYLPartTracePrint(6, "  FirstEdge: U=%lf  AlternateEdge: U=%lf   Init.U=%lf\n", a1, a2, init);
    }
    const double d1 = std::fabs(a1 - init), d2 = std::fabs(a2 - init);
    // At a pole every U is the same point: U distances decide nothing (the
    // end of the seam's first use would otherwise take the same side again).
    const bool uMeaningless = !lastWasV && AtPole(surface, ioInit, iFactory->GetResolution());
    ZYLPLine* chosen = first;
    // Where distance decides nothing, a sphere takes the first side for the first edge of the loop
    // and the second side for later ones, so that two uses of the seam do not fall on the same
    // side. Other surfaces keep the first side.
    if (uMeaningless) chosen = dynamic_cast<ZYLSphere*>(surface) && !_firstInLoop ? second : first;
    else if (d1 < kBorderChoice && d2 > kBorderChoice) chosen = first;
    else if (d1 > kBorderChoice && d2 < kBorderChoice) chosen = second;
    else if (dynamic_cast<ZYLSphere*>(surface)) chosen = _firstInLoop ? first : second;
    return settle(chosen);
  } catch (ZYLErrorException& e) {
    Caught("IsConfusedWithSurfaceEdge", e.Take());
  }
}

// Returns a reversed copy when the border runs against the curve, and null when it can be used as
// it is, so null is no error for the caller. The border given is not removed.
ZYLPLine* ZYLPartImportedEdgeBase::SameOrientation(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, ZYLPLine* iBorder) {
  const double s = iBorder->GetLimits().GetLow(), e = iBorder->GetLimits().GetHigh();
  if (e < s) {
    ZYLPartTracePrint(6, "<E> ZYLPartImportedEdge::SameOrientation: start = %lf < end =%lf\n", s, e);
    return nullptr;
  }
  // Two points near the start but off the ends, where a closed curve would give an ambiguous
  // parameter. Their order on the curve shows the direction: for limits 0 and 10 they lie at 1 and
  // 2, and nearest curve parameters of 7 and 6 mean opposite directions.
  const ZYLMathPoint p1 = iBorder->Eval(ZYLCrvParam(s + 0.1 * (e - s)));
  const ZYLMathPoint p2 = iBorder->Eval(ZYLCrvParam(s + 0.2 * (e - s)));
  ZYLPartTracePrint(6, "SameOrientation: P1 = %lf, %lf, %lf\n", p1[0], p1[1], p1[2]);
  ZYLPartTracePrint(6, "SameOrientation: P2 = %lf, %lf, %lf\n", p2[0], p2[1], p2[2]);
  ZYLCrvParam t1, t2;
  {
    // Created with 0 as last argument, this operator is read without a Run, unlike those in
    // Confused, which are created with 1, given limits and then run.
    std::unique_ptr<ZYLDistanceMinPtCrv> d(ZYLDynCreateDistanceMin(iFactory, p1, iCurve, 0));
    d->GetParam(t1);
  }
  {
    std::unique_ptr<ZYLDistanceMinPtCrv> d(ZYLDynCreateDistanceMin(iFactory, p2, iCurve, 0));
    d->GetParam(t2);
  }
  if (!(t1 > t2)) return nullptr;
  ZYLPartTracePrint(6, "SameOrientation: inversion de la pcurve\n");
  // Built from the two surface points in reverse order, so the new line has its own parameters;
  // values taken on the old border do not apply to it.
  return iFactory->CreatePLine(iBorder->GetSurface(), ZYLPartUVAt(iBorder, e), ZYLPartUVAt(iBorder, s));
}

namespace {
double ParamOf(ZYLPointOnCurve* iPoint) { return iPoint->GetParam().GetParam(); }
}  // namespace
