// One pass of the simplification: the classes of cells joined by removable
// separators of one dimension, the checks that decide whether a class may
// be merged, the merge and its journal.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLCylinder.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLGeoTypes.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathConstants.h"
#include "ZYLMathSetOf.h"
#include "ZYLMathTransformation.h"
#include "ZYLMergeClass.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSimplifyCloseOperator.h"
#include "ZYLSimplifyJoinSegments.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSimplifySeam.h"
#include "ZYLSimplifySupports.h"
#include "ZYLSimplifyTools.h"
#include "ZYLSubdParameters.h"
#include "ZYLSurface.h"
#include "ZYLTopTools.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

using namespace ZYLSimplifyTools;

namespace {

// The surface kind that is never taken for the same support as another.
constexpr int32_t kNeverIdenticalSurfaceType = 101056516;
// Start of the running minima of the closed-surface check.
constexpr double kNoMinimum = 1000000.0;
// Parameters at which a p-curve is tried against a seam.
constexpr double kSeamSamples[4] = {0.0, 0.3, 0.7, 1.0};

// --- classes under construction. A class is a chain of cells in the order
// the union gives them; each cell carries the address of its class under
// the class key (a pointer-sized word). A union moves the smaller class's
// cells into the larger one and keeps, in its place among the classes, the
// class of the first cell, so that the chain and the places are those of
// moving the second class into the first.
struct ClassChain {
  ZYLCell* head;
  ZYLCell* tail;
  int32_t size;
  int32_t slot;
};

class ClassBuilder {
 public:
  ClassBuilder() : _key(ZYLSimplifyClassKey()) {}
  // Every cell loses the class key, on every exit.
  ~ClassBuilder() {
    for (ZYLCell* cell : _tagged) cell->DeleteAttribute(_key);
  }
  ClassBuilder(const ClassBuilder&) = delete;
  ClassBuilder& operator=(const ClassBuilder&) = delete;

  ClassChain* ClassOf(ZYLCell* cell) const {
    int size = 0;
    return static_cast<ClassChain*>(cell->GetAttribute(_key, size));
  }

  // Joins the classes of a and b; true when a new class was made.
  bool Join(ZYLCell* a, ZYLCell* b) {
    ClassChain* ca = ClassOf(a);
    ClassChain* cb = ClassOf(b);
    if (!ca && !cb) {
      auto chain = std::make_unique<ClassChain>(ClassChain{a, b, 2, static_cast<int32_t>(_slots.size())});
      _next[a] = b;
      _slots.push_back(chain.get());
      Tag(a, chain.get());
      Tag(b, chain.get());
      _chains.push_back(std::move(chain));
      return true;
    }
    if (!ca || !cb) {
      ClassChain* chain = ca ? ca : cb;
      ZYLCell* other = ca ? b : a;
      _next[chain->tail] = other;
      chain->tail = other;
      ++chain->size;
      Tag(other, chain);
      return false;
    }
    if (ca == cb) return false;
    // b's class follows a's.
    _next[ca->tail] = cb->head;
    if (cb->size <= ca->size) {
      Retag(cb->head, cb->size, ca);
      ca->tail = cb->tail;
      ca->size += cb->size;
      _slots[cb->slot] = nullptr;
      cb->size = 0;
    } else {
      Retag(ca->head, ca->size, cb);
      cb->head = ca->head;
      cb->size += ca->size;
      _slots[cb->slot] = nullptr;
      cb->slot = ca->slot;
      _slots[ca->slot] = cb;
      ca->size = 0;
    }
    return false;
  }

  // The classes in creation order; an emptied one is an empty table.
  void Tables(std::vector<std::unique_ptr<ZYLCellTagHashTable>>& out) const {
    for (ClassChain* chain : _slots) {
      auto table = std::make_unique<ZYLCellTagHashTable>(chain ? chain->size : 2);
      if (chain) {
        ZYLCell* cell = chain->head;
        for (int32_t i = 0; i < chain->size; ++i, cell = NextOf(cell)) table->Insert(cell);
      }
      out.push_back(std::move(table));
    }
  }

  size_t Count() const { return _slots.size(); }

  // " tag" of every cell of cell's class.
  void TraceClassOf(ZYLCell* cell) const {
    const ClassChain* chain = ClassOf(cell);
    ZYLCell* member = chain ? chain->head : nullptr;
    for (int32_t i = 0; chain && i < chain->size; ++i, member = NextOf(member))
      Trace() << " " << member->GetPersistentTag();
  }

 private:
  void Tag(ZYLCell* cell, ClassChain* chain) {
    if (cell->PutAttribute(_key, chain, sizeof(ClassChain*), 1)) _tagged.push_back(cell);
  }
  ZYLCell* NextOf(ZYLCell* cell) const {
    const auto at = _next.find(cell);
    return at == _next.end() ? nullptr : at->second;
  }
  void Retag(ZYLCell* head, int32_t count, ClassChain* chain) {
    ZYLCell* cell = head;
    for (int32_t i = 0; i < count; ++i, cell = NextOf(cell)) cell->PutAttribute(_key, chain, sizeof(ClassChain*), 1);
  }

