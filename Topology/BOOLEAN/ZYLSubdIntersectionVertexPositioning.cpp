// How an intersection vertex is placed on its edge's support and reported
// onto the edges it couples with: its location against the relimited
// support (snapped onto an end it is confused with), the edge of a pair
// that holds it or receives it, the one-side confusion of two vertices,
// and the reports that put two coupled vertices in one report cycle, one
// concrete vertex and one point on edge curve.
//
// A point replaced on a vertex leaves its concrete vertex's macro point,
// and the factory, only when nothing uses it any more.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdInterval.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPointParam.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexPositioningSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertexPositioning";
// Two points of one closed curve whose parameters lie more than this part
// of the curve's range apart are its two ends.
constexpr double ZYLSubdIntersectionVertexPositioningHalf = 0.5;

// Does not return, so functions that give back a value can end on it without a return statement,
// and the code after a failed check may take the checked pointers as non-null.
[[noreturn]] void ZYLSubdIntersectionVertexPositioningRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexPositioningSource, line);
}

// Two parameters of one edge closer than this are one point, whatever the
// 3D distance of their points.
constexpr double ZYLSubdIntersectionVertexPositioningParamEpsilon = 1e-8;

// The parameter of point on curve: its own on its edge curve, else the
// one mapped onto that component (neither: 0x2000d).
double ZYLSubdIntersectionVertexPositioningParam(ZYLPointOnEdgeCurve* point, ZYLCurve* curve) {
  if (!point || !curve) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 60);
  ZYLCrvParam param;
  // The point's own edge curve is asked first because its parameter can be read directly. For
  // another component the point must carry a mapped parameter, and a point that has none is
  // refused rather than projected.
  if (static_cast<const ZYLCurve*>(point->GetEdgeCurve()) == curve)
    param = point->GetParam();
  else if (!point->GetParamOnCurve(curve, param))
    ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 64);
  return param.GetParam();
}

// Whether two points of curve lie within tolerance of each other (the
// platform's confusion operator, removed on every exit).
bool ZYLSubdIntersectionVertexPositioningConfused(ZYLPoint* first, ZYLPoint* second, ZYLCurve* curve,
                                                  double tolerance) {
  std::unique_ptr<ZYLConfusionPtOnCrvPtOnCrv> confusion(CreateConfusion(GetFactory(), first, second, curve, tolerance));
  confusion->Run();
  return confusion->GetConfusion() != 0;
}

// The end of its edge a bounding vertex stands at: the start when it runs
// with the edge (1), the end against it (-1); else 0x2000d.
ZYLSubdLocationOnSupport ZYLSubdIntersectionVertexPositioningSide(ZYLSubdBoundingVertex* vertex, int line) {
  // A missing vertex reads as unset, so it ends in the same raise as a vertex whose orientation
  // was never given; callers need no null test of their own.
  const ZYLSubdBoolean orientation = vertex ? vertex->GetOriVsEdge() : ZYLSubdUnset;
  if (orientation == ZYLSubdTrue) return ZYLSubdLocationStart;
  if (orientation == ZYLSubdFalse) return ZYLSubdLocationEnd;
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, line);
}

// The macro point of a concrete vertex; a vertex without point, or with
// another kind of point, raises 0x2000d.
ZYLMacroPoint* ZYLSubdIntersectionVertexPositioningMacro(ZYLCXVertex* cell, int line) {
  ZYLPoint* point = cell ? cell->GetPoint() : nullptr;
  if (!point || !point->IsATypeOf(ZYLGeoCode::MacroPoint)) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, line);
  return static_cast<ZYLMacroPoint*>(point);
}

// Whether a macro point lists the point (a vertex's: its removal from the
// factory would leave the macro point a member that no longer exists).
bool ZYLSubdIntersectionVertexPositioningInMacro(const ZYLPoint* point) {
  // Looks at who refers to the point rather than at one known macro point, so it also finds the
  // macro point of a class the caller does not hold.
  for (const ZYLKRNObject* referrer : point->GetReferrers())
    if (referrer && referrer->IsATypeOf(ZYLGeoCode::MacroPoint)) return true;
  return false;
}

// Takes the vertex off the caller's list, cuts its links, then frees it. In that order neither the
// list nor the topology keeps a pointer to freed memory. With a null list the caller must already
// have taken the vertex out of any array that holds it.
void ZYLSubdIntersectionVertexPositioningDestroy(ZYLSubdIntersectionVertex* vertex,
                                                ZYLSubdArrayIntersectionVertexP* vertices) {
  if (vertices) vertices->Remove(vertex);
  vertex->Isolate();
  delete vertex;
}

}  // namespace

// --- location on the relimited support

ZYLSubdLocationOnSupport ZYLSubdIntersectionVertex::RetrieveLocation(ZYLPointOnEdgeCurve* point, ZYLSubdBoolean end) {
  // The location is decided by identity of the point object alone, with no distance test. A
  // support point other than point gives Inside whatever end says; when it is that point, end
  // picks the side (true for End, false for Start), and an unset end raises. The result is stored
  // on the vertex as well as returned.
  ZYLSubdLocationOnSupport location = ZYLSubdLocationInside;
  if (GetSupportPoint() == point) {
    if (end == ZYLSubdTrue)
      location = ZYLSubdLocationEnd;
    else if (end == ZYLSubdFalse)
      location = ZYLSubdLocationStart;
    else
      ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1482);
  }
  SetLocationVsEdgeRelimitedSupport(location);
  return location;
}

// Swaps the support point and settles what becomes of the former one. A null point, or the one
// already in place, changes nothing. With append true the new point also joins the macro point of
// the vertex's class; with append false the caller has to see to that itself where it is wanted.
void ZYLSubdIntersectionVertex::ReplaceSupportPoint(ZYLPointOnEdgeCurve* point, ZYLSubdBoolean append,
                                                    const char* caller) {
  ZYLPoint* const former = GetSupportPoint();
  // Returning on the same point matters: further down, the former point may be removed from the
  // factory, and here that would be the very point the vertex stands on.
  if (!point || former == point) return;
  // The class's macro point is checked before anything changes.
  auto* cell = dynamic_cast<ZYLCXVertex*>(GetClass());
  ZYLMacroPoint* macro = cell ? ZYLSubdIntersectionVertexPositioningMacro(cell, 100) : nullptr;
  // The former point stays alive until it has left the macro point and,
  // when nothing uses it any more, the factory.
  if (former) former->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  SetSupportPoint(point);
  if (_geometry) {
    // The cached parameter and 3D point were the former point's.
    ZYLCurve* curve = _geometry->GetCurve();
    // The curve is taken off and set again because putting the same curve back is only a means to
    // drop what was computed from the former point.
    _geometry->SetCurve(nullptr);
    _geometry->SetCurve(curve);
  }
  const bool dump = GetSubdDebug()->GetDumpMacroPoint() != 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  // A first support point has nothing to retire, and no hold was taken above, so there is none to
  // release on this path.
  if (!former) {
    if (macro && append == ZYLSubdTrue) macro->Append(point);
    return;
  }
  // Without a class nothing else is known to use the former point but
  // what holds a reference on it (besides the hold taken above).
  // Another vertex's macro point may list it too: it stays while one does.
  const bool unused = (cell ? cell->RemovePointIfUnused(former) == 1 : former->GetUseCount() <= 1) &&
                      !ZYLSubdIntersectionVertexPositioningInMacro(former);
  if (macro && append == ZYLSubdTrue && macro->Append(point) && dump)
    out << caller << "\n"
        << "MacroPoint[ " << macro->GetPersistentTag() << "]->Append(" << point->GetPersistentTag() << ")\n";
  // Removal from the factory waits until the new point is in the macro point. The hold keeps the
  // former object readable through the deletion test, and is released last for that reason.
  if (unused && !former->IsDeleted()) GetFactory()->Remove(static_cast<ZYLKRNObject*>(former), 0);
  former->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
}

