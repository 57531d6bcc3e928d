// An edge projected on a face, and a point deposited on an edge as an
// intersection vertex.
#include <algorithm>
#include <memory>
#include <utility>

#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLMathConstants.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLMathTransformation1D.h"
#include "ZYLMathTransformation2D.h"
#include "ZYLPCurveImage.h"
#include "ZYLSurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLInclusion.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPointParam.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeProjectionSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

[[noreturn]] void ZYLSubdEdgeProjectionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeProjectionSource, line);
}

// A sign or crossing not valuated; a topological status of a new edge.
constexpr int ZYLSubdEdgeProjectionUnvaluated = 5;
constexpr int ZYLSubdEdgeProjectionNoStatus = -1;

ZYLSubdBoundingBoxS* ZYLSubdEdgeProjectionSpan(ZYLSubdEdge* edge, int line) {
  ZYLSubdBoundingBox* box = edge->GetBox() ? edge->GetBox() : edge->CalculateBoxOnSupport();
  ZYLSubdBoundingBoxS* span = box ? box->GetS() : nullptr;
  if (!span || !span->GetSminSupportPoint() || !span->GetSmaxSupportPoint())
    ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, line);
  return span;
}

double ZYLSubdEdgeProjectionParam(ZYLPointOnEdgeCurve* point, const ZYLCurve* curve, int line) {
  double param = 0;
  if (!ZYLSubdParamOnCurve(point, curve, param)) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, line);
  return param;
}

// Removes a platform operator on every exit.
struct ZYLSubdEdgeProjectionRemove {
  void operator()(ZYLGeoOperator* op) const {
    if (op) op->Remove();
  }
};

// Samples of the parameter map of the image: a parameter of the edge
// curve to the image's, through the source p-curve and the image's map.
constexpr int ZYLSubdEdgeProjectionSamples = 15;

// The image of the source p-curve on the face's surface, its parameters at
// the source's ends, and the direction of the image against the source.
struct ZYLSubdEdgeProjectionImage {
  ZYLPCurve* curve = nullptr;
  double w = 0, z = 0;
  short direction = 1;
  ZYLMathTransformation1D map;  // source parameter to image parameter
};

// The canonical image through the face's 2D transformation; false when
// the transformation cannot carry the curve (nothing made then).
bool ZYLSubdEdgeProjectionCanonical(ZYLPCurve* source, ZYLSurface* target, const ZYLMathTransformation2D& transfo,
                                    double q0, double q1, ZYLSubdEdgeProjectionImage& image) {
  ZYLPCurve* made = nullptr;
  ZYLMathTransformation1D map;
  if (ZYLCreatePCurveImage(::GetFactory(), source, target, transfo, made, map) != 0 || !made) return false;
  image.curve = made;
  image.map = map;
  image.w = map * q0;
  image.z = map * q1;
  return true;
}

// The general projection of the source between q0 and q1 on the face's
// surface within the face's parameter box: exactly one curve (else
// 0x2000d after the count is printed).
void ZYLSubdEdgeProjectionGeneral(ZYLPCurve* source, ZYLSubdFace* face, ZYLSurface* target, double q0, double q1,
                                  ZYLSubdEdgeProjectionImage& image) {
  ZYLSubdBoundingBox* box = face->GetBox() ? face->GetBox() : face->CalculateBoxOnSupport();
  ZYLSubdBoundingBoxUV* uv = box ? box->GetUV() : nullptr;
  if (!uv) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 1993);
  std::unique_ptr<ZYLProjectionCrvSur, ZYLSubdEdgeProjectionRemove> op(CreateProjection(
      ::GetFactory(), source, ZYLCrvLimits(std::min(q0, q1), std::max(q0, q1)), target, *uv->GetGeometricBox(), 1));
  op->Run();
  const int count = op->GetNumberOfCurves();
  if (count != 1) {
    ZYLKRNOutput::GetDebugOutput() << "Projection generale KO : nb de courbes projetees = " << count << "\n";
    ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 1997);
  }
  op->BeginningCurve();
  op->NextCurve();
  image.curve = op->GetCurve();
  op->GetParamTransformation(image.map);
  image.w = image.map * q0;
  image.z = image.map * q1;
  const ZYLSubdDebug* debug = GetSubdDebug();
  if (debug->GetCheck() || debug->GetDumpEdge()) {
    const double startGap = source->Eval(ZYLCrvParam(q0)).DistanceTo(image.curve->Eval(ZYLCrvParam(image.w)));
    const double endGap = source->Eval(ZYLCrvParam(q1)).DistanceTo(image.curve->Eval(ZYLCrvParam(image.z)));
    ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
    if (startGap > debug->GetMaxMergeTol() || endGap > debug->GetMaxMergeTol()) {
      out << "PB projection PCurve sur Surface : \n"
          << "Distance Start Projete <-> Start Initial = " << startGap << "\n"
          << "Distance End   Projete <-> End   Initial = " << endGap << "\n";
      ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 2002);
    }
    const ZYLMathPoint points[4] = {source->Eval(ZYLCrvParam(q0)), source->Eval(ZYLCrvParam(q1)),
                                    image.curve->Eval(ZYLCrvParam(image.w)),
                                    image.curve->Eval(ZYLCrvParam(image.z))};
    out << "Parametres Arete    Source, Start = " << q0 << ", End " << q1 << "\n"
        << "Parametres Projetes Source, Start = " << image.w << ", End " << image.z << "\n";
    const char* const titles[2] = {"Projection sur Surface, Arete initiale Start = (",
                                   "Projection sur Surface, Arete projetee Start = ("};
    for (int i = 0; i < 2; ++i) {
      const ZYLMathPoint& a = points[2 * i];
      const ZYLMathPoint& b = points[2 * i + 1];
      out << titles[i] << a.GetX() << ", " << a.GetY() << ", " << a.GetZ() << "), End = (" << b.GetX() << ", " << b.GetY() << ", "
          << b.GetZ() << ")\n";
    }
  }
}

