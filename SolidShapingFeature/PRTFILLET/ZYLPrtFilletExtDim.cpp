/*
 * Draws the radius dimensions of an edge fillet: it registers the radius parameters, finds the
 * edge each belongs to and turns edge and radius into an arc with its ends, centre and tangent. A
 * fillet of constant type is read from its object list, other types from their ribbons and the
 * radii in them. The queries end in GetQuickMathDimensionforGivenEdge, which picks the body and
 * lets ZYLPrtFilletSectionArc compute the arc. Geometry and limit features made on the way belong
 * to the part, so each step removes what it made once the values are read.
 */
#include "ZYLPrtFilletExtDim.h"

#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLCkeParm.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLFeatContainer.h"
#include "ZYLFilletTools.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMathPlane.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtEdgeFillet.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLPrtErrors.h"
#include "ZYLPointOnCurve.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLRibbonHomotopy.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"
#include "ZYLMfProcReport.h"

ZYLImplementClass(ZYLPrtFilletExtDim, ZYLBaseUnknown, ZYLDataExtension, "EdgeFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtFilletExtDim);

namespace {

using DimObjects = ZYLListVal<ZYLISpecObject_var>;
// The fillet type with one radius for all its objects; any other value is handled through the
// ribbon and radius lists.
constexpr int DimConstant = 0;

template <class Operation>
auto DimTraced(const char* iName, Operation iOperation) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtFilletExtDim::") + iName).c_str());
  return ZYLPrtFTraced((std::string("ERROR in ZYLPrtFilletExtDim::") + iName).c_str(), iOperation);
}

// The report history of the fillet's part (null outside one).
const ZYLMfReportHistory* HistoryOf(ZYLSpecObject* iFeature) {
  // A null feature is passed on as a null container, so callers may use this before they have
  // checked the feature.
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iFeature ? iFeature->GetFeatContainer() : nullptr));
  return part ? part->GetBRepContainer() : nullptr;
}

std::string NameOf(ZYLSpecObject* iFeature) {
  return iFeature ? std::string(ZYLPrtFHandler(iFeature)->GetName().ConvertToChar()) : std::string();
}

ZYLICkeParm_var HandleOf(ZYLCkeParm* iParm) {
  return iParm ? ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(iParm->GetLiteral())) : ZYLICkeParm_var();
}

// Compares the parameters by address: two radii that both hold 5 are still different, and a null
// on either side never matches.
bool SameParm(const ZYLICkeParm_var& iParm, ZYLCkeParm* iOther) {
  return iParm && iOther && iParm->GetParm() == iOther;
}

// The edge cells of an object on the current result; none when it is lost there.
std::vector<ZYLEdge*> DimEdges(const ZYLISpecObject_var& iObject) {
  std::vector<ZYLEdge*> edges;
  try {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iObject ? iObject->GetImplementationValue("ZYLEdge")
                                                                  : nullptr);
    for (int i = 1; values && i <= values->Size(); ++i)
      if (auto* edge = dynamic_cast<ZYLEdge*>((*values)[i].Get())) edges.push_back(edge);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    // Edges gathered before the error are dropped too, so a caller gets the whole set or nothing
    // and can take an empty result as "try the faces".
    edges.clear();
  }
  return edges;
}

bool HasFaces(const ZYLISpecObject_var& iObject) {
  try {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iObject ? iObject->GetImplementationValue("ZYLFace")
                                                                  : nullptr);
    return values && values->Size() > 0;
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return false;
  }
}

