/*
 * Gathers the curves meeting at a vertex as records, gives each a 2D leaving direction and
 * curvature, and orders the records into a cycle that callers walk by id. Appends all end in
 * AddHEdg, which stores a record and clears the sorted flag. Run then derives tangents, angles and
 * curvatures in that order, since each step reads what the one before wrote, and sorts the records
 * in place. Sorting moves records, so ids, not positions, link one call to the next. Curves,
 * points and surface are held by plain pointers that nothing here deletes, so they must stay alive
 * while the operator uses them.
 */
#include "ZYLRadialSortOperator.h"

#include <algorithm>
#include <cmath>

#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPositionPtClientVol.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLRadialSortOperatorSource = "VorIrezuverovoZivuvar\\YI00IMPL.m\\src\\ZYLRadialSortOperator";
// The edge array grows by this many records.
constexpr int ZYLRadialSortOperatorGrowth = 10;
// Sorting starts above this many edges.
constexpr int ZYLRadialSortOperatorMinSorted = 2;

// Declared noreturn so that GetEdgIndex can end on this call without returning a value.
[[noreturn]] void ZYLRadialSortOperatorMissing(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLRadialSortOperatorSource, line);
}

// key(b) - key(a), brought back by one turn when beyond it.
double ZYLRadialSortOperatorKeyGap(double a, double b) {
  // For a = 0.5 and b = 7 the gap 6.5 exceeds one turn (about 6.283) and becomes about 0.217. A
  // gap of exactly one turn is kept, and at most one turn is taken off.
  double d = b - a;
  if (d > ZYL2PI) d -= ZYL2PI;
  else if (d < -ZYL2PI) d += ZYL2PI;
  return d;
}

// Answers 0 for a null object, which lets DumpObj print records whose optional pointers are unset.
uint32_t ZYLRadialSortOperatorTag(const ZYLKRNObject* object) { return object ? object->GetPersistentTag() : 0u; }

}  // namespace

ZYLRadialSortOperator::ZYLRadialSortOperator(ZYLSurface* surface) : _Surf(surface) {}

ZYLRadialSortOperator::~ZYLRadialSortOperator() { Clean(); }

void ZYLRadialSortOperator::Clean() {
  _Edg.clear();
  _TgtPlane.reset();
  _NbEdges = 0;
  _NbAllocatedEdges = 0;
  _AlreadySorted = 0;
}

int ZYLRadialSortOperator::AppendEdge(ZYLEdge* edge, short side, const int* id) {
  if (!edge) ZYLRadialSortOperatorMissing(110);
  if (side != 1 && side != -1) ZYLTopObjInternalRaise(ZYLTopErrUnknownOrientation, ZYLRadialSortOperatorSource, 112);
  short orientation = 1;
  ZYLEdgeCurve* curve = edge->GetCurve(&orientation);
  ZYLCrvParam start, end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  // Both sides yield a direction pointing away from the vertex. An edge with orientation 1
  // appended with side -1 is taken at its end parameter with orientation -1, so its tangent points
  // back along the edge.
  if (side == 1) return AppendEdge(curve, orientation, start, id);
  return AppendEdge(curve, static_cast<short>(-orientation), end, id);
}

int ZYLRadialSortOperator::AppendEdge(ZYLCurve* curve, short orientation, const ZYLCrvParam& param, const int* id) {
  return AddHEdg(curve, orientation, nullptr, &param, id);
}

int ZYLRadialSortOperator::AppendEdge(ZYLCurve* curve, short orientation, ZYLPointOnEdgeCurve* point, const int* id) {
  if (!point) ZYLRadialSortOperatorMissing(130);
  return AddHEdg(curve, orientation, point, nullptr, id);
}

