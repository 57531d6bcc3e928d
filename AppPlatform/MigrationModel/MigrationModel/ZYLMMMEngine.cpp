// The transfer of a neutral model into a body, in four steps: each face
// is prepared alone (its single C2 piece, its loops chained, the largest
// first), then made alone by the skin operator from its loops' p-curves
// (which meet them end to end and turns them, the outer anticlockwise
// and the holes clockwise in the piece's parameters), what the skin made
// being read back as the face's uses and let go; the skinned faces are
// sewn through the B-rep builder (vertices merged, one edge per model
// edge), and the body is built and checked inside a result scope that
// removes everything on failure.
#include "ZYLMMMEngine.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLFrFNurbsMultiForm.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTypes.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLSkinOperator.h"
#include "ZYLSurface.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* kEngineOp = "MMMEngine";
// Samples per p-curve for the area of a loop in the parameter plane.
constexpr int kAreaSamples = 16;

// One use of an edge by a prepared face: the p-curve walked from a to b.
struct PreparedUse {
  ZYLMMMEdge* edge;
  ZYLPCurve* pcurve;
  double a, b;
};
struct PreparedFace {
  ZYLMMMFace* face;
  ZYLSurface* piece;
  std::vector<std::vector<PreparedUse>> loops;
};

ZYLMathPoint PointAt(const ZYLPCurve* c, double t) {
  ZYLCrvDerivs d;
  c->EvalUpTo(t, ZYLEvalPointOnly, d);
  return d.P;
}
void ParamAt(const ZYLPCurve* c, double t, double& u, double& v) {
  ZYLPCrvDerivs d;
  c->EvalParamAt(t, d);
  u = d.u, v = d.v;
}

// Points (u, v) held as (u, v, 0) in the fitting's forms.
ZYLMathPoint Lifted(double u, double v) { return ZYLMathPoint(u, v, 0); }
// Within this part of the parameter box, p-curves of a chain meet, and a
// curve p-curve's trace is fitted.
constexpr double kChainTolerance = 1e-9;

// The trace in (u, v) of a p-curve over its limits as a form.
ZYLNurbsCurveForm TraceOf(const ZYLPCurve* c, double scale) {
  const double lo = c->GetLimits().GetLow(), hi = c->GetLimits().GetHigh();
  ZYLNurbsCurveForm form;
  if (c->GetType() == ZYLGeoTypePNurbs) {
    const auto* n = static_cast<const ZYLPNurbs*>(c);
    form.knots = n->GetKnotVector();
    for (const ZYLMathPoint2D& p : n->GetControlPoints()) form.poles.push_back(Lifted(p.GetX(), p.GetY()));
    if (n->IsRational())
      for (int32_t i = 1; i <= n->GetNumberOfControlPoints(); ++i) form.weights.push_back(n->GetWeight(i));
    return ZYLNurbsKernel::Segment(form, std::max(lo, form.First()), std::min(hi, form.Last()));
  }
  double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  ParamAt(c, lo, u0, v0);
  ParamAt(c, hi, u1, v1);
  if (c->GetType() == ZYLGeoTypePLine) {
    form.knots = ZYLKnotVector(1, {lo, hi}, {2, 2});
    form.poles = {Lifted(u0, v0), Lifted(u1, v1)};
    return form;
  }
  const auto at = [c](double t) {
    double u = 0, v = 0;
    ParamAt(c, t, u, v);
    return Lifted(u, v);
  };
  if (!ZYLNurbsKernel::FitCubic(at, lo, hi, kChainTolerance * scale, ZYLNurbsKernel::MaxFittingSpans, form))
    form = ZYLNurbsCurveForm();
  return form;
}

