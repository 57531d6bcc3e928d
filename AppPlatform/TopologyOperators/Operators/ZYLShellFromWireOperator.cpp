/*
 * Closed wires of a body are read as loops of pieces in a plane's (u, v), rebuilt as edges on
 * p-curves in a new body, sorted by nesting and gathered into the faces of one shell. One vector
 * of loops carries the data through the steps in a fixed order: ReadWires fills the pieces,
 * BuildEdges makes one built edge for each piece, and Nest works out area, depth and parent from
 * the built edges. Run then makes faces from loops of even depth and adds the odd ones as holes.
 * The loops are kept afterwards for CheckAutoCrossing, which sweeps the built edges and remembers
 * its answer until the next run.
 */
#include "ZYLShellFromWireOperator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <unordered_map>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLOrientationLoop.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPositionPtLoop.h"
#include "ZYLSubdEdge.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPCurveProjection.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* ShellFromWireOperatorName = "CreateShellFromClosedWire";
// Directions of a plane carrying circles must be unit and orthogonal.
constexpr double OrthonormalTolerance = 1e-9;

// Gives null both for a null interface and for an implementation of another type, so one test at
// the caller covers the two cases.
template <class Impl, class Itf>
Impl* ImplOf(Itf* itf) {
  return itf ? dynamic_cast<Impl*>(itf->GetImpl()) : nullptr;
}

// One use of an input edge, in wire order, seen in the plane's parameters.
struct Piece {
  ZYLCXEdge* source = nullptr;
  // The vertices belong to the input body and follow the wire's way, which may be against the
  // edge's own.
  ZYLCXVertex* from = nullptr;
  ZYLCXVertex* to = nullptr;
  bool arc = false;
  // Neither a segment nor a circle of the plane's parameters: the edge's
  // curve from c0 to c1 (the wire's way), its p-curve projected.
  ZYLCurve* general = nullptr;
  // c0 is greater than c1 when the wire runs against the curve.
  double c0 = 0, c1 = 0;
  ZYLSurParam a, b;                    // ends, from -> to
  // The radius may also be filled for a circle that ends up as a general piece, so arc must be
  // tested before these are read.
  double cu = 0, cv = 0, r = 0;        // arc: centre and radius
  double t0 = 0, t1 = 0;               // arc: angles from -> to (t1 < t0: clockwise)
  ZYLMathPoint pa, pb;                 // the ends in space
};

// A built edge of the result.
// A piece more than this many median piece heights tall is read by every
// piece of the crossing check rather than found by its v band.
constexpr double kTallPieceHeights = 4.0;

struct Built {
  ZYLPCurve* curve = nullptr;
  // start is greater than end when the loop runs down the p-curve's parameter; code that needs
  // limits must order the two first.
  double start = 0, end = 0;  // its parameters in the loop's direction
  ZYLCXEdge* edge = nullptr;
  short side = 1;             // 1 when the edge runs along the loop
  ZYLCXVertex* from = nullptr;
  ZYLCXVertex* to = nullptr;
  // For an arc this is the box of its whole circle, so it may be larger than the arc but does not
  // cut it; the grid and the sweep need no more than that.
  double ulo = 0, vlo = 0, uhi = 0, vhi = 0;  // box in (u, v)
};

// built[k] comes from pieces[k]. The depth is the number of other loops around this one, and
// parent is an index into the same vector (-1 when there is none), so the vector must keep its
// order once Nest has run.
struct LoopData {
  std::vector<Piece> pieces;
  std::vector<Built> built;
  double area = 0;
  int depth = 0;
  int parent = -1;
};

double Dot(const ZYLMathVector& a, const ZYLMathVector& b) { return a * b; }

}  // namespace

// The built edges held here point to curves and edges of the result body, so CheckAutoCrossing
// needs that body to be still in the factory.
struct ZYLShellFromWireOperator::Data {
  std::vector<LoopData> loops;
  int faces = 0;
  int crossing = -1;  // -1 not checked since the last run
  bool run = false;
};

