// VRP files written and read back, and fixture parts served by the two
// toolkit fakes.
//
// BM_WriteVRP / BM_ReadVRP: 100 faces of N triangles each (N = 2500, 10000,
// 40000: 1x, 4x, 16x the work) through the face builder, WriteVRP and
// ZYLVRPReader. BM_ProTessellation / BM_UgFaceting: 1000 parts of one
// `grid 100 50` surface or body (10000 triangles) served through
// prodb_surface_tessellation, or UF_FACET_facet_solid and the facet queries;
// the live objects of each fake are checked to be at most one between parts
// and zero after the session.
//
// No outside library does this work (the formats and the toolkits are this
// system's stand-ins), so there is no side-by-side figure: WriteVRP is set
// against writing the same bytes with one fwrite (BM_RawWrite).
#include "ZYLProToolkit.h"
#include "ZYLProToolkitTesting.h"
#include "ZYLUgOpenApi.h"
#include "ZYLUgOpenApiTesting.h"
#include "ZYLVRPReader.h"
#include "ZYLViewerExport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The items figures multiply this by the triangle count, so the VRP and raw rates read as
// triangles per second: 100 faces of 40000 triangles are 4,000,000 items an iteration.
constexpr int ZYLBenchFaces = 100;
constexpr int ZYLBenchParts = 1000;

std::string Scratch() {
  // The lambda runs on the first call only, so one folder serves the whole process and files made
  // by one benchmark can be found again by a later one.
  static std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zylbenchXXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a writable string
    // and not a literal.
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}

// A strip of N triangles over N + 2 vertices.
struct Strip {
  std::vector<float> coordinates, normals;
  std::vector<int> indices;
  explicit Strip(int iTriangles) {
    for (int v = 0; v < iTriangles + 2; ++v) {
      // Integer division walks the vertices in pairs along x while y alternates between 0 and 1:
      // vertex 5 lands at (2, 1, 0).
      coordinates.insert(coordinates.end(), {float(v / 2), float(v % 2), 0.f});
      normals.insert(normals.end(), {0.f, 0.f, 1.f});
    }
    // An index is an offset into the coordinate array, not a vertex number, hence the factor of 3.
    // Triangle t joins vertices t, t + 1 and t + 2, so t = 2 gives 6, 9, 12. The last triangle
    // ends on vertex N + 1, the reason for the two extra vertices.
    for (int t = 0; t < iTriangles; ++t) indices.insert(indices.end(), {3 * t, 3 * t + 3, 3 * t + 6});
  }
};

// The builder calls pass no handle to one another, so the representation under construction lives
// inside the builder and the order of the calls matters: bag, surfacic representation, faces,
// LODs, then the write.
void BuildAndWrite(const Strip& iStrip, int iTriangles, const std::string& iPath) {
  const int color[3] = {200, 100, 50};
  CreateBagRep(0);
  CreateSurfacicRepWithGeomSag(0, 0.1f, 2);
  // The length handed over counts floats, not vertices: 2500 triangles have 2502 vertices and so n
  // = 7506. The normals have the same length.
  const int n = static_cast<int>(iStrip.coordinates.size());
  for (int f = 0; f < ZYLBenchFaces; ++f)
    Create3DFaceGP(iStrip.coordinates.data(), n, iStrip.normals.data(), n, iStrip.indices.data(), iTriangles, 0, 0,
                   0, 0, 0, 0, color);
  CreateLODs();
  // A failed write ends the process, so no figure can come from an incomplete run.
  if (WriteVRP(iPath.c_str()) != 0) std::abort();
}

