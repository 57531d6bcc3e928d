/*
 * Turns a p-curve into the 3D curve of an edge and works out whether that curve runs against it.
 * The exported face drives this: while walking its boundary it reports its rank, then calls
 * PutGeometryAndOrientation for an edge whose stored orientation is still -1. GetCurve later hands
 * out the curve kept by that call, or builds one from the edge's own edge curve when no face
 * supplied any. The vertex calls do not depend on this state and read the modeler edge directly.
 */
#include "ZYLPartExportedEdge.h"

#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLExchangeErr.h"
#include "ZYLGeoFactory.h"
#include "ZYLMetaClass.h"
#include "ZYLPCurve.h"
#include "ZYLPCurve3D.h"
#include "ZYLPartExportedTopology.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

#include <cmath>

ZYLImplementClass(ZYLPartExportedEdge, ZYLExtensionAdapter, ZYLDataExtension, "ZYLCXEdge", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeEdge, ZYLPartExportedEdge);
ZYLBindInterface(ZYLIExchangeProperty, ZYLPartExportedEdge);

namespace {
constexpr const char* kEdgeClass = "ZYLPartExportedEdge";
const ZYLPartExportedKind kEdgeKind{kEdgeClass, "ZYLEdge", 1, 0, 0};
// Ends nearer than this many resolutions meet.
constexpr double kEdgeResolutions = 10.0;

// A null vertex becomes an empty handle, so an edge lacking a vertex answers empty.
ZYLIExchangeVertex_var VertexOf(ZYLVertex* iVertex) {
  return iVertex ? ZYLIExchangeVertex_var(static_cast<ZYLBaseUnknown*>(iVertex)) : ZYLIExchangeVertex_var();
}
}  // namespace

ZYLPartExportedEdge::ZYLPartExportedEdge() : _property(kEdgeKind) {
  ZYLPartTracePrint(4, "*** PURIFY : --------> CONSTRUCTOR ZYLPartExportedEdge ***\n");
}

ZYLPartExportedEdge::~ZYLPartExportedEdge() {
  ZYLPartTracePrint(4, "*** PURIFY : --------> DESTRUCTOR ZYLPartExportedEdge ***\n");
}

ZYLPartDefinePropertyAnswers(ZYLPartExportedEdge)

void ZYLPartExportedEdge::ReportFaceProperties(int iRank) {
  ZYLPartTracePrint(2, "dans ZYLPartExportedEdge::ReportFaceProperties\n");
  _property.SetRank(iRank);
}

// The result turns to 1 only at the very end. Each early return leaves the answer 0 and the stored
// orientation unchanged, so an edge still at -1 can be tried again with another face.
int ZYLPartExportedEdge::PutGeometryAndOrientation(ZYLPCurve* iPCurve, int iUseOrientation, int iPCurveFlag,
                                                   const ZYLPartExportedEdgeIndex& iProcessed) {
  int result = 0;
  ZYLPartExportedRun("PutGeometryAndOrientation", kEdgeClass, 0, [&]() -> HRESULT {
    if (!iPCurve) return S_OK;
    ZYLGeoFactory* factory = ZYLGeoFactoryOf(iPCurve);
    if (!factory) return S_OK;
    // The last edge of the face given the same p-curve shares its curve.
    ZYLCurve* curve = nullptr;
    // Sharing gives edges on one p-curve the same 3D curve object instead of duplicates. If the
    // indexed edge failed to convert, its curve is null and this edge also ends in the message
    // branch below, without a second attempt.
    const auto found = iProcessed.find(iPCurve);
    if (found != iProcessed.end()) {
      ZYLPartTracePrint(4, "ZYLPartExportedEdge::PutGeometryAndOrientation : Re usable pcurve \n");
      curve = found->second->_curve;
    } else {
      ZYLPartTracePrint(4, "ZYLPartExportedEdge::PutGeometryAndOrientation : NOT re usable pcurve \n ");
      ZYLPartTracePrint(4, "Geometry avant GlobalCreate3DCurve = %s \n", iPCurve->IsA());
      curve = GlobalCreate3DCurve(iPCurve);
    }
    if (!curve) {
      ZYLPartTracePrint(4, "Create3DCurve not implemented for PCurves of type: %s \n", iPCurve->IsA());
      // The failure is recorded with the p-curve's type when an error holder exists; the caller
      // sees it as the answer 0, not as a raised error.
      if (ZYLExchangeErr* holder = GetExchangeErr())
        holder->PutMsgPars(ZYLUnicodeString(iPCurve->IsA()), ZYLUnicodeString(), "ZYLExportFromSolidShaping",
                           "ZYLPartExportedEdge.Msg.Create3DCurve");
      return S_OK;
    }
    _curve = curve;
    _pcurve = iPCurve;
    // Lengths are compared against ten resolutions: with a resolution of 0.001, ends up to 0.01
    // apart count as meeting.
    const double tolerance = kEdgeResolutions * factory->GetResolution();
    const ZYLCrvLimits& pl = iPCurve->GetLimits();
    const ZYLCrvLimits& cl = curve->GetLimits();
    const double ps = pl.GetLow(), pe = pl.GetHigh(), cs = cl.GetLow(), ce = cl.GetHigh();
    const ZYLMathPoint curveStart = curve->Eval(ZYLCrvParam(cs)), curveEnd = curve->Eval(ZYLCrvParam(ce));
    bool closed = false;
    // On a closed curve both ends are the same point, so comparing end positions cannot reveal the
    // direction. An open p-curve can still give a 3D curve that counts as closed, through a tiny
    // parameter span or a tiny gap between its ends.
    if (iPCurve->IsClosed()) {
      closed = true;
    } else {
      const double span = std::fabs(cs - ce);
      const double gap = curveEnd.DistanceTo(curveStart);
      closed = span <= tolerance || gap <= tolerance;
    }
    ZYLPartTracePrint(2, closed ? "the curve is closed\n " : "the curve is NOT closed\n ");
    // Low end is compared with low end and high with high, so both distances stay near zero when
    // the two curves run the same way.
    const double low = curveStart.DistanceTo(iPCurve->Eval(ZYLCrvParam(ps)));
    const double high = curveEnd.DistanceTo(iPCurve->Eval(ZYLCrvParam(pe)));
    ZYLPartTracePrint(2, "DistPcurveCurveLow = %f, DistPcurveCurveHigh = %f \n ", low, high);
    _orientationVsCurve = iPCurveFlag;
    // For an open curve a mismatch at either end means opposite directions, and the incoming flag
    // is flipped. Example: the 3D curve runs from (0,0,0) to (10,0,0) and the p-curve from
    // (10,0,0) to (0,0,0); low is 10, above a tolerance of 0.01, so flag 0 becomes 1. A closed
    // curve keeps the flag it was given.
    if (!closed && (low > tolerance || high > tolerance)) _orientationVsCurve = 1 - iPCurveFlag;
    ZYLPartTracePrint(2, "_OrientationvsCurve = %d \n ", _orientationVsCurve);
    // Replacing -1 marks the edge as processed; the next use met by a face takes the opposite of
    // this value.
    _stored = iUseOrientation;
    result = 1;
    return S_OK;
  });
  return result;
}