// The feature standing for the first limit edge of a face object (the
// others removed again); null when there is none.
ZYLISpecObject_var FirstLimit(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iFace) {
  ZYLISpecObject_var input;
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(iFeature));
  // Without the access interface the input stays null and is handed to GetLimits that way.
  if (inOut) inOut->GetInputFeature(input);
  std::unique_ptr<ZYLListValZYLISpecObject_var> limits(GetLimits(iFace, ZYLPrtFHandler(iFeature), input, 1));
  if (!limits || limits->Size() == 0) return ZYLISpecObject_var();
  const ZYLISpecObject_var first = (*limits)[1];
  // The list counts from 1, so starting at 2 spares the first limit, which is returned. It is a
  // feature made for this query, and whoever receives it has to remove it.
  for (int i = 2; i <= limits->Size(); ++i) {
    LifeCycleObject_var life((*limits)[i].Get());
    if (life) life->remove(1);
  }
  return first;
}

// The edges of an object: its own, or the limit edges of a face object.
std::vector<ZYLEdge*> ObjectEdges(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iObject,
                                  ZYLISpecObject_var* oLimit = nullptr) {
  std::vector<ZYLEdge*> edges = DimEdges(iObject);
  // Faces are tried only when the object gave no edge of its own, so an edge object never causes
  // limit features to be made.
  if (edges.empty() && HasFaces(iObject)) {
    const ZYLISpecObject_var limit = FirstLimit(iFeature, iObject);
    edges = DimEdges(limit);
    // A caller that passes oLimit receives the limit feature and must remove it; for the others it
    // is removed here, after its edges have been read.
    if (oLimit) {
      *oLimit = limit;
    } else if (LifeCycleObject_var life(limit.Get()); life) {
      life->remove(1);
    }
  }
  return edges;
}

std::vector<ZYLISpecObject_var> RibbonsOf(ZYLSpecObject* iFeature) {
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(iFeature);
  return access ? ZYLPrtFilletList(access.Get(), ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(access.Get()))
                : std::vector<ZYLISpecObject_var>();
}

std::vector<ZYLISpecObject_var> RadiiOf(const ZYLISpecObject_var& iRibbon) {
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(iRibbon);
  return access ? ZYLPrtFilletList(access.Get(),
                                   ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonFilletRadiusList(access.Get()))
                : std::vector<ZYLISpecObject_var>();
}

ZYLISpecObject_var FirstObjectOf(const ZYLISpecObject_var& iRibbon) {
  ZYLIPrtEdgeRibbon_var ribbon(iRibbon.Get());
  std::unique_ptr<DimObjects> objects(ribbon ? ribbon->GetObject() : nullptr);
  return objects && objects->Size() > 0 ? (*objects)[1] : ZYLISpecObject_var();
}

// The fillets' input error of an edge search that found no edge.
bool NoEdgeFound(ZYLError* iError) {
  // The message id is tested for null first, because a std::string cannot be built from a null
  // pointer.
  return iError->IsAKindOf(ZYLPrtFilletInputError::ClassName()) && iError->GetMsgId() &&
         std::string(iError->GetMsgId()) == "PrtFilletInp10";
}

// The edge of the object's chain that carries a fillet radius's place, with
// the parameter of the point found there on oCurve; null when none (an
// internal report error, or no edge carrying it: "PrtFilletInp10").
ZYLEdge* SupportOf(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iRadius, const ZYLISpecObject_var& iObject,
                   double& oParam, ZYLCurve*& oCurve) {
  // Reset before any early return: -1 means that no place is known, and callers rely on this to
  // choose the middle of the edge.
  oParam = -1.0;
  oCurve = nullptr;
  ZYLIEdgeFillet_var fillet(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLIPrtFilletRadius_var radius(iRadius.Get());
  if (!fillet || !radius) return nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iFeature->GetFeatContainer()));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLPointOnCurve* point = nullptr;
  ZYLEdge* edge = nullptr;
  try {
    edge = fillet->GetSupportEdge(radius->GetObject(), iObject, point, oCurve);
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    // Peek leaves the error in the exception, so an error of another kind is thrown on intact.
    // Only the two expected kinds are taken out and flushed, and they count as "no edge".
    if (!NoEdgeFound(error) && !error->IsAKindOf(ZYLReportInternalError::ClassName())) throw;
    e.Take()->Flush();
    edge = nullptr;
  }
  if (point) {
    // The parameter has to be read before the point is removed from the factory.
    oParam = point->GetParam().GetParam();
    // The point found on the edge's curve is the caller's.
    if (factory) factory->Remove(static_cast<ZYLKRNObject*>(point));
  }
  // A curve is handed out only together with an edge and a parameter of 0 or more. An edge found
  // without a parameter is still returned, and its arc is then placed at the middle of the edge.
  if (!edge || oParam < 0) oCurve = nullptr;
  return edge;
}

