// The boolean methods of the concrete shell: intersection with another
// shell or a wire, reports and missing intersection vertices,
// disconnection of its faces, and the questions handed to its composite.
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathBox.h"
#include "ZYLMTInterSurSur.h"
#include "ZYLMathTreeDim.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPlane.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCoupling.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdSavedSupport.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPointParam.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXShellBooleanSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXShell";

[[noreturn]] void ZYLCXShellBooleanRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXShellBooleanSource, line);
}

// The full overlap answer of the box tree in space.
constexpr long ZYLCXShellBooleanFullOverlap = 7;
// A face is at most this many candidates' worth of answers at a time.
constexpr int32_t ZYLCXShellBooleanLocalCapacity = 10;

const ZYLMathBox* ZYLCXShellBooleanBox(ZYLSubdBoundingBox* box) {
  ZYLSubdBoundingBoxXYZ* xyz = box ? box->GetXYZ() : nullptr;
  return xyz ? xyz->GetMathBox() : nullptr;
}

uint32_t ZYLCXShellBooleanTag(ZYLSubdFace* face) {
  ZYLCXCell* cell = face ? face->GetClass() : nullptr;
  return cell ? cell->GetPersistentTag() : 0u;
}

// The session's active shell and intersection result are put back on
// every exit of a report.
class ZYLCXShellSessionScope {
 public:
  // withResult: the intersection result is reset as well.
  explicit ZYLCXShellSessionScope(bool withResult) : _withResult(withResult) {}
  ~ZYLCXShellSessionScope() {
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetActiveShell(nullptr);
    if (_withResult) parameters->SetInterTopoResult(nullptr);
  }
  ZYLCXShellSessionScope(const ZYLCXShellSessionScope&) = delete;
  ZYLCXShellSessionScope& operator=(const ZYLCXShellSessionScope&) = delete;

 private:
  bool _withResult;
};

// The session's pair of intersected shells and its result are reset on
// every exit of a shell/shell intersection, and its multi-thread
// intersector, when one was made, is unregistered and destroyed.
class ZYLCXShellInterTopoScope {
 public:
  ZYLCXShellInterTopoScope() = default;
  ~ZYLCXShellInterTopoScope() {
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetInterTopoShells(nullptr, nullptr);
    parameters->SetInterTopoResult(nullptr);
    if (_intersector && parameters->GetMultiThreadIntersector() == _intersector.get())
      parameters->SetMultiThreadIntersector(nullptr);
  }
  ZYLCXShellInterTopoScope(const ZYLCXShellInterTopoScope&) = delete;
  ZYLCXShellInterTopoScope& operator=(const ZYLCXShellInterTopoScope&) = delete;

  // Computes the surface/surface intersections of the two shells' faces
  // with threads workers and registers the intersector in the session.
  void Precompute(ZYLCXShell* first, ZYLCXShell* second, int threads) {
    _intersector = std::make_unique<ZYLMTInterSurSur>(first, second, threads);
    _intersector->Run();
    GetParameters()->SetMultiThreadIntersector(_intersector.get());
  }

 private:
  std::unique_ptr<ZYLMTInterSurSur> _intersector;
};

// The multi-thread mode that stands for one worker per processor; a
// lower mode runs sequentially.
constexpr int ZYLCXShellBooleanOneWorkerPerProcessor = -1;

// Whether the pair passes the filter of faces to intersect (no key: all).
bool ZYLCXShellBooleanFiltered(ZYLSubdFace* first, ZYLSubdFace* second) {
  ZYLSubdParameters* parameters = GetParameters();
  const int key = parameters->GetAttributeKeyForFacesToIntersect();
  if (!key) return true;
  const int positionKey = parameters->GetAttributeKeyForFaceVsVolPosition();
  int size = 0;
  ZYLCXCell* mine = first->GetClass();
  ZYLCXCell* its = second->GetClass();
  if (!mine || !its) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 90);
  if ((positionKey || parameters->GetOptimizedUnion(2) == ZYLSubdTrue) && !mine->GetAttribute(key, size)) return false;
  if ((positionKey || parameters->GetOptimizedUnion(1) == ZYLSubdTrue) && !its->GetAttribute(key, size)) return false;
  if (positionKey && first->GetSupportSurface() != second->GetSupportSurface()) return false;
  return true;
}

// With a stop flag, what the intersection made goes at once: each object
// cleans its touched state and is destroyed, and so is what its
// destruction frees.
void ZYLCXShellBooleanDiscard(ZYLSubdArrayOccurenceP& results) {
  std::vector<ZYLSubdOccurence*> pending;
  for (int32_t i = 0; i < results.GetCount(); ++i) pending.push_back(results[i]);
  results.RemoveAllFrom(0);
  while (!pending.empty()) {
    ZYLSubdOccurence* occurrence = pending.back();
    pending.pop_back();
    occurrence->CleanTouched();
    ZYLSubdArrayOccurenceP freed(4);
    occurrence->Destroy(&freed);
    delete occurrence;
    for (int32_t i = 0; i < freed.GetCount(); ++i) pending.push_back(freed[i]);
  }
}

// The shared skin of a component (0x2000d when missing).
ZYLSubdIntersectionSkin* ZYLCXShellBooleanSkin(ZYLSubdComponentShell* component, int line) {
  ZYLSubdIntersectionSkin* skin = component ? component->GetSharedTopology() : nullptr;
  if (!skin) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, line);
  return skin;
}

