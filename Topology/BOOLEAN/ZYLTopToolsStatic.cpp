// The static queries of ZYLTopTools on cells, shells and their geometry.
//
// MakeShellFromFaces grows a shell breadth-first: each edge shared by two
// faces of the list links them, and a face reached across an edge takes
// the orientation that makes the two faces use the edge on opposite sides
// in the shell. An edge that three or more faces of the list use links
// none of them (the shell would not be a manifold there). The pairs of
// faces per edge live in a table local to the call, so nothing is left on
// the edges whatever way the call ends.
#include "ZYLTopTools.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXScanner.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPositionPtFaceOperator.h"
#include "ZYLSurface.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLTopToolsStaticSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLTopTools";
// The grid of candidate points tried for a point inside a face: 2, 4, ...
// up to this many cells a side.
constexpr int ZYLTopToolsStaticGridLevels = 7;

// An edge's faces in the list given to MakeShellFromFaces (their ranks in
// the list): the first two met; a third marks the edge as not crossable.
struct ZYLTopToolsStaticEdgeFaces {
  int first = -1;
  int second = -1;
  bool crowded = false;
};

// Ranks of objects by address in one flat open-addressing table (linear
// probing, at most half full): the shells built here reach 100,000 faces,
// and a node per entry would cost a cache miss per probe.
class ZYLTopToolsStaticRanks {
 public:
  explicit ZYLTopToolsStaticRanks(size_t expected) {
    size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    _slots.assign(capacity, Slot{});
  }
  // The rank of key, or -1.
  int Find(const void* key) const {
    for (size_t i = Start(key);; i = (i + 1) & (_slots.size() - 1)) {
      if (_slots[i].key == key) return _slots[i].rank;
      if (!_slots[i].key) return -1;
    }
  }
  // The rank of key, given rank when it was not there yet.
  int FindOrAdd(const void* key, int rank) {
    if ((_count + 1) * 2 > _slots.size()) Grow();
    for (size_t i = Start(key);; i = (i + 1) & (_slots.size() - 1)) {
      if (_slots[i].key == key) return _slots[i].rank;
      if (!_slots[i].key) {
        _slots[i] = Slot{key, rank};
        ++_count;
        return rank;
      }
    }
  }

 private:
  struct Slot {
    const void* key = nullptr;
    int rank = -1;
  };
  size_t Start(const void* key) const {
    // Fibonacci hashing of the address: the low bits of pooled objects
    // repeat.
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 20) & (_slots.size() - 1);
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(_slots);
    _slots.assign(old.size() * 2, Slot{});
    _count = 0;
    for (const Slot& slot : old)
      if (slot.key) FindOrAdd(slot.key, slot.rank);
  }
  std::vector<Slot> _slots;
  size_t _count = 0;
};

ZYLCXCell* ZYLTopToolsStaticCell(ZYLCell* cell, int line) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, line);
  auto* cx = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
  if (!cx) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, line);
  return cx;
}

ZYLCXDomain* ZYLTopToolsStaticDomain(ZYLDomain* domain, int line) {
  auto* cx = domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr;
  if (!cx) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, line);
  return cx;
}

// Calls visit(edge, side) for each edge of face's boundary, in order.
template <class Visit>
void ZYLTopToolsStaticEachEdge(ZYLFace* face, Visit&& visit) {
  std::unique_ptr<ZYLBoundaryIterator> boundary(face->CreateBoundaryIterator());
  if (!boundary) return;
  short side = 2;
  while (ZYLCell* cell = boundary->Next(&side))
    if (cell->GetDimension() == 1) visit(static_cast<ZYLEdge*>(cell), side);
}

