// A box whose top is a grid of planar faces, as a solid body: the box
// [low, high] with its top face cut into cells x cells (or cellsX x
// cellsY) rectangles that
// share their edges and vertices; each side face's top edge is split into
// cells edges, shared with the grid's border faces. One closed shell
// (outer) in one volume in one lump. Needs no test framework: the
// benchmarks build it too.
// Role: operands of the subdivision's end-to-end runs and benchmark, built
// as a modeller's solid is (as TestCubeBuilder.h builds the cube): each
// face's plane has unit parameter vectors along its first corner's two
// sides and its normal pointing out of the material; each edge runs from
// its lower-numbered vertex to the higher, its curve merged from the
// p-lines of its two faces, set on both; each vertex's point is a macro
// point; each loop is completed (its ends adjacent at each corner).
// Layout: vertices 0..3 are the bottom corners ((low x, low y), (high x,
// low y), (low x, high y), (high x, high y)), then the (cells + 1)^2 top
// grid points, row by row along x; faces: the bottom, the four sides
// (y low, x high, y high, x low), then the grid row by row along x. Each
// face's loop lists its corners anticlockwise seen from outside. With a
// shared top plane every grid face lies on one plane object (origin at the
// top's low corner), as the pieces of a face split by a boolean do.
// Lifetime: the factory owns the geometry and the body; the members only
// point into them. The build is linear in the faces (edges are found by a
// hash of their two vertices). Failures: what the factory raises (cells
// below 1 builds nothing but the body).
#ifndef TestGridBoxBuilder_h
#define TestGridBoxBuilder_h

#include <cmath>
#include <cstdint>
#include <unordered_map>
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
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"

struct GridBox {
  GridBox(ZYLGeoFactoryKRN& factory, const ZYLMathPoint& low, const ZYLMathPoint& high, int32_t cells)
      : GridBox(factory, low, high, cells, cells, false) {}
  GridBox(ZYLGeoFactoryKRN& factory, const ZYLMathPoint& low, const ZYLMathPoint& high, int32_t cellsX,
          int32_t cellsY, bool sharedTopPlane)
      : grid(cellsX), gridY(cellsY), _sharedTopPlane(sharedTopPlane) {
    bodyItf = factory.CreateBody();
    body = dynamic_cast<ZYLCXBody*>(bodyItf->GetImpl());
    if (cellsX < 1 || cellsY < 1) return;
    MakePoints(low, high);
    MakeFaceCorners();
    std::vector<Face> faceData = MakePlanes(factory);
    std::vector<Edge> edgeData = MakeEdgeData(faceData);
    MakeVertices(factory);
    MakeEdges(factory, faceData, edgeData);
    MakeFaces(faceData, edgeData);
    lump = dynamic_cast<ZYLCXLump*>(bodyItf->CreateLump()->GetImpl());
    lump->AddCellImpl(volume, 1);
    bodyItf->AddDomain(lump->GetDomainInterface());
    _edgeOf.clear();
  }

  // The number of faces of the box: bottom, sides and grid.
  static int64_t FaceCount(int32_t cells) { return 5 + static_cast<int64_t>(cells) * cells; }
  // The rank (from 0) in faces of grid cell (i, j), i along x.
  int32_t GridFace(int32_t i, int32_t j) const { return kGridFirst + j * grid + i; }

  static constexpr int32_t kGridFirst = 5;

  int32_t grid = 0;  // cells along x
  int32_t gridY = 0;
  ZYLBody* bodyItf = nullptr;
  ZYLCXBody* body = nullptr;
  std::vector<ZYLMathPoint> points;
  std::vector<std::vector<int32_t>> corners;
  std::vector<ZYLCXVertex*> vertices;
  std::vector<ZYLCXEdge*> edges;
  std::vector<ZYLCXFace*> faces;
  std::vector<ZYLCXLoop*> loops;
  ZYLCXShell* shell = nullptr;
  ZYLCXVolume* volume = nullptr;
  ZYLCXLump* lump = nullptr;

