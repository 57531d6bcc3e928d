// The cutting of a subdivision edge and of every twin of its class at the
// intersection vertices that lie on it.
//
// CutClass checks the whole class before it makes anything: every twin
// carries as many cutting vertices and is modifiable, so that no new
// concrete edge is left without occurrence and no journal item tells of
// a cut that did not happen. A twin that stands in two pairs (a wall
// limit adjacent to one twin in each of its shells) is cut in the first
// pair only; in the second its partner is cut alone and nothing is
// paired. CutSelfOnVertices owns the pieces it makes until it answers:
// on any failure they are deleted and the edge gets its ends back. The
// class cut in turn holds every twin's pieces until it ends: a failure
// in a later twin, in the classes' distribution or in the pairing puts
// each twin cut back in its ring with its ends and deletes its pieces.
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLCXBody.h"
#include "ZYLCell.h"
#include "ZYLKRNContainer.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLSubdEdgeCuttingSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";
// The cutting error of two confusion-limit edges on an edge without
// cutting vertex, and the disconnection error of twins cut differently.
constexpr uint32_t ZYLSubdEdgeCuttingSpacesIncoherence = 0x20001;
// Two ends within twice the resolution are one point.
constexpr double ZYLSubdEdgeCuttingDegenerationFactor = 2.0;
constexpr uint32_t ZYLSubdEdgeCuttingClassIncoherence = 0x20004;

[[noreturn]] void ZYLSubdEdgeCuttingDisconnectRaise(int line) {
  ZYLTopRaise(new ZYLSubdDisconnectIntError(ZYLSubdEdgeCuttingClassIncoherence), ZYLSubdEdgeCuttingSource, line);
}

// The edges of a class's occurrence list.
std::vector<ZYLSubdEdge*> ZYLSubdEdgeCuttingTwins(ZYLCXCell* cell) {
  std::vector<ZYLSubdEdge*> twins;
  if (const ZYLSubdArrayMemOccurenceP* occurrences = cell ? cell->GetOccurences() : nullptr)
    for (int32_t i = 0; i < occurrences->GetCount(); ++i)
      if (auto* edge = dynamic_cast<ZYLSubdEdge*>((*occurrences)[i])) twins.push_back(edge);
  return twins;
}

// The 3D point of a vertex's support (the origin when it has none).
ZYLMathPoint ZYLSubdEdgeCuttingPointOf(ZYLSubdVertex* vertex) {
  ZYLPoint* point = vertex ? vertex->GetSupportPoint() : nullptr;
  return point ? point->GetMathPoint() : ZYLMathPoint(0, 0, 0);
}

// The cutting vertex i of edge (0x2000d when it is not an intersection
// vertex).
ZYLSubdIntersectionVertex* ZYLSubdEdgeCuttingVertex(ZYLSubdEdge* edge, int32_t i) {
  auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>((*edge->GetLowerDimContents())[i]);
  if (!vertex) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdEdgeCuttingSource, 1620);
  return vertex;
}

// The one confusion-limit vertex set of two candidates (both: 0x2000d).
ZYLSubdConfusionLimitVertex* ZYLSubdEdgeCuttingOneLimit(ZYLSubdConfusionLimitVertex* first,
                                                        ZYLSubdConfusionLimitVertex* second) {
  if (first && second) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdEdgeCuttingSource, 1640);
  return first ? first : second;
}

// The pieces of one cut while it runs: owned until Release; on an early
// exit they are deleted, the cut edge gets its ends back and the cutting
// vertices queued for deletion leave the garbage.
class ZYLSubdEdgeCuttingPieces {
 public:
  ZYLSubdEdgeCuttingPieces(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* out)
      : _edge(edge), _out(out), _start(edge->GetStart()), _end(edge->GetEnd()), _outCount(out ? out->GetCount() : 0) {}
  ZYLSubdEdgeCuttingPieces(const ZYLSubdEdgeCuttingPieces&) = delete;
  ZYLSubdEdgeCuttingPieces& operator=(const ZYLSubdEdgeCuttingPieces&) = delete;
  ~ZYLSubdEdgeCuttingPieces() {
    if (_released) return;
    if (_out) _out->RemoveAllFrom(_outCount);
    for (auto& piece : _pieces) {
      auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(piece.get());
      if (bounding && bounding->RetrieveEdgeDomain()) bounding->SetEdgeDomain(nullptr);
      // The ends the piece borrowed are the cut edge's again.
      if (piece->GetStart() == _start) piece->SetStart(nullptr);
      if (piece->GetEnd() == _end) piece->SetEnd(nullptr);
    }
    _pieces.clear();
    delete _pending;
    _edge->LinkStart(_start);
    _edge->LinkEnd(_end);
    for (ZYLSubdOccurence* vertex : _queued) GetIsolateGarbage()->Forget(vertex);
  }
  // Owned from here on (before any of its links).
  ZYLSubdEdge* Add(std::unique_ptr<ZYLSubdEdge> piece) {
    _pieces.push_back(std::move(piece));
    return _pieces.back().get();
  }
  // The start made for the next piece, owned until that piece takes it.
  void Pending(ZYLSubdBoundingVertex* start) { _pending = start; }
  void Queued(ZYLSubdOccurence* vertex) { _queued.push_back(vertex); }
  // The pieces go to the output array, the caller's now.
  void Release() {
    for (auto& piece : _pieces) _out->Add(piece.release());
    _pieces.clear();
    _released = true;
  }

 private:
  ZYLSubdEdge* _edge;
  ZYLSubdArrayOccurenceP* _out;
  ZYLSubdBoundingVertex* _start;
  ZYLSubdBoundingVertex* _end;
  int32_t _outCount;
  std::vector<std::unique_ptr<ZYLSubdEdge>> _pieces;
  std::vector<ZYLSubdOccurence*> _queued;
  ZYLSubdBoundingVertex* _pending = nullptr;
  bool _released = false;
};

// The concrete edges a class cut makes: removed from their body unless
// kept (a failed cut leaves none behind). Each is kept whole until the cut
// ends: one merged into an older class on the way is removed from its
// body meanwhile, and is then neither read as live nor removed again.
class ZYLSubdEdgeCuttingClasses : public ZYLKRNKeeper {
 public:
  ZYLSubdEdgeCuttingClasses() = default;
  ZYLSubdEdgeCuttingClasses(const ZYLSubdEdgeCuttingClasses&) = delete;
  ZYLSubdEdgeCuttingClasses& operator=(const ZYLSubdEdgeCuttingClasses&) = delete;
  ~ZYLSubdEdgeCuttingClasses() override {
    for (ZYLCXEdge* edge : made) {
      if (!edge) continue;  // freed all the same, its container gone
      if (!_kept && !edge->IsDeleted()) {
        try {
          if (ZYLKRNContainer* container = edge->GetContainer(); container && edge->GetNbOccurences() == 0)
            container->Remove(edge);
        } catch (ZYLErrorException& e) {
          if (ZYLError* error = e.Take()) error->Flush();
        } catch (...) {
          // The body keeps what it refuses to let go.
        }
      }
      edge->Unkeep(this);
    }
  }
  void Add(ZYLCXEdge* edge) {
    made.push_back(edge);
    edge->Keep(this);
  }
  void KeptObjectFreed(ZYLKRNObject* object) override {
    for (ZYLCXEdge*& edge : made)
      if (edge == object) edge = nullptr;
  }
  void Keep() { _kept = true; }
  std::vector<ZYLCXEdge*> made;

