// A unit cube as a solid body (eight vertices, twelve line edges, six
// planar faces in one closed shell, a volume, a lump), its container
// written to a file and read back into another factory, and the cube found
// again there.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"

namespace {

// The bits of i are the coordinates: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101) is
// (1, 0, 1).
ZYLMathPoint Corner(int i) { return ZYLMathPoint(i & 1, (i >> 1) & 1, (i >> 2) & 1); }

// Builds from the bottom up, since each cell is bounded by cells made before it: vertices, edges,
// faces, then the volume in its lump.
void BuildCube(ZYLGeoFactoryKRN& factory) {
  // Each face's corners anticlockwise seen from outside.
  static constexpr int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  ZYLBody* body = factory.CreateBody();
  ZYLCell* vertices[8] = {};
  for (int i = 0; i < 8; ++i) {
    ZYLVertex* vertex = body->CreateVertex();
    vertex->SetPoint(factory.CreateCartesianPoint(Corner(i)));
    vertices[i] = vertex;
  }
  // Filled only where the first index is the smaller; the other entries stay null, so lookups must
  // put the lower corner first.
  ZYLEdge* edges[8][8] = {};
  // An edge joins two corners that differ in one bit. Taking only the bits clear in a visits each
  // edge once, 12 in all: a = 1 skips bit 1 and gives edges to 3 and 5.
  for (int a = 0; a < 8; ++a)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(a & bit)) {
        const int b = a | bit;
        ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(Corner(a), Corner(b)));
        ZYLEdge* edge = body->CreateEdge();
        edge->AddBoundingCell(vertices[a], 1, nullptr);
        edge->AddBoundingCell(vertices[b], -1, nullptr);
        edge->SetCurve(curve, 1);
        // The points at parameters 0 and 1 follow the order of the vertices above, start a and
        // then end b, along the line from Corner(a) to Corner(b).
        edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                           factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
        edges[a][b] = edge;
      }
  ZYLVolume* volume = body->CreateVolume();
  ZYLShell* shell = body->CreateShell(1);
  for (const auto& corners : faces) {
    ZYLFace* face = body->CreateFace();
    const ZYLMathPoint o = Corner(corners[0]);
    // The axes run from the first corner to the second and the fourth, so their cross product
    // points out of the cube. For {0, 2, 3, 1} they are (0, 1, 0) and (1, 0, 0), giving (0, 0,
    // -1), outward for the bottom.
    face->SetSurface(factory.CreatePlane(o, Corner(corners[1]) - o, Corner(corners[3]) - o), 1);
    ZYLLoop* loop = body->CreateLoop(1);
    for (int k = 0; k < 4; ++k) {
      const int a = corners[k], b = corners[(k + 1) % 4];
      // An edge walked from its higher to its lower corner gets -1. The bottom face goes 0-2 (1),
      // 2-3 (1), 3-1 (-1), 1-0 (-1). The neighbouring face walks a shared edge the other way, with
      // the opposite sign.
      face->AddBoundingCell(a < b ? edges[a][b] : edges[b][a], a < b ? 1 : -1, loop);
    }
    volume->AddBoundingCell(face, 1, shell);
  }
  ZYLLump* lump = body->CreateLump();
  lump->AddCell(volume, 1);
  body->AddDomain(lump);
}

// The topology objects of a container by kind, and its shells' closedness.
void Describe(const char* what, ZYLKRNContainer& container) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  int vertices = 0, edges = 0, faces = 0, loops = 0, closedShells = 0;
  for (ZYLKRNObject* object : objects) {
    // Each comparison adds 0 or 1. The cube as built has 8 vertices, 12 edges, 6 faces, 6 loops
    // and one shell.
    vertices += object->GetType() == ZYLCXVertex::TypeNumber;
    edges += object->GetType() == ZYLCXEdge::TypeNumber;
    faces += object->GetType() == ZYLCXFace::TypeNumber;
    loops += object->GetType() == ZYLCXLoop::TypeNumber;
    if (auto* shell = dynamic_cast<ZYLCXShell*>(object)) closedShells += shell->IsClosed();
  }
  std::printf("%s: %zu objects, %d vertices, %d edges, %d faces, %d loops, %d closed shell(s)\n", what,
              objects.size(), vertices, edges, faces, loops, closedShells);
}

}  // namespace

void CubeTour() {
  ZYLGeoFactoryKRN factory;
  BuildCube(factory);
  Describe("\ncube built", *factory.GetContainer());
  const std::string path = (std::filesystem::temp_directory_path() / "zyl_sample_cube.geo").string();
  if (ZYLSaveKRNContainer(&factory, path.c_str()) != S_OK) {
    std::printf("cube not written to %s\n", path.c_str());
    return;
  }
  std::printf("cube written to %s (%ju bytes)\n", path.c_str(),
              static_cast<uintmax_t>(std::filesystem::file_size(path)));
  // Loading fills in a second factory while the first still exists, so the second description
  // comes from the file's content. This one is closed explicitly below; the first ends with the
  // function.
  ZYLGeoFactoryKRN* read = nullptr;
  if (ZYLLoadKRNContainer(path.c_str(), read) != S_OK) {
    std::printf("cube not read back\n");
    return;
  }
  Describe("cube read back", *read->GetContainer());
  KRNCloseRootContainer(read);
  std::filesystem::remove(path);
}