// The p-curves of a chain (one surface) joined end to start into one
// p-NURBS of the factory, each run the way that meets the one before;
// null when they do not meet.
ZYLPCurve* JoinChain(ZYLGeoFactory* factory, const std::vector<ZYLPCurve*>& chain) {
  ZYLMathBox2D box;
  double scale = 1.0;
  for (const ZYLPCurve* c : chain) {
    c->GetParamBoxOnLimits(c->GetLimits(), box);
    double lowHigh[4] = {0, 0, 0, 0};
    box.GetExtremities(lowHigh);
    for (const double x : lowHigh) scale = std::max(scale, std::fabs(x));
  }
  const double gap = kChainTolerance * scale * 1e3;
  std::vector<ZYLNurbsCurveForm> traces;
  for (const ZYLPCurve* c : chain) {
    traces.push_back(TraceOf(c, scale));
    if (traces.back().poles.empty()) return nullptr;
  }
  // The first trace runs toward the second.
  const auto meets = [&](const ZYLNurbsCurveForm& a, const ZYLNurbsCurveForm& b) {
    return std::min(a.poles.back().DistanceTo(b.poles.front()), a.poles.back().DistanceTo(b.poles.back())) <= gap;
  };
  if (!meets(traces[0], traces[1])) traces[0] = ZYLNurbsKernel::Reversed(traces[0]);
  std::vector<ZYLMathNurbsMultiForm> forms;
  for (size_t k = 0; k < traces.size(); ++k) {
    if (k > 0 && traces[k - 1].poles.back().DistanceTo(traces[k].poles.front()) > gap)
      traces[k] = ZYLNurbsKernel::Reversed(traces[k]);
    if (k > 0 && traces[k - 1].poles.back().DistanceTo(traces[k].poles.front()) > gap) return nullptr;
    forms.emplace_back(std::vector<ZYLNurbsCurveForm>{traces[k]});
  }
  std::vector<const ZYLMathNurbsMultiForm*> pointers;
  for (const ZYLMathNurbsMultiForm& f : forms) pointers.push_back(&f);
  const ZYLNurbsCurveForm joined = ZYLFrFNurbsMultiForm::Concatenate(pointers, gap)->GetForm(1);
  std::vector<ZYLMathPoint2D> poles;
  for (const ZYLMathPoint& p : joined.poles) poles.emplace_back(p.GetX(), p.GetY());
  return factory->CreatePNurbs(chain.front()->GetSurface(), joined.knots, poles, joined.weights);
}

// The direction a use walks its p-curve at its start.
ZYLMathVector Tangent(const PreparedUse& use) {
  ZYLCrvDerivs d;
  use.pcurve->EvalUpTo(use.a, ZYLEvalFirstOrder, d);
  return use.b >= use.a ? d.D1 : -d.D1;
}

// Twice the signed area of a loop in the parameter plane.
double LoopArea(const std::vector<PreparedUse>& loop) {
  double area = 0;
  double pu = 0, pv = 0;
  bool first = true;
  double fu = 0, fv = 0;
  for (const PreparedUse& use : loop)
    for (int k = 0; k <= kAreaSamples; ++k) {
      double u = 0, v = 0;
      ParamAt(use.pcurve, use.a + (use.b - use.a) * k / kAreaSamples, u, v);
      if (first)
        fu = u, fv = v, first = false;
      else
        area += pu * v - u * pv;
      pu = u, pv = v;
    }
  return area + (pu * fv - fu * pv);
}

void Reverse(std::vector<PreparedUse>& loop) {
  std::reverse(loop.begin(), loop.end());
  for (PreparedUse& use : loop) std::swap(use.a, use.b);
}