namespace {

// Reads the closed wires of the body into loops of pieces.
void ReadWires(ZYLCXBody* body, ZYLPlane* plane, double resolution, std::vector<LoopData>& loops) {
  const ZYLMathVector U = plane->GetFirstDirection(), V = plane->GetSecondDirection();
  // Tells whether lengths and angles in (u, v) are those in space. With a first direction of
  // length 2, a circle of radius 3 would span 1.5 each way in u but 3 in v, and could not be made
  // as a p-circle.
  const bool orthonormal = std::fabs(U.Norm() - 1) < OrthonormalTolerance &&
                           std::fabs(V.Norm() - 1) < OrthonormalTolerance &&
                           std::fabs(Dot(U, V)) < OrthonormalTolerance;
  const ZYLMathVector N = U ^ V;
  // Projects the point, evaluates the plane there and compares the two places in space, so the
  // resolution is used as a true distance. It judges just the points it is given: the ends of a
  // piece and the centre of an arc.
  const auto onPlane = [&](const ZYLMathPoint& p) {
    const ZYLSurParam uv = plane->Project(p);
    const ZYLMathVector gap = p - plane->EvalPoint(uv);
    if (gap.Norm() > resolution) ZYLTopOpBadInput(ShellFromWireOperatorName, "a wire lies off the plane");
    return uv;
  };
  for (int32_t i = 1; i <= body->GetNbDomains(); ++i) {
    auto* wire = dynamic_cast<ZYLCXEdgeDomain*>(body->GetDomainImpl(i));
    if (!wire || !wire->IsWire()) continue;
    if (!wire->IsClosed()) ZYLTopOpRaiseIn(ZYLTopOpInError::OpenWire, ShellFromWireOperatorName, "", __FILE__, __LINE__);
    std::vector<ZYLSubdBoundingEdge*> uses;
    // The ring from its first use (walked, not searched by rank).
    if (ZYLSubdBoundingEdge* first = wire->GetFirstEdge()) {
      ZYLSubdBoundingEdge* use = first;
      do {
        uses.push_back(use);
        use = use->GetNextInEdgeDomain();
      } while (use && use != first);
    }
    LoopData loop;
    ZYLCXVertex* previous = nullptr;
    for (size_t k = 0; k < uses.size(); ++k) {
      auto* edge = dynamic_cast<ZYLCXEdge*>(uses[k]->GetClass());
      if (!edge || !edge->GetStartVertex() || !edge->GetEndVertex())
        ZYLTopOpBadInput(ShellFromWireOperatorName, "a wire use without edge or vertices");
      int direction = 1;
      // The first edge has no previous vertex to follow, so its sense comes from the next edge:
      // for A to B followed by B to C the end touches and it is 1, followed by C to A the start
      // touches and it is -1. When both ends touch, as with two edges between the same two
      // vertices, that says nothing and the orientation of the use decides.
      if (k == 0) {
        direction = uses[k]->GetOriVsEdgeDomain() == -1 ? -1 : 1;
        if (uses.size() > 1) {
          auto* next = dynamic_cast<ZYLCXEdge*>(uses[1]->GetClass());
          const auto touches = [&](ZYLCXVertex* v) {
            return next && (next->GetStartVertex() == v || next->GetEndVertex() == v);
          };
          const bool endTouches = touches(edge->GetEndVertex()), startTouches = touches(edge->GetStartVertex());
          if (endTouches != startTouches) direction = endTouches ? 1 : -1;
        }
      } else if (edge->GetStartVertex() == previous) {
        direction = 1;
      } else if (edge->GetEndVertex() == previous) {
        direction = -1;
      } else {
        ZYLTopOpBadInput(ShellFromWireOperatorName, "edges of a wire do not follow each other");
      }
      Piece piece;
      piece.source = edge;
      piece.from = direction == 1 ? edge->GetStartVertex() : edge->GetEndVertex();
      piece.to = direction == 1 ? edge->GetEndVertex() : edge->GetStartVertex();
      // The next edge must have this vertex at one end; which end it is gives its direction.
      previous = piece.to;
      short orientation = 1;
      ZYLEdgeCurve* edgeCurve = edge->GetCurve(&orientation);
      ZYLCurve* curve = edgeCurve ? edgeCurve->GetCurve(1) : nullptr;
      if (!curve) ZYLTopOpBadInput(ShellFromWireOperatorName, "an edge without curve");
      ZYLCrvParam e0, e1, c0, c1;
      // The vertex parameters are those of the edge curve; they are converted to the curve picked
      // above because the points, angles and projection below are all taken on that curve.
      edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
      edgeCurve->GetParamOnCurve(e0, curve, c0);
      edgeCurve->GetParamOnCurve(e1, curve, c1);
      // From here on c0 belongs to the from vertex and c1 to the to vertex.
      if (direction == -1) std::swap(c0, c1);
      piece.pa = curve->Eval(c0);
      piece.pb = curve->Eval(c1);
      piece.a = onPlane(piece.pa);
      piece.b = onPlane(piece.pb);
      ZYLMathPoint centre;
      ZYLMathVector X, Y;
      bool isCircle = false, isSegment = false;
      if (auto* circle = dynamic_cast<ZYLCircle*>(curve)) {
        centre = circle->GetCenter(), X = circle->GetAxisX(), Y = circle->GetAxisY(), piece.r = circle->GetRadius();
        isCircle = true;
      } else if (auto* pcircle = dynamic_cast<ZYLPCircle*>(curve)) {
        // A p-circle of another surface is no circle in space.
        if (auto* support = dynamic_cast<ZYLPlane*>(pcircle->GetSurface())) {
          // The circle's angle is measured from the first direction of its own plane towards the
          // second, so these directions serve as the axes X and Y, and the code below treats it
          // like a circle in space.
          double u = 0, v = 0;
          pcircle->GetCenter(u, v);
          centre = support->EvalPoint(ZYLSurParam(u, v));
          X = support->GetFirstDirection(), Y = support->GetSecondDirection(), piece.r = pcircle->GetRadius();
          isCircle = true;
        }
      } else if (auto* pline = dynamic_cast<ZYLPLine*>(curve)) {
        // A straight line in the parameters of a curved surface need not be straight in space, so
        // a p-line counts as a segment just on a plane; otherwise it becomes a general piece.
        isSegment = dynamic_cast<ZYLPlane*>(pline->GetSurface()) != nullptr;
      } else {
        isSegment = dynamic_cast<ZYLLine*>(curve) != nullptr;
      }
      // A circle is an arc of the plane's parameters when those are
      // orthonormal and the circle lies parallel to the plane; its frame
      // orthonormal too (else it is an ellipse in space).
      if (isCircle) {
        const ZYLMathVector normal = X ^ Y;
        const bool frame = std::fabs(X.Norm() - 1) < OrthonormalTolerance &&
                           std::fabs(Y.Norm() - 1) < OrthonormalTolerance && std::fabs(Dot(X, Y)) < OrthonormalTolerance;
        // The cross product of the normals vanishes when they are parallel or opposite, so a
        // circle seen from behind is kept. A circle refused here is not a segment either and goes
        // on as a general piece.
        isCircle = orthonormal && frame && (normal ^ N).Norm() <= OrthonormalTolerance * std::max(1.0, normal.Norm());
      }
      if (!isCircle && !isSegment) {
        piece.general = curve;
        piece.c0 = c0.GetParam(), piece.c1 = c1.GetParam();
      } else if (isCircle) {
        const ZYLSurParam c = onPlane(centre);
        piece.arc = true;
        piece.cu = c.GetParamU(), piece.cv = c.GetParamV();
        // offset is the angle of the circle's X axis in the plane's frame, and sense is -1 when
        // the circle turns against the plane's normal. With X along V and opposite normals,
        // parameters 0 to pi/2 give t0 = pi/2 and t1 = 0, a clockwise arc.
        const double offset = std::atan2(Dot(X, V), Dot(X, U));
        const double sense = Dot(X ^ Y, N) > 0 ? 1.0 : -1.0;
        piece.t0 = offset + sense * c0.GetParam();
        // The sweep is added to t0 and not brought back into one turn, so a full circle keeps its
        // 2 pi instead of falling to zero.
        piece.t1 = piece.t0 + sense * (c1.GetParam() - c0.GetParam());
        // The length along the arc is tested, not the distance between its ends, which is zero for
        // a full circle.
        if (std::fabs(piece.t1 - piece.t0) * piece.r < resolution)
          ZYLTopOpBadInput(ShellFromWireOperatorName, "an arc shorter than the resolution");
      } else if (isSegment && (piece.pb - piece.pa).Norm() < resolution) {
        ZYLTopOpBadInput(ShellFromWireOperatorName, "a segment shorter than the resolution");
      }
      loop.pieces.push_back(piece);
    }
    // Nest reads the first built edge of each loop, so an empty loop must not get in.
    if (!loop.pieces.empty()) loops.push_back(std::move(loop));
  }
  if (loops.empty()) ZYLTopOpBadInput(ShellFromWireOperatorName, "no wire");
}

// Makes the vertices, p-curves and edges of every loop in the result body.
void BuildEdges(ZYLGeoFactory* factory, ZYLCXBody* out, ZYLPlane* plane, std::vector<LoopData>& loops,
                ZYLKRNJournalList* journal) {
  // Maps each input vertex to its one copy, across all loops. Wires that share a vertex share the
  // copy too, which is how CheckAutoCrossing can count the edges at it.
  std::unordered_map<ZYLCXVertex*, ZYLCXVertex*> vertices;
  const auto vertexFor = [&](ZYLCXVertex* source, const ZYLMathPoint& point) {
    auto [it, added] = vertices.emplace(source, nullptr);
    // The point given is used at the first meeting of a vertex; later pieces get the same vertex
    // with its place unchanged.
    if (added) {
      it->second = out->CreateVertexInContainer();
      it->second->SetPoint(factory->CreateCartesianPoint(point), 1);
      if (journal) {
        ZYLListPtrZYLGeometry from;
        from.Append(source->GetCellInterface());
        journal->ReportCreation(from, it->second->GetCellInterface());
      }
    }
    return it->second;
  };
  for (LoopData& loop : loops) {
    for (const Piece& piece : loop.pieces) {
      Built built;
      built.from = vertexFor(piece.from, piece.pa);
      built.to = vertexFor(piece.to, piece.pb);
      // The new edge runs with the rising parameter of its p-curve: start sits at low and end at
      // high. When the piece runs the other way the two vertices are swapped and side becomes -1,
      // while from and to keep the loop's way.
      ZYLCXVertex* start = built.from;
      ZYLCXVertex* end = built.to;
      double low = 0, high = 0;
      if (piece.general) {
        const ZYLTopPCurveImage image = ZYLTopProjectPCurve(factory, piece.general, piece.c0, piece.c1, plane,
                                                            plane->GetLimits(), ShellFromWireOperatorName);
        built.curve = image.curve, built.start = image.start, built.end = image.end;
        low = std::min(image.start, image.end), high = std::max(image.start, image.end);
        if (image.end < image.start) std::swap(start, end), built.side = -1;
        ZYLMathBox2D box;
        image.curve->GetParamBoxOnLimits(ZYLCrvLimits(low, high), box);
        double lowHigh[4] = {};
        box.GetExtremities(lowHigh);
        // The extremities are read as lowest u, lowest v, highest u, highest v.
        built.ulo = lowHigh[0], built.vlo = lowHigh[1], built.uhi = lowHigh[2], built.vhi = lowHigh[3];
      } else if (!piece.arc) {
        // The p-line is made from a to b, so its limits already rise along the loop and no swap is
        // needed.
        ZYLPLine* line = factory->CreatePLine(plane, piece.a, piece.b);
        low = line->GetLimits().GetLow(), high = line->GetLimits().GetHigh();
        built.curve = line, built.start = low, built.end = high;
        built.ulo = std::min(piece.a.GetParamU(), piece.b.GetParamU());
        built.uhi = std::max(piece.a.GetParamU(), piece.b.GetParamU());
        built.vlo = std::min(piece.a.GetParamV(), piece.b.GetParamV());
        built.vhi = std::max(piece.a.GetParamV(), piece.b.GetParamV());
      } else {
        // An arc from pi/2 to 0 gives the limits 0 to pi/2: the edge starts at the piece's to
        // vertex and has side -1.
        low = std::min(piece.t0, piece.t1), high = std::max(piece.t0, piece.t1);
        built.curve = factory->CreatePCircle(plane, ZYLSurParam(piece.cu, piece.cv), piece.r, ZYLCrvLimits(low, high));
        built.start = piece.t0, built.end = piece.t1;
        if (piece.t1 < piece.t0) std::swap(start, end), built.side = -1;
        built.ulo = piece.cu - piece.r, built.uhi = piece.cu + piece.r;
        built.vlo = piece.cv - piece.r, built.vhi = piece.cv + piece.r;
      }
      ZYLSimCurve* edgeCurve = factory->CreateSimCurve(built.curve);
      ZYLCXEdge* edge = out->CreateEdgeInContainer();
      edge->SetStartVertex(start);
      edge->SetEndVertex(end);
      edge->SetCurve(edgeCurve, 1);
      // These points must be in the same order as the start and end vertices set above, the low
      // parameter first.
      edge->SetVerticesPointsOnEdgeCurve(factory->CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(low)),
                                         factory->CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(high)));
      built.edge = edge;
      if (journal) {
        ZYLListPtrZYLGeometry from;
        from.Append(piece.source->GetCellInterface());
        journal->ReportCreation(from, edge->GetCellInterface());
      }
      loop.built.push_back(built);
    }
  }
}