 private:
  bool _kept = false;
};

// The class under a cut, kept whole until the cut ends: a twin's cut may
// absorb a piece into an edge of another class and merge the two, which
// removes this class from its body on the way; the cut reads it still
// (its twins left, its journal entry, its marks).
class ZYLSubdEdgeCuttingKeptClass : public ZYLKRNKeeper {
 public:
  explicit ZYLSubdEdgeCuttingKeptClass(ZYLCXEdge* cell) : _cell(cell) { _cell->Keep(this); }
  ZYLSubdEdgeCuttingKeptClass(const ZYLSubdEdgeCuttingKeptClass&) = delete;
  ZYLSubdEdgeCuttingKeptClass& operator=(const ZYLSubdEdgeCuttingKeptClass&) = delete;
  ~ZYLSubdEdgeCuttingKeptClass() override {
    if (_cell) _cell->Unkeep(this);
  }
  void KeptObjectFreed(ZYLKRNObject*) override { _cell = nullptr; }

 private:
  ZYLCXEdge* _cell;
};

// The twins a class cut has cut, each with its pieces, until the cut
// ends. On an early exit every twin, the last cut first, gets back what
// its pieces took over: its place in its domain's ring (a piece left in
// a ring stays the ring's) and its two ends; then the pieces are isolated
// and deleted with the vertices the cut made between them, and the output
// array loses what the cut appended to it. The concrete edges the cut
// made go with their own scope, once no piece names them. The cutting
// vertices a cut consumed are not made again: a twin given back has none.
class ZYLSubdEdgeCuttingTwinPieces {
 public:
  explicit ZYLSubdEdgeCuttingTwinPieces(ZYLSubdArrayOccurenceP* out) : _out(out), _outCount(out->GetCount()) {}
  ZYLSubdEdgeCuttingTwinPieces(const ZYLSubdEdgeCuttingTwinPieces&) = delete;
  ZYLSubdEdgeCuttingTwinPieces& operator=(const ZYLSubdEdgeCuttingTwinPieces&) = delete;
  ~ZYLSubdEdgeCuttingTwinPieces() {
    if (_kept) return;
    _out->RemoveAllFrom(_outCount);
    for (auto cut = _cuts.rbegin(); cut != _cuts.rend(); ++cut) GiveBack(cut->first, cut->second);
  }
  // The pieces twin was cut into, in the order it made them: into from its
  // first element (the twin itself when it stayed whole: nothing then).
  void Add(ZYLSubdEdge* twin, const ZYLSubdArrayOccurenceP& into) {
    std::vector<ZYLSubdEdge*> pieces;
    for (int32_t i = 0; i < into.GetCount(); ++i)
      if (auto* piece = static_cast<ZYLSubdEdge*>(into[i]); piece && piece != twin) pieces.push_back(piece);
    if (!pieces.empty()) _cuts.emplace_back(twin, std::move(pieces));
  }
  // The cut succeeded: the pieces stay.
  void Keep() { _kept = true; }

 private:
  static void GiveBack(ZYLSubdEdge* twin, const std::vector<ZYLSubdEdge*>& pieces) noexcept {
    const std::unordered_set<ZYLSubdEdge*> own(pieces.begin(), pieces.end());
    // Pieces name their twin's domain from their making on, and are in its
    // ring only once the twin's cut ended.
    auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(twin);
    auto* head = dynamic_cast<ZYLSubdBoundingEdge*>(pieces.front());
    if (ZYLCXEdgeDomain* domain = use && head && head->IsInChain() ? head->RetrieveEdgeDomain() : nullptr) {
      // The run of pieces starts after the twin's former neighbour (a ring
      // of pieces alone: anywhere).
      for (size_t steps = 1; steps < pieces.size() && own.count(head->GetPreviousInEdgeDomain()); ++steps)
        head = head->GetPreviousInEdgeDomain();
      ZYLSubdQuietly([&] { domain->ReplaceInBoundary(head, use); });
      for (ZYLSubdEdge* piece : pieces)
        if (auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(piece); bounding && bounding->IsInChain())
          ZYLSubdQuietly([&] { domain->RemoveEdge(bounding); });
    }
    // The twin's ends, borrowed by its first and last piece.
    ZYLSubdBoundingVertex* const start = pieces.front()->GetStart();
    ZYLSubdBoundingVertex* const end = pieces.back()->GetEnd();
    pieces.front()->SetStart(nullptr);
    pieces.back()->SetEnd(nullptr);
    twin->LinkStart(start);
    twin->LinkEnd(end);
    for (ZYLSubdEdge* piece : pieces) {
      auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(piece);
      if (bounding && bounding->IsInChain()) continue;
      if (bounding) bounding->SetEdgeDomain(nullptr);
      ZYLSubdQuietly([&] { piece->Isolate(); });
      delete piece;
    }
  }

  ZYLSubdArrayOccurenceP* _out;
  int32_t _outCount;
  std::vector<std::pair<ZYLSubdEdge*, std::vector<ZYLSubdEdge*>>> _cuts;
  bool _kept = false;
};

}  // namespace

void ZYLSubdEdge::AdaptOriVsClass(ZYLCXCell* cell) { AdaptOriVsClass(cell, 0); }

void ZYLSubdEdge::AdaptOriVsClass(ZYLCXCell* cell, short through) {
  auto* edge = dynamic_cast<ZYLCXEdge*>(cell);
  ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
  if (!Body().curve || !curve) Raise(ZYLSubdErrAbort, 1370);
  const ZYLSubdBoolean current = static_cast<ZYLSubdBoolean>(GetOriVsClass());
  if (current == ZYLSubdUnset) return;
  short along = static_cast<ZYLCurve*>(curve) == Body().curve ? short{1} : curve->GetOrientation(Body().curve);
  if (along == 0 && (through == 1 || through == -1) && (current == ZYLSubdTrue || current == ZYLSubdFalse))
    along = static_cast<short>(current * through);
  if (along != 1 && along != -1) Raise(ZYLSubdErrAbort, 1376);
  if (along == 1 && current == ZYLSubdFalse) SetOriVsClass(ZYLSubdTrue);
  if (along == -1 && current == ZYLSubdTrue) SetOriVsClass(ZYLSubdFalse);
}

