// The intersection of two subdivision faces: intersection vertices,
// intersection edges and confused faces.
//
// The face asked (F) is intersected with the other face (G): the same
// surface object gives a pair of complete confused faces without any
// geometry; identical surfaces give a pair of complete confused faces
// carrying the two 2D transformations between their parameters; any other
// pair goes through the surface/surface intersection within both faces'
// parameter boxes and the overlap of their 3D boxes: isolated points
// become linked intersection vertices, curves linked intersection edges
// (a closed one is split at its middle), confusion zones pairs of
// incomplete confused faces bounded by confused loops of confusion-limit
// edges. What lies on G's side is appended to the results. In
// multi-thread mode the operators come from the session's multi-thread
// intersector, computed beforehand (a pair it holds nothing for yields
// nothing but a same-surface confusion). The operators are owned by the
// call and removed on every path; results already appended stay in the
// list when a later step fails.
#include <memory>
#include <string>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIdenticalSurSur.h"
#include "ZYLIntersectionSurSur.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLMTInterSurSur.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdFaceIntersectionSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFace";

// The number handed in is fixed at each call site and travels with the error, so it tells which
// check refused. A new check should bring a number of its own, or two failures can no longer be
// told apart.
[[noreturn]] void ZYLSubdFaceIntersectionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdFaceIntersectionSource, line);
}

// Operators run when asked (Run), not at construction.
constexpr int ZYLSubdFaceIntersectionSkill = 1;
// The option of the surface/surface intersection: points, curves, zones.
constexpr int ZYLSubdFaceIntersectionOption = 1;
// Locations, signs, crossings and status of the vertices of an isolated
// solution point.
constexpr int ZYLSubdFaceIntersectionUnvaluated = 5;
constexpr int ZYLSubdFaceIntersectionStatus = 1;
constexpr int32_t ZYLSubdFaceIntersectionInFace = 2;
// A closed intersection curve is cut at the middle of its range.
constexpr double ZYLSubdFaceIntersectionMiddle = 0.5;
// The framing lines of a refused operator answer.
constexpr int ZYLSubdFaceIntersectionRuleWidth = 50;
constexpr int ZYLSubdFaceIntersectionAutoRuleWidth = 67;

// Gives 0 for a null face or a face without a class, so the traces below can print a tag without
// testing first.
uint32_t ZYLSubdFaceIntersectionTag(ZYLSubdFace* face) {
  ZYLCXCell* cell = face ? face->GetClass() : nullptr;
  return cell ? cell->GetPersistentTag() : 0u;
}

// The curve of edge curve that lies on surface (null when none).
ZYLPCurve* ZYLSubdFaceIntersectionCurveOn(ZYLEdgeCurve* curve, ZYLSurface* surface) {
  // Curves of an edge curve are numbered from 1. The null test sits in the loop condition, so a
  // null edge curve falls straight through to the null answer. Surfaces are compared as objects,
  // not by geometry, and when two curves lie on the same surface the first one wins.
  for (int i = 1; curve && i <= curve->GetNumberOfCurves(); ++i)
    if (auto* pcurve = dynamic_cast<ZYLPCurve*>(curve->GetCurve(i)); pcurve && pcurve->GetSurface() == surface)
      return pcurve;
  return nullptr;
}

// Writes the framed report of an operator answer that cannot be used and
// raises Abort.
[[noreturn]] void ZYLSubdFaceIntersectionRefuse(const std::string& what, uint32_t first, uint32_t second,
                                                const std::string& tail, int line) {
  // The tail must bring its own newline: nothing else ends the text before the closing rule is
  // written.
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  out << std::string(ZYLSubdFaceIntersectionRuleWidth, '<').c_str() << "\n";
  out << what.c_str() << " applied to faces of Tag\n" << first << " and " << second << tail.c_str();
  out << std::string(ZYLSubdFaceIntersectionRuleWidth, '>').c_str() << "\n";
  ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, line);
}

// The parameter rectangle and 3D box of a face (computed through its box
// on support); a face without them raises Abort.
const ZYLSurLimits& ZYLSubdFaceIntersectionLimits(ZYLSubdFace* face, int line) {
  // The result is a reference into the box held by the face, not a copy. The callers below store
  // it by value, so their limits stay as they were even if the face's box is computed again later.
  ZYLSubdBoundingBox* box = face->CalculateBoxOnSupport();
  ZYLSubdBoundingBoxUV* uv = box ? box->GetUV() : nullptr;
  if (!uv) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, line);
  return *uv->GetGeometricBox();
}