// Places the vertex against the part of the edge between start and end. It tries identity with an
// end first, then, only if check is true, confusion with an end (which moves the vertex onto that
// end's point), and last the order of parameters. With check not true, a point that is neither end
// object is taken as Inside without any geometry.
void ZYLSubdIntersectionVertex::AdaptSupport(ZYLSubdBoolean check, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  const double tolerance = GetFactory()->GetResolution();
  auto* support = dynamic_cast<ZYLPointOnEdgeCurve*>(GetSupportPoint());
  ZYLEdgeCurve* curve = support ? support->GetEdgeCurve() : nullptr;
  ZYLEdgeCurve* startCurve = start ? start->GetEdgeCurve() : nullptr;
  ZYLEdgeCurve* endCurve = end ? end->GetEdgeCurve() : nullptr;
  // The three points must stand on one and the same edge curve. Their parameters are compared
  // below, and parameters of different curves have no common order.
  if (!curve || !startCurve || !endCurve) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1493);
  if (startCurve != endCurve) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1494);
  if (curve != startCurve) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1495);
  ZYLSubdLocationOnSupport location = ZYLSubdLocationInside;
  if (support == start) {
    location = ZYLSubdLocationStart;
  } else if (support == end) {
    location = ZYLSubdLocationEnd;
  } else if (check == ZYLSubdTrue) {
    ZYLCurve* own = RetrieveCurve();
    // A class without macro point is refused before the point moves.
    if (auto* cell = dynamic_cast<ZYLCXVertex*>(GetClass())) ZYLSubdIntersectionVertexPositioningMacro(cell, 1508);
    const char* const caller = "ZYLSubdIntersectionVertex::AdaptSupport";
    // Start is tried before end, so on an edge so short that the point is confused with both, the
    // vertex goes to the start. The end's own point replaces the support point, so that later
    // identity tests such as SetLocation recognise it.
    if (ZYLSubdIntersectionVertexPositioningConfused(start, support, own, tolerance)) {
      ReplaceSupportPoint(start, ZYLSubdTrue, caller);
      location = ZYLSubdLocationStart;
    } else if (ZYLSubdIntersectionVertexPositioningConfused(end, support, own, tolerance)) {
      ReplaceSupportPoint(end, ZYLSubdTrue, caller);
      location = ZYLSubdLocationEnd;
    } else {
      // Reached only when the point is confused with neither end. With start at 0 and end at 10, a
      // point at 12 is Outside and one at 4 is Inside; an equal parameter also counts as Inside.
      // The comparison relies on the start having the lower parameter.
      const double at = ZYLSubdIntersectionVertexPositioningParam(support, own);
      const double from = ZYLSubdIntersectionVertexPositioningParam(start, own);
      const double to = ZYLSubdIntersectionVertexPositioningParam(end, own);
      location = at < from || at > to ? ZYLSubdLocationOutside : ZYLSubdLocationInside;
    }
  }
  SetLocationVsEdgeRelimitedSupport(location);
}

// --- positions and separations by edges

void ZYLSubdIntersectionVertex::SetLocation(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  // Works by identity only and never moves the point: a vertex merely close to an end reads as
  // Inside, and so does one without a support point. AdaptSupport is the variant that measures.
  ZYLPoint* support = GetSupportPoint();
  SetLocationVsEdgeRelimitedSupport(support && support == start ? ZYLSubdLocationStart
                                    : support && support == end ? ZYLSubdLocationEnd
                                                                : ZYLSubdLocationInside);
}

// Not a pure query: unless the vertex already hangs on one of the edge's two bounding vertices, it
// is linked into the edge as lower dimension content before In is returned. The edge curve,
// intersection edge and confusion limit edge variants all come here, and a by that is not an edge
// arrives as null and raises.
ZYLSubdPosition ZYLSubdIntersectionVertex::IsPositionnedByEdge(ZYLSubdEdge* edge) {
  if (!edge) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1515);
  if (_container && (_container == edge->GetStart() || _container == edge->GetEnd())) return ZYLSubdPosBoundary;
  edge->LinkLowerDimContent(this);
  return ZYLSubdPosIn;
}

ZYLSubdPosition ZYLSubdIntersectionVertex::IsPositionnedByEdgeCurve(ZYLSubdOccurence* by) {
  return IsPositionnedByEdge(dynamic_cast<ZYLSubdEdge*>(by));
}

ZYLSubdPosition ZYLSubdIntersectionVertex::IsPositionnedByIntersectionEdge(ZYLSubdOccurence* by) {
  return IsPositionnedByEdge(dynamic_cast<ZYLSubdEdge*>(by));
}

ZYLSubdPosition ZYLSubdIntersectionVertex::IsPositionnedByConfusionLimitEdge(ZYLSubdOccurence* by) {
  return IsPositionnedByEdge(dynamic_cast<ZYLSubdEdge*>(by));
}

// A virtual edge can only hold the vertex at one of its two ends. There is no fallback that links
// it inside, so anything but a boundary position raises.
ZYLSubdPosition ZYLSubdIntersectionVertex::IsPositionnedByVirtualEdge(ZYLSubdOccurence* by) {
  auto* edge = dynamic_cast<ZYLSubdEdge*>(by);
  if (edge && _container && (_container == edge->GetStart() || _container == edge->GetEnd()))
    return ZYLSubdPosBoundary;
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrInvalidLocationOnSupport, 1520);
}

// Uses the location stored earlier, so that location must be set for this same edge before the
// call. At Start or End the vertex is linked to the bounding vertex there; Inside it is linked to
// nothing here. In each case it is the single piece added, and it survives as Kept.
ZYLSubdStatus ZYLSubdIntersectionVertex::SeparatedByEdge(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* pieces,
                                                         ZYLSubdBoolean virtualEdge) {
  if (!edge || !pieces) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1524);
  ZYLSubdBoundingVertex* end = nullptr;
  switch (_location) {
    case ZYLSubdLocationStart: end = edge->GetStart(); break;
    case ZYLSubdLocationEnd: end = edge->GetEnd(); break;
    case ZYLSubdLocationInside:
      // Inside is a legal answer on a real edge, but a virtual one has only its ends to offer, so
      // it falls through to the raise shared with Outside and the other locations.
      if (virtualEdge != ZYLSubdTrue) break;
      [[fallthrough]];
    default: ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrInvalidLocationOnSupport, 1530);
  }
  if (_location != ZYLSubdLocationInside && !end) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1531);
  if (end) end->LinkIsoDimContent(this);
  pieces->Add(this);
  return ZYLSubdStatusKept;
}

ZYLSubdStatus ZYLSubdIntersectionVertex::IsSeparatedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  return SeparatedByEdge(dynamic_cast<ZYLSubdEdge*>(by), pieces, ZYLSubdFalse);
}

ZYLSubdStatus ZYLSubdIntersectionVertex::IsSeparatedByIntersectionEdge(ZYLSubdOccurence* by,
                                                                       ZYLSubdArrayOccurenceP* pieces) {
  return SeparatedByEdge(dynamic_cast<ZYLSubdEdge*>(by), pieces, ZYLSubdFalse);
}

ZYLSubdStatus ZYLSubdIntersectionVertex::IsSeparatedByConfusionLimitEdge(ZYLSubdOccurence* by,
                                                                         ZYLSubdArrayOccurenceP* pieces) {
  return SeparatedByEdge(dynamic_cast<ZYLSubdEdge*>(by), pieces, ZYLSubdFalse);
}

ZYLSubdStatus ZYLSubdIntersectionVertex::IsSeparatedByVirtualEdge(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  return SeparatedByEdge(dynamic_cast<ZYLSubdEdge*>(by), pieces, ZYLSubdTrue);
}

// A face surface does not split a vertex: it goes to the pieces unchanged, with no link and no
// look at its location.
ZYLSubdStatus ZYLSubdIntersectionVertex::IsSeparatedByFaceSurface(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP* pieces) {
  if (!pieces) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1536);
  pieces->Add(this);
  return ZYLSubdStatusKept;
}

// --- position against a face of the other operand

