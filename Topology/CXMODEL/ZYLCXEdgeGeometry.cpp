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
#include "ZYLCXDomain.h"
#include "ZYLPCurve.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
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

// The parameter on curve (an edge's edge curve) of a point on an edge
// curve: its own when it lies on curve, else carried back from the curve
// that curve holds and the point lies on (a merged curve holds the curves
// it merged, and the ends of an edge given a merged curve may keep points
// on them). False when curve holds no curve of the point.
bool ParamOnEdgeCurve(const ZYLEdgeCurve* curve, const ZYLPointOnEdgeCurve* point, ZYLCrvParam& param) {
  const ZYLEdgeCurve* own = point->GetEdgeCurve();
  if (own == curve) {
    param = point->GetParam();
    return true;
  }
  return curve && own && curve->GetParamFromCurve(own, point->GetParam(), param) != 0;
}

// The parameter of an edge's point on the edge's curve (the point's own
// when the curve holds no curve of it: the edge's curve was changed since).
ZYLCrvParam ParamOnEdge(const ZYLEdgeCurve* curve, const ZYLPointOnEdgeCurve* point) {
  ZYLCrvParam param;
  return ParamOnEdgeCurve(curve, point, param) ? param : point->GetParam();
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
  // The uses in wires run on the edge curve itself.
  ForEachSubdEdge(this, [&](ZYLSubdEdge* subd) {
    if (subd->ReturnWire()) subd->SetSupportCurve(curve);
  });
}

void ZYLCXEdge::SetGeometryOrientation(short orientation) {
  if (orientation != 1 && orientation != -1 && orientation != 2)
    ZYLTopObjInternalRaise(ZYLTopErrBadOrientation, GeomSource, 90);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "EdgeSetGeometryOrientation", 1);
  if (orientation == _orientation) return;
  ZYLCXLinkGeneration::Raise();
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
  ZYLCXLinkGeneration::Raise();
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
  ZYLCrvParam unused;
  if (point && _curve && !ParamOnEdgeCurve(GetCurve(nullptr), point, unused))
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
    *start = ParamOnEdge(GetCurve(nullptr), _startPoint);
  }
  if (end) {
    if (!_endPoint) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, GeomSource, 187);
    *end = ParamOnEdge(GetCurve(nullptr), _endPoint);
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
  const double p1 = ParamOnEdge(GetCurve(nullptr), _startPoint).GetParam();
  const double p2 = ParamOnEdge(GetCurve(nullptr), _endPoint).GetParam();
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
  middle.SetParam(0.5, ParamOnEdge(GetCurve(nullptr), _startPoint), ParamOnEdge(GetCurve(nullptr), _endPoint));
  center = GetCurve(nullptr)->Eval(middle);
}

void ZYLCXEdge::GetBoundingBox(ZYLMathBox& box) const {
  if (!_startPoint || !_endPoint || !_curve) ZYLSubdInternalRaise(ZYLSubdErrAbort, EvalSource, 250);
  // The box the subdivision keeps for the first use in a loop or a wire,
  // when that use has one in space (a use on a p-curve).
  ZYLSubdBoundingEdge* use = nullptr;
  for (int32_t i = 0; i < GetNbOccurences() && !use; ++i)
    if (ZYLSubdOccurence* occurrence = GetOccurence(i); occurrence->GetDimension() == 1)
      if (auto* edge = static_cast<ZYLSubdEdge*>(occurrence); edge->IsEdgeCurve() == ZYLSubdTrue)
        if (static_cast<ZYLSubdEdgeCurve*>(edge)->RetrieveEdgeDomain()) use = static_cast<ZYLSubdEdgeCurve*>(edge);
  // Only a use on a p-curve with both end points has such a box (the
  // box of a use without them raises).
  ZYLPointOnEdgeCurve* const from = use && use->GetStart() ? use->GetStart()->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* const to = use && use->GetEnd() ? use->GetEnd()->ReturnPOEC() : nullptr;
  if (use && use->RetrievePCurve() && from && to) {
    ZYLSubdBoundingBox* kept = use->CalculateBoxOnSupport();
    ZYLSubdBoundingBoxXYZ* inSpace = kept ? kept->GetXYZ() : nullptr;
    if (inSpace && inSpace->GetMathBox()) {
      box = *inSpace->GetMathBox();
      return;
    }
  }
  const double p1 = ParamOnEdge(GetCurve(nullptr), _startPoint).GetParam();
  const double p2 = ParamOnEdge(GetCurve(nullptr), _endPoint).GetParam();
  // The limits are given to the box query: the shared curve keeps its own.
  const ZYLCrvLimits limits(ZYLCrvParam(std::fmin(p1, p2)), ZYLCrvParam(std::fmax(p1, p2)));
  GetCurve(nullptr)->GetBoxOnLimits(limits, box);
}