// A parameter of face's surface inside the face: the middle of its
// parameter box when the face holds it, else the first point of finer and
// finer grids over the box that the face holds. 0 when none is found.
unsigned char ZYLTopToolsStaticPointInFace(ZYLFace* face, ZYLCXFace* cxFace, ZYLSurParam& param) {
  const ZYLSurLimits* box = cxFace->Get2DBoundingBox();
  if (!box) return 0;
  param.SetParam(0.5, 0.5, *box);
  ZYLKRNContainer* container = face->GetContainer();
  if (!container) return 1;
  ZYLGeoFactory factory(container, 0);
  std::unique_ptr<ZYLPositionPtFaceOperator> position(ZYLCreatePositionPtFaceOperator(&factory, param, face));
  if (!position) return 1;
  position->Run();
  if (position->GetOneResult() == ZYLTopPositionInside) return 1;
  for (int level = 1, cells = 2; level <= ZYLTopToolsStaticGridLevels; ++level, cells *= 2)
    for (int i = 0; i < cells; ++i)
      for (int j = 0; j < cells; ++j) {
        ZYLSurParam candidate;
        candidate.SetParam((i + 0.5) / cells, (j + 0.5) / cells, *box);
        position->SetSurParam(candidate);
        position->Run();
        if (position->GetOneResult() == ZYLTopPositionInside) {
          param = candidate;
          return 1;
        }
      }
  return 0;
}

}  // namespace

int ZYLTopTools::GetBoundedDomains(ZYLCell* cell, ZYLBody* body, ZYLDomain** const domains, short* orientations,
                                   int max) {
  ZYLCXCell* cxCell = ZYLTopToolsStaticCell(cell, 225);
  auto* cxBody = body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
  if (!cxBody) return 0;
  cxBody->Activate();
  if (cxCell->GetActiveBody() != cxBody) return 0;
  ZYLCXScanGetBoundedDomains scan(cxCell, domains ? max : 0, domains, orientations);
  cxCell->Up(ZYLCXTopology::ScanOneLevel, ZYLCXTopology::ActionVisit, &scan, nullptr);
  return scan.CopyResults();
}

void ZYLTopTools::GetAllEdges(ZYLFace* face, ZYLListPtrZYLEdge& edges) {
  if (!face) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, 300);
  ZYLTopToolsStaticEachEdge(face, [&](ZYLEdge* edge, short) { edges.Append(edge); });
}

void ZYLTopTools::GetBnddEdgesOnFace(ZYLVertex* vertex, ZYLFace* face, ZYLListPtrZYLEdge& edges) {
  if (!face || !vertex) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, 320);
  ZYLTopToolsStaticEachEdge(face, [&](ZYLEdge* edge, short) {
    ZYLListPtrZYLCell ends;
    edge->GetBoundingCells(ends, 0);
    if (ends.Locate(vertex)) edges.Append(edge);
  });
}

void ZYLTopTools::EvalNormalOnShell(ZYLShell* shell, ZYLMathPoint& point, ZYLMathVector& normal, ZYLFace* face) {
  ZYLCXDomain* cxShell = ZYLTopToolsStaticDomain(shell, 360);
  short orientation = 2;
  if (face) {
    cxShell->Owns(face, &orientation);
  } else {
    if (shell->GetNbCellUses() < 1) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, 366);
    face = static_cast<ZYLFace*>(shell->GetCell(1, &orientation));
  }
  auto* cxFace = dynamic_cast<ZYLCXFace*>(ZYLTopToolsStaticCell(face, 370));
  ZYLSurface* surface = cxFace ? cxFace->GetSurface(nullptr) : nullptr;
  if (!surface) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, 372);
  ZYLSurParam param;
  if (!ZYLTopToolsStaticPointInFace(face, cxFace, param)) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, 375);
  point = surface->EvalPoint(param);
  cxFace->EvalNormal(param, normal, 1);
  const double norm = normal.Norm();
  if (norm > 0) normal = (1.0 / norm) * normal;
  if (orientation == -1) normal = -1.0 * normal;
}