// The section curves lying on face (its intersection edges, not confused
// ones, with a twin on another face).
std::vector<ZYLSubdIntersectionEdge*> ZYLCXShellBooleanSections(ZYLSubdBoundingFace* face) {
  std::vector<ZYLSubdIntersectionEdge*> sections;
  ZYLSubdArrayOccurenceP* contents = face->GetLowerDimContents();
  if (!contents) return sections;
  for (int32_t i = 0; i < contents->GetCount(); ++i) {
    auto* edge = dynamic_cast<ZYLSubdIntersectionEdge*>((*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[i]);
    if (edge && !edge->GetConfusedEdge() && edge->GetInter() && edge->GetStart() && edge->GetEnd() &&
        edge->RetrievePCurve())
      sections.push_back(edge);
  }
  return sections;
}

// The limits of a section on its p-curve, from its two ends; false when an
// end has no point on it.
bool ZYLCXShellBooleanLimits(ZYLSubdIntersectionEdge* edge, ZYLCrvLimits& limits, ZYLMathPoint ends[2]) {
  ZYLPCurve* pcurve = edge->RetrievePCurve();
  double params[2] = {0, 0};
  ZYLSubdBoundingVertex* vertices[2] = {edge->GetStart(), edge->GetEnd()};
  for (int k = 0; k < 2; ++k) {
    ZYLPointOnEdgeCurve* point = vertices[k]->ReturnPOEC();
    if (!point || !ZYLSubdParamOnCurve(point, pcurve, params[k])) return false;
    ends[k] = point->GetMathPoint();
  }
  limits = ZYLCrvLimits(std::min(params[0], params[1]), std::max(params[0], params[1]));
  return limits.GetHigh() > limits.GetLow();
}

// Samples along a section for the box that holds it.
constexpr int ZYLCXShellBooleanBoxSamples = 16;

// Signatures of two p-curves tangent at a point, the same or opposite ways.
constexpr int ZYLCXShellBooleanTangentSame = 3;
constexpr int ZYLCXShellBooleanTangentOpposite = 4;

// The sine of the angle within which two surfaces' normals are one
// direction at a touch.
constexpr double ZYLCXShellBooleanTangentSine = 1e-2;

// A touch of two sections of one face inside the first. When it lies at
// an end of the second (where that one's face has an edge of its own
// running inside the first's face: a pocket's seam along the line of
// contact), secondEnd is that end, already a vertex, and the second is
// not cut.
struct ZYLCXShellBooleanTouch {
  ZYLSubdIntersectionEdge* first;
  ZYLSubdIntersectionEdge* second;
  ZYLCrvParam onFirst, onSecond;
  ZYLSubdBoundingVertex* secondEnd = nullptr;
};

// The (u, v) on its twin's face of the point at param of a section; false
// when its curves give none.
bool ZYLCXShellBooleanOnPartner(ZYLSubdIntersectionEdge* section, const ZYLCrvParam& param, ZYLSurParam& uv) {
  auto* cell = dynamic_cast<ZYLCXEdge*>(section->GetClass());
  ZYLEdgeCurve* curve = cell ? cell->GetCurve(nullptr) : nullptr;
  ZYLPCurve* onPartner = section->GetInter()->RetrievePCurve();
  ZYLCrvParam onEdge, there;
  if (!curve || !onPartner || !curve->GetParamFromCurve(section->RetrievePCurve(), param, onEdge) ||
      !curve->GetParamOnCurve(onEdge, onPartner, there))
    return false;
  onPartner->EvalParam(there, uv);
  return true;
}

// Whether the two sections' faces of the other shell touch at the points:
// inside both faces (or on the second's boundary when secondAtEnd), their
// surfaces tangent there. Two faces of a solid meet elsewhere only at an
// edge or where the section touches an edge.
bool ZYLCXShellBooleanPartnersTouch(ZYLSubdIntersectionEdge* first, const ZYLCrvParam& onFirst,
                                    ZYLSubdIntersectionEdge* second, const ZYLCrvParam& onSecond,
                                    bool secondAtEnd) {
  ZYLMathVector normals[2];
  const std::pair<ZYLSubdIntersectionEdge*, const ZYLCrvParam*> sides[2] = {{first, &onFirst}, {second, &onSecond}};
  for (int k = 0; k < 2; ++k) {
    ZYLSurParam uv;
    if (!ZYLCXShellBooleanOnPartner(sides[k].first, *sides[k].second, uv)) return false;
    ZYLSubdIntersectionEdge* twin = sides[k].first->GetInter();
    ZYLSubdFace* partner = twin->RetrieveContainerFace(nullptr);
    ZYLSubdBoundingEdge* met = nullptr;
    ZYLCrvParam on;
    const ZYLSubdPosition position = partner->MathematicalCalculatePosition(uv, met, on);
    if (position != ZYLSubdPosIn && !(k == 1 && secondAtEnd && position == ZYLSubdPosBoundary)) return false;
    normals[k] = twin->RetrievePCurve()->GetSurface()->EvalNormal(uv);
  }
  const double norms = normals[0].Norm() * normals[1].Norm();
  return norms > 0 && (normals[0] ^ normals[1]).Norm() <= ZYLCXShellBooleanTangentSine * norms;
}

// The first point where the sections touch (tangent, the same or
// opposite ways), inside both or at an end of one, and so do their faces
// of the other shell; none where they cross, run along each other or touch
// at ends of both, or where the 2D intersection or a face's position gives
// no answer (a curve it cannot take: no cut).
std::optional<ZYLCXShellBooleanTouch> ZYLCXShellBooleanTouchOf(ZYLGeoFactory* factory, ZYLSubdIntersectionEdge* first,
                                                               const ZYLCrvLimits& limits, const ZYLMathPoint ends[2],
                                                               ZYLSubdIntersectionEdge* second,
                                                               const ZYLCrvLimits& otherLimits,
                                                               const ZYLMathPoint otherEnds[2]) {
  ZYLPCurve* mine = first->RetrievePCurve();
  ZYLPCurve* its = second->RetrievePCurve();
  const double resolution = factory->GetResolution();
  try {
    ZYLIntersectionPCrvPCrv op(factory, mine, limits, its, otherLimits, 0);
    op.BeginningConfusion();
    if (op.NextConfusion()) return std::nullopt;
    for (op.BeginningPoint(); op.NextPoint();) {
      const int signature = op.GetPointSignature(1);
      if (signature != ZYLCXShellBooleanTangentSame && signature != ZYLCXShellBooleanTangentOpposite) continue;
      ZYLCrvParam t1, t2;
      op.GetPointParams(t1, t2);
      const ZYLMathPoint at = mine->Eval(t1);
      int firstEnd = -1, secondEnd = -1;
      for (int k = 0; k < 2; ++k) {
        if (at.DistanceTo(ends[k]) <= resolution) firstEnd = k;
        if (at.DistanceTo(otherEnds[k]) <= resolution) secondEnd = k;
      }
      if (firstEnd >= 0 && secondEnd >= 0) continue;
      if (firstEnd >= 0) {
        if (!ZYLCXShellBooleanPartnersTouch(second, t2, first, t1, true)) continue;
        return ZYLCXShellBooleanTouch{second, first, t2, t1, firstEnd == 0 ? first->GetStart() : first->GetEnd()};
      }
      if (!ZYLCXShellBooleanPartnersTouch(first, t1, second, t2, secondEnd >= 0)) continue;
      ZYLSubdBoundingVertex* end = secondEnd < 0 ? nullptr : secondEnd == 0 ? second->GetStart() : second->GetEnd();
      return ZYLCXShellBooleanTouch{first, second, t1, t2, end};
    }
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Take()) error->Flush();
  }
  return std::nullopt;
}