ZYLSubdPosition ZYLSubdIntersectionVertex::IsPositionnedByFaceSurface(ZYLSubdOccurence* by) {
  auto* const face = dynamic_cast<ZYLSubdFace*>(by);
  if (!face) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1537);
  // Everything is checked before the vertex changes.
  auto* const onSurface = dynamic_cast<ZYLPointOnSurface*>(GetSupportPoint());
  // The vertex must not be linked anywhere yet, since this call is what gives it a container, and
  // it must still stand on a surface point, because the position is computed from that point's
  // surface parameters.
  if (!GetClass() || !onSurface || _container) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1538);
  // For a vertex found by a 2D intersection, the point solution and the intersection data come as
  // a pair: both present or both absent. One without the other is refused.
  if (GetFrom2DIntersection() == ZYLSubdTrue && (_pointSolution != nullptr) != (_inter != nullptr))
    ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1539);
  // The surface parameters are handed to the face as they are, which only means something if the
  // point's surface is the face's own support surface.
  if (!face->GetSupportSurface() || onSurface->GetSurface() != face->GetSupportSurface())
    ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1540);
  ZYLSubdBoundingEdge* boundary = nullptr;
  ZYLCrvParam param;
  // For a Boundary answer, boundary receives the edge that was hit and param the place on it; the
  // code below reads them in that case only.
  const ZYLSubdPosition position = face->MathematicalCalculatePosition(onSurface->GetParam(), boundary, param);
  ZYLSubdDebug* const debug = GetSubdDebug();
  if (position == ZYLSubdPosBoundary) {
    if (!boundary) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1544);
    ZYLPCurve* const pcurve = boundary->RetrievePCurve();
    auto* const edgeClass = dynamic_cast<ZYLCXEdge*>(boundary->GetClass());
    ZYLEdgeCurve* const edgeCurve = edgeClass ? edgeClass->GetCurve(nullptr) : nullptr;
    ZYLSubdBoundingVertex* const first = boundary->GetStart();
    ZYLSubdBoundingVertex* const last = boundary->GetEnd();
    ZYLPointOnEdgeCurve* const start = first ? first->ReturnPOEC() : nullptr;
    ZYLPointOnEdgeCurve* const end = last ? last->ReturnPOEC() : nullptr;
    if (!pcurve || !edgeCurve || !start || !end) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1546);
    // Copied now because ReplaceSupportPoint may remove the surface point from the factory, after
    // which onSurface must not be read. The check at the end of this branch needs the place as it
    // was before the move.
    const ZYLMathPoint projected = onSurface->GetMathPoint();
    // The new point is built from the parameter on the boundary's parametric curve, so it carries
    // a parameter for that curve, which is also the curve set on the vertex just below.
    ZYLPointOnEdgeCurve* const onEdge =
        GetFactory()->CreatePointOnEdgeCurve(edgeCurve, std::vector<ZYLCurveParamCouple>{{pcurve, param}});
    const char* const caller = "ZYLSubdIntersectionVertex::IsPositinnedByFaceSurface";
    // Appending is left out here because this point may last only a moment: if AdaptSupport snaps
    // the vertex onto an end, the end's point goes into the macro point and this one is dropped.
    // It is appended further down only when the vertex stays inside the edge.
    ReplaceSupportPoint(onEdge, ZYLSubdFalse, caller);
    SetCurve(pcurve);
    // The signs held so far belonged to the former support, so they go back to unknown, both on
    // the vertex and on its intersection data when it has some.
    SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    if (_inter) _inter->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    // Check is true, so the vertex may change points once more here. After this call use
    // GetSupportPoint and not onEdge, which may already have been removed.
    AdaptSupport(ZYLSubdTrue, start, end);
    switch (_location) {
      case ZYLSubdLocationInside: {
        boundary->LinkLowerDimContent(this);
        auto* const cell = dynamic_cast<ZYLCXVertex*>(GetClass());
        ZYLMacroPoint* const macro = ZYLSubdIntersectionVertexPositioningMacro(cell, 1557);
        if (macro->Append(GetSupportPoint()) && debug->GetDumpMacroPoint())
          ZYLKRNOutput::GetStandardOutput() << caller << "\n"
                                            << "MacroPoint[ " << macro->GetPersistentTag() << "]->Append("
                                            << GetSupportPoint()->GetPersistentTag() << ")\n";
        break;
      }
      case ZYLSubdLocationStart: first->LinkIsoDimContent(this); break;
      case ZYLSubdLocationEnd: last->LinkIsoDimContent(this); break;
      // Outside ends here: the face has just said that the point lies on this boundary edge, so a
      // parameter beyond the edge's ends contradicts it.
      default: ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1562);
    }
    if (debug->GetCheck()) {
      // The surface point put down on the edge again must land where the
      // vertex now stands.
      ZYLSubdArrayOccurenceP deposited(2);
      boundary->Deposit(projected, nullptr, &deposited);
      ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
      ZYLMathPoint mine;
      ZYLMathPoint its;
      const int32_t count = deposited.GetCount();
      auto* const landed = count == 1 ? dynamic_cast<ZYLSubdVertex*>(deposited[0]) : nullptr;
      ZYLPoint* const landedPoint = landed ? landed->GetSupportPoint() : nullptr;
      if (landedPoint) {
        // The coordinates are copied out before the loop below deletes the deposited occurrences,
        // because landed is one of them.
        mine = GetSupportPoint()->GetMathPoint();
        its = landedPoint->GetMathPoint();
      }
      for (int32_t i = 0; i < count; ++i) {
        deposited[i]->Isolate();
        delete deposited[i];
      }
      if (!landedPoint) {
        out << "Position of " << projected << " is Boundary but Inclusion on [" << edgeClass->GetPersistentTag()
            << "] failed\n";
        ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1570);
      }
      const double distance = mine.DistanceTo(its);
      // The two places need only agree within the factory's resolution. With a resolution of
      // 0.001, a distance of 0.0004 passes and 0.002 prints both points and raises.
      if (distance > GetFactory()->GetResolution()) {
        out << "OldProjected " << mine << ", NewProjected = " << its << " => Distance = " << distance << "\n";
        ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1578);
      }
    }
  } else if (position == ZYLSubdPosIn) {
    face->LinkLower2DimContent(this);
  }
  if ((position == ZYLSubdPosIn || position == ZYLSubdPosBoundary) && debug->GetScar()) {
    ZYLCXCell* const faceClass = face->GetClass();
    const std::string name = "IV/F" + std::to_string(faceClass ? faceClass->GetPersistentTag() : 0u);
    VisuPointSolution(name.c_str(), position);
  }
  return position;
}

// --- the edges of a pair that hold and receive the vertex

ZYLSubdBoundingEdge* ZYLSubdIntersectionVertex::AdequatReceiverOrNull(ZYLSubdBoundingEdge* first,
                                                                     ZYLSubdBoundingEdge* second) {
  if (GetIsoDimContainer() == ZYLSubdFalse) {
    if (_container == first) return second;
    if (_container == second) return first;
    return nullptr;
  }
  auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(_container);
  if (!bounding) return nullptr;
  ZYLSubdEdge* own = bounding->GetEdge();
  ZYLSubdBoundingVertex* adjacent = bounding->GetAdjacentVertex();
  ZYLSubdEdge* beside = adjacent ? adjacent->GetEdge() : nullptr;
  // At a corner the vertex belongs to two edges, the bounding vertex's own and the adjacent one,
  // and the own edge is tried first. If own is first and beside is second, the holder is own and
  // the receiver is second, although second touches the corner too.
  for (ZYLSubdEdge* holder : {own, beside}) {
    if (!holder) continue;
    if (first == holder) return second;
    if (second == holder) return first;
  }
  return nullptr;
}

// The strict form of AdequatReceiverOrNull, for callers that cannot go on without a receiver;
// VerticesReport calls the other form to raise its own kind of error.
ZYLSubdBoundingEdge* ZYLSubdIntersectionVertex::RetrieveAdequatReceiver(ZYLSubdBoundingEdge* first,
                                                                       ZYLSubdBoundingEdge* second) {
  ZYLSubdBoundingEdge* receiver = AdequatReceiverOrNull(first, second);
  if (!receiver) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1530);
  return receiver;
}

