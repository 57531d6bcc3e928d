// Transfer of a grid of planar quads (each its own face on its own plane,
// neighbours sharing their edges by identifier) into one open shell, beside
// Open CASCADE's sewing of the same quads (BRepBuilderAPI_Sewing). The
// model, and the peer's faces, are made before the clock runs; the body is
// removed between runs outside it. Arg: quads along a side (100: 10,000
// quads; 317: about 100,000).
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <TopoDS_Face.hxx>

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLDXKZEngine.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"

namespace {

class OnePiece : public ZYLDXKZSurfaceSource {
 public:
  explicit OnePiece(ZYLSurface* piece) : _piece(piece) {}
  void CreateC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV) override { pieces = {_piece}, nU = nV = 1; }

 private:
  ZYLSurface* _piece;
};

// Corner (i, j) of the grid.
gp_Pnt Corner(int i, int j) { return gp_Pnt(i, j, 0); }
ZYLMathPoint Ours(const gp_Pnt& p) { return ZYLMathPoint(p.X(), p.Y(), p.Z()); }

void TransferQuads(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZYLGeoFactoryKRN factory;
  ZYLDXKZEngine engine(&factory, 0.001, 0.1);
  std::vector<std::unique_ptr<OnePiece>> sources;
  auto* shell = new ZYLDXKZShell(&engine, 1);
  // Edge identifiers: horizontal (i, j)-(i+1, j) and vertical (i, j)-(i, j+1).
  const auto edgeId = [n](int i, int j, bool horizontal) {
    return ZYLMMMId(10) + (ZYLMMMId(i) * (n + 1) + j) * 2 + (horizontal ? 0 : 1);
  };
  const ZYLSurParam uv[4] = {ZYLSurParam(0, 0), ZYLSurParam(1, 0), ZYLSurParam(1, 1), ZYLSurParam(0, 1)};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // A quad's plane: its corner (i, j) and its two sides.
      const ZYLMathPoint o = Ours(Corner(i, j));
      const ZYLMathVector U = Ours(Corner(i + 1, j)) - o, V = Ours(Corner(i, j + 1)) - o;
      ZYLPlane* plane = factory.CreatePlane(o, U, V, ZYLSurLimits(0, 0, 1, 1));
      sources.push_back(std::make_unique<OnePiece>(plane));
      auto* face = new ZYLDXKZFace(ZYLBaseUnknown_var(), &engine, 0);
      face->SetSurface(new ZYLDXKZSurface(sources.back().get(), &engine, 0), 1);
      auto* loop = new ZYLDXKZLoop(ZYLBaseUnknown_var(), &engine, face, 0);
      const ZYLMMMId ids[4] = {edgeId(i, j, true), edgeId(i + 1, j, false), edgeId(i, j + 1, true),
                               edgeId(i, j, false)};
      for (int k = 0; k < 4; ++k) {
        ZYLMMMObject* found = engine.Find(ids[k]);
        auto* edge = found ? static_cast<ZYLDXKZEdge*>(found) : new ZYLDXKZEdge(&engine, ids[k]);
        loop->AddEdge(edge, 1);
        edge->AddPCurve(new ZYLDXKZPCurve({factory.CreatePLine(plane, uv[k], uv[(k + 1) % 4])}, &engine, 0, 0), 1);
      }
      face->AddLoop(loop);
      shell->AddFace(face, 1);
    }
  for (auto _ : state) {
    ZYLBody* body = engine.Transfer(shell);
    if (!body) {
      state.SkipWithError("no body");
      break;
    }
    state.PauseTiming();
    factory.Remove(body);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

void SewQuads(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<TopoDS_Face> faces;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const gp_Pnt o = Corner(i, j), a = Corner(i + 1, j), b = Corner(i, j + 1);
      const gp_Pnt c(a.X() + b.X() - o.X(), a.Y() + b.Y() - o.Y(), a.Z() + b.Z() - o.Z());
      faces.push_back(BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakePolygon(o, a, c, b, Standard_True).Wire()).Face());
    }
  for (auto _ : state) {
    BRepBuilderAPI_Sewing sewing(0.1);
    for (const TopoDS_Face& f : faces) sewing.Add(f);
    sewing.Perform();
    benchmark::DoNotOptimize(sewing.SewedShape());
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

}  // namespace

BENCHMARK(TransferQuads)->Arg(100)->Arg(317)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SewQuads)->Arg(100)->Arg(317)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