// Where two sections of one face coming from two different faces of the
// other shell touch inside one at least: those faces meet there with no
// edge between them (a wall touching a plane along a line that ends inside
// the plane, the face crossing that line), since a solid's faces meet only
// at edges but where they touch. Each section takes one touch per pass.
std::vector<ZYLCXShellBooleanTouch> ZYLCXShellBooleanTouches(ZYLSubdBoundingFace* face) {
  std::vector<ZYLCXShellBooleanTouch> touches;
  const std::vector<ZYLSubdIntersectionEdge*> sections = ZYLCXShellBooleanSections(face);
  if (sections.size() < 2) return touches;
  ZYLGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  // Each section's limits, ends and a box holding it, read once: two
  // sections whose boxes stay apart cannot touch (a plate's many holes
  // would otherwise ask the 2D intersection of every pair).
  struct Reach {
    bool known = false;
    ZYLCrvLimits limits;
    ZYLMathPoint ends[2];
    ZYLMathBox box;
  };
  std::vector<Reach> reaches(sections.size());
  for (size_t i = 0; i < sections.size(); ++i) {
    Reach& reach = reaches[i];
    reach.known = ZYLCXShellBooleanLimits(sections[i], reach.limits, reach.ends);
    if (!reach.known) continue;
    ZYLPCurve* pcurve = sections[i]->RetrievePCurve();
    const double low = reach.limits.GetLow(), range = reach.limits.GetHigh() - low;
    ZYLMathPoint previous = pcurve->Eval(ZYLCrvParam(low));
    reach.box.AddInside(previous);
    double chord = 0;
    for (int k = 1; k <= ZYLCXShellBooleanBoxSamples; ++k) {
      const ZYLMathPoint at = pcurve->Eval(ZYLCrvParam(low + range * k / ZYLCXShellBooleanBoxSamples));
      reach.box.AddInside(at);
      chord = std::max(chord, at.DistanceTo(previous));
      previous = at;
    }
    // Between two samples the curve strays from them by less than their
    // distance apart.
    reach.box.Inflate(chord + 2 * resolution);
  }
  std::vector<ZYLSubdIntersectionEdge*> taken;
  for (size_t i = 0; i < sections.size(); ++i)
    for (size_t j = i + 1; j < sections.size(); ++j) {
      if (!reaches[i].known || !reaches[j].known || !reaches[i].box.IsIntersecting(reaches[j].box)) continue;
      ZYLSubdIntersectionEdge* first = sections[i];
      ZYLSubdIntersectionEdge* second = sections[j];
      if (std::find(taken.begin(), taken.end(), first) != taken.end() ||
          std::find(taken.begin(), taken.end(), second) != taken.end())
        continue;
      ZYLSubdFace* partner = first->RetrieveInterContainerFace();
      ZYLSubdFace* otherPartner = second->RetrieveInterContainerFace();
      if (!partner || !otherPartner || partner == otherPartner) continue;
      ZYLPCurve* mine = first->RetrievePCurve();
      ZYLPCurve* its = second->RetrievePCurve();
      if (mine->GetSurface() != its->GetSurface()) continue;
      if (const auto touch = ZYLCXShellBooleanTouchOf(factory, first, reaches[i].limits, reaches[i].ends, second,
                                                      reaches[j].limits, reaches[j].ends)) {
        touches.push_back(*touch);
        taken.push_back(first);
        taken.push_back(second);
      }
    }
  return touches;
}

// Replaces in results the section or its twin, whichever is there, by the
// pieces on the same side.
void ZYLCXShellBooleanReplace(ZYLSubdArrayOccurenceP* results, ZYLSubdIntersectionEdge* section,
                              ZYLSubdIntersectionEdge* twin, const ZYLSubdArrayOccurenceP& pieces) {
  for (int32_t i = 0; i < results->GetCount(); ++i) {
    ZYLSubdOccurence* element = (*static_cast<const ZYLSubdArrayOccurenceP*>(results))[i];
    if (element != section && element != twin) continue;
    results->RemoveByIndex(i);
    for (int32_t k = 0; k < pieces.GetCount(); ++k) {
      auto* piece = dynamic_cast<ZYLSubdIntersectionEdge*>(pieces[k]);
      if (!piece) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 140);
      results->Add(element == section ? piece : piece->GetInter());
    }
    return;
  }
}

// Cuts section at param and its twin, and answers the concrete vertex made.
ZYLCXVertex* ZYLCXShellBooleanCut(ZYLSubdIntersectionEdge* section, const ZYLCrvParam& param,
                                  ZYLSubdArrayOccurenceP* results) {
  ZYLSubdIntersectionEdge* twin = section->GetInter();
  ZYLSubdArrayOccurenceP pieces(2);
  ZYLCXVertex* vertex = section->SplitAt(param, &pieces);
  ZYLCXShellBooleanReplace(results, section, twin, pieces);
  section->Destroy(nullptr);
  delete section;
  return vertex;
}

// Each touch of two sections of one face gets one vertex on both: a new
// one, or the end of the second that stands there (unless frozen: an
// operand's vertex is left alone).
void ZYLCXShellBooleanCutTouches(ZYLCXShell* shell, ZYLSubdArrayOccurenceP* results) {
  const ZYLSubdArrayBoundingFaceP& faces = shell->GetFaces();
  for (int32_t i = 0; i < faces.GetCount(); ++i)
    for (const ZYLCXShellBooleanTouch& touch : ZYLCXShellBooleanTouches(faces[i])) {
      if (touch.secondEnd) {
        auto* kept = dynamic_cast<ZYLCXVertex*>(touch.secondEnd->GetClass());
        if (!kept || kept->IsFrozen()) continue;
        kept->Merge(ZYLCXShellBooleanCut(touch.first, touch.onFirst, results));
        continue;
      }
      ZYLCXVertex* kept = ZYLCXShellBooleanCut(touch.first, touch.onFirst, results);
      ZYLCXVertex* merged = ZYLCXShellBooleanCut(touch.second, touch.onSecond, results);
      kept->Merge(merged);
    }
}

}  // namespace

