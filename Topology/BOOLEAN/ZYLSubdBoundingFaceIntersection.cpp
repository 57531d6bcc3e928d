// The bounding face met by an edge of the other operand, and the binding
// of the face to its concrete face.
//
// The 3D boxes of the face and of the edge are compared first: boxes apart
// make no operator. An edge whose p-curve lies on the face's surface is
// the intersection itself; any other edge curve is crossed with the
// surface within the face's parameter box. Each crossing point becomes a
// pair of linked intersection vertices: the first on the face (container
// dimension 2, its signs unknown), its partner on the edge (container
// dimension 1, located on the edge's span, its signs redressed against the
// edge and the face); the partner is handed to the caller. Each stretch of
// the edge lying in the surface becomes a pair of intersection edges on a
// new concrete edge of the stretch's merged curve: the first on the
// stretch's p-curve in the face, its partner on the edge's support curve,
// carrying a confused edge that the edge holds, bounded by two new
// confusion limits; the partner is handed to the caller. Every stretch is
// checked before anything is made; a failure after the first pair or
// stretch is made takes back, in reverse order, every object and link
// made by the call (ZYLSubdUndo), and the results are handed over only
// once all are made. The crossing operator is owned by the call and
// removed on every path.
#include <algorithm>
#include <memory>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXBody.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeOwnCurve.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPointParam.h"
#include "ZYLSubdUndo.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBoundingFaceIntersectionSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingFace";

[[noreturn]] void ZYLSubdBoundingFaceIntersectionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBoundingFaceIntersectionSource, line);
}

// Signatures and crossings not valuated.
constexpr int ZYLSubdBoundingFaceIntersectionUnvaluated = 5;
// The crossing of a point where the curve passes through the surface.
constexpr int ZYLSubdBoundingFaceIntersectionCrossing = 1;
// The signs of a crossing along the surface's normal (1) and against it.
constexpr int ZYLSubdBoundingFaceIntersectionAlongNormal = 2;
constexpr int ZYLSubdBoundingFaceIntersectionAgainstNormal = 1;
// Container dimensions of the two vertices of a crossing.
constexpr int32_t ZYLSubdBoundingFaceIntersectionInFace = 2;
constexpr int32_t ZYLSubdBoundingFaceIntersectionInEdge = 1;

// The span box of an edge (its S part): its cached box, else the one it
// computes; 0x2000d without support points.
ZYLSubdBoundingBoxS* ZYLSubdBoundingFaceIntersectionSpan(ZYLSubdEdge* edge, int line) {
  ZYLSubdBoundingBox* box = edge->GetBox() ? edge->GetBox() : edge->CalculateBoxOnSupport();
  ZYLSubdBoundingBoxS* span = box ? box->GetS() : nullptr;
  if (!span || !span->GetSminSupportPoint() || !span->GetSmaxSupportPoint())
    ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, line);
  return span;
}

// The parameter of point on curve (its edge curve, or one of that edge
// curve's curves).
double ZYLSubdBoundingFaceIntersectionParam(ZYLPointOnEdgeCurve* point, const ZYLCurve* curve, int line) {
  double param = 0;
  if (!ZYLSubdParamOnCurve(point, curve, param)) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, line);
  return param;
}

// The limits on curve of a span.
ZYLCrvLimits ZYLSubdBoundingFaceIntersectionLimits(ZYLSubdBoundingBoxS* span, ZYLEdgeCurve* curve, int line) {
  const double a = ZYLSubdBoundingFaceIntersectionParam(span->GetSminSupportPoint(), curve, line);
  const double b = ZYLSubdBoundingFaceIntersectionParam(span->GetSmaxSupportPoint(), curve, line);
  return ZYLCrvLimits(std::min(a, b), std::max(a, b));
}

// The 3D box of an edge's span: that of its parameter box when it has
// one, else of its edge curve between the two support points.
ZYLMathBox ZYLSubdBoundingFaceIntersectionEdgeBox(ZYLSubdBoundingBoxS* span) {
  if (ZYLSubdBoundingBoxXYZ* xyz = span->GetXYZ(); xyz && xyz->GetMathBox()) return *xyz->GetMathBox();
  ZYLEdgeCurve* curve = span->GetSminSupportPoint()->GetEdgeCurve();
  ZYLMathBox box;
  curve->GetBoxOnLimits(ZYLSubdBoundingFaceIntersectionLimits(span, curve, 78), box);
  return box;
}

