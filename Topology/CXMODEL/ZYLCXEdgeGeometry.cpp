// The geometry of an edge: its edge curve and orientation on it, the points
// on the curve at its vertices, and the evaluations built on them.
#include <cmath>

#include "ZYLCXCell.h"
#include "ZYLGeometry.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTypes.h"
#include "ZYLKRNError.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLCX_POEC.h"
#include "ZYLMathConstants.h"
#include "ZYLMathError.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const GeomSource = ZYLCX_SOURCE("EdgeGeom");
const char* const EvalSource = ZYLCX_SOURCE("Edge");

// Raises 0x20013 with the operation and the class as parameters.
[[noreturn]] void RaiseNoGeometry(const char* operation, int line) {
  auto* error = new ZYLTopObjInternalError(ZYLTopErrNoGeometry);
  const char* const parameters[] = {operation, "ZYLCXEdge"};
  error->SetNLSParameters(2, parameters);
  ZYLTopRaise(error, EvalSource, line);
}

// The subdivision edges that stand for edge.
template <class Fn>
void ForEachSubdEdge(const ZYLCXEdge* edge, Fn fn) {
  for (int32_t i = 0; i < edge->GetNbOccurences(); ++i)
    if (auto* subd = dynamic_cast<ZYLSubdEdge*>(edge->GetOccurence(i))) fn(subd);
}

// The curve an edge is measured on: the first component of an edge curve
// (it carries the edge curve's parameter unchanged), else the curve.
ZYLCurve* MeasuredCurve(ZYLCurve* curve) {
  if (curve && curve->IsATypeOf(ZYLGeoCode::EdgeCurve)) {
    auto* edgeCurve = static_cast<ZYLEdgeCurve*>(curve);
    if (edgeCurve->GetNumberOfCurves() > 0) return MeasuredCurve(edgeCurve->GetCurve(1));
  }
  return curve;
}

}  // namespace

short ZYLCXEdge::GetVertexSide(const ZYLCXVertex* vertex) const {
  if (vertex && vertex == _start) return 1;
  if (vertex && vertex == _end) return -1;
  return 2;
}

ZYLGeometry* ZYLCXEdge::GetGeometry(short* orientation) const {
  if (orientation) *orientation = _orientation;
  return _curve;
}

ZYLEdgeCurve* ZYLCXEdge::GetCurve(short* orientation) const {
  if (orientation) *orientation = _orientation;
  return static_cast<ZYLEdgeCurve*>(_curve);  // only edge curves are stored
}

void ZYLCXEdge::SetCurve(ZYLEdgeCurve* curve, short orientation) { SetGeometry(curve, orientation); }

void ZYLCXEdge::SetGeometry(ZYLGeometry* geometry, short orientation) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "EdgeSetCurve", 1);
  const ZYLKRNObject* object = geometry ? geometry->GetKRNObject() : nullptr;
  if (geometry && (!object || !object->IsATypeOf(ZYLGeoCode::EdgeCurve))) {
    // A p-curve would be answered later as an edge curve: refused.
    if (object && object->IsATypeOf(ZYLGeoCode::PCurve))
      ZYLKRNOutput::GetErrorOutput() << "*** Topology: PCurves Directly under Edges Not supported\n";
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, GeomSource, 60);
  }
  if (orientation != 1 && orientation != -1 && orientation != 2)
    ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, GeomSource, 64);
  if (geometry == _curve) {
    if (orientation != _orientation) SetGeometryOrientation(orientation);
    return;
  }
  if (geometry) AttachSupport(geometry);
  if (_curve) DetachSupport(_curve);
  _curve = geometry;
  SetGeometryOrientation(orientation);
  auto* curve = static_cast<ZYLCurve*>(geometry);
  ForEachSubdEdge(this, [&](ZYLSubdEdge* subd) {
    if (auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(subd); bounding && bounding->GetSide() == 2)
      bounding->SetSupportCurve(curve);
  });
}

void ZYLCXEdge::SetGeometryOrientation(short orientation) {
  if (orientation != 1 && orientation != -1 && orientation != 2)
    ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, GeomSource, 90);
  if (orientation == _orientation) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "EdgeSetGeometryOrientation", 1);
  if (orientation * _orientation == -1)
    ForEachSubdEdge(this, [](ZYLSubdEdge* subd) {
      const short ori = subd->GetOriVsClass();
      if (ori != 2) subd->SetOriVsClass(static_cast<short>(-ori));
    });
  _orientation = orientation;
}

void ZYLCXEdge::Invert() {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "EdgeInvert", 0);
  if (_orientation != 1 && _orientation != -1) ZYLSubdInternalRaise(ZYLSubdErrAbort, GeomSource, 120);
  if (GetActiveBody()) {
    if (_start) _start->InvertSide(this, 1);
    if (_end) _end->InvertSide(this, -1);
  }
  _orientation = static_cast<short>(-_orientation);
  std::swap(_start, _end);
  std::swap(_startPoint, _endPoint);
}

void ZYLCXEdge::GetVerticesPointsOnEdgeCurve(ZYLPointOnEdgeCurve** start, ZYLPointOnEdgeCurve** end) const {
  if (start) *start = _startPoint;
  if (end) *end = _endPoint;
}

void ZYLCXEdge::SetVerticesPointsOnEdgeCurve(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  SetStartPointOnEdgeCurve(start, 1, 1);
  SetEndPointOnEdgeCurve(end, 1, 1);
}

void ZYLCXEdge::SetStartPointOnEdgeCurve(ZYLPointOnEdgeCurve* point, int needVertex, int macro) {
  SetPointOnEdgeCurve(_startPoint, point, 1, needVertex, macro);
}