void ZYLCXShell::IntersectTopology(ZYLCXShell* other, ZYLSubdArrayOccurenceP* results, int* stop) {
  if (!other) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 120);
  if (results && results->GetCount() != 0) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 121);
  if (stop) *stop = 0;
  ZYLSubdParameters* parameters = GetParameters();
  ZYLSubdDebug* debug = GetSubdDebug();
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  const ZYLMathBox* mine = ZYLCXShellBooleanBox(CalculateBoxOnSupport());
  const ZYLMathBox* its = ZYLCXShellBooleanBox(other->CalculateBoxOnSupport());
  if (!mine || !its) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 129);
  const bool meet = mine->IsIntersecting(*its, 0.0) && Aside(other->CalculateBoxOnSupport()) != ZYLSubdTrue &&
                    other->Aside(CalculateBoxOnSupport()) != ZYLSubdTrue;
  if (meet) {
    ZYLCXShellInterTopoScope session;
    const int threads = parameters->GetMultiThread();
    if (threads > 0 || threads == ZYLCXShellBooleanOneWorkerPerProcessor) session.Precompute(this, other, threads);
    parameters->SetInterTopoShells(this, other);
    ZYLSubdArrayOccurenceP local(ZYLCXShellBooleanLocalCapacity);
    ZYLSubdArrayOccurenceP* result = results ? results : &local;
    if (!stop) parameters->SetInterTopoResult(result);
    const ZYLSubdArrayBoundingFaceP& otherFaces = other->GetFaces();
    ZYLMathTreeDim tree(3, otherFaces.GetCount());
    for (int32_t j = 0; j < otherFaces.GetCount(); ++j) {
      const ZYLMathBox* box = ZYLCXShellBooleanBox(otherFaces[j]->CalculateBoxOnSupport());
      if (!box) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 147);
      tree.AddBox(*box);
    }
    tree.Build(0.0);
    bool releaseOther = false;
    bool stopped = false;
    std::vector<int> candidates;
    for (int32_t i = 0; i < _faces.GetCount() && !stopped; ++i) {
      ZYLSubdBoundingFace* face = _faces[i];
      const ZYLMathBox* box = ZYLCXShellBooleanBox(face->CalculateBoxOnSupport());
      if (!box) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 157);
      double low[3], high[3];
      box->GetLow().GetCoord(low);
      box->GetHigh().GetCoord(high);
      tree.ListBox(low, high, candidates);
      const int32_t before = result->GetCount();
      for (const int j : candidates) {
        ZYLSubdBoundingFace* otherFace = otherFaces[j];
        if (!ZYLCXShellBooleanFiltered(face, otherFace)) continue;
        const int32_t pairStart = result->GetCount();
        if (debug->GetInter())
          out << "   * Inter Topo Face1" << i << "[" << ZYLCXShellBooleanTag(face) << "]/Face2" << j << "["
              << ZYLCXShellBooleanTag(otherFace) << "]  : " << "\n";
        face->ZYLSubdOccurence::IntersectTopology(otherFace, result);
        releaseOther = true;
        if (debug->GetInter())
          out << "   Inter Topo Face1" << i << "[" << ZYLCXShellBooleanTag(face) << "]/Face2" << j << "["
              << ZYLCXShellBooleanTag(otherFace) << "]  => " << (result->GetCount() - pairStart) << "\n";
        if (debug->GetScar()) {
          face->VisuFace("Face1", 2, 15, 0, 0);
          otherFace->VisuFace("Face2", 2, 0, 0, 15);
          ZYLKRNActivateDebug("Scar").CheckPoint("Inter Topo");
        }
        if (stop && result->GetCount() > 0) {
          *stop = 1;
          ZYLCXShellBooleanDiscard(*result);
          stopped = true;
          break;
        }
      }
      if (debug->GetInter())
        out << " Result Face1" << i << "[" << ZYLCXShellBooleanTag(face) << "]/Shell2 :" << (result->GetCount() - before)
            << "\n";
      face->Dishermetise();
    }
    if (!stopped) {
      ZYLCXShellBooleanCutTouches(this, result);
      ZYLCXShellBooleanCutTouches(other, result);
    }
    if (result->GetCount() > 0) {
      SetTouched(1);
      other->SetTouched(1);
    }
    if (releaseOther) other->Dishermetise();
  }
  // In every case each shell has a composite, and the pair is known to
  // have met.
  GetExplicitShell()->CreateEmptyComposite();
  other->GetExplicitShell()->CreateEmptyComposite();
  ZYLSubdCompositeShell* composite = GetExplicitShell()->GetComposite();
  ZYLSubdCompositeShell* otherComposite = other->GetExplicitShell()->GetComposite();
  if (!composite || !otherComposite) ZYLCXShellBooleanRaise(ZYLSubdErrLinkBroken, 203);
  composite->DeclareIntersectedWith(otherComposite);
  if (debug->GetScar()) ZYLKRNActivateDebug("Scar").CheckPoint("EndOfScar");
  if (debug->GetDump()) {
    out << "ZYLCXShell::IntersectTopology(ZYLCXShell*) : FIN, Dump des faces avant ReportAndMissing." << "\n";
    DumpSubd();
    other->DumpSubd();
  }
  if (debug->GetCheck() && results) CheckResults(results);
}

namespace {

// The session's intersection result and shells are reset on every exit of
// a shell/wire intersection.
class ZYLCXShellWireScope {
 public:
  ZYLCXShellWireScope() = default;
  ~ZYLCXShellWireScope() {
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetInterTopoResult(nullptr);
    parameters->SetInterTopoShells(nullptr, nullptr);
  }
  ZYLCXShellWireScope(const ZYLCXShellWireScope&) = delete;
  ZYLCXShellWireScope& operator=(const ZYLCXShellWireScope&) = delete;
};

// The members of a wire's ring from first, in ring order, that are gaps
// (gaps true) or edges (false): the walk stops at no next member or back
// at the first.
std::vector<ZYLSubdBoundingEdge*> ZYLCXShellWireMembers(ZYLSubdBoundingEdge* first, bool gaps) {
  std::vector<ZYLSubdBoundingEdge*> members;
  for (ZYLSubdBoundingEdge* use = first; use;) {
    if ((dynamic_cast<ZYLSubdVirtualEdge*>(use) != nullptr) == gaps) members.push_back(use);
    use = use->GetNextInEdgeDomain();
    if (use == first) break;
  }
  return members;
}

uint32_t ZYLCXShellBooleanEdgeTag(ZYLSubdOccurence* edge) {
  ZYLCXCell* cell = edge ? edge->GetClass() : nullptr;
  return cell ? cell->GetPersistentTag() : 0u;
}

// The intersection of one face of the shell with the wire's edges, then
// with its gaps, into results.
void ZYLCXShellBooleanFaceWire(ZYLSubdBoundingFace* face, int32_t rank, const std::vector<ZYLSubdBoundingEdge*>& edges,
                               const std::vector<ZYLSubdBoundingEdge*>& gaps, ZYLSubdArrayOccurenceP* results) {
  ZYLSubdDebug* debug = GetSubdDebug();
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  const int32_t before = results->GetCount();
  int32_t index = 0;
  for (ZYLSubdBoundingEdge* edge : edges) {
    const int32_t count = results->GetCount();
    {
      const ZYLSubdSavedSupport saved(edge);
      edge->OptimizeGeometricalSupport(face);
      face->ZYLSubdOccurence::IntersectTopology(edge, results);
    }
    if (debug->GetInter())
      out << "   * Inter Topo Face" << rank << "[" << ZYLCXShellBooleanTag(face) << "]/Edge" << index << "["
          << ZYLCXShellBooleanEdgeTag(edge) << "]  => " << (results->GetCount() - count) << "\n";
    ++index;
  }
  index = 0;
  for (ZYLSubdBoundingEdge* gap : gaps) {
    const int32_t count = results->GetCount();
    face->ZYLSubdOccurence::IntersectTopology(gap, results);
    if (debug->GetInter())
      out << "   * Inter Topo Face" << rank << "[" << ZYLCXShellBooleanTag(face) << "]/Gap" << index << "  => "
          << (results->GetCount() - count) << "\n";
    ++index;
  }
  if (debug->GetInter())
    out << " Result Face1" << rank << "[" << ZYLCXShellBooleanTag(face) << "]/Wire :" << (results->GetCount() - before)
        << "\n";
  if (debug->GetScar()) {
    face->VisuFace("Face1", 2, 15, 0, 0);
    ZYLKRNActivateDebug("Scar").CheckPoint("Inter Topo");
  }
  face->Dishermetise();
}

}  // namespace