// Locates vertex on the span (S0, S1) of its edge curve: at S0 (1), at S1
// (2), strictly between (7) or outside (8), within the resolution; the
// location sets the container dimension (0 at an end, 1 inside).
void ZYLSubdBoundingFaceIntersectionLocate(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingBoxS* span,
                                           ZYLEdgeCurve* curve, double tolerance) {
  auto* point = dynamic_cast<ZYLPointOnEdgeCurve*>(vertex->GetSupportPoint());
  if (!point) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 106);
  const ZYLMathPoint at = point->GetMathPoint();
  ZYLSubdLocationOnSupport location = ZYLSubdLocationInside;
  if (at.DistanceTo(span->GetSminSupportPoint()->GetMathPoint()) <= tolerance) {
    location = ZYLSubdLocationStart;
  } else if (at.DistanceTo(span->GetSmaxSupportPoint()->GetMathPoint()) <= tolerance) {
    location = ZYLSubdLocationEnd;
  } else {
    const double t = ZYLSubdBoundingFaceIntersectionParam(point, curve, 117);
    const ZYLCrvLimits limits = ZYLSubdBoundingFaceIntersectionLimits(span, curve, 118);
    if (t < limits.GetLow() || t > limits.GetHigh()) location = ZYLSubdLocationOutside;
  }
  vertex->SetLocationVsEdgeRelimitedSupport(location);
}

uint32_t ZYLSubdBoundingFaceIntersectionTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }

// The topological status of the edges and limits of a stretch.
constexpr ZYLSubdTopologicalStatus ZYLSubdBoundingFaceIntersectionRedressed = static_cast<ZYLSubdTopologicalStatus>(1);
constexpr ZYLSubdIntersectionStatus ZYLSubdBoundingFaceIntersectionLimitStatus =
    static_cast<ZYLSubdIntersectionStatus>(-1);

// A stretch of the edge lying in the face's surface, as the crossing
// operator gives it: its merged curve from a to b, the merged curve's
// p-curve on the surface, the related points ra, rb on the edge's edge
// curve, and the orientations of the p-curve and of the edge's support
// curve within the merged curve.
struct ZYLSubdBoundingFaceIntersectionStretch {
  ZYLEdgeCurve* merged = nullptr;
  ZYLPCurve* pcurve = nullptr;
  ZYLPointOnEdgeCurve* a = nullptr;
  ZYLPointOnEdgeCurve* b = nullptr;
  ZYLPointOnEdgeCurve* ra = nullptr;
  ZYLPointOnEdgeCurve* rb = nullptr;
  short onFace = 0;
  short onEdge = 0;
};

// An object made for a stretch, recorded by the undo log that owns it from
// then on.
template <class T>
T* ZYLSubdBoundingFaceIntersectionMade(ZYLSubdUndo& undo, std::unique_ptr<T> made) {
  undo.Made(made.get());
  return made.release();
}

// Whether two points of curve are confused within the resolution.
bool ZYLSubdBoundingFaceIntersectionConfused(ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* first,
                                             ZYLPointOnEdgeCurve* second, ZYLCurve* curve) {
  const std::unique_ptr<ZYLConfusionPtOnCrvPtOnCrv> confusion(
      CreateConfusion(factory, first, second, curve, factory->GetResolution()));
  confusion->Run();
  return confusion->GetConfusion() != 0;
}