  int _key;
  std::vector<std::unique_ptr<ClassChain>> _chains;
  std::vector<ClassChain*> _slots;
  std::unordered_map<ZYLCell*, ZYLCell*> _next;
  std::vector<ZYLCell*> _tagged;
};

// --- support tests
bool Identical(ZYLGeoFactory* factory, ZYLSurface* from, ZYLSurface* to, ZYLCell* face) {
  std::unique_ptr<ZYLIdenticalSurSur> op(CreateIdentical(factory, from, to, 1));
  if (auto* cx = dynamic_cast<ZYLCXFace*>(CX(face)))
    if (const ZYLSurLimits* box = cx->Get2DBoundingBox()) op->SetLimits(*box);
  op->Run();
  return op->IsIdentical() != 0;
}

bool SameSurface(ZYLGeoFactory* factory, ZYLCell* a, ZYLCell* b, ZYLSurface* sa, ZYLSurface* sb) {
  if (sa == sb) return true;
  if (!sa || !sb) return false;
  if (sa->GetType() == kNeverIdenticalSurfaceType || sb->GetType() == kNeverIdenticalSurfaceType) return false;
  if (!Identical(factory, sa, sb, a) || !Identical(factory, sb, sa, b)) return false;
  // Faces of cylinders, cones and tori merge only on one frame: their
  // parameters (and seams) are then the same.
  auto* ca = dynamic_cast<ZYLCylinder*>(sa);
  auto* cb = dynamic_cast<ZYLCylinder*>(sb);
  if (ca && cb)
    return ca->GetAxis() * cb->GetAxis() > 0 && std::fabs(ca->GetAxisX() * cb->GetAxisX() - 1) <= ZYLSqrtEpsg;
  auto* ea = dynamic_cast<ZYLElementarySurface*>(sa);
  auto* eb = dynamic_cast<ZYLElementarySurface*>(sb);
  if (ea && eb && sa->GetType() != ZYLGeoTypeSphere)
    return (ea->GetAxis() - eb->GetAxis()).Norm() <= ZYLSqrtEpsg * ea->GetAxis().Norm() &&
           std::fabs(ea->GetAxisX() * eb->GetAxisX() - 1) <= ZYLSqrtEpsg &&
           std::fabs(ea->GetAxisY() * eb->GetAxisY() - 1) <= ZYLSqrtEpsg &&
           ea->GetOrigin().DistanceTo(eb->GetOrigin()) <= ZYLSqrtEpsg * (1 + ea->GetAxis().Norm());
  return true;
}

// Edges on two curves share a support, with "SimplifyCurves", when either
// curve lies on the other: b's on a's asked first.
bool SameCurve(ZYLCurve* ca, ZYLCurve* cb) {
  if (ca == cb) return true;
  if (!ca || !cb || !ZYLGetSimplifySwitches().curves) return false;
  const ZYLMathTransformation identity;
  try {
    return cb->IsCoincident(ca, identity) || ca->IsCoincident(cb, identity);
  } catch (ZYLErrorException&) {
    // A curve that cannot be evaluated (no component): not the same support.
    return false;
  }
}

// Whether vertex, an end of edge, stands where the parameters of a face
// the edge bounds run together (a sphere's pole): the p-curves of two
// edges meeting there do not join, and one edge through it would have no
// one p-curve on that face. The tolerance is the factory's resolution.
bool AtDegeneratePoint(ZYLGeoFactory* factory, ZYLBody* body, ZYLCXVertex* vertex, ZYLCell* edgeCell) {
  auto* edge = dynamic_cast<ZYLCXEdge*>(CX(edgeCell));
  ZYLPointOnEdgeCurve* point = edge && factory ? vertex->GetGeometryOnEdge(edge, edge->GetVertexSide(vertex)) : nullptr;
  if (!point) return false;
  const ZYLMathPoint at = point->GetMathPoint();
  const double resolution = factory->GetResolution();
  std::vector<Use> faces;
  BoundedCells(edgeCell, body, faces);
  for (const Use& use : faces) {
    auto* face = dynamic_cast<ZYLCXFace*>(CX(use.cell));
    ZYLSurface* surface = face ? face->GetSurface(nullptr) : nullptr;
    if (!surface) continue;
    // A seam of the face (matter on both sides) has a p-curve per side.
    const short matter = edge->GetMatterSide(use.cell);
    const short sides[] = {matter == 2 ? short{1} : matter, short{-1}};
    for (int k = 0; k < (matter == 2 ? 2 : 1); ++k) {
      ZYLCrvParam start, end;
      ZYLPCurve* pcurve = edge->GetGeometryOnFace(face, sides[k], nullptr, &start, &end);
      if (!pcurve) continue;
      for (const ZYLCrvParam& t : {start, end}) {
        ZYLSurParam uv;
        pcurve->EvalParam(t, uv);
        if (surface->EvalPoint(uv).DistanceTo(at) > resolution) continue;
        ZYLMathVector du, dv;
        surface->EvalFirstDeriv(uv, du, dv);
        if (du.Norm() <= resolution || dv.Norm() <= resolution) return true;
      }
    }
  }
  return false;
}

// 1 when more than two of four points of pcurve between start and end lie
// on a seam of surface.
// The tolerance is the resolution of the factory the p-curve lives in, the
// body's.
int IsPCurveOnClosedSurfaceBoundary(ZYLPCurve* pcurve, ZYLSurface* surface, double start, double end,
                                    ZYLGeoFactory* factory, ZYLSimplifyCloseOperator& close) {
  if (!factory) Raise(ZYLSubdErrAbort, 420);
  const double tolerance = factory->GetResolution();
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  surface->GetLimits().GetExtremities(lowU, highU, lowV, highV);
  const bool closedU = close.IsClosedU(surface) != 0, closedV = close.IsClosedV(surface) != 0;
  if (Debug())
    Trace() << "IsPCurveOnClosedSurfaceBoundary maxLimits=" << lowU << " " << highU << " " << lowV << " " << highV
            << "\n";
  int onSeam = 0;
  for (int k = 0; k < 4; ++k) {
    ZYLSurParam uv;
    pcurve->EvalParam(ZYLCrvParam(start + (end - start) * kSeamSamples[k]), uv);
    if (Debug()) Trace() << "- point " << k << "=" << uv.GetParamU() << " " << uv.GetParamV() << "\n";
    const double u = uv.GetParamU(), v = uv.GetParamV();
    if ((closedU && (std::fabs(u - lowU) <= tolerance || std::fabs(u - highU) <= tolerance)) ||
        (closedV && (std::fabs(v - lowV) <= tolerance || std::fabs(v - highV) <= tolerance)))
      ++onSeam;
  }
  return onSeam > 2 ? 1 : 0;
}

// The state of one pass.
struct Pass {
  ZYLGeoFactory* factory;
  ZYLBody* body;
  ZYLDomain* domain;
  int dimension;
  ZYLCellTagHashTable* joining;
  ZYLSimplifyCloseOperator* close;
  ClassBuilder* classes;
  std::vector<ZYLSimplifySeamJoin>* seams;
  // The vertices at which two segments of one curve were joined.
  std::unordered_set<ZYLCell*>* segmentJoints = nullptr;
  // The joints at a closed curve's origin, linked after the others.
  std::vector<ZYLCell*>* origins = nullptr;
};

// How edge s between faces a and b lies on their surface's seam: not on
// it (Off), on it between two faces that cover less than one period side
// by side (Joins, join filled), or on it otherwise (Keeps).
enum class SeamEdge { Off, Joins, Keeps };
SeamEdge SeamEdgeOf(Pass& pass, ZYLCell* s, ZYLCell* a, ZYLCell* b, ZYLSimplifySeamJoin& join) {
  auto* edge = dynamic_cast<ZYLCXEdge*>(CX(s));
  auto* fa = dynamic_cast<ZYLCXFace*>(CX(a));
  auto* fb = dynamic_cast<ZYLCXFace*>(CX(b));
  if (!edge || !fa || !fb) return SeamEdge::Off;
  ZYLSurface* surface = fa->GetSurface(nullptr);
  if (!surface || (!pass.close->IsClosedU(surface) && !pass.close->IsClosedV(surface))) return SeamEdge::Off;
  ZYLCrvParam s1, e1, s2, e2;
  ZYLPCurve* pa = edge->GetGeometryOnFace(fa, edge->GetMatterSide(a), nullptr, &s1, &e1);
  ZYLPCurve* pb = edge->GetGeometryOnFace(fb, edge->GetMatterSide(b), nullptr, &s2, &e2);
  if (!pa || !pb || pa == pb) return SeamEdge::Off;
  if (!IsPCurveOnClosedSurfaceBoundary(pa, surface, s1.GetParam(), e1.GetParam(), pass.factory, *pass.close) &&
      !IsPCurveOnClosedSurfaceBoundary(pb, surface, s2.GetParam(), e2.GetParam(), pass.factory, *pass.close))
    return SeamEdge::Off;
  return ZYLSimplifySeamJoinFits(pass.factory, *pass.close, surface, s, a, b, join) ? SeamEdge::Joins
                                                                                    : SeamEdge::Keeps;
}

// Whether the seam test keeps edge s between faces a and b. A seam edge
// between two faces that cover less than one period side by side is let
// go, and recorded for the merge to lay the faces side by side first.
bool OnSeam(Pass& pass, ZYLCell* s, ZYLCell* a, ZYLCell* b) {
  ZYLSimplifySeamJoin join;
  const SeamEdge seam = SeamEdgeOf(pass, s, a, b, join);
  if (seam == SeamEdge::Off) return false;
  if (!pass.seams || seam == SeamEdge::Keeps) return true;
  pass.seams->push_back(join);
  return false;
}

ZYLDomain* CommonShell(ZYLBody* body, ZYLCellTagHashTable* cls);

// A class of two faces joined across a seam only: the face at the high end
// of the range is carried one period down before the checks (its frozen
// edges copied first). False when the class holds the faces of a join
// whose frozen edges cannot be copied, or with other faces: it stays as
// it is.
bool LayAcrossSeam(Pass& pass, ZYLCellTagHashTable* cls) {
  if (!pass.seams || pass.joining->Size() == 0) return true;
  for (const ZYLSimplifySeamJoin& join : *pass.seams)
    if (join.copyFrozen && cls->Size() != 2 && (cls->Locate(join.low) || cls->Locate(join.high))) return false;
  if (cls->Size() != 2) return true;
  // Pointers only are compared: a re-support may have replaced the cells
  // of a record, which are then never read.
  ZYLCell* first = cls->Get(0);
  ZYLCell* second = cls->Get(1);
  auto joins = [&pass](ZYLCell* edge) {
    for (int i = 0; i < pass.joining->Size(); ++i)
      if (pass.joining->Get(i) == edge) return true;
    return false;
  };
  // A re-support of another class may have given the seam edge of a
  // record an image (a copy on the new supports, in the joining table in
  // its place) while the two faces stayed: the image is the one joining
  // edge that bounds the two faces alone.
  auto between = [&pass, first, second]() -> ZYLCell* {
    ZYLCell* edge = nullptr;
    std::vector<Use> bounded;
    for (int i = 0; i < pass.joining->Size(); ++i) {
      ZYLCell* s = pass.joining->Get(i);
      BoundedCells(s, pass.body, bounded);
      if (bounded.size() != 2 || !((bounded[0].cell == first && bounded[1].cell == second) ||
                                   (bounded[0].cell == second && bounded[1].cell == first)))
        continue;
      if (edge) return nullptr;
      edge = s;
    }
    return edge;
  };
  // The two faces may meet along several pieces of the seam (the seam
  // line leaving their boundary and coming back, across a hole of theirs):
  // each piece's record must carry the same face by the same period, and
  // the carry leaves every one of those pieces to the merge.
  ZYLSimplifySeamJoin found;
  int count = 0;
  for (const ZYLSimplifySeamJoin& join : *pass.seams) {
    if (!((join.low == first && join.high == second) || (join.low == second && join.high == first))) continue;
    ZYLCell* edge = joins(join.edge) ? join.edge : between();
    if (!edge) continue;
    if (count > 0) {
      if (join.low != found.low || join.high != found.high || join.du != found.du || join.dv != found.dv ||
          join.copyFrozen || found.copyFrozen || edge == found.edge)
        return true;
      found.pieces.push_back(edge);
      ++count;
      continue;
    }
    found = join, found.edge = edge, ++count;
  }
  // A re-support of another class may have given the two faces images
  // too, which no record names: the join is worked out again on the
  // class's own faces and the one joining edge between them (an edge the
  // link let through on the seam holds a join).
  if (count == 0)
    if (ZYLCell* edge = between(); edge && SeamEdgeOf(pass, edge, first, second, found) == SeamEdge::Joins)
      found.edge = edge, count = 1;
  if (count == 0) return true;
  if (found.copyFrozen &&
      !ZYLSimplifySeamCopyFrozen(pass.factory, pass.body, CommonShell(pass.body, cls), pass.joining, found))
    return false;
  if (Debug())
    Trace() << "Couture " << found.edge->GetPersistentTag() << ": " << found.high->GetPersistentTag()
            << " passe d'une periode\n";
  ZYLSimplifySeamCarry(pass.factory, found);
  return true;
}

// The link test of separator s: joins the two cells it separates and
// answers whether a new class was made.
bool Link(Pass& pass, ZYLCell* s, bool atOrigin = false) {
  const int d = pass.dimension;
  if (d >= 3) return false;
  std::vector<Use> bounded;
  BoundedCells(s, pass.body, bounded);
  if (bounded.size() != 2) return false;
  ZYLCell* a = bounded[0].cell;
  ZYLCell* b = bounded[1].cell;
  if (a == b || a->GetDimension() != d + 1 || b->GetDimension() != d + 1) return false;
  // Two edges meeting at a vertex merge when both may change, or when a
  // carried one was put on the curve of the other, which the result
  // shares with a frozen operand (the merge leaves that one to it).
  if (d == 0 && (!a->IsModifiable() || !b->IsModifiable()) && !ZYLSimplifySeamRebasedOnFrozen(a, b)) return false;
  // Two pieces of one curve approximated apart, running on from one to
  // the other, are one curve whatever their parameters (the join checks
  // their p-curves meet on each face, not a period apart). A joint
  // between two edges already of one class closes the chain on itself
  // (the pieces of a whole closed curve, or edges round a closed
  // intersection): that joint stays, the chain's ends are there.
  const bool pieces = d == 0 && ZYLGetSimplifySwitches().curves &&
                      ZYLSimplifySegmentsRunOn(pass.factory, pass.body, s, a, b);
  if (d == 0 && pass.classes->ClassOf(a) && pass.classes->ClassOf(a) == pass.classes->ClassOf(b)) return false;
  if (d == 0 && !pieces && ZYLSimplifySeamCarried(a) != ZYLSimplifySeamCarried(b)) return false;
  if (d <= 1) {
    ZYLGeometry* ga = Support(a);
    ZYLGeometry* gb = Support(b);
    const bool same = d == 1 ? SameSurface(pass.factory, a, b, dynamic_cast<ZYLSurface*>(ga), dynamic_cast<ZYLSurface*>(gb))
                             : pieces || SameCurve(dynamic_cast<ZYLCurve*>(ga), dynamic_cast<ZYLCurve*>(gb));
    if (!same) return false;
    if (d == 1 && OnSeam(pass, s, a, b)) return false;
    if (d == 0) {
      auto* curve = dynamic_cast<ZYLCurve*>(ga);
      auto* vertex = dynamic_cast<ZYLCXVertex*>(CX(s));
      if (vertex && (AtDegeneratePoint(pass.factory, pass.body, vertex, a) ||
                     AtDegeneratePoint(pass.factory, pass.body, vertex, b)))
        return false;
      // On a closed curve the two edges' parameters at the vertex are one,
      // or a period apart at the curve's origin: there only two segments
      // running on from one to the other are joined (the join re-lays the
      // chain across the origin), and only once every other joint is made,
      // so that a chain round the whole curve keeps its ends there.
      if (curve && vertex && pass.close->IsClosed(curve)) {
        double pa = 0, pb = 0;
        if (!VertexParam(vertex, dynamic_cast<ZYLCXEdge*>(CX(a)), pa) ||
            !VertexParam(vertex, dynamic_cast<ZYLCXEdge*>(CX(b)), pb))
          return false;
        if (std::fabs(pa - pb) > ZYLSqrtEpsg) {
          if (!pieces || !pass.origins) return false;
          if (!atOrigin) {
            pass.origins->push_back(s);
            return false;
          }
        }
      }
    }
  }
  if (Debug())
    Trace() << "La cellule " << s->GetPersistentTag() << " de dimension " << d << " lie " << a->GetPersistentTag()
            << " et " << b->GetPersistentTag() << "\n";
  const bool created = pass.classes->Join(a, b);
  pass.joining->Insert(s);
  if (pieces && pass.segmentJoints) pass.segmentJoints->insert(s);
  if (Debug()) {
    Trace() << "Classe d'equivalence mergee ";
    pass.classes->TraceClassOf(a);
    Trace() << "\n";
  }
  return created;
}

// Whether the class may be changed.
bool Modifiable(Pass& pass, ZYLCellTagHashTable* cls) {
  if (cls->Size() <= 1) return true;
  ZYLCell* first = cls->Get(0);
  if (pass.domain && first->GetDimension() == pass.domain->GetLowDimension()) return pass.domain->IsModifiable() != 0;
  std::vector<Use> bounded;
  BoundedCells(first, pass.body, bounded);
  for (const Use& use : bounded)
    if (!use.cell->IsModifiable() || (use.domain && !use.domain->IsModifiable())) return false;
  return true;
}

// Removes cell from the class and its bounding cells from the joining
// table.
void Drop(Pass& pass, ZYLCellTagHashTable* cls, ZYLCell* cell) {
  std::vector<Use> bounding;
  BoundingCells(cell, bounding);
  cls->Remove(cell);
  for (const Use& use : bounding) pass.joining->Remove(use.cell);
}

// The vertices of the class's chain that join none of its edges, each with
// the number of its edges it bounds; candidate the last edge, in class
// order, with such a vertex.
std::unordered_map<ZYLCell*, int> FreeVertices(Pass& pass, ZYLCellTagHashTable* cls, ZYLCell*& candidate) {
  std::unordered_map<ZYLCell*, int> free;
  candidate = nullptr;
  for (int i = 0; i < cls->Size(); ++i) {
    std::vector<Use> vertices;
    BoundingCells(cls->Get(i), vertices);
    for (const Use& use : vertices)
      if (!pass.joining->Locate(use.cell)) {
        ++free[use.cell];
        candidate = cls->Get(i);
      }
  }
  return free;
}

// Edges: the class may merge when its chain keeps two free vertices, or
// when it closes on its one free vertex (both ends of the chain there: the
// whole closed curve, which becomes one closed edge on that vertex); the
// candidate is the last edge, in class order, with a free vertex.
bool CurveClassMayMerge(Pass& pass, ZYLCellTagHashTable* cls, ZYLCell*& candidate) {
  const std::unordered_map<ZYLCell*, int> free = FreeVertices(pass, cls, candidate);
  return free.size() >= 2 || (free.size() == 1 && free.begin()->second == 2);
}

// Edges on curves that are not one closed curve, whose chain closes on its
// one free vertex: one edge from there round to there is made only by the
// join of one curve's segments laid end to end; a chain with any other joint (edges of
// coincident curves round a closed intersection) would be put on one of
// its curves, on which it has no length, and leaves its last edge apart.
// Answers whether it did.
bool OpenClosedChain(Pass& pass, ZYLCellTagHashTable* cls) {
  if (pass.dimension != 0 || cls->Size() < 2) return false;
  auto* curve = dynamic_cast<ZYLCurve*>(Support(cls->Get(0)));
  if (!curve || pass.close->IsClosed(curve)) return false;
  ZYLCell* candidate = nullptr;
  const std::unordered_map<ZYLCell*, int> free = FreeVertices(pass, cls, candidate);
  if (free.size() != 1 || free.begin()->second != 2 || !candidate) return false;
  bool allSegments = true;
  for (int i = 0; i < pass.joining->Size() && allSegments; ++i) {
    ZYLCell* joint = pass.joining->Get(i);
    std::vector<Use> bounded;
    BoundedCells(joint, pass.body, bounded);
    bool inClass = false;
    for (const Use& use : bounded) inClass = inClass || cls->Locate(use.cell);
    if (inClass && (!pass.segmentJoints || !pass.segmentJoints->count(joint))) allSegments = false;
  }
  if (allSegments) return false;
  // The pieces of one closed curve, each on its own curve over it, one on
  // the closed curve itself: on that curve they make one closed edge.
  if (ZYLSimplifyPutOnClosedCurve(pass.factory, pass.body, cls, *pass.close)) return false;
  if (Debug()) Trace() << "Chaine fermee sur " << free.begin()->first->GetPersistentTag() << ": "
                       << candidate->GetPersistentTag() << " reste a part\n";
  Drop(pass, cls, candidate);
  return true;
}

// Faces: the class may merge when its parameter boxes do not span a whole
// period of its surface.
bool SurfaceClassMayMerge(Pass& pass, ZYLCellTagHashTable* cls, ZYLSurface* surface, ZYLCell*& candidate) {
  const bool closedU = pass.close->IsClosedU(surface) != 0, closedV = pass.close->IsClosedV(surface) != 0;
  double sLowU = 0, sHighU = 0, sLowV = 0, sHighV = 0;
  surface->GetLimits().GetExtremities(sLowU, sHighU, sLowV, sHighV);
  ZYLSurLimits all;
  double minU = kNoMinimum, minV = kNoMinimum;
  candidate = nullptr;
  for (int i = 0; i < cls->Size(); ++i) {
    auto* face = dynamic_cast<ZYLCXFace*>(CX(cls->Get(i)));
    const ZYLSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
    if (!box) continue;
    ZYLSurParam low, high;
    box->GetLow(low);
    box->GetHigh(high);
    all.AddInside(low);
    all.AddInside(high);
    if (closedU && low.GetParamU() < minU) minU = low.GetParamU(), candidate = cls->Get(i);
    if (closedV && low.GetParamV() < minV) minV = low.GetParamV(), candidate = cls->Get(i);
  }
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  all.GetExtremities(lowU, highU, lowV, highV);
  if (closedU && std::fabs((highU - lowU) - (sHighU - sLowU)) < ZYLSqrtEpsg) return false;
  if (closedV && std::fabs((highV - lowV) - (sHighV - sLowV)) < ZYLSqrtEpsg) return false;
  return true;
}

// Keeps the largest part of the class its joining cells hold together
// (ties: the part of the class's first cell), dropping the rest: a cell
// dropped from the middle of a chain leaves the cells on either side
// apart, and merged they would make one face of two pieces (two outer
// loops) or one edge of two.
void KeepJoinedPart(Pass& pass, ZYLCellTagHashTable* cls) {
  const int n = cls->Size();
  if (n < 2) return;
  std::unordered_map<ZYLCell*, int> index;
  for (int i = 0; i < n; ++i) index[cls->Get(i)] = i;
  std::vector<int> part(n);
  for (int i = 0; i < n; ++i) part[i] = i;
  const auto root = [&part](int i) {
    while (part[i] != i) i = part[i] = part[part[i]];
    return i;
  };
  std::vector<Use> bounded;
  for (int j = 0; j < pass.joining->Size(); ++j) {
    BoundedCells(pass.joining->Get(j), pass.body, bounded);
    int first = -1;
    for (const Use& use : bounded) {
      const auto found = index.find(use.cell);
      if (found == index.end()) continue;
      if (first < 0)
        first = found->second;
      else
        part[root(found->second)] = root(first);
    }
  }
  std::vector<int> size(n, 0);
  for (int i = 0; i < n; ++i) ++size[root(i)];
  int kept = root(0);
  for (int i = 0; i < n; ++i)
    if (size[root(i)] > size[kept]) kept = root(i);
  if (size[kept] == n) return;
  std::vector<ZYLCell*> apart;
  for (int i = 0; i < n; ++i)
    if (root(i) != kept) apart.push_back(cls->Get(i));
  if (Debug()) Trace() << "Classe en morceaux: " << apart.size() << " cellules restent a part\n";
  for (ZYLCell* cell : apart) Drop(pass, cls, cell);
}

// Of a class of faces that spans a whole period, the face to drop: the
// candidate (the lowest) unless its going leaves the others apart (it
// joins them, as the middle of a chain): then another face whose going
// leaves them joined, one joined to them across no seam first (an edge on
// the seam between faces that cover less than a period is only where the
// parameters start; another edge between pieces of one surface may be
// where something else touches it). The candidate when no face is such.
ZYLCell* FaceToDrop(Pass& pass, ZYLCellTagHashTable* cls, ZYLCell* candidate) {
  const int n = cls->Size();
  if (n < 3) return candidate;
  std::unordered_map<ZYLCell*, int> index;
  for (int i = 0; i < n; ++i) index[cls->Get(i)] = i;
  struct Link {
    int a, b;
    bool seam;
  };
  std::vector<Link> links;
  std::vector<Use> bounded;
  for (int j = 0; j < pass.joining->Size(); ++j) {
    ZYLCell* s = pass.joining->Get(j);
    BoundedCells(s, pass.body, bounded);
    if (bounded.size() != 2) continue;
    const auto a = index.find(bounded[0].cell), b = index.find(bounded[1].cell);
    if (a == index.end() || b == index.end() || a->second == b->second) continue;
    ZYLSimplifySeamJoin join;
    links.push_back({a->second, b->second, SeamEdgeOf(pass, s, a->first, b->first, join) == SeamEdge::Joins});
  }
  // Whether the others stay joined without c, walked from one of them.
  const auto leavesJoined = [&links, n](int c) {
    std::vector<bool> reached(n, false);
    std::vector<int> todo{c == 0 ? 1 : 0};
    reached[todo.front()] = true;
    int count = 1;
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      for (const Link& link : links) {
        if (link.a == c || link.b == c || (link.a != i && link.b != i)) continue;
        const int other = link.a == i ? link.b : link.a;
        if (reached[other]) continue;
        reached[other] = true;
        ++count;
        todo.push_back(other);
      }
    }
    return count == n - 1;
  };
  const auto found = index.find(candidate);
  if (found == index.end() || leavesJoined(found->second)) return candidate;
  ZYLCell* acrossSeam = nullptr;
  for (int c = 0; c < n; ++c) {
    if (c == found->second || !leavesJoined(c)) continue;
    bool seam = false;
    for (const Link& link : links) seam = seam || (link.seam && (link.a == c || link.b == c));
    if (!seam) return cls->Get(c);
    if (!acrossSeam) acrossSeam = cls->Get(c);
  }
  return acrossSeam ? acrossSeam : candidate;
}