void ZYLCXShell::IntersectTopology(ZYLCXWire* wire, ZYLSubdArrayOccurenceP* results) {
  if (!wire || !results) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 222);
  try {
    const ZYLCXShellWireScope session;
    const ZYLMathBox* mine = ZYLCXShellBooleanBox(CalculateBoxOnSupport());
    const ZYLMathBox* its = ZYLCXShellBooleanBox(wire->CalculateBoxOnSupport());
    if (!mine || !its) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 226);
    ZYLGeoFactory* factory = ::GetFactory();
    const double resolution = factory ? factory->GetResolution() : 0.0;
    if (mine->IsIntersecting(*its, resolution)) {
      ZYLSubdParameters* parameters = GetParameters();
      parameters->SetInterTopoResult(results);
      parameters->SetInterTopoShells(this, nullptr);
      const std::vector<ZYLSubdBoundingEdge*> edges = ZYLCXShellWireMembers(wire->GetFirstEdge(), false);
      const std::vector<ZYLSubdBoundingEdge*> gaps = ZYLCXShellWireMembers(wire->GetFirstGap(), true);
      const int32_t before = results->GetCount();
      for (int32_t i = 0; i < _faces.GetCount(); ++i) ZYLCXShellBooleanFaceWire(_faces[i], i, edges, gaps, results);
      if (results->GetCount() > before) {
        SetTouched(1);
        wire->SetTouched(1);
      }
    }
    if (GetSubdDebug()->GetScar()) ZYLKRNActivateDebug("Scar").CheckPoint("EndOfScar");
    wire->SingleEliminateRedondancy();
  } catch (ZYLErrorException& e) {
    const ZYLError* error = e.Peek();
    const bool intersect = error && error->IsAKindOf("ZYLSubdIntersectTopologyIntError");
    const bool report = error && error->IsAKindOf("ZYLSubdReportMissingIntError");
    if (!intersect && !report) throw;
    if (ZYLError* taken = e.Take()) taken->Flush();
    ZYLTopRaise(new ZYLCXShellInterTopoIntError(intersect ? 0x20001 : 0x20002), ZYLCXShellBooleanSource, 240);
  }
}

void ZYLCXShell::ReportAndMissing(ZYLSubdArrayOccurenceP* results) {
  ZYLSubdDebug* debug = GetSubdDebug();
  try {
    ZYLCXShellSessionScope session(true);
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetActiveShell(GetExplicitShell());
    parameters->SetInterTopoResult(results);
    ZYLSubdArrayIntersectionVertexP missing(ZYLCXShellBooleanLocalCapacity);
    for (int32_t i = 0; i < _faces.GetCount(); ++i) _faces[i]->AdjacentReport(&missing, results);
    ZYLSubdEpureMissingList(&missing);
    if (missing.GetCount() > 0) Missing(missing);
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Take()) error->Flush();
    ZYLTopRaise(new ZYLSubdReportMissingIntError(0x20001), ZYLCXShellBooleanSource, 242);
  }
  if (debug->GetScar() || debug->GetHomoTable())
    ZYLKRNActivateDebug("Scar").CheckPoint(("Report " + std::to_string(GetPersistentTag())).c_str());
}

void ZYLCXShell::Missing(ZYLSubdArrayIntersectionVertexP& vertices) {
  ZYLSubdDebug* debug = GetSubdDebug();
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  const bool tracing = debug->GetScar() || debug->GetCheck();
  if (tracing) {
    out << " *********** Missing apres Epure sur Shell [" << GetPersistentTag() << "] ***********" << "\n";
    out << "Nb Vertices in Missing List = " << vertices.GetCount() << "\n";
    ZYLKRNActivateDebug("Scar").CheckPoint("Missing Apres Epure");
  }
  for (int32_t i = 0; i < vertices.GetCount();) {
    ZYLSubdIntersectionVertex* vertex = vertices[i];
    ZYLCXCell* cell = vertex ? vertex->GetClass() : nullptr;
    if (!cell) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 262);
    bool found = false;
    if (const ZYLSubdArrayMemOccurenceP* others = cell->GetSubdVertices())
      for (int32_t k = 0; k < others->GetCount() && !found; ++k) {
        auto* other = dynamic_cast<ZYLSubdIntersectionVertex*>((*others)[k]);
        found = other && other != vertex && vertex->HasSameContainerEdge(other);
      }
    if (!found) {
      ++i;
      continue;
    }
    vertices.RemoveByIndex(i);
    vertex->Isolate();
    delete vertex;
  }
  if (tracing) {
    out << " ************ Missing sur Shell [" << GetPersistentTag() << "] ************" << "\n";
    out << "Nb Vertices in Missing List = " << vertices.GetCount() << "\n";
    if (vertices.GetCount() > 0) ZYLKRNActivateDebug("Scar").CheckPoint("Missing");
  }
  if (vertices.GetCount() > 0 && !debug->GetReport())
    ZYLTopRaise(new ZYLSubdReportMissingIntError(0x20001), ZYLCXShellBooleanSource, 287);
}

void ZYLCXShell::WireReport(ZYLSubdArrayOccurenceP* results) {
  ZYLSubdDebug* debug = GetSubdDebug();
  try {
    ZYLCXShellSessionScope session(true);
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetCouplingFunction(&ZYLSubdIntersectionVertex::SimpleCoupling);
    parameters->SetActiveShell(GetExplicitShell());
    parameters->SetInterTopoResult(results);
    ZYLSubdArrayIntersectionVertexP missing(ZYLCXShellBooleanLocalCapacity);
    for (int32_t i = 0; i < _faces.GetCount(); ++i) _faces[i]->AdjacentReport(&missing, results);
    ReportMissings(missing);
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Take()) error->Flush();
    ZYLTopRaise(new ZYLSubdReportMissingIntError(0x20001), ZYLCXShellBooleanSource, 304);
  }
  if (debug->GetScar())
    ZYLKRNActivateDebug("Scar").CheckPoint(("EndReport " + std::to_string(GetPersistentTag())).c_str());
}