int ZYLRadialSortOperator::AddHEdg(ZYLCurve* curve, short orientation, ZYLPointOnEdgeCurve* point,
                                   const ZYLCrvParam* param, const int* id) {
  // The first edge fixes the id mode; a later edge that gives an id in implicit mode, or omits it
  // in explicit mode, raises.
  if (_NbEdges == 0) _AllIdsAreImplicit = id ? short{0} : short{1};
  else if ((id != nullptr) == (_AllIdsAreImplicit != 0)) ZYLRadialSortOperatorMissing(140);
  // An implicit id is the index at the time of appending; it stays with the record when sorting
  // moves it.
  const int newId = id ? *id : _NbEdges;
  if (id)
    for (const Edg& e : _Edg)
      if (e._id == newId) ZYLRadialSortOperatorMissing(144);
  // The array grows geometrically: appending n edges costs n moves.
  if (_NbEdges == _NbAllocatedEdges) {
    // Requests run 10, 20, 40: the fixed step counts only while the array is small, then doubling
    // takes over. The capacity is read back because reserve may give more than was asked.
    _Edg.reserve(std::max(static_cast<size_t>(_NbAllocatedEdges + ZYLRadialSortOperatorGrowth), 2 * _Edg.size()));
    _NbAllocatedEdges = static_cast<int>(_Edg.capacity());
  }
  Edg edg;
  edg._id = newId;
  edg._crv = curve;
  edg._ori = orientation;
  edg._poec = point;
  if (param) edg._parm = *param;
  FindPCurve(edg);
  if (!edg._pcrv && !param && point) point->GetParamOnCurve(curve, edg._parm);
  // Each edge starts as its own class, so two edges that are never sorted still count as
  // separable.
  edg._abs = newId;
  _Edg.push_back(edg);
  ++_NbEdges;
  _AlreadySorted = 0;
  return newId;
}

// Looks for a curve lying on _Surf, either the record's own curve or a component of its edge
// curve. Leaves _pcrv null when there is none, which later sends the whole sort to the tangent
// plane.
void ZYLRadialSortOperator::FindPCurve(Edg& edg) const {
  if (auto* pcurve = dynamic_cast<ZYLPCurve*>(edg._crv)) {
    if (pcurve->GetSurface() == _Surf) edg._pcrv = pcurve;
    return;
  }
  auto* edgeCurve = dynamic_cast<ZYLEdgeCurve*>(edg._crv);
  // Without a point on the edge curve, the parameter could not be carried over to a component, so
  // the search stops here.
  if (!edg._poec || !edgeCurve) return;
  ZYLEdgeCurveIterator components(edgeCurve);
  while (ZYLCurve* component = components.Next()) {
    auto* pcurve = dynamic_cast<ZYLPCurve*>(component);
    if (!pcurve || pcurve->GetSurface() != _Surf) continue;
    edg._pcrv = pcurve;
    // Curve, parameter and orientation change together, because the old parameter and sense belong
    // to the edge curve. A record of orientation -1 whose component also runs at -1 ends up with
    // orientation 1.
    edg._crv = pcurve;
    edg._poec->GetParamOnCurve(pcurve, edg._parm);
    edg._ori = static_cast<short>(edg._ori * edgeCurve->GetOrientation(pcurve));
    return;
  }
}

int ZYLRadialSortOperator::GetEdgIndex(int id) const {
  // Records move when sorted: an id, implicit or not, is looked for.
  for (int i = 0; i < _NbEdges; ++i)
    if (_Edg[static_cast<size_t>(i)]._id == id) return i;
  ZYLRadialSortOperatorMissing(190);
}

int ZYLRadialSortOperator::ComputeUVTangents() {
  // All edges must have a p-curve before any is evaluated: angles measured in surface parameters
  // cannot be compared with angles measured in the tangent plane. The search is repeated since
  // SetSurface may have been called after the append.
  for (Edg& edg : _Edg) {
    if (!edg._pcrv) FindPCurve(edg);
    if (!edg._pcrv) return 0;
  }
  for (Edg& edg : _Edg) {
    ZYLPCrvDerivs d;
    edg._pcrv->EvalParamAt(edg._parm.GetParam(), d);
    const ZYLMathVector2D derivatives[3] = {{d.du, d.dv}, {d.d2u, d.d2v}, {d.d3u, d.d3v}};
    int first = -1;
    // Stops at the second derivative so that first + 1 stays a valid index into the three. When
    // both are negligible there is no usable direction and 0 is answered.
    for (int k = 0; k < 2 && first < 0; ++k)
      if (derivatives[k].SquareNorm() > ZYLEpsg) first = k;
    if (first < 0) return 0;
    edg._d1 = derivatives[first] * static_cast<double>(edg._ori);
    edg._d2 = derivatives[first + 1];
    edg._okd2 = 1;
  }
  return 1;
}