// Drops cells of a class on closed geometry until it may merge; false when
// the class is given up.
bool ClosedGeometryCheck(Pass& pass, ZYLCellTagHashTable* cls) {
  if (cls->Size() < 2) return true;
  const int m = pass.dimension + 1;
  ZYLGeometry* support = Support(cls->Get(0));
  auto* curve = m == 1 ? dynamic_cast<ZYLCurve*>(support) : nullptr;
  auto* surface = m == 2 ? dynamic_cast<ZYLSurface*>(support) : nullptr;
  const bool closed = (curve && pass.close->IsClosed(curve)) ||
                      (surface && (pass.close->IsClosedU(surface) || pass.close->IsClosedV(surface)));
  if (!closed) return true;
  if (Debug()) {
    Trace() << "Voila de la geometrie fermee de dimension " << m << "\n";
    Trace() << "En entree, classe d'equivalence a " << cls->Size() << " elements\n";
    Trace() << "Cellules a joindre";
    TraceTags(Trace(), cls);
    Trace() << "\nCellules jointives";
    TraceTags(Trace(), pass.joining);
    Trace() << "\n";
  }
  bool mayMerge = false;
  do {
    ZYLCell* candidate = nullptr;
    mayMerge = curve ? CurveClassMayMerge(pass, cls, candidate) : SurfaceClassMayMerge(pass, cls, surface, candidate);
    if (mayMerge) break;
    if (!candidate) Raise(ZYLSubdErrInvalidBoolean, 560);
    if (surface) candidate = FaceToDrop(pass, cls, candidate);
    Drop(pass, cls, candidate);
    KeepJoinedPart(pass, cls);
    // Two faces left joined across a seam are laid side by side first.
    if (surface && cls->Size() == 2 && !LayAcrossSeam(pass, cls)) {
      cls->RemoveAll();
      break;
    }
  } while (pass.joining->Size() > 0 && cls->Size() > 1);
  if (cls->Size() == 1) cls->RemoveAll();
  if (Debug()) {
    Trace() << "Apres verification, la classe d'equivalence a " << cls->Size() << " elements\n";
    if (cls->Size() == 0) Trace() << "... Je ne simplifie donc pas\n";
  }
  return cls->Size() > 0 && pass.joining->Size() > 0;
}