// The built edges of a loop as parallel arrays, the form in which the orientation and position
// operators take them. Starts and ends keep the loop's direction, so a start may exceed its end.
struct CurveArrays {
  std::vector<ZYLPCurve*> curves;
  std::vector<ZYLCrvParam> starts, ends;
  explicit CurveArrays(const LoopData& loop) {
    for (const Built& b : loop.built) {
      curves.push_back(b.curve);
      starts.emplace_back(b.start);
      ends.emplace_back(b.end);
    }
  }
  int Size() const { return static_cast<int>(curves.size()); }
};

// The loops whose parameter box holds a point, through a grid of about as
// many cells as loops over all the boxes: a loop is listed in every cell its
// box meets, in loop order, so a point is tested only against the loops of
// its cell (without the grid every loop's point would be tested against
// every other loop, the square of their number).
class LoopGrid {
 public:
  LoopGrid(const std::vector<LoopData>& iLoops, double iTolerance) {
    for (const LoopData& loop : iLoops) {
      Box box;
      for (const Built& b : loop.built) {
        // The box is widened by the tolerance so that a point lying on the border of a loop is
        // still handed to the exact test.
        box.ulo = std::min(box.ulo, b.ulo - iTolerance), box.uhi = std::max(box.uhi, b.uhi + iTolerance);
        box.vlo = std::min(box.vlo, b.vlo - iTolerance), box.vhi = std::max(box.vhi, b.vhi + iTolerance);
      }
      _boxes.push_back(box);
      _all.ulo = std::min(_all.ulo, box.ulo), _all.uhi = std::max(_all.uhi, box.uhi);
      _all.vlo = std::min(_all.vlo, box.vlo), _all.vhi = std::max(_all.vhi, box.vhi);
    }
    // Ten loops give a side of 4, thus 16 cells. The side and the box of all loops must be final
    // before Column and Row are used below.
    _side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(iLoops.size())))));
    _cells.resize(static_cast<size_t>(_side) * _side);
    for (size_t j = 0; j < _boxes.size(); ++j) {
      const Box& box = _boxes[j];
      if (box.ulo > box.uhi) continue;  // a loop without pieces
      for (int iu = Column(box.ulo); iu <= Column(box.uhi); ++iu)
        for (int iv = Row(box.vlo); iv <= Row(box.vhi); ++iv) _cells[Cell(iu, iv)].push_back(static_cast<int>(j));
    }
  }
  // The loops other than iSkip whose box holds the point, in loop order.
  const std::vector<int>& Candidates(const ZYLSurParam& iPoint, size_t iSkip) {
    // The list is reused: the reference returned holds until the next call, so a caller must
    // finish with it before asking for another point.
    _found.clear();
    const double u = iPoint.GetParamU(), v = iPoint.GetParamV();
    if (u < _all.ulo || u > _all.uhi || v < _all.vlo || v > _all.vhi) return _found;
    // Cells are filled and looked up through the same rising functions, so the cell of a point
    // inside a box lies among those where that box was listed.
    for (int j : _cells[Cell(Column(u), Row(v))]) {
      const Box& box = _boxes[j];
      if (static_cast<size_t>(j) != iSkip && u >= box.ulo && u <= box.uhi && v >= box.vlo && v <= box.vhi)
        _found.push_back(j);
    }
    return _found;
  }

 private:
  struct Box {
    // The limits start inverted so that the first piece sets them; a loop without pieces keeps ulo
    // above uhi, which the constructor uses to leave it out.
    double ulo = HUGE_VAL, uhi = -HUGE_VAL, vlo = HUGE_VAL, vhi = -HUGE_VAL;
  };
  // With low 0, high 8 and side 4, the value 5 gives 2.5 and index 2; the value 8 gives 4, which
  // is brought back to 3. A range without width gives index 0 and avoids a division by zero.
  static int Index(double iValue, double iLow, double iHigh, int iSide) {
    if (!(iHigh > iLow)) return 0;
    const int index = static_cast<int>((iValue - iLow) / (iHigh - iLow) * iSide);
    return std::clamp(index, 0, iSide - 1);
  }
  int Column(double iU) const { return Index(iU, _all.ulo, _all.uhi, _side); }
  int Row(double iV) const { return Index(iV, _all.vlo, _all.vhi, _side); }
  size_t Cell(int iColumn, int iRow) const { return static_cast<size_t>(iColumn) * _side + iRow; }

  std::vector<Box> _boxes;
  Box _all;
  int _side = 1;
  std::vector<std::vector<int>> _cells;
  std::vector<int> _found;
};