// The counterpart of the receiver search: finds which edge of the pair holds the vertex, with the
// point and location it has on that edge. The three output pointers are optional and are written
// only after every check has passed, so a raise leaves them untouched.
ZYLSubdBoundingEdge* ZYLSubdIntersectionVertex::RetrieveAdequatReference(ZYLSubdBoundingEdge* first,
                                                                        ZYLSubdBoundingEdge* second,
                                                                        ZYLSubdBoundingEdge** edge,
                                                                        ZYLPointOnEdgeCurve** point,
                                                                        ZYLSubdLocationOnSupport* location) {
  ZYLPointOnEdgeCurve* own = ReturnPOEC();
  if (!own) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1545);
  // With only one edge given, the second is taken as its neighbour across the active shell, which
  // lets a vertex held by that neighbour be found as well.
  if (!second)
    if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(first))
      second = curve->GetAdjacentEdge(GetParameters()->GetActiveShell(), 0);
  ZYLSubdBoundingEdge* holder = nullptr;
  ZYLPointOnEdgeCurve* at = own;
  ZYLSubdLocationOnSupport where = ZYLSubdLocationInside;
  if (_containerDimension == 1) {
    holder = first && _container == first ? first : second && _container == second ? second : nullptr;
    if (!holder) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1550);
  } else {
    auto* bounding = _containerDimension == 0 ? dynamic_cast<ZYLSubdBoundingVertex*>(_container) : nullptr;
    if (!bounding) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1566);
    ZYLSubdBoundingVertex* adjacent = bounding->GetAdjacentVertex();
    // The vertex's own bounding vertex is searched before the adjacent one, and once a holder is
    // found the later rounds are skipped. If both corners match an edge of the pair, the answer is
    // therefore the edge of the vertex's own corner.
    for (ZYLSubdBoundingVertex* end : {bounding, adjacent}) {
      if (!end || holder) continue;
      for (ZYLSubdBoundingEdge* candidate : {first, second}) {
        if (!candidate || candidate != end->GetEdge()) continue;
        where = ZYLSubdIntersectionVertexPositioningSide(end, 1556);
        // The adjacent corner ends another edge and has its own point on edge curve. Returning the
        // vertex's own point with that edge would pair a point with an edge it was not placed on.
        at = end == bounding ? own : end->ReturnPOEC();
        holder = candidate;
        break;
      }
    }
    if (!holder) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1563);
  }
  if (edge) *edge = holder;
  if (point) *point = at;
  if (location) *location = where;
  return holder;
}

// A membership test that answers edge itself or null. Inside an edge only that edge matches; at a
// corner both edges meeting there do. A container of another dimension raises instead of answering
// null, so callers must sort those out first, as FindBestCandidatsInClass does.
ZYLSubdEdge* ZYLSubdIntersectionVertex::RetrieveAdequatContainer(ZYLSubdEdge* edge) {
  if (_containerDimension == 1) return edge && _container == edge ? edge : nullptr;
  auto* bounding = _containerDimension == 0 ? dynamic_cast<ZYLSubdBoundingVertex*>(_container) : nullptr;
  if (!bounding) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1571);
  if (!edge) return nullptr;
  if (edge == bounding->GetEdge()) return edge;
  ZYLSubdBoundingVertex* adjacent = bounding->GetAdjacentVertex();
  return adjacent && edge == adjacent->GetEdge() ? edge : nullptr;
}

// Looks for the holding edge by its concrete edge rather than by occurrence, so two occurrences of
// one concrete edge are equally good matches. At a corner the own edge wins over the adjacent one
// when both have that class.
ZYLSubdEdge* ZYLSubdIntersectionVertex::RetrieveContainerEdgeInClass(ZYLCXCell* cell) {
  if (_containerDimension == 0) {
    auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(_container);
    if (!bounding) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrInvalidBoolean, 1575);
    ZYLSubdEdge* own = bounding->GetEdge();
    if (own && own->GetClass() == cell) return own;
    ZYLSubdBoundingVertex* adjacent = bounding->GetAdjacentVertex();
    ZYLSubdEdge* beside = adjacent ? adjacent->GetEdge() : nullptr;
    return beside && beside->GetClass() == cell ? beside : nullptr;
  }
  if (_containerDimension == 1) {
    auto* edge = dynamic_cast<ZYLSubdEdge*>(_container);
    return edge && edge->GetClass() == cell ? edge : nullptr;
  }
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrInvalidBoolean, 1580);
}

// First looks for a holding edge with the same concrete edge, in which case vertex is this one.
// Otherwise it compares the concrete vertex of the container with those of edge's two ends, and
// vertex becomes what is reported on the matching end. Then edge can come back with a null vertex,
// so test both results.
ZYLSubdEdge* ZYLSubdIntersectionVertex::RetrieveContainerEdgeInCorner(ZYLSubdBoundingEdge* edge,
                                                                     ZYLSubdIntersectionVertex** vertex) {
  ZYLCXCell* cell = edge ? edge->GetClass() : nullptr;
  if (!cell || !vertex) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1584);
  if (ZYLSubdEdge* found = RetrieveContainerEdgeInClass(cell)) {
    *vertex = this;
    return found;
  }
  ZYLCXCell* here = _container ? _container->GetClass() : nullptr;
  for (ZYLSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
    if (!end || !here || end->GetClass() != here) continue;
    *vertex = IsReportedOn(end);
    return edge;
  }
  *vertex = nullptr;
  return nullptr;
}

// --- one point on edge curve, confusion of two vertices

void ZYLSubdIntersectionVertex::UnifyPOEC(ZYLSubdIntersectionVertex* other) {
  // Makes other stand on this vertex's point, never the reverse, so the side the call is made from
  // decides which point survives. Nothing happens when the two vertices are held by different
  // concrete edges, since one point on edge curve cannot serve both.
  if (!other || other == this) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1590);
  ZYLCXCell* mine = RetrieveContainerEdge()->GetClass();
  if (!mine || mine != other->RetrieveContainerEdge()->GetClass()) return;
  ZYLPointOnEdgeCurve* point = RetrievePOEC();
  if (other->RetrievePOEC() == point) return;
  // The other vertex's curve is read on this point at the same parameter:
  // a component of the concrete edge's curve that the point carries.
  ZYLCurve* curve = other->RetrieveCurve();
  ZYLCrvParam param;
  if (static_cast<const ZYLCurve*>(point->GetEdgeCurve()) != curve && !point->GetParamOnCurve(curve, param))
    ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1597);
  // The two ends of a closed curve (a circle closed on its one vertex, a
  // tool touching it there) are one point in space a period apart on the
  // curve: each vertex keeps its own end, or the edge's two ends would sit
  // on one parameter and the edge would read as collapsed.
  double mineAt = 0, itsAt = 0;
  if (curve && curve->IsClosed() && ZYLSubdParamOnCurve(point, curve, mineAt) &&
      ZYLSubdParamOnCurve(other->RetrievePOEC(), curve, itsAt)) {
    // With a range from 0 to 10 the threshold is 5. Vertices at 0 and 10 differ by 10 and keep
    // their own points; vertices at 3 and 3.0001 are brought onto one.
    const ZYLCrvLimits& range = curve->GetLimits();
    if (std::fabs(mineAt - itsAt) > ZYLSubdIntersectionVertexPositioningHalf * (range.GetHigh() - range.GetLow())) return;
  }
  // Append is false, so this call adds nothing to other's macro point. The former point of other
  // can be removed from the factory here, so a pointer to it taken earlier must not be used
  // afterwards.
  other->ReplaceSupportPoint(point, ZYLSubdFalse, "ZYLSubdIntersectionVertex::UnifyPOEC");
}