// The shell holding every face of the class, else null.
ZYLDomain* CommonShell(ZYLBody* body, ZYLCellTagHashTable* cls) {
  ZYLShell* shell = nullptr;
  for (int i = 0; i < cls->Size(); ++i) {
    ZYLShell* own = ZYLTopTools::GetShell(body, cls->Get(i));
    if (!own || (shell && own != shell)) return nullptr;
    shell = own;
  }
  return shell;
}

// The error message of a class that failed.
void ReportFailure(ZYLCellTagHashTable* cls, ZYLError* error) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  out << "An error has occured during simplification of ";
  TraceTags(out, cls);
  out << "\n";
  if (error) out << error->GetMessageText(1) << "\n";
}

// Keeps objects whole (removed or not) for its own life.
class KeepWhile : public ZYLKRNKeeper {
 public:
  KeepWhile() = default;
  ~KeepWhile() override {
    for (ZYLKRNObject* object : _held) object->Unkeep(this);
  }
  KeepWhile(const KeepWhile&) = delete;
  KeepWhile& operator=(const KeepWhile&) = delete;
  void Hold(ZYLCell* cell) {
    if (ZYLKRNObject* object = cell->GetKRNObject()) {
      object->Keep(this);
      _held.push_back(object);
    }
  }
  void KeptObjectFreed(ZYLKRNObject* object) override { std::erase(_held, object); }

