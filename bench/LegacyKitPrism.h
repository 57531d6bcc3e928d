// The prism over a regular n-gon (unit sides unless given) used by the import
// benchmarks: as a kit volume (each edge one kit edge shared by its two
// faces) and, for the peer, Open CASCADE sewing the same faces
// (BRepBuilderAPI_Sewing) into a solid (BRepBuilderAPI_MakeSolid). Items
// are side faces, so the rate gives the time per face.
#ifndef LegacyKitPrism_h
#define LegacyKitPrism_h

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ZYLLegacyModelBuilder.h"

namespace legacy_kit_prism {

constexpr double kHeight = 10.0;

// The corners of the regular n-gon of sides of the given length.
inline std::vector<ZYLLegacyPoint3> Corners(int n, double z, double side = 1.0) {
  const double r = 0.5 * side / std::sin(M_PI / n);
  std::vector<ZYLLegacyPoint3> corners;
  for (int k = 0; k < n; ++k) corners.push_back({r * std::cos(2 * M_PI * k / n), r * std::sin(2 * M_PI * k / n), z});
  return corners;
}

// The prism as a kit volume: each edge one kit edge shared by its two
// faces, each face's loop anticlockwise seen from outside.
inline ZYLLegacyElement_var KitPrism(ZYLLegacyModelBuilder& kit, int n, double side = 1.0) {
  const std::vector<ZYLLegacyPoint3> low = Corners(n, 0, side), high = Corners(n, kHeight, side);
  std::vector<ZYLLegacyElement_var> vl, vh, bottom, top, up;
  for (int k = 0; k < n; ++k) vl.push_back(kit.Vertex(low[k])), vh.push_back(kit.Vertex(high[k]));
  for (int k = 0; k < n; ++k) {
    const int j = (k + 1) % n;
    bottom.push_back(kit.Edge(kit.Line(low[k], low[j]), vl[k], vl[j]));
    top.push_back(kit.Edge(kit.Line(high[k], high[j]), vh[k], vh[j]));
    up.push_back(kit.Edge(kit.Line(low[k], high[k]), vl[k], vh[k]));
  }
  std::vector<ZYLLegacyElement_var> faces;
  for (int k = 0; k < n; ++k) {
    const int j = (k + 1) % n;
    const ZYLLegacyPoint3 a = low[k], b = low[j];
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double len = std::hypot(dx, dy);
    ZYLLegacyElement_var plane = kit.Plane(a, {dy / len, -dx / len, 0}, {dx / len, dy / len, 0}, 0, len, 0, kHeight);
    ZYLLegacyElement_var loop = kit.Loop(
        {kit.EdgeUse(bottom[k], 0), kit.EdgeUse(up[j], 0), kit.EdgeUse(top[k], 1), kit.EdgeUse(up[k], 1)}, 1);
    faces.push_back(kit.Face(plane, {loop}));
  }
  const double r = 0.5 * side / std::sin(M_PI / n) + 1;
  std::vector<ZYLLegacyElement_var> bottomUses, topUses;
  for (int k = n - 1; k >= 0; --k) bottomUses.push_back(kit.EdgeUse(bottom[k], 1));
  for (int k = 0; k < n; ++k) topUses.push_back(kit.EdgeUse(top[k], 0));
  faces.push_back(kit.Face(kit.Plane({0, 0, 0}, {0, 0, -1}, {1, 0, 0}, -r, r, -r, r), {kit.Loop(bottomUses, 1)}));
  faces.push_back(kit.Face(kit.Plane({0, 0, kHeight}, {0, 0, 1}, {1, 0, 0}, -r, r, -r, r), {kit.Loop(topUses, 1)}));
  ZYLLegacyElement_var shell = kit.Shell(faces);
  return kit.Add(ZYLLegacyKind::Volume, "prism", {}, {}, {shell});
}

inline void SewPrismPeerOfSide(benchmark::State& state, double side) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<ZYLLegacyPoint3> low = Corners(n, 0, side), high = Corners(n, kHeight, side);
    const auto P = [](const ZYLLegacyPoint3& p) { return gp_Pnt(p[0], p[1], p[2]); };
    std::vector<TopoDS_Face> faces;
    for (int k = 0; k < n; ++k) {
      const int j = (k + 1) % n;
      BRepBuilderAPI_MakePolygon side(P(low[k]), P(low[j]), P(high[j]), P(high[k]), true);
      faces.push_back(BRepBuilderAPI_MakeFace(side.Wire(), true).Face());
    }
    BRepBuilderAPI_MakePolygon bottom, top;
    for (int k = 0; k < n; ++k) bottom.Add(P(low[k])), top.Add(P(high[k]));
    bottom.Close(), top.Close();
    faces.push_back(BRepBuilderAPI_MakeFace(bottom.Wire(), true).Face());
    faces.push_back(BRepBuilderAPI_MakeFace(top.Wire(), true).Face());
    state.ResumeTiming();
    BRepBuilderAPI_Sewing sewing(1e-3);
    for (const TopoDS_Face& f : faces) sewing.Add(f);
    sewing.Perform();
    BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(sewing.SewedShape()));
    benchmark::DoNotOptimize(solid.Solid());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

inline void SewPrismPeer(benchmark::State& state) { SewPrismPeerOfSide(state, 1.0); }

}  // namespace legacy_kit_prism

#endif