// The edge decoded in the context of the fillet: a reference edge picked on
// it (null without edge).
ZYLBaseUnknown_var DecodedOnFillet(ZYLSpecObject* iFeature, ZYLEdge* iEdge) {
  if (!iEdge) return ZYLBaseUnknown_var();
  ZYLIBRepAccess* access = ZYLBRepDecodeInScope(nullptr, iEdge, ZYLPrtFHandler(iFeature));
  ZYLBaseUnknown_var element(access);
  // Released only after the handle has been built from it; the other way round the element could
  // already be gone.
  if (access) access->Release();
  return element;
}

// Whether a curve runs along a circle of space (a circle, a p-circle of a
// plane, or an edge curve with such a component), and the circle's centre.
bool CircleCentre(ZYLCurve* iCurve, ZYLMathPoint& oCentre, int iDepth = 0) {
  if (auto* circle = dynamic_cast<ZYLCircle*>(iCurve)) {
    oCentre = circle->GetCenter();
    return true;
  }
  // Restricted to planes: a circle in the parameters of a curved surface need not be a circle in
  // space. The centre is found in u, v and then evaluated on the plane.
  if (auto* pcircle = dynamic_cast<ZYLPCircle*>(iCurve); pcircle && dynamic_cast<ZYLPlane*>(pcircle->GetSurface())) {
    double u = 0, v = 0;
    pcircle->GetCenter(u, v);
    oCentre = pcircle->GetSurface()->EvalPoint(ZYLSurParam(u, v));
    return true;
  }
  auto* edge = dynamic_cast<ZYLEdgeCurve*>(iCurve);
  // Edge curves of edge curves nest a few levels at most.
  constexpr int MaxDepth = 4;
  // Components are searched depth first and the first circle found decides the centre. Levels 0 to
  // 3 are opened, so a circle at level 4 is still recognised while an edge curve there is not
  // opened further, which bounds the recursion.
  for (int i = 1; edge && iDepth < MaxDepth && i <= edge->GetNumberOfCurves(); ++i)
    if (CircleCentre(edge->GetCurve(i), oCentre, iDepth + 1)) return true;
  return false;
}

}  // namespace

ZYLSpecObject* ZYLPrtFilletExtDim::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

void ZYLPrtFilletExtDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }

void ZYLPrtFilletExtDim::Register(ZYLIDimProvider* iProvider) {
  DimTraced("Register", [&] {
    ZYLIEdgeFillet_var fillet(static_cast<ZYLBaseUnknown*>(Feature()));
    // Leaves before Open, so there is no handle to close on this path.
    if (!iProvider || !fillet) return;
    const int handle = iProvider->Open(ZYLPrtFHandler(Feature())->GetName().ConvertToChar());
    std::unique_ptr<DimObjects> objects(fillet->GetObject());
    // A null parameter is skipped, so a radius feature without one adds no dimension and does not
    // stop the others.
    const auto add = [&](ZYLCkeParm* iParm) {
      if (iParm) iProvider->AddDimension(handle, ZYLDimSolution{iParm->GetName(), ZYLDimRadius, iParm->GetValueStored()});
    };
    if (fillet->GetFilletType() == DimConstant) {
      // Without object the radius is not offered (the provider had nothing of it under this handle).
      if (objects && objects->Size() > 0) add(fillet->GetRadiusParm());
    } else {
      // One dimension for each radius that has a parameter: two ribbons with 2 and 3 such radii
      // register 5.
      for (const ZYLISpecObject_var& ribbon : RibbonsOf(Feature()))
        for (const ZYLISpecObject_var& radius : RadiiOf(ribbon))
          if (ZYLIPrtFilletRadius_var place(radius.Get()); place) add(place->GetRadiusParm());
    }
    // Both branches arrive here, so the handle is closed even when nothing was added.
    iProvider->Close(handle);
  });
}