double ZYLTopTools::EvalTransversalCurvature(ZYLCrvParam param, ZYLEdge* edge, ZYLFace* face, unsigned char& ok) {
  ok = 0;
  auto* cxEdge = dynamic_cast<ZYLCXEdge*>(ZYLTopToolsStaticCell(edge, 400));
  auto* cxFace = dynamic_cast<ZYLCXFace*>(ZYLTopToolsStaticCell(face, 401));
  if (!cxEdge || !cxFace) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, 402);
  const short side = cxEdge->GetMatterSide(face);
  short pcurveOrientation = 2;
  ZYLPCurve* pcurve = edge->GetGeometryOnFace(face, side, &pcurveOrientation, nullptr, nullptr);
  short surfaceOrientation = 1;
  ZYLSurface* surface = cxFace->GetSurface(&surfaceOrientation);
  ZYLEdgeCurve* curve = cxEdge->GetCurve(nullptr);
  if (!pcurve || !surface || !curve) ZYLTopObjInternalRaise(ZYLTopErrNoGeometry, ZYLTopToolsStaticSource, 410);
  ZYLCrvParam onPCurve;
  if (!curve->GetParamOnCurve(param, pcurve, onPCurve)) onPCurve = param;
  ZYLSurParam uv;
  pcurve->EvalParam(onPCurve, uv);
  double du = 0, dv = 0;
  pcurve->EvalFirstDerivParam(onPCurve, du, dv);
  ZYLMathVector su, sv;
  surface->EvalFirstDeriv(uv, su, sv);
  const ZYLMathVector n = su ^ sv;
  const double nNorm = n.Norm();
  if (!(nNorm > ZYLSquareEpsg)) return 0;
  const ZYLMathVector unit = (1.0 / nNorm) * n;
  const ZYLMathVector tangent = du * su + dv * sv;
  const ZYLMathVector across = tangent ^ unit;
  const double a = ((across ^ sv) * unit) / nNorm;
  const double b = ((su ^ across) * unit) / nNorm;
  ZYLKRNContainer* container = face->GetContainer();
  if (!container) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopToolsStaticSource, 430);
  ZYLGeoFactory factory(container, 0);
  ZYLLocalAnalysis2D analysis(&factory, surface, uv, 0);
  double e = 0, f = 0, g = 0, l = 0, m = 0, nn = 0;
  analysis.GetFirstFundamentalForm(e, f, g);
  analysis.GetSecondFundamentalForm(l, m, nn);
  const double first = e * a * a + 2 * f * a * b + g * b * b;
  if (!(std::fabs(first) > ZYLSquareEpsg)) return 0;
  ok = 1;
  return surfaceOrientation * (l * a * a + 2 * m * a * b + nn * b * b) / first;
}