void ZYLSubdEdge::SortVerticesContents() {
  const int32_t count = GetLowerDimContentsCount();
  if (count < 2) return;
  ZYLSubdArrayOccurenceP& contents = *GetLowerDimContents();
  if (count == 2) {
    ZYLCrvParam first, second;
    ZYLSubdEdgeCuttingVertex(this, 0)->RetrieveParamOnEdge(this, first);
    ZYLSubdEdgeCuttingVertex(this, 1)->RetrieveParamOnEdge(this, second);
    if (second < first) {
      ZYLSubdOccurence* swap = contents[0];
      contents[0] = contents[1];
      contents[1] = swap;
    }
    return;
  }
  std::vector<ZYLSubdVertex*> vertices;
  for (int32_t i = 0; i < count; ++i) vertices.push_back(ZYLSubdEdgeCuttingVertex(this, i));
  ZYLSubdSortOnReferenceEdge(vertices, this);
  for (int32_t i = 0; i < count; ++i) contents[i] = vertices[static_cast<size_t>(i)];
}

void ZYLSubdEdge::CutBoundary() {
  ZYLCXCell* const before = _class;
  for (ZYLSubdBoundingVertex* end : {Body().start, Body().end}) {
    if (!end) continue;
    ZYLSubdArrayOccurenceP result(1);
    if (end->Disconnect(&result) == ZYLSubdStatusReplaced) {
      if (end == Body().start) Body().start = nullptr;
      if (end == Body().end) Body().end = nullptr;
      end->Isolate();
      delete end;
    }
  }
  if (_class != before)
    if (auto* edge = dynamic_cast<ZYLCXEdge*>(_class)) edge->UpdateRefToVertices(this);
}

void ZYLSubdEdge::BuildCutVertices(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingVertex** nextStart,
                                   ZYLSubdBoundingVertex** pieceEnd) {
  if (!vertex || !nextStart || !pieceEnd) Raise(ZYLSubdErrAbort, 1580);
  const bool adjacent = NeedCleanTwin() == ZYLSubdTrue && vertex->HasPointSolutionData() &&
                        vertex->GetMultiConfused() == ZYLSubdFalse;
  ZYLCXCell* const cell = vertex->GetClass();
  if (adjacent && !cell) Raise(ZYLSubdErrLinkBroken, 1585);
  const ZYLSubdBoolean material = adjacent ? ZYLSubdUnset : RetrieveOriVsMaterial();
  auto next = std::make_unique<ZYLSubdBoundingVertex>();
  auto last = std::make_unique<ZYLSubdBoundingVertex>();
  if (adjacent) {
    cell->LinkOccurence(next.get());
    cell->LinkOccurence(last.get());
    next->CopySupportLinks(vertex);
    last->CopySupportLinks(vertex);
    next->LinkAdjacentVertex(last.get());
  } else {
    next->SetTwinData(new ZYLSubdTwinVertexData(next.get()));
    last->SetTwinData(new ZYLSubdTwinVertexData(last.get()));
    next->GetTwinData()->LinkTwin(last.get());
    next->GetTwinData()->CopyIntersectionFeatures(vertex, material);
    last->GetTwinData()->CopyIntersectionFeatures(
        vertex, material == ZYLSubdUnset ? ZYLSubdUnset : static_cast<ZYLSubdBoolean>(-material));
  }
  GetIsolateGarbage()->Add(vertex);
  *nextStart = next.release();
  *pieceEnd = last.release();
}

ZYLSubdStatus ZYLSubdEdge::CutSelfOnVertices(ZYLSubdArrayOccurenceP* pieces) {
  if (!pieces) Raise(ZYLSubdErrAbort, 1600);
  if (IsModifiable() != ZYLSubdTrue) Raise(ZYLSubdErrAbort, 1601);
  const int32_t n = GetIsoDimContentsCount();
  const int32_t g = GetLowerDimContentsCount();
  if (g == 0) {
    if (n > 1)
      ZYLTopRaise(new ZYLSubdCuttingIntError(ZYLSubdEdgeCuttingSpacesIncoherence), ZYLSubdEdgeCuttingSource, 1606);
    if (n == 1) {
      auto* limit = dynamic_cast<ZYLSubdEdge*>((*GetIsoDimContents())[0]);
      if (!limit) Raise(ZYLSubdErrAbort, 1609);
      if (GetConfusedEdge()) limit->UnlinkConfusedEdge();
      Absorb(limit);
      ResetBoundingBox();
      GetIsolateGarbage()->Flush();
      if (GetIsoDimContentsCount() != 0) Raise(ZYLSubdErrAbort, 1614);
    }
    pieces->Add(this);
    return ZYLSubdStatusKept;
  }

  ZYLSubdEdgeCuttingPieces made(this, pieces);
  int32_t absorbed = 0;
  ZYLSubdBoundingVertex* start = Body().start;
  ZYLSubdConfusionLimitVertex* lastLeft[2] = {};
  for (int32_t i = 0; i <= g; ++i) {
    std::unique_ptr<ZYLSubdOccurence> clone(CloneSelf());
    if (!dynamic_cast<ZYLSubdEdge*>(clone.get())) Raise(ZYLSubdErrAbort, 1625);
    ZYLSubdEdge* const piece = made.Add(std::unique_ptr<ZYLSubdEdge>(static_cast<ZYLSubdEdge*>(clone.release())));
    piece->LinkStart(start);
    made.Pending(nullptr);
    ZYLSubdBoundingVertex* end = Body().end;
    ZYLSubdConfusionLimitVertex* right[2] = {};
    if (i < g) {
      ZYLSubdIntersectionVertex* vertex = ZYLSubdEdgeCuttingVertex(this, i);
      vertex->RetrieveGeometricalRightLimits(right[0], right[1]);
      if (i == g - 1) vertex->RetrieveGeometricalLeftLimits(lastLeft[0], lastLeft[1]);
      BuildCutVertices(vertex, &start, &end);
      made.Queued(vertex);
      made.Pending(start);
    }
    piece->LinkEnd(end);
    ZYLSubdConfusionLimitVertex* const limit =
        i == g ? ZYLSubdEdgeCuttingOneLimit(lastLeft[0], lastLeft[1]) : ZYLSubdEdgeCuttingOneLimit(right[0], right[1]);
    if (limit && limit->GetEdge()) {
      piece->Absorb(limit->GetEdge());
      ++absorbed;
    }
  }
  if (absorbed != n) {
    if (GetSubdDebug()->GetHomoTable()) {
      const std::string rule(58, '=');
      ZYLKRNOutput::GetStandardOutput() << rule.c_str() << "\n==== CutSelfOnVertices KO Edge : "
                                        << (_class ? _class->GetPersistentTag() : 0u) << "\n"
                                        << rule.c_str() << "\n";
    }
    // The confusion-limit edges left are detached from the vertices they
    // limit.
    for (int32_t i = 0; i < GetIsoDimContentsCount(); ++i)
      if (auto* edge = dynamic_cast<ZYLSubdEdge*>((*GetIsoDimContents())[i]))
        for (ZYLSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
          if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end))
            if (ZYLSubdIntersectionVertex* limited = limit->GetLimit()) {
              if (limited->GetLeftLeftConfusionLimit() == limit) limited->SetLeftLeftConfusionLimit(nullptr);
              if (limited->GetLeftRightConfusionLimit() == limit) limited->SetLeftRightConfusionLimit(nullptr);
              if (limited->GetRightLeftConfusionLimit() == limit) limited->SetRightLeftConfusionLimit(nullptr);
              if (limited->GetRightRightConfusionLimit() == limit) limited->SetRightRightConfusionLimit(nullptr);
              limit->SetLimit(nullptr);
            }
    Raise(ZYLSubdErrAbort, 1665);
  }
  made.Release();
  // The pieces own the ends now. The cutting vertices are forgotten first
  // (each leaving an emptied array costs nothing), then deleted by the
  // flush.
  Body().start = Body().end = nullptr;
  if (ZYLSubdArrayOccurenceP* contents = GetLowerDimContents()) contents->RemoveAllFrom(0);
  GetIsolateGarbage()->Flush();
  if (n != 0 && GetIsoDimContentsCount() != 0) Raise(ZYLSubdErrAbort, 1672);
  return ZYLSubdStatusReplaced;
}