void ZYLPrtFilletExtDim::GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst,
                                     ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletExtDim::GetElements");
  GetElementsWithContainer(iParm, oFirst, oSecond, oThird, Feature() ? Feature()->GetFeatContainer() : nullptr);
}

void ZYLPrtFilletExtDim::GetElementsWithContainer(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst,
                                                  ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird,
                                                  ZYLFeatContainer*) {
  DimTraced("GetElementsWithContainer", [&] {
    // The objects are read on the fillet's input, also once its result is built.
    const ZYLMfBuildDecodeScope onInput(HistoryOf(Feature()), NameOf(Feature()));
    // Cleared before the early returns, so a foreign parameter or a fillet without objects gives
    // three null elements and not the caller's old ones. Only the first is ever filled.
    oFirst = oSecond = oThird = ZYLBaseUnknown_var();
    ZYLIEdgeFillet_var fillet(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!fillet) return;
    ZYLISpecObject_var object;
    if (fillet->GetFilletType() == DimConstant) {
      if (!SameParm(iParm, fillet->GetRadiusParm())) return;
      std::unique_ptr<DimObjects> objects(fillet->GetObject());
      if (objects && objects->Size() > 0) object = (*objects)[1];
    } else {
      // The test on object keeps the first match whose ribbon has an object. A matching radius in
      // a ribbon without objects leaves object null, and the search goes on.
      for (const ZYLISpecObject_var& ribbon : RibbonsOf(Feature()))
        for (const ZYLISpecObject_var& radius : RadiiOf(ribbon))
          if (ZYLIPrtFilletRadius_var place(radius.Get()); place && !object && SameParm(iParm, place->GetRadiusParm()))
            object = FirstObjectOf(ribbon);
    }
    if (!object) return;
    ZYLISpecObject_var limit;
    const std::vector<ZYLEdge*> edges = ObjectEdges(Feature(), object, &limit);
    if (!edges.empty()) oFirst = DecodedOnFillet(Feature(), edges.front());
    // Removed after the decoding, since the edge may have been read through this limit feature.
    if (LifeCycleObject_var life(limit.Get()); life) life->remove(1);
  });
}

void ZYLPrtFilletExtDim::GetTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                          ZYLDimMath& ioGeometry) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletExtDim::GetTempDimension");
  ZYLPrtTrace().TraPutLN(std::string(50, '=').c_str());
  GetQuickTempDimension(iParm, ioConstraint, ioGeometry, 0);
}