// Signed areas, then nesting depths and parents.
void Nest(ZYLGeoFactory* factory, std::vector<LoopData>& loops) {
  std::vector<CurveArrays> arrays;
  for (LoopData& loop : loops) {
    arrays.emplace_back(loop);
    CurveArrays& a = arrays.back();
    ZYLOrientationLoop orientation(factory, a.Size(), a.curves.data(), a.starts.data(), a.ends.data(), 1);
    orientation.Run();
    // The sign matters later: AddLoop takes a negative area as a clockwise loop.
    loop.area = orientation.GetArea();
  }
  const double tolerance = factory->GetResolution();
  LoopGrid grid(loops, tolerance);
  std::vector<ZYLSurParam> probes(loops.size());
  for (size_t i = 0; i < loops.size(); ++i) {
    ZYLSurParam& probe = probes[i];
    // The start of its first edge stands for the whole loop, which is enough as long as loops do
    // not cross each other.
    loops[i].built.front().curve->EvalParam(ZYLCrvParam(loops[i].built.front().start), probe);
    for (int j : grid.Candidates(probe, i)) {
      CurveArrays& a = arrays[j];
      ZYLPositionPtLoop position(factory, probe, a.Size(), a.curves.data(), a.starts.data(), a.ends.data(),
                                 tolerance, 1);
      position.Run();
      // For three squares A, B and C, each inside the one before, the depths become 0, 1 and 2.
      if (position.GetPosition() == 1) ++loops[i].depth;
    }
  }
  // A second pass is needed because the parent is picked by depth, and the depths are final once
  // every loop has been counted.
  for (size_t i = 0; i < loops.size(); ++i) {
    if (loops[i].depth == 0) continue;
    for (int j : grid.Candidates(probes[i], i)) {
      // The loop right around this one is one level less deep. In the example of A, B and C, C
      // skips A (depth 0) and takes B (depth 1).
      if (loops[j].depth != loops[i].depth - 1) continue;
      CurveArrays& a = arrays[j];
      ZYLPositionPtLoop position(factory, probes[i], a.Size(), a.curves.data(), a.starts.data(), a.ends.data(),
                                 tolerance, 1);
      position.Run();
      if (position.GetPosition() == 1) {
        loops[i].parent = j;
        break;
      }
    }
  }
}