void ZYLSubdEdge::Absorb(ZYLSubdEdge* absorbed) {
  if (!absorbed || absorbed == this) Raise(ZYLSubdErrAbort, 1680);
  ZYLPointOnEdgeCurve* const p = absorbed->GetStart() ? absorbed->GetStart()->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* const q = absorbed->GetEnd() ? absorbed->GetEnd()->ReturnPOEC() : nullptr;
  const short orientation = absorbed->GetOriVsClass();
  // Checks first: a class to join, the points' orientation, and macro
  // points at the ends that take them.
  ZYLSubdEdge* const confused = absorbed->GetConfusedEdge();
  if (!confused && !absorbed->GetClass()) Raise(ZYLSubdErrAbort, 1686);
  ZYLMacroPoint* macros[2] = {};
  if (p || q) {
    if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 1689);
    ZYLSubdBoundingVertex* const ends[2] = {Body().start, Body().end};
    for (int i = 0; i < 2; ++i) {
      if (!(i == 0 ? p : q)) continue;
      auto* vertex = ends[i] ? dynamic_cast<ZYLCXVertex*>(ends[i]->GetClass()) : nullptr;
      ZYLPoint* point = vertex ? vertex->GetPoint() : nullptr;
      if (!point || !point->IsATypeOf(ZYLGeoCode::MacroPoint)) Raise(ZYLSubdErrAbort, 1695);
      macros[i] = static_cast<ZYLMacroPoint*>(point);
    }
  }
  if (confused)
    confused->LinkConfusedEdge(this, ZYLSubdOrientationProduct(absorbed->GetOriVsClass(), confused->GetOriVsClass()));
  else
    absorbed->UpdateClassAndOri(this, ZYLSubdTrue);
  if (IsEdgeCurve() == ZYLSubdTrue) {
    auto* curve = static_cast<ZYLSubdEdgeCurve*>(this);
    if (!curve->GetTwinData()) curve->BecomeTwin();
    curve->SetPositionVs3DDisconnector(ZYLSubdPosUnknown);
  }
  if (p || q) {
    ZYLPointOnEdgeCurve* const first = orientation == ZYLSubdTrue ? p : q;
    ZYLPointOnEdgeCurve* const second = orientation == ZYLSubdTrue ? q : p;
    NewChangePOECS(first, second);
    // An edge that stands for another's class (a confusion-limit edge
    // answers its limit's) is in no class itself, and the class it joined
    // may have just absorbed the one it stood in, whose twins still lie on
    // the absorbed class's curve: the whole class takes the points, so
    // that every twin's ends lie on the class's curve.
    if (!_class)
      if (auto* joined = dynamic_cast<ZYLCXEdge*>(RetrieveClass()))
        if (const ZYLSubdArrayMemOccurenceP* twins = joined->GetOccurences())
          for (int32_t i = 0; i < twins->GetCount(); ++i)
            if (auto* twin = dynamic_cast<ZYLSubdEdge*>((*twins)[i]); twin && twin->IsModifiable() == ZYLSubdTrue) {
              twin->NewChangePOECS(first, second);
              break;
            }
    const bool dump = GetSubdDebug()->GetDumpMacroPoint() != 0;
    ZYLPointOnEdgeCurve* const points[2] = {p, q};
    ZYLSubdBoundingVertex* const ends[2] = {Body().start, Body().end};
    for (int i = 0; i < 2; ++i) {
      if (!points[i]) continue;
      auto* vertex = static_cast<ZYLCXVertex*>(ends[i]->GetClass());
      if (ZYLPoint* previous = ends[i]->GetSupportPoint(); previous && previous != points[i])
        vertex->RemovePointIfUnused(previous);
      macros[i]->Append(points[i]);
      if (dump)
        ZYLKRNOutput::GetStandardOutput() << "ZYLSubdEdge::Absorb : MacroPoint[ " << macros[i]->GetPersistentTag()
                                          << "]->Append(" << points[i]->GetPersistentTag() << ")\n";
    }
  }
  GetIsolateGarbage()->Add(absorbed);
}