void ZYLCXEdge::SetEndPointOnEdgeCurve(ZYLPointOnEdgeCurve* point, int needVertex, int macro) {
  SetPointOnEdgeCurve(_endPoint, point, 0, needVertex, macro);
}

void ZYLCXEdge::SetPointOnEdgeCurve(ZYLPointOnEdgeCurve*& field, ZYLPointOnEdgeCurve* point, int start,
                                    int needVertex, int macro) {
  ZYLCXVertex* const vertex = start ? _start : _end;
  if (needVertex && !vertex) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, GeomSource, 150);
  if (point && _curve && point->GetEdgeCurve() != static_cast<ZYLGeometry*>(_curve))
    ZYLTopObjInternalRaise(ZYLTopErrInvalid, GeomSource, 152);
  if (point != field) {
    if (IsFrozen()) ZYLCX_FREEZE::Error(this, start ? "SetStartPointOnEdgeCurve" : "SetEndPointOnEdgeCurve", 0);
    // With the point-on-edge-curve switch on, the vertex's macro point
    // holds the edge's point at that end.
    ZYLPoint* const held = vertex ? vertex->GetPoint() : nullptr;
    ZYLMacroPoint* const gathering = macro && held && held->IsATypeOf(ZYLGeoCode::MacroPoint) && ZYLCX_POEC::IsOn()
                                         ? static_cast<ZYLMacroPoint*>(held)
                                         : nullptr;
    if (point) AttachSupport(point);
    if (field) {
      if (gathering) gathering->Remove(field);
      DetachSupport(field);
    }
    field = point;
    if (point && gathering) gathering->Append(point);
  }
  // Every subdivision edge takes the point at the edge's end.
  ForEachSubdEdge(this, [&](ZYLSubdEdge* subd) {
    const short along = subd->GetOriVsClass() == 1 ? _orientation : static_cast<short>(-_orientation);
    const bool atStart = start ? along == 1 : along != 1;
    if (ZYLSubdBoundingVertex* vertex = atStart ? subd->GetStartVertex() : subd->GetEndVertex())
      vertex->SetSupportPoint(point);
    subd->ResetBoundingBox();
  });
}

void ZYLCXEdge::GetVerticesParamsOnEdgeCurve(ZYLCrvParam* start, ZYLCrvParam* end) const {
  if (!_curve) RaiseNoGeometry("GetVerticesParamsOnEdgeCurve", 180);
  if (start) {
    if (!_startPoint) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, GeomSource, 183);
    *start = _startPoint->GetParam();
  }
  if (end) {
    if (!_endPoint) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, GeomSource, 187);
    *end = _endPoint->GetParam();
  }
}

unsigned char ZYLCXEdge::EvalTangent(const ZYLCrvParam& param, ZYLMathVector& tangent, unsigned char normalize) const {
  if (!_curve) ZYLTopObjInternalRaise(ZYLTopErrNullCell, EvalSource, 200);
  tangent = GetCurve(nullptr)->EvalFirstDeriv(param);
  if (_orientation == -1) tangent = -tangent;
  const double norm = tangent.Norm();
  if (norm <= ZYLEpsg) return 0;
  if (normalize) tangent = tangent * (1.0 / norm);
  return 1;
}

double ZYLCXEdge::CalcLength() const {
  if (!_curve) RaiseNoGeometry("CalcLength", 220);
  // A missing end is an error, never a length of 0.
  if (!_start || !_end || !_startPoint || !_endPoint) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, EvalSource, 223);
  const double p1 = _startPoint->GetParam().GetParam();
  const double p2 = _endPoint->GetParam().GetParam();
  if ((p1 < p2 && _orientation == -1) || (p1 > p2 && _orientation == 1)) RaiseNoGeometry("CalcLength", 227);
  // The measure is signed like p2 - p1: an edge running against its curve
  // (p1 > p2, orientation -1) has the same positive length once negated;
  // orientation 2 answers the measure as it comes. Exact for lines and
  // circles, integrated for other curves at the default resolution.
  ZYLCurve* measured = MeasuredCurve(GetCurve(nullptr));
  const ZYLKRNObject* object = measured->GetKRNObject();
  ZYLGeoFactory geometry(object ? object->GetContainer() : nullptr, 0);
  ZYLMassProperties1D properties(&geometry, measured, 1);  // no run over the whole curve
  const double length = properties.GetLengthFromParams(ZYLCrvParam(p1), ZYLCrvParam(p2));
  return _orientation == -1 ? -length : length;
}

void ZYLCXEdge::EstimateCenter(ZYLMathPoint& center) const {
  if (!_curve || !_start || !_end || !_startPoint || !_endPoint) ZYLThrowOnNullPointer(EvalSource, 240);
  ZYLCrvParam middle;
  middle.SetParam(0.5, _startPoint->GetParam(), _endPoint->GetParam());
  center = GetCurve(nullptr)->Eval(middle);
}

void ZYLCXEdge::GetBoundingBox(ZYLMathBox& box) const {
  if (!_startPoint || !_endPoint || !_curve) ZYLSubdInternalRaise(ZYLSubdErrAbort, EvalSource, 250);
  const double p1 = _startPoint->GetParam().GetParam();
  const double p2 = _endPoint->GetParam().GetParam();
  // The limits are given to the box query: the shared curve keeps its own.
  const ZYLCrvLimits limits(ZYLCrvParam(std::fmin(p1, p2)), ZYLCrvParam(std::fmax(p1, p2)));
  GetCurve(nullptr)->GetBoxOnLimits(limits, box);
}