void ZYLCXShell::ReportMissings(ZYLSubdArrayIntersectionVertexP& vertices) {
  GetParameters()->SetManifoldReport(ZYLSubdTrue);
  for (int32_t i = 0; i < vertices.GetCount(); ++i) {
    ZYLSubdIntersectionVertex* vertex = vertices[i];
    if (!vertex) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 315);
    auto* edge = dynamic_cast<ZYLSubdEdgeCurve*>(vertex->RetrieveContainerEdge());
    if (!edge) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 317);
    ZYLCXEdgeDomain* domain = edge->RetrieveEdgeDomain();
    ZYLSubdEdgeCurve* adjacent = edge->GetAdjacentEdge(this, 0);
    if (!adjacent) {
      if (vertex->GetIsoDimContainer() != ZYLSubdTrue) continue;
      // A vertex lying on a corner: the edge beyond the corner's adjacent
      // vertex gives the adjacent edge.
      auto* corner = dynamic_cast<ZYLSubdBoundingVertex*>(vertex->GetContainer());
      ZYLSubdBoundingVertex* beyond = corner ? corner->GetAdjacentVertex() : nullptr;
      auto* beyondEdge = beyond ? dynamic_cast<ZYLSubdEdgeCurve*>(beyond->GetEdge()) : nullptr;
      adjacent = beyondEdge ? beyondEdge->GetAdjacentEdge(this, 0) : nullptr;
      if (!adjacent) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 328);
    }
    ZYLSubdArrayIntersectionVertexP reported(ZYLCXShellBooleanLocalCapacity);
    if (!adjacent->ReportOnEdgeCurve(vertex, nullptr, edge, &reported)) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 331);
    if (domain) domain->SetTouched(1);
    if (ZYLCXEdgeDomain* loop = adjacent->RetrieveLoop()) loop->SetTouched(1);
  }
  vertices.RemoveAllFrom(0);
}

void ZYLCXShell::Compatible(ZYLCXShell* other) {
  if (!other) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 334);
  ZYLSubdArrayOccurenceP results(4);
  IntersectTopology(other, &results);
  GetParameters()->SetCouplingFunction(&ZYLSubdIntersectionVertex::Coupling);
  if (ZYLKRNObject::IsTouched()) ReportAndMissing(&results);
  if (other->ZYLKRNObject::IsTouched()) other->ReportAndMissing(&results);
  Disconnect(1);
  other->Disconnect(1);
}

void ZYLCXShell::DisconnectBoundary(int flag) {
  for (int32_t i = 0; i < _faces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _faces[i];
    const ZYLSubdBoolean touched = face->IsTouched();
    if (touched == ZYLSubdTrue) {
      face->AdjacentDisconnectBoundary();
      if (flag == 0) face->CleanBoundaryTwin(ZYLSubdTrue);
    } else if (touched != ZYLSubdFalse) {
      ZYLCXShellBooleanRaise(ZYLSubdErrInvalidBoolean, 354);
    }
  }
}

// The order of a shell's uses while Disconnect replaces them. A replaced
// use leaves its lists in constant time, the last use filling its place;
// the order the lists would have with each use removed in place (the uses
// taken and kept, from the current one on, then the pieces in the order
// they were linked) is kept aside and written back over the end of the
// lists when the disconnection is through, and on every exit. The uses
// before the one being taken are never moved.
//
// Layout: the kept-aside order, one (face, stored orientation) pair per
// use from the current one to the end of the lists.
//
// Lifetime: one disconnection of one shell; the shell outlives it.
//
// Failures: none; the order is written back only when the end of the lists
// holds exactly the uses kept aside (else the lists stay as they are).
class ZYLCXShell::DisconnectOrder {
 public:
  explicit DisconnectOrder(ZYLCXShell& shell) : _shell(shell) {}
  ~DisconnectOrder() {
    try {
      Restore();
    } catch (...) {
      // The lists hold the same uses, in another order.
    }
  }
  DisconnectOrder(const DisconnectOrder&) = delete;
  DisconnectOrder& operator=(const DisconnectOrder&) = delete;

  // The use at index, taken from the end of the prefix, stays.
  void Kept(int32_t index) { _tail.emplace_front(_shell._faces[index], _shell._orientations[index]); }
  // The use at index, taken from the end of the prefix, leaves.
  void Remove(int32_t index) { _shell.UnlinkUseFilling(index); }
  // The last use was just appended.
  void Linked() {
    const int32_t last = _shell._faces.GetCount() - 1;
    _tail.emplace_back(_shell._faces[last], _shell._orientations[last]);
  }
  // Writes the kept-aside order back over the end of the lists; nothing
  // is kept aside afterwards.
  void Restore() {
    if (_tail.empty()) return;
    const int32_t count = _shell._faces.GetCount();
    const auto size = static_cast<int32_t>(_tail.size());
    if (size <= count && _shell._orientations.GetCount() == count) {
      const int32_t from = count - size;
      std::vector<Use> present;
      present.reserve(_tail.size());
      for (int32_t i = from; i < count; ++i) present.emplace_back(_shell._faces[i], _shell._orientations[i]);
      std::vector<Use> expected(_tail.begin(), _tail.end());
      std::sort(present.begin(), present.end());
      std::sort(expected.begin(), expected.end());
      if (present == expected)
        for (int32_t i = from; i < count; ++i) {
          _shell._faces[i] = _tail[static_cast<size_t>(i - from)].first;
          _shell._orientations[i] = _tail[static_cast<size_t>(i - from)].second;
        }
    }
    _tail.clear();
  }

 private:
  using Use = std::pair<ZYLSubdBoundingFace*, ZYLSubdBoolean>;
  ZYLCXShell& _shell;
  std::deque<Use> _tail;
};