// Every stretch of the operator, each checked: its curves and points
// present, the p-curve on surface, both orientations +-1, and (under the
// Check switch) neither the stretch nor its related part reduced to a
// point.
std::vector<ZYLSubdBoundingFaceIntersectionStretch> ZYLSubdBoundingFaceIntersectionStretches(
    ZYLCrossingInterEdgeCrvSur& op, ZYLSurface* surface, ZYLCurve* support, ZYLGeoFactory* factory, bool check) {
  std::vector<ZYLSubdBoundingFaceIntersectionStretch> stretches;
  for (op.BeginningCurve(); op.NextCurve();) {
    ZYLSubdBoundingFaceIntersectionStretch k;
    op.GetEdgeCurve(k.merged, k.a, k.b);
    k.pcurve = op.GetPCurve();
    op.GetRelatedInit(k.ra, k.rb);
    if (!k.merged || !k.a || !k.b || !k.pcurve || k.pcurve->GetSurface() != surface)
      ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 190);
    if (!k.ra || !k.rb) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 191);
    if (check) {
      const bool stretch = ZYLSubdBoundingFaceIntersectionConfused(factory, k.a, k.b, k.merged);
      const bool related = ZYLSubdBoundingFaceIntersectionConfused(factory, k.ra, k.rb, support);
      if (stretch || related) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 192);
    }
    k.onFace = k.merged->GetOrientation(k.pcurve);
    k.onEdge = k.merged->GetOrientation(support);
    if ((k.onFace != 1 && k.onFace != -1) || (k.onEdge != 1 && k.onEdge != -1))
      ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 193);
    stretches.push_back(k);
  }
  return stretches;
}

// A limit of a stretch: point on curve, crossing 5, no location, status
// -1, the four signs unknown, not from a 2D intersection.
std::unique_ptr<ZYLSubdIntersectionVertex> ZYLSubdBoundingFaceIntersectionLimit(ZYLPointOnEdgeCurve* point,
                                                                                ZYLCurve* curve) {
  auto vertex = std::make_unique<ZYLSubdIntersectionVertex>();
  vertex->SetFeatures(point, curve,
                      static_cast<ZYLIntersectionPCrvPCrvCrossing>(ZYLSubdBoundingFaceIntersectionUnvaluated),
                      ZYLSubdLocationNoGeometry, ZYLSubdBoundingFaceIntersectionLimitStatus);
  vertex->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  vertex->SetFrom2DIntersection(ZYLSubdFalse);
  return vertex;
}

// An intersection edge of a stretch on curve from first to second, its
// signs unknown, its features (5, 1, 5).
std::unique_ptr<ZYLSubdIntersectionEdge> ZYLSubdBoundingFaceIntersectionEdge(ZYLCurve* curve,
                                                                             ZYLPointOnEdgeCurve* first,
                                                                             ZYLPointOnEdgeCurve* second) {
  auto edge = std::make_unique<ZYLSubdIntersectionEdge>(curve, first, second);
  edge->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  edge->SetGeometricFeatures(static_cast<ZYLIntersectionSign>(ZYLSubdBoundingFaceIntersectionUnvaluated),
                             ZYLSubdBoundingFaceIntersectionRedressed,
                             static_cast<ZYLIntersectionCrossing>(ZYLSubdBoundingFaceIntersectionUnvaluated));
  return edge;
}