ZYLSubdStatus ZYLSubdEdge::CutOccurence(ZYLSubdEdge* origin, int32_t count, ZYLSubdArrayCXEdgeP* classes,
                                        ZYLSubdStatus* status, ZYLSubdArrayOccurenceP* pieces) {
  if (!classes || !status || !pieces) Raise(ZYLSubdErrAbort, 1720);
  if (this != origin) {
    SortVerticesContents();
    CutBoundary();
  }
  const int32_t before = pieces->GetCount();
  const ZYLSubdStatus result = CutSelfOnVertices(pieces);
  const int32_t made = pieces->GetCount() - before;
  if ((*status != ZYLSubdStatusUnset && result != *status) || made != count + 1) {
    ZYLKRNOutput::GetStandardOutput() << "Nb vertices coupants dans this : " << count
                                      << ", Nb intervales resultants sur une des autre occurences : " << made << "\n";
    ZYLSubdEdgeCuttingDisconnectRaise(1730);
  }
  *status = result;
  auto* const bounding = dynamic_cast<ZYLSubdBoundingEdge*>(this);
  ZYLCXEdgeDomain* const domain = bounding ? bounding->RetrieveEdgeDomain() : nullptr;
  if (result != ZYLSubdStatusKept) {
    const short orientation = GetOriVsClass();
    for (int32_t i = 0; i < classes->GetCount(); ++i) {
      const int32_t index = orientation == ZYLSubdFalse ? made - 1 - i : i;
      auto* piece = static_cast<ZYLSubdEdge*>((*pieces)[before + index]);
      ZYLCXCell* const cell = piece->GetClass();
      ZYLCXEdge*& wanted = (*classes)[i];
      if (!cell) {
        piece->AdaptOriVsClass(wanted);
        wanted->LinkOccurence(piece);
      } else if (cell != wanted) {
        auto* edge = dynamic_cast<ZYLCXEdge*>(cell);
        if (!edge) Raise(ZYLSubdErrAbort, 1745);
        // The piece lies on both classes' curves: how they run along each
        // other, for the twins whose curves only the wanted one holds.
        ZYLEdgeCurve* const into = edge->GetCurve(nullptr);
        ZYLEdgeCurve* const from = wanted->GetCurve(nullptr);
        const short through = into && from && piece->Body().curve
                                  ? static_cast<short>(into->GetOrientation(piece->Body().curve) *
                                                       from->GetOrientation(piece->Body().curve))
                                  : short{0};
        for (ZYLSubdEdge* twin : ZYLSubdEdgeCuttingTwins(wanted)) twin->AdaptOriVsClass(edge, through);
        edge->Merge(wanted);
        wanted = edge;
      }
      wanted->SetTouched(0);
    }
    if (domain) {
      if (domain->IsFrozen()) Raise(ZYLSubdErrAbort, 1753);
      ZYLSubdArrayOccurenceP mine(made);
      for (int32_t i = 0; i < made; ++i) mine.Add((*pieces)[before + i]);
      domain->ReplaceInBoundary(bounding, &mine);
      if (ZYLSubdFace* face = domain->RetrieveFace(); face && face->IsTouched() == ZYLSubdFalse) domain->Done();
    }
  } else if (domain) {
    bounding->DetectDegeneratedEdge();
  }
  return result;
}

ZYLSubdBoolean ZYLSubdEdge::RetrieveBinomialAndMonomialEdges(ZYLSubdArrayBoundingEdgeP* pairs, ZYLSubdArrayEdgeP* first,
                                                             ZYLSubdArrayEdgeP* second, ZYLSubdBoolean check) {
  auto* edge = dynamic_cast<ZYLCXEdge*>(_class);
  if (!edge) Raise(ZYLSubdErrAbort, 1765);
  return edge->RetrieveBinomialAndMonomialEdges(pairs, first, second, GetParameters()->GetActiveShell(), check);
}