 private:
  // A face's plane: origin at its first corner, unit parameter vectors.
  struct Face {
    ZYLPlane* plane;
    ZYLMathPoint origin;
    ZYLMathVector u, v;
  };
  // An edge from vertex from to vertex to (from < to); forward is the face
  // whose loop runs it from from to to, backward the other.
  struct Edge {
    int32_t from, to;
    int32_t forward = -1, backward = -1;
    ZYLPCurve* onForward = nullptr;
    ZYLPCurve* onBackward = nullptr;
    ZYLPointOnEdgeCurve* start = nullptr;
    ZYLPointOnEdgeCurve* end = nullptr;
  };

  bool _sharedTopPlane = false;
  static int64_t Key(int32_t from, int32_t to) { return static_cast<int64_t>(from) << 32 | to; }
  // The rank of each edge, by its two vertices (while building).
  std::unordered_map<int64_t, int32_t> _edgeOf;

  int32_t Top(int32_t i, int32_t j) const { return 4 + j * (grid + 1) + i; }

  void MakePoints(const ZYLMathPoint& low, const ZYLMathPoint& high) {
    const double x[2] = {low.GetX(), high.GetX()}, y[2] = {low.GetY(), high.GetY()};
    for (int32_t c = 0; c < 4; ++c) points.emplace_back(x[c & 1], y[c >> 1], low.GetZ());
    for (int32_t j = 0; j <= gridY; ++j)
      for (int32_t i = 0; i <= grid; ++i)
        points.emplace_back(x[0] + (x[1] - x[0]) * i / grid, y[0] + (y[1] - y[0]) * j / gridY, high.GetZ());
  }

  void MakeFaceCorners() {
    corners.push_back({0, 2, 3, 1});
    // The sides: two bottom corners, then the top edge's grid points back.
    std::vector<int32_t> side[4] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    for (int32_t k = grid; k >= 0; --k) {
      side[0].push_back(Top(k, 0));
      side[2].push_back(Top(grid - k, gridY));
    }
    for (int32_t k = gridY; k >= 0; --k) {
      side[1].push_back(Top(grid, k));
      side[3].push_back(Top(0, gridY - k));
    }
    for (std::vector<int32_t>& face : side) corners.push_back(std::move(face));
    for (int32_t j = 0; j < gridY; ++j)
      for (int32_t i = 0; i < grid; ++i) corners.push_back({Top(i, j), Top(i + 1, j), Top(i + 1, j + 1), Top(i, j + 1)});
  }

  static ZYLMathVector Unit(const ZYLMathVector& d) { return d / std::sqrt(d * d); }

  std::vector<Face> MakePlanes(ZYLGeoFactoryKRN& factory) const {
    std::vector<Face> planes;
    planes.reserve(corners.size());
    for (const std::vector<int32_t>& c : corners) {
      if (_sharedTopPlane && planes.size() > static_cast<size_t>(kGridFirst)) {
        planes.push_back(planes[kGridFirst]);
        continue;
      }
      const ZYLMathPoint& o = points[c[0]];
      const ZYLMathVector u = Unit(points[c[1]] - o), v = Unit(points[c.back()] - o);
      planes.push_back({factory.CreatePlane(o, u, v), o, u, v});
    }
    return planes;
  }

  // Every edge once, with its two faces.
  std::vector<Edge> MakeEdgeData(const std::vector<Face>& faceData) {
    std::vector<Edge> data;
    _edgeOf.reserve(corners.size() * 2);
    for (size_t f = 0; f < faceData.size(); ++f) {
      const std::vector<int32_t>& c = corners[f];
      for (size_t k = 0; k < c.size(); ++k) {
        const int32_t a = c[k], b = c[(k + 1) % c.size()];
        const int32_t from = a < b ? a : b, to = a < b ? b : a;
        const auto [at, added] = _edgeOf.try_emplace(Key(from, to), static_cast<int32_t>(data.size()));
        if (added) data.push_back({from, to});
        (a < b ? data[at->second].forward : data[at->second].backward) = static_cast<int32_t>(f);
      }
    }
    return data;
  }

