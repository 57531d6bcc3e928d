#include "ZYLSimplifySeam.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXTopology.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathConstants.h"
#include "ZYLMathTransformation1D.h"
#include "ZYLMathTransformation2D.h"
#include "ZYLMergeClass.h"
#include "ZYLPCurve.h"
#include "ZYLPCurveImage.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSimplifyCloseOperator.h"
#include "ZYLSimplifyTools.h"
#include "ZYLSubdParameters.h"
#include "ZYLSurface.h"
#include "ZYLTopTools.h"
#include "ZYLTopologyErrors.h"

using namespace ZYLSimplifyTools;

namespace {

// The edges carried across a seam by the simplification running on this
// thread.
std::vector<ZYLCell*>& CarriedEdges() {
  thread_local std::vector<ZYLCell*> carried;
  return carried;
}

// The carried edges put on the curve of an edge the result shares with a
// frozen operand, each with that edge, on this thread.
std::vector<std::pair<ZYLCell*, ZYLCell*>>& RebasedOnFrozen() {
  thread_local std::vector<std::pair<ZYLCell*, ZYLCell*>> rebased;
  return rebased;
}

// The parameter point halfway along the p-curve of edge on face, with the
// edge's matter side there; false without one.
bool SeamMiddle(ZYLCXEdge* edge, ZYLCXFace* face, ZYLCell* faceItf, ZYLSurParam& middle) {
  ZYLCrvParam start, end;
  ZYLPCurve* pcurve = edge->GetGeometryOnFace(face, edge->GetMatterSide(faceItf), nullptr, &start, &end);
  if (!pcurve) return false;
  pcurve->EvalParam(ZYLCrvParam(0.5 * (start.GetParam() + end.GetParam())), middle);
  return true;
}

// The extent of the face's parameter box in the closed direction.
bool SeamExtent(ZYLCXFace* face, bool inU, double& extent) {
  const ZYLSurLimits* box = face->Get2DBoundingBox();
  if (!box) return false;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  box->GetExtremities(lowU, highU, lowV, highV);
  extent = inU ? highU - lowU : highV - lowV;
  return true;
}

// One use of an edge of the carried face: its former curve and p-curve
// there, and the former curve's parameters at the use's ends.
struct SeamCarriedUse {
  ZYLCXEdge* edge;
  short side;
  ZYLEdgeCurve* former;
  ZYLPCurve* pcurve;
  double low, high;
};

// Reads the use of edge in face on side.
SeamCarriedUse ReadCarriedUse(ZYLCXEdge* edge, ZYLCXFace* face, short side) {
  ZYLCrvParam start, end;
  ZYLPCurve* pcurve = edge->GetGeometryOnFace(face, side, nullptr, &start, &end);
  ZYLEdgeCurve* former = edge->GetCurve(nullptr);
  if (!pcurve || !former || !pcurve->GetSurface()) Raise(ZYLSubdErrAbort, 40);
  ZYLCrvParam onStart, onEnd;
  if (!former->GetParamFromCurve(pcurve, start, onStart) || !former->GetParamFromCurve(pcurve, end, onEnd))
    Raise(ZYLSubdErrAbort, 43);
  return {edge, side, former, pcurve, std::min(onStart.GetParam(), onEnd.GetParam()),
          std::max(onStart.GetParam(), onEnd.GetParam())};
}

// Gives the uses, all on one former curve and p-curve, the p-curve moved by
// transformation: one moved p-curve and one merged curve over the span of
// the uses for all of them (the pieces of one intersection curve between
// true vertices keep one curve, as they did: a later join of pieces finds
// them on it).
void CarryUses(ZYLGeoFactory* factory, ZYLCXFace* face, const std::vector<SeamCarriedUse>& uses,
               const ZYLMathTransformation2D& transformation) {
  ZYLEdgeCurve* former = uses.front().former;
  ZYLPCurve* pcurve = uses.front().pcurve;
  double low = uses.front().low, high = uses.front().high;
  for (const SeamCarriedUse& use : uses) low = std::min(low, use.low), high = std::max(high, use.high);
  ZYLCrvParam first, last;
  if (!former->GetParamOnCurve(ZYLCrvParam(low), pcurve, first) ||
      !former->GetParamOnCurve(ZYLCrvParam(high), pcurve, last))
    Raise(ZYLSubdErrAbort, 44);
  ZYLPCurve* moved = nullptr;
  ZYLMathTransformation1D map;
  if (ZYLCreatePCurveImage(factory, pcurve, pcurve->GetSurface(), transformation, moved, map) != 0 || !moved)
    Raise(ZYLSubdErrAbort, 47);
  ZYLEdgeCurve* merged =
      factory->CreateMergedCurve(former, ZYLCrvParam(low), ZYLCrvParam(high), moved, ZYLCrvParam(map * first.GetParam()),
                                 ZYLCrvParam(map * last.GetParam()), former->GetTolerance());
  for (const SeamCarriedUse& use : uses) {
    short orientation = 2;
    use.edge->GetCurve(&orientation);
    use.edge->SetCurve(merged, orientation);
    // The points at the vertices move onto the merged curve, whose
    // parameters are the former curve's: the moved p-curve is reached from
    // them.
    ZYLCrvParam start, end;
    use.edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    use.edge->SetStartPointOnEdgeCurve(factory->CreatePointOnEdgeCurve(merged, start), 1, 1);
    use.edge->SetEndPointOnEdgeCurve(factory->CreatePointOnEdgeCurve(merged, end), 1, 1);
    use.edge->SetGeometryOnFace(face, use.side, moved, nullptr, nullptr);
  }
}

// The edges bounding face but seam that may not change, each once.
std::vector<ZYLCell*> FrozenEdges(ZYLCell* face, ZYLCell* seam) {
  std::vector<Use> edges;
  BoundingCells(face, edges);
  std::vector<ZYLCell*> frozen;
  for (const Use& use : edges)
    if (use.cell != seam && use.cell->IsModifiable() == 0 &&
        std::find(frozen.begin(), frozen.end(), use.cell) == frozen.end())
      frozen.push_back(use.cell);
  return frozen;
}

// The parameter on its curve of edge's end at vertex; false when the
// vertex bounds it at neither end or at both.
bool EndParam(ZYLCXEdge* edge, ZYLCXVertex* vertex, double& param) {
  const bool atStart = edge->GetStartVertex() == vertex, atEnd = edge->GetEndVertex() == vertex;
  if (atStart == atEnd) return false;
  ZYLCrvParam start, end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  param = (atStart ? start : end).GetParam();
  return true;
}

// A face an edge bounds, with the side, and the edge's p-curve there.
struct SeamFaceUse {
  ZYLCell* face;
  short side;
  ZYLPCurve* pcurve;
};

// The uses of edge in the faces it bounds, each face once; false when one
// has no p-curve or a face holds the edge twice.
bool FaceUses(ZYLCell* edgeCell, ZYLBody* body, std::vector<SeamFaceUse>& out) {
  out.clear();
  auto* edge = dynamic_cast<ZYLCXEdge*>(CX(edgeCell));
  std::vector<Use> bounded;
  BoundedCells(edgeCell, body, bounded);
  for (const Use& use : bounded) {
    auto* face = dynamic_cast<ZYLCXFace*>(CX(use.cell));
    if (!face) return false;
    for (const SeamFaceUse& known : out)
      if (known.face == use.cell) return false;
    ZYLPCurve* pcurve = edge->GetGeometryOnFace(face, use.side, nullptr, nullptr, nullptr);
    if (!pcurve) return false;
    out.push_back({use.cell, use.side, pcurve});
  }
  return !out.empty();
}

// What re-expressing a carried edge on the other's curve needs: the
// other's curve, the parameters there of the carried edge's ends and, face
// by face, the other's p-curve for the carried edge's use.
struct SeamRebase {
  ZYLEdgeCurve* curve = nullptr;
  short orientation = 2;
  double start = 0, end = 0;
  std::vector<std::pair<SeamFaceUse, ZYLPCurve*>> uses;
};

// Whether carried may be re-expressed on other's curve through vertex;
// rebase is filled when it may.
bool RebaseFits(ZYLGeoFactory* factory, ZYLBody* body, ZYLCell* s,
                ZYLCell* carriedCell, ZYLCell* otherCell, SeamRebase& rebase) {
  auto* vertex = dynamic_cast<ZYLCXVertex*>(CX(s));
  auto* carried = dynamic_cast<ZYLCXEdge*>(CX(carriedCell));
  auto* other = dynamic_cast<ZYLCXEdge*>(CX(otherCell));
  if (!vertex || !carried || !other || carried == other) return false;
  ZYLEdgeCurve* from = carried->GetCurve(&rebase.orientation);
  ZYLEdgeCurve* to = other->GetCurve(nullptr);
  if (!from || !to || from == to || (rebase.orientation != 1 && rebase.orientation != -1)) return false;
  // The other's curve runs on through the vertex along the carried edge,
  // the same way: each point of the carried edge lies on it, found from
  // the carried parameter moved by the shift at the vertex (a period when
  // one closed curve measures both). Each edge's end lies within the
  // resolution of the vertex, not on it, and two curves through one path
  // need not share a speed: every point is looked for on the other curve.
  double onCarried = 0, onOther = 0;
  if (!EndParam(carried, vertex, onCarried) || !EndParam(other, vertex, onOther)) return false;
  const double shift = onOther - onCarried;
  ZYLCrvParam start, end;
  carried->GetVerticesParamsOnEdgeCurve(&start, &end);
  const double samples[3] = {start.GetParam(), 0.5 * (start.GetParam() + end.GetParam()), end.GetParam()};
  const double resolution = std::max(factory->GetResolution(), ZYLSqrtEpsg);
  const double tolerance3D = std::max(resolution, std::max(from->GetTolerance(), to->GetTolerance()));
  double onTo[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const int found = to->LocateParam(from->Eval(ZYLCrvParam(samples[i])), samples[i] + shift, tolerance3D, onTo[i]);
    if (Debug())
      Trace() << "Recalage " << carriedCell->GetPersistentTag() << " sur " << otherCell->GetPersistentTag()
              << " t=" << samples[i] << " decalage=" << (found ? onTo[i] - samples[i] : shift)
              << (found ? "" : " hors de la courbe") << "\n";
    if (!found) return false;
  }
  const double sense = samples[2] - samples[0];
  if ((onTo[1] - onTo[0]) * sense <= 0 || (onTo[2] - onTo[1]) * sense <= 0) return false;
  // Both bound the same faces, where the other's p-curve reaches the
  // carried one's points.
  std::vector<SeamFaceUse> carriedUses, otherUses;
  if (!FaceUses(carriedCell, body, carriedUses) || !FaceUses(otherCell, body, otherUses) ||
      carriedUses.size() != otherUses.size())
    return false;
  for (const SeamFaceUse& use : carriedUses) {
    const auto match = std::find_if(otherUses.begin(), otherUses.end(),
                                    [&use](const SeamFaceUse& candidate) { return candidate.face == use.face; });
    if (match == otherUses.end()) return false;
    for (int i = 0; i < 3; ++i) {
      ZYLCrvParam onFrom, onMatch;
      if (!from->GetParamOnCurve(ZYLCrvParam(samples[i]), use.pcurve, onFrom) ||
          !to->GetParamOnCurve(ZYLCrvParam(onTo[i]), match->pcurve, onMatch))
        return false;
      ZYLSurParam here, there;
      use.pcurve->EvalParam(onFrom, here);
      match->pcurve->EvalParam(onMatch, there);
      const double gap =
          std::hypot(here.GetParamU() - there.GetParamU(), here.GetParamV() - there.GetParamV());
      if (Debug())
        Trace() << "Recalage " << carriedCell->GetPersistentTag() << " sur " << otherCell->GetPersistentTag()
                << " face " << use.face->GetPersistentTag() << " t=" << samples[i] << " ecart=" << gap << "\n";
      if (gap > resolution) return false;
    }
    rebase.uses.emplace_back(use, match->pcurve);
  }
  rebase.curve = to;
  rebase.start = onTo[0], rebase.end = onTo[2];
  return true;
}

// Gives carried the other's curve, new points at the parameters found there
// and the other's p-curves.
void Rebase(ZYLGeoFactory* factory, ZYLCell* carriedCell, const SeamRebase& rebase) {
  auto* carried = dynamic_cast<ZYLCXEdge*>(CX(carriedCell));
  carried->SetCurve(rebase.curve, rebase.orientation);
  carried->SetStartPointOnEdgeCurve(factory->CreatePointOnEdgeCurve(rebase.curve, ZYLCrvParam(rebase.start)),
                                    1, 1);
  carried->SetEndPointOnEdgeCurve(factory->CreatePointOnEdgeCurve(rebase.curve, ZYLCrvParam(rebase.end)),
                                  1, 1);
  for (const auto& [use, pcurve] : rebase.uses)
    carried->SetGeometryOnFace(CX(use.face), use.side, pcurve, nullptr, nullptr);
}

}  // namespace