ZYLDomain* ZYLTopTools::MakeShellFromFaces(ZYLBody* body, ZYLListPtrZYLFace& faces, ZYLFace* start,
                                           short orientation) {
  if (!body || !start) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, 500);
  ZYLShell* shell = body->CreateShell(1);
  // The faces of the list, each once, and their ranks.
  std::vector<ZYLFace*> list;
  list.reserve(static_cast<size_t>(faces.Size()));
  ZYLTopToolsStaticRanks faceRanks(static_cast<size_t>(faces.Size()));
  for (ZYLFace* face : faces)
    if (face && faceRanks.FindOrAdd(face, static_cast<int>(list.size())) == static_cast<int>(list.size()))
      list.push_back(face);
  if (auto* cxShell = dynamic_cast<ZYLCXShell*>(shell->GetImpl())) cxShell->ReserveFaces(static_cast<int32_t>(list.size()) + 1);
  shell->AddCell(start, orientation);
  // The faces of each edge and the edges of each face (with their sides),
  // read once from every face's boundary.
  std::vector<ZYLTopToolsStaticEdgeFaces> pairs;
  std::vector<ZYLEdge*> edgeOf;
  std::vector<std::pair<int, short>> uses;  // (edge rank, side), face after face
  std::vector<size_t> firstUse(list.size() + 1, 0);
  pairs.reserve(list.size() * 2);
  edgeOf.reserve(list.size() * 2);
  uses.reserve(list.size() * 4);
  ZYLTopToolsStaticRanks edgeRanks(list.size() * 2);
  for (size_t rank = 0; rank < list.size(); ++rank) {
    firstUse[rank] = uses.size();
    ZYLTopToolsStaticEachEdge(list[rank], [&](ZYLEdge* edge, short side) {
      const int face = static_cast<int>(rank);
      const int index = edgeRanks.FindOrAdd(edge, static_cast<int>(pairs.size()));
      if (index == static_cast<int>(pairs.size())) {
        pairs.emplace_back();
        edgeOf.push_back(edge);
      }
      uses.emplace_back(index, side);
      ZYLTopToolsStaticEdgeFaces& pair = pairs[static_cast<size_t>(index)];
      if (pair.first < 0) pair.first = face;
      else if (pair.first != face && pair.second < 0) pair.second = face;
      else if (pair.first != face && pair.second != face) pair.crowded = true;
    });
  }
  firstUse[list.size()] = uses.size();
  // Per face of the list: the orientation given in the shell (what the
  // shell's Owns would answer, read without walking its uses; 0 not yet
  // given) and whether it was taken.
  std::vector<short> given(list.size(), 0);
  std::vector<unsigned char> taken(list.size(), 0);
  const int startRank = faceRanks.Find(start);
  std::deque<int> queue;
  if (startRank >= 0) {
    given[static_cast<size_t>(startRank)] = orientation;
    queue.push_back(startRank);
  }
  while (!queue.empty()) {
    const auto rank = static_cast<size_t>(queue.front());
    queue.pop_front();
    if (taken[rank]) continue;
    taken[rank] = 1;
    const short faceOrientation = given[rank];
    if (faceOrientation != 1 && faceOrientation != -1) continue;
    for (size_t u = firstUse[rank]; u < firstUse[rank + 1]; ++u) {
      const auto [index, side] = uses[u];
      const ZYLTopToolsStaticEdgeFaces& pair = pairs[static_cast<size_t>(index)];
      if (pair.crowded) continue;
      const int other = pair.first == static_cast<int>(rank) ? pair.second : pair.first;
      if (other < 0 || given[static_cast<size_t>(other)] != 0) continue;
      ZYLEdge* edge = edgeOf[static_cast<size_t>(index)];
      auto* cxEdge = dynamic_cast<ZYLCXCell*>(edge->GetImpl());
      if (!cxEdge) continue;
      ZYLFace* next = list[static_cast<size_t>(other)];
      const auto nextOrientation = static_cast<short>(-(cxEdge->GetMatterSide(next) * side * faceOrientation));
      shell->AddCell(next, nextOrientation);
      given[static_cast<size_t>(other)] = nextOrientation;
      queue.push_back(other);
    }
  }
  ZYLListPtrZYLFace left;
  for (size_t rank = 0; rank < list.size(); ++rank)
    if (!taken[rank]) left.Append(list[rank]);
  faces = left;
  return shell;
}

void ZYLTopTools::EvalExtremities(ZYLEdge* edge, ZYLMathPoint& start, ZYLMathPoint& end) {
  if (!edge) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, 600);
  ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
  if (!curve) ZYLTopObjInternalRaise(ZYLTopErrNoGeometry, ZYLTopToolsStaticSource, 602);
  ZYLCrvParam first, last;
  edge->GetVerticesParamsOnEdgeCurve(&first, &last);
  start = curve->Eval(first);
  end = curve->Eval(last);
}

void ZYLTopTools::EvalMiddle(ZYLEdge* edge, ZYLMathPoint& point) {
  if (!edge) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, 620);
  ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
  if (!curve) ZYLTopObjInternalRaise(ZYLTopErrNoGeometry, ZYLTopToolsStaticSource, 622);
  ZYLCrvParam first, last, middle;
  edge->GetVerticesParamsOnEdgeCurve(&first, &last);
  middle.SetParam(0.5, first, last);
  point = curve->Eval(middle);
}

unsigned char ZYLTopTools::IsShellAVolume(ZYLBody*, ZYLShell* shell) {
  if (!shell) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsStaticSource, 640);
  const int count = shell->GetNbCellUses();
  ZYLTopToolsStaticRanks edgeRanks(static_cast<size_t>(count) * 4);
  std::vector<int> uses;
  for (int i = 1; i <= count; ++i) {
    ZYLCell* cell = shell->GetCell(i, nullptr);
    if (cell && cell->GetDimension() == 2)
      ZYLTopToolsStaticEachEdge(static_cast<ZYLFace*>(cell), [&](ZYLEdge* edge, short) {
        const int index = edgeRanks.FindOrAdd(edge, static_cast<int>(uses.size()));
        if (index == static_cast<int>(uses.size())) uses.push_back(0);
        ++uses[static_cast<size_t>(index)];
      });
  }
  for (int n : uses)
    if (n % 2) return 0;
  return 1;
}