void ZYLPrtFilletExtDim::GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                               ZYLDimMath& ioGeometry, int iFlags) {
  ZYLPrtTrace().TraPutLN(std::string(50, '=').c_str());
  DimTraced("GetQuickTempDimension", [&] {
    // The objects are read on the fillet's input, also once its result is built.
    const ZYLMfBuildDecodeScope onInput(HistoryOf(Feature()), NameOf(Feature()));
    ZYLIEdgeFillet_var fillet(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!fillet) return;
    // The two flag bits are tested independently: a caller can have the constraint alone, the
    // geometry alone, or both from one call.
    if (iFlags & ZYLPrtFilletDimConstraint) {
      ZYLPrtTrace().TraPutLN("Creation de la TempDim");
      ioConstraint = ZYLDimTempCst(ZYLPrtFilletConstraintKind, iParm, 1, 1);
      ioConstraint.quick = 1;
      ioConstraint.SetPreview(1);
    }
    if (!(iFlags & ZYLPrtFilletDimGeometry)) return;
    ZYLPrtTrace().TraPutLN("Calcul de la cote");
    ZYLISpecObject_var object;
    if (fillet->GetFilletType() != DimConstant) {
      // The last ribbon holding the parameter gives the edge: its first
      // fillet radius of the parameter, on the chain of its first object.
      ZYLEdge* edge = nullptr;
      // Stays -1 with a null edge when no radius matches; the arc is then drawn at the origin
      // instead of on the fillet.
      double param = -1.0;
      ZYLCurve* curve = nullptr;
      for (const ZYLISpecObject_var& ribbon : RibbonsOf(Feature()))
        for (const ZYLISpecObject_var& radius : RadiiOf(ribbon))
          if (ZYLIPrtFilletRadius_var place(radius.Get()); place && SameParm(iParm, place->GetRadiusParm())) {
            object = FirstObjectOf(ribbon);
            if (!object) return;
            edge = SupportOf(Feature(), radius, object, param, curve);
            // Leaves only this ribbon's radii. The outer loop goes on, so with matches in ribbons
            // 1 and 3 the edge, parameter and curve of ribbon 3 replace those of ribbon 1
            // together.
            break;
          }
      GetQuickMathDimensionforGivenEdge(iParm, ioGeometry, edge, nullptr, param, 1, ZYLMathPoint(0, 0, 0), curve);
      return;
    }
    {
      std::unique_ptr<DimObjects> objects(fillet->GetObject());
      if (!objects || objects->Size() == 0) return;
      object = (*objects)[1];
    }
    ZYLISpecObject_var limit;
    const std::vector<ZYLEdge*> edges = object ? ObjectEdges(Feature(), object, &limit) : std::vector<ZYLEdge*>();
    if (LifeCycleObject_var life(limit.Get()); life) life->remove(1);
    // The parameter -1 asks for the middle of the first edge. With no edge at all the arc is drawn
    // at the origin, so the caller still gets a geometry.
    GetQuickMathDimensionforGivenEdge(iParm, ioGeometry, edges.empty() ? nullptr : edges.front(), nullptr, -1.0, 1,
                                      ZYLMathPoint(0, 0, 0));
  });
}