void ZYLCXShell::Disconnect(int flag) {
  // The faces the disconnection started from, by index, for the error
  // path: a face deleted leaves a null.
  std::vector<ZYLSubdBoundingFace*> kept;
  for (int32_t i = 0; i < _faces.GetCount(); ++i) kept.push_back(_faces[i]);
  ZYLSubdParameters* parameters = GetParameters();
  ZYLSubdDebug* debug = GetSubdDebug();
  try {
    ZYLCXShellSessionScope session(false);
    parameters->SetActiveShell(GetExplicitShell());
    // A composite not yet disconnected says so with False or Unset.
    ZYLSubdBoolean disconnected = ZYLSubdFalse;
    if (_composite) {
      disconnected = _composite->GetDisconnected();
      if (disconnected == ZYLSubdUnset) disconnected = ZYLSubdFalse;
    } else if (GetExplicitShell() != this) {
      ZYLCXShellBooleanRaise(ZYLSubdErrInvalidBoolean, 373);
    }
    if (disconnected != ZYLSubdTrue && disconnected != ZYLSubdFalse) ZYLCXShellBooleanRaise(ZYLSubdErrInvalidBoolean, 378);
    if (disconnected == ZYLSubdTrue) return;
    const auto dumpComposite = [&] {
      if (debug->GetDumpCmp() || debug->GetScarPos()) {
        ZYLKRNOutput::GetDebugOutput() << "ZYLCXShell::Disconnect : " << "\n";
        CheckScar();
      }
    };
    if (ZYLKRNObject::IsTouched()) {
      if (IsFrozen()) ZYLCXShellBooleanRaise(ZYLSubdErrInvalidBoolean, 383);
      if (_composite) {
        ZYLSubdCompositeShell* composite = _composite;
        composite->Isolate();
        if (_composite == composite) _composite = nullptr;
        delete composite;
      }
      DisconnectBoundary(1);
      DisconnectOrder order(*this);
      for (int32_t i = _faces.GetCount() - 1; i >= 0; --i) {
        ZYLSubdBoundingFace* face = _faces[i];
        const ZYLSubdBoolean touched = face->IsTouched();
        ZYLSubdArrayOccurenceP pieces(4);
        ZYLSubdStatus status = ZYLSubdStatusKept;
        if (touched == ZYLSubdTrue)
          status = face->DisconnectInterior(&pieces);
        else if (touched != ZYLSubdFalse)
          ZYLCXShellBooleanRaise(ZYLSubdErrInvalidBoolean, 398);
        if (status == ZYLSubdStatusKept) {
          order.Kept(i);
          if (touched == ZYLSubdTrue) face->Untouch();
          if (flag)
            face->CleanBoundaryOfBoundaryTwin();
          else
            face->CleanBoundaryTwin(ZYLSubdTrue);
          continue;
        }
        if (status != ZYLSubdStatusReplaced) ZYLCXShellBooleanRaise(ZYLSubdErrInvalidStatus, 407);
        ZYLCXShell* left = nullptr;
        ZYLCXShell* right = nullptr;
        face->RetrieveShells(left, right);
        ZYLCXShell* second = left == this ? right : (right == this ? left : nullptr);
        if (left != this && right != this) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 412);
        const ZYLSubdBoolean mineOri = _orientations[i];
        const int32_t secondIndex = second ? second->_faces.Find(face) : -1;
        if (second && secondIndex < 0) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 415);
        const ZYLSubdBoolean secondOri = second ? second->_orientations[secondIndex] : ZYLSubdUnset;
        if (second == this) {
          // Both sides of the face in this shell: its two uses leave in
          // place, the order put back first; what follows the current use
          // is kept aside again.
          order.Restore();
          UnlinkFace(face, mineOri, 0);
          UnlinkFace(face, secondOri, 0);
          for (int32_t t = _faces.GetCount() - 1; t >= i && t >= 0; --t) order.Kept(t);
          second = nullptr;
        } else {
          order.Remove(i);
          if (second) second->UnlinkFace(face, secondOri, 0);
        }
        for (int32_t p = 0; p < pieces.GetCount(); ++p) {
          auto* piece = dynamic_cast<ZYLSubdBoundingFace*>(pieces[p]);
          if (!piece) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 420);
          LinkFace(piece, piece->GetOriVsShell(this), -1);
          order.Linked();
          if (second) second->LinkFace(piece, piece->GetOriVsShell(second), -1);
          if (!flag) piece->CleanBoundaryTwin(ZYLSubdTrue);
        }
        if (face->IsModifiable() != ZYLSubdTrue) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 426);
        face->Isolate();
        delete face;
        if (ZYLSubdBoundingFace*& slot = kept[static_cast<size_t>(i)]; slot == face) {
          slot = nullptr;
        } else {
          for (ZYLSubdBoundingFace*& other : kept)
            if (other == face) other = nullptr;
        }
      }
      order.Restore();
      if (_composite) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 432);
      if (flag) {
        if (GetExplicitShell() != this) ZYLCXShellBooleanRaise(ZYLSubdErrInvalidBoolean, 434);
        auto* composite = new ZYLSubdCompositeShell();
        composite->LinkShell(this);
        PropagatePositionVs3DDisconnector();
        dumpComposite();
      }
    } else if (flag) {
      if (!_composite || _composite->GetEmpty() != ZYLSubdFalse) {
        if (GetExplicitShell() != this) ZYLCXShellBooleanRaise(ZYLSubdErrInvalidBoolean, 442);
        CreateComposite();
        if (!_composite) ZYLCXShellBooleanRaise(ZYLSubdErrLinkBroken, 444);
        ZYLSubdArrayComponentShellP& components = _composite->GetComponents();
        for (int32_t c = 0; c < components.GetCount(); ++c)
          ZYLCXShellBooleanSkin(components[c], 447)->SetPropagatedPositionVs3DDisconnector(ZYLSubdPosUnknown);
        dumpComposite();
      }
    }
    if (flag) {
      if (!_composite) ZYLCXShellBooleanRaise(ZYLSubdErrLinkBroken, 452);
      _composite->SetDisconnected(ZYLSubdTrue);
    }
  } catch (...) {
    for (ZYLSubdBoundingFace* face : kept)
      if (face) face->RemoveCuttings();
    throw;
  }
}

ZYLSubdPosition ZYLCXShell::CalculatePosition(ZYLMathPoint& point, ZYLSubdBoolean orientation) {
  if (!_composite) {
    if (GetExplicitShell() != this) ZYLCXShellBooleanRaise(ZYLSubdErrInvalidBoolean, 464);
    CreateEmptyComposite();
  }
  if (!_composite) ZYLCXShellBooleanRaise(ZYLSubdErrLinkBroken, 467);
  (void)orientation;
  return _composite->MathematicalCalculatePosition(point);
}

ZYLSubdBoolean ZYLCXShell::CalculateOrientation() {
  if (!_composite) ZYLCXShellBooleanRaise(ZYLSubdErrLinkBroken, 473);
  return _composite->CalculateOrientation();
}

ZYLSubdPosition ZYLCXShell::RetrievePositionVs3DDisconnector() {
  if (!_composite) ZYLCXShellBooleanRaise(ZYLSubdErrLinkBroken, 478);
  ZYLSubdPosition answer = ZYLSubdPosUnknown;
  ZYLSubdArrayComponentShellP& components = _composite->GetComponents();
  for (int32_t c = 0; c < components.GetCount(); ++c) {
    const ZYLSubdPosition position = ZYLCXShellBooleanSkin(components[c], 482)->RetrievePositionVs3DDisconnector();
    if (position == ZYLSubdPosOut) return ZYLSubdPosOut;
    if (position == ZYLSubdPosIn) answer = ZYLSubdPosIn;
    if (position == ZYLSubdPosUnset) ZYLCXShellBooleanRaise(ZYLSubdErrInvalidPosition, 485);
  }
  return answer;
}

void ZYLCXShell::Create3DGraphObjects(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DPath* path) {
  if (!_composite) ZYLCXShellBooleanRaise(ZYLSubdErrLinkBroken, 491);
  _composite->Create3DGraphObjects(connectors, path, ZYLSubdTrue);
}

int64_t ZYLCXShell::EvaluateComplexity() {
  int64_t complexity = 0;
  for (int32_t i = 0; i < _faces.GetCount(); ++i) complexity += _faces[i]->EvaluateComplexity();
  return complexity;
}

void ZYLCXShell::DumpSubd() {
  for (int32_t i = 0; i < _faces.GetCount(); ++i) _faces[i]->DumpSubd();
}

void ZYLCXShell::Dishermetise() {
  for (int32_t i = 0; i < _faces.GetCount(); ++i) _faces[i]->Dishermetise();
}

void ZYLCXShell::CheckScar() {
  if (!_composite) return;
  ZYLSubdArrayComponentShellP& components = _composite->GetComponents();
  for (int32_t c = 0; c < components.GetCount(); ++c)
    if (ZYLSubdIntersectionSkin* skin = components[c]->GetSharedTopology()) skin->CheckScar();
}