// Decides confusion from the topology alone. One concrete vertex means True. Two corners are
// confused if their containers share a concrete vertex; a corner and a vertex inside an edge are
// not, nor are vertices inside different edges. Two vertices inside the same edge give
// Undetermined, which tells ComputeOneSideConfusion to measure.
ZYLSubdBoolean ZYLSubdIntersectionVertex::LogicalComputeOneSideConfusion(ZYLSubdIntersectionVertex* other) {
  if (!other || !GetClass() || !other->GetClass()) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1560);
  if (GetClass() == other->GetClass()) return ZYLSubdTrue;
  const int32_t mine = _containerDimension;
  const int32_t its = other->_containerDimension;
  if (mine == 0 && its == 0) {
    if (!_container || !other->_container) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1561);
    return _container->GetClass() == other->_container->GetClass() ? ZYLSubdTrue : ZYLSubdFalse;
  }
  if ((mine == 0 && its == 1) || (mine == 1 && its == 0)) return ZYLSubdFalse;
  if (mine == 1 && its == 1) return _container == other->_container ? ZYLSubdUndetermined : ZYLSubdFalse;
  ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1562);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::ComputeOneSideConfusion(ZYLSubdIntersectionVertex* other) {
  const ZYLSubdBoolean logical = LogicalComputeOneSideConfusion(other);
  // Past this line both vertices lie inside the same edge, the one case left undetermined, so
  // their parameters can be compared directly.
  if (logical != ZYLSubdUndetermined) return logical;
  auto* edge = dynamic_cast<ZYLSubdEdge*>(_container);
  if (!edge) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1563);
  ZYLCrvParam mine, its;
  RetrieveParamOnEdge(edge, mine);
  other->RetrieveParamOnEdge(edge, its);
  // Parameters 2.0 and 2.000000005 differ by 5e-9 and are taken as one point without any look at
  // 3D. The result is True even where the curve runs fast enough to put the two points visibly
  // apart.
  if (std::fabs(mine.GetParam() - its.GetParam()) < ZYLSubdIntersectionVertexPositioningParamEpsilon)
    return ZYLSubdTrue;
  ZYLMathPoint a, b;
  Retrieve3DPoint(a);
  other->Retrieve3DPoint(b);
  const double resolution = GetFactory()->GetResolution();
  // A cheap way out before the confusion operator is run. It can only answer False: points close
  // in space may still lie far apart along a curve that comes back near itself, so a small
  // distance is passed on to the operator. Comparing squares saves the root.
  if (a.SquareDistanceTo(b) > resolution * resolution) return ZYLSubdFalse;
  return ZYLSubdIntersectionVertexPositioningConfused(RetrievePOEC(), other->RetrievePOEC(), edge->GetSupportCurve(),
                                                      resolution)
             ? ZYLSubdTrue
             : ZYLSubdFalse;
}

// True as soon as one pair is confused: this vertex with first, or second with third. The pairing
// is by position, so the order of arguments matters; the two vertices of each pair should be on
// the same side.
ZYLSubdBoolean ZYLSubdIntersectionVertex::ComputeTwinConfusion(ZYLSubdIntersectionVertex* first,
                                                               ZYLSubdIntersectionVertex* second,
                                                               ZYLSubdIntersectionVertex* third) {
  // A missing vertex is confused with nothing.
  if (first && ComputeOneSideConfusion(first) == ZYLSubdTrue) return ZYLSubdTrue;
  if (second && third && second->ComputeOneSideConfusion(third) == ZYLSubdTrue) return ZYLSubdTrue;
  return ZYLSubdFalse;
}

// Tells through needed whether the twin reports first and second are worth keeping beside the
// coupled pair of this vertex and other. The return value is False only when the reports are
// confused with the vertices already there, across two different edge occurrences.
ZYLSubdBoolean ZYLSubdIntersectionVertex::ReportValidity(ZYLSubdBoundingEdge* edge, ZYLSubdIntersectionVertex* other,
                                                         ZYLSubdIntersectionVertex* first,
                                                         ZYLSubdIntersectionVertex* second, ZYLSubdBoolean* needed) {
  if (!edge || !other || !needed) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1565);
  ZYLCXCell* cell = edge->GetClass();
  ZYLSubdEdge* mine = RetrieveContainerEdgeInClass(cell);
  ZYLSubdEdge* its = other->RetrieveContainerEdgeInClass(cell);
  // Both vertices must be held by an occurrence of edge's own concrete edge, at a corner or
  // inside. The comparison below is between occurrences, so mine and its can still differ.
  if (!mine || !its) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1566);
  if (mine == its) {
    *needed = ComputeTwinConfusion(other, first, second) == ZYLSubdFalse ? ZYLSubdTrue : ZYLSubdFalse;
    return ZYLSubdTrue;
  }
  const bool mixed = (_containerDimension == 0) != (other->_containerDimension == 0);
  // On different occurrences the pairs are crossed: this vertex against second, the report of
  // other, and first against other, so that each comparison stays on one side. When just one of
  // the two vertices is at a corner the reports are kept without measuring.
  if (mixed || ComputeTwinConfusion(second, first, other) == ZYLSubdFalse) {
    *needed = ZYLSubdTrue;
    return ZYLSubdTrue;
  }
  *needed = ZYLSubdFalse;
  return ZYLSubdFalse;
}

// --- reports

void ZYLSubdIntersectionVertex::CreateReportStructure(ZYLSubdIntersectionVertex* reported,
                                                      ZYLSubdIntersectionVertex* first,
                                                      ZYLSubdIntersectionVertex* second,
                                                      ZYLSubdIntersectionVertex* previousFirst,
                                                      ZYLSubdIntersectionVertex* previousSecond) {
  if (!reported || reported == this) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1570);
  // Every check first: the twin-report vertices, then both classes.
  bool drop = false;
  if (first && second) {
    if (reported == first) {
      // If first is the coupled vertex itself, second has to be this one, as the two reports
      // answer each other. The opposite mix, where only second is one of the pair, is refused just
      // below.
      if (second != this) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1572);
    } else {
      if (second == this) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1574);
      drop = true;
    }
  } else if (first || second) {
    ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1577);
  }
  auto* mine = dynamic_cast<ZYLCXVertex*>(GetClass());
  ZYLCXCell* its = reported->GetClass();
  if (!mine || !its) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrLinkBroken, 1579);
  if (drop) {
    // The twin reports made for nothing go (not the former reports).
    ZYLSubdIntersectionVertex* made[2] = {first == previousFirst ? nullptr : first,
                                          second == previousSecond ? nullptr : second};
    // Both receivers may have produced the same vertex; without this it would be deleted twice.
    if (made[1] == made[0]) made[1] = nullptr;
    for (ZYLSubdIntersectionVertex* vertex : made)
      if (vertex && vertex != reported) ZYLSubdIntersectionVertexPositioningDestroy(vertex, nullptr);
  }
  AddReport(reported);
  // This vertex's concrete vertex absorbs the other one, and the pointer its is not read again
  // after the merge. The points are unified last, once the two vertices already share a class.
  if (mine != its) mine->Merge(its);
  UnifyPOEC(reported);
}

// Reports each of the two vertices onto the edge of the pair that does not hold it. Each call
// names the other vertex as the counterpart, so a result can be that vertex itself instead of a
// new one; VerticesReport tests for this. Either result may be null.
void ZYLSubdIntersectionVertex::TwinReport(ZYLSubdIntersectionVertex* other, ZYLSubdBoundingEdge* first,
                                           ZYLSubdBoundingEdge* second, ZYLSubdArrayIntersectionVertexP* vertices,
                                           ZYLSubdIntersectionVertex** mine, ZYLSubdIntersectionVertex** its) {
  if (!other || !mine || !its) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1556);
  ZYLSubdBoundingEdge* receiver = RetrieveAdequatReceiver(first, second);
  ZYLSubdBoundingEdge* otherReceiver = other->RetrieveAdequatReceiver(first, second);
  *mine = *its = nullptr;
  if (receiver && (receiver == first || receiver == second))
    *mine = receiver->ReportOnEdgeCurve(this, other, receiver == first ? second : first, vertices);
  if (otherReceiver && (otherReceiver == first || otherReceiver == second))
    *its = otherReceiver->ReportOnEdgeCurve(other, this, otherReceiver == first ? second : first, vertices);
}