// Computes the arc in three steps: a point and tangent on the edge, then the section found by the
// homotopy on the body, then, if that gave none, a quarter circle across the tangent. Returns 0
// with oArc untouched for a null factory or a negative radius, otherwise 1. The arc in the factory
// is temporary; only its points and tangent leave this function.
int ZYLPrtFilletSectionArc(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLEdge* iEdge, double iOnCurve, int iMode,
                           const ZYLMathPoint& iPoint, const ZYLMathVector& iNormal, double iRadius,
                           ZYLPrtFilletArc& oArc, ZYLCurve* iCurve) {
  if (!iFactory || iRadius < 0) return 0;
  double radius = iRadius;
  // The given normal and point serve when there is no edge, or an edge without a curve.
  ZYLMathVector tangent = iNormal;
  ZYLMathPoint point = iPoint;
  ZYLCurve* arc = nullptr;
  if (iEdge) {
    // A parameter has meaning only on its own curve: with iCurve it is evaluated there, without
    // iCurve on the edge's curve. Mixing the two would put the arc at another place along the
    // edge.
    if (iCurve && iOnCurve >= 0) {
      point = iCurve->Eval(ZYLCrvParam(iOnCurve));
      tangent = iCurve->EvalFirstDeriv(ZYLCrvParam(iOnCurve));
    } else if (ZYLEdgeCurve* support = iEdge->GetCurve(nullptr)) {
      ZYLCrvParam at;
      if (iOnCurve >= 0) {
        at = ZYLCrvParam(iOnCurve);
      } else {
        ZYLCrvParam w1, w2;
        iEdge->GetVerticesParamsOnEdgeCurve(&w1, &w2);
        // Halfway between the parameters of the edge's two vertices, not of the whole curve, which
        // may run beyond the edge.
        at.SetParam(0.5, w1, w2);
      }
      point = support->Eval(at);
      tangent = support->EvalFirstDeriv(at);
    }
    // A zero radius skips the homotopy and goes to the direct arc, as does a missing body.
    if (iMode == 1 && radius > 0 && iBody) {
      const ZYLConstantFilletTool tool(iFactory, radius);
      try {
        ZYLRibbonHomotopy homotopy(iBody, iEdge, point, iFactory, &tool);
        homotopy.Run();
        // The curve is taken only when the diagnostic is not 0; otherwise arc stays null and the
        // quarter circle below replaces it.
        if (homotopy.GetDiagnostic() != 0) arc = homotopy.GetCurve();
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();  // an edge the homotopy cannot take: the arc is made directly
      }
    }
  }
  if (!arc || iMode == 0) {
    if (arc) iFactory->Remove(static_cast<ZYLBaseUnknown*>(arc));
    // A circle of radius 0 would be degenerate, so the smallest length the factory resolves stands
    // in for it and the dimension still has a place.
    if (radius == 0.0) radius = iFactory->GetResolution();
    // A zero tangent cannot be normalised, so the X axis is used as the normal instead.
    const ZYLMathVector normal = tangent.Norm() > 0 ? tangent / tangent.Norm() : ZYLMathVector(1, 0, 0);
    // Builds two axes across the normal. For normal (1, 0, 0), x is (0, -1, 0) and y is (0, 0,
    // -1), so a radius of 5 about the origin gives an arc from (0, -5, 0) to (0, 0, -5).
    ZYLMathVector x = normal ^ ZYLMathVector(0, 0, 1);
    // A normal along Z makes the first product vanish, and dividing by its length would fail. The
    // Y axis then gives x: for (0, 0, 1) it is (-1, 0, 0).
    if (x.Norm() < 1e-9) x = normal ^ ZYLMathVector(0, 1, 0);
    x = x / x.Norm();
    const ZYLMathVector y = normal ^ x;
    arc = iFactory->CreateCircle(point, x, y, radius, ZYLCrvLimits(0.0, 3.14159265358979323846 / 2.0));
  }
  const ZYLCrvLimits limits = arc->GetLimits();
  oArc.first = arc->Eval(ZYLCrvParam(limits.GetLow()));
  oArc.second = arc->Eval(ZYLCrvParam(limits.GetHigh()));
  // The point on the edge is only the fallback centre, for a section that is not a circle. A
  // circle, whether from the homotopy or made here, gives its own centre.
  oArc.centre = point;
  if (auto* circle = dynamic_cast<ZYLCircle*>(arc)) oArc.centre = circle->GetCenter();
  oArc.tangent = tangent;
  // Has to follow the reads above, since ends and centre are taken from the arc while it exists.
  iFactory->Remove(static_cast<ZYLBaseUnknown*>(arc));
  return 1;
}

