/*
 * Sews a surface's C2 pieces into one body. Migrate opens a result scope, gets the pieces from
 * MakeC2 and hands them to SewPieces, which builds a shell of faces, loops and edges for
 * TransferInScope. Neighbouring pieces join because they look up their corners and edges in tables
 * that last for the whole call.
 */
#include "ZYLKZNGXEngine.h"

#include <cmath>
#include <map>

#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLSurface.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* kKZNGXOp = "KZNGXEngine";

// The surface of the sewn pieces: its C2 pieces are given.
class PiecesSurface : public ZYLMMMSurface {
 public:
  PiecesSurface(ZYLMMMEngine* engine, std::vector<ZYLSurface*> pieces, int nU, int nV)
      : ZYLMMMSurface(engine, 0), _pieces(std::move(pieces)), _nU(nU), _nV(nV) {}

 protected:
  void MakeC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV, int) override {
    pieces = _pieces, nU = _nU, nV = _nV;
  }

 private:
  std::vector<ZYLSurface*> _pieces;
  int _nU, _nV;
};

}  // namespace

// The 1.0 only fills the argument when the factory is null, so that the base constructor gets to
// refuse it before anything is called on it.
ZYLKZNGXEngine::ZYLKZNGXEngine(ZYLGeoFactory* factory, double gap, ZYLKRNJournalList* journal)
    : ZYLMMMEngine(factory, factory ? factory->GetResolution() : 1.0, gap), _journal(journal) {}

ZYLBody* ZYLKZNGXEngine::SewPieces(const std::vector<ZYLSurface*>& pieces, int nU, int nV) {
  ZYLGeoFactory* factory = GetFactory();
  auto* surface = new PiecesSurface(this, pieces, nU, nV);
  auto* shell = new ZYLMMMShell(this, 0);
  // Corners merged within the gap; a border is one edge per pair of
  // corners.
  std::vector<ZYLMathPoint> corners;
  // Answers the first kept corner within the gap, else adds p. A kept corner never moves, so the
  // order of the pieces decides which point stands for a cluster.
  const auto cornerOf = [&](const ZYLMathPoint& p) {
    for (size_t i = 0; i < corners.size(); ++i)
      if (corners[i].DistanceTo(p) <= GetGap()) return static_cast<int>(i);
    corners.push_back(p);
    return static_cast<int>(corners.size()) - 1;
  };
  std::map<std::pair<int, int>, ZYLMMMEdge*> edges;
  for (ZYLSurface* piece : pieces) {
    if (!piece) continue;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    piece->GetLimits().GetExtremities(u0, u1, v0, v1);
    const ZYLSurParam uv[4] = {ZYLSurParam(u0, v0), ZYLSurParam(u1, v0), ZYLSurParam(u1, v1), ZYLSurParam(u0, v1)};
    int id[4];
    for (int k = 0; k < 4; ++k) id[k] = cornerOf(piece->EvalPoint(uv[k]));
    auto* face = new ZYLMMMFace(this, 0);
    face->SetSurface(surface, 1);
    auto* loop = new ZYLMMMLoop(this, 0);
    for (int k = 0; k < 4; ++k) {
      const ZYLSurParam& a = uv[k];
      const ZYLSurParam& b = uv[(k + 1) % 4];
      // A border that shrinks to a point (a pole) is no edge.
      const ZYLMathPoint mid =
          piece->EvalPoint(ZYLSurParam((a.GetParamU() + b.GetParamU()) / 2, (a.GetParamV() + b.GetParamV()) / 2));
      // Equal ends alone do not make a pole, since a whole turn also ends where it starts. On a
      // cylinder of radius 2 the middle of the bottom border lies 4 from its corner, so the border
      // stays, with key (0, 0). Both borders along the axis get (0, 1) and share one edge.
      if (id[k] == id[(k + 1) % 4] && mid.DistanceTo(corners[id[k]]) <= GetGap()) continue;
      const std::pair<int, int> key(std::min(id[k], id[(k + 1) % 4]), std::max(id[k], id[(k + 1) % 4]));
      ZYLMMMEdge*& edge = edges[key];
      if (!edge) edge = new ZYLMMMEdge(this, 0);
      ZYLPCurve* line = factory->CreatePLine(piece, a, b);
      edge->AddPCurve(new ZYLMMMPCurve({line}, this, 0, 0), 1);
      loop->AddEdge(edge, 1);
    }
    face->AddLoop(loop);
    shell->AddFace(face, 1);
  }
  return TransferInScope(shell);
}

ZYLKZNGXSurface::ZYLKZNGXSurface(ZYLKZNGXEngine* engine) : _engine(engine) {
  if (!engine) ZYLMMMBadInput(kKZNGXOp, "no engine");
}

int ZYLKZNGXSurface::Migrate(ZYLBody*& body) {
  body = nullptr;
  // Opened before MakeC2 so that the pieces are made inside it too; only a body that reaches Keep
  // is kept.
  ZYLTopResultScope scope(_engine->GetFactory());
  std::vector<ZYLSurface*> pieces;
  int nU = 0, nV = 0;
  MakeC2(pieces, nU, nV, 0);
  body = _engine->SewPieces(pieces, nU, nV);
  if (!body) return 0;
  scope.Keep(body);
  return 1;
}