void BM_WriteVRP(benchmark::State& state) {
  const int triangles = static_cast<int>(state.range(0));
  Strip strip(triangles);
  const std::string path = Scratch() + "/write.vrp";
  // The strip is made before the loop; the timing covers the builder calls and the write together,
  // not the write alone.
  for (auto _ : state) BuildAndWrite(strip, triangles, path);
  state.SetItemsProcessed(state.iterations() * ZYLBenchFaces * int64_t(triangles));
  state.counters["bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_WriteVRP)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_RawWrite(benchmark::State& state) {
  const int triangles = static_cast<int>(state.range(0));
  Strip strip(triangles);
  const std::string path = Scratch() + "/raw.bin";
  for (auto _ : state) {
    // Mode "wb" truncates, so each iteration writes the file from the start. With 2500 triangles a
    // face is 30024 + 30024 + 30000 bytes and the file 9,004,800.
    FILE* f = std::fopen(path.c_str(), "wb");
    for (int face = 0; face < ZYLBenchFaces; ++face) {
      std::fwrite(strip.coordinates.data(), sizeof(float), strip.coordinates.size(), f);
      std::fwrite(strip.normals.data(), sizeof(float), strip.normals.size(), f);
      std::fwrite(strip.indices.data(), sizeof(int), strip.indices.size(), f);
    }
    // Closing inside the loop puts the flush of the stdio buffer into the measured time.
    std::fclose(f);
  }
  state.SetItemsProcessed(state.iterations() * ZYLBenchFaces * int64_t(triangles));
}
BENCHMARK(BM_RawWrite)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ReadVRP(benchmark::State& state) {
  const int triangles = static_cast<int>(state.range(0));
  const std::string path = Scratch() + "/read.vrp";
  // The file is written once, before the loop, so only reading is timed.
  BuildAndWrite(Strip(triangles), triangles, path);
  for (auto _ : state) {
    // A new model for each read keeps surfaces from piling up; its destruction is part of the
    // measured time.
    ZYLVRPModel model;
    if (ZYLVRPReader::Read(path.c_str(), model) != 0) std::abort();
    benchmark::DoNotOptimize(model._Surfaces.data());
  }
  state.SetItemsProcessed(state.iterations() * ZYLBenchFaces * int64_t(triangles));
}
BENCHMARK(BM_ReadVRP)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// "p<i>.prt" (appended piecewise: GCC 12 misreads "p" + std::to_string(i)).
std::string PartName(int i) {
  std::string name = "p";
  name += std::to_string(i);
  name += ".prt";
  return name;
}

std::string PartFolder(const char* iName, const char* iHeader, const char* iBody) {
  const std::string folder = Scratch() + "/" + iName;
  // An existing folder is returned as it is, without looking at the header or body, so one iName
  // must always go with the same fixture text.
  if (std::filesystem::exists(folder)) return folder;
  std::filesystem::create_directory(folder);
  for (int i = 0; i < ZYLBenchParts; ++i)
    std::ofstream(folder + "/" + PartName(i)) << iHeader << "\n" << iBody << "\ngrid 100 50\n";
  return folder;
}

// Visitor called for a surface of the part. iData carries the address of the model handle, and a
// failure is reported through the return value.
int Nothing(ZYLProModelitem* iSurface, int, void* iData) {
  auto* model = static_cast<ZYLProMdl*>(iData);
  int id = 0, nv = 0, nt = 0;
  double *points, *normals, *fourth;
  int* triangles;
  if (int st = ProSurfaceIdGet(iSurface, &id)) return st;
  if (int st = prodb_surface_tessellation(*model, id, 0.1, 0.5, 0, &nv, &points, &normals, &fourth, &nt, &triangles))
    return st;
  // Reads the last coordinate and the last index, so both arrays must reach their stated ends:
  // with 10000 triangles this is triangles[29999].
  benchmark::DoNotOptimize(points[3 * nv - 1] + triangles[3 * nt - 1]);
  return nt == 10000 ? 0 : -1;
}

void BM_ProTessellation(benchmark::State& state) {
  const std::string folder = PartFolder("pro", "proe-fixture 1\nmodel part P", "surface 1 34");
  for (auto _ : state) {
    if (ZYLProSessionStart(ZYL_FAKE_PROENGINEER, nullptr) != 0) std::abort();
    // Each byte becomes one wide character, which is enough for ASCII paths.
    std::wstring wide(folder.begin(), folder.end());
    // The parts are retrieved by bare file name below, so the current directory has to be their
    // folder first.
    ProDirectoryChange(wide.c_str());
    for (int i = 0; i < ZYLBenchParts; ++i) {
      std::string name = PartName(i);
      std::wstring wname(name.begin(), name.end());
      ZYLProMdl model = nullptr;
      if (ProMdlRetrieve(wname.c_str(), ZYLPRO_MDL_PART, &model) != 0) std::abort();
      // Checked after every retrieval, so whatever the previous part's tessellation left alive
      // must be gone by the time the next part is open.
      if (ZYLProFakeLiveObjects() != 0) std::abort();
      if (ProSolidSurfaceVisit(model, Nothing, nullptr, &model) != 0) std::abort();
      if (ZYLProFakeLiveObjects() > 1) std::abort();
    }
    ZYLProSessionEnd();
    if (ZYLProFakeLiveObjects() != 0) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * ZYLBenchParts);
}
BENCHMARK(BM_ProTessellation)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UgFaceting(benchmark::State& state) {
  const std::string folder = PartFolder("ug", "ug-fixture 1", "body 1 70 0 1 1");
  for (auto _ : state) {
    if (UF_initialize() != 0) std::abort();
    for (int i = 0; i < ZYLBenchParts; ++i) {
      const std::string path = folder + "/" + PartName(i);
      ZYLUfTag part = 0, body = 0, model = 0;
      ZYLUfPartLoadStatus load;
      if (UF_PART_open(path.c_str(), &part, &load) != 0) std::abort();
      UF_OBJ_cycle_objs_in_part(part, ZYLUF_TYPE_SOLID, &body);
      if (UF_FACET_facet_solid(body, nullptr, &model) != 0) std::abort();
      // The value -1 both starts the cycle and marks its end, so facet must be set before the
      // first call.
      int n = 0, facet = -1;
      UF_FACET_ask_n_facets_in_model(model, &n);
      double vertices[3][3], normals[3][3];
      double sum = 0;
      while (UF_FACET_cycle_facets(model, &facet) == 0 && facet != -1) {
        // Reset for each facet because both queries receive its address.
        int count = 3;
        UF_FACET_ask_vertices_of_facet(model, facet, &count, vertices);
        UF_FACET_ask_normals_of_facet(model, facet, &count, normals);
        sum += vertices[2][0] + normals[2][2];
      }
      benchmark::DoNotOptimize(sum);
      if (n != 10000) std::abort();
      // The facet model is not released separately; the check that follows requires it to be gone
      // once its part is closed.
      UF_PART_close(part, 1, 1);
      if (ZYLUgFakeLiveObjects() != 0) std::abort();
    }
    UF_terminate();
  }
  state.SetItemsProcessed(state.iterations() * ZYLBenchParts);
}
BENCHMARK(BM_UgFaceting)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