// Vertices merged within a distance: a hash of cells of that size.
class VertexGrid {
 public:
  explicit VertexGrid(double size) : _size(size) {}
  int Find(const ZYLMathPoint& p) const {
    const long x = Cell(p.GetX()), y = Cell(p.GetY()), z = Cell(p.GetZ());
    int best = -1;
    double bestDistance = _size;
    for (long i = x - 1; i <= x + 1; ++i)
      for (long j = y - 1; j <= y + 1; ++j)
        for (long k = z - 1; k <= z + 1; ++k) {
          const auto at = _cells.find(Key(i, j, k));
          if (at == _cells.end()) continue;
          for (const int v : at->second)
            if (const double d = _points[v].DistanceTo(p); d <= bestDistance) best = v, bestDistance = d;
        }
    return best;
  }
  int Add(const ZYLMathPoint& p) {
    _points.push_back(p);
    const int index = static_cast<int>(_points.size()) - 1;
    _cells[Key(Cell(p.GetX()), Cell(p.GetY()), Cell(p.GetZ()))].push_back(index);
    return index;
  }
  const ZYLMathPoint& Point(int i) const { return _points[i]; }

 private:
  long Cell(double x) const { return static_cast<long>(std::floor(x / _size)); }
  static uint64_t Key(long i, long j, long k) {
    return (static_cast<uint64_t>(i) * 73856093u) ^ (static_cast<uint64_t>(j) * 19349663u) ^
           (static_cast<uint64_t>(k) * 83492791u);
  }
  double _size;
  std::vector<ZYLMathPoint> _points;
  std::unordered_map<uint64_t, std::vector<int>> _cells;
};

}  // namespace

// The steps of one transfer, with the engine's lists.
class ZYLMMMTransfer {
 public:
  explicit ZYLMMMTransfer(ZYLMMMEngine& engine) : _engine(engine) {}
  ZYLBody* Run(ZYLMMMObject* root);

 private:
  void Fail(ZYLMMMObject* object, const char* error, ZYLMMMObject* geometry = nullptr) {
    _engine._failures.push_back({object, error, geometry});
  }
  bool Prepare(ZYLMMMFace* face, PreparedFace& prepared);
  // The prepared face made by the skin operator; its loops become the
  // skin's, walked as the skin turned them (for a face of sense -1 the
  // other way round: seen from its side). False, with the reason, when
  // the skin refuses the loops.
  bool Skin(PreparedFace& prepared, const char*& error);
  // The p-curves on the pieces that each use of the loop may take.
  bool Candidates(const ZYLMMMLoop* loop, const std::unordered_set<ZYLSurface*>& pieces,
                  std::vector<std::vector<ZYLPCurve*>>& candidates, const char*& error);
  // The loop's uses chained end to start through those candidates.
  bool ChainLoop(const ZYLMMMLoop* loop, const std::vector<std::vector<ZYLPCurve*>>& candidates,
                 std::vector<PreparedUse>& out, const char*& error);

  ZYLMMMEngine& _engine;
  // The joined p-curve of each chain of several.
  std::unordered_map<const ZYLMMMPCurve*, ZYLPCurve*> _joined;
};

bool ZYLMMMTransfer::Candidates(const ZYLMMMLoop* loop, const std::unordered_set<ZYLSurface*>& pieces,
                                std::vector<std::vector<ZYLPCurve*>>& candidates, const char*& error) {
  for (const auto& [edge, sense] : loop->GetEdges()) {
    std::vector<ZYLPCurve*> mine;
    for (const auto& [pcurve, psense] : edge->GetPCurves()) {
      const std::vector<ZYLPCurve*>& chain = pcurve->GetPCurves();
      size_t on = 0;
      for (ZYLPCurve* c : chain) on += (c && pieces.count(c->GetSurface())) ? 1 : 0;
      if (on == 0) continue;
      if (on != chain.size()) return error = "an edge on several C2 pieces of the face", false;
      for (const ZYLPCurve* c : chain)
        if (c->GetSurface() != chain.front()->GetSurface())
          return error = "an edge on several C2 pieces of the face", false;
      if (chain.size() == 1) {
        mine.push_back(chain.front());
        continue;
      }
      // Pieces of one edge on one C2 piece (cut where its curve is not C2)
      // make one p-curve.
      auto& joined = _joined[pcurve];
      if (!joined) joined = JoinChain(_engine.GetFactory(), chain);
      if (!joined) return error = "an edge whose p-curves do not join", false;
      mine.push_back(joined);
    }
    if (mine.empty()) return error = "open loop: an edge without p-curve on the face", false;
    candidates.push_back(std::move(mine));
  }
  return true;
}