// One plane serves all edges because they meet at the same vertex, so the first edge that yields a
// surface parameter is enough. P-curves give it directly; otherwise the 3D point is located on the
// surface, which needs a factory on the surface's container.
int ZYLRadialSortOperator::ComputeTangentPlane() {
  for (const Edg& edg : _Edg) {
    if (!edg._pcrv) continue;
    ZYLSurParam uv;
    edg._pcrv->EvalParam(edg._parm, uv);
    _TgtPlane = std::make_unique<ZYLMathPlane>(_Surf->EvalPoint(uv), _Surf->EvalNormal(uv));
    return 1;
  }
  const ZYLKRNObject* object = _Surf->GetKRNObject();
  if (!object || !object->GetContainer()) return 0;
  ZYLGeoFactory factory(object->GetContainer(), 0);
  for (const Edg& edg : _Edg) {
    if (!edg._crv) continue;
    std::unique_ptr<ZYLInclusionPtSur> inclusion(
        CreateInclusion(&factory, edg._crv->Eval(edg._parm), _Surf, factory.GetResolution(), 1, 1));
    inclusion->Run();
    inclusion->BeginningSolution();
    if (!inclusion->NextSolution()) continue;
    ZYLSurParam uv;
    inclusion->GetParam(uv);
    _TgtPlane = std::make_unique<ZYLMathPlane>(_Surf->EvalPoint(uv), _Surf->EvalNormal(uv));
    return 1;
  }
  return 0;
}

int ZYLRadialSortOperator::ComputeXYZTangents() {
  const ZYLMathPoint& origin = _TgtPlane->GetOrigin();
  // Project takes a point, so the vector is first attached to the plane's origin; the resulting
  // coordinates are then the vector's own components in the plane.
  auto inPlane = [&](const ZYLMathVector& v) {
    double u = 0.0, w = 0.0;
    _TgtPlane->Project(origin + v, u, w);
    return ZYLMathVector2D(u, w);
  };
  for (Edg& edg : _Edg) {
    if (!edg._crv) return 0;
    ZYLMathPoint point;
    ZYLMathVector derivatives[3];
    edg._crv->EvalUpToThirdDerivative(edg._parm, point, derivatives[0], derivatives[1], derivatives[2]);
    int first = -1;
    for (int k = 0; k < 2 && first < 0; ++k)
      if (derivatives[k].SquareNorm() > ZYLEpsg) first = k;
    if (first < 0) return 0;
    edg._d1 = inPlane(derivatives[first]);
    // Reversing a curve flips its first derivative but not its second, so for a regular curve only
    // _d1 follows the orientation.
    if (edg._ori < 0) edg._d1 = edg._d1 * -1.0;
    edg._d2 = inPlane(derivatives[first + 1]);
    edg._okd2 = 1;
  }
  return 1;
}

void ZYLRadialSortOperator::ComputeAngles() {
  // The first record serves as angle zero, so the array must not be empty; Run guarantees this by
  // sorting only above two edges. After an append to a sorted array the reference may be another
  // edge.
  const ZYLMathVector2D reference = _Edg.front()._d1;
  _Edg.front()._ang = 0.0;
  for (size_t i = 1; i < _Edg.size(); ++i) _Edg[i]._ang = _Edg[i]._d1.GetAngleTo(reference);
}