bool ZYLSimplifySeamJoinFits(ZYLGeoFactory* factory, ZYLSimplifyCloseOperator& close, ZYLSurface* surface, ZYLCell* s,
                             ZYLCell* a, ZYLCell* b, ZYLSimplifySeamJoin& join) {
  auto* edge = dynamic_cast<ZYLCXEdge*>(CX(s));
  auto* fa = dynamic_cast<ZYLCXFace*>(CX(a));
  auto* fb = dynamic_cast<ZYLCXFace*>(CX(b));
  if (!factory || !surface || !edge || !fa || !fb || a == b) return false;
  const bool inU = close.IsClosedU(surface) != 0, inV = close.IsClosedV(surface) != 0;
  if (inU == inV) return false;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  surface->GetLimits().GetExtremities(lowU, highU, lowV, highV);
  const double low = inU ? lowU : lowV, high = inU ? highU : highV;
  const double tolerance = factory->GetResolution();
  ZYLSurParam ma, mb;
  if (!SeamMiddle(edge, fa, a, ma) || !SeamMiddle(edge, fb, b, mb)) return false;
  const double pa = inU ? ma.GetParamU() : ma.GetParamV(), pb = inU ? mb.GetParamU() : mb.GetParamV();
  auto near = [tolerance](double x, double y) { return std::fabs(x - y) <= tolerance; };
  if (near(pa, low) && near(pb, high)) {
    join.low = a, join.high = b;
  } else if (near(pb, low) && near(pa, high)) {
    join.low = b, join.high = a;
  } else {
    return false;
  }
  double ea = 0, eb = 0;
  if (!SeamExtent(fa, inU, ea) || !SeamExtent(fb, inU, eb)) return false;
  const double period = high - low;
  if (ea + eb > period - ZYLSqrtEpsg) return false;
  // The carried face's edges take new curves: where one of them cannot
  // change (the result shares it with a frozen operand), the face at the
  // low end is carried one period up instead, and where neither may, the
  // one with fewer such edges, which get copies first. The seam edge
  // itself is not carried: the merge takes it away (the operand's own seam
  // stays the operand's as it is).
  // A face that cannot change itself is never the one carried: the other
  // goes, its frozen edges copied first (neither may: no join).
  double shift = -period;
  const bool highFixed = join.high->IsModifiable() == 0, lowFixed = join.low->IsModifiable() == 0;
  if (highFixed && lowFixed) return false;
  if (highFixed || lowFixed) {
    if (highFixed) {
      std::swap(join.low, join.high);
      shift = period;
    }
    join.copyFrozen = !FrozenEdges(join.high, s).empty();
  } else if (const size_t frozenHigh = FrozenEdges(join.high, s).size(); frozenHigh > 0) {
    const size_t frozenLow = FrozenEdges(join.low, s).size();
    if (frozenLow < frozenHigh) {
      std::swap(join.low, join.high);
      shift = period;
    }
    join.copyFrozen = std::min(frozenLow, frozenHigh) > 0;
  }
  join.edge = s;
  join.du = inU ? shift : 0;
  join.dv = inU ? 0 : shift;
  return true;
}