ZYLSubdStatus ZYLSubdEdge::CutClass(ZYLCXShell* shell, ZYLSubdBoolean secondGroupFirst,
                                    ZYLSubdArrayOccurenceP* pieces) {
  auto* cell = dynamic_cast<ZYLCXEdge*>(_class);
  if (!cell || !pieces) Raise(ZYLSubdErrAbort, 1772);
  const int32_t k = GetLowerDimContentsCount();
  const ZYLSubdEdgeCuttingKeptClass kept(cell);

  // Every check before the first change: one count of cutting vertices
  // over the class (0x20004), every twin cuttable.
  ZYLSubdArrayBoundingEdgeP pairs(4);
  ZYLSubdArrayEdgeP firstGroup(4), secondGroup(4);
  cell->RetrieveBinomialAndMonomialEdges(&pairs, &firstGroup, &secondGroup,
                                        shell ? shell : GetParameters()->GetActiveShell(), ZYLSubdTrue);
  for (ZYLSubdEdge* twin : ZYLSubdEdgeCuttingTwins(cell)) {
    if (twin->GetLowerDimContentsCount() != k) ZYLSubdEdgeCuttingDisconnectRaise(1781);
    if (twin->IsModifiable() != ZYLSubdTrue) Raise(ZYLSubdErrAbort, 1782);
    if (k == 0 && twin->GetIsoDimContentsCount() > 1)
      ZYLTopRaise(new ZYLSubdCuttingIntError(ZYLSubdEdgeCuttingSpacesIncoherence), ZYLSubdEdgeCuttingSource, 1784);
  }
  ZYLCXBody* const body = GetParameters()->GetActiveBody();
  if (k > 0 && !body) Raise(ZYLSubdErrAbort, 1787);
  // Each cut leaves the class's vertex there between two pieces that may
  // lie on one curve and between the same faces, with nothing else
  // arriving once the trim is done: a point solution (a boolean keeps no
  // point solution), or the end of a line of contact that bounds nothing
  // in the result (a wall touching a wall or a plane along a line, ending
  // on a circle or an edge). The simplification is told of every one; it
  // joins the pieces only where they meet alone.
  for (int32_t i = 0; i < k; ++i)
    if (ZYLCXCell* made = ZYLSubdEdgeCuttingVertex(this, i)->GetClass()) GetParameters()->NoteEdgeCut(made);
  // A closed edge cut into pieces has them meet at its own vertex too: once
  // the trim takes the pieces through the cuts, the two left on either
  // side of that vertex may lie alone there on one curve.
  if (k > 0)
    if (ZYLCXVertex* own = cell->GetStartVertex(); own && own == cell->GetEndVertex()) GetParameters()->NoteEdgeCut(own);

  ZYLSubdEdgeCuttingClasses classes;
  ZYLSubdArrayCXEdgeP wanted(k + 1);
  if (k > 0) {
    short orientation = ZYLSubdUnset;
    ZYLEdgeCurve* curve = cell->GetCurve(&orientation);
    for (int32_t i = 0; i <= k; ++i) {
      ZYLCXEdge* edge = body->CreateEdgeInContainer();
      classes.Add(edge);
      if (curve) edge->SetCurve(curve, orientation);
      wanted.Add(edge);
    }
  }

  ZYLSubdStatus status = ZYLSubdStatusUnset;
  ZYLSubdStatus mine = ZYLSubdStatusUnset;
  ZYLSubdIsolateGarbage replaced;
  ZYLSubdEdgeCuttingTwinPieces cuts(pieces);
  std::unordered_set<ZYLSubdEdge*> cut;
  // A twin lying on another twin of the class (a confused piece on its
  // edge) is absorbed, and deleted, by that twin's pieces: it is never cut
  // on its own, and is told apart before any cut, while it still exists.
  std::unordered_set<ZYLSubdEdge*> absorbed;
  {
    const auto twins = ZYLSubdEdgeCuttingTwins(cell);
    const std::unordered_set<ZYLSubdOccurence*> all(twins.begin(), twins.end());
    for (ZYLSubdEdge* twin : twins)
      if (twin != this && twin->GetContainerDimension() == 0 && all.count(twin->GetContainer()))
        absorbed.insert(twin);
  }
  // Cuts a twin once into into (emptied first); false when already cut.
  const auto cutTwin = [&](ZYLSubdEdge* twin, ZYLSubdArrayOccurenceP& into) {
    into.RemoveAllFrom(0);
    if (absorbed.count(twin)) return false;
    if (!cut.insert(twin).second) return false;
    ZYLSubdStatus result = ZYLSubdStatusUnset;
    try {
      result = twin->CutOccurence(this, k, &wanted, &status, &into);
    } catch (...) {
      // What the twin's cut made before it failed goes with the others.
      cuts.Add(twin, into);
      throw;
    }
    cuts.Add(twin, into);
    if (twin == this) {
      mine = result;
      for (int32_t i = 0; i < into.GetCount(); ++i) pieces->Add(into[i]);
    } else if (result == ZYLSubdStatusReplaced) {
      replaced.Add(twin);
    }
    return true;
  };
  ZYLSubdArrayOccurenceP firstPieces(k + 1), secondPieces(k + 1);
  for (int32_t p = 0; p + 1 < pairs.GetCount(); p += 2) {
    ZYLSubdBoundingEdge* const x = pairs[p];
    ZYLSubdBoundingEdge* const y = pairs[p + 1];
    const ZYLSubdBoolean relative = ZYLSubdOrientationProduct(x->GetOriVsClass(), y->GetOriVsClass());
    const ZYLSubdBoolean xWall = x->IsWallLimit();
    const ZYLSubdBoolean yWall = y->IsWallLimit();
    const bool xCut = cutTwin(x, firstPieces);
    const ZYLSubdStatus xStatus = status;
    const bool yCut = cutTwin(y, secondPieces);
    if (xCut && yCut && firstPieces.GetCount() == secondPieces.GetCount()) {
      if (relative != ZYLSubdTrue && relative != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 1822);
      const int32_t count = firstPieces.GetCount();
      for (int32_t i = 0; i < count; ++i) {
        auto* a = dynamic_cast<ZYLSubdEdgeCurve*>(firstPieces[i]);
        auto* b = dynamic_cast<ZYLSubdEdgeCurve*>(secondPieces[relative == ZYLSubdTrue ? i : count - 1 - i]);
        if (!a || !b) continue;
        if (xStatus == ZYLSubdStatusReplaced) {
          ZYLCXShell* common = a->RetrieveCommonShell(b);
          if (!common) Raise(ZYLSubdErrAbort, 1830);
          ZYLSubdAdjacentLink::Insert(a, b, common);
        }
        if (xWall == ZYLSubdFalse && yWall == ZYLSubdFalse && a->GetTwinData()) {
          if (!b->GetTwinData()) b->BecomeTwin();
          a->LinkTwin(b);
        }
      }
    }
  }
  firstPieces.RemoveAllFrom(0);
  ZYLSubdArrayEdgeP* const groups[2] = {secondGroupFirst == ZYLSubdFalse ? &secondGroup : &firstGroup,
                                        secondGroupFirst == ZYLSubdFalse ? &firstGroup : &secondGroup};
  for (ZYLSubdArrayEdgeP* group : groups)
    for (int32_t i = 0; i < group->GetCount(); ++i) cutTwin((*group)[i], firstPieces);
  // A twin in no group nor pair (outside the active shell) is cut too.
  for (ZYLSubdEdge* twin : ZYLSubdEdgeCuttingTwins(cell))
    if (!cut.count(twin)) cutTwin(twin, firstPieces);
  if (!cut.count(this)) cutTwin(this, firstPieces);

  // Nothing is given back once the replaced twins are deleted.
  cuts.Keep();
  classes.Keep();
  replaced.Flush();
  if (k > 0 && GetParameters()->GetJournal() && GetParameters()->GetEdgeJournalling() == ZYLSubdTrue) {
    ZYLListPtrZYLGeometry olds, news;
    olds.Append(cell->GetCellInterface());
    for (ZYLCXEdge* edge : classes.made)
      if (edge) news.Append(edge->GetCellInterface());
    GetParameters()->GetJournal()->Report(ZYLKRNJournalItem::Modification2, olds, news);
  }
  if (mine != ZYLSubdStatusReplaced && cell->IsTouched()) DuplicateClassIfNecessary();
  for (int32_t i = 0; i < pieces->GetCount(); ++i) {
    auto* piece = static_cast<ZYLSubdEdge*>((*pieces)[i]);
    auto* edge = dynamic_cast<ZYLCXEdge*>(piece->GetClass());
    if (!edge) Raise(ZYLSubdErrAbort, 1858);
    edge->UpdateRefToVertices(piece);
  }
  cell->SetTouched(0);
  cell->SetReportDone(ZYLSubdFalse);
  return mine;
}

ZYLSubdStatus ZYLSubdEdge::DisconnectClass(ZYLSubdBoolean secondGroupFirst, ZYLSubdArrayOccurenceP* pieces) {
  if (!_class) ZYLSubdEdgeCuttingDisconnectRaise(1866);
  if (GetParameters()->GetReportOnAdjacent() == ZYLSubdTrue) ClassReport(GetParameters()->GetActiveShell());
  const ZYLSubdStatus status = CutClass(GetParameters()->GetActiveShell(), secondGroupFirst, pieces);
  // Debug: each piece's class against its edge curve (the checks print
  // their findings and change nothing).
  if (GetSubdDebug()->GetCheck())
    for (int32_t i = 0; i < pieces->GetCount(); ++i)
      ZYLSubdCheckOccurenceEdge("ZYLSubdEdge::DisconnectClass", (*pieces)[i], 1);
  return status;
}