void ZYLRadialSortOperator::ComputeCurvatures() {
  // Signed curvature, the cross product of _d1 and _d2 over the cubed length, does not depend on
  // parameter speed: (2,0) with (0,4) gives 8/8 = 1, and (4,0) with (0,16) gives 64/64 = 1.
  // Reversing _d1 changes the sign. A tangent too short to divide by gets 0.
  for (Edg& edg : _Edg) {
    const double n = edg._d1.Norm();
    if (edg._okd2 && n >= ZYLEpsg)
      edg._curva = (edg._d1.GetX() * edg._d2.GetY() - edg._d1.GetY() * edg._d2.GetX()) / (n * n * n);
    else
      edg._curva = 0.0;
  }
}

// The classes are passed by value on purpose: a reference to a record's _abs would change at the
// first rewrite, and later members of the merged class would be missed.
void ZYLRadialSortOperator::MergeClasses(int kept, int merged) {
  for (Edg& edg : _Edg)
    if (edg._abs == merged) edg._abs = kept;
}

// Counterclockwise: decreasing angle, then increasing curvature; the
// clockwise order is the reverse of both. Each stable sort is on a strict
// order; neighbours within ZYLEpsg in both are merged afterwards.
void ZYLRadialSortOperator::SortAndMerge() {
  const double sense = _CCW;
  // With sense 1, angles 0, 2, 1 come out as 2, 1, 0; with sense -1, as 0, 1, 2.
  std::stable_sort(_Edg.begin(), _Edg.end(), [sense](const Edg& a, const Edg& b) {
    return sense * ZYLRadialSortOperatorKeyGap(b._ang, a._ang) > 0.0;
  });
  size_t start = 0;
  while (start < _Edg.size()) {
    size_t end = start + 1;
    // Each angle is compared with its neighbour, not with the group's first, so a chain of small
    // steps forms one group even if its ends differ by more than ZYLEpsg.
    while (end < _Edg.size() && std::fabs(ZYLRadialSortOperatorKeyGap(_Edg[end - 1]._ang, _Edg[end]._ang)) <= ZYLEpsg)
      ++end;
    std::stable_sort(_Edg.begin() + static_cast<std::ptrdiff_t>(start), _Edg.begin() + static_cast<std::ptrdiff_t>(end),
                     [sense](const Edg& a, const Edg& b) { return sense * (b._curva - a._curva) > 0.0; });
    for (size_t i = start + 1; i < end; ++i) {
      const Edg& previous = _Edg[i - 1];
      if (std::fabs(previous._curva - _Edg[i]._curva) > ZYLEpsg || previous._abs == _Edg[i]._abs) continue;
      // Merging spreads along the run: if ids 3, 5 and 8 match in turn, 5 joins class 3, then 8
      // joins class 3 too.
      MergeClasses(previous._abs, _Edg[i]._abs);
      _NonSeparableEdgesExist = 1;
    }
    start = end;
  }
}

int ZYLRadialSortOperator::Run() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  const int trace = ZYLPositionPtClientVolTraceLevel();
  if (trace) {
    out << "ZYLRadialSortOperator::Run - entree : this=" << static_cast<const void*>(this) << "\n";
    DumpObj(out);
  }
  // SetCCW and SetSurface do not clear the sorted flag, so they must be called before Run to
  // affect its order.
  if (!_AlreadySorted && _NbEdges > ZYLRadialSortOperatorMinSorted) {
    if (!_Surf) ZYLRadialSortOperatorMissing(300);
    // Classes merged by an earlier sort are undone, since a new edge or reference starts the
    // comparison afresh.
    for (Edg& edg : _Edg) edg._abs = edg._id;
    _NonSeparableEdgesExist = 0;
    // The fallback recomputes the tangents of every edge, so values left by a partly completed
    // parameter pass are not mixed in.
    if (!ComputeUVTangents()) {
      _TgtPlane.reset();
      if (!ComputeTangentPlane() || !ComputeXYZTangents()) ZYLRadialSortOperatorMissing(306);
    }
    ComputeAngles();
    ComputeCurvatures();
    SortAndMerge();
    if (trace) {
      out << "ZYLRadialSortOperator::Run - en sortie, this=" << static_cast<const void*>(this) << "\n";
      DumpObj(out);
    }
  }
  // Set even when nothing was sorted, so Next also works with one or two edges, in append order.
  _AlreadySorted = 1;
  return 1 - _NonSeparableEdgesExist;
}