void ZYLPrtFilletExtDim::GetQuickMathDimensionforGivenEdge(const ZYLICkeParm_var& iParm, ZYLDimMath& ioGeometry,
                                                           ZYLEdge* iEdge, ZYLFace*, double iOnCurve, int iMode,
                                                           const ZYLMathPoint& iPoint, ZYLCurve* iCurve) {
  ZYLPrtTrace().TraPutLN(std::string(50, '=').c_str());
  DimTraced("GetQuickMathDimensionforGivenEdge", [&] {
    ZYLCkeParm* parm = iParm ? iParm->GetParm() : nullptr;
    // Without a radius there is no arc to draw: the geometry is left as it was.
    if (!parm) return;
    ZYLSpecObject* feature = Feature();
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
    ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
    if (!factory) return;
    ZYLBody* body = nullptr;
    // The body serves only the homotopy, so it is looked up just for an edge in mode 1.
    if (iEdge && iMode == 1) {
      try {
        body = GetBodyforContextualFeature(ZYLPrtFHandler(feature));
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();
      }
      // When the contextual body is missing or its search failed, the part's current body is used;
      // if that is null too, the arc is made directly.
      if (!body && part->GetBRepContainer()) body = part->GetBRepContainer()->GetCurrentBody();
    }
    ZYLPrtFilletArc arc;
    // (1, 0, 0) is the normal for a call without an edge. With the origin as point, this gives the
    // arc that stands for a radius whose edge was not found.
    if (!ZYLPrtFilletSectionArc(factory, body, iEdge, iOnCurve, iMode, iPoint, ZYLMathVector(1, 0, 0),
                                parm->GetValueStored(), arc, iCurve))
      return;  // a negative radius draws nothing
    ioGeometry.SetPoint(1, arc.first);
    ioGeometry.SetPoint(2, arc.second);
    ioGeometry.SetPoint(3, arc.centre);
    ioGeometry.SetCenter(arc.centre);
    // The directions are not unit vectors: on a circular arc the first two have the length of its
    // radius, and the third keeps the length of the curve's derivative.
    ioGeometry.SetDirection(1, arc.first - arc.centre);
    ioGeometry.SetDirection(2, arc.second - arc.centre);
    ioGeometry.SetDirection(3, arc.tangent);
  });
}