void ZYLSubdEdge::DuplicateClassIfNecessary() {
  // A confusion-limit edge has no class of its own: it stands for its
  // limit's, and being no edge curve it never duplicates it.
  auto* cell = dynamic_cast<ZYLCXEdge*>(IsCLE() == ZYLSubdTrue ? RetrieveClass() : _class);
  if (!cell) Raise(ZYLSubdErrLinkBroken, 1875);
  if (!cell->IsFrozen() || IsEdgeCurve() != ZYLSubdTrue || GetLowerDimContentsCount() != 0) return;
  bool duplicate = cell->IsTouched() != 0 || GetIsoDimContentsCount() == 0;
  if (!duplicate) {
    duplicate = true;
    for (int32_t i = 0; i < GetIsoDimContentsCount(); ++i)
      if ((*GetIsoDimContents())[i]->GetClass() != cell) duplicate = false;
  }
  if (duplicate) {
    ZYLCXBody* const body = GetParameters()->GetActiveBody();
    ZYLSubdEdge* anchor = nullptr;
    for (ZYLSubdEdge* twin : ZYLSubdEdgeCuttingTwins(cell))
      if (!anchor && twin->GetStart() && twin->GetStart()->GetClass() && twin->GetEnd() && twin->GetEnd()->GetClass())
        anchor = twin;
    if (!body || !anchor) Raise(ZYLSubdErrAbort, 1889);
    short orientation = ZYLSubdUnset;
    ZYLEdgeCurve* curve = cell->GetCurve(&orientation);
    ZYLCXEdge* made = body->CreateEdgeInContainer();
    if (curve) made->SetCurve(curve, orientation);
    made->Merge(cell);
    made->SetReportDone(cell->GetReportDone());
    made->SetIsScar(cell->GetIsScar());
    cell->SetReportDone(ZYLSubdFalse);
    cell->SetIsScar(ZYLSubdFalse);
    made->UpdateRefToVertices(anchor);
  }
  cell->SetTouched(0);
}

int32_t ZYLSubdEdge::GetCuttingVerticesInInterior(ZYLSubdArrayOccurenceP* vertices) {
  int32_t added = 0;
  for (int32_t i = 0; i < GetLowerDimContentsCount(); ++i)
    if (auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>((*GetLowerDimContents())[i]);
        vertex && vertex->LimitsConfusion() == ZYLSubdFalse) {
      vertices->Add(vertex);
      ++added;
    }
  return added;
}

int32_t ZYLSubdEdge::GetCuttingVerticesInBoundary(ZYLSubdArrayOccurenceP* vertices) {
  int32_t added = 0;
  for (ZYLSubdBoundingVertex* end : {Body().start, Body().end})
    for (int32_t i = 0; end && i < end->GetIsoDimContentsCount(); ++i)
      if (auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>((*end->GetIsoDimContents())[i]);
          vertex && vertex->LimitsConfusion() == ZYLSubdFalse) {
        vertices->Add(vertex);
        ++added;
      }
  return added;
}

int32_t ZYLSubdEdge::GetCuttingVertices(ZYLSubdArrayOccurenceP* vertices) {
  const int32_t inside = GetCuttingVerticesInInterior(vertices);
  return inside + GetCuttingVerticesInBoundary(vertices);
}

int32_t ZYLSubdEdge::GetNbIncidentFacesInShell(ZYLCXShell* shell) {
  if (!shell) Raise(ZYLSubdErrAbort, 1930);
  int32_t count = 0;
  for (ZYLSubdEdge* twin : ZYLSubdEdgeCuttingTwins(_class)) {
    ZYLCXShell *left = nullptr, *right = nullptr;
    twin->RetrieveShells(left, right);
    if (left == shell || right == shell) ++count;
  }
  return count;
}