// The merged curve of the class's edge curve and the image's: the
// parameter map of the edge curve onto the image, sampled.
ZYLEdgeCurve* ZYLSubdEdgeProjectionMerged(ZYLEdgeCurve* own, ZYLPCurve* source,
                                          const ZYLSubdEdgeProjectionImage& image, double q0, double q1,
                                          ZYLPointOnEdgeCurve* a1, ZYLPointOnEdgeCurve* b1, ZYLPointOnEdgeCurve* pa,
                                          ZYLPointOnEdgeCurve* pb, double tolerance) {
  ZYLCrvParam e0, e1;
  if (!own->GetParamFromCurve(source, ZYLCrvParam(q0), e0) || !own->GetParamFromCurve(source, ZYLCrvParam(q1), e1))
    ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 1990);
  ZYLMathSetOfPointsND mapping(2, ZYLSubdEdgeProjectionSamples);
  for (int i = 0; i < ZYLSubdEdgeProjectionSamples; ++i) {
    const double x = e0.GetParam() + i * (e1.GetParam() - e0.GetParam()) / (ZYLSubdEdgeProjectionSamples - 1);
    ZYLCrvParam onSource;
    if (!own->GetParamOnCurve(ZYLCrvParam(x), source, onSource)) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 1991);
    const double couple[2] = {x, image.map * onSource.GetParam()};
    mapping.AddPoint(couple);
  }
  mapping.Simplify(ZYLEpsg);
  return ::GetFactory()->CreateMergedCurve(a1, b1, pa, pb, &mapping, tolerance);
}