// Couples two vertices found on the edges of a pair, by the first case that fits: already one
// class, a coupling record, two vertices that can be linked directly, or, at corners or inside one
// same edge, reports on both sides that may turn out superfluous.
void ZYLSubdIntersectionVertex::VerticesReport(ZYLSubdIntersectionVertex* coupled, ZYLSubdBoundingEdge* first,
                                               ZYLSubdBoundingEdge* second, ZYLSubdEdgeCurveSurfaceData* data,
                                               ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!coupled || coupled == this || !first || !second)
    ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1590);
  ZYLCXEdgeDomain* firstDomain = first->RetrieveEdgeDomain();
  ZYLCXEdgeDomain* secondDomain = second->RetrieveEdgeDomain();
  if (!firstDomain || !secondDomain) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1592);
  // Two vertices without class are not one point: refused before any link.
  if (!GetClass() && !coupled->GetClass()) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrLinkBroken, 1593);
  firstDomain->SetTouched(1);
  secondDomain->SetTouched(1);
  ZYLSubdIntersectionVertex* mine = nullptr;
  ZYLSubdIntersectionVertex* its = nullptr;
  if (GetClass() == coupled->GetClass()) {
    // At two corners, each vertex is also reported on the opposite edge, since a corner belongs to
    // more than one edge. In the other cases linking the two report cycles is enough. Nothing has
    // to be merged, because the class is already common.
    if (_containerDimension == 0 && coupled->_containerDimension == 0)
      TwinReport(coupled, first, second, vertices, &mine, &its);
    else
      AddReport(coupled);
    UnifyPOEC(coupled);
    return;
  }
  if (data) {
    // The record must marry the two vertices to each other in both directions. A one-way match
    // would couple a vertex that the record gives to another partner.
    if (data->GetMarried(this) != coupled || data->GetMarried(coupled) != this)
      ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1600);
    if (data->GetMC())
      CreateMissingStructure(data, first, second);
    else
      CreateReportStructure(coupled, nullptr, nullptr, nullptr, nullptr);
    return;
  }
  // A direct link is enough when each vertex lies inside its own edge, for then each one is
  // already the other's report. At a corner, or with both inside one edge, the opposite edge may
  // still lack a vertex, so the twin reports are needed.
  const bool onBounding = _containerDimension == 0 || coupled->_containerDimension == 0;
  const bool sameEdge =
      _containerDimension == 1 && coupled->_containerDimension == 1 && _container == coupled->_container;
  if (!onBounding && !sameEdge) {
    CreateReportStructure(coupled, nullptr, nullptr, nullptr, nullptr);
    return;
  }
  ZYLSubdBoundingEdge* receiver = AdequatReceiverOrNull(first, second);
  ZYLSubdBoundingEdge* coupledReceiver = coupled->AdequatReceiverOrNull(first, second);
  if (!receiver || !coupledReceiver)
    ZYLTopRaise(new ZYLSubdReportIntError(ZYLSubdErrAbort), ZYLSubdIntersectionVertexPositioningSource, 1608);
  // Read before TwinReport, which can add reports. Afterwards there would be no way to tell a
  // report that was there from one just made, and only the new ones may be destroyed.
  ZYLSubdIntersectionVertex* previousFirst = GetReport(receiver);
  ZYLSubdIntersectionVertex* previousSecond = coupled->GetReport(coupledReceiver);
  TwinReport(coupled, first, second, vertices, &mine, &its);
  if (!mine || !its) return;
  // Reporting this vertex gave back coupled itself, so the two already face each other and no
  // extra vertex exists. The reverse report must then give this one; one without the other raises.
  if (mine == coupled) {
    if (its != this) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1614);
    AddReport(coupled);
    UnifyPOEC(coupled);
    return;
  }
  if (its == this) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1617);
  ZYLSubdBoolean needed = ZYLSubdUnset;
  ReportValidity(first, coupled, mine, its, &needed);
  auto* cell = dynamic_cast<ZYLCXVertex*>(GetClass());
  ZYLCXCell* coupledCell = coupled->GetClass();
  if (!cell || !coupledCell) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1619);
  // Merged before needed is looked at: the coupled vertices are one concrete vertex whether or not
  // the twin reports stay.
  if (cell != coupledCell) cell->Merge(coupledCell);
  // When the twins are needed they stay and the work is done. Only when they are confused with the
  // coupled pair are they dropped and the pair linked directly by CreateReportStructure.
  if (needed != ZYLSubdFalse) return;
  // The twin reports that go leave the caller's list first.
  if (vertices)
    for (ZYLSubdIntersectionVertex* made : {mine == previousFirst ? nullptr : mine, its == previousSecond ? nullptr : its})
      if (made) vertices->Remove(made);
  CreateReportStructure(coupled, mine, its, previousFirst, previousSecond);
}

// Gets the vertex's counterpart on receiver, either by making a report or by taking the partner
// married in data, and inserts it in receiver's table. The table answers with a limit to share, or
// with the interval the counterpart fell in. If that interval is a confusion, ReportIntoConfusion
// goes on from there.
void ZYLSubdIntersectionVertex::ReportOnGivenEdge(ZYLSubdEdgeCurveSurfaceData* data, ZYLSubdBoundingEdge* receiver,
                                                  ZYLSubdBoundingEdge* other, ZYLSubdHomogenizationTable* sourceTable,
                                                  ZYLSubdHomogenizationTable* receiverTable,
                                                  ZYLSubdArrayIntersectionVertexP* vertices,
                                                  ZYLSubdIntersectionVertex** limit, ZYLSubdInterval** interval,
                                                  ZYLSubdBoolean* inserted, ZYLSubdBoolean mode) {
  if (!limit || !interval || !inserted) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1579);
  *limit = nullptr;
  *interval = nullptr;
  *inserted = ZYLSubdFalse;
  if (!receiver || !other || !receiverTable) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1580);
  ZYLSubdIntersectionVertex* reported = nullptr;
  // Without a record, or with one that has GetMC set, the counterpart has to be made by reporting.
  // Otherwise it exists already as the married vertex and only needs linking.
  if (!data || data->GetMC()) {
    reported = receiver->ReportOnEdgeCurve(this, nullptr, other, vertices);
  } else {
    reported = data->GetMarried(this);
    if (!reported) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1584);
    CreateReportStructure(reported, nullptr, nullptr, nullptr, nullptr);
  }
  if (!reported) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1586);
  receiverTable->InsertLimit(reported, mode, limit, interval, inserted);
  // A limit came back, possibly a vertex other than the one inserted, so from here on found stands
  // for the counterpart and reported may be superfluous.
  if (ZYLSubdIntersectionVertex* found = *limit) {
    ZYLCXCell* mine = GetClass();
    ZYLCXCell* its = found->GetClass();
    if (!mine || !its) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1590);
    // The classes are made one before the limits absorb each other and before UnifyPOEC brings the
    // two points together.
    if (mine != its) ZYLSubdAbsorbIntoModifiable(mine, its);
    if (found != reported && found->AbsorbConfusionLimit(reported) == ZYLSubdStatusReplaced) {
      // The intervals that name reported are pointed at found before reported is deleted; in the
      // other order the table would hold a freed vertex. After this, only found may be used.
      receiverTable->ReplaceInIntervals(reported, found);
      ZYLSubdIntersectionVertexPositioningDestroy(reported, vertices);
    }
    // The limit can be this very vertex, and UnifyPOEC raises when given its own vertex.
    if (found != this) {
      AddReport(found);
      UnifyPOEC(found);
    }
    return;
  }
  if (*interval && (*interval)->GetConfusion())
    ReportIntoConfusion(reported, interval, receiver, other, sourceTable, receiverTable, vertices);
}