// The pair of intersection edges of a checked stretch of edge lying in
// face's surface, with its confused edge, limits and concrete cells (in
// body), each object and link recorded in undo as it is made; answers the
// partner on the edge.
ZYLSubdIntersectionEdge* ZYLSubdBoundingFaceIntersectionManageStretch(ZYLSubdBoundingFace* face, ZYLSubdEdge* edge,
                                                                      const ZYLSubdBoundingFaceIntersectionStretch& k,
                                                                      ZYLCXBody* body, ZYLSubdUndo& undo) {
  ZYLPointOnEdgeCurve* const a = k.a;
  ZYLPointOnEdgeCurve* const b = k.b;
  ZYLPointOnEdgeCurve* const ra = k.ra;
  ZYLPointOnEdgeCurve* const rb = k.rb;
  const short onFace = k.onFace;
  const short onEdge = k.onEdge;
  ZYLGeoFactory* factory = ::GetFactory();
  ZYLSubdDebug* debug = GetSubdDebug();
  ZYLCurve* support = edge->GetSupportCurve();
  ZYLSubdBoundingBoxS* span = ZYLSubdBoundingFaceIntersectionSpan(edge, 196);
  const bool faceForward = onFace == 1;
  const bool edgeForward = onEdge == 1;
  // The edge in the face runs along the p-curve, its partner along the
  // edge's support curve; the limits lie on the edge's edge curve.
  ZYLSubdIntersectionEdge* const inFace = ZYLSubdBoundingFaceIntersectionMade(
      undo, ZYLSubdBoundingFaceIntersectionEdge(k.pcurve, faceForward ? a : b, faceForward ? b : a));
  ZYLSubdIntersectionEdge* const onSupport = ZYLSubdBoundingFaceIntersectionMade(
      undo, ZYLSubdBoundingFaceIntersectionEdge(support, edgeForward ? a : b, edgeForward ? b : a));
  ZYLSubdIntersectionVertex* const first =
      ZYLSubdBoundingFaceIntersectionMade(undo, ZYLSubdBoundingFaceIntersectionLimit(edgeForward ? ra : rb, support));
  ZYLSubdIntersectionVertex* const second =
      ZYLSubdBoundingFaceIntersectionMade(undo, ZYLSubdBoundingFaceIntersectionLimit(edgeForward ? rb : ra, support));
  for (ZYLSubdIntersectionVertex* limit : {first, second})
    limit->AdaptSupport(ZYLSubdTrue, span->GetSminSupportPoint(), span->GetSmaxSupportPoint());
  ZYLSubdConfusedEdge* const confused =
      ZYLSubdBoundingFaceIntersectionMade(undo, std::make_unique<ZYLSubdConfusedEdge>());

  ZYLCXEdge* cxEdge = body->CreateEdgeInContainer();
  undo.MadeCell(cxEdge);
  cxEdge->SetCurve(k.merged, 1);
  cxEdge->LinkOccurence(inFace);
  undo.Classed(inFace);
  inFace->SetOriVsClass(onFace);
  inFace->LinkInter(onSupport, onFace == onEdge ? ZYLSubdTrue : ZYLSubdFalse);
  // Into the edge's contents or those of one of its ends, which the
  // limit's own isolation leaves.
  for (ZYLSubdIntersectionVertex* limit : {first, second}) limit->SetFullLink(edge);
  confused->SetFeatures(support, first, second, ZYLSubdTrue);
  confused->GetStart()->SetSupportPoint(edgeForward ? a : b);
  confused->GetEnd()->SetSupportPoint(edgeForward ? b : a);
  edge->LinkIsoDimContent(confused);
  undo.Contained(edge, confused);
  onSupport->LinkConfusedEdge(confused, ZYLSubdTrue);
  onSupport->SetContainerDimension(0);
  confused->RedressGeomVsTopo(face, edge);

  // One concrete vertex at each end of the stretch for the ends of both
  // edges and the limit lying there.
  ZYLSubdIntersectionVertex* const limits[2] = {edgeForward ? first : second, edgeForward ? second : first};
  ZYLSubdBoundingVertex* const faceEnds[2] = {faceForward ? inFace->GetStartVertex() : inFace->GetEndVertex(),
                                              faceForward ? inFace->GetEndVertex() : inFace->GetStartVertex()};
  ZYLSubdBoundingVertex* const edgeEnds[2] = {edgeForward ? onSupport->GetStartVertex() : onSupport->GetEndVertex(),
                                              edgeForward ? onSupport->GetEndVertex() : onSupport->GetStartVertex()};
  ZYLPointOnEdgeCurve* const points[2] = {a, b};
  for (int k = 0; k < 2; ++k) {
    ZYLCXVertex* vertex = body->CreateVertexInContainer();
    undo.MadeCell(vertex);
    ZYLMacroPoint* macro = factory->CreateMacroPoint();
    vertex->SetPoint(macro, 1);
    macro->Append(points[k]);
    for (ZYLSubdVertex* end : {static_cast<ZYLSubdVertex*>(faceEnds[k]), static_cast<ZYLSubdVertex*>(limits[k]),
                               static_cast<ZYLSubdVertex*>(edgeEnds[k])}) {
      vertex->LinkOccurence(end);
      undo.Classed(end);
    }
    macro->Append(limits[k]->GetSupportPoint());
  }
  cxEdge->UpdateRefToVertices(onSupport);

  if (debug->GetScar()) inFace->VisualDebugCut("NoRelim_IE", ZYLSubdPosUnset);
  if (debug->GetDumpEdge()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
    out << "--- Dump Confusion --- \n"
        << "Sur MergedCurve\n"
        << " * IE Debut (OriVsClass = " << inFace->GetOriVsClass() << ") = " << a->GetMathPoint() << "\n"
        << " * IE Fin   (OriVsClass = " << inFace->GetOriVsClass() << ") = " << b->GetMathPoint() << "\n"
        << " * IE : ";
    inFace->SubdDump();
    out << "\n * IE : ";
    onSupport->SubdDump();
    out << "\n";
  }
  ZYLSubdCheckOccurenceEdge("ZYLSubdBoundingFace::IsIntersectedByEdge", inFace, 1);
  if (ZYLKRNJournalList* journal = GetParameters()->GetJournal()) {
    ZYLListPtrZYLGeometry none;
    journal->ReportCreation(none, cxEdge->GetCellInterface());
  }
  return onSupport;
}

}  // namespace