bool ZYLMMMTransfer::ChainLoop(const ZYLMMMLoop* loop, const std::vector<std::vector<ZYLPCurve*>>& candidates,
                               std::vector<PreparedUse>& out, const char*& error) {
  if (candidates.empty()) return error = "empty loop", false;
  const double gap = _engine.GetGap();
  const size_t n = candidates.size();
  const auto limits = [](const ZYLPCurve* c, double& lo, double& hi) {
    lo = c->GetLimits().GetLow(), hi = c->GetLimits().GetHigh();
  };
  // Greedy chaining from each start; the first that closes wins.
  for (ZYLPCurve* first : candidates.front())
    for (const bool along : {true, false}) {
      std::vector<PreparedUse> chain;
      std::unordered_set<ZYLPCurve*> taken;
      double lo = 0, hi = 0;
      limits(first, lo, hi);
      chain.push_back({loop->GetEdges()[0].first, first, along ? lo : hi, along ? hi : lo});
      taken.insert(first);
      bool ok = true;
      for (size_t k = 1; k < n && ok; ++k) {
        const PreparedUse& last = chain.back();
        const ZYLMathPoint end = PointAt(last.pcurve, last.b);
        double eu = 0, ev = 0;
        ParamAt(last.pcurve, last.b, eu, ev);
        double best = -1;
        PreparedUse pick{loop->GetEdges()[k].first, nullptr, 0, 0};
        for (ZYLPCurve* c : candidates[k]) {
          if (taken.count(c)) continue;
          limits(c, lo, hi);
          for (const bool dir : {true, false}) {
            const double a = dir ? lo : hi;
            if (!(PointAt(c, a).DistanceTo(end) <= gap)) continue;
            double u = 0, v = 0;
            ParamAt(c, a, u, v);
            const double d = std::hypot(u - eu, v - ev);
            if (best < 0 || d < best) best = d, pick.pcurve = c, pick.a = a, pick.b = dir ? hi : lo;
          }
        }
        if (!pick.pcurve)
          ok = false;
        else
          chain.push_back(pick), taken.insert(pick.pcurve);
      }
      if (!ok) continue;
      if (!(PointAt(chain.back().pcurve, chain.back().b).DistanceTo(PointAt(first, chain.front().a)) <= gap)) continue;
      out = std::move(chain);
      return true;
    }
  return error = "open loop", false;
}