ZYLSubdBoolean ZYLSubdBoundingEdge::IsWallLimit() {
  ZYLCXShell *left = nullptr, *right = nullptr;
  RetrieveShells(left, right);
  return left && right ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLCXShell* ZYLSubdBoundingEdge::RetrieveCommonShell(ZYLSubdBoundingEdge* other) {
  // The shells that use both faces: one is the answer, several leave it to
  // the active shell.
  ZYLSubdFace* const mine = RetrieveFace();
  ZYLSubdFace* const its = other ? other->RetrieveFace() : nullptr;
  ZYLSubdBoundingFace* const a = mine ? mine->IsBoundingFace() : nullptr;
  ZYLSubdBoundingFace* const b = its ? its->IsBoundingFace() : nullptr;
  ZYLCXShell* shell = nullptr;
  const int32_t count = a && b ? a->RetrieveCommonShell(b, shell) : 0;
  if (count != 1) shell = count > 1 ? GetParameters()->GetActiveShell() : nullptr;
  if (!shell) Raise(ZYLSubdErrAbort, 1940);
  return shell;
}

void ZYLSubdBoundingEdge::DetectDegeneratedEdge() {
  // The previous edge of the ring is looked at first: its end is this
  // edge's start. An edge alone in its ring is its own previous edge and
  // counts once.
  ZYLSubdBoundingEdge* const previous = GetPreviousInEdgeDomain();
  if (!previous) Raise(ZYLSubdErrAbort, 1950);
  for (ZYLSubdBoundingEdge* edge : {previous, this}) {
    if (edge == previous && previous == this) continue;
    ZYLSubdBoundingVertex* const start = edge->GetStart();
    ZYLSubdBoundingVertex* const end = edge->GetEnd();
    if (!start || !end || !start->GetClass() || start->GetClass() != end->GetClass()) continue;
    // A whole closed curve (a circle closed on its one vertex: its ends
    // meet, yet the curve between them runs away) lays nothing flat.
    ZYLCurve* curve = edge->GetSupportCurve();
    ZYLPointOnEdgeCurve* first = start->RetrievePOEC();
    ZYLPointOnEdgeCurve* last = end->RetrievePOEC();
    const double tolerance = ZYLSubdEdgeCuttingDegenerationFactor * ::GetFactory()->GetResolution();
    if (curve && first && last && first->GetMathPoint().DistanceTo(last->GetMathPoint()) <= tolerance &&
        !ZYLSubdFace::EndsCollapse(first, last, curve, tolerance))
      continue;
    if (ZYLSubdFace* face = edge->RetrieveFace()) face->SetFlattened(ZYLSubdTrue);
  }
}

short ZYLSubdBoundingEdge::GetSide(ZYLCXShell* shell, int useShellSides) {
  constexpr short unknown = 2;
  const ZYLSubdBoolean material = RetrieveOriVsMaterial();
  if (material != ZYLSubdTrue && material != ZYLSubdFalse && material != ZYLSubdUndetermined)
    Raise(ZYLSubdErrInvalidBoolean, 3760);
  const short s = material == ZYLSubdTrue ? short{1} : material == ZYLSubdFalse ? short{-1} : unknown;
  ZYLCXCell* const cell = GetClass();
  const short e = cell ? cell->GetGeometryOrientation() : short{1};
  short f = 1;
  short side = unknown;
  if (ZYLSubdFace* face = RetrieveFace()) {
    if (ZYLCXCell* faceCell = face->GetClass()) f = faceCell->GetGeometryOrientation();
    if (auto* bounding = dynamic_cast<ZYLSubdBoundingFace*>(face); shell && bounding) {
      if (useShellSides) {
        side = shell == bounding->GetLeftShell() ? short{1} : shell == bounding->GetRightShell() ? short{-1} : unknown;
      } else {
        const ZYLCXUpwardFace& uses = bounding->GetShellUses();
        for (int32_t i = 0; i < uses.Size() && side == unknown; ++i) {
          short orientation = 0;
          if (uses.Access(i, orientation) == shell && (orientation == 1 || orientation == -1)) side = orientation;
        }
      }
    }
  }
  // An unknown factor leaves the answer unknown: 2, whatever the signs.
  const bool known = (s == 1 || s == -1) && (e == 1 || e == -1) && (f == 1 || f == -1);
  if (!known) return unknown;
  short result = static_cast<short>(e * f * s);
  if (GetOriVsClass() == ZYLSubdFalse) result = static_cast<short>(-result);
  if (shell) {
    if (side != 1 && side != -1) return unknown;
    if (side == -1) result = static_cast<short>(-result);
  }
  return result;
}

void ZYLSubdBoundingEdge::SetSide(short side) {
  if (side != 1 && side != -1) Raise(ZYLSubdErrInvalidBoolean, 3772);
  constexpr short unknown = 2;
  ZYLCXEdgeDomain* const loop = Body().edgeDomain && Body().edgeDomain->IsLoop() ? Body().edgeDomain : nullptr;
  const short l = loop ? loop->GetOriVsFace() : short{1};
  ZYLSubdFace* const face = RetrieveFace();
  ZYLCXCell* const faceCell = face ? face->GetClass() : nullptr;
  const short f = faceCell ? faceCell->GetGeometryOrientation() : short{1};
  ZYLCXCell* const cell = GetClass();
  const short e = cell ? cell->GetGeometryOrientation() : short{1};
  short s = side;
  if (f * e == -1) s = static_cast<short>(-s);
  if (GetOriVsClass() == ZYLSubdFalse) s = static_cast<short>(-s);
  ZYLCXLinkGeneration::Raise();
  SetOriVsEdgeDomain(l == unknown ? unknown : static_cast<short>(s * l));
}

void ZYLSubdEdge::ClassReport(ZYLCXShell* shell) {
  if (!_class) Raise(ZYLSubdErrAbort, 1661);
  const std::vector<ZYLSubdEdge*> twins = ZYLSubdEdgeCuttingTwins(_class);
  const short mine = GetOriVsClass();
  if (shell) {
    for (ZYLSubdEdge* twin : twins) {
      if (twin == this || twin->IsEdgeCurve() != ZYLSubdTrue) continue;
      ZYLCXShell *left = nullptr, *right = nullptr;
      twin->RetrieveShells(left, right);
      if (left == shell || right == shell)
        ReportIsoDimContents(twin, ZYLSubdOrientationProduct(mine, twin->GetOriVsClass()), 1, ZYLSubdTrue);
    }
  }
  // CutOccurence leaves both to this report for the edge the class cut
  // starts from.
  SortVerticesContents();
  CutBoundary();
  const bool coherence = GetSubdDebug()->GetClassCoherence() != 0;
  const int32_t count = GetLowerDimContentsCount();
  for (ZYLSubdEdge* twin : twins) {
    if (twin == this || twin->IsEdgeCurve() != ZYLSubdTrue) continue;
    const ZYLSubdBoolean relative = ZYLSubdOrientationProduct(mine, twin->GetOriVsClass());
    twin->ReportAllDimContents(this, relative, 0, ZYLSubdTrue);
    if (!coherence) continue;
    if (twin->GetLowerDimContentsCount() != count) Raise(ZYLSubdErrAbort, 1677);
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << "ZYLSubdEdge::DisconnectClass : NbLowerDimContents = " << count << "\n";
    bool differ = false;
    for (int32_t i = 0; i < count; ++i) {
      ZYLSubdIntersectionVertex* here = ZYLSubdEdgeCuttingVertex(this, i);
      ZYLSubdIntersectionVertex* there = ZYLSubdEdgeCuttingVertex(twin, relative == ZYLSubdFalse ? count - 1 - i : i);
      ZYLCrvParam p, q;
      here->RetrieveParamOnEdge(this, p);
      there->RetrieveParamOnEdge(twin, q);
      const ZYLMathPoint a = ZYLSubdEdgeCuttingPointOf(here), b = ZYLSubdEdgeCuttingPointOf(there);
      out << "ParamOnThis = " << p.GetParam() << ", ParamOnOcc = " << q.GetParam() << "\n";
      out << "MPointOnThis = (" << a.GetX() << ", " << a.GetY() << ", " << a.GetZ() << "), MPointOnOcc = ("
          << b.GetX() << ", " << b.GetY() << ", " << b.GetZ() << ")\n";
      if (here->GetClass() != there->GetClass()) differ = true;
    }
    if (differ) Raise(ZYLSubdErrAbort, 1693);
  }
}

int32_t ZYLSubdEdge::GetCuttingEdges(ZYLSubdArrayOccurenceP* edges) {
  if (!edges) Raise(ZYLSubdErrAbort, 1583);
  int32_t added = 0;
  for (int32_t i = 0; i < GetIsoDimContentsCount(); ++i) {
    auto* confused = dynamic_cast<ZYLSubdEdge*>((*GetIsoDimContents())[i]);
    ZYLSubdEdge* partner = confused ? confused->GetConfusedEdge() : nullptr;
    if (!partner) continue;
    auto* cutting = dynamic_cast<ZYLSubdIntersectionEdge*>(partner);
    if (!cutting) Raise(ZYLSubdErrAbort, 1590);
    if (cutting->LimitsConfusion() == ZYLSubdFalse) {
      edges->Add(cutting);
      ++added;
    }
  }
  return added;
}

void ZYLSubdEdge::JournalReport(ZYLCXCell* created) {
  ZYLKRNJournalList* journal = GetParameters()->GetJournal();
  if (!journal) return;
  if (!created || !created->GetCellInterface()) Raise(ZYLSubdErrAbort, 1599);
  ZYLSubdOccurence* parents[2] = {};
  if (auto* cutting = dynamic_cast<ZYLSubdIntersectionEdge*>(this)) {
    cutting->RetrieveParents(parents[0], parents[1]);
  } else if (auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(this)) {
    confused->RetrieveParents(parents[0], parents[1]);
  } else {
    NotProvided(1608);
  }
  if (!parents[0]) Raise(ZYLSubdErrAbort, 1610);
  ZYLListPtrZYLGeometry origins;
  for (ZYLSubdOccurence* parent : parents) {
    if (!parent) continue;
    ZYLCGAMEMCheck(parent);
    if (parent->MustBeLogged() != ZYLSubdTrue) continue;
    ZYLCXCell* cell = parent->RetrieveClass();
    if (!cell || !cell->GetCellInterface()) Raise(ZYLSubdErrAbort, 1616);
    origins.Append(cell->GetCellInterface());
  }
  journal->ReportCreation(origins, created->GetCellInterface());
}