bool ZYLSimplifySeamCopyFrozen(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* shell, ZYLCellTagHashTable* joining,
                               const ZYLSimplifySeamJoin& join) {
  if (!factory || !body || !shell || !joining || !join.high || !join.low) return false;
  const std::vector<ZYLCell*> edges = FrozenEdges(join.high, join.edge);
  // Every check first: the frozen faces to copy, each once.
  std::vector<ZYLCell*> faces;
  std::vector<Use> bounded, bounding;
  for (ZYLCell* edge : edges) {
    if (edge->GetDimension() != 1) return false;
    BoundedCells(edge, body, bounded);
    for (const Use& use : bounded) {
      if (use.cell == join.low) return false;
      if (use.cell == join.high || use.cell->IsModifiable() != 0 ||
          std::find(faces.begin(), faces.end(), use.cell) != faces.end())
        continue;
      if (use.cell->GetDimension() != 2 || ZYLTopTools::GetShell(body, use.cell) != shell) return false;
      BoundingCells(use.cell, bounding);
      for (size_t i = 0; i < bounding.size(); ++i) {
        if (joining->Locate(bounding[i].cell)) return false;
        for (size_t k = 0; k < i; ++k)
          if (bounding[k].cell == bounding[i].cell) return false;
      }
      faces.push_back(use.cell);
    }
  }
  // A copy is the merge of a class of one cell: a new cell on the same
  // support and boundary in the old one's place, the old one left to the
  // operand.
  ZYLCellTagHashTable none;
  const auto copy = [&](ZYLCell* cell, ZYLDomain* domain) {
    ZYLCellTagHashTable one;
    one.Insert(cell);
    return MergeClass(factory, body, domain, &one, &none, cell->GetDimension(), Support(cell));
  };
  for (ZYLCell* face : faces) copy(face, shell);
  ZYLKRNJournalList* journal = GetParameters()->GetJournal();
  for (ZYLCell* edge : edges) {
    ZYLCell* made = copy(edge, nullptr);
    if (!made) Raise(ZYLSubdErrAbort, 330);
    if (journal) {
      ZYLListPtrZYLGeometry olds, news;
      olds.Append(edge);
      news.Append(made);
      journal->Report(MergeItemType, olds, news);
    }
    if (Debug()) Trace() << "Couture: " << edge->GetPersistentTag() << " copiee en " << made->GetPersistentTag() << "\n";
  }
  return true;
}