void ZYLSubdBoundingFace::SetClass(ZYLCXCell* cell) {
  if (cell != GetClass()) StoreClass(cell);
}

void ZYLSubdBoundingFace::IsIntersectedByEdge(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* results) {
  if (!edge || !results) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 137);
  ZYLSurface* surface = GetSupportSurface();
  if (!surface) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 139);
  ZYLSubdBoundingBox* box = CalculateBoxOnSupport();
  ZYLSubdBoundingBoxXYZ* faceBox = box ? box->GetXYZ() : nullptr;
  if (!faceBox || !faceBox->GetMathBox()) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 142);
  ZYLSubdBoundingBoxS* span = ZYLSubdBoundingFaceIntersectionSpan(edge, 143);
  const double tolerance = ::GetFactory()->GetResolution();
  if (!faceBox->GetMathBox()->IsIntersecting(ZYLSubdBoundingFaceIntersectionEdgeBox(span), tolerance)) return;

  if (GetSubdDebug()->GetDumpEdge())
    ZYLKRNOutput::GetDebugOutput() << "\n------------------ Intersection EdgeCurve/Surface ------------------\n"
                                   << "Face [" << ZYLSubdBoundingFaceIntersectionTag(GetClass()) << "] / Edge ["
                                   << ZYLSubdBoundingFaceIntersectionTag(edge->GetClass()) << "]\n";
  ZYLPCurve* pcurve = edge->RetrievePCurve();
  if (pcurve && pcurve->GetSurface() == surface) IsIntersected2DByEdge(edge, results);
  else IsIntersected3DByEdge(edge, results);
}

void ZYLSubdBoundingFace::IsIntersected2DByEdge(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* results) {
  if (!edge || !results) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 158);
  // The intersection is the edge itself, duplicated by its edge curve on
  // new concrete cells. What is read is checked before they are made.
  auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge);
  ZYLSubdParameters* parameters = GetParameters();
  ZYLCXBody* body = parameters->GetActiveBody();
  if (!curve || !body) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 163);
  short orientation = 2;
  ZYLEdgeCurve* edgeCurve = edge->RetrieveEdgeCurve(&orientation);
  ZYLPointOnEdgeCurve* from = edge->GetStartVertex() ? edge->GetStartVertex()->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* to = edge->GetEndVertex() ? edge->GetEndVertex()->ReturnPOEC() : nullptr;
  if (!edgeCurve || !from || !to || !edge->RetrievePCurve()) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 168);

  ZYLGeoFactory* factory = ::GetFactory();
  ZYLCXEdge* cxEdge = body->CreateEdgeInContainer();
  ZYLCXVertex* cxStart = body->CreateVertexInContainer();
  ZYLCXVertex* cxEnd = body->CreateVertexInContainer();
  ZYLMacroPoint* first = factory->CreateMacroPoint();
  ZYLMacroPoint* last = factory->CreateMacroPoint();
  cxEdge->SetCurve(edgeCurve, orientation);
  cxStart->SetPoint(first, 1);
  cxEnd->SetPoint(last, 1);
  first->Append(from);
  last->Append(to);
  ZYLSubdIntersectionEdge* onFace = curve->Duplicate(cxEdge, cxStart, cxEnd);
  cxEdge->UpdateRefToVertices(onFace);
  ZYLSubdIntersectionEdge* onEdge = onFace->GetInter();
  if (!onEdge || !onEdge->GetConfusedEdge()) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 185);
  onEdge->GetConfusedEdge()->RedressGeomVsTopo(this, edge);
  if (GetSubdDebug()->GetDumpEdge()) ZYLKRNOutput::GetDebugOutput() << " Surfaces Identiques " << "\n";
  if (ZYLKRNJournalList* journal = parameters->GetJournal()) {
    ZYLListPtrZYLGeometry none;
    journal->ReportCreation(none, cxEdge->GetCellInterface());
  }
  results->Add(onEdge);
}