// The edge projected on a face of another surface: the image p-curve (the
// canonical one through the face's 2D transformation, else the general
// projection), the class's edge curve merged with the image's, and an
// intersection edge on the image between the class's new extremity points.
void ZYLSubdEdgeProjectionOnOtherSurface(ZYLSubdEdge* edge, ZYLPCurve* source, ZYLSubdFace* face,
                                         ZYLSubdArrayOccurenceP* results) {
  auto* cls = dynamic_cast<ZYLCXEdge*>(edge->GetClass());
  ZYLPointOnEdgeCurve* a1 = edge->GetStart() ? edge->GetStart()->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* b1 = edge->GetEnd() ? edge->GetEnd()->ReturnPOEC() : nullptr;
  if (!cls || !a1 || !b1) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 1971);
  // The image's orientation against the class is this edge's times the
  // image's direction (1 or -1): an unset one is refused before anything
  // is made.
  const short mine = edge->GetOriVsClass();
  if (mine != ZYLSubdTrue && mine != ZYLSubdFalse) ZYLSubdEdgeProjectionRaise(ZYLSubdErrInvalidBoolean, 1982);
  short ownOrientation = ZYLSubdUnset;
  ZYLEdgeCurve* own = cls->GetCurve(&ownOrientation);
  ZYLSurface* target = face->RetrieveSurface();
  if (!own || !target) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 1972);
  const ZYLSubdDebug* debug = GetSubdDebug();
  if (debug->GetDumpEdge()) edge->SubdDumpEdge("Proj XYZ On Face - Arete Source");
  const double q0 = ZYLSubdEdgeProjectionParam(a1, source, 1975);
  const double q1 = ZYLSubdEdgeProjectionParam(b1, source, 1976);

  ZYLSubdEdgeProjectionImage image;
  // A kind of face that carries no 2D transformation refuses the question
  // (0x20002): it has none, and the general projection serves.
  const ZYLMathTransformation2D* transfo = nullptr;
  try {
    transfo = face->RetrieveTransfo2D();
  } catch (ZYLErrorException& e) {
    if (!e.Peek() || e.Peek()->GetId() != ZYLSubdErrVirtualMethodCallIllegal) throw;
    if (ZYLError* error = e.Take()) error->Flush();
  }
  if (transfo) {
    if (!ZYLSubdEdgeProjectionCanonical(source, target, *transfo, q0, q1, image) && debug->GetDumpEdge())
      ZYLKRNOutput::GetDebugOutput() << "Erreur dans la Projection canonique : on lance la projection generalisee\n";
  }
  if (!image.curve) ZYLSubdEdgeProjectionGeneral(source, face, target, q0, q1, image);
  if (image.w > image.z) image.direction = -1;

  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  ZYLSimCurve* imageCurve = factory->CreateSimCurve(image.curve);
  ZYLPointOnEdgeCurve* pa = factory->CreatePointOnEdgeCurve(imageCurve, ZYLCrvParam(image.w));
  ZYLPointOnEdgeCurve* pb = factory->CreatePointOnEdgeCurve(imageCurve, ZYLCrvParam(image.z));
  // Both projections give the image's parameter as an affine map of the
  // source's: the merged curve is made from that map, sampled (the
  // platform's edge-curve computation merges plain curves only, not the
  // class's edge curve with the image's).
  ZYLEdgeCurve* merged = ZYLSubdEdgeProjectionMerged(own, source, image, q0, q1, a1, b1, pa, pb, tolerance);
  if (!merged) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 2001);

  ZYLPointOnEdgeCurve *p1 = nullptr, *p2 = nullptr;
  const bool frozen = cls->IsFrozen() != 0;
  ZYLCXEdge* carrier = edge->CreatePOECOnMergedCurveAndComputeClass(merged, a1, b1, pa, pb, &p1, &p2);
  if (!carrier || !p1 || !p2) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 2003);
  const auto o = static_cast<ZYLSubdBoolean>(mine * image.direction);
  auto made = std::make_unique<ZYLSubdIntersectionEdge>(image.curve, o == ZYLSubdTrue ? p1 : p2,
                                                        o == ZYLSubdTrue ? p2 : p1);
  made->SetGeometricFeatures(static_cast<ZYLIntersectionSign>(ZYLSubdEdgeProjectionUnvaluated),
                             static_cast<ZYLSubdTopologicalStatus>(ZYLSubdEdgeProjectionNoStatus),
                             static_cast<ZYLIntersectionCrossing>(ZYLSubdEdgeProjectionUnvaluated));
  made->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  made->SetInter(nullptr);
  made->SetOriVsClass(o);
  if (debug->GetDumpEdge()) {
    made->SubdDumpEdge("Proj XYZ OnFace -  Arete Projection (MergedCurve)");
    ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
    out << "***** Dump MergedCurve " << merged->GetPersistentTag() << " ***** \n";
    ZYLEdgeCurveIterator curves(merged);
    while (ZYLCurve* curve = curves.Next()) {
      const ZYLCrvLimits& limits = curve->GetLimits();
      const ZYLMathPoint low = curve->Eval(ZYLCrvParam(limits.GetLow()));
      const ZYLMathPoint high = curve->Eval(ZYLCrvParam(limits.GetHigh()));
      out << "PCurve " << curve->GetPersistentTag() << ":\n"
          << "   Start=" << limits.GetLow() << "(" << low.GetX() << ", " << low.GetY() << ", " << low.GetZ() << ")\n"
          << "   End  =" << limits.GetHigh() << "(" << high.GetX() << ", " << high.GetY() << ", " << high.GetZ()
          << ")\n";
    }
    out << "\n";
  }
  if (frozen) carrier->LinkOccurence(made.get());
  carrier->UpdateRefToVertices(edge);
  results->Add(made.release());
}

}  // namespace