void ZYLSimplifySeamCarry(ZYLGeoFactory* factory, const ZYLSimplifySeamJoin& join) {
  auto* face = dynamic_cast<ZYLCXFace*>(CX(join.high));
  if (!factory || !face) Raise(ZYLSubdErrAbort, 100);
  const double coefs[6] = {1, 0, 0, 1, join.du, join.dv};
  const ZYLMathTransformation2D transformation(coefs);
  std::vector<Use> bounding;
  BoundingCells(join.high, bounding);
  std::vector<std::pair<ZYLCXEdge*, short>> done;
  std::vector<std::vector<SeamCarriedUse>> groups;
  for (const Use& use : bounding) {
    if (use.cell == join.edge || std::find(join.pieces.begin(), join.pieces.end(), use.cell) != join.pieces.end())
      continue;
    auto* edge = dynamic_cast<ZYLCXEdge*>(CX(use.cell));
    if (!edge) Raise(ZYLSubdErrAbort, 108);
    const std::pair<ZYLCXEdge*, short> key{edge, use.side};
    if (std::find(done.begin(), done.end(), key) != done.end()) continue;
    done.push_back(key);
    const SeamCarriedUse read = ReadCarriedUse(edge, face, use.side);
    // On a closed curve the pieces may lie either side of its origin: each
    // keeps a curve of its own, as the pieces of one curve running round.
    const ZYLCrvLimits& limits = read.former->GetLimits();
    const bool open = read.former->Eval(ZYLCrvParam(limits.GetLow()))
                          .DistanceTo(read.former->Eval(ZYLCrvParam(limits.GetHigh()))) > factory->GetResolution();
    const auto group = std::find_if(groups.begin(), groups.end(), [&read, open](const std::vector<SeamCarriedUse>& uses) {
      return open && uses.front().former == read.former && uses.front().pcurve == read.pcurve;
    });
    if (group != groups.end())
      group->push_back(read);
    else
      groups.push_back({read});
    CarriedEdges().push_back(use.cell);
  }
  for (const std::vector<SeamCarriedUse>& uses : groups) CarryUses(factory, face, uses, transformation);
  // The face's parameter box and its loops' are made again from the moved
  // p-curves.
  face->Down(ZYLCXTopology::ScanAll, ZYLCXTopology::ActionResetBox, nullptr, nullptr);
  if (Debug())
    if (const ZYLSurLimits* box = face->Get2DBoundingBox()) {
      double lowU = 0, highU = 0, lowV = 0, highV = 0;
      box->GetExtremities(lowU, highU, lowV, highV);
      Trace() << "Nouvelle boite " << lowU << " " << highU << " " << lowV << " " << highV << "\n";
    }
}