bool ZYLMMMTransfer::Prepare(ZYLMMMFace* face, PreparedFace& prepared) {
  ZYLMMMSurface* surface = face->GetSurface();
  if (!surface) return Fail(face, "no surface"), false;
  if (face->GetLoops().empty()) return Fail(face, "no loop", surface), false;
  std::unordered_set<ZYLSurface*> pieces;
  for (ZYLSurface* s : surface->GetC2Pieces())
    if (s) pieces.insert(s);
  prepared.face = face;
  prepared.piece = nullptr;
  // The p-curves each use may take, then the pieces every use reaches.
  std::vector<std::vector<std::vector<ZYLPCurve*>>> candidates(face->GetLoops().size());
  const char* error = nullptr;
  for (size_t l = 0; l < candidates.size(); ++l)
    if (!Candidates(face->GetLoops()[l], pieces, candidates[l], error)) return Fail(face, error, surface), false;
  std::unordered_set<ZYLSurface*> common = pieces;
  for (const auto& loop : candidates)
    for (const auto& use : loop) {
      std::unordered_set<ZYLSurface*> reached;
      for (const ZYLPCurve* c : use) reached.insert(c->GetSurface());
      for (auto it = common.begin(); it != common.end();) it = reached.count(*it) ? std::next(it) : common.erase(it);
    }
  if (common.empty()) return Fail(face, "face on several C2 pieces", surface), false;
  // The first piece of the surface's order that every use reaches.
  for (ZYLSurface* s : surface->GetC2Pieces())
    if (s && common.count(s)) {
      prepared.piece = s;
      break;
    }
  std::vector<double> areas;
  for (size_t l = 0; l < candidates.size(); ++l) {
    for (auto& use : candidates[l])
      use.erase(
          std::remove_if(use.begin(), use.end(), [&](const ZYLPCurve* c) { return c->GetSurface() != prepared.piece; }),
          use.end());
    std::vector<PreparedUse> uses;
    if (!ChainLoop(face->GetLoops()[l], candidates[l], uses, error)) return Fail(face, error, surface), false;
    areas.push_back(LoopArea(uses));
    prepared.loops.push_back(std::move(uses));
  }
  // The largest loop first, anticlockwise seen from the face's side; the
  // holes clockwise.
  size_t outer = 0;
  for (size_t i = 1; i < areas.size(); ++i)
    if (std::fabs(areas[i]) > std::fabs(areas[outer])) outer = i;
  std::swap(prepared.loops[0], prepared.loops[outer]);
  std::swap(areas[0], areas[outer]);
  for (size_t i = 0; i < areas.size(); ++i)
    if ((i == 0) != (areas[i] * face->GetSense() > 0)) Reverse(prepared.loops[i]);
  return true;
}

bool ZYLMMMTransfer::Skin(PreparedFace& p, const char*& error) {
  ZYLGeoFactory* factory = _engine.GetFactory();
  // The uses of the face by p-curve (each p-curve serves one use).
  std::unordered_map<const ZYLPCurve*, const PreparedUse*> byPCurve;
  std::vector<std::vector<ZYLPCurve*>> pcurves;
  std::vector<std::vector<ZYLCrvLimits>> limits;
  for (const std::vector<PreparedUse>& loop : p.loops) {
    pcurves.emplace_back();
    limits.emplace_back();
    for (const PreparedUse& use : loop) {
      if (!byPCurve.emplace(use.pcurve, &use).second) return error = "a p-curve of two uses of the face", false;
      pcurves.back().push_back(use.pcurve);
      limits.back().emplace_back(std::min(use.a, use.b), std::max(use.a, use.b));
    }
  }
  std::vector<std::vector<PreparedUse>> loops;
  try {
    // Never kept: the skin and all it made go when the scope closes.
    ZYLTopResultScope discard(factory);
    ZYLSkinOperator skin(factory, static_cast<int>(pcurves[0].size()), pcurves[0].data(), limits[0].data(), nullptr,
                         ZYLBodyFreezeOff);
    skin.SetTolerance(_engine.GetGap());
    for (size_t l = 1; l < pcurves.size(); ++l)
      skin.AddInternalLoop(static_cast<int>(pcurves[l].size()), pcurves[l].data(), limits[l].data());
    skin.Run();
    ZYLBody* body = skin.GetResult();
    ZYLDomain* shell = body && body->GetNbDomains() >= 1 ? body->GetDomain(1) : nullptr;
    auto* face = shell && shell->GetNbCellUses() == 1 ? dynamic_cast<ZYLFace*>(shell->GetCell(1, nullptr)) : nullptr;
    if (!face) return error = "the skin made no face", false;
    for (int k = 1; k <= face->GetNbDomains(); ++k) {
      ZYLDomain* loop = face->GetDomain(k);
      if (!loop || loop->GetLowDimension() != 1) continue;
      std::vector<PreparedUse> uses;
      for (int rank = 1; rank <= loop->GetNbCellUses(); ++rank) {
        short orientation = 0;
        auto* edge = dynamic_cast<ZYLEdge*>(loop->GetCell(rank, &orientation));
        ZYLPCurve* pcurve = edge ? edge->GetGeometryOnFace(face, 2, nullptr, nullptr, nullptr) : nullptr;
        const auto found = pcurve ? byPCurve.find(pcurve) : byPCurve.end();
        if (found == byPCurve.end() || (orientation != 1 && orientation != -1))
          return error = "a skin edge of no use of the face", false;
        const PreparedUse& given = *found->second;
        const double low = std::min(given.a, given.b), high = std::max(given.a, given.b);
        // The edge runs along its p-curve from the low end, unless its
        // start vertex lies at the high end.
        ZYLVertex *start = nullptr, *end = nullptr;
        edge->GetVertices(&start, &end);
        bool fromLow = true;
        if (start && end && start != end && start->GetPoint()) {
          const ZYLMathPoint at = start->GetPoint()->GetMathPoint();
          fromLow = at.DistanceTo(PointAt(pcurve, low)) <= at.DistanceTo(PointAt(pcurve, high));
        }
        const bool forward = (orientation == 1) == fromLow;
        uses.push_back({given.edge, pcurve, forward ? low : high, forward ? high : low});
      }
      loops.push_back(std::move(uses));
    }
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return error = "the skin operator refused the loops", false;
  }
  if (loops.size() != p.loops.size()) return error = "the skin made other loops", false;
  // The largest loop first; seen from the face's side.
  size_t outer = 0;
  for (size_t i = 1; i < loops.size(); ++i)
    if (std::fabs(LoopArea(loops[i])) > std::fabs(LoopArea(loops[outer]))) outer = i;
  std::swap(loops[0], loops[outer]);
  if (p.face->GetSense() < 0)
    for (std::vector<PreparedUse>& loop : loops) Reverse(loop);
  p.loops = std::move(loops);
  return true;
}