// Handles a report that falls within a confusion on the receiving edge. The vertex is reported on
// the confusion's partner instead. If it lands inside, the confusion is cut there; if it lands at
// an end, the limit already standing at that end takes over, and both the trial report and
// reported are destroyed.
void ZYLSubdIntersectionVertex::ReportIntoConfusion(ZYLSubdIntersectionVertex* reported, ZYLSubdInterval** interval,
                                                    ZYLSubdBoundingEdge* receiver, ZYLSubdBoundingEdge* other,
                                                    ZYLSubdHomogenizationTable* sourceTable,
                                                    ZYLSubdHomogenizationTable* receiverTable,
                                                    ZYLSubdArrayIntersectionVertexP* vertices) {
  // Only a report lying inside the receiving edge can fall within a confusion; one that stands at
  // a corner is refused before anything is made.
  if (reported->_containerDimension == 0) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrInvalidBoolean, 1594);
  ZYLSubdConfusedEdge* confusion = (*interval)->GetConfusion();
  // The confusion's partner (an intersection edge, an edge of the other
  // operand or a confused edge) takes the report, else the confusion.
  ZYLSubdEdge* target = confusion->GetConfusedEdge() ? confusion->GetConfusedEdge() : confusion;
  // Only a simple confusion is treated: one confused with several edges, or one already holding a
  // report, is refused while there is still nothing to take back.
  if (confusion->GetMultiConfused() == ZYLSubdTrue || confusion->GetReport())
    ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1596);
  auto* point = dynamic_cast<ZYLSubdIntersectionVertex*>(target->Report(this, ZYLSubdFalse, nullptr));
  if (!point) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1598);
  // Whatever refuses from here on takes the report back first.
  const auto refuse = [point](uint32_t id, int line) {
    point->Isolate();
    delete point;
    ZYLSubdIntersectionVertexPositioningRaise(id, line);
  };
  const ZYLSubdLocationOnSupport location = point->GetLocationVsEdgeRelimitedSupport();
  // From here the cut owns point, including its release on refusal, so this function does not
  // touch it again.
  if (location == ZYLSubdLocationInside) {
    CutConfusionAtReport(point, reported, target, interval, other, receiverTable, vertices);
    return;
  }
  if (location != ZYLSubdLocationStart && location != ZYLSubdLocationEnd) refuse(ZYLSubdErrAbort, 1600);
  ZYLSubdBoundingVertex* end = location == ZYLSubdLocationStart ? target->GetStart() : target->GetEnd();
  // The end is found on the partner, but the limit to share stands on the confusion. The homologue
  // carries the end across, which avoids assuming that both edges run the same way.
  ZYLSubdBoundingVertex* homologue = end ? end->RetrieveHomologue(target, confusion) : nullptr;
  auto* limitVertex = dynamic_cast<ZYLSubdConfusionLimitVertex*>(homologue);
  ZYLSubdIntersectionVertex* limit = limitVertex ? limitVertex->GetLimit() : nullptr;
  auto* mine = dynamic_cast<ZYLCXVertex*>(GetClass());
  // Every check before the first change: the limit, the corner where it
  // stands and the classes.
  if (!limit || limit == this || limit == point || limit == reported || !mine || !limit->GetClass())
    refuse(ZYLSubdErrAbort, 1606);
  ZYLSubdBoundingVertex* corner = nullptr;
  ZYLSubdLocationOnSupport cornerLocation = ZYLSubdLocationNoGeometry;
  // If the limit stands at a corner, this vertex must stand at the matching corner between
  // receiver and other. The orientation found there gives its new location: 1 makes it Start and
  // -1 makes it End.
  if (limit->_containerDimension == 0) {
    auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(limit->_container);
    corner = bounding ? bounding->RetrieveHomologue(receiver, other) : nullptr;
    const ZYLSubdBoolean side = corner ? corner->GetOriVsEdge() : ZYLSubdUnset;
    if (!ZYLSubdIsOrientation(side)) refuse(ZYLSubdErrAbort, 1609);
    cornerLocation = side == ZYLSubdTrue ? ZYLSubdLocationStart : ZYLSubdLocationEnd;
  }
  if (corner) {
    // The vertex leaves its old container before it is linked to the corner, or it would be listed
    // as content in two places. All refusals lie above, so the move is never left half done by one
    // of them.
    LeaveContainerLinks();
    SetLocationVsEdgeRelimitedSupport(cornerLocation);
    corner->LinkIsoDimContent(this);
  }
  if (mine != limit->GetClass()) mine->Merge(limit->GetClass());
  ZYLSubdIntersectionVertexPositioningDestroy(point, vertices);
  ZYLSubdIntersectionVertexPositioningDestroy(reported, vertices);
  AddReport(limit);
  // Called from limit, so it is this vertex that takes over the limit's point and the limit keeps
  // its own.
  limit->UnifyPOEC(this);
  // The count includes this vertex, just linked, so 1 means it is alone at the corner. From 2 up
  // there are others standing at the same place, which it absorbs.
  if (!corner || corner->GetIsoDimContentsCount() < 2) return;
  // The vertices are copied to a list of their own first, because AbsorbReported can destroy them
  // and so change the corner's contents while they are being read.
  std::vector<ZYLSubdIntersectionVertex*> others;
  ZYLSubdArrayOccurenceP* contents = corner->GetIsoDimContents();
  for (int32_t i = 0; contents && i < contents->GetCount(); ++i)
    if (auto* content = dynamic_cast<ZYLSubdIntersectionVertex*>((*contents)[i]); content && content != this)
      others.push_back(content);
  for (ZYLSubdIntersectionVertex* content : others)
    if (AbsorbReported(content, sourceTable, vertices) == ZYLSubdStatusReplaced)
      ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1616);
}

// Splits the confusion's partner at point and replaces its single interval in the receiving table
// by one for each of the two pieces. The checks above the cut release point and leave the topology
// alone; after the cut, errors are raised directly, with no way back.
void ZYLSubdIntersectionVertex::CutConfusionAtReport(ZYLSubdIntersectionVertex* point,
                                                     ZYLSubdIntersectionVertex* reported, ZYLSubdEdge* target,
                                                     ZYLSubdInterval** interval, ZYLSubdBoundingEdge* other,
                                                     ZYLSubdHomogenizationTable* receiverTable,
                                                     ZYLSubdArrayIntersectionVertexP* vertices) {
  const auto refuse = [point](uint32_t id, int line) {
    point->Isolate();
    delete point;
    ZYLSubdIntersectionVertexPositioningRaise(id, line);
  };
  // Every check before the cut: the concrete edge, the kind of the cut
  // piece, the coincident pieces that would lead the cut, and the
  // orientation the new pieces will have against their confused edges.
  auto* cell = dynamic_cast<ZYLCXEdge*>(target->GetClass());
  if (!cell || !GetClass()) refuse(ZYLSubdErrAbort, 1601);
  if (target->IsCE() != ZYLSubdTrue && !dynamic_cast<ZYLSubdIntersectionEdge*>(target)) refuse(ZYLSubdErrAbort, 1601);
  if (target->GetConfusedEdge() && !ZYLSubdIsOrientation(target->RetrieveConfusionRelativeOri()))
    refuse(ZYLSubdErrInvalidBoolean, 1602);
  // A trial run: the list is filled and thrown away. What counts is that any exception comes out
  // now, while the target is still whole and point can be released before it is passed on.
  try {
    ZYLSubdArrayEdgeP leaders;
    cell->RetrieveLeaderEdges(target, &leaders);
  } catch (...) {
    point->Isolate();
    delete point;
    throw;
  }

  ZYLSubdArrayOccurenceP pieces(2);
  CutThroughConcreteEdge(target, cell, &pieces);
  // One cut at an inside point must give exactly two pieces. Their order matters below, where
  // piece 0 is the one that ends at the cut.
  if (pieces.GetCount() != 2) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrLinkBroken, 1603);
  // The cut took the confusion with it; the piece cut and the report on
  // the receiving edge go too.
  target->Isolate();
  delete target;
  ZYLSubdIntersectionVertexPositioningDestroy(reported, vertices);
  // The old interval is deleted before the two new ones are added, and the caller's pointer is
  // cleared with it. The loop below uses that null to recognise the first interval it adds.
  receiverTable->DeleteInterval(*interval);
  *interval = nullptr;
  for (int32_t i = 0; i < pieces.GetCount(); ++i) {
    auto* piece = dynamic_cast<ZYLSubdEdge*>(pieces[i]);
    ZYLSubdEdge* partner = piece ? piece->GetConfusedEdge() : nullptr;
    // A piece is either confused with an edge on the receiving side, in which case that partner
    // must be the confused edge, or it is itself the confused edge. The new interval is built on
    // the confused edge.
    auto* on = dynamic_cast<ZYLSubdConfusedEdge*>(partner ? partner : piece);
    if (!on) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1604);
    // Both pieces meet at the cut, so the limit is fetched once, from the first piece only.
    if (i == 0) {
      // The limit at the cut joins this vertex's report cycle.
      ZYLSubdBoundingVertex* atCut = piece->GetEnd();
      if (partner) {
        const ZYLSubdBoolean relative = piece->RetrieveConfusionRelativeOri();
        if (!ZYLSubdIsOrientation(relative)) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrInvalidBoolean, 1605);
        // The cut is at the piece's end. A partner running the same way has it at its end too,
        // while one running the opposite way has it at its start.
        atCut = relative == ZYLSubdTrue ? on->GetEnd() : on->GetStart();
      }
      auto* limitVertex = dynamic_cast<ZYLSubdConfusionLimitVertex*>(atCut);
      ZYLSubdIntersectionVertex* limit = limitVertex ? limitVertex->GetLimit() : nullptr;
      if (!limit) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1606);
      if (GetSubdDebug()->GetCheck() && limit->GetClass() != GetClass())
        ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1606);
      AddReport(limit);
    }
    // The smart pointer owns the interval until AddInterval has returned, so an exception there
    // does not leak it. Ownership is given up only afterwards.
    auto next = std::make_unique<ZYLSubdInterval>(on);
    receiverTable->AddInterval(next.get());
    ZYLSubdInterval* added = next.release();
    added->ComputeReportInGap(other);
    // The caller gets the first of the two intervals, the one for the piece that ends at the cut.
    if (!*interval) *interval = added;
  }
}