// The box comes back by value, unlike the parameter limits above, because IsIntersectedByFace
// shrinks it with SetToIntersection. With a reference that call would cut down the face's own box.
ZYLMathBox ZYLSubdFaceIntersectionBox3D(ZYLSubdFace* face, int line) {
  ZYLSubdBoundingBox* box = face->CalculateBoxOnSupport();
  ZYLSubdBoundingBoxXYZ* xyz = box ? box->GetXYZ() : nullptr;
  if (!xyz || !xyz->GetMathBox()) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, line);
  return *xyz->GetMathBox();
}

// A new pair of confused faces on first and second, linked with relative
// orientation, each oriented as given against its class.
std::pair<ZYLSubdConfusedFace*, ZYLSubdConfusedFace*> ZYLSubdFaceIntersectionPair(ZYLSurface* first,
                                                                                  ZYLSurface* second,
                                                                                  ZYLSubdBoolean firstOri,
                                                                                  ZYLSubdBoolean secondOri,
                                                                                  ZYLSubdBoolean relative) {
  // Both faces are held until the link is made, so a throw on the way deletes them. From the
  // return on they are plain pointers without an owner: the caller must hand one out, and the
  // other is then reached through the link between them.
  auto mine = std::make_unique<ZYLSubdConfusedFace>(first);
  auto its = std::make_unique<ZYLSubdConfusedFace>(second);
  mine->SetOriVsClass(static_cast<short>(firstOri));
  its->SetOriVsClass(static_cast<short>(secondOri));
  mine->LinkConfusedFace(its.get(), relative);
  return {mine.release(), its.release()};
}

// The caller chooses the face whose tag heads the dump; the edge itself is not asked where it
// lies, so a wrong pairing gives a misleading trace.
void ZYLSubdFaceIntersectionDumpEdge(ZYLKRNOutput& out, ZYLSubdFace* face, const char* title,
                                     ZYLSubdIntersectionEdge* edge) {
  out << "Sur Face " << ZYLSubdFaceIntersectionTag(face) << "\n" << title;
  edge->SubdDump();
  out << "\n      Signe Geom : " << static_cast<int>(edge->GetGeometricSign())
      << ", Crossing : " << static_cast<int>(edge->GetGeometricCrossing()) << "\n";
}

// The shows and dumps of an intersection edge handed to the caller.
void ZYLSubdFaceIntersectionReport(ZYLSubdIntersectionEdge* edge, ZYLSubdFace* face, ZYLSubdFace* other) {
  // The edge given must be the one on the side of other, as CreateLinkedIntersectionEdges returns
  // it in IsIntersectedByFace. Its partner is therefore dumped under face and the edge itself
  // under other. Nothing is changed here; with both debug settings off the call does nothing.
  ZYLSubdDebug* debug = GetSubdDebug();
  if (debug->GetScar()) edge->VisualDebugCut("NoRelim_IE", ZYLSubdPosUnset);
  if (!debug->GetDumpEdge()) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  out << "--- Dump Intersection Franche --- \n" << "Sur IntCurve\n";
  const struct {
    const char* title;
    ZYLSubdBoundingVertex* vertex;
  } ends[2] = {{" * IE Debut (OriVsClass = ", edge->GetStart()}, {" * IE Fin   (OriVsClass = ", edge->GetEnd()}};
  for (const auto& end : ends) {
    out << end.title << edge->GetOriVsClass() << ") = ";
    // An end without a vertex or without a support point leaves the rest of its line blank instead
    // of stopping the trace.
    if (end.vertex && end.vertex->GetSupportPoint()) out << end.vertex->GetSupportPoint()->GetMathPoint();
    out << "\n";
  }
  if (ZYLSubdIntersectionEdge* partner = edge->GetInter())
    ZYLSubdFaceIntersectionDumpEdge(out, face, " * IE This", partner);
  ZYLSubdFaceIntersectionDumpEdge(out, other, " * IE Inter", edge);
}

}  // namespace