ZYLBody* ZYLMMMTransfer::Run(ZYLMMMObject* root) {
  if (!root) ZYLMMMBadInput(kEngineOp, "no root");
  std::vector<ZYLMMMFace*> faces;
  const auto addShell = [&](const ZYLMMMShell* shell) {
    for (const auto& [face, sense] : shell->GetFaces()) faces.push_back(face);
  };
  switch (root->GetType()) {
    case ZYLMMMTypeFace:
      faces.push_back(static_cast<ZYLMMMFace*>(root));
      break;
    case ZYLMMMTypeShell:
      addShell(static_cast<ZYLMMMShell*>(root));
      break;
    case ZYLMMMTypeVolume:
      for (const ZYLMMMShell* shell : static_cast<ZYLMMMVolume*>(root)->GetShells()) addShell(shell);
      break;
    default:
      return Fail(root, "root is no face, shell or volume"), nullptr;
  }
  ZYLGeoFactory* factory = _engine.GetFactory();
  std::vector<ZYLMMMSurface*> asked;
  struct Forget {
    std::vector<ZYLMMMSurface*>& surfaces;
    bool keep = false;
    ~Forget() {
      if (!keep)
        for (ZYLMMMSurface* s : surfaces) s->ForgetC2Pieces();
    }
  } forget{asked};
  std::vector<PreparedFace> prepared;
  for (ZYLMMMFace* face : faces) {
    if (face->GetSurface()) asked.push_back(face->GetSurface());
    PreparedFace p;
    const char* refused = nullptr;
    if (!Prepare(face, p)) continue;
    if (Skin(p, refused))
      prepared.push_back(std::move(p));
    else
      Fail(face, refused, face->GetSurface());
  }
  if (prepared.empty()) return Fail(root, "no face built"), nullptr;

  ZYLTopBrepBuilder builder(factory);
  VertexGrid vertices(_engine.GetGap());
  const auto vertexOf = [&](const ZYLMathPoint& p) {
    int v = vertices.Find(p);
    if (v < 0) v = vertices.Add(p), builder.AddVertex(p);
    return v;
  };
  struct EdgeRecord {
    int index, from, to, uses;
    PreparedUse first;
  };
  std::unordered_map<ZYLMMMEdge*, EdgeRecord> edges;
  for (const PreparedFace& p : prepared) {
    const int face = builder.AddFace(p.piece, 0, 0, p.face->GetSense());
    for (const std::vector<PreparedUse>& loop : p.loops) {
      std::vector<std::pair<int, short>> uses;
      for (const PreparedUse& use : loop) {
        const int from = vertexOf(PointAt(use.pcurve, use.a)), to = vertexOf(PointAt(use.pcurve, use.b));
        auto at = edges.find(use.edge);
        if (at == edges.end()) {
          // The edge runs along its first use's p-curve, as the builder
          // lays its curve.
          PreparedUse along = use;
          if (along.a > along.b) std::swap(along.a, along.b);
          const bool forward = use.a <= use.b;
          const int start = forward ? from : to, end = forward ? to : from;
          at = edges.emplace(use.edge, EdgeRecord{builder.AddEdge(start, end), start, end, 0, along}).first;
        }
        EdgeRecord& record = at->second;
        short side = 1;
        if (from == to && record.from == from && record.to == to)
          side = Tangent(use) * Tangent(record.first) > 0 ? 1 : -1;
        else if (from == record.from && to == record.to)
          side = 1;
        else if (from == record.to && to == record.from)
          side = -1;
        else
          return Fail(root, "an edge between different vertices on its faces", p.face), nullptr;
        ++record.uses;
        if (record.uses > 2) return Fail(root, "an edge of more than two faces", p.face), nullptr;
        builder.AddUse(record.index, {face, side, use.pcurve, side == 1 ? use.a : use.b, side == 1 ? use.b : use.a});
        uses.emplace_back(record.index, side);
      }
      builder.AddLoop(face, std::move(uses));
    }
  }
  bool closed = true;
  for (const auto& [edge, record] : edges) closed = closed && record.uses == 2;
  ZYLBody* body = builder.Build(!closed);
  if (!body) return Fail(root, "no body made"), nullptr;
  if (body->Check() != 0) return Fail(root, "the body fails its check-up"), nullptr;
  forget.keep = true;
  return body;
}