  void MakeVertices(ZYLGeoFactoryKRN& factory) {
    vertices.reserve(points.size());
    for (const ZYLMathPoint& point : points) {
      ZYLCXVertex* vertex = dynamic_cast<ZYLCXVertex*>(bodyItf->CreateVertex()->GetImpl());
      ZYLMacroPoint* macro = factory.CreateMacroPoint();
      macro->Append(factory.CreateCartesianPoint(point));
      vertex->SetPoint(macro, 1);
      vertices.push_back(vertex);
    }
  }

  static ZYLSurParam ParamOn(const Face& face, const ZYLMathPoint& p) {
    return ZYLSurParam((p - face.origin) * face.u, (p - face.origin) * face.v);
  }

  void MakeEdges(ZYLGeoFactoryKRN& factory, const std::vector<Face>& faceData, std::vector<Edge>& edgeData) {
    edges.reserve(edgeData.size());
    for (Edge& data : edgeData) {
      const ZYLMathPoint& a = points[data.from];
      const ZYLMathPoint& b = points[data.to];
      const double length = std::sqrt((b - a) * (b - a));
      const Face& forward = faceData[data.forward];
      const Face& backward = faceData[data.backward];
      data.onForward = factory.CreatePLine(forward.plane, ParamOn(forward, a), ParamOn(forward, b));
      data.onBackward = factory.CreatePLine(backward.plane, ParamOn(backward, a), ParamOn(backward, b));
      ZYLEdgeCurve* curve =
          factory.CreateMergedCurve(data.onForward, ZYLCrvParam(0), ZYLCrvParam(length), data.onBackward,
                                    ZYLCrvParam(0), ZYLCrvParam(length), factory.GetResolution());
      ZYLCXEdge* edge = dynamic_cast<ZYLCXEdge*>(bodyItf->CreateEdge()->GetImpl());
      edge->SetStartVertex(vertices[data.from]);
      edge->SetEndVertex(vertices[data.to]);
      edge->SetCurve(curve, 1);
      data.start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
      data.end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length));
      edge->SetVerticesPointsOnEdgeCurve(data.start, data.end);
      edges.push_back(edge);
    }
  }

  void MakeFaces(const std::vector<Face>& faceData, const std::vector<Edge>& edgeData) {
    volume = dynamic_cast<ZYLCXVolume*>(bodyItf->CreateVolume()->GetImpl());
    shell = dynamic_cast<ZYLCXShell*>(bodyItf->CreateShell(1)->GetImpl());
    faces.reserve(faceData.size());
    loops.reserve(faceData.size());
    for (size_t f = 0; f < faceData.size(); ++f) {
      ZYLFace* faceItf = bodyItf->CreateFace();
      ZYLCXFace* face = dynamic_cast<ZYLCXFace*>(faceItf->GetImpl());
      face->SetSurface(faceData[f].plane, 1);
      ZYLLoop* loop = bodyItf->CreateLoop(1);
      loops.push_back(dynamic_cast<ZYLCXLoop*>(loop->GetImpl()));
      const std::vector<int32_t>& c = corners[f];
      for (size_t k = 0; k < c.size(); ++k) {
        const int32_t a = c[k], b = c[(k + 1) % c.size()];
        const int32_t e = _edgeOf.at(a < b ? Key(a, b) : Key(b, a));
        faceItf->AddBoundingCell(edges[e]->GetCellInterface(), a < b ? 1 : -1, loop);
      }
      volume->GetCellInterface()->AddBoundingCell(faceItf, 1, shell->GetDomainInterface());
      faces.push_back(face);
    }
    for (size_t e = 0; e < edgeData.size(); ++e) {
      const Edge& data = edgeData[e];
      edges[e]->SetGeometryOnFace(faces[data.forward], 1, data.onForward, data.start, data.end);
      edges[e]->SetGeometryOnFace(faces[data.backward], -1, data.onBackward, data.start, data.end);
    }
    // With every p-curve set, each loop is completed as a modeller
    // completes it: the two ends meeting at each corner become adjacent.
    for (ZYLCXLoop* loop : loops) loop->Done();
  }
};

#endif