// --- curves on faces and on the support

void ZYLCXEdge::InvertSubdEdge(ZYLSubdBoundingEdge* use) {
  if (!use) return;
  ZYLSubdBoundingVertex* start = use->GetStartVertex();
  ZYLSubdBoundingVertex* end = use->GetEndVertex();
  use->LinkStart(end);
  use->LinkEnd(start);
  const auto negated = [](short o) { return (o == 1 || o == -1) ? static_cast<short>(-o) : o; };
  use->SetOriVsClass(negated(use->GetOriVsClass()));
  use->SetOriVsEdgeDomain(negated(use->GetOriVsEdgeDomain()));
  use->ResetBoundingBox();
}

namespace {

// The support point of a bounding vertex as a point on an edge curve.
ZYLPointOnEdgeCurve* PointOf(const ZYLSubdBoundingVertex* vertex) {
  return vertex ? dynamic_cast<ZYLPointOnEdgeCurve*>(vertex->GetSupportPoint()) : nullptr;
}

}  // namespace

ZYLPCurve* ZYLCXEdge::GetGeometryOnFace(ZYLCXCell* face, short side, short* orientation, ZYLCrvParam* start,
                                        ZYLCrvParam* end) {
  if (orientation) *orientation = 2;
  if (!face) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, GeomSource, 760);
  // No use in the face is the one case answered by null; any other error
  // reaches the caller.
  ZYLSubdBoundingEdge* use = GetSubdEdge(face, side);
  if (!use) return nullptr;
  ZYLPCurve* pcurve = use->RetrievePCurve();
  if (!pcurve) return nullptr;
  if (orientation) {
    short o = use->GetOriVsClass() == 1 ? 1 : -1;
    const short inCurve = _curve ? GetCurve(nullptr)->GetOrientation(pcurve) : o;
    if (inCurve != o)
      ZYLKRNOutput::GetDebugOutput() << "Warning : orientation de PCURVE bizarre (ZYLCXEdge::GetGeometryOnFace)\n";
    *orientation = (_orientation == 1 || _orientation == -1) ? static_cast<short>(o * _orientation) : short{2};
  }
  ZYLPointOnEdgeCurve* const first = PointOf(use->GetStartVertex());
  ZYLPointOnEdgeCurve* const last = PointOf(use->GetEndVertex());
  if (first && start) first->GetParamOnCurve(pcurve, *start);
  if (last && end) last->GetParamOnCurve(pcurve, *end);
  return pcurve;
}

void ZYLCXEdge::SetGeometryOnFace(ZYLCXCell* face, short side, ZYLPCurve* pcurve, ZYLPointOnEdgeCurve* start,
                                  ZYLPointOnEdgeCurve* end) {
  ZYLSubdBoundingEdge* use = face ? GetSubdEdge(face, side) : nullptr;
  if (!use) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, GeomSource, 800);
  if (!_curve) {
    ZYLKRNOutput::GetErrorOutput() << "SetGeometryOnFace: Edge: " << GetPersistentTag() << "\n"
                                   << "You must set an EdgeCurve under the edge First\n";
    ZYLTopObjInternalRaise(ZYLTopErrNoEdgeCurveYet, GeomSource, 805);
  }
  if (!pcurve) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, GeomSource, 807);
  ZYLEdgeCurve* edgeCurve = GetCurve(nullptr);
  const short c = edgeCurve->GetOrientation(pcurve);
  if (c != 1 && c != -1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, GeomSource, 810);
  if (use->GetSupportCurve() != pcurve) {
    use->SetSupportCurve(pcurve);
    use->ResetBoundingBox();
  }
  if (use->GetOriVsClass() != c) InvertSubdEdge(use);
  const bool along = _orientation * c == 1;
  if (start) {
    use->GetStartVertex()->SetSupportPoint(start);
    along ? SetStartPointOnEdgeCurve(start, 1, 1) : SetEndPointOnEdgeCurve(start, 1, 1);
  }
  if (end) {
    use->GetEndVertex()->SetSupportPoint(end);
    along ? SetEndPointOnEdgeCurve(end, 1, 1) : SetStartPointOnEdgeCurve(end, 1, 1);
  }
}