void ZYLSubdBoundingFace::IsIntersected3DByEdge(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* results) {
  ZYLGeoFactory* factory = ::GetFactory();
  short orientation = 2;
  ZYLEdgeCurve* edgeCurve = ZYLSubdEdgeOwnCurve(edge, orientation, 169);
  ZYLCurve* support = edge->GetSupportCurve();
  ZYLSubdBoundingBoxUV* uv = CalculateBoxOnSupport()->GetUV();
  if (!uv || !support) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 172);
  ZYLSubdBoundingBoxS* span = ZYLSubdBoundingFaceIntersectionSpan(edge, 173);
  ZYLPointOnEdgeCurve* s0 = span->GetSminSupportPoint();
  ZYLPointOnEdgeCurve* s1 = span->GetSmaxSupportPoint();
  ZYLSurface* surface = GetSupportSurface();

  const std::unique_ptr<ZYLCrossingInterEdgeCrvSur> op(
      new ZYLCrossingInterEdgeCrvSur(factory, edgeCurve, s0, s1, surface, *uv->GetGeometricBox()));
  op->SetAllConfusions(1);
  op->Run();
  // The stretches lying in the surface are checked before any vertex is
  // made.
  const std::vector<ZYLSubdBoundingFaceIntersectionStretch> stretches =
      ZYLSubdBoundingFaceIntersectionStretches(*op, surface, support, factory, GetSubdDebug()->GetCheck() != 0);
  ZYLCXBody* const body = GetParameters()->GetActiveBody();
  if (!stretches.empty() && !body) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 194);

  // Every pair and stretch made is taken back unless all of them are
  // made; the results are handed over only then.
  ZYLSubdUndo undo;
  std::vector<ZYLSubdOccurence*> made;
  for (op->BeginningPoint(); op->NextPoint();) {
    ZYLPointOnEdgeCurve* onEdge = op->GetPointOnEdgeCurve();
    ZYLSurParam param;
    op->GetSurParam(param);
    ZYLPointOnSurface* onFace = factory->CreatePointOnSurface(surface, param);
    int sign = ZYLSubdBoundingFaceIntersectionUnvaluated;
    int crossing = ZYLSubdBoundingFaceIntersectionUnvaluated;
    switch (op->GetSignature()) {
      case 1:
        sign = ZYLSubdBoundingFaceIntersectionAlongNormal, crossing = ZYLSubdBoundingFaceIntersectionCrossing;
        break;
      case -1:
        sign = ZYLSubdBoundingFaceIntersectionAgainstNormal, crossing = ZYLSubdBoundingFaceIntersectionCrossing;
        break;
      default: break;
    }
    ZYLSubdIntersectionVertex* mine = ZYLSubdVertex::CreateLinkedIntersectionVertices(
        onFace, onEdge, nullptr, support, ZYLSubdLocationNoGeometry, ZYLSubdLocationNoGeometry,
        ZYLSubdBoundingFaceIntersectionUnvaluated, sign, ZYLSubdBoundingFaceIntersectionUnvaluated, crossing, 1);
    // The pair's concrete vertex goes after the pair.
    undo.MadeCell(mine->GetClass());
    undo.MadePair(mine);
    ManageCrossing(edge, mine, span, edgeCurve);
    made.push_back(mine->GetInter());
  }
  for (const ZYLSubdBoundingFaceIntersectionStretch& stretch : stretches)
    made.push_back(ZYLSubdBoundingFaceIntersectionManageStretch(this, edge, stretch, body, undo));
  undo.Commit();
  for (ZYLSubdOccurence* result : made) results->Add(result);
}

