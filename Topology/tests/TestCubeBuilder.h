// The unit cube (or one of another corner and size) as a solid body:
// eight vertices with points (vertex i at (i & 1, i >> 1 & 1, i >> 2 & 1)
// for the unit cube), twelve edges on lines from the lower
// vertex to the higher, six faces on planes, each bounded by one loop of
// four edges listed anticlockwise seen from outside, one closed shell
// (outer) in one volume in one lump of the body (a new body, or one more
// lump of a body given). With p-curves, each face's
// plane has unit parameter vectors, each edge curve is merged from the
// p-lines of its two faces, set on both faces, each vertex's point is a
// macro point and each loop is completed (its ends adjacent at each
// corner), as a modeller's solid is. Needs no test framework: the
// benchmarks build it too.
#ifndef TestCubeBuilder_h
#define TestCubeBuilder_h

#include <utility>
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
#include "ZYLLine.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"

template <class Impl, class Itf>
inline Impl* CubeOf(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

// Builds the cube in factory; the pieces are kept in the members.
struct Cube {
  static constexpr int Faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                      {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};

  // The cube [low, low + size]^3 (the unit cube by default), in a new body
  // or, when into is given, as one more lump of that body.
  explicit Cube(ZYLGeoFactoryKRN& factory, const ZYLMathPoint& low = ZYLMathPoint(0, 0, 0), double size = 1,
                bool withPCurves = false, ZYLBody* into = nullptr)
      : origin(low), length(size) {
    bodyItf = into ? into : factory.CreateBody();
    ZYLPlane* planes[6] = {};
    if (withPCurves)
      for (int f = 0; f < 6; ++f) {
        const ZYLMathPoint o = At(Faces[f][0]);
        planes[f] = factory.CreatePlane(o, (At(Faces[f][1]) - o) / length, (At(Faces[f][3]) - o) / length);
      }
    std::vector<PCurveUse> pending;
    body = CubeOf<ZYLCXBody>(bodyItf);
    for (int i = 0; i < 8; ++i) {
      vertices[i] = CubeOf<ZYLCXVertex>(bodyItf->CreateVertex());
      if (withPCurves) {
        ZYLMacroPoint* macro = factory.CreateMacroPoint();
        macro->Append(factory.CreateCartesianPoint(At(i)));
        vertices[i]->SetPoint(macro, 1);
      } else {
        vertices[i]->SetPoint(factory.CreateCartesianPoint(At(i)), 1);
      }
    }
    int n = 0;
    for (int a = 0; a < 8; ++a)
      for (int bit = 1; bit < 8; bit <<= 1)
        if (!(a & bit)) {
          const int b = a | bit;
          ZYLEdgeCurve* curve = nullptr;
          ZYLPCurve* onFaces[2] = {};
          int onFace[2] = {-1, -1};
          if (withPCurves) {
            // onFace[0] runs the edge from a to b in its loop, onFace[1]
            // from b to a.
            for (int f = 0; f < 6; ++f)
              for (int k = 0; k < 4; ++k) {
                const int from = Faces[f][k], to = Faces[f][(k + 1) % 4];
                if (from == a && to == b) onFace[0] = f;
                if (from == b && to == a) onFace[1] = f;
              }
            for (int s = 0; s < 2; ++s)
              onFaces[s] = factory.CreatePLine(planes[onFace[s]], ParamOn(onFace[s], At(a)),
                                               ParamOn(onFace[s], At(b)));
            curve = factory.CreateMergedCurve(onFaces[0], ZYLCrvParam(0), ZYLCrvParam(length), onFaces[1],
                                              ZYLCrvParam(0), ZYLCrvParam(length), factory.GetResolution());
          } else {
            curve = factory.CreateSimCurve(factory.CreateLine(At(a), At(b)));
          }
          ZYLCXEdge* edge = CubeOf<ZYLCXEdge>(bodyItf->CreateEdge());
          edge->SetStartVertex(vertices[a]);
          edge->SetEndVertex(vertices[b]);
          edge->SetCurve(curve, 1);
          ZYLPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
          ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length));
          edge->SetVerticesPointsOnEdgeCurve(start, end);
          if (withPCurves)
            for (int s = 0; s < 2; ++s) pending.push_back({edge, onFace[s], short(s ? -1 : 1), onFaces[s], start, end});
          ends[n] = {a, b};
          edges[n++] = edge;
        }
    volume = CubeOf<ZYLCXVolume>(bodyItf->CreateVolume());
    shell = CubeOf<ZYLCXShell>(bodyItf->CreateShell(1));
    for (int f = 0; f < 6; ++f) {
      const int* c = Faces[f];
      ZYLFace* faceItf = bodyItf->CreateFace();
      faces[f] = CubeOf<ZYLCXFace>(faceItf);
      const ZYLMathPoint o = At(c[0]);
      faces[f]->SetSurface(planes[f] ? planes[f] : factory.CreatePlane(o, At(c[1]) - o, At(c[3]) - o), 1);
      ZYLLoop* loopItf = bodyItf->CreateLoop(1);
      loops[f] = CubeOf<ZYLCXLoop>(loopItf);
      for (int k = 0; k < 4; ++k) {
        const int a = c[k], b = c[(k + 1) % 4];
        const auto [edge, side] = Edge(a, b);
        faceItf->AddBoundingCell(edge->GetCellInterface(), side, loopItf);
      }
      volume->GetCellInterface()->AddBoundingCell(faceItf, 1, shell->GetDomainInterface());
    }
    for (const PCurveUse& use : pending)
      use.edge->SetGeometryOnFace(faces[use.face], use.side, use.pcurve, use.start, use.end);
    // With every p-curve set, each loop's construction is completed as a
    // modeller completes it: the two ends meeting at each corner become
    // adjacent bounding vertices.
    if (withPCurves)
      for (ZYLCXLoop* loop : loops) loop->Done();
    lump = CubeOf<ZYLCXLump>(bodyItf->CreateLump());
    lump->AddCellImpl(volume, 1);
    bodyItf->AddDomain(lump->GetDomainInterface());
  }

  // A p-curve waiting for its face's loop.
  struct PCurveUse {
    ZYLCXEdge* edge;
    int face;
    short side;
    ZYLPCurve* pcurve;
    ZYLPointOnEdgeCurve* start;
    ZYLPointOnEdgeCurve* end;
  };
  // The parameters of p on face f's plane (unit parameter vectors).
  ZYLSurParam ParamOn(int f, const ZYLMathPoint& p) const {
    const ZYLMathPoint o = At(Faces[f][0]);
    const ZYLMathVector u = (At(Faces[f][1]) - o) / length, v = (At(Faces[f][3]) - o) / length;
    return ZYLSurParam((p - o) * u, (p - o) * v);
  }

  static ZYLMathPoint Corner(int i) { return ZYLMathPoint(i & 1, (i >> 1) & 1, (i >> 2) & 1); }
  // Corner i of this cube.
  ZYLMathPoint At(int i) const {
    return ZYLMathPoint(origin.GetX() + length * (i & 1), origin.GetY() + length * ((i >> 1) & 1),
                        origin.GetZ() + length * ((i >> 2) & 1));
  }
  // The edge between a and b and the side it runs on from a to b.
  std::pair<ZYLCXEdge*, short> Edge(int a, int b) const {
    for (int e = 0; e < 12; ++e) {
      if (ends[e].first == a && ends[e].second == b) return {edges[e], 1};
      if (ends[e].first == b && ends[e].second == a) return {edges[e], -1};
    }
    return {nullptr, 0};
  }

  ZYLMathPoint origin;
  double length = 1;
  ZYLBody* bodyItf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLCXVertex* vertices[8] = {};
  ZYLCXEdge* edges[12] = {};
  std::pair<int, int> ends[12] = {};
  ZYLCXFace* faces[6] = {};
  ZYLCXLoop* loops[6] = {};
  ZYLCXShell* shell = nullptr;
  ZYLCXVolume* volume = nullptr;
  ZYLCXLump* lump = nullptr;
};

#endif