ZYLGeometry* ZYLCXEdge::GetGeometryOnCell(ZYLCXCell* cell, short side, short* orientation) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, GeomSource, 830);
  if (cell->GetLowDimension() != 2) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, GeomSource, 831);
  return GetGeometryOnFace(cell, side, orientation, nullptr, nullptr);
}

void ZYLCXEdge::SetGeometryOnCell(ZYLCXCell* cell, short side, ZYLGeometry* geometry) {
  if (!cell || !geometry) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, GeomSource, 840);
  auto* pcurve = dynamic_cast<ZYLPCurve*>(geometry);
  if (cell->GetLowDimension() != 2 || !pcurve) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, GeomSource, 842);
  SetGeometryOnFace(cell, side, pcurve, nullptr, nullptr);
}

void ZYLCXEdge::SetGeometryOnSupport(ZYLPCurve* pcurve, short orientation, ZYLPointOnEdgeCurve* start,
                                     ZYLPointOnEdgeCurve* end) {
  if (!pcurve || !start || !end) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, GeomSource, 870);
  if (!_curve) {
    ZYLKRNOutput::GetErrorOutput() << " *** ERROR *** You must do Edge->SetGeometry(..) "
                                   << "before Edge->SetGeometryOnSupport(..) \n";
    ZYLTopObjInternalRaise(ZYLTopErrNoEdgeCurveYet, GeomSource, 875);
  }
  ZYLEdgeCurve* edgeCurve = GetCurve(nullptr);
  if (start->GetEdgeCurve() != edgeCurve || end->GetEdgeCurve() != edgeCurve)
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, GeomSource, 872);
  bool component = false;
  ZYLEdgeCurveIterator components(edgeCurve);
  while (ZYLCurve* curve = components.Next()) component = component || curve == pcurve;
  if (!component) ZYLSubdInternalRaise(ZYLSubdErrAbort, GeomSource, 885);
  // The use that carries the p-curve: one of a wire or of no loop at most.
  ZYLSubdEdgeCurve* found = nullptr;
  for (int32_t i = 0; i < GetNbOccurences(); ++i) {
    auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(GetOccurence(i));
    if (!curve) continue;
    ZYLCXEdgeDomain* domain = curve->RetrieveEdgeDomain();
    if (domain && domain->GetType() == ZYLCXLoop::TypeNumber) continue;
    if (found) ZYLSubdInternalRaise(ZYLSubdErrAbort, GeomSource, 895);
    found = curve;
  }
  SetGeometryOrientation(orientation);
  SetStartPointOnEdgeCurve(start, 0, 1);
  SetEndPointOnEdgeCurve(end, 0, 1);
  if (found) {
    found->SetSupportCurve(pcurve);
    found->ResetBoundingBox();
    return;
  }
  const short e = edgeCurve->GetOrientation(pcurve);
  const bool forward = orientation * e == 1;
  auto made = std::make_unique<ZYLSubdEdgeCurve>(pcurve, forward ? start : end, forward ? end : start);
  made->SetIsModifiable(ZYLSubdTrue);
  made->SetOriVsClass(e == 1 ? 1 : -1);
  ZYLCXVertex* const first = forward ? _start : _end;
  ZYLCXVertex* const second = forward ? _end : _start;
  if (first) made->GetStartVertex()->SetClass(first);
  if (second) made->GetEndVertex()->SetClass(second);
  made->SetClass(this);
  // The edge keeps the use it made (released with it).
  if (_supportUse) _supportUse->AbandonClasses();
  _supportUse = std::move(made);
}

const ZYLSurLimits* ZYLCXEdge::Get2DBoundingBox(ZYLCXCell* face) {
  ZYLSubdBoundingEdge* use = face ? GetSubdEdge(face, 2) : nullptr;
  ZYLSubdBoundingBox* box = use ? use->CalculateBoxOnSupport() : nullptr;
  ZYLSubdBoundingBoxUV* uv = box ? box->GetUV() : nullptr;
  return uv ? uv->GetGeometricBox() : nullptr;
}