void ZYLSubdBoundingFace::ManageCrossing(ZYLSubdEdge* edge, ZYLSubdIntersectionVertex* mine,
                                         ZYLSubdBoundingBoxS* span, ZYLEdgeCurve* edgeCurve) {
  ZYLSubdDebug* debug = GetSubdDebug();
  const double tolerance = ::GetFactory()->GetResolution();
  ZYLSubdIntersectionVertex* its = mine->GetInter();
  if (!its) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 215);
  {
    mine->SetContainerDimension(ZYLSubdBoundingFaceIntersectionInFace);
    its->SetContainerDimension(ZYLSubdBoundingFaceIntersectionInEdge);
    ZYLSubdBoundingFaceIntersectionLocate(its, span, edgeCurve, tolerance);
    mine->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    mine->SetTopoStatus(ZYLSubdTopoRedressed);
    its->RedressSignsVsWire(this, edge);
    its->SetTopoStatus(ZYLSubdTopoRedressed);
    mine->SetFrom2DIntersection(ZYLSubdFalse);
    its->SetFrom2DIntersection(ZYLSubdFalse);
    mine->ResetConfusionZone();
    its->ResetConfusionZone();

    const ZYLMathPoint onFacePoint = mine->GetSupportPoint()->GetMathPoint();
    const ZYLMathPoint onEdgePoint = its->GetSupportPoint()->GetMathPoint();
    if (debug->GetCheck() && onFacePoint.DistanceTo(onEdgePoint) > tolerance) {
      ZYLKRNOutput::GetDebugOutput() << "\n******************* Intersection EdgeCrv/Surf KO ******************* \n"
                                     << "  Distance from Pt on [" << ZYLSubdBoundingFaceIntersectionTag(GetClass())
                                     << "] " << onFacePoint << " to Pt on ["
                                     << ZYLSubdBoundingFaceIntersectionTag(edge->GetClass()) << "] " << onEdgePoint
                                     << " = " << onFacePoint.DistanceTo(onEdgePoint) << " > Resolution\n";
      ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 225);
    }
    if (debug->GetDumpEdge()) {
      ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
      out << "--- Dump Solution Point --- \n"
          << "Sur Face " << ZYLSubdBoundingFaceIntersectionTag(GetClass()) << "\n* IV ";
      mine->SubdDump();
      out << "\nSur Edge " << ZYLSubdBoundingFaceIntersectionTag(edge->GetClass()) << "\n* IV ";
      its->SubdDump();
      out << "\n";
    }
    if (debug->GetScar()) its->VisuPointSolution("NoRelim_IV", ZYLSubdPosUnset);
  }
}

ZYLSubdBoolean ZYLSubdFace::AlreadyIntersectedWith(ZYLSubdFace* other) {
  if (!other) ZYLSubdBoundingFaceIntersectionRaise(ZYLSubdErrAbort, 262);
  ZYLCXShell* mine[2] = {};
  ZYLCXShell* its[2] = {};
  RetrieveShells(mine[0], mine[1]);
  other->RetrieveShells(its[0], its[1]);
  if (!(mine[0] && mine[1]) && !(its[0] && its[1])) return ZYLSubdFalse;
  // The composites keep the list of those they were intersected with.
  for (ZYLCXShell* a : mine) {
    if (!a || !a->GetComposite()) continue;
    for (ZYLCXShell* b : its) {
      if (!b || !b->GetComposite()) continue;
      const ZYLSubdBoolean answer = a->GetComposite()->AlreadyIntersectedWith(b->GetComposite());
      if (answer != ZYLSubdFalse) return answer;
    }
  }
  return ZYLSubdFalse;
}