// Tries the cheap answers first: same surface object, then identical surfaces, and the general
// intersection last, each of the first two returning as soon as it holds. The order matters, since
// the later steps rely on the surfaces being distinct. In each case the occurrence added to
// results lies on the side of other, and its counterpart on this face is reached through the link.
// Null arguments, or a face against itself, raise Abort.
void ZYLSubdFace::IsIntersectedByFace(ZYLSubdFace* other, ZYLSubdArrayOccurenceP* results) {
  if (!other || !results || other == this) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 20);
  std::unique_ptr<ZYLIdenticalSurSur> identical;
  std::unique_ptr<ZYLIntersectionSurSur> intersection;
  // In multi-thread mode the shell intersection precomputed the pair's
  // operators: they are fetched (and belong to this call from then on); a
  // pair it holds nothing for meets nowhere. Without an intersector (faces
  // intersected outside a shell intersection) they are computed here.
  ZYLSubdParameters* parameters = GetParameters();
  // From here on it is this pointer, not the multi-thread setting, that decides whether operators
  // are built. Multi-thread mode without an intersector thus takes the same path as single-thread
  // mode.
  ZYLMTInterSurSur* precomputed = parameters->GetMultiThread() ? parameters->GetMultiThreadIntersector() : nullptr;
  if (precomputed) {
    ZYLSubdBoolean swapped = ZYLSubdFalse;
    ZYLIdenticalSurSur* fetchedIdentical = nullptr;
    ZYLIntersectionSurSur* fetchedIntersection = nullptr;
    precomputed->GetResult(this, other, swapped, fetchedIdentical, fetchedIntersection);
    identical.reset(fetchedIdentical);
    intersection.reset(fetchedIntersection);
    // A swapped answer is refused because the rest of the method takes this face as the first
    // operand and other as the second. The test comes after both resets, so the fetched operators
    // are freed when it raises.
    if (swapped == ZYLSubdTrue) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 34);
  }
  // Placed after the fetch on purpose: the operators already belong to this call, and returning
  // here releases them. Returning before the fetch would leave them with the intersector.
  if (AlreadyIntersectedWith(other) == ZYLSubdTrue) return;
  ZYLSubdDebug* debug = GetSubdDebug();
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  ZYLSurface* mine = GetSupportSurface();
  ZYLSurface* its = other->GetSupportSurface();
  if (!mine || !its) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 32);
  const uint32_t tag = ZYLSubdFaceIntersectionTag(this);
  const uint32_t otherTag = ZYLSubdFaceIntersectionTag(other);
  if (debug->GetFaceBox()) {
    VisuFace(("BoxUV " + std::to_string(tag)).c_str(), 2, 0, 15, 0);
    other->VisuFace(("BoxUV " + std::to_string(otherTag)).c_str(), 2, 0, 15, 0);
  }
  const char* const header = "------------------ Intersection Surface/Surface ------------------";

  // Sharing one surface object means sharing its parameters, so no 2D transformation is set and
  // both faces are oriented alike. This also works for a precomputed pair that has no operators,
  // since neither of them is read before this point.
  if (mine == its) {
    auto pair = ZYLSubdFaceIntersectionPair(mine, mine, ZYLSubdTrue, ZYLSubdTrue, ZYLSubdTrue);
    pair.first->SetComplete(ZYLSubdTrue);
    pair.second->SetComplete(ZYLSubdTrue);
    results->Add(pair.second);
    if (debug->GetDumpEdge())
      out << header << "\n" << "Face " << tag << " / Face " << otherTag << " : Meme Surface " << "\n";
    if (debug->GetScar()) ZYLKRNActivateDebug("Scar").CheckPoint("Meme Surf");
    return;
  }

  ZYLGeoFactory* factory = ::GetFactory();
  const ZYLSurLimits otherLimits = ZYLSubdFaceIntersectionLimits(other, 51);
  if (!precomputed) {
    identical = std::make_unique<ZYLIdenticalSurSur>(factory, its, mine, ZYLSubdFaceIntersectionSkill);
    identical->SetLimits(otherLimits);
    identical->Run();
  }
  // The operator can be null when the pair was fetched rather than computed; such a pair goes on
  // to the general case.
  if (identical && identical->IsIdentical()) {
    ZYLMathTransformation2D first, second;
    identical->GetTransformations(first, second);
    const int orientation = identical->GetOrientation();
    // The value is about to be cast to an orientation and used as a sign, so anything but 1 or -1
    // has to stop here. With -1, the face on this surface is oriented 1, the other one -1, and the
    // link between them carries their product, -1.
    if (orientation != 1 && orientation != -1) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 60);
    const auto relative = static_cast<ZYLSubdBoolean>(orientation);
    // Both faces and their transformations are settled before the pair
    // is handed out.
    auto pair = ZYLSubdFaceIntersectionPair(mine, its, ZYLSubdTrue, relative, relative);
    std::unique_ptr<ZYLSubdConfusedFace> c1(pair.first), c2(pair.second);
    c1->SetTransfo2D(first);
    c2->SetTransfo2D(second);
    c1->SetComplete(ZYLSubdTrue);
    c2->SetComplete(ZYLSubdTrue);
    // Added while both faces are still held: if the addition throws, the two are deleted. The
    // releases that follow cannot throw, so there is no moment at which only one of the pair is
    // looked after.
    results->Add(c2.get());
    c2.release();
    c1.release();
    if (debug->GetDumpEdge())
      out << header << "\n" << "Face " << tag << " / Face " << otherTag << " : Surfaces Identiques " << "\n";
    if (debug->GetScar()) ZYLKRNActivateDebug("Scar").CheckPoint("Surf Identity");
    return;
  }

  const ZYLSurLimits limits = ZYLSubdFaceIntersectionLimits(this, 80);
  ZYLSubdArrayCXVertexP vertices(4);
  if (debug->GetDumpEdge()) {
    out << header << "\n";
    for (ZYLSubdFace* face : {static_cast<ZYLSubdFace*>(this), other}) {
      const ZYLSurLimits& box = face == this ? limits : otherLimits;
      ZYLSurface* surface = face->GetSupportSurface();
      ZYLSurParam low, high;
      box.GetLow(low);
      box.GetHigh(high);
      out << "Face " << ZYLSubdFaceIntersectionTag(face) << " Low   " << surface->EvalPoint(low) << "\n";
      out << "Face " << ZYLSubdFaceIntersectionTag(face) << " High  " << surface->EvalPoint(high) << "\n";
    }
  }
  if (!precomputed) {
    // Narrowing to the part common to both 3D boxes limits the search to where the two faces can
    // meet. The box is a copy, so neither face is altered.
    ZYLMathBox box = ZYLSubdFaceIntersectionBox3D(this, 95);
    box.SetToIntersection(ZYLSubdFaceIntersectionBox3D(other, 96));
    intersection =
        std::make_unique<ZYLIntersectionSurSur>(factory, mine, limits, its, otherLimits, ZYLSubdFaceIntersectionSkill);
    intersection->SetBox(box);
    intersection->SetOption(ZYLSubdFaceIntersectionOption);
    intersection->Run();
  }
  // Null here means a precomputed pair for which no intersection was stored: the faces do not meet
  // and results stays as it was.
  if (!intersection) return;

  // Isolated solution points: a pair of linked vertices each, the one on
  // the other face's side handed out.
  const double resolution = factory->GetResolution();
  // The advance is the loop condition, so an operator without points skips the body.
  // GetPointParams answers for the current point and must be called once per turn, after
  // NextPoint.
  for (intersection->BeginningPoint(); intersection->NextPoint();) {
    ZYLSurParam onMine, onIts;
    intersection->GetPointParams(onMine, onIts);
    ZYLPointOnSurface* pointMine = factory->CreatePointOnSurface(mine, onMine);
    ZYLPointOnSurface* pointIts = factory->CreatePointOnSurface(its, onIts);
    ZYLSubdIntersectionVertex* v1 = ZYLSubdVertex::CreateLinkedIntersectionVertices(
        pointMine, pointIts, nullptr, nullptr, ZYLSubdLocationNoGeometry, ZYLSubdLocationNoGeometry,
        ZYLSubdFaceIntersectionUnvaluated, ZYLSubdFaceIntersectionUnvaluated, ZYLSubdFaceIntersectionUnvaluated,
        ZYLSubdFaceIntersectionUnvaluated, ZYLSubdFaceIntersectionStatus);
    ZYLSubdIntersectionVertex* v2 = v1->GetInter();
    try {
      // Tested inside the try so that a missing partner still lets the handler destroy the vertex
      // that was created.
      if (!v2) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 118);
      for (ZYLSubdIntersectionVertex* v : {v1, v2}) {
        v->SetContainerDimension(ZYLSubdFaceIntersectionInFace);
        v->ResetConfusionZone();
        v->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
        v->SetTopoStatus(ZYLSubdTopoRedressed);
      }
      // The data are crossed: each vertex records where the solution lies on the opposite surface.
      // The vertex on this face gets the other surface with its parameters, and the vertex on the
      // other face gets this surface with its own.
      v1->SetPointSolutionData(new ZYLSubdPointSolutionData(its, onIts, ZYLSubdTrue));
      v2->SetPointSolutionData(new ZYLSubdPointSolutionData(mine, onMine, ZYLSubdTrue));
      if (debug->GetDumpEdge()) {
        out << "--- Dump Solution Point --- \n" << "Sur Face " << tag << "\n* IV ";
        v1->SubdDump();
        out << "\nSur Face " << otherTag << "\n* IV ";
        v2->SubdDump();
        out << "\n";
      }
      const ZYLMathPoint a = pointMine->GetMathPoint();
      const ZYLMathPoint b = pointIts->GetMathPoint();
      // The two points come from separate parameters on separate surfaces, so they may differ
      // slightly. A gap equal to the resolution passes: with a resolution of 0.001, a gap of 0.001
      // is accepted and 0.002 raises. The test runs in check mode alone.
      if (debug->GetCheck() && a.DistanceTo(b) > resolution) {
        out << "**************** Intersection Surf/Surf KO (Solution Point) **************** \n"
            << "  Distance from Pt on [" << tag << "] " << a << " to Pt on [" << otherTag << "] " << b << " = "
            << a.DistanceTo(b) << " > Resolution\n";
        ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 139);
      }
      if (debug->GetScar()) v2->VisuPointSolution("NoRelim_IV", ZYLSubdPosUnset);
    } catch (...) {
      v1->Destroy(nullptr);
      delete v1;
      throw;
    }
    results->Add(v2);
  }

  // Intersection curves: a pair of linked edges each, closed over the
  // shared vertices; a closed curve is handed out in two halves.
  std::vector<ZYLPCurve*> checkedMine, checkedIts;
  for (intersection->BeginningCurve(); intersection->NextCurve();) {
    ZYLPCurve* onMine = intersection->GetPCurve(mine);
    ZYLPCurve* onIts = intersection->GetPCurve(its);
    ZYLEdgeCurve* edgeCurve = intersection->GetEdgeCurve();
    // Checked before the pair of edges is created, so a refusal at this point has nothing to undo.
    if (!onMine || !onIts || !edgeCurve)
      ZYLSubdFaceIntersectionRefuse("ZYLIntersectionSurSur::GetPCurve()/GetEdgeCurve()", tag, otherTag,
                                    " has returned a nul pointer.\n", 160);
    if (debug->GetCheck()) {
      // The edge curve must be built on the very curves the operator returned, compared as
      // objects. Another curve with the same shape on the same surface is refused.
      if (ZYLSubdFaceIntersectionCurveOn(edgeCurve, mine) != onMine ||
          ZYLSubdFaceIntersectionCurveOn(edgeCurve, its) != onIts)
        ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 165);
      checkedMine.push_back(onMine);
      checkedIts.push_back(onIts);
    }
    // The curve on the other surface is given first, so the edge returned lies on the side of
    // other and its partner on this face. Signs and crossings follow the same order; exchanging
    // only some of the arguments would give each side the values of its neighbour.
    ZYLSubdIntersectionEdge* edge = ZYLSubdEdge::CreateLinkedIntersectionEdges(
        onIts, onMine, edgeCurve, static_cast<ZYLIntersectionSign>(intersection->GetSign(its)),
        static_cast<ZYLIntersectionSign>(intersection->GetSign(mine)),
        static_cast<ZYLIntersectionCrossing>(intersection->GetCrossing(its)),
        static_cast<ZYLIntersectionCrossing>(intersection->GetCrossing(mine)), other, this);
    // The pair goes with a refusal of the operator's answer.
    std::unique_ptr<ZYLSubdIntersectionEdge, void (*)(ZYLSubdIntersectionEdge*)> held(
        edge, [](ZYLSubdIntersectionEdge* e) {
          // The deleter runs while another error may be unwinding the stack, and a second
          // exception escaping from it would end the program. Any failure of Destroy is therefore
          // swallowed, and the edge is deleted all the same.
          try {
            e->Destroy(nullptr);
          } catch (...) {
          }
          delete e;
        });
    // Both start at -1 so that an index the operator leaves unset is caught below. Zero is a valid
    // index.
    int start = -1, end = -1;
    intersection->GetStartingPointsIndex(start, end);
    if (start < 0 || end < 0)
      ZYLSubdFaceIntersectionRefuse("ZYLIntersectionSurSur::GetStartingPointsIndex()", tag, otherTag,
                                    " has returned StartIndex=" + std::to_string(start) +
                                        " and EndIndex=" + std::to_string(end) + ".\n",
                                    180);
    // The vertex array outlives the turn and is shared by all curves of this pair of faces. Curves
    // running from index 0 to 1 and from 1 to 2 can so meet on one vertex for index 1 instead of
    // each making its own.
    edge->CloseIntersectionPath(start, end, &vertices);
    // Different indices mean an open curve, handed out whole. Equal indices, such as 2 and 2, mean
    // a closed curve, which goes on to be split at 0.5 so that no edge handed out starts and ends
    // at the same index.
    if (start != end) {
      held.release();
      ZYLSubdFaceIntersectionReport(edge, this, other);
      results->Add(edge);
      continue;
    }
    ZYLSubdArrayOccurenceP halves(2);
    edge->Split(ZYLSubdFaceIntersectionMiddle, &halves);
    // The holder lets go before the explicit Destroy so that the edge is deleted once, and so that
    // a failure of Destroy reaches the caller here, where the holder would have hidden it.
    held.release();
    try {
      edge->Destroy(nullptr);
    } catch (...) {
      delete edge;
      throw;
    }
    delete edge;
    for (int32_t i = 0; i < halves.GetCount(); ++i) {
      auto* half = dynamic_cast<ZYLSubdIntersectionEdge*>(halves[i]);
      if (!half) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 195);
      ZYLSubdFaceIntersectionReport(half, this, other);
      results->Add(half);
    }
  }
  // The two lists were filled together, so the same position in both names the two sides of one
  // curve.
  if (debug->GetCheck()) ZYLCheckListPCurves(checkedMine, checkedIts);

  // Zones where the surfaces coincide.
  for (intersection->BeginningConfusion(); intersection->NextConfusion();) {
    ZYLSubdConfusedFace* face = CreateConfusedFaces(intersection.get(), mine, its, this, other);
    if (debug->GetScar()) {
      face->CalculateBoxOnSupport();
      face->VisuFace("NoRelim_CF", 1, 0, 15, 15);
    }
    results->Add(face);
  }
}