 private:
  std::vector<ZYLKRNObject*> _held;
};

// The subdivision session value, set to -1 for the pass and given back on
// every exit.
class SessionScope {
 public:
  SessionScope() : _previous(GetParameters()->GetSubdSession()) { GetParameters()->SetSubdSession(ZYLSubdFalse); }
  ~SessionScope() { GetParameters()->SetSubdSession(_previous); }
  SessionScope(const SessionScope&) = delete;
  SessionScope& operator=(const SessionScope&) = delete;

 private:
  ZYLSubdBoolean _previous;
};

}  // namespace

void Simplify(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain, ZYLCellTagHashTable* separators,
              int dimension, ZYLCellTagHashTable* output, ZYLKRNJournalList* journal) {
  // Without a factory no cell can be made or removed.
  if (!factory || !body || !separators) Raise(ZYLSubdErrAbort, 640);
  if (Debug()) Trace() << "\n\nSIMPLIFY DIMENSION=" << dimension << "\n\n\n";
  // The closedness tests and the checks read the engine's factory: the
  // body's, for the time of the pass.
  const ZYLTopologicalOperator current(factory, nullptr, nullptr);
  SessionScope session;
  ZYLKRNJournalList* const mergeJournal = GetParameters()->GetJournal();
  if (!journal) journal = mergeJournal;
  ZYLCellTagHashTable joining;
  ZYLSimplifyCloseOperator close;
  std::vector<std::unique_ptr<ZYLCellTagHashTable>> classes;
  std::vector<ZYLSimplifySeamJoin> seams;
  std::unordered_set<ZYLCell*> segmentJoints;
  {
    ClassBuilder builder;
    std::vector<ZYLCell*> origins;
    Pass pass{factory, body, domain, dimension, &joining, &close, &builder, &seams, &segmentJoints, &origins};
    if (dimension == 1) ZYLSimplifySeamSeparators(body, separators, close);
    if (dimension == 0) ZYLSimplifySeamRebaseEdges(factory, body, separators);
    while (separators->Size() > 0) {
      ZYLCell* s = separators->Get(0);
      separators->Remove(s);
      Link(pass, s);
    }
    for (ZYLCell* s : origins) Link(pass, s, true);
    builder.Tables(classes);
  }
  if (Debug()) Trace() << " ...  " << static_cast<int>(classes.size()) << " classes d'equivalence \n";
  // The set of classes the support unification reads and may update. The
  // output table stands after the classes: a later class's re-support may
  // rebuild a cell merged before it, and the table then holds its image
  // (never a cell that left the body).
  ZYLMathSetOfLongs set;
  for (const auto& cls : classes) set.Append(static_cast<int64_t>(reinterpret_cast<intptr_t>(cls.get())));
  if (output) set.Append(static_cast<int64_t>(reinterpret_cast<intptr_t>(output)));
  Pass pass{factory, body, domain, dimension, &joining, &close, nullptr, &seams, &segmentJoints};
  int failures = 0;
  for (size_t k = 0; k < classes.size(); ++k) {
    ZYLCellTagHashTable* cls = classes[k].get();
    if (cls->Size() == 0) continue;
    try {
      if (Debug()) {
        Trace() << " ...  classe " << static_cast<int>(k + 1);
        TraceTags(Trace(), cls);
        Trace() << " de taille " << cls->Size() << "\n";
      }
      ZYLSurface* common = nullptr;
      if (!Modifiable(pass, cls)) continue;
      // A pass over a shell leaves the faces of another shell (a separator
      // between two shells brings in the seams of both) to that shell's
      // own pass, untouched.
      if (dimension == 1 && domain && domain->GetLowDimension() == 2 && CommonShell(body, cls) != domain) continue;
      if (OpenClosedChain(pass, cls) && cls->Size() < 2) continue;
      if (!SimplifySupports(factory, dimension + 1, body, domain, cls, &joining, common, &set, static_cast<int>(k)))
        continue;
      if (dimension == 1 && !LayAcrossSeam(pass, cls)) continue;
      if (!ClosedGeometryCheck(pass, cls)) continue;
      // Faces are merged within their shell: a pass over a lump or the
      // whole body takes the class's shell as the domain.
      ZYLDomain* classDomain = domain;
      if (dimension == 1) {
        ZYLDomain* shell = CommonShell(body, cls);
        if (!shell) continue;
        if (!classDomain || classDomain->GetLowDimension() != 2) classDomain = shell;
      }
      // A face merge is journalled by the merge itself in the parameters'
      // journal: one item per merge. The old cells leave the factory in the
      // merge; they are kept whole until they are journalled.
      const bool report = journal && !(dimension + 1 == 2 && journal == mergeJournal);
      ZYLListPtrZYLGeometry olds;
      KeepWhile kept;
      for (int i = 0; report && i < cls->Size(); ++i) {
        olds.Append(cls->Get(i));
        kept.Hold(cls->Get(i));
      }
      ZYLCell* merged = MergeClass(factory, body, classDomain, cls, &joining, dimension + 1, common);
      if (merged) {
        if (output) output->Insert(merged);
        if (report) {
          ZYLListPtrZYLGeometry news;
          news.Append(merged);
          journal->Report(MergeItemType, olds, news);
        }
      }
    } catch (ZYLErrorException& e) {
      ++failures;
      ReportFailure(cls, e.Peek());
    }
  }
  classes.clear();
  if (failures > 0) Raise(ZYLSubdErrAbort, 700);
  if (Debug()) Trace() << "\nFIN SIMPLIFY DIMENSION " << dimension << "\n";
}