ZYLIExchangeCurve_var ZYLPartExportedEdge::GetCurve() {
  ZYLIExchangeCurve_var result;
  ZYLPartExportedRun("GetCurve", kEdgeClass, 0, [&]() -> HRESULT {
    // The curve set by a face comes first; the edge curve below serves only edges that have none.
    if (_curve) {
      result = ZYLIExchangeCurve_var(static_cast<ZYLBaseUnknown*>(_curve));
      if (!result) ZYLPartTracePrint(4, "The Basis Curve of type %s is not Exchangeable  \n ", _curve->IsA());
      return S_OK;
    }
    ZYLPartTracePrint(4, "No 3D Curve Associated To the Edge");
    ZYLPartTracePrint(4, "We suppose it is a Wire");
    ZYLEdge* edge = ZYLPartCellOf<ZYLEdge>(GetImpl(0));
    if (!edge) return S_OK;
    ZYLEdgeCurve* edgeCurve = edge->GetCurve(nullptr);
    if (!edgeCurve) return S_OK;
    ZYLEdgeCurveIterator members(edgeCurve);
    // Only the first member of the edge curve is converted. An empty edge curve, or a member that
    // cannot be converted, leaves the result empty.
    if (ZYLCurve* first = members.Next())
      if (ZYLCurve* made = GlobalCreate3DCurve(first)) result = ZYLIExchangeCurve_var(static_cast<ZYLBaseUnknown*>(made));
    return S_OK;
  });
  return result;
}

ZYLIExchangeVertex_var ZYLPartExportedEdge::GetStartVertex() {
  ZYLIExchangeVertex_var result;
  ZYLPartExportedRun("GetStartVertex", kEdgeClass, 0, [&]() -> HRESULT {
    if (ZYLEdge* edge = ZYLPartCellOf<ZYLEdge>(GetImpl(0))) {
      ZYLVertex *start = nullptr, *end = nullptr;
      // The modeler returns both vertices together; this call keeps the first and GetEndVertex the
      // second.
      edge->GetVertices(&start, &end);
      result = VertexOf(start);
    }
    return S_OK;
  });
  return result;
}

ZYLIExchangeVertex_var ZYLPartExportedEdge::GetEndVertex() {
  ZYLIExchangeVertex_var result;
  ZYLPartExportedRun("GetEndVertex", kEdgeClass, 0, [&]() -> HRESULT {
    if (ZYLEdge* edge = ZYLPartCellOf<ZYLEdge>(GetImpl(0))) {
      ZYLVertex *start = nullptr, *end = nullptr;
      edge->GetVertices(&start, &end);
      result = VertexOf(end);
    }
    return S_OK;
  });
  return result;
}