// Builds the pair of confused faces for the zone the operator currently stands on, so
// NextConfusion must have succeeded just before. The boundary is read and checked first. Then each
// boundary curve yields two linked intersection edges, two confusion-limit edges and one vertex
// where it joins the curve before it; the limits go into one loop per face, and the loops are
// closed at the end.
ZYLSubdConfusedFace* ZYLSubdFace::CreateConfusedFaces(ZYLIntersectionSurSur* operation, ZYLSurface* surface,
                                                      ZYLSurface* other, ZYLSubdFace* face, ZYLSubdFace* otherFace) {
  if (!operation || !surface || !other || !face || !otherFace) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 230);
  ZYLSubdDebug* debug = GetSubdDebug();
  const bool check = debug->GetCheck() != 0;
  std::vector<ZYLEdgeCurve*> curves;
  std::vector<int> orientations;
  std::vector<ZYLPCurve*> listedMine, listedIts;
  int zoneMine = 0, zoneIts = 0;
  if (check)
    operation->GetSurfaceBoundaries(curves, orientations, zoneMine, zoneIts, listedMine, listedIts);
  else
    operation->GetSurfaceBoundaries(curves, orientations, zoneMine, zoneIts);
  const uint32_t tag = ZYLSubdFaceIntersectionTag(face);
  const uint32_t otherTag = ZYLSubdFaceIntersectionTag(otherFace);

  // Everything the zone's boundary must give is checked before anything
  // is made, so that a refusal leaves nothing behind.
  if ((zoneMine != 1 && zoneMine != -1) || (zoneIts != 1 && zoneIts != -1))
    ZYLSubdFaceIntersectionRaise(ZYLSubdErrInvalidBoolean, 247);
  // Two signs make the relative orientation: zones oriented 1 and -1 give -1, so the faces are
  // linked as opposite and the edges below carry the opposite-confusion sign; -1 and -1 give 1,
  // the same sense.
  const auto a = static_cast<ZYLSubdBoolean>(zoneMine * zoneIts);
  const auto sign = a == ZYLSubdTrue ? ZYLSignConfusedSame : ZYLSignConfusedOpposite;
  const size_t n = curves.size();
  // An empty boundary ends in an error either way, but not the same one: check mode raises Abort
  // here, while otherwise the next test raises EmptyLoop.
  if (check && (n == 0 || listedMine.size() != n || listedIts.size() != n))
    ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 253);
  if (n == 0 || orientations.size() != n) ZYLSubdFaceIntersectionRaise(ZYLSubdErrEmptyLoop, 254);
  for (size_t i = 0; i < n; ++i) {
    if (!curves[i])
      ZYLSubdFaceIntersectionRefuse("ZYLIntersectionSurSur::GetSurfaceBoundaries()", tag, otherTag,
                                    " has returned a list with nul pointer.\n", 258);
    // The building loop looks these curves up again without testing them and casts the
    // orientations directly to signs. Both rely on this pass having refused a curve missing on
    // either surface and any orientation other than 1 or -1.
    ZYLPCurve* onMine = ZYLSubdFaceIntersectionCurveOn(curves[i], surface);
    ZYLPCurve* onIts = ZYLSubdFaceIntersectionCurveOn(curves[i], other);
    if (!onMine || !onIts) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 262);
    if (check && (onMine != listedMine[i] || onIts != listedIts[i])) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 263);
    if (orientations[i] != 1 && orientations[i] != -1) ZYLSubdFaceIntersectionRaise(ZYLSubdErrInvalidBoolean, 264);
  }
  // Fetched with the other preconditions, although it is first used in the loop, so that a missing
  // active body is found before any face exists.
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 266);

  auto pair = ZYLSubdFaceIntersectionPair(surface, other, static_cast<ZYLSubdBoolean>(zoneMine),
                                          static_cast<ZYLSubdBoolean>(zoneIts), a);
  ZYLSubdConfusedFace* mineFace = pair.first;
  ZYLSubdConfusedFace* itsFace = pair.second;
  auto* mineLoop = new ZYLSubdConfusedLoop();
  auto* itsLoop = new ZYLSubdConfusedLoop();
  mineFace->LinkExternalLoop(mineLoop, static_cast<ZYLSubdBoolean>(zoneMine));
  itsFace->LinkExternalLoop(itsLoop, static_cast<ZYLSubdBoolean>(zoneIts));
  // A zone covers its surface only within its boundary loop, unlike the same-surface and identical
  // cases, which mark their faces complete and give them no loop.
  mineFace->SetComplete(ZYLSubdFalse);
  itsFace->SetComplete(ZYLSubdFalse);
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  if (debug->GetDumpEdge()) out << "--- Dump Zone de Confusion --- " << "\n";

  ZYLGeoFactory* factory = ::GetFactory();
  // These two carry the stitching between neighbouring curves. With three curves oriented 1, 1 and
  // -1, the first macro point takes the start of curve one, the second the start of curve two and
  // the end of curve one, and the third the end of curve three and the end of curve two. The start
  // of curve three finally goes to the first macro point, closing the ring.
  ZYLMacroPoint* firstMacro = nullptr;
  ZYLPointOnEdgeCurve* previousFar = nullptr;
  for (size_t i = 0; i < n; ++i) {
    ZYLPCurve* onMine = ZYLSubdFaceIntersectionCurveOn(curves[i], surface);
    ZYLPCurve* onIts = ZYLSubdFaceIntersectionCurveOn(curves[i], other);
    const auto m = static_cast<ZYLSubdBoolean>(orientations[i]);
    ZYLSubdIntersectionEdge* i1 = ZYLSubdEdge::CreateLinkedIntersectionEdges(
        onIts, onMine, curves[i], sign, sign, ZYLCrossingUnknown, ZYLCrossingUnknown, face, otherFace);
    ZYLSubdIntersectionEdge* i2 = i1->GetInter();
    if (!i2 || !i2->GetStart() || !i2->GetEnd()) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 292);
    ZYLPointOnEdgeCurve* ps = i2->GetStart()->ReturnPOEC();
    ZYLPointOnEdgeCurve* pe = i2->GetEnd()->ReturnPOEC();
    ZYLCXVertex* vertex = body->CreateVertexInContainer();
    ZYLMacroPoint* macro = factory->CreateMacroPoint();
    auto* limitMine = new ZYLSubdConfusionLimitEdge(onMine, ps, pe);
    auto* limitIts = new ZYLSubdConfusionLimitEdge(onIts, ps, pe);
    // The loop runs along the curve when its orientation is 1 and against it when it is -1. The
    // junction is the end met first in the loop's direction, and the far end is where the next
    // curve begins.
    const bool along = m == ZYLSubdTrue;
    ZYLPointOnEdgeCurve* junction = along ? ps : pe;
    ZYLPointOnEdgeCurve* far = along ? pe : ps;
    vertex->SetPoint(macro, 1);
    // The two limits and the two intersection edges all pass through the same junction, so their
    // ends there become occurrences of one vertex. The choice between start and end must match
    // that of the junction above, or topology and geometry would name different points.
    for (ZYLSubdEdge* edge : {static_cast<ZYLSubdEdge*>(limitMine), static_cast<ZYLSubdEdge*>(limitIts),
                              static_cast<ZYLSubdEdge*>(i2), static_cast<ZYLSubdEdge*>(i1)}) {
      ZYLSubdBoundingVertex* end = along ? edge->GetStart() : edge->GetEnd();
      if (!end) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 306);
      vertex->LinkOccurence(end);
    }
    macro->Append(junction);
    if (i == 0) firstMacro = macro;
    else macro->Append(previousFar);
    // The last curve's far end meets the first curve's junction. A boundary of a single curve is
    // left out: its macro point keeps the junction alone and the far end is not added.
    if (i + 1 == n && n >= 2) firstMacro->Append(far);
    previousFar = far;

    // Multiplying by the curve's orientation turns each zone sign into a sign relative to the
    // curve. A reversed curve (-1) with zones 1 and -1 gives -1 for this side and 1 for the other.
    const ZYLSubdConfusionLimitType type = ZYLSubdConfusionLimitTypeFromOrientations(
        static_cast<ZYLSubdBoolean>(m * zoneMine), static_cast<ZYLSubdBoolean>(m * zoneIts));
    // The limits copy these orientations just below, so an unset one has to be refused before it
    // spreads.
    if (i2->GetOriVsClass() == ZYLSubdUnset || i1->GetOriVsClass() == ZYLSubdUnset)
      ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 318);
    limitMine->SetOriVsClass(i2->GetOriVsClass());
    limitIts->SetOriVsClass(i1->GetOriVsClass());
    i2->LinkConfusionLimitEdgeFromType(type, limitMine);
    // The type was worked out with this side first. Seen from the other side the two signs trade
    // places, hence the swap.
    i1->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitTypeSwap(type), limitIts);
    // Both loops take the same orientation for the curve, so they run through the boundary in
    // step. The difference between the two faces is carried by the loops' own links, made earlier
    // with each zone's sign.
    mineLoop->LinkBoundary(limitMine, m);
    itsLoop->LinkBoundary(limitIts, m);
    if (debug->GetDumpEdge()) {
      out << "CF sur Face[" << tag << "]:  Arete " << static_cast<int>(i + 1) << ", OriVsLoop = " << orientations[i]
          << "\n";
      limitMine->SubdDump();
      out << "\nCF sur Face[" << otherTag << "]:  Arete " << static_cast<int>(i + 1)
          << ", OriVsLoop = " << orientations[i] << "\n";
      limitIts->SubdDump();
      out << "\n";
    }
  }
  // Closing comes after the last limit is linked and before the ring is walked, since the walk
  // below counts on coming back to its first edge.
  mineLoop->Close();
  itsLoop->Close();
  ZYLSubdBoundingEdge* first = mineLoop->GetFirstEdge();
  if (!first) ZYLSubdFaceIntersectionRaise(ZYLSubdErrEmptyLoop, 339);
  // This waits until the loops are closed because, while they are being built, each edge has had
  // just its junction end tied to a vertex.
  for (ZYLSubdBoundingEdge* edge = first; edge;) {
    // A limit edge's concrete edge is its limit's.
    auto* cell = dynamic_cast<ZYLCXEdge*>(edge->RetrieveClass());
    if (!cell) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 342);
    cell->UpdateRefToVertices(edge);
    edge = edge->GetNextInEdgeDomain();
    if (edge == first) break;
  }
  if (check) {
    mineFace->SubdCheck();
    itsFace->SubdCheck();
  }
  // The face on the other surface is returned, in keeping with what IsIntersectedByFace appends.
  // The face on this side is reached through the confusion link.
  return itsFace;
}