// Adds the loop's edges to face, in the sense wanted (1 anticlockwise).
void AddLoop(ZYLBody* bodyItf, ZYLFace* faceItf, const LoopData& loop, short location, int sense) {
  ZYLLoop* loopItf = bodyItf->CreateLoop(location);
  // A loop of area -4 wanted anticlockwise is reversed, and so is a loop of area 4 wanted
  // clockwise as a hole.
  const bool reverse = (loop.area < 0 ? -1 : 1) != sense;
  const int n = static_cast<int>(loop.built.size());
  for (int k = 0; k < n; ++k) {
    // Reversing takes both the backward order and the opposite side; with one alone the edges
    // would no longer follow each other around the loop.
    const Built& b = loop.built[reverse ? n - 1 - k : k];
    faceItf->AddBoundingCell(b.edge->GetCellInterface(), static_cast<short>(reverse ? -b.side : b.side), loopItf);
  }
  // Ends the loop, so it must come after its last edge has been added.
  ImplOf<ZYLCXLoop>(loopItf)->Done();
}

}  // namespace

// The inputs are checked here and nothing is built until Run. The wire body and the surface are
// kept as plain pointers and must outlive the operator.
ZYLShellFromWireOperator::ZYLShellFromWireOperator(ZYLGeoFactory* iFactory, ZYLBody* iWireBody, ZYLSurface* iSurface,
                                                   ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _wireBody(iWireBody), _surface(iSurface), _data(std::make_unique<Data>()) {
  if (!iWireBody || !ImplOf<ZYLCXBody>(iWireBody)) ZYLTopOpBadInput(ShellFromWireOperatorName, "no wire body");
  if (!iSurface) ZYLTopOpBadInput(ShellFromWireOperatorName, "no surface");
  if (!dynamic_cast<ZYLPlane*>(iSurface)) ZYLTopOpBadInput(ShellFromWireOperatorName, "the surface is not a plane");
}

// Defined here because the unique_ptr needs the full type of Data to delete it, and the header
// just declares that type.
ZYLShellFromWireOperator::~ZYLShellFromWireOperator() = default;

int ZYLShellFromWireOperator::Run() {
  // The old result, counts and crossing answer are dropped first, so a run that fails does not
  // leave those of an earlier one behind.
  SetResult(nullptr);
  *_data = Data();
  ZYLGeoFactory* factory = GetFactory();
  auto* plane = dynamic_cast<ZYLPlane*>(_surface);
  ZYLTopOpConverting([&] {
    std::vector<LoopData> loops;
    // The wires are read and checked before anything is created; the scope opened next covers what
    // is made until Keep.
    ReadWires(ImplOf<ZYLCXBody>(_wireBody), plane, factory->GetResolution(), loops);
    ZYLTopResultScope scope(factory);
    ZYLBody* bodyItf = factory->CreateBody();
    auto* out = ImplOf<ZYLCXBody>(bodyItf);
    if (!out) ZYLTopOpBadInput(ShellFromWireOperatorName, "the factory makes no topological body");
    BuildEdges(factory, out, plane, loops, GetJournal());
    Nest(factory, loops);
    auto* shell = ImplOf<ZYLCXShell>(bodyItf->CreateShell(3));
    // Indexed like loops, with null at the holes, so that a hole finds its face by its parent's
    // index.
    std::vector<ZYLFace*> faces(loops.size(), nullptr);
    for (size_t i = 0; i < loops.size(); ++i) {
      if (loops[i].depth % 2 != 0) continue;
      ZYLFace* faceItf = bodyItf->CreateFace();
      ImplOf<ZYLCXFace>(faceItf)->SetSurface(plane, 1);
      AddLoop(bodyItf, faceItf, loops[i], 1, 1);
      faces[i] = faceItf;
    }
    // Holes wait until all faces exist, since a hole may come before its outer loop in the input
    // body.
    for (size_t i = 0; i < loops.size(); ++i) {
      if (loops[i].depth % 2 == 0) continue;
      const int parent = loops[i].parent;
      // A parent is one level up, so it has even depth and a face. No parent is found when loops
      // cross in such a way that none around this one has the depth just below.
      if (parent < 0 || !faces[parent]) ZYLTopOpBadInput(ShellFromWireOperatorName, "a hole outside its face");
      AddLoop(bodyItf, faces[parent], loops[i], -1, -1);
    }
    for (size_t i = 0; i < loops.size(); ++i) {
      if (!faces[i]) continue;
      shell->AddCellImpl(ImplOf<ZYLCXFace>(faces[i]), 1);
      ++_data->faces;
      if (ZYLKRNJournalList* journal = GetJournal()) {
        ZYLListPtrZYLGeometry from;
        // The face is reported as coming from the edges of its outer loop and of its holes. An
        // island inside a hole has the hole as parent, so it is not listed here but with its own
        // face.
        for (size_t k = 0; k < loops.size(); ++k)
          if (k == i || loops[k].parent == static_cast<int>(i))
            for (const Piece& piece : loops[k].pieces) from.Append(piece.source->GetCellInterface());
        journal->ReportCreation(from, faces[i]);
      }
    }
    bodyItf->AddDomain(shell->GetDomainInterface());
    // Moved once the faces and the journal no longer need the loops.
    _data->loops = std::move(loops);
    scope.Keep(bodyItf);
    SetResult(bodyItf);
  });
  _data->run = true;
  return 0;
}

// Counts outer loops, while the number of loops includes the holes: a plate with two holes gives 1
// face and 3 loops.
int ZYLShellFromWireOperator::GetNumberOfFaces() const { return _data->faces; }

int ZYLShellFromWireOperator::GetNumberOfLoops() const { return static_cast<int>(_data->loops.size()); }

int ZYLShellFromWireOperator::CheckAutoCrossing() {
  if (!_data->run) Run();
  // The answer of an earlier call is reused; Run sets it back to -1.
  if (_data->crossing >= 0) return _data->crossing;
  ZYLGeoFactory* factory = GetFactory();
  const double tolerance = factory->GetResolution();
  std::vector<const Built*> pieces;
  std::unordered_map<ZYLCXVertex*, int> uses;
  for (const LoopData& loop : _data->loops)
    for (const Built& b : loop.built) {
      pieces.push_back(&b);
      // Each edge counts once at each of its ends, so a vertex of a simple loop reaches 2, also
      // when one closed edge starts and ends on it.
      ++uses[b.from];
      ++uses[b.to];
    }
  int crossing = 0;
  // Two loops touching at a common vertex bring it to 4. That settles the answer, and the sweep
  // below stops before its first piece.
  for (const auto& [vertex, count] : uses)
    if (count > 2) crossing = 1;
  // The rising order lets the sweep forget a piece for good: once it ends before the current
  // lowest u, it also ends before that of the pieces still to come.
  std::sort(pieces.begin(), pieces.end(), [](const Built* a, const Built* b) { return a->ulo < b->ulo; });
  // The pieces met so far whose u range still reaches the current one
  // (active), found by their lowest v: a short piece (at most reach tall)
  // that meets p in v starts within reach below p, so only that band is
  // read; the taller ones are kept apart and always read. Each p tries its
  // candidates in the order the pieces were met.
  std::vector<double> heights;
  heights.reserve(pieces.size());
  for (const Built* b : pieces) heights.push_back(b->vhi - b->vlo);
  double reach = 0;
  if (!heights.empty()) {
    // Puts the median in place without a full sort; heights no longer match pieces by index
    // afterwards. Heights 1, 1, 2, 3 and 40 have the median 2, so reach is 8 plus the tolerance
    // and the last piece is tall.
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    reach = kTallPieceHeights * heights[heights.size() / 2] + tolerance;
  }
  std::multimap<double, size_t> shortByLowV;
  // Remembers where each short piece sits, so that exactly its entry is erased even when others
  // have the same lowest v; end() marks a piece that is not in the map. Multimap iterators stay
  // valid while other entries come and go.
  std::vector<std::multimap<double, size_t>::iterator> shortAt(pieces.size(), shortByLowV.end());
  std::set<size_t> tall;
  using Expiry = std::pair<double, size_t>;  // highest u, index
  // The comparison is turned round so that the smallest highest u, the next piece to leave, is on
  // top.
  std::priority_queue<Expiry, std::vector<Expiry>, std::greater<Expiry>> expiries;
  std::vector<size_t> candidates;
  ZYLTopOpConverting([&] {
    for (size_t i = 0; i < pieces.size() && !crossing; ++i) {
      const Built* p = pieces[i];
      while (!expiries.empty() && expiries.top().first < p->ulo - tolerance) {
        const size_t gone = expiries.top().second;
        expiries.pop();
        if (shortAt[gone] != shortByLowV.end())
          shortByLowV.erase(shortAt[gone]);
        else
          tall.erase(gone);
      }
      candidates.assign(tall.begin(), tall.end());
      // With p from 10 to 12 in v and a reach of 8, entries from 2 to 12 are read, tolerance
      // aside. A short piece starting at 1 ends at 9 at most and cannot meet p.
      for (auto it = shortByLowV.lower_bound(p->vlo - tolerance - reach);
           it != shortByLowV.end() && it->first <= p->vhi + tolerance; ++it)
        candidates.push_back(it->second);
      std::sort(candidates.begin(), candidates.end());
      for (const size_t k : candidates) {
        const Built* q = pieces[k];
        // The band also lets in short pieces that end below p, and tall ones come in untested, so
        // the v ranges are compared here. The u ranges already meet, thanks to the sort and the
        // expiries.
        if (q->vhi < p->vlo - tolerance || p->vhi < q->vlo - tolerance) continue;
        const ZYLCrvLimits lp(std::min(p->start, p->end), std::max(p->start, p->end));
        const ZYLCrvLimits lq(std::min(q->start, q->end), std::max(q->start, q->end));
        ZYLIntersectionPCrvPCrv meet(factory, p->curve, lp, q->curve, lq, 1);
        meet.Run();
        // A stretch in common counts as a crossing even between neighbours that share a vertex.
        if (meet.GetNumberOfConfusions() > 0) {
          crossing = 1;
          break;
        }
        // Shared vertices, where the two may meet.
        std::vector<ZYLSurParam> shared;
        // Both ends are tried because two edges may share two vertices, as two half circles making
        // a full one do.
        for (ZYLCXVertex* v : {p->from, p->to})
          if (v == q->from || v == q->to) {
            ZYLSurParam uv;
            // The place is read from p's own curve at the parameter of that end, in (u, v) like
            // the meeting points it is compared with.
            p->curve->EvalParam(ZYLCrvParam(v == p->from ? p->start : p->end), uv);
            shared.push_back(uv);
          }
        meet.BeginningPoint();
        while (meet.NextPoint()) {
          ZYLSurParam uv;
          meet.GetPointSurParam(uv);
          const bool atShared = std::any_of(shared.begin(), shared.end(), [&](const ZYLSurParam& s) {
            return std::hypot(s.GetParamU() - uv.GetParamU(), s.GetParamV() - uv.GetParamV()) <= tolerance;
          });
          if (!atShared) {
            crossing = 1;
            break;
          }
        }
        if (crossing) break;
      }
      // A piece is stored after its own tests, so it is not tried against itself and each pair
      // comes up once. The limit must be the same reach as in the band above, or a piece could be
      // missed.
      if (p->vhi - p->vlo <= reach)
        shortAt[i] = shortByLowV.emplace(p->vlo, i);
      else
        tall.insert(i);
      expiries.emplace(p->uhi, i);
    }
  });
  _data->crossing = crossing;
  return crossing;
}

// Returns the operator without running it; it is allocated with new and is the caller's to delete.
ZYLShellFromWireOperator* CreateShellFromClosedWire(ZYLGeoFactory* iFactory, ZYLBody* iWireBody,
                                                    ZYLSurface* iSurface, ZYLKRNJournalList* iJournal) {
  return new ZYLShellFromWireOperator(iFactory, iWireBody, iSurface, iJournal);
}