int ZYLRadialSortOperator::Next(int id, short* separable) const {
  if (!_AlreadySorted) ZYLRadialSortOperatorMissing(320);
  const int index = GetEdgIndex(id);
  // The modulo closes the cycle: with 3 edges, the one after index 2 is index 0. A single edge
  // follows itself and is reported as not separable.
  const Edg& next = _Edg[static_cast<size_t>((index + 1) % _NbEdges)];
  if (separable) *separable = next._abs != _Edg[static_cast<size_t>(index)]._abs ? short{1} : short{0};
  return next._id;
}

// Does not require Run: before it, the ids come out in the array's present order.
void ZYLRadialSortOperator::GetList(int* ids, int size) const {
  if (!ids || size < _NbEdges) ZYLRadialSortOperatorMissing(330);
  for (int i = 0; i < _NbEdges; ++i) ids[i] = _Edg[static_cast<size_t>(i)]._id;
}

// The curve, orientation and parameter may be those of the p-curve that FindPCurve substituted,
// not the ones given on appending.
ZYLCurve* ZYLRadialSortOperator::GetEdge(int id, short* orientation, ZYLCrvParam* param) const {
  const Edg& edg = _Edg[static_cast<size_t>(GetEdgIndex(id))];
  if (orientation) *orientation = edg._ori;
  if (param) *param = edg._parm;
  return edg._crv;
}

void ZYLRadialSortOperator::DumpObj(ZYLKRNOutput& output) const {
  output << "----------------------------------------" << "\n";
  output << "ZYLRadialSortOperator : _Surf=" << ZYLRadialSortOperatorTag(_Surf ? _Surf->GetKRNObject() : nullptr)
         << "  _NbEdges=" << _NbEdges << "  _NbAllocatedEdges=" << _NbAllocatedEdges << "_CCW=" << _CCW
         << "  _AlreadySorted=" << _AlreadySorted << "  _AllIdsAreImplicit=" << _AllIdsAreImplicit
         << "  _NonSeparableEdgesExist=" << _NonSeparableEdgesExist << "\n";
  for (int i = 0; i < _NbEdges; ++i) {
    const Edg& e = _Edg[static_cast<size_t>(i)];
    output << "   _Edg[" << i << "] = " << "\n";
    output << "       _id=" << e._id << "  _crv=" << ZYLRadialSortOperatorTag(e._crv ? e._crv->GetKRNObject() : nullptr)
           << "  _pcrv=" << ZYLRadialSortOperatorTag(e._pcrv ? e._pcrv->GetKRNObject() : nullptr) << "  _ori=" << e._ori
           << "  _poec=" << ZYLRadialSortOperatorTag(e._poec ? e._poec->GetKRNObject() : nullptr) << "  _abs=" << e._abs
           << "  _parm=" << e._parm.GetParam() << "\n";
    output << "       _ang=" << e._ang << "  _d1=" << e._d1.GetX() << " " << e._d1.GetY() << "\n";
    output << "       _okd2=" << e._okd2;
    // Curvature and second derivative are printed only once a tangent pass has filled them; Run
    // also dumps on entry, before that happens.
    if (e._okd2) output << "  _curva=" << e._curva << "  _d2=" << e._d2.GetX() << " " << e._d2.GetY();
    output << "\n";
  }
  if (_TgtPlane)
    output << "  _TgtPlane =" << _TgtPlane->GetOrigin() << " " << ZYLMathVector(_TgtPlane->GetNormal()) << "\n";
  output << "----------------------------------------" << "\n";
}

ZYLKRNOutput& operator<<(ZYLKRNOutput& output, const ZYLRadialSortOperator& op) {
  op.DumpObj(output);
  return output;
}