void ZYLPrtFilletExtDim::GetDimSolutions(ZYLDimSolution& ioSolution) {
  DimTraced("GetDimSolutions", [&] {
    // The objects are read on the fillet's input, also once its result is built.
    const ZYLMfBuildDecodeScope onInput(HistoryOf(Feature()), NameOf(Feature()));
    // A solution that already names a constraint is left as it came, with no geometry added.
    if (ioSolution.constraint) {
      ZYLPrtTrace().TraPutLN("une seule contrainte non autorisee");
      return;
    }
    ZYLIEdgeFillet_var fillet(static_cast<ZYLBaseUnknown*>(Feature()));
    if (!fillet) return;
    // Adds exactly one geometry at each call, also for a null edge or when no arc could be
    // computed. The parameter and curve must come from the same search, as in SectionArc's rule
    // for iCurve.
    const auto place = [&](const ZYLICkeParm_var& iParm, ZYLEdge* iEdge, double iOnCurve = -1.0,
                           ZYLCurve* iCurve = nullptr) {
      ZYLDimMath geometry;
      GetQuickMathDimensionforGivenEdge(iParm, geometry, iEdge, nullptr, iOnCurve, 1, ZYLMathPoint(0, 0, 0), iCurve);
      // The constraint and the decoded edge are looked up only when the caller asked for elements;
      // a null edge gives a null element.
      if (ioSolution.TestFlag(M_ELEMENTS))
        geometry.SetElements(ZYLBaseUnknown_var(ZYLMfDimConstraintOf(Feature(), iParm).Get()),
                             DecodedOnFillet(Feature(), iEdge), ZYLBaseUnknown_var(), ZYLBaseUnknown_var());
      ioSolution.Add(geometry);
    };
    if (fillet->GetFilletType() == DimConstant) {
      const ZYLICkeParm_var parm = HandleOf(fillet->GetRadiusParm());
      std::unique_ptr<DimObjects> objects(fillet->GetObject());
      ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
      ZYLBody* body = nullptr;
      try {
        // A failure here is absorbed: without a body the chains are not propagated and each object
        // is dimensioned on the edges it already has.
        body = GetBodyforContextualFeature(ZYLPrtFHandler(Feature()));
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();
      }
      // Propagation value 1 selects the minimal mode; any other value is treated as tangency.
      const ZYLPrtFilletPropagation mode = fillet->GetPropagation() == 1 ? ZYLPrtFilletMinimal : ZYLPrtFilletTangency;
      for (int i = 1; objects && i <= objects->Size(); ++i) {
        std::vector<ZYLEdge*> edges = ObjectEdges(Feature(), (*objects)[i]);
        // An edge object: its chain on the input solid, as the fillet's propagation reaches it.
        if (!edges.empty() && !DimEdges((*objects)[i]).empty() && part && body) {
          ZYLPrtTrace().TraPutLN("Calcul de la propagation");
          try {
            std::unique_ptr<ZYLListPtrZYLEdge> chain(::GetPropagation(part, (*objects)[i], mode, ZYLBody_var(body)));
            // The object's own edges are replaced only once a chain with edges is at hand. An
            // empty chain or a failed propagation therefore still leaves them to be dimensioned.
            if (chain && chain->Size() > 0) {
              edges.clear();
              for (int e = 1; e <= chain->Size(); ++e) edges.push_back((*chain)[e]);
            }
          } catch (ZYLErrorException& e) {
            e.Take()->Flush();
          }
        }
        for (ZYLEdge* edge : edges) {
          // One dimension for each edge: a chain of 3 edges gives 3 geometries, all of the same
          // parameter.
          place(parm, edge);
          // A circular edge: one more where each support plane, moved to
          // the circle's centre, meets it.
          ZYLMathPoint centre;
          ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
          auto* impl = dynamic_cast<ZYLPrtEdgeFillet*>(
              ZYLFindExtension(static_cast<ZYLBaseUnknown*>(Feature()), "ZYLPrtEdgeFillet"));
          if (!factory || !impl || !CircleCentre(edge->GetCurve(nullptr), centre)) continue;
          // A circular edge with two support planes can give 3 geometries: one at its middle and
          // one for each plane that meets it.
          for (const ZYLMathPlane& support : ioSolution.supports) {
            // Only the support's two directions are used; its own origin is replaced by the
            // circle's centre, so the plane cuts through the middle of the circle.
            ZYLPlane* plane = factory->CreatePlane(centre, support.GetFirstDirection(),
                                                   support.GetSecondDirection());
            ZYLPrtEdgePoint at;
            try {
              ZYLListPtrZYLEdge chain;
              chain.Append(edge);
              at = impl->SearchIntersection(factory, *plane, chain);
            } catch (ZYLErrorException& e) {
              // An input error means that this plane gives no place, and the next one is tried.
              // For any other error the temporary plane is removed first, since the throw skips
              // the removal below.
              if (!e.Peek()->IsAKindOf(ZYLPrtFilletInputError::ClassName())) {
                factory->Remove(static_cast<ZYLBaseUnknown*>(plane));
                throw;
              }
              e.Take()->Flush();
            }
            factory->Remove(static_cast<ZYLBaseUnknown*>(plane));
            if (at.Found()) place(parm, at.edge, at.param, at.curve);
          }
        }
      }
      return;
    }
    // The result follows the order of the ribbons and, within each, of its radii.
    for (const ZYLISpecObject_var& ribbon : RibbonsOf(Feature())) {
      const ZYLISpecObject_var object = FirstObjectOf(ribbon);
      // Ends the whole call, not just this ribbon; geometries already added stay in the solution.
      if (!object) return;
      for (const ZYLISpecObject_var& radius : RadiiOf(ribbon))
        if (ZYLIPrtFilletRadius_var at(radius.Get()); at) {
          double param = -1.0;
          ZYLCurve* curve = nullptr;
          ZYLEdge* edge = SupportOf(Feature(), radius, object, param, curve);
          // A radius whose edge was not found still adds its geometry, drawn at the origin, so the
          // number added matches the number of radii visited.
          place(HandleOf(at->GetRadiusParm()), edge, param, curve);
        }
    }
  });
}