ZYLMMMEngine::ZYLMMMEngine(ZYLGeoFactory* factory, double resolution, double gap)
    : _factory(factory), _resolution(resolution), _gap(gap) {
  if (!factory) ZYLMMMBadInput(kEngineOp, "no factory");
  if (!(resolution > 0) || !(gap > 0) || !std::isfinite(resolution) || !std::isfinite(gap))
    ZYLMMMBadInput(kEngineOp, "tolerances");
}

ZYLMMMEngine::~ZYLMMMEngine() = default;

void ZYLMMMEngine::Adopt(ZYLMMMObject* object) {
  _objects.emplace_back(object);
  if (object->GetId() != 0) _byId.emplace(object->GetId(), object);
}

ZYLMMMObject* ZYLMMMEngine::Find(ZYLMMMId id) const {
  if (id == 0) return nullptr;
  const auto at = _byId.find(id);
  return at == _byId.end() ? nullptr : at->second;
}

ZYLBody* ZYLMMMEngine::Transfer(ZYLMMMObject* root) {
  // Everything made from here (C2 pieces included) goes with the body, or
  // away on failure.
  ZYLTopResultScope scope(_factory);
  ZYLBody* body = TransferInScope(root);
  if (body) scope.Keep(body);
  return body;
}

ZYLBody* ZYLMMMEngine::TransferInScope(ZYLMMMObject* root) {
  _failures.clear();
  return ZYLMMMTransfer(*this).Run(root);
}

int ZYLMMMEngine::GetUnsuccessfullObjects(std::vector<ZYLMMMObject*>& objects, std::vector<std::string>& errors,
                                          std::vector<ZYLMMMObject*>& geometries) const {
  for (const Failure& f : _failures) {
    objects.push_back(f.object);
    errors.push_back(f.error);
    geometries.push_back(f.geometry);
  }
  return static_cast<int>(_failures.size());
}