void ZYLCXShell::UnlinkUsedFaces(int flag) {
  if (GetExplicitShell() != this || !_composite) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 519);
  // The transient mark is put back on every exit.
  struct Transient {
    ZYLCXShell* shell;
    int was;
    ~Transient() {
      if (!was) shell->ResetTemporaryUsed();
    }
  } transient{this, IsTemporaryUsed()};
  SetTemporaryUsed();
  ZYLSubdArrayComponentShellP& components = _composite->GetComponents();
  for (int32_t c = components.GetCount() - 1; c >= 0; --c) {
    ZYLSubdComponentShell* component = components[c];
    ZYLSubdIntersectionSkin* skin = ZYLCXShellBooleanSkin(component, 531);
    const ZYLSubdPosition position = skin->RetrievePositionVs3DDisconnector();
    if (position == ZYLSubdPosOut) continue;
    if (position != ZYLSubdPosIn && position != ZYLSubdPosBoundary)
      ZYLCXShellBooleanRaise(ZYLSubdErrInvalidPosition, 535);
    ZYLSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
    for (int32_t f = 0; f < faces.GetCount(); ++f) {
      const ZYLSubdBoolean a = faces[f]->GetOriVsShared();
      const ZYLSubdBoolean b = component->GetOriVsComposite();
      const ZYLSubdBoolean orientation =
          (a == ZYLSubdUnset || b == ZYLSubdUnset) ? ZYLSubdUnset : static_cast<ZYLSubdBoolean>(a * b);
      UnlinkFace(faces[f], orientation, 1);
    }
    if (!flag) continue;
    bool held = false;
    for (int32_t k = 0; k < components.GetCount(); ++k) held = held || components[k] == component;
    if (!held) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 546);
    _composite->UnlinkComponent(component);
    skin->UnlinkSharing(component);
    delete component;
  }
}

void ZYLCXShell::IdentifyAdjacentFederators(ZYLSubdArrayOccurenceP& plusSide, ZYLSubdArrayOccurenceP& minusSide) {
  if (!_composite) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 555);
  _composite->IdentifyAdjacentFederators(plusSide, minusSide);
}

void ZYLCXShell::CheckResults(ZYLSubdArrayOccurenceP* results) {
  if (!results) return;
  for (int32_t i = 0; i < results->GetCount(); ++i) {
    ZYLSubdOccurence* occurrence = (*results)[i];
    auto* face = dynamic_cast<ZYLSubdFace*>(occurrence);
    ZYLSubdBoundingFace* bounding = face ? face->IsBoundingFace() : nullptr;
    if (!bounding) {
      ZYLSubdOccurence* confused = occurrence->RetrieveConfusedOccurence();
      if (!confused) continue;
      auto* confusedFace = dynamic_cast<ZYLSubdFace*>(confused);
      bounding = confusedFace ? confusedFace->IsBoundingFace() : nullptr;
      if (!bounding) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 570);
    }
    if (bounding->GetLeftShell() != this && bounding->GetRightShell() != this)
      ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 573);
  }
}

int ZYLCXShell::GetCuttingFaces(ZYLSubdArrayOccurenceP* occurrences) {
  if (!occurrences) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 578);
  int count = 0;
  for (int32_t i = 0; i < _faces.GetCount(); ++i) count += _faces[i]->GetCuttingFaces(*occurrences);
  return count;
}

ZYLSubdBoolean ZYLCXShell::Aside(ZYLSubdBoundingBox* box) {
  if (GetSubdDebug()->GetNoAside() || _faces.GetCount() != 1) return ZYLSubdFalse;
  auto* plane = dynamic_cast<ZYLPlane*>(_faces[0]->GetSupportSurface());
  const ZYLMathBox* math = ZYLCXShellBooleanBox(box);
  if (!plane || !math || math->IsEmpty()) return ZYLSubdFalse;
  const ZYLMathVector normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
  const ZYLMathPoint low = math->GetLow();
  const ZYLMathPoint high = math->GetHigh();
  bool below = false;
  bool above = false;
  for (int corner = 0; corner < 8; ++corner) {
    const ZYLMathPoint point((corner & 1) ? high[0] : low[0], (corner & 2) ? high[1] : low[1],
                             (corner & 4) ? high[2] : low[2]);
    const double side = (point - plane->GetOrigin()) * normal;
    below = below || side <= 0.0;
    above = above || side >= 0.0;
  }
  return (below && above) ? ZYLSubdFalse : ZYLSubdTrue;
}

ZYLSubdBoolean ZYLCXShell::CheckSelfIntersection(ZYLListPtrZYLCell*, int) {
  ZYLSubdParameters* parameters = GetParameters();
  ZYLKRNContainer* container = GetContainer();
  if (!container) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 606);
  ZYLGeoFactoryKRN factory(container, 0);
  ZYLBody* scratchItf = factory.CreateBody();
  auto* scratch = scratchItf ? dynamic_cast<ZYLCXBody*>(scratchItf->GetImpl()) : nullptr;
  if (!scratch) ZYLCXShellBooleanRaise(ZYLSubdErrAbort, 610);
  // The active body and the session flag come back, and the scratch body
  // leaves the container, on every exit.
  struct Restore {
    ZYLSubdParameters* parameters;
    ZYLCXBody* body;
    ZYLSubdBoolean session;
    ZYLGeoFactoryKRN& factory;
    ZYLBody* scratch;
    ~Restore() {
      parameters->SetActiveBody(body);
      parameters->SetSubdSession(session);
      try {
        factory.Remove(scratch, ZYLKRNContainer::ZYLKeepDependancies);
      } catch (ZYLErrorException& e) {
        if (ZYLError* error = e.Take()) error->Flush();
      } catch (...) {
        // The container keeps what it cannot let go.
      }
    }
  } restore{parameters, parameters->GetActiveBody(), parameters->GetSubdSession(), factory, scratchItf};
  parameters->SetActiveBody(scratch);
  parameters->SetSubdSession(ZYLSubdTrue);
  ZYLSubdBoolean answer = ZYLSubdFalse;
  for (int32_t i = 0; i < _faces.GetCount(); ++i)
    for (int32_t j = 0; j < _faces.GetCount(); ++j)
      if (i != j && _faces[i]->CheckGeometricIntersection(_faces[j])) answer = ZYLSubdTrue;
  restore.session = ZYLSubdFalse;
  return answer;
}

void ZYLCXShell::RetrieveIS(ZYLSubdArrayIntersectionSkinP& skins) {
  if (!_composite) ZYLCXShellBooleanRaise(ZYLSubdErrLinkBroken, 640);
  ZYLSubdArrayComponentShellP& components = _composite->GetComponents();
  for (int32_t c = 0; c < components.GetCount(); ++c)
    if (ZYLSubdIntersectionSkin* skin = components[c]->GetSharedTopology()) skins.Add(skin);
}