void ZYLSimplifySeamSeparators(ZYLBody* body, ZYLCellTagHashTable* separators, ZYLSimplifyCloseOperator& close) {
  if (!body || !separators) return;
  std::vector<ZYLCell*> found;
  std::vector<Use> faces, edges, around;
  for (int i = 0; i < separators->Size(); ++i) {
    ZYLCell* s = separators->Get(i);
    if (s->GetDimension() != 1) continue;
    BoundedCells(s, body, faces);
    for (const Use& face : faces) {
      auto* surface = dynamic_cast<ZYLSurface*>(Support(face.cell));
      if (!surface || (!close.IsClosedU(surface) && !close.IsClosedV(surface))) continue;
      BoundingCells(face.cell, edges);
      for (const Use& edge : edges) {
        if (edge.cell->GetDimension() != 1 || separators->Locate(edge.cell) ||
            std::find(found.begin(), found.end(), edge.cell) != found.end())
          continue;
        BoundedCells(edge.cell, body, around);
        if (around.size() == 2 && around[0].cell != around[1].cell && Support(around[0].cell) == surface &&
            Support(around[1].cell) == surface)
          found.push_back(edge.cell);
      }
    }
  }
  for (ZYLCell* edge : found) separators->Insert(edge);
}

void ZYLSimplifySeamRebaseEdges(ZYLGeoFactory* factory, ZYLBody* body, ZYLCellTagHashTable* separators) {
  if (!factory || !body || !separators) return;
  std::vector<ZYLCell*>& carriedEdges = CarriedEdges();
  std::vector<Use> edges;
  for (bool moved = !carriedEdges.empty(); moved;) {
    moved = false;
    for (int i = 0; i < separators->Size(); ++i) {
      ZYLCell* s = separators->Get(i);
      if (s->GetDimension() != 0) continue;
      BoundedCells(s, body, edges);
      if (edges.size() != 2 || edges[0].cell == edges[1].cell) continue;
      const bool first = ZYLSimplifySeamCarried(edges[0].cell);
      if (first == ZYLSimplifySeamCarried(edges[1].cell)) continue;
      ZYLCell* carried = first ? edges[0].cell : edges[1].cell;
      ZYLCell* other = first ? edges[1].cell : edges[0].cell;
      // The other may be shared with a frozen operand: only the carried
      // edge changes, and the merge that follows makes a new edge of both,
      // leaving the frozen one to its operand.
      if (!carried->IsModifiable()) continue;
      SeamRebase rebase;
      bool fits = false;
      try {
        fits = RebaseFits(factory, body, s, carried, other, rebase);
      } catch (ZYLErrorException&) {
        // An edge whose geometry cannot be read stays as it is.
        fits = false;
      }
      if (!fits) continue;
      if (Debug())
        Trace() << "Couture " << s->GetPersistentTag() << ": " << carried->GetPersistentTag() << " passe sur la courbe de "
                << other->GetPersistentTag() << " (de " << rebase.start << " a " << rebase.end << ")\n";
      Rebase(factory, carried, rebase);
      std::erase(carriedEdges, carried);
      if (!other->IsModifiable()) RebasedOnFrozen().emplace_back(carried, other);
      moved = true;
    }
  }
}

bool ZYLSimplifySeamCarried(ZYLCell* edge) {
  const std::vector<ZYLCell*>& carried = CarriedEdges();
  return std::find(carried.begin(), carried.end(), edge) != carried.end();
}

bool ZYLSimplifySeamRebasedOnFrozen(ZYLCell* a, ZYLCell* b) {
  const std::vector<std::pair<ZYLCell*, ZYLCell*>>& rebased = RebasedOnFrozen();
  return std::find(rebased.begin(), rebased.end(), std::make_pair(a, b)) != rebased.end() ||
         std::find(rebased.begin(), rebased.end(), std::make_pair(b, a)) != rebased.end();
}

void ZYLSimplifySeamForget() {
  CarriedEdges().clear();
  RebasedOnFrozen().clear();
}