void ZYLSubdEdge::ProjectXYZ(ZYLSubdOccurence* other, ZYLSubdBoundingBox*, ZYLSubdArrayOccurenceP* results) {
  if (!other) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 55);
  other->IsProjectedXYZOnParametricEdge(this, results);
}

void ZYLSubdEdge::IsProjectedXYZOnFace(ZYLSubdFace* face, ZYLSubdBoundingBox*, ZYLSubdArrayOccurenceP* results) {
  if (!face || !results) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 60);
  ZYLPCurve* pcurve = RetrievePCurve();
  if (!pcurve) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 62);
  if (pcurve->GetSurface() != face->RetrieveSurface()) {
    ZYLSubdEdgeProjectionOnOtherSurface(this, pcurve, face, results);
    return;
  }
  ZYLSubdBoundingBoxS* span = ZYLSubdEdgeProjectionSpan(this, 63);
  auto image = std::make_unique<ZYLSubdIntersectionEdge>(pcurve, span->GetSminSupportPoint(),
                                                         span->GetSmaxSupportPoint());
  image->SetGeometricFeatures(static_cast<ZYLIntersectionSign>(ZYLSubdEdgeProjectionUnvaluated),
                              static_cast<ZYLSubdTopologicalStatus>(ZYLSubdEdgeProjectionNoStatus),
                              static_cast<ZYLIntersectionCrossing>(ZYLSubdEdgeProjectionUnvaluated));
  image->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  image->SetInter(nullptr);
  image->SetOriVsClass(GetOriVsClass());
  results->Add(image.release());
}

void ZYLSubdEdge::Deposit(const ZYLMathPoint& point, ZYLCXVertex* vertex, ZYLSubdArrayOccurenceP* results) {
  if (!results) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 77);
  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  ZYLSubdBoundingBoxS* span = ZYLSubdEdgeProjectionSpan(this, 80);
  ZYLPCurve* curve = RetrievePCurve();
  ZYLEdgeCurve* edge = span->GetSminSupportPoint()->GetEdgeCurve();
  if (!curve || !edge) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 83);
  ZYLMacroPoint* macro = nullptr;
  if (vertex) {
    macro = dynamic_cast<ZYLMacroPoint*>(vertex->GetPoint());
    if (!macro) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 87);
  }
  const double a = ZYLSubdEdgeProjectionParam(span->GetSminSupportPoint(), curve, 89);
  const double b = ZYLSubdEdgeProjectionParam(span->GetSmaxSupportPoint(), curve, 90);
  ZYLInclusionPtCrv inclusion(factory, point, curve, edge, tolerance, 1, 1);
  inclusion.SetLimits(ZYLCrvLimits(std::min(a, b), std::max(a, b)));
  inclusion.Run();
  for (inclusion.BeginningSolution(); inclusion.NextSolution();) {
    ZYLPointOnEdgeCurve* on = inclusion.GetPointOnEdgeCurve();
    std::unique_ptr<ZYLSubdIntersectionVertex> deposited(
        ZYLSubdIntersectionVertex::CreateNonZero(on, curve, ZYLSubdLocationNoGeometry));
    // The vertex's place on the span, within the resolution.
    const ZYLMathPoint at = on->GetMathPoint();
    ZYLSubdLocationOnSupport location = ZYLSubdLocationInside;
    if (at.DistanceTo(span->GetSminSupportPoint()->GetMathPoint()) <= tolerance) location = ZYLSubdLocationStart;
    else if (at.DistanceTo(span->GetSmaxSupportPoint()->GetMathPoint()) <= tolerance) location = ZYLSubdLocationEnd;
    deposited->SetLocationVsEdgeRelimitedSupport(location);
    if (macro) {
      macro->Append(on);
      if (GetSubdDebug()->GetDumpMacroPoint())
        ZYLKRNOutput::GetDebugOutput() << "ZYLSubdEdge::Deposit : MacroPoint[ " << static_cast<const void*>(macro)
                                       << "]->Append(" << static_cast<const void*>(on) << ")\n";
    }
    if (GetSubdDebug()->GetCheck() && point.DistanceTo(at) > tolerance)
      ZYLKRNOutput::GetDebugOutput() << " ******* Projection calculee sur Edge - Distance = " << point.DistanceTo(at)
                                     << "\n";
    results->Add(deposited.release());
  }
}