// --- absorptions

ZYLSubdStatus ZYLSubdIntersectionVertex::AbsorbReported(ZYLSubdIntersectionVertex* reported,
                                                        ZYLSubdHomogenizationTable* table,
                                                        ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!reported || reported == this) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1620);
  auto* mine = dynamic_cast<ZYLCXVertex*>(GetClass());
  auto* its = dynamic_cast<ZYLCXVertex*>(reported->GetClass());
  if (!mine || !its) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1622);
  const auto absorb = [](ZYLCXVertex* into, ZYLCXVertex* from) {
    if (into != from) into->Merge(from);
  };
  // Step 4: reported goes, this vertex taking its place in the table.
  const auto replace = [&]() {
    if (table) table->ReplaceInIntervals(reported, this);
    ZYLSubdIntersectionVertexPositioningDestroy(reported, vertices);
    return ZYLSubdStatusKept;
  };
  // Replaced from AbsorbConfusionLimit says its argument can go, which here is reported, so for
  // the caller it turns into Kept. Any other status but Kept raises.
  const auto answer = [&](ZYLSubdStatus status) {
    if (status == ZYLSubdStatusReplaced) return replace();
    if (status != ZYLSubdStatusKept) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1630);
    return ZYLSubdStatusKept;
  };
  const bool mineInCycle = _report != nullptr;
  const bool itsInCycle = reported->_report != nullptr;
  // The vertex already in a report cycle is preferred as the one to stay, because other vertices
  // are linked to it, and its concrete vertex absorbs the other's.
  if (mineInCycle && !itsInCycle) {
    const ZYLSubdStatus status = AbsorbConfusionLimit(reported);
    absorb(mine, its);
    return answer(status);
  }
  if (itsInCycle && !mineInCycle) {
    absorb(its, mine);
    // The roles are swapped here: reported does the absorbing, so its Replaced means that this
    // vertex goes. The status can be passed on as it is, without the translation done by answer.
    return reported->AbsorbConfusionLimit(this);
  }
  // With both or neither in a cycle, a point solution gives way to the other vertex. This one is
  // tested first, so if both are point solutions, reported is the one that stays.
  if (IsPointSolution() == ZYLSubdTrue) {
    absorb(its, mine);
    return ZYLSubdStatusReplaced;
  }
  if (reported->IsPointSolution() == ZYLSubdTrue) {
    absorb(mine, its);
    return replace();
  }
  const ZYLSubdStatus status = AbsorbConfusionLimit(reported);
  absorb(mine, its);
  // The report cycle of reported is joined before answer runs, since that may destroy reported,
  // and the links to its cycle would go with it.
  if (reported->_report && reported->_report != this) AddReport(reported->_report);
  return answer(status);
}

// Clears the list of vertices confused with this one: each is merged into this vertex's class,
// absorbed, taken off the list and deleted. Pointers to them held elsewhere by the caller are dead
// afterwards. This vertex may be in the list itself and is passed over.
void ZYLSubdIntersectionVertex::AbsorbMissing(ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1640);
  auto* mine = dynamic_cast<ZYLCXVertex*>(GetClass());
  if (!mine) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1642);
  for (int32_t i = 0; i < vertices->GetCount();) {
    ZYLSubdIntersectionVertex* vertex = (*vertices)[i];
    if (!vertex || vertex == this || ComputeOneSideConfusion(vertex) != ZYLSubdTrue) {
      ++i;
      continue;
    }
    // The classes are merged while the vertex still exists. Its class cannot be null here, since
    // the confusion test above raises on a vertex without one.
    if (ZYLCXCell* its = vertex->GetClass(); its != mine) mine->Merge(its);
    AbsorbConfusionLimit(vertex);
    // The scan goes on at the same index.
    vertices->RemoveByIndex(i);
    vertex->Isolate();
    delete vertex;
  }
}

// --- candidates

void ZYLSubdIntersectionVertex::FindBestCandidats(ZYLSubdArrayIntersectionVertexP* candidates,
                                                  ZYLSubdBoundingEdge* first, ZYLSubdBoundingEdge* second,
                                                  ZYLSubdArrayIntersectionVertexP* found,
                                                  ZYLSubdArrayEdgeCurveSurfaceDataP* data) {
  ZYLSubdCouplingFunction coupling = GetParameters()->GetCouplingFunction();
  if (!coupling || !candidates || !found || !data) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1650);
  for (int32_t i = 0; i < candidates->GetCount(); ++i) {
    ZYLSubdIntersectionVertex* candidate = (*candidates)[i];
    ZYLSubdEdgeCurveSurfaceData* made = nullptr;
    // The edges are passed as second, then first, the reverse of this method's own order; a
    // coupling function has to expect them that way.
    const ZYLSubdBoolean accepted = coupling(this, candidate, second, first, made);
    // The record of a refused candidate is nobody's: it goes here.
    std::unique_ptr<ZYLSubdEdgeCurveSurfaceData> owned(made);
    if (accepted != ZYLSubdTrue) continue;
    found->Add(candidate);
    // Release happens only for an accepted candidate; on the path that skips it, the smart pointer
    // deletes whatever record was made.
    data->Add(owned.release());
  }
}

// Collects the other intersection vertices of the same concrete vertex that are held by edge,
// inside it or at one of its corners. No geometry is used, because sharing the class already makes
// them one point.
void ZYLSubdIntersectionVertex::FindBestCandidatsInClass(ZYLSubdEdge* edge, ZYLSubdArrayIntersectionVertexP* found) {
  ZYLCXCell* cell = GetClass();
  if (!edge || !found || !cell) ZYLSubdIntersectionVertexPositioningRaise(ZYLSubdErrAbort, 1660);
  const ZYLSubdArrayMemOccurenceP* occurrences = cell->GetSubdVertices();
  for (int32_t i = 0; occurrences && i < occurrences->GetCount(); ++i) {
    auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>((*occurrences)[i]);
    // Only a vertex on an edge or a bounding vertex can lie on edge.
    if (!vertex || vertex == this) continue;
    const int32_t dimension = vertex->GetContainerDimension();
    // The dimension is tested first because RetrieveAdequatContainer raises for a container that
    // is neither a vertex nor an edge, and one such occurrence in the class would end the whole
    // search.
    if ((dimension != 0 && dimension != 1) || vertex->RetrieveAdequatContainer(edge) != edge) continue;
    // The array may already hold vertices from an earlier call, so each is looked up before it is
    // added and appears once.
    if (found->Find(vertex) < 0) found->Add(vertex);
  }
}