// Answers 1 when two faces that are not connected to each other meet, and 0 otherwise. The tests
// go from cheap to costly: shared topology, then 3D boxes, then a real intersection whose results
// count by their number alone and are destroyed before returning. The caller receives no geometry.
int16_t ZYLSubdFace::CheckGeometricIntersection(ZYLSubdFace* other) {
  // The factory is tested first because the resolution is read from it further down.
  if (!IsFactorySet() || !other || other == this) ZYLSubdFaceIntersectionRaise(ZYLSubdErrAbort, 356);
  auto* mineCell = dynamic_cast<ZYLCXFace*>(GetClass());
  auto* itsCell = dynamic_cast<ZYLCXFace*>(other->GetClass());
  // Connected faces are answered with 0 without any geometry, so their meeting along common
  // topology is not reported as an intersection.
  if (mineCell && itsCell && mineCell->IsConnectedTo(itsCell)) return 0;
  const double resolution = ::GetFactory()->GetResolution();
  // The boxes are compared with the resolution as tolerance, so faces that barely miss each other
  // still go on to the real intersection.
  if (!ZYLSubdFaceIntersectionBox3D(this, 361).IsIntersecting(ZYLSubdFaceIntersectionBox3D(other, 361), resolution))
    return 0;
  ZYLSubdArrayOccurenceP found(4);
  IntersectTopology(other, &found);
  if (found.GetCount() == 0) return 0;
  // Cleaning up takes two passes. Destroying a result may hand occurrences over to this list, and
  // these are then destroyed with no list to receive anything more. Deleting the results alone
  // would leave the pieces behind.
  ZYLSubdArrayOccurenceP pieces(4);
  for (int32_t i = 0; i < found.GetCount(); ++i) {
    ZYLSubdOccurence* result = found[i];
    result->CleanTouched();
    result->Destroy(&pieces);
    delete result;
  }
  for (int32_t i = 0; i < pieces.GetCount(); ++i) {
    ZYLSubdOccurence* piece = pieces[i];
    piece->Destroy(nullptr);
    delete piece;
  }
  // Check mode adds a report, a display of both faces and their checks, but the answer stays 1. A
  // failure raised by SubdCheck would still reach the caller in place of that answer.
  if (GetSubdDebug()->GetCheck()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
    out << std::string(ZYLSubdFaceIntersectionAutoRuleWidth, '<').c_str() << "\n"
        << "Auto-intersection de la face " << ZYLSubdFaceIntersectionTag(this) << " avec la face "
        << ZYLSubdFaceIntersectionTag(other) << "\n"
        << std::string(ZYLSubdFaceIntersectionAutoRuleWidth, '>').c_str() << "\n";
    Visu(15, 0, 0);
    other->Visu(0, 0, 15);
    SubdCheck();
    other->SubdCheck();
  }
  return 1;
}
